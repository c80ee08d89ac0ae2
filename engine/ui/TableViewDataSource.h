#pragma once
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstddef>

namespace vf {

class TableView;
class TableViewCell;

// What a TableView shows. The table asks for cells as they come into view; a source builds
// one from table->dequeueCell() when that gives a cell, or a new one.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, size_t idx) = 0;
    virtual Ref<TableViewCell> tableCellAtIndex(TableView* table, size_t idx) = 0;
};

// Optional: told when a cell is tapped (a touch that began and ended on it without scrolling).
class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

} // namespace vf
