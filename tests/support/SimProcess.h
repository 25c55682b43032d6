#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace quillon::test {

// The built quillon-sim.
inline constexpr const char* kSimProgram = QUILLON_BIN_DIR "/quillon-sim";

// A started quillon-sim with its stdout on a pipe; stopped with SIGTERM when it goes.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The next line the program prints, or empty when none comes within `patienceMs`.
    std::string ReadLine(int patienceMs = 5000);
    // SIGTERM and the exit status (-1 when it did not end normally).
    int Stop();

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

} // namespace quillon::test
