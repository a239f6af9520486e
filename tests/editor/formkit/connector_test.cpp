// The connector editors: filled from the node, stored into it on OK only,
// the port count checked before anything is stored.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "editor/formkit/connector_editors.h"
#include "editor/forms/forms_fixture.h"
#include "editor/model/data_objects.h"
#include "tests/editor/core/doc_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

class ConnectorTest : public FormsTest {};

TEST_F(ConnectorTest, ZoneSplitterShowsPortsAndStoresNameCountAndInletNode) {
    using plenarium::testing::AddDevice;
    using plenarium::testing::AddLink;
    TGraphNode* splitter = Insert("TZoneSplitter");
    splitter->Text = "ZS";
    splitter->Inlets[0].PortName = "SupplyIn";
    TGraphNode* terminal = AddDevice(doc, "TTestDevice", "T1", "T1_In", "T1_Out");
    AddLink(doc, splitter, terminal);  // outlet 1 to the terminal's inlet
    auto list = CreateSystemData("TNodeList", &doc);
    list->Cells = {"SupplyIn"};
    TSystemData* nodes = doc.List(Group::NodeLists).Add(std::move(list));

    Script([](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, "SplitterName"), "ZS");
        EXPECT_EQ(TextIn(form, "InletNodeName"), "SupplyIn");
        EXPECT_EQ(TextIn(form, "OutNum"), "2");
        EXPECT_EQ(form.ConnectedPortCount, 1);
        EXPECT_EQ(form.PortList()->item(0, 0)->text().toStdString(), "OutletNode1");
        EXPECT_EQ(form.PortList()->item(0, 1)->text().toStdString(), "T1_In");
        EXPECT_EQ(form.PortList()->item(1, 1)->text().toStdString(), "");
        Type(form, "OutNum", "3");
        Type(form, "InletNodeName", "NewIn");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(EditConnector("EditZoneSplitter", *splitter));
    EXPECT_EQ(splitter->OutNum(), 3);
    EXPECT_EQ(splitter->Inlets[0].PortName, "NewIn");
    EXPECT_EQ(nodes->Cells, std::vector<std::string>{"NewIn"});
    EXPECT_TRUE(doc.Modified);
}

// A port linked to a plenum or another zone connector shows the node name
// that connector's port holds; one linked to a mixer or splitter shows none.
TEST_F(ConnectorTest, ZoneConnectorPortListShowsNodesOfLinkedConnectors) {
    using plenarium::testing::AddLink;
    struct Case {
        const char* far;
        const char* shown;
    };
    for (const Case& c : {Case{"TZoneSupplyPlenum", "PlenumIn"}, Case{"TZoneSplitter", "PlenumIn"},
                          Case{"TMySplitter", ""}}) {
        SCOPED_TRACE(c.far);
        TGraphNode* splitter = Insert("TZoneSplitter");
        TGraphNode* far = Insert(c.far);
        far->Inlets[0].PortName = "PlenumIn";
        AddLink(doc, splitter, far);
        Script([&c](TPropertyForm& form) {
            EXPECT_EQ(form.PortList()->item(0, 1)->text().toStdString(), c.shown);
            return int(QDialog::Rejected);
        });
        EditConnector("EditZoneSplitter", *splitter);
    }
}

// A mixer's or splitter's port list and single branch field name the
// branch that lists the linked component; a component in no branch, or a
// free port, shows an empty cell.
TEST_F(ConnectorTest, MixerAndSplitterShowTheBranchesOfTheirLinkedComponents) {
    using plenarium::testing::AddDevice;
    auto branch = [this](const std::string& name, const std::string& device) {
        auto b = CreateSystemData("TBranch", &doc);
        b->SetName(name);
        b->Cells = {"Pump:VariableSpeed", device, device + "_In", device + "_Out"};
        doc.List(Group::Branches).Add(std::move(b));
    };
    auto link = [this](TGraphNode* from, int fromPort, TGraphNode* to, int toPort) {
        auto l = std::make_unique<TGraphLink>(&doc, "TGraphLink");
        l->FromNode = from;
        l->FromPort = fromPort;
        l->ToNode = to;
        l->ToPort = toPort;
        l->Points = {{0, 0}, {16, 0}};
        from->Outlets[fromPort].Link = l.get();
        to->Inlets[toPort].Link = l.get();
        doc.Objects.Add(std::move(l));
    };
    branch("InBranch", "A");
    branch("OutBranch", "C");
    TGraphNode* a = AddDevice(doc, "TTestDevice", "A", "A_In", "A_Out");
    TGraphNode* b = AddDevice(doc, "TTestDevice", "B", "B_In", "B_Out");  // in no branch
    TGraphNode* c = AddDevice(doc, "TTestDevice", "C", "C_In", "C_Out");

    TGraphNode* mixer = Insert("TMixer");
    mixer->SetInNum(3);
    link(b, 0, mixer, 0);
    link(a, 0, mixer, 1);
    link(mixer, 0, c, 0);
    Script([](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, "OutIetBranchName"), "OutBranch");
        const std::vector<std::string> want = {"", "InBranch", ""};
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(form.PortList()->item(row, 1)->text().toStdString(), want[row]) << row;
        return int(QDialog::Rejected);
    });
    EditConnector("EditMixer", *mixer);

    TGraphNode* splitter = Insert("TMySplitter");
    link(AddDevice(doc, "TTestDevice", "A2", "A_In", "x"), 0, splitter, 0);
    link(splitter, 1, AddDevice(doc, "TTestDevice", "C2", "y", "C_Out"), 0);
    Script([](TPropertyForm& form) {
        EXPECT_EQ(TextIn(form, "InletBranchName"), "InBranch");
        EXPECT_EQ(form.PortList()->item(0, 1)->text().toStdString(), "");
        EXPECT_EQ(form.PortList()->item(1, 1)->text().toStdString(), "OutBranch");
        return int(QDialog::Rejected);
    });
    EditConnector("EditSplitter", *splitter);
}

// A linked port's name in the port list reads whole (the list has no header
// to widen its columns by).
TEST_F(ConnectorTest, PortListShowsLongNamesWhole) {
    using plenarium::testing::AddDevice;
    using plenarium::testing::AddLink;
    TGraphNode* mixer = Insert("TZoneMixer");
    AddLink(doc, AddDevice(doc, "TTestDevice", "T1", "a", "SPACE1-1 Zone Equip Outlet Node"),
            mixer);
    Script([](TPropertyForm& form) {
        QTableWidget* ports = form.PortList();
        EXPECT_EQ(ports->item(0, 1)->text().toStdString(), "SPACE1-1 Zone Equip Outlet Node");
        const auto* view = static_cast<const QAbstractItemView*>(ports);
        EXPECT_GE(ports->columnWidth(0), view->sizeHintForColumn(0));
        EXPECT_GE(ports->columnWidth(1), view->sizeHintForColumn(1));
        return int(QDialog::Rejected);
    });
    EditConnector("EditZoneMixer", *mixer);
}

TEST_F(ConnectorTest, PortCountIsCheckedBeforeAnythingIsStored) {
    using plenarium::testing::AddDevice;
    using plenarium::testing::AddLink;
    TGraphNode* splitter = Insert("TZoneSplitter");
    splitter->Text = "ZS";
    AddLink(doc, splitter, AddDevice(doc, "TTestDevice", "T1", "a", "b"));
    doc.Modified = false;
    // Below the linked ports, no integer, or more ports than its list holds.
    for (const char* count : {"0", "x", "", "151"}) {
        SCOPED_TRACE(count);
        Script([count](TPropertyForm& form) {
            Type(form, "SplitterName", "Renamed");
            Type(form, "OutNum", count);
            return int(QDialog::Accepted);
        });
        EditConnector("EditZoneSplitter", *splitter);
        EXPECT_EQ(splitter->Text, "ZS");
        EXPECT_EQ(splitter->OutNum(), 2);
        EXPECT_FALSE(doc.Modified);
        ASSERT_EQ(Texts().size(), 1u);
        if (std::string(count) == "151") {
            EXPECT_TRUE(Texts()[0].ends_with("at most 150")) << Texts()[0];
        }
        Dialogs().shown.clear();
    }
}

// Each connector takes counts past its port list's rows (a zone connector or
// plenum 150, a mixer 20, a splitter 101), up to the 150 ports a connector
// holds: the list then shows its first rows only. The count field's own
// check passes what OK stores and refuses what OK refuses.
TEST_F(ConnectorTest, EachConnectorTakesCountsPastItsListsRows) {
    ScopedLanguage lang(Language::English);
    struct Case {
        const char *nodeClass, *editor, *field;
        int rows;
    };
    const Case cases[] = {{"TZoneSplitter", "EditZoneSplitter", "OutNum", 150},
                          {"TZoneMixer", "EditZoneMixer", "InNum", 150},
                          {"TZoneSupplyPlenum", "EditZoneSupplyPlenum", "OutNum", 150},
                          {"TZoneReturnPlenum", "EditZoneReturnPlenum", "InNum", 150},
                          {"TMixer", "EditMixer", "InNum", 20},
                          {"TMySplitter", "EditSplitter", "OutNum", 101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        TGraphNode* node = Insert(c.nodeClass);
        auto ports = [&] {
            return std::string(c.field) == "InNum" ? node->InNum() : node->OutNum();
        };
        // Refused past what a connector holds; taken past the list's rows.
        std::vector<int> counts = {kMaxConnectorPorts + 1};
        if (c.rows < kMaxConnectorPorts) counts.push_back(c.rows + 1);
        counts.push_back(kMaxConnectorPorts);
        for (const int count : counts) {
            const bool taken = count <= kMaxConnectorPorts;
            const int before = ports();
            Dialogs().shown.clear();
            Script([&](TPropertyForm& form) {
                EXPECT_EQ(form.PortList()->rowCount(), c.rows);
                EXPECT_EQ(Exit(form, c.field, std::to_string(count)).empty(), taken) << count;
                Dialogs().shown.clear();
                return int(QDialog::Accepted);
            });
            EditConnector(c.editor, *node);
            EXPECT_EQ(Texts().empty(), taken) << count;
            EXPECT_EQ(ports(), taken ? count : before) << count;
        }
        // Opened again, the list shows its rows, the first ports' titles.
        Script([&](TPropertyForm& form) {
            EXPECT_EQ(TextIn(form, c.field), std::to_string(kMaxConnectorPorts));
            EXPECT_EQ(form.PortList()->rowCount(), c.rows);
            EXPECT_TRUE(
                form.PortList()->item(c.rows - 1, 0)->text().endsWith(QString::number(c.rows)));
            return int(QDialog::Rejected);
        });
        EditConnector(c.editor, *node);
    }
}

// A count that passes the field's own check on leaving it is stored by OK.
TEST_F(ConnectorTest, CountsTheFieldCheckPassesAreStored) {
    ScopedLanguage lang(Language::English);
    TGraphNode* mixer = Insert("TZoneMixer");
    for (const auto& [text, count] : {std::pair{"+3", 3}, {"004", 4}}) {
        SCOPED_TRACE(text);
        Dialogs().shown.clear();
        Script([this, text](TPropertyForm& form) {
            EXPECT_TRUE(Exit(form, "InNum", text).empty());
            return int(QDialog::Accepted);
        });
        EditConnector("EditZoneMixer", *mixer);
        EXPECT_TRUE(Texts().empty());
        EXPECT_EQ(mixer->InNum(), count);
    }
}

// OK on a count the node cannot take (0 passes the field's own check where no
// port is linked) keeps the form open on the count, so nothing typed is lost;
// mended, OK stores every field.
TEST_F(ConnectorTest, OkOnARefusedCountKeepsTheFormOpen) {
    ScopedLanguage lang(Language::English);
    TGraphNode* splitter = Insert("TZoneSplitter");
    splitter->Text = "ZS";
    Script([this](TPropertyForm& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        Type(form, "SplitterName", "Renamed");
        QWidget* count = form.Control("OutNum");
        count->setFocus(Qt::MouseFocusReason);
        Type(form, "OutNum", "0");
        Dialogs().shown.clear();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Texts(),
                  std::vector<std::string>{"Output Node Number must be an integer of at least 1"});
        EXPECT_EQ(QApplication::focusWidget(), count);
        Type(form, "OutNum", "3");
        Dialogs().shown.clear();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(Texts().empty());
        return form.result();
    });
    ASSERT_TRUE(EditConnector("EditZoneSplitter", *splitter));
    EXPECT_EQ(splitter->Text, "Renamed");
    EXPECT_EQ(splitter->OutNum(), 3);
}

// Enter presses OK with the focus still in a field: the checks that leaving
// it for OK would run, its own and the splitter panel's, run first, and a
// failure keeps the form open on the field with nothing stored.
TEST_F(ConnectorTest, EnterInAFieldRunsItsCheckBeforeOk) {
    ScopedLanguage lang(Language::English);
    Insert("TMixer")->Text = "Taken";
    const std::string exists = Editor().MsgNameExists;
    const std::string blank = Editor().MsgNameBlank;
    struct Case {
        const char *nodeClass, *editor, *field, *text;
        std::vector<std::string> messages;  // none: the form closes
    };
    const Case cases[] = {
        {"TZoneMixer", "EditZoneMixer", "MixerName", "Taken", {exists}},
        {"TZoneMixer", "EditZoneMixer", "MixerName", "", {blank}},
        {"TZoneMixer", "EditZoneMixer", "MixerName", "Fresh", {}},
        {"TMySplitter", "EditSplitter", "SplitterName", "Taken", {exists}},
        {"TZoneSupplyPlenum",
         "EditZoneSupplyPlenum",
         "InletNodeName",
         "进风",
         {"Chinese characters is not allowed"}},
        {"TZoneReturnPlenum",
         "EditZoneReturnPlenum",
         "ZoneNodeName",
         "节点",
         {"Chinese characters is not allowed"}},
        {"TZoneMixer", "EditZoneMixer", "InNum", "2.5", {"Input Node Number must be integer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.field + " " + c.text);
        TGraphNode* node = Insert(c.nodeClass);
        const std::string name = node->Text;
        doc.ClearSelection();
        doc.SetSelected(node, true);
        Script([this, &c](TPropertyForm& form) {
            QWidget* field = EnterInField(form, c.field, c.text);
            EXPECT_EQ(Texts(), c.messages);
            EXPECT_EQ(form.isVisible(), !c.messages.empty());
            if (!c.messages.empty()) {
                EXPECT_TRUE(field->isAncestorOf(QApplication::focusWidget()) ||
                            QApplication::focusWidget() == field);
            }
            return form.result();
        });
        EditConnector(c.editor, *node);
        // Refused: nothing stored; the one accepted case is a name.
        EXPECT_EQ(node->Text, c.messages.empty() ? std::string(c.text) : name);
    }
}

TEST_F(ConnectorTest, MixerRenameReachesConnectorListsPlenumRenameDoesNot) {
    TGraphNode* mixer = Insert("TMixer");
    mixer->Text = "M1";
    TGraphNode* plenum = Insert("TZoneReturnPlenum");
    plenum->Text = "P1";
    auto list = CreateSystemData("TConnectorList", &doc);
    list->SetProp("NameOfConnector2", "M1");
    list->SetProp("NameOfConnector1", "P1");
    TSystemData* connectors = doc.List(Group::ConnectorLists).Add(std::move(list));
    Script([](TPropertyForm& form) {
        Type(form, "MixerName", "M2");
        return int(QDialog::Accepted);
    });
    EditConnector("EditMixer", *mixer);
    EXPECT_EQ(mixer->Text, "M2");
    EXPECT_EQ(connectors->GetProp("NameOfConnector2"), "M2");

    Script([](TPropertyForm& form) {
        Type(form, "ZonePlenumName", "P2");
        Type(form, "ZoneName", "Attic");
        return int(QDialog::Accepted);
    });
    EditConnector("EditZoneReturnPlenum", *plenum);
    EXPECT_EQ(plenum->Text, "P2");
    EXPECT_EQ(plenum->ZoneName, "Attic");
    EXPECT_EQ(connectors->GetProp("NameOfConnector1"), "P1");
}

TEST_F(ConnectorTest, CancelStoresNothing) {
    TGraphNode* mixer = Insert("TZoneMixer");
    mixer->Text = "ZM";
    doc.Modified = false;
    Script([](TPropertyForm& form) {
        Type(form, "MixerName", "Other");
        Type(form, "InNum", "5");
        return int(QDialog::Rejected);
    });
    EditConnector("EditZoneMixer", *mixer);
    EXPECT_EQ(mixer->Text, "ZM");
    EXPECT_EQ(mixer->InNum(), 2);
    EXPECT_FALSE(doc.Modified);
}

// The splitter's panel repeats the blank and in-use tests of its name when the
// focus leaves it for the buttons, but not the character tests; a move to
// Cancel stays silent.
TEST_F(ConnectorTest, SplitterPanelRepeatsTheNameCheck) {
    TGraphNode* splitter = Insert("TMySplitter");
    splitter->Text = "S1";
    Insert("TMixer")->Text = "M1";
    doc.ClearSelection();
    doc.SetSelected(splitter, true);
    const std::string blank = Editor().MsgNameBlank;
    const std::string exists = Editor().MsgNameExists;
    struct Case {
        std::string name;
        bool toCancel;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"S1", false, {}},        // its own name
        {"S2", false, {}},        // a free name
        {"M1", false, {exists}},  // another drawn object's caption
        {"", false, {blank}},     // empty
        {"  ", false, {blank}},   // blanks only
        {"分支", false, {}},      // double-byte text is the name field's own business
        {"M1", true, {}},         // Cancel has the focus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.toCancel ? " (Cancel)" : ""));
        // The name is loaded, never focused: only the panel's check can see it.
        TPropertyForm form(*Forms().Find("TFrmSplitter"), &doc);
        Type(form, "SplitterName", "S1");
        form.show();
        QApplication::setActiveWindow(&form);
        form.Control("OutNum")->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.Control("OutNum"));
        Type(form, "SplitterName", c.name);
        Dialogs().shown.clear();
        (c.toCancel ? form.CancelButton() : form.OkButton())->setFocus();
        EXPECT_EQ(Texts(), c.messages);
        QWidget* focus =
            c.messages.empty()
                ? (c.toCancel ? static_cast<QWidget*>(form.CancelButton()) : form.OkButton())
                : form.Control("SplitterName");
        EXPECT_EQ(QApplication::focusWidget(), focus);
        Dialogs().shown.clear();
        EXPECT_EQ(form.RunPanelExitHandler(), c.messages.empty() || c.toCancel);
    }

    // The other connector forms have no panel check.
    TPropertyForm mixer(*Forms().Find("TFrmMixer"), &doc);
    Type(mixer, "MixerName", "S1");
    Dialogs().shown.clear();
    EXPECT_TRUE(mixer.RunPanelExitHandler());
    EXPECT_TRUE(Texts().empty());
}

// The port list bears its label in the form's language; its first column is
// the fixed title column, which takes no typing; both columns are in view.
TEST_F(ConnectorTest, PortListHasItsLabelAndAFixedTitleColumn) {
    struct Case {
        const char *editor, *node, *en, *cn, *title, *cnTitle;
    };
    const std::vector<Case> cases = {
        {"EditZoneSplitter", "TZoneSplitter", "Outlet Node List", "出风点列表", "OutletNode1",
         "出点1"},
        {"EditZoneMixer", "TZoneMixer", "Inlet Node List", "进风点列表", "InletNode1", "进点1"},
        {"EditMixer", "TMixer", "Inlet Branch List", "进点分支列表", "Branch1", "分支1"},
        {"EditSplitter", "TMySplitter", "Outlet Branches List", "出口分支列表", "Branch1", "分支1"},
        {"EditZoneSupplyPlenum", "TZoneSupplyPlenum", "Outlet Node List", "出风点列表",
         "OutletNode1", "出点1"},
        {"EditZoneReturnPlenum", "TZoneReturnPlenum", "Inlet Node List", "进风点列表", "InletNode1",
         "进点1"},
    };
    for (const Case& c : cases) {
        for (const Language lang : {Language::English, Language::Chinese}) {
            SCOPED_TRACE(c.editor);
            ScopedLanguage language(lang);
            Script([&c, lang](TPropertyForm& form) {
                form.show();
                QApplication::processEvents();
                QTableWidget* list = form.PortList();
                EXPECT_EQ(form.Label(list->objectName().toStdString())->text().toStdString(),
                          lang == Language::English ? c.en : c.cn);
                EXPECT_EQ(list->item(0, 0)->text().toStdString(),
                          lang == Language::English ? c.title : c.cnTitle);
                EXPECT_FALSE(list->item(0, 0)->flags() & Qt::ItemIsEditable);
                EXPECT_FALSE(list->item(list->rowCount() - 1, 0)->flags() & Qt::ItemIsEditable);
                EXPECT_GE(list->viewport()->width(), list->columnWidth(0) + list->columnWidth(1));
                return int(QDialog::Rejected);
            });
            EditConnector(c.editor, *Insert(c.node));
        }
    }
}

TEST_F(ConnectorTest, CountCheckOnExitUsesTheLinkedPorts) {
    TPropertyForm form(*Forms().Find("TFrmMixer"), &doc);
    form.ConnectedPortCount = 3;
    Type(form, "InNum", "2");
    form.RunExitHandler(form.Control("InNum"));
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"Input Number must be larger than the minimization 3"});
}

}  // namespace
}  // namespace plenarium::forms::testing
