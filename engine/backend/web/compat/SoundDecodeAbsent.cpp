// The browser build's stand-in for the asset check's sound decoder: the page's Web Audio
// decodes what the game plays, and the asset check is a desktop command.
#include "engine/assets/SoundDecode.h"

namespace vf {

bool decodeSoundFile(const std::string&, std::string& problem) {
    problem = "sound files are not decoded by the browser build (the page's audio does it)";
    return false;
}

} // namespace vf
