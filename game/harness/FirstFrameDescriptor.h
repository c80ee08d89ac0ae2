#pragma once
// VANTAFLUX_FIRST_FRAME_FD: start-up measurements get one byte on that descriptor once the
// first frame is up. Only a descriptor the caller opened for writing before the program began
// is taken: a number that is not open yet would soon be one the display or the sound opened
// (a byte there corrupts that connection and can block the game for good).
#include <optional>
#include <string>

struct FirstFrameDescriptor {
    std::optional<int> fd;
    std::string refusal; // why the value is not used; empty when it is, or when none was given
};

// Looks at the value now: call it first thing in main, before any library opens a descriptor.
// Null or empty: no descriptor and no refusal.
FirstFrameDescriptor checkFirstFrameDescriptor(const char* value);
