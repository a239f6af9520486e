#pragma once
// Cell text layout: a cell keeps its display text broken into placed lines
// (TReportCell::Lines), so painting, printing and export draw each line at
// its stored offset. WrapCellText breaks the text, PlaceCellLines places the
// lines; every change of a cell's text, font, size, alignment, line mode,
// diagonal or kind runs the pair (LayoutCell). The best column width and row
// height measure what a column or row needs.
#include <QFont>
#include <string>
#include <string_view>
#include <vector>

#include "report/grid/report_records.h"

namespace tabulon {

class TServices;
class ITabulonFonts;
class TTabulon;

// The control's one text measurer, through its fonts service. The font is
// set once per cell; measuring uses a usable size (1 to 4096 points) while
// the cell keeps the size it was given.
class TTextMeasurer {
public:
    explicit TTextMeasurer(TServices& services) : services_(services) {}
    TTextMeasurer(const TTextMeasurer&) = delete;
    TTextMeasurer& operator=(const TTextMeasurer&) = delete;

    void SetFont(const TCellFont& font);
    // The Qt font of the current font.
    const QFont& Font() {
        if (!hasFont_) SetFont(TCellFont());
        return qfont_;
    }
    // Width in px of a GBK text in the current font.
    int TextWidth(std::string_view gbk);
    // Height in px of a line in the current font (any text).
    int TextHeight();
    // The widths of the first k characters of `text` (UTF-16, one unit per
    // character), for k = 0 .. text.size().
    void PrefixWidths(const std::u16string& text, std::vector<int>& widths);
    // The current font kerns: a line is narrower than its characters'
    // widths added up.
    bool Kerns();
    // Gives `lines` the one blank line `line` of a one-line cell, shared
    // with the cells placed alike before it.
    void ShareOneLine(TShared<std::vector<TCellStrings>>& lines, const TCellStrings& line);

private:
    TServices& services_;
    ITabulonFonts* fonts_ = nullptr;  // the service the font was made with
    TCellFont font_;
    bool hasFont_ = false;
    QFont qfont_;
    int lineHeight_ = 0;
    int kerns_ = -1;  // not yet known
    std::u16string scratch_;
    TShared<std::vector<TCellStrings>> oneLine_;  // the last one-line layout made
};

// The cell's text parts split at CR LF; a CR LF at the very end starts no
// further part, and an empty text has none.
std::vector<std::string> SplitCrLf(std::string_view text);

// Rebuilds the cell's Lines: none for an empty Text; the parts of Value for
// a diagonal cell; the items of ButtonScript for a radio cell; one line for
// a one-line cell; else Text broken at the cell's width less 5, between any
// two characters, never inside a double-byte character.
void WrapCellText(TTextMeasurer& measurer, TReportCell& cell);
// Sets X, Y and Height of the cell's Lines by its alignment, diagonal or
// radio items.
void PlaceCellLines(TTextMeasurer& measurer, TReportCell& cell);
// Wraps and places the 0-based cell with the report's measurer.
void LayoutCell(TTabulon& report, int col, int row);

// The widest of `lines` in `font`, px (0 for none).
int MaxLineWidth(TTextMeasurer& measurer, const TCellFont& font,
                 const std::vector<std::string>& lines);

// What the 0-based column (row) needs: the widest (tallest) candidate of its
// cells, or its current size when none has one.
int GetColBestWidth(TTabulon& report, int col);
int GetRowBestHeight(TTabulon& report, int row);

}  // namespace tabulon
