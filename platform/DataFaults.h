#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the data files are being read, and the faults the program reads past without a box: an
// element left open at the end of a design file, a catalogue section that never starts, a bracket
// that ends a section in the middle of its data. The window ignores such notes; the command line's
// data check prints them, and every box, with the file and the line.
namespace quillon {

class LineReader;

struct ReadPosition {
    std::string path; // program form
    int line = 0;     // from 1; 0 when no line has been read
};

// The innermost reader of this thread that was given its path, as file and line.
[[nodiscard]] std::optional<ReadPosition> CurrentReadPosition();
// Makes `reader` the thread's read position and returns the one it hides (LineReader only).
const LineReader* ExchangeReadPosition(const LineReader* reader);

class DataFaultListener {
public:
    virtual ~DataFaultListener() = default;
    virtual void Note(const std::string& text, const std::optional<ReadPosition>& where) = 0;
};

// Tells the installed listener, if any; `text` is Windows-1252 as every program text.
void NoteDataFault(const std::string& text);
void NoteDataFault(const std::string& text, const ReadPosition& where);

// "<fileName> - Klammer in Datenzeile beendet den Abschnitt" with the line: the lines after it up
// to the next section are ignored although they were meant as data.
void NoteBracketInData(std::string_view fileName, std::string_view line);

// Installs a listener for the process for the lifetime of this object.
class ScopedDataFaultListener {
public:
    explicit ScopedDataFaultListener(DataFaultListener& listener);
    ~ScopedDataFaultListener();
    ScopedDataFaultListener(const ScopedDataFaultListener&) = delete;
    ScopedDataFaultListener& operator=(const ScopedDataFaultListener&) = delete;

private:
    DataFaultListener* previous_;
};

} // namespace quillon
