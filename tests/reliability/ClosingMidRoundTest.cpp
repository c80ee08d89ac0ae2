// A round in flight when the program is told to end: the window's close button, Ctrl+Q and
// LEAVE, and the stop signals to a headless run. Each time the round ends as END GAME does, and
// a new process finds its coins and its record on the disk.
#include "engine/assets/FileSystem.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/TempFolder.h"
#include "tests/reliability/RunProgram.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Stage.h"
#include "engine/ui/FocusNavigator.h"
#include "game/app/AppDelegate.h"
#include "game/app/LeaveLayer.h"
#include "game/combat/FightLayer.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"

#include <SDL.h>
#endif

namespace {

namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
    return vf::makeTemporaryFolder("vf-closing-" + name);
}

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the next launch reads.
struct OnDisk {
    explicit OnDisk(const fs::path& dir) { store.open(dir.string(), vf::KeyValueStore::Access::ReadOnly); }
    int operator()(const char* key) const { return store.getInt(key, -1); }
    vf::KeyValueStore store;
};

// ---- a headless run and a stop signal ----

struct Signal {
    int number;
    const char* name;
};

class StopSignalTest : public ::testing::TestWithParam<Signal> {};

// With no one steering, the round flies until its first crash and then waits at the free
// rebirth's guide: a round in flight with a distance, whatever the machine's speed.
TEST_P(StopSignalTest, a_headless_run_stopped_mid_round_keeps_the_round_and_exits_with_zero) {
    const fs::path dir = freshFolder(GetParam().name);
    const fs::path errors = dir / "stderr.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0) ::dup2(fd, 2);
        if (int fd = ::open("/dev/null", O_WRONLY); fd >= 0) ::dup2(fd, 1);
        ::unsetenv("VANTAFLUX_DATA_DIR");
        ::execl(VF_PROGRAM, VF_PROGRAM, "--headless", "--round", "--seed", "3", "--seconds", "1000000",
                "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::usleep(1500 * 1000);
    ::kill(child, GetParam().number);
    // A run that ignored the signal is ended after half a minute, which the result shows.
    int status = 0;
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 300) ::kill(child, SIGKILL);
        ::usleep(100 * 1000);
    }
    const std::string log = readText(errors);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find("stopping on signal " + std::to_string(GetParam().number)), std::string::npos)
        << log;

    const OnDisk disk(dir);
    const int distance = disk("one_turn_distance");
    EXPECT_GT(distance, 0) << "the round in flight was ended and stored";
    EXPECT_EQ(disk("record_1_distance"), distance) << "and entered in the records";
    EXPECT_EQ(disk("user_best_distance"), distance);
    EXPECT_EQ(disk("user_coin_counts"), 6888 + disk("one_turn_coin_counts"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(Signal{SIGTERM, "term"}, Signal{SIGINT, "int"},
                                           Signal{SIGHUP, "hup"}),
                         [](const ::testing::TestParamInfo<Signal>& info) {
                             return std::string(info.param.name);
                         });

// ---- the desktop program's window ----

#ifdef VF_HAVE_SDL

enum class Closing { WindowCloseButton, QuitEvent, CtrlQThenLeave };

void pushKey(SDL_Keycode sym, Uint16 mod = 0) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
}

Uint32 theWindow() {
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_GetWindowFromID(id)) return id;
    return 0;
}

// The child: the game in a window on SDL's dummy driver, a round entered straight after the
// launch, 37 coins and 1200 points in it, then closed the chosen way half a second in.
// 0 when the program ended cleanly; 10 when Ctrl+Q showed no question.
int playThenClose(const std::string& dir, Closing how) {
    vf::FileSystem::instance().setSearchPaths({VF_SOURCE_DIR "/assets"});
    vf::KeyValueStore::shared().open(dir);
    AppDelegate app;
    vf::DesktopOptions d;
    d.dataDir = dir;
    d.noSound = true;
    d.askToLeave = [] { LeaveLayer::showOverRunningScene(); };
    int steps = 0, roundSteps = 0;
    bool asked = false;
    d.beforeStep = [&] {
        vf::Stage& stage = vf::Stage::instance();
        ++steps;
        if (steps == 2) stage.replaceScene(LoadingScene::createScene()); // loads the round's atlases
        if (steps == 3) stage.replaceScene(GameScene::createScene());
        GameScene* round = stage.screens().find<GameScene>();
        if (!round) return;
        ++roundSteps;
        if (roundSteps == 1) {
            round->getFightLayer()->turnCoins = 37;
            round->getFightLayer()->turnMark = 1200;
        }
        if (roundSteps != 30 && !(how == Closing::CtrlQThenLeave && roundSteps > 30)) return;
        SDL_Event e{};
        switch (how) {
        case Closing::WindowCloseButton:
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            e.window.windowID = theWindow();
            SDL_PushEvent(&e);
            return;
        case Closing::QuitEvent:
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            return;
        case Closing::CtrlQThenLeave: {
            if (roundSteps == 30) return pushKey(SDLK_q, KMOD_LCTRL);
            LeaveLayer* q = stage.screens().find<LeaveLayer>();
            if (!q) return;
            asked = true;
            // A key every tenth step, so that each has reached the game before the next is
            // chosen (a loop turn may run several steps on one poll of the events).
            if (roundSteps % 10 != 0) return;
            if (vf::FocusNavigator::instance().focused() != q->getLeaveButton())
                pushKey(SDLK_RIGHT);
            else
                pushKey(SDLK_RETURN);
            return;
        }
        }
    };
    const int code = vf::runDesktop(app, d);
    if (how == Closing::CtrlQThenLeave && !asked) return 10;
    return code;
}

struct WindowClosing {
    Closing how;
    const char* name;
};

class ClosingTheWindowTest : public ::testing::TestWithParam<WindowClosing> {};

TEST_P(ClosingTheWindowTest, mid_round_the_round_is_credited_before_the_program_leaves) {
    const fs::path dir = freshFolder(GetParam().name);
    const fs::path errors = dir / "stderr.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0) ::dup2(fd, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("VANTAFLUX_NO_DIALOGS");
        ::unsetenv("VANTAFLUX_SELFTEST");
        ::alarm(60);
        ::_exit(playThenClose(dir.string(), GetParam().how));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string log = readText(errors);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << log;
    EXPECT_NE(WEXITSTATUS(status), 10) << "Ctrl+Q showed no leave question\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;

    const OnDisk disk(dir);
    EXPECT_EQ(disk("user_coin_counts"), 6888 + 37) << log;
    EXPECT_EQ(disk("one_turn_coin_counts"), 37);
    EXPECT_EQ(disk("user_best_mark"), 1200);
    EXPECT_EQ(disk("record_1_mark"), 1200);
    EXPECT_GT(disk("record_1_distance"), 0);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingTheWindowTest,
                         ::testing::Values(WindowClosing{Closing::WindowCloseButton, "close_button"},
                                           WindowClosing{Closing::QuitEvent, "quit_event"},
                                           WindowClosing{Closing::CtrlQThenLeave, "ctrl_q_then_leave"}),
                         [](const ::testing::TestParamInfo<WindowClosing>& info) {
                             return std::string(info.param.name);
                         });

#endif

} // namespace
