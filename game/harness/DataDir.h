#pragma once
#include <string>

// The folder of the saved values: the option, else $VANTAFLUX_DATA_DIR, else the user's data
// folder ($XDG_DATA_HOME/vantaflux or ~/.local/share/vantaflux).
std::string resolveDataDir(const std::string& fromOption);
