// The rich-text members of the interface: a rich-text cell's content as
// Rich Text Format, and the format of the open rich editor's selection.
#include "report/grid/cell_editors.h"
#include "report/grid/member_support.h"
#include "report/grid/rich_editor.h"
#include "report/grid/rich_text.h"
#include "report/grid/tabulon_control.h"

namespace tabulon {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// The effect bit of a style number (0 bold .. 4 protected); 0 for others.
uint32_t StyleEffect(int32_t style) {
    // An unknown style number ends as an empty mask, so reading that style gives false whatever
    // effects the selection has.
    switch (style) {
        case 0: return kRichBold;
        case 1: return kRichItalic;
        case 2: return kRichUnderline;
        case 3: return kRichStrikeOut;
        case 4: return kRichProtected;
        default: return 0;
    }
}

// A change of the open rich editor's selection: it neither commits nor
// repaints; with the editor closed nothing happens.
HRESULT ChangeSelection(TTabulon& r, FunctionRef<QTextCharFormat()> change) {
    // Asked before Change, so with no editor open the report does not lose its saved state either.
    if (!OpenRichEditor(r)) return S_OK;
    return r.Change(
        [&] {
            // The editor is looked up again inside the step instead of being carried over from the
            // check above. change() is called only once an editor is found, so no format is built
            // without one.
            if (QTextEdit* editor = OpenRichEditor(r)) MergeSelectionFormat(*editor, change());
        },
        TTabulon::csUnsave);
}

// The open rich editor's selection format, or `fallback` with it closed.
template <class T, class F>
HRESULT ReadSelection(TTabulon& r, T& value, T fallback, F&& read) {
    // T is deduced from both value and fallback, so the two must have exactly the same type; hence
    // the callers' int32_t(0) and std::u16string().
    QTextEdit* editor = OpenRichEditor(r);
    value = editor ? read(SelectionFormat(*editor)) : fallback;
    return S_OK;
}

}  // namespace

// Parses the text first and changes the cell second. A position without a cell, or a cell of
// another type, is left alone and still reports S_OK.
HRESULT TabulonControl::Impl_SetCellRichTextValue(int32_t aCol, int32_t aRow,
                                                  const std::u16string& aValue) {
    TTabulon& r = *report_;
    const TReportCell* cell = CellAt(r, aCol, aRow);
    if (!cell || cell->CellType != 9) return S_OK;
    // Conversion and parsing come before ChangeCell, so text that cannot be kept in GBK throws
    // while the cell is still untouched.
    std::string rtf = WideToGbk(aValue);
    RichText content = ReadRtf(rtf);
    if (content.Unmappable)
        throw TabulonError(platform::com::E_INVALIDARG, "RTF 文本中有无法以 GBK 编码保存的字符");
    return ChangeCell(r, aCol, aRow, kSetterSteps, [&](TReportCell& c) {
        if (c.CellType != 9) return;  // the commit's events changed the cell
        // The cell keeps two forms: the RTF source here, which the getter returns, and the plain
        // text from ReadRtf in Value. Both must change together.
        c.Extra.edit().RichTextValue = std::move(rtf);
        c.Value = content.Text;
        // The hook takes 0-based coordinates, the interface 1-based ones: cell (1, 1) is passed as
        // (0, 0).
        r.Hooks->StoreCellText(r, aCol - 1, aRow - 1, content.Text, true);
    });
}

HRESULT TabulonControl::Impl_GetCellRichTextValue(int32_t aCol, int32_t aRow,
                                                  std::u16string& Value) {
    const TReportCell* cell = CellAt(*report_, aCol, aRow);
    // No cell, or one of another type, reads as an empty string, just like a rich cell whose text
    // is empty.
    Value = cell && cell->CellType == 9 ? GbkToWide(cell->Extra.get().RichTextValue) : std::u16string();
    return S_OK;
}

HRESULT TabulonControl::Impl_SetRichTextFontName(const std::u16string& aFontName) {
    return ChangeSelection(*report_,
                           [&] { return FaceNameChange(QString::fromStdU16String(aFontName)); });
}
HRESULT TabulonControl::Impl_SetRichTextFontSize(int32_t aFontSize) {
    return ChangeSelection(*report_, [&] { return SizeChange(aFontSize); });
}
HRESULT TabulonControl::Impl_SetRichTextFontColor(int32_t aFontColor) {
    return ChangeSelection(*report_,
                           [&] { return ColorChange(static_cast<uint32_t>(aFontColor)); });
}
HRESULT TabulonControl::Impl_SetRichTextFontStyle(int32_t aFontStyle, bool aStyleBool) {
    return ChangeSelection(*report_,
                           [&] { return EffectChange(StyleEffect(aFontStyle), aStyleBool); });
}
HRESULT TabulonControl::Impl_SetRichTextOffset(int32_t aOffset) {
    // Widened to 64 bits before multiplying, so a huge offset cannot overflow, then held to a
    // symmetric 16-bit range: 3 becomes 60, while 2000 gives 40000 and is cut to 32767.
    const int64_t twips = std::clamp<int64_t>(int64_t(aOffset) * 20, -32767, 32767);
    return ChangeSelection(*report_, [&] { return OffsetChange(static_cast<int>(twips)); });
}

HRESULT TabulonControl::Impl_GetRichTextFontName(std::u16string& Value) {
    return ReadSelection(*report_, Value, std::u16string(),
                         [](const RichCharFormat& f) { return GbkToWide(f.FaceName); });
}
HRESULT TabulonControl::Impl_GetRichTextFontSize(int32_t& Value) {
    // Integer division drops the fraction: a height of 210 reads as 10.
    return ReadSelection(*report_, Value, int32_t(0),
                         [](const RichCharFormat& f) { return int32_t(f.Height / 20); });
}
HRESULT TabulonControl::Impl_GetRichTextFontColor(int32_t& Value) {
    // With the editor closed the answer is white, which a caller cannot tell from a selection that
    // really is white.
    return ReadSelection(*report_, Value, int32_t(0xFFFFFF),
                         [](const RichCharFormat& f) { return int32_t(f.Color); });
}
HRESULT TabulonControl::Impl_GetRichTextFontStyle(int32_t aFontStyle, bool& Value) {
    const uint32_t bit = StyleEffect(aFontStyle);
    return ReadSelection(*report_, Value, false,
                         [&](const RichCharFormat& f) { return (f.Effects & bit) != 0; });
}
HRESULT TabulonControl::Impl_GetRichTextOffset(int32_t& Value) {
    // The inverse of the setter's factor of 20, truncating toward zero: -30 reads as -1.
    return ReadSelection(*report_, Value, int32_t(0),
                         [](const RichCharFormat& f) { return int32_t(f.Offset / 20); });
}

}  // namespace tabulon
