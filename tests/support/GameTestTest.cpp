// The fixture every game test stands on: window, clock, store, input helpers and finders.
#include "tests/support/GameTest.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/input/Listeners.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"
#include "game/app/HomeScene.h"
#include "game/meta/FighterScene.h"

#include <filesystem>
#include <fstream>

namespace vf::test {
namespace {

// This window is 3 to 4, squatter than the 768 by 1136 design, so t() falls below 1 and the
// visible rectangle no longer starts at zero.
class WideGameTest : public GameTest {
  protected:
    Size windowSize() const override { return {1536, 2048}; }
};

// Adds nothing to Layer but a class name of its own for the finders to look up.
struct Panel : Layer {};

// The window is 1536 pixels wide for 768 design units, a scale of 2, so its 2048 pixels of height
// show 1024 of the 1136 units. The 112 units left over are split between top and bottom, which
// puts the visible origin at y 56.
TEST_F(WideGameTest, window_clock_and_store_are_set_up_fresh) {
    EXPECT_FLOAT_EQ(s(), 1);
    EXPECT_FLOAT_EQ(t(), 1024.0f / 1136);
    EXPECT_EQ(O(), Vec2(0, 56));
    EXPECT_EQ(V(), Size(768, 1024));
    const std::tm now = Clock::calendarTime();
    EXPECT_EQ(now.tm_year + 1900, 2026);
    EXPECT_EQ(now.tm_mon + 1, 3);
    EXPECT_EQ(now.tm_mday, 10);
    EXPECT_EQ(now.tm_hour, 12);
    // The clock jumps at once; no frame has to run before the new date can be read.
    setClock(2027, 1, 2, 8, 30);
    EXPECT_EQ(Clock::calendarTime().tm_year + 1900, 2027);
    EXPECT_EQ(Clock::calendarTime().tm_min, 30);
    EXPECT_EQ(KeyValueStore::shared().directory(), dataDir());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir()));
    EXPECT_TRUE(notifications().empty());
}

// The tree is a scene holding a panel with tag 7, which in turn holds a sprite and a second panel.
// Both listeners belong to the outer panel and write to one log, so the log shows the order across
// touches and keys.
TEST_F(GameTest, input_helpers_deliver_what_they_inject_and_finders_see_the_tree) {
    auto scene = Scene::create();
    auto panel = make<Panel>();
    panel->setTag(7);
    scene->addChild(panel);
    // A single white pixel made in memory, so the sprite needs no image file; the finder matches
    // the frame's name, dot.png.
    auto tex = Texture::fromPixels("dot", 1, 1, {255, 255, 255, 255});
    auto sprite =
        Sprite::createWithSpriteFrame(SpriteFrame::create("dot.png", tex, Rect(0, 0, 1, 1)).get());
    panel->addChild(sprite);
    panel->addChild(make<Panel>());
    std::vector<std::string> log;
    auto touch = TouchListener::create();
    touch->onTouchBegan = [&](const Touch& t) {
        log.push_back("began " + std::to_string(int(t.location.x)));
        // Returning true claims the touch, so its moves and its end come to this listener too.
        return true;
    };
    touch->onTouchMoved = [&](const Touch& t) {
        log.push_back("moved " + std::to_string(int(t.location.x)));
    };
    touch->onTouchEnded = [&](const Touch& t) {
        log.push_back("ended " + std::to_string(int(t.location.x)));
    };
    Stage::instance().events().addTouchListener(touch, panel.get());
    auto keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode) { log.push_back("key"); };
    Stage::instance().events().addKeyListener(keys, panel.get());
    runScene(scene);
    EXPECT_EQ(this->scene(), scene.get());

    tap({10, 10});
    press({100, 0});
    dragTo({200, 0}, 2);
    release();
    key(KeyCode::Back);
    // The tap leaves no move entry, the two-step drag passes 150 on its way to 200, and the
    // release ends at 200, not at the 100 where the press began. The key appears once because only
    // its release is listened for.
    EXPECT_EQ(log, (std::vector<std::string>{"began 10", "ended 10", "began 100", "moved 150",
                                             "moved 200", "ended 200", "key"}));

    // Both panels match, but the outer one comes first, since a parent is visited before its
    // children.
    EXPECT_EQ(findByClass("Panel"), panel.get());
    EXPECT_EQ(findAllByClass("Panel").size(), 2u);
    EXPECT_EQ(findByClass("Scene"), scene.get());
    EXPECT_EQ(findByClass("HomeScene"), nullptr);
    EXPECT_EQ(findByTag(7), panel.get());
    EXPECT_EQ(findBySpriteFrame("dot.png"), sprite.get());
    EXPECT_EQ(findBySpriteFrame("other.png"), nullptr);
}

TEST_F(GameTest, sounds_music_and_notifications_are_recorded) {
    // A private asset root with two sound files.
    const std::string root = dataDir() + "/assets";
    // An ofstream does not create folders, so the path must exist before the files are written.
    std::filesystem::create_directories(root + "/Audio");
    // The content is not sound data; the test looks only at the recorded names.
    std::ofstream(root + "/Audio/hit.ogg") << "x";
    std::ofstream(root + "/Audio/theme.ogg") << "x";
    FileSystem::instance().addSearchPath(root, true);

    EXPECT_EQ(musicPlaying(), "");
    Audio::instance().playEffect("Audio/hit.ogg");
    Audio::instance().playBackgroundMusic("Audio/theme.ogg", true);
    Audio::instance().playEffect("Audio/hit.ogg");
    // Repeats are kept, and the music started between the two effects is not listed among them.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"Audio/hit.ogg", "Audio/hit.ogg"}));
    EXPECT_EQ(musicPlaying(), "Audio/theme.ogg");
    Audio::instance().stopBackgroundMusic();
    EXPECT_EQ(musicPlaying(), "");

    NotificationCenter::instance().post("applicationWillResignActive");
    // The comparison is with the whole list, so it also shows that nothing else was posted earlier
    // in the test.
    EXPECT_EQ(notifications(), (std::vector<std::string>{"applicationWillResignActive"}));
}

// A session after another in one process (the bench's, a test's) starts as a fresh process:
// the home scene's welcome and the hangar's opening scroll come again.
TEST_F(GameTest, the_process_reset_brings_back_the_first_entries) {
    // Both flags are set to false first, so finding them true afterwards can only be the work of
    // the reset.
    HomeScene::s_isFirstEnterHomeScene = false;
    FighterScene::s_isFirstEntry = false;
    resetProcess();
    EXPECT_TRUE(HomeScene::s_isFirstEnterHomeScene);
    EXPECT_TRUE(FighterScene::s_isFirstEntry);
}

} // namespace
} // namespace vf::test
