#include "report/content/text/series_text.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "report/grid/cell_format.h"

namespace tabulon {

// ---- Sign texts ----

namespace {

enum TSignField {
    sfColor,
    sfLineStyle,   // 0-6
    sfCurveStyle,  // 0-1
    sfLineWidth,
    sfMarks,
    sfPointColor,
    sfPointWidth,
    sfPointHeight,
    sfPointStyle,
    sfAxes
};

std::vector<TSignField> SignFields(int kind) {
    switch (kind) {
        case 1:
            return {sfColor, sfLineStyle, sfLineWidth, sfAxes};
        case 2:
        case 3:
            return {sfColor, sfMarks, sfAxes};
        case 4:
            return {sfColor, sfAxes};
        case 5:
            return {sfColor, sfPointWidth, sfPointHeight, sfPointStyle, sfAxes};
        case 6:
            return {sfMarks};
        case 7:
            return {sfColor, sfCurveStyle, sfLineWidth, sfAxes};
        case 8:
        case 10:
            return {sfColor,      sfLineStyle,   sfLineWidth,  sfPointColor,
                    sfPointWidth, sfPointHeight, sfPointStyle, sfAxes};
        case 9:
            return {sfColor,      sfCurveStyle,  sfLineWidth,  sfPointColor,
                    sfPointWidth, sfPointHeight, sfPointStyle, sfAxes};
        default:
            return {};
    }
}

uint32_t Colour(int64_t v) { return static_cast<uint32_t>(std::min<int64_t>(v, UINT32_MAX)); }

}  // namespace

bool ReadSignText(int kind, std::string_view sign, TSeriesSign& out) {
    out = TSeriesSign{};
    const std::vector<std::string_view> fields = CutFields(sign, ',');
    if (!ReadDigits(TrimField(fields[0]), out.Count)) return false;
    size_t next = 1;
    if (kind == 10) {
        int terms = 0;
        if (fields.size() < 2 || !ReadDigits(TrimField(fields[1]), terms)) return false;
        out.Terms = std::clamp(terms, 2, 6);
        next = 2;
    }
    for (TSignField f : SignFields(kind)) {
        if (next >= fields.size()) break;
        const std::string_view field = TrimField(fields[next++]);
        if (f == sfMarks) {
            out.Marks = field == "1";
            continue;
        }
        if (f == sfAxes) {
            out.TopAxis = field.empty() || field[0] != '0';
            out.RightAxis = field.size() < 2 || field[1] != '0';
            continue;
        }
        int64_t v;
        if (!ReadDigits(field, v)) continue;
        const int n = static_cast<int>(std::min<int64_t>(v, INT_MAX));
        switch (f) {
            case sfColor:
                out.Color = Colour(v);
                break;
            case sfPointColor:
                out.PointColor = Colour(v);
                break;
            case sfLineStyle:
                if (n <= 6) out.LineStyle = n;
                break;
            case sfCurveStyle:
                if (n <= 1) out.LineStyle = n;
                break;
            case sfLineWidth:
                out.LineWidth = n;
                break;
            case sfPointWidth:
                out.PointWidth = n;
                break;
            case sfPointHeight:
                out.PointHeight = n;
                break;
            case sfPointStyle:
                if (n <= 8) out.PointStyle = n;
                break;
            default:
                break;
        }
    }
    return true;
}

// ---- Data texts ----

namespace {

bool ReadNumber(std::string_view field, double& value) {
    field = TrimField(field);
    if (!IsNumberText(field)) return false;
    const std::optional<double> v = ReadNumberText(field);
    if (!v) return false;
    value = *v;
    return true;
}

// `count` pairs from the front of `list`, cut at commas; when `closed` the
// text after the last comma is no field. Values trimmed must be numbers;
// labels are taken as written.
bool ReadPairs(std::string_view list, int64_t count, bool labels, bool closed,
               std::vector<TSeriesPoint>& out) {
    out.clear();
    auto nextField = [&](std::string_view& field) {
        const size_t at = list.find(',');
        if (at == std::string_view::npos) {
            if (closed || list.data() == nullptr) return false;
            field = list;
            list = std::string_view();
            return true;
        }
        field = list.substr(0, at);
        list.remove_prefix(at + 1);
        return true;
    };
    for (int64_t k = 0; k < count; ++k) {
        std::string_view a, b;
        if (!nextField(a) || !nextField(b)) return false;
        TSeriesPoint p;
        if (!ReadNumber(a, labels ? p.Y : p.X)) return false;
        if (labels) {
            p.X = static_cast<double>(k);
            p.Label = std::string(b);
        } else if (!ReadNumber(b, p.Y)) {
            return false;
        }
        out.push_back(std::move(p));
    }
    return true;
}

}  // namespace

bool ReadSeriesData(int kind, int64_t count, std::string& data, std::vector<TSeriesPoint>& line,
                    std::vector<TSeriesPoint>& markers) {
    line.clear();
    markers.clear();
    if (!IsCurveKind(kind)) return ReadPairs(data, count, IsLabelKind(kind), false, line);
    if (data.find('@') == std::string::npos) data = data + ",@" + data;
    const size_t at = data.find('@');
    const std::string_view all(data);
    const std::string_view before = all.substr(0, at), after = all.substr(at + 1);
    if (kind == 10) return ReadPairs(after, count, false, false, markers);
    return ReadPairs(before, count, false, true, markers) &&
           ReadPairs(after, count, false, false, line);
}

// ---- Cell lists ----

void ReadCellList(std::string_view text, std::vector<int>& cols, std::vector<int>& rows) {
    cols.clear();
    rows.clear();
    bool wantColumn = true;
    for (std::string_view field : CutFields(text, ',')) {
        int v;
        if (!ReadDigits(TrimField(field), v)) continue;
        (wantColumn ? cols : rows).push_back(v - 1);
        if (!wantColumn) cols.resize(rows.size());
        wantColumn = !wantColumn;
    }
    cols.resize(rows.size());
}

std::string WriteCellList(const std::vector<int>& cols, const std::vector<int>& rows) {
    std::string text;
    const size_t n = std::min(cols.size(), rows.size());
    for (size_t i = 0; i < n; ++i) {
        if (i) text += ',';
        text += std::to_string(int64_t(cols[i]) + 1) + ',' + std::to_string(int64_t(rows[i]) + 1);
    }
    return text;
}

std::string ReplaceSignCount(std::string_view sign, int64_t count) {
    const size_t comma = sign.find(',');
    std::string out = std::to_string(count);
    if (comma != std::string_view::npos) out += sign.substr(comma);
    return out;
}

// ---- Curves ----

std::vector<size_t> ExchangeOrder(const std::vector<double>& xs) {
    std::vector<size_t> order(xs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            if (xs[order[j]] < xs[order[i]]) std::swap(order[i], order[j]);
    return order;
}

namespace {

std::vector<double> Xs(const std::vector<TSeriesPoint>& points) {
    std::vector<double> xs;
    xs.reserve(points.size());
    for (const TSeriesPoint& p : points) xs.push_back(p.X);
    return xs;
}

// The 601 abscissae from the least to the largest x.
template <class F>
std::vector<TCurvePoint> Sample(double first, double last, F&& at) {
    std::vector<TCurvePoint> out;
    out.reserve(kCurvePoints);
    const double step = (last - first) / (kCurvePoints - 1);
    for (int e = 0; e < kCurvePoints; ++e) {
        const double x = first + step * e;
        out.push_back({x, at(x)});
    }
    return out;
}

}  // namespace

std::vector<TCurvePoint> SplineCurve(const std::vector<TSeriesPoint>& points) {
    const size_t n = points.size();
    if (n < 2) return {};
    const std::vector<size_t> order = ExchangeOrder(Xs(points));
    std::vector<double> x(n), y(n);
    for (size_t k = 0; k < n; ++k) {
        x[k] = points[order[k]].X;
        y[k] = points[order[k]].Y;
    }
    for (size_t k = 1; k < n; ++k)
        if (x[k] == x[k - 1]) return {};
    // Second derivatives, zero at both ends.
    std::vector<double> y2(n, 0.0), u(n, 0.0);
    for (size_t i = 1; i + 1 < n; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    y2[n - 1] = 0;
    for (size_t k = n - 1; k-- > 0;) y2[k] = y2[k] * y2[k + 1] + u[k];
    return Sample(x[0], x[n - 1], [&](double X) {
        size_t lo = 0, hi = n - 1;
        while (hi - lo > 1) {
            const size_t mid = (hi + lo) / 2;
            if (X < x[mid])
                hi = mid;
            else
                lo = mid;
        }
        const double h = x[hi] - x[lo];
        const double a = h == 0 ? 0 : (x[hi] - X) / h;
        const double b = h == 0 ? 0 : (X - x[lo]) / h;
        return a * y[lo] + b * y[hi] +
               ((a * a * a - a) * y2[lo] + (b * b * b - b) * y2[hi]) * h * h / 6;
    });
}

std::vector<double> FitPolynomial(const std::vector<TSeriesPoint>& points, int terms) {
    const int t = std::clamp(terms, 2, 6);
    std::vector<std::vector<double>> A(t, std::vector<double>(t + 1, 0.0));
    for (const TSeriesPoint& p : points) {
        double xr = 1;
        for (int r = 0; r < t; ++r) {
            double xri = xr;
            for (int i = 0; i < t; ++i) {
                A[r][i] += xri;
                xri *= p.X;
            }
            A[r][t] += p.Y * xr;
            xr *= p.X;
        }
    }
    std::vector<int> pivotCol(t, 0);
    std::vector<double> coef(t, 0.0);
    for (int r = 0; r < t; ++r) {
        int pr = r, pc = 0;
        double best = -1;
        for (int i = r; i < t; ++i)
            for (int j = 0; j < t; ++j)
                if (std::fabs(A[i][j]) > best) {
                    best = std::fabs(A[i][j]);
                    pr = i;
                    pc = j;
                }
        if (!(best > 1e-20)) return std::vector<double>(t, 0.0);
        std::swap(A[r], A[pr]);
        pivotCol[r] = pc;
        for (int i = 0; i < t; ++i) {
            if (i == r) continue;
            const double f = A[i][pc] / A[r][pc];
            if (f == 0) continue;
            for (int j = 0; j <= t; ++j) A[i][j] -= f * A[r][j];
        }
    }
    for (int r = 0; r < t; ++r) coef[pivotCol[r]] = A[r][t] / A[r][pivotCol[r]];
    return coef;
}

std::vector<TCurvePoint> FitCurve(const std::vector<TSeriesPoint>& points, int terms) {
    if (points.empty()) return {};
    const std::vector<double> coef = FitPolynomial(points, terms);
    double lo = points[0].X, hi = points[0].X;
    for (const TSeriesPoint& p : points) {
        lo = std::min(lo, p.X);
        hi = std::max(hi, p.X);
    }
    return Sample(lo, hi, [&](double X) {
        double y = 0, xi = 1;
        for (double c : coef) {
            y += c * xi;
            xi *= X;
        }
        return y;
    });
}

// ---- Dragged points ----

bool AdjustedDataText(int kind, std::string_view data, int64_t count, int rank, double x, double y,
                      std::string& adjusted, std::vector<TSeriesPoint>& line) {
    const std::string all = std::string(data) + ",";
    const size_t at = all.find('@');
    if (at == std::string::npos || rank < 0 || rank >= count) return false;
    const std::string_view text(all);
    const std::string_view markersText = text.substr(0, at + 1), lineText = text.substr(at + 1);
    if (!ReadPairs(lineText, count, false, false, line)) return false;
    std::vector<TSeriesPoint> markers = line;
    if (kind != 10 && !ReadPairs(markersText.substr(0, at), count, false, true, markers))
        return false;
    std::vector<double> xs;
    for (const TSeriesPoint& m : markers) xs.push_back(m.X);
    const size_t p = ExchangeOrder(xs)[static_cast<size_t>(rank)];
    line[p].X = x;
    line[p].Y = y;
    adjusted = std::string(markersText);
    for (size_t i = 0; i < line.size(); ++i) {
        if (i) adjusted += ',';
        adjusted += GeneralNumberText(line[i].X) + ',' + GeneralNumberText(line[i].Y);
    }
    return true;
}

}  // namespace tabulon
