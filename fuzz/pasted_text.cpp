// Other programs' clipboard text and the host's delimited text through the
// four parsers: the first byte picks the parser (and the read-only check),
// the next two the start cell, the fourth the separator's length; the
// separator and the text follow. Texts whose rectangle passes 20,000 cells
// are left out (they grow the grid, as they should, but slowly).
#include "report/grid/grid_structure.h"
#include "report/grid/tabulon_error.h"
#include "report/io/foreign_text.h"
#include "report_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabulon;
    if (size < 4) return 0;
    const TFieldRule rule = static_cast<TFieldRule>(data[0] % 4);
    const int col = data[1] % 6 + 1, row = data[2] % 6 + 1;  // in the grid, as callers ensure
    const size_t length = std::min<size_t>(data[3] % 4, size - 4);
    const std::string_view separator = fuzz::Bytes(data + 4, length);
    const std::string_view text = fuzz::Bytes(data + 4 + length, size - 4 - length);
    const std::vector<std::string_view> lines = SplitLines(text);
    size_t widest = 0;
    for (std::string_view line : lines)
        widest = std::max(widest, SplitLine(rule, line, separator).count);
    if (lines.size() * widest > 20000) return 0;
    auto r = fuzz::NewReport(6, 6);
    MergeRange(*r, 1, 1, 2, 2);
    r->Cells[4][4].ReadOnly = true;
    const bool check = data[0] & 4;
    int endCol = -1, endRow = -1;
    try {
        switch (rule) {
            case TFieldRule::Tab:
                PasteTabText(*r, col, row, text, check, endCol, endRow);
                break;
            case TFieldRule::Html:
                PasteHtmlText(*r, col, row, text, check, endCol, endRow);
                break;
            case TFieldRule::Biff3:
                PasteBiff3Text(*r, col, row, text, check, endCol, endRow);
                break;
            case TFieldRule::Delimited:
                PasteDelimitedText(*r, col, row, text, separator, check, endCol, endRow);
                break;
        }
    } catch (const TabulonError&) {
        return 0;
    }
    if (endCol < col - 1 || endRow < row - 1 || endCol >= r->ColCount || endRow >= r->RowCount)
        fuzz::Broken("the pasted rectangle lies outside the grid");
    fuzz::CheckAndPaint(*r);
    return 0;
}
