/*
 * Checks UserDataManager as a typed front to the key-value store: setters write under fixed keys,
 * and getters read them back or answer with a default. Reads do not write, and what the setters
 * store reaches the disk through archiveUserData. The two sound switches and the two bests are
 * also kept as members, loaded at construction and updated by their own setters. A few getters
 * give a constant answer whatever is stored or set. The tests look at the manager and at the store
 * behind it, so a setter and getter that agree on a wrong key still fail.
 */
#include "game/data/UserDataManager.h"

#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/data/GameCalendar.h"
#include "tests/game/data/GameDataTest.h"

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vf::test {
namespace {

using UserDataManagerTest = GameDataTest;

// Counted from 0: 10 March 2026 has 31 + 28 + 9 days of the year before it, which gives 68.
int today() {
    return GameCalendar::dayOfYear();
}

TEST_F(UserDataManagerTest, fresh_installation_reads_the_defaults) {
    UserDataManager* d = data();
    // Switches are held as int too, with true as 1 and false as 0, so one table serves both kinds.
    struct Case {
        const char* what;
        int value;
        int expected;
    };
    // The getters run while this table is built, so the check for an empty store after the loop
    // covers every one listed.
    const std::vector<Case> cases = {
        {"audio effect", d->getIsAudioEffectOn(), true},
        {"background music", d->getIsBackgroundMusicOn(), true},
        {"best mark", d->getUserBestMark(), 0},
        {"best distance", d->getUserBestDistance(), 0},
        {"coins", d->getUserCoinCounts(), 6888},
        {"one turn mark", d->getOneTurnMark(), 0},
        {"one turn distance", d->getOneTurnDistance(), 0},
        {"one turn coins", d->getOneTurnCoinCounts(), 0},
        {"hint index", d->getUserHintIndex(), 1},
        {"launch count", d->getLaunchCount(), 0},
        {"fighter 1 grade", d->getFighterGradeByIndex(1), 3},
        {"fighter 2 grade", d->getFighterGradeByIndex(2), 0},
        {"fighter 7 grade", d->getFighterGradeByIndex(7), 0},
        {"fighter in use", d->getInUseFighterIndex(), 1},
        {"bombs", d->getBombCount(), 6},
        {"invincibles", d->getInvincibleCount(), 6},
        {"captures", d->getCaptureCount(), 6},
        {"first in game", d->getIsFirstInGame(), true},
        {"used prop", d->getIsUsedProp(), false},
        {"first died", d->getIsFirstDied(), true},
        {"first to fighter scene", d->getIsFirstToFighterScene(), true},
        {"current day", d->getCurDay(), today()},
        {"daily reward index", d->getDailyRewardIndex(), -1},
        {"daily reward valid", d->getIsDailyRewardValide(), true},
        {"first spin", d->getIsFirstSpin(), true},
        {"music index", d->getBackgroudMusicIndex(), -1},
        {"background index", d->getBackgroudIndex(), -1},
        {"share count", d->getShareSuccessCount(), 0},
        {"cached effect switch", d->isAudioEffectOn, true},
        {"cached music switch", d->isBackgroundMusicOn, true},
        {"cached best mark", d->userBestMark, 0},
        {"cached best distance", d->userBestDistance, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
    // The fixture's date, 10 March 2026, is day 68 of the year.
    EXPECT_EQ(today(), 68);
    // A default written by a read would stick: cur_day answers with today while it is absent, but
    // once stored it would keep the day of that first read.
    EXPECT_TRUE(KeyValueStore::shared().entries().empty()) << "reading must not write";
}

// Each pair writes its own key, in the store's type, and reads back what it wrote.
TEST_F(UserDataManagerTest, every_setter_writes_its_key_and_its_getter_reads_it_back) {
    UserDataManager* d = data();
    // Holds std::function rather than member pointers, because the fighter grades need an index
    // besides the value.
    struct IntPair {
        std::string key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    auto intPair = [d](const std::string& key, void (UserDataManager::*set)(int),
                       int (UserDataManager::*get)()) {
        // The member pointers are captured by value, since the returned lambdas outlive this call.
        return IntPair{key, [d, set](int v) { (d->*set)(v); }, [d, get] { return (d->*get)(); }};
    };
    std::vector<IntPair> ints = {
        intPair("user_best_mark", &UserDataManager::setUserBestMark,
                &UserDataManager::getUserBestMark),
        intPair("user_best_distance", &UserDataManager::setUserBestDistance,
                &UserDataManager::getUserBestDistance),
        intPair("user_coin_counts", &UserDataManager::setUserCoinCounts,
                &UserDataManager::getUserCoinCounts),
        intPair("one_turn_mark", &UserDataManager::setOneTurnMark,
                &UserDataManager::getOneTurnMark),
        intPair("one_turn_distance", &UserDataManager::setOneTurnDistance,
                &UserDataManager::getOneTurnDistance),
        intPair("one_turn_coin_counts", &UserDataManager::setOneTurnCoinCounts,
                &UserDataManager::getOneTurnCoinCounts),
        intPair("user_hint_index", &UserDataManager::setUserHintIndex,
                &UserDataManager::getUserHintIndex),
        intPair("launch_count_v_201", &UserDataManager::setLaunchCount,
                &UserDataManager::getLaunchCount),
        intPair("in_use_fighter_index", &UserDataManager::setInUseFighterIndex,
                &UserDataManager::getInUseFighterIndex),
        intPair("bomb_count", &UserDataManager::setBombCount, &UserDataManager::getBombCount),
        intPair("invincible_count", &UserDataManager::setInvincibleCount,
                &UserDataManager::getInvincibleCount),
        intPair("capture_count", &UserDataManager::setCaptureCount,
                &UserDataManager::getCaptureCount),
        intPair("cur_day", &UserDataManager::setCurDay, &UserDataManager::getCurDay),
        intPair("daily_reward_index", &UserDataManager::setDailyRewardIndex,
                &UserDataManager::getDailyRewardIndex),
        intPair("background_music_index", &UserDataManager::setBackgroudMusicIndex,
                &UserDataManager::getBackgroudMusicIndex),
        intPair("background_index", &UserDataManager::setBackgroudIndex,
                &UserDataManager::getBackgroudIndex),
        intPair("share_success_count", &UserDataManager::setShareSuccessCount,
                &UserDataManager::getShareSuccessCount),
    };
    // fighter is captured by value so that each pair keeps its own index after the loop has moved
    // on.
    for (int fighter = 1; fighter <= 7; ++fighter)
        ints.push_back({"fighter_grade_" + std::to_string(fighter),
                        [d, fighter](int v) { d->setFighterGradeByIndex(fighter, v); },
                        [d, fighter] { return d->getFighterGradeByIndex(fighter); }});

    // Each key gets a number of its own, from 1001 to 1024, so a getter that reads a neighbour's
    // key returns the wrong one. The fighter in use at 1009 and fighter 1's grade at 1018 come
    // back unaltered, so these getters apply no upper limit.
    int value = 1000;
    for (const IntPair& p : ints) {
        ++value;
        p.set(value);
        EXPECT_EQ(p.get(), value) << p.key;
        // The fallback -7 is not among the numbers written, so it shows up when a setter wrote
        // under another key.
        EXPECT_EQ(KeyValueStore::shared().getInt(p.key, -7), value) << p.key;
    }
    // A negative balance, stock, record or round figure (only an edited file holds one) is
    // stored as given but reads as 0, with one line naming the key, however often it is read.
    const std::set<std::string> counts = {
        "user_best_mark", "user_best_distance", "user_coin_counts",
        "one_turn_mark",  "one_turn_distance",  "one_turn_coin_counts",
        "bomb_count",     "invincible_count",   "capture_count"};
    for (const IntPair& p : ints) {
        const std::string& key = p.key;
        // Other keys may rightly be negative: daily_reward_index and the two background indexes
        // start at -1.
        if (!counts.count(key)) continue;
        // A new capture for each key, so that lines about the keys before it are not counted.
        LogCapture log;
        p.set(-5);
        EXPECT_EQ(KeyValueStore::shared().getInt(p.key, 0), -5) << key;
        EXPECT_EQ(p.get(), 0) << key;
        EXPECT_EQ(p.get(), 0) << key;
        EXPECT_EQ(log.count(key + "=-5"), 1u) << key;
        // The lowest int has no positive counterpart, so a correction that negated the value would
        // overflow here.
        p.set(INT_MIN);
        EXPECT_EQ(p.get(), 0) << key;
    }

    struct BoolPair {
        const char* key;
        void (UserDataManager::*set)(bool);
        bool (UserDataManager::*get)();
        // What the getter answers while the key is absent.
        bool fresh;
    };
    const std::vector<BoolPair> bools = {
        {"audio_effect", &UserDataManager::setIsAudioEffectOn, &UserDataManager::getIsAudioEffectOn,
         true},
        {"background_music", &UserDataManager::setIsBackgroundMusicOn,
         &UserDataManager::getIsBackgroundMusicOn, true},
        {"is_first_in_game", &UserDataManager::setIsFirstInGame, &UserDataManager::getIsFirstInGame,
         true},
        {"is_used_prop", &UserDataManager::setIsUsedProp, &UserDataManager::getIsUsedProp, false},
        {"is_first_died", &UserDataManager::setIsFirstDied, &UserDataManager::getIsFirstDied, true},
        {"is_first_to_fighter_scene", &UserDataManager::setIsFirstToFighterScene,
         &UserDataManager::getIsFirstToFighterScene, true},
        {"is_daily_reward_valide", &UserDataManager::setIsDailyRewardValide,
         &UserDataManager::getIsDailyRewardValide, true},
        {"isFirstSpin", &UserDataManager::setIsFirstSpin, &UserDataManager::getIsFirstSpin, true},
    };
    // The opposite of the default is written, and the store is asked with the default as fallback,
    // so a lost write cannot pass as a success.
    for (const BoolPair& p : bools) {
        (d->*p.set)(!p.fresh);
        EXPECT_EQ((d->*p.get)(), !p.fresh) << p.key;
        EXPECT_EQ(KeyValueStore::shared().getBool(p.key, p.fresh), !p.fresh) << p.key;
    }
}

// Only fighters 1 to 7 have a saved grade: an index one past either end owns nothing and saves
// nothing.
TEST_F(UserDataManagerTest, a_fighter_outside_one_to_seven_has_no_grade_and_saves_none) {
    for (int fighter : {0, 8}) {
        // The setter drops the value instead of creating a key such as fighter_grade_8, and the
        // getter answers 0, the grade of a fighter not owned.
        data()->setFighterGradeByIndex(fighter, 5);
        EXPECT_EQ(data()->getFighterGradeByIndex(fighter), 0) << fighter;
    }
    EXPECT_TRUE(KeyValueStore::shared().entries().empty());
}

TEST_F(UserDataManagerTest, cached_members_follow_their_setters_and_the_store_at_construction) {
    KeyValueStore& store = KeyValueStore::shared();
    // These must be in the store before data() is called, because the cached members take their
    // values from it when the object is constructed.
    store.setBool("audio_effect", false);
    store.setBool("background_music", false);
    store.setInt("user_best_mark", 4321);
    store.setInt("user_best_distance", 987);
    UserDataManager* d = data();
    EXPECT_FALSE(d->isAudioEffectOn);
    EXPECT_FALSE(d->isBackgroundMusicOn);
    EXPECT_EQ(d->userBestMark, 4321);
    EXPECT_EQ(d->userBestDistance, 987);

    // Each of these setters must change the member along with the store, or code that reads the
    // member would keep seeing the old value.
    d->setIsAudioEffectOn(true);
    d->setIsBackgroundMusicOn(true);
    d->setUserBestMark(5);
    d->setUserBestDistance(6);
    EXPECT_TRUE(d->isAudioEffectOn);
    EXPECT_TRUE(d->isBackgroundMusicOn);
    EXPECT_EQ(d->userBestMark, 5);
    EXPECT_EQ(d->userBestDistance, 6);

    d->setUserCoinCounts(1);
    d->setOneTurnMark(99);
    EXPECT_EQ(d->userBestMark, 5) << "other setters leave the members alone";
}

TEST_F(UserDataManagerTest, fixed_answers_ignore_the_store_and_their_setters) {
    KeyValueStore& store = KeyValueStore::shared();
    // The stored true contradicts the fixed answers for review and free spin. For the rating,
    // where the fixed answer is true, the setter below tries the contrary value.
    for (const char* key : {"is_rated_app", "is_in_review", "is_have_free_spin"})
        store.setBool(key, true);
    UserDataManager* d = data();
    d->setIsRatedApp(false);
    d->setIsHaveFreeSpin(true);
    // The two reward ad answers have no key set above, so here only their setters try to change
    // them.
    d->setIsHaveRewardAd(true);
    d->setIsHintedRewardAd(false);
    EXPECT_TRUE(d->getIsRatedApp());
    EXPECT_FALSE(d->getIsInReview());
    EXPECT_FALSE(d->getIsHaveFreeSpin());
    EXPECT_FALSE(d->getIsHaveRewardAd());
    EXPECT_TRUE(d->getIsHintedRewardAd());
    // The three entries are the ones this test put in itself, so none of the setters added a key.
    EXPECT_EQ(store.entries().size(), 3u) << "the fixed answers write nothing";
}

TEST_F(UserDataManagerTest, archive_writes_the_values_to_disk) {
    data()->setUserCoinCounts(123);
    data()->setIsFirstSpin(false);
    {
        // A second store opened on the same folder sees only what is on disk, while the setters
        // above changed the shared store in memory.
        KeyValueStore before;
        before.open(dataDir());
        EXPECT_FALSE(before.contains("user_coin_counts")) << "no setter flushes by itself";
    }
    data()->archiveUserData();
    KeyValueStore after;
    after.open(dataDir());
    // The fallbacks, 0 here and true below, differ from the values set, so a key missing on disk
    // fails the check.
    EXPECT_EQ(after.getInt("user_coin_counts", 0), 123);
    EXPECT_FALSE(after.getBool("isFirstSpin", true));
}

} // namespace
} // namespace vf::test
