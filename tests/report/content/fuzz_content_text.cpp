// The texts of charts and buttons, from hosts and report files: the lines
// and fields of button actions; sign texts, data texts with their pairs and
// "@" lists, cell lists, the curves made from them and a dragged point's
// data text. None may read past its input, throw, or make more points than
// its text holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report/content/text/content_text.h"
#include "report/content/text/series_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabulon;
    if (size < 2) return 0;
    const int kind = data[0] % 12;
    const int rank = data[1];
    const std::string_view all(reinterpret_cast<const char*>(data + 2), size - 2);
    for (std::string_view line : CutLines(all)) {
        const std::vector<std::string_view> fields = CutFields(line, ';');
        int n, col, row;
        std::string_view flag;
        ActionNumber(fields[0], n);
        if (fields.size() < 2) continue;
        ActionPosition(fields[1], col, row);
        if (ActionPosition(fields[1], col, row, &flag) == TActionField::Ok &&
            (col < 0 || row < 0 || flag.size() > fields[1].size()))
            __builtin_trap();
    }
    // Sign, data and cells, separated by 0x1F.
    const std::vector<std::string_view> parts = CutFields(all, '\x1f');
    const std::string_view sign = parts[0];
    std::string text(parts.size() > 1 ? parts[1] : std::string_view());
    const std::string_view cells = parts.size() > 2 ? parts[2] : std::string_view();

    std::vector<int> cols, rows;
    ReadCellList(cells, cols, rows);
    if (cols.size() != rows.size()) __builtin_trap();
    WriteCellList(cols, rows);

    TSeriesSign settings;
    if (!ReadSignText(kind, sign, settings)) return 0;
    ReplaceSignCount(sign, settings.Count);
    const size_t commas = static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 2;
    std::vector<TSeriesPoint> line, markers;
    if (!ReadSeriesData(kind, settings.Count, text, line, markers)) return 0;
    if (line.size() > commas || markers.size() > commas) __builtin_trap();
    if (SplineCurve(line).size() > static_cast<size_t>(kCurvePoints)) __builtin_trap();
    FitCurve(markers, settings.Terms);
    std::string adjusted;
    std::vector<TSeriesPoint> moved;
    if (IsCurveKind(kind) &&
        AdjustedDataText(kind, text, settings.Count, rank, 1.5, -2, adjusted, moved) &&
        moved.size() != static_cast<size_t>(settings.Count))
        __builtin_trap();
    return 0;
}
