// The interface members of the print settings and the manual page breaks.
// A setting put takes only its own follow-ups (pagination, Saved, repaint),
// never the editor's commit; the page-break members commit the editor.
#include <algorithm>

#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"
#include "report/io/pagination.h"
#include "report/io/print_settings.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

enum TFollowUp { fuSaved = 0, fuColumns = 1, fuRows = 2, fuBoth = 3 };

// The change, then the follow-ups: pagination as `follow` says, Saved
// cleared, and (with any pagination) a repaint.
HRESULT Set(TTabulon& r, int follow, FunctionRef<void()> change) {
    return r.Change(
        [&] {
            change();
            if (follow & fuColumns) r.Storage->PaginateColumns(r);
            if (follow & fuRows) r.Storage->PaginateRows(r);
        },
        follow == fuSaved ? TTabulon::csUnsave : TTabulon::csUnsave | TTabulon::csRepaint);
}

HRESULT PutLength(TTabulon& r, std::string& mm, int& px, int32_t tenths, int follow) {
    if (tenths < 0) return S_OK;
    return Set(r, follow, [&] { SetLength(mm, px, tenths); });
}

HRESULT PutTitleCount(TTabulon& r, int& field, int32_t v, bool columns) {
    if (v < 0 || v > (columns ? r.ColCount : r.RowCount)) return S_OK;
    return Set(r, columns ? fuColumns : fuRows, [&] { field = v; });
}

HRESULT PutFlag(TTabulon& r, bool& field, bool v) {
    return Set(r, fuSaved, [&] { field = v; });
}

HRESULT GetText(std::u16string& value, const std::string& gbk) {
    value = GbkToWide(gbk);
    return S_OK;
}

HRESULT PutPageText(TTabulon& r, TPageRegion region, const std::u16string& v) {
    std::string text = WideToGbk(v);
    return Set(r, fuSaved, [&] { r.Print.PageTexts[region] = std::move(text); });
}

// Every page font through `edit`.
HRESULT EditPageFonts(TTabulon& r, FunctionRef<void(TCellFont&)> edit) {
    return Set(r, fuSaved, [&] {
        for (TCellFont& f : r.Print.PageFonts) edit(f);
    });
}

HRESULT PutPageFontStyle(TTabulon& r, uint8_t bit, bool on) {
    return EditPageFonts(r, [&](TCellFont& f) {
        f.SetStyle(static_cast<uint8_t>(on ? f.Style() | bit : f.Style() & ~bit));
    });
}

const TCellFont& HeaderLeftFont(const TTabulon& r) { return r.Print.PageFonts[prHeaderLeft]; }

HRESULT SetPageBreak(TTabulon& r, bool columns, int32_t index, bool on) {
    auto inGrid = [&] { return index >= 1 && index <= (columns ? r.ColCount : r.RowCount); };
    if (!inGrid()) return S_OK;
    return r.Change(
        [&] {
            if (!inGrid()) return;  // the commit's events changed the grid
            std::vector<int>& breaks = columns ? r.ColPageBreaks : r.RowPageBreaks;
            const auto at = std::find(breaks.begin(), breaks.end(), index - 1);
            if (on && at == breaks.end()) breaks.push_back(index - 1);
            if (!on && at != breaks.end()) breaks.erase(at);
            if (columns)
                r.Storage->PaginateColumns(r);
            else
                r.Storage->PaginateRows(r);
        },
        TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csRepaint);
}

HRESULT GetPageBreak(const TTabulon& r, bool columns, int32_t index, bool& value) {
    value = index >= 1 && index <= (columns ? r.ColCount : r.RowCount) &&
            (columns ? IsColPageBreak(r, index - 1) : IsRowPageBreak(r, index - 1));
    return S_OK;
}

}  // namespace

// ---- Printer and paper ----

HRESULT TabulonControl::Impl_get_PrinterIndex(int32_t& Value) {
    Value = PrinterIndexOf(report_->Services.Printers(), GbkToWide(report_->Print.PrinterName));
    return S_OK;
}
HRESULT TabulonControl::Impl_put_PrinterIndex(int32_t Value) {
    TTabulon& r = *report_;
    const std::vector<std::u16string> names = r.Services.Printers().PrinterNames();
    if (Value < 0 || static_cast<size_t>(Value) >= names.size()) return S_OK;
    std::string name = DriverText(names[static_cast<size_t>(Value)]);
    return Set(r, fuSaved, [&] { r.Print.PrinterName = std::move(name); });
}
HRESULT TabulonControl::Impl_GetPrinterIndex(const std::u16string& aPrinterName, int32_t& Value) {
    std::u16string_view name(aPrinterName);
    while (!name.empty() && name.front() <= u' ') name.remove_prefix(1);
    while (!name.empty() && name.back() <= u' ') name.remove_suffix(1);
    Value = PrinterIndexOf(report_->Services.Printers(), name);
    return S_OK;
}
HRESULT TabulonControl::Impl_GetAllPrinters(std::u16string& Value) {
    Value.clear();
    for (const std::u16string& name : report_->Services.Printers().PrinterNames())
        Value += name + u"\r\n";
    return S_OK;
}

HRESULT TabulonControl::Impl_get_PaperSize(int32_t& Value) {
    return Read(Value, report_->Print.PaperSize);
}
HRESULT TabulonControl::Impl_put_PaperSize(int32_t Value) {
    PutPaperSize(*report_, Value);
    return S_OK;
}
HRESULT TabulonControl::Impl_get_PaperSource(int32_t& Value) {
    return Read(Value, report_->Print.PaperSource);
}
HRESULT TabulonControl::Impl_put_PaperSource(int32_t Value) {
    // A bin code; the report stream keeps none below 0.
    if (Value < 0) return S_OK;
    return Set(*report_, fuSaved, [&] { report_->Print.PaperSource = Value; });
}

HRESULT TabulonControl::Impl_get_PageWidth(int32_t& Value) {
    Value = LengthTenths(report_->Print.PageWidth);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_PageWidth(int32_t Value) {
    TPrintSettings& p = report_->Print;
    if (p.PaperSize != kUserPaper) return S_OK;
    return PutLength(*report_, p.PageWidth, p.PageWidthPx, Value, fuColumns);
}
HRESULT TabulonControl::Impl_get_PageHeight(int32_t& Value) {
    Value = LengthTenths(report_->Print.PageHeight);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_PageHeight(int32_t Value) {
    TPrintSettings& p = report_->Print;
    if (p.PaperSize != kUserPaper) return S_OK;
    return PutLength(*report_, p.PageHeight, p.PageHeightPx, Value, fuRows);
}

HRESULT TabulonControl::Impl_get_PrintOrientation(bool& Value) {
    Value = report_->Print.PrintOrientation == 0;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_PrintOrientation(bool Value) {
    TTabulon& r = *report_;
    if (r.Print.PrintOrientation == (Value ? 0 : 1)) return S_OK;
    return Set(r, fuBoth, [&] { SetPrintOrientation(r.Print, Value ? 0 : 1); });
}

HRESULT TabulonControl::Impl_get_PrintCopies(int32_t& Value) {
    return Read(Value, report_->Print.PrintCopies);
}
HRESULT TabulonControl::Impl_put_PrintCopies(int32_t Value) {
    if (Value <= 0 || Value > kMaxPrintCopies) return S_OK;
    return Set(*report_, fuSaved, [&] { report_->Print.PrintCopies = Value; });
}

// ---- Margins ----

HRESULT TabulonControl::Impl_get_LeftMargin(int32_t& Value) {
    Value = LengthTenths(report_->Print.LeftMargin);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_LeftMargin(int32_t Value) {
    TPrintSettings& p = report_->Print;
    return PutLength(*report_, p.LeftMargin, p.LeftMarginPx, Value, fuColumns);
}
HRESULT TabulonControl::Impl_get_TopMargin(int32_t& Value) {
    Value = LengthTenths(report_->Print.TopMargin);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_TopMargin(int32_t Value) {
    TPrintSettings& p = report_->Print;
    return PutLength(*report_, p.TopMargin, p.TopMarginPx, Value, fuRows);
}
HRESULT TabulonControl::Impl_get_RightMargin(int32_t& Value) {
    Value = LengthTenths(report_->Print.RightMargin);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_RightMargin(int32_t Value) {
    TPrintSettings& p = report_->Print;
    return PutLength(*report_, p.RightMargin, p.RightMarginPx, Value, fuColumns);
}
HRESULT TabulonControl::Impl_get_BottomMargin(int32_t& Value) {
    Value = LengthTenths(report_->Print.BottomMargin);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_BottomMargin(int32_t Value) {
    TPrintSettings& p = report_->Print;
    return PutLength(*report_, p.BottomMargin, p.BottomMarginPx, Value, fuRows);
}
HRESULT TabulonControl::Impl_get_HeaderMargin(int32_t& Value) {
    Value = LengthTenths(report_->Print.HeaderMargin);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_HeaderMargin(int32_t Value) {
    TPrintSettings& p = report_->Print;
    return PutLength(*report_, p.HeaderMargin, p.HeaderMarginPx, Value, fuSaved);
}
HRESULT TabulonControl::Impl_get_FooterMargin(int32_t& Value) {
    Value = LengthTenths(report_->Print.FooterMargin);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_FooterMargin(int32_t Value) {
    TPrintSettings& p = report_->Print;
    return PutLength(*report_, p.FooterMargin, p.FooterMarginPx, Value, fuSaved);
}

// ---- What is printed ----

HRESULT TabulonControl::Impl_get_PrintBorders(bool& Value) {
    return Read(Value, report_->Print.PrintBorders);
}
HRESULT TabulonControl::Impl_put_PrintBorders(bool Value) {
    return PutFlag(*report_, report_->Print.PrintBorders, Value);
}
HRESULT TabulonControl::Impl_get_PrintBackColor(bool& Value) {
    return Read(Value, report_->Print.PrintBackColor);
}
HRESULT TabulonControl::Impl_put_PrintBackColor(bool Value) {
    return PutFlag(*report_, report_->Print.PrintBackColor, Value);
}

HRESULT TabulonControl::Impl_get_LeftColCount(int32_t& Value) {
    return Read(Value, report_->Print.LeftColCount);
}
HRESULT TabulonControl::Impl_put_LeftColCount(int32_t Value) {
    return PutTitleCount(*report_, report_->Print.LeftColCount, Value, true);
}
HRESULT TabulonControl::Impl_get_RightColCount(int32_t& Value) {
    return Read(Value, report_->Print.RightColCount);
}
HRESULT TabulonControl::Impl_put_RightColCount(int32_t Value) {
    return PutTitleCount(*report_, report_->Print.RightColCount, Value, true);
}
HRESULT TabulonControl::Impl_get_TopRowCount(int32_t& Value) {
    return Read(Value, report_->Print.TopRowCount);
}
HRESULT TabulonControl::Impl_put_TopRowCount(int32_t Value) {
    return PutTitleCount(*report_, report_->Print.TopRowCount, Value, false);
}
HRESULT TabulonControl::Impl_get_BottomRowCount(int32_t& Value) {
    return Read(Value, report_->Print.BottomRowCount);
}
HRESULT TabulonControl::Impl_put_BottomRowCount(int32_t Value) {
    return PutTitleCount(*report_, report_->Print.BottomRowCount, Value, false);
}

HRESULT TabulonControl::Impl_get_PrintZoom(int32_t& Value) {
    Value = RoundEven(report_->Print.PrintZoom * 100);
    return S_OK;
}
HRESULT TabulonControl::Impl_put_PrintZoom(int32_t Value) {
    if (Value <= 0 || Value > kMaxPrintZoom) return S_OK;
    return Set(*report_, fuBoth, [&] { report_->Print.PrintZoom = Value / 100.0; });
}

HRESULT TabulonControl::Impl_get_PrintArea(std::u16string& Value) {
    const TPrintSettings& p = report_->Print;
    return GetText(Value, p.PrintAll ? std::string() : p.PrintArea);
}
HRESULT TabulonControl::Impl_put_PrintArea(const std::u16string& Value) {
    TTabulon& r = *report_;
    const bool blank =
        std::all_of(Value.begin(), Value.end(), [](char16_t c) { return c <= u' '; });
    std::string area = blank ? std::string() : StreamText(Value, kMaxShortTextBytes, "打印区域");
    return Set(r, fuBoth, [&] {
        r.Print.PrintAll = blank;
        if (!blank) r.Print.PrintArea = std::move(area);
    });
}

HRESULT TabulonControl::Impl_get_PrintOrder(bool& Value) {
    Value = report_->Print.PrintOrder == 1;
    return S_OK;
}
HRESULT TabulonControl::Impl_put_PrintOrder(bool Value) {
    return Set(*report_, fuSaved, [&] { report_->Print.PrintOrder = Value ? 1 : 0; });
}

// ---- Header and footer ----

HRESULT TabulonControl::Impl_get_PageFontName(std::u16string& Value) {
    return GetText(Value, HeaderLeftFont(*report_).Name());
}
HRESULT TabulonControl::Impl_put_PageFontName(const std::u16string& Value) {
    const std::string name = StreamText(Value, kMaxShortTextBytes, "字体名");
    return EditPageFonts(*report_, [&](TCellFont& f) { f.SetName(name); });
}
HRESULT TabulonControl::Impl_get_PageFontSize(int32_t& Value) {
    return Read(Value, HeaderLeftFont(*report_).Size());
}
HRESULT TabulonControl::Impl_put_PageFontSize(int32_t Value) {
    if (!IsFontSize(Value)) return S_OK;
    return EditPageFonts(*report_, [&](TCellFont& f) { f.SetSize(Value); });
}
HRESULT TabulonControl::Impl_get_PageFontColor(int32_t& Value) {
    return Read(Value, HeaderLeftFont(*report_).Color());
}
HRESULT TabulonControl::Impl_put_PageFontColor(int32_t Value) {
    if (!IsRgbColor(Value)) return S_OK;
    return EditPageFonts(*report_, [&](TCellFont& f) { f.SetColor(static_cast<TColor>(Value)); });
}
HRESULT TabulonControl::Impl_get_PageFontStyleBold(bool& Value) {
    return Read(Value, HeaderLeftFont(*report_).Bold());
}
HRESULT TabulonControl::Impl_put_PageFontStyleBold(bool Value) {
    return PutPageFontStyle(*report_, fsBold, Value);
}
HRESULT TabulonControl::Impl_get_PageFontStyleItalic(bool& Value) {
    return Read(Value, HeaderLeftFont(*report_).Italic());
}
HRESULT TabulonControl::Impl_put_PageFontStyleItalic(bool Value) {
    return PutPageFontStyle(*report_, fsItalic, Value);
}

HRESULT TabulonControl::Impl_get_PageHeaderLeftText(std::u16string& Value) {
    return GetText(Value, report_->Print.PageTexts[prHeaderLeft]);
}
HRESULT TabulonControl::Impl_put_PageHeaderLeftText(const std::u16string& Value) {
    return PutPageText(*report_, prHeaderLeft, Value);
}
HRESULT TabulonControl::Impl_get_PageHeaderCenterText(std::u16string& Value) {
    return GetText(Value, report_->Print.PageTexts[prHeaderCenter]);
}
HRESULT TabulonControl::Impl_put_PageHeaderCenterText(const std::u16string& Value) {
    return PutPageText(*report_, prHeaderCenter, Value);
}
HRESULT TabulonControl::Impl_get_PageHeaderRightText(std::u16string& Value) {
    return GetText(Value, report_->Print.PageTexts[prHeaderRight]);
}
HRESULT TabulonControl::Impl_put_PageHeaderRightText(const std::u16string& Value) {
    return PutPageText(*report_, prHeaderRight, Value);
}
HRESULT TabulonControl::Impl_get_PageFooterLeftText(std::u16string& Value) {
    return GetText(Value, report_->Print.PageTexts[prFooterLeft]);
}
HRESULT TabulonControl::Impl_put_PageFooterLeftText(const std::u16string& Value) {
    return PutPageText(*report_, prFooterLeft, Value);
}
HRESULT TabulonControl::Impl_get_PageFooterCenterText(std::u16string& Value) {
    return GetText(Value, report_->Print.PageTexts[prFooterCenter]);
}
HRESULT TabulonControl::Impl_put_PageFooterCenterText(const std::u16string& Value) {
    return PutPageText(*report_, prFooterCenter, Value);
}
HRESULT TabulonControl::Impl_get_PageFooterRightText(std::u16string& Value) {
    return GetText(Value, report_->Print.PageTexts[prFooterRight]);
}
HRESULT TabulonControl::Impl_put_PageFooterRightText(const std::u16string& Value) {
    return PutPageText(*report_, prFooterRight, Value);
}

// ---- Manual page breaks ----

HRESULT TabulonControl::Impl_SetColPageBreak(int32_t aCol, bool aPageBreak) {
    return SetPageBreak(*report_, true, aCol, aPageBreak);
}
HRESULT TabulonControl::Impl_SetRowPageBreak(int32_t aRow, bool aPageBreak) {
    return SetPageBreak(*report_, false, aRow, aPageBreak);
}
HRESULT TabulonControl::Impl_GetColPageBreak(int32_t aCol, bool& Value) {
    return GetPageBreak(*report_, true, aCol, Value);
}
HRESULT TabulonControl::Impl_GetRowPageBreak(int32_t aRow, bool& Value) {
    return GetPageBreak(*report_, false, aRow, Value);
}

}  // namespace tabulon
