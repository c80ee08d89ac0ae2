// The program and its data folder: inspection leaves every file as it was, something other than
// a folder in its place is a bad option, and one game at a time plays on a folder.
#include "engine/services/FolderLock.h"
#include "engine/services/KeyValueStore.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/game/harness/ProgramRun.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using harness_test::runProgram;

// Every file below the folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    // The full path is the key, so comparing two snapshots notices a file added, removed or
    // changed. Folders, even new empty ones, are not recorded.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = vf::test::readAll(entry.path().string());
    return files;
}

// Counts newline characters, so a last line that lacks its newline is not counted: "a\nb" gives 1.
long linesOf(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

TEST(DataFolderTest, inspection_leaves_a_damaged_folder_byte_for_byte) {
    vf::test::TempDir folder;
    // This text goes to disk without sealLines, unlike the backup below. The space after \x02
    // matters to the compiler: a letter from a to f in its place would be read as another hex
    // digit.
    const std::string damaged = "user_coin_counts=12\x01\x02 cut sh";
    vf::test::writeAll(folder.file(vf::KeyValueStore::kFileName), damaged);
    // The backup holds 4321 where the damaged file says 12, so the printed value tells which of
    // the two was read.
    vf::test::writeAll(folder.file("vantaflux.save.bak"),
                       vf::KeyValueStore::sealLines({{"user_coin_counts", "4321"}}));
    // Taken once, before the first run, so a change made under one option also fails the
    // comparison after the later ones.
    const auto before = snapshot(folder.path());
    for (const char* option : {"--print-saved", "--check-assets", "--help", "--version"}) {
        SCOPED_TRACE(option);
        const auto run = runProgram({option, "--data-dir", folder.path()});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(snapshot(folder.path()), before);
        if (std::string(option) == "--print-saved") {
            EXPECT_NE(run.out.find("user_coin_counts=4321\n"), std::string::npos) << run.out;
            EXPECT_NE(run.err.find("damaged"), std::string::npos) << "reported, not moved";
        }
    }
}

TEST(DataFolderTest, a_file_in_the_data_folders_place_is_a_bad_option) {
    vf::test::TempDir folder;
    const std::string file = folder.file("saves");
    vf::test::writeAll(file, "not a folder");
    for (const char* option : {"--headless", "--print-saved", "--check-assets"}) {
        SCOPED_TRACE(option);
        const auto run = runProgram({option, "--data-dir", file});
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(linesOf(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
        EXPECT_EQ(vf::test::readAll(file), "not a folder");
    }
}

TEST(DataFolderTest, a_second_game_on_a_folder_says_it_is_running_and_exits_1) {
    vf::test::TempDir folder;
    const std::vector<std::string> play = {"--headless", "--seconds",  "2",          "--seed",
                                           "3",          "--data-dir", folder.path()};
    {
        // Lives until the end of this block. The same play arguments are refused while it holds
        // the folder and must work right after the block, so the last run also checks that
        // destroying the lock frees the folder.
        vf::FolderLock first;
        ASSERT_EQ(first.acquire(folder.path()), vf::FolderLock::Result::Locked);
        // The windowed game says it too, before it looks for a display.
        for (const auto& args : {play, std::vector<std::string>{"--data-dir", folder.path()}}) {
            SCOPED_TRACE(args.front());
            const auto second = runProgram(args);
            EXPECT_EQ(second.code, 1);
            EXPECT_EQ(linesOf(second.err), 1) << second.err;
            EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
        }
        // This process took the lock but wrote no saves, so a save file here could only come from
        // one of the two refused runs.
        EXPECT_FALSE(vf::test::fileExists(folder.file(vf::KeyValueStore::kFileName)))
            << "the second game saved";
        // Inspection reads alongside a running game.
        EXPECT_EQ(runProgram({"--print-saved", "--data-dir", folder.path()}).code, 0);
    }
    EXPECT_EQ(runProgram(play).code, 0) << "the lock outlived its game";
}

// Whatever stands in the lock file's place, the game never runs unlocked beside another: it
// refuses to start with one line naming the file, and leaves the thing where it is.
TEST(DataFolderTest, a_lock_file_that_cannot_be_taken_refuses_the_game_with_one_line) {
    namespace fs = std::filesystem;
    // make puts the obstacle at lockPath, and said is the part of problem() that tells its kind.
    // make is a plain function pointer, so the lambdas in the table cannot capture anything; what
    // they need comes as arguments.
    struct BadLock {
        const char* what;
        void (*make)(const std::string& lockPath, const std::string& folder);
        const char* said;
    };
    const std::vector<BadLock> cases = {
        {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); },
         "is a folder"},
        {"a link to a file",
         [](const std::string& p, const std::string& folder) {
             vf::test::writeAll(folder + "/elsewhere", "x");
             fs::create_symlink(folder + "/elsewhere", p);
         },
         "is a symbolic link"},
        {"a dangling link",
         [](const std::string& p, const std::string& folder) {
             fs::create_symlink(folder + "/nowhere", p);
         },
         "is a symbolic link"},
        {"a named pipe", [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0644); },
         "is a named pipe"},
    };
    for (const BadLock& c : cases) {
        SCOPED_TRACE(c.what);
        vf::test::TempDir folder;
        const std::string lockPath = folder.file(vf::FolderLock::kFileName);
        c.make(lockPath, folder.path());
        // The obstacle is met twice, first by FolderLock in this process and then by the whole
        // program, whose one line has to name the path.
        vf::FolderLock lock;
        EXPECT_EQ(lock.acquire(folder.path()), vf::FolderLock::Result::Refused);
        EXPECT_NE(lock.problem().find(c.said), std::string::npos) << lock.problem();
        const auto run = runProgram({"--headless", "--seconds", "1", "--data-dir", folder.path()});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(linesOf(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(lockPath), std::string::npos) << run.err;
        EXPECT_FALSE(vf::test::fileExists(folder.file(vf::KeyValueStore::kFileName)))
            << "the game ran unlocked";
        // symlink_status looks at the entry itself. A plain exists follows links and would report
        // the dangling one as missing although it is still there.
        EXPECT_TRUE(fs::exists(fs::symlink_status(lockPath))) << "left where it was";
    }
    // A file the player may not open (root opens anything, so only for others).
    if (::geteuid() != 0) {
        vf::test::TempDir folder;
        const std::string lockPath = folder.file(vf::FolderLock::kFileName);
        vf::test::writeAll(lockPath, "");
        fs::permissions(lockPath, fs::perms::none);
        vf::FolderLock lock;
        EXPECT_EQ(lock.acquire(folder.path()), vf::FolderLock::Result::Refused);
        EXPECT_NE(lock.problem().find("cannot be opened"), std::string::npos) << lock.problem();
    }
}

TEST(DataFolderTest, a_lock_on_a_folder_that_does_not_exist_makes_it_and_holds) {
    vf::test::TempDir root;
    // The second path needs its missing parents made as well, and the third ends in a slash.
    for (const std::string& folder : {root.file("a"), root.file("b/c/d"), root.file("e/")}) {
        SCOPED_TRACE(folder);
        vf::FolderLock first;
        ASSERT_EQ(first.acquire(folder), vf::FolderLock::Result::Locked) << first.problem();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        // Both locks live in one process, so the exclusion has to work between objects, not just
        // between processes.
        vf::FolderLock second;
        EXPECT_EQ(second.acquire(folder), vf::FolderLock::Result::HeldElsewhere);
        first.release();
        EXPECT_EQ(second.acquire(folder), vf::FolderLock::Result::Locked);
    }
}

TEST(DataFolderTest, a_crashed_game_leaves_no_lock_behind) {
    vf::test::TempDir folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL ends the child with no destructor run, so the lock can only go away with the
        // process itself. _exit skips clean-up too, which keeps the forked copy of the test from
        // running the parent's exit handlers.
        vf::FolderLock lock;
        if (lock.acquire(folder.path()) != vf::FolderLock::Result::Locked) ::_exit(3);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    // The child must be gone before the next acquire, or it could still hold the lock. Exit code 3
    // (no lock) or 4 (outlived the kill) is not a death by signal and fails the check below.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not lock: " << WEXITSTATUS(status);
    vf::FolderLock next;
    EXPECT_EQ(next.acquire(folder.path()), vf::FolderLock::Result::Locked);
}

} // namespace
