#include "engine/backend/sdl/PrefaultedHeap.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace vf {

namespace {

// Blocks up to this size come from the heap and stay there once freed; the largest picture is
// far below it, and a game that keeps its textures has no use for giving the pages back.
constexpr int kHeapBlockLimit = 64 << 20;

void keepLargeBlocksInHeap() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    mallopt(M_TRIM_THRESHOLD, 2 * kHeapBlockLimit);
#endif
}

} // namespace

void PrefaultedHeap::start(std::size_t bytes) {
    release();
    if (bytes == 0) return;
    keepLargeBlocksInHeap();
    block_ = std::malloc(bytes);
    if (!block_) return;
    // Writing the pages one by one beats asking the kernel to map them all in one call: that
    // holds the memory map locked, and the picture library being opened next door waits.
    toucher_ = std::thread([block = block_, bytes] { std::memset(block, 0, bytes); });
}

void PrefaultedHeap::release() {
    if (toucher_.joinable()) toucher_.join();
    std::free(block_);
    block_ = nullptr;
}

} // namespace vf
