// Delete cascades and renames by name.
#include "editor/core/name_integrity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "editor/core/relation_table.h"
#include "tests/editor/core/project_rows.h"

namespace plenarium {
namespace {

using testing::AddObject;
using testing::Place;

// Builds small documents, deletes or renames one thing in each, and checks which references by
// name were rewritten, cleared or removed. Doc installs the integrity hooks before anything is
// added; tests then act through SetState(osDeleting) on a drawn node, RemoveSystemData on a list
// object, or one of the rename calls. Tables are flat vectors of cells in rows of fixed width, so
// a removed row shows as a shorter vector. RenameReferences does not rename the object it is
// given, so a test that goes on to delete that object sets its new name first. Tests that rely on
// the types of classes fill doc.Names beforehand.
struct Doc {
    TGraphDocument doc;
    Doc() { InstallNameIntegrity(doc); }
    TSystemDataList& L(Group g) { return doc.List(g); }
    // Returns the first object of that name in list order, or null when there is none. The pointer
    // is borrowed from the list. Tests use this lookup after a cascade that may have deleted an
    // object, so that they get a null to check instead of reading through an old pointer.
    const TSystemData* Find(Group g, std::string_view name) {
        for (const auto& o : doc.List(g))
            if (o->Name() == name) return o.get();
        return nullptr;
    }
    // The port names use the same _In and _Out suffixes as Row, so a pump "P1" matches the cells
    // of Row("Pump:ConstantSpeed", "P1"): P1, P1_In and P1_Out. The name goes both into the data
    // and into the node's Text.
    TGraphNode* Pump(const std::string& name, int top) {
        TGraphNode* p = Place(doc, "TPump_ConstantSpeed", 0, top);
        p->Data()->SetProp("PumpName", name);
        p->Data()->SetProp("InletNode", name + "_In");
        p->Data()->SetProp("OutletNode", name + "_Out");
        p->Text = name;
        return p;
    }
};

// Makes one branch row of five cells: type, name, inlet, outlet and control type.
// Row("Pipe:Adiabatic", "Pipe2") gives Pipe:Adiabatic, Pipe2, Pipe2_In, Pipe2_Out, Active. The
// name is copied because three cells are built from it; the type is used once and can be moved.
std::vector<std::string> Row(std::string type, std::string name) {
    return {std::move(type), name, name + "_In", name + "_Out", "Active"};
}

// Takes the first vector by value and appends to that copy, so the caller's rows stay as they were
// and can be reused for the expected result.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Follows one deletion through four levels. The pump's row is the only one of B1, so B1 goes; B1
// is the only entry of BL1, so BL1 goes; the loop's plant side named BL1 and is blanked. BL2 still
// holds B2 after losing B1, which stops the cascade there and leaves the demand side set.
TEST(NameIntegrity, DeletingTheOnlyComponentOfABranchRunsUpToTheLoop) {
    Doc d;
    TGraphNode* pump = d.Pump("P1", 0);
    AddObject(d.doc, "TBranch", "B1", Row("Pump:ConstantSpeed", "P1"));
    AddObject(d.doc, "TBranch", "B2", Row("Pipe:Adiabatic", "Pipe2"));
    AddObject(d.doc, "TBranchList", "BL1", {"B1"});
    AddObject(d.doc, "TBranchList", "BL2", {"B1", "B2"});
    TSystemData* loop = AddObject(d.doc, "TPlantLoop", "L");
    loop->SetProp("PlantSideBranchListName", "BL1");
    loop->SetProp("DemandSideBranchListName", "BL2");
    // Shows that the pump's node names are cleaned up along with its component name: P1_Out is
    // nowhere the name of a component, yet its cell must go.
    TSystemData* nodes = AddObject(d.doc, "TNodeList", "NL", {"P1_Out", "X"});
    // A branch naming the pump twice loses both rows.
    TSystemData* twice =
        AddObject(d.doc, "TBranch", "B3",
                  Concat(Concat(Row("Pump:ConstantSpeed", "P1"), Row("Pipe:Adiabatic", "Pipe3")),
                         Row("Pump:ConstantSpeed", "P1")));
    // Setting this state runs the whole cascade before the call returns, as the checks right below
    // depend on it. The node has then left Objects, so the pump pointer is not used again.
    pump->SetState(osDeleting);

    EXPECT_EQ(d.doc.Objects.Count(), 0);
    EXPECT_EQ(d.Find(Group::Branches, "B1"), nullptr);
    EXPECT_EQ(d.Find(Group::BranchLists, "BL1"), nullptr);
    ASSERT_NE(d.Find(Group::BranchLists, "BL2"), nullptr);
    EXPECT_EQ(d.Find(Group::BranchLists, "BL2")->Cells, (std::vector<std::string>{"B2"}));
    EXPECT_EQ(loop->GetProp("PlantSideBranchListName"), "");
    EXPECT_EQ(loop->GetProp("DemandSideBranchListName"), "BL2");
    EXPECT_EQ(nodes->Cells, (std::vector<std::string>{"X"}));  // its outlet node name
    // Fifteen cells shrink to the middle five. Removing the first row moves the pipe's row to the
    // front and the second pump row to cell 5, so the scan has to account for the shift to find
    // the last one.
    EXPECT_EQ(twice->Cells, Row("Pipe:Adiabatic", "Pipe3"));
}

// A fan coil unit is one drawn node, but branches refer to its coils and the zone list refers to
// the unit itself. Deleting the node therefore has to look for three names: FCU1, FCU1_CCoil and
// FCU1_HCoil.
TEST(NameIntegrity, DeletingACompoundUnitRemovesItsSubComponentRows) {
    Doc d;
    TGraphNode* fcu = Place(d.doc, "TFanCoilUnit_4Pipe_FanCon", 0, 0);
    fcu->Data()->SetName("FCU1");
    // The coils are not placed as nodes of their own. Their names exist in the unit's properties
    // and in the branch rows, so the cascade can learn them only from the unit being deleted.
    fcu->Data()->SetProp("UnitCoolingCoilName", "FCU1_CCoil");
    fcu->Data()->SetProp("UnitHeatingcoilname", "FCU1_HCoil");
    TSystemData* chw =
        AddObject(d.doc, "TBranch", "CHW",
                  Concat(Row("Coil:Cooling:Water", "FCU1_CCoil"), Row("Pipe:Adiabatic", "Pipe1")));
    // Both rows of this branch are sub-components: the scan goes on past the
    // first removal and the emptied branch goes.
    AddObject(
        d.doc, "TBranch", "HW",
        Concat(Row("Coil:Heating:Water", "FCU1_HCoil"), Row("Coil:Cooling:Water", "FCU1_CCoil")));
    // Zone equipment rows are four cells wide. The first four cells name FCU1 and go as a block,
    // leaving the row of "Other" with its own two numbers intact.
    TSystemData* list =
        AddObject(d.doc, "TZoneEquipmentList", "EL",
                  {"ZoneHVAC:FourPipeFanCoil", "FCU1", "1", "1", "T", "Other", "2", "2"});
    // Rows of blank cells are never taken for a blank name.
    TSystemData* blank = AddObject(d.doc, "TBranch", "Blank", {"", "", "", "", ""});
    fcu->SetState(osDeleting);

    EXPECT_EQ(chw->Cells, Row("Pipe:Adiabatic", "Pipe1"));
    EXPECT_EQ(d.Find(Group::Branches, "HW"), nullptr);
    EXPECT_EQ(list->Cells, (std::vector<std::string>{"T", "Other", "2", "2"}));
    EXPECT_EQ(blank->Cells.size(), 5u);
}

// A zone equipment list names an air terminal by its air distribution unit,
// one of the terminal's sub-components: deleting the terminal takes that row,
// and the list it empties goes with the zone node's reference to it.
TEST(NameIntegrity, DeletingAnAirTerminalRemovesItsUnitsEquipmentRow) {
    Doc d;
    TGraphNode* vav = Place(d.doc, "TSingleDuct_VAV_Reheat_CoilHW", 0, 0);
    vav->Data()->SetName("VAV1");
    // The equipment lists below hold VAV1_ADU and never VAV1, so a cascade that searched for the
    // terminal's own name alone would find nothing.
    vav->Data()->SetProp("AirDistributionUnitName", "VAV1_ADU");
    TGraphNode* zone = Place(d.doc, "TControlledZoneEquipConfiguration", 200, 0);
    zone->Data()->SetProp("ZoneEquipmentListName", "EL1");
    // Eight cells make two rows. The unit's row goes and the baseboard's stays, so EL2 survives
    // and this pointer can still be read after the deletion.
    TSystemData* kept = AddObject(d.doc, "TZoneEquipmentList", "EL2",
                                  {"ZoneHVAC:AirDistributionUnit", "VAV1_ADU", "1", "1",
                                   "ZoneHVAC:Baseboard:Convective:Electric", "BB", "2", "2"});
    // Four cells make the single row of EL1. Losing it empties the list, which then goes too and
    // blanks the zone's ZoneEquipmentListName.
    AddObject(d.doc, "TZoneEquipmentList", "EL1",
              {"ZoneHVAC:AirDistributionUnit", "VAV1_ADU", "1", "1"});
    vav->SetState(osDeleting);

    EXPECT_EQ(kept->Cells,
              (std::vector<std::string>{"ZoneHVAC:Baseboard:Convective:Electric", "BB", "2", "2"}));
    EXPECT_EQ(d.Find(Group::EquipmentLists, "EL1"), nullptr);
    EXPECT_EQ(zone->Data()->GetProp("ZoneEquipmentListName"), "");
}

// Collects the places that can hold an air node's name: a loop property, node lists, set point
// managers, outdoor-air lists and nodes, and a controller. They differ in what happens on
// deletion: some are blanked, some lose a cell, some disappear, and an outdoor-air inlet node list
// stays even when emptied.
TEST(NameIntegrity, DeletingAZoneReturnPlenumClearsItsOutletNodeNameAndPathRow) {
    Doc d;
    TGraphNode* plenum = Place(d.doc, "TZoneReturnPlenum", 0, 0, 2, 1);
    plenum->Text = "RP";
    // The node name to be cleared sits in the outlet port, while the component name "RP" sits in
    // Text. The return path row is matched through the latter, the other references through the
    // former.
    plenum->Outlets[0].PortName = "RP_Out";
    // A second node with a blank outlet name. The blank cell of NL and the outdoor-air node with a
    // blank name would both match it if blanks were compared, so deleting it first proves that
    // they are not.
    TGraphNode* unnamed = Place(d.doc, "TZoneMixer", 200, 0, 2, 1);
    unnamed->Outlets[0].PortName = "";
    TSystemData* loop = AddObject(d.doc, "TPlantLoop", "L");
    loop->SetProp("PlantSideInletNodeName", "RP_Out");
    TSystemData* nl = AddObject(d.doc, "TNodeList", "NL", {"RP_Out", "X", ""});
    // The single cell is the plenum's outlet, so this list is emptied and removed, which starts a
    // second step: references to "NL2" itself have to be cleared as well.
    AddObject(d.doc, "TNodeList", "NL2", {"RP_Out"});
    TSystemData* spm = AddObject(d.doc, "TSetPointManager_MixedAir", "SPM");
    // This manager names the node list in its last property, so it is cleared through the removal
    // of NL2. The manager below names RP_Out directly, in property 1, and is cleared in the first
    // step.
    spm->SetPropAt(PropCount(*spm) - 1, "NL2");
    TSystemData* spm2 = AddObject(d.doc, "TSetPointManager_MixedAir", "SPM2");
    spm2->SetPropAt(1, "RP_Out");
    TSystemData* oaList = AddObject(d.doc, "TOutsideAirInletNodeList", "", {"RP_Out"});
    // Two outdoor-air nodes share the name and are told apart by their height text. One deletion
    // takes one of them, and the text shows which.
    AddObject(d.doc, "TOutsideAirNode", "RP_Out")->SetProp("HeightAboveGround", "first");
    AddObject(d.doc, "TOutsideAirNode", "RP_Out")->SetProp("HeightAboveGround", "second");
    AddObject(d.doc, "TOutsideAirNode", "");
    TSystemData* ctrl = AddObject(d.doc, "TController_Simple", "C");
    ctrl->SetProp("ControlNode", "RP_Out");
    // The return path's row of the plenum goes; the path stays.
    TSystemData* path =
        AddObject(d.doc, "TAirLoopHVAC_ReturnPath", "Path",
                  {"AirLoopHVAC:ZoneMixer", "ZM", "AirLoopHVAC:ReturnPlenum", "RP"});

    unnamed->SetState(osDeleting);  // a blank node name clears nothing
    EXPECT_EQ(nl->Cells.size(), 3u);
    EXPECT_EQ(d.L(Group::OutsideAirNodes).Count(), 3);

    // From here the named outlet goes. Going by the checks below, references to RP_Out and the
    // path row for RP are dealt with in this one call.
    plenum->SetState(osDeleting);
    EXPECT_EQ(loop->GetProp("PlantSideInletNodeName"), "");
    EXPECT_EQ(nl->Cells, (std::vector<std::string>{"X", ""}));
    EXPECT_EQ(d.Find(Group::NodeLists, "NL2"), nullptr);
    EXPECT_EQ(spm->PropAt(PropCount(*spm) - 1), "");  // the deleted node list
    EXPECT_EQ(spm2->PropAt(1), "");
    EXPECT_TRUE(oaList->Cells.empty());
    EXPECT_EQ(d.L(Group::OutsideAirInletNodeLists).Count(), 1);  // an emptied list stays
    ASSERT_EQ(d.L(Group::OutsideAirNodes).Count(), 2);           // only the last of that name
    // The survivor is the node added first, so with duplicates it is the later one that is
    // removed.
    EXPECT_EQ(d.L(Group::OutsideAirNodes).GetItem(0)->GetProp("HeightAboveGround"), "first");
    EXPECT_EQ(ctrl->GetProp("ControlNode"), "");
    EXPECT_EQ(path->Cells, (std::vector<std::string>{"AirLoopHVAC:ZoneMixer", "ZM"}));
    EXPECT_EQ(d.doc.Objects.Count(), 0);
}

// A connector list keeps its names in two fixed properties, not in rows, so a deletion blanks a
// property. CL1 still names S1 and stays; CL2 named M1 alone, so it goes and the loop's reference
// to it is blanked in turn.
TEST(NameIntegrity, DeletingAMixerEmptiesConnectorListsAndDropsEmptiedOnes) {
    Doc d;
    TGraphNode* mixer = Place(d.doc, "TMixer", 0, 0, 2, 1);
    mixer->Text = "M1";
    TSystemData* both = AddObject(d.doc, "TConnectorList", "CL1");
    both->SetProp("NameOfConnector1", "S1");
    both->SetProp("NameOfConnector2", "M1");
    TSystemData* only = AddObject(d.doc, "TConnectorList", "CL2");
    only->SetProp("NameOfConnector1", "M1");
    TSystemData* loop = AddObject(d.doc, "TPlantLoop", "L");
    loop->SetProp("PlantSideConnectorListName", "CL2");
    mixer->SetState(osDeleting);
    EXPECT_EQ(both->GetProp("NameOfConnector2"), "");
    EXPECT_EQ(d.Find(Group::ConnectorLists, "CL2"), nullptr);
    EXPECT_EQ(loop->GetProp("PlantSideConnectorListName"), "");
}

// A connector list names a splitter and a mixer by type and name, and the
// engine takes a splitter and a mixer of one name: renaming or deleting the
// mixer leaves the splitter's entry.
TEST(NameIntegrity, AMixerNamedLikeASplitterLeavesItsConnectorListEntry) {
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "renamed");
        Doc d;
        // Fills the document's table of classes and types, so that a class passed to a cascade or
        // a rename can be matched to the type stored beside a name.
        LoadRelationTable(d.doc.Names, RelationWorkbook::Load(RELATION_WORKBOOK));
        TGraphNode* mixer = Place(d.doc, "TMixer", 0, 0, 2, 1);
        mixer->Text = "X";
        // Gives the splitter the mixer's name. From here "X" alone does not say which connector is
        // meant, and the entry has to be chosen by type.
        Place(d.doc, "TMySplitter", 0, 200, 1, 2)->Text = "X";
        TSystemData* list = AddObject(d.doc, "TConnectorList", "CL");
        // Neither type is set here. As other tests in this program check, the first entry of a new
        // list is typed Connector:Splitter and the second Connector:Mixer, so the mixer owns the
        // second.
        list->SetProp("NameOfConnector1", "X");
        list->SetProp("NameOfConnector2", "X");
        if (deleting)
            mixer->SetState(osDeleting);
        else
            RenameConnector(d.doc, "X", "Y", "TMixer");
        // The list must be the same object as before. On deletion it loses one of its two names,
        // and the splitter's remaining entry keeps it from being removed as empty.
        ASSERT_EQ(d.Find(Group::ConnectorLists, "CL"), list);
        EXPECT_EQ(list->GetProp("NameOfConnector1"), "X");
        EXPECT_EQ(list->GetProp("NameOfConnector2"), deleting ? "" : "Y");
    }
}

// Deletes a schedule, a zone equipment list and a plant equipment list in turn from one document.
// The steps share state: the scheme rows checked at the end already carry the blanks left by the
// first deletion.
TEST(NameIntegrity, DeletingASystemObjectRunsItsListsCascade) {
    Doc d;
    TGraphNode* pump = d.Pump("P1", 0);
    pump->Data()->SetPropAt(3, "Sched1");
    TGraphNode* zone = Place(d.doc, "TControlledZoneEquipConfiguration", 200, 0);
    zone->Data()->SetProp("ZoneEquipmentListName", "ZEL");
    TSystemData* sched = AddObject(d.doc, "TSchedule_Compact", "Sched1");
    // A scheme row is type, operation, schedule. Sched1 fills the third cell of both rows; when
    // the schedule goes those cells are blanked in place, since the rows still name Op1 and Op2.
    TSystemData* schemes = AddObject(d.doc, "TPlantOperationSchemes", "PS",
                                     {"T", "Op1", "Sched1", "T", "Op2", "Sched1"});
    TSystemData* ctrl = AddObject(d.doc, "TController_Simple", "C");
    ctrl->SetPropAt(2, "Sched1");
    // The zone list and the plant lists live in the same group, EquipmentLists. The cascade
    // therefore has to look at the class of the deleted list to decide whether zone nodes or
    // operations refer to it.
    TSystemData* zel = AddObject(d.doc, "TZoneEquipmentList", "ZEL");
    TSystemData* pel = AddObject(d.doc, "TPlantEquipmentList", "PEL");
    AddObject(d.doc, "TPlantEquipmentList", "Other");
    // Load range rows are three cells wide with the list name last. Op1 has one row and is emptied
    // with PEL; Op2 below has two and keeps the one that ends in X.
    TSystemData* op1 =
        AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "Op1", {"0", "1", "PEL"});
    AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "Op2", {"0", "1", "PEL", "1", "2", "X"});
    // An operation that never had rows. It stays, because being empty is a reason for removal only
    // when the cascade itself took the last row.
    TSystemData* rowless = AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "Rowless");
    // An operation that holds the name of the zone list. Zone lists are not what operations refer
    // to, so this text must survive the deletion of ZEL.
    TSystemData* uloZel = AddObject(d.doc, "TUncontrolledLoopOperation", "U1");
    uloZel->SetProp("EquipmentListName", "ZEL");
    TSystemData* uloPel = AddObject(d.doc, "TUncontrolledLoopOperation", "U2");
    uloPel->SetProp("EquipmentListName", "PEL");
    TSystemData* uloOther = AddObject(d.doc, "TUncontrolledLoopOperation", "U3");
    uloOther->SetProp("EquipmentListName", "Other");

    // A schedule: cells emptied in place, properties cleared everywhere.
    RemoveSystemData(d.doc, Group::Schedules, sched);
    EXPECT_EQ(d.L(Group::Schedules).Count(), 0);
    EXPECT_EQ(schemes->Cells, (std::vector<std::string>{"T", "Op1", "", "T", "Op2", ""}));
    EXPECT_EQ(ctrl->PropAt(2), "");
    EXPECT_EQ(pump->Data()->PropAt(3), "");

    // A zone equipment list: the zone node's reference, no operation.
    RemoveSystemData(d.doc, Group::EquipmentLists, zel);
    EXPECT_EQ(zone->Data()->GetProp("ZoneEquipmentListName"), "");
    EXPECT_EQ(uloZel->GetProp("EquipmentListName"), "ZEL");
    // The six are Op1, Op2, Rowless, U1, U2 and U3: removing a zone list takes no operation with
    // it.
    EXPECT_EQ(d.L(Group::Operations).Count(), 6);

    // A plant equipment list: its rows, the emptied operation and its scheme
    // row; the rowless and unrelated operations stay.
    RemoveSystemData(d.doc, Group::EquipmentLists, pel);
    // Op1 is expected to be gone, so its pointer is only handed over for comparison and never read
    // through.
    EXPECT_FALSE(d.L(Group::Operations).Contains(op1));
    EXPECT_EQ(d.Find(Group::Operations, "Op2")->Cells, (std::vector<std::string>{"1", "2", "X"}));
    EXPECT_TRUE(d.L(Group::Operations).Contains(rowless));
    EXPECT_TRUE(d.L(Group::Operations).Contains(uloOther));
    EXPECT_EQ(uloOther->GetProp("EquipmentListName"), "Other");
    EXPECT_EQ(uloPel->GetProp("EquipmentListName"), "");
    // Removing Op1 took its scheme row of three cells as well. The last cell of the remaining row
    // is blank because of the schedule deleted earlier, not because of this step.
    EXPECT_EQ(schemes->Cells, (std::vector<std::string>{"T", "Op2", ""}));
}

// Deleting an object of each list: the references its list's cascade
// clears, a table naming it twice included. A property naming it is emptied;
// a table row naming it goes, unless the cell is only emptied.
TEST(NameIntegrity, DeletingClearsEveryReferenceTheListsCascadeNames) {
    // The outcomes differ in what stays behind: a blank property, a table without the row, or a
    // table of unchanged size with a blank cell. The last applies to schedules in rows that also
    // name something else, so that removing the row would lose that other reference.
    enum Effect { PropCleared, RowsRemoved, CellsEmptied };
    struct Case {
        const char* cls;  // the deleted object's class
        const char* holder;
        std::vector<std::string> props;  // empty: the table's column `column`
        // Read only when props is empty; in the property cases its 0 carries no meaning.
        int column;
        Effect effect;
    };
    // A class appears more than once where it is referred to in several ways. A plant equipment
    // list, for example, is named in the rows of one operation class and in a property of another,
    // and each pairing runs in its own document.
    const Case cases[] = {
        {"TBranch", "TBranchList", {}, 0, RowsRemoved},
        {"TBranchList",
         "TPlantLoop",
         {"PlantSideBranchListName", "DemandSideBranchListName"},
         0,
         PropCleared},
        {"TConnectorList",
         "TCondenserLoop",
         {"CondenserSideConnectorListName", "CondenserDemandSideConnectorListName"},
         0,
         PropCleared},
        {"TPlantOperationSchemes", "TPlantLoop", {"PlantOperationSchemeListName"}, 0, PropCleared},
        {"TControllerList", "TAirPrimaryLoop", {"ControllerListName"}, 0, PropCleared},
        {"TSystemAvailabilityManagerList",
         "TAirPrimaryLoop",
         {"SystemAvailabilityManagerListName"},
         0,
         PropCleared},
        {"TPlantEquipmentList", "TCoolingLoadRangeBasedOperation", {}, 2, RowsRemoved},
        {"TPlantEquipmentList",
         "TUncontrolledLoopOperation",
         {"EquipmentListName"},
         0,
         PropCleared},
        {"TCoolingLoadRangeBasedOperation", "TPlantOperationSchemes", {}, 1, RowsRemoved},
        {"TNodeList",
         "TSetPointManager_Schedule",
         {"NameOfTheSetPointNodeOrNodeList"},
         0,
         PropCleared},
        {"TController_Simple", "TControllerList", {}, 1, RowsRemoved},
        {"TSystemAvailabilityManager_Scheduled",
         "TSystemAvailabilityManagerList",
         {},
         1,
         RowsRemoved},
        {"TSingleHeatingSetpoint", "TZoneControl_Thermostatic", {}, 1, RowsRemoved},
        {"TSchedule_Compact", "TPlantOperationSchemes", {}, 2, CellsEmptied},
        {"TSchedule_Compact", "TController_MechanicalVentilation", {}, 5, CellsEmptied},
        {"TCurve_Quadratic", "TBranch", {"PressureDropCurveName"}, 0, PropCleared},
        {"TScheduleType", "TSchedule_Compact", {"ScheduleType"}, 0, PropCleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " in " + c.holder);
        Doc d;
        // The holder's own name differs from "GONE", so a change to it cannot be mistaken for a
        // cleared reference.
        TSystemData* holder = AddObject(d.doc, c.holder, "Holder");
        std::vector<std::string> kept;
        if (c.props.empty()) {
            // Named in the first and third of three rows.
            const int n = holder->ColCount();
            // The filler depends on the row: "-" in the rows that name the object and "kept" in
            // the one that does not. For a one-column branch list the cells are GONE, kept, GONE,
            // and "kept" alone should be left.
            std::vector<std::string> named(static_cast<size_t>(n), "-");
            named[static_cast<size_t>(c.column)] = "GONE";
            kept.assign(static_cast<size_t>(n), "kept");
            holder->Cells = named;
            holder->Cells.insert(holder->Cells.end(), kept.begin(), kept.end());
            holder->Cells.insert(holder->Cells.end(), named.begin(), named.end());
        }
        for (const std::string& p : c.props) holder->SetProp(p, "GONE");
        const TSystemData* gone = AddObject(d.doc, c.cls, "GONE");
        // The group is looked up from the class and dereferenced without a check, so a new case
        // must use a class that belongs to a group.
        RemoveSystemData(d.doc, *GroupOfClass(c.cls), gone);

        EXPECT_EQ(d.Find(*GroupOfClass(c.cls), "GONE"), nullptr);
        for (const std::string& p : c.props) EXPECT_EQ(holder->GetProp(p), "") << p;
        if (c.effect == RowsRemoved) {
            EXPECT_EQ(holder->Cells, kept);
        }
        // Take a scheme row, three cells wide with the schedule in column 2. The table keeps 3 * 3
        // = 9 cells, cells 2 and 2 * 3 + 2 = 8 become blank, and 2 * (3 - 1) = 4 dashes show that
        // the neighbours in those rows were left alone.
        if (c.effect == CellsEmptied) {
            const size_t n = static_cast<size_t>(holder->ColCount());
            ASSERT_EQ(holder->Cells.size(), 3 * n);
            EXPECT_EQ(holder->Cells[static_cast<size_t>(c.column)], "");
            EXPECT_EQ(holder->Cells[2 * n + static_cast<size_t>(c.column)], "");
            EXPECT_EQ(std::count(holder->Cells.begin(), holder->Cells.end(), "-"),
                      static_cast<long>(2 * (n - 1)));
        }
    }

    // A schedule named like its type limits keeps its name when they go.
    Doc d;
    // The schedule's own name and its ScheduleType property hold the same text, so the cascade has
    // to go by field and not by value.
    TSystemData* sched = AddObject(d.doc, "TSchedule_Compact", "Fraction");
    sched->SetProp("ScheduleType", "Fraction");
    RemoveSystemData(d.doc, Group::ScheduleTypes, AddObject(d.doc, "TScheduleType", "Fraction"));
    EXPECT_EQ(sched->Name(), "Fraction");
    EXPECT_EQ(sched->GetProp("ScheduleType"), "");
}

// Renaming an object of each kind: every property and every table cell
// naming it follows, a table naming it twice included; other cells stay.
TEST(NameIntegrity, RenamingRewritesEveryReferenceOfEachKind) {
    struct Case {
        const char* cls;                 // the renamed object's class
        const char* holder;              // a list object's class, or a drawn node's
        std::vector<std::string> props;  // empty: the table's column `column`
        int column;
    };
    // Unlike the deletion table above, this one also has drawn nodes as holders, such as the pump
    // for schedules and curves. A case with empty props must name a list class, because the cells
    // are reached through table, which stays null for a drawn node.
    const Case cases[] = {
        {"TBranch", "TBranchList", {}, 0},
        {"TBranchList", "TPlantLoop", {"PlantSideBranchListName", "DemandSideBranchListName"}, 0},
        {"TConnectorList",
         "TCondenserLoop",
         {"CondenserSideConnectorListName", "CondenserDemandSideConnectorListName"},
         0},
        {"TPlantOperationSchemes", "TPlantLoop", {"PlantOperationSchemeListName"}, 0},
        {"TControllerList", "TAirPrimaryLoop", {"ControllerListName"}, 0},
        {"TSystemAvailabilityManagerList",
         "TAirPrimaryLoop",
         {"SystemAvailabilityManagerListName"},
         0},
        {"TPlantEquipmentList", "TCoolingLoadRangeBasedOperation", {}, 2},
        {"TPlantEquipmentList", "TUncontrolledLoopOperation", {"EquipmentListName"}, 0},
        {"TZoneEquipmentList", "TControlledZoneEquipConfiguration", {"ZoneEquipmentListName"}, 0},
        {"TCoolingLoadRangeBasedOperation", "TPlantOperationSchemes", {}, 1},
        {"TNodeList", "TSetPointManager_Schedule", {"NameOfTheSetPointNodeOrNodeList"}, 0},
        {"TController_Simple", "TControllerList", {}, 1},
        {"TZoneHVAC_EnergyRecoveryVentilator_Controller",
         "TZoneHVAC_EnergyRecoveryVentilator",
         {"ERVcontrollername"},
         0},
        {"TSystemAvailabilityManager_Scheduled", "TSystemAvailabilityManagerList", {}, 1},
        {"TSingleHeatingSetpoint", "TZoneControl_Thermostatic", {}, 1},
        {"TSchedule_Compact", "TPlantOperationSchemes", {}, 2},
        {"TSchedule_Compact", "TController_MechanicalVentilation", {}, 5},
        {"TSchedule_Compact", "TPump_ConstantSpeed", {"PumpFlowRateScheduleName"}, 0},
        {"TCurve_Quadratic", "TPump_ConstantSpeed", {"PumpCurveName"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " in " + c.holder);
        Doc d;
        TDataObject* holder = nullptr;
        TSystemData* table = nullptr;
        // A class known as a drawn node is placed and its data used; any other class is added as a
        // list object. Properties work on both through holder, while table is set only for list
        // objects.
        if (FindNodeClassInfo(c.holder)) {
            holder = Place(d.doc, c.holder, 0, 0)->Data();
        } else {
            table = AddObject(d.doc, c.holder, "Holder");
            holder = table;
        }
        std::vector<std::string> expected;
        if (c.props.empty()) {
            // Named in the first and third of three rows.
            const int n = table->ColCount();
            std::vector<std::string> named(static_cast<size_t>(n), "-");
            named[static_cast<size_t>(c.column)] = "OLD";
            // "OLDER" starts with the old name, so a rename that matched on part of a cell would
            // change this row and fail the comparison.
            const std::vector<std::string> other(static_cast<size_t>(n), "OLDER");
            table->Cells = Concat(Concat(named, other), named);
            // The table was filled from copies, so changing the row here affects only the expected
            // result: the first and third rows carry NEW and the middle one is the same as before.
            named[static_cast<size_t>(c.column)] = "NEW";
            expected = Concat(Concat(named, other), named);
        }
        for (const std::string& p : c.props) {
            // Stops at a property name that the holder's class does not have, so a mistyped case
            // is reported here by name and not as a failed rename further down.
            ASSERT_TRUE(holder->HasProp(p)) << p;
            holder->SetProp(p, "OLD");
        }
        TSystemData* renamed = AddObject(d.doc, c.cls, "OLD");
        // The object goes in still called "OLD", since both names are passed separately. Its class
        // is what tells the rename where to look.
        RenameReferences(d.doc, *renamed, "OLD", "NEW");

        for (const std::string& p : c.props) EXPECT_EQ(holder->GetProp(p), "NEW") << p;
        if (table && c.props.empty()) {
            EXPECT_EQ(table->Cells, expected);
        }
    }

    {
        // Names of different lists may be equal: a zone control named like
        // its thermostat keeps its name, which no rename or delete of the
        // thermostat touches; a sizing object, named by its loop, follows it.
        Doc d;
        // The sizing object has no separate reference field in play here: its own name is the
        // reference to the loop. The set point manager below has the same name by coincidence and
        // must not follow.
        TSystemData* sizing = AddObject(d.doc, "TPlantSizing", "LOOP");
        TSystemData* spm = AddObject(d.doc, "TSetPointManager_Schedule", "LOOP");
        RenameReferences(d.doc, *AddObject(d.doc, "TPlantLoop", "LOOP"), "LOOP", "LOOP2");
        EXPECT_EQ(sizing->Name(), "LOOP2");
        EXPECT_EQ(spm->Name(), "LOOP");
        const std::vector<std::string> row = {"ThermostatSetpoint:SingleHeating", "T"};
        TSystemData* control = AddObject(d.doc, "TZoneControl_Thermostatic", "T", row);
        TSystemData* thermostat = AddObject(d.doc, "TSingleHeatingSetpoint", "T");
        RenameReferences(d.doc, *thermostat, "T", "T2");
        EXPECT_EQ(control->Name(), "T");
        EXPECT_EQ(control->Cells[1], "T2");
        // The earlier rename turned the cell into T2 while the thermostat object itself is still
        // called T. Putting the row back makes the deletion below, which goes by the object's
        // name, find a reference to remove.
        control->SetName("T");
        control->Cells = row;
        RemoveSystemData(d.doc, Group::Thermostats, thermostat);
        EXPECT_EQ(control->Name(), "T");
        // The control loses its only row and is still there to be read: a zone control, unlike a
        // branch or a branch list, outlives its last row.
        EXPECT_TRUE(control->Cells.empty());
    }

    // An EnergyPlus node name: every list, controller, manager and loop
    // naming it, and the outdoor-air node named after it.
    Doc d;
    TSystemData* nodes = AddObject(d.doc, "TNodeList", "NL", {"OLD", "X", "OLD"});
    TSystemData* oaList = AddObject(d.doc, "TOutsideAirInletNodeList", "OAL", {"OLD", "OLD"});
    TSystemData* oaNode = AddObject(d.doc, "TOutsideAirNode", "OLD");
    TSystemData* branch = AddObject(d.doc, "TBranch", "B", Row("Pump:ConstantSpeed", "P"));
    // Replaces the outlet, cell 3 of the row. The component's own name in cell 1 is "P", so only
    // the node column is put to the test.
    branch->Cells[3] = "OLD";
    TSystemData* ctrl = AddObject(d.doc, "TController_Simple", "C");
    ctrl->SetProp("ControlNode", "OLD");
    ctrl->SetProp("ActuatorNode", "OLD");
    TSystemData* spm = AddObject(d.doc, "TSetPointManager_Schedule", "S");
    spm->SetProp("NameOfTheSetPointNodeOrNodeList", "OLD");
    TSystemData* loop = AddObject(d.doc, "TPlantLoop", "L");
    loop->SetProp("LoopTempSetpointNodeName", "OLD");
    // A node name has no object of its own to pass in, so this call takes just the two texts. It
    // also changes the outdoor-air node's own name, whereas RenameReferences leaves the name of
    // its object to the caller.
    RenameNodeName(d.doc, "OLD", "NEW");
    EXPECT_EQ(nodes->Cells, (std::vector<std::string>{"NEW", "X", "NEW"}));
    EXPECT_EQ(oaList->Cells, (std::vector<std::string>{"NEW", "NEW"}));
    EXPECT_EQ(oaNode->Name(), "NEW");
    EXPECT_EQ(branch->Cells[3], "NEW");
    EXPECT_EQ(ctrl->GetProp("ControlNode"), "NEW");
    EXPECT_EQ(ctrl->GetProp("ActuatorNode"), "NEW");
    EXPECT_EQ(spm->GetProp("NameOfTheSetPointNodeOrNodeList"), "NEW");
    EXPECT_EQ(loop->GetProp("LoopTempSetpointNodeName"), "NEW");
}

// The row is six cells wide, with the zone in cell 0 and the schedule in cell 5, both "S". Only
// cell 5 may follow the schedule, first on a rename and then on a deletion.
TEST(NameIntegrity, AZoneNamedLikeAScheduleIsNotTakenForIt) {
    // A ventilation controller's zone row names its zone and a schedule.
    Doc d;
    TSystemData* sched = AddObject(d.doc, "TSchedule_Compact", "S");
    TSystemData* ctrl =
        AddObject(d.doc, "TController_MechanicalVentilation", "MV", {"S", "1", "2", "3", "4", "S"});
    RenameReferences(d.doc, *sched, "S", "T");
    EXPECT_EQ(ctrl->Cells, (std::vector<std::string>{"S", "1", "2", "3", "4", "T"}));
    // Stores the new name, which the rename did not do, and gives the zone the same text again.
    // Without both, the deletion would not meet the clash that this test is about.
    sched->SetName("T");
    ctrl->Cells[0] = "T";
    RemoveSystemData(d.doc, Group::Schedules, sched);
    EXPECT_EQ(ctrl->Cells, (std::vector<std::string>{"T", "1", "2", "3", "4", ""}));
}

// A scheme list names an operation by its type and its name, and two
// operations of different types may share a name (a temperature-difference
// scheme's name is checked against the drawn objects only): a rename or a
// delete of one reaches only the rows of its own type, in any letter case.
TEST(NameIntegrity, AnOperationIsNamedByItsTypeAndName) {
    const std::string cool = "PlantEquipmentOperation:CoolingLoad";
    const std::string diff = "PlantEquipmentOperation:OutdoorDryBulbDifference";
    // The same type in lower case, used in the scheme rows while the table of types holds the
    // mixed spelling. A comparison that minds letter case would miss those rows.
    const std::string diffLower = "plantequipmentoperation:outdoordrybulbdifference";
    struct Case {
        const char* what;
        // The first flag picks which of the two operations named X is acted on, and the second
        // whether it is deleted or renamed.
        bool renameCooling, remove;
        std::vector<std::string> cells;
    };
    // The rows start as cooling X, difference X and untyped X. Renaming the difference operation
    // changes the second and third to Y; deleting it removes those same two rows and leaves {cool,
    // "X", "S"}. Acting on the cooling operation spares the difference row instead.
    const Case cases[] = {
        {"difference renamed", false, false, {cool, "X", "S", diffLower, "Y", "S", "", "Y", "S"}},
        {"cooling renamed", true, false, {cool, "Y", "S", diffLower, "X", "S", "", "Y", "S"}},
        {"difference deleted", false, true, {cool, "X", "S"}},
        {"cooling deleted", true, true, {diffLower, "X", "S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc d;
        // Enters just the two classes needed instead of loading the workbook. A class and its type
        // are given the same index, 0 for cooling and 1 for difference, which is what pairs them.
        d.doc.Names.Set(NameArea::Classes, 0, "TCoolingLoadRangeBasedOperation");
        d.doc.Names.Set(NameArea::Types, 0, cool);
        d.doc.Names.Set(NameArea::Classes, 1, "TOutdoorDrybulbTemperatureDifferenceBasedOperation");
        d.doc.Names.Set(NameArea::Types, 1, diff);
        TSystemData* cooling = AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "X");
        TSystemData* difference =
            AddObject(d.doc, "TOutdoorDrybulbTemperatureDifferenceBasedOperation", "X");
        // A row without its type still names whichever is renamed.
        AddObject(d.doc, "TPlantOperationSchemes", "Schemes",
                  {cool, "X", "S", diffLower, "X", "S", "", "X", "S"});
        TSystemData* target = c.renameCooling ? cooling : difference;
        if (c.remove)
            RemoveSystemData(d.doc, Group::Operations, target);
        else
            RenameReferences(d.doc, *target, "X", "Y");
        // The scheme list is looked up afresh because losing its last row would remove it; one row
        // should survive in each case.
        const TSystemData* list = d.Find(Group::Schemes, "Schemes");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Cells, c.cells);
    }
}

// Controller lists, availability manager lists and zone controls name their
// members by type and name, and the engine takes two members of different
// types sharing a name (a water coil controller and the outdoor-air
// controller of one name): a rename or delete of one reaches only the rows
// of its own type (a row without its type still names either).
TEST(NameIntegrity, ListMembersOfOneNameAndTwoTypesKeepEachOthersRows) {
    struct Case {
        const char *acted, *other, *list;
        Group group;
    };
    const Case cases[] = {
        {"TController_Simple", "TController_OutsideAir", "TControllerList", Group::Controllers},
        {"TSystemAvailabilityManager_Scheduled", "TSystemAvailabilityManager_NightCycle",
         "TSystemAvailabilityManagerList", Group::SystemAvailabilityManagers},
        {"TSingleHeatingSetpoint", "TSingleCoolingSetpoint", "TZoneControl_Thermostatic",
         Group::Thermostats},
    };
    // Loaded once and applied to a new document in each pass, since the workbook does not change
    // between cases.
    const RelationWorkbook relation = RelationWorkbook::Load(RELATION_WORKBOOK);
    for (const Case& c : cases)
        for (bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.acted) + (deleting ? " deleted" : " renamed"));
            Doc d;
            LoadRelationTable(d.doc.Names, relation);
            const std::string type = d.doc.Names.IdfTypeOfClass(c.acted);
            std::string other = d.doc.Names.IdfTypeOfClass(c.other);
            // The types come from the workbook, so a missing one would be an empty string. An
            // untyped row names either member, which would make the comparison below prove
            // nothing.
            ASSERT_FALSE(type.empty() || other.empty());
            // Upper-cases the type of the member that is left alone. Its row must still be seen as
            // belonging to another type, and must keep this spelling afterwards.
            for (char& ch : other) ch = static_cast<char>(std::toupper(ch));
            TSystemData* acted = AddObject(d.doc, c.acted, "X");
            AddObject(d.doc, c.other, "X");
            // Adds the list with three rows of two cells: the acted type, the other type and a
            // blank type, all naming X. Its group is taken from the class of the object just
            // added.
            const Group lists = *GroupOfClass(
                AddObject(d.doc, c.list, "L", {type, "X", other, "X", "", "X"})->ClassName());
            if (deleting)
                RemoveSystemData(d.doc, c.group, acted);
            else
                RenameReferences(d.doc, *acted, "X", "Y");
            const TSystemData* list = d.Find(lists, "L");
            ASSERT_NE(list, nullptr);
            using Cells = std::vector<std::string>;
            // After a deletion the typed and the untyped row are gone and {other, "X"} is left.
            // After a rename cells 1 and 5 read Y, while cell 3, beside the other type, still
            // reads X.
            EXPECT_EQ(list->Cells,
                      (deleting ? Cells{other, "X"} : Cells{type, "Y", other, "X", "", "Y"}));
        }
}

// Tables that hold two kinds of name side by side: an operation scheme row
// names an operation and a schedule, a branch row a component and its nodes.
// A name of one kind never touches a cell of the other, when the names are
// equal.
TEST(NameIntegrity, ANameOfOneKindLeavesTheOtherKindsColumn) {
    const std::string op = "PlantEquipmentOperation:CoolingLoad";
    struct Case {
        const char* what;
        // Each action is given both objects and uses the one it is about, which lets renames and
        // deletions of either kind share one loop.
        std::function<void(Doc&, TSystemData& sched, TSystemData& oper)> act;
        std::vector<std::string> cells;
    };
    // X stands once in each column: as the operation in row one and as the schedule in row two.
    // Deleting the schedule blanks cell 5 and keeps both rows, while deleting the operation takes
    // the whole first row and leaves the schedule's X in place.
    const Case cases[] = {
        {"schedule renamed",
         [](Doc& d, TSystemData& s, TSystemData&) { RenameReferences(d.doc, s, "X", "Y"); },
         {op, "X", "On", op, "Op2", "Y"}},
        {"operation renamed",
         [](Doc& d, TSystemData&, TSystemData& o) { RenameReferences(d.doc, o, "X", "Y"); },
         {op, "Y", "On", op, "Op2", "X"}},
        {"schedule deleted",
         [](Doc& d, TSystemData& s, TSystemData&) {
             RemoveSystemData(d.doc, Group::Schedules, &s);
         },
         {op, "X", "On", op, "Op2", ""}},
        {"operation deleted",
         [](Doc& d, TSystemData&, TSystemData& o) {
             RemoveSystemData(d.doc, Group::Operations, &o);
         },
         {op, "Op2", "X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc d;
        TSystemData* sched = AddObject(d.doc, "TSchedule_Compact", "X");
        TSystemData* oper = AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "X");
        TSystemData* list =
            AddObject(d.doc, "TPlantOperationSchemes", "Schemes", {op, "X", "On", op, "Op2", "X"});
        c.act(d, *sched, *oper);
        EXPECT_EQ(list->Cells, c.cells);
    }

    // An equipment list named like a component: a load-range operation names
    // the list, a setpoint operation the component.
    for (int step = 0; step < 3; ++step) {
        // Step 0 renames the list, step 1 renames the component and step 2 deletes the list. In
        // the setpoint row X is cell 1, in the load range row it is cell 2, and a step may touch
        // just one of them.
        SCOPED_TRACE("equipment list " + std::to_string(step));
        Doc d;
        TSystemData* list = AddObject(d.doc, "TPlantEquipmentList", "X", {"Boiler:HotWater", "B"});
        const std::vector<std::string> setpointRow = {"Boiler:HotWater", "X", "N1", "N2", "1",
                                                      "Heating"};
        AddObject(d.doc, "TComponentSetpointBasedOperation", "CSB", setpointRow);
        AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "CLR", {"0", "1000", "X"});
        std::vector<std::string> setpoint = setpointRow, range = {"0", "1000", "X"};
        if (step == 0) {
            RenameReferences(d.doc, *list, "X", "Y");
            range[2] = "Y";
        } else if (step == 1) {
            RenameDeviceInTables(d.doc, "X", "Y");
            setpoint[1] = "Y";
        } else {
            RemoveSystemData(d.doc, Group::EquipmentLists, list);
            // Empty expected cells stand for an operation that should no longer exist; the check
            // further down turns this into a test for null.
            range.clear();
        }
        const TSystemData* csb = d.Find(Group::Operations, "CSB");
        ASSERT_NE(csb, nullptr);
        EXPECT_EQ(csb->Cells, setpoint);
        const TSystemData* clr = d.Find(Group::Operations, "CLR");
        if (range.empty()) {
            EXPECT_EQ(clr, nullptr) << "the emptied operation goes";
        } else {
            ASSERT_NE(clr, nullptr);
            EXPECT_EQ(clr->Cells, range);
        }
    }

    // A component named like another component's inlet node.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        Doc d;
        TGraphNode* pump = d.Pump("N", 0);
        // The pump's own nodes are N_In and N_Out, so plain "N" occurs as a component in cell 1
        // and as the pipe's inlet in cell 7.
        TSystemData* branch = AddObject(d.doc, "TBranch", "B",
                                        Concat(Row("Pump:ConstantSpeed", "N"),
                                               {"Pipe:Adiabatic", "P", "N", "P_Out", "Active"}));
        std::vector<std::string> want = branch->Cells;
        if (step == 0) {
            RenameNodeName(d.doc, "N", "M");
            // Cell 7 is the inlet of the second row: five cells for the first row plus two.
            want[7] = "M";
        } else if (step == 1) {
            RenameDeviceInTables(d.doc, "N", "M");
            want[1] = "M";
        } else {
            pump->SetState(osDeleting);
            // Only the pump's five cells go. The pipe's row keeps "N" as its inlet, because the
            // pump's name is not one of its node names.
            want.erase(want.begin(), want.begin() + 5);
        }
        EXPECT_EQ(branch->Cells, want);
    }
}

// An object named like the type key its list's rows hold beside its name (a
// controller named "Controller:WaterCoil"): its rename and its delete reach
// the name cells only; every row's type stays.
TEST(NameIntegrity, AnObjectNamedLikeItsListsTypeKeyLeavesTheTypeCells) {
    const std::string wc = "Controller:WaterCoil", am = "AvailabilityManager:Scheduled",
                      op = "PlantEquipmentOperation:CoolingLoad";
    // The key serves twice, as the object's name and as the type text in the list's rows. The
    // three vectors are the cells at the start, after the rename and after the deletion.
    struct Case {
        const char* cls;
        Group group;
        const char* list;
        std::string key;
        std::vector<std::string> cells, renamed, deleted;
    };
    // In {wc, "Other", wc, wc} the key stands in both type cells and in the last name cell. The
    // rename changes cell 3 alone, and the deletion takes the second row without touching the
    // first, whose type merely reads the same. In the schedule case the match is cell 5, which is
    // renamed or blanked.
    const Case cases[] = {
        {"TController_Simple",
         Group::Controllers,
         "TControllerList",
         wc,
         {wc, "Other", wc, wc},
         {wc, "Other", wc, "New"},
         {wc, "Other"}},
        {"TSystemAvailabilityManager_Scheduled",
         Group::SystemAvailabilityManagers,
         "TSystemAvailabilityManagerList",
         am,
         {am, "Other", am, am},
         {am, "Other", am, "New"},
         {am, "Other"}},
        {"TCoolingLoadRangeBasedOperation",
         Group::Operations,
         "TPlantOperationSchemes",
         op,
         {op, "Other", "S", op, op, "S"},
         {op, "Other", "S", op, "New", "S"},
         {op, "Other", "S"}},
        {"TSchedule_Compact",
         Group::Schedules,
         "TCondenserOperationSchemes",
         op,
         {op, "Other", "S", op, "O2", op},
         {op, "Other", "S", op, "O2", "New"},
         {op, "Other", "S", op, "O2", ""}},
    };
    for (const Case& c : cases) {
        for (const bool rename : {true, false}) {
            SCOPED_TRACE(std::string(c.cls) + (rename ? " renamed" : " deleted"));
            Doc d;
            TSystemData* obj = AddObject(d.doc, c.cls, c.key);
            TSystemData* list = AddObject(d.doc, c.list, "L", c.cells);
            if (rename)
                RenameReferences(d.doc, *obj, c.key, "New");
            else
                RemoveSystemData(d.doc, c.group, obj);
            EXPECT_EQ(list->Cells, rename ? c.renamed : c.deleted);
        }
    }

    // A splitter named like a connector list's fixed type, a zone mixer like
    // its air path rows' type.
    const std::string sp = "Connector:Splitter", zm = "AirLoopHVAC:ZoneMixer";
    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "connectors renamed" : "connectors deleted");
        Doc d;
        TGraphNode* splitter = Place(d.doc, "TMySplitter", 0, 0, 1, 2);
        splitter->Text = sp;
        TGraphNode* mixer = Place(d.doc, "TZoneMixer", 200, 0, 2, 1);
        mixer->Text = zm;
        TSystemData* list = AddObject(d.doc, "TConnectorList", "CL");
        list->SetProp("NameOfConnector1", sp);
        // The second name keeps the list alive when the splitter goes, so its type and name can
        // still be read below.
        list->SetProp("NameOfConnector2", "M1");
        TSystemData* path =
            AddObject(d.doc, "TAirLoopHVAC_ReturnPath", "Path", {zm, "Other", zm, zm});
        if (rename) {
            // The class is passed along with the name because the splitter and the zone mixer are
            // referred to from different places: properties of a connector list for one, rows of
            // an air path for the other.
            RenameConnector(d.doc, sp, "New", "TMySplitter");
            RenameConnector(d.doc, zm, "New", "TZoneMixer");
        } else {
            splitter->SetState(osDeleting);
            mixer->SetState(osDeleting);
        }
        EXPECT_EQ(list->GetProp("TypeOfConnector1"), sp);
        EXPECT_EQ(list->GetProp("NameOfConnector1"), rename ? "New" : "");
        const std::vector<std::string> rows = rename
                                                  ? std::vector<std::string>{zm, "Other", zm, "New"}
                                                  : std::vector<std::string>{zm, "Other"};
        EXPECT_EQ(path->Cells, rows);
    }
}

// Deleting a list or a controller clears every field its rename reaches: an
// outdoor-air system's lists, an outdoor-air controller's ventilation
// controller, an air loop's outlet node list.
TEST(NameIntegrity, DeletesClearTheFieldsRenamesReach) {
    struct Case {
        const char* cls;
        Group group;
        const char* holder;  // a drawn node's class or a list object's
        const char* prop;
    };
    const Case cases[] = {
        {"TControllerList", Group::ControllerLists, "TOutsideAirMixer", "ControllerListName"},
        {"TSystemAvailabilityManagerList", Group::SystemAvailabilityManagerLists,
         "TOutsideAirMixer", "NameOfASystemAvailabilityManagerList"},
        {"TAirLoopEquipmentList", Group::EquipmentLists, "TOutsideAirMixer",
         "NameOfAnAirLoopEquipmentList"},
        {"TController_MechanicalVentilation", Group::Controllers, "TController_OutsideAir",
         "MechanicalVentilationControllerName"},
        {"TNodeList", Group::NodeLists, "TAirPrimaryLoop", "AirLoopOutletNodes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Doc d;
        TSystemData* obj = AddObject(d.doc, c.cls, "X");
        TDataObject* holder = nullptr;
        // Tells the one drawn class in the table from the list classes. The string_view makes this
        // a comparison of text and not of two pointers.
        if (std::string_view(c.holder) == "TOutsideAirMixer")
            holder = Place(d.doc, c.holder, 0, 0)->Data();
        else
            holder = AddObject(d.doc, c.holder, "H");
        holder->SetProp(c.prop, "X");
        RenameReferences(d.doc, *obj, "X", "Y");
        EXPECT_EQ(holder->GetProp(c.prop), "Y");
        // The deletion goes by the object's own name, which the rename left at "X". Without this
        // line it would look for X while the holder already says Y.
        obj->SetName("Y");
        RemoveSystemData(d.doc, c.group, obj);
        EXPECT_EQ(holder->GetProp(c.prop), "");
    }
}

// A component named like a value of a table's other columns (a bypass pipe
// named "Bypass", a unit named "1" like the priorities or a sizing's
// number): only name columns and fields are renamed or lose their rows.
TEST(NameIntegrity, AComponentNamedLikeAControlTypeOrPriorityLeavesThoseCells) {
    const std::vector<std::string> bypassRow = {"Pipe:Adiabatic", "Other", "O_In", "O_Out",
                                                "Bypass"};
    const std::vector<std::string> zoneRow = {"ZoneHVAC:Baseboard:Convective:Electric", "BB", "1",
                                              "1"};
    // Each name hits a different value: "Bypass" the control type of B1, "1" the last two cells of
    // the zone row, and "0" the first cell of the load range row.
    for (const char* name : {"Bypass", "1", "0"}) {
        for (bool rename : {true, false}) {
            SCOPED_TRACE(std::string(name) + (rename ? " renamed" : " deleted"));
            Doc d;
            TGraphNode* pump = d.Pump(name, 0);
            AddObject(d.doc, "TBranch", "B1", bypassRow);
            AddObject(d.doc, "TZoneEquipmentList", "ZEL", zoneRow);
            AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "CLR", {"0", "1000", "PEL"});
            // Gives the component a row of its own, so the rename has something to change and the
            // test cannot pass by doing nothing.
            TSystemData* mine = AddObject(d.doc, "TBranch", "B2", Row("Pump:ConstantSpeed", name));
            TSystemData* sizing = AddObject(d.doc, "TWaterHeaterSizing", name);
            // Puts the same text into the sizing's name, which refers to the component, and into a
            // number, which does not. On a rename the first must change and the second stay.
            sizing->SetProp("NumberofBedrooms", name);
            if (rename)
                RenameDeviceInTables(d.doc, name, "New");
            else
                pump->SetState(osDeleting);
            // Emptied objects would be deleted: look them up.
            const TSystemData* branch = d.Find(Group::Branches, "B1");
            const TSystemData* zoneList = d.Find(Group::EquipmentLists, "ZEL");
            const TSystemData* op = d.Find(Group::Operations, "CLR");
            // Reports the loss and moves on to the next combination. A fatal assertion would leave
            // the whole test, and reading on would dereference a null.
            if (!branch || !zoneList || !op) {
                ADD_FAILURE() << "an object lost its only row";
                continue;
            }
            EXPECT_EQ(branch->Cells, bypassRow);
            EXPECT_EQ(zoneList->Cells, zoneRow);
            EXPECT_EQ(op->Cells, (std::vector<std::string>{"0", "1000", "PEL"}));
            // B2 and the sizing are read through their old pointers on a rename only. A deletion
            // takes B2's single row and the sizing with it, so that branch goes by lookup.
            if (rename) {
                EXPECT_EQ(mine->Cells[1], "New");
                EXPECT_EQ(sizing->Name(), "New");
                EXPECT_EQ(sizing->GetProp("NumberofBedrooms"), name);
            } else {
                // The sizing it names goes with it.
                EXPECT_EQ(d.Find(Group::WaterHeaterSizings, name), nullptr);
            }
        }
    }
}

// An air path's row names a zone connector by type and name: renaming or
// deleting one reaches only the name cells of rows of its own type, so a
// connector named like a member type, or like a connector of another type,
// leaves the other cells and rows alone.
TEST(NameIntegrity, AZoneConnectorReachesOnlyPathRowsOfItsType) {
    struct Case {
        const char* cls;
        std::string name;
        std::vector<std::string> renamed, deleted;
    };
    const std::vector<std::string> cells = {
        "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:ZoneSplitter",  // a splitter named as its type
        "AirLoopHVAC:SupplyPlenum", "AirLoopHVAC:ZoneSplitter",  // a plenum of that name
        "AirLoopHVAC:SupplyPlenum", "P",                         // a plenum P
        "airloophvac:zonesplitter", "P"};  // a splitter P, typed in lower case
    // The second case renames the plenum P. Rows three and four both name P, but only the third is
    // typed as a supply plenum, so cell 5 changes and cell 7 stays. The third case is the reverse:
    // the splitter P owns the fourth row in spite of its lower-case type.
    const std::vector<Case> cases = {
        {"TZoneSplitter",
         "AirLoopHVAC:ZoneSplitter",
         {"AirLoopHVAC:ZoneSplitter", "New", "AirLoopHVAC:SupplyPlenum", "AirLoopHVAC:ZoneSplitter",
          "AirLoopHVAC:SupplyPlenum", "P", "airloophvac:zonesplitter", "P"},
         {"AirLoopHVAC:SupplyPlenum", "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum", "P",
          "airloophvac:zonesplitter", "P"}},
        {"TZoneSupplyPlenum",
         "P",
         {"AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum",
          "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum", "New", "airloophvac:zonesplitter",
          "P"},
         {"AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum",
          "AirLoopHVAC:ZoneSplitter", "airloophvac:zonesplitter", "P"}},
        {"TZoneSplitter",
         "P",
         {"AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum",
          "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum", "P", "airloophvac:zonesplitter",
          "New"},
         {"AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum",
          "AirLoopHVAC:ZoneSplitter", "AirLoopHVAC:SupplyPlenum", "P"}},
    };
    for (const Case& c : cases) {
        for (bool rename : {true, false}) {
            SCOPED_TRACE(std::string(c.cls) + " " + c.name + (rename ? " renamed" : " deleted"));
            Doc d;
            TGraphNode* node = Place(d.doc, c.cls, 0, 0, 1, 2);
            node->Text = c.name;
            TSystemData* path = AddObject(d.doc, "TAirLoopHVAC_SupplyPath", "SP", cells);
            TSystemData* list = AddObject(d.doc, "TConnectorList", "CL");
            // Places the same name in a connector list. Zone splitters and plenums are not named
            // there, so this entry must survive both actions even though the text matches.
            list->SetProp("NameOfConnector1", c.name);
            if (rename)
                RenameConnector(d.doc, c.name, "New", c.cls);
            else
                node->SetState(osDeleting);
            EXPECT_EQ(path->Cells, rename ? c.renamed : c.deleted);
            EXPECT_EQ(path->Name(), "SP");
            EXPECT_EQ(list->GetProp("NameOfConnector1"), c.name);  // a mixer's or splitter's
        }
    }
    // Likewise a mixer named like a connector type leaves the lists' types.
    for (bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "mixer renamed" : "mixer deleted");
        Doc d;
        TGraphNode* mixer = Place(d.doc, "TMixer", 0, 0, 2, 1);
        mixer->Text = "Connector:Mixer";
        TSystemData* list = AddObject(d.doc, "TConnectorList", "CL");
        // Another name in the list, so that blanking the mixer's entry does not empty it and
        // remove the object read below.
        list->SetProp("NameOfConnector1", "S1");
        list->SetProp("NameOfConnector2", "Connector:Mixer");
        if (rename)
            RenameConnector(d.doc, "Connector:Mixer", "M2", "TMixer");
        else
            mixer->SetState(osDeleting);
        EXPECT_EQ(list->GetProp("TypeOfConnector2"), "Connector:Mixer");
        EXPECT_EQ(list->GetProp("NameOfConnector2"), rename ? "M2" : "");
    }
}

// A deleted component leaves no setpoint operation operating it; a number
// of the same text elsewhere in the operations stays.
TEST(NameIntegrity, DeletingAComponentRemovesTheSetpointRowsOperatingIt) {
    Doc d;
    // The pump is named like the second cell of the load range row, so a search over all cells of
    // the operations would wrongly take that row.
    TGraphNode* pump = d.Pump("1000", 0);
    const std::vector<std::string> other = {"Boiler:HotWater", "B", "N1", "N2", "1", "Heating"};
    // Setpoint rows are six cells wide. Mixed has twelve cells and keeps the boiler's six; the
    // operation below has the pump's row alone, is emptied and goes.
    AddObject(d.doc, "TComponentSetpointBasedOperation", "Mixed",
              Concat({"Pump:ConstantSpeed", "1000", "N3", "N4", "1", "Heating"}, other));
    AddObject(d.doc, "TComponentSetpointBasedOperation", "Only",
              {"Pump:ConstantSpeed", "1000", "N3", "N4", "1", "Heating"});
    AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "Range", {"0", "1000", "L"});
    pump->SetState(osDeleting);
    const TSystemData* mixed = d.Find(Group::Operations, "Mixed");
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->Cells, other);
    EXPECT_EQ(d.Find(Group::Operations, "Only"), nullptr) << "the emptied operation goes";
    const TSystemData* range = d.Find(Group::Operations, "Range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Cells, (std::vector<std::string>{"0", "1000", "L"}));
}

// A component named like a number: the limits, flow rates and priorities of
// the tables holding component names keep that text through its rename and
// its deletion.
TEST(NameIntegrity, AComponentNamedLikeAValueLeavesTheValueCells) {
    const std::vector<std::string> range = {"0", "1", "L"};
    const std::vector<std::string> zoneRow = {"ZoneHVAC:IdealLoadsAirSystem", "U", "1", "1"};
    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "renamed" : "deleted");
        Doc d;
        TGraphNode* pump = d.Pump("1", 0);
        AddObject(d.doc, "TCoolingLoadRangeBasedOperation", "CLR", range);
        // The text "1" stands in cell 1 as the pump's name and in cells 4 and 10 as a number. The
        // rename changes cell 1 only, and the deletion erases the first six cells, leaving the
        // boiler's row with its own "1".
        std::vector<std::string> setpoint = {"Pump:ConstantSpeed", "1", "N3", "N4", "1", "Heating",
                                             "Boiler:HotWater",    "B", "N1", "N2", "1", "Heating"};
        AddObject(d.doc, "TComponentSetpointBasedOperation", "CSB", setpoint);
        AddObject(d.doc, "TZoneEquipmentList", "ZL", zoneRow);
        if (rename) {
            RenameDeviceInTables(d.doc, "1", "P9");
            setpoint[1] = "P9";
        } else {
            pump->SetState(osDeleting);
            setpoint.erase(setpoint.begin(), setpoint.begin() + 6);
        }
        // The expected cells are held by reference, so this table shows setpoint as adjusted
        // above. The vectors outlive it, which keeps the references valid.
        const struct {
            Group g;
            const char* name;
            const std::vector<std::string>& cells;
        } want[] = {{Group::Operations, "CLR", range},
                    {Group::Operations, "CSB", setpoint},
                    {Group::EquipmentLists, "ZL", zoneRow}};
        for (const auto& w : want) {
            const TSystemData* obj = d.Find(w.g, w.name);
            ASSERT_NE(obj, nullptr) << w.name;
            EXPECT_EQ(obj->Cells, w.cells) << w.name;
        }
    }
}

// Runs a series of renames on one document, each checked before the next. The references are the
// kinds that the deletion tests clear: properties of drawn nodes, table cells and loop properties.
TEST(NameIntegrity, RenamesReachWhatTheDeleteWouldClear) {
    Doc d;
    TGraphNode* pump = d.Pump("P1", 0);
    pump->Data()->SetPropAt(3, "Sched1");
    // Leaves a blank property for the rename of the unnamed curve to meet. If a blank old name
    // were compared like any other, Curve1 would be written here.
    pump->Data()->SetPropAt(4, "");
    TSystemData* sched = AddObject(d.doc, "TSchedule_Compact", "Sched1");
    TSystemData* schemes = AddObject(d.doc, "TPlantOperationSchemes", "PS", {"T", "Op1", "Sched1"});
    TSystemData* ctrl = AddObject(d.doc, "TController_Simple", "C1");
    // The list is named like the controller it holds. Renaming the controller has to change the
    // cell and leave the list's own name alone.
    TSystemData* clist = AddObject(d.doc, "TControllerList", "C1", {"Controller:Simple", "C1"});
    TSystemData* branch = AddObject(d.doc, "TBranch", "B1", Row("Pump:ConstantSpeed", "P1"));
    TSystemData* blist = AddObject(d.doc, "TBranchList", "BL", {"B1", "B2"});
    TSystemData* loop = AddObject(d.doc, "TPlantLoop", "L");
    loop->SetProp("PlantSideBranchListName", "BL");
    loop->SetProp("DemandSideBranchListName", "BL");
    TSystemData* am = AddObject(d.doc, "TSystemAvailabilityManager_Scheduled", "AM1");
    TSystemData* amList = AddObject(d.doc, "TSystemAvailabilityManagerList", "AML",
                                    {"AvailabilityManager:Scheduled", "AM1"});
    TSystemData* curve = AddObject(d.doc, "TCurve_Quadratic", "");

    RenameReferences(d.doc, *sched, "Sched1", "Sched2");
    EXPECT_EQ(pump->Data()->PropAt(3), "Sched2");
    EXPECT_EQ(schemes->Cells[2], "Sched2");
    RenameReferences(d.doc, *curve, "", "Curve1");  // from a blank name: nothing
    EXPECT_EQ(pump->Data()->PropAt(4), "");
    RenameReferences(d.doc, *ctrl, "C1", "C2");  // the cells, not the list's own name
    EXPECT_EQ(clist->Cells[1], "C2");
    EXPECT_EQ(clist->Name(), "C1");
    RenameReferences(d.doc, *branch, "B1", "B9");
    EXPECT_EQ(blist->Cells, (std::vector<std::string>{"B9", "B2"}));
    RenameReferences(d.doc, *blist, "BL", "BL9");
    EXPECT_EQ(loop->GetProp("PlantSideBranchListName"), "BL9");
    EXPECT_EQ(loop->GetProp("DemandSideBranchListName"), "BL9");
    RenameReferences(d.doc, *am, "AM1", "AM2");
    EXPECT_EQ(amList->Cells[1], "AM2");
    EXPECT_EQ(am->Name(), "AM1");  // the caller stores the new name

    // No node is passed here, so the component is identified by its name alone. The test below
    // passes one to tell two components of the same name apart.
    RenameDeviceInTables(d.doc, "P1", "Pump1");
    EXPECT_EQ(branch->Cells[1], "Pump1");
    RenameDeviceInTables(d.doc, "", "Pump1");
    EXPECT_EQ(branch->Cells[0], "Pump:ConstantSpeed");

    TSystemData* cl = AddObject(d.doc, "TConnectorList", "CL");
    cl->SetProp("NameOfConnector1", "M1");
    // The mixer's name sits in the first entry here, no connector is placed and no relation table
    // is loaded, and the rename still reaches it. It is held back from that entry in the earlier
    // test, where a splitter shares the name.
    RenameConnector(d.doc, "M1", "M2", "TMixer");
    EXPECT_EQ(cl->GetProp("NameOfConnector1"), "M2");
}

// Two components of different types sharing a name (the engine keeps names
// apart by type): renaming or deleting one reaches only the rows typed as
// it, and a water heater's sizing only through the heater.
TEST(NameIntegrity, ComponentsOfOneNameAndTwoTypesKeepEachOthersRows) {
    for (bool deleting : {false, true})
        for (const char* acted : {"TFan_OnOff", "TWaterHeater_Mixed"}) {
            SCOPED_TRACE(std::string(acted) + (deleting ? " deleted" : " renamed"));
            Doc d;
            LoadRelationTable(d.doc.Names, RelationWorkbook::Load(RELATION_WORKBOOK));
            const std::string fanType = d.doc.Names.IdfTypeOfClass("TFan_OnOff");
            const std::string heaterType = d.doc.Names.IdfTypeOfClass("TWaterHeater_Mixed");
            // Both types are needed to tell the rows apart. A blank one would make the rows
            // untyped and the expectations below meaningless.
            ASSERT_FALSE(fanType.empty() || heaterType.empty());
            TGraphNode* fan = Place(d.doc, "TFan_OnOff", 0, 0);
            TGraphNode* heater = Place(d.doc, "TWaterHeater_Mixed", 0, 200);
            fan->Data()->SetName("X");
            heater->Data()->SetName("X");
            TGraphNode* node = std::string(acted) == "TFan_OnOff" ? fan : heater;
            const std::string type = node == fan ? fanType : heaterType;
            const std::string other = node == fan ? heaterType : fanType;
            // The branch types its rows in mixed case, as older files may.
            std::string mixedCase = type;
            // Upper-cases the acted component's type in the branch. The row must be recognised in
            // spite of that, and the expected cells keep the spelling, so a rename changes the
            // name and not the type.
            for (char& c : mixedCase) c = static_cast<char>(std::toupper(c));
            TSystemData* branch =
                AddObject(d.doc, "TBranch", "B", Concat(Row(mixedCase, "X"), Row(other, "X")));
            TSystemData* list =
                AddObject(d.doc, "TPlantEquipmentList", "PL", {type, "X", other, "X"});
            // Its single row belongs to the other component, so it must come through both actions
            // unchanged; matching by name alone would rename it or remove the operation.
            TSystemData* op = AddObject(d.doc, "TComponentSetpointBasedOperation", "Op",
                                        {other, "X", "N1", "N2", "1", "Heating"});
            // A sizing has no type beside its name to decide by. It belongs to the water heater,
            // so it follows or goes when the heater is acted on and stays put when the fan is.
            TSystemData* sizing = AddObject(d.doc, "TWaterHeaterSizing", "X");
            if (deleting) {
                node->SetState(osDeleting);
            } else {
                node->Data()->SetName("Y");
                // The node is what picks the rows: its class gives the type that a row must carry
                // besides the name X. The new name was stored on the node just before.
                RenameDeviceInTables(d.doc, "X", "Y", node);
            }
            const std::vector<std::string> otherRow = Row(other, "X");
            // A component rename leaves the node names alone: the row's name becomes Y while its
            // ports stay X_In and X_Out.
            EXPECT_EQ(branch->Cells,
                      deleting ? otherRow
                               : Concat({mixedCase, "Y", "X_In", "X_Out", "Active"}, otherRow));
            using Cells = std::vector<std::string>;
            EXPECT_EQ(list->Cells, (deleting ? Cells{other, "X"} : Cells{type, "Y", other, "X"}));
            EXPECT_EQ(op->Cells,
                      (std::vector<std::string>{other, "X", "N1", "N2", "1", "Heating"}));
            const bool heaterActed = node == heater;
            if (deleting) {
                // The sizing may have been deleted with the heater, so its pointer is only looked
                // for in the list and not read. It should still be there exactly when the fan was
                // deleted.
                EXPECT_EQ(d.doc.List(Group::WaterHeaterSizings).Contains(sizing), !heaterActed);
            } else {
                EXPECT_EQ(sizing->Name(), heaterActed ? "Y" : "X");
            }
        }
}

}  // namespace
}  // namespace plenarium
