#include "game/harness/ScreenTracker.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// Engine classes live in namespace vf; the game's screens do not.
bool isGameClass(const vf::Node* n) {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(*n).name(), nullptr, nullptr, &status);
    bool game = status == 0 && d && std::string(d).rfind("vf::", 0) != 0;
    std::free(d);
    return game;
}

} // namespace

void ScreenTracker::note(const std::string& name) {
    if (std::find(screens_.begin(), screens_.end(), name) == screens_.end()) screens_.push_back(name);
}

void ScreenTracker::walk(const vf::Node* node, int depth) {
    if (depth > 3) return;
    for (const auto& c : node->getChildren()) {
        if (!c->isVisible()) continue;
        if (dynamic_cast<const vf::Layer*>(c.get()) && isGameClass(c.get())) note(c->className());
        walk(c.get(), depth + 1);
    }
}

void ScreenTracker::observe(const vf::Node* scene) {
    if (!scene) return;
    if (isGameClass(scene)) note(scene->className());
    walk(scene, 1);
}
