// The database report's definition through the interface: its lists, the
// settings, and the statement built from them.
#include <gtest/gtest.h>

#include "database_fixture.h"

namespace tabulon {
namespace {

using platform::com::E_INVALIDARG;
using platform::com::HRESULT;
using platform::com::S_OK;
using testing::DbControl;

std::u16string Sql(ITabulon& t) {
    std::u16string s;
    EXPECT_EQ(t.GetSqlText(s), 0);
    return s;
}

TEST(SqlTextTest, TheStatementByteForByte) {
    struct Case {
        std::function<void(ITabulon&, TTabulon&)> define;
        std::u16string sql;
    };
    auto group = [](TTabulon& r, const char* name) {
        TDatabaseField g;
        g.Name = name;
        r.Database.GroupFields.push_back(g);
    };
    const Case cases[] = {
        {[&](ITabulon& t, TTabulon& r) {
             t.AddField(u"dept", u"", 0);
             t.AddField(u"sum(amount)", u"", 1);
             t.put_QueryFrom(u"sales");
             t.put_QueryWhere(u"year = 2005");
             group(r, "dept");
             t.AddFieldOrder(u"dept", true, 0);
         },
         u"SELECT dept AS EXPRE0, sum(amount) AS EXPRE1 FROM sales WHERE year = 2005 GROUP BY dept "
         u"ORDER BY dept"},
        {[](ITabulon& t, TTabulon&) { t.put_QueryFrom(u"sales"); }, u"SELECT FROM sales "},
        {[](ITabulon& t, TTabulon&) {
             t.put_QueryFrom(u"t");
             t.put_QueryWhere(u"  \t ");
             t.put_QueryHaving(u" ");
         },
         u"SELECT FROM t "},
        {[](ITabulon& t, TTabulon&) {
             t.put_QueryFrom(u"t");
             t.put_QueryWhere(u" a=1 ");
         },
         u"SELECT FROM t WHERE  a=1  "},
        {[&](ITabulon& t, TTabulon& r) {
             t.AddField(u"a", u"", 0);
             t.put_QueryFrom(u"t");
             group(r, "a");
             group(r, "b");
             t.put_QueryHaving(u"count(*) > 1");
             t.AddFieldOrder(u"a", true, 0);
             t.AddFieldOrder(u"b", false, 1);
         },
         u"SELECT a AS EXPRE0 FROM t GROUP BY a, b HAVING count(*) > 1 ORDER BY a, b DESC"},
        {[](ITabulon& t, TTabulon&) {
             t.put_QueryFrom(u"t");
             t.AddFieldOrder(u"a", false, 0);
             t.AddFieldOrder(u"b", true, 1);
         },
         u"SELECT FROM t ORDER BY a DESC, b"},
    };
    for (const Case& c : cases) {
        DbControl t;
        c.define(t.itf(), t.report());
        EXPECT_EQ(Sql(t.itf()), c.sql);
    }
}

struct Field {
    std::string name;
    int column, autoWidth;
    bool visible;
    int groupLevel, aggregate;
    bool total;
    bool operator==(const Field&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Field& f) {
    return o << f.name << " " << f.column << "," << f.autoWidth << "," << f.visible << ","
             << f.groupLevel << "," << f.aggregate << "," << f.total;
}
Field Of(const TDatabaseField& f) {
    return {f.Name, f.Column, f.AutoWidth, f.Visible, f.GroupLevel, f.Aggregate, f.Total};
}

TEST(DefinitionTest, AttributeTextsAndAggregates) {
    const struct {
        std::u16string name, attribute;
        Field field;
    } cases[] = {
        {u"sum(qty)", u"3,1,1,0,1", {"sum(qty)", 3, 1, true, 0, 1, true}},
        {u"sum(qty)", u"3,1,1", {"sum(qty)", 3, 1, true, 0, 0, false}},
        {u"x", u"", {"x", 0, 0, true, 0, 0, false}},
        {u"x", u"0,0,,0,0", {"x", 0, 0, false, 0, 0, false}},
        {u"x", u"-1,1", {"x", 0, 1, true, 0, 0, false}},
        {u"x", u"2a,0,1,2", {"x", 0, 0, true, 2, 0, false}},
        {u"avg(v)", u"0,0,1,0,0", {"avg(v)", 0, 0, true, 0, 2, false}},
        {u"min(v)", u"0,0,1,0,0", {"min(v)", 0, 0, true, 0, 4, false}},
        {u"max(v)", u"0,0,1,0,0", {"max(v)", 0, 0, true, 0, 3, false}},
        {u"count(v)", u"0,0,1,0,0", {"count(v)", 0, 0, true, 0, 5, false}},
        {u"stdev(v)", u"0,0,1,0,0", {"stdev(v)", 0, 0, true, 0, 6, false}},
        {u"var(v)", u"0,0,1,0,0", {"var(v)", 0, 0, true, 0, 7, false}},
        {u"variance(v)", u"0,0,1,0,0", {"variance(v)", 0, 0, true, 0, 0, false}},
        {u"sum x", u"0,0,1,0,0", {"sum x", 0, 0, true, 0, 0, false}},
    };
    for (const auto& c : cases) {
        DbControl t;
        ASSERT_EQ(t.itf().AddField(c.name, c.attribute, 0), 0);
        ASSERT_EQ(t.report().Database.Fields.size(), 1u);
        EXPECT_EQ(Of(t.report().Database.Fields[0]), c.field)
            << std::string(c.attribute.begin(), c.attribute.end());
    }
    DbControl t;
    t.itf().AddField(u"sum(qty)", u"3,1,1,0,1", 0);
    std::u16string name, attribute;
    EXPECT_EQ(t.itf().GetField(0, name, attribute), 0);
    EXPECT_EQ(name, u"sum(qty)");
    EXPECT_EQ(attribute, u"1,1,0,1");
    EXPECT_EQ(t.itf().GetField(1, name, attribute), 0);
    EXPECT_EQ(name + attribute, u"");
    // A number too large fails the call and adds nothing.
    EXPECT_NE(t.itf().AddField(u"y", u"99999999999", 0), 0);
    EXPECT_EQ(t.report().Database.Fields.size(), 1u);
}

TEST(DefinitionTest, ListMembers) {
    DbControl t;
    ITabulon& i = t.itf();
    auto names = [&](std::vector<TDatabaseField>& list) {
        std::string s;
        for (const TDatabaseField& f : list) s += f.Name + " ";
        return s;
    };
    std::vector<TDatabaseField>& fields = t.report().Database.Fields;
    i.AddField(u"a", u"", 0);
    i.AddField(u"b", u"", 1);
    i.AddField(u"c", u"", 99);  // past the end: appended
    i.AddField(u"d", u"", -5);  // negative: first
    i.AddField(u"", u"1", 0);   // no name: nothing
    EXPECT_EQ(names(fields), "d a b c ");
    i.DelField(1);
    i.DelField(7);
    EXPECT_EQ(names(fields), "d b c ");
    // ChangeField resets the attributes; the aggregate only from five parts.
    i.ChangeField(0, u"sum(v)", u"4,1,1,2,1");
    EXPECT_EQ(Of(fields[0]), (Field{"sum(v)", 4, 1, true, 2, 1, true}));
    i.ChangeField(0, u"avg(v)", u"5");
    EXPECT_EQ(Of(fields[0]), (Field{"avg(v)", 5, 0, true, 0, 1, false}));
    i.ChangeField(0, u"", u"6");
    i.ChangeField(3, u"z", u"6");
    EXPECT_EQ(fields[0].Column, 5);
    std::u16string all;
    i.GetAllField(all);
    EXPECT_EQ(all, u"avg(v)\r\nb\r\nc");

    std::vector<TDatabaseField>& orders = t.report().Database.FieldOrders;
    std::u16string name = u"x";
    bool ascending = false;
    i.GetFeildOrder(-1, name, ascending);
    EXPECT_EQ(name, u"");
    EXPECT_TRUE(ascending);
    i.AddFieldOrder(u"a", false, 0);
    i.AddFieldOrder(u"b", true, -3);
    i.ChangeFieldOrder(1, u"c", true);
    i.GetFeildOrder(0, name, ascending);
    EXPECT_EQ(name, u"b");
    EXPECT_TRUE(ascending);
    EXPECT_EQ(names(orders), "b c ");
    EXPECT_TRUE(orders[1].Ascending);
    i.GetAllFieldOrder(all);
    EXPECT_EQ(all, u"b\r\nc");
    i.DelFieldOrder(0);
    EXPECT_EQ(names(orders), "c ");

    std::vector<TDatabaseField>& cells = t.report().FieldCells;
    i.AddFieldCell(u"s", u"a", 0);
    i.AddFieldCell(u"s", u"b", 1);
    i.AddFieldCell(u"n", u"c", 2);
    i.AddFieldCell(u"", u"c", 2);
    i.AddFieldCell(u"m", u"d", 9);
    int32_t function = 7;
    i.GetFieldCell(u"m", name, function);
    EXPECT_EQ(name, u"d");
    EXPECT_EQ(function, -1);
    cells[3].Aggregate = 7;  // as a report stream may hold it
    i.GetFieldCell(u"m", name, function);
    EXPECT_EQ(function, -1);
    i.GetFieldCell(u"n", name, function);
    EXPECT_EQ(function, 2);
    i.GetFieldCell(u"none", name, function);
    EXPECT_EQ(name + u"|", u"|");
    EXPECT_EQ(function, -1);
    i.ChangeFieldCell(u"s", u"e", 1);
    EXPECT_EQ(names(cells), "e e c d ");
    EXPECT_EQ(cells[0].Aggregate, 2);
    i.DelFieldCell(u"s");
    EXPECT_EQ(names(cells), "e c d ");
    i.GetAllFieldCell(all);
    EXPECT_EQ(all, u"s\r\nn\r\nm");
    i.ClearFieldCell();
    i.ClearFieldOrder();
    i.ClearField();
    EXPECT_TRUE(cells.empty() && orders.empty() && fields.empty());
}

// Every change of the definition clears Saved and does nothing else: no
// commit of an open editor, no repaint, no event.
TEST(DefinitionTest, ChangesOnlyClearSaved) {
    DbControl t;
    ITabulon& i = t.itf();
    const std::function<void()> changes[] = {
        [&] { i.put_ConnectionString(u"Database=x"); },
        [&] { i.put_QueryFrom(u"t"); },
        [&] { i.put_QueryWhere(u"a"); },
        [&] { i.put_QueryHaving(u"b"); },
        [&] { i.put_ReportType(3); },
        [&] { i.put_GroupType(7); },
        [&] { i.put_GroupPageBreak(true); },
        [&] { i.put_ReportLeft(4); },
        [&] { i.put_ReportTop(0); },
        [&] { i.put_AlternatingColor(0x123456); },
        [&] { i.put_ColTotal(true); },
        [&] { i.put_RowTotal(true); },
        [&] { i.AddField(u"f", u"", 0); },
        [&] { i.ChangeField(0, u"g", u""); },
        [&] { i.DelField(0); },
        [&] { i.ClearField(); },
        [&] { i.AddFieldOrder(u"f", true, 0); },
        [&] { i.ChangeFieldOrder(0, u"g", false); },
        [&] { i.DelFieldOrder(0); },
        [&] { i.ClearFieldOrder(); },
        [&] { i.AddFieldCell(u"a", u"f", 0); },
        [&] { i.ChangeFieldCell(u"none", u"f", 0); },
        [&] { i.DelFieldCell(u"none"); },
        [&] { i.ClearFieldCell(); },
    };
    t.report().InputCol = t.report().InputRow = 0;
    t.report().Editing = true;
    for (const auto& change : changes) {
        t.report().Saved = true;
        const int repaints = t.view.repaints;
        change();
        EXPECT_FALSE(t.report().Saved);
        EXPECT_EQ(t.view.repaints, repaints);
    }
    EXPECT_TRUE(t.report().Editing);
    EXPECT_EQ(t.Take(), std::vector<std::string>{});
    // The puts store as given, ReportType only 0 to 2 (and each only what
    // the report stream keeps: below).
    int32_t v = 0;
    bool b = false;
    i.get_ReportType(v);
    EXPECT_EQ(v, 0);
    i.put_ReportType(2);
    i.get_ReportType(v);
    EXPECT_EQ(v, 2);
    i.get_ReportLeft(v);
    EXPECT_EQ(v, 4);
    i.get_AlternatingColor(v);
    EXPECT_EQ(v, 0x123456);
    i.get_GroupPageBreak(b);
    EXPECT_TRUE(b);
    // Nothing changes where nothing is to change: no Saved change either.
    t.report().Saved = true;
    i.DelField(0);
    i.ChangeFieldOrder(5, u"x", true);
    i.AddFieldCell(u"a", u"", 0);
    i.ChangeFieldCell(u"a", u"", 0);
    EXPECT_TRUE(t.report().Saved);
}

// What the report stream cannot keep (GroupType in one byte, ReportLeft and
// ReportTop in two, AlternatingColor in three, a field's Column in two and
// GroupLevel in one, an alias in 255 bytes, a text in 65,535) is refused
// with E_INVALIDARG and a text, leaving the definition and Saved as they
// were; the largest value that fits is taken.
TEST(DefinitionTest, WhatTheStreamCannotKeepIsRefused) {
    const std::u16string alias255 = std::u16string(127, u'表') + u"a",
                         alias256 = std::u16string(128, u'表');
    const std::u16string text65535 = std::u16string(65535, u'x'), text65536 = text65535 + u"x";
    using Member = std::function<HRESULT(ITabulon&, bool)>;
    const struct {
        const char* what;
        Member call;  // the largest value that fits, or the smallest past it
    } cases[] = {
        {"GroupType", [](ITabulon& i, bool past) { return i.put_GroupType(past ? 256 : 255); }},
        {"GroupType<0", [](ITabulon& i, bool past) { return i.put_GroupType(past ? -1 : 0); }},
        {"ReportLeft", [](ITabulon& i, bool past) { return i.put_ReportLeft(past ? -1 : 65535); }},
        {"ReportTop", [](ITabulon& i, bool past) { return i.put_ReportTop(past ? 70000 : 65535); }},
        {"AlternatingColor",
         [](ITabulon& i, bool past) {
             return i.put_AlternatingColor(past ? -2147483624 : 0xFFFFFE);  // a system colour
         }},
        {"AlternatingColor>",
         [](ITabulon& i, bool past) { return i.put_AlternatingColor(past ? 0x1000000 : 0); }},
        {"Column",
         [](ITabulon& i, bool past) {
             return i.AddField(u"f", past ? u"65536,0,1,0,0" : u"65535,0,1,0,0", 0);
         }},
        {"GroupLevel",
         [](ITabulon& i, bool past) {
             return i.AddField(u"f", past ? u"0,0,1,256" : u"0,0,1,255", 0);
         }},
        {"ChangeField",
         [](ITabulon& i, bool past) { return i.ChangeField(0, u"f", past ? u"65536" : u"65535"); }},
        {"alias", [&](ITabulon& i,
                      bool past) { return i.AddFieldCell(past ? alias256 : alias255, u"f", 0); }},
        {"field name",
         [&](ITabulon& i, bool past) { return i.AddField(past ? text65536 : text65535, u"", 0); }},
        {"order name",
         [&](ITabulon& i, bool past) {
             return i.AddFieldOrder(past ? text65536 : text65535, true, 0);
         }},
        {"ConnectionString",
         [&](ITabulon& i, bool past) {
             return i.put_ConnectionString(past ? text65536 : text65535);
         }},
        {"QueryWhere",
         [&](ITabulon& i, bool past) { return i.put_QueryWhere(past ? text65536 : text65535); }},
    };
    auto state = [](TTabulon& r) {
        const TDatabaseSettings& d = r.Database;
        std::string s = d.ConnectionString + "|" + d.QueryWhere + "|" +
                        std::to_string(d.GroupType) + "|" + std::to_string(d.ReportLeft) + "|" +
                        std::to_string(d.ReportTop) + "|" + std::to_string(d.AlternatingColor) +
                        "|" + std::to_string(r.Saved);
        const std::vector<TDatabaseField>* lists[] = {&d.Fields, &d.FieldOrders, &r.FieldCells};
        for (const auto* list : lists)
            for (const TDatabaseField& f : *list)
                s += "|" + f.Name + "," + f.Argument + "," + std::to_string(f.Column) + "," +
                     std::to_string(f.GroupLevel);
        return s;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DbControl t;
        t.itf().AddField(u"e", u"", 0);
        t.report().Saved = true;
        const std::string before = state(t.report());
        EXPECT_EQ(c.call(t.itf(), true), E_INVALIDARG);
        EXPECT_FALSE(t.control->LastErrorText().empty());
        EXPECT_EQ(state(t.report()), before);
        EXPECT_EQ(c.call(t.itf(), false), S_OK);
        EXPECT_NE(state(t.report()), before);
    }
}

// The stream counts each list in two bytes: a list of 65,535 entries takes
// no further one.
TEST(DefinitionTest, ListsStopAtWhatTheStreamCounts) {
    DbControl t;
    ITabulon& i = t.itf();
    TTabulon& r = t.report();
    const std::function<HRESULT()> adds[] = {[&] { return i.AddField(u"f", u"", 99999); },
                                             [&] { return i.AddFieldOrder(u"f", true, 99999); },
                                             [&] { return i.AddFieldCell(u"a", u"f", 0); }};
    std::vector<TDatabaseField>* lists[] = {&r.Database.Fields, &r.Database.FieldOrders,
                                            &r.FieldCells};
    for (size_t k = 0; k < 3; ++k) {
        lists[k]->resize(65534);
        EXPECT_EQ(adds[k](), S_OK) << k;
        EXPECT_EQ(adds[k](), E_INVALIDARG) << k;
        EXPECT_EQ(lists[k]->size(), 65535u) << k;
    }
}

TEST(DefinitionTest, ClearAndNewReportResetTheDefinition) {
    DbControl t;
    t.itf().AddField(u"a", u"", 0);
    t.itf().AddFieldCell(u"x", u"a", 0);
    t.itf().put_ReportTop(5);
    t.itf().NewReport(10, 10);
    EXPECT_TRUE(t.report().Database.Fields.empty());
    EXPECT_TRUE(t.report().FieldCells.empty());
    EXPECT_EQ(t.report().Database.ReportTop, 2);
}

}  // namespace
}  // namespace tabulon
