/*
 * Feeds short CSV lines to ColumnStatistics and compares what it keeps for each column: count,
 * sum, extremes and the numbers of values past fixed limits. Column 0 is the leading field, and
 * the value checks start at column 1. Collect fills an object through AddLine, OverCounts reads
 * its threshold counts as one vector, and FirstThenZero builds the vector to expect. Two tests
 * also read the text that WriteStatistics produces.
 */
#include "sheaflow/column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using sheaflow::ColumnStatistics;
using sheaflow::ThresholdsExceeded;

namespace {

ColumnStatistics Collect(std::initializer_list<const char*> lines) {
    ColumnStatistics s;
    for (const char* line : lines) s.AddLine(line);
    return s;
}

std::vector<long long> OverCounts(const ColumnStatistics& s, int column) {
    std::vector<long long> over;
    for (int t = 0; t < sheaflow::kThresholdCount; ++t) over.push_back(s.Over(t, column));
    return over;
}

// Thresholds run 0, 5, 10 up to 100, so a value passes an unbroken run from the front: 25 passes
// 0, 5, 10, 15 and 20, which is n = 5. n must not exceed kThresholdCount, as the index is
// unchecked.
std::vector<long long> FirstThenZero(int n, long long value) {
    std::vector<long long> over(sheaflow::kThresholdCount, 0);
    for (int t = 0; t < n; ++t) over[t] = value;
    return over;
}

}  // namespace

TEST(ColumnStatistics, LineOfOnesAndTwentyFive) {
    auto s = Collect({"0,1,1,25"});
    EXPECT_EQ(s.LastColumn(), 3);
    for (int i : {1, 2}) {
        EXPECT_EQ(s.Count(i), 1);
        EXPECT_EQ(s.Sum(i), 1);
        EXPECT_EQ(s.One(i), 1);
        EXPECT_EQ(s.Below(i), 1);
        EXPECT_EQ(s.Above(i), 0);
        EXPECT_EQ(OverCounts(s, i), FirstThenZero(1, 1));  // 1 > 0, not > 5
    }
    EXPECT_EQ(s.Above(3), 1);
    EXPECT_EQ(s.One(3), 0);
    EXPECT_EQ(s.Below(3), 0);
    EXPECT_EQ(OverCounts(s, 3), FirstThenZero(5, 1));  // > 20, not > 25
}

TEST(ColumnStatistics, BlankFieldsSkippedOtherTextCountsAsZero) {
    // Column 2 adds 12 and 3. The first line's trailing comma opens an empty column 5, which
    // raises LastColumn but is not counted. The tab in column 4 does not make a blank field, so it
    // counts as 0.
    auto s = Collect({"x,   ,1 2,abc,\t,", "x,,3"});
    EXPECT_EQ(s.LastColumn(), 5);
    EXPECT_EQ(s.Count(1), 0);
    EXPECT_FALSE(s.Average(1).has_value());
    EXPECT_EQ(s.Count(2), 2);
    EXPECT_EQ(s.Sum(2), 15);  // "1 2" is 12
    for (int i : {3, 4}) {
        EXPECT_EQ(s.Count(i), 1);
        EXPECT_EQ(s.Sum(i), 0);
        EXPECT_EQ(s.Max(i), 0);
        EXPECT_EQ(s.Min(i), 0);
        EXPECT_EQ(s.Below(i), 1);
        EXPECT_EQ(s.Over(0, i), 0);
    }
    EXPECT_EQ(s.Count(5), 0);
}

TEST(ColumnStatistics, OverflowingFieldIsSkipped) {
    auto s = Collect({"x,7", "x,1e999", "x,-1e999"});
    EXPECT_EQ(s.Count(1), 1);
    EXPECT_EQ(s.Sum(1), 7);
    EXPECT_EQ(s.Max(1), 7);
    EXPECT_EQ(s.Min(1), 7);
}

TEST(ColumnStatistics, ThresholdBoundariesAreExact) {
    // The comparison is strict: 5 passes only the threshold 0, while the next double above it
    // passes two.
    struct Case {
        double v;
        int exceeded;
    } cases[] = {
        {-1, 0},
        {0, 0},
        {-0.0, 0},
        {1e-300, 1},
        {4.999999999999999, 1},
        {5, 1},
        {5.000000000000001, 2},
        {25, 5},
        {99.99999999999999, 20},
        {100, 20},
        {100.00000000000001, 21},
        {1e300, 21},
        {INFINITY, 21},
        {-INFINITY, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ThresholdsExceeded(c.v), c.exceeded) << c.v;
    for (int t = 0; t <= 20; ++t) EXPECT_EQ(ThresholdsExceeded(5.0 * t), t) << 5 * t;

    // In column 1 both values pass 0, only 100 passes 5 to 95, and neither passes 100. Columns 2
    // to 4 pair a value exactly on 19.9, 24.0 or 1 with one just beside it.
    auto s = Collect({"x,5,19.9,24.0,1.0", "x,100,19.89999,24.00001,1.0000000000000002"});
    EXPECT_EQ(OverCounts(s, 1), (std::vector<long long>{2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                        1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(s.Below(2), 1);
    EXPECT_EQ(s.Above(3), 1);
    EXPECT_EQ(s.One(4), 1);
}

TEST(ColumnStatistics, ShortLinesAddNothingToMissingColumns) {
    auto s = Collect({"a,1", "b,2,3,4", "c", "", "d,5,6"});
    EXPECT_EQ(s.LastColumn(), 3);
    EXPECT_EQ(s.Count(1), 3);
    EXPECT_EQ(s.Count(2), 2);
    EXPECT_EQ(s.Count(3), 1);
    EXPECT_EQ(s.Sum(2), 9);
    // A column past the last one may be asked for and gives 0.
    EXPECT_EQ(s.Count(4), 0);
}

TEST(ColumnStatistics, ColumnsAboveOneThousandAreNotKept) {
    std::string line = "t";
    for (int i = 1; i <= 1500; ++i) line += "," + std::to_string(i);
    auto s = Collect({line.c_str()});
    EXPECT_EQ(s.LastColumn(), sheaflow::kLastColumn);
    EXPECT_EQ(s.Count(1000), 1);
    EXPECT_EQ(s.Sum(1000), 1000);

    std::string out;
    s.WriteStatistics("p", out);
    auto first = out.substr(0, out.find("\r\n"));
    // Three commas follow the path, the label and the empty column 0; each of the 1000 cells then
    // ends with its own.
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 3 + 1000);
    EXPECT_EQ(first.substr(first.size() - 7), " 1000 ,");
}

TEST(ColumnStatistics, MaxAndMinStartValuesAndSinglePrecision) {
    auto s = Collect({"x,,0.1,1e12,-1e300,-3e12"});
    EXPECT_EQ(s.Max(1), -99999999999.9);
    EXPECT_EQ(s.Min(1), 999999995904.0f);
    EXPECT_EQ(s.Min(2), 0.1f);  // the minimum is kept in single precision
    EXPECT_EQ(s.Max(2), 0.1);
    EXPECT_EQ(s.Min(3), 999999995904.0f);               // 1E+12 rounds to the start value
    EXPECT_TRUE(std::isinf(s.Min(4)) && s.Min(4) < 0);  // beyond the single range
    EXPECT_EQ(s.Max(5), -99999999999.9);                // below the start value: never a maximum
}

TEST(ColumnStatistics, AverageCellOfAnEmptyColumnStaysEmpty) {
    auto s = Collect({"x,,2.5", "y,,0.5"});
    std::string out;
    s.WriteStatistics("in.csv", out);
    // An empty column has no average to print, but its maximum and minimum print their start
    // values.
    EXPECT_NE(out.find("\r\nin.csv,AVERAGE,,, 1.5 ,\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nin.csv,MAX,,-99999999999.9 , 2.5 ,\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nin.csv,MIN,, 1E+12 , .5 ,\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\r\nin.csv,COUNT,, 0 , 2 ,\r\n"), std::string::npos) << out;
}
