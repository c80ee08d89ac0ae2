/*
 * Finds Xvfb along PATH, runs it in a forked child and reads the display number it chose from a
 * pipe. The constructor blocks until that number arrives or the child's end of the pipe closes. A
 * failure leaves the display name empty and a reason in the error text. The destructor stops the
 * child and waits for it.
 */
#include "XvfbServer.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vf::test {

std::string XvfbServer::findProgram() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

XvfbServer::XvfbServer(const std::string& screen) {
    const std::string program = findProgram();
    if (program.empty()) {
        error_ = "Xvfb is not installed";
        return;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = "pipe failed";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        // The server dies with the test if the test is killed.
        ::alarm(600);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {program, "-displayfd", fd,    "-screen", "0",
                                         screen,  "-nolisten",  "tcp", "-noreset"};
        // These pointers refer into args, so args must not change before execv.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (int devnull = ::open("/dev/null", 0); devnull >= 0) ::dup2(devnull, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char c;
    // End of file also ends the loop, so a child that dies early does not hang the test. That
    // works because the parent closed its own write end above.
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start";
        return;
    }
    display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    // The process number is -1 when nothing was started, and kill with -1 would signal every
    // process it may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

} // namespace vf::test
