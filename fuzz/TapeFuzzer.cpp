// libFuzzer entry: the replay tape reader (fuzz/TapeTarget.h).
#include "fuzz/TapeTarget.h"

VF_FUZZ_ENTRY(vf::fuzz::tapeTarget)
