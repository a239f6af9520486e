// The interface members that exchange cells as delimited text, HTML and
// CellXML.
#include "platform/com/variant.h"
#include "platform/text/failure.h"
#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/view_geometry.h"
#include "report/io/foreign_text.h"
#include "report/io/text_exchange.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

HRESULT TabulonControl::Impl_ExportText(int32_t aCol1, int32_t aRow1, int32_t aCol2, int32_t aRow2,
                                        const std::u16string& aSeparator, std::u16string& Value) {
    TTabulon& r = *report_;
    Value.clear();
    const std::optional<TRange> g = ValidRange(r, aCol1, aRow1, aCol2, aRow2);
    if (!g || aSeparator.find(u'"') != std::u16string::npos) return S_OK;
    const std::string separator = WideToGbk(aSeparator);
    return r.Change(
        [&] {
            // The editor's commit may have changed the grid.
            if (ValidRange(r, aCol1, aRow1, aCol2, aRow2))
                Value = GbkToWide(RangeText(r, g->c1, g->r1, g->c2, g->r2, separator, true));
        },
        TTabulon::csCommit);
}

HRESULT TabulonControl::Impl_ImportText(int32_t aCol, int32_t aRow, const std::u16string& aText,
                                        const std::u16string& aSeparator) {
    TTabulon& r = *report_;
    if (!InGrid(r, aCol, aRow) || aSeparator.find(u'"') != std::u16string::npos) return S_OK;
    const std::string text = WideToGbk(aText), separator = WideToGbk(aSeparator);
    return r.Change(
        [&] {
            int endCol = 0, endRow = 0;
            PasteDelimitedText(r, aCol, aRow, text, separator, false, endCol, endRow);
            AfterResize(r, true);
            AfterResize(r, false);
        },
        TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csRepaint);
}

HRESULT TabulonControl::Impl_ExportHtml(const std::u16string& aPicturePath, bool aExportObject,
                                        std::u16string& Value) {
    TTabulon& r = *report_;
    Value.clear();
    const std::string path = platform::com::Utf16ToUtf8(aPicturePath);
    return r.Change(
        [&] {
            try {
                Value = platform::com::Utf8ToUtf16(ReportHtml(r, path, aExportObject));
            } catch (const std::exception&) {
                Value.clear();
                r.FireError("控件错误，不能导出HTML");
            }
        },
        TTabulon::csCommit);
}

HRESULT TabulonControl::Impl_ExportXML(int32_t aType, const std::u16string& aEncoding,
                                       std::u16string& Value) {
    TTabulon& r = *report_;
    const std::string encoding = platform::com::Utf16ToUtf8(aEncoding);
    return r.Change([&] { Value = platform::com::Utf8ToUtf16(CellXml(r, aType, encoding)); },
                    TTabulon::csCommit);
}

HRESULT TabulonControl::Impl_ImportXML(const std::u16string& aXML) {
    TTabulon& r = *report_;
    try {
        const std::string xml = CellXmlText(aXML);
        r.Hooks->CancelCellEditor(r);
        r.Editing = false;
        ImportCellXml(r, xml);
    } catch (const std::exception& e) {
        // The refusal fails the call and is told through OnError too.
        r.FireError("控件错误，" + platform::text::FailureText(e, true));
        throw;
    }
    r.Saved = false;
    r.RepaintIfPainted();
    return S_OK;
}

}  // namespace tabulon
