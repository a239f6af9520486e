// The database definition in the report stream: sub-records 33 to 46 of
// block 0x20.
#include <algorithm>

#include "report/grid/tabulon.h"
#include "report/io/report_stream.h"

namespace tabulon {

namespace {

constexpr size_t kMaxI2 = 65535;

// A list's count as i2: at most 65,535 items fit.
size_t ListCount(TStreamWriter& out, const std::vector<TDatabaseField>& list) {
    const size_t count = std::min(list.size(), kMaxI2);
    out.Int(2, static_cast<int32_t>(count));
    return count;
}

// A list read with `item` for each entry, which it replaces.
template <class F>
bool ReadList(TStreamReader& in, size_t itemBytes, std::vector<TDatabaseField>& list, F item) {
    int32_t count;
    if (!in.Count(2, itemBytes, count)) return false;
    std::vector<TDatabaseField> read(static_cast<size_t>(count));
    for (TDatabaseField& f : read)
        if (!item(f)) return false;
    list = std::move(read);
    return true;
}

}  // namespace

void WriteDatabaseRecords(TStreamWriter& out, const TTabulon& r) {
    const TDatabaseSettings& d = r.Database;
    out.Byte(33);
    out.Str(2, d.ConnectionString);
    out.Byte(34);
    for (size_t i = 0, n = ListCount(out, d.Fields); i < n; ++i) {
        const TDatabaseField& f = d.Fields[i];
        out.Str(2, f.Name);
        out.Int(2, f.Column);
        out.Int(1, f.AutoWidth);
        out.Flag(f.Visible);
        out.Int(1, f.GroupLevel);
        out.Enum(f.Aggregate, 7);
        out.Flag(f.Total);
    }
    out.Byte(35);
    out.Str(2, d.QueryFrom);
    out.Byte(36);
    out.Str(2, d.QueryWhere);
    out.Byte(37);
    for (size_t i = 0, n = ListCount(out, d.GroupFields); i < n; ++i)
        out.Str(2, d.GroupFields[i].Name);
    out.Byte(38);
    out.Str(2, d.QueryHaving);
    out.Byte(39);
    for (size_t i = 0, n = ListCount(out, d.FieldOrders); i < n; ++i) {
        out.Str(2, d.FieldOrders[i].Name);
        out.Flag(d.FieldOrders[i].Ascending);
    }
    out.Byte(40);
    out.Str(2, d.TableFieldList);
    out.Byte(41);
    out.Enum(d.ReportType, 2);
    out.Byte(42);
    out.Int(1, d.GroupType);
    out.Flag(d.GroupPageBreak);
    out.Byte(43);
    out.Color(d.AlternatingColor);
    out.Byte(44);
    out.Flag(d.ColTotal);
    out.Flag(d.RowTotal);
    out.Byte(45);
    out.Int(2, d.ReportLeft);
    out.Int(2, d.ReportTop);
    out.Byte(46);
    for (size_t i = 0, n = ListCount(out, r.FieldCells); i < n; ++i) {
        const TDatabaseField& f = r.FieldCells[i];
        out.Str(1, f.Argument);
        out.Str(2, f.Name);
        out.Enum(f.Aggregate, 7);
    }
}

bool ReadDatabaseRecord(TStreamReader& in, TTabulon& r, uint8_t tag) {
    TDatabaseSettings& d = r.Database;
    switch (tag) {
        case 33:
            return in.Str(2, d.ConnectionString);
        case 34:
            // Name s2, Column i2, AutoWidth i1, Visible, GroupLevel i1,
            // Aggregate, Total: 9 bytes at least.
            return ReadList(in, 9, d.Fields, [&](TDatabaseField& f) {
                return in.Str(2, f.Name) && in.Int(2, f.Column) && in.Int(1, f.AutoWidth) &&
                       in.Flag(f.Visible) && in.Int(1, f.GroupLevel) && in.Enum(f.Aggregate, 7) &&
                       in.Flag(f.Total);
            });
        case 35:
            return in.Str(2, d.QueryFrom);
        case 36:
            return in.Str(2, d.QueryWhere);
        case 37:
            return ReadList(in, 2, d.GroupFields,
                            [&](TDatabaseField& f) { return in.Str(2, f.Name); });
        case 38:
            return in.Str(2, d.QueryHaving);
        case 39:
            return ReadList(in, 3, d.FieldOrders, [&](TDatabaseField& f) {
                return in.Str(2, f.Name) && in.Flag(f.Ascending);
            });
        case 40:
            return in.Str(2, d.TableFieldList);
        case 41:
            return in.Enum(d.ReportType, 2);
        case 42:
            return in.Int(1, d.GroupType) && in.Flag(d.GroupPageBreak);
        case 43:
            return in.Color(d.AlternatingColor);
        case 44:
            return in.Flag(d.ColTotal) && in.Flag(d.RowTotal);
        case 45:
            return in.Int(2, d.ReportLeft) && in.Int(2, d.ReportTop);
        case 46:
            return ReadList(in, 4, r.FieldCells, [&](TDatabaseField& f) {
                return in.Str(1, f.Argument) && in.Str(2, f.Name) && in.Enum(f.Aggregate, 7);
            });
        default:
            return false;
    }
}

}  // namespace tabulon
