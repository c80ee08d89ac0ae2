#pragma once
// The replays kept in the data folder's "replays" folder: the last round's ("last.tape") and
// one beside each place of the records table, named by the place's own round (its date, points,
// distance and fighter), so a place that moves down the table keeps its file. Everything else
// there goes when a round is filed. Files are written whole (a temporary name, then a rename);
// one that no longer reads as a tape is set aside ("<name>.damaged", kept while its place is)
// and counts as no replay.
#include "game/data/RoundRecords.h"

#include <string>
#include <vector>

class ReplayShelf {
public:
    explicit ReplayShelf(const std::string& dataDir);

    static constexpr const char* kLastRound = "last.tape";
    static std::string fileNameFor(const RoundRecord& place);

    // Files a round's tape as the last round and, when a place of `table` holds this round
    // (its points and distance), beside that place; then drops every replay of a place no
    // longer on the table. False with a line in `error` when a file could not be written.
    bool fileRound(const std::string& tape, int points, int distance, const std::vector<RoundRecord>& table,
                   std::string& error);
    // The path of the place's replay, or empty when it has none or its file is damaged.
    std::string replayFor(const RoundRecord& place) const;
    std::string lastRound() const;

    const std::string& folder() const { return folder_; }

private:
    std::string readable(const std::string& name) const;
    std::string folder_;
};
