/*
 * Collects one line of text for each fault it sees while the game runs. Two callbacks feed it: a
 * balance notice sets a flag that afterFrame() acts on once the frame is over, and the button
 * watcher tests each press as it happens. The comparison reads the save file back from disk and
 * parses it, so it covers the write as well as the values.
 */
#include "game/harness/RunChecks.h"

#include "engine/core/Stage.h"
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/services/NotificationCenter.h"
#include "game/data/UserDataManager.h"

#include <map>
#include <sstream>
#include <utility>

namespace {

// The keys whose saved and remembered values differ, comma separated.
std::string differingKeys(const std::map<std::string, std::string>& onDisk,
                          const std::vector<std::pair<std::string, std::string>>& inMemory) {
    // Two passes are needed: the first finds keys that are new or changed in memory, the second
    // those left on disk alone. With a=1, b=2 in memory and a=1, c=3 on disk the result is "b, c".
    std::map<std::string, std::string> memory(inMemory.begin(), inMemory.end());
    std::string keys;
    auto note = [&](const std::string& key) { keys += (keys.empty() ? "" : ", ") + key; };
    for (const auto& [key, value] : memory)
        if (auto it = onDisk.find(key); it == onDisk.end() || it->second != value) note(key);
    for (const auto& [key, value] : onDisk)
        if (!memory.count(key)) note(key);
    return keys;
}

} // namespace

// Both callbacks capture this, so the object must stay at one address and the destructor has to
// take them back.
RunChecks::RunChecks() {
    // Every change of the balance posts this; the saving may come later in the same frame
    // (a prize is saved with its payment, a round's records with its result).
    vf::NotificationCenter::instance().addObserver(this, "update_gold",
                                                   [this] { ownershipChanged_ = true; });
    vf::Button::setPressWatcher([this](const vf::Button& b) { checkPressIsInFront(b); });
}

RunChecks::~RunChecks() {
    vf::NotificationCenter::instance().removeAllObservers(this);
    vf::Button::setPressWatcher(nullptr);
}

void RunChecks::checkPressIsInFront(const vf::Button& button) {
    const vf::Stage& stage = vf::Stage::instance();
    const vf::Node* front = stage.screens().front();
    // With no front screen there is nothing to be behind, so the press passes.
    if (!front || vf::ScreenRegistry::isWithin(&button, front)) return;
    std::ostringstream line;
    line << "frame " << stage.getFrameCount() << ": a press of " << button.getFrameName()
         << " reached it behind the front screen " << front->screenName();
    problems_.push_back(line.str());
}

void RunChecks::afterFrame(uint64_t frame) {
    // Reads and clears the flag in one step, so several notices in one frame lead to one
    // comparison.
    if (std::exchange(ownershipChanged_, false))
        compareFileWithMemory("a purchase, a prize or a round end", frame);
    const int coins = UserDataManager::getInstance()->getUserCoinCounts();
    // Reported once per run; otherwise a balance that stays below zero would add a line every
    // frame.
    if (coins < 0 && !coinsReported_) {
        coinsReported_ = true;
        problems_.push_back("coins went negative (" + std::to_string(coins) + ") at frame " +
                            std::to_string(frame));
    }
}

void RunChecks::compareFileWithMemory(const char* after, uint64_t frame) {
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    // A store kept in memory has no file to compare.
    if (store.isMemoryOnly()) return;
    std::string text;
    const int readError = vf::readRegularFile(store.filePath(), vf::KeyValueStore::kMaxFileBytes, text);
    std::string reason;
    const auto onDisk = vf::KeyValueStore::parse(text, &reason);
    const auto inMemory = store.entries();
    std::string problem;
    // The order matters: after a failed read the parsed text means nothing, and onDisk may be
    // dereferenced only once the parse is known to have worked.
    if (readError)
        problem = "the saved file cannot be read (" + vf::fileErrorText(readError) + ")";
    else if (!onDisk)
        problem = "the saved file is damaged (" + reason + ")";
    else if (const std::string keys = differingKeys(*onDisk, inMemory); !keys.empty())
        problem = "the saved file differs from the values in memory (" + keys + ")";
    if (!problem.empty())
        problems_.push_back(problem + " after " + after + " at frame " + std::to_string(frame));
}
