// Pagination: the cut of columns and rows into pages, manual breaks, the
// print area and the titles, the page order and the regions of a page.
#include <gtest/gtest.h>

#include <functional>

#include "print_fixture.h"

namespace tabulon {
namespace {

using testing::PrintControl;
using V = std::vector<int>;

// Starts are 0-based column indexes with one closing entry, the end of the body, so n pages give n
// + 1 starts but n widths. Widths are sums of unzoomed column widths, which is why they can exceed
// 642 when the zoom is below 1.
TEST(PaginationTest, CutsColumnsToTheAvailableWidth) {
    struct Case {
        const char* name;
        std::function<void(PrintControl&)> setup;
        V starts, widths;
    } cases[] = {
        // A4 portrait, 20 mm margins: 794 - 76 - 76 = 642 pixels.
        {"default A4",
         [](PrintControl& t) { t.Sheet(30, 10); },
         {0, 8, 16, 24, 30},
         {640, 640, 640, 480}},
        {"exactly the available width",
         [](PrintControl& t) {
             // Column 0 fills the page to the last pixel. Column 1 is wider than a page and still
             // gets one to itself instead of being split or skipped; the two narrow ones share the
             // third page, 10 + 10 = 20.
             t.Widths({642, 643, 10, 10});
         },
         {0, 1, 2, 4},
         {642, 643, 20}},
        {"one pixel more",
         [](PrintControl& t) {
             // 320 + 323 = 643 misses by one pixel, so column 0 stands alone, while 323 + 319 =
             // 642 still fits.
             t.Widths({320, 323, 319});
         },
         {0, 1, 3},
         {320, 642}},
        {"zoom 0.5",
         [](PrintControl& t) {
             t.Sheet(30, 10);
             // The zoom is given in percent. Half size leaves room for 642 / 0.5 = 1284 sheet
             // pixels: 16 columns of 80 make 1280, the other 14 make 1120.
             t.itf().put_PrintZoom(50);
         },
         {0, 16, 30},
         {1280, 1120}},
        {"zoom 0.5 with a title column",
         [](PrintControl& t) {
             t.Sheet(30, 10);
             t.itf().put_PrintZoom(50);
             // The title column takes 80 * 0.5 = 40, leaving 602 / 0.5 = 1204 for the body: 15
             // columns, 1200 pixels. The body starts at index 1, and the page widths leave the
             // title out.
             t.itf().put_LeftColCount(1);  // 40 of 642 go to the title
         },
         {1, 16, 30},
         {1200, 1120}},
        {"a break at E",
         [](PrintControl& t) {
             t.Sheet(30, 10);
             // Breaks are set by 1-based column, so 5 is index 4. Filling starts afresh at the
             // break: 4, 12, 20, 28, and the last two columns make 160.
             t.itf().SetColPageBreak(5, true);
         },
         {0, 4, 12, 20, 28, 30},
         {320, 640, 640, 640, 160}},
        {"a break where a page starts anyway",
         [](PrintControl& t) {
             t.Sheet(30, 10);
             // Indexes 8 and 0 are page starts already; a break there must not produce an empty
             // page or a repeated start.
             t.itf().SetColPageBreak(9, true);
             t.itf().SetColPageBreak(1, true);
         },
         {0, 8, 16, 24, 30},
         {640, 640, 640, 480}},
        {"a break before an over-wide column",
         [](PrintControl& t) {
             t.Widths({80, 80, 1000, 80});
             // Column 3 would start a page anyway because of its 1000 pixels, so break and
             // overflow together must give one start at index 2, not two.
             t.itf().SetColPageBreak(3, true);
         },
         {0, 2, 3, 4},
         {160, 1000, 80}},
    };
    // Pagination isn't called here: the setup calls alone must leave starts and widths up to date.
    for (const Case& c : cases) {
        PrintControl t;
        c.setup(t);
        EXPECT_EQ(t.report().ColPageStarts, c.starts) << c.name;
        EXPECT_EQ(t.report().PageWidths, c.widths) << c.name;
    }
}

// A body without columns or rows leaves a single start, hence no pages: H1:C5 begins at index 7
// but ends at 3, giving {7}. A lone cell such as F10 means the area from A1 to it, and a corner
// without a row number, as in "c3 : abc", runs to the last row. Where the area begins after the
// title columns, its own start counts: C3 with one title column still begins at 2.
TEST(PaginationTest, PrintAreaAndTitlesBoundTheBody) {
    struct Case {
        const char* area;
        int left, right, top, bottom;
        V cols, rows;
    } cases[] = {
        {"C3:F10", 0, 0, 0, 0, {2, 6}, {2, 10}},
        {"C3:F10", 1, 0, 0, 0, {2, 6}, {2, 10}},
        {"F10", 0, 0, 0, 0, {0, 6}, {0, 10}},
        {" c3 : abc ", 0, 0, 0, 0, {2, 10, 18, 26, 30}, {2, 53, 100}},
        {"H1:C5", 0, 0, 0, 0, {7}, {0, 5}},
        {"B2:A0", 0, 0, 0, 0, {1}, {1}},
        // Beyond the grid counts as one past the last column and row,
        // however long: an area wholly beyond it has no pages.
        {"ZZZZZZZZZZZZZZZZ99999999999999999999999:B2", 0, 0, 0, 0, {30}, {100}},
        {"AE101:AH300", 0, 0, 0, 0, {30}, {100}},
        {"AD100:AH300", 0, 0, 0, 0, {29, 30}, {99, 100}},
        {"B2:AAAAAAAAAAAAAAAAAAAAAAAA3000000000000000000000",
         0,
         0,
         0,
         0,
         {1, 9, 17, 25, 30},
         {1, 52, 100}},
        // Titles: columns while L + R <= ColCount, rows while T + B < RowCount.
        {"", 10, 20, 0, 0, {10}, {0, 51, 100}},
        {"", 20, 20, 0, 0, {0, 8, 16, 24, 30}, {0, 51, 100}},
        {"", 0, 0, 60, 40, {0, 8, 16, 24, 30}, {0, 51, 100}},
    };
    for (const Case& c : cases) {
        PrintControl t;
        t.Sheet(30, 100);
        // Widens char by char, which is right only while the areas are plain ASCII.
        t.itf().put_PrintArea(
            std::u16string(c.area, c.area + std::char_traits<char>::length(c.area)));
        // The title counts are written straight into the settings, past the control's setters, so
        // both paginations have to be run by hand before the starts are read.
        TPrintSettings& p = t.print();
        p.LeftColCount = c.left;
        p.RightColCount = c.right;
        p.TopRowCount = c.top;
        p.BottomRowCount = c.bottom;
        PaginateColumns(t.report());
        PaginateRows(t.report());
        EXPECT_EQ(t.report().ColPageStarts, c.cols) << c.area << " " << c.left << "/" << c.right;
        EXPECT_EQ(t.report().RowPageStarts, c.rows) << c.area << " " << c.top << "/" << c.bottom;
    }
}

// Rows 1 to 5 would make a page; the reversed columns alone bring the count to zero. Asking for
// place 0 must still work and lead to no region.
TEST(PaginationTest, NoBodyGivesNoPages) {
    PrintControl t;
    t.Sheet(30, 100);
    t.itf().put_PrintArea(u"H1:C5");
    EXPECT_EQ(ColPageCount(t.report()), 0);
    EXPECT_TRUE(t.report().PageWidths.empty());
    EXPECT_EQ(PageCount(t.report()), 0);
    int regions = 0;
    DrawPageRegions(t.report(), PageAt(t.report(), 0), [&](const TSheetRegion&) { ++regions; });
    EXPECT_EQ(regions, 0);
}

// The break list keeps 0-based indexes in the order they were set, so it needn't be sorted; the
// page starts are. After the break at 39 a full page of 51 rows leads to 90, then the closing 100.
TEST(PageBreakTest, MembersKeepTheListInOrderWithoutDuplicates) {
    PrintControl t;
    TTabulon& r = t.report();
    t.itf().SetRowPageBreak(40, true);
    t.itf().SetRowPageBreak(10, true);
    t.itf().SetRowPageBreak(40, true);
    t.itf().SetRowPageBreak(101, true);  // outside: nothing
    EXPECT_EQ(r.RowPageBreaks, (V{39, 9}));
    EXPECT_EQ(r.RowPageStarts, (V{0, 9, 39, 90, 100}));
    bool on = false;
    t.itf().GetRowPageBreak(10, on);
    EXPECT_TRUE(on);
    // The flag is still true from the call before, so this also shows that the getter writes false
    // rather than leaving the variable alone.
    t.itf().GetRowPageBreak(11, on);
    EXPECT_FALSE(on);
    t.itf().SetRowPageBreak(40, false);
    EXPECT_EQ(r.RowPageBreaks, V{9});

    // A break left past the grid by a delete is kept, but reads false.
    r.ColPageBreaks = {29};
    t.itf().put_ColCount(20);
    EXPECT_EQ(r.ColPageBreaks, V{29});
    // Index 29 is column 30, beyond the 20 columns left, so the answer can't come from the list
    // alone.
    t.itf().GetColPageBreak(30, on);
    EXPECT_FALSE(on);
}

TEST(PageBreakTest, SettingABreakCommitsTheEditorAndClearsSaved) {
    PrintControl t;
    t.report().Saved = true;
    t.report().Editing = true;
    // Empties the event log, so that the next Take returns just what setting the break caused.
    t.Take();
    t.itf().SetColPageBreak(3, true);
    EXPECT_EQ(t.Take(), std::vector<std::string>{"CommitCellEditor"});
    EXPECT_FALSE(t.report().Editing);
    EXPECT_FALSE(t.report().Saved);
}

// Order 1 goes down first: with 2 row pages, index 3 is column page 3 / 2 = 1, row page 3 % 2 = 1.
// Order 0 goes across first: with 3 column pages, index 3 is column page 3 % 3 = 0, row page 3 / 3
// = 1.
TEST(PageOrderTest, IndexesMapToColumnAndRowPagesInBothOrders) {
    PrintControl t;
    TTabulon& r = t.report();
    r.ColPageStarts = {0, 8, 16, 24};  // 3 column pages
    r.RowPageStarts = {0, 50, 100};    // 2 row pages
    struct Case {
        int order, index, col, row;
    } cases[] = {{1, 0, 0, 0}, {1, 1, 0, 1}, {1, 2, 1, 0}, {1, 3, 1, 1},
                 {1, 5, 2, 1}, {0, 1, 1, 0}, {0, 3, 0, 1}, {0, 5, 2, 1}};
    for (const Case& c : cases) {
        r.Print.PrintOrder = c.order;
        const TPagePlace p = PageAt(r, c.index);
        EXPECT_EQ(p.ColPage, c.col) << c.order << ":" << c.index;
        EXPECT_EQ(p.RowPage, c.row) << c.order << ":" << c.index;
        EXPECT_EQ(p.Number, c.index + 1);
        EXPECT_EQ(p.Count, 6);
    }
}

// The right and bottom titles follow the body directly instead of sitting at the page's edge: x is
// 80 + 5 * 80 = 480, y is 57 plus the body's height, where 57 is three rows of 19. The expected
// list fixes the drawing order too.
TEST(PageRegionsTest, TitlesSurroundTheBodyRightAfterIt) {
    PrintControl t;
    t.Sheet(30, 100);
    TPrintSettings& p = t.print();
    p.LeftColCount = 1;
    p.RightColCount = 2;
    p.TopRowCount = 3;
    p.BottomRowCount = 1;
    PaginateColumns(t.report());
    PaginateRows(t.report());
    // Body columns 1..5: five of 80 in 642 less 240 of titles.
    ASSERT_EQ(t.report().ColPageStarts.at(1), 6);
    TPagePlace page = PageAt(t.report(), 0);
    std::vector<std::string> seen;
    // Region bounds are 0-based and inclusive. The page number is added to the text for the body
    // region only.
    DrawPageRegions(t.report(), page, [&](const TSheetRegion& g) {
        seen.push_back(
            std::to_string(g.FirstCol) + "-" + std::to_string(g.LastCol) + " " +
            std::to_string(g.FirstRow) + "-" + std::to_string(g.LastRow) + " @" +
            std::to_string(g.OffsetX) + "," + std::to_string(g.OffsetY) +
            (g.Body ? " #" + std::to_string(g.PageNo) + "/" + std::to_string(g.PageCount) : ""));
    });
    // The height of the body rows alone, without the title rows, so the top titles' 57 is added to
    // find where the bottom title starts.
    const int ph = t.report().PageHeights[0];
    const std::string b = std::to_string(57 + ph);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "0-0 0-2 @0,0",
                        "1-5 0-2 @80,0",
                        "0-0 3-" + std::to_string(t.report().RowPageStarts[1] - 1) + " @0,57",
                        "28-29 0-2 @480,0",
                        "1-5 3-" + std::to_string(t.report().RowPageStarts[1] - 1) + " @80,57 #1/" +
                            std::to_string(PageCount(t.report())),
                        "0-0 99-99 @0," + b,
                        "28-29 3-" + std::to_string(t.report().RowPageStarts[1] - 1) + " @480,57",
                        "1-5 99-99 @80," + b,
                        "28-29 99-99 @480," + b,
                    }));
}

}  // namespace
}  // namespace tabulon
