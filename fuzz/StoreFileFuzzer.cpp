// libFuzzer entry: the store's file reader (fuzz/StoreFileTarget.h).
#include "fuzz/StoreFileTarget.h"

VF_FUZZ_ENTRY(vf::fuzz::storeFileTarget)
