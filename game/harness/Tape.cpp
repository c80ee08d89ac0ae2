#include "game/harness/Tape.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

const char* kindName(vf::InputEvent::Kind k) {
    using K = vf::InputEvent::Kind;
    switch (k) {
    case K::TouchBegan: return "down";
    case K::TouchMoved: return "move";
    case K::TouchEnded: return "up";
    case K::TouchCancelled: return "cancel";
    case K::KeyPressed: return "keydown";
    case K::KeyReleased: return "keyup";
    }
    return "?";
}

bool kindFromName(const std::string& s, vf::InputEvent::Kind& k) {
    using K = vf::InputEvent::Kind;
    for (K c : {K::TouchBegan, K::TouchMoved, K::TouchEnded, K::TouchCancelled, K::KeyPressed, K::KeyReleased})
        if (s == kindName(c)) {
            k = c;
            return true;
        }
    return false;
}

bool isTouch(vf::InputEvent::Kind k) {
    return k != vf::InputEvent::Kind::KeyPressed && k != vf::InputEvent::Kind::KeyReleased;
}

// Floats as exact hexadecimal, so a replay gets the very same positions.
std::string exact(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", double(v));
    return buf;
}

} // namespace

bool TapeEvent::operator==(const TapeEvent& o) const {
    return frame == o.frame && kind == o.kind && input.kind == o.input.kind && input.touchId == o.input.touchId &&
           input.location == o.input.location && input.key == o.input.key;
}

void Tape::write(std::ostream& out) const {
    out << "vantaflux-tape " << kFormatVersion << "\n";
    out << "program " << programVersion << "\n";
    out << "seed " << seed << "\n";
    char clock[64];
    std::snprintf(clock, sizeof clock, "%.3f", clockStart);
    out << "clock " << clock << "\n";
    out << "window " << windowWidth << " " << windowHeight << "\n";
    out << "lang " << (chinese ? "zh" : "en") << "\n";
    out << "round " << (round ? fighter : -1) << "\n";
    for (const auto& [k, v] : saved) out << "saved " << k << "=" << v << "\n";
    size_t ci = 0;
    auto flushChecksums = [&](uint64_t upTo) {
        for (; ci < checksums.size() && checksums[ci].first <= upTo; ++ci) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "check %llu %016llx\n", (unsigned long long)checksums[ci].first,
                          (unsigned long long)checksums[ci].second);
            out << buf;
        }
    };
    for (const TapeEvent& e : events) {
        flushChecksums(e.frame - 1);
        out << "event " << e.frame << " ";
        if (e.kind == TapeEvent::Kind::FocusLost) out << "focus-lost";
        else if (e.kind == TapeEvent::Kind::FocusGained) out << "focus-gained";
        else if (isTouch(e.input.kind))
            out << kindName(e.input.kind) << " " << e.input.touchId << " " << exact(e.input.location.x) << " "
                << exact(e.input.location.y);
        else out << kindName(e.input.kind) << " " << int(e.input.key);
        out << "\n";
    }
    flushChecksums(UINT64_MAX);
    out << "end " << frames << "\n";
}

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
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (!header) {
            int version = 0;
            if (word != "vantaflux-tape" || !(ls >> version)) return fail("not a vantaflux tape");
            if (version != kFormatVersion) return fail("tape format " + std::to_string(version) + " is not supported");
            header = true;
            continue;
        }
        if (word == "program") ls >> t.programVersion;
        else if (word == "seed") {
            if (!(ls >> t.seed)) return fail("bad seed");
        } else if (word == "clock") {
            if (!(ls >> t.clockStart)) return fail("bad clock");
        } else if (word == "window") {
            if (!(ls >> t.windowWidth >> t.windowHeight) || t.windowWidth < 64 || t.windowHeight < 64)
                return fail("bad window");
        } else if (word == "lang") {
            std::string l;
            ls >> l;
            if (l != "zh" && l != "en") return fail("bad language");
            t.chinese = l == "zh";
        } else if (word == "round") {
            int f = -1;
            if (!(ls >> f) || f < -1 || f > 7) return fail("bad round");
            t.round = f >= 0;
            t.fighter = f < 0 ? 0 : f;
        } else if (word == "saved") {
            std::string rest;
            std::getline(ls, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            auto eq = rest.find('=');
            if (eq == std::string::npos || eq == 0) return fail("bad saved value");
            t.saved.emplace_back(rest.substr(0, eq), rest.substr(eq + 1));
        } else if (word == "event") {
            TapeEvent e;
            std::string kind;
            if (!(ls >> e.frame >> kind)) return fail("bad event");
            if (kind == "focus-lost") e.kind = TapeEvent::Kind::FocusLost;
            else if (kind == "focus-gained") e.kind = TapeEvent::Kind::FocusGained;
            else {
                if (!kindFromName(kind, e.input.kind)) return fail("unknown event " + kind);
                if (isTouch(e.input.kind)) {
                    std::string x, y;
                    if (!(ls >> e.input.touchId >> x >> y)) return fail("bad touch");
                    e.input.location = {std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr)};
                } else {
                    int key = 0;
                    if (!(ls >> key) || key < 0 || key > int(vf::KeyCode::F12)) return fail("bad key");
                    e.input.key = vf::KeyCode(key);
                }
            }
            if (!t.events.empty() && e.frame < t.events.back().frame) return fail("events out of order");
            t.events.push_back(e);
        } else if (word == "check") {
            unsigned long long frame = 0;
            std::string hex;
            if (!(ls >> frame >> hex)) return fail("bad checksum");
            t.checksums.emplace_back(frame, std::stoull(hex, nullptr, 16));
        } else if (word == "end") {
            if (!(ls >> t.frames)) return fail("bad end");
            ended = true;
        } else {
            return fail("unknown record " + word);
        }
    }
    if (!header) return fail("empty tape");
    if (!ended) return fail("the tape has no end (truncated?)");
    return t;
}
