// The comfort options in a round: the resume countdown, the hitbox marker, reduced shaking and
// fewer flashes.
#include "engine/backend/headless/Image.h"
#include "engine/services/Random.h"
#include "game/combat/Fighter.h"
#include "game/data/ComfortOptions.h"
#include "game/play/ResumeCountdown.h"
#include "tests/game/play/PlayTestSupport.h"

#include <vector>

namespace playtest {
namespace {

using vf::KeyCode;

class ComfortOptionsTest : public PlayTest {};

TEST_F(ComfortOptionsTest, resume_counts_three_two_one_before_play_and_back_stops_the_count) {
    data()->setIsResumeCountdown(true);
    ASSERT_NE(startRound(), nullptr);
    key(KeyCode::P);
    ASSERT_TRUE(fight()->isPaused);
    tapButton(game->getResumeButton());
    EXPECT_FALSE(game->getPauseLayer()->isVisible());
    for (int shown : {3, 2, 1}) {
        SCOPED_TRACE(shown);
        auto* countdown = findScreen<ResumeCountdown>();
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(countdown->getShownNumber(), shown);
        EXPECT_TRUE(fight()->isPaused) << "the round waits for the count";
        advance(ResumeCountdown::kStepSeconds);
    }
    EXPECT_EQ(findScreen<ResumeCountdown>(), nullptr);
    EXPECT_FALSE(fight()->isPaused);

    // Back during the count: the pause screen again, the round still paused.
    key(KeyCode::P);
    tapButton(game->getResumeButton());
    ASSERT_NE(findScreen<ResumeCountdown>(), nullptr);
    key(KeyCode::Back);
    EXPECT_EQ(findScreen<ResumeCountdown>(), nullptr);
    EXPECT_TRUE(game->getPauseLayer()->isVisible());
    advance(2);
    EXPECT_TRUE(fight()->isPaused);
}

TEST_F(ComfortOptionsTest, without_the_countdown_resume_plays_at_once) {
    ASSERT_NE(startRound(), nullptr);
    key(KeyCode::P);
    tapButton(game->getResumeButton());
    EXPECT_EQ(findScreen<ResumeCountdown>(), nullptr);
    EXPECT_FALSE(fight()->isPaused);
}

TEST_F(ComfortOptionsTest, the_hitbox_marker_outlines_the_collision_rectangle_only_when_asked) {
    ASSERT_NE(startRound(), nullptr);
    EXPECT_EQ(fight()->getFighter()->getChildByTag(Fighter::kHitboxMarkerTag), nullptr);
    data()->setIsShowHitbox(true);
    ASSERT_NE(startRound(), nullptr);
    Fighter* fighter = fight()->getFighter();
    vf::Node* marker = fighter->getChildByTag(Fighter::kHitboxMarkerTag);
    ASSERT_NE(marker, nullptr);
    // The marker's corners, in the fight layer's space, are the collision rectangle's.
    const vf::Rect box = fighter->getCollisionRect();
    const vf::Size size = fighter->getContentSize();
    const vf::Vec2 lowLeft = fighter->convertToWorldSpace({0.15f * size.width, 0.15f * size.height});
    const vf::Vec2 upRight = fighter->convertToWorldSpace({0.85f * size.width, 0.85f * size.height});
    const vf::Vec2 layerLow = fight()->convertToNodeSpace(lowLeft);
    const vf::Vec2 layerUp = fight()->convertToNodeSpace(upRight);
    EXPECT_NEAR(layerLow.x, box.getMinX(), 0.5f);
    EXPECT_NEAR(layerLow.y, box.getMinY(), 0.5f);
    EXPECT_NEAR(layerUp.x, box.getMaxX(), 0.5f);
    EXPECT_NEAR(layerUp.y, box.getMaxY(), 0.5f);
}

// The fight layer's farthest jump from its place over the half second of a bomb's shake, and
// the generator's state after it.
struct ShakeSeen {
    float farthest = 0;
    uint64_t random = 0;
};

TEST_F(ComfortOptionsTest, reduced_shaking_shows_a_quarter_or_none_and_plays_the_same_round) {
    auto shakeWith = [this](int level) {
        data()->setShakeLevel(level);
        startRound();
        vf::randomSeed(7);
        const vf::Vec2 place = fight()->getPosition();
        fight()->DoOneBigBang();
        ShakeSeen seen;
        for (int f = 0; f < 30; ++f) {
            frames(1);
            seen.farthest = std::max(seen.farthest, (fight()->getPosition() - place).length());
        }
        seen.random = vf::randomState();
        return seen;
    };
    const ShakeSeen full = shakeWith(UserDataManager::kShakeFull);
    const ShakeSeen quarter = shakeWith(UserDataManager::kShakeQuarter);
    const ShakeSeen off = shakeWith(UserDataManager::kShakeOff);
    EXPECT_GT(full.farthest, 5.0f);
    EXPECT_NEAR(quarter.farthest, full.farthest / 4, 0.01f);
    EXPECT_EQ(off.farthest, 0.0f);
    EXPECT_EQ(quarter.random, full.random) << "the same numbers are drawn";
    EXPECT_EQ(off.random, full.random);
}

// Mean brightness of the picture, 0 to 255.
double brightness(const vf::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const vf::Color4 c = image.at(x, y);
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        }
    return sum / ((image.height() + 3) / 4) / ((image.width() + 3) / 4);
}

struct FlashesSeen {
    int flashes = 0;      // a bright picture that went dark: a fall of more than kFall
    double brightest = 0; // above the frame before the first bomb
};

class FlashCountTest : public ComfortOptionsTest {
  protected:
    vf::Size windowSize() const override { return {384, 568}; }

    // A bomb every 10 frames for one second, the screen drawn every frame.
    FlashesSeen bombsForOneSecond() {
        startRound();
        fight()->unschedule("CreateBullets"); // only the flashes change the picture
        frames(2);
        const double calm = brightness(backend().renderImage());
        FlashesSeen seen;
        double before = 0;
        for (int f = 0; f < 60; ++f) {
            if (f % 10 == 0) fight()->DoOneBigBang();
            frames(1);
            const double now = brightness(backend().renderImage()) - calm;
            seen.brightest = std::max(seen.brightest, now);
            if (before - now > kFall) ++seen.flashes;
            before = now;
        }
        // One still bright at the end of the second counts too.
        if (before > kFall) ++seen.flashes;
        return seen;
    }
    // Of 255: about a tenth of the full flash's rise.
    static constexpr double kFall = 10;
};

TEST_F(FlashCountTest, bombs_flash_at_most_three_times_a_second_and_dimmer_with_fewer_flashes) {
    data()->setShakeLevel(UserDataManager::kShakeOff);
    const FlashesSeen usual = bombsForOneSecond();
    data()->setIsReduceFlashes(true);
    const FlashesSeen fewer = bombsForOneSecond();
    EXPECT_GE(usual.flashes, 4) << "each bomb flashes as it always has";
    EXPECT_LE(fewer.flashes, 3);
    EXPECT_GE(fewer.flashes, 1) << "a bomb still shows";
    EXPECT_LT(fewer.brightest, usual.brightest * 0.6);
}

} // namespace
} // namespace playtest
