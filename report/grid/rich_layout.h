#pragma once
// Rows of a rich-text cell for painting and best sizes: the cell's Rich
// Text Format read, each character a run in its own format, rows broken at
// paragraph ends and at the cell's width, placed by the cell's alignment.
#include <string>
#include <string_view>
#include <vector>

#include "report/grid/report_records.h"
#include "report/grid/rich_text.h"

namespace tabulon {

class TTextMeasurer;

struct TTextRow {
    int X = 0;         // from the cell's left edge, px
    int Y = 0;         // from the cell's top edge, px
    int Height = 0;    // the tallest run's height plus its raise, px
    int Lowering = 0;  // the deepest lowering of a run, px, zero or less
    std::vector<std::string> Texts;        // one character each (GBK)
    std::vector<RichCharFormat> Formats;   // the format of each
};
using TTextRows = std::vector<TTextRow>;

// The width in px of a run's text in its format.
class TRunMeasurer {
public:
    virtual ~TRunMeasurer() = default;
    virtual int RunWidth(std::string_view gbk, const RichCharFormat& format) = 0;
};

// Measures with the control's text measurer, in the run's face name, size
// (twips / 20 points) and effects.
class TFontRunMeasurer final : public TRunMeasurer {
public:
    explicit TFontRunMeasurer(TTextMeasurer& measurer) : m_(measurer) {}
    int RunWidth(std::string_view gbk, const RichCharFormat& format) override;

private:
    TTextMeasurer& m_;
    RichCharFormat last_;
    bool hasLast_ = false;
};

// Points to px on the screen: Round(((t div 20) * 4) / 3) for t twips,
// halves to even.
int TwipsToPx(int twips);
// The cell font of a run's format (what painting and measuring use).
TCellFont RunFont(const RichCharFormat& format);

// Where a run is drawn from the top of its row: bottom-aligned on the row's
// Height, a raised run higher by a third of its raise (lowered runs are
// not moved).
int RichRunTop(const TTextRow& row, const RichCharFormat& format);

// The rows of the cell's RichTextValue; one row without runs when it is empty.
TTextRows LayoutRichText(TRunMeasurer& measurer, const TReportCell& cell);
// The same from content already read.
TTextRows LayoutRichText(TRunMeasurer& measurer, const TReportCell& cell, const RichText& content);

}  // namespace tabulon
