// Every registered class's property form opened through its driver on two
// small screens (640 x 360 and 320 x 240), where the form's panel or pages
// scroll: the values it opens with show in their fields, values typed over
// half of them, and members typed into a member grid, all reach the object
// through OK, and nothing else changes.
#include <QScreen>
#include <map>
#include <set>
#include <unordered_set>

#include "editor/core/main_commands.h"
#include "editor/core/registry.h"
#include "editor/forms/forms_fixture.h"
#include "editor/mainwin/tabulon_member_grid.h"
#include "editor/model/class_info.h"
#include "editor/model/data_objects.h"
#include "editor/model/nocase.h"
#include "platform/com/registry.h"
#include "screens.h"
#include "support/temp_folder.h"

namespace plenarium::forms::testing {
namespace {

// What the form showed and what the test typed, taken when OK is pressed.
struct Edit {
    bool opened = false;
    std::map<std::string, std::string> atOk;  // property -> its field's text
    std::vector<std::string> members;         // the grid's cells, member by member
};

class SmallScreenValuesTest : public FormsTest {
protected:
    void SetUp() override {
        // The member grids are the report control, as in the editor.
        platform::com::SetRegistryPath((temp_.Path() / "registry").string());
        std::optional<std::string> failure = RegisterReportGrid(SOLWICK_BIN_DIR "/");
        ASSERT_FALSE(failure) << *failure;
    }
    void TearDown() override { UnregisterMemberGrid(); }

    // The opening value of property i of a class: distinct for every field.
    static std::string Opening(size_t i) { return "o" + std::to_string(i); }

    // The form's fields at opening, then typing: every other enabled field
    // gets a new text, and a grid one more member in its first free column.
    void Expect(const TDataObject& data, Edit& edit) {
        const std::vector<PropInfo>& props = PropList(data);
        const auto* system = dynamic_cast<const TSystemData*>(&data);
        Script([this, &edit, &props, system, &data](TPropertyForm& form) {
            edit.opened = true;
            opened_.insert(form.Description().formClass);
            EXPECT_EQ(form.screen(), screen_) << "opens over its owner";
            std::unordered_set<std::string, NoCaseHash, NoCaseEqual> mirrored;
            for (const FieldSpec& f : form.Description().fields)
                mirrored.insert(f.mirrors.begin(), f.mirrors.end());
            bool type = false;
            for (size_t i = 0; i < props.size(); ++i) {
                QWidget* c = form.Control(props[i].name);
                if (!c || !TPropertyForm::CarriesValue(c)) continue;
                if (!mirrored.count(props[i].name)) {
                    EXPECT_EQ(TPropertyForm::TextOf(c), data.PropAt(static_cast<int>(i)))
                        << props[i].name << " opens with its value";
                }
                if (c->isEnabled() && (type = !type))
                    TPropertyForm::SetTextOf(c, "t" + std::to_string(i));
            }
            for (size_t i = 0; i < props.size(); ++i)
                if (QWidget* c = form.Control(props[i].name); c && TPropertyForm::CarriesValue(c))
                    edit.atOk.emplace(props[i].name, TPropertyForm::TextOf(c));
            if (IMemberGrid* grid = form.MembersGrid(); grid && system) {
                // A field of a row the grid does not show (the temperature-
                // difference schemes' unnamed fourth) is not kept.
                const int k = system->ColCount();
                const int members = static_cast<int>(system->Cells.size()) / k;
                for (int i = 0; i < static_cast<int>(system->Cells.size()); ++i) {
                    const bool shown = i % k < grid->RowCount();
                    if (shown) {
                        EXPECT_EQ(grid->GetCellValue(i / k + 1, i % k + 1), system->Cells[i])
                            << "member " << i / k + 1 << " field " << i % k + 1 << " shown";
                    }
                    edit.members.push_back(shown ? system->Cells[i] : "");
                }
                for (int r = 1; r <= k; ++r) {
                    const std::string typed = r <= grid->RowCount() ? "n" + std::to_string(r) : "";
                    grid->SetCellValue(members + 1, r, typed);
                    edit.members.push_back(typed);
                }
            }
            return int(QDialog::Accepted);
        });
    }

    // The object holds what its form showed at OK, its other properties as
    // they were, and the members of the grid.
    static void Check(const TDataObject& data, const std::vector<std::string>& before,
                      const std::vector<std::string>& cellsBefore, const Edit& edit) {
        ASSERT_TRUE(edit.opened);
        const std::vector<PropInfo>& props = PropList(data);
        for (size_t i = 0; i < props.size(); ++i) {
            auto shown = edit.atOk.find(props[i].name);
            EXPECT_EQ(data.PropAt(static_cast<int>(i)),
                      shown != edit.atOk.end() ? shown->second : before[i])
                << props[i].name;
        }
        // Without a grid (the compact schedule's tree) the lines come back.
        if (const auto* system = dynamic_cast<const TSystemData*>(&data)) {
            EXPECT_EQ(system->Cells, edit.members.empty() ? cellsBefore : edit.members)
                << "members through OK";
        }
    }

    // Distinct values in every property and two members in a table; the
    // values as stored (the two names of a shared value hold the last).
    static std::vector<std::string> Fill(TDataObject& data) {
        const size_t n = PropList(data).size();
        for (size_t i = 0; i < n; ++i) data.SetPropAt(static_cast<int>(i), Opening(i));
        std::vector<std::string> values;
        for (size_t i = 0; i < n; ++i) values.push_back(data.PropAt(static_cast<int>(i)));
        if (auto* system = dynamic_cast<TSystemData*>(&data); system && system->HasTable()) {
            system->Cells.clear();
            for (int m = 1; m <= 2; ++m)
                for (int r = 1; r <= system->ColCount(); ++r)
                    system->Cells.push_back("m" + std::to_string(m) + "_" + std::to_string(r));
        }
        return values;
    }

    std::set<std::string> opened_;
    const QScreen* screen_ = nullptr;

private:
    plenarium::testing::TempFolder temp_{"plenarium_small_screens"};
};

TEST_F(SmallScreenValuesTest, EveryFormKeepsItsValuesAndMembersThroughOk) {
    ScopedLanguage lang(platform::ui::Language::English);
    for (const char* name : {"Small640", "Small320"}) {
        QScreen* screen = ScreenNamed(name);
        ASSERT_NE(screen, nullptr) << name;
        QWidget owner;
        OwnerOn(owner, screen);
        QApplication::setActiveWindow(&owner);
        screen_ = screen;
        int grids = 0;
        for (const RegisteredClass* cls : Registry().Classes()) {
            if (cls->kind != RegKind::Node && cls->kind != RegKind::System &&
                cls->kind != RegKind::Connector)
                continue;
            const std::string className(cls->name), formClass(cls->form);
            SCOPED_TRACE(std::string(name) + " " + className + " " + formClass);
            doc.Clear();
            Edit edit;
            if (cls->kind == RegKind::System) {
                TSystemData* data =
                    doc.List(*GroupOfClass(className)).Add(CreateSystemData(className, &doc));
                const std::vector<std::string> before = Fill(*data);
                const std::vector<std::string> cells = data->Cells;
                Expect(*data, edit);
                ASSERT_TRUE(EditSystemData(formClass, *data, false));
                Check(*data, before, cells, edit);
                grids += !edit.members.empty();
                continue;
            }
            TGraphNode* node = Insert(className);
            ASSERT_NE(node, nullptr);
            if (cls->kind == RegKind::Connector) {
                // A connector's editor fills its form by hand; its name comes back.
                Script([this](TPropertyForm& form) {
                    opened_.insert(form.Description().formClass);
                    for (const char* field : {"MixerName", "SplitterName", "ZonePlenumName"})
                        if (QWidget* c = form.Control(field)) TPropertyForm::SetTextOf(c, "Typed");
                    return int(QDialog::Accepted);
                });
                EditProperties(*node, PropertyEditorFor(className));
                EXPECT_EQ(node->Text, "Typed");
                continue;
            }
            ASSERT_NE(node->Data(), nullptr);
            const std::vector<std::string> before = Fill(*node->Data());
            Expect(*node->Data(), edit);
            EditDeviceData(formClass, *node);
            Check(*node->Data(), before, {}, edit);
        }
        EXPECT_EQ(grids, 26) << "every list form's grid";
        // Every form of the catalogue but those of the placeholder classes,
        // whose nodes never join a drawing.
        std::set<std::string> unopened, placeholders;
        for (const FormDescription* d : Forms().All()) unopened.insert(d->formClass);
        for (const std::string& f : opened_) unopened.erase(f);
        for (const RegisteredClass* cls : Registry().Classes())
            if (cls->kind == RegKind::Placeholder) placeholders.insert(std::string(cls->form));
        EXPECT_EQ(unopened, placeholders);
        opened_.clear();
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
