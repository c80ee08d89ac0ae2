#pragma once
#include <ostream>

// Lists, one line each, every asset the game uses that is missing from the asset tree or does
// not decode (pictures, sounds, property lists, frames outside their picture), for one language.
// Returns the exit code: 0 when nothing is missing, 1 otherwise.
int runAssetCheck(bool chinese, std::ostream& out);
