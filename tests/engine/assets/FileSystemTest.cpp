/*
 * Checks how FileSystem turns an asset name into a path and reads it, using two small roots in a
 * temporary folder. The roots are tried in order, resolved names are remembered until the roots
 * change, and a hook may wait for a file that is still empty. The tests share the process's one
 * FileSystem, so the fixture sets its roots before and clears them after each test.
 */
#include "engine/assets/FileSystem.h"

#include "engine/services/Log.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

using test::writeAll;

class FileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(temp.file("first/Images"));
        std::filesystem::create_directories(temp.file("second/Images"));
        writeAll(temp.file("first/Images/both.png"), "first");
        writeAll(temp.file("second/Images/both.png"), "second");
        // Seven bytes, two of them outside plain text, so the limit test can ask for exactly 7 and
        // then for 6.
        writeAll(temp.file("second/only.txt"), "text\n\x01\xff");
        writeAll(temp.file("secret.txt"), "outside");
        // The second root ends in a slash, yet the paths expected below hold a single one.
        files.setSearchPaths({temp.file("first"), temp.file("second") + "/"});
        resetLogOnce();
    }
    void TearDown() override {
        files.setSearchPaths({});
        // A test's hook captures its local variables by reference, so it must not outlive the
        // test.
        files.setArrivalWait(nullptr);
    }

    test::TempDir temp;
    FileSystem& files = FileSystem::instance();
};

TEST_F(FileSystemTest, names_resolve_through_the_roots_in_order) {
    EXPECT_EQ(files.fullPath("Images/both.png"), temp.file("first/Images/both.png"));
    EXPECT_EQ(files.fullPath("only.txt"), temp.file("second/only.txt"));
    EXPECT_EQ(files.fullPath("missing.png"), "");
    EXPECT_FALSE(files.exists("missing.png"));
    EXPECT_FALSE(files.exists("Images")); // folders are not assets
    // The flag puts this root in front. Images/both.png was already resolved to the first root, so
    // that remembered answer has to go too.
    files.addSearchPath(temp.file("second"), true);
    EXPECT_EQ(files.fullPath("Images/both.png"), temp.file("second/Images/both.png"));
    EXPECT_EQ(files.assetName(temp.file("second/Images/both.png")), "Images/both.png");
    EXPECT_EQ(files.assetName("/elsewhere/x.png"), "/elsewhere/x.png");
}

TEST_F(FileSystemTest, reads_text_whole_within_its_limit) {
    EXPECT_EQ(files.readText("only.txt", 7), std::string("text\n\x01\xff"));
    std::string problem;
    EXPECT_FALSE(files.readText("only.txt", 6, &problem));
    EXPECT_EQ(problem, "larger than the limit");
    EXPECT_FALSE(files.readText("missing.txt", 7, &problem));
    EXPECT_EQ(problem, "not found");
}

// The browser announces a later screen's files empty and fills them in when they arrive: every
// hand-out of such a file, a remembered one too, waits first, so a reader never sees it empty.
TEST_F(FileSystemTest, a_file_on_its_way_is_waited_for_before_it_is_read) {
    writeAll(temp.file("second/late.plist"), "");
    std::vector<std::string> waited;
    files.setArrivalWait([&](const std::string& path) {
        waited.push_back(path);
        writeAll(path, "<plist/>");
    });
    EXPECT_EQ(files.readText("late.plist", 64), std::string("<plist/>"));
    EXPECT_EQ(files.fullPath("late.plist"), temp.file("second/late.plist"));
    EXPECT_EQ(files.fullPath("missing.png"), "");
    // One wait for readText and one for fullPath, though the file is filled by then; the missing
    // name causes none.
    EXPECT_EQ(waited, (std::vector<std::string>{temp.file("second/late.plist"), temp.file("second/late.plist")}));
}

TEST_F(FileSystemTest, relative_names_cannot_escape_the_roots) {
    LogCapture log;
    for (const char* name : {"../secret.txt", "Images/../../secret.txt", "..", "./../secret.txt"}) {
        EXPECT_EQ(files.fullPath(name), "") << name;
        EXPECT_FALSE(files.readText(name, 64)) << name;
    }
    EXPECT_EQ(log.lines().size(), 4u); // each refused name once, though asked twice
    // The longest name is counted because ../secret.txt is also the tail of two others and would
    // match their lines.
    EXPECT_EQ(log.count("Images/../../secret.txt"), 1u);
    // Dots inside names are fine, and absolute names pass through when they exist.
    writeAll(temp.file("first/a..b.txt"), "x");
    EXPECT_NE(files.fullPath("a..b.txt"), "");
    EXPECT_EQ(files.fullPath(temp.file("secret.txt")), temp.file("secret.txt"));
    EXPECT_EQ(files.fullPath(temp.file("nothing.txt")), "");
}

TEST_F(FileSystemTest, changing_the_roots_forgets_resolved_names) {
    EXPECT_EQ(files.readText("Images/both.png", 64), std::string("first"));
    files.setSearchPaths({temp.file("second")});
    EXPECT_EQ(files.readText("Images/both.png", 64), std::string("second"));
}

TEST_F(FileSystemTest, default_asset_root_is_the_environments_folder_or_none) {
    const char* old = std::getenv("VANTAFLUX_ASSETS");
    // A later setenv may overwrite the text getenv pointed to, so it is copied first; afterwards
    // old only tells whether the variable was set.
    std::string saved = old ? old : "";
    ::setenv("VANTAFLUX_ASSETS", temp.file("first").c_str(), 1);
    EXPECT_EQ(FileSystem::defaultAssetRoot(), temp.file("first"));
    ::setenv("VANTAFLUX_ASSETS", temp.file("no_such_folder").c_str(), 1);
    EXPECT_EQ(FileSystem::defaultAssetRoot(), "");
    if (old) {
        ::setenv("VANTAFLUX_ASSETS", saved.c_str(), 1);
    } else {
        ::unsetenv("VANTAFLUX_ASSETS");
    }
}

} // namespace
} // namespace vf
