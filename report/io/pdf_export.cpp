#include "report/io/pdf_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/com/variant.h"
#include "platform/text/text_writer.h"
#include "report/content/chart_snapshot.h"
#include "report/grid/gbk_chars.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/tabulon_error.h"
#include "report/io/pagination.h"
#include "report/io/pdf_doc.h"
#include "report/io/report_files.h"

namespace tabulon {

namespace {

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

TPDFTextFont PdfFont(const TCellFont& font, int size) {
    return {font.Name(), size, font.Bold(), font.Italic()};
}

// Each occurrence of the ASCII `macro` at a character's start, in any
// letter case, replaced by what `value` gives at that moment.
std::string ReplaceMacro(std::string_view text, std::string_view macro,
                         const std::function<std::string()>& value) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool match = i + macro.size() <= text.size();
        for (size_t k = 0; match && k < macro.size(); ++k) {
            const char c = text[i + k];
            match = (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) == macro[k];
        }
        if (match) {
            out += value();
            i += macro.size();
        } else {
            const size_t n = GbkCharBytes(text, i);
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The zero rule: a text cell whose text is the number 0 shows nothing while
// zeros are hidden or its number format hides them.
bool HidesZero(const TTabulon& r, const TReportCell& cell) {
    if (cell.CellType != 0 || !IsPdfNumberText(cell.Text)) return false;
    const std::string& format = cell.Extra.get().FormatText;
    const bool formatHides = cell.FormatType == 1 && format.size() >= 3 &&
                             format.compare(format.size() - 3, 3, ";;@") == 0;
    if (r.DisplayZero && !formatHides) return false;
    std::string_view t = cell.Text;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    double v = 1;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && v == 0;
}

class TRegionRenderer {
public:
    TRegionRenderer(TReportPdfFileFrm& form, TPDFContents& contents, const TPdfScale& scale)
        : form_(form), r_(form.Report), c_(contents), xs_(scale.xs), ys_(scale.ys) {}

    void HeaderFooter(int pageNo, int pageCount);
    void Cells(int firstCol, int lastCol, int firstRow, int lastRow, double left, double top);
    void Borders(int firstCol, int lastCol, int firstRow, int lastRow, double left, double top);
    void Charts(int firstCol, int lastCol, int firstRow, int lastRow, double left, double top);

private:
    void Cell(const TReportCell& cell, double x, double y);
    void Picture(const TReportCell& cell, const QImage& picture, double x, double y);
    void Fill(uint32_t color, double x1, double y1, double x2, double y2) {
        c_.FillColor = color;
        c_.FillRect(false, x1 * xs_, y1 * ys_, x2 * xs_, y2 * ys_);
    }
    void Line(double x1, double y1, double x2, double y2) {
        c_.DrawLine(x1 * xs_, y1 * ys_, x2 * xs_, y2 * ys_);
    }
    // Cells hidden in print, and the blocks of hidden masters, stay out.
    bool Hidden(const TReportCell& cell) const {
        if (cell.PrintHide) return true;
        return cell.CellSign == 2 &&
               r_.Cells[static_cast<size_t>(cell.MasterCol)][static_cast<size_t>(cell.MasterRow)]
                   .PrintHide;
    }

    TReportPdfFileFrm& form_;
    TTabulon& r_;
    TPDFContents& c_;
    double xs_, ys_;
};

void TRegionRenderer::HeaderFooter(int pageNo, int pageCount) {
    const TPrintSettings& p = r_.Print;
    const double zoom = p.PrintZoom;
    for (int i = prHeaderLeft; i <= prFooterRight; ++i) {
        if (p.PageTexts[i].empty()) continue;
        const TCellFont& font = p.PageFonts[i];
        c_.Font = PdfFont(font, RoundEven(font.Size() * zoom));
        c_.FillColor = 0;
        // Further lines go downwards by the font's line height.
        const QFont measured = form_.Fonts.Font(GbkToWide(font.Name()), c_.Font.Size, font.Bold(),
                                                font.Italic(), font.Underline(), font.StrikeOut());
        c_.Leading = form_.Fonts.LineHeight(measured) * 72.0 / 96.0;
        const std::string text =
            ExpandPdfPageMacros(pageNo, pageCount, p.PageTexts[i], r_.Services.Clock());
        const double width = c_.MeasureLines(text);
        double x = 0;
        switch (i % 3) {
            case 0:
                x = RoundEven(p.LeftMarginPx / zoom * xs_);
                break;
            case 1:
                x = RoundEven((p.PageWidthPx / zoom * xs_ - width) / 2);
                break;
            default:
                x = RoundEven((p.PageWidthPx - p.RightMarginPx) / zoom * xs_) - width;
        }
        const double y = i < prFooterLeft
                             ? RoundEven(p.HeaderMarginPx / zoom * ys_)
                             : RoundEven((p.PageHeightPx - p.FooterMarginPx) / zoom * ys_);
        c_.DrawTextLines(text, x, y);
    }
}

void TRegionRenderer::Cells(int firstCol, int lastCol, int firstRow, int lastRow, double left,
                            double top) {
    double x = left;
    for (int col = firstCol; col <= lastCol; ++col) {
        double y = top;
        for (int row = firstRow; row <= lastRow; ++row) {
            const TReportCell& cell = r_.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
            if (cell.CellSign != 2 && cell.Width != 0 && cell.Height != 0 && !cell.PrintHide)
                Cell(cell, x, y);
            y += r_.RowPole.Sizes[static_cast<size_t>(row)];
        }
        x += r_.ColPole.Sizes[static_cast<size_t>(col)];
    }
}

void TRegionRenderer::Cell(const TReportCell& cell, double x, double y) {
    const double W = cell.Width, H = cell.Height;
    const TCellExtra& extra = cell.Extra.get();
    if (cell.HasPicture && extra.Picture && !extra.Picture->isNull())
        Picture(cell, *extra.Picture, x, y);
    else if (r_.Print.PrintBackColor && cell.BackColor != 0xFFFFFF)
        Fill(cell.BackColor, x, y, x + W, y + H);

    const bool valueKind = cell.CellType >= 2 && cell.CellType <= 4;
    const bool textKind = cell.CellType <= 1 || (cell.CellType >= 5 && cell.CellType <= 7);
    if (!cell.Text.empty() && (valueKind || textKind)) {
        c_.Font = PdfFont(cell.Font, cell.Font.Size());
        c_.FillColor = cell.Font.Color();
        if (valueKind) {
            c_.DrawTextBox(cell.HAlignment, cell.VAlignment, x * xs_, y * ys_, W * xs_, H * ys_,
                           false, cell.Value);
        } else if (cell.Diagonal != 0) {
            for (const TCellStrings& line : cell.Lines.get())
                c_.DrawTextLines(line.Text, (x + line.X) * xs_, c_.Font.Size + (y + line.Y) * ys_);
        } else if (!HidesZero(r_, cell)) {
            c_.DrawTextBox(cell.HAlignment, cell.VAlignment, x * xs_, y * ys_, W * xs_, H * ys_,
                           cell.Multiline, cell.Text);
        }
    }

    if (cell.CellType == 0 && cell.Diagonal != 0) {
        c_.LineWidth = xs_;
        c_.StrokeColor = 0;
        c_.LineCap = 0;
        const bool three = cell.Lines.get().size() > 2;
        const double h6 = std::trunc(H * 0.6);
        if (cell.Diagonal == 1) {
            if (three) {
                Line(x, y, x + W, y + h6);
                Line(x, y, x + std::trunc(W * 0.6), y + H);
            } else {
                Line(x, y, x + W, y + H);
            }
        } else if (cell.Diagonal == 2) {
            if (three) {
                Line(x + W, y, x, y + h6);
                Line(x + W, y, x + std::trunc(W * 0.4), y + H);
            } else {
                Line(x + W, y, x, y + H);
            }
        }
    }
}

// A picture stretched over the cell, or at its own size with the strips
// beside and below it filled: the cell's rest with the back colour (white
// when back colours are not printed), the picture's overhang white.
void TRegionRenderer::Picture(const TReportCell& cell, const QImage& picture, double x, double y) {
    const double W = cell.Width, H = cell.Height;
    if (cell.Stretch) {
        c_.DrawImage(picture, x * xs_, (y + H) * ys_, W * xs_, H * ys_);
        return;
    }
    const double pw = picture.width(), ph = picture.height();
    c_.DrawImage(picture, x * xs_, (y + ph) * ys_, pw * xs_, ph * ys_);
    const uint32_t back = r_.Print.PrintBackColor ? cell.BackColor : 0xFFFFFF;
    if (pw < W) Fill(back, x + pw, y, x + W, y + H);
    if (pw > W) Fill(0xFFFFFF, x + W, y, x + pw, y + ph);
    if (ph < H) Fill(back, x, y + ph, x + W, y + H);
    if (ph > H) Fill(0xFFFFFF, x, y + H, x + pw, y + ph);
}

// Black bands straddling the grid lines, b div 2 before each line.
void TRegionRenderer::Borders(int firstCol, int lastCol, int firstRow, int lastRow, double left,
                              double top) {
    double x = left;
    for (int col = firstCol; col <= lastCol; ++col) {
        const int cw = r_.ColPole.Sizes[static_cast<size_t>(col)];
        double y = top;
        for (int row = firstRow; row <= lastRow; ++row) {
            const int rh = r_.RowPole.Sizes[static_cast<size_t>(row)];
            const TReportCell& cell = r_.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
            if (cell.Width != 0 && cell.Height != 0 && !Hidden(cell)) {
                const auto& b = cell.Extra.get().BorderWidth;
                const int bL = b[0], bT = b[1], bR = b[2], bB = b[3];
                const bool plain = cell.CellSign == 0, covered = cell.CellSign == 2;
                // The bands' extents in points; an end meeting a side
                // without a border reaches one point further.
                const double hx1 = (x - bL / 2) * xs_;
                const double hx2 = (x + cw - bR / 2 + bR) * xs_ + (bR == 0 ? 1 : 0);
                const double vy1 = (y - bT / 2) * ys_;
                const double vy2 = (y + rh - bB / 2 + bB) * ys_ + (bB == 0 ? 1 : 0);
                c_.FillColor = 0;
                if (bL > 0 && (!covered || col == cell.MasterCol))
                    c_.FillRect(false, (x - bL / 2) * xs_, vy1, (x - bL / 2 + bL) * xs_, vy2);
                if (bT > 0 && (!covered || row == cell.MasterRow))
                    c_.FillRect(false, hx1, (y - bT / 2) * ys_, hx2, (y - bT / 2 + bT) * ys_);
                if (bR > 0 && (plain || col == cell.EndCol))
                    c_.FillRect(false, (x + cell.Width - bR / 2) * xs_, vy1, hx2, vy2);
                if (bB > 0 && (plain || row == cell.EndRow))
                    c_.FillRect(false, hx1, (y + cell.Height - bB / 2) * ys_, hx2, vy2);
            }
            y += rh;
        }
        x += cw;
    }
}

// The part of each chart that lies in the region, over cells and borders.
void TRegionRenderer::Charts(int firstCol, int lastCol, int firstRow, int lastRow, double left,
                             double top) {
    auto sum = [](const std::vector<int>& sizes, int from, int to) {
        int64_t total = 0;
        for (int i = from; i < to; ++i) total += sizes[static_cast<size_t>(i)];
        return total;
    };
    const int64_t x0 = sum(r_.ColPole.Sizes, 0, firstCol);
    const int64_t x1 = x0 + sum(r_.ColPole.Sizes, firstCol, lastCol + 1);
    const int64_t y0 = sum(r_.RowPole.Sizes, 0, firstRow);
    const int64_t y1 = y0 + sum(r_.RowPole.Sizes, firstRow, lastRow + 1);
    for (const TChartData& chart : r_.Charts) {
        const QSize size = ChartSize(chart);
        const int64_t cl = chart.Left, ct = chart.Top;
        const int64_t cr = cl + size.width(), cb = ct + size.height();
        if (cl >= x1 || cr <= x0 || ct >= y1 || cb <= y0) continue;
        const int64_t l = std::max(cl, x0), t = std::max(ct, y0);
        const int64_t w = std::min(cr, x1) - l, h = std::min(cb, y1) - t;
        QImage image = ChartSnapshot(r_, chart,
                                     QRect(static_cast<int>(l - cl), static_cast<int>(t - ct),
                                           static_cast<int>(w), static_cast<int>(h)));
        if (image.isNull()) continue;
        form_.ChartSnapshots.push_back(std::move(image));
        const double x = left + static_cast<double>(l - x0), y = top + static_cast<double>(t - y0);
        c_.DrawImage(form_.ChartSnapshots.back(), x * xs_, (y + h) * ys_, w * xs_, h * ys_);
    }
}

}  // namespace

TReportPdfFileFrm::TReportPdfFileFrm(TTabulon& report)
    : Report(report), Fonts(report.Services.Fonts()) {}

TPdfScale PdfScale(double printZoom) {
    const int z = RoundEven(printZoom * 100);
    return {z * 596.0 / (794.0 * 100), z * 842.0 / (1123.0 * 100)};
}

void ExportPdfPages(TReportPdfFileFrm& form, const std::filesystem::path& file) {
    TTabulon& r = form.Report;
    const TPrintSettings& p = r.Print;
    ITabulonClock& clock = r.Services.Clock();
    TPDFDoc doc(form.Fonts, [&clock] { return clock.LocalNow(); });
    doc.SetMediaWidth(RoundEven(p.PageWidthPx * 596.0 / 794));
    doc.SetMediaHeight(RoundEven(p.PageHeightPx * 842.0 / 1123));
    form.ChartSnapshots.clear();
    // The target is judged first: a refused or unreachable one fails before
    // any page is drawn, and it is replaced only by the whole file.
    platform::text::TextWriter writer(file);
    std::ostringstream out;
    doc.BeginDoc(out);
    const TPdfScale scale = PdfScale(p.PrintZoom);
    const int pages = PageCount(r);
    for (int k = 0; k < pages; ++k) {
        if (k > 0) doc.NewPage();
        DrawPageRegions(r, PageAt(r, k), [&](const TSheetRegion& g) {
            RenderPdfRegion(form, doc.Contents(), g.FirstCol, g.LastCol, g.FirstRow, g.LastRow,
                            g.OffsetX, g.OffsetY, g.Body ? p.PageHeightPx : 0, g.PageNo,
                            g.PageCount, scale);
        });
    }
    doc.EndDoc();
    form.ChartSnapshots.clear();
    writer.WriteRaw(out.str());
    writer.Commit();
}

platform::com::HRESULT TabulonControl::Impl_ExportPdf(const std::u16string& aFileName) {
    TTabulon& r = *report_;
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    const std::string file = platform::com::Utf16ToUtf8(aFileName);
    try {
        TReportPdfFileFrm form(r);
        ExportPdfPages(form, file);
    } catch (const std::exception& e) {
        const std::string message =
            FileFailure("控件错误，不能导出PDF文件", file, WriteFailureCause(e));
        r.FireError(message);
        throw TabulonError(platform::com::E_FAIL, message);
    }
    return platform::com::S_OK;
}

void RenderPdfRegion(TReportPdfFileFrm& form, TPDFContents& contents, int firstCol, int lastCol,
                     int firstRow, int lastRow, int offsetX, int offsetY, int headerFooter,
                     int pageNo, int pageCount, const TPdfScale& scale) {
    TRegionRenderer renderer(form, contents, scale);
    const TPrintSettings& p = form.Report.Print;
    if (headerFooter > 0) renderer.HeaderFooter(pageNo, pageCount);
    const double left = offsetX + p.LeftMarginPx / p.PrintZoom;
    const double top = offsetY + p.TopMarginPx / p.PrintZoom;
    renderer.Cells(firstCol, lastCol, firstRow, lastRow, left, top);
    if (p.PrintBorders) renderer.Borders(firstCol, lastCol, firstRow, lastRow, left, top);
    if (!form.Report.Charts.empty())
        renderer.Charts(firstCol, lastCol, firstRow, lastRow, left, top);
}

std::string ExpandPdfPageMacros(int pageNo, int pageCount, std::string_view text,
                                ITabulonClock& clock) {
    auto two = [](int v) {
        char s[8];
        std::snprintf(s, sizeof s, "%02d", v);
        return std::string(s);
    };
    std::string out = ReplaceMacro(text, "@date", [&] {
        const QDate d = clock.LocalNow().date();
        char s[16];
        std::snprintf(s, sizeof s, "%04d-", d.year());
        return s + two(d.month()) + "-" + two(d.day());
    });
    out = ReplaceMacro(out, "@time", [&] {
        const QTime t = clock.LocalNow().time();
        return two(t.hour()) + ":" + two(t.minute()) + ":" + two(t.second());
    });
    out = ReplaceMacro(out, "@number", [&] { return std::to_string(pageNo); });
    out = ReplaceMacro(out, "@pages", [&] { return std::to_string(pageCount); });
    return ReplaceMacro(out, "@count", [&] { return std::to_string(pageCount); });
}

bool IsPdfNumberText(std::string_view t) {
    if (t.empty()) return false;
    const char first = t[0];
    const bool lead = first == '+' || first == '-' || first == '.';
    if (!lead && !IsAsciiDigit(first)) return false;
    if (lead && (t.size() < 2 || t[1] == 'e' || t[1] == 'E')) return false;
    bool point = first == '.', exponent = false;
    for (size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        if (IsAsciiDigit(c)) continue;
        if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent) {
            exponent = true;
        } else if ((c == '+' || c == '-') && (t[i - 1] == 'e' || t[i - 1] == 'E')) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace tabulon
