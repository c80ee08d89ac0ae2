/*
 * Notes the last stop signal in one process-wide flag while an instance's three handlers are
 * installed, and puts the earlier handlers back on destruction.
 */
#include "engine/services/StopSignals.h"

namespace vf {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

// Async-signal-safe: one store, nothing else.
void onStopSignal(int signal) {
    g_stopSignal = signal;
}

} // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal noted under an earlier instance is not
    // reported again.
    g_stopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt_);
    sigaction(SIGTERM, &sa, &oldTerm_);
    sigaction(SIGHUP, &sa, &oldHup_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGHUP, &oldHup_, nullptr);
}

int StopSignals::pending() {
    return int(g_stopSignal);
}

} // namespace vf
