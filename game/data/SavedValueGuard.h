#pragma once
// Saved values come from a file a desktop player can edit. Where a value would index a table
// or overflow, read it through these: an impossible value is logged once and the nearest valid
// one is used, while the stored value is left as the player's file has it.
#include "game/data/SavedKeys.h"

class SavedValueGuard {
  public:
    SavedValueGuard() = delete;

    static constexpr int kFighterCount = saved::kFighterCount;
    static constexpr int kTopGrade = 10;
    static constexpr int kTipCount = 4;

    // The saved grade of a fighter, within 0 (not owned) to 10.
    static int fighterGrade(int fighterIndex);
    // The loading screen's next tip, within 0 to 3.
    static int hintIndex();
    // The fighter that flies: the saved choice when it is 1 to 7 and owned, else the owned
    // fighter nearest to it (the lower one on a tie), else fighter 1.
    static int inUseFighterIndex();
    // The grade of the fighter that flies, within 1 to 10.
    static int inUseFighterGrade();
    // balance + amount within the 32-bit signed range.
    static int addCoins(int balance, long long amount);
    // value within low to high; `key` names the saved value in the log.
    static int inRange(const char* key, int value, int low, int high);
    // value + amount within the 32-bit signed range, for the saved value `key`.
    static int addSaturating(const SavedKey& key, int value, long long amount);
};
