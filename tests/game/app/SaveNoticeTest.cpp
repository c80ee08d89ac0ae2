// What the player is told about the saves, on the screen and in the player's language: a file
// set aside as damaged (and what the game went on from), or saving that is impossible. Each
// notice shows once, fades by itself and takes no touches; a hand-edited file tells nothing.
#include "game/app/SaveNotice.h"

#include "engine/core/Sprite.h"
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "game/app/AppDelegate.h"
#include "game/app/HomeScene.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/game/data/GameDataTest.h"

#include <cerrno>
#include <vector>

namespace vf::test {
namespace {

// The notices are pictures, so the tests know them by frame name; the same names are expected in
// both languages.
constexpr const char* kBackupNotice = "notice_save_damaged_backup.png";
constexpr const char* kFreshNotice = "notice_save_damaged_fresh.png";
constexpr const char* kCannotSaveNotice = "notice_save_impossible.png";

class SaveNoticeTest : public GameDataTest {
  protected:
    // The store is shared and outlives the test, while the file operations given to it are locals
    // of the test bodies and already gone here. The pointer is dropped before the base class
    // cleans up.
    void TearDown() override {
        KeyValueStore::shared().setFileOps(nullptr);
        setLanguageOverride(std::nullopt);
        GameDataTest::TearDown();
    }
    // The store opened on `folder` as a new process would, then the launch, then the home scene.
    void launchOn(const std::string& folder) {
        // The store is opened on the folder first. Destroying the data manager then makes the
        // launch build a new one, which reads from that folder instead of keeping the values of
        // the previous launch.
        KeyValueStore::shared().open(folder);
        UserDataManager::destroyInstance();
        AppDelegate app;
        ASSERT_TRUE(launch(app));
        advance(2.0); // the splash hands over to the home scene
        ASSERT_NE(findScreen("HomeScene"), nullptr);
    }
    std::vector<std::string> noticesShown() const {
        // The result follows the order of this list and not the order on screen, so comparisons
        // with it are stable.
        std::vector<std::string> shown;
        for (const char* frame : {kBackupNotice, kFreshNotice, kCannotSaveNotice})
            if (findBySpriteFrame(frame)) shown.push_back(frame);
        return shown;
    }
    std::string saveFile() const { return dataDir() + "/" + KeyValueStore::kFileName; }
};

TEST_F(SaveNoticeTest, the_home_scene_tells_once_what_happened_to_the_saves) {
    const std::string garbage = "\x01\x02 not a save \xff\n";
    const std::string good = KeyValueStore::sealLines({{"user_coin_counts", "777"}});
    std::string edited = good;
    // Only the first digit changes: 777 becomes 977 under the seal made for 777. The file is still
    // readable text, and the table below expects no notice for it.
    edited[edited.find("777")] = '9';
    struct Case {
        const char* what;
        std::string main, backup; // empty: no such file
        std::vector<std::string> shown;
    };
    // A good backup decides which notice a damaged file brings. Cutting the good file in half
    // counts as damage just as the garbage does.
    const std::vector<Case> cases = {
        {"a good file", good, "", {}},
        {"a file edited by hand", edited, "", {}},
        {"a damaged file and a good backup", garbage, good, {kBackupNotice}},
        {"a damaged file and no backup", garbage, "", {kFreshNotice}},
        {"a cut file and no backup", good.substr(0, good.size() / 2), "", {kFreshNotice}},
    };
    for (bool chinese : {false, true}) {
        setLanguageOverride(chinese);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (chinese ? " (zh)" : " (en)"));
            // A new folder for each case, so a backup written for one cannot rescue the damaged
            // file of the next.
            TempDir folder;
            writeAll(folder.file(KeyValueStore::kFileName), c.main);
            if (!c.backup.empty()) writeAll(folder.file("vantaflux.save.bak"), c.backup);
            launchOn(folder.path());
            EXPECT_EQ(noticesShown(), c.shown);
            advance(SaveNotice::kShownSeconds + 1);
            EXPECT_TRUE(noticesShown().empty()) << "the notice stays";
            // A second home scene in the same process: the notice was used up by the first one and
            // must not come back.
            runScene(HomeScene::createScene());
            EXPECT_TRUE(noticesShown().empty()) << "told twice";
        }
    }
}

TEST_F(SaveNoticeTest, a_folder_that_cannot_exist_tells_that_nothing_is_saved) {
    // A plain file stands where the path needs a folder, so the folder for the saves cannot be
    // created.
    writeAll(dataDir() + "/plain", "a file, not a folder");
    launchOn(dataDir() + "/plain/saves");
    EXPECT_EQ(noticesShown(), std::vector<std::string>{kCannotSaveNotice});
}

TEST_F(SaveNoticeTest, a_read_only_folder_tells_that_nothing_is_saved_and_still_gives_the_saves) {
    TempDir folder;
    const std::string good = KeyValueStore::sealLines({{"user_coin_counts", "777"}});
    writeAll(folder.file(KeyValueStore::kFileName), good);
    ReadOnlyFolder readOnly(EROFS);
    KeyValueStore::shared().setFileOps(&readOnly);
    launchOn(folder.path());
    EXPECT_EQ(noticesShown(), std::vector<std::string>{kCannotSaveNotice});
    EXPECT_EQ(data()->getUserCoinCounts(), 777) << "the saves are still read";
    // The file must be unchanged to the byte: a failed attempt to save may not cost the player the
    // old one.
    EXPECT_EQ(readAll(folder.file(KeyValueStore::kFileName)), good);
}

TEST_F(SaveNoticeTest, a_disk_that_fills_up_in_play_is_told_once_on_the_screen_shown) {
    launchOn(dataDir());
    advance(SaveNotice::kShownSeconds + 1);
    ASSERT_TRUE(noticesShown().empty());
    // The disk fills up only now, after a launch that showed no notice, so the notice has to
    // appear on a scene that is already open.
    FaultyFileOps full(1, ENOSPC, true);
    KeyValueStore::shared().setFileOps(&full);
    for (int save = 0; save < 3; ++save) {
        // A different count each time gives every save something new to write.
        data()->setUserCoinCounts(100 + save);
        data()->archiveUserData();
        frames(1);
        EXPECT_EQ(noticesShown().size(), 1u) << "one notice, however many saves fail";
    }
    EXPECT_EQ(noticesShown(), std::vector<std::string>{kCannotSaveNotice});
    advance(SaveNotice::kShownSeconds + 1);
    // The first notice has faded by now, so a second one could not hide behind it: another failed
    // save must stay silent.
    data()->setUserCoinCounts(1);
    data()->archiveUserData();
    frames(1);
    EXPECT_TRUE(noticesShown().empty()) << "told twice";
}

} // namespace
} // namespace vf::test
