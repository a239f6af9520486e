// Chart series: sign and data texts, cell-bound series and their
// refreshes, the series members, the smooth curve and the fit.
#include "report/content/chart_series.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart_fixtures.h"
#include "report/content/chart_render.h"
#include "report/content/text/series_text.h"

namespace tabulon {
namespace {

using testing::ChartControl;
using Points = std::vector<std::pair<double, double>>;

struct ChartSeriesTest : ::testing::Test {
    ChartControl t;
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    ChartSeriesTest() { t.Add(1, 1, u"C"); }

    int Count() {
        int32_t n = -1;
        itf.GetChartSeriesCount(u"C", n);
        return n;
    }
    struct Got {
        int32_t kind;
        std::string sign, data, cells;
    };
    Got Get(int index) {
        Got g;
        std::u16string sign, data, cells;
        itf.GetChartSeries(u"C", index, g.kind, sign, data, cells);
        g.sign = platform::com::Utf16ToUtf8(sign);
        g.data = platform::com::Utf16ToUtf8(data);
        g.cells = platform::com::Utf16ToUtf8(cells);
        return g;
    }
    void Set(int col, int row, const char16_t* value) { itf.SetCellValue(col, row, value); }
};

TEST_F(ChartSeriesTest, TheCountTakesThatManyPairsOrBuildsNothing) {
    struct Case {
        int kind;
        const char16_t *sign, *data;
        int built;
    };
    for (const Case c : {Case{1, u"3", u"1,10,2,20,3,30", 1}, Case{1, u"4", u"1,10,2,20,3,30", 0},
                         Case{1, u"2", u"1,10,2,20,3,30", 1}, Case{1, u"x", u"1,10", 0},
                         Case{1, u"2", u"1,10,2,b", 0}, Case{1, u"99999999999999999999", u"1,2", 0},
                         Case{5, u"0", u"", 1}, Case{11, u"1", u"1,1", 0}, Case{0, u"1", u"1,1", 0},
                         Case{10, u"2", u"1,1,2,2", 0}, Case{10, u"2,x", u"1,1,2,2", 0},
                         Case{8, u"2", u"1,1,2,4@1,1,2,4", 0}}) {
        itf.ClearChartSeries(u"C");
        r.Saved = true;
        itf.AddChartSeries(u"C", c.kind, c.sign, c.data, u"");
        EXPECT_EQ(Count(), c.built) << c.kind << " " << platform::com::Utf16ToUtf8(c.sign);
        EXPECT_FALSE(r.Saved) << "the chart exists: a change whatever was built";
    }
    itf.ClearChartSeries(u"C");
    itf.AddChartSeries(u"C", 1, u"3", u"3,30, 1 ,10,2,20", u"");
    EXPECT_EQ(t.Points("C", 0), (Points{{1, 10}, {2, 20}, {3, 30}})) << "held in ascending x";
    EXPECT_EQ(Get(1).data, "3,30, 1 ,10,2,20") << "stored as given";
}

TEST_F(ChartSeriesTest, SignTextsSetLooksAndAxes) {
    itf.AddChartSeries(u"C", 1, u"3,255,2,2,01", u"1,1,2,2,3,3", u"");
    const TChartSeries& a = t.series("C", 0);
    EXPECT_EQ(a.Color, 255u);
    EXPECT_EQ(a.LineStyle, 2);
    EXPECT_EQ(a.LineWidth, 2);
    EXPECT_EQ(a.HorizontalAxis(), apBottom);
    EXPECT_EQ(a.VerticalAxis(), apRight);

    itf.AddChartSeries(u"C", 1, u"3,,,3", u"1,1,2,2,3,3", u"");
    const TChartSeries& b = t.series("C", 1);
    EXPECT_EQ(b.LineWidth, 3);
    EXPECT_EQ(b.LineStyle, 0);
    EXPECT_EQ(b.Color, PaletteColor(1)) << "the colour of its place";
    EXPECT_EQ(b.VerticalAxis(), apLeft) << "no axes field";

    itf.AddChartSeries(u"C", 7, u"2,,5,1", u"1,1,2,2", u"");
    EXPECT_EQ(t.series("C", 2).LineStyle, 0) << "a smooth curve knows styles 0 and 1 only";

    itf.AddChartSeries(u"C", 9, u"2,16711680,1,4,65280,6,7,3,1", u"1,1,2,2", u"");
    const TChartSeries &line = t.series("C", 3), &marker = t.series("C", 4);
    EXPECT_EQ(line.Color, 16711680u);
    EXPECT_EQ(line.LineStyle, 1);
    EXPECT_EQ(line.LineWidth, 4);
    EXPECT_EQ(marker.Color, 65280u);
    EXPECT_EQ(marker.PointWidth, 6);
    EXPECT_EQ(marker.PointHeight, 7);
    EXPECT_EQ(marker.PointStyle, 3);
    EXPECT_TRUE(marker.TopAxis && marker.RightAxis) << "\"1\": top, and no second character: right";
    EXPECT_TRUE(line.TopAxis && line.RightAxis);
    EXPECT_EQ(marker.Tag, 3);
}

TEST_F(ChartSeriesTest, LabelsKeepTheirBlanksAndMarksFollowTheirField) {
    itf.AddChartSeries(u"C", 2, u"2,,1", u"5,North,7, South", u"");
    const TChartSeries& bars = t.series("C", 0);
    ASSERT_EQ(bars.Points.size(), 2u);
    EXPECT_EQ(bars.Points[0].Label, "North");
    EXPECT_EQ(bars.Points[1].Label, " South");
    EXPECT_EQ(bars.Points[1].Y, 7);
    EXPECT_TRUE(bars.Marks);
    itf.AddChartSeries(u"C", 6, u"1,0", u"3,x", u"");
    EXPECT_FALSE(t.series("C", 1).Marks);
    EXPECT_EQ(t.series("C", 1).Style, TSeriesStyle::Pie);
}

TEST_F(ChartSeriesTest, CurveKindsStoreTheTwoListForm) {
    itf.AddChartSeries(u"C", 8, u"2", u"1,1,2,4", u"");
    EXPECT_EQ(Get(1).data, "1,1,2,4,@1,1,2,4");
    ASSERT_EQ(t.chart("C").Series.size(), 2u);
    EXPECT_EQ(t.chart("C").Series[1].SeriesType, 0) << "the marker entry";
    EXPECT_EQ(t.Points("C", 1), (Points{{1, 1}, {2, 4}}));
    EXPECT_EQ(Count(), 1);
    itf.AddChartSeries(u"C", 10, u"3,2", u"9,9,9,9,9,9,@0,1,1,3,2,5", u"");
    EXPECT_EQ(t.Points("C", 3), (Points{{0, 1}, {1, 3}, {2, 5}})) << "kind 10 reads after @";
    EXPECT_EQ(t.series("C", 2).Points.size(), 601u);
}

TEST_F(ChartSeriesTest, CellBoundSeriesReadTheirCellsAndRewriteTheCount) {
    Set(1, 1, u"1");
    Set(2, 1, u"10");
    Set(1, 2, u"2");
    Set(2, 2, u"20");
    itf.AddChartSeries(u"C", 1, u"9,255", u"ignored", u"1,1,2,1,1,2,2,2");
    EXPECT_EQ(t.Points("C", 0), (Points{{1, 10}, {2, 20}}));
    Got g = Get(1);
    EXPECT_EQ(g.sign, "2,255");
    EXPECT_EQ(g.data, "1,10,2,20");
    EXPECT_EQ(g.cells, "1,1,2,1,1,2,2,2");
    Set(2, 2, u"text");
    EXPECT_EQ(t.Points("C", 0), (Points{{1, 10}}));
    EXPECT_EQ(Get(1).sign, "1,255");
    // Cells outside the grid drop their pair, fields that are no digits are
    // skipped and a column without its row is dropped.
    itf.AddChartSeries(u"C", 1, u"5", u"", u"1,1,x,2,1,99,99,1,1,3");
    EXPECT_EQ(Get(2).cells, "1,1,2,1,99,99,1,1");
    EXPECT_EQ(Get(2).data, "1,10");
    EXPECT_EQ(Get(2).sign, "1");
    // Bars take any second value; lines need numbers.
    Set(3, 1, u"4");
    Set(4, 1, u"East");
    itf.AddChartSeries(u"C", 2, u"1", u"", u"3,1,4,1");
    EXPECT_EQ(Get(3).data, "4,East");
    itf.AddChartSeries(u"C", 4, u"1", u"", u"3,1,4,1");
    EXPECT_EQ(Count(), 3) << "an area reads the pair but cannot draw it";
}

TEST_F(ChartSeriesTest, BoundCellsRefreshOnlyWhileUpdateChartIsOn) {
    Set(1, 1, u"1");
    Set(2, 1, u"10");
    itf.AddChartSeries(u"C", 1, u"1", u"", u"1,1,2,1");
    itf.put_UpdateChart(false);
    Set(2, 1, u"50");
    EXPECT_EQ(t.Points("C", 0), (Points{{1, 10}}));
    itf.put_UpdateChart(true);
    Set(1, 1, u"3");
    EXPECT_EQ(t.Points("C", 0), (Points{{3, 50}}));
    // Only the entries holding the cell are read again: an adjusted curve
    // elsewhere keeps its line.
    itf.AddChartSeries(u"C", 8, u"1", u"1,1,@2,2", u"");
    Set(2, 1, u"60");
    EXPECT_EQ(Get(2).data, "1,1,@2,2");
    EXPECT_EQ(t.Points("C", 0), (Points{{3, 60}}));
}

TEST_F(ChartSeriesTest, DeletingASeriesTakesItsMarkerEntryAlong) {
    itf.AddChartSeries(u"C", 1, u"1", u"1,1", u"");
    itf.AddChartSeries(u"C", 8, u"1", u"1,1", u"");
    itf.AddChartSeries(u"C", 2, u"1", u"5,a", u"");
    itf.AddChartSeries(u"C", 9, u"2", u"1,1,2,2", u"");
    ASSERT_EQ(t.chart("C").Series.size(), 6u);
    r.Saved = true;
    itf.DelChartSeries(u"C", 2);
    const std::vector<TSeriesData>& s = t.chart("C").Series;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].SeriesType, 1);
    EXPECT_EQ(s[1].SeriesType, 2);
    EXPECT_EQ(s[2].SeriesType, 9);
    EXPECT_EQ(t.series("C", 3).Tag, 2) << "the marker names its entry's new place";
    EXPECT_TRUE(r.Saved);
    itf.DelChartSeries(u"C", 9);
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Get(4).kind, 0);
}

TEST_F(ChartSeriesTest, ChangingASeriesRebuildsTheChart) {
    Set(1, 1, u"7");
    Set(2, 1, u"8");
    itf.AddChartSeries(u"C", 1, u"1", u"1,1", u"");
    itf.AddChartSeries(u"C", 8, u"1", u"1,1", u"");
    itf.ChangeChartSeires(u"C", 2, 1, u"1", u"5,5", u"");
    EXPECT_EQ(t.chart("C").Series.size(), 2u) << "its marker entry is gone";
    EXPECT_EQ(t.Points("C", 1), (Points{{5, 5}}));
    itf.ChangeChartSeires(u"C", 1, 0, u"1", u"", u"1,1,2,1");
    EXPECT_EQ(Get(1).kind, 1) << "a kind out of 1-10 is kept";
    EXPECT_EQ(Get(1).data, "7,8");
    itf.ChangeChartSeires(u"C", 1, 5, u"1", u"2,2", u" ");
    EXPECT_EQ(Get(1).cells, "");
    EXPECT_EQ(t.series("C", 0).Style, TSeriesStyle::Point);
}

TEST_F(ChartSeriesTest, CurvesNeedDistinctXWhileTheFitTakesThem) {
    itf.AddChartSeries(u"C", 7, u"4", u"1,1,2,2,2,3,3,4", u"");
    itf.AddChartSeries(u"C", 10, u"4,2", u"1,1,2,2,2,3,3,4", u"");
    itf.AddChartSeries(u"C", 7, u"1", u"1,1", u"");
    EXPECT_EQ(Count(), 3) << "built, though nothing is drawn";
    EXPECT_TRUE(t.series("C", 0).Points.empty());
    EXPECT_TRUE(t.series("C", 3).Points.empty()) << "a single point draws nothing";
    const std::vector<TChartPoint>& fit = t.series("C", 1).Points;
    ASSERT_EQ(fit.size(), 601u);
    EXPECT_EQ(fit.front().X, 1);
    EXPECT_EQ(fit.back().X, 3);
    const double slope = (fit.back().Y - fit.front().Y) / 2;
    for (const TChartPoint& p : fit) EXPECT_NEAR(p.Y, fit.front().Y + slope * (p.X - 1), 1e-9);
}

TEST_F(ChartSeriesTest, MembersOfAMissingChartOrSeriesDoNothing) {
    r.Saved = true;
    itf.AddChartSeries(u"none", 1, u"1", u"1,1", u"");
    itf.ClearChartSeries(u"none");
    itf.ChangeChartSeires(u"C", 1, 1, u"1", u"1,1", u"");
    EXPECT_TRUE(r.Saved);
    int32_t n = -1;
    itf.GetChartSeriesCount(u"none", n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Get(0).kind, 0);
}

// ---- Numbers ----

TEST(CurveNumbersTest, TheSplineThroughThreePoints) {
    const std::vector<TCurvePoint> c = SplineCurve({{0, 0, {}}, {2, 0, {}}, {1, 1, {}}});
    ASSERT_EQ(c.size(), 601u);
    EXPECT_DOUBLE_EQ(c[150].X, 0.5);
    EXPECT_DOUBLE_EQ(c[150].Y, 0.6875);
    EXPECT_DOUBLE_EQ(c[300].Y, 1);
    EXPECT_DOUBLE_EQ(c[600].X, 2);
    EXPECT_TRUE(SplineCurve({{1, 1, {}}}).empty());
}

TEST(CurveNumbersTest, TheFitOfALine) {
    std::vector<TSeriesPoint> points;
    for (double x : {3.0, 0.0, 2.0, 1.0}) points.push_back({x, 2 * x + 1, {}});
    const std::vector<double> c = FitPolynomial(points, 3);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[0], 1, 1e-9);
    EXPECT_NEAR(c[1], 2, 1e-9);
    EXPECT_NEAR(c[2], 0, 1e-9);
    EXPECT_EQ(FitPolynomial(points, 9).size(), 6u);
    EXPECT_EQ(FitPolynomial(points, 0).size(), 2u);
}

TEST(CurveNumbersTest, ASingularFitIsZeroEverywhere) {
    const std::vector<TSeriesPoint> points{{0, 5, {}}, {0, 7, {}}, {0, 9, {}}};
    EXPECT_EQ(FitPolynomial(points, 2), (std::vector<double>{0, 0}));
    for (const TCurvePoint& p : FitCurve(points, 2)) EXPECT_EQ(p.Y, 0);
}

TEST(CurveNumbersTest, AdjustingReplacesThePairAtTheMarkersPlace) {
    std::string adjusted;
    std::vector<TSeriesPoint> line;
    // Markers ranked by x: (1,9) is rank 0 at place 1.
    ASSERT_TRUE(AdjustedDataText(8, "3,1,1,9,2,2,@30,1,10,9,20,2", 3, 0, 1.5, -2, adjusted, line));
    EXPECT_EQ(adjusted, "3,1,1,9,2,2,@30,1,1.5,-2,20,2");
    EXPECT_EQ(line[1].X, 1.5);
    // Kind 10 draws the pairs after "@" as its markers and ranks those; the
    // list before it stays as it is, also when empty.
    for (auto [data, expected] :
         {std::pair{"3,1,1,9,2,2,@30,1,10,9,20,2", "3,1,1,9,2,2,@30,1,10,9,1.5,-2"},
          std::pair{"@30,1,10,9,20,2", "@30,1,10,9,1.5,-2"}}) {
        ASSERT_TRUE(AdjustedDataText(10, data, 3, 1, 1.5, -2, adjusted, line)) << data;
        EXPECT_EQ(adjusted, expected);
    }
    for (auto [kind, data, count, rank] :
         {std::tuple{8, "1,1,@1,1", 1, 1}, std::tuple{8, "1,1@1,1", 1, 0},
          std::tuple{9, "1,1,2,2", 2, 0}, std::tuple{8, "1,1,@1", 1, 0},
          std::tuple{8, "@1,1", 1, 0}, std::tuple{10, "1,1,@1", 1, 0}})
        EXPECT_FALSE(AdjustedDataText(kind, data, count, rank, 0, 0, adjusted, line)) << data;
}

}  // namespace
}  // namespace tabulon
