#pragma once

#include "ConsoleMessageSink.h"
#include "DataFaults.h"

#include <optional>
#include <string>

// The data check's printer: each box as the console shows it, and each note of a fault the program
// reads past, on stderr after "path:line: " of the file being read, so the user can go straight to
// it; every one of them counts as a fault of the data folder.
namespace quillon {

class DataFaultPrinter : public ConsoleMessageSink, public DataFaultListener {
public:
    MessageAnswer Show(const Message& message) override;
    void Note(const std::string& text, const std::optional<ReadPosition>& where) override;

    [[nodiscard]] int count() const { return count_; }

private:
    int count_ = 0;
};

} // namespace quillon
