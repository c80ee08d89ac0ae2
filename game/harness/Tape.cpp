/*
 * Writes a tape as lines of text and reads it back under strict rules. Each line is a record whose
 * first word names it; write() puts the settings first, then the events with the checksums woven
 * in by frame, then the end record. read() accepts a record only with the exact number of fields
 * and values in range, and gives up at the first bad one with its line number. The two must change
 * together, since each number's spelling, bound and order that read() demands is what write() has
 * to produce.
 */
#include "game/harness/Tape.h"

#include "engine/core/StrictNumber.h"
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// These words are the file format: kindFromName() looks them up in reverse, so changing one makes
// existing tapes with that event unreadable.
const char* kindName(vf::InputEvent::Kind k) {
    using K = vf::InputEvent::Kind;
    switch (k) {
    case K::TouchBegan: return "down";
    case K::TouchMoved: return "move";
    case K::TouchEnded: return "up";
    case K::TouchCancelled: return "cancel";
    case K::KeyPressed: return "keydown";
    case K::KeyReleased: return "keyup";
    case K::AxisMoved: return "axis";
    case K::Wheel: return "wheel";
    case K::PointerMoved: return "hover";
    case K::GamepadRemoved: return "pad-removed";
    }
    // A kind with no case here is written as "?", which read() refuses as an unknown event.
    return "?";
}

bool kindFromName(const std::string& s, vf::InputEvent::Kind& k) {
    using K = vf::InputEvent::Kind;
    // A new kind has to be added to this list as well as to kindName(); with the name alone it
    // would be written but refused on reading.
    for (K c : {K::TouchBegan, K::TouchMoved, K::TouchEnded, K::TouchCancelled, K::KeyPressed, K::KeyReleased,
                K::AxisMoved, K::Wheel, K::PointerMoved, K::GamepadRemoved})
        if (s == kindName(c)) {
            k = c;
            return true;
        }
    return false;
}

// Records with a finger id and a point.
bool isTouch(vf::InputEvent::Kind k) {
    using K = vf::InputEvent::Kind;
    return k == K::TouchBegan || k == K::TouchMoved || k == K::TouchEnded || k == K::TouchCancelled;
}

bool isKey(vf::InputEvent::Kind k) {
    return k == vf::InputEvent::Kind::KeyPressed || k == vf::InputEvent::Kind::KeyReleased;
}

// Floats in the fewest decimal digits that read back as the very same float, so a replay gets
// the very same positions (older tapes wrote hexadecimal, which reads the same).
std::string exact(float v) {
    char buf[64];
    // Tries one digit more each time until the text reads back equal. 123.25 fails as 1e+02,
    // 1.2e+02, 123 and 123.2, and is kept at five digits. Nine digits are enough for any finite
    // float; a NaN, which equals nothing, falls through to the last format.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%a", double(v));
    return buf;
}

// A line's fields, split at single spaces; a doubled, leading or trailing space makes an empty
// field, which no record takes.
std::vector<std::string_view> fields(std::string_view line) {
    // An empty line still gives one empty field, so front() may be called on the result. The
    // pieces are views into the line and die with it.
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        const size_t space = line.find(' ', start);
        out.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) return out;
        start = space + 1;
    }
}

// Touch positions in points: finite, and far inside what the input code's arithmetic takes.
std::optional<float> position(std::string_view text) {
    // strtof needs a closing zero, which a view into the middle of a line does not have, hence the
    // copy.
    const std::string copy(text);
    // strtof would skip leading white space by itself, so it is refused here first.
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(copy.c_str(), &end);
    // The end test refuses text with anything left over, such as "12x". The finite test is needed
    // because strtof also accepts "inf" and "nan".
    if (end != copy.c_str() + copy.size() || !std::isfinite(v) || std::fabs(v) > 1e6f) return std::nullopt;
    return v;
}

// The clock exactly, as hexadecimal: a replay from the middle of a run must read the very same
// seconds, whose whole part seeds the generator.
std::string exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// The same strict reading as position(), for a double from 0 to most, both included. It takes
// decimal text as well as the hexadecimal that exact() writes.
std::optional<double> exactSeconds(std::string_view text, double most) {
    const std::string copy(text);
    if (copy.empty() || std::isspace(static_cast<unsigned char>(copy.front()))) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v) || v < 0 || v > most) return std::nullopt;
    return v;
}

std::optional<uint64_t> hexHash(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    // from_chars takes neither a sign nor a "0x" prefix for this type and reports a number too big
    // for 64 bits, so a hash that passes is plain digits.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool isOutline(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0) return false;
    // Upper case is refused, because outlineText() writes lower case: an outline has one spelling.
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

// Floats are compared exactly, which works across a write and a read because exact() keeps every
// bit of a finite value. Fields that the event's kind does not use count as well.
bool TapeEvent::operator==(const TapeEvent& o) const {
    return frame == o.frame && kind == o.kind && input.kind == o.input.kind && input.touchId == o.input.touchId &&
           input.location == o.input.location && input.key == o.input.key && input.axis == o.input.axis &&
           input.value == o.input.value && seconds == o.seconds;
}

void Tape::write(std::ostream& out) const {
    out << "vantaflux-tape " << kFormatVersion << "\n";
    out << "program " << programVersion << "\n";
    out << "seed " << seed << "\n";
    char clock[64];
    // Three decimals are enough for a run from its launch; a tape that starts inside a run carries
    // the exact clock in its midrun record.
    std::snprintf(clock, sizeof clock, "%.3f", clockStart);
    out << "clock " << clock << "\n";
    out << "window " << windowWidth << " " << windowHeight << "\n";
    out << "lang " << (chinese ? "zh" : "en") << "\n";
    // The one number stands for two fields: -1 means no round, 0 a round with the saved choice,
    // and 1 to 7 a round with that fighter.
    out << "round " << (round ? fighter : -1) << "\n";
    if (midRun) {
        char generator[32];
        // Padded to 12 digits because read() demands exactly that length: 0xabc is written as
        // 000000000abc.
        std::snprintf(generator, sizeof generator, "%012llx", (unsigned long long)midRun->generator);
        out << "midrun " << exact(midRun->clock) << " " << generator << "\n";
    }
    for (const auto& [k, v] : saved) out << "saved " << k << "=" << v << "\n";
    // Positions in the checksums and outlines. They move forward only, so both lists have to be in
    // frame order.
    size_t ci = 0, oi = 0;
    auto flushChecksums = [&](uint64_t upTo) {
        for (; ci < checksums.size() && checksums[ci].first <= upTo; ++ci) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "check %llu %016llx\n", (unsigned long long)checksums[ci].first,
                          (unsigned long long)checksums[ci].second);
            out << buf;
            // An outline goes directly under the checksum of its own frame, the one place where
            // read() takes it. One whose frame has no checksum is passed over.
            for (; oi < outlines.size() && outlines[oi].first <= checksums[ci].first; ++oi)
                if (outlines[oi].first == checksums[ci].first)
                    out << "tree " << outlines[oi].first << " " << outlines[oi].second << "\n";
        }
    };
    uint64_t previous = 0;
    for (const TapeEvent& e : events) {
        // Checksums of earlier frames go out before the event. For an event at frame 120 the check
        // of 60 is written first and that of 120 waits, since it describes the state after the
        // frame's input.
        flushChecksums(e.frame - 1);
        // The exchange moves previous on for every event, not just for moves, because read()
        // counts from the last event of any kind. After an event at frame 100, a move at 103 is
        // written with a 3.
        const uint64_t after = e.frame - std::exchange(previous, e.frame);
        // Moves are most of a round's input: a short record, its frame counted from the last event's.
        if (e.kind == TapeEvent::Kind::Input && e.input.kind == vf::InputEvent::Kind::TouchMoved) {
            out << "m " << after << " " << e.input.touchId << " " << exact(e.input.location.x) << " "
                << exact(e.input.location.y) << "\n";
            continue;
        }
        out << "event " << e.frame << " ";
        if (e.kind == TapeEvent::Kind::FocusLost) out << "focus-lost";
        else if (e.kind == TapeEvent::Kind::FocusGained) out << "focus-gained";
        else if (e.kind == TapeEvent::Kind::ClockSkip) out << "clock " << exact(e.seconds);
        else if (isTouch(e.input.kind))
            out << kindName(e.input.kind) << " " << e.input.touchId << " " << exact(e.input.location.x) << " "
                << exact(e.input.location.y);
        else if (isKey(e.input.kind)) out << kindName(e.input.kind) << " " << int(e.input.key);
        else if (e.input.kind == vf::InputEvent::Kind::AxisMoved)
            out << "axis " << int(e.input.axis) << " " << exact(e.input.value);
        else if (e.input.kind == vf::InputEvent::Kind::Wheel)
            out << "wheel " << exact(e.input.location.x) << " " << exact(e.input.location.y) << " "
                << exact(e.input.value);
        else if (e.input.kind == vf::InputEvent::Kind::PointerMoved)
            out << "hover " << exact(e.input.location.x) << " " << exact(e.input.location.y);
        else out << kindName(e.input.kind);
        out << "\n";
    }
    // Writes the checksums from the last event's frame onwards, which no later event would bring
    // out.
    flushChecksums(UINT64_MAX);
    out << "end " << frames << "\n";
}

// The format line must come first and the end record last. The settings between them may come in
// any order, and a repeated one replaces the earlier value, except for midrun, which is taken
// once, and saved, which adds an entry each time. On failure the result is empty and error holds
// the reason.
std::optional<Tape> Tape::read(std::istream& in, std::string& error) {
    Tape t;
    std::string line;
    int lineNo = 0;
    bool header = false, ended = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::optional<Tape>();
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Empty lines are skipped but counted, so the line number in an error matches the file.
        if (line.empty()) continue;
        if (ended) return fail("records after the end");
        // The fields point into line, which the next getline overwrites; what is kept must be
        // copied into the tape.
        const std::vector<std::string_view> f = fields(line);
        const std::string_view word = f.front();
        if (!header) {
            if (word != "vantaflux-tape" || f.size() != 2) return fail("not a vantaflux tape");
            auto version = vf::parseStrictInteger<int>(f[1], 0, INT_MAX);
            if (!version) return fail("not a vantaflux tape");
            if (*version != kFormatVersion) return fail("tape format " + std::string(f[1]) + " is not supported");
            header = true;
            continue;
        }
        if (word == "program") {
            if (f.size() != 2) return fail("bad program");
            t.programVersion = f[1];
        } else if (word == "seed") {
            // Read wide: a 32-bit long (the browser's) would make the bound negative.
            auto seed = f.size() == 2 ? vf::parseStrictInteger<long long>(f[1], 0, kMaxTapeSeed) : std::nullopt;
            if (!seed || *seed > std::numeric_limits<long>::max()) return fail("bad seed");
            t.seed = *seed;
        } else if (word == "clock") {
            auto clock = f.size() == 2 ? vf::parseStrictDecimal(f[1], 0, kMaxTapeSeed) : std::nullopt;
            if (!clock) return fail("bad clock");
            t.clockStart = *clock;
        } else if (word == "window") {
            auto w = f.size() == 3 ? vf::parseStrictInteger<int>(f[1], 64, 16384) : std::nullopt;
            auto h = f.size() == 3 ? vf::parseStrictInteger<int>(f[2], 64, 16384) : std::nullopt;
            if (!w || !h) return fail("bad window");
            t.windowWidth = *w;
            t.windowHeight = *h;
        } else if (word == "lang") {
            if (f.size() != 2 || (f[1] != "zh" && f[1] != "en")) return fail("bad language");
            t.chinese = f[1] == "zh";
        } else if (word == "round") {
            auto fighter = f.size() == 2 ? vf::parseStrictInteger<int>(f[1], -1, 7) : std::nullopt;
            if (!fighter) return fail("bad round");
            // Undoes the single number of write(): -1 becomes no round with fighter 0, while 0 to
            // 7 become a round with that fighter.
            t.round = *fighter >= 0;
            t.fighter = *fighter < 0 ? 0 : *fighter;
        } else if (word == "midrun") {
            // The clock as far as a virtual one goes; the generator's 48 bits.
            auto clock = f.size() == 3 ? exactSeconds(f[1], double(vf::kLatestVirtualStart)) : std::nullopt;
            // The length is checked apart from the digits, since hexHash() by itself would take up
            // to 16 of them.
            auto generator = f.size() == 3 && f[2].size() == 12 ? hexHash(f[2]) : std::nullopt;
            if (!clock || !generator || t.midRun) return fail("bad midrun");
            t.midRun = MidRun{*clock, *generator};
        } else if (word == "saved") {
            // A value may contain spaces, so it is cut from the whole line instead of taken from
            // the fields. One more character is skipped for the space, but not when the line is
            // just "saved": starting past the end would throw.
            const std::string_view entry = std::string_view(line).substr(word.size() + (line.size() > word.size()));
            // The first equals sign divides the entry, so "k=a=b" gives the key k and the value
            // a=b. An entry with no key is refused.
            const size_t eq = entry.find('=');
            if (eq == std::string_view::npos || eq == 0) return fail("bad saved value");
            const std::string key(entry.substr(0, eq)), value(entry.substr(eq + 1));
            // The save as the game read it, hand edits included: any line a save file can hold.
            if (!vf::KeyValueStore::isValidKey(key) || !vf::KeyValueStore::isValidValue(value))
                return fail("bad saved value");
            t.saved.emplace_back(key, value);
        } else if (word == "event") {
            TapeEvent e;
            // Three fields are the least an event has: the word, the frame and the kind. Each
            // branch below then checks its own exact count.
            auto frame = f.size() >= 3 ? vf::parseStrictInteger<uint64_t>(f[1], 0, UINT64_MAX) : std::nullopt;
            if (!frame) return fail("bad event");
            e.frame = *frame;
            const std::string_view kind = f[2];
            if (kind == "focus-lost" || kind == "focus-gained") {
                if (f.size() != 3) return fail("bad event");
                e.kind = kind == "focus-lost" ? TapeEvent::Kind::FocusLost : TapeEvent::Kind::FocusGained;
            } else if (kind == "clock") {
                auto skip = f.size() == 4 ? exactSeconds(f[3], kMaxClockSkip) : std::nullopt;
                // exactSeconds() lets zero through, but a jump of no length is no event.
                if (!skip || *skip <= 0) return fail("bad clock skip");
                e.kind = TapeEvent::Kind::ClockSkip;
                e.seconds = *skip;
            } else {
                // Fills in the input's kind as it checks the name, and the branches below choose
                // by it.
                if (!kindFromName(std::string(kind), e.input.kind)) return fail("unknown event " + std::string(kind));
                if (isTouch(e.input.kind)) {
                    auto id = f.size() == 6 ? vf::parseStrictInteger<int>(f[3], 0, INT_MAX) : std::nullopt;
                    auto x = f.size() == 6 ? position(f[4]) : std::nullopt;
                    auto y = f.size() == 6 ? position(f[5]) : std::nullopt;
                    if (!id || !x || !y) return fail("bad touch");
                    e.input.touchId = *id;
                    e.input.location = {*x, *y};
                } else if (isKey(e.input.kind)) {
                    auto key = f.size() == 4 ? vf::parseStrictInteger<int>(f[3], 0, int(vf::kLastKeyCode))
                                             : std::nullopt;
                    if (!key) return fail("bad key");
                    e.input.key = vf::KeyCode(*key);
                } else if (e.input.kind == vf::InputEvent::Kind::AxisMoved) {
                    auto axis = f.size() == 5 ? vf::parseStrictInteger<int>(f[3], 0, vf::kGamepadAxisCount - 1)
                                              : std::nullopt;
                    auto v = f.size() == 5 ? position(f[4]) : std::nullopt;
                    // position() allows values up to a million, so the range of an axis, -1 to 1,
                    // is checked on top.
                    if (!axis || !v || std::fabs(*v) > 1) return fail("bad axis");
                    e.input.axis = vf::GamepadAxis(*axis);
                    e.input.value = *v;
                } else if (e.input.kind == vf::InputEvent::Kind::Wheel) {
                    auto x = f.size() == 6 ? position(f[3]) : std::nullopt;
                    auto y = f.size() == 6 ? position(f[4]) : std::nullopt;
                    auto v = f.size() == 6 ? position(f[5]) : std::nullopt;
                    if (!x || !y || !v) return fail("bad wheel");
                    e.input.location = {*x, *y};
                    e.input.value = *v;
                } else if (e.input.kind == vf::InputEvent::Kind::PointerMoved) {
                    auto x = f.size() == 5 ? position(f[3]) : std::nullopt;
                    auto y = f.size() == 5 ? position(f[4]) : std::nullopt;
                    if (!x || !y) return fail("bad hover");
                    e.input.location = {*x, *y};
                } else if (f.size() != 3) {
                    // The kinds left over, such as pad-removed, carry no values, so a field after
                    // the kind is an error.
                    return fail("bad event");
                }
            }
            // Equal frames are fine, as one frame can hold several events; a step back is not,
            // since the short move records count on from the last event.
            if (!t.events.empty() && e.frame < t.events.back().frame) return fail("events out of order");
            t.events.push_back(e);
        } else if (word == "m") {
            // A touch move, its frame that many after the last event's.
            const uint64_t last = t.events.empty() ? 0 : t.events.back().frame;
            // The upper bound is what is left above the last frame, so the sum below cannot wrap
            // around.
            auto after = f.size() == 5 ? vf::parseStrictInteger<uint64_t>(f[1], 0, UINT64_MAX - last) : std::nullopt;
            auto id = f.size() == 5 ? vf::parseStrictInteger<int>(f[2], 0, INT_MAX) : std::nullopt;
            auto x = f.size() == 5 ? position(f[3]) : std::nullopt;
            auto y = f.size() == 5 ? position(f[4]) : std::nullopt;
            if (!after || !id || !x || !y) return fail("bad move");
            TapeEvent e;
            // After an event at frame 100, a record with 3 lands on frame 103, and the next one
            // counts from there.
            e.frame = last + *after;
            e.input.kind = vf::InputEvent::Kind::TouchMoved;
            e.input.touchId = *id;
            e.input.location = {*x, *y};
            t.events.push_back(e);
        } else if (word == "check") {
            // A recorder writes one every kTapeChecksumEvery frames, each of them, in order.
            const uint64_t expected = (t.checksums.empty() ? 0 : t.checksums.back().first) + kTapeChecksumEvery;
            // The same number as lower and upper bound leaves one frame that passes: with a
            // checksum every 60 frames, 180 must follow 120. A missing or doubled check is caught
            // this way.
            auto frame = f.size() == 3 ? vf::parseStrictInteger<uint64_t>(f[1], expected, expected) : std::nullopt;
            auto hash = f.size() == 3 && f[2].size() <= 16 ? hexHash(f[2]) : std::nullopt;
            if (!frame || !hash) return fail("bad checksum");
            t.checksums.emplace_back(*frame, *hash);
        } else if (word == "tree") {
            // Right after its checksum, once: four hex digits a node.
            const uint64_t last = t.checksums.empty() ? 0 : t.checksums.back().first;
            // Before any checksum last is 0 and no outline is accepted; after one, its frame must
            // be the checksum's own.
            auto frame = f.size() == 3 && last > 0 ? vf::parseStrictInteger<uint64_t>(f[1], last, last) : std::nullopt;
            const bool again = !t.outlines.empty() && t.outlines.back().first == last;
            if (!frame || again || !isOutline(f[2])) return fail("bad node outline");
            t.outlines.emplace_back(*frame, std::string(f[2]));
        } else if (word == "end") {
            // The run ends before its next checksum was due, so its length is bounded by the tape's.
            const uint64_t last = t.checksums.empty() ? 0 : t.checksums.back().first;
            // With a check every 60 frames and the last one at 120, the length may be 120 to 179;
            // with none it may be 0 to 59. A tape that lost its final checksums is refused here.
            auto frames = f.size() == 2 ? vf::parseStrictInteger<uint64_t>(f[1], last, last + kTapeChecksumEvery - 1)
                                        : std::nullopt;
            if (!frames) return fail("bad end");
            t.frames = *frames;
            ended = true;
        } else {
            return fail("unknown record " + std::string(word));
        }
    }
    if (!header) return fail("empty tape");
    // A tape cut off partway can hold nothing but good records, so the missing end record is what
    // gives it away.
    if (!ended) return fail("the tape has no end (truncated?)");
    return t;
}

std::optional<Tape> Tape::load(const std::string& path, std::string& error) {
    std::string text;
    // A nonzero result is the error code. The size limit is passed to the read itself, so it
    // applies before any parsing.
    if (int problem = vf::readRegularFile(path, kMaxTapeBytes, text)) {
        error = "cannot read it: " + vf::fileErrorText(problem);
        return std::nullopt;
    }
    std::istringstream in(std::move(text));
    return read(in, error);
}
