/*
 * Keeps cells only for the rows in view. reloadData() asks the source for the sizes, sums them
 * into starts_, then sizes the container and sets the offset. Each offset change leads to
 * layoutVisibleCells(), which moves cells that left the view from used_ to free_ and asks the
 * source for those that came in; the source can take a waiting cell back with dequeueCell().
 */
#include "engine/ui/TableView.h"

#include <cmath>

namespace vf {

namespace {
// Offsets read back from float positions are compared with this much slack.
constexpr float kOffsetSlack = 0.01f;
} // namespace

Ref<TableView> TableView::create(TableViewDataSource* source, Size viewSize, Ref<Node> container) {
    auto t = make<TableView>();
    return t->initWithDataSource(source, viewSize, std::move(container)) ? t : nullptr;
}

bool TableView::initWithDataSource(TableViewDataSource* source, Size viewSize,
                                   Ref<Node> container) {
    if (!initWithViewSize(viewSize, std::move(container))) return false;
    source_ = source;
    return true;
}

// Heights 40, 60, 50 give starts_ 0, 40, 100, 150: cell 1 lies at 40 bottom-up and at 150 - 100 =
// 50 top-down.
Vec2 TableView::offsetFromIndex(size_t i) const {
    if (i >= sizes_.size()) return {};
    if (order_ == FillOrder::BottomUp) return {0, starts_[i]};
    return {0, totalHeight() - starts_[i + 1]};
}

void TableView::reloadData(bool keepOffset) {
    const Vec2 old = getContentOffset();
    // Holds back layout while the sizes are being replaced; it is cleared just before the final
    // setContentOffset(), which then places the cells.
    reloading_ = true;
    while (!used_.empty())
        recycle(used_.begin()->first);

    const size_t n = source_ ? source_->numberOfCellsInTableView(this) : 0;
    sizes_.assign(n, Size{});
    starts_.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        sizes_[i] = source_->tableCellSizeForIndex(this, i);
        starts_[i + 1] = starts_[i] + std::max(0.0f, sizes_[i].height);
    }
    ScrollView::setContentSize({getViewSize().width, totalHeight()});

    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const bool valid = old.y >= lo.y - kOffsetSlack && old.y <= hi.y + kOffsetSlack;
    Vec2 offset = old;
    if (!keepOffset || !valid) offset = {0, order_ == FillOrder::TopDown ? lo.y : hi.y};
    reloading_ = false;
    setContentOffset(offset);
}

void TableView::onContentOffsetChanged() {
    if (!reloading_) layoutVisibleCells();
}

void TableView::layoutVisibleCells() {
    Node* container = getContainer();
    if (!container || !source_) return;
    const float sy = container->getScaleY() != 0 ? container->getScaleY() : 1;
    // The visible strip in container coordinates: offset -100 and view height 200 give 100 to 300,
    // or 50 to 150 at scale 2.
    const float lo = -getContentOffset().y / sy;
    const float hi = lo + getViewSize().height / sy;
    auto inView = [&](size_t i) {
        const float y0 = offsetFromIndex(i).y, y1 = y0 + sizes_[i].height;
        return y1 > lo && y0 < hi;
    };
    // Collected first because recycle() erases from the map being walked. Recycling before placing
    // lets the source reuse these cells at once.
    std::vector<size_t> gone;
    for (const auto& [idx, cell] : used_)
        if (idx >= sizes_.size() || !inView(idx)) gone.push_back(idx);
    for (size_t idx : gone)
        recycle(idx);
    for (size_t i = 0; i < sizes_.size(); ++i)
        if (!used_.count(i) && inView(i)) placeCell(i);
}

void TableView::recycle(size_t idx) {
    auto it = used_.find(idx);
    if (it == used_.end()) return;
    Ref<TableViewCell> cell = it->second;
    used_.erase(it);
    cell->removeFromParent(true);
    cell->reset();
    free_.push_back(cell);
}

void TableView::placeCell(size_t idx) {
    Ref<TableViewCell> cell = source_->tableCellAtIndex(this, idx);
    // The index stays without a cell, so the source is asked again at the next layout.
    if (!cell) return;
    // A source that hands back a cell it already gave for another index moves it here.
    for (auto it = used_.begin(); it != used_.end(); ++it)
        if (it->second == cell) {
            used_.erase(it);
            break;
        }
    cell->setIdx(idx);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        cell->removeFromParent(false);
        getContainer()->addChild(cell);
    }
    used_[idx] = cell;
}

TableViewCell* TableView::cellAtIndex(size_t i) const {
    auto it = used_.find(i);
    return it == used_.end() ? nullptr : it->second.get();
}

// The stored size is kept; only reloadData() asks for sizes again.
void TableView::updateCellAtIndex(size_t i) {
    if (!source_ || i >= sizes_.size()) return;
    const bool shown = used_.count(i) != 0;
    recycle(i);
    if (shown)
        placeCell(i);
    else
        layoutVisibleCells();
}

Ref<TableViewCell> TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    Ref<TableViewCell> cell = free_.back();
    free_.pop_back();
    return cell;
}

void TableView::onTap(const Touch& touch) {
    if (!delegate_ || !getContainer()) return;
    const Vec2 p = getContainer()->convertToNodeSpace(touch.location);
    for (const auto& [idx, cell] : used_) {
        const Vec2 o = offsetFromIndex(idx);
        if (Rect(o, sizes_[idx]).containsPoint(p)) {
            // The delegate may reload the table, which empties used_; the extra reference keeps
            // the cell alive, and returning at once avoids the stale iterator.
            Ref<TableViewCell> keep = cell;
            delegate_->tableCellTouched(this, keep.get());
            return;
        }
    }
}

} // namespace vf
