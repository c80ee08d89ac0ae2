/*
 * Checks the text form of a Tape in both directions. A sample tape is written and read back field
 * by field; then damaged texts go to Tape::read, which must return nothing and leave its reason in
 * the error argument. A table of single records tries values at the edges of their ranges. The
 * last two tests hold sizes: bytes in a file for Tape::load, and events plus checksums in memory
 * for fitsReplay. The first two tests share sampleTape, so a value changed there alters both the
 * exact comparison and the text that is cut short to lose its end.
 */
#include "game/harness/Tape.h"

#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The values are picked to be hard to print and parse without loss. The events go in with frames
// that never fall (3, 61, 70 up to 76), because the reader refuses an event earlier than the one
// before it.
Tape sampleTape() {
    Tape t;
    t.programVersion = "1.2.3";
    t.seed = 23;
    t.clockStart = 23;
    t.windowWidth = 1080;
    t.windowHeight = 2400;
    t.chinese = true;
    // Both fields come back from the one number of a round record: 4 means a round in fighter 4,
    // while -1 means no round and leaves the fighter at 0.
    t.round = true;
    t.fighter = 4;
    t.saved = {{"user_coin_counts", "37"}, {"audio_effect", "false"}};
    // A round's replay: the clock to the last bit (its whole seconds seed the generator).
    t.midRun = Tape::MidRun{1798998974.9166667, 0x169dd4a4330eull};
    TapeEvent down;
    down.frame = 3;
    // The input's fields stand in the order kind, touch number, position, key, axis, value. Those
    // left out keep their defaults, so each kind fills in only as far as it needs.
    down.input = {vf::InputEvent::Kind::TouchBegan, 0, {123.456f, 0.1f}};
    TapeEvent key;
    key.frame = 61;
    key.input = {vf::InputEvent::Kind::KeyReleased, 0, {}, vf::KeyCode::Back};
    TapeEvent focus;
    focus.frame = 70;
    focus.kind = TapeEvent::Kind::FocusLost;
    // The keyboard and the controller, recorded as touches are.
    using K = vf::InputEvent::Kind;
    // The event's own kind stays at its default, an input. Only the focus loss and the clock skip
    // have to set theirs.
    auto at = [](uint64_t frame, vf::InputEvent input) {
        TapeEvent e;
        e.frame = frame;
        e.input = input;
        return e;
    };
    const TapeEvent pad = at(71, {K::KeyPressed, 0, {}, vf::KeyCode::GamepadRight});
    const TapeEvent stick = at(72, {K::AxisMoved, 0, {}, vf::KeyCode::Unknown, vf::GamepadAxis::LeftY, -0.3337f});
    // LeftX is only a filler: the wheel's amount comes after the axis in the field order, so 1.25
    // can't be given without naming one.
    const TapeEvent wheel = at(73, {K::Wheel, 0, {300.25f, 500}, vf::KeyCode::Unknown, vf::GamepadAxis::LeftX, 1.25f});
    const TapeEvent hover = at(74, {K::PointerMoved, 0, {1.5f, 2.5f}});
    // Moves take the short record; two in one frame, then one four frames on.
    const TapeEvent move = at(74, {K::TouchMoved, 2, {-0.0f, 1e-7f}});
    const TapeEvent moveAgain = at(74, {K::TouchMoved, 2, {383.51562f, 1135.9999f}});
    // This is frame 75, one past the two moves at 74, so the moves cover both a shared frame and a
    // step forward. 16777216 / 17 is about 986895.06: close to the million a position may reach,
    // with a fraction that six significant digits would drop.
    const TapeEvent moveLater = at(78 - 3, {K::TouchMoved, 2, {0.1f, 16777216.0f / 17}});
    const TapeEvent gone = at(75, {K::GamepadRemoved});
    TapeEvent skip;
    skip.frame = 76;
    skip.kind = TapeEvent::Kind::ClockSkip;
    // An hour and a sixtieth of a second. It takes 17 significant digits to be sure that such a
    // double reads back as the same one.
    skip.seconds = 3600.0166666666667;
    t.events = {down, key, focus, pad, stick, wheel, hover, move, moveAgain, moveLater, gone, skip};
    // Checksums fall on every 60th frame from 60 on, with none left out: the reader refuses one at
    // 61, and one at 180 straight after 60.
    t.checksums = {{60, 0xdeadbeefcafef00dull}, {120, 7}};
    // An outline belongs to a frame whose checksum has just been given, at most one for each, in
    // lower-case hex by whole groups of four digits: three groups at 60, one at 120.
    t.outlines = {{60, "0a1b2c3dffff"}, {120, "0000"}};
    // The length has to agree with the checksums: 130 is past the last one at 120 and short of
    // 180, where another would be due.
    t.frames = 130;
    return t;
}

// The writer is checked against the reader and not against a fixed text, so a change made alike in
// both passes here. Tapes already on disk are not covered by this test.
TEST(TapeTest, what_is_written_reads_back_exactly) {
    const Tape t = sampleTape();
    std::stringstream s;
    t.write(s);
    std::string error;
    auto back = Tape::read(s, error);
    // Fatal, because the lines below look inside the result.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->programVersion, t.programVersion);
    EXPECT_EQ(back->seed, t.seed);
    // This comparison forgives a few units in the last place; the clock of midRun further down
    // must match exactly.
    EXPECT_DOUBLE_EQ(back->clockStart, t.clockStart);
    EXPECT_EQ(back->windowWidth, 1080);
    EXPECT_EQ(back->windowHeight, 2400);
    EXPECT_TRUE(back->chinese);
    EXPECT_TRUE(back->round);
    EXPECT_EQ(back->fighter, 4);
    EXPECT_EQ(back->saved, t.saved);
    ASSERT_TRUE(back->midRun);
    EXPECT_EQ(back->midRun->clock, t.midRun->clock); // bit-exact
    EXPECT_EQ(back->midRun->generator, t.midRun->generator);
    EXPECT_EQ(back->events, t.events); // positions and clock skips are bit-exact
    EXPECT_EQ(back->checksums, t.checksums);
    EXPECT_EQ(back->outlines, t.outlines);
    EXPECT_EQ(back->frames, 130u);
}

TEST(TapeTest, damaged_tapes_are_refused_with_a_line) {
    // A valid text to cut up: taking everything before the last "end" leaves a tape whose only
    // fault is that it never finishes.
    std::stringstream good;
    sampleTape().write(good);
    const std::string text = good.str();
    // Each text is paired with words its error must contain. Some faults are easy to miss: "seed
    // 5" has two spaces, "2 " ends the header with one, 12345678901234567 is 17 hex digits where
    // 64 bits hold 16, and c3 28 is broken UTF-8, since c3 needs a continuation byte after it. A
    // new case should be well formed apart from its one fault, or another message may answer for
    // it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty tape"},
        {"hello\n", "not a vantaflux tape"},
        {"vantaflux-tape 99\n", "not supported"},
        // The first format checked the node tree, which this program no longer does.
        {"vantaflux-tape 1\nend 1\n", "tape format 1 is not supported"},
        {"vantaflux-tape 2\ntree 60 0000\nend 1\n", "bad node outline"},
        {"vantaflux-tape 2\ncheck 60 1\ntree 120 0000\nend 60\n", "bad node outline"},
        {"vantaflux-tape 2\ncheck 60 1\ntree 60 0000\ntree 60 0000\nend 60\n", "bad node outline"},
        {"vantaflux-tape 2\ncheck 60 1\ntree 60 00000\nend 60\n", "bad node outline"},
        {"vantaflux-tape 2\ncheck 60 1\ntree 60 ABCD\nend 60\n", "bad node outline"},
        {"vantaflux-tape 2\ncheck 60 1\ntree 60 00g0\nend 60\n", "bad node outline"},
        {"vantaflux-tape 2\ncheck 60 1\ntree 60\nend 60\n", "bad node outline"},
        {text.substr(0, text.rfind("end")), "no end"},
        {"vantaflux-tape 2\nevent 5 down 0 x\nend 1\n", "bad touch"},
        {"vantaflux-tape 2\nevent 5 keyup 0\nevent 4 keyup 0\nend 9\n", "out of order"},
        {"vantaflux-tape 2\nwarp 9\nend 1\n", "unknown record"},
        {"vantaflux-tape 2abc\nend 1\n", "not a vantaflux tape"},
        {"vantaflux-tape 2 \nend 1\n", "not a vantaflux tape"},
        {"vantaflux-tape 2\ncheck 60 zz\nend 60\n", "bad checksum"},
        {"vantaflux-tape 2\ncheck 60 12345678901234567\nend 60\n", "bad checksum"},
        {"vantaflux-tape 2\ncheck 60 -1\nend 60\n", "bad checksum"},
        {"vantaflux-tape 2\ncheck 61 1\nend 61\n", "bad checksum"},
        {"vantaflux-tape 2\ncheck 60 1\ncheck 180 1\nend 180\n", "bad checksum"},
        {"vantaflux-tape 2\nclock 1e300\nend 1\n", "bad clock"},
        {"vantaflux-tape 2\nclock nan\nend 1\n", "bad clock"},
        {"vantaflux-tape 2\nseed 9223372036854775807\nend 1\n", "bad seed"},
        {"vantaflux-tape 2\nseed  5\nend 1\n", "bad seed"},
        {"vantaflux-tape 2\nend -1\n", "bad end"},
        {"vantaflux-tape 2\nend 18446744073709551615\n", "bad end"},
        // A run is never longer than its checksums say.
        {"vantaflux-tape 2\nend 2147483647\n", "bad end"},
        {"vantaflux-tape 2\ncheck 60 1\nend 59\n", "bad end"},
        {"vantaflux-tape 2\nend 1\nend 1\n", "after the end"},
        {"vantaflux-tape 2\nwindow 768 99999\nend 1\n", "bad window"},
        {"vantaflux-tape 2\nsaved #coins=12\nend 1\n", "bad saved value"},
        {"vantaflux-tape 2\nsaved =12\nend 1\n", "bad saved value"},
        {"vantaflux-tape 2\nsaved coins=1\t2\nend 1\n", "bad saved value"},
        {"vantaflux-tape 2\nsaved coins=\xc3\x28\nend 1\n", "bad saved value"},
        {"vantaflux-tape 2\nevent 5 down 0 1e30 2\nend 5\n", "bad touch"},
        {"vantaflux-tape 2\nevent 5 down 0 1 2 3\nend 5\n", "bad touch"},
        {"vantaflux-tape 2\nevent 5 keyup 9999\nend 5\n", "bad key"},
        {"vantaflux-tape 2\nevent 5 axis 0 1.5\nend 5\n", "bad axis"},
        {"vantaflux-tape 2\nevent 5 keydown 99\nend 5\n", "bad key"},
        {"vantaflux-tape 2\nevent 5 axis 2 0x1p-1\nend 5\n", "bad axis"},
        {"vantaflux-tape 2\nevent 5 wheel 1 2\nend 5\n", "bad wheel"},
        {"vantaflux-tape 2\nm 1 0 x 2\nend 1\n", "bad move"},
        {"vantaflux-tape 2\nm -1 0 1 2\nend 1\n", "bad move"},
        {"vantaflux-tape 2\nm 1 0 1\nend 1\n", "bad move"},
        {"vantaflux-tape 2\nmidrun 0x1p+3\nend 1\n", "bad midrun"},
        {"vantaflux-tape 2\nmidrun 0x1p+3 00000000000g\nend 1\n", "bad midrun"},
        {"vantaflux-tape 2\nmidrun nan 000000000000\nend 1\n", "bad midrun"},
        {"vantaflux-tape 2\nmidrun 8 000000000000\nmidrun 8 000000000000\nend 1\n", "bad midrun"},
        {"vantaflux-tape 2\nevent 5 clock\nend 5\n", "bad clock skip"},
        {"vantaflux-tape 2\nevent 5 clock 0\nend 5\n", "bad clock skip"},
        {"vantaflux-tape 2\nevent 5 clock -1\nend 5\n", "bad clock skip"},
        {"vantaflux-tape 2\nevent 5 clock inf\nend 5\n", "bad clock skip"},
    };
    // The stream and the error are new for each case, so words left by an earlier one can't
    // satisfy a later one.
    for (const auto& [input, why] : cases) {
        std::stringstream in(input);
        std::string error;
        EXPECT_FALSE(Tape::read(in, error)) << input;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

// Each bound a tape's values are held to, at the bound and one past it.
TEST(TapeTest, values_are_read_up_to_their_bounds_and_refused_one_past) {
    // The key and axis bounds follow the engine's own lists, so one added there moves these cases
    // along. Axes number from 0, hence the count less one.
    const std::string last = std::to_string(int(vf::kLastKeyCode));
    const std::string lastAxis = std::to_string(vf::kGamepadAxisCount - 1);
    // This text also serves as the largest clock and midrun clock. Their refused cases are written
    // out as 4294967296, so a changed constant means looking at those too.
    const std::string maxSeed = std::to_string(kMaxTapeSeed);
    // One number is pushed over at a time: "window 63 1136" can fail only for its width, "window
    // 768 63" only for its height.
    const struct {
        std::string record;
        bool read;
    } cases[] = {
        {"window 64 64", true},          {"window 63 1136", false},   {"window 768 63", false},
        {"window 16384 16384", true},    {"window 16385 1136", false}, {"window 768 16385", false},
        {"round -1", true},              {"round -2", false},         {"round 0", true},
        {"round 7", true},               {"round 8", false},          {"seed 0", true},
        {"seed " + maxSeed, true},       {"seed " + std::to_string(kMaxTapeSeed + 1), false},
        {"seed -1", false},              {"clock " + maxSeed, true},  {"clock 4294967296", false},
        {"event 1 keydown " + last, true}, {"event 1 keydown " + std::to_string(int(vf::kLastKeyCode) + 1), false},
        {"event 1 keydown -1", false},   {"event 1 axis " + lastAxis + " -1", true},
        {"event 1 axis " + std::to_string(vf::kGamepadAxisCount) + " 0", false},
        {"event 1 axis 0 1", true},      {"event 1 axis 0 1.0001", false},
        {"event 1 down 0 1000000 -1000000", true}, {"event 1 down 0 1000001 0", false},
        // A hand-edited save, as the game read it: any text its file can hold.
        {"saved a=2147483648", true},    {"saved a=yes please", true},  {"saved my note=x=y", true},
        // The generator's 48 bits, twelve digits; a clock as far as a virtual one starts.
        {"midrun 0 ffffffffffff", true}, {"midrun 0 1ffffffffffff", false}, {"midrun 0 fffffffffff", false},
        {"midrun " + maxSeed + " 000000000000", true}, {"midrun 4294967296 000000000000", false},
        {"m 0 0 1000000 -1000000", true}, {"m 0 0 1000001 0", false},
        {"event 1 clock 1e9", true},     {"event 1 clock 1000000001", false},
    };
    for (const auto& c : cases) {
        // Events in the table carry frame 1, so the closing "end 1" does not fall before them.
        std::stringstream in("vantaflux-tape 2\n" + c.record + "\nend 1\n");
        std::string error;
        EXPECT_EQ(Tape::read(in, error).has_value(), c.read) << c.record << ": " << error;
    }
    // Being accepted doesn't show where a number went. Width and height differ here, so swapping
    // them would be noticed.
    std::stringstream edge("vantaflux-tape 2\nwindow 64 16384\nround 7\nend 1\n");
    std::string error;
    auto tape = Tape::read(edge, error);
    ASSERT_TRUE(tape) << error;
    EXPECT_EQ(tape->windowWidth, 64);
    EXPECT_EQ(tape->windowHeight, 16384);
    EXPECT_TRUE(tape->round);
    EXPECT_EQ(tape->fighter, 7);
    // -1 starts at home; 0 is a round in the fighter the saved values choose.
    for (const auto& [record, round] : {std::pair{"round -1", false}, std::pair{"round 0", true}}) {
        std::stringstream in(std::string("vantaflux-tape 2\n") + record + "\nend 1\n");
        tape = Tape::read(in, error);
        ASSERT_TRUE(tape) << error;
        EXPECT_EQ(tape->round, round) << record;
        // The fighter is 0 in both cases, so only the round flag tells home from a round; code
        // that looks at the fighter alone can't.
        EXPECT_EQ(tape->fighter, 0) << record;
    }
}

// A tape file of 16 MiB (hours of play) is read; one byte more is refused before it is parsed.
// The size is written out, not taken from the constant, so a smaller limit that would refuse
// the tapes players have kept fails here.
TEST(TapeTest, a_tape_file_is_loaded_up_to_its_size_limit_and_refused_one_byte_past) {
    constexpr size_t kSixteenMiB = 16 * 1024 * 1024;
    vf::test::TempDir temp;
    const std::string head = "vantaflux-tape 2\nprogram ", tail = "\nend 1\n";
    // The head is 25 bytes and the tail 7, so 16777184 letters of program version bring the file
    // to exactly 16777216.
    const std::string fits = head + std::string(kSixteenMiB - head.size() - tail.size(), 'v') + tail;
    ASSERT_EQ(fits.size(), kSixteenMiB);
    vf::test::writeAll(temp.file("fits.tape"), fits);
    std::string error;
    auto tape = Tape::load(temp.file("fits.tape"), error);
    ASSERT_TRUE(tape) << error;
    EXPECT_EQ(tape->programVersion.size(), kSixteenMiB - head.size() - tail.size());
    // One more letter in the version keeps the text well formed, so only its size can be the
    // reason for refusing it.
    vf::test::writeAll(temp.file("over.tape"), head + "v" + fits.substr(head.size()));
    EXPECT_FALSE(Tape::load(temp.file("over.tape"), error));
    EXPECT_EQ(error, "cannot read it: larger than the limit");
}

// A run without a tape file keeps its recording for the replays while events and checksums
// together number 200,000 at most; one more and the rounds from then on keep no replay.
TEST(TapeTest, a_recording_fits_a_replay_up_to_its_record_limit_and_not_one_past) {
    constexpr size_t kLimit = 200000;
    struct Case {
        size_t events, checksums;
        bool fits;
    };
    for (const Case c : {Case{kLimit, 0, true}, Case{kLimit + 1, 0, false}, Case{0, kLimit + 1, false},
                         Case{kLimit / 2, kLimit / 2, true}, Case{kLimit / 2, kLimit / 2 + 1, false}}) {
        Tape recording;
        // Default-built entries will do, as the cases differ only in their counts. 100,000 of each
        // fits, and one more checksum does not: the limit is on the sum.
        recording.events.resize(c.events);
        recording.checksums.resize(c.checksums);
        EXPECT_EQ(fitsReplay(recording), c.fits) << c.events << " events, " << c.checksums << " checksums";
    }
}

} // namespace
