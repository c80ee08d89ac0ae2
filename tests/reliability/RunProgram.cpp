/*
 * Starts the program in a forked child with its standard output and standard error each on a pipe,
 * and gathers both until the child has closed them. The exit code is taken only after that. A
 * failed pipe or fork returns the untouched result, whose exit code is -1.
 */
#include "tests/reliability/RunProgram.h"

#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vf::test {

// A line holding the text twice still counts once.
int ProgramRun::errLinesWith(const std::string& text) const {
    std::istringstream lines(err);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(text) != std::string::npos;
    return count;
}

ProgramRun runProgram(const std::vector<std::string>& arguments) {
    ProgramRun run;
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // Descriptors 1 and 2 remain as the only copies of the write ends, so closing them ends
        // the stream.
        for (int fd : {out[0], out[1], err[0], err[1]})
            ::close(fd);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(VF_PROGRAM));
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::unsetenv("VANTAFLUX_DATA_DIR");
        ::execv(VF_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    // Both pipes are served together, since a child blocked on one full pipe would never finish
    // the other.
    int open = 2;
    while (open > 0 && ::poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, size_t(n));
            } else {
                ::close(fds[i].fd);
                // poll ignores negative descriptors.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

} // namespace vf::test
