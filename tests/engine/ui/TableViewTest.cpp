/*
 * Scrolls a table over a data source that counts its calls, and checks which cells exist, where
 * they are and how often they are built. The source marks each cell with its index, and shown()
 * compares that mark with the index the table reports, so a recycled cell with old content is
 * caught. The window holds two cells of 100, or parts of three when the offset is not a multiple
 * of 100. Cells first appear with reloadData(), and later ones are asked for as the offset
 * changes.
 */
#include "engine/ui/TableView.h"

#include "tests/engine/ui/UiTestSupport.h"

#include <set>

namespace vf::test {
namespace {

// Cells of 100 x 100, rebuilt from the reuse queue the way a screen does it.
class Source : public TableViewDataSource {
  public:
    // Tests change this between reloads to shorten the table; the table learns of it at the next
    // reloadData.
    size_t count = 7;
    int built = 0; // cells made new
    int asked = 0; // cells handed out
    size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, size_t) override { return {100, 100}; }
    Ref<TableViewCell> tableCellAtIndex(TableView* table, size_t idx) override {
        ++asked;
        Ref<TableViewCell> cell = table->dequeueCell();
        if (cell) {
            // A recycled cell still holds the mark of its former row, and shown() looks at the
            // first child only, so the old mark must go.
            cell->removeAllChildren();
        } else {
            cell = TableViewCell::create();
            ++built;
        }
        auto mark = Node::create();
        // The tag records which index the content was made for, separately from the index the
        // table gives the cell.
        mark->setTag(int(idx));
        cell->addChild(mark);
        return cell;
    }
};

class Delegate : public TableViewDelegate {
  public:
    std::vector<size_t> touched;
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
};

class TableViewTest : public UiTest {
  protected:
    // A 100 x 200 window at (0, 0): two cells of 100 in view at a time.
    Ref<TableView> makeTable(TableView::FillOrder order) {
        auto t = TableView::create(&source, {100, 200});
        // The order is set before the reload, so the first layout and the starting offset already
        // follow it.
        t->setVerticalFillOrder(order);
        scene->addChild(t);
        t->reloadData();
        return t;
    }
    // Collects the indices in view and on the way checks that each cell's own index and its
    // content agree with the table's key.
    static std::set<size_t> shown(const TableView& t) {
        std::set<size_t> s;
        for (const auto& [idx, cell] : t.visibleCells()) {
            EXPECT_EQ(cell->getIdx(), idx);
            EXPECT_EQ(int(idx), cell->getChildren().front()->getTag());
            s.insert(idx);
        }
        return s;
    }
    Source source;
};

TEST_F(TableViewTest, top_down_shows_the_first_cell_at_the_top_and_the_last_at_offset_zero) {
    auto t = makeTable(TableView::FillOrder::TopDown);
    EXPECT_EQ(t->getContentSize(), Size(100, 700));
    // The table starts at its top, so the offset is the window's 200 less seven cells of 100,
    // which is -500.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 200 - 700));
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1}));
    ASSERT_TRUE(t->cellAtIndex(0));
    // Cell 0's upper edge is the window's upper edge.
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 100}), Vec2(0, 200));
    // Top-down, the last cell lies at the bottom of the content, which meets the window's lower
    // edge at offset 0.
    EXPECT_EQ(t->offsetFromIndex(6), Vec2(0, 0));

    t->setContentOffset({0, 0});
    EXPECT_EQ(shown(*t), (std::set<size_t>{5, 6}));
    // A cell out of view does not exist, so callers must expect null for a valid index.
    EXPECT_EQ(t->cellAtIndex(0), nullptr);
    EXPECT_EQ(t->cellAtIndex(6)->convertToWorldSpace({0, 0}), Vec2(0, 0));
}

TEST_F(TableViewTest, bottom_up_puts_the_first_cell_at_the_bottom) {
    auto t = makeTable(TableView::FillOrder::BottomUp);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1}));
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace({0, 0}), Vec2(0, 0));
    t->setContentOffset({0, -150}); // half of cell 1 to half of cell 3
    // The window shows content from 150 to 350, which touches the cells at 100, 200 and 300.
    EXPECT_EQ(shown(*t), (std::set<size_t>{1, 2, 3}));
}

TEST_F(TableViewTest, cells_that_leave_the_view_are_reused) {
    auto t = makeTable(TableView::FillOrder::TopDown);
    // Steps of 10 keep the same cells in view for several offsets in a row, so a rebuild at every
    // change would show in the counts.
    for (float y = -500; y <= 0; y += 10)
        t->setContentOffset({0, y});
    for (float y = 0; y >= -500; y -= 10)
        t->setContentOffset({0, y});
    // Two cells come with the reload, five more on the way to the last one and five again on the
    // way back: 2 + 5 + 5 = 12.
    EXPECT_EQ(source.asked, 12); // each cell built once per pass, not at every step
    EXPECT_LE(source.built, 3);  // never more than three in view at once
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1}));
    // Cells waiting for reuse must be out of the container and not just out of sight.
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 2u);
}

TEST_F(TableViewTest, reload_keeps_the_offset_only_when_asked_and_still_valid) {
    auto t = makeTable(TableView::FillOrder::TopDown);
    t->setContentOffset({0, -250});
    t->reloadData(true);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -250));
    // The window shows content from 250 to 450, and top-down cell 4 starts at 200, so cells 4, 3
    // and 2 are touched.
    EXPECT_EQ(shown(*t), (std::set<size_t>{2, 3, 4}));
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -500));

    t->setContentOffset({0, -250});
    source.count = 3; // content 300: -250 is beyond the new range
    t->reloadData(true);
    // Three cells make 300, so the lowest offset is 200 - 300 = -100, and the kept -250 is pulled
    // up to it.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -100));
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1}));
}

TEST_F(TableViewTest, update_rebuilds_one_cell_and_taps_reach_the_delegate) {
    auto t = makeTable(TableView::FillOrder::TopDown);
    Delegate d;
    t->setDelegate(&d);
    // The reload in makeTable has already asked for cells, so only the difference counts.
    const int before = source.asked;
    t->updateCellAtIndex(1);
    EXPECT_EQ(source.asked, before + 1);
    EXPECT_EQ(shown(*t), (std::set<size_t>{0, 1}));
    t->updateCellAtIndex(5); // not in view: nothing to build
    EXPECT_EQ(source.asked, before + 1);

    // The first cell covers y 100 to 200 and the second 0 to 100, so the taps report 0 and then 1.
    // The first of them also shows that the cell rebuilt beside it did not disturb the order.
    tapAt({50, 150});
    tapAt({50, 50});
    EXPECT_EQ(d.touched, (std::vector<size_t>{0, 1}));
}

} // namespace
} // namespace vf::test
