#include "game/meta/ShopScene.h"

#include "engine/core/Scene.h"
#include "engine/services/HostBridge.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <string>

namespace vf::test {
namespace {

class ShopSceneTest : public GameDataTest {
  protected:
    // A shop over an empty screen, as the round's screens open it (no opener).
    ShopScene* openShop() {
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
        ASSERT_NE(buy, nullptr) << tag;
        const Size size = buy->getContentSize();
        tap(buy->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Icons of that prop in the air.
    size_t iconsInFlight(int tag) const {
        const auto& children = shop_->getChildren();
        return size_t(std::count_if(children.begin(), children.end(), [&](const Ref<Node>& c) {
            return c->getTag() == tag && c->className() == "Sprite";
        }));
    }
    // What a new process would read from the disk.
    int onDisk(const char* key) const {
        KeyValueStore disk;
        disk.open(dataDir());
        return disk.getInt(key, -1);
    }
    size_t posts(const std::string& name) const {
        const auto& all = notifications();
        return size_t(std::count(all.begin(), all.end(), name));
    }
    std::string shownStock(int tag) const { return shop_->getStockLabel(tag)->getString(); }

    Ref<ShopScene> shop_;
};

TEST_F(ShopSceneTest, a_capture_needs_200_coins_and_a_balance_equal_to_the_price_is_enough) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    for (const Case& c : {Case{199, false, 199}, Case{200, true, 0}}) {
        SCOPED_TRACE(c.coins);
        data()->setUserCoinCounts(c.coins);
        openShop();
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
            EXPECT_EQ(shownStock(ShopScene::kTagCapture), "6");
        }

        advance(3.6);
        EXPECT_EQ(shownStock(ShopScene::kTagCapture), c.bought ? "7" : "6");
        EXPECT_EQ(posts("props_purchase_success"), c.bought ? 1u : 0u);
        EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png"), nullptr) << "the tip has gone";
        const auto& calls = HostBridge::instance().calls();
        EXPECT_EQ(calls.size(), c.bought ? 0u : 1u) << "the advertisement follows the tip";
        if (!calls.empty()) EXPECT_EQ(calls[0].name, "JniShowChaPingAd");
    }
}

TEST_F(ShopSceneTest, three_quick_bomb_purchases_fly_three_icons_and_count_up_at_each_landing) {
    openShop();
    for (int i = 0; i < 3; ++i)
        tapBuy(ShopScene::kTagBomb);
    EXPECT_EQ(iconsInFlight(ShopScene::kTagBomb), 3u);
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 - 3 * 500);
    EXPECT_EQ(data()->getBombCount(), 9);
    EXPECT_EQ(onDisk("bomb_count"), 9);

    // The icons left two frames apart, so they land on different frames.
    std::vector<std::string> seen = {shownStock(ShopScene::kTagBomb)};
    for (int frame = 0; frame < 120 && iconsInFlight(ShopScene::kTagBomb) > 0; ++frame) {
        frames(1);
        if (shownStock(ShopScene::kTagBomb) != seen.back())
            seen.push_back(shownStock(ShopScene::kTagBomb));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"6", "7", "8", "9"}));
    EXPECT_EQ(posts("props_purchase_success"), 3u);
    const auto sounds = soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/get_tool.mp3"), 3);
    EXPECT_EQ(data()->getBombCount(), 9) << "landing adds nothing to the saved stock";
}

TEST_F(ShopSceneTest, back_before_the_icon_lands_keeps_the_bought_bomb_and_writes_nothing_more) {
    openShop();
    tapBuy(ShopScene::kTagBomb);
    ASSERT_EQ(iconsInFlight(ShopScene::kTagBomb), 1u);
    key(KeyCode::Back);
    EXPECT_EQ(shop_->getParent(), nullptr);
    EXPECT_EQ(data()->getBombCount(), 7);
    EXPECT_EQ(onDisk("bomb_count"), 7);
    EXPECT_EQ(onDisk("user_coin_counts"), 6888 - 500);
    EXPECT_FALSE(KeyValueStore::shared().isDirty()) << "closing wrote nothing new";
    advance(2);
    EXPECT_EQ(posts("props_purchase_success"), 0u) << "the icon went with the shop";
    EXPECT_EQ(data()->getBombCount(), 7);
}

TEST_F(ShopSceneTest, an_empty_stock_pulses_its_buy_button_until_the_first_landing) {
    data()->setInvincibleCount(0);
    openShop();
    Button* hint = shop_->getHintButton(ShopScene::kTagInvincible);
    ASSERT_EQ(hint, shop_->getBuyButton(ShopScene::kTagInvincible));
    EXPECT_EQ(shop_->getHintButton(ShopScene::kTagBomb), nullptr);
    EXPECT_EQ(shop_->getBuyButton(ShopScene::kTagBomb)->getNumberOfRunningActions(), 0u);
    advance(0.3);
    EXPECT_NEAR(hint->getScale(), 1.05f, 0.01f);
    advance(0.3);
    EXPECT_NEAR(hint->getScale(), 0.9f, 0.01f);

    tapBuy(ShopScene::kTagInvincible);
    EXPECT_GT(hint->getNumberOfRunningActions(), 0u) << "still pulsing while the icon flies";
    advance(2);
    EXPECT_EQ(iconsInFlight(ShopScene::kTagInvincible), 0u);
    EXPECT_EQ(shop_->getHintButton(ShopScene::kTagInvincible), nullptr);
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u);
    const float frozen = hint->getScale();

    tapBuy(ShopScene::kTagInvincible);
    advance(2);
    EXPECT_EQ(hint->getNumberOfRunningActions(), 0u) << "the pulse does not come back";
    EXPECT_EQ(hint->getScale(), frozen);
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
    under->setOnClick([&](Button*) { ++pressed; });
    host->addChild(under);
    host->addChild(shop_, 5);
    frames(1);
    tap({100, 600});
    EXPECT_EQ(pressed, 0);
    shop_->onClose();
    frames(1);
    tap({100, 600});
    EXPECT_EQ(pressed, 1);
}

} // namespace
} // namespace vf::test
