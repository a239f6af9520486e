/*
 * Breaks a cell's GBK text into lines, gives each line its offset inside the cell, and works out
 * how wide a column or how tall a row its cells ask for. LayoutCell drives the first two: a
 * one-line cell goes through PlaceOneLine and ShareOneLine, other cells through WrapCellText and
 * then PlaceCellLines. Measuring goes through a TTextMeasurer whose current font is shared state,
 * so SetFont has to run for a cell before its text is measured. The best sizes of multi-line cells
 * read the stored Lines and so depend on the last layout.
 */
#include "report/grid/text_layout.h"

#include <algorithm>
#include <cmath>

#include "report/grid/barcode.h"
#include "report/grid/gbk_chars.h"
#include "report/grid/gbk_text.h"
#include "report/grid/rich_layout.h"
#include "report/grid/services.h"
#include "report/grid/tabulon.h"

namespace tabulon {

namespace {

constexpr int kRichIndent = 6;  // a rich-text cell's margin in its best sizes

constexpr int kMinPoints = 1;
constexpr int kMaxPoints = 4096;

// Round halves to the even integer.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// One paragraph of a multi-line text as UTF-16, one unit per character,
// with the byte offset where each character starts (and the end).
struct TParagraph {
    std::u16string text;
    std::vector<size_t> starts;
};

// Fills `starts` with one entry more than there are characters, so character k is always bytes
// starts[k] to starts[k + 1]. One ASCII letter followed by a double-byte character gives 0, 1, 3;
// an empty paragraph gives just 0.
void ToParagraph(std::string_view bytes, TParagraph& p) {
    p.starts.clear();
    for (size_t i = 0; i < bytes.size(); i += GbkCharBytes(bytes, i)) p.starts.push_back(i);
    p.starts.push_back(bytes.size());
    p.text = GbkToWide(bytes);
    // WrapParagraph uses one index for both `text` and `starts`, so the decoded text is kept only
    // when it has exactly one unit per character.
    if (p.text.size() == p.starts.size() - 1) return;
    // Bytes GBK does not define: each character on its own.
    p.text.clear();
    for (size_t k = 0; k + 1 < p.starts.size(); ++k) {
        std::u16string one = GbkToWide(bytes.substr(p.starts[k], p.starts[k + 1] - p.starts[k]));
        // Exactly one unit is added per character, whatever the decoder returns, which restores
        // the match with `starts`.
        p.text += one.empty() ? u'\uFFFD' : one[0];
    }
}

bool IsBarcodeCode(int code) { return code == kCode39 || code == kCode128; }

}  // namespace

// ---- Measurer ----

void TTextMeasurer::SetFont(const TCellFont& font) {
    ITabulonFonts* fonts = &services_.Fonts();
    // The service is compared as well as the font, because the cached QFont, line height and
    // kerning answer came from that service.
    if (hasFont_ && fonts == fonts_ && font == font_) return;
    fonts_ = fonts;
    font_ = font;
    hasFont_ = true;
    // The kerning answer belongs to the previous font; Kerns() works it out again when it is next
    // asked.
    kerns_ = -1;
    const int points = std::clamp(font.Size(), kMinPoints, kMaxPoints);
    qfont_ = fonts->Font(GbkToWide(font.Name()), points, font.Bold(), font.Italic(),
                         font.Underline(), font.StrikeOut());
    lineHeight_ = fonts->LineHeight(qfont_);
}

int TTextMeasurer::TextWidth(std::string_view gbk) {
    if (!hasFont_) SetFont(TCellFont());
    if (gbk.empty()) return 0;
    bool ascii = true;
    // Pure ASCII bytes have the same values in UTF-16, so such text is widened directly and skips
    // the GBK conversion.
    for (char c : gbk) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        scratch_.assign(gbk.begin(), gbk.end());
    else
        scratch_ = GbkToWide(gbk);
    return fonts_->TextWidth(qfont_, scratch_);
}

int TTextMeasurer::TextHeight() {
    if (!hasFont_) SetFont(TCellFont());
    return lineHeight_;
}

void TTextMeasurer::ShareOneLine(TShared<std::vector<TCellStrings>>& lines,
                                 const TCellStrings& line) {
    // A layout can be shared only if its line has no text of its own and the same X, Y and Height.
    auto holds = [&](const TShared<std::vector<TCellStrings>>& s) {
        const std::vector<TCellStrings>& v = s.get();
        return v.size() == 1 && v[0].Text.empty() && v[0].X == line.X && v[0].Y == line.Y &&
               v[0].Height == line.Height;
    };
    if (holds(lines)) return;
    // Only the latest layout is remembered, so cells placed A, B, A build three. The new one is
    // made in a separate object and then moved in, leaving cells that hold the earlier one alone.
    if (!holds(oneLine_)) {
        TShared<std::vector<TCellStrings>> made;
        made.edit().push_back(TCellStrings{std::string(), line.X, line.Y, line.Height});
        oneLine_ = std::move(made);
    }
    lines = oneLine_;
}

bool TTextMeasurer::Kerns() {
    if (!hasFont_) SetFont(TCellFont());
    if (kerns_ < 0) {
        // Pairs that fonts with kerning kern.
        static const std::u16string kPairs = u"AVAWATAYFaPaTaToVaWaYaLTLVLYr.y.";
        std::vector<int> added;
        fonts_->PrefixWidths(qfont_, kPairs, added);
        // Compares the added-up width of the pairs with their width measured as a whole. A
        // difference of 1 px counts as rounding, not kerning.
        kerns_ = std::abs(added.back() - fonts_->TextWidth(qfont_, kPairs)) > 1 ? 1 : 0;
    }
    return kerns_ == 1;
}

void TTextMeasurer::PrefixWidths(const std::u16string& text, std::vector<int>& widths) {
    if (!hasFont_) SetFont(TCellFont());
    fonts_->PrefixWidths(qfont_, text, widths);
}

// ---- Wrapping ----

std::vector<std::string> SplitCrLf(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Only the pair CR LF separates; a lone CR or LF stays in its part. "a\r\n\r\nb\r\n" gives
    // "a", "" and "b": after the last pair `start` equals the size and the loop ends.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return parts;
}

namespace {

// Breaks one paragraph into lines, appending every full line; the last,
// unfinished line is left in `current` (bytes start..end of the text).
void WrapParagraph(TTextMeasurer& m, std::string_view text, size_t from, size_t to, int limit,
                   std::vector<TCellStrings>& lines, std::string& current) {
    // Scratch storage kept per thread so that wrapping many paragraphs does not allocate each
    // time; no result is carried from one call to the next.
    static thread_local TParagraph p;
    static thread_local std::vector<int> x;
    const std::string_view bytes = text.substr(from, to - from);
    ToParagraph(bytes, p);
    // One measuring pass for the paragraph: the width of any candidate line is then a subtraction
    // of two prefix widths.
    m.PrefixWidths(p.text, x);
    const size_t n = p.text.size();
    // Kerning makes a line narrower than its characters added up: then a
    // candidate read as reaching the limit is measured whole.
    const bool kerned = x[n] >= limit - 2 && m.Kerns();
    // The width of the candidate line of characters s..k: read from the
    // paragraph's widths, measured whole where it comes close to the limit.
    auto candidate = [&](size_t s, size_t k) {
        int w = x[k + 1] - x[s];
        // With a limit of 95, a font without kerning has only estimates from 93 to 97 measured
        // again; a kerning font has every estimate from 93 up measured, since the true width may
        // be well below the sum.
        if (kerned ? w >= limit - 2 : std::abs(w - limit) <= 2)
            w = m.TextWidth(bytes.substr(p.starts[s], p.starts[k + 1] - p.starts[s]));
        return w;
    };
    auto flush = [&](size_t s, size_t e) {
        lines.push_back(TCellStrings{
            std::string(bytes.substr(p.starts[s], p.starts[e] - p.starts[s])), 0, 0, 0});
    };
    size_t s = 0;
    // With characters of 10 px and a limit of 35, three make 30 and fit, the fourth makes 40 and
    // breaks the line before it. That character is not consumed by the break: k stays, and it is
    // tested again as the first of the next line. A width equal to the limit does not fit.
    for (size_t k = 0; k < n;) {
        if (candidate(s, k) < limit) {
            ++k;
        } else if (k == s) {
            // A character wider than the cell stands alone on its line.
            flush(s, k + 1);
            // k has to move on here, or the same character would be tried forever.
            s = ++k;
        } else {
            flush(s, k);
            s = k;
        }
    }
    // When the last character was flushed alone, or the paragraph is empty, s equals n and
    // `current` becomes empty.
    current.assign(bytes.substr(p.starts[s], p.starts[n] - p.starts[s]));
}

}  // namespace

void WrapCellText(TTextMeasurer& m, TReportCell& cell) {
    cell.Lines.reset();
    // Tested before the kind of cell: a diagonal or type 4 cell with an empty Text gets no lines
    // even if Value or ButtonScript holds some.
    if (cell.Text.empty()) return;
    auto fromParts = [&](std::string_view text) {
        std::vector<std::string> parts = SplitCrLf(text);
        if (parts.empty()) return;
        std::vector<TCellStrings>& lines = cell.Lines.edit();
        for (std::string& part : parts) lines.push_back(TCellStrings{std::move(part), 0, 0, 0});
    };
    if (cell.Diagonal != 0) return fromParts(cell.Value);
    if (cell.CellType == 4) return fromParts(cell.Extra.get().ButtonScript);
    if (!cell.Multiline) {
        // The line carries only a position. Its Text stays empty, and code that measures a
        // one-line cell reads cell.Text instead.
        cell.Lines.edit().push_back(TCellStrings{});
        return;
    }
    m.SetFont(cell.Font);
    const std::string_view text = cell.Text;
    // Lines must be narrower than this, so the widest that fits is Width - 6, which agrees with
    // the 6 px OfferWidths adds: a 94 px line asks for 100, and 100 gives a limit of 95. At a
    // Width of 5 or less each character gets its own line.
    const int limit = cell.Width - 5;
    std::vector<TCellStrings>& lines = cell.Lines.edit();
    std::string current;
    size_t i = 0;
    while (true) {
        // The paragraph runs to the next CR the walk meets.
        size_t end = i;
        while (end < text.size() && text[end] != '\r') end += GbkCharBytes(text, end);
        WrapParagraph(m, text, i, end, limit, lines, current);
        if (end >= text.size()) break;
        // A CR ends the line even when it is empty, and takes the byte after it.
        lines.push_back(TCellStrings{std::move(current), 0, 0, 0});
        // A moved-from string has unspecified content, so it is emptied before it is used again.
        current.clear();
        // The byte after the CR is skipped whatever it is; the minimum keeps a CR in the last byte
        // from pushing `i` past the end.
        i = std::min(text.size(), end + 2);
        // A text that ends with its line break gets no extra blank line: "ab\r\n" is one line.
        if (i >= text.size()) break;
    }
    if (!current.empty()) lines.push_back(TCellStrings{std::move(current), 0, 0, 0});
    if (lines.empty()) cell.Lines.reset();
}

// ---- Placing ----

namespace {

// For a width of 100, a 41 px text is centred at 29.5, rounded to 30, and a 43 px text at 28.5,
// rounded to 28; right-aligned, the first starts at 57. A centred or right-aligned text wider than
// the cell gets a negative X.
int AlignedX(int hAlignment, int width, int textWidth, int fallback) {
    switch (hAlignment) {
        case 0:
            return 3;
        case 1:
            return RoundEven((width - textWidth) / 2.0);
        case 2:
            return width - textWidth - 2;
        default:
            return fallback;
    }
}

// The line of a one-line cell, with the cell's font set.
void PlaceOneLine(TTextMeasurer& m, const TReportCell& cell, TCellStrings& line) {
    const int W = cell.Width, H = cell.Height, th = m.TextHeight();
    // Only centred and right-aligned text needs its width, so measuring is skipped for the rest.
    const int tw = cell.HAlignment == 1 || cell.HAlignment == 2 ? m.TextWidth(cell.Text) : 0;
    line.X = AlignedX(cell.HAlignment, W, tw, line.X);
    switch (cell.VAlignment) {
        case 0:
            line.Y = 3;
            break;
        case 1:
            line.Y = RoundEven((H - th) / 2.0);
            break;
        case 2:
            line.Y = H - th - 2;
            break;
        default:
            break;
    }
}

// WrapCellText gives the cell one blank line.
bool IsOneLineCell(const TReportCell& cell) {
    // Has to mirror the order of tests in WrapCellText, because LayoutCell bypasses that function
    // for these cells.
    return !cell.Text.empty() && cell.Diagonal == 0 && cell.CellType != 4 && !cell.Multiline;
}

}  // namespace

void PlaceCellLines(TTextMeasurer& m, TReportCell& cell) {
    // Leaves before edit() is called, so a cell without lines is not given an empty list.
    if (!cell.Lines.has() || cell.Lines.get().empty()) return;
    std::vector<TCellStrings>& lines = cell.Lines.edit();
    const int W = cell.Width, H = cell.Height;
    m.SetFont(cell.Font);
    if (cell.Diagonal != 0) {
        for (TCellStrings& part : lines) part.Height = 0;
        const int th = m.TextHeight();
        if (cell.Diagonal != 1 && cell.Diagonal != 2) return;
        TCellStrings& first = lines[0];
        first.Y = 3;
        // Diagonal 1 puts the first part at the right and the last at the left; 2 is the mirror
        // image.
        first.X = cell.Diagonal == 1 ? W - m.TextWidth(first.Text) - 3 : 3;
        if (lines.size() == 2) {
            TCellStrings& second = lines[1];
            second.Y = H - th - 3;
            second.X = cell.Diagonal == 1 ? 3 : W - m.TextWidth(second.Text) - 3;
        } else if (lines.size() == 3) {
            TCellStrings &second = lines[1], &third = lines[2];
            // For a height of 48 this is 28 + 1 = 29.
            second.Y = static_cast<int>(std::trunc(H * 0.6)) + 1;
            second.X = cell.Diagonal == 1 ? W - m.TextWidth(second.Text) - 3 : 3;
            // The third part is placed with the second's height.
            third.Y = H - th - 3;
            third.X = cell.Diagonal == 1 ? 3 : W - m.TextWidth(third.Text) - 3;
        }
        return;
    }
    if (cell.CellType == 4) {
        const int itemHeight = std::max(m.TextHeight() + 2, 15);
        // Centres the stack of items. With H = 60, three items and a text height of 14, an item is
        // 16 high and the tops are (61 - 48) / 2 = 6, then 22 and 38.
        int y = (H + 1 - static_cast<int>(lines.size()) * itemHeight) / 2;
        for (TCellStrings& item : lines) {
            item.Height = itemHeight;
            item.Y = y;
            // X is derived from the item's top, not from the horizontal alignment: 6 + (16 - 11) /
            // 2 = 8 for a first item 16 high at 6.
            item.X = y + (itemHeight - 11) / 2;
            y += itemHeight;
        }
        return;
    }
    const int th = m.TextHeight();
    if (cell.Multiline) {
        int total = 0;
        for (TCellStrings& line : lines) {
            if (cell.HAlignment == 0 || cell.HAlignment > 2)
                line.X = AlignedX(cell.HAlignment, W, 0, line.X);
            else
                line.X = AlignedX(cell.HAlignment, W, m.TextWidth(line.Text), line.X);
            line.Height = th;
            total += line.Height;
        }
        // The lines are placed as one block. Three lines of 16 in a height of 100 start at 26 when
        // centred and at 50 when bottom-aligned. Another VAlignment value leaves each Y as it was,
        // though X and Height are already set.
        int y;
        switch (cell.VAlignment) {
            case 0:
                y = 3;
                break;
            case 1:
                y = RoundEven((H - total) / 2.0);
                break;
            case 2:
                y = H - total - 2;
                break;
            default:
                return;
        }
        for (TCellStrings& line : lines) {
            line.Y = y;
            y += line.Height;
        }
        return;
    }
    PlaceOneLine(m, cell, lines[0]);
}

void LayoutCell(TTabulon& report, int col, int row) {
    if (col < 0 || col >= report.ColCount || row < 0 || row >= report.RowCount) return;
    TReportCell& cell = report.Cells[col][row];
    TTextMeasurer& m = report.Measurer();
    if (IsOneLineCell(cell)) {
        // Wrapped and placed as the pair would, on a new blank line.
        TCellStrings line;
        m.SetFont(cell.Font);
        PlaceOneLine(m, cell, line);
        // Cells with equal placement end up holding one shared list, so a large grid does not
        // store a line list per cell.
        m.ShareOneLine(cell.Lines, line);
        return;
    }
    WrapCellText(m, cell);
    PlaceCellLines(m, cell);
}

int MaxLineWidth(TTextMeasurer& m, const TCellFont& font, const std::vector<std::string>& lines) {
    // The measurer stays on this font afterwards; a caller that goes on measuring for a cell must
    // set that cell's font again.
    m.SetFont(font);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, m.TextWidth(line));
    return widest;
}

// ---- Best sizes ----

namespace {

// Candidates of one cell; `best` takes the first and grows with the others.
struct TBest {
    // Starts as the current size and is returned unchanged if nothing is offered.
    int value;
    bool any = false;
    void Offer(int candidate) {
        // The first candidate replaces the current size even when smaller, which lets a column
        // shrink: a current 200 with candidates 80 and 120 gives 120.
        if (!any || candidate > value) value = candidate;
        any = true;
    }
};

void OfferWidths(TTextMeasurer& m, const TReportCell& cell, TBest& best) {
    const TCellExtra& extra = cell.Extra.get();
    switch (cell.CellType) {
        case 2:
            if (!cell.Text.empty()) best.Offer(m.TextWidth(cell.Text) + 6);
            return;
        case 3:
            // Offered even for an empty ButtonScript, which then asks for 21.
            best.Offer(m.TextWidth(extra.ButtonScript) + 21);
            return;
        case 4: {
            int widest = 20;
            for (const std::string& item : SplitCrLf(extra.ButtonScript))
                widest = std::max(widest, m.TextWidth(item) + 21);
            best.Offer(widest);
            return;
        }
        case 8:
            if (IsBarcodeCode(cell.Code)) {
                const std::string elements = BarcodeElements(cell.Code, cell.Text);
                // Each barcode module counts as one pixel here; a text that yields no elements
                // makes no offer.
                if (!elements.empty()) best.Offer(12 + BarcodeModules(elements));
            }
            return;
        case 9: {
            TFontRunMeasurer runs(m);
            for (const TTextRow& row : LayoutRichText(runs, cell)) {
                int width = kRichIndent;
                for (size_t k = 0; k < row.Texts.size(); ++k)
                    width += runs.RunWidth(row.Texts[k], row.Formats[k]);
                best.Offer(width);
            }
            return;
        }
        default:
            if (cell.Text.empty()) return;
            if (cell.Multiline) {
                // These lines are already broken at the width of the last layout, so the cell asks
                // for its widest stored line, not for the width of its unbroken text.
                for (const TCellStrings& line : cell.Lines.get())
                    best.Offer(m.TextWidth(line.Text) + 6);
            } else {
                best.Offer(m.TextWidth(cell.Text) + 6);
            }
            return;
    }
}

void OfferHeights(TTextMeasurer& m, const TReportCell& cell, TBest& best) {
    const TCellExtra& extra = cell.Extra.get();
    const int th = m.TextHeight();
    switch (cell.CellType) {
        case 2:
            if (!cell.Text.empty()) best.Offer(th + 6);
            return;
        case 3:
            best.Offer(std::max(th + 6, 13));
            return;
        case 4: {
            int total = 3;
            const std::vector<std::string> items = SplitCrLf(extra.ButtonScript);
            // Each item takes the text height plus 3 but at least 15: two items at a text height
            // of 14 need 3 + 17 + 17 = 37.
            for (size_t i = 0; i < items.size(); ++i) total += th >= 12 ? th + 3 : 15;
            best.Offer(items.empty() ? 13 : std::max(total, 13));
            return;
        }
        case 8:
            // A barcode offers the height it has now, so fitting the row does not make it lower
            // than that.
            best.Offer(cell.Height);
            return;
        case 9: {
            TFontRunMeasurer runs(m);
            int total = kRichIndent;
            for (const TTextRow& row : LayoutRichText(runs, cell)) total += row.Height;
            best.Offer(total);
            return;
        }
        default:
            if (cell.Text.empty()) return;
            if (cell.Multiline)
                best.Offer(th * static_cast<int>(cell.Lines.get().size()) + 6);
            else
                best.Offer(th + 6);
            return;
    }
}

}  // namespace

int GetColBestWidth(TTabulon& report, int col) {
    if (col < 0 || col >= report.ColCount) return 0;
    TBest best{report.ColPole.Sizes[col]};
    TTextMeasurer& m = report.Measurer();
    for (const TReportCell& cell : report.Cells[col]) {
        // A cell with CellSign 1 counts only if it does not reach past this column. The row
        // version tests EndRow instead, so one cell can count for its row's height and not for its
        // column's width.
        if (cell.CellSign == 2 || (cell.CellSign == 1 && cell.EndCol > col) || cell.CellType > 9)
            continue;
        // OfferWidths measures with the current font and does not set the cell's own.
        m.SetFont(cell.Font);
        OfferWidths(m, cell, best);
    }
    return best.value;
}

int GetRowBestHeight(TTabulon& report, int row) {
    if (row < 0 || row >= report.RowCount) return 0;
    TBest best{report.RowPole.Sizes[row]};
    TTextMeasurer& m = report.Measurer();
    for (int c = 0; c < report.ColCount; ++c) {
        const TReportCell& cell = report.Cells[c][row];
        if (cell.CellSign == 2 || (cell.CellSign == 1 && cell.EndRow > row) || cell.CellType > 9)
            continue;
        m.SetFont(cell.Font);
        OfferHeights(m, cell, best);
    }
    return best.value;
}

}  // namespace tabulon
