/*
 * Provides an X display for as long as one object lives. The constructor keeps a non-empty
 * DISPLAY; otherwise it forks Xvfb, reads the chosen display number from a pipe and exports it.
 * The destructor acts only when server_ holds a child, which it terminates and reaps.
 */
#include "bench/VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) break;
        rest = rest.substr(colon + 1);
    }
    return false;
}

} // namespace

VirtualDisplay::VirtualDisplay() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        available_ = true;
        source_ = "DISPLAY";
        return;
    }
    if (!onPath("Xvfb")) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_ = ::fork();
    if (server_ < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    if (server_ == 0) {
        ::close(fds[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
        }
        // pipe() sets no close-on-exec flag, so this descriptor number stays valid in the server.
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2400x4000x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    // Each byte may take up to 10 s. The parent has closed its write end, so a server that dies
    // early ends the loop by end of file. Reading "9", "9" and a newline gives ":99".
    pollfd waiting{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&waiting, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    // server_ stays set here, so the destructor still stops a server that never reported.
    if (number.empty()) return;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    available_ = true;
    source_ = "Xvfb";
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ <= 0) return;
    if (source_ == "Xvfb") ::unsetenv("DISPLAY");
    ::kill(server_, SIGTERM);
    int status = 0;
    ::waitpid(server_, &status, 0);
}

} // namespace bench
