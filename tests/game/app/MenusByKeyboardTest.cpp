// Every screen and overlay without a mouse: the focus reaches each of its buttons, Enter
// presses the focused one as a tap would, and the focus never leaves the front overlay.
#include "engine/ui/FocusNavigator.h"
#include "game/app/HomeScene.h"
#include "game/meta/FighterScene.h"
#include "game/meta/SettingLayer.h"
#include "game/meta/ShopScene.h"
#include "tests/game/play/PlayTestSupport.h"

#include <algorithm>
#include <vector>

namespace playtest {
namespace {

using vf::Button;
using vf::KeyCode;

class MenusByKeyboardTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        HomeScene::s_isFirstEnterHomeScene = false;
        FighterScene::s_isFirstEntry = false;
        // Keeps the guide off the hangar, so that the hangar itself is the front screen when its
        // buttons are walked.
        data()->setIsFirstToFighterScene(false);
    }
    static vf::FocusNavigator& focus() { return vf::FocusNavigator::instance(); }

    // Tab until the focus comes round again: the buttons it stood on, in order.
    std::vector<Button*> walk() {
        // Ends at the first button seen twice, or when nothing has the focus. With three buttons
        // A, B and C it records A, B, C and stops as the focus returns to A. The walk may begin at
        // any button of the ring, and the limit of 100 stops a focus that never comes round.
        std::vector<Button*> seen;
        key(KeyCode::Tab); // the first press shows the focus
        for (int i = 0; i < 100; ++i) {
            Button* b = focus().focused();
            if (!b || std::find(seen.begin(), seen.end(), b) != seen.end()) break;
            seen.push_back(b);
            key(KeyCode::Tab);
        }
        return seen;
    }
    // Moves the focus onto `target` with Tab and presses Enter.
    void pressWithKeys(Button* target) {
        // The limit of 100 Tabs makes an unreachable target fail the assertion instead of hanging
        // the test. The frame after Enter lets a screen change take place before the caller looks;
        // the target may be gone by then, so it is not touched again.
        ASSERT_NE(target, nullptr);
        for (int i = 0; i < 100 && focus().focused() != target; ++i)
            key(KeyCode::Tab);
        ASSERT_EQ(focus().focused(), target);
        key(KeyCode::Enter);
        frames(1);
    }
    // Every button `expected` was reached, and nothing outside the front screen.
    void expectReaches(const std::vector<Button*>& expected, const vf::Node* screen) {
        // One walk serves two checks: each expected button was stood on, and each button stood on
        // belongs to the screen. Further buttons inside the screen are accepted, so a caller that
        // needs an exact set has to check the count as well.
        const std::vector<Button*> seen = walk();
        for (Button* b : expected) {
            ASSERT_NE(b, nullptr);
            EXPECT_NE(std::find(seen.begin(), seen.end(), b), seen.end()) << b->getFrameName();
        }
        for (Button* b : seen) {
            // Climbs from the button to the root and looks for the screen among its ancestors. A
            // button of the scene behind an overlay does not have the overlay above it and fails
            // here.
            bool inside = false;
            for (const vf::Node* n = b; n; n = n->getParent())
                inside = inside || n == screen;
            EXPECT_TRUE(inside) << b->getFrameName() << " is behind the front screen";
        }
    }
    HomeScene* home() const { return findScreen<HomeScene>(); }
};

TEST_F(MenusByKeyboardTest, home_and_the_panels_over_it) {
    runScene(HomeScene::createScene());
    HomeScene* h = home();
    expectReaches({h->getStartButton(), h->getFighterButton(), h->getSettingButton(),
                   h->getLeaderboardButton(), h->getShopButton()},
                  h);

    pressWithKeys(h->getSettingButton());
    auto* settings = findScreen<SettingLayer>();
    ASSERT_NE(settings, nullptr);
    expectReaches({settings->getAudioEffectButton(), settings->getBackgroundMusicButton()}, settings);
    // Read before the press, so the check holds whichever way the switch stood at the start.
    const bool effects = data()->getIsAudioEffectOn();
    pressWithKeys(settings->getAudioEffectButton());
    EXPECT_NE(data()->getIsAudioEffectOn(), effects) << "Enter switched it as a tap does";
    key(KeyCode::Back);
    frames(1);
    EXPECT_EQ(findScreen("SettingLayer"), nullptr);

    advance(0.25);
    pressWithKeys(h->getShopButton());
    auto* shop = findScreen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    expectReaches({shop->getBackButton(), shop->getBuyButton(ShopScene::kTagCapture),
                   shop->getBuyButton(ShopScene::kTagBomb),
                   shop->getBuyButton(ShopScene::kTagInvincible)},
                  shop);
    // Only a rise in the count is asked for, so the price and the number sold can change; the
    // coins in the test data must still cover one purchase.
    const int bombs = data()->getBombCount();
    pressWithKeys(shop->getBuyButton(ShopScene::kTagBomb));
    advance(2);
    EXPECT_GT(data()->getBombCount(), bombs) << "bought with Enter";
    pressWithKeys(shop->getBackButton());
    frames(1);
    EXPECT_EQ(findScreen("ShopScene"), nullptr);

    pressWithKeys(h->getFighterButton());
    frames(1);
    auto* hangar = findScreen<FighterScene>();
    ASSERT_NE(hangar, nullptr);
    expectReaches({hangar->getBackButton()}, hangar);
    // Going back replaces the hangar with a newly looked-up home, which is why the old pointer h
    // is not used after this.
    pressWithKeys(hangar->getBackButton());
    frames(1);
    EXPECT_NE(home(), nullptr) << "back home";
}

TEST_F(MenusByKeyboardTest, on_home_the_focus_starts_on_start_even_with_the_slot_above_it) {
    runScene(HomeScene::createScene());
    HomeScene* h = home();
    // The slot has to be up for the test to mean anything: without it START could get the focus
    // merely by being the topmost button.
    ASSERT_NE(h->getSlotButton(), nullptr);
    ASSERT_TRUE(vf::ScreenRegistry::isShown(h->getSlotButton())) << "the slot shows, above START";
    key(KeyCode::Enter); // shows the focus
    EXPECT_EQ(focus().focused(), h->getStartButton());
    key(KeyCode::Enter);
    frames(1);
    EXPECT_NE(findScreen("LoadingScene"), nullptr) << "Enter, Enter starts a round";
}

TEST_F(MenusByKeyboardTest, the_round_s_overlays_and_the_results) {
    startRound();
    // An arrow would show the highlight in a menu; in play it must stay hidden, or Enter could
    // press something while the player is steering.
    key(KeyCode::Down);
    EXPECT_FALSE(focus().isShowing()) << "in play the arrows steer and nothing takes the focus";

    key(KeyCode::P);
    ASSERT_TRUE(fight()->isPaused);
    // The overlay is taken as the parent of its Resume button, so a button of the fight behind it
    // counts as outside.
    expectReaches({game->getResumeButton(), game->getEndGameButton(), game->getShopButton()},
                  game->getResumeButton()->getParent());
    // expectReaches lets further buttons inside the overlay pass, so the number is checked on its
    // own.
    EXPECT_EQ(walk().size(), 3u) << "only the pause overlay's buttons";
    pressWithKeys(game->getResumeButton());
    EXPECT_FALSE(fight()->isPaused);

    data()->setIsFirstDied(false); // the offer without its guide
    crashAndWait();
    ASSERT_NE(game->getRebirthButton(), nullptr);
    // The same containment check for the rebirth offer, again through the parent of one of its
    // buttons.
    expectReaches({game->getRebirthButton(), game->getGiveupButton()},
                  game->getRebirthButton()->getParent());
    pressWithKeys(game->getGiveupButton());
    // The results do not follow the press at once; the second lets the end scene come up before it
    // is looked for.
    advance(1);
    GameEndScene* end = endScene();
    ASSERT_NE(end, nullptr);
    expectReaches({end->getRestartButton(), end->getFighterButton(), end->getLeaderboardButton(),
                   end->getShopButton(), end->getBackHomeButton()},
                  end);
    pressWithKeys(end->getRestartButton());
    frames(1);
    EXPECT_NE(findScreen("LoadingScene"), nullptr);
}

} // namespace
} // namespace playtest
