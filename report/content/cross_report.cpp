// The cross-tab report: the distinct values of the column fields become
// column headers (sorted), those of the row fields row headers (in the
// order of the query), and the value fields fill the crossing cells, with
// subtotal and grand-total columns and rows on request.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "report/content/database_access.h"
#include "report/content/database_fill.h"
#include "report/grid/cell_format.h"
#include "report/grid/grid_structure.h"
#include "report/grid/text_layout.h"

namespace tabulon {

namespace {

// One level of a collected key: NULL, or its text as first met.
struct TKeyPart {
    bool Null = false;
    std::string Text;
};

// Distinct keys of some levels, in the order they were first met; a key
// is found by its parts without trailing blanks.
class TKeyTable {
public:
    explicit TKeyTable(size_t levels) : levels_(levels) {}
    size_t Count() const { return count_; }
    const TKeyPart& Part(size_t key, size_t level) const { return parts_[key * levels_ + level]; }
    // The key's index; a new key goes at the end unless `limit` keys exist
    // (then RefuseFill).
    size_t Find(const std::vector<TKeyPart>& key, size_t limit) {
        std::string code;
        for (const TKeyPart& p : key) {
            if (p.Null) {
                code += '\0';
                continue;
            }
            std::string_view t = p.Text;
            while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
            const uint64_t size = t.size();
            code += '\1';
            code.append(reinterpret_cast<const char*>(&size), sizeof size);
            code += t;
        }
        const auto [it, added] = index_.try_emplace(std::move(code), count_);
        if (added) {
            if (count_ >= limit) RefuseFill();
            parts_.insert(parts_.end(), key.begin(), key.end());
            ++count_;
        }
        return it->second;
    }

private:
    size_t levels_;
    size_t count_ = 0;
    std::vector<TKeyPart> parts_;
    std::unordered_map<std::string, size_t> index_;
};

// Where a span of one level ends, and over how many columns (rows).
struct TSpanEnd {
    size_t level;
    int64_t length;
};

// For keys 0 .. n-1 in the given order, the spans of the levels
// 0 .. levels-2 that end at each, the innermost level first: a change at
// level m (the outermost level whose key differs) ends the spans of levels
// m .. levels-2, so an outer span holds its inner ones; after the last key
// every level's span ends.
std::vector<std::vector<TSpanEnd>> SpanEnds(const TKeyTable& keys, const std::vector<size_t>& order,
                                            size_t levels) {
    const size_t n = order.size();
    std::vector<std::vector<TSpanEnd>> ends(n);
    if (levels < 2 || n == 0) return ends;
    std::vector<int64_t> start(levels - 1, 0);
    auto end = [&](size_t at, size_t from) {
        for (size_t l = levels - 1; l-- > from;) {
            ends[at].push_back({l, int64_t(at) - start[l] + 1});
            start[l] = int64_t(at) + 1;
        }
    };
    for (size_t p = 1; p < n; ++p) {
        for (size_t m = 0; m + 1 < levels; ++m) {
            const TKeyPart& a = keys.Part(order[p - 1], m);
            const TKeyPart& b = keys.Part(order[p], m);
            if (!SameKey({a.Null, a.Text}, {b.Null, b.Text})) {
                end(p - 1, m);
                break;
            }
        }
    }
    end(n - 1, 0);
    return ends;
}

// A block of columns (a row) of the output: the data of one key, the total
// of a span ending at a key, or the grand total.
struct TSlot {
    enum Kind { Data, Total, Grand } kind = Data;
    size_t key = 0;   // position in the key order (Data, Total)
    size_t span = 0;  // which of the spans ending at the key (Total)
};

std::vector<TSlot> Slots(const std::vector<std::vector<TSpanEnd>>& ends, bool totals) {
    std::vector<TSlot> out;
    for (size_t k = 0; k < ends.size(); ++k) {
        out.push_back({TSlot::Data, k, 0});
        if (totals)
            for (size_t s = 0; s < ends[k].size(); ++s) out.push_back({TSlot::Total, k, s});
    }
    if (totals) out.push_back({TSlot::Grand, 0, 0});
    return out;
}

// The first and last slot a span covers: from its first key's data to its
// own total (`withTotal`, the header rows) or to the slot before it (the
// row-key columns); to its last key's data without totals.
struct TSlotRange {
    size_t first, last;
};
class TSlotPlaces {
public:
    TSlotPlaces(const std::vector<TSlot>& order, const std::vector<std::vector<TSpanEnd>>& ends)
        : data_(ends.size()), totals_(ends.size()) {
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i].kind == TSlot::Data) data_[order[i].key] = i;
            if (order[i].kind == TSlot::Total) totals_[order[i].key].push_back(i);
        }
    }
    TSlotRange Span(size_t key, size_t span, int64_t length, bool withTotal) const {
        const size_t first = data_[key + 1 - size_t(length)];
        if (totals_[key].empty()) return {first, data_[key]};
        return {first, totals_[key][span] - (withTotal ? 0 : 1)};
    }

private:
    std::vector<size_t> data_;
    std::vector<std::vector<size_t>> totals_;
};

// The sort's text of a key part: NULL is the text of one character 0.
std::string_view SortText(const TKeyPart& p) {
    static const std::string kNull(1, '\0');
    return p.Null ? std::string_view(kNull) : std::string_view(p.Text);
}

class TCrossFill {
public:
    TCrossFill(TTabulon& r, TQueryCursor& cursor)
        : r_(r), cursor_(cursor), fields_(r.Database.Fields) {
        for (size_t q = 0; q < fields_.size(); ++q) {
            const TDatabaseField& f = fields_[q];
            if (f.Visible && f.GroupLevel == 0) values_.push_back(q);
            if (f.GroupLevel == 1) rowFields_.push_back(q);
            if (f.GroupLevel == 2) colFields_.push_back(q);
        }
        left_ = r.Database.ReportLeft - 1;
        top_ = r.Database.ReportTop - 1;
    }

    void Run() {
        const int64_t c = colFields_.size();
        if (left_ < 0 || top_ < 0 || top_ + c >= r_.RowCount) RefuseFill();
        TKeyTable rows(rowFields_.size()), cols(colFields_.size());
        InnerGuard(r_, [&] { Collect(rows, cols); });
        if (n_ <= 0) {
            bool inputMoved, selectionChanged;
            DeleteColumns(r_, left_ + 1, 1, inputMoved, selectionChanged);
            DeleteRows(r_, top_ + 1, 1, inputMoved, selectionChanged);
            FillAliasCells(r_, totals_);
            return;
        }
        if (rowFields_.empty() || colFields_.empty())
            throw std::runtime_error("a cross table needs row and column fields");
        Lay(rows, cols);
    }

private:
    // What the alias step reads: the record count and the sums collected
    // on the way.
    class TTotals : public IAliasSource {
    public:
        const TQueryColumns* columns = nullptr;
        int64_t count = 0;
        std::vector<double> sums;
        std::vector<bool> failed;
        int64_t RecordCount() const override { return count; }
        int ColumnOfField(size_t field) const override {
            return columns->ColumnOf(FieldColumnName(field));
        }
        bool IsInteger(int column) const override { return columns->Columns[column].Integer; }
        double Sum(int column) const override {
            if (failed[column]) throw std::runtime_error("a value is no number");
            return sums[column];
        }
    };

    int Column(size_t q) const { return cursor_.ColumnOf(FieldColumnName(q)); }

    void Collect(TKeyTable& rows, TKeyTable& cols) {
        std::vector<int> valueCols, rowCols, colCols;
        for (size_t q : values_) valueCols.push_back(Column(q));
        for (size_t q : rowFields_) rowCols.push_back(Column(q));
        for (size_t q : colFields_) colCols.push_back(Column(q));
        // The columns the alias bindings sum up.
        const size_t width = cursor_.Columns.size();
        totals_.columns = &cursor_;
        totals_.sums.assign(width, 0.0);
        totals_.failed.assign(width, false);
        std::vector<int> summed;
        for (const TDatabaseField& binding : r_.FieldCells) {
            for (size_t q = 0; q < fields_.size(); ++q)
                if (fields_[q].Name == binding.Name) {
                    const int column = cursor_.FindColumn(FieldColumnName(q));
                    if (column >= 0) summed.push_back(column);
                    break;
                }
        }
        std::sort(summed.begin(), summed.end());
        summed.erase(std::unique(summed.begin(), summed.end()), summed.end());

        const size_t v = values_.size();
        const size_t rowLimit = kMaxRows;
        const size_t colLimit = v == 0 ? size_t(kMaxColumns) : kMaxColumns / v;
        std::vector<TKeyPart> key;
        auto read = [&](const std::vector<int>& columns) -> const std::vector<TKeyPart>& {
            key.resize(columns.size());
            for (size_t i = 0; i < columns.size(); ++i)
                key[i].Null = !cursor_.Value(columns[i], key[i].Text);
            return key;
        };
        while (cursor_.Next()) {
            ++n_;
            const size_t row = rows.Find(read(rowCols), rowLimit);
            const size_t col = cols.Find(read(colCols), colLimit);
            // A later record of the same pair replaces the earlier's values.
            const uint64_t pair = uint64_t(col) << 32 | row;
            const auto [it, added] = cells_.try_emplace(pair, texts_.size());
            if (added) texts_.resize(texts_.size() + v);
            for (size_t k = 0; k < v; ++k) cursor_.Value(valueCols[k], texts_[it->second + k]);
            std::string text;
            for (int column : summed) {
                if (totals_.failed[column]) continue;
                try {
                    if (cursor_.Value(column, text) && !text.empty())
                        totals_.sums[column] += NumberOf(text);
                } catch (const std::exception&) {
                    totals_.failed[column] = true;  // the alias step reports it
                }
            }
        }
        totals_.count = n_;
    }

    // The collected text of a value field at a sorted column and a row.
    std::string_view Value(size_t sortedCol, size_t v, size_t row) const {
        const auto it = cells_.find(uint64_t(perm_[sortedCol]) << 32 | row);
        return it == cells_.end() ? std::string_view() : std::string_view(texts_[it->second + v]);
    }
    bool IntegerValue(size_t v) const { return cursor_.Columns[Column(values_[v])].Integer; }
    // The sum of value field v over sorted columns c0 .. c1 and rows r0 .. r1.
    std::string Sum(size_t v, size_t c0, size_t c1, size_t r0, size_t r1) const {
        double sum = 0;
        for (size_t c = c0; c <= c1; ++c)
            for (size_t w = r0; w <= r1; ++w) {
                const std::string_view text = Value(c, v, w);
                if (!text.empty()) sum += NumberOf(text);
            }
        return NumberText(sum, IntegerValue(v));
    }

    // Column q must come before column p.
    static bool MustSwap(const TKeyTable& cols, size_t p, size_t q, size_t levels) {
        for (size_t l = 0; l < levels; ++l) {
            const std::string_view a = SortText(cols.Part(p, l)), b = SortText(cols.Part(q, l));
            if (a == b) continue;
            const bool aNull = a.size() == 1 && a[0] == '\0', bNull = b.size() == 1 && b[0] == '\0';
            if (!aNull) {
                const bool aNumber = IsNumberText(a), bNumber = IsNumberText(b);
                if (bNull || (bNumber && !aNumber)) return true;
                if (aNumber && bNumber &&
                    ReadNumberText(a).value_or(0) > ReadNumberText(b).value_or(0))
                    return true;
                if (!aNumber && !bNumber && a > b) return true;
            }
            if (a < b) return false;
        }
        return false;
    }

    void Lay(const TKeyTable& rows, const TKeyTable& cols) {
        const size_t c = colFields_.size(), rf = rowFields_.size(), v = values_.size();
        const size_t nC = cols.Count(), nR = rows.Count();
        // The column sort, an exchange sort over keys and permutation.
        perm_.resize(nC);
        for (size_t i = 0; i < nC; ++i) perm_[i] = i;
        for (size_t p = 0; p + 1 < nC; ++p)
            for (size_t q = p + 1; q < nC; ++q)
                if (MustSwap(cols, perm_[p], perm_[q], c)) std::swap(perm_[p], perm_[q]);
        std::vector<size_t> rowOrder(nR);
        for (size_t i = 0; i < nR; ++i) rowOrder[i] = i;
        const auto colEnds = SpanEnds(cols, perm_, c);
        const auto rowEnds = SpanEnds(rows, rowOrder, rf);
        const bool colTotal = r_.Database.ColTotal, rowTotal = r_.Database.RowTotal;
        const std::vector<TSlot> blocks = Slots(colEnds, colTotal);
        const std::vector<TSlot> lines = Slots(rowEnds, rowTotal);

        const int64_t dataLeft = int64_t(left_) + int64_t(rf);
        const int64_t dataTop = int64_t(top_) + int64_t(c);
        const int64_t width = int64_t(blocks.size()) * int64_t(v);
        const int64_t height = int64_t(lines.size());
        CheckGrowth(r_, dataLeft + width, int64_t(r_.RowCount) + height - 1);
        if (r_.ColCount < dataLeft + width)
            r_.AddColumns(static_cast<int>(dataLeft + width - r_.ColCount));
        bool inputMoved, selectionChanged;
        if (dataTop + 1 < r_.RowCount)
            InsertRows(r_, static_cast<int>(dataTop) + 2, static_cast<int>(height - 1), inputMoved,
                       selectionChanged);
        else
            r_.AddRows(static_cast<int>(height - 1));
        const int L = static_cast<int>(dataLeft), T = static_cast<int>(dataTop);
        const int W = static_cast<int>(width), H = static_cast<int>(height);
        const int V = static_cast<int>(v);

        // Styles: header cells, row-key cells, value cells.
        auto style = [&](int fromCol, int fromRow, int col, int row) -> TReportCell& {
            const TReportCell& source = r_.Cells[fromCol][fromRow];
            TReportCell& target = r_.Cells[col][row];
            CopyCellStyle(source, target);
            target.BackColor = source.BackColor;
            return target;
        };
        for (int dc = 1; dc < W; ++dc)
            for (size_t j = 0; j < c; ++j) style(L, top_ + int(j), L + dc, top_ + int(j));
        for (int dr = 1; dr < H; ++dr)
            for (size_t j = 0; j < rf; ++j) style(left_ + int(j), T, left_ + int(j), T + dr);
        for (int b = 0; b < static_cast<int>(blocks.size()); ++b)
            for (int k = 0; k < V; ++k)
                for (int dr = 0; dr < H; ++dr) {
                    const int col = L + b * V + k;
                    if (col == L + k && dr == 0) continue;
                    TReportCell& target = style(L + k, T, col, T + dr);
                    target.BackColor = RowColor(r_, r_.Cells[L + k][T].BackColor, dr % 2 == 1);
                }

        // Column headers. A span's header covers its data, the totals inside
        // it and its own total; a total block's cells below its level's row
        // are merged, as are the grand total's in every row.
        const TSlotPlaces blockPlaces(blocks, colEnds), linePlaces(lines, rowEnds);
        for (size_t b = 0; b < blocks.size(); ++b) {
            const int first = L + static_cast<int>(b) * V, last = first + V - 1;
            if (blocks[b].kind != TSlot::Data) {
                const size_t below = blocks[b].kind == TSlot::Grand
                                         ? 0
                                         : colEnds[blocks[b].key][blocks[b].span].level + 1;
                if (V > 1)
                    for (size_t j = below; j < c; ++j)
                        MergeCells(r_, first, top_ + int(j), last, top_ + int(j));
                continue;
            }
            const size_t sorted = blocks[b].key;
            const std::vector<TSpanEnd>& ends = colEnds[sorted];
            for (size_t j = 0; j < c; ++j) {
                const TKeyPart& part = cols.Part(perm_[sorted], j);
                const int row = top_ + static_cast<int>(j);
                StoreValue(r_, first, row, part.Null ? std::string() : part.Text);
                if (j + 1 == c) {
                    if (V > 1) MergeCells(r_, first, row, last, row);
                    continue;
                }
                for (size_t s = 0; s < ends.size(); ++s)
                    if (ends[s].level == j && ends[s].length * V > 1) {
                        const TSlotRange span = blockPlaces.Span(sorted, s, ends[s].length, true);
                        MergeCells(r_, L + static_cast<int>(span.first) * V, row,
                                   L + static_cast<int>(span.last + 1) * V - 1, row);
                    }
            }
        }

        // Row headers: a span's key covers its rows and the totals inside it.
        for (size_t w = 0; w < lines.size(); ++w) {
            if (lines[w].kind != TSlot::Data) continue;
            const size_t key = lines[w].key;
            const int row = T + static_cast<int>(w);
            const std::vector<TSpanEnd>& ends = rowEnds[key];
            for (size_t j = 0; j < rf; ++j) {
                const TKeyPart& part = rows.Part(key, j);
                StoreValue(r_, left_ + static_cast<int>(j), row,
                           part.Null ? std::string() : part.Text);
                if (j + 1 < rf)
                    for (size_t s = 0; s < ends.size(); ++s)
                        if (ends[s].level == j && ends[s].length > 1) {
                            const TSlotRange span = linePlaces.Span(key, s, ends[s].length, false);
                            MergeCells(r_, left_ + int(j), T + static_cast<int>(span.first),
                                       left_ + int(j), T + static_cast<int>(span.last));
                        }
            }
        }

        // Data cells, block by block.
        for (size_t b = 0; b < blocks.size(); ++b) {
            const TSlot& block = blocks[b];
            const int first = L + static_cast<int>(b) * V;
            if (block.kind == TSlot::Total) continue;
            for (size_t w = 0; w < lines.size(); ++w) {
                const TSlot& line = lines[w];
                const int row = T + static_cast<int>(w);
                for (size_t k = 0; k < v; ++k) {
                    if (block.kind == TSlot::Grand) {
                        if (line.kind == TSlot::Data)
                            StoreValue(r_, first + int(k), row,
                                       Sum(k, 0, nC - 1, line.key, line.key));
                        continue;
                    }
                    const size_t col = block.key;
                    if (line.kind == TSlot::Grand) {
                        StoreValue(r_, first + int(k), row, Sum(k, col, col, 0, nR - 1));
                        continue;
                    }
                    if (line.kind == TSlot::Total) continue;
                    StoreValue(r_, first + int(k), row, std::string(Value(col, k, line.key)));
                    if (colTotal)
                        for (size_t s = 0; s < colEnds[col].size(); ++s) {
                            const int64_t len = colEnds[col][s].length;
                            const int at = first + static_cast<int>(s + 1) * V + int(k);
                            StoreValue(r_, at, row,
                                       Sum(k, col - size_t(len) + 1, col, line.key, line.key));
                        }
                    if (rowTotal)
                        for (size_t s = 0; s < rowEnds[line.key].size(); ++s) {
                            const int64_t len = rowEnds[line.key][s].length;
                            StoreValue(r_, first + int(k), row + static_cast<int>(s) + 1,
                                       Sum(k, col, col, line.key - size_t(len) + 1, line.key));
                        }
                }
            }
        }

        FillAliasCells(r_, totals_);
        // The width step: the first visible column field decides.
        for (const TDatabaseField& f : fields_) {
            if (!f.Visible || f.GroupLevel != 2) continue;
            if (f.AutoWidth == 1)
                for (int col = L; col < L + W && col < r_.ColCount; ++col)
                    r_.ResizeColumn(col + 1, GetColBestWidth(r_, col));
            break;
        }
    }

    TTabulon& r_;
    TQueryCursor& cursor_;
    const std::vector<TDatabaseField> fields_;
    std::vector<size_t> values_, rowFields_, colFields_;
    int left_ = 0, top_ = 0;
    int64_t n_ = 0;
    TTotals totals_;
    std::unordered_map<uint64_t, size_t> cells_;  // (column key, row key) -> first of V texts
    std::vector<std::string> texts_;
    std::vector<size_t> perm_;  // sorted column -> collected column
};

}  // namespace

void FillCrossReport(TTabulon& r, TQueryCursor& cursor) {
    RunFill(r, [&] { TCrossFill(r, cursor).Run(); });
}

}  // namespace tabulon
