#pragma once
// The one set-up of a game session on the headless backend, shared by the test fixture, the
// bench and the program's headless run: the process reset, the assets, the language, the
// generator's seed, the saved-values folder, then the backend (the window, the virtual clock,
// the recording audio device). Ending it undoes the same, in the order the scenes need.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SteppedSession.h"

#include <memory>
#include <string>

namespace vf {

class HeadlessSession final : public SteppedSession {
  public:
    explicit HeadlessSession(const SessionSetup& setup);
    ~HeadlessSession() override;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // A session, or null when its temporary folder could not be made or opened.
    static std::unique_ptr<SteppedSession> make(const SessionSetup& setup);

    // False when the setup asked for a temporary folder that could not be made or opened.
    bool ready() const { return ready_; }
    HeadlessBackend& backend() { return *backend_; }

    bool launch(Application& app) override;
    int run(double seconds, const std::function<bool()>& perFrame) override;
    int runMonkey(const MonkeyPlan& plan, const std::function<bool()>& perFrame) override;
    uint64_t frames() const override { return backend_ ? backend_->frames() : 0; }
    bool screenshot(const std::string& pngPath) const override;
    const std::string& dataDir() const override { return dataDir_; }
    void end() override;

  private:
    bool ready_ = true;
    bool ended_ = false;
    bool setLanguage_ = false;
    std::string dataDir_;
    std::unique_ptr<HeadlessBackend> backend_;
};

} // namespace vf
