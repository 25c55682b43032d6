/*
 * Runs the program under test through the shell with stderr merged into stdout, and collects its
 * whole output and exit status; ShellQuote wraps one argument in single quotes so the shell keeps
 * it as one word.
 */
#include "CliRunner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace quillon::test {

std::string ShellQuote(const std::string& argument)
{
    std::string quoted = "'";
    for (char c : argument) {
        // A quote inside closes the quoting, adds an escaped quote and reopens it, so it's becomes
        // 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted.push_back(c);
    }
    return quoted + "'";
}

CliResult RunCli(const std::string& arguments)
{
    CliResult result;
    const std::string command = ShellQuote(QUILLON_CLI) + " " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace quillon::test
