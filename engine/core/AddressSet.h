#pragma once
// A set of object addresses for one pass: filled, asked about many times, then emptied. Asking
// costs the same however many it holds (open addressing in a table kept at most an eighth full,
// so that most questions end at the first slot, an empty one), and a walk over a long list that
// asks about every element stays linear. The table keeps its room
// from pass to pass: a steady frame allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vf {

class AddressSet {
  public:
    // Empties the set and makes room for `count` addresses without growing.
    void reset(size_t count) {
        bits_ = 6;
        while ((size_t(1) << bits_) < count * 8)
            ++bits_;
        used_ = size_t(1) << bits_;
        if (slots_.size() < used_) slots_.resize(used_);
        // A table larger than needed (from a busier pass) is cleared only as far as it is used.
        std::fill(slots_.begin(), slots_.begin() + long(used_), nullptr);
    }
    // At most the `count` given to reset(); null is never held.
    void insert(const void* address) {
        if (!address) return;
        for (size_t i = slotOf(address);; i = (i + 1) & (used_ - 1)) {
            if (slots_[i] == address) return;
            if (!slots_[i]) {
                slots_[i] = address;
                return;
            }
        }
    }
    bool contains(const void* address) const {
        if (!address || used_ == 0) return false;
        for (size_t i = slotOf(address);; i = (i + 1) & (used_ - 1)) {
            if (slots_[i] == address) return true;
            if (!slots_[i]) return false;
        }
    }

    // The slots in use this pass: the smallest power of two, 64 or more, that is eight times the count.
    size_t slotCount() const { return used_; }

  private:
    size_t slotOf(const void* address) const {
        // Fibonacci hashing: objects are aligned, so the low bits alone would cluster.
        const uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(address)) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> (64 - bits_));
    }

    std::vector<const void*> slots_;
    size_t used_ = 0; // the part of slots_ in use, 2 to the power bits_
    int bits_ = 0;
};

} // namespace vf
