#pragma once
// The screens of the kinds the autopilot reacts to, read from the stage's screen registry. They
// are sorted by kind again only when a screen has entered or left, so a frame's look costs a few
// visibility checks, not a search of the tree.
#include "engine/core/ScreenRegistry.h"

#include <cstdint>
#include <tuple>
#include <vector>

template <class... Kinds> class PilotScreens {
  public:
    // Call once a frame, before asking.
    void refresh(const vf::ScreenRegistry& registry) {
        if (&registry == registry_ && registry.revision() == revision_) return;
        registry_ = &registry;
        revision_ = registry.revision();
        (std::get<std::vector<Kinds*>>(lists_).clear(), ...);
        for (const vf::ScreenRegistry::Entry& e : registry.entries()) (keep<Kinds>(e.screen), ...);
    }

    // The first screen of kind T in entering order that is shown (it and every ancestor visible).
    template <class T> T* shown() const {
        for (T* screen : std::get<std::vector<T*>>(lists_))
            if (vf::ScreenRegistry::isShown(screen)) return screen;
        return nullptr;
    }

  private:
    template <class T> void keep(vf::Node* screen) {
        if (auto* t = dynamic_cast<T*>(screen)) std::get<std::vector<T*>>(lists_).push_back(t);
    }

    std::tuple<std::vector<Kinds*>...> lists_;
    const vf::ScreenRegistry* registry_ = nullptr;
    uint64_t revision_ = 0;
};
