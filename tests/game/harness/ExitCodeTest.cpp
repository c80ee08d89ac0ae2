// What the program's exit code and its one line say about hostile arguments and outputs that
// cannot be written: the whole program, as a script would see it.
#include "tests/game/harness/ProgramRun.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

using harness_test::freshFolder;
using harness_test::runProgram;

// Gives the count as text, to be compared with "1". A message without its final line break would
// count as "0".
std::string lineCountOf(const std::string& text) {
    return std::to_string(std::count(text.begin(), text.end(), '\n'));
}

TEST(ExitCodeTest, each_hostile_argument_or_output_gets_its_code_and_one_line_naming_it) {
    const std::filesystem::path scratch = freshFolder();
    // Opening a pipe to read normally blocks until a writer comes, and none does here, so the
    // program has to refuse it by its kind instead of waiting on it.
    const std::string fifo = (scratch / "fifo.tape").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string badHash = (scratch / "bad-hash.tape").string();
    // The unnamed stream closes at the end of the statement, so the tape is complete on disk
    // before a run reads it. Its "zz" is not a number in any base up to 16.
    std::ofstream(badHash) << "vantaflux-tape 2\ncheck 60 zz\nend 1\n";
    const std::string shot = (scratch / "shot.png").string();
    const std::string run = "--seconds";
    // Code 2 stands for a refused option, code 1 for a file that could not be read or written.
    // /dev/full opens normally and fails only when data reaches it, while the missing folder fails
    // on opening, so both moments are covered. /dev/zero would never come to an end if read as a
    // tape.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string named; // what the one line of standard error names
    } cases[] = {
        {{"--headless", run, "0.05", "--screenshot", shot}, 0, ""},
        {{"--window", " 768x 1136"}, 2, "--window"},
        {{"--window", "+768x+1136"}, 2, "--window"},
        {{"--headless", "--seed", " 5"}, 2, "--seed"},
        {{"--headless", "--seed", "9223372036854775807"}, 2, "--seed"},
        {{"--headless", "--seconds", "0x10"}, 2, "--seconds"},
        {{"--headless", run, "0.05", "--record", "/dev/full"}, 1, "/dev/full"},
        {{"--headless", run, "0.05", "--screenshot", "/dev/full"}, 1, "/dev/full"},
        {{"--headless", run, "0.05", "--record", "/no/such/folder/a.tape"}, 1, "/no/such/folder/a.tape"},
        {{"--headless", run, "0.05", "--screenshot", "/no/such/folder/a.png"}, 1, "/no/such/folder/a.png"},
        {{"--replay", fifo}, 1, "not a regular file"},
        {{"--replay", "/dev/zero"}, 1, "not a regular file"},
        {{"--replay", badHash}, 1, "bad checksum"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const harness_test::ProgramRun r = runProgram(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        // The successful row names nothing, and its standard error is left unchecked.
        if (c.code == 0) continue;
        EXPECT_EQ(lineCountOf(r.err), "1") << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    // Only the first row writes this picture, so it shows that the run did its work as well as
    // returning 0.
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

TEST(ExitCodeTest, a_report_that_cannot_be_written_fails_the_run) {
    const std::filesystem::path scratch = freshFolder();
    // Built by hand because runProgram collects standard output through a pipe, and here that
    // stream has to be /dev/full. Standard error goes to a file, to be read after the run.
    const std::string command = harness_test::quoted(VF_PROGRAM) + " --headless --seconds 0.05 --report json --data-dir " +
                                harness_test::quoted((scratch / "data").string()) + " >/dev/full 2>" +
                                harness_test::quoted((scratch / "err").string());
    const int status = std::system(command.c_str());
    // An end by signal becomes -1, so a crash cannot pass for the expected code 1.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    std::ifstream err(scratch / "err");
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot write the report to standard output"), std::string::npos) << text;
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

} // namespace
