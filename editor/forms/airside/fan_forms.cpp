// Fan forms: the variable-volume, constant-volume, on-off and zone exhaust
// fans, and the night-ventilation performance object, which names a drawn fan.
#include <string_view>

#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/formkit/form_description.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/airside/airside_forms.h"
#include "editor/model/node_class_info.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

// Fills the six members that differ from row to row; control, page, star and list keep their
// FieldSpec defaults until a helper or the caller sets them. Unit and items default to empty, so a
// choice row without check or unit passes {} twice before its items.
FieldSpec Field(std::string prop, std::string en, std::string cn, FieldCheck check,
                std::string unit = {}, std::vector<std::string> items = {}) {
    return {.prop = std::move(prop),
            .labelEn = std::move(en),
            .labelCn = std::move(cn),
            .unit = std::move(unit),
            .check = std::move(check),
            .choices = std::move(items)};
}

// Changes the control kind alone, so the items given to Field stay in the drop-down. The row is
// taken by value, and the caller's own row is not altered.
FieldSpec Combo(FieldSpec f) {
    f.control = C::Combo;
    return f;
}

// The row as a plain edit box (no items).
FieldSpec EditBox(FieldSpec f) {
    // The items go together with the control kind, so a row copied from a combo does not carry
    // "autosize" into an edit box.
    f.control = C::Edit;
    f.choices.clear();
    return f;
}

// The row without items in its list.
FieldSpec NoItems(FieldSpec f) {
    // Leaves the control kind as it is: a combo row stays a combo with an empty list, unlike after
    // EditBox.
    f.choices.clear();
    return f;
}

// The rows without exit checks.
std::vector<FieldSpec> Unchecked(std::vector<FieldSpec> rows) {
    for (FieldSpec& f : rows) f.check = {};
    return rows;
}

// Adds the rows at the end in the order given. Callers reach the rows just added through back()
// and size() - 2, so no other append may come between.
void Append(FormDescription& d, std::vector<FieldSpec> rows) {
    for (FieldSpec& f : rows) d.fields.push_back(std::move(f));
}

const std::vector<std::string> kAutosize = {"autosize"};

FormDescription Form(std::string formClass, std::string dataClass, std::string en, std::string cn,
                     std::vector<PageSpec> pages = {}) {
    return {.formClass = std::move(formClass),
            .dataClass = std::move(dataClass),
            .captionEn = std::move(en),
            .captionCn = std::move(cn),
            .pages = std::move(pages)};
}

// Source of rows for the other fan forms, which look them up by prop through RowsFrom. Renaming a
// prop here means changing those lookups as well, and a new label, unit or check carries over
// wherever a copy does not override it.
FormDescription VariableVolume() {
    FormDescription d = Form(
        "TFrmFan_Simple_VariableVolume", "DFan_Simple_VariableVolume", "Fan:VariableVolume",
        "变风量风机",
        {{"Primary Info", "基本属性"}, {"Advanced Info", "高级属性"}, {"Link Node", "连接点信息"}});
    FieldSpec name = Field("FanName", "Fan Name", "风机名称", NameCheck());
    name.star = true;
    FieldSpec schedule = Combo(Field("AvailableSchedule", "Available Schedule", "运行时间表", {}));
    schedule.list = ListOf("Schedules");
    Append(
        d,
        {name, schedule,
         Combo(Field("FanTotalEfficiency", "Fan Total Efficiency", "风机总效率", FloatRange(0, 1),
                     {}, kAutosize)),
         Combo(Field("DeltaPressure", "Delta Pressure", "压降", Float(), "Pa", kAutosize)),
         Combo(Field("MaxFlowRate", "Max Flow Rate", "最大流量", FloatMin(0), "m3/s", kAutosize)),
         Combo(Field("FanPowerMinimumFlowRateInputMethod",
                     "Fan Power Minimum Flow Rate Input Method", "风机功率最小流量输入法", {}, {},
                     {"Fraction", "FixedFlowRate"})),
         Field("FanPowerMinimumFlowFraction", "Fan Power Minimum Flow Fraction",
               "风机功率最小流量分数", FloatRange(0, 1)),
         Field("FanPowerMinimumAirFlowRate", "Fan Power Minimum Air Flow Rate",
               "风机功率最小空气流量", FloatMin(0), "m3/s"),
         Combo(Field("MotorEfficiency", "Motor Efficiency", "电机效率", {}, {}, kAutosize)),
         Combo(Field("MotorInAirstreamFraction", "Motor In Airstream Fraction",
                     "电机耗散能进入气流的比例", FloatRange(0, 1), {}, kAutosize)),
         Field("EndUseSubcategory", "End-Use Subcategory", "末端类型", Text())});
    // Adds FanCoefficient1 to FanCoefficient5. Pages count from zero, so page 1 is "Advanced
    // Info".
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        FieldSpec c =
            Combo(Field("FanCoefficient" + n, "Fan Coefficient" + n, "风机系数C" + n, Float()));
        c.page = 1;
        d.fields.push_back(std::move(c));
    }
    Append(d, {Field("FanInletNode", "Fan Inlet Node", "风机进风点", Text()),
               Field("FanOutletNode", "Fan Outlet Node", "风机出风点", Text())});
    // The node rows must still be the last two. After 11 primary rows and 5 coefficients they
    // stand at indexes 16 and 17 of 18, and page 2 is "Link Node".
    d.fields[d.fields.size() - 2].page = d.fields.back().page = 2;
    return d;
}

// Works on copies of the rows in vv, which stays unchanged. The last argument of RowsFrom is the
// page the copies get in this form, not the page they had in vv.
FormDescription ConstVolume(const FormDescription& vv) {
    FormDescription d =
        Form("TFrmFan_Simple_ConstVolume", "DFan_Simple_ConstVolume", "Fan:Simple:ConstVolume",
             "定流量普通风机", {{"Primary Info", "基本属性"}, {"Link Node", "连接点信息"}});
    Append(d, RowsFrom(vv, {"FanName", "AvailableSchedule"}, 0));
    // back() is the AvailableSchedule row at this point, which has no check in vv. This has to
    // come before the next append.
    d.fields.back().check = Text();
    const std::vector<FieldSpec> ranged =
        RowsFrom(vv, {"FanTotalEfficiency", "DeltaPressure", "MaxFlowRate"}, 0);
    // The indexes follow the order of the names asked for: 0 efficiency, 1 pressure, 2 flow. Only
    // the flow row keeps "autosize".
    Append(d, {NoItems(ranged[0]), NoItems(ranged[1]), ranged[2]});
    // The motor efficiency is checked here, and neither motor row offers "autosize".
    FieldSpec motor = NoItems(RowsFrom(vv, {"MotorEfficiency"}, 0).front());
    motor.check = FloatRange(0, 1);
    Append(d, {motor, NoItems(RowsFrom(vv, {"MotorInAirstreamFraction"}, 0).front())});
    Append(d, RowsFrom(vv, {"EndUseSubcategory"}, 0));
    // The nodes sit on page 2 in vv; without an "Advanced Info" page, "Link Node" is page 1 here.
    Append(d, RowsFrom(vv, {"FanInletNode", "FanOutletNode"}, 1));
    return d;
}

const std::vector<PageSpec> kPropertyPages = {{"Primary Property", "基本属性"},
                                              {"Link Node", "结点信息"}};

// The nodes of the on-off and zone exhaust fans: other English labels, no check.
std::vector<FieldSpec> UncheckedNodes(const FormDescription& vv) {
    // Index 0 is the inlet and 1 the outlet, as asked for. Only the English labels and the checks
    // differ from vv; props and Chinese labels stay.
    std::vector<FieldSpec> nodes = Unchecked(RowsFrom(vv, {"FanInletNode", "FanOutletNode"}, 1));
    nodes[0].labelEn = "Fan_Inlet_Node";
    nodes[1].labelEn = "Fan_Outlet_Node";
    return nodes;
}

FormDescription OnOff(const FormDescription& vv, const FormDescription& cv) {
    FormDescription d =
        Form("TFrmFan_OnOff", "DFan_OnOff", "Fan:OnOff", "启停式普通风机", kPropertyPages);
    Append(d, RowsFrom(vv, {"FanName", "AvailableSchedule"}, 0));
    // Taken from cv rather than vv because the motor efficiency has its 0 to 1 check there.
    const std::vector<FieldSpec> rows =
        RowsFrom(cv,
                 {"FanTotalEfficiency", "DeltaPressure", "MaxFlowRate", "MotorEfficiency",
                  "MotorInAirstreamFraction"},
                 0);
    // The maximum flow stays a combo with "autosize"; the other four become edit boxes and keep
    // their checks.
    Append(d, {EditBox(rows[0]), EditBox(rows[1]), rows[2], EditBox(rows[3]), EditBox(rows[4])});
    Append(d, Unchecked(RowsFrom(vv, {"EndUseSubcategory"}, 0)));
    Append(d, UncheckedNodes(vv));
    return d;
}

FormDescription ZoneExhaust(const FormDescription& vv, const FormDescription& onOff) {
    FormDescription d = Form("TFrmFan_ZoneExhaust", "DFan_ZoneExhaust", "Fan:ZoneExhaust",
                             "温区排风机", kPropertyPages);
    FieldSpec name = RowsFrom(vv, {"FanName"}, 0).front();
    // The copy gets a new prop but keeps the star and the name check of the row in vv.
    name.prop = "ExhaustFanName";
    name.labelEn = "Exhaust Fan Name";
    name.labelCn = "排风机名称";
    FieldSpec schedule = RowsFrom(vv, {"AvailableSchedule"}, 0).front();
    schedule.prop = "AvailabilitySchedule";
    schedule.labelEn = "Availability Schedule";
    FieldSpec efficiency = RowsFrom(onOff, {"FanTotalEfficiency"}, 0).front();
    efficiency.labelCn = "总的风机效率";
    Append(d, {name, schedule, efficiency});
    Append(d, RowsFrom(onOff,
                       {"DeltaPressure", "MaxFlowRate", "EndUseSubcategory", "FanInletNode",
                        "FanOutletNode"},
                       0));
    // The copies above all went to page 0, so the two node rows are moved to "Link Node" here.
    // Their names must stay last in that list.
    d.fields[d.fields.size() - 2].page = d.fields.back().page = 1;
    return d;
}

// True when the node's class is `base` or derives from it.
bool DerivesFrom(const TGraphNode& node, std::string_view base) {
    if (node.ClassName() == base) return true;
    // Climbs one base class per pass and ends when FindNodeClassInfo returns null.
    for (const NodeClassInfo* info = node.ClassInfo(); info;
         info = FindNodeClassInfo(info->Spec().base)) {
        // Compares the base's name before looking it up, so a base without class info of its own
        // still counts.
        if (info->Spec().base == base) return true;
        // A class that names itself as its base would otherwise be looked up again without end.
        if (info->Spec().base == info->Name()) break;
    }
    return false;
}

// The night-ventilation fan list: the name of every drawn fan, last drawn first.
void FillFanNames(TFormCombo& combo, const TGraphDocument* doc) {
    std::vector<std::string> names;
    // With a null document the names stay empty, and SetItems still runs with that empty list.
    if (doc) {
        for (int i = doc->Objects.Count() - 1; i >= 0; --i) {
            const auto* node = dynamic_cast<const TGraphNode*>(doc->Objects.Items(i));
            // The cast gives null for objects that are not nodes, so that test comes first.
            // Connectors and nodes without data are skipped before the name is read.
            if (node && !node->IsConnector() && node->Data() && DerivesFrom(*node, "TFan"))
                names.push_back(node->DataName());
        }
    }
    combo.SetItems(names);
}

FormDescription NightVentilation(const FormDescription& onOff) {
    auto noPage = [](FieldCheck c) {
        c.variant = CheckVariant::NoPage;
        return c;
    };
    FormDescription d =
        Form("TFrmFanPerformance_NightVentilation", "DFanPerformance_NightVentilation",
             "FanPerformance:NightVentilation", "夜间通风用风机");
    FieldSpec fan = Combo(Field("Nameofafandefinedelsewhere", "Name of a fan defined elsewhere",
                                "其它地方定义过的风机名称", noPage(Text(true))));
    fan.star = true;
    // The engine stops on two night ventilations of one fan.
    fan.check.onePerValue = true;
    d.fields.push_back(fan);
    // The other rows are the on-off fan's, their names and English labels in
    // lower case but for the first letter, without units.
    auto lowerTail = [](std::string text) {
        // Starts at 1 to keep the first capital: "MaxFlowRate" becomes "Maxflowrate", and "Max
        // Flow Rate" becomes "Max flow rate".
        for (size_t i = 1; i < text.size(); ++i)
            if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
        return text;
    };
    for (FieldSpec f : RowsFrom(onOff,
                                {"FanTotalEfficiency", "DeltaPressure", "MaxFlowRate",
                                 "MotorEfficiency", "MotorInAirstreamFraction"},
                                0)) {
        f.prop = lowerTail(f.prop);
        f.labelEn = lowerTail(f.labelEn);
        // Compares the lowered prop, so it has to follow the renaming above.
        if (f.prop == "Maxflowrate") f.labelCn = "最大风量";
        f.unit.clear();
        f.check = noPage(f.check);
        d.fields.push_back(std::move(f));
    }
    d.special = [](TPropertyForm& form) {
        auto* combo = dynamic_cast<TFormCombo*>(form.Control("Nameofafandefinedelsewhere"));
        if (!combo) return;
        const TGraphDocument* doc = form.Document();
        // Fills the list at each drop-down, so it reflects the fans drawn at that moment. The
        // handler holds plain pointers to the combo and the document, and both must outlive it.
        combo->OnDropDown = [combo, doc] { FillFanNames(*combo, doc); };
    };
    return d;
}

}  // namespace

void RegisterFanForms(FormCatalog& forms) {
    // Each description is built from earlier ones, so this order is fixed: vv, then cv, then
    // onOff, and only then the two forms that copy from onOff.
    const FormDescription vv = VariableVolume();
    const FormDescription cv = ConstVolume(vv);
    const FormDescription onOff = OnOff(vv, cv);
    forms.Add(ZoneExhaust(vv, onOff));
    forms.Add(NightVentilation(onOff));
    forms.Add(onOff);
    forms.Add(cv);
    forms.Add(vv);
}

}  // namespace plenarium::forms
