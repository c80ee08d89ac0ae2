// libFuzzer entry: the store's writer and reader under random operations (fuzz/StoreOpsTarget.h).
#include "fuzz/StoreOpsTarget.h"

VF_FUZZ_ENTRY(vf::fuzz::storeOpsTarget)
