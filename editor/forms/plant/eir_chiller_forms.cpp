// EIR chiller forms: Chiller:Electric:EIR, whose name field picks a model of
// the chiller dataset, and the reformulated EIR chiller.
#include "editor/forms/plant/eir_chiller_forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "editor/core/document.h"
#include "editor/core/field_checks.h"
#include "editor/core/graph_objects.h"
#include "editor/core/pickers.h"
#include "editor/core/registry.h"
#include "editor/formkit/form_driver.h"
#include "editor/formkit/property_form.h"
#include "editor/forms/plant/plant_forms.h"
#include "editor/model/nocase.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "platform/workbook/workbook.h"

namespace plenarium::forms {

namespace {

using platform::workbook::Sheet;
using platform::workbook::Workbook;

// Rows 1 to 3 are never read as models. The drop-down list and ChillerModelRow both start here, so
// they agree on which rows count.
constexpr int kFirstModelRow = 4;
// Looked up by name each time. If the workbook has no such sheet, the model list stays empty and
// both the copying and the import of curves do nothing.
constexpr const char* kChillerSheet = "Chiller";

// Returns a reference to the pointer itself, so that SetChillerDataset can assign through it. It
// starts as null, meaning no dataset, and nothing here deletes the workbook: whoever sets it keeps
// ownership and must keep it alive while forms use it.
const Workbook*& Dataset() {
    static const Workbook* dataset = nullptr;
    return dataset;
}

// The curve fields by kind (1 to 3) and the controls of dataset columns 2 to 26.
const char* const kCurveFields[3] = {
    "CoolingCapacityFunctionOfTemperatureCurve",
    "ElectricInputToCoolingOutputRatioFunctionOfTemperatureCurve",
    "ElectricInputToCoolingOutputRatioFunctionOfPartLoadRatioCurve"};
// The position fixes the column: entry k is read from column k + 2. ReferenceCapacity (k = 0) is
// column 2, the three curves (k = 6 to 8) are columns 8 to 10, and HeatRecoveryOutletNode (k = 24)
// is column 26. The node entries are never copied but must stay as placeholders: without the four
// at k = 13 to 16, CondenserType would be read from column 15 instead of 19.
const char* const kModelFields[25] = {"ReferenceCapacity",
                                      "ReferenceCOP",
                                      "ReferenceLeavingChilledWaterTemperature",
                                      "ReferenceEnteringCondenserFluidTemperature",
                                      "ReferenceEvaporatorVolumetricWaterFlowRate",
                                      "ReferenceCondenserVolumetricWaterFlowRate",
                                      kCurveFields[0],
                                      kCurveFields[1],
                                      kCurveFields[2],
                                      "MinimumPartLoadRatio",
                                      "MaximumPartLoadRatio",
                                      "OptimumPartLoadRatio",
                                      "MinimumUnloadingRatio",
                                      "ChilledWaterSideInletNode",
                                      "ChilledWaterSideOutletNode",
                                      "CondenserSideInletNode",
                                      "CondenserSideOutletNode",
                                      "CondenserType",
                                      "CondenserFanPowerRatio",
                                      "CompressorMotorEfficiency",
                                      "LeavingChilledWaterLowerTemperatureLimit",
                                      "ChillerFlowMode",
                                      "DesignHeatRecoveryWaterFlowRate",
                                      "HeatRecoveryInletNode",
                                      "HeatRecoveryOutletNode"};

// The port node names belong to the diagram: a model never sets them.
bool IsPortField(std::string_view prop) { return prop.ends_with("Node"); }

// A model name as the dataset is matched: trimmed, letter case ignored.
std::string ModelKey(std::string_view text) { return AsciiLowerCase(TrimBlank(text)); }

// A curve of the document named `name`, letter case ignored.
TSystemData* FindCurve(const TGraphDocument& doc, std::string_view name) {
    // The first match wins. The result is a plain pointer into the document's list, which goes on
    // owning the curve; null means there is none of that name.
    for (const auto& c : doc.List(Group::Curves))
        if (SameTextAscii(c->Name(), name)) return c.get();
    return nullptr;
}

// Ends an exception in a message box. The callers run inside Qt callbacks or the storing of a
// form, where it must not travel further: Qt does not support exceptions thrown through its signal
// delivery.
void ShowError(const std::exception& e) {
    platform::ui::CurrentDialogs().ShowMessage(platform::ui::ErrorText(e), {},
                                               platform::ui::MessageKind::Error);
}

// The dataset handlers of the EIR form: the model list on show, the copy of
// a model's row on every change of the name, the "More" buttons.
class EirDatasetHandlers : public QObject {
public:
    // The form becomes the QObject parent and so deletes this object with itself; that is why the
    // code creating it keeps no pointer. The filter on the form watches for its Show event, those
    // on the name box and its line edit for key presses.
    explicit EirDatasetHandlers(TPropertyForm& form) : QObject(&form), form_(form) {
        form.installEventFilter(this);
        // Null when the control is missing or of another type. The name handling is then skipped,
        // while the three curve buttons are still created.
        name_ = dynamic_cast<TFormCombo*>(form.Control("ChillerName"));
        if (name_) {
            // Qt emits this for typed text, for a choice from the list and for text set by the
            // program alike. NameChanged tells the typed case apart by inKey_.
            QObject::connect(name_, &QComboBox::editTextChanged, this, [this] { NameChanged(); });
            name_->installEventFilter(this);
            if (QLineEdit* edit = name_->lineEdit()) {
                edit->installEventFilter(this);
                // Return or leaving the field accepts a completion that was only proposed so far.
                // The flag is cleared before copying, so a second editingFinished, such as the one
                // on losing focus after Return, does not copy the model again over values edited
                // since.
                QObject::connect(edit, &QLineEdit::editingFinished, this, [this] {
                    if (proposed_) {
                        proposed_ = false;
                        CopyModel();
                    }
                });
            }
        }
        const char* buttons[3] = {"Button3", "Button4", "Button5"};
        // Kinds count from 1, as ImportChillerCurves expects them, while the arrays count from 0;
        // hence the kind - 1 here and in CurveButtonClick.
        for (int kind = 1; kind <= 3; ++kind) {
            auto* more = new QPushButton(platform::ui::Tr("More", "查看"), &form);
            more->setObjectName(buttons[kind - 1]);
            form.PlaceBeside(kCurveFields[kind - 1], more);
            // `kind` is captured by value because the loop variable is gone by the time the button
            // is clicked. Opening a curve's form or importing from the dataset may throw, so the
            // exception is caught inside the slot.
            QObject::connect(more, &QPushButton::clicked, this, [this, kind] {
                try {
                    CurveButtonClick(kind);
                } catch (const std::exception& e) {
                    ShowError(e);
                }
            });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The list is read again at every showing, so a dataset set after the form was built is
        // picked up. The event itself is not consumed and goes on to the form.
        if (watched == &form_ && e->type() == QEvent::Show) FillModels();
        // A key is handled here first, so that the text a completion proposes
        // is known as such before a model is copied.
        if (name_ && (watched == name_ || watched == name_->lineEdit()) &&
            e->type() == QEvent::KeyPress && !inKey_) {
            // While this is set, the event sent below passes through this same filter untouched;
            // without it the filter would call itself endlessly. It also makes NameChanged record
            // a change instead of acting on it, because during the key press the line edit may not
            // yet have selected the proposed completion.
            inKey_ = true;
            changedByKey_ = false;
            QCoreApplication::sendEvent(watched, e);  // passed on to the parents there
            inKey_ = false;
            // By now the key has been fully handled, so text and selection are final and NameTyped
            // can tell typed text from a proposal. Keys that leave the text alone, such as the
            // arrows within the name, copy nothing.
            if (changedByKey_) NameTyped();
            // The key was already delivered by sendEvent. Returning true stops Qt from delivering
            // it a second time, which would insert the character twice.
            e->accept();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // Uses the workbook noted at the last showing, so it yields null before the form is first
    // shown, without a dataset, or when the sheet is absent. Each caller tests for that.
    const Sheet* Chillers() const {
        return dataset_ ? dataset_->FindSheet(kChillerSheet) : nullptr;
    }

    // Column 1 of rows 4 to the last, empty cells left out (each item keeps
    // the row it stands for); the text stays.
    void FillModels() {
        // Kept in a member so that the list, the copying and the import by button all use the same
        // workbook until the next showing.
        dataset_ = ChillerDataset();
        rows_.clear();
        if (!name_) return;
        std::vector<std::string> models;
        if (const Sheet* sheet = Chillers())
            for (int row = kFirstModelRow; row <= sheet->LastUsedRow(); ++row) {
                std::string model = sheet->Cells(row, 1);
                // Skipping blank cells makes item index and row number drift apart, which is why
                // rows_ is needed. With models in rows 4 and 6 and row 5 blank, the items are 0
                // and 1 and rows_ holds {4, 6}, so item 1 leads to row 6.
                if (TrimBlank(model).empty()) continue;
                models.push_back(std::move(model));
                rows_.push_back(row);
            }
        name_->SetItems(models);
    }

    // Outside a key press the new name is final, for instance a choice from the list, so any
    // pending proposal is dropped and the model copied at once. Inside one the decision is left to
    // NameTyped.
    void NameChanged() {
        if (inKey_) {
            changedByKey_ = true;
            return;
        }
        proposed_ = false;
        CopyModel();
    }

    // After a key: the completion's proposal stands selected after what was
    // typed; its model is copied once the proposal is taken.
    void NameTyped() {
        const QLineEdit* edit = name_->lineEdit();
        // A proposal is recognised by a selection reaching the end of the text. If "ab" is typed
        // and completed to "abcd", characters 2 and 3 are selected and selectionEnd is 4, the
        // text's length, so copying waits. If Backspace then removes the selection, nothing is
        // selected and "ab" is looked up as it stands.
        proposed_ = edit->hasSelectedText() && edit->selectionEnd() == edit->text().size();
        if (!proposed_) CopyModel();
    }

    // The first item matching the name gives the row; its columns 2 to 26
    // fill the model's fields but the port node names.
    void CopyModel() {
        const Sheet* sheet = Chillers();
        if (!sheet) return;
        const std::string key = ModelKey(TPropertyForm::TextOf(name_));
        // A blank name leaves the fields as they are. So does a name matching no item, which lets
        // a user enter a chiller of their own without losing values.
        if (key.empty()) return;
        const std::vector<std::string> items = name_->Items();
        // Both lengths are checked, so an item without a recorded row is never used as an index
        // into rows_. Of two models with equal names the upper row wins, as in ChillerModelRow.
        for (size_t i = 0; i < items.size() && i < rows_.size(); ++i) {
            if (ModelKey(items[i]) != key) continue;
            // Fields the form does not show are passed over. The cell's text is written whatever
            // it holds, so an empty cell replaces the value entered before.
            for (int k = 0; k < 25; ++k)
                if (QWidget* c = form_.Control(kModelFields[k]); c && !IsPortField(kModelFields[k]))
                    TPropertyForm::SetTextOf(c, sheet->Cells(rows_[i], k + 2));
            return;
        }
    }

    // An existing curve opens in its own form; a missing one may be imported
    // from the row of the chiller's model, which marks the document changed.
    void CurveButtonClick(int kind) {
        TGraphDocument* doc = form_.Document();
        QWidget* field = form_.Control(kCurveFields[kind - 1]);
        // Without a document there is nowhere to look for a curve or to put one, and a blank field
        // names none, so the click has no effect in either case.
        if (!doc || !field) return;
        const std::string curve(TrimBlank(TPropertyForm::TextOf(field)));
        if (curve.empty()) return;
        if (TSystemData* c = FindCurve(*doc, curve)) {
            // Copied before the form opens, since c->Name() gives the new name afterwards. All
            // three curve fields are compared with it, because two of them may name the same
            // curve, as both temperature curves are biquadratic.
            const std::string before = c->Name();
            // Its form renames the stored references only: the curve fields
            // naming it here follow too, or OK would store the old name back.
            if (EditSystemData(FormClassNameFor(c->ClassName()), *c, false) && c->Name() != before)
                for (const char* prop : kCurveFields)
                    if (QWidget* f = form_.Control(prop);
                        f && SameTextAscii(TrimBlank(TPropertyForm::TextOf(f)), before))
                        TPropertyForm::SetTextOf(f, c->Name());
            return;
        }
        const char* question =
            platform::ui::Tr("The defination of the curve does not exsit,Import?",
                             "曲线的定义不存在，是否导入到程序中");
        if (platform::ui::CurrentDialogs().AskYesNo(question) != platform::ui::Answer::Yes) return;
        // If a sheet is found, dataset_ is not null, which the dereference below relies on.
        const Sheet* sheet = Chillers();
        if (!sheet) return;
        // The row is found by the chiller's name, not by the curve's: what gets imported is the
        // curve of this kind belonging to the model. Row 0 means the name is no model of the
        // dataset, and the document then stays unmarked.
        if (const int row = ChillerModelRow(*sheet, TPropertyForm::TextOf(name_)))
            if (ImportChillerCurves(*doc, *dataset_, row, kind)) doc->Modified = true;
    }

    TPropertyForm& form_;
    TFormCombo* name_ = nullptr;
    const Workbook* dataset_ = nullptr;
    // Runs parallel to the items of the name box and is rebuilt together with them in FillModels;
    // the two must not be changed separately.
    std::vector<int> rows_;      // the dataset row of each model item
    bool inKey_ = false;         // a key press on the name is being handled
    bool changedByKey_ = false;  // ... and it changed the name
    bool proposed_ = false;      // the name is a completion's proposal, not yet taken
};

// OK stored the values: the curves the document lacks come from the model.
void ImportCurvesOnStore(TPropertyForm& form, TGraphNode&) {
    // Asks for the current dataset directly, as this is a free function without access to the
    // handler object. With no dataset or no document there is nothing to import.
    const Workbook* dataset = ChillerDataset();
    if (!dataset || !form.Document()) return;
    std::string curves[3];
    // Collected in the order of kCurveFields, so that index k stands for kind k + 1 in the import.
    for (int k = 0; k < 3; ++k) curves[k] = TPropertyForm::TextOf(form.Control(kCurveFields[k]));
    // A damaged dataset is reported here: the values are stored, and the
    // node's caption must still follow its name.
    try {
        // Unlike the "More" buttons this asks no question: each curve named in the form but absent
        // from the document is imported if the chiller's name is a model.
        ImportMissingChillerCurves(*form.Document(), *dataset,
                                   TPropertyForm::TextOf(form.Control("ChillerName")), curves);
    } catch (const std::exception& e) {
        ShowError(e);
    }
}

const std::vector<std::string> kFlowModes = {"ConstantFlow", "VariableFlow"};
// Both EIR forms use these pages and refer to them by index, so changing their order would move
// rows to other pages and change the page the reformulated form opens on.
const std::vector<PageSpec> kPages = {
    {"Primary Info", "基本属性"}, {"Advanced Info", "高级属性"}, {"Link Node", "连接点信息"}};

// A required, starred row on page 1. It has no fixed choices: its list offers the document's
// curves of the given class.
FieldSpec Curve(std::string prop, std::string en, std::string cn, const char* curveClass) {
    return Star(Combo(Row(std::move(prop), std::move(en), std::move(cn), "", Text(true), 1), {},
                      CurvesOf({curveClass})));
}

// The property names must match kModelFields, through which a model's row finds its controls.
// SizingFactor and the three basin heater fields have no dataset column, so choosing a model
// leaves them alone.
FormDescription ChillerEir() {
    FormDescription d = Head("TFrmChiller_Electric_Eir", "DChiller_Electric_Eir",
                             "Chiller:Electric: EIR", "电制冷机(EIR)", kPages);
    // Built ahead of the list because it alone gets another key mode, which Curve has no parameter
    // for.
    FieldSpec capacityCurve = Curve(kCurveFields[0], "Cooling Capacity Function of Temp Curve",
                                    "制冷量与温度的函数曲线", "TCurve_Biquadratic");
    capacityCurve.key = KeyMode::Block;
    Append(
        d,
        {
            Star(Combo(Row("ChillerName", "Chiller Name", "制冷机名称", "", NameCheck()), {})),
            Star(Combo(Row("ReferenceCapacity", "Reference Capacity", "参考制冷量", "W",
                           Required(FloatMin(0))),
                       {"autosize"})),
            Star(Row("ReferenceCOP", "Reference COP", "参考COP", "", Required(FloatMin(0)))),
            Row("ReferenceLeavingChilledWaterTemperature", "Reference Leaving Chilled Water Temp",
                "制冷机出水参考温度", "C", Float()),
            Row("ReferenceEnteringCondenserFluidTemperature",
                "Reference Entering Condenser Fluid Temp", "冷凝器入水参考温度", "C", Float()),
            Combo(Row("ReferenceEvaporatorVolumetricWaterFlowRate",
                      "Reference Evaporator Water Flow Rate", "蒸发器参考水流量", "m3/s",
                      FloatMin(0)),
                  {"autosize"}),
            Combo(
                Row("ReferenceCondenserVolumetricWaterFlowRate",
                    "Reference Condenser Water Flow Rate", "冷凝器参考水流量", "m3/s", FloatMin(0)),
                {"autosize"}),
            Row("MinimumUnloadingRatio", "Minimum Unloading Ratio", "最小卸载率", "", FloatMin(0)),
            Combo(Row("CondenserType", "Condenser Type", "冷凝器类型", "", Text()),
                  {"AirCooled", "WaterCooled", "EvaporativelyCooled"}),
            Row("CondenserFanPowerRatio", "Condenser Fan Power Ratio", "冷凝器风机功率比", "W/W",
                FloatMin(0)),
            Row("CompressorMotorEfficiency", "Compressor Motor Efficiency", "冷凝器发动机效率", "",
                FloatRange(0, 1)),
            Row("LeavingChilledWaterLowerTemperatureLimit",
                "Leaving Chilled Water Lower Temp Limit", "冷冻水出口温度下限", "C", Float()),
            Combo(Row("ChillerFlowMode", "Chiller Flow Mode", "冷冻水流量控制方式", "", Text()),
                  kFlowModes),
            Row("DesignHeatRecoveryWaterFlowRate", "Design Heat Recovery Water Flow Rate",
                "热回收设计水流量", "m3/s", FloatMin(0)),
            Row("SizingFactor", "Sizing Factor", "缩放因子", "", FloatMin(0)),
            Row("BasinHeaterCapacity", "Basin Heater Capacity", "流域加热器能力", "W/K",
                FloatMin(0)),
            Row("BasinHeaterSetpointTemperature", "Basin Heater Setpoint Temperature",
                "流域加热器设定点温度", "C", FloatMin(2)),
            Combo(Row("BasinHeaterOperatingScheduleName", "Basin Heater Operating Schedule Name",
                      "流域加热气运行时间表", "", {}),
                  {}, ListOf("Schedules")),
            capacityCurve,
            Curve(kCurveFields[1], "EIR Function of Temperature Curve", "EIR与温度的函数曲线",
                  "TCurve_Biquadratic"),
            Curve(kCurveFields[2], "EIR Function of Part Load Ratio Curve",
                  "EIR与部分负荷的函数曲线", "TCurve_Quadratic"),
            Row("MinimumPartLoadRatio", "Minimum Part Load Ratio", "部分负荷率下限", "",
                FloatMin(0), 1),
            Row("MaximumPartLoadRatio", "Maximum Part Load Ratio", "部分负荷率上限", "",
                FloatMin(0), 1),
            Row("OptimumPartLoadRatio", "Optimum Part Load Ratio", "最优部分负荷率", "",
                FloatMin(0), 1),
            Star(Row("ChilledWaterSideInletNode", "Chilled Water Side Inlet Node", "冷冻水测进水点",
                     "", Text(true), 2)),
            Star(Row("ChilledWaterSideOutletNode", "Chilled Water Side Outlet Node",
                     "冷冻水测出水点", "", Text(true), 2)),
            Row("CondenserSideInletNode", "Condenser Side Inlet Node", "冷凝侧入口点", "", Text(),
                2),
            Row("CondenserSideOutletNode", "Condenser Side Outlet Node", "冷凝侧出口点", "", Text(),
                2),
            Row("HeatRecoveryInletNode", "Heat Recovery Inlet Node", "热回收入口点", "", Text(), 2),
            Row("HeatRecoveryOutletNode", "Heat Recovery Outlet Node", "热回收出口点", "", Text(),
                2),
        });
    // The bare `new` does not leak: the constructor hands the object to the form as its parent.
    // The name's list is empty in the description and is filled by this object when the form is
    // shown.
    d.special = [](TPropertyForm& form) { new EirDatasetHandlers(form); };
    d.stored = ImportCurvesOnStore;
    return d;
}

// The reformulated twin: no dataset, other labels, tighter bounds, every
// curve biquadratic and all four water nodes required; opens on "Link Node".
FormDescription ChillerReformulatedEir(const FormDescription& eir) {
    // Starts from a fresh description instead of a copy of `eir`, so `special` and `stored` stay
    // unset and neither the dataset handlers nor the import on OK apply here.
    FormDescription d =
        Head("TFrmChiller_Electric_ReformulatedEir", "DChiller_Electric_ReformulatedEir",
             "CHILLER:ELECTRIC:REFORMULATEDEIR", "电制冷机（修正的EIR）", kPages);
    d.openPage = 2;
    // Both helpers take the row by value and return the altered copy, since eirRows is const and
    // its rows are picked out by position.
    auto relabel = [](FieldSpec f, std::string en) {
        f.labelEn = std::move(en);
        return f;
    };
    auto bounded = [](FieldSpec f, FieldCheck c) {
        f.check = c;
        return f;
    };
    // The code below addresses these rows by position, so the order matters: 0 to 9 are the first
    // page's fields, 10 to 13 the ratios, 14 to 16 the curves, 17 to 20 the water nodes and 21 to
    // 22 the heat recovery nodes. Inserting a name means shifting every later index.
    const std::vector<FieldSpec> eirRows = RowsFrom(eir,
                                                    {"ChillerName",
                                                     "ReferenceCapacity",
                                                     "ReferenceCOP",
                                                     "ReferenceLeavingChilledWaterTemperature",
                                                     "ReferenceEvaporatorVolumetricWaterFlowRate",
                                                     "ReferenceCondenserVolumetricWaterFlowRate",
                                                     "CompressorMotorEfficiency",
                                                     "LeavingChilledWaterLowerTemperatureLimit",
                                                     "ChillerFlowMode",
                                                     "DesignHeatRecoveryWaterFlowRate",
                                                     "MinimumPartLoadRatio",
                                                     "MaximumPartLoadRatio",
                                                     "OptimumPartLoadRatio",
                                                     "MinimumUnloadingRatio",
                                                     kCurveFields[0],
                                                     kCurveFields[1],
                                                     kCurveFields[2],
                                                     "ChilledWaterSideInletNode",
                                                     "ChilledWaterSideOutletNode",
                                                     "CondenserSideInletNode",
                                                     "CondenserSideOutletNode",
                                                     "HeatRecoveryInletNode",
                                                     "HeatRecoveryOutletNode"},
                                                    0);
    FieldSpec name = eirRows[0];
    // A plain edit box, as no model list is offered in this form.
    name.control = ControlKind::Edit;
    FieldSpec cop = eirRows[2];
    cop.unit = "W/W";
    FieldSpec flowMode = eirRows[8];
    // The value is stored under another property name here, so the row is renamed besides being
    // relabelled.
    flowMode.prop = "ChillerEvaporatorFlowMode";
    flowMode.labelEn = "Chiller Evaporator Flow Mode";
    flowMode.check = {};
    // The condenser's entering temperature is not taken over; a new row for its leaving
    // temperature stands in that place. The lower temperature limit gets an upper bound of 2 and
    // no minimum.
    Append(
        d,
        {name, eirRows[1], cop, relabel(eirRows[3], "Reference Leaving Chilled Water Temperature"),
         Row("ReferenceLeavingCondenserWaterTemperature",
             "Reference Leaving Condenser Water Temperature", "冷凝器出水参考温度", "C", Float()),
         relabel(eirRows[4], "Reference Chilled Water Flow Rate"), eirRows[5], eirRows[6],
         bounded(relabel(eirRows[7], "Leaving Chilled Water Lower Temperature Limit"),
                 {.kind = CheckKind::Field, .type = "Float", .checkMax = true, .max = 2}),
         flowMode, eirRows[9]});
    // In the order of rows 10 to 13: minimum, maximum and optimum part-load ratio, then minimum
    // unloading ratio. So the first is held to 0 to 0.1 and the last to 0 to 0.2. The last also
    // moves to page 1, although the EIR form has it on its first page.
    const float upper[4] = {0.1f, 1, 1, 0.2f};
    for (int i = 0; i < 4; ++i) {
        FieldSpec f = bounded(eirRows[10 + i], FloatRange(0, upper[i]));
        f.page = 1;
        d.fields.push_back(std::move(f));
    }
    const char* curveLabels[3] = {
        "Cooling Capacity Function of Temperature Curve",
        "Electric Input to Cooling Output Ratio Function of Temperature Curve",
        "Electric Input to Cooling Output Ratio Function of Part Load Ratio Curve"};
    for (int k = 0; k < 3; ++k) {
        FieldSpec f = relabel(eirRows[14 + k], curveLabels[k]);
        // Undoes the Block mode that the EIR form gives its first curve; for the other two it
        // changes nothing.
        f.key = KeyMode::Normal;
        // Matters for the third curve, whose EIR row lists quadratic curves instead.
        f.list = CurvesOf({"TCurve_Biquadratic"});
        f.page = 1;
        d.fields.push_back(std::move(f));
    }
    for (int i = 17; i < 23; ++i) {
        FieldSpec f = eirRows[i];
        f.page = 2;
        // Rows 17 to 20 are the four water nodes. The condenser pair is optional in the EIR form,
        // so check and star are set anew for all four, while the two heat recovery nodes lose
        // their check.
        if (i < 21) f = Star(bounded(f, Text(true)));
        if (i >= 21) f.check = {};
        d.fields.push_back(std::move(f));
    }
    return d;
}

}  // namespace

// Keeps the pointer without taking ownership; null switches the dataset off. A form already on
// show goes on using the previous workbook for its list and buttons until it is shown again, so
// that workbook must not be destroyed before then.
void SetChillerDataset(const Workbook* dataset) { Dataset() = dataset; }

const Workbook* ChillerDataset() { return Dataset(); }

// Returns 0 for "not found", which cannot be mistaken for a model since these start at row 4. A
// blank name is turned away first, as it would otherwise match the first blank cell in column 1.
int ChillerModelRow(const Sheet& chillers, std::string_view model) {
    const std::string key = ModelKey(model);
    if (key.empty()) return 0;
    for (int row = kFirstModelRow; row <= chillers.LastUsedRow(); ++row)
        if (ModelKey(chillers.Cells(row, 1)) == key) return row;
    return 0;
}

void ImportMissingChillerCurves(TGraphDocument& doc, const Workbook& dataset,
                                std::string_view model, const std::string (&curves)[3]) {
    // A missing sheet or an unknown model ends the import silently, which is the normal case for a
    // chiller the user described by hand.
    const Sheet* chillers = dataset.FindSheet(kChillerSheet);
    if (!chillers) return;
    const int row = ChillerModelRow(*chillers, model);
    if (!row) return;
    // The document is searched again for each kind, so a curve added for one kind is found if a
    // later kind names it too, and is not imported twice.
    for (int kind = 1; kind <= 3; ++kind)
        if (!FindCurve(doc, TrimBlank(curves[kind - 1])))
            ImportChillerCurves(doc, dataset, row, kind);
}

void RegisterEirChillerForms(FormCatalog& forms) {
    // The reformulated form takes its rows from this one, so it is built first and kept const
    // until both are in the catalog.
    const FormDescription eir = ChillerEir();
    forms.Add(ChillerReformulatedEir(eir));
    forms.Add(eir);
}

}  // namespace plenarium::forms
