/*
 * Turns the arguments into a CommandLine in two stages and holds the help text that describes it.
 * The loop reads the options one by one, in whatever order, checking each value by itself; the
 * tests after it check the combinations, which cannot be judged until the last argument is read.
 * The first problem ends the parse with a message in error. Nothing is acted on here: --help and
 * --version are only noted, and the arguments after them are still checked.
 */
#include "game/harness/CommandLine.h"

#include "engine/core/StrictNumber.h"
#include "engine/services/Clock.h"

#include <algorithm>
#include <cfloat>
#include <climits>

namespace {

// Leaves out as it was on failure, so a default in the target survives. Without bounds the whole
// range of long is allowed and the caller checks the rest.
bool parseLong(const std::string& s, long& out, long low = LONG_MIN, long high = LONG_MAX) {
    auto v = vf::parseStrictInteger<long>(s, low, high);
    if (v) out = *v;
    return v.has_value();
}

bool parseDouble(const std::string& s, double& out) {
    // The limits are the largest finite doubles, so infinity is out of range.
    auto v = vf::parseStrictDecimal(s, -DBL_MAX, DBL_MAX);
    if (v) out = *v;
    return v.has_value();
}

bool parseWindow(const std::string& s, WindowSize& out) {
    // Splits at the first x, so 768x1136 gives 768 and 1136, and a text with no x is refused
    // before anything is cut.
    auto x = s.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseLong(s.substr(0, x), w) || !parseLong(s.substr(x + 1), h)) return false;
    // Tested on the longs before the casts, so a huge number cannot shrink into a valid int. Both
    // 64 and 16384 are themselves allowed, and out is written only when both sides pass.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    out = {int(w), int(h)};
    return true;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    // Options a tape decides for itself: a replay cannot honour them. A replay watched in a
    // window takes the window's size (it plays in the tape's shape inside it).
    std::string tapeDecides;
    // Whether a tape refuses --window depends on --watch and --headless, which may come later, so
    // the loop only notes it.
    bool windowGiven = false;
    // Needed beside the value, since naming the default hands must still be refused without a
    // monkey.
    bool monkeyHandsGiven = false;
    // Returns a copy of r, with the message and the options read so far; callers must look at
    // error before using them.
    auto fail = [&](const std::string& msg) {
        r.error = msg;
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. When the option is the last argument there is nothing to take, and
        // the false result leads to its message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--window") windowGiven = true;
        // Keeps the first such option for the message and refuses nothing yet, because --replay
        // may still follow. --round --seed 5 --replay t is reported as unable to take --round.
        if (tapeDecides.empty() &&
            (a == "--seconds" || a == "--seed" || a == "--round" || a == "--fighter" || a == "--monkey"))
            tapeDecides = a;
        // Plain switches are set and never cleared; options with a value that are repeated keep
        // the last one, apart from the tape.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--no-sound") o.noSound = true;
        else if (a == "--print-saved") o.printSaved = true;
        else if (a == "--check-assets") o.checkAssets = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--round") o.round = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--lang") {
            if (!value(v) || (v != "zh" && v != "en")) return fail("--lang takes zh or en");
            o.chinese = v == "zh";
        } else if (a == "--renderer") {
            if (!value(v) || (v != "auto" && v != "opengl" && v != "software"))
                return fail("--renderer takes auto, opengl or software");
            o.renderer = v;
        } else if (a == "--frame-log") {
            if (!value(v) || v.empty()) return fail("--frame-log takes a file");
            o.frameLogFile = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir takes a folder");
            o.dataDir = v;
        } else if (a == "--window") {
            WindowSize w;
            if (!value(v) || !parseWindow(v, w)) return fail("--window takes WIDTHxHEIGHT, e.g. 768x1136");
            o.window = w;
        } else if (a == "--seconds") {
            // Zero is refused and 1e7 is allowed. secondsGiven records the option itself, so
            // --seconds 10 counts as given even though 10 is the default.
            if (!value(v) || !parseDouble(v, o.seconds) || o.seconds <= 0 || o.seconds > 1e7)
                return fail("--seconds takes a positive number of simulated seconds");
            o.secondsGiven = true;
        } else if (a == "--seed") {
            long s = 0;
            // The seed also starts the clock; a 32-bit long (the browser build) holds less.
            constexpr long kLatestSeed = long(std::min<long long>(vf::kLatestVirtualStart, LONG_MAX));
            if (!value(v) || !parseLong(v, s, 0, kLatestSeed))
                return fail("--seed takes a whole number from 0 to " + std::to_string(kLatestSeed));
            o.seed = s;
        } else if (a == "--fighter") {
            long k = 0;
            if (!value(v) || !parseLong(v, k) || k < 1 || k > 7) return fail("--fighter takes 1 to 7");
            o.fighter = int(k);
        } else if (a == "--monkey") {
            // 0 is accepted and means no monkey to the tests below, though with a tape even
            // --monkey 0 is refused, because the option was noted above.
            if (!value(v) || !parseLong(v, o.monkey, 0, INT_MAX))
                return fail("--monkey takes a number of events from 0 to " + std::to_string(INT_MAX));
        } else if (a == "--monkey-hands") {
            if (!value(v) || (v != "all" && v != "keys" && v != "controller"))
                return fail("--monkey-hands takes all, keys or controller");
            o.monkeyHands = v;
            monkeyHandsGiven = true;
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return fail("--record takes a file");
            o.recordFile = v;
        } else if (a == "--replay" || a == "--watch") {
            if (!value(v) || v.empty()) return fail(a + " takes a file");
            // Asked before the name is stored: a second tape would leave it unclear which file and
            // which of the two modes count.
            if (!o.replayFile.empty()) return fail("--replay and --watch take one file between them");
            o.replayFile = v;
            o.watch = a == "--watch";
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot takes a PNG file");
            o.screenshotFile = v;
        } else if (a == "--at") {
            // 0 is a valid moment, so the tests below take any value from 0 up as given and leave
            // a negative one to mean no --at.
            if (!value(v) || !parseDouble(v, o.screenshotAt) || o.screenshotAt < 0)
                return fail("--at takes a number of simulated seconds");
        } else if (a == "--report") {
            if (!value(v) || v != "json") return fail("--report takes json");
            o.reportJson = true;
        } else {
            return fail("unknown option '" + a + "' (try --help)");
        }
    }
    // Gathers what needs a run without a window. A tape is listed too, but the next test lets it
    // through, so --replay t --report json works with no --headless.
    const bool headlessOnly = o.secondsGiven || o.monkey > 0 || !o.screenshotFile.empty() || o.reportJson ||
                              o.screenshotAt >= 0 || !o.replayFile.empty();
    if (headlessOnly && !o.headless && o.replayFile.empty())
        return fail("--seconds, --monkey, --screenshot, --at and --report need --headless");
    if (o.screenshotAt >= 0 && o.screenshotFile.empty()) return fail("--at needs --screenshot FILE");
    if (!o.recordFile.empty() && !o.replayFile.empty()) return fail("--record and --replay exclude each other");
    // --watch t --window 800x600 is fine, as the window is only the frame around the tape's
    // picture. With --replay, or --watch under --headless, the size belongs to the tape. The last
    // test keeps an option noted earlier as the one named.
    if (windowGiven && !o.replayFile.empty() && (o.headless || !o.watch) && tapeDecides.empty())
        tapeDecides = "--window";
    // Has to follow the --window test, which may have filled tapeDecides just now.
    if (!o.replayFile.empty() && !tapeDecides.empty())
        return fail("--replay plays the tape's own seed, length, window, round, fighter and input: it cannot take " +
                    tapeDecides);
    // A tape and the monkey bring input of their own.
    if (o.autoplay && (o.monkey > 0 || !o.replayFile.empty()))
        return fail("--autoplay excludes --monkey and --replay");
    if (o.fighter && !o.round) return fail("--fighter needs --round");
    // Also refuses --monkey 0, which leaves the hands nothing to do.
    if (monkeyHandsGiven && o.monkey == 0) return fail("--monkey-hands needs --monkey N");
    // --watch fills replayFile as well, so a watched tape takes no frame log even though it has a
    // window.
    if (!o.frameLogFile.empty() && (o.headless || !o.replayFile.empty()))
        return fail("--frame-log is for a window, not a headless run");
    // Reached only when no fail() returned, so error is as it was constructed.
    return r;
}

// The text is a string literal and lives as long as the program, so the caller must not free it.
// It is raw: line breaks, indents and quotes print as typed, and a closing parenthesis followed by
// a double quote would end it early. Limits and defaults in it are typed by hand, so a change in
// the parser has to be made here too.
const char* commandLineHelp() {
    return R"(usage: vantaflux [options]

Vantaflux: a vertically scrolling shoot-'em-up. Steer with one finger (or the mouse);
the fighter fires on its own. Escape is the Back key.

Controls:
                  keyboard                     game controller
  steer           arrow keys or W A S D        left stick or d-pad
  steer slowly    hold Shift                   tilt the stick a little
  capture net     1 or Z                       X
  bomb            2 or X                       A
  invincibility   3 or C                       B
  pause / resume  P or Space (Escape pauses    Start (Back pauses and, paused,
                  and, paused, resumes)        resumes, so does B)
  menus           arrow keys move the focus    d-pad moves the focus that way,
                  that way, Tab in order,      A presses, B is Back
                  Enter or Space presses,
                  Escape or Backspace is Back
  lists           mouse wheel or touchpad scroll the hangar and the shop
  window          F11 or Alt+Enter: fullscreen, F12: screenshot into the data folder

Playing:
  (no options)              play in a window
  --lang zh|en              language (default: the system's)
  --data-dir DIR            folder of the saved values (default: the user's data folder;
                            VANTAFLUX_DATA_DIR overrides it too)
  --window WxH              window size in pixels (default: portrait, fits the screen)
  --fullscreen              start in desktop fullscreen (F11 or Alt+Enter toggles)
  --no-sound                no music, no effects
  --renderer auto|opengl|software
                            how the window draws (default auto: OpenGL on a graphics card,
                            the game's own software renderer where OpenGL itself runs in
                            software, e.g. llvmpipe); the start-up line says which and why
  --frame-log FILE          write each frame's times to FILE (steps, interval, update, draw
                            list, draw, present, wait, busy, input to picture, pictures made
                            ahead for later screens, in ms) and a summary at exit (median,
                            p99, worst, frames missed)
  --autoplay                demo: the built-in pilot plays (rounds and menus) until any
                            click, touch or key hands the game back to you

Inspecting:
  --print-saved             print every saved value as key=value and exit
  --check-assets            list every asset the game uses that is missing or does not decode
                            as the window decodes it (pictures with their chunk checksums,
                            sounds to their end, property lists, frames outside their picture,
                            fonts of another kind or size, particle values the engine would
                            change); exit 1 if any
  --help, --version

Headless (no window, virtual time, as fast as the machine allows):
  --headless                run without a window
  --seconds S               simulated seconds to run, from launch (default 10)
  --seed N                  seed of the random generator and start of the clock (default: now)
  --round [--fighter K]     start straight into a round (loading scene, then the game scene)
  --autoplay                the built-in pilot plays through injected touches: it dodges,
                            shoots, collects, uses props, pays a rebirth when the coins reach,
                            starts the next round, upgrades in the hangar and refills the shop;
                            the report lists every round it played
  --monkey N                N random taps, held drags, releases, Back and Backspace keys, held
                            steering keys, the game's other keys and controller buttons, stick
                            tilts, wheel turns, an unplugged controller and focus changes on
                            whatever is shown, for as long as they take; fails
                            (exit 1) when the coins go negative, the saved file falls behind
                            or a press reaches a button behind the screen in front
  --monkey-hands all|keys|controller  the monkey plays with everything (default), or with
                            only a keyboard, or only a game controller
  --record FILE             write a replay tape of the run: seed, clock, window, language,
                            the saved values at the start, every input with its frame and a
                            state checksum every 60 frames
  --replay FILE             play a tape again (no --headless needed) and stop with exit code 1
                            and one line naming the frame at the first checksum that differs
  --watch FILE              play a player's replay in a window, with pause, 1x/2x/4x and leave
                            (the data folder's replays/ keeps the last round's and one for each
                            of the ten best), on the saved values it recorded and saving
                            nothing, refused with a line when another version of the game made
                            it; with --headless, as --replay
  --screenshot FILE [--at S]  software-rendered PNG of the screen at S seconds (default: the end)
  --report json             one JSON object on standard output at exit: seed, sim_seconds,
                            frames, wall_seconds, window, rounds, screens, missing_assets,
                            state_hash, coin_balance (the saved coins at exit)

Exit codes: 0 success, 1 failure (no display, missing assets, a headless run that saved
nothing, an output that cannot be written, replay desync), 2 bad options (an output that is
one of the saved values' files; --replay with any of --seconds, --seed, --window, --round,
--fighter, --monkey: the tape decides them).
)";
}
