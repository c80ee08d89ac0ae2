/*
 * Times a child process from just before the fork until one byte arrives on a pipe that stands in
 * for its standard output. The child sets its SDL environment before the exec, so the parent's own
 * stays as it was. Whatever happens with the byte, the child is reaped, and its exit status
 * decides whether the time counts.
 */
#include "bench/StartupMeasure.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

std::optional<double> measureStartup(const std::string& program, const std::vector<std::string>& arguments,
                                     bool stopWhenReady, bool realWindow) {
    // The pointers refer to the caller's strings, which outlive the exec; execv needs the closing
    // null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, 2);
        if (realWindow) ::unsetenv("SDL_VIDEODRIVER");
        else ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("VANTAFLUX_FIRST_FRAME_FD", "1", 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, a child that dies early gives end of file: poll wakes,
    // read returns 0 and millis stays empty without the full wait.
    std::optional<double> millis;
    pollfd waiting{pipeFds[0], POLLIN, 0};
    char ready = 0;
    if (::poll(&waiting, 1, 30000) == 1 && ::read(pipeFds[0], &ready, 1) == 1)
        millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ::close(pipeFds[0]);
    if (!millis) ::kill(child, SIGKILL);
    else if (stopWhenReady) ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by a signal is not a normal exit, so after SIGTERM the program has to end itself with
    // 0 for its time to be returned.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return millis;
}

} // namespace bench
