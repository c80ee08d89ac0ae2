#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/PixelStretch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vf {
namespace {

// Every pixel of a stretched picture is the source pixel under its centre, whether the rows are
// made one by one, repeated from the row above or shared out over helper threads.
TEST(PixelStretchTest, each_pixel_is_the_source_pixel_under_its_centre) {
    struct Case {
        int fromW, fromH, toW, toH;
        float scale;
    };
    const Case cases[] = {
        {768, 1136, 1080, 1597, 1.40625f}, // a large window: rows and columns repeat
        {768, 1136, 623, 922, 0.8116197f}, // a small one: some are skipped
        {768, 1137, 623, 922, 0.8116197f}, // the frame overhangs the region by part of a pixel
        {300, 400, 300, 400, 1.0f},        // one to one
        {5, 3, 13, 7, 2.6f},               // too small for helpers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromW) + "x" + std::to_string(c.fromH) + " -> " + std::to_string(c.toW) +
                     "x" + std::to_string(c.toH));
        const int pad = 3; // rows longer than the picture, as surfaces have
        std::vector<uint32_t> source(size_t(c.fromW + pad) * size_t(c.fromH));
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = uint32_t(i * 2654435761u);
        const Pixels32 from{source.data(), c.fromW, c.fromH, size_t(c.fromW + pad) * 4};
        for (const int helpers : {0, 3}) {
            SCOPED_TRACE(helpers);
            std::vector<uint32_t> target(size_t(c.toW + pad) * size_t(c.toH), 0xdeadbeef);
            const Pixels32 to{target.data(), c.toW, c.toH, size_t(c.toW + pad) * 4};
            PixelStretcher stretcher(helpers);
            stretcher.stretch(from, to, c.scale);
            int wrong = 0;
            for (int y = 0; y < c.toH; ++y) {
                const int sy = std::min(c.fromH - 1, int(std::floor((y + 0.5) / c.scale)));
                for (int x = 0; x < c.toW + pad; ++x) {
                    const int sx = std::min(c.fromW - 1, int(std::floor((x + 0.5) / c.scale)));
                    const uint32_t want = x < c.toW ? from.row(sy)[sx] : 0xdeadbeef; // padding untouched
                    if (to.row(y)[x] != want && wrong++ < 3) ADD_FAILURE() << "at " << x << "," << y;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
} // namespace vf
#endif
