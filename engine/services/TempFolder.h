#pragma once
// Temporary folders, for the test fixture, the bench and the headless run alike.
#include <string>

namespace vf {

// TMPDIR when it names a folder, else /tmp.
std::string temporaryFolderBase();
// A new empty folder `base`/`prefix`-XXXXXX; "" when it cannot be made.
std::string makeTemporaryFolder(const std::string& prefix,
                                const std::string& base = temporaryFolderBase());

} // namespace vf
