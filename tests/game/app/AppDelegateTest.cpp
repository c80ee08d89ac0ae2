/*
 * Starts the app against a set clock and a data folder, then checks what a launch leaves behind:
 * the launch count, the daily reward, the view and first screen, and the list of pictures to
 * prepare. It also sends the app to the background and back, and quits it. The key-value store and
 * the user data manager are shared by the whole process, so a test that needs a fresh save reopens
 * the store on another folder and destroys the manager before it launches. What reached the disk
 * is read through a second store opened on the same folder.
 */
#include "game/app/AppDelegate.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Stage.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "game/app/LauchLayer.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace vf::test {
namespace {

class AppDelegateTest : public GameDataTest {
  protected:
    struct Date {
        int year, month, day;
    };
    // The clock is set before the launch that reads it. The app object lives only for this call,
    // so tests that need its later callbacks build their own. A failed ASSERT here returns from
    // this helper only, and the calling test goes on.
    void launchOn(Date date, int hour = 12) {
        setClock(date.year, date.month, date.day, hour);
        AppDelegate app;
        ASSERT_TRUE(launch(app));
    }
    // What a second process would read from the disk.
    static int savedInt(const std::string& dir, const char* key, int fallback) {
        // A store of its own sees only what was written out. A value still in the shared store's
        // memory comes back as `fallback`.
        KeyValueStore disk;
        disk.open(dir);
        return disk.getInt(key, fallback);
    }
};

// A new day is a later calendar date than any launch before: a year away counts, and a clock
// set back and forth pays no date twice.
TEST_F(AppDelegateTest, the_daily_reward_rolls_once_for_each_later_calendar_date) {
    struct Case {
        const char* what;
        std::vector<Date> launches;
        // Set after the first launch, so that whatever that launch does to the index does not
        // count.
        int indexBefore; // set after the first launch
        int indexAfter;  // after the last
    };
    // In the back and forth case the index starts at 1 on the 10th. The 12th pays (2), the 10th,
    // 12th and 11th are not later than the 12th and pay nothing, and the 13th pays (3). The same
    // day a year later has the same day of the year, so that number alone could not tell the two
    // apart. After index 5 the rewards start again at 0.
    const std::vector<Case> cases = {
        {"two launches on one day", {{2026, 3, 10}, {2026, 3, 10}}, 2, 2},
        {"a new day after days away", {{2026, 3, 10}, {2026, 3, 17}}, 2, 3},
        {"31 December to 1 January", {{2025, 12, 31}, {2026, 1, 1}}, 0, 1},
        {"the same day a year later", {{2025, 3, 10}, {2026, 3, 10}}, 3, 4},
        {"from index 5 back to 0", {{2026, 3, 10}, {2026, 3, 11}}, 5, 0},
        {"first new day from the default", {{2026, 3, 10}, {2026, 3, 11}}, -1, 0},
        {"the clock set back pays nothing", {{2026, 3, 10}, {2026, 3, 9}, {2026, 3, 1}}, 1, 1},
        {"back and forth pays each date once",
         {{2026, 3, 10}, {2026, 3, 12}, {2026, 3, 10}, {2026, 3, 12}, {2026, 3, 11}, {2026, 3, 13}},
         1, 3},
        {"a year back is not a new day", {{2026, 3, 10}, {2025, 3, 10}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's position in the vector names its folder. This works only while the loop takes
        // `c` by reference, as a copy would have an address outside the vector.
        const std::string folder = dataDir() + "/" + std::to_string(&c - cases.data());
        KeyValueStore::shared().close();
        KeyValueStore::shared().open(folder);
        // Destroyed after the store has moved, so that the next use of the manager starts on the
        // new folder and keeps nothing from the case before.
        UserDataManager::destroyInstance();
        launchOn(c.launches.front());
        data()->setDailyRewardIndex(c.indexBefore);
        // Cleared so that a flag found set at the end can only come from the later launches.
        data()->setIsDailyRewardValide(false);
        // The first launch is at 12, odd ones after it at 9 and even ones at 20. Two launches on
        // one day therefore go from 12 back to 9, and only the date may decide.
        for (size_t n = 1; n < c.launches.size(); ++n)
            launchOn(c.launches[n], n % 2 ? 9 : 20);
        EXPECT_EQ(data()->getLaunchCount(), int(c.launches.size()));
        EXPECT_EQ(data()->getDailyRewardIndex(), c.indexAfter);
        // Holds as long as no case rolls the index all the way round to where it began.
        EXPECT_EQ(data()->getIsDailyRewardValide(), c.indexAfter != c.indexBefore);
        // This key follows the last launch even when the clock went back, unlike the latest date,
        // which only moves forward.
        EXPECT_EQ(savedInt(folder, "cur_day", -1), Clock::calendarTime().tm_yday)
            << "the day of the year of the last launch";
    }
}

// A save from before the latest date was kept holds only "cur_day": it still decides the first
// launch, and the date is kept from then on.
TEST_F(AppDelegateTest, a_save_with_only_the_day_of_the_year_still_rolls_on_a_new_day) {
    for (const bool sameDay : {true, false}) {
        SCOPED_TRACE(sameDay);
        const std::string folder = dataDir() + (sameDay ? "/same" : "/next");
        KeyValueStore::shared().close();
        KeyValueStore::shared().open(folder);
        // The day of the year counts from 0: 31 + 28 + 9 = 68.
        KeyValueStore::shared().setInt("cur_day", 68); // 10 March 2026
        KeyValueStore::shared().setInt("daily_reward_index", 2);
        KeyValueStore::shared().setBool("is_daily_reward_valide", false);
        UserDataManager::destroyInstance();
        launchOn({2026, 3, sameDay ? 10 : 11});
        // The fallback of -9 matches neither expected value, so a missing key fails too.
        EXPECT_EQ(savedInt(folder, "daily_reward_index", -9), sameDay ? 2 : 3);
        // The date is kept as year * 10000 + month * 100 + day, so a later date is always a larger
        // number.
        EXPECT_EQ(savedInt(folder, "latest_launch_date", 0), sameDay ? 20260310 : 20260311);
    }
}

TEST_F(AppDelegateTest, the_first_launch_counts_itself_finds_no_new_day_and_flushes) {
    launchOn({2026, 3, 10});
    EXPECT_EQ(data()->getLaunchCount(), 1);
    // With no earlier launch to compare with, the index keeps its default of -1.
    EXPECT_EQ(data()->getDailyRewardIndex(), -1);
    EXPECT_EQ(savedInt(dataDir(), "launch_count_v_201", 0), 1);
    EXPECT_EQ(savedInt(dataDir(), "cur_day", -1), 68);
}

TEST_F(AppDelegateTest, the_view_is_set_up_and_the_splash_runs_first) {
    launchOn({2026, 3, 10});
    Stage& stage = Stage::instance();
    EXPECT_TRUE(stage.hasView());
    EXPECT_EQ(stage.getViewTitle(), "Vantaflux");
    EXPECT_EQ(stage.getWinSize().width, 768);
    EXPECT_EQ(stage.getWinSize().height, 1136);
    EXPECT_FLOAT_EQ(stage.getAnimationInterval(), 1.0f / 60);
    frames(1);
    EXPECT_NE(findScreen("LauchLayer"), nullptr);
}

TEST_F(AppDelegateTest, an_existing_view_is_kept) {
    // Created before the launch, which has to find it and leave it alone. Otherwise the title
    // would be the game's own.
    Stage::instance().createView("host view");
    launchOn({2026, 3, 10});
    EXPECT_EQ(Stage::instance().getViewTitle(), "host view");
}

TEST_F(AppDelegateTest, background_stops_the_frame_loop_and_foreground_starts_it) {
    setClock(2026, 3, 10);
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    app.applicationDidEnterBackground();
    EXPECT_FALSE(Stage::instance().isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(Stage::instance().isAnimating());
}

TEST_F(AppDelegateTest, quitting_writes_what_was_set_since_the_last_flush) {
    setClock(2026, 3, 10);
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    data()->setIsBackgroundMusicOn(false);
    // Nothing flushes between these calls and the quit. The fallbacks read below, 0 and true, are
    // the opposite of what was set, so an unwritten value shows.
    data()->setUserCoinCounts(42);
    app.applicationWillTerminate();
    EXPECT_EQ(savedInt(dataDir(), "user_coin_counts", 0), 42);
    KeyValueStore disk;
    disk.open(dataDir());
    EXPECT_FALSE(disk.getBool("background_music", true));
}

TEST_F(AppDelegateTest, a_launch_count_at_the_top_of_the_range_does_not_overflow) {
    // One more would overflow a signed int, which is undefined behaviour. The count stays where it
    // is, and one log line names the key.
    data()->setLaunchCount(INT_MAX);
    LogCapture log;
    launchOn({2026, 3, 10});
    EXPECT_EQ(data()->getLaunchCount(), INT_MAX);
    EXPECT_EQ(log.count("launch_count_v_201"), 1u);
}

// A window prepares these while the splash is up; one missing is a hitch when its screen shows.
TEST_F(AppDelegateTest, the_pictures_prepared_ahead_are_every_picture_of_the_language_in_use_atlases_by_their_picture) {
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        setLanguageOverride(chinese);
        const std::vector<std::string> pictures = AppDelegate().laterPictures();
        const auto has = [&](const std::string& name) {
            return std::find(pictures.begin(), pictures.end(), name) != pictures.end();
        };
        for (const std::string& name : pictures) {
            // For a name without a dot, rfind gives npos and adding 1 wraps to 0, so the whole
            // name is taken as the kind and fails the check.
            const std::string kind = name.substr(name.rfind('.') + 1);
            EXPECT_TRUE(kind == "png" || kind == "jpg") << name;
            EXPECT_FALSE(FileSystem::instance().fullPath(name).empty()) << name;
        }
        const std::string own = chinese ? "_cn" : "_en", other = chinese ? "_en" : "_cn";
        for (const std::string& atlas : {"Images/Public/public", "Images/Options/options", "Images/GameScene/game_scene"}) {
            EXPECT_TRUE(has(atlas + own + ".png")) << atlas;
            EXPECT_FALSE(has(atlas + other + ".png")) << atlas;
        }
        EXPECT_TRUE(has("Images/GameScene/enemies.png"));
        EXPECT_TRUE(has("Images/HomeScene/home_bg.jpg"));
        // The red packet's picture is listed for Chinese only.
        EXPECT_EQ(has("Images/HomeScene/red_packet.png"), chinese);
    }
    // The override outlives the test, so it is taken back for those that follow.
    setLanguageOverride(std::nullopt);
}

} // namespace
} // namespace vf::test
