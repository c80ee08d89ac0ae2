/*
 * Turns key presses into moves of one highlighted button and into presses of it. keyPressed()
 * first adopts a new front screen, then shows the highlight, presses the button or calls move(),
 * which picks a target and ends in focus(). candidates() builds the list of buttons afresh from
 * the node tree, and focused() gives out the stored pointer only while it is in that list. A new
 * front screen is noticed by comparing frontChanges_ with the screen registry's counter, while the
 * watcher set by install() calls frontChanged() to remember the button of a screen that went
 * behind.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/DrawList.h"
#include "engine/core/NodeWalk.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/ProcessReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace vf {

namespace {

// A hidden node drops its whole subtree, while a disabled or unreachable button drops only itself:
// the walk still goes on into its children.
void collectButtons(const Node* root, std::vector<Button*>& out) {
    walkTree(root, [&out](const Node* node, int) {
        if (!node->isVisible()) return Walk::SkipChildren;
        if (auto* b = dynamic_cast<const Button*>(node))
            if (b->isEnabled() && b->isReachable()) out.push_back(const_cast<Button*>(b));
        return Walk::Continue;
    });
}

// Top to bottom; buttons whose centres lie within half a button's height of a row's first
// one share its row and go left to right.
void sortInScreenOrder(std::vector<Button*>& buttons) {
    struct Placed {
        Button* button;
        Rect box;
    };
    // Each box is measured once, so the sorts compare stored numbers and the last loop can
    // overwrite `buttons` freely.
    std::vector<Placed> placed;
    placed.reserve(buttons.size());
    for (Button* b : buttons)
        placed.push_back({b, b->worldBounds()});
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.box.getMidY() > b.box.getMidY();
    });
    // Rows are measured from their first, highest button and not from neighbour to neighbour, so a
    // staircase of small offsets cannot merge into one row. With heights of 40 and centres at 100,
    // 85 and 70, the second is 15 below and joins the row; the third is 30 below, more than 20,
    // and starts the next.
    size_t rowStart = 0;
    // Runs one past the end so that the last row is closed and sorted too; an empty list never
    // enters the loop.
    for (size_t i = 1; i <= placed.size(); ++i) {
        const bool rowEnds =
            i == placed.size() ||
            placed[rowStart].box.getMidY() - placed[i].box.getMidY() >
                std::min(placed[rowStart].box.size.height, placed[i].box.size.height) / 2;
        if (!rowEnds) continue;
        std::stable_sort(placed.begin() + long(rowStart), placed.begin() + long(i),
                         [](const Placed& a, const Placed& b) {
                             return a.box.getMidX() < b.box.getMidX();
                         });
        rowStart = i;
    }
    for (size_t i = 0; i < placed.size(); ++i)
        buttons[i] = placed[i].button;
}

// The button an arrow leads to from `from`: of those lying ahead in `direction` (beyond half of
// the smaller of the two boxes along it, so a row's neighbours are not "below" each other), the
// one nearest along the way with sideways distance counting double, so a button straight ahead
// wins over a nearer one far to the side. Ties go to the earlier in screen order. Null when
// nothing lies that way.
Button* nearestToward(const std::vector<Button*>& all, const Button* from, Vec2 direction,
                      ScrollView* onlyIn = nullptr) {
    const Rect here = from->worldBounds();
    const Vec2 centre{here.getMidX(), here.getMidY()};
    const bool vertical = direction.y != 0;
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : all) {
        if (b == from || (onlyIn && b->enclosingScrollView() != onlyIn)) continue;
        const Rect box = b->worldBounds();
        const Vec2 offset = Vec2{box.getMidX(), box.getMidY()} - centre;
        const float along = offset.x * direction.x + offset.y * direction.y;
        const float across = std::fabs(vertical ? offset.x : offset.y);
        const float apart = vertical ? std::min(here.size.height, box.size.height)
                                     : std::min(here.size.width, box.size.width);
        // With both boxes 40 wide, a button must lie more than 20 to the right to count for Right.
        // Buttons behind have a negative `along` and drop out here as well.
        if (along <= apart / 2) continue;
        // Going right, a level button 100 ahead scores 100, while one 60 ahead and 30 to the side
        // scores 60 + 2 * 30 = 120, so the level one wins.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

bool isForward(KeyCode key, bool shift) {
    switch (key) {
    case KeyCode::Down:
    case KeyCode::Right:
    case KeyCode::GamepadDown:
    case KeyCode::GamepadRight: return true;
    case KeyCode::Tab: return !shift;
    default: return false;
    }
}

bool isNavigation(KeyCode key) {
    return arrowDirection(key) != Vec2{0, 0} || key == KeyCode::Tab;
}

// The bars lie wholly outside r. Those along y0 and y1 take in the corners and the side ones stop
// between them, so nothing overlaps and a translucent colour stays even.
void addFrame(DrawList& out, const Rect& r, float width, Color4 colour) {
    auto bar = [&](float x0, float y0, float x1, float y1) {
        const Vec2 pos[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        const Vec2 uv[4] = {};
        out.addQuad(nullptr, pos, uv, colour);
    };
    const float x0 = r.getMinX(), y0 = r.getMinY(), x1 = r.getMaxX(), y1 = r.getMaxY();
    bar(x0 - width, y0 - width, x1 + width, y0);
    bar(x0 - width, y1, x1 + width, y1 + width);
    bar(x0 - width, y0, x0, y1);
    bar(x1, y0, x1 + width, y1);
}

} // namespace

FocusNavigator& FocusNavigator::instance() {
    static FocusNavigator navigator;
    return navigator;
}

// May be called again and again: it does nothing while this object already holds the key focus.
void FocusNavigator::install() {
    EventDispatcher& events = Stage::instance().events();
    if (events.keyFocus() != &instance()) {
        events.setKeyFocus(&instance());
        Stage::instance().screens().setFrontWatcher([] { instance().frontChanged(); });
    }
}

namespace {

// The screen or scene with this serial if it is on the stage and shown, else null.
Node* shownScreen(uint64_t serial) {
    Stage& stage = Stage::instance();
    if (Scene* scene = stage.getRunningScene(); scene && scene->serial() == serial) return scene;
    for (Node* n : stage.screens().stack())
        if (n->serial() == serial) return ScreenRegistry::isShown(n) ? n : nullptr;
    return nullptr;
}

} // namespace

// Runs while focused_ and focusScope_ still describe the old screen, as keyPressed() moves them
// over only at the next key. Nothing is kept when the focus already belongs to the front screen or
// when its own screen is no longer shown.
void FocusNavigator::frontChanged() {
    std::erase_if(kept_, [](const Kept& k) { return !shownScreen(k.screen); });
    Node* now = scope();
    if (!focused_ || !focusScope_ || (now && now->serial() == focusScope_)) return;
    if (!shownScreen(focusScope_)) return;
    // Drops the screen's earlier entry, so kept_ holds at most one per screen and arrivalButton()
    // cannot meet an outdated one first.
    std::erase_if(kept_, [this](const Kept& k) { return k.screen == focusScope_; });
    kept_.push_back({focusScope_, focused_->serial(), focused_});
}

// Address and serial must both match, since a new button may sit where a destroyed one was. A kept
// button that is hidden or disabled by now is not among the candidates, and the start button is
// used instead.
Button* FocusNavigator::arrivalButton() const {
    Node* root = scope();
    if (root)
        for (const Kept& k : kept_)
            if (k.screen == root->serial())
                for (Button* b : candidates())
                    if (b == k.button && b->serial() == k.buttonSerial) return b;
    return startButton();
}

Node* FocusNavigator::scope() const {
    Scene* scene = Stage::instance().getRunningScene();
    if (!scene) return nullptr;
    Node* front = Stage::instance().screens().front();
    return front ? front : scene;
}

// The buttons of all parts are gathered before sorting, so the order follows the screen and not
// the order in which the rules name the parts.
std::vector<Button*> FocusNavigator::candidates() const {
    std::vector<Button*> buttons;
    Node* root = scope();
    if (!root) return buttons;
    const ScreenRules* rules = root->screenRules();
    if (rules && rules->focusScope) {
        for (Node* part : rules->focusScope())
            if (part) collectButtons(part, buttons);
    } else {
        collectButtons(root, buttons);
    }
    sortInScreenOrder(buttons);
    return buttons;
}

Button* FocusNavigator::startButton() const {
    const std::vector<Button*> all = candidates();
    Node* root = scope();
    const ScreenRules* rules = root ? root->screenRules() : nullptr;
    // The screen's own choice counts only if it is a button that can take the focus now; otherwise
    // the first in screen order is the start.
    if (rules && rules->focusStart)
        if (auto* start = dynamic_cast<Button*>(rules->focusStart()))
            if (std::find(all.begin(), all.end(), start) != all.end()) return start;
    return all.empty() ? nullptr : all.front();
}

Button* FocusNavigator::focused() const {
    // A new front screen: the focus is where it arrives until a key moves it.
    if (frontChanges_ != Stage::instance().screens().frontChanges()) return arrivalButton();
    if (!focused_) return nullptr;
    const std::vector<Button*> all = candidates();
    return std::find(all.begin(), all.end(), focused_) != all.end() ? focused_ : nullptr;
}

// showing_ outlives a change of front screen, so the highlight goes straight to the arrival button
// unless the new screen sets showFocusFirst.
bool FocusNavigator::isShowing() const {
    return showing_ && !hiddenUntilNextKey() && focused() != nullptr;
}

bool FocusNavigator::hiddenUntilNextKey() const {
    if (frontChanges_ == Stage::instance().screens().frontChanges()) return false;
    Node* root = scope();
    const ScreenRules* rules = root ? root->screenRules() : nullptr;
    return rules && rules->showFocusFirst;
}

void FocusNavigator::pointerUsed() {
    showing_ = false;
}

void FocusNavigator::clear() {
    focused_ = nullptr;
    showing_ = false;
    frontChanges_ = 0;
    focusScope_ = 0;
    kept_.clear();
}

void FocusNavigator::press(Button* b) {
    Node* root = scope();
    const ScreenRules* rules = root ? root->screenRules() : nullptr;
    // Holds the screen for the length of the call, because the press may close it while its own
    // handler is still running.
    Ref<Node> keep = share(root);
    if (rules && rules->onFocusPress && rules->onFocusPress(b)) return;
    b->activate();
}

// Stores the scope's serial with the button, so that frontChanged() can later tell which screen
// the button belonged to.
void FocusNavigator::focus(Button* b) {
    focused_ = b;
    showing_ = b != nullptr;
    Node* root = scope();
    focusScope_ = root ? root->serial() : 0;
    if (!b) return;
    if (ScrollView* scroll = b->enclosingScrollView()) scroll->scrollToShow(b->worldBounds());
}

void FocusNavigator::move(int step, Vec2 direction) {
    std::vector<Button*> all = candidates();
    if (all.empty()) return;
    const auto at = std::find(all.begin(), all.end(), focused_);
    if (at == all.end()) {
        focus(all.front());
        return;
    }
    const long n = long(all.size());
    const long here = at - all.begin();
    // An arrow goes to the button that way; Tab, or an arrow with nothing that way, goes on in
    // screen order (round from the last to the first), so every button stays reachable.
    Button* toward = direction == Vec2{0, 0} ? nullptr : nearestToward(all, focused_, direction);
    // Adding n before the second remainder keeps the index from being negative: with 5 buttons, a
    // step of -1 from 0 gives -1, then 4, the last one.
    Button* next = toward ? toward : all[size_t(((here + step) % n + n) % n)];
    // Leaving a list whose rows go on out of view: scroll it one row on and stay inside it.
    ScrollView* scroll = focused_->enclosingScrollView();
    if (scroll && next->enclosingScrollView() != scroll && scroll->canScroll(float(step))) {
        const Rect box = focused_->worldBounds();
        // y grows upward, so a forward step asks for the place one height lower: a box at y 100
        // with height 40 asks for y 60, a backward step for y 140.
        const float rise = box.size.height * float(step);
        scroll->scrollToShow({{box.origin.x, box.origin.y - rise}, box.size});
        // Scrolling moves the boxes and changes which buttons are reachable, so the list and the
        // index in it must be taken again.
        all = candidates();
        const auto again = std::find(all.begin(), all.end(), focused_);
        if (again != all.end()) {
            const long i = (again - all.begin()) + step;
            // Inside the list there is no wrapping round: if neither the arrow nor the next index
            // finds a button of the same scroll view, the target chosen before scrolling stands.
            if (Button* inside = direction == Vec2{0, 0}
                                     ? nullptr
                                     : nearestToward(all, focused_, direction, scroll))
                next = inside;
            else if (i >= 0 && i < long(all.size()) && all[size_t(i)]->enclosingScrollView() == scroll)
                next = all[size_t(i)];
        }
    }
    focus(next);
}

bool FocusNavigator::keyPressed(KeyCode key) {
    const bool activates = key == KeyCode::Enter || key == KeyCode::GamepadA || key == KeyCode::Space;
    if (!activates && !isNavigation(key)) return false;
    const uint64_t changes = Stage::instance().screens().frontChanges();
    if (frontChanges_ != changes) {
        // Must come before frontChanges_ is updated below, because hiddenUntilNextKey() answers
        // false once the two counters agree.
        if (hiddenUntilNextKey()) showing_ = false;
        focused_ = arrivalButton();
        Node* root = scope();
        focusScope_ = root ? root->serial() : 0;
        frontChanges_ = changes;
    }
    Button* current = focused();
    if (!current) {
        // Space belongs to the screen until the highlight shows.
        if (key == KeyCode::Space) return false;
        Button* start = startButton();
        if (!start) return false;
        focus(start);
        return true;
    }
    // The focus is known but not visible, so an arrow, Tab or Enter only reveals it and does not
    // move or press yet.
    if (!showing_) {
        if (key == KeyCode::Space) return false;
        focus(current);
        return true;
    }
    if (activates) {
        press(current);
        return true;
    }
    const bool shift = Stage::instance().events().isKeyDown(KeyCode::Shift);
    move(isForward(key, shift) ? 1 : -1, arrowDirection(key));
    return true;
}

void FocusNavigator::draw(DrawList& out) const {
    if (!isShowing()) return;
    Button* b = focused();
    if (!b) return;
    Rect r = b->worldBounds();
    // The bright frame covers the first 5 units outside the padded box and the glow the next 6, so
    // they meet without overlapping and the highlight ends 4 + 5 + 6 = 15 units from the button.
    const float pad = 4;
    r = {{r.origin.x - pad, r.origin.y - pad}, {r.size.width + 2 * pad, r.size.height + 2 * pad}};
    // A soft gold glow with a bright edge inside it.
    addFrame(out, {{r.origin.x - 5, r.origin.y - 5}, {r.size.width + 10, r.size.height + 10}}, 6,
             {255, 200, 60, 90});
    addFrame(out, r, 5, {255, 226, 90, 255});
}

namespace {
// Has clear() run at the Services step of a reset, so no button pointer or screen serial is
// carried past it.
const ResetRegistration kReset{"keyboard focus", ResetStep::Services, [] {
    FocusNavigator::instance().clear();
}};
} // namespace

} // namespace vf
