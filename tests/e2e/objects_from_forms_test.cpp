// Objects as their forms leave them: every drawn class with a form, inserted
// fresh and confirmed in its form with each empty required field filled with
// a value its engine field takes, saved through the relation workbook and
// converted by the launcher, gives objects the 7.2 dictionary accepts: known
// types, allowed field counts, keys in choice fields, numbers in numeric
// fields, "autosize"/"autocalculate" only where allowed.
#include <gtest/gtest.h>

#include <QDialog>
#include <filesystem>
#include <map>
#include <sstream>

#include "conversion_support.h"
#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/core/graph_objects.h"
#include "editor/core/node_factory.h"
#include "editor/core/registry.h"
#include "editor/core/relation_table.h"
#include "editor/forms/forms.h"
#include "launcher/idd.h"
#include "platform/ui/dialogs.h"
#include "support/idf_checker.h"

namespace {

namespace fs = std::filesystem;
using namespace plenarium;
using solwick::IddField;
using solwick::IddFieldType;

// Classes whose 7.2 object cannot take what the class holds; the README's
// limits name them.
const std::map<std::string, std::string> kCannotBeValid = {};

// A value the engine field takes: its first key, a number within its bounds
// (1 where that is one), or `name`.
std::string TakenValue(const IddField* f, const std::string& name) {
    if (!f) return name;
    if (f->type == IddFieldType::Choice && !f->keys.empty()) return f->keys.front();
    if (!f->numeric) return name;
    const bool integer = f->type == IddFieldType::Integer;
    double v = 1;
    if (f->minimum && (v < *f->minimum || (f->minimumExclusive && v <= *f->minimum)))
        v = *f->minimum + (f->minimumExclusive ? (integer ? 1 : 0.5) : 0);
    if (f->maximum && (v > *f->maximum || (f->maximumExclusive && v >= *f->maximum)))
        v = f->minimum ? (*f->minimum + *f->maximum) / 2 : *f->maximum - 1;
    if (integer) return std::to_string(static_cast<long long>(v));
    std::ostringstream s;
    s << v;
    return s.str();
}

class ObjectsFromForms : public ::testing::Test {
protected:
    ObjectsFromForms() { forms::RegisterAllForms(); }

    const RelationWorkbook relation =
        RelationWorkbook::Load(fs::path(SOLWICK_BIN_DIR) / "XML_Idf_Relation.xls");
    const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_BIN_DIR) + "/V7-2-0-Energy+.idd");
    const idfcheck::Checker checker{idd};
    platform::ui::ScopedScriptedDialogs dialogs;
};

TEST_F(ObjectsFromForms, EveryDrawnClassWithAFormLeavesValidObjects) {
    int classes = 0;
    for (const RegisteredClass* cls : Registry().Classes()) {
        if (cls->kind != RegKind::Node) continue;
        const forms::FormDescription* d = forms::Forms().Find(cls->form);
        const RelationClass* rc = relation.FindExact(cls->name);
        if (!d || !rc) continue;
        const std::string name(cls->name);
        SCOPED_TRACE(name);
        TGraphDocument doc;
        ScopedMainDocument main(doc);
        TGraphNode* node = InsertNodeAt(doc, {64, 64}, name);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->Data(), nullptr);
        const ClassInfo& info = node->Data()->Info();
        const std::vector<const IddField*> fields = e2e::EngineFieldsOf(*rc, idd);

        // OK with every empty required field given a value; any question: Yes.
        forms::ScopedModalRunner runner([&](forms::TPropertyForm& form) {
            for (const forms::FieldSpec& f : d->fields) {
                QWidget* c = form.Control(f.prop);
                if (!f.check.required || !c || !forms::TPropertyForm::TextOf(c).empty()) continue;
                const int p = info.PropIndex(f.prop);
                const IddField* field =
                    p >= 0 && p < static_cast<int>(fields.size()) ? fields[size_t(p)] : nullptr;
                forms::TPropertyForm::SetTextOf(c, TakenValue(field, node->Text + "_" + f.prop));
            }
            return int(QDialog::Accepted);
        });
        dialogs.dialogs.answers.assign(8, platform::ui::Answer::Yes);
        forms::EditDeviceData(d->formClass, *node);
        ++classes;

        const std::string idf = e2e::SavedAndConverted(doc, relation, idd, "objects_from_forms");
        const std::vector<idfcheck::Finding> findings = checker.CheckObjects(
            idfcheck::ParseIdf(idf), idfcheck::kType | idfcheck::kFieldCount | idfcheck::kChoice |
                                         idfcheck::kNumber | idfcheck::kAutosize);
        if (kCannotBeValid.count(name)) continue;
        EXPECT_EQ(idfcheck::FormatFindings(findings), "");
    }
    EXPECT_GT(classes, 80);
    for (const auto& [name, reason] : kCannotBeValid) {
        const RegisteredClass* c = Registry().TryFindClass(name);
        EXPECT_TRUE(c && forms::Forms().Find(c->form)) << name << " is listed but opens no form";
    }
}

// The parameter-estimation coils' forms number the parameters after the
// compressor efficiency, as the older layout does: what is typed there
// reaches the 7.2 field of the compressor type and fluid typed beside it.
TEST_F(ObjectsFromForms, EstimationCoilParametersReachTheFieldsOfTheirCompressor) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* nodeClass;
        Pairs typed;   // property, text
        Pairs fields;  // 7.2 field, value
    };
    const Case cases[] = {
        {"TCoil_WaterToAirHP_ParameterEstimation_Cooling",
         {{"CompressorType", "Scroll"},
          {"SourceSideFluidname", "Water"},
          {"Parameter1LoadSideOutsideSurfaceHeatTransferCoefficient", "3411.03"},
          {"Parameter2LoadSideTotalHeatTransferCoefficient", "3780.19"},
          {"Parameter6", "9.74424E-03"},
          {"Parameter7", "2.30803"},
          {"Parameter8", "2.0653E-02"},
          {"Parameter9", "1927.57"}},
         {{"Load Side Outside Surface Heat Transfer Coefficient", "3411.03"},
          {"Load Side Total Heat Transfer Coefficient", "3780.19"},
          {"Refrigerant Volume Flow Rate", "9.74424E-03"},
          {"Volume Ratio", "2.30803"},
          {"Leak Rate Coefficient", "2.0653E-02"},
          {"Source Side Heat Transfer Coefficient", "1927.57"},
          {"Compressor Piston Displacement", ""}}},
        {"TCoil_WaterToAirHP_ParameterEstimation_Heating",
         {{"CompressorType", "Rotary"},
          {"SourceSideFluidname", "EthyleneGlycol"},
          {"Parameter4CompressorEfficiency", "1.26"},
          {"Parameter5", "0.012"},
          {"Parameter6", "150"},
          {"Parameter7", "0.04"},
          {"Parameter8", "0.05"}},
         {{"Compressor Efficiency", "1.26"},
          {"Compressor Piston Displacement", "0.012"},
          {"Compressor Suction/Discharge Pressure Drop", "150"},
          {"Source Side Heat Transfer Resistance1", "0.04"},
          {"Source Side Heat Transfer Resistance2", "0.05"},
          {"Source Side Heat Transfer Coefficient", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodeClass);
        TGraphDocument doc;
        ScopedMainDocument main(doc);
        TGraphNode* node = InsertNodeAt(doc, {64, 64}, c.nodeClass);
        ASSERT_NE(node, nullptr);
        forms::ScopedModalRunner runner([&](forms::TPropertyForm& form) {
            for (const auto& [prop, text] : c.typed) {
                QWidget* control = form.Control(prop);
                EXPECT_NE(control, nullptr) << prop;
                if (control) forms::TPropertyForm::SetTextOf(control, text);
            }
            return int(QDialog::Accepted);
        });
        forms::EditDeviceData(Registry().FindClass(c.nodeClass).form, *node);

        const auto objects =
            idfcheck::ParseIdf(e2e::SavedAndConverted(doc, relation, idd, "estimation_coil_forms"));
        ASSERT_EQ(objects.size(), 1u);
        const solwick::IddObject* d = idd.Find(objects[0].type);
        ASSERT_NE(d, nullptr);
        for (const auto& [field, value] : c.fields) {
            const size_t at = static_cast<size_t>(d->FieldIndex(field));
            EXPECT_EQ(at < objects[0].fields.size() ? objects[0].fields[at] : "", value) << field;
        }
    }
}

}  // namespace
