// Solar collector and rain water forms: the flat-plate collector with its
// performance page, and the Chinese-only forms of the performance object
// alone, the unglazed transpired collectors and the rain water collector.
#include "editor/forms/plant/plant_forms.h"

namespace plenarium::forms {

namespace {

// The buttons these five forms show in both languages.
const PageSpec kOk = {"", "确定"};
const PageSpec kCancel = {"", "取消"};

// Shared by FlatPlate and Parameters, like the correlation types below, so one edit changes the
// choices in both forms.
const std::vector<std::string> kTestFluids = {"WATER"};
const std::vector<std::string> kCorrelationTypes = {"INLET", "AVERAGE", "OUTLET"};

// A Chinese-only form: legacy captions and checks.
FormDescription ChineseHead(std::string formClass, std::string dataClass, std::string cn,
                            std::vector<std::string> pages) {
    // Head gets an empty object type and no pages. The pages are added one by one because a
    // caption has to be wrapped in a PageSpec whose English half is empty. Their order fixes the
    // zero-based page numbers that the rows use. The vector is a by-value parameter, so moving its
    // strings out leaves the caller's copy intact.
    FormDescription d = Head(std::move(formClass), std::move(dataClass), {}, std::move(cn));
    for (std::string& p : pages) d.pages.push_back({{}, std::move(p)});
    // Setting the flag here covers the four builders that start from ChineseHead. FlatPlate calls
    // Head directly and does not set it.
    d.legacy = true;
    return d;
}

// A Chinese-only combo that takes typed text and offers nothing.
FieldSpec Typed(std::string prop, std::string cn, int page = 0, FieldCheck check = {}) {
    // Mind the argument order: Typed takes the page before the check, ChineseRow the check before
    // the page. A caller that wants a check on the first page must therefore write out the 0, as
    // the StorageTank row does. The last pair of braces is the empty item list.
    return Combo(ChineseRow(std::move(prop), std::move(cn), {}, std::move(check), page), {});
}

// `prop`1 .. `prop`<count>, typed combos labelled `cn`1 .. `cn`<count>.
std::vector<FieldSpec> TypedSeries(const std::string& prop, const std::string& cn, int count,
                                   int page) {
    std::vector<FieldSpec> rows;
    // Numbering starts at 1 and includes count: "SurfaceName" with a count of 9 gives SurfaceName1
    // to SurfaceName9, with captions numbered alike and the same page for the whole series. A
    // count of 0 gives an empty list.
    for (int i = 1; i <= count; ++i)
        rows.push_back(Typed(prop + std::to_string(i), cn + std::to_string(i), page));
    return rows;
}

// The collector and, on its second page, its performance object, whose name
// the disabled performance name on page one follows.
FormDescription FlatPlate() {
    FormDescription d = Head("TFrmSolarCollector_FlatPlate", "DSolarCollector_FlatPlate",
                             "SolarCollector:FlatPlate:Water", "平板式太阳能集热器",
                             {{"Primary Info", "基本属性"}, {"Performance Info", "表现参数"}});
    d.okCaption = kOk;
    d.cancelCaption = kCancel;
    // The row has no check of its own, since the user cannot type into it. The text it shows is
    // checked where it is entered, by the NameCheck of the name row on the second page.
    FieldSpec performanceName = Star(Row("SolarCollectorPerformanceName",
                                         "Solar Collector Performance Name", "参数名称", "", {}));
    performanceName.control = ControlKind::Disabled;
    // The second argument of Mirror must be the exact property name of the disabled row above;
    // renaming that property means changing both strings. Both Name and SystemName carry the
    // caption "Name", but they are different properties on different pages: the collector is
    // SystemName, its performance object Name.
    const FieldSpec name = Mirror(Star(Row("Name", "Name", "名称", "", NameCheck(), 1)),
                                  "SolarCollectorPerformanceName");
    // The first six rows fall on page 0, through the default page. From `name` on they are on page
    // 1, and a row added there must pass the 1 itself. The modifier coefficients are numbered 2
    // and 3 in the property names but C1 and C2 in the Chinese captions, so tell them apart by
    // property.
    Append(d,
           {
               Star(Row("SystemName", "Name", "名称", "", NameCheck())),
               performanceName,
               Star(Combo(Row("SurfaceName", "Surface Name", "表面名称", "", Text(true)), {},
                          Picker(ListSource::Surfaces))),
               NonNegative("MaximumVolumetricFlowRate", "Maximum Volumetric Flow Rate", "最大流量",
                           "m3/s"),
               RequiredNode("InletNode", "Inlet Node", "进口点"),
               RequiredNode("OutletNode", "Outlet Node", "出口点"),
               name,
               NonNegative("GrossArea", "Gross Area", "总面积", "m2", 1),
               Combo(Row("TestFluid", "Test Fluid", "测试流体", "", {}, 1), kTestFluids),
               Star(Row("TestVolumetricFlowRate", "Test Flow Rate", "测试流量", "m3/s",
                        Required(FloatMin(0)), 1)),
               Star(Combo(Row("TestCorrelationType", "Test Correlation Type", "测试相关类型", "",
                              Text(true), 1),
                          kCorrelationTypes)),
               Star(Row("Coefficient1OfEfficiencyEquation", "Coefficient 1 of Efficiency Equation",
                        "效率方程系数C1", "dimensionless", Required(Float()), 1)),
               Star(Row("Coefficient2OfEfficiencyEquation", "Coefficient 2 of Efficiency Equation",
                        "效率方程系数C2", "W/m2-K", Required(Float()), 1)),
               Row("Coefficient3OfEfficiencyEquation", "Coefficient 3 of Efficiency Equation",
                   "效率方程系数C3", "W/m2-K", Float(), 1),
               Row("Coefficient2OfIncidentAngleModifier",
                   "Coefficient 2 of Incident Angle Modifier", "入射角修正系数C1", "", Float(), 1),
               Row("Coefficient3OfIncidentAngleModifier",
                   "Coefficient 3 of Incident Angle Modifier", "入射角修正系数C2", "", Float(), 1),
           });
    return d;
}

// The performance object alone; it opens on its second page.
FormDescription Parameters() {
    FormDescription d =
        ChineseHead("TFrmSolarCollectorParameters_FlatPlate", "DSolarCollectorParameters_FlatPlate",
                    "平板式太阳能集热器（参数）", {"基本属性", "高级属性"});
    // Page numbers are zero-based, so this is the page with the efficiency and modifier
    // coefficients, not the one with the name and test data.
    d.openPage = 1;
    // The properties match those on the second page of FlatPlate, but the rows are written out
    // again because captions and checks differ. Here the third efficiency coefficient and both
    // modifier coefficients have no check, while FlatPlate checks them as numbers. A new or
    // renamed property has to be entered in both builders.
    Append(d, {
                  ChineseRow("Name", "名称", "", LegacyName("名称不能为空")),
                  ChineseRow("GrossArea", "总面积", "m2", FloatMin(0)),
                  Combo(ChineseRow("TestFluid", "测试流体", "", {}), kTestFluids),
                  ChineseRow("TestVolumetricFlowRate", "测试流量", "m3/s", Required(FloatMin(0))),
                  Combo(ChineseRow("TestCorrelationType", "测试相关类型", "",
                                   LegacyName("测试相关类型不能为空")),
                        kCorrelationTypes),
                  ChineseRow("Coefficient1OfEfficiencyEquation", "效率方程系数C1", "",
                             Required(Float()), 1),
                  ChineseRow("Coefficient2OfEfficiencyEquation", "效率方程系数C2", "W/m2-K",
                             Required(Float()), 1),
                  ChineseRow("Coefficient3OfEfficiencyEquation", "效率方程系数C3", "W/m2-K", {}, 1),
                  ChineseRow("Coefficient2OfIncidentAngleModifier", "入射角修正系数C1", "", {}, 1),
                  ChineseRow("Coefficient3OfIncidentAngleModifier", "入射角修正系数C2", "", {}, 1),
              });
    return d;
}

FormDescription UnglazedTranspired() {
    // Five pages, used as 0 to 4: three of parameters, then page 3 for the surfaces and page 4 for
    // the nodes.
    FormDescription d = ChineseHead(
        "TFrmSolarCollector_UnglazedTranspired", "DSolarCollector_UnglazedTranspired",
        "蒸发式太阳能集热器", {"基本属性1", "基本属性2", "基本属性3", "基本属性4", "连接点信息"});
    // Neither check is wrapped in Required. `length` sets a lower bound of 0 and no upper one;
    // `fraction` also stops at 1 and serves emissivity and absorptivity.
    const FieldCheck length = FloatMin(0);
    const FieldCheck fraction = FloatRange(0, 1);
    // Limits that are not plain lengths or fractions are given in place. The ratio of actual to
    // projected area runs from 1 to 2, since a surface cannot be smaller than its own projection.
    // The thickness is entered in metres, so 0.0005 to 0.007 means 0.5 mm to 7 mm. Of the two
    // opening coefficients Cd must be filled in, while Cv has no check.
    Append(
        d,
        {
            ChineseRow("Name", "名称", "", LegacyName("名称不能为空")),
            Typed("OtherSideConditionsModelObjectName", "附着表面的反面工况模型"),
            ScheduleList(ChineseRow("AvailabilitySchedule", "运行时间表", "",
                                    LegacyName("运行时间表不能为空"))),
            ChineseRow("FreeHeatingSetpointScheduleName", "免费供热设定值时间表", "C", {}),
            ChineseRow("DiameterOfPerforationsInCollector", "收集板的孔直径", "m", length),
            ChineseRow("PitchDistanceBetweenPerforationsInCollector", "孔间距", "m", length),
            ChineseRow("ThermalEmissivityOfCollectorSurface", "收集板的热发射率", "", fraction, 1),
            ChineseRow("SolarAbsorbtivityOfCollectorSurface", "收集板的太阳能吸收率", "", fraction,
                       1),
            ChineseRow("EffectiveOverallHeightOfCollector", "收集板的有效总高度", "", length, 1),
            ChineseRow("EffectiveGapThicknessOfPlenumBehindCollector",
                       "太阳能集热板后空间的有效厚度", "m", length, 1),
            ChineseRow("EffectiveCrossSectionAreaOfPlenumBehindCollector",
                       "太阳能集热板后空间的有效截面级", "m2", {}, 1),
            Combo(ChineseRow("HoleLayoutPatternForPitch", "孔洞的布局方式", "", {}, 1),
                  {"Triangle", "Square"}),
            // The engine's keys in place of "Kutscher 1994" and "Van Decker Hollands
            // Brunger 2001".
            Combo(ChineseRow("HeatExchangeEffectivenessCorrelation", "换热效率的相关性", "", {}, 2),
                  {"Kutscher1994", "VanDeckerHollandsBrunger2001"}),
            ChineseRow("RatioOfActualCollectorSurfaceAreaToProjectedSurfaceArea",
                       "实际收集面积与投影面积的比值", "", FloatRange(1, 2), 2),
            Combo(ChineseRow("RoughnessOfCollector", "集热板的粗糙度", "", {}, 2),
                  {"VeryRough", "Rough", "MediumRough", "MediumSmooth", "Smooth", "VerySmooth"}),
            ChineseRow("CollectorThickness", "集热板的厚度", "m", FloatRange(0.0005f, 0.007f), 2),
            ChineseRow("CvEffectivenessForPerforationsWithRespectToWind", "考虑风影响的孔洞系数",
                       "", {}, 2),
            ChineseRow("CdDischargeCoefficientForOpenings", "考虑浮升气流影响的开口置换系数", "",
                       Required(Float()), 2),
        });
    // Nine separate numbered properties, not one list; their captions run from 表面名称1 to 表面名称9.
    Append(d, TypedSeries("SurfaceName", "表面名称", 9, 3));
    Append(d, {
                  ChineseRow("InletNode", "进口点", "", {}, 4),
                  ChineseRow("OutletNode", "出口点", "", {}, 4),
                  ChineseRow("SetpointNode", "设定点", "", {}, 4),
                  ChineseRow("ZoneNode", "分区点", "", {}, 4),
              });
    return d;
}

// One page per outdoor-air system, each with its inlet, outlet, control and
// zone node.
FormDescription MultiSystem() {
    std::vector<std::string> pages;
    // The number of pages must equal the number of systems in the loop further down, because
    // system s puts its rows on page s - 1.
    for (int s = 1; s <= 5; ++s) pages.push_back("系统" + std::to_string(s) + "属性设置");
    FormDescription d = ChineseHead("TFrmSolarCollector_UnglazedTranspired_MultiSystem",
                                    "DSolarCollector_UnglazedTranspired_MultiSystem",
                                    "蒸发式多系统太阳能集热器", pages);
    // The collector's name has no page of its own: by default it lands on page 0, ahead of the
    // nodes of system 1.
    d.fields.push_back(Typed("Name", "名称"));
    // Property stem and Chinese caption of a node. The order here is the order of the rows on a
    // page, and a pair added here appears for all five systems.
    const std::pair<const char*, const char*> nodes[] = {{"InletNode", "进风点"},
                                                         {"OutletNode", "出风点"},
                                                         {"ControlNode", "控制点"},
                                                         {"ZoneNode", "热区点"}};
    // Five systems with four nodes give 20 rows. For s = 3 the first is InletNodeForOASystem3,
    // captioned 室外空气系统3的进风点, on page 2.
    for (int s = 1; s <= 5; ++s) {
        const std::string n = std::to_string(s);
        // `prop` is a plain C string, so it is turned into a std::string before the suffix is
        // added; two C strings cannot be joined with +.
        for (const auto& [prop, cn] : nodes)
            d.fields.push_back(ChineseRow(std::string(prop) + "ForOASystem" + n,
                                          "室外空气系统" + n + "的" + cn, "", {}, s - 1));
    }
    return d;
}

FormDescription RainWater() {
    FormDescription d = ChineseHead("TFrmRainWaterCollector", "DRainWaterCollector", "雨水收集器",
                                    {"属性设置", "收集面"});
    // The name and the storage tank carry an empty check with its own message. The loss factor can
    // be given as a number or as a schedule, and the form does not check that the one filled in
    // agrees with the mode.
    Append(d, {
                  ChineseRow("Name", "名称", "", LegacyName("名称不能为空")),
                  Typed("StorageTank", "储水槽", 0, LegacyName("储水槽不能为空")),
                  Typed("LossFactorMode", "损失系数模式"),
                  ChineseRow("CollectionLossFactor", "收集损失系数", "", {}),
                  ScheduleList(
                      ChineseRow("CollectionLossFactorScheduleName", "收集损失系数时间表", "", {})),
                  ChineseRow("MaximumCollectionRate", "最大收集量", "m3/s", {}),
              });
    // Gives CollectionSurface1 to CollectionSurface10, the whole content of the second page.
    Append(d, TypedSeries("CollectionSurface", "收集面", 10, 1));
    return d;
}

}  // namespace

void RegisterSolarRainwaterForms(FormCatalog& forms) {
    // The five builders take no rows from one another, so these calls do not depend on each
    // other's results. A change inside one builder stays in its form; the helpers and constants at
    // the top are what they share.
    forms.Add(FlatPlate());
    forms.Add(Parameters());
    forms.Add(UnglazedTranspired());
    forms.Add(MultiSystem());
    forms.Add(RainWater());
}

}  // namespace plenarium::forms
