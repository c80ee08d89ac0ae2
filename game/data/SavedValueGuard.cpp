/*
 * Stands between the saved values and the code that indexes tables or adds with them: a value is
 * fetched, narrowed to a usable range and returned, and nothing is written back. The fighter
 * methods build on one another: inUseFighterGrade() asks inUseFighterIndex(), which asks
 * fighterGrade(), which ends in inRange(). The adding methods only compute, so the caller has to
 * store the result.
 */
#include "game/data/SavedValueGuard.h"

#include "engine/services/Log.h"
#include "game/data/SavedKeys.h"
#include "game/data/UserDataManager.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Once per key and value, so a damaged value read every frame gives one line.
bool firstReport(const std::string& key, long long value) {
    return vf::logOnce("saved-value:" + key + "=" + std::to_string(value));
}

} // namespace

int SavedValueGuard::fighterGrade(int fighterIndex) {
    const SavedKey* key = saved::fighterGrade(fighterIndex);
    if (!key) return 0; // no such fighter, none owned
    return inRange(key->name, UserDataManager::getInstance()->getFighterGradeByIndex(fighterIndex),
                   0, kTopGrade);
}

int SavedValueGuard::hintIndex() {
    return inRange(saved::kUserHintIndex.name,
                   UserDataManager::getInstance()->getUserHintIndex(), 0, kTipCount - 1);
}

int SavedValueGuard::inRange(const char* key, int value, int low, int high) {
    const int usable = std::clamp(value, low, high);
    // The range test comes first because firstReport() uses up the one report for this key and
    // value.
    if (usable != value && firstReport(key, value))
        vf::logWarn("saved value %s=%d is outside %d to %d; using %d", key, value, low, high,
                    usable);
    return usable;
}

int SavedValueGuard::inUseFighterIndex() {
    const int stored = UserDataManager::getInstance()->getInUseFighterIndex();
    const int inRange = std::clamp(stored, 1, kFighterCount);
    int chosen = 1;
    if (fighterGrade(inRange) >= 1) {
        chosen = inRange;
    } else {
        // Searches outwards, lower side first: with 4 stored and only 2 and 6 owned, d = 2 finds 2
        // before 6 is tried. A grade below 0 reads as 0 here, so it counts as not owned.
        for (int d = 1; d < kFighterCount; ++d) {
            if (inRange - d >= 1 && fighterGrade(inRange - d) >= 1) {
                chosen = inRange - d;
                break;
            }
            if (inRange + d <= kFighterCount && fighterGrade(inRange + d) >= 1) {
                chosen = inRange + d;
                break;
            }
        }
    }
    if (chosen != stored && firstReport(saved::kInUseFighterIndex.name, stored))
        vf::logWarn("saved fighter in use %d is not an owned fighter from 1 to %d; using %d", stored,
                    kFighterCount, chosen);
    return chosen;
}

int SavedValueGuard::inUseFighterGrade() {
    const int fighter = inUseFighterIndex();
    const int grade = fighterGrade(fighter);
    if (grade >= 1) return grade;
    // Reached only when the search fell back to fighter 1, so its key exists and can be
    // dereferenced. The suffix keeps this report apart from one about the grade's own value.
    if (firstReport(std::string(saved::fighterGrade(fighter)->name) + "-flying", grade))
        vf::logWarn("no fighter is owned; fighter %d flies at grade 1", fighter);
    return 1;
}

int SavedValueGuard::addCoins(int balance, long long amount) {
    return addSaturating(saved::kUserCoinCounts, balance, amount);
}

int SavedValueGuard::addSaturating(const SavedKey& key, int value, long long amount) {
    long long sum = 0;
    // Only two parts of the same sign can overflow, so the sign of amount tells which end was
    // passed.
    if (__builtin_add_overflow((long long)value, amount, &sum))
        sum = amount > 0 ? LLONG_MAX : LLONG_MIN;
    // Clamped while still 64 bits wide, so the cast below loses nothing: 2147483000 + 1000 gives
    // 2147484000, which becomes 2147483647.
    const long long usable = std::clamp(sum, (long long)INT_MIN, (long long)INT_MAX);
    if (usable != sum && firstReport(key.name, sum))
        vf::logWarn("saved value \"%s\" would reach %lld, outside the 32-bit range; using %lld",
                    key.name, sum, usable);
    return int(usable);
}
