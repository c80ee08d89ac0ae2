#pragma once
#include "engine/core/Node.h"

#include <cstddef>
#include <limits>

namespace vf {

// One row of a TableView. The table sets its index and position; anchor (0, 0).
class TableViewCell : public Node {
  public:
    static constexpr size_t kNoIndex = std::numeric_limits<size_t>::max();
    static Ref<TableViewCell> create();
    size_t getIdx() const { return idx_; }
    void setIdx(size_t i) { idx_ = i; }
    // Forgets the index (a cell waiting in the reuse queue).
    void reset() { idx_ = kNoIndex; }

  private:
    size_t idx_ = kNoIndex;
};

} // namespace vf
