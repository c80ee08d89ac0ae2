#pragma once
// The tape reader on any bytes: it never crashes, gives a one-line reason for what it refuses,
// and what it takes stays within what a replay relies on (a seed and a clock the clock can
// hold, a length its checksums bound) and reads back the same once written out again.
#include "fuzz/FuzzTarget.h"
#include "game/harness/Tape.h"

#include <sstream>

namespace vf::fuzz {

inline Problem tapeTarget(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(asText(data, size))};
    std::string error;
    std::optional<Tape> tape = Tape::read(in, error);
    if (!tape) {
        if (error.empty()) return "a tape was refused without a reason";
        if (error.find('\n') != std::string::npos) return "a refusal reason spans several lines";
        return {};
    }
    if (tape->seed < 0 || tape->seed > kMaxTapeSeed || !(tape->clockStart >= 0) ||
        tape->clockStart > double(kMaxTapeSeed))
        return "a tape was taken with a seed or clock out of range";
    const uint64_t lastCheck = tape->checksums.empty() ? 0 : tape->checksums.back().first;
    if (tape->frames < lastCheck || tape->frames - lastCheck >= kTapeChecksumEvery)
        return "a tape was taken whose length its checksums do not bound";
    std::stringstream once;
    tape->write(once);
    std::optional<Tape> back = Tape::read(once, error);
    if (!back) return "a tape it took does not read back once written: " + error;
    std::stringstream twice;
    back->write(twice);
    if (twice.str() != once.str()) return "a tape written out twice comes out different";
    return {};
}

} // namespace vf::fuzz
