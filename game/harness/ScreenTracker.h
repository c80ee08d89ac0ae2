#pragma once
// Remembers the class names of every screen and overlay that was shown, in order of appearance.
#include <string>
#include <vector>

namespace vf {
class ScreenRegistry;
}

class ScreenTracker {
  public:
    // Notes the registered screens that are shown now.
    void observe(const vf::ScreenRegistry& registry);
    const std::vector<std::string>& screens() const { return screens_; }

  private:
    std::vector<std::string> screens_;
};
