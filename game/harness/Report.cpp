/*
 * Writes the run's results as one JSON object by hand, in a fixed key order. Numbers go through a
 * fixed buffer, while texts of unknown length are appended to the string directly, so they cannot
 * be cut short.
 */
#include "game/harness/Report.h"

#include <cstdio>

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

namespace {

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    // The comma goes before every item but the first, so an empty list gives [].
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + jsonQuote(items[i]);
    return out + "]";
}

} // namespace

std::string RunReport::toJson() const {
    char buf[256];
    std::string out = "{";
    std::snprintf(buf, sizeof buf, "\"seed\":%ld,\"sim_seconds\":%.3f,\"frames\":%llu,\"wall_seconds\":%.3f,", seed,
                  simSeconds, static_cast<unsigned long long>(frames), wallSeconds);
    out += buf;
    std::snprintf(buf, sizeof buf, "\"window\":{\"width\":%d,\"height\":%d},", windowWidth, windowHeight);
    out += buf;
    out += "\"rounds\":[";
    for (size_t i = 0; i < rounds.size(); ++i) {
        const RoundReport& r = rounds[i];
        std::snprintf(buf, sizeof buf,
                      "%s{\"distance\":%ld,\"points\":%ld,\"coins\":%ld,\"crashes\":%d,\"fighter\":%d,\"ended\":%s}",
                      i ? "," : "", r.distance, r.points, r.coins, r.crashes, r.fighter, r.ended ? "true" : "false");
        out += buf;
    }
    out += "],\"screens\":" + list(screens);
    out += ",\"missing_assets\":" + list(missingAssets);
    // The hash is quoted as 16 hex digits because many JSON readers keep numbers as doubles, which
    // lose precision above 2^53.
    std::snprintf(buf, sizeof buf, ",\"state_hash\":\"%016llx\",\"coin_balance\":%ld",
                  static_cast<unsigned long long>(stateHash), coinBalance);
    out += buf;
    return out + "}";
}
