#pragma once
// The slot machine's sixteen prizes and how a spin picks one: a draw of 0 to 999 against
// fixed ranges, with a fighter already owned replaced by a lesser prize, and the fixed first
// spin of an installation.
#include <functional>

class SlotDraw {
  public:
    SlotDraw() = delete;

    static constexpr int kItemCount = 16;
    static constexpr int kDrawRange = 1000;

    enum class PrizeKind { Fighter, Coins, Bombs, Captures, Invincibles };
    struct Prize {
        PrizeKind kind;
        // Coins or units; for a fighter, its index.
        int amount;
    };

    // The prize of a ring item (0 to 15).
    static Prize prizeOf(int item);
    // Fighter 3 while it is locked, else 10 bombs.
    static int firstSpinItem(int fighter3Grade);
    // The item of a draw r in [0, 999]; `gradeOf(fighter)` is read only for the three fighter
    // prizes, a fighter with grade 1 or more being owned.
    static int itemForDraw(int r, const std::function<int(int)>& gradeOf);
    // Adds the item's coins or props to the saved values, or makes its fighter owned at
    // grade 1. Does not flush.
    static void grant(int item);
};
