// The desktop program in a real window on a private X server, driven by its self test: a click,
// the Back key, a resize to a wide shape, another click, a picture, then closing the window.
#include "XvfbServer.h"

#include "engine/services/KeyValueStore.h"
#include "engine/services/TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/SdlMediaLibraries.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/input/Listeners.h"
#include "engine/services/NotificationCenter.h"

#include <SDL.h>
#endif

namespace vf::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs body in a child process with the given environment; its standard error goes to a file.
// A child that hangs is ended by SIGALRM after a minute, which the result shows.
ChildResult runChild(const std::vector<std::pair<std::string, std::string>>& env,
                     const fs::path& logFile, const std::function<int()>& body) {
    ChildResult result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) {
            if (v.empty())
                ::unsetenv(k.c_str());
            else
                ::setenv(k.c_str(), v.c_str(), 1);
        }
        if (int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0)
            ::dup2(fd, 2);
        ::alarm(60);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exited = WIFEXITED(status);
    result.code = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.stderrText = readFile(logFile);
    return result;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    size_t colours() const {
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            seen.insert(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
        return seen.size();
    }
};

std::optional<Picture> loadPicture(const fs::path& p) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(p.c_str(), &w, &h, &n, 3);
    if (!data) return std::nullopt;
    Picture pic{w, h, std::vector<unsigned char>(data, data + size_t(w) * size_t(h) * 3)};
    stbi_image_free(data);
    return pic;
}

class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (XvfbServer::findProgram().empty())
            GTEST_SKIP() << "Xvfb is not installed: the window test needs a private X server "
                            "(apt-get install xvfb)";
        server = std::make_unique<XvfbServer>();
        ASSERT_TRUE(server->ok()) << server->error();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = vf::makeTemporaryFolder("vf-window-" + name);
        ASSERT_FALSE(dir.empty());
    }
    // VF_KEEP_TEST_FILES=1 keeps the folder (picture, log, store) for a look.
    void TearDown() override {
        server.reset();
        if (!dir.empty() && !HasFailure() && !std::getenv("VF_KEEP_TEST_FILES"))
            fs::remove_all(dir);
    }
    std::vector<std::pair<std::string, std::string>> environment(const std::string& driver = "") {
        return {{"DISPLAY", server->display()},
                {"WAYLAND_DISPLAY", ""},
                {"SDL_VIDEODRIVER", ""},
                {"SDL_AUDIODRIVER", "dummy"},
                {"SDL_RENDER_DRIVER", driver},
                {"VANTAFLUX_SELFTEST", "1"},
                {"VANTAFLUX_NO_DIALOGS", "1"},
                {"VANTAFLUX_DATA_DIR", ""},
                // The window brings in the GL driver, D-Bus and udev, which SDL loads and
                // unloads itself; what they keep past unloading cannot be traced or
                // suppressed by library, so leaks are checked in-process instead, where the
                // renderer and input tests run without them.
                {"ASAN_OPTIONS", "halt_on_error=1:abort_on_error=1:detect_leaks=0"}};
    }

    std::unique_ptr<XvfbServer> server;
    fs::path dir;
};

TEST_F(DesktopWindowTest, the_program_plays_in_a_window_and_closes_cleanly) {
    const std::string program = VF_PROGRAM;
    const std::string data = dir.string();
    const std::string frames = (dir / "frames.log").string();
    const ChildResult r = runChild(environment(), dir / "stderr.txt", [&] {
        ::execl(program.c_str(), program.c_str(), "--data-dir", data.c_str(), "--frame-log", frames.c_str(), nullptr);
        return 127;
    });
    if (r.exited && r.code == 0 && r.stderrText.find("desktop: window") == std::string::npos)
        GTEST_SKIP() << "vantaflux did not open a window (its main does not run the desktop "
                        "backend yet)";
    ASSERT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.stderrText;
    EXPECT_EQ(r.code, 0) << r.stderrText;
    const auto pic = loadPicture(dir / "selftest.png");
    ASSERT_TRUE(pic) << "no selftest.png\n" << r.stderrText;
    EXPECT_EQ(pic->width, 720);
    EXPECT_EQ(pic->height, 400);
    EXPECT_GT(pic->colours(), 1u) << "the window showed one colour";
    EXPECT_TRUE(fs::exists(dir / KeyValueStore::kFileName)) << "the store was not flushed";
    EXPECT_TRUE(fs::exists(dir / "window.txt"));
    // Xvfb has no graphics card: its OpenGL, if any, rasterises in software, so the game's own
    // software renderer draws, and the start-up line says so.
    EXPECT_NE(r.stderrText.find("software renderer ("), std::string::npos) << r.stderrText;
    // The later screens' pictures were made ahead between frames, and the log counts that time.
    std::ifstream log(frames);
    std::string line;
    double preparedWorst = -1;
    while (std::getline(log, line))
        if (line.rfind("# prepare ", 0) == 0) std::sscanf(line.c_str(), "# prepare %*f %*f %lf", &preparedWorst);
    EXPECT_GT(preparedWorst, 0) << "no picture was made ahead";
}

#ifdef VF_HAVE_SDL

// A small stand-in for the game: coloured bands under a dark layer with a diamond hole in the
// middle of the design area, and listeners that write every touch and Back key to the store.
class BandsAndHole : public Node {
  public:
    void draw(DrawList& out, const Affine& world, uint8_t) const override {
        const Color4 bands[4] = {
            {255, 40, 40, 255}, {40, 255, 40, 255}, {40, 40, 255, 255}, {255, 255, 40, 255}};
        for (int i = 0; i < 4; ++i) {
            const float y0 = 1136.0f * i / 4, y1 = 1136.0f * (i + 1) / 4;
            const Vec2 pos[4] = {world.apply({0, y0}), world.apply({768, y0}), world.apply({0, y1}),
                                 world.apply({768, y1})};
            const Vec2 uv[4];
            out.addQuad(nullptr, pos, uv, bands[i]);
        }
        out.beginClip(true);
        const Color4 w{255, 255, 255, 255};
        const float cx = 384, cy = 568, r = 100;
        const Vertex hole[6] = {{cx - r, cy, 0, 0, w}, {cx, cy - r, 0, 0, w},
                                {cx + r, cy, 0, 0, w}, {cx - r, cy, 0, 0, w},
                                {cx + r, cy, 0, 0, w}, {cx, cy + r, 0, 0, w}};
        out.addTriangles(nullptr, hole, 6);
        out.clipContent();
        const Vec2 pos[4] = {{0, 0}, {768, 0}, {0, 1136}, {768, 1136}};
        const Vec2 uv[4];
        out.addQuad(nullptr, pos, uv, {0, 0, 0, 180});
        out.endClip();
    }
};

class StandInApp : public Application {
  public:
    // signalAt: the touch that makes the program send itself SIGTERM (0: none).
    explicit StandInApp(std::string dir, int signalAt = 0)
        : dir_(std::move(dir)), signalAt_(signalAt) {}
    bool applicationDidFinishLaunching() override {
        KeyValueStore::shared().open(dir_);
        Stage& stage = Stage::instance();
        stage.createView("stand-in");
        auto scene = Scene::create();
        auto picture = make<BandsAndHole>();
        scene->addChild(picture);
        // A picture file on top, read through SDL2_image.
        if (auto sprite = Sprite::create(dir_ + "/magenta.png")) {
            sprite->setPosition(100, 700);
            scene->addChild(sprite);
        }
        auto touches = TouchListener::create();
        touches->onTouchBegan = [this](const Touch& t) {
            KeyValueStore& store = KeyValueStore::shared();
            const int n = store.getInt("touches", 0) + 1;
            store.setInt("touches", n);
            store.setInt("touch" + std::to_string(n) + "_x", int(std::lround(t.location.x)));
            store.setInt("touch" + std::to_string(n) + "_y", int(std::lround(t.location.y)));
            if (n == signalAt_) ::kill(::getpid(), SIGTERM);
            touched(n);
            return true;
        };
        stage.events().addTouchListener(touches, picture.get());
        auto keys = KeyListener::create();
        keys->onKeyReleased = [](KeyCode k) {
            if (k == KeyCode::Back)
                KeyValueStore::shared().setInt("back_keys",
                                               KeyValueStore::shared().getInt("back_keys", 0) + 1);
        };
        stage.events().addKeyListener(keys, picture.get());
        stage.runWithScene(scene);
        return true;
    }

  protected:
    virtual void touched(int) {}

  private:
    std::string dir_;
    int signalAt_;
};

// Runs a stand-in application in a window without sound, its store in `data`.
template <class App, class... Args> int runSilently(const std::string& data, Args... args) {
    App app(data, args...);
    DesktopOptions options;
    options.dataDir = data;
    options.noSound = true;
    // Every change of the window's state, by F11 too, is told to its owner, who remembers it.
    options.onFullscreenChanged = [](bool on) {
        KeyValueStore& store = KeyValueStore::shared();
        store.setInt("fullscreen_changes", store.getInt("fullscreen_changes", 0) + 1);
        store.setBool("fullscreen_last", on);
    };
    return runDesktop(app, options);
}

void writeMagentaPng(const fs::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    const ImageLibrary* image = imageLibrary();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->savePng(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

bool hasScreenshot(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("screenshot-", 0) == 0 && entry.path().extension() == ".png") return true;
    }
    return false;
}

class DesktopStandInTest : public DesktopWindowTest,
                           public ::testing::WithParamInterface<const char*> {};

// Touches land where the no-border mapping puts them in the first tall window; after the
// resize to 720x400 the scene is drawn whole between two bars, which take no clicks. The
// inverted clip shows the bands bright in the hole and dimmed around it.
TEST_P(DesktopStandInTest, clicks_keys_resize_picture_and_flushed_store) {
    const std::string data = dir.string();
    writeMagentaPng(dir / "magenta.png");
    const ChildResult r = runChild(environment(GetParam()), dir / "stderr.txt",
                                   [&] { return runSilently<StandInApp>(data); });
    ASSERT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.stderrText;
    ASSERT_EQ(r.code, 0) << r.stderrText;

    KeyValueStore saved;
    ASSERT_TRUE(saved.open(data));
    EXPECT_EQ(saved.getInt("touches", 0), 2) << r.stderrText;
    EXPECT_EQ(saved.getInt("back_keys", 0), 1);
    // The first click is at the window's centre: the design area's centre whatever its shape.
    EXPECT_NEAR(saved.getInt("touch1_x", -1), 384, 1);
    EXPECT_NEAR(saved.getInt("touch1_y", -1), 568, 1);
    // 720x400 has a 300x400 game area from x = 210. The scene, laid out for the whole design
    // area, is drawn whole in it: scale 400 / 1136, 270.42 pixels wide from x = 224.79. The
    // click on the bar is refused; the second, at (310, 100), is design (242, 852).
    EXPECT_NEAR(saved.getInt("touch2_x", -1), 242, 1);
    EXPECT_NEAR(saved.getInt("touch2_y", -1), 852, 1);

    const auto pic = loadPicture(dir / "selftest.png");
    ASSERT_TRUE(pic) << r.stderrText;
    ASSERT_EQ(pic->width, 720);
    ASSERT_EQ(pic->height, 400);
    const auto centre = pic->at(360, 200), left = pic->at(20, 200);
    // Design y 568 is the border of two bands; both sides are bright inside the hole.
    EXPECT_GT(std::max({centre[0], centre[1], centre[2]}), 230) << "the hole shows the bands";
    EXPECT_LT(std::max({left[0], left[1], left[2]}), 110) << "the dark layer covers the rest";
    for (const int x : {0, 200, 223, 497, 719})
        EXPECT_EQ(pic->at(x, 1), (std::array<int, 3>{0, 0, 0})) << "the bars are black at " << x;
    EXPECT_NE(pic->at(240, 1), (std::array<int, 3>{0, 0, 0})) << "the game is drawn at " << 240;
    // The sprite's centre, design (100, 700), is at pixel (260, 153.5) of the wide window.
    EXPECT_EQ(pic->at(260, 153), (std::array<int, 3>{255, 0, 255}));
    // F11 covered the private server's whole screen, which has no window manager; the window
    // closed in fullscreen, and what is remembered is its last windowed size.
    EXPECT_NE(r.stderrText.find("selftest: fullscreen 800x1200"), std::string::npos)
        << r.stderrText;
    EXPECT_EQ(saved.getInt("fullscreen_changes", 0), 3) << "each F11 is told";
    EXPECT_TRUE(saved.getBool("fullscreen_last", false));
    EXPECT_EQ(readFile(dir / "window.txt"), "720x400\n");
    EXPECT_TRUE(hasScreenshot(dir)) << "F12 wrote no picture";
}

TEST_F(DesktopWindowTest, sigterm_flushes_the_store_and_ends_with_zero) {
    const std::string data = dir.string();
    const ChildResult r = runChild(environment(), dir / "stderr.txt",
                                   [&] { return runSilently<StandInApp>(data, 2); });
    ASSERT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.stderrText;
    EXPECT_EQ(r.code, 0) << r.stderrText;
    KeyValueStore saved;
    ASSERT_TRUE(saved.open(data));
    EXPECT_EQ(saved.getInt("touches", 0), 2) << "values set before the signal were written";
    EXPECT_FALSE(fs::exists(dir / "selftest.png")) << "the loop ended at the signal";
    EXPECT_NE(r.stderrText.find("signal 15"), std::string::npos) << r.stderrText;
}

// The launch flushes a value; the file must appear once the first frame is up, before the
// second step and long before the program ends.
class LaunchFlushApp : public Application {
  public:
    explicit LaunchFlushApp(std::string dir) : dir_(std::move(dir)) {}
    bool applicationDidFinishLaunching() override {
        KeyValueStore::shared().open(dir_);
        Stage::instance().createView("launch flush");
        Stage::instance().runWithScene(Scene::create());
        KeyValueStore::shared().setInt("launched", 1);
        return KeyValueStore::shared().flush();
    }

  private:
    std::string dir_;
};

TEST_F(DesktopWindowTest,
       the_launch_flush_waits_for_the_first_frame_and_lands_before_the_next_step) {
    const std::string data = dir.string();
    const fs::path saveFile = dir / KeyValueStore::kFileName;
    const ChildResult r = runChild(environment(), dir / "stderr.txt", [&] {
        LaunchFlushApp app(data);
        DesktopOptions options;
        options.dataDir = data;
        options.noSound = true;
        int steps = 0;
        bool savedAtFirstFrame = true, savedAtSecondStep = false;
        options.onFirstFrameShown = [&] { savedAtFirstFrame = fs::exists(saveFile); };
        options.beforeStep = [&] {
            if (++steps != 2) return;
            savedAtSecondStep = fs::exists(saveFile);
            ::kill(::getpid(), SIGTERM);
        };
        const int code = runDesktop(app, options);
        if (code != 0) return code;
        return savedAtFirstFrame ? 10 : savedAtSecondStep ? 0 : 11;
    });
    ASSERT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.stderrText;
    EXPECT_NE(r.code, 10) << "the launch's write went before the first frame";
    EXPECT_NE(r.code, 11) << "the launch's write had not landed at the second step";
    EXPECT_EQ(r.code, 0) << r.stderrText;
    KeyValueStore saved;
    ASSERT_TRUE(saved.open(data));
    EXPECT_EQ(saved.getInt("launched", 0), 1);
}

// Counts the life-cycle calls in the store; its first touch sends the window a focus loss, a
// minimise and a restore, as a window manager would.
class LifeCycleApp : public StandInApp {
  public:
    using StandInApp::StandInApp;
    bool applicationDidFinishLaunching() override {
        if (!StandInApp::applicationDidFinishLaunching()) return false;
        NotificationCenter::instance().addObserver(this, "applicationWillResignActive",
                                                   [] { bump("resigned"); });
        return true;
    }
    void touched(int n) override {
        if (n != 1) return;
        for (Uint8 e :
             {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = e;
            event.window.windowID = SDL_GetWindowID(SDL_GetMouseFocus());
            SDL_PushEvent(&event);
        }
    }
    void applicationDidEnterBackground() override { bump("background"); }
    void applicationWillEnterForeground() override { bump("foreground"); }

  private:
    static void bump(const std::string& key) {
        KeyValueStore::shared().setInt(key, KeyValueStore::shared().getInt(key, 0) + 1);
    }
};

TEST_F(DesktopWindowTest, focus_loss_is_posted_and_minimising_sends_the_program_to_the_background) {
    const std::string data = dir.string();
    const ChildResult r = runChild(environment(), dir / "stderr.txt",
                                   [&] { return runSilently<LifeCycleApp>(data); });
    ASSERT_TRUE(r.exited) << "killed by signal " << r.signal << "\n" << r.stderrText;
    ASSERT_EQ(r.code, 0) << r.stderrText;
    KeyValueStore saved;
    ASSERT_TRUE(saved.open(data));
    EXPECT_GE(saved.getInt("resigned", 0), 1) << r.stderrText;
    EXPECT_EQ(saved.getInt("background", 0), 1) << r.stderrText;
    EXPECT_EQ(saved.getInt("foreground", 0), 1) << r.stderrText;
}

INSTANTIATE_TEST_SUITE_P(Renderers, DesktopStandInTest, ::testing::Values("", "software"),
                         [](const auto& info) {
                             return std::string(*info.param ? info.param : "default");
                         });

#endif

} // namespace
} // namespace vf::test
