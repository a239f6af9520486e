#pragma once
// The texts of chart series, without Qt: the sign text (point count and
// looks), the data text (pairs, and the "@" form of the curve kinds), the
// cell lists, the smooth curve and the fitted polynomial. They come from
// hosts and report files: nothing here reserves memory by a count the text
// gives, reads past its input or throws on a malformed text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/content/text/content_text.h"

namespace tabulon {

// Kinds: 1 line, 2 bars, 3 horizontal bars, 4 area, 5 points, 6 pie,
// 7 smooth curve, 8 line through adjusted points, 9 smooth curve through
// adjusted points, 10 fitted polynomial; 8-10 also show their points as
// markers that can be dragged.
inline bool IsSeriesKind(int kind) { return kind >= 1 && kind <= 10; }
inline bool IsCurveKind(int kind) { return kind >= 8 && kind <= 10; }
// Kinds whose pairs are value and label.
inline bool IsLabelKind(int kind) { return kind == 2 || kind == 3 || kind == 6; }

// What a sign text sets; what it leaves stays unset.
struct TSeriesSign {
    int64_t Count = 0;
    int Terms = 2;                  // kind 10: 2 to 6
    std::optional<uint32_t> Color;  // $00BBGGRR; kinds 8-10: the line's
    std::optional<int> LineStyle;
    std::optional<int> LineWidth;
    std::optional<bool> Marks;
    std::optional<uint32_t> PointColor;
    std::optional<int> PointWidth;
    std::optional<int> PointHeight;
    std::optional<int> PointStyle;
    std::optional<bool> TopAxis;
    std::optional<bool> RightAxis;
};
// Reads the sign text of `kind`; false when its count (or kind 10's terms)
// is not digits.
bool ReadSignText(int kind, std::string_view sign, TSeriesSign& out);

struct TSeriesPoint {
    double X = 0;
    double Y = 0;
    std::string Label;  // value-label pairs: X is the index, Y the value
};

// The points a data text gives `kind`: `line` for kinds 1-7 and the line (or
// curve) points of 8-9, `markers` the marker points of 8-10 (kind 10: its
// points, which the fit also uses). False when fewer than `count` pairs can
// be read. A curve kind's text without "@" is first made text + ",@" +
// text, the form `data` returns.
bool ReadSeriesData(int kind, int64_t count, std::string& data, std::vector<TSeriesPoint>& line,
                    std::vector<TSeriesPoint>& markers);

// A cell list "col,row,col,row..." (1-based; fields that are not digits
// skipped, a column without its row dropped) as 0-based columns and rows.
void ReadCellList(std::string_view text, std::vector<int>& cols, std::vector<int>& rows);
// Back: 1-based, column first, no final comma.
std::string WriteCellList(const std::vector<int>& cols, const std::vector<int>& rows);
// The sign text with `count` in place of its first field.
std::string ReplaceSignCount(std::string_view sign, int64_t count);

// ---- Curves ----
inline constexpr int kCurvePoints = 601;
struct TCurvePoint {
    double X;
    double Y;
};
// The order of an exchange sort by x: for each i, every later j with a
// smaller x swaps with it. order[k] is the index of the k-th point.
std::vector<size_t> ExchangeOrder(const std::vector<double>& xs);
// The natural cubic spline through the points, 601 points from the least to
// the largest x; nothing for fewer than 2 points or two equal x.
std::vector<TCurvePoint> SplineCurve(const std::vector<TSeriesPoint>& points);
// Least squares with `terms` coefficients (2 to 6) by Gauss-Jordan
// elimination with complete pivot search; all 0 when a pivot is at most
// 1e-20 in magnitude.
std::vector<double> FitPolynomial(const std::vector<TSeriesPoint>& points, int terms);
// The fitted polynomial at 601 points from the least to the largest x.
std::vector<TCurvePoint> FitCurve(const std::vector<TSeriesPoint>& points, int terms);

// ---- Dragged points ----
// The data text of curve kind `kind` after its marker of rank `rank` by x
// was dragged to (x, y): the markers stay, the line pair at the marker's
// place takes the values, every value written in the general number form.
// Kind 10 draws its markers from the line pairs, so they rank those. False
// (nothing to do) when the texts do not give `count` markers and line pairs
// or no marker has that rank.
bool AdjustedDataText(int kind, std::string_view data, int64_t count, int rank, double x, double y,
                      std::string& adjusted, std::vector<TSeriesPoint>& line);

}  // namespace tabulon
