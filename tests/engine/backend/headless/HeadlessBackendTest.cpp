/*
 * Runs a backend that needs no window and checks what it does to the engine's shared singletons:
 * the Stage, the Clock and the Audio device. Each test builds its own backend from a window size
 * and a start time, then moves it on with stepFrame() or run(), so time passes by counted frames
 * and not by waiting. Input and life-cycle calls go in through the backend and come out at
 * listeners or at the application, where they are logged in order. The Stage outlives each test,
 * so the fixture resets it on both sides, and a backend must be gone before the real clock and
 * audio device are expected back.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/headless/Image.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/input/Listeners.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace vf {
namespace {

class HeadlessBackendTest : public ::testing::Test {
  protected:
    void SetUp() override { Stage::instance().reset(); }
    // The backend is a local of the test body and is already destroyed here. Its constructor
    // changed the Stage's frame size, so the size is put back by hand for the tests that follow.
    void TearDown() override {
        Stage::instance().reset();
        Stage::instance().setFrameSize({768, 1136});
    }
};

// Logs life-cycle calls in the order they arrive. The launch starts a scene whatever it answers,
// so accept = false tests the answer alone.
struct RecordingApp : Application {
    std::vector<std::string> calls;
    bool accept = true;
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        Stage::instance().runWithScene(Scene::create());
        return accept;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

TEST_F(HeadlessBackendTest, every_frame_is_one_sixtieth_of_virtual_time) {
    {
        // The inner block ends the backend's life before the last check, because its destructor is
        // what gives the real clock back.
        HeadlessBackend backend({1080, 1920}, 1000);
        EXPECT_EQ(Stage::instance().getFrameSize(), Size(1080, 1920));
        EXPECT_TRUE(Clock::isVirtual());
        EXPECT_EQ(Clock::now(), 1000);
        backend.stepFrame();
        EXPECT_DOUBLE_EQ(Clock::now(), 1000 + 1.0 / 60);
        // 1.5 s at 60 frames a second is 90 frames; 0.01 s is 0.6 of a frame and is rounded up to
        // 1.
        EXPECT_EQ(backend.run(1.5), 90);
        EXPECT_EQ(backend.run(0.01), 1) << "a part of a frame is a whole frame";
        EXPECT_EQ(backend.run(0), 0);
        // One single step, 90, 1 and 0 frames make 92.
        EXPECT_EQ(backend.frames(), 92u);
        EXPECT_EQ(Stage::instance().getFrameCount(), 92u);
        EXPECT_NEAR(Clock::now(), 1000 + 92.0 / 60, 1e-9);
        EXPECT_NEAR(Stage::instance().getTotalTime(), 92.0 / 60, 1e-4);
    }
    EXPECT_FALSE(Clock::isVirtual()) << "the real clock is back";
}

TEST_F(HeadlessBackendTest, run_stops_after_the_frame_that_ends_or_when_the_caller_says_so) {
    HeadlessBackend backend({768, 1136}, 0);
    int calls = 0;
    // The callback answers true four times and false the fifth time. The result is 5 and not 4, so
    // it is asked after each frame, and the frame before its refusal counts.
    EXPECT_EQ(backend.run(10, [&] { return ++calls < 5; }), 5);
    auto scene = Scene::create();
    Stage::instance().runWithScene(scene);
    scene->scheduleOnce(
        "end", [](float) { Stage::instance().end(); }, 0.5f);
    // Of the 600 frames asked for, 30 run: 0.5 s times 60. The frame in which the scene calls
    // end() is counted too.
    EXPECT_EQ(backend.run(10), 30) << "the frame at 0.5 s is the last";
    EXPECT_TRUE(Stage::instance().isEnding());
}

TEST_F(HeadlessBackendTest, run_takes_any_number_of_seconds) {
    HeadlessBackend backend({768, 1136}, 0);
    int calls = 0;
    auto three = [&] { return ++calls < 3; };
    // The frame count of such a time fits no integer type, so only the callback can end the run.
    // The counter is cleared for each value because the lambda holds it by reference.
    for (double seconds : {1e300, std::numeric_limits<double>::infinity()}) {
        calls = 0;
        EXPECT_EQ(backend.run(seconds, three), 3) << seconds;
    }
    // NaN is false in every ordered comparison, so a plain test for zero or less would let it
    // through; it has to give 0 frames as the negative times do.
    for (double seconds : {-1.0, 0.0, -1e300, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(backend.run(seconds), 0) << seconds;
}

TEST_F(HeadlessBackendTest, injected_input_reaches_listeners_at_the_start_of_the_next_frame) {
    HeadlessBackend backend({768, 1136}, 0);
    std::vector<std::string> log;
    // Logs each update, so that the log shows whether input came before or after the node's own
    // work in the frame.
    struct Logger : Node {
        std::vector<std::string>* log;
        void update(float) override { log->push_back("update"); }
    };
    auto scene = Scene::create();
    auto node = make<Logger>();
    node->log = &log;
    scene->addChild(node);
    Stage::instance().runWithScene(scene);
    // This frame passes before the update is scheduled and the listeners are added, so it leaves
    // nothing in the log.
    backend.stepFrame();
    node->scheduleUpdate();
    auto touch = TouchListener::create();
    auto where = [](const Touch& t) {
        return " " + std::to_string(t.id) + " " + std::to_string(int(t.location.x)) + "," +
               std::to_string(int(t.location.y));
    };
    // The comma operator logs first and then gives true as the handler's answer.
    touch->onTouchBegan = [&](const Touch& t) { return log.push_back("began" + where(t)), true; };
    touch->onTouchMoved = [&](const Touch& t) { log.push_back("moved" + where(t)); };
    touch->onTouchEnded = [&](const Touch& t) { log.push_back("ended" + where(t)); };
    touch->onTouchCancelled = [&](const Touch& t) { log.push_back("cancelled" + where(t)); };
    Stage::instance().events().addTouchListener(touch, node.get());
    auto keys = KeyListener::create();
    keys->onKeyPressed = [&](KeyCode k) { log.push_back("key down " + std::to_string(int(k))); };
    keys->onKeyReleased = [&](KeyCode k) { log.push_back("key up " + std::to_string(int(k))); };
    Stage::instance().events().addKeyListener(keys, node.get());

    backend.touchDown(3, {10, 20});
    backend.touchMove(3, {30, 40});
    backend.touchUp(3, {50, 60});
    backend.touchDown(4, {1, 2});
    backend.touchCancel(4, {3, 4});
    backend.keyPress(KeyCode::Back);
    backend.keyRelease(KeyCode::Back);
    // Injecting only queues: nothing may reach a listener before the next frame starts.
    EXPECT_TRUE(log.empty());
    backend.stepFrame();
    const std::string back = std::to_string(int(KeyCode::Back));
    // Touches and keys keep the order in which they were injected, and all come before the update
    // of the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"began 3 10,20", "moved 3 30,40", "ended 3 50,60",
                                             "began 4 1,2", "cancelled 4 3,4", "key down " + back,
                                             "key up " + back, "update"}));
}

TEST_F(HeadlessBackendTest, launch_and_background_reach_the_application) {
    RecordingApp app;
    HeadlessBackend backend({768, 1136}, 0);
    EXPECT_TRUE(backend.launch(app));
    backend.stepFrame();
    ASSERT_NE(Stage::instance().getRunningScene(), nullptr);
    backend.enterBackground();
    EXPECT_FALSE(Stage::instance().isAnimating());
    // A second would be 60 frames, yet the count stays at the 1 made before the background call.
    backend.run(1);
    EXPECT_EQ(Stage::instance().getFrameCount(), 1u) << "no frames while in the background";
    backend.enterForeground();
    backend.stepFrame();
    EXPECT_EQ(Stage::instance().getFrameCount(), 2u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
    RecordingApp refusing;
    refusing.accept = false;
    EXPECT_FALSE(backend.launch(refusing));
}

TEST_F(HeadlessBackendTest, audio_is_recorded_while_the_backend_lives) {
    {
        HeadlessBackend backend({768, 1136}, 0);
        // The cast to the base makes both sides the same pointer type, so that the addresses can
        // be compared.
        EXPECT_EQ(&Audio::instance().device(), static_cast<AudioDevice*>(&backend.audio()));
    }
    // A null result of the cast says only that the device is no longer a recording one, whatever
    // has taken its place.
    EXPECT_EQ(dynamic_cast<RecordingAudioDevice*>(&Audio::instance().device()), nullptr);
}

TEST_F(HeadlessBackendTest, screenshot_is_a_png_of_the_window_size) {
    // Two different sides, one of them odd, would show swapped dimensions or a wrong row length.
    HeadlessBackend backend({301, 502}, 0);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    Stage::instance().runWithScene(scene);
    backend.stepFrame();
    const std::string path = ::testing::TempDir() + "vf-headless-shot.png";
    ASSERT_TRUE(backend.screenshot(path));
    int w = 0, h = 0, comp = 0;
    // Four channels are asked for whatever the file holds, so pixels[0] is the red of the top left
    // pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &comp, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 301);
    EXPECT_EQ(h, 502);
    EXPECT_EQ(pixels[0], 255) << "the scene is drawn";
    stbi_image_free(pixels);
    std::remove(path.c_str());

    // The capture starts after the good screenshot, so the single line counted belongs to the
    // write that fails for want of a folder.
    LogCapture log;
    EXPECT_FALSE(backend.screenshot(::testing::TempDir() + "no-such-folder/shot.png"));
    EXPECT_EQ(log.count("no-such-folder/shot.png"), 1u);
}

} // namespace
} // namespace vf
