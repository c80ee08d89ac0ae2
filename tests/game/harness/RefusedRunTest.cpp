// A run the program refuses before it starts has not started: the data folder it names is not
// made, and a folder that is there keeps its save byte for byte, with no lock left in it. A run
// at the edge of what it takes does start and saves.
#include "tests/game/harness/ProgramRun.h"

#include <map>

namespace {

using harness_test::freshFolder;
using harness_test::runProgram;

// Each file of the folder and what it holds.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

TEST(RefusedRunTest, a_refused_run_makes_no_data_folder_and_leaves_a_save_alone) {
    const std::filesystem::path scratch = freshFolder();
    const std::string badTape = (scratch / "bad.tape").string();
    std::ofstream(badTape) << "vantaflux-tape 2\nwindow 63 1136\nend 1\n";
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--headless", "--window", "63x1136"}, 2},
        {{"--headless", "--round", "--fighter", "8"}, 2},
        {{"--headless", "--seconds", "0"}, 2},
        {{"--bogus"}, 2},
        {{"--replay", badTape}, 1},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const std::filesystem::path absent = scratch / "absent";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", absent.string()});
        harness_test::ProgramRun r = runProgram(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_FALSE(std::filesystem::exists(absent)) << "the folder was made";

        // A folder holding a save: the same file afterwards, no backup, no lock.
        const std::filesystem::path present = scratch / "present";
        std::filesystem::create_directories(present);
        args = c.args;
        args.insert(args.end(), {"--data-dir", present.string(), "--seconds", "0.05"});
        if (c.code == 1) args.resize(args.size() - 2); // a replay takes no --seconds
        ASSERT_EQ(runProgram({"--headless", "--seconds", "0.05", "--data-dir", present.string()}).code, 0);
        const std::map<std::string, std::string> before = filesIn(present);
        ASSERT_TRUE(before.count("vantaflux.save"));
        r = runProgram(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(filesIn(present), before) << "a file was written, made or removed";
        std::filesystem::remove_all(present);
    }
    // At the edge of what it takes, the run starts and saves.
    const std::filesystem::path edge = scratch / "edge";
    const harness_test::ProgramRun r =
        runProgram({"--headless", "--window", "64x16384", "--round", "--fighter", "7", "--seconds", "0.05",
                    "--data-dir", edge.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(edge / "vantaflux.save"));
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

} // namespace
