#pragma once

#include <string>

namespace quillon::test {

struct CliResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs the built quillon-cli with the given argument text (already quoted for the shell).
CliResult RunCli(const std::string& arguments);

// Quotes one argument for the shell.
std::string ShellQuote(const std::string& argument);

} // namespace quillon::test
