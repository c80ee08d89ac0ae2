// What the program's exit code and its one line say about hostile arguments and outputs that
// cannot be written: the whole program, as a script would see it.
#include "tests/game/harness/ProgramRun.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

using harness_test::freshFolder;
using harness_test::runProgram;

// Counts newlines and returns the number as text, so a message that lacks its final newline gives
// "0" and fails a comparison with "1".
std::string lineCountOf(const std::string& text) {
    return std::to_string(std::count(text.begin(), text.end(), '\n'));
}

TEST(ExitCodeTest, each_hostile_argument_or_output_gets_its_code_and_one_line_naming_it) {
    const std::filesystem::path scratch = freshFolder();
    const std::string fifo = (scratch / "fifo.tape").string();
    // Nobody writes to this pipe, so an ordinary open for reading would wait for a writer. The
    // program has to refuse it by its kind before it reads.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string badHash = (scratch / "bad-hash.tape").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // tape before the program reads it.
    std::ofstream(badHash) << "vantaflux-tape 2\ncheck 60 zz\nend 1\n";
    const std::string shot = (scratch / "shot.png").string();
    // Holds just the option's name, to keep the rows of the table short.
    const std::string run = "--seconds";
    // Code 2 goes with an option whose value is not accepted, code 1 with a well-formed option
    // whose file fails. /dev/full can be opened but fails on writing, while the path under
    // /no/such/folder already fails on opening, so both stages of an output are covered. The long
    // seed is made of digits alone and is refused for its size.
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
        // The one-line rule is checked for failing rows; the row that succeeds is judged by its
        // code and by the picture looked for after the loop.
        if (c.code == 0) continue;
        EXPECT_EQ(lineCountOf(r.err), "1") << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The overload that takes an error_code does not throw on a file system error, so a failed
    // clean-up cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

// A shell line around the program: its exit code and its standard error.
harness_test::ProgramRun runInShell(const std::string& before, const std::string& args, const std::string& after,
                                    const std::filesystem::path& scratch) {
    const std::string err = (scratch / "err").string();
    // before, args and after go in as raw shell text, so a caller quotes the paths inside them.
    // before is either a variable assignment for the program or shell commands ending in a
    // semicolon. The result reads like: VANTAFLUX_ASSETS=x 'program' --check-assets --data-dir
    // 'scratch/data' >/dev/full 2>'scratch/err'.
    const std::string command = before + " " + harness_test::quoted(VF_PROGRAM) + " " + args + " --data-dir " +
                                harness_test::quoted((scratch / "data").string()) + " " + after + " 2>" +
                                harness_test::quoted(err);
    // The command is quoted once more because std::system starts a shell of its own, which must
    // hand it whole to the inner sh. A trap or limit set in before stays in that inner shell and
    // the program it starts, and does not touch the test process.
    const int status = std::system(("sh -c " + harness_test::quoted(command)).c_str());
    harness_test::ProgramRun r;
    // A shell that did not exit normally gives -1, which matches none of the expected codes. out
    // is left empty, since standard output goes wherever after sends it.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

TEST(ExitCodeTest, standard_output_that_cannot_be_written_fails_and_keeps_no_half_of_a_listing) {
    const std::filesystem::path scratch = freshFolder();
    const std::string listing = (scratch / "saved.txt").string();
    // A limit of 512 bytes on the files the program writes: the listing is longer.
    const std::string smallDisk = "trap '' XFSZ; ulimit -f 1;";
    // Writing past the file size limit raises SIGXFSZ, which by default kills the process. The
    // empty trap makes the shell ignore it, and the program inherits that, so the write fails with
    // an error it can report. The limit covers the err file too, so the message must fit in it.
    const struct {
        std::string before, args, after;
    } cases[] = {
        {"", "--help", ">/dev/full"},
        {"", "--version", ">/dev/full"},
        {"", "--print-saved", ">/dev/full"},
        {"VANTAFLUX_ASSETS=" + (scratch / "no-assets").string(), "--check-assets", ">/dev/full"},
        {smallDisk, "--print-saved", ">" + harness_test::quoted(listing)},
    };
    // The table holds just the path; the folder has to exist before the first run, and it stays
    // empty.
    std::filesystem::create_directory(scratch / "no-assets");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args + " " + c.after);
        const harness_test::ProgramRun r = runInShell(c.before, c.args, c.after, scratch);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_EQ(lineCountOf(r.err), "1") << r.err;
        EXPECT_NE(r.err.find("cannot write to standard output"), std::string::npos) << r.err;
    }
    // The shell creates the file through the redirection, and the first 512 bytes of the listing
    // would fit under the limit. A size of 0 means that no such first part was left behind.
    EXPECT_EQ(std::filesystem::file_size(listing), 0u);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

TEST(ExitCodeTest, a_run_refused_at_its_start_names_why_and_leaves_no_saves) {
    const std::filesystem::path scratch = freshFolder();
    const std::string data = (scratch / "data").string();
    // The replay row names a tape this test does not create, yet expects code 2 and --seconds: the
    // clash of options is what gets reported, not the absent file.
    const struct {
        std::vector<std::string> args, environment;
        int code;
        std::string named;
    } cases[] = {
        {{"--headless"}, {"VANTAFLUX_ASSETS=" + (scratch / "missing").string()}, 1, "VANTAFLUX_ASSETS"},
        {{"--replay", "tape", "--seconds", "3"}, {}, 2, "--seconds"},
#ifdef VF_HAVE_SDL
        // SDL would fall back to a driver that shows nothing. The window's libraries keep
        // memory past the end that cannot be suppressed by library (see the window tests); the
        // self-test ends a game that started after all within seconds.
        {{},
         {"DISPLAY=:999", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR=" + scratch.string(),
          "SDL_AUDIODRIVER=dummy", "VANTAFLUX_SELFTEST=1", "VANTAFLUX_NO_DIALOGS=1",
          "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0"},
         1,
         "cannot reach the display (DISPLAY=:999"},
#endif
    };
    for (const auto& c : cases) {
        // The expected text labels the case because args may be empty, as in the row that starts
        // the windowed game.
        SCOPED_TRACE(c.named);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data});
        const harness_test::ProgramRun r = runProgram(args, c.environment);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(lineCountOf(r.err), "1") << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        // Holds whether the data folder was never made or was made and left without a save.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "vantaflux.save"));
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

// A file that cannot be opened gives an empty string, just like an empty file, so a caller that
// needs the file to exist must check for that.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of the program's own (not a log's) on standard error.
int ownLines(const std::string& err) {
    // Counts the prefix where it starts the text or follows a newline. In "vantaflux: a\nlog
    // vantaflux: b\n" the match at 0 counts and the one at 17 does not, as a space stands before
    // it. Testing for 0 first also keeps err[at - 1] inside the string.
    int lines = 0;
    for (size_t at = 0; (at = err.find("vantaflux: ", at)) != std::string::npos; ++at)
        lines += at == 0 || err[at - 1] == '\n';
    return lines;
}

TEST(ExitCodeTest, a_headless_run_that_saved_nothing_or_met_missing_assets_fails_with_one_line) {
    const std::filesystem::path scratch = freshFolder();
    const std::filesystem::path loop = scratch / "loop", plain = scratch / "plain";
    std::filesystem::create_directories(loop);
    // The target is relative to the link's own folder, so the link points at itself and opening it
    // fails with too many levels of links. The plain folder is not created here; the run has to
    // make it.
    std::filesystem::create_symlink("vantaflux.save", loop / "vantaflux.save");
    const std::filesystem::path assets = scratch / "assets";
    // Images is removed from a copy, so the source tree that other tests use stays whole.
    std::filesystem::copy(std::string(VF_SOURCE_DIR) + "/assets", assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(assets / "Images");
    const struct {
        std::filesystem::path data;
        std::vector<std::string> environment;
        std::string named;
    } cases[] = {
        {loop, {}, "the run saved nothing"},
        {plain, {"VANTAFLUX_ASSETS=" + assets.string()}, "missing assets: Images/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const harness_test::ProgramRun r =
            runProgram({"--headless", "--seconds", "2", "--data-dir", c.data.string()}, c.environment);
        EXPECT_EQ(r.code, 1) << r.err;
        // These runs really play and may log, so just the program's own lines are counted, not
        // every line of standard error.
        EXPECT_EQ(ownLines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    // What the runs did: the loop is left as it was, the run without pictures saved its launch.
    EXPECT_TRUE(std::filesystem::is_symlink(loop / "vantaflux.save"));
    EXPECT_NE(contentsOf(plain / "vantaflux.save").find("launch_count_v_201=1"), std::string::npos);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

TEST(ExitCodeTest, an_output_onto_the_saves_is_refused_and_the_saves_stay_as_they_were) {
    const std::filesystem::path scratch = freshFolder();
    const std::filesystem::path data = scratch / "data";
    // Two runs, so that the second one starts with a save already in place and there is an earlier
    // state to back up.
    ASSERT_EQ(runProgram({"--headless", "--seconds", "0.05", "--data-dir", data.string()}).code, 0);
    ASSERT_EQ(runProgram({"--headless", "--seconds", "0.05", "--data-dir", data.string()}).code, 0);
    const std::filesystem::path save = data / "vantaflux.save";
    std::filesystem::create_symlink(save, scratch / "link-to-save");
    // A hard link is a second name for the same file, with no target to follow. Comparing resolved
    // paths would not reveal it; the identity of the file itself has to be compared.
    std::filesystem::create_hard_link(save, scratch / "hard-link-to-save");
    const std::string before = contentsOf(save), backup = contentsOf(data / "vantaflux.save.bak");
    // Guards the comparison at the end: two failed reads would both be empty and look equal.
    ASSERT_FALSE(before.empty());
    // The outputs reach the saves by their plain names, by a detour through "..", by a symbolic
    // link and by a hard link. The lock file and the damaged-1 and tmp names beside the save are
    // refused as well.
    const std::vector<std::string> outputs[] = {
        {"--record", save.string()},
        {"--screenshot", (data / "vantaflux.save.bak").string()},
        {"--record", (data / "vantaflux.lock").string()},
        {"--screenshot", (data / "vantaflux.save.damaged-1").string()},
        {"--record", (data / ".." / "data" / "vantaflux.save.tmp").string()},
        {"--record", (scratch / "link-to-save").string()},
        {"--screenshot", (scratch / "hard-link-to-save").string()},
    };
    for (const auto& output : outputs) {
        SCOPED_TRACE(output[1]);
        std::vector<std::string> args = {"--headless", "--seconds", "0.05", "--data-dir", data.string()};
        args.insert(args.end(), output.begin(), output.end());
        const harness_test::ProgramRun r = runProgram(args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_EQ(lineCountOf(r.err), "1") << r.err;
        // The message must repeat the option and the path as they were given, with the ".." still
        // in it, not a resolved form.
        EXPECT_NE(r.err.find(output[0] + " " + output[1]), std::string::npos) << r.err;
    }
    // Compared after the whole table has run. Equal bytes also show that none of the refused runs
    // stored a save of its own.
    EXPECT_EQ(contentsOf(save), before);
    EXPECT_EQ(contentsOf(data / "vantaflux.save.bak"), backup);
    EXPECT_FALSE(std::filesystem::exists(data / "vantaflux.save.damaged-1"));
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

TEST(ExitCodeTest, an_output_that_fails_leaves_the_old_file_or_none_and_no_part) {
    const std::filesystem::path scratch = freshFolder();
    // One target exists beforehand and the other does not: a failed picture must leave the first
    // with its old content and the second absent.
    const std::filesystem::path kept = scratch / "kept.png", none = scratch / "none.png";
    std::ofstream(kept) << "the old picture";
    // A limit of 512 bytes on the files the program writes: a picture is larger.
    for (const std::filesystem::path& shot : {kept, none}) {
        SCOPED_TRACE(shot.string());
        const harness_test::ProgramRun r = runInShell("trap '' XFSZ; ulimit -f 1;",
                                                      "--headless --seconds 0.05 --screenshot " +
                                                          harness_test::quoted(shot.string()),
                                                      "", scratch);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(shot.string()), std::string::npos) << r.err;
    }
    EXPECT_EQ(contentsOf(kept), "the old picture");
    EXPECT_FALSE(std::filesystem::exists(none));
    // Looks for leftovers in the folder that holds both pictures, without going into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(scratch))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

TEST(ExitCodeTest, a_report_cut_short_by_a_full_disk_leaves_its_file_as_it_was) {
    const std::filesystem::path scratch = freshFolder();
    const std::filesystem::path log = scratch / "runs.log";
    // 500 bytes already there under a limit of 512: the report cannot follow them whole.
    const std::string before(500, 'k');
    {
        // The stream closes at the end of this statement, so the 500 bytes are in the file before
        // the shell appends to it.
        std::ofstream(log) << before;
    }
    // Appending starts at byte 500, which leaves room for 12 bytes before the limit. Whatever part
    // of the report got in has to be taken back to byte 500, not to 0, or the earlier content
    // would be lost.
    const harness_test::ProgramRun r =
        runInShell("trap '' XFSZ; ulimit -f 1;", "--headless --seconds 0.05 --report json",
                   ">>" + harness_test::quoted(log.string()), scratch);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write the report to standard output"), std::string::npos) << r.err;
    EXPECT_EQ(contentsOf(log), before);
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

TEST(ExitCodeTest, a_report_that_cannot_be_written_fails_the_run) {
    const std::filesystem::path scratch = freshFolder();
    // The command goes straight to std::system, with no size limit set: here the device itself
    // refuses the bytes.
    const std::string command = harness_test::quoted(VF_PROGRAM) + " --headless --seconds 0.05 --report json --data-dir " +
                                harness_test::quoted((scratch / "data").string()) + " >/dev/full 2>" +
                                harness_test::quoted((scratch / "err").string());
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    std::ifstream err(scratch / "err");
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named text.
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot write the report to standard output"), std::string::npos) << text;
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

} // namespace
