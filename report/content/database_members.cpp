// The interface members of the database report: the definition's lists and
// settings, the statement, the run and the wizard. A member that changes
// the definition only clears Saved: no commit of the editor, no repaint,
// no event.
#include <algorithm>

#include "report/content/database/database_text.h"
#include "report/content/database_dialogs.h"
#include "report/content/database_query.h"
#include "report/grid/member_support.h"
#include "report/grid/tabulon_control.h"

namespace tabulon {

using platform::com::E_INVALIDARG;
using platform::com::HRESULT;
using platform::com::S_OK;

namespace {

HRESULT Unsave(TTabulon& r, FunctionRef<void()> change) {
    return r.Change(change, TTabulon::csUnsave);
}

HRESULT GetText(std::u16string& value, const std::string& gbk) {
    value = GbkToWide(gbk);
    return S_OK;
}

// Texts the report stream keeps with a two-byte length (aliases with one);
// a longer one is refused, never cut on save.
std::string Text(const std::u16string& value, const char* what) {
    return StreamText(value, kMaxTextBytes, what);
}
std::string AliasText(const std::u16string& value) {
    return StreamText(value, kMaxShortTextBytes, "别名");
}

HRESULT PutText(TTabulon& r, std::string& field, const std::u16string& value, const char* what) {
    std::string text = Text(value, what);
    return Unsave(r, [&] { field = std::move(text); });
}

template <class T, class U>
HRESULT Put(TTabulon& r, T& field, U value) {
    return Unsave(r, [&] { field = static_cast<T>(value); });
}

// The insert position of an index: 0 when negative, the end when past it.
size_t InsertAt(const std::vector<TDatabaseField>& list, int32_t index) {
    return static_cast<size_t>(std::clamp<int64_t>(index, 0, int64_t(list.size())));
}

// A list the report stream counts in two bytes takes no more entries.
void CheckRoom(const std::vector<TDatabaseField>& list) {
    CheckRange(static_cast<int64_t>(list.size()) + 1, 0, 65535, "列表项数");
}

bool InList(const std::vector<TDatabaseField>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

HRESULT DeleteAt(TTabulon& r, std::vector<TDatabaseField>& list, int32_t index) {
    if (!InList(list, index)) return S_OK;
    return Unsave(r, [&] { list.erase(list.begin() + index); });
}

HRESULT Clear(TTabulon& r, std::vector<TDatabaseField>& list) {
    return Unsave(r, [&] { list.clear(); });
}

// The list's names (aliases with `aliases`) joined by CR LF.
HRESULT JoinNames(std::u16string& value, const std::vector<TDatabaseField>& list,
                  bool aliases = false) {
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i)
        joined += (i ? "\r\n" : "") + (aliases ? list[i].Argument : list[i].Name);
    return GetText(value, joined);
}

// The attribute text applied to a field; the aggregate is recomputed only
// from all five parts. A number too large for 32 bits fails the call.
TFieldAttribute ParseAttribute(const std::u16string& text) {
    TFieldAttribute a;
    if (!ParseFieldAttribute(WideToGbk(text), a))
        throw TabulonError(E_INVALIDARG, "字段属性中的数字超出范围");
    if (a.Column) CheckRange(*a.Column, 0, kMaxFieldColumn, "字段的列");
    if (a.GroupLevel) CheckRange(*a.GroupLevel, 0, kMaxGroupLevel, "字段的分组级别");
    return a;
}
void ApplyAttribute(TDatabaseField& f, const TFieldAttribute& a) {
    if (a.Column) f.Column = *a.Column;
    if (a.AutoWidth) f.AutoWidth = 1;
    f.Visible = a.Visible;
    if (a.GroupLevel) f.GroupLevel = *a.GroupLevel;
    if (a.Total) f.Total = true;
    if (a.Parts == 5) f.Aggregate = AggregateCodeOf(f.Name);
}

// Alias functions 0 sum, 1 avg, 2 count and the aggregates they stand for.
uint8_t AggregateOfFunction(int32_t function) {
    return function == 0 ? 1 : function == 1 ? 2 : function == 2 ? 5 : 0;
}
int32_t FunctionOfAggregate(uint8_t aggregate) {
    return aggregate == 1 ? 0 : aggregate == 2 ? 1 : aggregate == 5 ? 2 : -1;
}

}  // namespace

// ---- Query fields ----

HRESULT TabulonControl::Impl_AddField(const std::u16string& aFieldName,
                                      const std::u16string& aFieldAttribute, int32_t aFieldIndex) {
    if (aFieldName.empty()) return S_OK;
    TTabulon& r = *report_;
    CheckRoom(r.Database.Fields);
    TDatabaseField f;
    f.Name = Text(aFieldName, "字段名");
    ApplyAttribute(f, ParseAttribute(aFieldAttribute));
    return Unsave(r, [&] {
        std::vector<TDatabaseField>& list = r.Database.Fields;
        list.insert(list.begin() + InsertAt(list, aFieldIndex), std::move(f));
    });
}
HRESULT TabulonControl::Impl_DelField(int32_t aFieldIndex) {
    return DeleteAt(*report_, report_->Database.Fields, aFieldIndex);
}
HRESULT TabulonControl::Impl_ChangeField(int32_t aFieldIndex, const std::u16string& aFieldName,
                                         const std::u16string& aFieldAttribute) {
    TTabulon& r = *report_;
    if (!InList(r.Database.Fields, aFieldIndex) || aFieldName.empty()) return S_OK;
    TDatabaseField f = r.Database.Fields[aFieldIndex];
    f.Name = Text(aFieldName, "字段名");
    f.Column = f.AutoWidth = f.GroupLevel = 0;
    f.Visible = true;
    f.Total = false;
    ApplyAttribute(f, ParseAttribute(aFieldAttribute));
    return Unsave(r, [&] { r.Database.Fields[aFieldIndex] = std::move(f); });
}
HRESULT TabulonControl::Impl_GetField(int32_t aFieldIndex, std::u16string& FieldName,
                                      std::u16string& FieldAttribute) {
    FieldName.clear();
    FieldAttribute.clear();
    const std::vector<TDatabaseField>& list = report_->Database.Fields;
    if (!InList(list, aFieldIndex)) return S_OK;
    const TDatabaseField& f = list[aFieldIndex];
    FieldName = GbkToWide(f.Name);
    FieldAttribute =
        platform::com::Utf8ToUtf16(std::to_string(f.AutoWidth) + (f.Visible ? ",1," : ",0,") +
                                   std::to_string(f.GroupLevel) + (f.Total ? ",1" : ",0"));
    return S_OK;
}
HRESULT TabulonControl::Impl_GetAllField(std::u16string& Value) {
    return JoinNames(Value, report_->Database.Fields);
}
HRESULT TabulonControl::Impl_ClearField() { return Clear(*report_, report_->Database.Fields); }

// ---- Sort orders ----

HRESULT TabulonControl::Impl_AddFieldOrder(const std::u16string& aFieldName, bool aFieldOrder,
                                           int32_t aFieldIndex) {
    if (aFieldName.empty()) return S_OK;
    TTabulon& r = *report_;
    CheckRoom(r.Database.FieldOrders);
    TDatabaseField f;
    f.Name = Text(aFieldName, "字段名");
    f.Ascending = aFieldOrder;
    return Unsave(r, [&] {
        std::vector<TDatabaseField>& list = r.Database.FieldOrders;
        list.insert(list.begin() + InsertAt(list, aFieldIndex), std::move(f));
    });
}
HRESULT TabulonControl::Impl_DelFieldOrder(int32_t aFieldIndex) {
    return DeleteAt(*report_, report_->Database.FieldOrders, aFieldIndex);
}
HRESULT TabulonControl::Impl_ChangeFieldOrder(int32_t aFieldIndex, const std::u16string& aFieldName,
                                              bool aFieldOrder) {
    TTabulon& r = *report_;
    if (!InList(r.Database.FieldOrders, aFieldIndex) || aFieldName.empty()) return S_OK;
    std::string name = Text(aFieldName, "字段名");
    return Unsave(r, [&] {
        TDatabaseField& f = r.Database.FieldOrders[aFieldIndex];
        f.Name = std::move(name);
        f.Ascending = aFieldOrder;
    });
}
HRESULT TabulonControl::Impl_GetFeildOrder(int32_t aFieldIndex, std::u16string& FieldName,
                                           bool& FieldOrder) {
    FieldName.clear();
    FieldOrder = true;
    const std::vector<TDatabaseField>& list = report_->Database.FieldOrders;
    if (!InList(list, aFieldIndex)) return S_OK;
    FieldName = GbkToWide(list[aFieldIndex].Name);
    FieldOrder = list[aFieldIndex].Ascending;
    return S_OK;
}
HRESULT TabulonControl::Impl_GetAllFieldOrder(std::u16string& Value) {
    return JoinNames(Value, report_->Database.FieldOrders);
}
HRESULT TabulonControl::Impl_ClearFieldOrder() {
    return Clear(*report_, report_->Database.FieldOrders);
}

// ---- Alias bindings ----

HRESULT TabulonControl::Impl_AddFieldCell(const std::u16string& aAlias,
                                          const std::u16string& aFieldName,
                                          int32_t aFieldFunction) {
    if (aAlias.empty() || aFieldName.empty()) return S_OK;
    TTabulon& r = *report_;
    CheckRoom(r.FieldCells);
    TDatabaseField f;
    f.Argument = AliasText(aAlias);
    f.Name = Text(aFieldName, "字段名");
    f.Aggregate = AggregateOfFunction(aFieldFunction);
    return Unsave(r, [&] { r.FieldCells.push_back(std::move(f)); });
}
HRESULT TabulonControl::Impl_DelFieldCell(const std::u16string& aAlias) {
    TTabulon& r = *report_;
    const std::string alias = WideToGbk(aAlias);
    return Unsave(r, [&] {
        const auto at = std::find_if(r.FieldCells.begin(), r.FieldCells.end(),
                                     [&](const TDatabaseField& f) { return f.Argument == alias; });
        if (at != r.FieldCells.end()) r.FieldCells.erase(at);
    });
}
HRESULT TabulonControl::Impl_ChangeFieldCell(const std::u16string& aAlias,
                                             const std::u16string& aFieldName,
                                             int32_t aFieldFunction) {
    if (aAlias.empty() || aFieldName.empty()) return S_OK;
    TTabulon& r = *report_;
    const std::string alias = WideToGbk(aAlias), name = Text(aFieldName, "字段名");
    return Unsave(r, [&] {
        for (TDatabaseField& f : r.FieldCells)
            if (f.Argument == alias) {
                f.Name = name;
                f.Aggregate = AggregateOfFunction(aFieldFunction);
            }
    });
}
HRESULT TabulonControl::Impl_GetFieldCell(const std::u16string& aAlias, std::u16string& FieldName,
                                          int32_t& FieldFunction) {
    FieldName.clear();
    FieldFunction = -1;
    const std::string alias = WideToGbk(aAlias);
    for (const TDatabaseField& f : report_->FieldCells)
        if (f.Argument == alias) {
            FieldName = GbkToWide(f.Name);
            FieldFunction = FunctionOfAggregate(f.Aggregate);
            break;
        }
    return S_OK;
}
HRESULT TabulonControl::Impl_GetAllFieldCell(std::u16string& Value) {
    return JoinNames(Value, report_->FieldCells, true);
}
HRESULT TabulonControl::Impl_ClearFieldCell() { return Clear(*report_, report_->FieldCells); }

// ---- Settings ----

HRESULT TabulonControl::Impl_get_ConnectionString(std::u16string& Value) {
    return GetText(Value, report_->Database.ConnectionString);
}
HRESULT TabulonControl::Impl_put_ConnectionString(const std::u16string& Value) {
    return PutText(*report_, report_->Database.ConnectionString, Value, "连接字符串");
}
HRESULT TabulonControl::Impl_get_QueryFrom(std::u16string& Value) {
    return GetText(Value, report_->Database.QueryFrom);
}
HRESULT TabulonControl::Impl_put_QueryFrom(const std::u16string& Value) {
    return PutText(*report_, report_->Database.QueryFrom, Value, "查询的表");
}
HRESULT TabulonControl::Impl_get_QueryWhere(std::u16string& Value) {
    return GetText(Value, report_->Database.QueryWhere);
}
HRESULT TabulonControl::Impl_put_QueryWhere(const std::u16string& Value) {
    return PutText(*report_, report_->Database.QueryWhere, Value, "查询条件");
}
HRESULT TabulonControl::Impl_get_QueryHaving(std::u16string& Value) {
    return GetText(Value, report_->Database.QueryHaving);
}
HRESULT TabulonControl::Impl_put_QueryHaving(const std::u16string& Value) {
    return PutText(*report_, report_->Database.QueryHaving, Value, "分组条件");
}
HRESULT TabulonControl::Impl_get_ReportType(int32_t& Value) {
    return Read(Value, report_->Database.ReportType);
}
HRESULT TabulonControl::Impl_put_ReportType(int32_t Value) {
    TTabulon& r = *report_;
    return Unsave(r, [&] {
        if (Value >= 0 && Value <= 2) r.Database.ReportType = Value;
    });
}
HRESULT TabulonControl::Impl_get_GroupType(int32_t& Value) {
    return Read(Value, report_->Database.GroupType);
}
HRESULT TabulonControl::Impl_put_GroupType(int32_t Value) {
    CheckRange(Value, 0, kMaxGroupType, "分组方式");
    return Put(*report_, report_->Database.GroupType, Value);
}
HRESULT TabulonControl::Impl_get_GroupPageBreak(bool& Value) {
    return Read(Value, report_->Database.GroupPageBreak);
}
HRESULT TabulonControl::Impl_put_GroupPageBreak(bool Value) {
    return Put(*report_, report_->Database.GroupPageBreak, Value);
}
HRESULT TabulonControl::Impl_get_ReportLeft(int32_t& Value) {
    return Read(Value, report_->Database.ReportLeft);
}
HRESULT TabulonControl::Impl_put_ReportLeft(int32_t Value) {
    CheckRange(Value, 0, kMaxReportOrigin, "报表起始列");
    return Put(*report_, report_->Database.ReportLeft, Value);
}
HRESULT TabulonControl::Impl_get_ReportTop(int32_t& Value) {
    return Read(Value, report_->Database.ReportTop);
}
HRESULT TabulonControl::Impl_put_ReportTop(int32_t Value) {
    CheckRange(Value, 0, kMaxReportOrigin, "报表起始行");
    return Put(*report_, report_->Database.ReportTop, Value);
}
HRESULT TabulonControl::Impl_get_AlternatingColor(int32_t& Value) {
    return Read(Value, report_->Database.AlternatingColor);
}
HRESULT TabulonControl::Impl_put_AlternatingColor(int32_t Value) {
    // Three bytes: no system colour.
    CheckRange(Value, 0, 0xFFFFFF, "交替行颜色");
    return Put(*report_, report_->Database.AlternatingColor, static_cast<uint32_t>(Value));
}
HRESULT TabulonControl::Impl_get_ColTotal(bool& Value) {
    return Read(Value, report_->Database.ColTotal);
}
HRESULT TabulonControl::Impl_put_ColTotal(bool Value) {
    return Put(*report_, report_->Database.ColTotal, Value);
}
HRESULT TabulonControl::Impl_get_RowTotal(bool& Value) {
    return Read(Value, report_->Database.RowTotal);
}
HRESULT TabulonControl::Impl_put_RowTotal(bool Value) {
    return Put(*report_, report_->Database.RowTotal, Value);
}

// ---- Statement, run, wizard ----

HRESULT TabulonControl::Impl_GetSqlText(std::u16string& Value) {
    return GetText(Value, tabulon::GetSqlText(report_->Database));
}
HRESULT TabulonControl::Impl_OpenQuery() {
    // A connection or statement that failed, told through OnError already.
    if (std::optional<std::string> failure = tabulon::OpenQuery(*report_))
        throw TabulonError(platform::com::E_FAIL, *failure);
    return S_OK;
}
HRESULT TabulonControl::Impl_OpenDatabaseGuide() {
    TTabulon& r = *report_;
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    if (RunDatabaseGuide(r)) r.Saved = false;
    return S_OK;
}

}  // namespace tabulon
