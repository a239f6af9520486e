#include "report/content/database_query.h"

#include "platform/com/variant.h"
#include "report/content/database_access.h"
#include "report/content/database_dialogs.h"
#include "report/content/database_fill.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

std::string GetSqlText(const TDatabaseSettings& d) {
    std::string s = "SELECT ";
    for (size_t i = 0; i < d.Fields.size(); ++i)
        s +=
            d.Fields[i].Name + " AS " + FieldColumnName(i) + (i + 1 < d.Fields.size() ? ", " : " ");
    s += "FROM " + d.QueryFrom + " ";
    if (!TrimBlanks(d.QueryWhere).empty()) s += "WHERE " + d.QueryWhere + " ";
    if (!d.GroupFields.empty()) {
        s += "GROUP BY ";
        for (size_t i = 0; i < d.GroupFields.size(); ++i)
            s += d.GroupFields[i].Name + (i + 1 < d.GroupFields.size() ? ", " : " ");
    }
    if (!TrimBlanks(d.QueryHaving).empty()) s += "HAVING " + d.QueryHaving + " ";
    if (!d.FieldOrders.empty()) {
        s += "ORDER BY ";
        for (size_t i = 0; i < d.FieldOrders.size(); ++i) {
            const TDatabaseField& f = d.FieldOrders[i];
            s += f.Name;
            if (i + 1 < d.FieldOrders.size())
                s += f.Ascending ? ", " : " DESC, ";
            else if (!f.Ascending)
                s += " DESC";
        }
    }
    return s;
}

std::unique_ptr<TDatabaseConnection> ConnectDatabase(TTabulon& r, std::u16string_view text,
                                                     std::string* refusal) {
    std::string fault;
    std::optional<TConnectionTarget> target = ConnectionTargetOf(text, &fault);
    if (!target) {
        if (refusal) *refusal = fault;
        return nullptr;
    }
    if (WantsLogin(text)) {
        std::u16string user, password;
        if (!AskDatabaseLogin(r, user, password)) {
            if (refusal) *refusal = "登录已取消";
            return nullptr;
        }
        SubstituteLogin(target->Pairs, user, password);
    }
    return TDatabaseConnection::Open(*target, refusal);
}

std::optional<std::string> OpenQuery(TTabulon& r) {
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    auto fail = [&r](std::string message) {
        r.FireError(message);
        return std::optional<std::string>(std::move(message));
    };
    std::string refusal;
    const std::unique_ptr<TDatabaseConnection> connection =
        ConnectDatabase(r, GbkToWide(r.Database.ConnectionString), &refusal);
    if (!connection) return fail("数据错误，数据库连接失败！" + refusal);
    const std::string statement(TrimBlanks(GetSqlText(r.Database)));
    std::string why;
    auto failed = [&] {
        return fail("数据错误，查询数据库出错，SQL='" +
                    platform::com::Utf16ToUtf8(GbkToWide(statement)) + "'" +
                    (why.empty() ? "" : "（" + why + "）"));
    };
    const std::unique_ptr<TQueryCursor> cursor = connection->Query(GbkToWide(statement), &why);
    if (!cursor) {
        // The database's own words, where it refused the statement.
        if (why.empty()) why = platform::com::Utf16ToUtf8(connection->LastError());
        return failed();
    }
    // A list or group report reads its records first: it needs their count.
    const int type = r.Database.ReportType;
    TQueryRecords records;
    if (type == 0 || type == 1) {
        try {
            records = ReadRecords(*cursor, MaxFillRecords(r) + 1);
        } catch (const std::runtime_error& e) {
            why = e.what();  // the database's words on a record it could not give
            return failed();
        } catch (const std::exception&) {
            return failed();
        }
    }
    const TTabulon::TCellMarks before = r.Marks();
    r.InputCol = r.InputRow = -1;
    r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = -1;
    if (type == 0) FillListReport(r, records);
    if (type == 1) FillGroupReport(r, records);
    if (type == 2) FillCrossReport(r, *cursor);
    r.WholeColsSelected = r.WholeRowsSelected = false;
    AfterResize(r, true);
    AfterResize(r, false);
    r.Saved = false;
    r.RepaintIfPainted();
    r.FireMarkChanges(before);
    return std::nullopt;
}

}  // namespace tabulon
