#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/ScreenshotNotice.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

// Shown whole for 1.5 s after F12, then fading to nothing at 2 s; shown again from the start by
// the next F12.
TEST(ScreenshotNoticeTest, shows_for_two_seconds_and_fades_out_in_the_last_half) {
    ScreenshotNotice notice;
    EXPECT_EQ(notice.opacityAt(10), 0) << "nothing before the first screenshot";
    notice.show(10);
    struct Case {
        double at;
        int opacity;
    };
    for (const Case c :
         {Case{9.9, 0}, {10, 255}, {11.5, 255}, {11.75, 127}, {11.99, 5}, {12, 0}, {20, 0}})
        EXPECT_EQ(notice.opacityAt(c.at), c.opacity) << c.at;
    notice.show(11.9);
    EXPECT_EQ(notice.opacityAt(12), 255) << "a second screenshot shows it again";
    notice.release();
}

} // namespace
} // namespace vf
#endif
