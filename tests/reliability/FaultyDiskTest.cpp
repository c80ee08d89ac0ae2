// The disk failing under the running game. Every file operation of the flush path, failed in
// turn with no space, an I/O error or a refused permission: the flush reports one line naming
// the file and the error, the file on disk stays byte for byte, the game keeps its values and
// goes on. A data folder that cannot be written or made gives one line and a game that plays
// and saves nothing.
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/app/AppDelegate.h"
#include "game/data/UserDataManager.h"
#include "game/harness/RoundWatcher.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/reliability/RunProgram.h"
#include "tests/support/GameTest.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

class FaultyDiskTest : public vf::test::GameTest {};

TEST_F(FaultyDiskTest, each_failing_step_of_a_flush_keeps_the_old_file_and_the_values_in_play) {
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    advance(3.0);
    ASSERT_NE(findScreen("HomeScene"), nullptr);
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    const std::string mainPath = store.filePath();
    vf::FaultyFileOps faults(0, EIO, false, &vf::PosixFileOps::instance());
    store.setFileOps(&faults);
    UserDataManager* data = UserDataManager::getInstance();

    // How many operations a flush takes once a good file and its backup exist.
    data->setUserCoinCounts(data->getUserCoinCounts() + 1);
    data->archiveUserData();
    data->setUserCoinCounts(data->getUserCoinCounts() + 1);
    faults.resetCount();
    data->archiveUserData();
    const int steps = faults.operations();
    ASSERT_GE(steps, 8) << "a flush writes a backup and a new file, each synced and renamed";

    for (int error : {ENOSPC, EIO, EACCES}) {
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(std::string(std::strerror(error)) + " at operation " + std::to_string(k));
            const std::string before = vf::test::readAll(mainPath);
            const int coins = data->getUserCoinCounts() + 7;
            data->setUserCoinCounts(coins);
            faults.resetCount();
            faults.arm(k, error);
            vf::LogCapture log;
            data->archiveUserData();
            EXPECT_EQ(faults.failures(), 1);
            faults.arm(0, EIO);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(mainPath), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find(std::strerror(error)), std::string::npos) << log.lines()[0];
            EXPECT_EQ(vf::test::readAll(mainPath), before);
            EXPECT_EQ(data->getUserCoinCounts(), coins);
            // Saved once the disk works; the next failure is news and logged again.
            data->archiveUserData();
            EXPECT_FALSE(vf::KeyValueStore::shared().cannotSave());
            advance(0.2);
            EXPECT_NE(findScreen("HomeScene"), nullptr);
        }
    }

    // The disk works again: the next flush saves what the game holds.
    const int coins = data->getUserCoinCounts();
    data->archiveUserData();
    vf::KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dataDir()));
    EXPECT_EQ(reopened.getInt("user_coin_counts", 0), coins);
    EXPECT_TRUE(vf::test::damagedFiles(dataDir()).empty());
}

TEST_F(FaultyDiskTest, a_full_disk_during_a_round_leaves_the_file_and_the_round_goes_on) {
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    advance(1.0);
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    const std::string before = vf::test::readAll(store.filePath());
    vf::FaultyFileOps full(1, ENOSPC, true, &vf::PosixFileOps::instance());
    store.setFileOps(&full);
    vf::LogCapture log;
    startRoundDirectly(0);
    advance(8.0);
    EXPECT_NE(findScreen("FightLayer"), nullptr);
    UserDataManager* data = UserDataManager::getInstance();
    data->setUserCoinCounts(data->getUserCoinCounts() + 100);
    data->archiveUserData();
    advance(1.0);
    EXPECT_NE(findScreen("FightLayer"), nullptr);
    EXPECT_GE(log.count("cannot save"), 1u);
    for (const std::string& line : log.lines()) {
        if (line.find("cannot save") != std::string::npos) {
            EXPECT_NE(line.find(std::strerror(ENOSPC)), std::string::npos) << line;
        }
    }
    EXPECT_EQ(vf::test::readAll(store.filePath()), before);
}

// Run as root, permissions do not stop writes; /proc refuses new files to everyone.
TEST(FaultyDiskProgramTest, unusable_data_folder_gives_one_line_and_a_round_that_saves_nothing) {
    vf::test::TempDir temp;
    vf::test::writeAll(temp.file("file"), "not a folder");
    struct Folder {
        std::string path;
        const char* why;
    };
    for (const Folder& folder : {Folder{"/proc", "cannot write in the data folder"},
                                 Folder{temp.file("file") + "/data", "cannot use the data folder"}}) {
        SCOPED_TRACE(folder.path);
        const vf::test::ProgramRun run = vf::test::runProgram(
            {"--headless", "--round", "--seconds", "8", "--seed", "3", "--data-dir", folder.path, "--report", "json"});
        // The round is played, but a run that saved nothing did not do its job.
        ASSERT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.errLinesWith("vantaflux: the run saved nothing"), 1) << run.err;
        EXPECT_EQ(run.errLinesWith(folder.why), 1) << run.err;
        EXPECT_EQ(run.errLinesWith(folder.path), 1) << run.err;
        EXPECT_NE(run.out.find("\"FightLayer\""), std::string::npos) << run.out;
    }
    EXPECT_EQ(vf::test::readAll(temp.file("file")), "not a folder");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

} // namespace
