/*
 * Runs the loading scene and checks both what it shows, a tip chosen by a saved index and the
 * loading marks, and what it prepares: atlases in the device's language, animations in the shared
 * cache and silence. About 4 s later it hands over to the game scene, or to the home scene if a
 * fighter's picture is missing. Tests set the saved index, key bindings, language or search paths
 * before creating the scene, then look for sprites by frame name. The caches and the memory of
 * messages already logged outlive a scene, so tests that loop over cases clear what an earlier
 * case could have left.
 */
#include "game/play/LoadingScene.h"

#include "engine/assets/Animation.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "game/data/ControlBindings.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vf::test {
namespace {

using LoadingSceneTest = GameDataTest;

TEST_F(LoadingSceneTest, tips_cycle_1_2_3_0_from_a_fresh_installation) {
    // The index says which tip to show now, and the scene stores the one after it: tip 1 stores 2,
    // tip 3 stores (3 + 1) % 4 = 0. The fifth run shows the cycle closing.
    for (int expected : {1, 2, 3, 0, 1}) {
        runScene(LoadingScene::createScene());
        const std::string n = std::to_string(expected);
        EXPECT_NE(findBySpriteFrame("tips_" + n + ".png"), nullptr) << expected;
        EXPECT_NE(findBySpriteFrame("tips_words_" + n + ".png"), nullptr) << expected;
        EXPECT_EQ(data()->getUserHintIndex(), (expected + 1) % 4);
    }
}

// The steering tip to a player on the keys names the steering keys once one was moved.
TEST_F(LoadingSceneTest, the_steering_tip_names_moved_steering_keys) {
    // The steering tip is number 0. Showing it moves the index on to 1, so it is set back before
    // each of the later runs too.
    data()->setUserHintIndex(0);
    key(KeyCode::Down); // the player is on the keyboard
    runScene(LoadingScene::createScene());
    EXPECT_NE(findBySpriteFrame("tips_words_0_keys.png"), nullptr) << "the usual keys: the usual words";

    // Moving a single key is enough to switch from the picture with fixed words to the one that
    // names the keys.
    ASSERT_TRUE(controls::bind(controls::Action::Left, controls::Device::Keyboard, KeyCode::Z));
    data()->setUserHintIndex(0);
    runScene(LoadingScene::createScene());
    Node* words = findBySpriteFrame("tips_words_0_named.png");
    ASSERT_NE(words, nullptr);
    // The key names are sprites two levels down, in rows under the words. They are collected with
    // their x and sorted to be compared from left to right, whatever order they were added in.
    std::vector<std::pair<float, std::string>> names;
    for (const auto& row : words->getChildren())
        for (const auto& child : row->getChildren())
            if (auto* name = dynamic_cast<Sprite*>(child.get()))
                names.emplace_back(name->getPositionX(), name->getFrameName());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 4u);
    // Z stands in the third place, where the left key belongs, and the other three keep their
    // usual keys.
    const char* expected[] = {"ctl_up.png", "ctl_down.png", "ctl_z.png", "ctl_right.png"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(names[i].second, expected[i]) << i;

    // On a controller with the d-pad's left moved: the words still say the stick steers.
    key(KeyCode::GamepadDown);
    ASSERT_TRUE(controls::bind(controls::Action::Left, controls::Device::Controller, KeyCode::GamepadY));
    data()->setUserHintIndex(0);
    runScene(LoadingScene::createScene());
    words = findBySpriteFrame("tips_words_0_pad_named.png");
    ASSERT_NE(words, nullptr);
    // The row is found by the moved button alone: the d-pad's left now reads as the Y button.
    EXPECT_NE(findBySpriteFrame("ctl_pad_y.png"), nullptr);
}

TEST_F(LoadingSceneTest, a_damaged_tip_index_shows_the_nearest_tip_and_cycles_on_from_it) {
    struct Case {
        int saved;
        int shown;
    };
    // The index is brought into 0 to 3 before use: 7 and INT_MAX become 3, negatives become 0.
    // Working out the next tip from an unclamped INT_MAX would overflow, and from -1 it would not
    // move on from the tip shown.
    for (const Case& c : {Case{INT_MAX, 3}, Case{7, 3}, Case{-1, 0}, Case{INT_MIN, 0}}) {
        // The warning is logged once until this reset, so without it the later cases would count
        // 0.
        resetLogOnce();
        data()->setUserHintIndex(c.saved);
        LogCapture log;
        runScene(LoadingScene::createScene());
        const std::string n = std::to_string(c.shown);
        EXPECT_NE(findBySpriteFrame("tips_" + n + ".png"), nullptr) << c.saved;
        EXPECT_NE(findBySpriteFrame("tips_words_" + n + ".png"), nullptr) << c.saved;
        EXPECT_EQ(log.count("user_hint_index"), 1u) << c.saved;
        EXPECT_EQ(data()->getUserHintIndex(), (c.shown + 1) % 4) << c.saved;
    }
}

TEST_F(LoadingSceneTest, the_animations_are_in_the_cache_before_the_game_scene_first_runs) {
    struct Expected {
        const char* name;
        std::vector<std::string> frames;
        float delay;
    };
    // Frame order matters as well as content, since the vectors are compared element by element.
    const std::vector<Expected> table = {
        {"enemy_bomb",
         {"enemy_bomb_0.png", "enemy_bomb_1.png", "enemy_bomb_2.png", "enemy_bomb_3.png",
          "enemy_bomb_4.png"},
         0.1f},
        {"invincible_bomb", {"enemy_bomb_5.png", "enemy_bomb_6.png"}, 0.1f},
        {"capture_animation",
         {"capture_anim_0.png", "capture_anim_1.png", "capture_anim_2.png", "capture_anim_3.png"},
         0.1f},
        {"enemy_attacked", {"enemy_hit_0.png", "enemy_hit_1.png", "enemy_hit_2.png"}, 0.01f},
        {"meteorolite_fire",
         {"meteorolite_fire_0.png", "meteorolite_fire_1.png", "meteorolite_fire_2.png"},
         0.05f},
        {"invincible_light", {"fighter_wave_0.png", "fighter_wave_1.png"}, 0.1f},
        {"get_gem",
         {"eat_drop_out_0.png", "eat_drop_out_1.png", "eat_drop_out_2.png", "eat_drop_out_3.png"},
         0.05f},
    };
    runScene(LoadingScene::createScene());
    // The next scene to enter is the game scene: look at the cache before its first frame.
    int checked = 0;
    // Set after the loading scene is already running, so its own entry does not set off the check.
    Stage::instance().onSceneEntered = [&](Scene*) {
        // Scenes entered later are ignored, so the count at the end stays that of one pass through
        // the table.
        if (checked) return;
        for (const Expected& e : table) {
            Ref<Animation> animation = AnimationCache::instance().getAnimation(e.name);
            ASSERT_TRUE(animation) << e.name;
            std::vector<std::string> frames;
            for (const auto& f : animation->getFrames())
                frames.push_back(f->getName());
            EXPECT_EQ(frames, e.frames) << e.name;
            EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), e.delay) << e.name;
            EXPECT_EQ(animation->getLoops(), 1u) << e.name;
            ++checked;
        }
    };
    // This wait and the next fall on either side of the 4 s at which the scene changes: 3.9 s and
    // 4.1 s.
    advance(3.9);
    EXPECT_NE(findScreen("LoadingScene"), nullptr);
    advance(0.2);
    EXPECT_EQ(findScreen("LoadingScene"), nullptr);
    EXPECT_NE(findScreen("GameScene"), nullptr);
    // An ASSERT inside the lambda leaves just the lambda, and a hook that is not called reports
    // nothing. A count of 7, one for each row, proves that the whole table was checked.
    EXPECT_EQ(checked, 7);
}

TEST_F(LoadingSceneTest, loads_the_atlases_of_the_device_language_and_stops_the_music) {
    struct Case {
        bool chinese;
        const char* lang;
        const char* other;
    };
    for (const Case& c : {Case{true, "_cn", "_en"}, Case{false, "_en", "_cn"}}) {
        // Drops the frames of the previous case; otherwise the other language's atlases would
        // still be loaded and the negative check would fail.
        SpriteFrameCache::instance().clear();
        setLanguageOverride(c.chinese);
        // Music has to be playing first, or the silence checked at the end would prove nothing.
        AudioManager::getInstance()->playBackgroundMusic("Audio/game_bg_default.mp3", 1.0f);
        runScene(LoadingScene::createScene());
        const SpriteFrameCache& cache = SpriteFrameCache::instance();
        for (std::string atlas :
             {"Images/LoadingScene/loading.plist", "Images/Shop/get_coin_ui.plist",
              "Images/GameScene/bullets.plist", "Images/GameScene/enemies.plist",
              "Images/GameScene/fighters.plist", "Images/GameScene/fighting_effects.plist",
              "Images/GameScene/game_scene_ui.plist"})
            EXPECT_TRUE(cache.isAtlasLoaded(atlas)) << atlas;
        for (std::string stem : {"Images/LoadingScene/loading", "Images/Shop/get_coin",
                                 "Images/GameScene/game_scene"}) {
            EXPECT_TRUE(cache.isAtlasLoaded(stem + c.lang + ".plist")) << stem << c.lang;
            EXPECT_FALSE(cache.isAtlasLoaded(stem + c.other + ".plist")) << stem << c.other;
        }
        // With no track the manager returns the text "null", not a null pointer.
        EXPECT_STREQ(AudioManager::getInstance()->getCurPlayBackMusicName(), "null");
        EXPECT_EQ(musicPlaying(), "");
    }
}

TEST_F(LoadingSceneTest, a_missing_fighter_picture_is_logged_and_leads_home_not_to_a_blank_round) {
    // The fighters' atlas without fighter 1's picture, found before the real one.
    const std::string atlas = "Images/GameScene/fighters.plist";
    std::ifstream in(std::string(VF_SOURCE_DIR) + "/assets/" + atlas);
    std::stringstream text;
    text << in.rdbuf();
    std::string plist = text.str();
    const std::string key = "<key>fighter1.png</key>";
    // Stops the test if the atlas no longer has this entry: replace() at npos would throw.
    ASSERT_NE(plist.find(key), std::string::npos);
    plist.replace(plist.find(key), key.size(), "<key>fighter1_gone.png</key>");
    std::filesystem::create_directories(dataDir() + "/Images/GameScene");
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before the scene loads it.
    std::ofstream(dataDir() + "/" + atlas) << plist;
    // Paths are tried in order, so the changed atlas in the data directory wins while the other
    // assets still come from the source tree.
    FileSystem::instance().setSearchPaths({dataDir(), std::string(VF_SOURCE_DIR) + "/assets"});

    LogCapture log;
    runScene(LoadingScene::createScene());
    advance(4.1);
    // The wait went past the 4 s change of scene, so the game scene is absent because it was
    // turned down, not because it is still to come.
    EXPECT_EQ(findScreen("GameScene"), nullptr);
    EXPECT_NE(findScreen("HomeScene"), nullptr);
    EXPECT_EQ(log.count("fighter1.png"), 1u);
    EXPECT_TRUE(log.contains("the round cannot start"));
    const auto& missing = missingAssets();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "fighter1.png"), missing.end());
}

// A narrow window, so that the visible rectangle differs from the design area.
class NarrowLoadingSceneTest : public GameDataTest {
  protected:
    Size windowSize() const override { return {640, 1136}; }
};

TEST_F(NarrowLoadingSceneTest, places_the_tip_and_the_loading_marks_on_the_visible_rectangle) {
    runScene(LoadingScene::createScene());
    const float scale = s();
    // At a scale of 1 a forgotten factor would not show in the checks below.
    ASSERT_LT(scale, 1.0f);
    const float right = O().x + V().width;

    auto* tip = findBySpriteFrame("tips_1.png");
    auto* words = findBySpriteFrame("tips_words_1.png");
    auto* text = findBySpriteFrame("loading.png");
    auto* spinner = dynamic_cast<Sprite*>(findBySpriteFrame("loading_anim_0.png"));
    ASSERT_TRUE(tip && words && text && spinner);

    EXPECT_EQ(tip->getPosition(), Vec2(384, 568));
    EXPECT_FLOAT_EQ(tip->getScale(), scale);
    EXPECT_EQ(words->getAnchorPoint(), Vec2(0.5f, 0));
    // The words stand 35 above the tip, measured from half its unscaled height, although the tip
    // itself is drawn scaled.
    EXPECT_FLOAT_EQ(words->getPositionY(), 568 + tip->getContentSize().height / 2 + 35);
    EXPECT_FLOAT_EQ(words->getScale(), scale);
    EXPECT_EQ(text->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(text->getPosition(), Vec2(right - 130, O().y + 27));
    EXPECT_FLOAT_EQ(text->getScale(), scale * 0.7f);
    // Level with the text, whose right edge ends 130 - 27 = 103 to the left of this point.
    EXPECT_EQ(spinner->getPosition(), Vec2(right - 27, O().y + 27));
    EXPECT_FLOAT_EQ(spinner->getScale(), scale);

    // The spinner turns through its four frames every 0.8 s, forever.
    std::vector<std::string> shown;
    // The frame is read before each wait, so the samples fall at 0, 0.2, 0.4, 0.6 and 0.8 s. The
    // fifth shows the first frame again, which proves that the turn repeats.
    for (int step = 0; step < 5; ++step) {
        shown.push_back(spinner->getFrameName());
        advance(0.2);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"loading_anim_0.png", "loading_anim_1.png",
                                               "loading_anim_2.png", "loading_anim_3.png",
                                               "loading_anim_0.png"}));
}

} // namespace
} // namespace vf::test
