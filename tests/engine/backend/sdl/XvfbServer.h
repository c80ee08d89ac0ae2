#pragma once
// A private X server for window tests: Xvfb on a display it picks itself (-displayfd), so
// tests never collide with each other or with a desktop. Not available: ok() is false.
#include <string>

namespace vf::test {

class XvfbServer {
  public:
    // "800x1200x24"-style screen.
    explicit XvfbServer(const std::string& screen = "800x1200x24");
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static std::string findProgram(); // empty when Xvfb is not installed
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; } // ":N"
    const std::string& error() const { return error_; }

  private:
    int pid_ = -1;
    std::string display_;
    std::string error_;
};

// A program run to its end with its standard error kept.
struct ChildResult {
    bool exited = false; // false: killed by a signal (see signal)
    int code = -1;
    int signal = 0;
    std::string stderrText;
};

} // namespace vf::test
