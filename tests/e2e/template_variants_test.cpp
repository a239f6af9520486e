// The shipped templates with one thing changed as a user would, assembled by
// IDF File and, where it runs, run in the engine: a water-to-air heat pump,
// of an air loop or of a zone the template leaves unconditioned, with a
// constant-volume fan, which 7.2 takes only as an on/off fan; a
// reformulated EIR chiller, which takes only a bicubic part-load curve where
// its form offers biquadratic ones; an air-to-air heat pump's controlling
// zone typed wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/linking.h"
#include "editor/core/name_integrity.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "example_systems.h"
#include "heat_pump_units.h"
#include "launcher/engine_names.h"
#include "launcher/idf_text.h"
#include "launcher/messages.h"
#include "road_support.h"
#include "support/idf_checker.h"

namespace {

using namespace e2e;
using plenarium::TGraphDocument;
using plenarium::TGraphNode;

class TemplateVariants : public ::testing::Test {
protected:
    void SetUp() override {
        // Capital letters in every folder: the 7.x engine lower-cases the
        // program folder its ini names.
        root_ = FreshTestFolder("Solwick_Variants_");
        solwick::InitLanguage(solwick::kEnglish);
        MakeProgramFolder(root_ / "Prog");
        fs::create_directories(root_ / "Inputs");
    }
    void TearDown() override {
        if (!std::getenv("SOLWICK_E2E_KEEP")) fs::remove_all(root_);
    }

    // The solution `name` made from the shipped template `from`, its HVAC
    // project changed by `change` through the editor's project file and
    // assembled by IDF File: what IDF File says; the input goes to
    // Inputs/`name`.idf beside the template's weather, Inputs/`name`.epw.
    std::vector<std::string> Assemble(const std::string& from, const std::string& name,
                                      const std::function<void(TGraphDocument&)>& change) {
        return Keep(name, AssembleChanged(root_ / "Prog", root_, from, name, change));
    }
    // The same, the project changed in the editor (Editor) as HVAC System
    // opens it.
    std::vector<std::string> Edit(const std::string& from, const std::string& name,
                                  const std::function<void(Editor&)>& edit) {
        const fs::path program = root_ / "Editor";
        if (!fs::exists(program)) MakeEditorProgramFolder(program, root_ / "com-registry");
        return Keep(name, AssembleEdited(program, root_, from, name, edit));
    }
    // The input and weather of `a` kept as Inputs/`name`.idf and .epw; what
    // IDF File said.
    std::vector<std::string> Keep(const std::string& name, const Assembled& a) {
        const fs::path inputs = root_ / "Inputs";
        Put(inputs / (name + ".idf"), a.idf);
        fs::copy_file(a.weather, inputs / (name + ".epw"));
        return a.said;
    }

    std::string Input(const std::string& name) { return Slurp(root_ / "Inputs" / (name + ".idf")); }
    void Rewrite(const std::string& name, const std::function<std::string(std::string)>& edit) {
        Put(root_ / "Inputs" / (name + ".idf"), edit(Input(name)));
    }

    // Starts the engine on Inputs/`name`.idf; its results go to `name`.
    std::future<platform::process::RunResult> Run(const fs::path& engine, const std::string& name) {
        return StartRun(engine, root_, root_ / "Inputs", name, name);
    }
    // The run ended as the engine says success, with no severe error.
    void ExpectCompleted(std::future<platform::process::RunResult>& run, const std::string& name) {
        const platform::process::RunResult r = run.get();
        ASSERT_TRUE(r.ok()) << name << " ended with " << r.exitCode;
        EXPECT_TRUE(Completed(root_ / name / (name + ".end"), root_ / name / (name + ".err")))
            << Slurp(root_ / name / (name + ".err"));
    }

    // The inputs run over January side by side, each as ExpectCompleted.
    void RunJanuary(const fs::path& engine, const std::vector<std::string>& names) {
        RunSideBySide(engine, names, JanuaryOnly);
    }
    // The inputs, each changed by `period`, run side by side, each as
    // ExpectCompleted.
    void RunSideBySide(const fs::path& engine, const std::vector<std::string>& names,
                       const std::function<std::string(std::string)>& period) {
        std::map<std::string, std::future<platform::process::RunResult>> runs;
        for (const std::string& name : names) {
            Rewrite(name, period);
            runs[name] = Run(engine, name);
        }
        for (auto& [name, run] : runs) ExpectCompleted(run, name);
    }
    // `name` run over three days of January, each of `variables` reported
    // hourly, as ExpectCompleted.
    void RunThreeJanuaryDays(const fs::path& engine, const std::string& name,
                             const std::vector<std::string>& variables) {
        std::string outputs;
        for (const std::string& v : variables) outputs += "Output:Variable,*," + v + ",hourly;\r\n";
        RunSideBySide(engine, {name}, [&outputs](std::string idf) {
            return RunPeriodOnly(idf, 1, 1, 1, 3) + "\r\n" + outputs;
        });
    }
    std::map<std::string, double> EndUsesOf(const std::string& name) {
        return EndUses(root_ / name / (name + "Table.html"));
    }

    const idfcheck::Checker checker_{ShippedIdd()};
    fs::path root_;
};

// The lines of what was said, whatever their order.
std::multiset<std::string> Lines(const std::vector<std::string>& said) {
    std::multiset<std::string> lines;
    for (const std::string& text : said)
        for (size_t at = 0, end; at <= text.size(); at = end + 1) {
            end = std::min(text.find('\n', at), text.size());
            lines.insert(text.substr(at, end - at));
        }
    return lines;
}

// The document's first node of class `cls`.
TGraphNode* NodeOf(TGraphDocument& doc, const std::string& cls) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink() && static_cast<TGraphNode*>(o)->ClassName() == cls)
            return static_cast<TGraphNode*>(o);
    ADD_FAILURE() << "no " << cls;
    return nullptr;
}

// `old` replaced by a new node of class `cls` at its place holding
// `values`, its links moved to the new node's ports of the same medium in
// the same order: the loops, branches and lists keep naming it as before.
TGraphNode* Replace(TGraphDocument& doc, TGraphNode& old, const std::string& cls,
                    const std::vector<std::pair<std::string, std::string>>& values) {
    TGraphNode* node = plenarium::InsertNodeAt(doc, {old.Left, old.Top}, cls);
    EXPECT_NE(node, nullptr);
    if (!node) return nullptr;
    for (const auto& [prop, value] : values) node->Data()->SetProp(prop, value);
    // The k-th port of a medium of `from` to the k-th of that medium of `to`,
    // with its node's name, which the branches and loops name.
    auto move = [node, &old](std::vector<plenarium::TNode>& from, std::vector<plenarium::TNode>& to,
                             const std::function<void(plenarium::TGraphLink&, int)>& attach) {
        std::map<uint8_t, int> seen;
        for (plenarium::TNode& port : from) {
            const int k = seen[port.Medium]++;
            int n = -1;
            for (int i = 0, of = 0; i < static_cast<int>(to.size()) && n < 0; ++i)
                if (to[static_cast<size_t>(i)].Medium == port.Medium && of++ == k) n = i;
            if (n >= 0 && !old.PortNodeName(port).empty())
                node->Data()->SetProp(to[static_cast<size_t>(n)].PortName, old.PortNodeName(port));
            if (!port.Link) continue;
            EXPECT_GE(n, 0) << "no port for a link";
            if (n < 0) continue;
            attach(*port.Link, n);
            to[static_cast<size_t>(n)].Link = std::exchange(port.Link, nullptr);
        }
    };
    move(old.Inlets, node->Inlets, [node](plenarium::TGraphLink& l, int n) {
        l.ToNode = node;
        l.ToPort = n;
    });
    move(old.Outlets, node->Outlets, [node](plenarium::TGraphLink& l, int n) {
        l.FromNode = node;
        l.FromPort = n;
    });
    // Gone without a link, and no reference to it cleared: the new node
    // takes them.
    const auto clean = std::move(doc.RemoveNodeReferences);
    doc.RemoveNodeReferences = nullptr;
    old.SetState(plenarium::osDeleting);
    doc.RemoveNodeReferences = clean;
    return node;
}

// The HeatPumpWaterToAirEquationFit template with its first unit's
// constant-volume twin in place of the on/off one, its fan mode the class's
// own (a keyword the older layout had for a cycling fan), against the
// template as shipped, whose first unit runs its on/off fan always on the
// example's schedule: IDF File writes the constant-volume fan as an on/off
// fan on an always-on schedule of the unit's own, which runs as the
// template does.
TEST_F(TemplateVariants, AWaterToAirHeatPumpsConstantVolumeFanRunsAsAnOnOffFanRunningAlways) {
    const std::string from = "HeatPumpWaterToAirEquationFit";
    const std::vector<std::string> said = Assemble(from, "Shipped", [](TGraphDocument&) {});
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Convert Complete!");
    // The same is said of both (the units' fraction through their zones),
    // the new unit last.
    EXPECT_EQ(
        Lines(Assemble(
            from, "Constant",
            [](TGraphDocument& doc) {
                TGraphNode* onOff = NodeOf(doc, "TUnitarySystem_HeatPump_WaterToAir_FanOnF");
                ASSERT_TRUE(onOff);
                std::vector<std::pair<std::string, std::string>> values;
                for (const plenarium::PropInfo& p : onOff->Data()->Info().props)
                    if (p.name != "SupplyAirFanType" && p.name != "HeatPumpOperatingMode")
                        values.emplace_back(p.name, onOff->Data()->GetProp(p.name));
                TGraphNode* constant =
                    Replace(doc, *onOff, "TUnitarySystem_HeatPump_WaterToAir_FanCon", values);
                ASSERT_TRUE(constant);
                EXPECT_EQ(constant->Data()->GetProp("SupplyAirFanType"), "Fan:ConstantVolume");
                EXPECT_EQ(constant->Data()->GetProp("HeatPumpOperatingMode"), "CycFanCycComp");
            })),
        Lines(said));

    const std::string idf = Input("Constant");
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
    const std::string unit = "Water-To-Air Heat Pump Unit 1";
    bool written = false;
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf))
        if (o.type == "AirLoopHVAC:UnitaryHeatPump:WaterToAir" && o.Name() == unit) {
            written = true;
            EXPECT_EQ(FieldOf(o, "Supply Air Fan Object Type"), "Fan:OnOff");
            EXPECT_EQ(FieldOf(o, "Supply Air Fan Operating Mode Schedule Name"),
                      unit + " Fan Mode Schedule");
        }
    EXPECT_TRUE(written);

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunJanuary(*engine, {"Shipped", "Constant"});
    const auto shipped = EndUses(root_ / "Shipped/ShippedTable.html");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(EndUsesApart(EndUses(root_ / "Constant/ConstantTable.html"), shipped), "");
}

// The drawn node of class `cls` named `name` (a connector's caption, or its
// data's name).
TGraphNode* NodeNamed(TGraphDocument& doc, const std::string& cls, const std::string& name) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink()) {
            auto* node = static_cast<TGraphNode*>(o);
            if (node->ClassName() == cls &&
                (node->IsConnector() ? node->Text : node->DataName()) == name)
                return node;
        }
    ADD_FAILURE() << "no " << cls << " " << name;
    return nullptr;
}

// The members of the list `name` of `group` as its member grid's columns,
// one value each.
std::vector<std::vector<std::string>> Members(TGraphDocument& doc, plenarium::Group group,
                                              const std::string& name) {
    std::vector<std::vector<std::string>> columns;
    for (const auto& o : doc.List(group))
        if (o->Name() == name)
            for (const std::string& member : o->Cells) columns.push_back({member});
    EXPECT_FALSE(columns.empty()) << name;
    return columns;
}

// The HeatPumpWaterToAirEquationFit template's unconditioned zone,
// PLENUM-1, conditioned by a zone water-to-air heat pump of class `cls`, as
// a user adds one in the editor: the unit filled in its form (fan mode
// `fanMode`, or the class's when empty) and linked to a zone group of its
// own, on the other zones' thermostat settings; its return air a zone
// exhaust node, its outdoor-air inlet an outdoor-air node, its coils on two
// more branches of the condenser loop's demand side.
void AddZoneHeatPump(Editor& e, const std::string& cls, const std::string& fanMode) {
    // The equation-fit coils of the template's smaller units; no node
    // names: the class gives them.
    WaterToAirUnit u;
    u.name = "Zone Heat Pump 1";
    u.schedule = "FanAndCoilAvailSched";
    u.fan = "Zone Heat Pump Fan 1";
    u.fanEfficiency = "0.5";
    u.fanPressure = "300.0";
    u.fanFlow = "0.5";
    u.coolingCoil = "Zone Heat Pump Cooling Mode 1";
    u.heatingCoil = "Zone Heat Pump Heating Mode 1";
    u.supplemental = "Zone Heat Pump Supp Heating Coil 1";
    u.supplementalSchedule = "FanAndCoilAvailSched";
    u.coolingAirFlow = "0.5";
    u.coolingWaterFlow = "0.00165";
    u.coolingCapacity = "11562.8";
    u.sensibleCapacity = "8133.53";
    u.heatingAirFlow = "0.5";
    u.heatingWaterFlow = "0.00165";
    u.heatingCapacity = "10078.365";
    u.supplementalEfficiency = "0.8";
    u.supplementalCapacity = "10000";
    Fields f = {{"Name", u.name}, {"Availabilityschedulename", u.schedule}};
    for (const char* mode :
         {"DuringCoolingOperation", "DuringHeatingOperation", "WhenNoCoolingorHeatingisNeeded"}) {
        f.push_back({std::string("SupplyAirFlowRate") + mode, "0.5"});
        f.push_back({std::string("OutdoorAirFlowRate") + mode, "0.05"});
    }
    f.insert(f.end(), {{"MaximumSupplyAirTemperaturefromSupplementalHeater", "50"},
                       {"MaximumOutdoorDryBulbTemperatureforSupplementalHeaterOperation", "21"}});
    if (!fanMode.empty()) f.push_back({"SupplyAirFanOperatingModeScheduleName", fanMode});
    for (auto& field : WaterToAirComponents(u)) f.push_back(std::move(field));

    // Right of the air loops, level with the first, in a zone group of its
    // own.
    System s;
    s.before = {Thermostat("Plenum Thermostat", "PLENUM-1", "Dual Zone Control Type Sched",
                           {{"ThermostatSetpoint:DualSetpoint", "Dual Setpoint Sched 1"}})};
    s.parts = {{"unit", cls, 2048, kUnitRowY - 16, {f}}};
    AddUnitZone(s,
                {.unit = "unit",
                 .type = "ZoneHVAC:WaterToAirHeatPump",
                 .group = "Plenum Zone",
                 .zone = "PLENUM-1",
                 .names = "Plenum",
                 .airNode = "Plenum Node",
                 .returnNode = "Plenum Outlet Node",
                 .outdoorInlets = {1}},
                2432, kUnitRowY - 32);
    Drawing d(e);
    d.Draw(s);

    // Two more ports on the demand side's connectors for the coils'
    // branches, listed before the side's outlet branch.
    TGraphDocument& doc = e.Doc();
    d.Adopt("splitter", NodeNamed(doc, "TMySplitter", "Condenser Demand Splitter"));
    d.Adopt("mixer", NodeNamed(doc, "TMixer", "Condenser Demand Mixer"));
    TGraphNode* splitter = d.Node("splitter");
    TGraphNode* mixer = d.Node("mixer");
    if (!splitter || !mixer) return;
    const int n = splitter->OutNum();
    e.Fill(*splitter, {{{"OutNum", std::to_string(n + 2)}}});
    e.Fill(*mixer, {{{"InNum", std::to_string(n + 2)}}});
    const std::vector<Branch> coils = CoilBranches("unit", u, "Zone Heat Pump Cooling Branch",
                                                   "Zone Heat Pump Heating Branch", "ACTIVE", 2);
    const std::string side = "Condenser Demand Side Branches";
    std::vector<std::vector<std::string>> branches =
        Members(doc, plenarium::Group::BranchLists, side);
    for (size_t k = 0; k < coils.size(); ++k) {
        const int port = coils[k].members.front().port, i = n + static_cast<int>(k);
        d.Link({"splitter", i, "unit", port});
        d.Link({"unit", port, "mixer", i});
        d.Make(BranchObject(coils[k]));
        branches.insert(branches.end() - 1, {coils[k].name});
    }
    e.Open("BranchLists", side, {{}, branches});
}

// The zone water-to-air heat pump with a constant-volume fan against its
// on/off twin running always on the template's always-on schedule, each
// added to the HeatPumpWaterToAirEquationFit template's unconditioned zone: IDF
// File writes the constant-volume fan as an on/off fan on an always-on
// schedule of the unit's own, which runs as the twin does.
TEST_F(TemplateVariants, AZoneWaterToAirHeatPumpsConstantVolumeFanRunsAsItsOnOffTwinRunningAlways) {
    const std::string from = "HeatPumpWaterToAirEquationFit";
    const std::vector<std::string> shipped = Assemble(from, "Shipped", [](TGraphDocument&) {});
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(shipped.front(), "Convert Complete!");
    // IDF File says nothing of either unit: what it says of the template.
    for (const auto& [name, cls, mode] :
         {std::tuple{"OnOff", "TZoneHVAC_WaterToAirHeatPump_FanOnF", "ContinuousFanSch"},
          std::tuple{"Constant", "TZoneHVAC_WaterToAirHeatPump_FanCon", ""}})
        EXPECT_EQ(Lines(Edit(from, name, [&](Editor& e) { AddZoneHeatPump(e, cls, mode); })),
                  Lines(shipped))
            << name;

    const std::string unit = "PLENUM-1_Zone Heat Pump 1";
    for (const auto& [name, schedule] : {std::pair{"OnOff", std::string("ContinuousFanSch")},
                                         std::pair{"Constant", unit + " Fan Mode Schedule"}}) {
        SCOPED_TRACE(name);
        const std::string idf = Input(name);
        EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
        int written = 0;
        for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf))
            if (o.type == "ZoneHVAC:WaterToAirHeatPump" && o.Name() == unit) {
                ++written;
                EXPECT_TRUE(
                    solwick::SameTextNoCase(FieldOf(o, "Supply Air Fan Object Type"), "Fan:OnOff"))
                    << FieldOf(o, "Supply Air Fan Object Type");
                EXPECT_EQ(FieldOf(o, "Supply Air Fan Operating Mode Schedule Name"), schedule);
            }
        EXPECT_EQ(written, 1);
    }

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunJanuary(*engine, {"OnOff", "Constant"});
    // The unit heats the zone, which had no system.
    EXPECT_GT(ColumnTotal(root_ / "OnOff/OnOff.csv", "PLENUM-1:Zone/Sys Sensible Heating Energy")
                  .value_or(0),
              1e9);
    const auto onOff = EndUses(root_ / "OnOff/OnOffTable.html");
    ASSERT_FALSE(onOff.empty());
    EXPECT_EQ(EndUsesApart(EndUses(root_ / "Constant/ConstantTable.html"), onOff), "");
}

// A biquadratic curve of the system data list: its six coefficients and the
// least and greatest x and y.
void AddBiquadratic(TGraphDocument& doc, const std::string& name,
                    const std::array<std::string, 6>& c, const std::array<std::string, 4>& limits) {
    std::unique_ptr<plenarium::TSystemData> curve =
        plenarium::CreateSystemData("TCurve_Biquadratic", &doc);
    curve->SetName(name);
    const char* const props[] = {"Coeff1Constant",  "Coeff2X",         "Coeff3Xxx2",
                                 "Coeff4Y",         "Coeff5Yxx2",      "Coeff6XxY",
                                 "MinimumValueOfX", "MaximumValueOfX", "MinimumValueOfY",
                                 "MaximumValueOfY"};
    for (size_t k = 0; k < 10; ++k) curve->SetProp(props[k], k < 6 ? c[k] : limits[k - 6]);
    doc.List(plenarium::Group::Curves).Add(std::move(curve));
}

// The input run over the first three days of `month`.
std::string ThreeDaysOf(const std::string& idf, int month) {
    return RunPeriodOnly(idf, month, 1, month, 3);
}

// The 5ZoneWarmest template with a reformulated EIR chiller in place of its
// electric one, the chiller and its three curves made by the classes and
// converted by IDF File (the reformulated chiller has no toolbar button
// and no named ports, so no drawing links it): its curves biquadratic ones,
// as its form offers, the part-load one, which only the chiller names,
// written as the bicubic it equals. The chiller cools through three days of
// July.
TEST_F(TemplateVariants, AReformulatedEirChillerRunsOnTheBiquadraticItsFormOffers) {
    EXPECT_EQ(Assemble("5ZoneWarmest", "Reformulated", [](TGraphDocument&) {}),
              std::vector<std::string>{"Convert Complete!"});
    TGraphDocument doc;
    TGraphNode* chiller =
        plenarium::InsertNodeAt(doc, {64, 64}, "TChiller_Electric_ReformulatedEir");
    ASSERT_NE(chiller, nullptr);
    for (const auto& [prop, value] : std::vector<std::pair<std::string, std::string>>{
             {"ChillerName", "Central Chiller"},
             {"ReferenceCapacity", "autosize"},
             {"ReferenceCOP", "5.5"},
             {"ReferenceEvaporatorVolumetricWaterFlowRate", "autosize"},
             {"ReferenceCondenserVolumetricWaterFlowRate", "autosize"},
             {"CoolingCapacityFunctionOfTemperatureCurve", "Chiller CapFT"},
             {"ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve", "Chiller EIRFT"},
             {"ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve", "Chiller EIRFPLR"},
             {"ChilledWaterSideInletNode", "Central Chiller Inlet Node"},
             {"ChilledWaterSideOutletNode", "Central Chiller Outlet Node"},
             {"CondenserSideInletNode", "Central Chiller Condenser Inlet Node"},
             {"CondenserSideOutletNode", "Central Chiller Condenser Outlet Node"},
             {"LeavingChilledWaterLowerTemperatureLimit", "5"}})
        chiller->Data()->SetProp(prop, value);
    // Capacity and efficiency as at the reference conditions; the power
    // falls with the part load (y) whatever the condenser's leaving
    // temperature (x).
    AddBiquadratic(doc, "Chiller CapFT", {"1", "0", "0", "0", "0", "0"}, {"5", "10", "20", "40"});
    AddBiquadratic(doc, "Chiller EIRFT", {"1", "0", "0", "0", "0", "0"}, {"5", "10", "20", "40"});
    AddBiquadratic(doc, "Chiller EIRFPLR", {"0.1", "0", "0", "0.9", "0", "0"},
                   {"20", "40", "0", "1"});
    solwick::ConversionResult converted;
    const std::string objects =
        SavedAndConverted(doc, ShippedRelation(), ShippedIdd(), "reformulated", &converted);
    EXPECT_EQ(converted.missing, std::vector<std::string>{});
    std::map<std::string, std::string> curves;  // name -> type
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(objects))
        if (o.type.rfind("Curve:", 0) == 0) curves[o.Name()] = o.type;
    EXPECT_EQ(curves, (std::map<std::string, std::string>{{"Chiller CapFT", "Curve:Biquadratic"},
                                                          {"Chiller EIRFT", "Curve:Biquadratic"},
                                                          {"Chiller EIRFPLR", "Curve:Bicubic"}}));

    // In place of the electric chiller, which the branches and the plant's
    // equipment list then name by its new type.
    Rewrite("Reformulated", [&objects](std::string idf) {
        idf = WithoutObjects(idf, "Chiller:Electric");
        const std::string from = "   Chiller:Electric,",
                          to = "   Chiller:Electric:ReformulatedEIR,";
        int named = 0;
        for (size_t at = 0; (at = idf.find(from, at)) != std::string::npos; at += to.size()) {
            idf.replace(at, from.size(), to);
            ++named;
        }
        EXPECT_EQ(named, 3);  // two branches and the equipment list
        return ThreeDaysOf(idf, 7) + "\r\n" + objects;
    });
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(Input("Reformulated"))), "");

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    auto run = Run(*engine, "Reformulated");
    ExpectCompleted(run, "Reformulated");
    EXPECT_GT(EndUses(root_ / "Reformulated/ReformulatedTable.html")["Cooling / Electricity"], 0.0);
}

// The air-to-air heat pump's controlling zone: the unedited template says
// nothing of it (nor of the fraction through it, "autosize", which the
// engine works out itself); a zone the building does not have is named by
// IDF File, as by the checker, before the engine stops on it.
TEST_F(TemplateVariants, AControllingZoneTheBuildingDoesNotHaveIsNamed) {
    EXPECT_EQ(Assemble("HeatPumpAuto", "Shipped", [](TGraphDocument&) {}),
              std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(Input("Shipped"))), "");

    const std::string unit = "DXAC Heat Pump 1", field = "Controlling Zone or Thermostat Location";
    EXPECT_EQ(Assemble("HeatPumpAuto", "Typo",
                       [](TGraphDocument& doc) {
                           TGraphNode* hp = NodeOf(doc, "TUnitarySystem_HeatPump_AirToAir_FanOnF");
                           ASSERT_TRUE(hp);
                           hp->Data()->SetProp("ControllingZoneOrThermostatLocation", "EAST ZON");
                       }),
              (std::vector<std::string>{"Convert Complete!",
                                        solwick::Msg().MsgZonesUnknown +
                                            "\nAirLoopHVAC:UnitaryHeatPump:AirToAir \"" + unit +
                                            "\": " + field + " = \"EAST ZON\""}));
    std::string found;
    for (const idfcheck::Finding& f : checker_.CheckText(Input("Typo")))
        found += f.type + " \"" + f.name + "\": " + f.fieldName + "\n";
    EXPECT_EQ(found, "AirLoopHVAC:UnitaryHeatPump:AirToAir \"" + unit + "\": " + field + "\n");
}

// `old` replaced by a new node of class `cls` filled where IDF File asks, as
// a user does from the template's unit: the values of `old` its class has,
// but for `skipped` and the sizes a new one has as autosize, which it keeps;
// with `stored`, those sizes blank, as in a project saved before new objects
// had them.
TGraphNode* ReplaceAsAsked(TGraphDocument& doc, TGraphNode& old, const std::string& cls,
                           const std::set<std::string>& skipped, bool stored) {
    const plenarium::ClassInfo* info = plenarium::Registry().FindClass(cls).Descriptor();
    EXPECT_NE(info, nullptr) << cls;
    if (!info) return nullptr;
    std::vector<std::pair<std::string, std::string>> values;
    for (const plenarium::PropInfo& p : old.Data()->Info().props) {
        const int i = info->PropIndex(p.name);
        if (i < 0 || skipped.count(p.name)) continue;
        const std::string& made = info->props[static_cast<size_t>(i)].defaultText;
        if (made == "autosize" || made == "autocalculate")
            values.emplace_back(p.name, stored ? "" : made);
        else
            values.emplace_back(p.name, old.Data()->GetProp(p.name));
    }
    return Replace(doc, old, cls, values);
}

// The HeatPumpAuto template's heat pump replaced by the constant-fan one,
// filled where IDF File asks as the template's unit has it. New, it sizes
// its fan and supplemental heater and heats through three days of January,
// IDF File saying what it says of the template. As stored by an earlier
// editor, those sizes blank, IDF File names both, and the engine, reading
// 0, leaves the fan out: no fan energy, the heating the heat pump gives a
// fraction of the new one's.
TEST_F(TemplateVariants, ANewConstantFanAirToAirHeatPumpSizesItsFanAndSupplementalHeater) {
    const std::string from = "HeatPumpAuto";
    const std::vector<std::string> shipped = Assemble(from, "Shipped", [](TGraphDocument&) {});
    std::string fan, heater;
    auto put = [&](bool stored) {
        return [&, stored](TGraphDocument& doc) {
            TGraphNode* onOff = NodeOf(doc, "TUnitarySystem_HeatPump_AirToAir_FanOnF");
            ASSERT_TRUE(onOff);
            TGraphNode* unit = ReplaceAsAsked(
                doc, *onOff, "TUnitarySystem_HeatPump_AirToAir_FanCon",
                {"SupplyAirFanType", "SupplyAirFanOperatingModeScheduleName"}, stored);
            ASSERT_TRUE(unit);
            fan = unit->Data()->GetProp("UnitFanName");
            heater = unit->Data()->GetProp("UnitSHeatingCoilName");
        };
    };
    EXPECT_EQ(Lines(Assemble(from, "New", put(false))), Lines(shipped));
    const std::multiset<std::string> stored = Lines(Assemble(from, "Stored", put(true)));
    const solwick::Messages& m = solwick::Msg();
    EXPECT_EQ(stored.count(m.MsgBlankSizes), 1u);
    EXPECT_EQ(stored.count(solwick::Format(
                  m.MsgBlankSize, {"Fan:ConstantVolume", fan, "Maximum Flow Rate", "autosize"})),
              1u);
    EXPECT_EQ(stored.count(solwick::Format(m.MsgBlankSize, {"Coil:Heating:Electric", heater,
                                                            "Nominal Capacity", "autosize"})),
              1u);
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(Input("New"))), "");

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunSideBySide(*engine, {"New", "Stored"}, [](std::string idf) { return ThreeDaysOf(idf, 1); });
    auto news = EndUsesOf("New"), olds = EndUsesOf("Stored");
    EXPECT_GT(news["Fans / Electricity"], 0.0);
    EXPECT_EQ(olds["Fans / Electricity"], 0.0);
    EXPECT_GT(news["Heating / Electricity"], 5 * olds["Heating / Electricity"]);
}

// Every cell of the document's lists (branches, equipment lists) that names
// the object type `from` names `to`, as a user retypes them for a
// component of another type.
void Retype(TGraphDocument& doc, const std::string& from, const std::string& to) {
    for (plenarium::Group g : plenarium::AllGroups())
        for (const auto& o : doc.List(g))
            for (std::string& cell : o->Cells)
                if (solwick::SameTextNoCase(cell, from)) cell = to;
}

// The 5ZoneWarmest template's chiller and tower replaced by a new
// constant-COP chiller and a new two-speed tower, filled where IDF File
// asks (the tower's air flows and fan powers, "autosize"). The chiller's
// condenser, on the condenser loop, is air-cooled as a new one is: IDF File
// names that, and with WaterCooled chosen says nothing of either. Both size
// themselves (the tower by UA and water flow, as a new one has it) and run
// three days of July.
TEST_F(TemplateVariants, ANewConstantCopChillerAndTwoSpeedTowerRunTheCondenserLoop) {
    const std::string from = "5ZoneWarmest";
    const std::vector<std::string> shipped = Assemble(from, "Shipped", [](TGraphDocument&) {});
    std::string condenserInlet;
    auto put = [&](const std::string& condenserType) {
        return [&, condenserType](TGraphDocument& doc) {
            TGraphNode* electric = NodeOf(doc, "TChiller_Electric");
            TGraphNode* single = NodeOf(doc, "TCoolingTower_SingleSpeed");
            ASSERT_TRUE(electric && single);
            TGraphNode* chiller = Replace(doc, *electric, "TChiller_ConstCop",
                                          {{"ChillerName", electric->DataName()},
                                           {"NominalCapacity", "autosize"},
                                           {"COP", "3.2"},
                                           {"CondenserType", condenserType}});
            TGraphNode* tower = Replace(doc, *single, "TCoolingTower_TwoSpeed",
                                        {{"TowerName", single->DataName()},
                                         {"AirFlowRateAtHighFanSpeed", "autosize"},
                                         {"FanPowerAtHighFanSpeed", "autosize"},
                                         {"AirFlowRateAtLowFanSpeed", "autosize"},
                                         {"FanPowerAtLowFanSpeed", "autosize"}});
            ASSERT_TRUE(chiller && tower);
            condenserInlet = chiller->Data()->GetProp("CondenserSideInletNode");
            Retype(doc, "Chiller:Electric", "Chiller:ConstantCOP");
            Retype(doc, "CoolingTower:SingleSpeed", "CoolingTower:TwoSpeed");
        };
    };
    std::multiset<std::string> said = Lines(Assemble(from, "AirCooled", put("AirCooled")));
    const solwick::Messages& m = solwick::Msg();
    EXPECT_EQ(said.count(m.MsgConditionsUnmet), 1u);
    EXPECT_EQ(said.count(solwick::Format(m.MsgAirCondenserOnLoop,
                                         {"Chiller:ConstantCOP", "Central Chiller", "AirCooled",
                                          condenserInlet, "Central Chiller Condenser Branch"})),
              1u)
        << [&] {
               std::string all;
               for (const std::string& l : said) all += l + "\n";
               return all;
           }();
    EXPECT_EQ(Lines(Assemble(from, "New", put("WaterCooled"))), Lines(shipped));
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(Input("New"))), "");

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunSideBySide(*engine, {"New"}, [](std::string idf) { return ThreeDaysOf(idf, 7); });
    auto uses = EndUsesOf("New");
    EXPECT_GT(uses["Cooling / Electricity"], 0.0);
    EXPECT_GT(uses["Heat Rejection / Electricity"], 0.0);
}

// The HeatPumpAuto template's air-to-air heat pump `old` replaced by a new
// multi-speed one with a constant-volume fan, filled where IDF File asks as
// `old` has it: two speeds, both on `old`'s curves, sized by the engine.
TGraphNode* PutMultiSpeedHeatPump(TGraphDocument& doc, TGraphNode& old) {
    const plenarium::TDataObject& o = *old.Data();
    const std::string schedule = o.GetProp("AvailabilityScheduleName");
    std::vector<std::pair<std::string, std::string>> v = {
        {"NameOfMultispeedHeatPump", o.GetProp("NameOfHeatPump")},
        {"AvailabilityScheduleName", schedule},
        {"ControllingZoneOrThermostatLocation", o.GetProp("ControllingZoneOrThermostatLocation")},
        {"NumberOfSpeedsForHeating", "2"},
        {"NumberOfSpeedsForCooling", "2"},
        {"AvailableSchedule", schedule},
        {"FanTotalEfficiency", o.GetProp("FanTotalEfficiency")},
        {"DeltaPressure", o.GetProp("DeltaPressure")},
        {"MotorEfficiency", o.GetProp("MotorEfficiency")},
        {"MotorInAirstreamFraction", o.GetProp("MotorInAirstreamFraction")},
        {"CAvailabilitySchedule", schedule},
        {"CNumberofspeeds", "2"},
        {"HAvailabilityScheduleName", schedule},
        {"HNumberofspeeds", "2"},
        {"HDefrostStrategy", o.GetProp("HeatingDefrostStrategy")},
        {"HResistiveDefrostHeaterCapacity", o.GetProp("HeatingResistiveDefrostHeaterCapacity")},
        {"SHeatingAvailableSchedule", schedule},
        {"SHeatingEfficiencyoftheCoil", o.GetProp("SHeatingEfficiencyoftheCoil")}};
    const std::pair<std::string, std::string> curves[] = {
        {"TotalCoolingCapacityFunctionofTemperatureCurveName", "Cooling"},
        {"TotalCoolingCapacityFunctionofFlowFractionCurveName", "Cooling"},
        {"EnergyInputRatioFunctionofTemperatureCurveName", "Cooling"},
        {"EnergyInputRatioFunctionofFlowFractionCurveName", "Cooling"},
        {"PartLoadFractionCorrelationCurveName", "Cooling"},
        {"TotalHeatingCapacityFunctionofTemperatureCurveName", "Heating"},
        {"TotalHeatingCapacityFunctionofFlowFractionCurveName", "Heating"},
        {"EnergyInputRatioFunctionofTemperatureCurveName", "Heating"},
        {"EnergyInputRatioFunctionofFlowFractionCurveName", "Heating"},
        {"PartLoadFractionCorrelationCurveName", "Heating"}};
    for (const std::string n : {"1", "2"}) {
        for (const char* flow : {"SupplyAirVolumetricFlowRateDuringHeatingOperationSpeed",
                                 "SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed"})
            v.emplace_back(flow + n, "autosize");
        const std::string c = "CSpeed" + n, h = "HSpeed" + n;
        for (const auto& [prop, value] : std::vector<std::pair<std::string, std::string>>{
                 {c + "RatedTotalCoolingCapacity", "autosize"},
                 {c + "RatedSensibleHeatRatio", "autosize"},
                 {c + "RatedAirVolumeFlowRate", "autosize"},
                 {c + "Ratedwasteheatfractionofpowerinput", "0.2"},
                 {h + "RatedTotalHeatingCapacity", "autosize"},
                 {h + "RatedCOP", o.GetProp("HeatingRatedCOP")},
                 {h + "RatedAirFlowRate", "autosize"},
                 {h + "RatedWasteHeatFractionofPowerInput", "0.2"}})
            v.emplace_back(prop, value);
        for (const auto& [curve, mode] : curves)
            v.emplace_back((mode == "Cooling" ? c : h) + curve, o.GetProp(mode + curve));
    }
    // Both coils' speeds need a waste heat curve, which the template has
    // none of: one that keeps the rated fraction.
    AddBiquadratic(doc, "Waste Heat Curve", {"1", "0", "0", "0", "0", "0"},
                   {"-30", "50", "-30", "50"});
    for (const std::string n : {"1", "2"}) {
        v.emplace_back("HSpeed" + n + "WasteHeatFunctionofTemperatureCurveName",
                       "Waste Heat Curve");
        v.emplace_back("CSpeed" + n + "WasteheatFunctionofTemperatureCurveName",
                       "Waste Heat Curve");
    }
    TGraphNode* unit = Replace(doc, old, "TUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", v);
    Retype(doc, "AirLoopHVAC:UnitaryHeatPump:AirToAir",
           "AirLoopHVAC:UnitaryHeatPump:AirToAir:MultiSpeed");
    return unit;
}

// The HeatPumpAuto template's heat pump replaced by a new multi-speed one
// with a constant-volume fan (PutMultiSpeedHeatPump): IDF File writes its
// fan's operating mode as an always-on schedule of the unit's own (7.2 runs
// a constant-volume fan only continuously), its coils run on electricity as
// a new one's do, and it heats through three days of January without a
// severe error, burning no gas.
TEST_F(TemplateVariants, ANewConstantFanMultiSpeedHeatPumpHeatsOnElectricity) {
    const std::string from = "HeatPumpAuto";
    const std::vector<std::string> shipped = Assemble(from, "Shipped", [](TGraphDocument&) {});
    std::string unit;
    EXPECT_EQ(Lines(Assemble(from, "MultiSpeed",
                             [&unit](TGraphDocument& doc) {
                                 TGraphNode* old =
                                     NodeOf(doc, "TUnitarySystem_HeatPump_AirToAir_FanOnF");
                                 ASSERT_TRUE(old);
                                 TGraphNode* made = PutMultiSpeedHeatPump(doc, *old);
                                 ASSERT_TRUE(made);
                                 unit = made->DataName();
                             })),
              Lines(shipped));
    const std::string idf = Input("MultiSpeed");
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
    int written = 0;
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf)) {
        if (o.type == "AirLoopHVAC:UnitaryHeatPump:AirToAir:MultiSpeed") {
            ++written;
            EXPECT_EQ(FieldOf(o, "Supply Air Fan Operating Mode Schedule Name"),
                      unit + " Fan Mode Schedule");
        } else if (o.type == "Coil:Cooling:DX:MultiSpeed" ||
                   o.type == "Coil:Heating:DX:MultiSpeed") {
            EXPECT_EQ(FieldOf(o, "Fuel Type"), "Electricity") << o.type;
        }
    }
    EXPECT_EQ(written, 1);

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunSideBySide(*engine, {"MultiSpeed"}, [](std::string idf) { return ThreeDaysOf(idf, 1); });
    auto uses = EndUsesOf("MultiSpeed");
    EXPECT_GT(uses["Heating / Electricity"], 0.0);
    EXPECT_EQ(uses["Heating / Natural Gas"], 0.0);
}

// The 5ZoneWarmest template's outdoor air through a heat exchanger, drawn as
// a user draws it: the exchanger inserted before the outdoor-air mixer, its
// supply outlet linked to the mixer's outdoor-air inlet and the mixer's relief
// outlet to its exhaust inlet, listed before the mixer in the outdoor-air
// system's equipment. The node list the outdoor-air node list names and the
// outdoor-air controller's actuator keep naming where the outdoor air
// enters, now the exchanger's supply inlet: IDF File and the checker find
// nothing, and over January the exchanger heats the outdoor air. The drawing
// as linking made it before, the mixer's inlet and the exchanger's outlet
// declared outdoor air and the exchanger's supply inlet added to the node
// list, is named by both; the engine runs it without a word, the exchanger
// transferring nothing.
TEST_F(TemplateVariants, AnOutletLinkedOntoTheOutdoorAirInletLeavesTheOutdoorAirEntryWhereItIs) {
    const std::string from = "5ZoneWarmest", hx = "OA Heat Recovery";
    const std::string type = "HeatExchanger:AirToAir:SensibleAndLatent";
    std::string entry, supplyIn, supplyOut;
    auto draw = [&](TGraphDocument& doc) {
        TGraphNode* mixer = NodeOf(doc, "TOutsideAirMixer");
        ASSERT_TRUE(mixer);
        entry = mixer->Data()->GetProp("OutsideAirStreamNode");
        TGraphNode* x = plenarium::InsertNodeAt(doc, {mixer->Left, mixer->Top + 160},
                                                "THeatExchanger_AirToAir_Generic");
        ASSERT_TRUE(x);
        for (const auto& [prop, value] : std::vector<std::pair<std::string, std::string>>{
                 {"HeatExchangerName", hx},
                 {"AvailabilityScheduleName", "FanAvailSched"},
                 {"NominalSupplyAirFlowRate", "autosize"}})
            x->Data()->SetProp(prop, value);
        supplyIn = x->Data()->GetProp("SupplyAirInletNodeName");
        supplyOut = x->Data()->GetProp("SupplyAirOutletNodeName");
        ASSERT_NE(plenarium::LinkPorts(doc, x, 0, mixer, 1, {}), nullptr);
        ASSERT_NE(plenarium::LinkPorts(doc, mixer, 1, x, 1, {}), nullptr);
        for (const auto& list : doc.List(plenarium::Group::EquipmentLists))
            for (size_t k = 1; k < list->Cells.size(); k += 2)
                if (list->Cells[k] == mixer->DataName()) {
                    list->Cells.insert(list->Cells.begin() + static_cast<long>(k - 1), {type, hx});
                    break;
                }
    };
    EXPECT_EQ(Assemble(from, "Recovered", draw), std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(Input("Recovered"))), "");
    const std::vector<idfcheck::IdfObject> objects = idfcheck::ParseIdf(Input("Recovered"));
    std::map<std::string, std::string> named;  // what names the outdoor air's entry
    for (const idfcheck::IdfObject& o : objects) {
        if (o.type == "NodeList" && o.Name() == "OutsideAirInletNodes") named["list"] = o.fields[1];
        if (o.type == "Controller:OutdoorAir") named["actuator"] = FieldOf(o, "Actuator Node Name");
        if (o.type == type) named["exchanger"] = FieldOf(o, "Supply Air Inlet Node Name");
        if (o.type == "OutdoorAir:Mixer")
            named["mixer"] = FieldOf(o, "Outdoor Air Stream Node Name");
    }
    EXPECT_EQ(
        named,
        (std::map<std::string, std::string>{
            {"actuator", entry}, {"exchanger", entry}, {"list", entry}, {"mixer", supplyOut}}));

    // As the link left it before, and the exchanger's supply inlet added
    // to the node list as IDF File then asked.
    const std::vector<std::string> said = Assemble(from, "Declared", [&](TGraphDocument& doc) {
        draw(doc);
        TGraphNode* x = NodeOf(doc, "THeatExchanger_AirToAir_Generic");
        ASSERT_TRUE(x);
        x->Data()->SetProp("SupplyAirInletNodeName", supplyIn);
        plenarium::RenameNodeName(doc, entry, supplyOut);
        for (const auto& list : doc.List(plenarium::Group::NodeLists))
            if (list->Name() == "OutsideAirInletNodes") list->Cells.push_back(supplyIn);
    });
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Convert Complete!", solwick::Msg().MsgOutletsOutdoor + "\n" + type +
                                                 " \"" + hx + "\": Supply Air Outlet Node Name \"" +
                                                 supplyOut + "\""}));
    std::string found;
    for (const idfcheck::Finding& f : checker_.CheckText(Input("Declared")))
        found += f.type + " \"" + f.name + "\" " + f.fieldName + ": " + f.message + "\n";
    EXPECT_EQ(found, type + " \"" + hx + "\" Supply Air Outlet Node Name: the outlet node \"" +
                         supplyOut +
                         "\" is an outdoor air node: the engine gives it the outdoor air's "
                         "conditions, whatever leaves the component\n");

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    EXPECT_EQ(Assemble(from, "Shipped", [](TGraphDocument&) {}),
              std::vector<std::string>{"Convert Complete!"});
    for (const char* name : {"Recovered", "Declared"})
        Rewrite(name, [](std::string idf) {
            return idf + "\r\nOutput:Variable,*,Heat Exchanger Sensible Heating Energy,hourly;\r\n";
        });
    RunJanuary(*engine, {"Shipped", "Recovered", "Declared"});
    // The exchanger heats the outdoor air, and the heating falls; declared
    // outdoor air, its outlet is overwritten and it heats nothing.
    const std::string column = "OA HEAT RECOVERY:Heat Exchanger Sensible Heating Energy";
    const double shipped = EndUses(root_ / "Shipped/ShippedTable.html")["Heating / Natural Gas"];
    ASSERT_GT(shipped, 10.0);
    const double recovered = ColumnTotal(root_ / "Recovered/Recovered.csv", column).value_or(0);
    EXPECT_GT(recovered, 1e9);
    EXPECT_LT(EndUses(root_ / "Recovered/RecoveredTable.html")["Heating / Natural Gas"],
              shipped - recovered / 2e9);
    EXPECT_EQ(ColumnTotal(root_ / "Declared/Declared.csv", column), 0.0);
}

// ---- units linked beside a zone's own ---------------------------------------

constexpr const char* kZoneNode = "TControlledZoneEquipConfiguration";

// `unit`'s outlet 0 linked to the first inlet of the zone node `zone` no
// link reaches, bent once halfway.
void LinkIntoZone(Editor& e, TGraphNode& unit, TGraphNode& zone) {
    for (size_t k = 0; k < zone.Inlets.size(); ++k)
        if (!zone.Inlets[k].Link) {
            const int x = (unit.Outlets[0].X + zone.Inlets[k].X) / 32 * 16;
            e.Link(&unit, 0, &zone, static_cast<int>(k), {x});
            return;
        }
    ADD_FAILURE() << "no free inlet on " << zone.DataName();
}

// `unit` listed after the equipment of the zone node `zone` in the list's
// form, as its member grid offers it: its type and name, cooling and
// heating after those listed before it.
void ListInZone(Editor& e, const TGraphNode& zone, const TGraphNode& unit) {
    TGraphDocument& doc = e.Doc();
    const std::string list = zone.Data()->GetProp("ZoneEquipmentListName");
    std::vector<std::vector<std::string>> columns;
    for (const auto& o : doc.List(plenarium::Group::EquipmentLists))
        if (o->Name() == list)
            for (size_t k = 0; k + 4 <= o->Cells.size(); k += 4)
                columns.emplace_back(o->Cells.begin() + static_cast<long>(k),
                                     o->Cells.begin() + static_cast<long>(k + 4));
    ASSERT_FALSE(columns.empty()) << list;
    const std::string next = std::to_string(columns.size() + 1);
    columns.push_back({doc.Names.IdfTypeOfClass(unit.ClassName()), unit.DataName(), next, next});
    e.Open("ZoneEquipmentLists", list, {{}, columns});
}

// The values `like` holds where the new `node` of its class has none: what
// a user types into the form of a unit copying another.
Fields BlanksAsIn(const TGraphNode& like, const TGraphNode& node) {
    Fields typed;
    for (const plenarium::PropInfo& p : node.Data()->Info().props)
        if (node.Data()->GetProp(p.name).empty() && !like.Data()->GetProp(p.name).empty())
            typed.emplace_back(p.name, like.Data()->GetProp(p.name));
    return typed;
}

// What IDF File asks of a zone unit's inlets nothing feeds: its return air a
// zone exhaust node (the zone's exhaust node list gets it, a new list named
// in the zone's form when it has none), its outdoor air an outdoor-air node
// (the outdoor-air node list gets it under each zone's name, as IDF File
// writes it).
void ExhaustAndOutdoorAir(Editor& e, TGraphNode& zone, const TGraphNode& unit) {
    using plenarium::Group;
    TGraphDocument& doc = e.Doc();
    const std::string returnAir = unit.Data()->GetProp("ReturnAirStreamNode");
    const std::string exhausts = zone.Data()->GetProp("ZoneAirExhaustNodes");
    if (exhausts.empty()) {
        const std::string made = zone.DataName() + " Exhausts";
        e.New("NodeLists", {{{"NodeListName", made}}, {{returnAir}}});
        e.Fill(zone, {{{"ZoneAirExhaustNodes", made}}});
    } else {
        std::vector<std::vector<std::string>> nodes = Members(doc, Group::NodeLists, exhausts);
        nodes.push_back({returnAir});
        e.Open("NodeLists", exhausts, {{}, nodes});
    }
    std::vector<std::vector<std::string>> outdoor =
        Members(doc, Group::NodeLists, "OutsideAirInletNodes");
    for (const std::string& z : zone.Data()->ZoneNames)
        outdoor.push_back({z + "_" + unit.Data()->GetProp("OutsideAirStreamNode")});
    e.Open("NodeLists", "OutsideAirInletNodes", {{}, outdoor});
}

// What IDF File asks of a coil's water inlet nothing feeds: the port pair
// `pair` of `unit`, its coil of type `type` named by property `coil`, on a new
// branch `branch` between new ports of the splitter and mixer of the loop
// side `side` ("<side> Splitter", "<side> Mixer"), listed before the last
// branch of the side's branch list `list`.
void OnDemandSide(Editor& e, TGraphNode& unit, int pair, const std::string& type,
                  const std::string& coil, const std::string& side, const std::string& list,
                  const std::string& branch) {
    TGraphDocument& doc = e.Doc();
    TGraphNode* splitter = NodeNamed(doc, "TMySplitter", side + " Splitter");
    TGraphNode* mixer = NodeNamed(doc, "TMixer", side + " Mixer");
    ASSERT_TRUE(splitter && mixer);
    const int out = splitter->OutNum(), in = mixer->InNum();
    e.Fill(*splitter, {{{"OutNum", std::to_string(out + 1)}}});
    e.Fill(*mixer, {{{"InNum", std::to_string(in + 1)}}});
    e.Link(splitter, out, &unit, pair);
    e.Link(&unit, pair, mixer, in);
    e.New("Branches", {{{"BranchName", branch}, {"MaximumBranchFlowRate", "autosize"}},
                       {{type, unit.Data()->GetProp(coil), Editor::Inlet(&unit, pair),
                         Editor::Outlet(&unit, pair), "ACTIVE"}}});
    std::vector<std::vector<std::string>> branches =
        Members(doc, plenarium::Group::BranchLists, list);
    branches.insert(branches.end() - 1, {branch});
    e.Open("BranchLists", list, {{}, branches});
}

// The total of `variable` of the object `name` in each of `zones` (a zone
// group writes it once per zone) in the results `csv`; -1 where there is none.
std::vector<double> PerZone(const fs::path& csv, const std::vector<std::string>& zones,
                            const std::string& name, const std::string& variable) {
    std::vector<double> totals;
    for (const std::string& z : zones)
        totals.push_back(ColumnTotal(csv, solwick::EngineUpperCase(z + "_" + name) + ":" + variable)
                             .value_or(-1));
    return totals;
}

// FanCoilAutoSize: an ideal loads air system inserted, its outlet linked to
// a free inlet of the zones' node "Fan Coil Zones" and listed second in the
// zones' equipment. The link adds its outlet to the zones' inlet node list,
// which keeps the fan coils': IDF File and the checker find nothing, and
// over three days of January, in each zone, the fan coil heats and the
// ideal loads system heats what is left (over 1 MJ each).
TEST_F(TemplateVariants, AnIdealLoadsSystemLinkedBesideTheFanCoilsHeatsWithThem) {
    std::string unit;
    std::vector<std::string> zones;
    EXPECT_EQ(Edit("FanCoilAutoSize", "Beside",
                   [&](Editor& e) {
                       TGraphNode* zone = NodeNamed(e.Doc(), kZoneNode, "Fan Coil Zones");
                       ASSERT_TRUE(zone);
                       TGraphNode* ideal =
                           e.Insert("TPurchasedAir", zone->Left - 320, zone->Top + 192,
                                    {{{"HeatingSupplyAirTemp", "50"}}});
                       ASSERT_TRUE(ideal);
                       LinkIntoZone(e, *ideal, *zone);
                       ListInZone(e, *zone, *ideal);
                       unit = ideal->DataName();
                       zones = zone->Data()->ZoneNames;
                   }),
              std::vector<std::string>{"Convert Complete!"});
    const std::string idf = Input("Beside");
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(idf)), "");
    ASSERT_EQ(zones.size(), 3u);
    for (const std::string& z : zones)
        EXPECT_EQ(ObjectNamed(idf, "NodeList", z + "_Inlets").fields,
                  (std::vector<std::string>{z + "_Inlets", z + "_FanCoilAirOutletNode",
                                            z + "_" + unit + "_ZoneSupplyAirNodeName"}));

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunThreeJanuaryDays(*engine, "Beside",
                        {"Fan Coil Heating Energy", "Ideal Loads Total Heating Energy"});
    const fs::path csv = root_ / "Beside/Beside.csv";
    for (const auto& [name, variable] :
         {std::pair{std::string("FanCoil"), "Fan Coil Heating Energy"},
          std::pair{unit, "Ideal Loads Total Heating Energy"}})
        for (const double heat : PerZone(csv, zones, name, variable)) EXPECT_GT(heat, 1e6) << name;
}

// 5ZoneAirCooled: a fan coil inserted beside the VAV reheat terminals of the
// zone group "VAV Zones" (five zones), its outlet linked to a free inlet of
// the zones' node and listed second in their equipment. The link makes the
// zones' inlets a node list of the terminal's outlet and the fan coil's, so
// IDF File names no inlet of the terminals: only the fan coil's, four in
// each zone, which the user then gives what it asks (the return air a zone
// exhaust node, the outdoor air an outdoor-air node, each coil's water a
// branch of its loop's demand side). Then IDF File and the checker find
// nothing, and over three days of January, in each zone, the terminal's
// reheat coil and the fan coil heat (over 1 MJ each).
TEST_F(TemplateVariants, AFanCoilLinkedBesideTheVavTerminalsHeatsWithThem) {
    std::string unit;
    std::vector<std::string> zones;
    auto put = [&](bool answered) {
        return [&, answered](Editor& e) {
            TGraphNode* zone = NodeNamed(e.Doc(), kZoneNode, "VAV Zones");
            ASSERT_TRUE(zone);
            TGraphNode* fc =
                e.Insert("TFanCoilUnit_4Pipe_FanCon", zone->Left - 320, zone->Top + 192,
                         {{{"AvailabilitySchedule", "FanAvailSched"},
                           {"CapacityControlMethod", "ConstantFanVariableFlow"},
                           {"MaximumAirFlowRate", "autosize"},
                           {"MaximumOutsideAirFlowRate", "autosize"},
                           {"MaximumColdWaterFlow", "autosize"},
                           {"MaximumHotWaterFlow", "autosize"},
                           {"AvailableSchedule", "FanAvailSched"},
                           {"DeltaPressure", "75.0"},
                           {"CoolingAvailableSchedule", "CoolingCoilAvailSched"},
                           {"HeatingAvailableSchedule", "ReheatCoilAvailSched"}}});
            ASSERT_TRUE(fc);
            LinkIntoZone(e, *fc, *zone);
            ListInZone(e, *zone, *fc);
            unit = fc->DataName();
            zones = zone->Data()->ZoneNames;
            if (!answered) return;
            ExhaustAndOutdoorAir(e, *zone, *fc);
            OnDemandSide(e, *fc, 1, "Coil:Cooling:Water", "CoolingCoilName", "CW Demand",
                         "Cooling Demand Side Branches", "Fan Coil Cooling Branch");
            OnDemandSide(e, *fc, 2, "Coil:Heating:Water", "HeatingCoilName", "Heating Demand",
                         "Heating Demand Side Branches", "Fan Coil Heating Branch");
        };
    };
    const std::vector<std::string> asked = Edit("5ZoneAirCooled", "Asked", put(false));
    ASSERT_EQ(asked.size(), 2u);
    const std::string& unfed = solwick::Msg().MsgPortsUnlinked;
    const size_t at = asked[1].find(unfed);
    ASSERT_NE(at, std::string::npos) << asked[1];
    std::istringstream lines(asked[1].substr(at + unfed.size() + 1));
    int named = 0;
    for (std::string line; std::getline(lines, line) && !line.empty(); ++named)
        EXPECT_NE(line.find("_" + unit), std::string::npos) << line;
    EXPECT_EQ(named, 20);

    EXPECT_EQ(Edit("5ZoneAirCooled", "Answered", put(true)),
              std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(Input("Answered"))), "");

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunThreeJanuaryDays(*engine, "Answered",
                        {"Fan Coil Heating Energy", "Total Water Heating Coil Energy"});
    const fs::path csv = root_ / "Answered/Answered.csv";
    for (const double heat : PerZone(csv, zones, "Zone Coil", "Total Water Heating Coil Energy"))
        EXPECT_GT(heat, 1e6) << "reheat";
    for (const double heat : PerZone(csv, zones, unit, "Fan Coil Heating Energy"))
        EXPECT_GT(heat, 1e6) << "fan coil";
}

// PackagedTerminalAirConditioner: a second packaged terminal air
// conditioner of the class of WEST ZONE's own, typed in where its form and
// IDF File ask as the zone's unit has it, its outlet linked to a free inlet
// of the zone's node, listed second in the zone's equipment, its return air
// added to the zone's exhaust node list and its outdoor air to the
// outdoor-air node list, as IDF File asks. The link adds its outlet to the
// zone's inlet node list, which keeps the first unit's: IDF File and the
// checker find nothing, and over three days of January both units heat the
// zone (over 1 MJ each).
TEST_F(TemplateVariants, ASecondPackagedTerminalUnitInAZoneHeatsBesideTheFirst) {
    const std::string cls = "TZoneHVAC_PackagedTerminalAirConditioner_FCVCHE";
    std::string unit;
    std::vector<std::string> zones;
    EXPECT_EQ(Edit("PackagedTerminalAirConditioner", "Second",
                   [&](Editor& e) {
                       TGraphNode* zone = NodeNamed(e.Doc(), kZoneNode, "WEST ZONE Group");
                       ASSERT_TRUE(zone);
                       TGraphNode* first = NodeNamed(e.Doc(), cls, "Zone1PTAC");
                       ASSERT_TRUE(first);
                       TGraphNode* ptac = plenarium::InsertNodeAt(
                           e.Doc(), {zone->Left - 320, zone->Top + 192}, cls);
                       ASSERT_TRUE(ptac);
                       e.Fill(*ptac, {BlanksAsIn(*first, *ptac)});
                       LinkIntoZone(e, *ptac, *zone);
                       ListInZone(e, *zone, *ptac);
                       ExhaustAndOutdoorAir(e, *zone, *ptac);
                       unit = ptac->DataName();
                       zones = zone->Data()->ZoneNames;
                   }),
              std::vector<std::string>{"Convert Complete!"});
    EXPECT_EQ(idfcheck::FormatFindings(checker_.CheckText(Input("Second"))), "");

    const std::string variable = "Packaged Terminal Air Conditioner Total Zone Heating Energy";
    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    RunThreeJanuaryDays(*engine, "Second", {variable});
    for (const std::string& name : {std::string("Zone1PTAC"), unit})
        for (const double heat : PerZone(root_ / "Second/Second.csv", zones, name, variable))
            EXPECT_GT(heat, 1e6) << name;
}

}  // namespace
