/*
 * Follows a round from the crash to what comes after it: 1.5 s later the scene either offers a
 * rebirth at a price or ends the round. From the offer the player pays and flies on, is refused
 * for want of coins, or gives up and goes to the results. The first-crash flag and the crashes
 * already paid for decide the price, so tests set the flag and the balance before startRound().
 * Coins are compared in data() and, for payments, on the disk too. The last test repeats the
 * set-up in a wide window to check where the offer's parts are placed.
 */
#include "engine/core/Sprite.h"
#include "engine/services/HostBridge.h"
#include "engine/services/NotificationCenter.h"
#include "game/play/GameSceneUserGuideLayer.h"
#include "tests/game/play/PlayTestSupport.h"

#include <vector>

namespace playtest {
namespace {

class GameSceneRebirthTest : public PlayTest {
  protected:
    // Up to five crashes of one round, paying every offer: the price of each, or -1 for a crash
    // that ends the round with no offer 1.5 s later (-2 when it ends sooner).
    std::vector<int> pricesOfFiveCrashes() {
        std::vector<int> prices;
        for (int n = 0; n < 5; ++n) {
            crash();
            // Neither the offer nor the end comes before 1.5 s.
            advance(1.4);
            // The scene must not be touched once the round is over, so the loop ends here and the
            // -2 makes the caller's comparison fail.
            if (endScene()) {
                prices.push_back(-2);
                break;
            }
            EXPECT_EQ(game->getRebirthLayer(), nullptr) << "crash " << n + 1;
            // 1.4 + 0.1 reaches the 1.5 s at which an offer is due.
            advance(0.1);
            if (!game->getRebirthLayer()) {
                prices.push_back(-1);
                break;
            }
            // The price has to be read before the tap, because paying closes the offer and its
            // label with it.
            prices.push_back(std::stoi(game->getPriceLabel()->getString()));
            const int before = data()->getUserCoinCounts();
            tapButton(game->getRebirthButton());
            EXPECT_EQ(data()->getUserCoinCounts(), before - prices.back());
            EXPECT_EQ(onDisk("user_coin_counts"), before - prices.back()) << "paid on the disk at once";
            // Gives the rebirth time to take effect, so that the next crash meets a flying
            // fighter.
            advance(0.2);
        }
        return prices;
    }
};

// Counts the advertisement requests in the bridge's list of recorded calls, so the result is a
// running total and not the number since the last check.
size_t adsShown() {
    size_t n = 0;
    for (const auto& call : vf::HostBridge::instance().calls())
        if (call.name == "JniShowChaPingAd") ++n;
    return n;
}

TEST_F(GameSceneRebirthTest, the_first_crash_ever_offers_a_free_rebirth_under_the_guide) {
    ASSERT_TRUE(startRound());
    // The flag reads the other way round from its name: true means that the first crash is still
    // to come, and using the free offer turns it off.
    ASSERT_TRUE(data()->getIsFirstDied());
    crash();
    EXPECT_FALSE(game->getHudLayer()->isVisible());
    advance(1.4);
    EXPECT_EQ(game->getRebirthLayer(), nullptr) << "the offer waits 1.5 s";
    advance(0.1);
    ASSERT_NE(game->getChildByTag(GameScene::kRebirthLayerTag), nullptr);
    ASSERT_NE(findScreen("GameSceneUserGuideLayer"), nullptr);
    EXPECT_EQ(game->getCrashCount(), 0);
    EXPECT_EQ(game->getPriceLabel()->getString(), "0");
    EXPECT_EQ(game->getCoinBalanceLabel()->getString(), "6888");
    EXPECT_TRUE(fight()->isPaused);

    // The give-up button lies under the dark layer: nothing happens.
    tapButton(game->getGiveupButton());
    // Time passes before the check so that a give-up, had it gone through, could have brought up
    // the results.
    advance(0.1);
    EXPECT_EQ(endScene(), nullptr);

    // Empties the record, so that an update_gold found afterwards was posted by the rebirth.
    vf::NotificationCenter::instance().clearPosted();
    tapButton(game->getRebirthButton());
    EXPECT_EQ(data()->getUserCoinCounts(), 6888) << "the first rebirth costs nothing";
    EXPECT_FALSE(data()->getIsFirstDied());
    EXPECT_EQ(findScreen("GameSceneUserGuideLayer"), nullptr);
    EXPECT_EQ(game->getChildByTag(GameScene::kRebirthLayerTag), nullptr);
    EXPECT_NE(std::find(notifications().begin(), notifications().end(), "update_gold"),
              notifications().end());

    // The coins and the flag changed with the tap, but the fight starts again a moment later.
    advance(0.2);
    EXPECT_FALSE(fight()->isFighterCrashed);
    EXPECT_FALSE(fight()->isPaused);
    EXPECT_TRUE(game->getHudLayer()->isVisible());
}

TEST_F(GameSceneRebirthTest, with_0_coins_even_the_free_rebirth_fails_and_the_player_may_give_up) {
    // The price is 0, yet the balance has to be greater than the price, and 0 > 0 is false.
    data()->setUserCoinCounts(0);
    ASSERT_TRUE(startRound());
    crashAndWait();
    tapButton(game->getRebirthButton());

    EXPECT_NE(findBySpriteFrame("tip_buy_coin.png"), nullptr);
    EXPECT_NE(game->getRebirthLayer(), nullptr) << "the offer stays open";
    EXPECT_EQ(findScreen("GameSceneUserGuideLayer"), nullptr) << "the guide has done its job";
    // The failed attempt still uses up the first-crash flag.
    EXPECT_FALSE(data()->getIsFirstDied());
    EXPECT_TRUE(fight()->isFighterCrashed);

    // The tip rises, waits, fades, then the advertisement.
    advance(3.4);
    EXPECT_NE(findBySpriteFrame("tip_buy_coin.png"), nullptr);
    EXPECT_EQ(adsShown(), 0u);
    // Together 3.6 s after the tap. The advertisement is tied to the end of the tip, so at 3.4 s
    // the tip is still up and nothing has been requested.
    advance(0.2);
    EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png"), nullptr);
    EXPECT_EQ(adsShown(), 1u);

    // With the guide gone the give-up button can be reached, unlike under the first free offer.
    tapButton(game->getGiveupButton());
    advance(0.1);
    EXPECT_NE(endScene(), nullptr);
}

TEST_F(GameSceneRebirthTest, the_price_rises_with_each_crash_and_starts_over_after_the_free_one) {
    struct Case {
        bool firstDied;
        std::vector<int> prices;
    };
    // The free rebirth comes in front of the paid ones without using up a step, so the first case
    // survives four crashes and the second three. The -1 is the crash that ends the round.
    for (const Case& c :
         {Case{true, {0, 2000, 5000, 20000, -1}}, Case{false, {2000, 5000, 20000, -1}}}) {
        data()->setIsFirstDied(c.firstDied);
        // The prices add up to 27000, so no offer is refused for lack of coins.
        data()->setUserCoinCounts(1000000);
        ASSERT_TRUE(startRound());
        EXPECT_EQ(pricesOfFiveCrashes(), c.prices) << c.firstDied;
        // The last crash ended the round 1.5 s after it, with no offer.
        advance(0.1);
        EXPECT_NE(endScene(), nullptr) << c.firstDied;
    }
}

TEST_F(GameSceneRebirthTest, a_balance_equal_to_the_price_is_refused) {
    struct Case {
        int coins;
        bool accepted;
        int left;
    };
    // The balance must exceed the price: 2000 against 2000 is refused and nothing is taken, while
    // 2001 pays and leaves 1.
    for (const Case& c : {Case{2000, false, 2000}, Case{2001, true, 1}}) {
        data()->setIsFirstDied(false);
        data()->setUserCoinCounts(c.coins);
        ASSERT_TRUE(startRound());
        crashAndWait();
        EXPECT_EQ(game->getPriceLabel()->getString(), "2000");
        tapButton(game->getRebirthButton());
        EXPECT_EQ(data()->getUserCoinCounts(), c.left) << c.coins;
        EXPECT_EQ(game->getRebirthLayer() == nullptr, c.accepted) << c.coins;
        EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png") != nullptr, !c.accepted) << c.coins;
    }
}

TEST_F(GameSceneRebirthTest, the_coin_balance_follows_update_gold_while_the_offer_is_open) {
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    crashAndWait();
    data()->setUserCoinCounts(12345);
    vf::NotificationCenter::instance().post("update_gold");
    // The label was written when the offer opened, so the new number shows that the notification
    // made it refresh.
    EXPECT_EQ(game->getCoinBalanceLabel()->getString(), "12345");
}

TEST_F(GameSceneRebirthTest, nothing_is_paid_without_an_offer_and_a_round_ends_once) {
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    crashAndWait();
    tapButton(game->getRebirthButton());
    advance(0.2);
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 - 2000);
    // Flying again: a stray payment would take the 2000 of the offer that has closed.
    game->OnTryToRebirthBtn();
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 - 2000);

    fight()->turnCoins = 30;
    crashAndWait();
    // Called twice with no frame between, so the second call arrives before the scene has been
    // replaced. The balance is 4888 + 30 = 4918; a second credit would make it 4948.
    game->OnGiveupRebirthBtn();
    game->OnGiveupRebirthBtn();
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 - 2000 + 30) << "the round's coins credited once";
    frames(1);
    EXPECT_NE(endScene(), nullptr);
}

// A wide window: s = 1 and t = 0.9, so a mix-up of the two shows.
class WideGameSceneRebirthTest : public GameSceneRebirthTest {
  protected:
    // The fixture's constructor runs before SetUp(), so the size is in place before any set-up can
    // use it.
    WideGameSceneRebirthTest() { window = kWideWindow; }
};

TEST_F(WideGameSceneRebirthTest, the_offer_sits_about_the_middle_of_the_design_area) {
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    crashAndWait();
    ASSERT_NE(game->getRebirthLayer(), nullptr);
    const float sx = s(), ty = t();
    // With the two factors nearly equal, using one for the other would pass unnoticed. At 0.9 the
    // buttons stand at 568 - 108 = 460 and 568 + 108 = 676.
    ASSERT_LT(ty, 0.95f);
    const vf::Node* panel = game->getCoinBalanceLabel()->getParent();
    expectPlaced(
        {{"rebirth", game->getRebirthButton(), {384, 568 - 120 * ty}, {0.5f, 0.5f}, sx},
         {"give up", game->getGiveupButton(), {384, 568 + 120 * ty}, {0.5f, 0.5f}, sx},
         {"price", game->getPriceLabel(), {122, 80}, {0, 0}, 1},
         {"coin panel", panel, {O().x + 15 * sx, O().y + V().height - 17 * ty}, {0, 1}, 1.2f * sx},
         {"coin balance", game->getCoinBalanceLabel(), {139, 31}, {0.5f, 0.5f}, 1}});
    // The price's 122, 80 is measured inside the button, and its scale of 1 comes on top of the
    // button's own, so the parent is part of the expected placement.
    EXPECT_EQ(game->getPriceLabel()->getParent(), game->getRebirthButton());
    EXPECT_EQ(game->getRebirthLayer()->getLocalZOrder(), GameScene::kRebirthLayerZ);
}

} // namespace
} // namespace playtest
