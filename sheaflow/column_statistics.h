#pragma once
// Per-column statistics of the data lines of a comma-separated result file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sheaflow {

inline constexpr int kLastColumn = 1000;    // statistics are kept for columns 0 … 1000
inline constexpr int kThresholdCount = 21;  // thresholds 0, 5, 10, … 100

class ColumnStatistics {
public:
    ColumnStatistics();

    // Adds one data line (without its line end). Fields are split at every
    // ","; quotes mean nothing. Fields beyond column kLastColumn are ignored.
    void AddLine(std::string_view line);

    // N: the largest field index of any data line so far, at most kLastColumn.
    int LastColumn() const { return lastColumn_; }

    // Column i, 1 ≤ i ≤ kLastColumn.
    long long Count(int i) const { return columns_[i].count; }
    double Sum(int i) const { return columns_[i].sum; }
    double Max(int i) const { return columns_[i].max; }
    float Min(int i) const { return columns_[i].min; }
    std::optional<double> Average(int i) const;  // none while Count(i) is 0
    long long Over(int t, int i) const;          // values greater than 5 × t
    long long One(int i) const { return columns_[i].one; }
    long long Below(int i) const { return columns_[i].below; }
    long long Above(int i) const { return columns_[i].above; }

    // Appends the 29 statistics lines for columns 1 … N and the ten empty
    // lines, each ending in CR LF. `inputPath` opens every statistics line.
    void WriteStatistics(std::string_view inputPath, std::string& out) const;

private:
    struct Column {
        double sum = 0;
        double max = 0;
        float min = 0;
        long long count = 0;
        long long one = 0;
        long long below = 0;
        long long above = 0;
        // exceeded[k]: values greater than exactly the first k thresholds
        long long exceeded[kThresholdCount + 1] = {};
    };

    static void Add(Column& c, double v);

    std::vector<Column> columns_;
    int lastColumn_ = 0;
};

// Number of thresholds 0, 5, … 100 that v exceeds (0 … 21).
int ThresholdsExceeded(double v);

}  // namespace sheaflow
