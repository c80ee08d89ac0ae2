// Every kind of screen on portrait, square and landscape windows and the smallest window
// (270x400), built at one size and shown again after the window changed to the others: each
// button it shows lies wholly inside the game area and no two of them overlap; the software
// renderer leaves the bars black.
#include "engine/backend/headless/Image.h"
#include "engine/core/NodeWalk.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenRegistry.h"
#include "engine/core/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/app/HomeScene.h"
#include "game/app/LauchLayer.h"
#include "game/combat/FightLayer.h"
#include "game/data/RoundRecords.h"
#include "game/meta/ControlsLayer.h"
#include "game/meta/DailyRewardLayer.h"
#include "game/meta/FighterScene.h"
#include "game/meta/OptionsLayer.h"
#include "game/meta/RecordsLayer.h"
#include "game/meta/RedPacketLayer.h"
#include "game/meta/SettingLayer.h"
#include "game/meta/ShopScene.h"
#include "game/meta/SlotLayer.h"
#include "game/play/GameEndScene.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"
#include "tests/game/data/GameDataTest.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vf::test {
namespace {

constexpr Size kPortrait{540, 1200}, kSquare{800, 800}, kLandscape{1280, 720}, kSmallest{270, 400};
const Size kWindows[] = {kPortrait, kSquare, kLandscape, kSmallest};

// Streamed floats print without trailing zeros, so this gives "540x1200", short enough for labels
// and picture file names.
std::string name(Size s) {
    std::ostringstream o;
    o << s.width << "x" << s.height;
    return o.str();
}

// What a case opens, and the node whose buttons the player sees on top.
struct Screen {
    const char* what;
    std::function<Node*(class EveryWindowShapeTest&)> open;
    bool hasButtons = true;
    // A panel without buttons: the picture that must lie wholly in the game area.
    std::function<const Node*(Node* front)> board = nullptr;
    // Its buttons may lie on others (the options board's arrows on their rows).
    bool stacked = false;
};

class EveryWindowShapeTest : public GameDataTest {
  public:
    using GameDataTest::data;
    Node* home() {
        runScene(HomeScene::createScene());
        return frontScreen();
    }
    // The home scene with a panel on top at its z-order, made once the home scene is up.
    template <class Panel> Node* homeWith(int z) {
        // The home scene runs first because the panel is added to the scene that is then current.
        runScene(HomeScene::createScene());
        Ref<Panel> panel = Panel::create();
        if (!panel) return nullptr;
        scene()->addChild(panel, z);
        advance(1); // past its entrance
        // A panel that took itself off during that second gives nullptr. The local Ref may then be
        // its last owner, so the raw pointer must not be returned. Otherwise the parent keeps it
        // alive.
        return panel->getParent() ? panel.get() : nullptr;
    }
    // Runs the loading scene, replaces it at once with the round and lets 30 frames pass. The
    // result is null if no GameScene came up, which pause() and rebirth() pass on, so the test
    // stops at its null check.
    GameScene* round() {
        runScene(LoadingScene::createScene());
        runScene(GameScene::createScene());
        auto* game = findScreen<GameScene>();
        if (game) frames(30);
        return game;
    }
    Node* pause() {
        GameScene* game = round();
        if (!game) return nullptr;
        // The layer is opened by a touch on the button, as a player would do it, so this also
        // depends on the button being reachable at the current window size.
        tapCentre(game->getPauseButton());
        return game->getPauseLayer();
    }
    Node* rebirth() {
        GameScene* game = round();
        if (!game) return nullptr;
        // The crash is reported directly to the fight layer instead of being played out. The
        // rebirth layer is asked for only after 1.5 seconds of game time.
        game->getFightLayer()->OnFighterCrash();
        advance(1.5);
        return game->getRebirthLayer();
    }
    Node* results() {
        runScene(LoadingScene::createScene());
        runScene(GameEndScene::createScene());
        frames(30);
        return frontScreen();
    }
    Node* sceneOf(const Ref<Scene>& s) {
        runScene(s);
        frames(30);
        return frontScreen();
    }

    // The last shown screen that has buttons of its own.
    Node* frontScreen() const {
        const auto& entries = Stage::instance().screens().entries();
        // Walks from the newest entry back, so a panel on top wins over the scene beneath it.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (ScreenRegistry::isShown(it->screen) && !buttonsOf(it->screen).empty())
                return it->screen;
        // Reached when no shown screen has a button, as on the splash and loading screens. The
        // whole scene is then the node to check.
        return scene();
    }

    // The shown buttons of `root`, leaving out those of other screens inside it.
    static std::vector<Button*> buttonsOf(const Node* root) {
        std::vector<Button*> found;
        const ScreenRegistry& screens = Stage::instance().screens();
        walkTree(root, [&](const Node* n, int depth) {
            // Skipping the children matters as much as skipping the node: a button inside a hidden
            // parent may itself be marked visible.
            if (!n->isVisible()) return Walk::SkipChildren;
            // The root is mostly a registered screen itself, so only nodes below it are tested.
            // Without the depth check the walk would end at once with no buttons.
            if (depth > 0 && screens.contains(n)) return Walk::SkipChildren;
            // The walk hands out const nodes, while tapCentre and other callers take a plain
            // Button pointer, hence the const_cast. The walk goes on into the button's children.
            if (auto* b = dynamic_cast<Button*>(const_cast<Node*>(n))) found.push_back(b);
            return Walk::Continue;
        });
        return found;
    }

    void tapCentre(Button* b) {
        ASSERT_NE(b, nullptr);
        const Size s = b->getContentSize();
        // The centre is worked out in the button's own space and then converted, so the scale and
        // position of its parents are taken into account.
        tap(b->convertToWorldSpace({s.width / 2, s.height / 2}));
    }

    // A button's picture in window pixels (y down), `inset` design units in from its edges; a
    // button in a list is cut to the list's view, and nullopt when nothing of it is in view.
    static std::optional<Rect> pixelRect(const Button* b, float inset = 0) {
        const Size s = b->getContentSize();
        Rect r = worldToPixel(b, {inset, inset}, {s.width - inset, s.height - inset});
        // Goes through all ancestors, so a list inside another list is cut by both views.
        for (const Node* n = b->getParent(); n; n = n->getParent())
            if (auto* scroll = dynamic_cast<const ScrollView*>(n)) {
                const Rect view = worldToPixel(scroll, {0, 0}, scroll->getViewSize());
                const float x0 = std::max(r.getMinX(), view.getMinX());
                const float x1 = std::min(r.getMaxX(), view.getMaxX());
                const float y0 = std::max(r.getMinY(), view.getMinY());
                const float y1 = std::min(r.getMaxY(), view.getMaxY());
                // Touching edges count as out of view, so a returned cut always has some width and
                // height.
                if (x1 <= x0 || y1 <= y0) return std::nullopt;
                r = {x0, y0, x1 - x0, y1 - y0};
            }
        return r;
    }
    // Converts two opposite corners only, which gives the true bounds as long as the node is not
    // rotated. Pixel y runs down while node y runs up, so the low corner lands at the larger y.
    // Taking minima and absolute differences makes the rectangle upright again.
    static Rect worldToPixel(const Node* n, Vec2 low, Size high) {
        const Stage& stage = Stage::instance();
        const Vec2 a = stage.designToPixel(n->convertToWorldSpace(low));
        const Vec2 b = stage.designToPixel(n->convertToWorldSpace({high.width, high.height}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // Each shown button of `front` (and its board) wholly in the game area, no two buttons
    // overlapping, black bars.
    void expectWhole(const Node* front, const std::string& label, bool hasButtons,
                     const Node* board = nullptr, bool stacked = false) {
        ASSERT_NE(front, nullptr);
        const Node* root = front;
        while (root->getParent())
            root = root->getParent();
        ASSERT_EQ(root, scene()) << label << ": " << front->className() << " left the stage";
        const Rect area = Stage::instance().getGameArea();
        constexpr float slack = 0.5f; // pixels
        // The button plates are drawn 3 units inside their pictures (the rest is their shadow),
        // so neighbours whose shadows touch do not count as overlapping.
        constexpr float shadow = 3; // design units
        struct Shown {
            Rect whole, plate;
        };
        std::vector<Shown> shown;
        for (const Button* b : buttonsOf(front))
            if (auto r = pixelRect(b)) shown.push_back({*r, pixelRect(b, shadow).value_or(Rect{})});
        if (board) {
            const Rect r = worldToPixel(board, {0, 0}, board->getContentSize());
            EXPECT_TRUE(
                r.getMinX() >= area.getMinX() - slack && r.getMaxX() <= area.getMaxX() + slack &&
                r.getMinY() >= area.getMinY() - slack && r.getMaxY() <= area.getMaxY() + slack)
                << label << ": the board at (" << r.getMinX() << ", " << r.getMinY() << ") "
                << r.size.width << "x" << r.size.height << " leaves the game area";
        }
        EXPECT_EQ(shown.empty(), !hasButtons)
            << label << ": buttons shown on " << front->className();
        for (size_t i = 0; i < shown.size(); ++i) {
            const Rect& r = shown[i].whole;
            EXPECT_TRUE(
                r.getMinX() >= area.getMinX() - slack && r.getMaxX() <= area.getMaxX() + slack &&
                r.getMinY() >= area.getMinY() - slack && r.getMaxY() <= area.getMaxY() + slack)
                << label << ": button " << i << " of " << shown.size() << " at (" << r.getMinX()
                << ", " << r.getMinY() << ") " << r.size.width << "x" << r.size.height
                << " leaves the game area " << area.getMinX() << ".." << area.getMaxX() << " x "
                << area.getMinY() << ".." << area.getMaxY();
            for (size_t j = i + 1; j < shown.size() && !stacked; ++j) {
                const Rect &p = shown[i].plate, &q = shown[j].plate;
                const float w =
                    std::min(p.getMaxX(), q.getMaxX()) - std::max(p.getMinX(), q.getMinX());
                const float h =
                    std::min(p.getMaxY(), q.getMaxY()) - std::max(p.getMinY(), q.getMinY());
                EXPECT_FALSE(w > slack && h > slack) << label << ": buttons " << i << " and " << j
                                                     << " overlap by " << w << "x" << h;
            }
        }
        const Image image = backend().renderImage();
        // VF_SHAPE_SHOTS=DIR keeps every picture checked here, for a look.
        if (const char* dir = std::getenv("VF_SHAPE_SHOTS"))
            image.writePng(std::string(dir) + "/" + label + ".png");
        const Color4 black{0, 0, 0, 255};
        if (area.getMinX() >= 1) {
            EXPECT_EQ(image.at(0, image.height() / 2), black) << "left bar";
            EXPECT_EQ(image.at(image.width() - 1, image.height() / 2), black) << "right bar";
        }
        if (area.getMinY() >= 1) {
            EXPECT_EQ(image.at(image.width() / 2, 0), black) << "top bar";
            EXPECT_EQ(image.at(image.width() / 2, image.height() - 1), black) << "bottom bar";
        }
    }
};

const Screen kScreens[] = {
    {"splash", [](EveryWindowShapeTest& t) { return t.sceneOf(LauchLayer::createScene()); }, false},
    {"home", [](EveryWindowShapeTest& t) { return t.home(); }},
    {"home + shop", [](EveryWindowShapeTest& t) { return t.homeWith<ShopScene>(5); }},
    {"home + settings", [](EveryWindowShapeTest& t) { return t.homeWith<SettingLayer>(6); }},
    {"home + slot machine", [](EveryWindowShapeTest& t) { return t.homeWith<SlotLayer>(6); }},
    {"home + daily reward",
     [](EveryWindowShapeTest& t) {
         t.data()->setDailyRewardIndex(0);
         t.data()->setIsDailyRewardValide(true);
         return t.homeWith<DailyRewardLayer>(7);
     }},
    {"home + red packet", [](EveryWindowShapeTest& t) { return t.homeWith<RedPacketLayer>(8); },
     false},
    {"home + records",
     [](EveryWindowShapeTest& t) {
         RoundRecords::enter({1200, 300, 2, 20261224});
         return t.homeWith<RecordsLayer>(RecordsLayer::kZOrder);
     },
     true,
     [](Node* front) -> const Node* { return static_cast<RecordsLayer*>(front)->getBoard(); }},
    {"loading", [](EveryWindowShapeTest& t) { return t.sceneOf(LoadingScene::createScene()); },
     false},
    {"round",
     [](EveryWindowShapeTest& t) -> Node* {
         GameScene* game = t.round();
         return game ? game->getHudLayer() : nullptr;
     }},
    {"pause", [](EveryWindowShapeTest& t) { return t.pause(); }},
    {"rebirth", [](EveryWindowShapeTest& t) { return t.rebirth(); }},
    {"results", [](EveryWindowShapeTest& t) { return t.results(); }},
    {"hangar", [](EveryWindowShapeTest& t) { return t.sceneOf(FighterScene::createScene()); }},
    // With the desktop's display row: the most rows the board shows.
    {"home + options",
     [](EveryWindowShapeTest& t) {
         OptionsLayer::offerDisplayOptions(true);
         return t.homeWith<OptionsLayer>(OptionsLayer::kZOrder);
     },
     true, [](Node* front) -> const Node* { return static_cast<OptionsLayer*>(front)->getBoard(); }, true},
    {"home + controls", [](EveryWindowShapeTest& t) { return t.homeWith<ControlsLayer>(ControlsLayer::kZOrder); },
     true, [](Node* front) -> const Node* { return static_cast<ControlsLayer*>(front)->getBoard(); }},
};

TEST_F(EveryWindowShapeTest, every_screen_is_whole_on_every_shape_and_after_every_resize) {
    Stage& stage = Stage::instance();
    for (const Screen& screen : kScreens) {
        for (const Size built : kWindows) {
            SCOPED_TRACE(std::string(screen.what) + " built at " + name(built));
            stage.setFrameSize(built);
            const Ref<Node> front(screen.open(*this));
            ASSERT_NE(front, nullptr);
            const Node* board = screen.board ? screen.board(front.get()) : nullptr;
            expectWhole(front.get(), std::string(screen.what) + " at " + name(built),
                        screen.hasButtons, board, screen.stacked);
            for (const Size shown : kWindows) {
                if (shown == built) continue;
                SCOPED_TRACE("shown at " + name(shown));
                stage.setFrameSize(shown);
                frames(1);
                expectWhole(front.get(),
                            std::string(screen.what) + " from " + name(built) + " at " +
                                name(shown),
                            screen.hasButtons, board, screen.stacked);
            }
        }
    }
}

} // namespace
} // namespace vf::test
