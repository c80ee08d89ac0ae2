/*
 * Tests buying props in the shop, first over an empty scene and then over the pause overlay and
 * the results screen. A purchase takes the coins and credits the stock at once, in memory and on
 * disk, while an icon flies to the stock display; the number shown there and the purchase
 * notification follow when the icon lands. Many checks therefore compare three views of one stock:
 * the saved value, the value on disk and the label. Closing the shop with an icon in the air must
 * neither lose the prop nor credit it twice. A tall window is used to check the layout.
 */
#include "game/meta/ShopScene.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/HostBridge.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "tests/game/data/GameDataTest.h"
#include "tests/game/play/PlayTestSupport.h"

#include <algorithm>
#include <string>

namespace vf::test {
namespace {

// The helpers work on shop_, so openShop has to come before tapBuy, iconsInFlight or shownStock.
class ShopSceneTest : public GameDataTest {
  protected:
    // A shop over an empty screen, as the round's screens open it (no opener).
    ShopScene* openShop() {
        // Each call makes a new host scene and a new shop, so a loop can call it again for a fresh
        // start. Saved coins and stock carry over from one call to the next.
        auto host = Scene::create();
        runScene(host);
        shop_ = ShopScene::create();
        EXPECT_TRUE(shop_);
        host->addChild(shop_, 5);
        frames(1);
        return shop_.get();
    }
    void tapBuy(int tag) {
        Button* buy = shop_->getBuyButton(tag);
        // A failed assert leaves this helper only; the calling test runs on. The tap point is
        // converted from the button's own space, so it stays on the button when the list is scaled
        // or scrolled.
        ASSERT_NE(buy, nullptr) << tag;
        const Size size = buy->getContentSize();
        tap(buy->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Icons of that prop in the air.
    size_t iconsInFlight(int tag) const {
        // Looks at direct children only, and checks the class name besides the tag so that a child
        // of another class with the same tag is not counted as an icon.
        const auto& children = shop_->getChildren();
        return size_t(std::count_if(children.begin(), children.end(), [&](const Ref<Node>& c) {
            return c->getTag() == tag && c->className() == "Sprite";
        }));
    }
    size_t posts(const std::string& name) const {
        const auto& all = notifications();
        return size_t(std::count(all.begin(), all.end(), name));
    }
    // The number drawn on the screen, which stays behind the saved stock until the icon lands.
    std::string shownStock(int tag) const { return shop_->getStockLabel(tag)->getString(); }

    // Holds a reference of its own, so a test can still ask the shop for its parent after it has
    // closed and left the scene.
    Ref<ShopScene> shop_;
};

TEST_F(ShopSceneTest, a_capture_needs_200_coins_and_a_balance_equal_to_the_price_is_enough) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    // The refused case runs first and changes nothing, so the second case also starts from a stock
    // of 6.
    for (const Case& c : {Case{199, false, 199}, Case{200, true, 0}}) {
        SCOPED_TRACE(c.coins);
        data()->setUserCoinCounts(c.coins);
        openShop();
        // Both logs are emptied after the shop has opened, so the counts below belong to this one
        // purchase.
        NotificationCenter::instance().clearPosted();
        HostBridge::instance().clearCalls();

        tapBuy(ShopScene::kTagCapture);
        EXPECT_EQ(data()->getUserCoinCounts(), c.coinsAfter);
        EXPECT_EQ(shop_->getCoinLabel()->getString(), std::to_string(c.coinsAfter));
        EXPECT_EQ(data()->getCaptureCount(), c.bought ? 7 : 6);
        EXPECT_EQ(posts("update_gold"), c.bought ? 1u : 0u);
        EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png") != nullptr, !c.bought);
        if (c.bought) {
            // Paid and credited in one flush, before the icon lands.
            EXPECT_EQ(onDisk("user_coin_counts"), 0);
            EXPECT_EQ(onDisk("capture_count"), 7);
            EXPECT_EQ(iconsInFlight(ShopScene::kTagCapture), 1u);
            // The label still says 6 although 7 is already saved: the shown number waits for the
            // icon.
            EXPECT_EQ(shownStock(ShopScene::kTagCapture), "6");
        }

        // One wait serves both cases: long enough for the icon to land, and for the tip to go and
        // the host call to follow it.
        advance(3.6);
        EXPECT_EQ(shownStock(ShopScene::kTagCapture), c.bought ? "7" : "6");
        EXPECT_EQ(posts("props_purchase_success"), c.bought ? 1u : 0u);
        EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png"), nullptr) << "the tip has gone";
        const auto& calls = HostBridge::instance().calls();
        EXPECT_EQ(calls.size(), c.bought ? 0u : 1u) << "the advertisement follows the tip";
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].name, "JniShowChaPingAd");
        }
    }
}

// Each prop's price: one coin short is refused, the exact price buys one of that prop.
TEST_F(ShopSceneTest, the_prices_are_200_500_and_1200) {
    struct Row {
        int tag, price;
        const char* savedKey;
    };
    // Each prop has its own saved stock, so every row starts from 6 and reaches 7 only at its
    // exact price. For the bomb, 499 coins stay 499, and 500 coins become 0.
    for (const Row& row : {Row{ShopScene::kTagCapture, 200, "capture_count"},
                           Row{ShopScene::kTagBomb, 500, "bomb_count"},
                           Row{ShopScene::kTagInvincible, 1200, "invincible_count"}}) {
        SCOPED_TRACE(row.savedKey);
        EXPECT_EQ(ShopScene::priceOf(row.tag), row.price) << "the price the autopilot is told";
        // A fresh installation holds 6 of each.
        for (int coins : {row.price - 1, row.price}) {
            data()->setUserCoinCounts(coins);
            openShop();
            tapBuy(row.tag);
            const bool bought = coins == row.price;
            EXPECT_EQ(data()->getUserCoinCounts(), bought ? 0 : coins) << coins;
            EXPECT_EQ(onDisk(row.savedKey) == 7, bought) << coins;
        }
    }
    // Tags that sell nothing, the back button's and the one just past the last prop, have a price
    // of 0.
    for (int tag : {int(ShopScene::kTagBack), int(ShopScene::kTagInvincible) + 1})
        EXPECT_EQ(ShopScene::priceOf(tag), 0) << tag;
}

TEST_F(ShopSceneTest, three_quick_bomb_purchases_fly_three_icons_and_count_up_at_each_landing) {
    openShop();
    for (int i = 0; i < 3; ++i)
        tapBuy(ShopScene::kTagBomb);
    EXPECT_EQ(iconsInFlight(ShopScene::kTagBomb), 3u);
    // No balance was set here, so the starting 6888 applies: 6888 - 1500 leaves 5388.
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 - 3 * 500);
    EXPECT_EQ(data()->getBombCount(), 9);
    EXPECT_EQ(onDisk("bomb_count"), 9);

    // The icons left two frames apart, so they land on different frames.
    std::vector<std::string> seen = {shownStock(ShopScene::kTagBomb)};
    // Steps one frame at a time and notes the label only when it changes. The limit of 120 frames
    // ends the loop if an icon never lands.
    for (int frame = 0; frame < 120 && iconsInFlight(ShopScene::kTagBomb) > 0; ++frame) {
        frames(1);
        if (shownStock(ShopScene::kTagBomb) != seen.back())
            seen.push_back(shownStock(ShopScene::kTagBomb));
    }
    // Two icons landing within one frame would skip a number, so this full sequence shows that
    // each landing counts on its own.
    EXPECT_EQ(seen, (std::vector<std::string>{"6", "7", "8", "9"}));
    EXPECT_EQ(posts("props_purchase_success"), 3u);
    const auto sounds = soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/get_tool.mp3"), 3);
    EXPECT_EQ(data()->getBombCount(), 9) << "landing adds nothing to the saved stock";
}

TEST_F(ShopSceneTest, back_before_the_icon_lands_keeps_the_bought_bomb_and_writes_nothing_more) {
    openShop();
    tapBuy(ShopScene::kTagBomb);
    // The icon must still be flying here, or the test would only repeat the case of closing after
    // a landing.
    ASSERT_EQ(iconsInFlight(ShopScene::kTagBomb), 1u);
    key(KeyCode::Back);
    EXPECT_EQ(shop_->getParent(), nullptr);
    EXPECT_EQ(data()->getBombCount(), 7);
    EXPECT_EQ(onDisk("bomb_count"), 7);
    EXPECT_EQ(onDisk("user_coin_counts"), 6888 - 500);
    EXPECT_FALSE(KeyValueStore::shared().isDirty()) << "closing wrote nothing new";
    EXPECT_EQ(posts("props_purchase_success"), 1u) << "the screens below re-check their dots";
    // Long enough for the icon to have landed had the shop stayed open; a landing that outlived
    // the shop would post a second time.
    advance(2);
    EXPECT_EQ(posts("props_purchase_success"), 1u) << "the icon went with the shop";
    EXPECT_EQ(data()->getBombCount(), 7);
}

// The counterpart of closing early: the landing has already posted, so closing has nothing left to
// announce. Backspace is used here as another key that closes the shop.
TEST_F(ShopSceneTest, closing_after_every_icon_has_landed_posts_nothing_more) {
    openShop();
    tapBuy(ShopScene::kTagCapture);
    advance(2);
    ASSERT_EQ(posts("props_purchase_success"), 1u);
    key(KeyCode::Backspace);
    EXPECT_EQ(shop_->getParent(), nullptr);
    EXPECT_EQ(posts("props_purchase_success"), 1u);
}

TEST_F(ShopSceneTest, an_empty_stock_pulses_its_buy_button_until_the_first_landing) {
    // Set before the shop is built, because the pulse is checked without any purchase having been
    // made. The bomb keeps its stock and serves as the button that must not pulse.
    data()->setInvincibleCount(0);
    openShop();
    Button* hint = shop_->getHintButton(ShopScene::kTagInvincible);
    ASSERT_EQ(hint, shop_->getBuyButton(ShopScene::kTagInvincible));
    EXPECT_EQ(shop_->getHintButton(ShopScene::kTagBomb), nullptr);
    EXPECT_EQ(shop_->getBuyButton(ShopScene::kTagBomb)->getNumberOfRunningActions(), 0u);
    advance(0.3);
    // The pulse is near its largest at 0.3 seconds and near its smallest at 0.6. The tolerance
    // leaves room for the frame openShop has already run.
    EXPECT_NEAR(hint->getScale(), 1.05f, 0.01f);
    advance(0.3);
    EXPECT_NEAR(hint->getScale(), 0.9f, 0.01f);

    tapBuy(ShopScene::kTagInvincible);
    EXPECT_GT(hint->getNumberOfRunningActions(), 0u) << "still pulsing while the icon flies";
    advance(2);
    EXPECT_EQ(iconsInFlight(ShopScene::kTagInvincible), 0u);
    EXPECT_EQ(shop_->getHintButton(ShopScene::kTagInvincible), nullptr);
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u);
    // The scale at which the pulse stopped, whatever it is; the second purchase must leave it
    // exactly there.
    const float frozen = hint->getScale();

    tapBuy(ShopScene::kTagInvincible);
    advance(2);
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u) << "the pulse does not come back";
    EXPECT_EQ(hint->getScale(), frozen);
    // Two purchases from an empty stock, both landed.
    EXPECT_EQ(shownStock(ShopScene::kTagInvincible), "2");
}

TEST_F(ShopSceneTest, the_shop_takes_every_touch_so_nothing_under_it_is_pressed) {
    auto host = Scene::create();
    runScene(host);
    shop_ = ShopScene::create();
    int pressed = 0;
    auto under = Button::create("btn_coin.png");
    ASSERT_TRUE(under);
    under->setPosition(100, 600);
    // The counter is captured by reference, so it has to outlive the taps below.
    under->setOnClick([&](Button*) { ++pressed; });
    host->addChild(under);
    host->addChild(shop_, 5);
    frames(1);
    tap({100, 600});
    EXPECT_EQ(pressed, 0);
    // Closed by a direct call, so that no key or tap of the closing can be mistaken for a press on
    // the button below.
    shop_->onClose();
    frames(1);
    // The same point now reaches the button. This shows that the earlier zero came from the shop
    // taking the touch and not from a tap that missed.
    tap({100, 600});
    EXPECT_EQ(pressed, 1);
}

// 1080 x 2400: s = 0.666, t = 1, the visible rectangle narrower than the design.
class TallShopSceneTest : public ShopSceneTest {
  protected:
    // Every test of this class runs in this window in place of the base fixture's.
    Size windowSize() const override { return {1080, 2400}; }
};

TEST_F(TallShopSceneTest, stock_icons_list_and_back_button_sit_on_the_visible_rectangle) {
    openShop();
    const Vec2 o = Stage::instance().getVisibleOrigin();
    const Size v = Stage::instance().getVisibleSize();
    // With equal scales, a place that used s where t belongs would still pass, so the window must
    // make them differ.
    ASSERT_NE(s(), t());
    const struct {
        int tag;
        float k;
        const char* frame;
    } icons[] = {{ShopScene::kTagCapture, 280, "btn_prop_capture.png"},
                 {ShopScene::kTagBomb, 160, "btn_prop_bomb.png"},
                 {ShopScene::kTagInvincible, 40, "btn_prop_invincible.png"}};
    for (const auto& icon : icons) {
        Sprite* stock = shop_->getStockIcon(icon.tag);
        ASSERT_NE(stock, nullptr) << icon.frame;
        EXPECT_EQ(stock->getFrameName(), icon.frame);
        EXPECT_EQ(stock->getAnchorPoint(), Vec2(1, 1));
        EXPECT_FLOAT_EQ(stock->getScale(), s());
        // The anchor is the icon's top right corner, and k is its distance from the right edge
        // before scaling. For the capture icon that is 280 x 0.666, about 186.5 units left of the
        // edge, while the gap at the top follows t.
        EXPECT_NEAR(stock->getPositionX(), o.x + v.width - icon.k * s(), 1e-3) << icon.frame;
        EXPECT_NEAR(stock->getPositionY(), o.y + v.height - 10 * t(), 1e-3) << icon.frame;
        EXPECT_EQ(shop_->getStockLabel(icon.tag)->getPosition(), Vec2(60, 0));
        EXPECT_EQ(shownStock(icon.tag), "6");
    }

    ScrollView* list = shop_->getScrollView();
    EXPECT_FLOAT_EQ(list->getScale(), s());
    EXPECT_NEAR(list->getViewSize().height, 758 * t(), 1e-3);
    // Scaled about its centre, the list stays centred on the board (and on the screen).
    const Rect shown = list->getBoundingBox();
    EXPECT_NEAR(shown.getMidX(), 768 / 2, 1e-3);
    EXPECT_NEAR(shown.size.width, 562 * s(), 1e-3);
    // The list starts 368 t under the middle of the screen and its view is 758 t high, so its
    // centre is at 568 - 368 + 379 = 579 when t is 1.
    EXPECT_NEAR(shown.getMidY(), 1136 / 2 - 368 * t() + 758 * t() / 2, 1e-3);
    // The offset is the view height less 800, which is -42 when t is 1. An offset of 0 would show
    // the bottom of the list instead.
    EXPECT_NEAR(list->getContentOffset().y, 758 * t() - 800, 1e-3) << "the top row shows";
    EXPECT_EQ(shop_->getBuyButton(ShopScene::kTagCapture)->getPosition(), Vec2(425, 20));

    const Node* board = findBySpriteFrame("sel_bg.png");
    ASSERT_NE(board, nullptr);
    Button* back = shop_->getBackButton();
    // Measured from the lower edge of the board as drawn, so the button follows the board when
    // that is scaled.
    EXPECT_NEAR(back->getPositionY(), board->getBoundingBox().getMinY() - 15 * t(), 1e-3);
    EXPECT_NEAR(back->getPositionX(), 768 / 2, 1e-3);
    // Every buy button can be pressed where it is drawn.
    for (int tag : {ShopScene::kTagCapture, ShopScene::kTagBomb, ShopScene::kTagInvincible})
        tapBuy(tag);
    // Three different prices are taken off, 1900 in all, so the remaining 4988 shows that each tap
    // hit its own button.
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 - 200 - 500 - 1200);
}

// The shop over the round's screens, which have no opener to give a key back to.
class ShopOverRoundTest : public playtest::PlayTest {
  protected:
    ShopScene* shownShop() const { return findScreen<ShopScene>(); }
    // Presses a screen's shop button; the shop goes on `screen` at `z`, with no opener.
    ShopScene* openFrom(Button* shopButton, Node* screen, int z) {
        // A function that returns a value cannot use the ASSERT macros, so a shop that did not
        // open is reported here and returned as null for the caller to assert.
        tapButton(shopButton);
        ShopScene* shop = shownShop();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        EXPECT_EQ(shop->getParent(), screen);
        EXPECT_EQ(shop->getLocalZOrder(), z);
        EXPECT_EQ(shop->getOpener(), nullptr);
        return shop;
    }
    // Takes the shop as a parameter because this fixture keeps none: the screen it was opened on
    // holds it.
    void tapBuy(ShopScene* shop, int tag) {
        Button* buy = shop->getBuyButton(tag);
        ASSERT_NE(buy, nullptr);
        tapButton(buy);
    }
};

TEST_F(ShopOverRoundTest, bought_in_the_pause_overlay_the_stock_reaches_the_prop_button_on_resume) {
    // Emptied before the round starts, which is what makes the red dot on the shop button show in
    // the pause overlay.
    data()->setBombCount(0);
    ASSERT_NE(startRound(), nullptr);
    tapButton(game->getPauseButton());
    ASSERT_TRUE(fight()->isPaused);
    EXPECT_TRUE(game->getRedDot()->isVisible());
    ShopScene* shop = openFrom(game->getShopButton(), game, GameScene::kShopLayerZ);
    ASSERT_NE(shop, nullptr);

    tapBuy(shop, ShopScene::kTagBomb);
    // Pressed straight after the purchase with no wait for the icon, so the dot and the stock
    // below cannot depend on a landing.
    key(KeyCode::Back);
    EXPECT_EQ(shownShop(), nullptr);
    EXPECT_TRUE(fight()->isPaused) << "the round stays paused under the shop";
    EXPECT_FALSE(game->getRedDot()->isVisible()) << "the bomb bought counts at once";

    tapButton(game->getResumeButton());
    EXPECT_FALSE(fight()->isPaused);
    // The label belongs to the round's own prop button, so the purchase has to reach the game
    // screen as well as the saved data.
    EXPECT_EQ(game->getBombCountLabel()->getString(), "1");
    EXPECT_EQ(data()->getBombCount(), 1);
}

TEST_F(ShopOverRoundTest, the_results_open_the_shop_under_their_overlays_and_clear_the_dot) {
    data()->setInvincibleCount(0);
    // No hangar guide over the results.
    data()->setIsFirstToFighterScene(false);
    runScene(GameEndScene::createScene());
    GameEndScene* end = endScene();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->getRedDot()->isVisible());
    ShopScene* shop = openFrom(end->getShopButton(), end, GameEndScene::kOverlayZ);
    ASSERT_NE(shop, nullptr);

    tapBuy(shop, ShopScene::kTagInvincible);
    EXPECT_EQ(data()->getInvincibleCount(), 1);
    // The shop is still open when the dot is checked, so it is the landing and not the closing
    // that clears it.
    advance(2);
    EXPECT_FALSE(end->getRedDot()->isVisible()) << "re-applied when the icon landed";
    tapButton(shop->getBackButton());
    EXPECT_EQ(shownShop(), nullptr);
}

} // namespace
} // namespace vf::test
