// libFuzzer entry: the property-list reader and the particle burst (fuzz/PlistTarget.h).
#include "fuzz/PlistTarget.h"

VF_FUZZ_ENTRY(vf::fuzz::plistTarget)
