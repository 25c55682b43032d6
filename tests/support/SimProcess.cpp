/*
 * Runs the simulator as a child process with its standard output sent through a pipe, so a test
 * can read what it prints line by line with a timeout. The constructor spawns the child, ReadLine
 * polls the pipe one byte at a time, and Stop sends SIGTERM and reaps the child; the destructor
 * calls Stop and then closes the read end.
 */
#include "SimProcess.h"

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quillon::test {

SimProcess::SimProcess(std::vector<std::string> arguments)
{
    int out[2];
    if (::pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child must not keep the read end open.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    arguments.insert(arguments.begin(), kSimProgram);
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // If spawning fails, pid_ is -1, so ReadLine returns empty and Stop returns -1 at once;
    // stdout_ still takes the read end so the destructor can close it.
    if (posix_spawn(&pid_, kSimProgram, &actions, nullptr, argv.data(), environ) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
}

SimProcess::~SimProcess()
{
    (void)Stop();
    if (stdout_ >= 0)
        ::close(stdout_);
}

std::string SimProcess::ReadLine(int patienceMs)
{
    std::string line;
    char c = 0;
    while (pid_ > 0) {
        pollfd fd{stdout_, POLLIN, 0};
        // The timeout applies to each byte, not to the whole line; on a timeout or end of file,
        // any part of a line already read is dropped.
        if (::poll(&fd, 1, patienceMs) <= 0 || ::read(stdout_, &c, 1) != 1)
            return {};
        if (c == '\n')
            return line;
        line += c;
    }
    return line;
}

int SimProcess::Stop()
{
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Clearing pid_ makes a later Stop, such as the one in the destructor, return -1 without
    // sending the signal again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace quillon::test
