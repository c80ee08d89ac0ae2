// libFuzzer entry: the atlas path through the sprite-frame cache (fuzz/AtlasTarget.h).
#include "fuzz/AtlasTarget.h"

namespace {

vf::fuzz::Problem atlasTarget(const uint8_t* data, size_t size) {
    static vf::fuzz::AtlasHarness harness(VF_SOURCE_ASSETS);
    if (!harness.ready()) return "cannot make the atlas folder";
    return harness.run(data, size);
}

} // namespace

VF_FUZZ_ENTRY(atlasTarget)
