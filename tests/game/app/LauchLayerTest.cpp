/*
 * Checks the splash from the launch of the app to the home scene: it shows its picture, preloads
 * the sound effects and gives way after 1.5 s. The second test opens it without its picture and
 * expects the same way home.
 */
#include "game/app/LauchLayer.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/RecordingAudioDevice.h"
#include "game/app/AppDelegate.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <vector>

namespace vf::test {
namespace {

using LauchLayerTest = GameDataTest;

TEST_F(LauchLayerTest, preloads_the_effects_in_order_and_leads_home_after_one_and_a_half_seconds) {
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    frames(1);
    auto* picture = findBySpriteFrame("launch.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), Vec2(384, 568));

    std::vector<std::string> preloaded;
    // Only preload events are taken, in the order the audio device recorded them. The lists must
    // be equal, so an extra, missing or moved effect fails.
    for (const auto& e : backend().audio().eventsOf(AudioEvent::Kind::Preload))
        preloaded.push_back(e.name);
    EXPECT_EQ(preloaded,
              (std::vector<std::string>{
                  "Audio/enemy_bomb.mp3", "Audio/get_coin.mp3", "Audio/get_gem.mp3",
                  "Audio/get_tool.mp3", "Audio/invincible_ready.mp3", "Audio/alert_big.mp3",
                  "Audio/meteor_lanuch.mp3", "Audio/click.mp3", "Audio/capture.mp3",
                  "Audio/big_bang.mp3", "Audio/new_record.mp3", "Audio/open_redpacket.mp3"}));

    // 1.4 s and then 1.6 s lie on either side of the 1.5 s.
    advance(1.4);
    EXPECT_NE(findScreen("LauchLayer"), nullptr);
    advance(0.2);
    EXPECT_EQ(findScreen("LauchLayer"), nullptr);
    EXPECT_NE(findScreen("HomeScene"), nullptr);
}

TEST_F(LauchLayerTest, a_missing_picture_is_reported_and_the_splash_still_leads_home) {
    // With the data folder as the only search path, the picture cannot be found.
    FileSystem::instance().setSearchPaths({dataDir()});
    LogCapture log;
    runScene(LauchLayer::createScene());
    EXPECT_EQ(log.count("launch.png"), 1u);
    EXPECT_NE(findScreen("LauchLayer"), nullptr);
    EXPECT_EQ(findBySpriteFrame("launch.png"), nullptr);
    const auto& missing = missingAssets();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "launch.png"), missing.end());
    advance(1.6);
    EXPECT_EQ(findScreen("LauchLayer"), nullptr);
    EXPECT_NE(findScreen("HomeScene"), nullptr);
}

} // namespace
} // namespace vf::test
