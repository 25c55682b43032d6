/*
 * Keeps two pieces of global state: a per-thread pointer to the innermost named LineReader, which
 * supplies file and line, and one process-wide atomic listener that receives every fault note.
 * Readers swap the pointer themselves; ScopedDataFaultListener swaps the listener and restores the
 * previous one on destruction, so nested scopes must end in reverse order.
 */
#include "DataFaults.h"

#include "LineReader.h"

#include <atomic>

namespace quillon {
namespace {

thread_local const LineReader* currentReader = nullptr;
std::atomic<DataFaultListener*> listener{nullptr};

} // namespace

std::optional<ReadPosition> CurrentReadPosition()
{
    if (currentReader == nullptr)
        return std::nullopt;
    return ReadPosition{currentReader->Path(), currentReader->LineNumber()};
}

const LineReader* ExchangeReadPosition(const LineReader* reader)
{
    const LineReader* previous = currentReader;
    currentReader = reader;
    return previous;
}

void NoteDataFault(const std::string& text)
{
    // With no listener installed the note is dropped, and the read position is never looked up.
    if (DataFaultListener* target = listener.load())
        target->Note(text, CurrentReadPosition());
}

void NoteDataFault(const std::string& text, const ReadPosition& where)
{
    if (DataFaultListener* target = listener.load())
        target->Note(text, where);
}

void NoteBracketInData(std::string_view fileName, std::string_view line)
{
    NoteDataFault(std::string(fileName) + " - Klammer in Datenzeile beendet den Abschnitt:\n\"" + std::string(line)
                  + "\"");
}

ScopedDataFaultListener::ScopedDataFaultListener(DataFaultListener& installed)
    : previous_(listener.exchange(&installed))
{
}

ScopedDataFaultListener::~ScopedDataFaultListener()
{
    listener.store(previous_);
}

} // namespace quillon
