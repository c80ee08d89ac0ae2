#pragma once
// Remembers the class names of every scene and panel that was shown, in order of appearance.
#include <string>
#include <vector>

namespace vf {
class Node;
}

class ScreenTracker {
public:
    // Looks at the running scene and the game's layers near its top.
    void observe(const vf::Node* scene);
    const std::vector<std::string>& screens() const { return screens_; }

private:
    void note(const std::string& name);
    void walk(const vf::Node* node, int depth);
    std::vector<std::string> screens_;
};
