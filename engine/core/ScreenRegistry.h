#pragma once
// The screens and overlays on the stage, in the order they entered it. A node marked as a screen
// joins when it enters the stage and leaves when it exits, so whoever needs to know what is on
// show (the harness, the report, tests) asks here instead of searching the tree.
#include <cstdint>
#include <string>
#include <vector>

namespace vf {

class Node;

class ScreenRegistry {
  public:
    struct Entry {
        Node* screen;
        std::string name; // className(), kept from entering
    };

    // In the order they entered; a screen's overlays come after it.
    const std::vector<Entry>& entries() const { return entries_; }
    // Grows on every entry and exit, so a watcher can tell at once that nothing changed.
    uint64_t revision() const { return revision_; }

    // The first screen of type T in entering order, or null.
    template <class T> T* find() const {
        for (const Entry& e : entries_)
            if (auto* t = dynamic_cast<T*>(e.screen)) return t;
        return nullptr;
    }
    // The first screen of type T that is shown (it and every ancestor visible), or null.
    template <class T> T* findShown() const {
        for (const Entry& e : entries_)
            if (auto* t = dynamic_cast<T*>(e.screen); t && isShown(e.screen)) return t;
        return nullptr;
    }
    // The first screen with this class name, or null.
    Node* findByName(const std::string& name) const;
    bool contains(const Node* screen) const;

    // Called by Node's life cycle.
    void enter(Node* screen);
    void leave(Node* screen);
    void clear();

    static bool isShown(const Node* node);

  private:
    std::vector<Entry> entries_;
    uint64_t revision_ = 0;
};

} // namespace vf
