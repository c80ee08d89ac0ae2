#pragma once
// SIGINT, SIGTERM and SIGHUP while a frame loop runs: the handler only notes the signal, and
// the loop, between two frames, ends the program the way closing the window does (the round
// in flight settled, the store flushed). The handlers that were there come back afterwards.
#include <csignal>

namespace vf {

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The last stop signal that arrived since these handlers were installed, else 0.
    static int pending();

  private:
    struct sigaction oldInt_ {}, oldTerm_{}, oldHup_{};
};

} // namespace vf
