// The desktop program's start, as the start-up measurement sees it: the real program in a
// window on SDL's dummy drivers, told through VANTAFLUX_FIRST_FRAME_FD to say when its first
// frame is up; then stopped with SIGTERM like a player's session ending.
#include "game/harness/FirstFrameDescriptor.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(FirstFrameDescriptorTest, only_a_descriptor_open_for_writing_before_the_start_is_taken) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const int closed = ::dup(ends[0]);
    ::close(closed);
    const std::string reading = std::to_string(ends[0]), writing = std::to_string(ends[1]);
    const struct {
        std::string value;
        bool taken;
        const char* refusal; // part of the line, when refused
    } cases[] = {
        {writing, true, ""},
        {reading, false, "not open for writing"},
        {std::to_string(closed), false, "not an open descriptor"},
        {writing + "x", false, "not a descriptor number"},
        {"-1", false, "not a descriptor number"},
        {"99999999999", false, "not a descriptor number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const FirstFrameDescriptor d = checkFirstFrameDescriptor(c.value.c_str());
        EXPECT_EQ(d.fd.has_value(), c.taken);
        if (c.taken) {
            EXPECT_EQ(*d.fd, ends[1]);
        }
        EXPECT_NE(d.refusal.find(c.refusal), std::string::npos) << d.refusal;
        EXPECT_EQ(d.refusal.empty(), c.taken) << d.refusal;
    }
    EXPECT_FALSE(checkFirstFrameDescriptor("").fd);
    EXPECT_EQ(checkFirstFrameDescriptor(nullptr).refusal, "");
    ::close(ends[0]);
    ::close(ends[1]);
}

#ifdef VF_HAVE_SDL
#include "engine/services/KeyValueStore.h"
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(FirstFrameTest, the_program_says_when_its_first_frame_is_up_then_stops_cleanly_with_its_saves) {
    const std::filesystem::path folder = harness_test::freshFolder();
    ASSERT_FALSE(folder.empty());
    const std::string errors = (folder / "stderr.txt").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(ready[1], 3);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) ::dup2(err, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("VANTAFLUX_FIRST_FRAME_FD", "3", 1);
        ::execl(VF_PROGRAM, VF_PROGRAM, "--window", "384x568", "--data-dir", folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    pollfd waiting{ready[0], POLLIN, 0};
    char byte = 0;
    const bool shown = ::poll(&waiting, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // A moment more, so the sound device and the controllers start after the first frame.
    if (shown) ::usleep(300 * 1000);
    ::kill(child, shown ? SIGTERM : SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::ifstream in(errors);
    std::stringstream log;
    log << in.rdbuf();
    ASSERT_TRUE(shown) << log.str();
    EXPECT_EQ(byte, '!');
    ASSERT_TRUE(WIFEXITED(status)) << log.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << log.str();
    // The splash came from the worker's decoding and the sound from the mixer opened late.
    EXPECT_EQ(log.str().find("cannot"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("no sound"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("stopping on signal 15"), std::string::npos) << log.str();
    std::ifstream saved(folder / vf::KeyValueStore::kFileName);
    std::stringstream values;
    values << saved.rdbuf();
    EXPECT_NE(values.str().find("launch_count_v_201"), std::string::npos) << values.str();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
#endif
