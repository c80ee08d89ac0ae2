#pragma once
// The screens and overlays on the stage. Two views of them:
//   - entries(): the named screens (a node marked as a screen) in the order they entered the
//     stage, so whoever needs to know what is on show (the harness, the report, tests) asks here
//     instead of searching the tree;
//   - the stack: every node with screen rules (ScreenRules.h), back to front in draw order. The
//     front screen, the front-most shown modal one, owns the input: touches, keys, the wheel,
//     the keyboard focus and Back reach only it; Back passes down the stack from it.
// A node joins when it enters the stage and leaves when it exits.
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vf {

class Node;

class ScreenRegistry {
  public:
    struct Entry {
        Node* screen;
        std::string name; // the screen's stable id (Node::screenId())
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
    // The first screen with this id, or null.
    Node* findByName(const std::string& name) const;
    bool contains(const Node* screen) const;

    // ---- the stack ----
    // The nodes with screen rules on the stage, back to front in draw order.
    std::vector<Node*> stack() const;
    // The front-most shown modal node of the stack; null when there is none (the whole running
    // scene then takes the input).
    Node* front() const;

    // While a replay is watched: its controls, a screen apart. The player's input reaches them
    // alone (Stage::deliver), the replay's never does, and they are never the front screen nor
    // on the stack the replay's Back walks.
    void setWatchControls(Node* controls) { watch_ = controls; }
    Node* watchControls() const { return watch_; }
    // Set by the stage while it delivers the player's input during a watch.
    void setDeliveringPlayerInput(bool on) { playerInput_ = on; }
    bool deliveringPlayerInput() const { return watch_ && playerInput_; }
    // Whether `node` hears the input being delivered now: inside the front screen (or the
    // whole scene when none), or, for the player's input during a watch, inside the controls.
    bool reaches(const Node* node) const;
    // Whether `node` is the front screen or inside it (with no front screen: any node).
    bool isInFront(const Node* node) const;
    // Offers a back key to the front screen and then down the stack until one takes it; false
    // when none did.
    bool offerBack(KeyCode key);
    // Counts the changes of the front screen seen by noteFront(), which the stage calls before
    // each input event and after each frame: the keyboard focus starts over when it moves on.
    uint64_t frontChanges() const { return frontChanges_; }
    void noteFront();
    // Told at once of each change noteFront() counts (the keyboard focus notes where it was on
    // the screen that went behind). One watcher; empty for none.
    void setFrontWatcher(std::function<void()> watcher) { frontWatcher_ = std::move(watcher); }

    // Called by Node's life cycle.
    void enter(Node* screen);
    void leave(Node* screen);
    void clear();

    static bool isShown(const Node* node);
    // Whether `node` is `ancestor` or lies inside it.
    static bool isWithin(const Node* node, const Node* ancestor);
    // Whether `a` is drawn after (in front of) `b` in one tree.
    static bool drawnAfter(const Node* a, const Node* b);

  private:
    std::vector<Entry> entries_;
    std::vector<Node*> ruled_; // in the order they entered
    uint64_t revision_ = 0;
    uint64_t frontSerial_ = 0;
    Node* watch_ = nullptr;
    bool playerInput_ = false;
    uint64_t frontChanges_ = 0;
    std::function<void()> frontWatcher_;
};

} // namespace vf
