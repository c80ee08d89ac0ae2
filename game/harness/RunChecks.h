#pragma once
// What a headless run (the monkey above all) checks as it goes: the coins never go below zero;
// at the end of every frame with a purchase, payment, prize or round end, the saved file holds
// exactly the values in memory: what changed hands was saved in the frame it happened; and no
// press of a button ever reaches one behind the front screen. Each problem is one line naming
// its frame; a run with problems fails.
#include <cstdint>
#include <string>
#include <vector>

namespace vf {
class Button;
}

class RunChecks {
  public:
    RunChecks();
    ~RunChecks();
    RunChecks(const RunChecks&) = delete;
    RunChecks& operator=(const RunChecks&) = delete;

    // After every frame.
    void afterFrame(uint64_t frame);
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    void compareFileWithMemory(const char* after, uint64_t frame);
    void checkPressIsInFront(const vf::Button& button);

    std::vector<std::string> problems_;
    bool coinsReported_ = false;
    bool ownershipChanged_ = false; // "update_gold" was posted this frame
};
