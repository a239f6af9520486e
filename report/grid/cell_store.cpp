#include "report/grid/cell_store.h"

#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_support.h"
#include "report/grid/tabulon.h"

namespace tabulon {

namespace {

// The display text of `text` under the cell's format; false when the format
// leaves the display text alone for this kind of cell.
bool FormatForCell(TTabulon& r, const TReportCell& cell, std::string& text) {
    const std::string& pattern = cell.Extra.get().FormatText;
    const int kind = cell.CellType;
    switch (cell.FormatType) {
        case 1:
            if (kind != 0 && kind != 8) return false;
            if (IsNumberText(text) && !pattern.empty())
                if (std::optional<double> v = ReadNumberText(text))
                    text = FormatNumberText(*v, pattern);
            return true;
        case 2:
            if (kind != 0 && kind != 8) return false;
            if (IsNumberText(text) && ReadNumberText(text)) {
                std::string rounded;
                RoundToDigits(text, pattern, rounded);
                text = std::move(rounded);
            }
            return true;
        case 3:
        case 4: {
            const bool time = cell.FormatType == 4;
            if (kind != 0 && kind != 8 && kind != (time ? 6 : 5)) return false;
            const std::string_view trimmed = TrimBlanks(text);
            if (time ? IsTimeText(trimmed) : IsDateText(trimmed)) {
                const TDateSettings settings = DateSettings(r);
                std::optional<TDateTimeParts> value =
                    time ? ReadTimeText(trimmed, settings) : ReadDateText(trimmed, settings);
                if (value) text = FormatDateTimeText(*value, pattern, settings, time);
            }
            return true;
        }
        default:
            return false;
    }
}

// The wide text is `gbk` (tried for ASCII, which most cell texts are).
bool SameAsciiText(std::u16string_view wide, std::string_view gbk) {
    if (wide.size() != gbk.size()) return false;
    for (size_t i = 0; i < gbk.size(); ++i)
        if (static_cast<unsigned char>(gbk[i]) >= 0x80 || wide[i] != static_cast<char16_t>(gbk[i]))
            return false;
    return true;
}

}  // namespace

TDateSettings DateSettings(TTabulon& r) {
    ITabulonLocale& locale = r.Services.Locale();
    return MakeDateSettings(WideToGbk(locale.ShortDateFormat()),
                            WideToGbk(locale.ShortTimeFormat()));
}

void StoreCellText(TTabulon& r, int col, int row, std::string text, bool fireEvents) {
    if (!IsGridCell(r, col, row)) return;
    // 1. The host's veto and rewrite.
    std::u16string value;
    if (fireEvents && r.HasEventSink()) {
        value = GbkToWide(text);
        bool change = false;
        r.Fire([&](ITabulonEvents& s) { s.OnCellChanging(col + 1, row + 1, value, change); });
        if (!IsGridCell(r, col, row)) return;
        if (change) {
            text = WideToGbk(value);
            r.Cells[col][row].Value = text;
        }
    }
    // 2. The display text.
    TReportCell& cell = r.Cells[col][row];
    if (cell.FormatType == 0) {
        if (cell.Text != text) {
            cell.Text = text;
            r.Hooks->LayoutCell(r, col, row);
        }
    } else if (FormatForCell(r, cell, text)) {
        cell.Text = text;
        r.Hooks->LayoutCell(r, col, row);
    }
    if (!fireEvents) return;
    // 3. What follows a stored text; the host's text again when it is the
    // one shown.
    if (r.HasEventSink()) {
        if (!SameAsciiText(value, text)) value = GbkToWide(text);
        r.Fire([&](ITabulonEvents& s) { s.OnCellChanged(col + 1, row + 1, value); });
    }
    if (!IsGridCell(r, col, row)) return;
    if (r.UpdateChart) r.Content->RefreshChartsForCell(r, col, row);
    if (!IsGridCell(r, col, row) || !r.ExecuteScript) return;
    const TReportCell& scripted = r.Cells[col][row];
    const std::string script = scripted.Extra.get().ScriptText;
    if (script.empty()) return;
    std::string errorText;
    r.Content->RunCellScript(r, col, row, script, false, scripted.ScriptType != 0, errorText);
}

}  // namespace tabulon
