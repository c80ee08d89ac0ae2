/*
 * Turns the text of the atlas map into lookup tables: the atlases a screen loads in each language,
 * and the frames an atlas holds. AtlasMap::parse reads and checks the text, read feeds it the file
 * FileSystem finds, and shared keeps one result until the search paths change or a reset drops it.
 * A map is taken whole or refused whole, so a lookup works on a checked map or an empty one.
 * loadAtlasesFor looks a screen up in the shared map and hands its atlases to SpriteFrameCache.
 */
#include "engine/assets/AtlasMap.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/ProcessReset.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace vf {
namespace {

// The generated map is about 16 KiB; a file far larger is not one.
constexpr size_t kMaxMapBytes = 1u << 20;

// The words are views into the line's own text, so that text must outlive them. Counting \r as a
// blank lets files with \r\n line ends parse the same.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

struct SharedMap {
    // Null before the first use and after a reset; a failed read leaves an empty map here instead.
    std::unique_ptr<AtlasMap> map;
    uint64_t generation = 0; // the file system's, when it was read
};

SharedMap& sharedMap() {
    static SharedMap shared;
    return shared;
}

const ResetRegistration kReset{"atlas map", ResetStep::Assets, [] { sharedMap().map.reset(); }};

} // namespace

// The reference holds only until the map is read again or reset, so fetch it anew instead of
// keeping it.
const AtlasMap& AtlasMap::shared() {
    SharedMap& shared = sharedMap();
    const FileSystem& files = FileSystem::instance();
    // read again once the search paths changed (a test's own asset tree, say)
    if (shared.map && shared.generation == files.generation()) return *shared.map;
    std::string problem;
    std::optional<AtlasMap> read = AtlasMap::read(&problem);
    if (!read) {
        noteMissingAsset(kAtlasMapFile);
        logError("cannot read the atlas map \"%s\": %s", kAtlasMapFile, problem.c_str());
    }
    // An empty map is stored after a failure too, so later calls return it without reading and
    // logging again.
    shared.map = std::make_unique<AtlasMap>(read ? std::move(*read) : AtlasMap());
    shared.generation = files.generation();
    return *shared.map;
}

std::optional<AtlasMap> AtlasMap::read(std::string* problem) {
    const std::optional<std::string> text =
        FileSystem::instance().readText(kAtlasMapFile, kMaxMapBytes, problem);
    return text ? parse(*text, problem) : std::nullopt;
}

std::optional<AtlasMap> AtlasMap::parse(std::string_view text, std::string* error) {
    AtlasMap map;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) -> std::optional<AtlasMap> {
        // whole-map problems come after the last line and name none
        if (error) *error = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + why : why;
        return std::nullopt;
    };
    size_t at = 0;
    while (at < text.size()) {
        // A last line without a newline makes find return npos; min cuts that to the text's size,
        // and the next offset then ends the loop.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty() || words[0].front() == '#') continue;
        if (words[0] == "screen") {
            if (words.size() < 3) return fail("a screen line needs an id and a language");
            if (words[2] != "en" && words[2] != "zh")
                return fail("language \"" + std::string(words[2]) + "\" is neither en nor zh");
            // Used as an index below: 0 for en, 1 for zh.
            const bool chinese = words[2] == "zh";
            // The screen's other language may have made the entry already; only the first of the
            // two lines adds the id to the order.
            auto [it, added] = map.screens_.try_emplace(std::string(words[1]));
            if (added) map.screenOrder_.push_back(it->first);
            if (it->second.seen[chinese])
                return fail("screen " + it->first + " is named twice in " + std::string(words[2]));
            it->second.seen[chinese] = true;
            // With exactly three words the range is empty: a screen may load no atlas in a
            // language.
            it->second.atlases[chinese].assign(words.begin() + 3, words.end());
        } else if (words[0] == "atlas") {
            if (words.size() < 2) return fail("an atlas line needs a file");
            auto [it, added] = map.frames_.try_emplace(std::string(words[1]));
            if (!added) return fail("atlas " + it->first + " is named twice");
            map.atlasOrder_.push_back(it->first);
            it->second.assign(words.begin() + 2, words.end());
        } else {
            return fail("unknown line \"" + std::string(words[0]) + "\"");
        }
    }
    // Checked after the last line because a screen line may come before its other language or the
    // atlas lines it names.
    for (const auto& [id, screen] : map.screens_) {
        if (!screen.seen[0] || !screen.seen[1]) {
            lineNumber = 0;
            return fail("screen " + id + " lacks its " + (screen.seen[0] ? "zh" : "en") + " line");
        }
        for (const auto& list : screen.atlases)
            for (const std::string& atlas : list)
                if (!map.frames_.count(atlas)) {
                    lineNumber = 0;
                    return fail("screen " + id + " loads " + atlas + ", which has no atlas line");
                }
    }
    return map;
}

const std::vector<std::string>& AtlasMap::atlasesFor(std::string_view screen, bool chinese) const {
    // Static because a reference to it is returned.
    static const std::vector<std::string> kNone;
    auto it = screens_.find(screen);
    return it == screens_.end() ? kNone : it->second.atlases[chinese];
}

const std::vector<std::string>& AtlasMap::framesOf(std::string_view atlas) const {
    static const std::vector<std::string> kNone;
    auto it = frames_.find(atlas);
    return it == frames_.end() ? kNone : it->second;
}

bool AtlasMap::hasScreen(std::string_view screen) const {
    return screens_.find(screen) != screens_.end();
}

void loadAtlasesFor(std::string_view screen) {
    const AtlasMap& map = AtlasMap::shared();
    // Asked first because atlasesFor gives an empty list both for an unknown screen and for one
    // that loads nothing.
    if (!map.hasScreen(screen)) {
        if (logOnce("atlas-map:" + std::string(screen)))
            logError("the atlas map names no screen \"%.*s\"", int(screen.size()), screen.data());
        return;
    }
    for (const std::string& atlas : map.atlasesFor(screen, deviceLanguageIsChinese()))
        SpriteFrameCache::instance().addSpriteFramesWithFile(atlas);
}

} // namespace vf
