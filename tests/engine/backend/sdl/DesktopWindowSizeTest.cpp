#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/DesktopWindowSize.h"
#include "engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vf {
namespace {

namespace fs = std::filesystem;

TEST(DesktopWindowSizeTest, default_window_is_portrait_and_fits_the_screen) {
    struct Case {
        DesktopSize usable, expected;
    };
    // First row: 90% of 1050 is 945, and 945 * 768 / 1136 rounds to 639. In the second, 1080 high
    // would need a width of 730, over 90% of 800, so the width 720 decides and the height is 720 *
    // 1136 / 768 = 1065.
    const Case cases[] = {
        {{1920, 1050}, {639, 945}}, // 90% of the height, design aspect
        {{800, 1200}, {720, 1065}}, // narrow screen: 90% of the width
        {{3840, 2100}, {1278, 1890}},
        {{100, 100}, {270, 400}}, // tiny screens still get the usable minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        const DesktopSize s = fitPortrait(c.usable);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(DesktopWindowSizeTest, sizes_too_large_for_the_screen_shrink_keeping_their_shape) {
    struct Case {
        DesktopSize size, room, expected;
    };
    // The smaller of the two ratios sets the scale: 4000 x 3000 has 0.48 across and 0.36 down, so
    // it becomes 1440 x 1080.
    const Case cases[] = {
        {{540, 1200}, {1920, 1040}, {468, 1040}}, // too tall: the title bar stays on screen
        {{5000, 700},
         {1920, 1050},
         {1920, 400}}, // too wide: 1920x268, raised to the minimum height
        {{4000, 3000}, {1920, 1080}, {1440, 1080}}, // both sides
        {{700, 1000}, {1920, 1080}, {700, 1000}},   // fits: unchanged
        {{1920, 1080}, {1920, 1080}, {1920, 1080}}, // exactly the screen
        {{10, 10}, {1920, 1050}, kMinWindowSize},   // never below the minimum
        {{2000, 3000}, {200, 300}, kMinWindowSize}, // not even on a tiny screen
        {{700, 1000}, {0, 0}, {700, 1000}},         // an unknown screen: as asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + " in " +
                     std::to_string(c.room.width) + "x" + std::to_string(c.room.height));
        EXPECT_EQ(fitInto(c.size, c.room), c.expected);
    }
    EXPECT_TRUE(fits({1920, 1080}, {1920, 1080}));
    EXPECT_FALSE(fits({1920, 1081}, {1920, 1080}));
}

TEST(DesktopWindowSizeTest, parses_only_well_formed_sizes) {
    EXPECT_EQ(parseWindowSize("640x960"), (DesktopSize{640, 960}));
    EXPECT_EQ(parseWindowSize(" 640X960 \n"), (DesktopSize{640, 960}));
    for (const char* bad : {"", "640", "640x", "x960", "640x960x2", "0x960", "-640x960",
                            "640 x 960", "99999x960", "abc", "640x960junk", "16385x960", "640x16385"})
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
    EXPECT_EQ(parseWindowSize("16384x16384"), (DesktopSize{16384, 16384})) << "the largest side";
    EXPECT_EQ(parseWindowSize("1x1"), (DesktopSize{1, 1}));
}

TEST(DesktopWindowSizeTest, size_round_trips_through_the_data_folder) {
    const fs::path dir = vf::makeTemporaryFolder("vf-winsize");
    ASSERT_FALSE(dir.empty());
    EXPECT_FALSE(readRememberedSize(dir.string()));
    ASSERT_TRUE(rememberSize(dir.string(), {700, 1000}));
    EXPECT_EQ(readRememberedSize(dir.string()), (DesktopSize{700, 1000}));
    EXPECT_FALSE(fs::exists(dir / "window.txt.tmp"));
    std::ofstream(dir / "window.txt") << "garbage";
    EXPECT_FALSE(readRememberedSize(dir.string()));
    EXPECT_FALSE(rememberSize((dir / "missing" / "deeper").string(), {700, 1000}));
    EXPECT_FALSE(rememberSize("", {700, 1000}));
    fs::remove_all(dir);
}

// What stands in window.txt's place is read only if it is a small file: a pipe does not hold
// the start, a device that never ends does not fill the memory, and the size is then chosen
// afresh. A pipe under the temporary name does not hold the save either.
TEST(DesktopWindowSizeTest, only_a_small_file_is_read_as_the_remembered_size) {
    const fs::path dir = vf::makeTemporaryFolder("vf-winsize-odd");
    ASSERT_FALSE(dir.empty());
    struct Odd {
        const char* what;
        void (*make)(const fs::path& file);
    };
    const Odd cases[] = {
        {"a pipe", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a file past the limit",
         [](const fs::path& f) { std::ofstream(f) << "700x1000" << std::string(300, ' ') << "\n"; }},
    };
    for (const Odd& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(dir / "window.txt");
        EXPECT_FALSE(readRememberedSize(dir.string()));
    }
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "window.txt") << "700x1000" << std::string(200, ' ') << "\nmore\n";
    EXPECT_EQ(readRememberedSize(dir.string()), (DesktopSize{700, 1000})) << "within the limit";
    ::mkfifo((dir / "window.txt.tmp").c_str(), 0644);
    ASSERT_TRUE(rememberSize(dir.string(), {720, 400}));
    EXPECT_EQ(readRememberedSize(dir.string()), (DesktopSize{720, 400}));
    fs::remove_all(dir);
}

} // namespace
} // namespace vf
#endif
