#include "game/harness/ReplayShelf.h"

#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/harness/Tape.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

ReplayShelf::ReplayShelf(const std::string& dataDir) : folder_((fs::path(dataDir) / "replays").string()) {}

std::string ReplayShelf::fileNameFor(const RoundRecord& place) {
    return "place-" + std::to_string(place.date) + "-" + std::to_string(place.mark) + "-" +
           std::to_string(place.distance) + "-" + std::to_string(place.fighter) + ".tape";
}

bool ReplayShelf::fileRound(const std::string& tape, int points, int distance,
                            const std::vector<RoundRecord>& table, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make the folder " + folder_ + ": " + ec.message();
        return false;
    }
    std::set<std::string> keep{kLastRound};
    for (const RoundRecord& place : table) keep.insert(fileNameFor(place));
    std::vector<std::string> names{kLastRound};
    // The newest of equal rounds is the one furthest down among them.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->mark == points && it->distance == distance) {
            names.push_back(fileNameFor(*it));
            break;
        }
    for (const std::string& name : names) {
        const std::string path = (fs::path(folder_) / name).string();
        if (int problem = vf::writeWholeFile(path, tape)) {
            error = "cannot write the replay " + path + ": " + vf::fileErrorText(problem);
            return false;
        }
    }
    // Replays of places gone from the table, and pieces of a write a crash cut short.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        std::string name = entry.path().filename().string();
        const bool partial = name.find(".partial-") != std::string::npos;
        // A damaged file set aside stays only while its place does.
        if (const std::string aside = ".tape.damaged";
            name.size() > aside.size() && name.compare(name.size() - aside.size(), aside.size(), aside) == 0)
            name.resize(name.size() - std::string(".damaged").size());
        const bool replayLike = fs::path(name).extension() == ".tape";
        if (partial || (replayLike && !keep.count(name))) fs::remove(entry.path(), ec);
    }
    // The folder as it now stands is made to last as the saved values are (in the browser this
    // is what puts it into the browser's storage).
    if (int problem = vf::KeyValueStore::shared().fileOps().fsyncDirectory(folder_)) {
        error = "cannot keep the replays in " + folder_ + ": " + vf::fileErrorText(problem);
        return false;
    }
    return true;
}

std::string ReplayShelf::readable(const std::string& name) const {
    const std::string path = (fs::path(folder_) / name).string();
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};
    std::string why;
    if (Tape::load(path, why)) return path;
    vf::logWarn("the replay %s is damaged (%s); set aside", path.c_str(), why.c_str());
    fs::rename(path, path + ".damaged", ec);
    return {};
}

std::string ReplayShelf::replayFor(const RoundRecord& place) const { return readable(fileNameFor(place)); }

std::string ReplayShelf::lastRound() const { return readable(kLastRound); }
