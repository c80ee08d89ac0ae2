/*
 * Takes the text through number, open and writable checks in turn; the first to fail fills the
 * refusal and leaves fd empty.
 */
#include "game/harness/FirstFrameDescriptor.h"

#include "engine/core/StrictNumber.h"

#include <fcntl.h>

#include <climits>

FirstFrameDescriptor checkFirstFrameDescriptor(const char* value) {
    FirstFrameDescriptor result;
    if (!value || !*value) return result;
    const std::string named = std::string("VANTAFLUX_FIRST_FRAME_FD=") + value;
    const std::optional<int> number = vf::parseStrictInteger<int>(value, 0, INT_MAX);
    if (!number) {
        result.refusal = named + " is not a descriptor number; ignored";
        return result;
    }
    // Reading the flags fails on a closed number and sends nothing through an open one.
    const int flags = ::fcntl(*number, F_GETFL);
    if (flags == -1) {
        result.refusal = named + " is not an open descriptor; ignored";
        return result;
    }
    // The access mode is a masked value, not single bits: write-only and read-write both pass.
    if ((flags & O_ACCMODE) == O_RDONLY) {
        result.refusal = named + " is not open for writing; ignored";
        return result;
    }
    result.fd = *number;
    return result;
}
