#pragma once
// Memory touched for the first time costs a page fault for every 4 KiB: about 3 ms for one
// window-sized picture on a virtual machine, and the first frame's texture is such memory.
// A PrefaultedHeap takes a block from the heap of the thread that calls start(), touches it
// on a spare core, and gives it back at release(), so the large allocations that follow on
// that thread (the first textures) land on pages that are already there.
#include <cstddef>
#include <thread>

namespace vf {

class PrefaultedHeap {
  public:
    PrefaultedHeap() = default;
    ~PrefaultedHeap() { release(); }
    PrefaultedHeap(const PrefaultedHeap&) = delete;
    PrefaultedHeap& operator=(const PrefaultedHeap&) = delete;

    // Large blocks stay in the heap from now on, instead of being mapped and unmapped each
    // time: that is what lets the touched pages serve the next allocations.
    void start(std::size_t bytes);
    // Waits for the touching to end and frees the block. Harmless when nothing was started.
    void release();

  private:
    void* block_ = nullptr;
    std::thread toucher_;
};

} // namespace vf
