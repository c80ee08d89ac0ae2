/*
 * Turns a draw into a prize and pays it into the saved values. Ring items index one table of
 * prizes, and a second table of ascending ranges maps a draw to an item. A caller picks the item
 * with firstSpinItem or itemForDraw, hands it to grant and then saves the data itself.
 */
#include "game/meta/SlotDraw.h"

#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"

namespace {

using Kind = SlotDraw::PrizeKind;

const SlotDraw::Prize kPrizes[SlotDraw::kItemCount] = {
    {Kind::Fighter, 3}, {Kind::Bombs, 10},      {Kind::Coins, 20000}, {Kind::Captures, 10},
    {Kind::Fighter, 2}, {Kind::Invincibles, 8}, {Kind::Coins, 10000}, {Kind::Captures, 8},
    {Kind::Fighter, 5}, {Kind::Bombs, 4},       {Kind::Coins, 5000},  {Kind::Captures, 4},
    {Kind::Fighter, 7}, {Kind::Invincibles, 2}, {Kind::Coins, 1000},  {Kind::Bombs, 6},
};

struct DrawRange {
    // The last draw of the range; each range starts after the one before.
    int last;
    int item;
    // The item given instead when the item's fighter is owned, or -1.
    int ifOwned;
};

// Scanned in order, so the last draws must rise and end at 999. A range's width is its chance: 12
// to 211 gives item 3 in 200 draws of 1000, while 422 alone gives item 8. Item 0 is in no range.
const DrawRange kRanges[] = {
    {9, 1, -1},    {11, 2, -1},   {211, 3, -1},  {213, 4, 5},   {217, 5, -1},
    {221, 6, -1},  {421, 7, -1},  {422, 8, 6},   {572, 9, -1},  {672, 10, -1},
    {772, 11, -1}, {773, 12, 10}, {889, 13, -1}, {909, 14, -1}, {999, 15, -1},
};

} // namespace

SlotDraw::Prize SlotDraw::prizeOf(int item) {
    return kPrizes[item >= 0 && item < kItemCount ? item : 0];
}

int SlotDraw::firstSpinItem(int fighter3Grade) {
    return fighter3Grade < 1 ? 0 : 1;
}

int SlotDraw::itemForDraw(int r, const std::function<int(int)>& gradeOf) {
    for (const DrawRange& range : kRanges) {
        if (r > range.last) continue;
        // Draw 213 lands on item 4, fighter 2; when that fighter is owned, it gives item 5
        // instead.
        if (range.ifOwned >= 0 && gradeOf(kPrizes[range.item].amount) >= 1) return range.ifOwned;
        return range.item;
    }
    return kRanges[0].item;
}

void SlotDraw::grant(int item) {
    if (item < 0 || item >= kItemCount) return;
    const Prize prize = kPrizes[item];
    UserDataManager* data = UserDataManager::getInstance();
    switch (prize.kind) {
    case Kind::Fighter:
        // Writes grade 1 whatever the grade was, so an owned fighter must be swapped out before
        // this call.
        data->setFighterGradeByIndex(prize.amount, 1);
        break;
    case Kind::Coins:
        data->setUserCoinCounts(SavedValueGuard::addCoins(data->getUserCoinCounts(), prize.amount));
        break;
    case Kind::Bombs:
        data->setBombCount(
            SavedValueGuard::addSaturating(saved::kBombCount, data->getBombCount(), prize.amount));
        break;
    case Kind::Captures:
        data->setCaptureCount(
            SavedValueGuard::addSaturating(saved::kCaptureCount, data->getCaptureCount(), prize.amount));
        break;
    case Kind::Invincibles:
        data->setInvincibleCount(SavedValueGuard::addSaturating(saved::kInvincibleCount, data->getInvincibleCount(), prize.amount));
        break;
    }
}
