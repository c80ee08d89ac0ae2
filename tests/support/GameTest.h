#pragma once
// The fixture of every game test: a fresh stage on the headless backend, the real assets, an
// empty saved-values folder, the clock at a fixed date, the generator at a fixed seed and the
// language English (a test may call setLanguageOverride(true) for Chinese). Caches, observers,
// host methods, missing-asset and log-once records start empty in every test.
//
//   class HomeSceneTest : public vf::test::GameTest {};
//   TEST_F(HomeSceneTest, start_button_opens_the_loading_scene) {
//       runScene(HomeScene::create());
//       tap(findByClass("Button")->convertToWorldSpace({10, 10}));
//       advance(0.5);
//       EXPECT_NE(findScreen("LoadingScene"), nullptr);
//   }
//
// Input helpers run the frames that deliver what they inject, so the effect is visible right
// after the call. Everything uses design coordinates; O() and V() give the visible rectangle.
#include "engine/backend/headless/HeadlessSession.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Stage.h"
#include "engine/input/Touch.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace vf {
class Application;
class Node;
class Scene;
} // namespace vf

namespace vf::test {

class GameTest : public ::testing::Test {
  protected:
    // 2026-03-10 12:00 UTC.
    static std::time_t defaultClock();
    static constexpr long kSeed = 1;

    void SetUp() override;
    void TearDown() override;

    // The window in pixels; override to run with s and t other than 1.
    virtual Size windowSize() const { return {768, 1136}; }

    // Moves the virtual clock to a date and time in UTC, the game calendar (or seconds since the
    // epoch). Call it before launching to start the game at that date; later calls jump it.
    void setClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
    void setClock(double epochSeconds);

    HeadlessBackend& backend() { return session_->backend(); }
    // Launches the game through its entry point; false when it refuses.
    bool launch(Application& app);
    // Makes `scene` the running scene and runs the frame that enters it.
    void runScene(const Ref<Scene>& scene);
    Scene* scene() const;

    // ---- time ----
    // Whole 1/60 s frames until at least `seconds` have passed.
    void advance(double seconds);
    void frames(int n);

    // ---- input (design coordinates; one finger) ----
    // Down, one frame, up, one frame.
    void tap(Vec2 p);
    // Down and one frame; the finger stays down.
    void press(Vec2 p);
    // Moves the pressed finger to `p` in `steps` equal moves, one frame each.
    void dragTo(Vec2 p, int steps = 5);
    // Lifts the finger where it is, one frame.
    void release();
    // Press and release, one frame.
    void key(KeyCode k);

    // ---- the node tree of the running scene (depth first, draw order, scene included) ----
    Node* findByClass(const std::string& className) const;
    std::vector<Node*> findAllByClass(const std::string& className) const;
    Node* findByTag(int tag) const;
    // The first Sprite showing that frame (or file) name.
    Node* findBySpriteFrame(const std::string& frameName) const;

    // ---- the screens and overlays on the stage (the stage's screen registry) ----
    // Class names, in the order they entered the stage.
    std::vector<std::string> screenNames() const;
    // The first registered screen of that class, shown or not; null when none.
    Node* findScreen(const std::string& className) const;
    // The first registered screen of type T, shown or not; null when none.
    template <class T> T* findScreen() const { return Stage::instance().screens().find<T>(); }

    // ---- what the game did ----
    // Asset names of the effects played, in order.
    std::vector<std::string> soundsPlayed() const;
    // Asset name of the music playing now, empty when none.
    std::string musicPlaying() const;
    // Every notification posted, in order.
    const std::vector<std::string>& notifications() const;

    // The saved-values folder of this test (removed afterwards).
    const std::string& dataDir() const { return session_->dataDir(); }

    // ---- the visible rectangle ----
    Vec2 O() const;
    Size V() const;
    // V.width / 768 and V.height / 1136.
    float s() const;
    float t() const;

  private:
    std::unique_ptr<HeadlessSession> session_;
    Vec2 finger_;
    bool fingerDown_ = false;
};

} // namespace vf::test
