#pragma once
#include <ostream>

// Lists every asset name the game uses that is missing in the asset tree, for one language.
// Returns the exit code: 0 when nothing is missing, 1 otherwise.
int runAssetCheck(bool chinese, std::ostream& out);
