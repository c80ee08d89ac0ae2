#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/DesktopWindowSize.h"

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
    const Case cases[] = {
        {{1920, 1050}, {639, 945}}, // 90% of the height, design aspect
        {{800, 1200}, {720, 1065}}, // narrow screen: 90% of the width
        {{3840, 2100}, {1278, 1890}},
        {{100, 100}, {120, 120}}, // tiny screens still get a usable minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        const DesktopSize s = fitPortrait(c.usable);
        EXPECT_EQ(s, c.expected);
    }
}

TEST(DesktopWindowSizeTest, remembered_sizes_are_clamped_to_the_screen) {
    EXPECT_EQ(clampToScreen({5000, 700}, {1920, 1050}), (DesktopSize{1920, 700}));
    EXPECT_EQ(clampToScreen({10, 10}, {1920, 1050}), (DesktopSize{kMinWindowSide, kMinWindowSide}));
}

TEST(DesktopWindowSizeTest, parses_only_well_formed_sizes) {
    EXPECT_EQ(parseWindowSize("640x960"), (DesktopSize{640, 960}));
    EXPECT_EQ(parseWindowSize(" 640X960 \n"), (DesktopSize{640, 960}));
    for (const char* bad : {"", "640", "640x", "x960", "640x960x2", "0x960", "-640x960",
                            "640 x 960", "99999x960", "abc", "640x960junk"})
        EXPECT_FALSE(parseWindowSize(bad)) << bad;
}

TEST(DesktopWindowSizeTest, size_round_trips_through_the_data_folder) {
    const fs::path dir = fs::temp_directory_path() / ("vf-winsize-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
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

} // namespace
} // namespace vf
#endif
