/*
 * Feeds OpenGL renderer names to isSoftwareRasteriser one by one and checks which are taken for
 * software.
 */
#include "engine/backend/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

// "LLVMPIPE" shows that case does not matter, and the radeonsi name that "LLVM" alone is not
// enough; an empty name counts as not software.
TEST(RendererChoiceTest, software_rasterisers_are_told_from_graphics_cards) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false}, // not OpenGL at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

} // namespace
} // namespace vf
