#include "report/content/button_actions.h"

#include <climits>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"
#include "report/content/chart_series.h"
#include "report/content/formulas.h"
#include "report/grid/desktop_links.h"
#include "report/grid/gbk_text.h"
#include "report/grid/picture_files.h"
#include "report/grid/tabulon.h"
#include "report/grid/tabulon_error.h"

namespace tabulon {

namespace {

using Verb = ITabulonDesktop::Verb;

// A number field's value; false when it is none, and a failure that ends
// the text when its digits do not fit 32 bits.
bool Checked(TActionField read, std::string_view field) {
    if (read == TActionField::TooLarge)
        throw TabulonError(platform::com::E_FAIL,
                           "“" + std::string(TrimField(field)) + "”不是有效的整数");
    return read == TActionField::Ok;
}

bool Number(std::string_view field, int& value) {
    return Checked(ActionNumber(field, value), field);
}

bool InGrid(const TTabulon& r, int col, int row) {
    return col >= 0 && col < r.ColCount && row >= 0 && row < r.RowCount;
}

// A position of the grid (0-based); with `flag`, kind 4's "C,R,K".
bool Position(const TTabulon& r, std::string_view field, int& col, int& row,
              std::string_view* flag = nullptr) {
    int c = 0, rw = 0;
    if (!Checked(ActionPosition(field, c, rw, flag), field)) return false;
    col = c - 1;
    row = rw - 1;
    return InGrid(r, col, row);
}

void RemovePicture(TReportCell& cell) {
    cell.Extra.edit().Picture.reset();
    cell.HasPicture = false;
    cell.Stretch = false;
}

// 1: M, then C,R when M is 2 or more.
void Recompute(TTabulon& r, const std::vector<std::string_view>& fields) {
    int mode;
    if (fields.size() < 2 || !Number(fields[1], mode)) return;
    if (mode <= 1) {
        ExplainFormulaCells(r, mode == 1);
        return;
    }
    int col, row;
    if (fields.size() > 2 && Position(r, fields[2], col, row)) ExplainFormulaCell(r, col, row);
}

// 2: the script of the button's cell, or of C,R.
void RunScript(TTabulon& r, int col, int row, const std::vector<std::string_view>& fields) {
    if (fields.size() > 1) {
        if (TrimField(fields[1]).empty() || !Position(r, fields[1], col, row)) return;
    }
    if (!r.ExecuteScript || !InGrid(r, col, row)) return;
    const TReportCell& cell = r.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
    const std::string script = cell.Extra.get().ScriptText;
    if (script.empty()) return;
    std::string errorText;
    r.Content->RunCellScript(r, col, row, script, false, cell.ScriptType != 0, errorText);
}

// 3: every chart, or the first one of that name.
void RefreshCharts(TTabulon& r, const std::vector<std::string_view>& fields) {
    if (fields.size() < 2) {
        for (size_t i = 0; i < r.Charts.size(); ++i) RefreshChart(r, i);
        return;
    }
    const std::string_view name = TrimField(fields[1]);
    if (name.empty()) return;
    const int i = ChartIndex(r, name);
    if (i >= 0) RefreshChart(r, static_cast<size_t>(i));
}

// 4: C,R,K; File; S.
void CellPicture(TTabulon& r, const std::vector<std::string_view>& fields) {
    if (fields.size() < 3) return;
    int col, row;
    std::string_view flag;
    if (!Position(r, fields[1], col, row, &flag)) return;
    const std::string file(TrimField(fields[2]));
    TReportCell& cell = r.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
    if (flag == "1" && cell.HasPicture) {
        RemovePicture(cell);
        return;
    }
    const std::u16string path = GbkToWide(file);
    std::error_code error;
    // A folder names no file.
    if (file.empty() ||
        !std::filesystem::is_regular_file(platform::com::Utf16ToUtf8(path), error)) {
        if (cell.HasPicture) RemovePicture(cell);
        return;
    }
    if (fields.size() < 4) return;
    const bool stretch = TrimField(fields[3]) == "1";
    // A picture that cannot be read ends the text before the cell changes.
    std::shared_ptr<QImage> picture = LoadPicture(r, path);
    if (!picture || !InGrid(r, col, row)) return;
    TReportCell& now = r.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
    now.Extra.edit().Picture = std::move(picture);
    now.HasPicture = true;
    now.Stretch = stretch;
}

// 5: File; Verb; Show (one lower than the window state it asks for).
void OpenFile(TTabulon& r, const std::vector<std::string_view>& fields) {
    if (fields.size() < 2) return;
    const std::string file(TrimField(fields[1]));
    if (file.empty()) return;
    Verb verb = Verb::Open;
    int show = 1;
    int v;
    if (fields.size() > 2 && Number(fields[2], v)) {
        verb = v == 0 ? Verb::Open : v == 1 ? Verb::Print : Verb::Explore;
        int s;
        if (fields.size() > 3 && Number(fields[3], s))
            show = static_cast<int>(std::min<int64_t>(int64_t(s) + 1, INT32_MAX));
    }
    OpenDesktopTarget(r, file, verb, show);
}

}  // namespace

void RunButtonActions(TTabulon& r, int col, int row) {
    if (!InGrid(r, col, row)) return;
    // The lines' own events may change the cell: its text is read once.
    const std::string text =
        r.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)].Extra.get().ButtonScript;
    for (std::string_view line : CutLines(text)) {
        if (TrimField(line).empty()) continue;
        const std::vector<std::string_view> fields = CutFields(line, ';');
        int kind;
        if (!Number(fields[0], kind)) continue;
        switch (kind) {
            case 1:
                Recompute(r, fields);
                break;
            case 2:
                RunScript(r, col, row, fields);
                break;
            case 3:
                RefreshCharts(r, fields);
                break;
            case 4:
                CellPicture(r, fields);
                break;
            case 5:
                OpenFile(r, fields);
                break;
            default:
                break;
        }
    }
}

}  // namespace tabulon
