// The one session set-up of the fixture, the bench and the headless run, and what its end undoes.
#include "engine/backend/headless/HeadlessSession.h"

#include "engine/core/Stage.h"
#include "engine/services/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "engine/services/ProcessReset.h"
#include "engine/services/Random.h"
#include "engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vf {
namespace {

// Sessions change state of the whole process, and TearDown runs even when an ASSERT ends a test
// early, so the next test starts from a reset process with no language override.
class HeadlessSessionTest : public ::testing::Test {
  protected:
    void TearDown() override {
        resetProcess();
        setLanguageOverride(std::nullopt);
    }
};

TEST_F(HeadlessSessionTest, a_temporary_session_sets_up_its_own_folder_and_its_end_leaves_nothing) {
    setLanguageOverride(std::nullopt);
    // Leaves frames on the counter, so the zero found inside the session shows that its reset ran.
    for (int i = 0; i < 3; ++i) Stage::instance().frame(1.0f / 60); // what an earlier session left
    SessionSetup setup;
    setup.window = {640, 960};
    setup.clockStart = 1000;
    setup.seed = 7;
    setup.chinese = true;
    setup.temporaryDataPrefix = "vfsession";
    std::string folder;
    {
        HeadlessSession session(setup);
        ASSERT_TRUE(session.ready());
        EXPECT_EQ(Stage::instance().getFrameCount(), 0u) << "the process was reset first";
        folder = session.dataDir();
        EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::path(temporaryFolderBase()));
        EXPECT_EQ(KeyValueStore::shared().directory(), folder);
        EXPECT_TRUE(deviceLanguageIsChinese());
        EXPECT_EQ(Stage::instance().getFrameSize(), Size(640, 960));
        EXPECT_TRUE(Clock::isVirtual());
        EXPECT_DOUBLE_EQ(Clock::now(), 1000);
        // Seeding again with 7 and drawing must repeat this number, which holds only if it was the
        // first one drawn from that seed.
        const long first = randomInt();
        randomSeed(7);
        EXPECT_EQ(randomInt(), first) << "seeded with the setup's seed";
        // Half a simulated second gives 30 frames of 1/60 each.
        session.run(0.5, {});
        EXPECT_EQ(session.frames(), 30u);
        EXPECT_DOUBLE_EQ(session.simSeconds(), 0.5);
    }
    // Checked after the block because the session's destructor does the clean-up.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(KeyValueStore::shared().isOpen());
    EXPECT_FALSE(Clock::isVirtual());
    EXPECT_EQ(Stage::instance().getRunningScene(), nullptr);
}

// The program's run: its start-up opened the store on the data folder, which the session keeps.
TEST_F(HeadlessSessionTest, a_session_on_the_callers_store_keeps_it_and_the_language) {
    const std::string folder = makeTemporaryFolder("vfsession-own");
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(KeyValueStore::shared().open(folder));
    KeyValueStore::shared().setInt("kept", 3);
    setLanguageOverride(true);
    SessionSetup setup;
    // The store opened above has to survive the session's start, so the reset is left out. No data
    // prefix is given either, so the session makes no folder and dataDir is empty.
    setup.resetFirst = false;
    {
        auto session = HeadlessSession::make(setup);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->dataDir(), "");
        EXPECT_EQ(KeyValueStore::shared().directory(), folder);
        EXPECT_EQ(KeyValueStore::shared().getInt("kept", 0), 3);
        // Ended by hand so the language can be checked while the object still exists; its
        // destructor runs later, at the close of the block.
        session->end();
        EXPECT_TRUE(deviceLanguageIsChinese()) << "the session did not set the language";
    }
    EXPECT_TRUE(std::filesystem::exists(folder));
    std::filesystem::remove_all(folder);
}

TEST_F(HeadlessSessionTest, no_session_when_its_folder_cannot_be_made) {
    SessionSetup setup;
    // The slash puts the new folder inside one that does not exist, so making it fails, and make
    // answers with null.
    setup.temporaryDataPrefix = "no-such-folder/vfsession";
    EXPECT_EQ(HeadlessSession::make(setup), nullptr);
}

} // namespace
} // namespace vf
