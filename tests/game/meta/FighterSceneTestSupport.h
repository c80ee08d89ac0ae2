#pragma once
// The hangar tests' fixture: the process-start flags of the menus, and helpers to find cells,
// buttons, pictures and labels and to tap them where they are on the screen.
#include "engine/core/NodeWalk.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/TableView.h"
#include "game/app/HomeScene.h"
#include "game/meta/FighterScene.h"
#include "tests/game/data/GameDataTest.h"

#include <functional>
#include <string>
#include <vector>

namespace vf::test {

inline std::vector<Button*> buttonsIn(const Node* root, const std::string& frame) {
    std::vector<Node*> found = findAllInTree(root, [&](const Node* n) {
        auto* b = dynamic_cast<const Button*>(n);
        return n != root && b && b->getFrameName() == frame;
    });
    std::vector<Button*> buttons;
    for (Node* n : found)
        buttons.push_back(static_cast<Button*>(n));
    return buttons;
}

inline Button* buttonIn(const Node* root, const std::string& frame) {
    auto all = buttonsIn(root, frame);
    return all.empty() ? nullptr : all.front();
}

// A picture (not a button's background) showing `frame` somewhere below `root`.
inline Sprite* pictureIn(const Node* root, const std::string& frame) {
    return static_cast<Sprite*>(findInTree(root, [&](const Node* n) {
        auto* s = dynamic_cast<const Sprite*>(n);
        auto* owner = dynamic_cast<const Button*>(n->getParent());
        const bool background = owner && owner->getBackground() == n;
        return n != root && s && !background && s->getFrameName() == frame;
    }));
}

inline NumberLabel* labelIn(const Node* root) {
    return static_cast<NumberLabel*>(findInTree(root, [&](const Node* n) {
        return n != root && dynamic_cast<const NumberLabel*>(n) != nullptr;
    }));
}

// The middle of a node on the screen.
inline Vec2 centreOf(const Node* n) {
    const Size size = n->getContentSize();
    return n->convertToWorldSpace({size.width / 2, size.height / 2});
}

// The rectangle a node covers on the screen (no rotation).
inline Rect worldRectOf(const Node* n) {
    const Size size = n->getContentSize();
    const Vec2 low = n->convertToWorldSpace({0, 0});
    const Vec2 high = n->convertToWorldSpace({size.width, size.height});
    return {low, Size(high.x - low.x, high.y - low.y)};
}

// Scrolls the hangar's list so that cell i is at the top of the view (the next frame shows it).
inline void scrollToCell(FighterScene* hangar, size_t i) {
    TableView* table = hangar->getTableView();
    const float top = table->getViewSize().height - table->getContentSize().height;
    table->setContentOffset({0, top + float(i) * FighterScene::kCellSize.height});
}

// The button showing `frame` in fighter n's cell, once the cell is on screen.
inline Button* cellButton(FighterScene* hangar, int fighterIndex, const std::string& frame) {
    TableViewCell* cell = hangar->getTableView()->cellAtIndex(size_t(fighterIndex - 1));
    return cell ? buttonIn(cell, frame) : nullptr;
}

class HangarTest : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // As when the process starts.
        HomeScene::s_isFirstEnterHomeScene = true;
        FighterScene::s_isFirstEntry = true;
    }

    FighterScene* hangar() const { return findScreen<FighterScene>(); }

    // The hangar as its own scene.
    FighterScene* openHangar() {
        runScene(FighterScene::createScene());
        return hangar();
    }

    // The hangar after its guide and its opening scroll are behind the player.
    FighterScene* openSettledHangar() {
        data()->setIsFirstToFighterScene(false);
        FighterScene::s_isFirstEntry = false;
        return openHangar();
    }

    // Scrolls the list so that cell i is at the top of the view, and returns it.
    TableViewCell* showCell(size_t i) {
        scrollToCell(hangar(), i);
        frames(1);
        return hangar()->getTableView()->cellAtIndex(i);
    }
};

} // namespace vf::test
