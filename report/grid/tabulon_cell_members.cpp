// The cell property members of the interface: one property of one cell,
// values and captions, aliases, labels, header texts, column widths and row
// heights, and the pictures.
#include <algorithm>

#include "platform/com/variant.h"
#include "report/grid/cell_format.h"
#include "report/grid/cell_labels.h"
#include "report/grid/cell_store.h"
#include "report/grid/member_support.h"
#include "report/grid/picture_files.h"
#include "report/grid/tabulon_control.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

using platform::com::E_INVALIDARG;
using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

// Attached data of one cell at most (a larger count fails): what the
// report stream's one-byte count keeps.
constexpr int kMaxAppendData = 255;

constexpr uint8_t kStyleBits[4] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};

void Relayout(TTabulon& r, int32_t col, int32_t row) { r.Hooks->LayoutCell(r, col - 1, row - 1); }

// A setter that re-lays the cell out after its change.
template <class F>
HRESULT SetAndLayout(TTabulon& r, int32_t col, int32_t row, F&& change) {
    return ChangeCell(r, col, row, kSetterSteps, [&](TReportCell& cell) {
        change(cell);
        Relayout(r, col, row);
    });
}

// A getter: `read` of the cell, or `none` outside the grid.
template <class T, class F>
HRESULT GetFromCell(TTabulon& r, int32_t col, int32_t row, T& value, T none, F&& read) {
    const TReportCell* cell = CellAt(r, col, row);
    value = cell ? read(*cell) : none;
    return S_OK;
}

template <class F>
HRESULT GetText(TTabulon& r, int32_t col, int32_t row, std::u16string& value, F&& read) {
    const TReportCell* cell = CellAt(r, col, row);
    value = cell ? GbkToWide(read(*cell)) : std::u16string();
    return S_OK;
}

TReportPole* PoleOf(TTabulon& r, int32_t orientation, int32_t index) {
    if (orientation == 0 && index >= 1 && index <= r.ColCount) return &r.ColPole;
    if (orientation == 1 && index >= 1 && index <= r.RowCount) return &r.RowPole;
    return nullptr;
}

// SetColWidth / SetRowHeight.
HRESULT SetPoleSize(TTabulon& r, bool horizontal, int32_t index, int32_t size) {
    if (index < 1 || index > (horizontal ? r.ColCount : r.RowCount) || size < 0) return S_OK;
    if (horizontal)
        CheckCellSize(size, kMaxColumnWidth, "列宽");
    else
        CheckCellSize(size, kMaxRowHeight, "行高");
    return r.Mutate([&] {
        if (horizontal) {
            r.ResizeColumn(index, size);
            r.Storage->PaginateColumns(r);
            r.VisibleColCount = VisibleCount(r, true);
            UpdateColScrollBar(r);
        } else {
            r.ResizeRow(index, size);
            r.Storage->PaginateRows(r);
            r.VisibleRowCount = VisibleCount(r, false);
            UpdateRowScrollBar(r);
        }
    });
}

HRESULT GetPoleSize(const TTabulon& r, bool horizontal, int32_t index, int32_t& value) {
    const TReportPole& pole = horizontal ? r.ColPole : r.RowPole;
    value = index >= 1 && index <= pole.Count ? pole.Sizes[static_cast<size_t>(index - 1)] : 0;
    return S_OK;
}

}  // namespace

// ---- Font, alignment, lines ----

HRESULT TabulonControl::Impl_SetCellFontName(int32_t aCol, int32_t aRow,
                                             const std::u16string& aFontName) {
    std::string name = StreamText(aFontName, kMaxShortTextBytes, "字体名");
    return SetAndLayout(*report_, aCol, aRow, [&](TReportCell& c) { c.Font.SetName(name); });
}
HRESULT TabulonControl::Impl_SetCellFontSize(int32_t aCol, int32_t aRow, int32_t aFontSize) {
    if (!IsFontSize(aFontSize)) return S_OK;
    return SetAndLayout(*report_, aCol, aRow, [&](TReportCell& c) { c.Font.SetSize(aFontSize); });
}
HRESULT TabulonControl::Impl_SetCellFontColor(int32_t aCol, int32_t aRow, int32_t aFontColor) {
    if (!IsRgbColor(aFontColor)) return S_OK;
    return SetAndLayout(*report_, aCol, aRow,
                        [&](TReportCell& c) { c.Font.SetColor(static_cast<TColor>(aFontColor)); });
}
HRESULT TabulonControl::Impl_SetCellFontStyle(int32_t aCol, int32_t aRow, int32_t aFontStyle,
                                              bool aStyleBool) {
    return SetAndLayout(*report_, aCol, aRow, [&](TReportCell& c) {
        if (aFontStyle < 0 || aFontStyle > 3) return;
        const uint8_t bit = kStyleBits[aFontStyle];
        c.Font.SetStyle(aStyleBool ? c.Font.Style() | bit : c.Font.Style() & ~bit);
    });
}
HRESULT TabulonControl::Impl_GetCellFontName(int32_t aCol, int32_t aRow, std::u16string& Value) {
    return GetText(*report_, aCol, aRow, Value, [](const TReportCell& c) { return c.Font.Name(); });
}
HRESULT TabulonControl::Impl_GetCellFontSize(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0,
                       [](const TReportCell& c) { return c.Font.Size(); });
}
HRESULT TabulonControl::Impl_GetCellFontColor(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0,
                       [](const TReportCell& c) { return static_cast<int32_t>(c.Font.Color()); });
}
HRESULT TabulonControl::Impl_GetCellFontStyle(int32_t aCol, int32_t aRow, int32_t aFontStyle,
                                              bool& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, false, [&](const TReportCell& c) {
        return aFontStyle >= 0 && aFontStyle <= 3 && (c.Font.Style() & kStyleBits[aFontStyle]) != 0;
    });
}

HRESULT TabulonControl::Impl_SetCellHAlignment(int32_t aCol, int32_t aRow, int32_t aHAlignment) {
    return SetAndLayout(*report_, aCol, aRow, [&](TReportCell& c) {
        if (aHAlignment >= 0 && aHAlignment <= 2) c.HAlignment = static_cast<uint8_t>(aHAlignment);
    });
}
HRESULT TabulonControl::Impl_SetCellVAlignment(int32_t aCol, int32_t aRow, int32_t aVAlignment) {
    return SetAndLayout(*report_, aCol, aRow, [&](TReportCell& c) {
        if (aVAlignment >= 0 && aVAlignment <= 2) c.VAlignment = static_cast<uint8_t>(aVAlignment);
    });
}
HRESULT TabulonControl::Impl_GetCellHAlignment(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0, [](const TReportCell& c) {
        return c.HAlignment <= 2 ? int32_t(c.HAlignment) : 0;
    });
}
HRESULT TabulonControl::Impl_GetCellVAlignment(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0, [](const TReportCell& c) {
        return c.VAlignment <= 2 ? int32_t(c.VAlignment) : 0;
    });
}
HRESULT TabulonControl::Impl_SetCellMultiline(int32_t aCol, int32_t aRow, bool aMultiline) {
    TTabulon& r = *report_;
    return SetAndLayout(r, aCol, aRow, [&](TReportCell& c) {
        c.Multiline = aMultiline;
        if (IsInputCell(r, aCol, aRow)) r.Hooks->ShowCellEditor(r);
    });
}
HRESULT TabulonControl::Impl_GetCellMultiline(int32_t aCol, int32_t aRow, bool& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, false,
                       [](const TReportCell& c) { return c.Multiline; });
}

// ---- Colour, flags, format, input ----

HRESULT TabulonControl::Impl_SetCellBackColor(int32_t aCol, int32_t aRow, int32_t aBackColor) {
    if (!IsRgbColor(aBackColor)) return S_OK;
    return ChangeCell(*report_, aCol, aRow, kSetterSteps,
                      [&](TReportCell& c) { c.BackColor = static_cast<TColor>(aBackColor); });
}
HRESULT TabulonControl::Impl_GetCellBackColor(int32_t aCol, int32_t aRow, int32_t& Value) {
    // Outside the grid the caller's own value stays.
    if (const TReportCell* cell = CellAt(*report_, aCol, aRow))
        Value = static_cast<int32_t>(cell->BackColor);
    return S_OK;
}
HRESULT TabulonControl::Impl_SetCellReadOnly(int32_t aCol, int32_t aRow, bool aReadOnly) {
    return ChangeCell(*report_, aCol, aRow, kQuietSetterSteps,
                      [&](TReportCell& c) { c.ReadOnly = aReadOnly; });
}
HRESULT TabulonControl::Impl_GetCellReadOnly(int32_t aCol, int32_t aRow, bool& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, false,
                       [](const TReportCell& c) { return c.ReadOnly; });
}

HRESULT TabulonControl::Impl_SetCellFormat(int32_t aCol, int32_t aRow, int32_t aFormatType,
                                           const std::u16string& aFormatText) {
    TTabulon& r = *report_;
    std::string pattern = WideToGbk(aFormatText);
    return ChangeCell(r, aCol, aRow, kSetterSteps, [&](TReportCell& c) {
        if (aFormatType >= 0 && aFormatType <= 4) c.FormatType = static_cast<uint8_t>(aFormatType);
        if (c.Extra.has() || !pattern.empty()) c.Extra.edit().FormatText = pattern;
        r.Hooks->StoreCellText(r, aCol - 1, aRow - 1, c.Value.str(), false);
    });
}
HRESULT TabulonControl::Impl_GetCellFormat(int32_t aCol, int32_t aRow, int32_t& FormatType,
                                           std::u16string& FormatText) {
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    FormatType = c && c->FormatType <= 4 ? c->FormatType : 0;
    FormatText = c ? GbkToWide(c->Extra.get().FormatText) : std::u16string();
    return S_OK;
}

HRESULT TabulonControl::Impl_SetCellIme(int32_t aCol, int32_t aRow,
                                        const std::u16string& aImeName) {
    TTabulon& r = *report_;
    std::string name = StreamText(aImeName, kMaxShortTextBytes, "输入法名");
    return ChangeCell(r, aCol, aRow, kQuietSetterSteps, [&](TReportCell& c) {
        if (c.Extra.has() || !name.empty()) c.Extra.edit().ImeName = name;
        if (!IsInputCell(r, aCol, aRow)) return;
        // The named input method, or the default keyboard for none.
        if (name.empty())
            r.Services.InputMethod().Deactivate();
        else
            r.Services.InputMethod().Activate(aImeName);
    });
}
HRESULT TabulonControl::Impl_GetCellIme(int32_t aCol, int32_t aRow, std::u16string& Value) {
    return GetText(*report_, aCol, aRow, Value,
                   [](const TReportCell& c) { return c.Extra.get().ImeName; });
}
HRESULT TabulonControl::Impl_SetCellControl(int32_t aCol, int32_t aRow, int32_t aControlType) {
    return ChangeCell(*report_, aCol, aRow, kQuietSetterSteps, [&](TReportCell& c) {
        if (aControlType >= 0 && aControlType <= 6)
            c.ControlType = static_cast<uint8_t>(aControlType);
    });
}
HRESULT TabulonControl::Impl_GetCellControl(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0, [](const TReportCell& c) {
        return c.ControlType <= 6 ? int32_t(c.ControlType) : 0;
    });
}

HRESULT TabulonControl::Impl_SetCellBorder(int32_t aCol, int32_t aRow, int32_t aBorderType,
                                           int32_t aBorderWidth, int32_t aBorderStyle) {
    // A side's width is one byte in the report stream; a diagonal's width
    // only says whether it is drawn.
    const bool side = aBorderType >= 0 && aBorderType <= 4;
    if (aBorderWidth < 0 || (side && aBorderWidth > 255)) return S_OK;
    TTabulon& r = *report_;
    return ChangeCell(r, aCol, aRow, kSetterSteps, [&](TReportCell& c) {
        const bool style = aBorderStyle >= 0 && aBorderStyle <= 4;
        if (side) {
            TCellExtra& extra = c.Extra.edit();
            for (int side = 0; side < 4; ++side) {
                if (aBorderType != 0 && aBorderType != side + 1) continue;
                extra.BorderWidth[side] = aBorderWidth;
                if (style) extra.BorderStyle[side] = static_cast<uint8_t>(aBorderStyle);
            }
        } else if (aBorderType == 5 || aBorderType == 6) {
            c.Diagonal = aBorderWidth != 0 ? static_cast<uint8_t>(aBorderType - 4) : 0;
            Relayout(r, aCol, aRow);
        }
    });
}
HRESULT TabulonControl::Impl_GetCellBorder(int32_t aCol, int32_t aRow, int32_t aBorderType,
                                           int32_t& BorderWidth, int32_t& BorderStyle) {
    BorderWidth = BorderStyle = 0;
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    if (!c) return S_OK;
    if (aBorderType >= 1 && aBorderType <= 4) {
        BorderWidth = c->Extra.get().BorderWidth[aBorderType - 1];
        BorderStyle = c->Extra.get().BorderStyle[aBorderType - 1];
    } else if (aBorderType == 5 || aBorderType == 6) {
        BorderWidth = c->Diagonal == aBorderType - 4 ? 1 : 0;
    }
    return S_OK;
}

HRESULT TabulonControl::Impl_SetCellTextLength(int32_t aCol, int32_t aRow, int32_t aTextLength) {
    if (aTextLength < 0) return S_OK;
    return ChangeCell(*report_, aCol, aRow, kQuietSetterSteps, [&](TReportCell& c) {
        if (c.Extra.has() || aTextLength != 0) c.Extra.edit().TextLength = aTextLength;
    });
}
HRESULT TabulonControl::Impl_GetCellTextLength(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0,
                       [](const TReportCell& c) { return int32_t(c.Extra.get().TextLength); });
}
HRESULT TabulonControl::Impl_SetCellCharCase(int32_t aCol, int32_t aRow, int32_t aCharCase) {
    TTabulon& r = *report_;
    return ChangeCell(r, aCol, aRow, kQuietSetterSteps, [&](TReportCell& c) {
        if (aCharCase < 0 || aCharCase > 2) return;
        c.CharCase = static_cast<uint8_t>(aCharCase);
        if (IsInputCell(r, aCol, aRow) && !c.Multiline) r.Hooks->SetEditorCharCase(r, aCharCase);
    });
}
HRESULT TabulonControl::Impl_GetCellCharCase(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0, [](const TReportCell& c) {
        return c.CharCase <= 2 ? int32_t(c.CharCase) : 0;
    });
}

// ---- Note, printing, next cell, attached data ----

HRESULT TabulonControl::Impl_SetCellNote(int32_t aCol, int32_t aRow,
                                         const std::u16string& aNoteText) {
    std::string note = WideToGbk(aNoteText);
    return ChangeCell(*report_, aCol, aRow, kSetterSteps, [&](TReportCell& c) {
        if (c.Extra.has() || !note.empty()) c.Extra.edit().NoteText = note;
    });
}
HRESULT TabulonControl::Impl_GetCellNote(int32_t aCol, int32_t aRow, std::u16string& Value) {
    return GetText(*report_, aCol, aRow, Value,
                   [](const TReportCell& c) { return c.Extra.get().NoteText; });
}
HRESULT TabulonControl::Impl_SetCellPrintHide(int32_t aCol, int32_t aRow, bool aPrintHide) {
    return ChangeCell(*report_, aCol, aRow, kQuietSetterSteps,
                      [&](TReportCell& c) { c.PrintHide = aPrintHide; });
}
HRESULT TabulonControl::Impl_GetCellPrintHide(int32_t aCol, int32_t aRow, bool& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, false,
                       [](const TReportCell& c) { return c.PrintHide; });
}
HRESULT TabulonControl::Impl_SetCellNextPos(int32_t aCol, int32_t aRow, int32_t aNextCol,
                                            int32_t aNextRow) {
    // Columns and rows, 1-based, or 0 for none: the stream keeps no other.
    if (aNextCol < 0 || aNextRow < 0) return S_OK;
    return ChangeCell(*report_, aCol, aRow, kQuietSetterSteps, [&](TReportCell& c) {
        if (!c.Extra.has() && aNextCol == 0 && aNextRow == 0) return;
        c.Extra.edit().NextCol = aNextCol;
        c.Extra.edit().NextRow = aNextRow;
    });
}
HRESULT TabulonControl::Impl_GetCellNextPos(int32_t aCol, int32_t aRow, int32_t& NextCol,
                                            int32_t& NextRow) {
    const TReportCell* c = CellAt(*report_, aCol, aRow);
    NextCol = c ? c->Extra.get().NextCol : 0;
    NextRow = c ? c->Extra.get().NextRow : 0;
    return S_OK;
}

HRESULT TabulonControl::Impl_SetCellAppendDataLength(int32_t aCol, int32_t aRow,
                                                     int32_t aNoteLength) {
    if (aNoteLength < 0) return S_OK;
    if (aNoteLength > kMaxAppendData)
        throw TabulonError(E_INVALIDARG, "附加数据过多：" + std::to_string(aNoteLength) +
                                             "（最多 " + std::to_string(kMaxAppendData) + " 项）");
    return ChangeCell(*report_, aCol, aRow, kQuietSetterSteps, [&](TReportCell& c) {
        if (c.Extra.has() || aNoteLength > 0)
            c.Extra.edit().AppendData.resize(static_cast<size_t>(aNoteLength));
    });
}
HRESULT TabulonControl::Impl_GetCellAppendDataLength(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0, [](const TReportCell& c) {
        return static_cast<int32_t>(c.Extra.get().AppendData.size());
    });
}
HRESULT TabulonControl::Impl_SetCellAppendData(int32_t aCol, int32_t aRow, int32_t aIndex,
                                               const std::u16string& aAppendData) {
    const TReportCell* cell = CellAt(*report_, aCol, aRow);
    if (!cell || aIndex < 0 || static_cast<size_t>(aIndex) >= cell->Extra.get().AppendData.size())
        return S_OK;
    std::string data = WideToGbk(aAppendData);
    return ChangeCell(*report_, aCol, aRow, kQuietSetterSteps, [&](TReportCell& c) {
        std::vector<std::string>& entries = c.Extra.edit().AppendData;
        if (static_cast<size_t>(aIndex) < entries.size())
            entries[static_cast<size_t>(aIndex)] = data;
    });
}
HRESULT TabulonControl::Impl_GetCellAppendData(int32_t aCol, int32_t aRow, int32_t aIndex,
                                               std::u16string& Value) {
    return GetText(*report_, aCol, aRow, Value, [&](const TReportCell& c) {
        const std::vector<std::string>& entries = c.Extra.get().AppendData;
        return aIndex >= 0 && static_cast<size_t>(aIndex) < entries.size()
                   ? entries[static_cast<size_t>(aIndex)]
                   : std::string();
    });
}

HRESULT TabulonControl::Impl_GetCellSign(int32_t aCol, int32_t aRow, int32_t& Value) {
    return GetFromCell(*report_, aCol, aRow, Value, 0,
                       [](const TReportCell& c) { return int32_t(c.CellSign); });
}

// ---- Pictures ----

HRESULT TabulonControl::Impl_AddCellPicture(int32_t aCol, int32_t aRow,
                                            const std::u16string& aFileName, bool aStretch) {
    if (!InGrid(*report_, aCol, aRow)) return S_OK;
    std::shared_ptr<QImage> picture = LoadPicture(*report_, aFileName);
    if (!picture) return S_OK;
    return ChangeCell(*report_, aCol, aRow, kSetterSteps, [&](TReportCell& c) {
        c.Extra.edit().Picture = std::move(picture);
        c.HasPicture = true;
        c.Stretch = aStretch;
    });
}
HRESULT TabulonControl::Impl_DelCellPicture(int32_t aCol, int32_t aRow) {
    return ChangeCell(*report_, aCol, aRow, kSetterSteps, [&](TReportCell& c) {
        if (!c.HasPicture) return;
        c.HasPicture = false;
        c.Extra.edit().Picture.reset();
    });
}
HRESULT TabulonControl::Impl_AddPicture(const std::u16string& aFileName) {
    std::shared_ptr<QImage> picture = LoadPicture(*report_, aFileName);
    if (!picture) return S_OK;
    return report_->Mutate([&] {
        report_->ReportPicture = std::make_unique<QImage>(std::move(*picture));
        report_->HasReportPicture = true;
    });
}
HRESULT TabulonControl::Impl_DelPicture() {
    return report_->Mutate([&] {
        if (!report_->HasReportPicture) return;
        report_->HasReportPicture = false;
        report_->ReportPicture.reset();
    });
}

// ---- Value and caption ----

HRESULT TabulonControl::Impl_SetCellValue(int32_t aCol, int32_t aRow,
                                          const std::u16string& aValue) {
    TTabulon& r = *report_;
    std::string value = WideToGbk(aValue);
    return ChangeCell(r, aCol, aRow, kSetterSteps, [&](TReportCell& c) {
        c.Value = value;
        r.Hooks->StoreCellText(r, aCol - 1, aRow - 1, value, true);
    });
}
HRESULT TabulonControl::Impl_GetCellValue(int32_t aCol, int32_t aRow, std::u16string& Value) {
    return GetText(*report_, aCol, aRow, Value,
                   [](const TReportCell& c) { return c.Value.view(); });
}
HRESULT TabulonControl::Impl_GetCellCaption(int32_t aCol, int32_t aRow, std::u16string& Value) {
    const TTabulon& r = *report_;
    return GetText(*report_, aCol, aRow, Value, [&](const TReportCell& c) {
        if (c.CellType == 0 && ZeroHidden(r, c)) return std::string_view();
        return c.Text.view();
    });
}

// ---- Aliases ----

HRESULT TabulonControl::Impl_SetCellAlias(int32_t aCol, int32_t aRow,
                                          const std::u16string& aAlias) {
    TTabulon& r = *report_;
    if (!InGrid(r, aCol, aRow)) return S_OK;
    std::string alias = StreamText(aAlias, kMaxShortTextBytes, "别名");
    int col, row;
    // An alias in use anywhere, the addressed cell's included, is refused.
    if (r.FindAlias(alias, col, row)) return S_OK;
    return ChangeCell(r, aCol, aRow, TTabulon::csCommit | TTabulon::csUnsave | TTabulon::csEvents,
                      [&](TReportCell& c) { c.Extra.edit().Alias = alias; });
}
HRESULT TabulonControl::Impl_GetCellAlias(int32_t aCol, int32_t aRow, std::u16string& Value) {
    return GetText(*report_, aCol, aRow, Value,
                   [](const TReportCell& c) { return c.Extra.get().Alias; });
}
HRESULT TabulonControl::Impl_GetCellCoordinate(const std::u16string& aAlias, int32_t& Col,
                                               int32_t& Row) {
    std::string alias = WideToGbk(aAlias);
    if (alias.empty()) Col = Row = 0;
    int col, row;
    if (report_->FindAlias(alias, col, row)) {
        Col = col + 1;
        Row = row + 1;
    }
    return S_OK;
}

// ---- Labels ----

HRESULT TabulonControl::Impl_GetCellLabel(int32_t aCol, int32_t aRow, std::u16string& Value) {
    Value = InGrid(*report_, aCol, aRow) ? GbkToWide(ColumnLetters(aCol - 1) + RowTitle(aRow - 1))
                                         : u"";
    return S_OK;
}
HRESULT TabulonControl::Impl_GetRangeLabel(int32_t aCol1, int32_t aRow1, int32_t aCol2,
                                           int32_t aRow2, std::u16string& Value) {
    const TTabulon& r = *report_;
    Value.clear();
    if (aCol1 >= 1 && aRow1 >= 1 && aCol2 <= r.ColCount && aRow2 <= r.RowCount && aCol1 <= aCol2 &&
        aRow1 <= aRow2)
        Value = GbkToWide(ColumnLetters(aCol1 - 1) + RowTitle(aRow1 - 1) + ":" +
                          ColumnLetters(aCol2 - 1) + RowTitle(aRow2 - 1));
    return S_OK;
}
HRESULT TabulonControl::Impl_GetLabelRange(const std::u16string& aLabel, int32_t& Col1,
                                           int32_t& Row1, int32_t& Col2, int32_t& Row2,
                                           bool& Value) {
    // A label is ASCII; any other character simply does not fit the rules.
    std::string label;
    label.reserve(aLabel.size());
    for (char16_t c : aLabel) label += c < 0x80 ? static_cast<char>(c) : '\x7F';
    int c1, r1, c2, r2;
    Value = ParseLabelRange(label, c1, r1, c2, r2);
    Col1 = c1;
    Row1 = r1;
    Col2 = c2;
    Row2 = r2;
    return S_OK;
}

// ---- Header texts, widths and heights ----

HRESULT TabulonControl::Impl_SetPoleText(int32_t aOrientation, int32_t aIndex,
                                         const std::u16string& aText) {
    TTabulon& r = *report_;
    if (!PoleOf(r, aOrientation, aIndex)) return S_OK;
    std::string text = StreamText(aText, kMaxShortTextBytes, "标题");
    return r.Mutate([&] {
        if (TReportPole* pole = PoleOf(r, aOrientation, aIndex))
            pole->Titles[static_cast<size_t>(aIndex - 1)] = text;
    });
}
HRESULT TabulonControl::Impl_GetPoleText(int32_t aOrientation, int32_t aIndex,
                                         std::u16string& Value) {
    const TReportPole* pole = PoleOf(*report_, aOrientation, aIndex);
    Value = pole ? GbkToWide(pole->Titles[static_cast<size_t>(aIndex - 1)]) : u"";
    return S_OK;
}
HRESULT TabulonControl::Impl_SetColWidth(int32_t aCol, int32_t aWidth) {
    return SetPoleSize(*report_, true, aCol, aWidth);
}
HRESULT TabulonControl::Impl_SetRowHeight(int32_t aRow, int32_t aHeight) {
    return SetPoleSize(*report_, false, aRow, aHeight);
}
HRESULT TabulonControl::Impl_GetColWidth(int32_t aCol, int32_t& Value) {
    return GetPoleSize(*report_, true, aCol, Value);
}
HRESULT TabulonControl::Impl_GetRowHeight(int32_t aRow, int32_t& Value) {
    return GetPoleSize(*report_, false, aRow, Value);
}

}  // namespace tabulon
