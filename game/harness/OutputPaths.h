#pragma once
// The files a run is asked to write must never be the player's saves: an output named after
// the save, its backup, its lock, a damaged copy or a temporary file of the store in the data
// folder (by any path or link that reaches them) is refused before the run starts.
#include "game/harness/CommandLine.h"

#include <string>

// True when `output` is, or would replace, one of the store's files in `dataDir`.
bool isStoreFile(const std::string& output, const std::string& dataDir);

// The line refusing the first output of `options` that is a store file, or empty.
std::string storeFileRefusal(const CommandLine& options, const std::string& dataDir);
