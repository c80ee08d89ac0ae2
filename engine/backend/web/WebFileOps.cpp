#include "engine/backend/web/WebFileOps.h"

#include <cerrno>

extern "C" int vf_storage_persist(const char* directory);

namespace vf {

WebFileOps& WebFileOps::instance() {
    static WebFileOps ops;
    return ops;
}

int WebFileOps::fsyncDirectory(const std::string& path) {
    if (const int e = PosixFileOps::fsyncDirectory(path)) return e;
    // Without the browser's storage the values live in this tab only, and a write the browser
    // refused is not saved: either way the flush has failed.
    return vf_storage_persist(path.c_str()) == 0 ? 0 : EIO;
}

} // namespace vf
