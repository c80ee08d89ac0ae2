#pragma once
// A vertical list on a ScrollView. A data source gives the number of cells, each cell's size
// and builds cell i; only cells that overlap the view exist, and cells that leave it wait in a
// reuse queue (dequeueCell). The container's height is the sum of the cell heights and its
// width the view's.
//
// Top-down: cell 0 at the top of the container, so it shows at offset
// (0, view height - content height) and the last cell at (0, 0). Bottom-up: cell 0 at the
// bottom.
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"

#include <map>
#include <vector>

namespace vf {

class TableView : public ScrollView {
  public:
    enum class FillOrder { TopDown, BottomUp };

    // The data source is not owned and must outlive the table (usually it owns the table).
    // No cells are built until reloadData().
    static Ref<TableView> create(TableViewDataSource* source, Size viewSize,
                                 Ref<Node> container = {});
    bool initWithDataSource(TableViewDataSource* source, Size viewSize, Ref<Node> container);

    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    // Takes effect at the next reloadData().
    void setVerticalFillOrder(FillOrder order) { order_ = order; }

    // Asks the source again for everything. With keepOffset the offset stays when it is still
    // inside the new range; otherwise (or without keepOffset) the first cell is shown.
    void reloadData(bool keepOffset = false);
    // The cell showing index i, or null when it is not in view.
    TableViewCell* cellAtIndex(size_t i) const;
    // Rebuilds cell i if it is in view.
    void updateCellAtIndex(size_t i);
    // A cell from the reuse queue, or null.
    Ref<TableViewCell> dequeueCell();
    // The lower-left corner of cell i in the container.
    Vec2 offsetFromIndex(size_t i) const;
    // Cells in view, by index.
    const std::map<size_t, Ref<TableViewCell>>& visibleCells() const { return used_; }

  protected:
    void onContentOffsetChanged() override;
    void onTap(const Touch& touch) override;

  private:
    void layoutVisibleCells();
    void recycle(size_t idx);
    void placeCell(size_t idx);
    float totalHeight() const { return starts_.empty() ? 0 : starts_.back(); }

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    FillOrder order_ = FillOrder::BottomUp;
    std::vector<Size> sizes_;
    std::vector<float> starts_; // starts_[i]: distance of cell i from the fill edge; n + 1 entries
    std::map<size_t, Ref<TableViewCell>> used_;
    std::vector<Ref<TableViewCell>> free_;
    bool reloading_ = false;
};

} // namespace vf
