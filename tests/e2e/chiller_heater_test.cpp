// A direct-fired chiller-heater as it is inserted in place of the
// 5ZoneWarmest template's chiller and boiler: IDF File names what it leaves
// to the user, and that a heating scheme runs it (the engine stops where it
// is asked to cool before its condenser water flows); once that is typed,
// its chilled- and hot-water flows as they came, the engine sizes them and,
// with the chilled water started at 1:00, runs both loops over the design
// days without a severe error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "engine_support.h"
#include "launcher/messages.h"
#include "road_support.h"
#include "support/idf_checker.h"

namespace {

using namespace e2e;
using plenarium::TDataObject;
using plenarium::TGraphDocument;
using plenarium::TGraphNode;

constexpr const char* kHeaterType = "ChillerHeater:Absorption:DirectFired";

// Every value of the system data lists equal to a key of `names` takes its
// value: the plant's branches and lists name the chiller-heater.
void Rename(TGraphDocument& doc, const std::map<std::string, std::string>& names) {
    for (plenarium::Group g : plenarium::AllGroups()) {
        plenarium::TSystemDataList& list = doc.List(g);
        for (int i = 0; i < list.Count(); ++i) {
            plenarium::TSystemData& o = *list.GetItem(i);
            for (const plenarium::PropInfo& p : plenarium::PropList(o))
                if (auto it = names.find(o.GetProp(p.name)); it != names.end())
                    o.SetProp(p.name, it->second);
            for (std::string& cell : o.Cells)
                if (auto it = names.find(cell); it != names.end()) cell = it->second;
        }
    }
}

void AddCurve(TGraphDocument& doc, const std::string& name, const std::string& c1,
              const std::string& c2) {
    std::unique_ptr<plenarium::TSystemData> curve =
        plenarium::CreateSystemData("TCurve_Quadratic", &doc);
    curve->SetName(name);
    for (const auto& [prop, value] : {std::pair{"Coeff1Constant", c1},
                                      {"Coeff2X", c2},
                                      {"Coeff3Xxx2", std::string("0")},
                                      {"MinimumValueOfX", std::string("0")},
                                      {"MaximumValueOfX", std::string("50")}})
        curve->SetProp(prop, value);
    doc.List(plenarium::Group::Curves).Add(std::move(curve));
}

// The links at the ports of `from` named `theirs` end at the port of `to`
// named `mine`, as if drawn there.
void MoveLink(TGraphNode& from, const std::string& theirs, TGraphNode& to,
              const std::string& mine) {
    for (auto [ports, heaterPorts, inlet] :
         {std::tuple{&from.Inlets, &to.Inlets, true}, {&from.Outlets, &to.Outlets, false}})
        for (plenarium::TNode& port : *ports) {
            if (port.PortName != theirs || !port.Link) continue;
            for (size_t k = 0; k < heaterPorts->size(); ++k) {
                plenarium::TNode& target = (*heaterPorts)[k];
                if (target.PortName != mine) continue;
                (inlet ? port.Link->ToNode : port.Link->FromNode) = &to;
                (inlet ? port.Link->ToPort : port.Link->FromPort) = static_cast<int>(k);
                target.Link = port.Link;
                port.Link = nullptr;
                return;
            }
        }
    ADD_FAILURE() << "no link from " << theirs << " to " << mine;
}

// The template's chiller gives way to a new chiller-heater: its links move
// to the heater's ports, whose node names the heater takes as links give
// them, and the names the plant's branches and lists use move to the
// heater; the chiller is then deleted. The heater's hot-water side, which
// has no ports, takes the boiler's node names and names as the user types
// them; the boiler, on no branch then, leaves the input afterwards.
TDataObject* PutChillerHeater(TGraphDocument& doc) {
    TGraphNode* chiller = FirstNodeOf(doc, "TChiller_Electric");
    TGraphNode* boiler = FirstNodeOf(doc, "TBoiler_Simple");
    if (!chiller || !boiler) return nullptr;
    TGraphNode* heater = plenarium::InsertNodeAt(doc, {chiller->Left, chiller->Top + 160},
                                                 "TChiller_DirectFiredAbsorption");
    EXPECT_TRUE(heater);
    if (!heater) return nullptr;
    TDataObject& d = *heater->Data();
    TDataObject& c = *chiller->Data();
    const TDataObject& b = *boiler->Data();
    for (const auto& [mine, theirs] : {std::pair{"ChilledWaterSideInletNode", "PlantSideInletNode"},
                                       {"ChilledWaterSideOutletNode", "PlantSideOutletNode"},
                                       {"CondenserSideInletNode", "CondenserSideInletNode"},
                                       {"CondenserSideOutletNode", "CondenserSideOutletNode"}}) {
        MoveLink(*chiller, theirs, *heater, mine);
        d.SetProp(mine, c.GetProp(theirs));
        c.SetProp(theirs, "");
    }
    d.SetProp("HotWaterSideInletNode", b.GetProp("BoilerWaterInletNode"));
    d.SetProp("HotWaterSideOutletNode", b.GetProp("BoilerWaterOutletNode"));
    Rename(doc, {{"Chiller:Electric", kHeaterType},
                 {"Boiler:HotWater", kHeaterType},
                 {c.GetProp("ChillerName"), d.GetProp("ChillerName")},
                 {b.GetProp("BoilerName"), d.GetProp("ChillerName")}});
    c.SetProp("ChillerName", "Given Way");
    chiller->SetState(plenarium::osDeleting);
    return &d;
}

// The 7.2 engine stops on a water-cooled chiller-heater asked to cool at the
// first step of a day, before its condenser water flows (its model ends the
// run on a zero condenser flow where the other chillers wait): the
// chilled-water pump starts at 1:00.
void StartTheChilledWaterAtOne(TGraphDocument& doc) {
    for (plenarium::TGraphObject* o : doc.Objects)
        if (!o->IsLink() && static_cast<TGraphNode*>(o)->ClassName() == "TPump_VariableSpeed")
            if (TDataObject* pump = static_cast<TGraphNode*>(o)->Data();
                pump->GetProp("PumpName") == "CW Circ Pump")
                pump->SetProp("PumpFlowRateScheduleName", "CW From One");
    std::unique_ptr<plenarium::TSystemData> schedule =
        plenarium::CreateSystemData("TSchedule_Compact", &doc);
    schedule->SetName("CW From One");
    schedule->SetProp("ScheduleType", "Fraction");
    schedule->Cells = {"Through: 12/31", "For: AllDays", "Until: 01:00,0", "Until: 24:00,1"};
    doc.List(plenarium::Group::Schedules).Add(std::move(schedule));
}

// What the user types that the class leaves blank: what its form requires
// (capacity, fuel), the condenser flow the engine requires, and the curves.
void FillWhatTheUserTypes(TGraphDocument& doc, TDataObject& heater) {
    heater.SetProp("NominalCoolingCapacity", "autosize");
    heater.SetProp("DesignCondenserVolumetricWaterFlowRate", "autosize");
    heater.SetProp("FuelType", "NaturalGas");
    for (const auto& [prop, c1, c2] : {
             std::tuple{"CoolingCapacityFunctionOfTemperatureCurve", "1", "0"},
             {"FuelInputToCoolingOutputRatioFunctionOfTemperatureCurve", "1", "0"},
             {"FuelInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve", "0.1", "0.9"},
             {"ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve", "1", "0"},
             {"ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve", "1", "0"},
             {"HeatingCapacityFunctionOfCoolingCapacityCurve", "1", "0"},
             {"FuelInputToHeatOutputRatioDuringHeatingOnlyFunction", "0.1", "0.9"},
         }) {
        AddCurve(doc, prop, c1, c2);
        heater.SetProp(prop, prop);
    }
}

class ChillerHeater : public ::testing::Test {
protected:
    void SetUp() override {
        solwick::InitLanguage(solwick::kEnglish);
        root_ = FreshTestFolder("Solwick_Heater_");
    }
    void TearDown() override {
        if (!std::getenv("SOLWICK_E2E_KEEP")) fs::remove_all(root_);
    }
    fs::path root_;
};

// What IDF File says of the drawing: a heating scheme runs the
// chiller-heater, which the engine stops on where it is asked to cool
// before its condenser water flows; the boiler, on no branch, is left out.
std::string HeatingListAndBoiler(const std::string& heater) {
    const solwick::Messages& m = solwick::Msg();
    return m.MsgPlacesRefused + "\n" +
           solwick::Format(m.MsgInHeatingList,
                           {kHeaterType, heater, "heating plant", m.MsgChillerHeaterHeatingStops});
}
std::string BoilerLeftOut() {
    const solwick::Messages& m = solwick::Msg();
    return m.MsgObjectsIdle + "\n" +
           solwick::Format(m.MsgUnheld,
                           {"Boiler:HotWater", "Central Boiler", m.MsgLinkWhereHeldOrDelete});
}

// IDF File names what the new one leaves blank and the engine stops on:
// three required fields and the seven curves the dictionary leaves
// optional.
TEST_F(ChillerHeater, IdfFileNamesWhatANewOneLeavesToTheUser) {
    std::string name;
    const Assembled assembled =
        AssembleTemplate(root_, "5ZoneWarmest", [&](TGraphDocument& doc) {
            if (TDataObject* heater = PutChillerHeater(doc)) name = heater->GetProp("ChillerName");
        });
    std::string expected = solwick::Msg().MsgValuesMissing;
    for (const char* field :
         {"Nominal Cooling Capacity", "Design Condenser Water Flow Rate", "Fuel Type",
          "Cooling Capacity Function of Temperature Curve Name",
          "Fuel Input to Cooling Output Ratio Function of Temperature Curve Name",
          "Fuel Input to Cooling Output Ratio Function of Part Load Ratio Curve Name",
          "Electric Input to Cooling Output Ratio Function of Temperature Curve Name",
          "Electric Input to Cooling Output Ratio Function of Part Load Ratio Curve Name",
          "Heating Capacity Function of Cooling Capacity Curve Name",
          "Fuel Input to Heat Output Ratio During Heating Only Operation Curve Name"})
        expected += "\n" + std::string(kHeaterType) + " \"" + name + "\": " + field;
    // Where its curves are made.
    expected += "\n" + solwick::Msg().MsgCurvesWhere;
    EXPECT_EQ(assembled.said, (std::vector<std::string>{"Convert Complete!",
                                                        HeatingListAndBoiler(name) + "\n\n" +
                                                            expected + "\n\n" + BoilerLeftOut()}));
}

// The design days, which size the plant and run it with the chiller-heater
// as its only source of cold and heat, its chilled water started at 1:00.
TEST_F(ChillerHeater, ANewOneSizesItsFlowsAndRunsThePlant) {
    std::string name;
    const Assembled assembled = AssembleTemplate(root_, "5ZoneWarmest", [&](TGraphDocument& doc) {
        if (TDataObject* heater = PutChillerHeater(doc)) {
            FillWhatTheUserTypes(doc, *heater);
            name = heater->GetProp("ChillerName");
        }
        StartTheChilledWaterAtOne(doc);
    });
    EXPECT_EQ(assembled.said,
              (std::vector<std::string>{"Convert Complete!",
                                        HeatingListAndBoiler(name) + "\n\n" + BoilerLeftOut()}));
    std::string idf = assembled.idf;
    for (const char* gone : {"Boiler:HotWater", "SimulationControl"})
        idf = WithoutObjects(idf, gone);
    idf += "SimulationControl,Yes,Yes,Yes,Yes,No;\r\n";
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf)) {
        if (o.type != kHeaterType) continue;
        for (const char* flow : {"Design Chilled Water Flow Rate", "Design Hot Water Flow Rate"})
            EXPECT_EQ(FieldOf(o, flow), "autosize") << flow;
    }
    EXPECT_EQ(idfcheck::FormatFindings(idfcheck::Checker(ShippedIdd()).CheckText(idf)), "");

    const std::optional<fs::path> engine = EngineFolder();
    E2E_NEEDS_ENGINE(engine);
    const fs::path run = root_ / "Run";
    fs::create_directories(run);
    Put(run / "Heater.idf", idf);
    fs::copy_file(assembled.weather, run / "Heater.epw");
    const platform::process::RunResult result =
        StartRun(*engine, root_, run, "Heater", "Heater").get();
    EXPECT_TRUE(result.ok()) << result.output;
    const fs::path out = root_ / "Heater";
    ASSERT_TRUE(Completed(out / "Heater.end", out / "Heater.err")) << Slurp(out / "Heater.err");
    // The engine sized both flows.
    const std::string eio = Slurp(out / "Heater.eio");
    for (const char* flow :
         {"Design Chilled Water Flow Rate [m3/s], ", "Design Hot Water Flow Rate [m3/s], "}) {
        const size_t at = eio.find(std::string(kHeaterType) + ", CHILLER_DA1, " + flow);
        ASSERT_NE(at, std::string::npos) << flow;
        const size_t value = eio.find(flow, at) + std::string(flow).size();
        EXPECT_GT(std::strtod(eio.c_str() + value, nullptr), 0.0) << flow;
    }
}

}  // namespace
