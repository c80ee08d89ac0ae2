#pragma once

// The program's version, as printed by --version and stored in replays.
const char* gameVersion();
