#pragma once
// One reset for everything that lives as long as the process: each singleton registers, next
// to its own code, how it returns to a fresh start, and whoever runs the game more than once in
// one process (the test fixture, the bench, the headless run) calls resetProcess(). A new
// singleton that registers here is reset everywhere at once.
#include <functional>

namespace vf {

// Steps run in this order. The scenes go first: their destructors still talk to the caches
// and the services.
enum class ResetStep { Scenes, Assets, Services, Game };

// Registers (or, under the same name, replaces) how one piece of process-wide state is reset.
void registerReset(const char* name, ResetStep step, std::function<void()> reset);

// Runs every registered reset, step by step; within a step, by name.
void resetProcess();

// Registers at start-up, from the file that owns the state:
//   const vf::ResetRegistration kReset{"audio", vf::ResetStep::Services, [] { ... }};
struct ResetRegistration {
    ResetRegistration(const char* name, ResetStep step, std::function<void()> reset) {
        registerReset(name, step, std::move(reset));
    }
};

} // namespace vf
