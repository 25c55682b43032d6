// Time of the image-file operations on a full 64 KiB image, loaded with the shipped data folder.
#include "CSpeicherManager.h"
#include "ConsoleMessageSink.h"
#include "MessageSink.h"
#include "Paths.h"
#include "Status.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace quillon {
namespace {

// A manager over the shipped data folder whose current image is full of varied bytes.
class BenchImage {
public:
    BenchImage()
    {
        // mkdtemp replaces the X's in place, so on success pattern then holds the new folder's
        // name.
        char pattern[] = "/tmp/quillon-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        const std::string data = JoinPath(FromNativePath(QUILLON_SOURCE_DIR), "data");
        if (Failed(manager_.Load(data, CSpeicherManager::kCatalogueFile, CSpeicherManager::kCentralPart, nullptr)))
            std::fprintf(stderr, "the shipped data folder did not load\n");
        // A fixed seed gives the same bytes on every run, so timings compare across runs.
        std::mt19937 random(42);
        uint8_t* bytes = manager_.currentImage()->GetPointer(0, CSpeicher::kSize);
        for (uint32_t i = 0; i < CSpeicher::kSize; ++i)
            bytes[i] = static_cast<uint8_t>(random());
        // Set after the random fill, so this byte of the saved image holds the program revision
        // rather than a random value.
        bytes[3] = CSpeicherManager::kProgramRevision;
        file_ = FromNativePath(folder_ + "/image.hex");
        if (Failed(manager_.SaveHex(file_, nullptr)))
            std::fprintf(stderr, "could not save the benchmark image\n");
    }
    ~BenchImage() { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    CSpeicherManager& manager() { return manager_; }
    const std::string& file() const { return file_; }
    std::string Scratch(const char* name) const { return FromNativePath(folder_ + "/" + name); }

private:
    CSpeicherManager manager_;
    std::string folder_;
    std::string file_;
};

BenchImage& Image()
{
    // Built on the first call, which each benchmark makes before its timing loop, so the setup is
    // never timed.
    static BenchImage image;
    return image;
}

void BM_SaveHex(benchmark::State& state)
{
    // A scratch target keeps the file the constructor saved intact for the load benchmarks.
    const std::string target = Image().Scratch("saved.hex");
    for (auto _ : state)
        benchmark::DoNotOptimize(Image().manager().SaveHex(target, nullptr));
    // Throughput counts one full image per iteration: 1000 iterations of a 64 KiB image report
    // 65,536,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * CSpeicher::kSize);
}

void BM_LoadHex(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Image().manager().LoadHex(Image().file(), nullptr));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * CSpeicher::kSize);
}

void BM_PortReadImage(benchmark::State& state)
{
    // The hex load runs once outside the loop to supply the read image; if it fails, the benchmark
    // is marked skipped with an error.
    if (Failed(Image().manager().LoadHex(Image().file(), nullptr)))
        state.SkipWithError("no read image");
    // A progress counter the call updates; this benchmark never reads it.
    std::atomic<int> progress{0};
    for (auto _ : state)
        benchmark::DoNotOptimize(Image().manager().PortReadImage(progress));
}

BENCHMARK(BM_SaveHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PortReadImage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillon

// Supplies main, which runs every benchmark registered above.
BENCHMARK_MAIN();
