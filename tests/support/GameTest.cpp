/*
 * Builds one headless session per test and drives it frame by frame through its backend, while the
 * finders read the running scene and the screen registry from the shared stage. The input helpers
 * remember one finger's position and whether it is down, so a drag or a release carries on from
 * the last press. The helpers that go through the session work only between SetUp and TearDown.
 */
#include "tests/support/GameTest.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/core/NodeWalk.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/Audio.h"
#include "engine/services/Clock.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RecordingAudioDevice.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace vf::test {

namespace {

// The first node of the running scene (depth first, draw order) that matches.
Node* findFirst(const std::function<bool(const Node*)>& match) {
    return findInTree(Stage::instance().getRunningScene(), match);
}

} // namespace

// A tm counts years from 1900 and months from 0, so month 2 is March; timegm reads the fields as
// UTC whatever the machine's time zone.
std::time_t GameTest::defaultClock() {
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 10;
    date.tm_hour = 12;
    return timegm(&date);
}

void GameTest::SetUp() {
    SessionSetup setup;
    setup.window = windowSize();
    setup.clockStart = double(defaultClock());
    setup.seed = kSeed;
    setup.assetRoot = VF_SOURCE_DIR "/assets";
    setup.chinese = false;
    setup.temporaryDataPrefix = "vfgame";
    session_ = std::make_unique<HeadlessSession>(setup);
    NotificationCenter::instance().recordPosts(true);
    // An empty folder name fails the test here, before its body can run without a place to save.
    ASSERT_FALSE(dataDir().empty()) << "cannot make a temporary folder";
}

// Once the session is reset, backend() and dataDir() have nothing to point to, so a derived
// TearDown that needs them must use them before calling this one.
void GameTest::TearDown() {
    session_.reset();
    NotificationCenter::instance().recordPosts(true);
}

// Takes the month as 1 to 12 and shifts it for tm: setClock(2027, 1, 2, 8, 30) fills in year 127
// and month 0, which is 2 January 2027, 08:30.
void GameTest::setClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    // The game's calendar is UTC, so a test's date is the same in every time zone.
    setClock(double(timegm(&date)));
}

void GameTest::setClock(double epochSeconds) {
    Clock::useVirtual(epochSeconds);
}

bool GameTest::launch(Application& app) {
    return backend().launch(app);
}

void GameTest::runScene(const Ref<Scene>& scene) {
    Stage::instance().replaceScene(scene);
    frames(1);
}

Scene* GameTest::scene() const {
    return Stage::instance().getRunningScene();
}

void GameTest::advance(double seconds) {
    backend().run(seconds);
}

void GameTest::frames(int n) {
    for (int i = 0; i < n; ++i)
        backend().stepFrame();
}

void GameTest::tap(Vec2 p) {
    press(p);
    release();
}

void GameTest::press(Vec2 p) {
    // A second press first lifts the finger where it was, so the game gets an up between two
    // downs.
    if (fingerDown_) release();
    backend().touchDown(0, p);
    finger_ = p;
    fingerDown_ = true;
    frames(1);
}

// Does nothing unless a finger is down. Each position is worked out from the starting point, not
// from the previous step: from x 100 to 200 in 2 steps the moves are 150 and 200.
void GameTest::dragTo(Vec2 p, int steps) {
    if (!fingerDown_) return;
    const Vec2 from = finger_;
    // Zero or negative steps become one move, which also keeps the division below from dividing by
    // zero.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        finger_ = from + (p - from) * (float(i) / float(steps));
        backend().touchMove(0, finger_);
        frames(1);
    }
}

// Lifts at the last position reached by press or dragTo; without a finger down it sends nothing
// and runs no frame.
void GameTest::release() {
    if (!fingerDown_) return;
    backend().touchUp(0, finger_);
    fingerDown_ = false;
    frames(1);
}

void GameTest::key(KeyCode k) {
    backend().keyPress(k);
    backend().keyRelease(k);
    frames(1);
}

Node* GameTest::findByClass(const std::string& className) const {
    return findFirst([&](const Node* n) { return n->className() == className; });
}

std::vector<Node*> GameTest::findAllByClass(const std::string& className) const {
    return findAllInTree(Stage::instance().getRunningScene(),
                         [&](const Node* n) { return n->className() == className; });
}

Node* GameTest::findByTag(int tag) const {
    return findFirst([&](const Node* n) { return n->getTag() == tag; });
}

Node* GameTest::findBySpriteFrame(const std::string& frameName) const {
    return findFirst([&](const Node* n) {
        // Nodes that are not sprites give null here and are passed over.
        auto* sprite = dynamic_cast<const Sprite*>(n);
        return sprite && sprite->getFrameName() == frameName;
    });
}

std::vector<std::string> GameTest::screenNames() const {
    std::vector<std::string> names;
    for (const ScreenRegistry::Entry& e : Stage::instance().screens().entries())
        names.push_back(e.name);
    return names;
}

Node* GameTest::findScreen(const std::string& className) const {
    return Stage::instance().screens().findByName(className);
}

std::vector<std::string> GameTest::soundsPlayed() const {
    return session_->backend().audio().effectNames();
}

std::string GameTest::musicPlaying() const {
    const RecordingAudioDevice& audio = session_->backend().audio();
    // The recorded events still hold the last PlayMusic after the music stops, so the playing
    // state has to be asked first.
    if (!audio.isMusicPlaying()) return {};
    auto music = audio.eventsOf(AudioEvent::Kind::PlayMusic);
    return music.empty() ? std::string() : music.back().name;
}

const std::vector<std::string>& GameTest::notifications() const {
    return NotificationCenter::instance().posted();
}

Vec2 GameTest::O() const {
    return Stage::instance().getVisibleOrigin();
}
Size GameTest::V() const {
    return Stage::instance().getVisibleSize();
}
float GameTest::s() const {
    return V().width / Stage::instance().getWinSize().width;
}
float GameTest::t() const {
    return V().height / Stage::instance().getWinSize().height;
}

} // namespace vf::test
