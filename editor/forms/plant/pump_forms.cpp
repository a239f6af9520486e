// Pump forms: the variable-speed, constant-speed and condensate pumps and
// the two headered pump banks.
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

using C = ControlKind;

// Rows refer to pages by their zero-based position in the form's own page list. Here 0 is the
// general page, 1 the coefficients and 2 the nodes. The constant-speed forms take entries 0 and 2,
// so their nodes are on page 1. Reordering these entries moves rows to other pages without any
// compile error.
const std::vector<PageSpec> kPumpPages = {
    {"Feild info", "属性设置"},
    {"Coefficient of Part Load Performance Curve", "部分负荷曲线系数"},
    {"Link node", "连接点信息"}};

// Adds a lower bound to an existing check and leaves its other settings alone; the flag and the
// limit are set together. AtLeast(Int(), 1) gives the pump count an integer check with a minimum
// of 1.
FieldCheck AtLeast(FieldCheck c, float min) {
    c.checkMin = true;
    c.min = min;
    return c;
}

// Takes a finished row and turns it into a combo offering the single word "autosize". The row
// arrives with its own label, unit and number check, so the caller decides those.
FieldSpec Autosize(FieldSpec f) { return Combo(std::move(f), {"autosize"}); }

// The table every other pump form takes its rows from.
FormDescription PumpVariableSpeed() {
    FormDescription d = Head("TFrmPump_VariableSpeed", "DPump_VariableSpeed", "PUMP:VARIABLE SPEED",
                             "变频水泵", kPumpPages);
    // The property names double as lookup keys: the other builders pick these rows by exact string
    // through RowsFrom, so renaming one here means changing their name lists too. A new label,
    // unit or check reaches the forms that borrow the row, unless the borrower overrides it
    // afterwards.
    Append(d,
           {
               Star(Row("PumpName", "Pump Name", "水泵名称", "", NameCheck())),
               Autosize(Row("RatedVolumetricFlowRate", "Rated Volumetric Flow Rate", "额定流量",
                            "m3/s", Float())),
               Row("RatedPumpHead", "Rated Pump Head", "额定扬程", "Pa", Float()),
               Autosize(Row("RatedPowerConsumption", "Rated Power Consumption", "额定功耗", "W",
                            Float())),
               Row("MotorEfficiency", "Motor Efficiency", "电机效率", "", FloatRange(0, 1)),
               Row("FractionOfMotorInefficienciesToFluidStream",
                   "Fraction of Motor Inefficiencies to Fluid Stream", "电机耗散能进入流体的百分比",
                   "", FloatRange(0, 1)),
               Row("MinFlowRateWhileOperatingInVariableFlowCapacity",
                   "Min Flow Rate while operating in variable flow capacity",
                   "运行在变流量时的最小流量", "m3/s", Float()),
               Sorted(Combo(Row("PumpControlType", "Pump Control Type", "水泵的控制类型", "", {}),
                            {"CONTINUOUS", "INTERMITTENT"})),
               Sorted(Combo(Row("PumpFlowRateScheduleName", "Pump Flow Rate Schedule Name",
                                "水泵流量的时间表", "", {}),
                            {}, ListOf("Schedules"))),
           });
    // Adds the rows of the coefficient page; for i = 2 the property is
    // Coefficient2OfThePartLoadPerformanceCurve. The results must stay spelled as in
    // kCoefficients, which the condensate pump and the variable-speed bank use to fetch them.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        d.fields.push_back(Row("Coefficient" + n + "OfThePartLoadPerformanceCurve",
                               "Coefficient" + n + " of the Part Load Performance Curve",
                               "部分负荷性能曲线系数C" + n, "", Float(), 1));
    }
    // Text(true) refuses an empty node name, unlike the Text() that the constant-speed pump puts
    // in its place.
    d.fields.push_back(Star(Row("InletNode", "Inlet Node", "进水点", "", Text(true), 2)));
    d.fields.push_back(Star(Row("OutletNode", "Outlet Node", "出水点", "", Text(true), 2)));
    return d;
}

// A fifth coefficient would need an entry here as well as a higher limit in the loop of
// PumpVariableSpeed, or the forms that borrow the coefficients would not get it.
const std::vector<std::string> kCoefficients = {
    "Coefficient1OfThePartLoadPerformanceCurve", "Coefficient2OfThePartLoadPerformanceCurve",
    "Coefficient3OfThePartLoadPerformanceCurve", "Coefficient4OfThePartLoadPerformanceCurve"};

// No coefficient page and no minimum flow; a pump curve and the impeller.
// The node fields keep their stars but take an empty text.
FormDescription PumpConstantSpeed(const FormDescription& vs) {
    FormDescription d = Head("TFrmPump_ConstantSpeed", "DPump_ConstantSpeed", "PUMP:CONSTANT SPEED",
                             "定频水泵", {kPumpPages[0], kPumpPages[2]});
    Append(d, RowsFrom(
                  vs,
                  {"PumpName", "RatedVolumetricFlowRate", "RatedPumpHead", "RatedPowerConsumption",
                   "MotorEfficiency", "FractionOfMotorInefficienciesToFluidStream",
                   "PumpControlType", "PumpFlowRateScheduleName"},
                  0));
    // Eight rows are in the form at this point, so size() - 2 is index 6, PumpControlType. The
    // line must run before the next Append and depends on that name staying second from last in
    // the list above. It edits this form's copy, so the variable-speed form still sorts its list.
    d.fields[d.fields.size() - 2].sorted = false;  // its control types keep their order
    Append(
        d,
        {Sorted(Combo(Row("PumpCurveName", "Pump Curve Name", "曲线名称", "", {}), {}, CurvesOf())),
         Row("ImpellerDiameter", "Impeller Diameter", "叶轮直径", "m", Float()),
         Row("RotationalSpeed", "Rotational Speed", "旋转速度", "rev/min", Float())});
    // These rows sit on page 2 of the variable-speed form but go to page 1 here, because this form
    // has two pages. The loop variable is a copy, so its check can be replaced before it is moved
    // into the form.
    for (FieldSpec f : RowsFrom(vs, {"InletNode", "OutletNode"}, 1)) {
        f.check = Text();
        d.fields.push_back(std::move(f));
    }
    return d;
}

// The variable-speed rows without minimum flow and control type; its flows,
// head and power refuse negative values. Its buttons keep their Chinese
// captions in both languages.
FormDescription PumpCondensate(const FormDescription& vs) {
    FormDescription d =
        Head("TFrmPump_Condensate", "DPump_Condensate", "Pump:VariableSpeed:Condensate", "冷凝水泵",
             {{"Primary info", "基本属性"}, {"Curve Coff", "曲线系数"}, {"Link Node", "结点属性"}});
    d.okCaption = {"", "确定"};
    d.cancelCaption = {"", "取消"};
    Append(d, RowsFrom(vs,
                       {"PumpName", "RatedVolumetricFlowRate", "RatedPumpHead",
                        "RatedPowerConsumption", "MotorEfficiency",
                        "FractionOfMotorInefficienciesToFluidStream", "PumpFlowRateScheduleName"},
                       0));
    // Fixed indexes follow the name list above: 0 is the pump name, 1 the flow, 2 the head, 3 the
    // power. A name inserted earlier in that list would shift these captions, and the checks
    // below, onto other rows.
    d.fields[0].labelEn = "Name";
    d.fields[1].labelEn = "Rated Flow Rate";
    // The borrowed Float() has no lower bound, so it is replaced by a check with a minimum of 0.
    // Nothing else in the rows changes, and flow and power keep their autosize item.
    for (int i = 1; i <= 3; ++i) d.fields[i].check = FloatMin(0);
    Append(d, RowsFrom(vs, kCoefficients, 1));
    Append(d, RowsFrom(vs, {"InletNode", "OutletNode"}, 2));
    // Seven general rows, four coefficients and two nodes make 13, so size() - 2 is index 11, the
    // inlet, and back() is the outlet. The new captions must therefore be set after the nodes are
    // appended.
    d.fields[d.fields.size() - 2].labelEn = "Inlet Node Name";
    d.fields[d.fields.size() - 2].labelCn = "进水点名称";
    d.fields.back().labelEn = "Outlet Node Name";
    d.fields.back().labelCn = "出水点名称";
    return d;
}

// The bank of variable-speed pumps. Its motor efficiency check runs even
// when the focus goes to Cancel, switches no page and names the field by
// its Chinese caption in both languages.
FormDescription BankVariableSpeed(const FormDescription& vs) {
    FormDescription d =
        Head("TFrmHeaderedPumps_Simple_VariableSpeed", "DHeaderedPumps_Simple_VariableSpeed",
             "Headered Pumps: Simple: Variable Speed", "普通变频并联泵", kPumpPages);
    Append(d, RowsFrom(vs, {"PumpName"}, 0));
    // The bank's total flow and power have property names of their own, so they are new rows and
    // not borrowed ones. The appends run in field order, which is why the pump head is borrowed
    // between them in a separate call.
    Append(d, {Autosize(Row("TotalRatedVolumetricFlowRatePumpBank",
                            "Total Rated Volumetric Flow Rate Pump Bank", "泵组的额定流量", "m3/s",
                            Float())),
               // The engine shares the bank's flow among its pumps: an empty
               // count or 0 stops it.
               Star(Row("NumberOfPumpsInBank", "Number of Pumps in Bank", "泵的台数", "",
                        Required(AtLeast(Int(), 1)))),
               Combo(Row("FlowSequencingControlScheme", "Flow Sequencing Control Scheme",
                         "流量连续性控制策略", "", Text()),
                     {"SEQUENTIAL"})});
    Append(d, RowsFrom(vs, {"RatedPumpHead"}, 0));
    Append(d, {Autosize(Row("RatedPowerConsumptionOfThePumpBank", "Rated Power Consumption",
                            "泵组的额定功耗", "W", Float()))});
    Append(d, RowsFrom(vs, {"MotorEfficiency", "FractionOfMotorInefficienciesToFluidStream"}, 0));
    // At this point the second row from the end is MotorEfficiency. Once the minimum flow row
    // below is pushed, the same index would hit the motor inefficiency fraction instead.
    d.fields[d.fields.size() - 2].check = Legacy(FloatRange(0, 1), "电机效率");
    d.fields.push_back(Row("MinFlowRateAsAFractionOfNominalFlow",
                           "Min Flow Rate as a fraction  of nominal flow",
                           "最小流量与名义流量的比值", "", Float()));
    Append(d, RowsFrom(vs, {"PumpControlType", "PumpFlowRateScheduleName"}, 0));
    // Second from the end is now PumpControlType. BankConstantSpeed borrows this row from the
    // finished bank and so gets the unsorted list without a line of its own.
    d.fields[d.fields.size() - 2].sorted = false;
    Append(d, RowsFrom(vs, kCoefficients, 1));
    Append(d, RowsFrom(vs, {"InletNode", "OutletNode"}, 2));
    return d;
}

// The bank of constant-speed pumps: a simple-style flow combo, its power
// under the published name RatedPowerConsumption, the standard motor check.
FormDescription BankConstantSpeed(const FormDescription& vs, const FormDescription& bank) {
    FormDescription d = Head(
        "TFrmHeaderedPumps_Simple_ConstantSpeed", "DHeaderedPumps_Simple_ConstantSpeed",
        "Headered Pumps: Simple: Constant Speed", "普通定频并联泵", {kPumpPages[0], kPumpPages[2]});
    Append(d, RowsFrom(bank,
                       {"PumpName", "TotalRatedVolumetricFlowRatePumpBank", "NumberOfPumpsInBank",
                        "FlowSequencingControlScheme", "RatedPumpHead",
                        "RatedPowerConsumptionOfThePumpBank"},
                       0));
    // Index 1 is the bank's total flow. The control kind changes while the autosize item and the
    // number check stay as borrowed.
    d.fields[1].control = C::SimpleCombo;
    // The row has to be fetched under the bank's property name and renamed afterwards. Since
    // back() finds it, the rename must come before the next Append.
    d.fields.back().prop = "RatedPowerConsumption";
    // Motor efficiency comes from the single pump because the bank's copy carries the Legacy
    // check, while vs still holds the plain range of 0 to 1.
    Append(d, RowsFrom(vs, {"MotorEfficiency"}, 0));
    Append(d, RowsFrom(bank,
                       {"FractionOfMotorInefficienciesToFluidStream", "PumpControlType",
                        "PumpFlowRateScheduleName"},
                       0));
    Append(d, RowsFrom(bank, {"InletNode", "OutletNode"}, 1));
    return d;
}

}  // namespace

void RegisterPumpForms(FormCatalog& forms) {
    // The variable-speed pump must be built first and its bank second, because the other builders
    // copy rows out of them. The page and coefficient lists are namespace-scope vectors filled at
    // start-up, so this function must not be called from a static initialiser in another source
    // file.
    const FormDescription vs = PumpVariableSpeed();
    const FormDescription bank = BankVariableSpeed(vs);
    forms.Add(PumpConstantSpeed(vs));
    forms.Add(PumpCondensate(vs));
    forms.Add(BankConstantSpeed(vs, bank));
    forms.Add(bank);
    forms.Add(vs);
}

}  // namespace plenarium::forms
