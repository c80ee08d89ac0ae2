/*
 * Sets up a whole process for one headless run and takes it down again. The constructor applies
 * the setup in order, from reset, asset path, language and seed to the data store, and creates the
 * backend last; launching, running and screenshots then go to that backend. end() undoes this
 * once, whether called directly or by the destructor.
 */
#include "engine/backend/headless/HeadlessSession.h"

#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/MonkeyInput.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/ProcessReset.h"
#include "engine/services/Random.h"
#include "engine/services/RecordingAudioDevice.h"
#include "engine/services/TempFolder.h"

#include <filesystem>

namespace vf {

HeadlessSession::HeadlessSession(const SessionSetup& setup) {
    // Comes before everything else, so that the reset cannot wipe out the settings made below.
    if (setup.resetFirst) resetProcess();
    if (!setup.assetRoot.empty()) FileSystem::instance().setSearchPaths({setup.assetRoot});
    if (setup.chinese) {
        // Remembered in `setLanguage_`, so end() lifts the override only if this session made one.
        setLanguageOverride(*setup.chinese);
        setLanguage_ = true;
    }
    randomSeed(setup.seed);
    if (!setup.temporaryDataPrefix.empty()) {
        dataDir_ = makeTemporaryFolder(setup.temporaryDataPrefix);
        KeyValueStore& store = KeyValueStore::shared();
        // The store is shared by the process, so it is closed before being opened on the new
        // folder. A failure of either step leaves `ready_` false, and make() then returns null.
        store.close();
        ready_ = !dataDir_.empty() && store.open(dataDir_);
    }
    backend_ = std::make_unique<HeadlessBackend>(setup.window, setup.clockStart);
    backend_->audio().setRecording(setup.recordAudio);
}

HeadlessSession::~HeadlessSession() {
    end();
}

std::unique_ptr<SteppedSession> HeadlessSession::make(const SessionSetup& setup) {
    auto session = std::make_unique<HeadlessSession>(setup);
    // Returning here destroys the session, whose destructor calls end() and so undoes the partial
    // setup.
    if (!session->ready()) return nullptr;
    return session;
}

bool HeadlessSession::launch(Application& app) {
    return backend_->launch(app);
}

int HeadlessSession::run(double seconds, const std::function<bool()>& perFrame) {
    return backend_->run(seconds, perFrame);
}

int HeadlessSession::runMonkey(const MonkeyPlan& plan, const std::function<bool()>& perFrame) {
    MonkeyInput monkey(plan.seed);
    monkey.setHands(plan.hands);
    monkey.onFocusChange = plan.onFocusChange;
    const int frames = monkey.run(*backend_, plan.gestures, perFrame);
    monkey.finish(*backend_);
    return frames;
}

bool HeadlessSession::screenshot(const std::string& pngPath) const {
    return backend_->screenshot(pngPath);
}

void HeadlessSession::end() {
    if (ended_) return;
    // Set before the work, so a second call, such as the destructor's after an explicit end(),
    // does nothing.
    ended_ = true;
    // The scenes go first: their destructors may still use the store and the caches.
    Stage::instance().reset();
    // The backend is null from here on: launch, run, runMonkey and screenshot must not be called
    // after end().
    backend_.reset();
    resetProcess();
    if (setLanguage_) setLanguageOverride(std::nullopt);
    if (!dataDir_.empty()) {
        std::error_code ignored;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

} // namespace vf
