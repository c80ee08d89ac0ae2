#pragma once
// A display for the measurements that need real windows. When DISPLAY is not set and Xvfb is
// installed, starts an Xvfb of its own for the bench's lifetime and points DISPLAY at it; with
// a display already there it changes nothing.
#include <string>
#include <sys/types.h>

namespace bench {

class VirtualDisplay {
  public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // True when DISPLAY names a display (ours or the caller's).
    bool available() const { return available_; }
    // "Xvfb" when this object started the display, else "DISPLAY" or "none".
    const std::string& source() const { return source_; }

  private:
    pid_t server_ = -1;
    bool available_ = false;
    std::string source_ = "none";
};

} // namespace bench
