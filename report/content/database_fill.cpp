// What the database fillers share, and the list report.
#include "report/content/database_fill.h"

#include <algorithm>
#include <stdexcept>

#include "report/content/database_access.h"
#include "report/grid/cell_format.h"
#include "report/grid/grid_structure.h"
#include "report/grid/grid_support.h"
#include "report/grid/text_layout.h"

namespace tabulon {

namespace {
// The ends of a fill that the guards tell apart; neither is a
// std::exception, so the inner guard lets them through.
struct TFillEnded {};
struct TFillRefused {};
}  // namespace

void RunFill(TTabulon& r, FunctionRef<void()> fill) {
    try {
        fill();
    } catch (const TFillEnded&) {
    } catch (const TFillRefused&) {
        r.FireError(kFillFormatError);
    } catch (const std::exception&) {
        r.FireError(kFillFormatError);
    }
}

void InnerGuard(TTabulon& r, FunctionRef<void()> step) {
    try {
        step();
    } catch (const std::exception&) {
        r.FireError(kFillDataError);
        throw TFillEnded{};
    }
}

void RefuseFill() { throw TFillRefused{}; }

void CopyCellStyle(const TReportCell& s, TReportCell& t) {
    t.CellType = s.CellType;
    t.Font = s.Font;
    t.Multiline = s.Multiline;
    t.ReadOnly = s.ReadOnly;
    t.HAlignment = s.HAlignment;
    t.VAlignment = s.VAlignment;
    t.FormatType = s.FormatType;
    t.ControlType = s.ControlType;
    t.CharCase = s.CharCase;
    t.PrintHide = s.PrintHide;
    t.Diagonal = s.Diagonal;
    if (!s.Extra.has() && !t.Extra.has()) return;
    const TCellExtra& from = s.Extra.get();
    TCellExtra& to = t.Extra.edit();
    to.BorderWidth = from.BorderWidth;
    to.BorderStyle = from.BorderStyle;
    to.FormatText = from.FormatText;
    to.TextLength = from.TextLength;
    to.ImeName = from.ImeName;
    to.DropText = from.DropText;
    to.ButtonScript = from.ButtonScript;
}

TColor RowColor(const TTabulon& r, TColor templateColor, bool alternate) {
    const TColor alternating = r.Database.AlternatingColor;
    return alternate && alternating != 0xFFFFFF ? alternating : templateColor;
}

void StoreValue(TTabulon& r, int col, int row, std::string text) {
    if (!IsGridCell(r, col, row)) throw std::runtime_error("the cell is no longer in the grid");
    r.Cells[col][row].Value = text;
    r.Hooks->StoreCellText(r, col, row, text, true);
}

void CheckGrowth(const TTabulon& r, int64_t columns, int64_t rows) {
    CheckGridSize(std::max<int64_t>(r.ColCount, columns), std::max<int64_t>(r.RowCount, rows));
}

void MergeCells(TTabulon& r, int col1, int row1, int col2, int row2) {
    if (!IsGridCell(r, col1, row1) || !IsGridCell(r, col2, row2))
        throw std::runtime_error("the merge is no longer in the grid");
    int c1 = col1, r1 = row1, c2 = col2, r2 = row2;
    ExpandToMergedBlocks(r, c1, r1, c2, r2);
    bool inBlock = false;
    for (int c = c1; c <= c2; ++c)
        for (int w = r1; w <= r2; ++w) inBlock = inBlock || r.Cells[c][w].CellSign != 0;
    if (inBlock) SplitRange(r, c1, r1, c2, r2);
    MergeRange(r, col1, row1, col2, row2);
    r.Hooks->LayoutCell(r, col1, row1);
}

void AddRowPageBreak(TTabulon& r, int row) {
    if (row < 1 || row > r.RowCount) return;
    if (std::find(r.RowPageBreaks.begin(), r.RowPageBreaks.end(), row - 1) == r.RowPageBreaks.end())
        r.RowPageBreaks.push_back(row - 1);
}

bool SameKey(const TKeyValue& a, const TKeyValue& b) {
    if (a.Null || b.Null) return a.Null == b.Null;
    auto trimmed = [](std::string_view s) {
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
        return s;
    };
    return trimmed(a.Text) == trimmed(b.Text);
}

double NumberOf(std::string_view text) {
    const std::optional<double> v = ReadNumberText(TrimBlanks(text));
    if (!v) throw std::runtime_error("a value is no number");
    return *v;
}

std::string NumberText(double value, bool integer) {
    return integer ? FormatNumberText(value, "0") : GeneralNumberText(value);
}

std::string FieldColumnName(size_t field) { return "EXPRE" + std::to_string(field); }

int MaxVisibleColumn(const TTabulon& r) {
    int maxCol = 0;
    for (const TDatabaseField& f : r.Database.Fields)
        if (f.Visible) maxCol = std::max(maxCol, f.Column);
    return maxCol;
}

bool HasNegativeColumn(const TTabulon& r) {
    for (const TDatabaseField& f : r.Database.Fields)
        if (f.Visible && f.Column < 0) return true;
    return false;
}

int64_t MaxFillRecords(const TTabulon& r) {
    const int64_t columns = std::max<int64_t>({r.ColCount, int64_t(MaxVisibleColumn(r)) + 1, 1});
    const int64_t rows = std::min<int64_t>(kMaxRows, kMaxCells / columns);
    return std::max<int64_t>(rows - r.RowCount + 1, 0);
}

void FillAliasCells(TTabulon& r, const IAliasSource& source) {
    // The host's cell events may change the lists: each entry is read anew.
    for (size_t i = 0; i < r.FieldCells.size(); ++i) {
        const TDatabaseField binding = r.FieldCells[i];
        const std::vector<TDatabaseField>& fields = r.Database.Fields;
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const TDatabaseField& f) {
            return f.Name == binding.Name;
        });
        if (field == fields.end()) continue;
        const size_t q = static_cast<size_t>(field - fields.begin());
        const uint8_t kind = binding.Aggregate;
        if ((kind != 1 && kind != 2 && kind != 5) || binding.Argument.empty()) continue;
        std::string text;
        if (kind == 5) {
            text = std::to_string(source.RecordCount());
        } else {
            const int column = source.ColumnOfField(q);
            const double sum = source.Sum(column);
            if (kind == 1) {
                text = NumberText(sum, source.IsInteger(column));
            } else {
                if (source.RecordCount() == 0) throw std::runtime_error("an average of no records");
                text = GeneralNumberText(sum / static_cast<double>(source.RecordCount()));
            }
        }
        int col, row;
        if (r.FindAlias(binding.Argument, col, row)) StoreValue(r, col, row, std::move(text));
    }
}

namespace {

class TRecordsAliasSource : public IAliasSource {
public:
    explicit TRecordsAliasSource(const TQueryRecords& records) : records_(records) {}
    int64_t RecordCount() const override { return records_.Count(); }
    int ColumnOfField(size_t field) const override {
        return records_.ColumnOf(FieldColumnName(field));
    }
    bool IsInteger(int column) const override { return records_.Columns[column].Integer; }
    double Sum(int column) const override {
        double sum = 0;
        for (int64_t i = 0; i < records_.Count(); ++i) {
            const std::string_view text = records_.Text(i, column);
            if (!text.empty()) sum += NumberOf(text);
        }
        return sum;
    }

private:
    const TQueryRecords& records_;
};

}  // namespace

void FillAliasCells(TTabulon& r, const TQueryRecords& records) {
    FillAliasCells(r, TRecordsAliasSource(records));
}

void ApplyAutoWidths(TTabulon& r) {
    for (size_t i = 0; i < r.Database.Fields.size(); ++i) {
        const TDatabaseField f = r.Database.Fields[i];
        if (!f.Visible || f.AutoWidth != 1 || f.Column < 0 || f.Column >= r.ColCount) continue;
        r.ResizeColumn(f.Column + 1, GetColBestWidth(r, f.Column));
    }
}

void FillListReport(TTabulon& r, const TQueryRecords& records) {
    RunFill(r, [&] {
        const int top = r.Database.ReportTop - 1;  // the template row
        if (top < 0 || top >= r.RowCount || HasNegativeColumn(r)) RefuseFill();
        const int maxCol = MaxVisibleColumn(r);
        const int64_t n = records.Count();
        CheckGrowth(r, int64_t(maxCol) + 1, int64_t(r.RowCount) + std::max<int64_t>(n - 1, 0));
        if (r.ColCount < maxCol + 1) r.AddColumns(maxCol + 1 - r.ColCount);
        bool inputMoved, selectionChanged;
        if (n > 0) {
            const int extra = static_cast<int>(n - 1);
            if (top + 1 < r.RowCount)
                InsertRows(r, top + 2, extra, inputMoved, selectionChanged);
            else
                r.AddRows(extra);
            const std::vector<TDatabaseField> fields = r.Database.Fields;
            for (const TDatabaseField& f : fields) {
                if (!f.Visible) continue;
                std::vector<TReportCell>& column = r.Cells[f.Column];
                const TReportCell& source = column[top];
                const TColor colors[2] = {RowColor(r, source.BackColor, true), source.BackColor};
                for (int i = 0; i < extra; ++i) {
                    TReportCell& target = column[top + 1 + i];
                    CopyCellStyle(source, target);
                    target.BackColor = colors[i % 2];
                }
            }
            InnerGuard(r, [&] {
                std::vector<int> columns(fields.size(), -1);
                for (size_t q = 0; q < fields.size(); ++q)
                    if (fields[q].Visible) columns[q] = records.ColumnOf(FieldColumnName(q));
                std::vector<double> totals(fields.size(), 0.0);
                for (int64_t rec = 0; rec < n; ++rec)
                    for (size_t q = 0; q < fields.size(); ++q) {
                        if (!fields[q].Visible) continue;
                        const int column = columns[q];
                        std::string text(records.Text(rec, column));
                        if (fields[q].Total) {
                            if (!text.empty()) totals[q] += NumberOf(text);
                            text = NumberText(totals[q], records.Columns[column].Integer);
                        }
                        StoreValue(r, fields[q].Column, top + static_cast<int>(rec),
                                   std::move(text));
                    }
            });
        } else {
            DeleteRows(r, top + 1, 1, inputMoved, selectionChanged);
        }
        FillAliasCells(r, records);
        ApplyAutoWidths(r);
    });
}

}  // namespace tabulon
