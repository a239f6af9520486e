/*
 * Gathers running totals for each column of comma-separated lines and writes them as labelled CSV
 * lines. AddLine splits a line, lets ReadLeadingNumber judge each field and passes the numbers to
 * Add, which updates one Column. Exceeded picks a histogram slot for a value, and Over later sums
 * slots to answer a threshold question. WriteStatistics only reads the totals, so it belongs after
 * the last AddLine.
 */
#include "sheaflow/column_statistics.h"

#include <cstring>

#include "platform/text/numbers.h"
#include "sheaflow/leading_number.h"

namespace sheaflow {
namespace {

// A column without any counted number still shows these starts as its MAX and MIN. A column whose
// values are all above 1e12 likewise keeps 999999995904 as its minimum.
constexpr double kMaxStart = -99999999999.9;
constexpr float kMinStart = 1e12f;  // 999999995904

void AppendValue(std::string& out, const std::string& basicStr) {
    out += basicStr;
    out += " ,";
}

// Counts the thresholds strictly below v: 7 starts at k = 1, moves to 2 because 5 < 7 and stays
// there because 10 is not; 5 itself gives 1. Values above 100 leave first, which also keeps the
// cast to int in range. NaN gives 0, like zero and negative values.
inline int Exceeded(double v) {
    if (!(v > 0)) return 0;
    if (v > 100) return kThresholdCount;
    // A first guess from the quotient, then exact comparisons with 5 × k.
    int k = static_cast<int>(v * 0.2);
    while (k < kThresholdCount && 5.0 * k < v) ++k;
    while (k > 0 && !(5.0 * (k - 1) < v)) --k;
    return k;
}

}  // namespace

int ThresholdsExceeded(double v) { return Exceeded(v); }

inline void ColumnStatistics::Add(Column& c, double v) {
    ++c.count;
    c.sum += v;
    if (v > c.max) c.max = v;
    float single = static_cast<float>(v);  // beyond the single range: ±INF
    if (single < c.min) c.min = single;
    ++c.exceeded[Exceeded(v)];
    c.one += v == 1.0;
    c.below += v < 19.9;
    c.above += v > 24.0;
}

ColumnStatistics::ColumnStatistics() : columns_(kLastColumn + 1) {
    for (int i = 1; i <= kLastColumn; ++i) {
        columns_[i].max = kMaxStart;
        columns_[i].min = kMinStart;
    }
}

void ColumnStatistics::AddLine(std::string_view line) {
    if (line.empty()) return;
    const char* p = line.data();
    const char* const end = p + line.size();
    // Column 0 is never written out: only its end is looked for.
    const void* comma = std::memchr(p, ',', end - p);
    if (!comma) return;
    int i = 1;
    for (;;) {
        p = static_cast<const char*>(comma) + 1;
        FieldValue field;
        const char* stop = ReadLeadingNumber(p, end, field);
        if (field.kind == FieldKind::Number) {
            Add(columns_[i], field.value);
        }
        // Reading stopped at the next comma at the latest, so searching from `stop` skips trailing
        // text such as the "abc" of "3abc" without losing a field.
        comma = std::memchr(stop, ',', end - stop);
        // Leaving at kLastColumn keeps columns_[i] within the vector.
        if (!comma || i == kLastColumn) break;
        ++i;
    }
    // Empty fields count here too: "a,1," reaches column 2.
    if (i > lastColumn_) lastColumn_ = i;
}

std::optional<double> ColumnStatistics::Average(int i) const {
    const Column& c = columns_[i];
    if (c.count == 0) return std::nullopt;
    return c.sum / static_cast<double>(c.count);
}

// A value sits in one slot only, so the slots above t must be summed: 7 is in exceeded[2] and
// counts for t = 0 and t = 1, but not for t = 2.
long long ColumnStatistics::Over(int t, int i) const {
    long long n = 0;
    for (int k = t + 1; k <= kThresholdCount; ++k) n += columns_[i].exceeded[k];
    return n;
}

void ColumnStatistics::WriteStatistics(std::string_view inputPath, std::string& out) const {
    using platform::text::BasicStr;
    const int n = lastColumn_;
    auto begin = [&](std::string_view label) {
        out += inputPath;
        out += label;
    };
    auto endLine = [&] { out += "\r\n"; };

    // The second comma leaves the cell of column 0 empty, so column 1 stands under its own header.
    begin(",SUM,,");
    for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(Sum(i)));
    endLine();
    begin(",MAX,,");
    for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(Max(i)));
    endLine();
    begin(",MIN,,");
    for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(Min(i)));
    endLine();
    begin(",AVERAGE,,");
    for (int i = 1; i <= n; ++i) {
        // An empty cell keeps later columns under their headers.
        if (auto average = Average(i))
            AppendValue(out, BasicStr(*average));
        else
            out += ',';
    }
    endLine();
    begin(",COUNT,,");
    for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(Count(i)));
    endLine();
    for (int t = 0; t < kThresholdCount; ++t) {
        begin(",COUNTIF >" + BasicStr(5LL * t) + " ,,");
        for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(Over(t, i)));
        endLine();
    }
    begin(",COUNTIF = 1,,");
    for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(One(i)));
    endLine();
    begin(",COUNTIF < 19.9,,");
    for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(Below(i)));
    endLine();
    begin(",COUNTIF > 24.0,,");
    for (int i = 1; i <= n; ++i) AppendValue(out, BasicStr(Above(i)));
    endLine();
    for (int k = 0; k < 10; ++k) endLine();
}

}  // namespace sheaflow
