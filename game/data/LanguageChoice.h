#pragma once
// The language the game speaks: the command line's for the run when it named one, else the
// player's saved choice (English, Chinese, or the system's).
#include <optional>

namespace language {

// What --lang asked for; it wins over the saved choice for the whole run.
void setCommandLineChoice(std::optional<bool> chinese);
// Makes the saved choice (or the command line's) the one the screens built from now on use,
// once that language's pictures are there (a browser fetches the other language's later).
void applySavedChoice();

} // namespace language
