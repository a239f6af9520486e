// The handler families on real forms: field checks with their messages,
// variants and refocus, the name check, the Cancel test, list drop-downs and
// key blocking.
#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include "editor/forms/forms_fixture.h"
#include "editor/model/data_objects.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

class HandlersTest : public FormsTest {};

struct ExitCase {
    const char* form;
    const char* field;
    const char* text;
    Language lang;
    std::vector<std::string> messages;
};

TEST_F(HandlersTest, FieldChecksReportAsTheTablesSay) {
    const std::vector<ExitCase> cases = {
        {"TFrmBoiler_Simple",
         "NominalCapacity",
         "abc",
         Language::English,
         {"Nominal Capacity must be decimal"}},
        {"TFrmBoiler_Simple",
         "NominalCapacity",
         "-1",
         Language::English,
         {"Nominal Capacity must be larger than the minimization 0"}},
        {"TFrmBoiler_Simple", "NominalCapacity", "AutoSize", Language::English, {}},
        {"TFrmBoiler_Simple", "MaxDesignBoilerWaterFlowRate", "autosize", Language::English, {}},
        {"TFrmBoiler_Simple", "TheoreticalBoilerEfficiency", "1", Language::English, {}},
        {"TFrmBoiler_Simple",
         "TheoreticalBoilerEfficiency",
         "1.01",
         Language::English,
         {"Theoretical Boiler Efficiency must be smaller than the maximization 1"}},
        {"TFrmBoiler_Simple",
         "TheoreticalBoilerEfficiency",
         "-0.1",
         Language::English,
         {"Theoretical Boiler Efficiency must be larger than the minimization 0"}},
        {"TFrmBoiler_Simple", "FuelType", "", Language::English, {}},  // required: silent
        {"TFrmBoiler_Simple", "DesignBoilerWaterOutletTemp", "", Language::English, {}},
        {"TFrmBoiler_Steam", "NominalCapacity", "-5", Language::English, {}},
        {"TFrmBoiler_Steam",
         "SizingFactor",
         "-1",
         Language::English,
         {"Sizing Factor must be larger than the minimization 0"}},
        // The legacy form names its fields in Chinese in either language.
        {"TFrmBoiler_Spark_Sboiler", "BoilerName", "", Language::English, {"锅炉名称不能为空"}},
        {"TFrmBoiler_Spark_Sboiler", "FuelType", "", Language::Chinese, {"燃料类型不能为空"}},
        {"TFrmBoiler_Spark_Sboiler",
         "Coefficient1ofthefueluse_partloadratiocurve",
         "x",
         Language::English,
         {}},
        {"TFrmBoiler_Spark_Sboiler", "Boiler_Water_Inlet_Node", "", Language::English, {}},
        {"TFrmChiller_Electric",
         "BasinHeaterSetpointTemperature",
         "1.5",
         Language::English,
         {"Basin Heater Setpoint Temperature must be larger than the minimization 2"}},
        {"TFrmChiller_Electric", "BasinHeaterSetpointTemperature", "2", Language::English, {}},
        {"TFrmChiller_Electric", "NominalCapacity", "autosize", Language::English, {}},
        {"TFrmChiller_Electric",
         "SizingFactor",
         "-1",
         Language::English,
         {"Sizing Factor must be larger than the minimization 0"}},
        // No bound of the form's own; the engine's holds.
        {"TFrmChiller_ConstCop",
         "SizingFactor",
         "-1",
         Language::English,
         {"Sizing Factor must be larger than the minimization 0"}},
        {"TFrmChiller_ConstCop",
         "DesignEvaporatorVolumetricWaterFlowRate",
         "autosize",
         Language::English,
         {}},
        {"TFrmChiller_Spark_Echiller",
         "ChillerName",
         "",
         Language::English,
         {"制冷机名称不能为空"}},
        {"TFrmChiller_Spark_Echiller", "ClearanceFactorOfCompressor", "", Language::English, {}},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(std::string(c.form) + "." + c.field + " = " + c.text);
        ScopedLanguage lang(c.lang);
        TPropertyForm form(Form(c.form), &doc);
        EXPECT_EQ(Exit(form, c.field, c.text), c.messages);
    }
}

// Enter presses OK with the focus still in a field: the check that leaving
// the field for OK would run comes first, and a failure keeps the form open
// on the field with nothing stored, as a click on OK would.
TEST_F(HandlersTest, EnterInAFailingFieldKeepsTheFormOpen) {
    ScopedLanguage lang(Language::English);
    Insert("TMixer")->Text = "Taken";
    struct Case {
        const char *field, *text;
        bool refused;
    };
    const Case cases[] = {
        {"FanName", "Taken", true},      // another drawn object's name
        {"FanName", "", true},           // blank
        {"MotorEfficiency", "2", true},  // past its bound
        {"FanName", "FreshFan", false}, {"MotorEfficiency", "0.8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        TGraphNode* fan = Insert("TFan_OnOff");
        const std::string before = fan->Data()->GetProp(c.field);
        Script([this, &c](TPropertyForm& form) {
            EnterInField(form, c.field, c.text);
            EXPECT_EQ(Texts().size(), c.refused ? 1u : 0u);
            EXPECT_EQ(form.isVisible(), c.refused);
            return form.result();
        });
        EditDeviceData("TFrmFan_OnOff", *fan);
        EXPECT_EQ(fan->Data()->GetProp(c.field), c.refused ? before : std::string(c.text));
    }
}

TEST_F(HandlersTest, LegacyCheckCaptionIsFixedChinese) {
    ScopedLanguage lang(Language::English);
    TPropertyForm form(Form("TFrmBoiler_Spark_Sboiler"), &doc);
    const auto shown = Exit(form, "NominalCapacity", "abc");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("名义容量", 0), 0u) << shown[0];
    EXPECT_EQ(form.windowTitle().toStdString(), "锅炉（SPARK）");
    EXPECT_EQ(form.OkButton()->text().toStdString(), "确定");
}

TEST_F(HandlersTest, LegacyChillerSpeaksChineseEvenWhenLeftForCancel) {
    ScopedLanguage lang(Language::Chinese);
    TPropertyForm form(Form("TFrmChiller_Spark_Echiller"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    form.CancelButton()->setFocus();
    EXPECT_EQ(Exit(form, "MinimumOperatingCapacityOfChiller", "x"),
              std::vector<std::string>{"制冷机最小运行容量必须是小数类型的"});
    EXPECT_EQ(QApplication::focusWidget(), form.Control("MinimumOperatingCapacityOfChiller"));
}

TEST_F(HandlersTest, BoundsPrintInSinglePrecision) {
    FormDescription d{.formClass = "TFrmBoundsProbe",
                      .dataClass = "DBoiler_Simple",
                      .captionEn = "Probe",
                      .captionCn = "Probe",
                      .fields = {{.prop = "SizingFactor",
                                  .labelEn = "Factor",
                                  .labelCn = "因子",
                                  .check = FloatRange(0.1f, 2)}}};
    TPropertyForm form(d, &doc);
    EXPECT_EQ(
        Exit(form, "SizingFactor", "0.05"),
        std::vector<std::string>{"Factor must be larger than the minimization 0.100000001490116"});
}

TEST_F(HandlersTest, FailedCheckSwitchesToItsPageAndRefocuses) {
    TPropertyForm form(Form("TFrmBoiler_Simple"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    form.Pages()->setCurrentIndex(2);
    Exit(form, "OptPartLoadRatio", "x");
    EXPECT_EQ(form.Pages()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form.Control("OptPartLoadRatio"));
}

// Leaving a field by clicking another page's tab: a failing check speaks
// once and its field's page stays in front, tab and content alike, with the
// focus back in the field; a passing one lets the page change.
TEST_F(HandlersTest, LeavingAFieldByAnotherTabReportsOnceAndKeepsItsPage) {
    const struct {
        std::string form, field, text, message;  // message empty: none
    } cases[] = {
        {"TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon", "CoolingRatedSensibleHeatRatio", "0.4",
         "Rated Sensible Heat Ratio must be larger than the minimization 0.5"},
        {"TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon", "CoolingRatedSensibleHeatRatio", "0.6",
         ""},
        {"TFrmZoneHVAC_EnergyRecoveryVentilator", "UnitHeatExchangerName", "",
         Editor().MsgNameBlank},
        {"TFrmUnitarySystem_HeatCool", "NameOfFurnace", "", "单元机名称不能为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form + "." + c.field + " = " + c.text);
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* field = form.Control(c.field);
        const int page = FieldNamed(const_cast<FormDescription&>(Form(c.form)), c.field).page;
        const int other = page == 0 ? 1 : 0;
        form.Pages()->setCurrentIndex(page);
        field->setFocus();
        TPropertyForm::SetTextOf(field, c.text);
        Dialogs().shown.clear();
        QTabBar* tabs = form.Pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(other).center());
        QApplication::processEvents();
        if (c.message.empty()) {
            EXPECT_TRUE(Texts().empty());
            EXPECT_EQ(form.Pages()->currentIndex(), other);
            EXPECT_TRUE(form.Pages()->widget(other)->isVisible());
            continue;
        }
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(form.Pages()->currentIndex(), page);
        EXPECT_TRUE(form.Pages()->widget(page)->isVisible());
        EXPECT_FALSE(form.Pages()->widget(other)->isVisible());
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

// The same over every form of pages: the first checked field of a page,
// holding a text its check refuses, left by clicking another page's tab.
TEST_F(HandlersTest, EveryPagedFormKeepsAFailingFieldsPageWhenLeftByATab) {
    int forms = 0;
    for (const FormDescription* d : Forms().All()) {
        if (d->pages.size() < 2) continue;
        const FieldSpec* f = nullptr;
        for (const FieldSpec& c : d->fields) {
            const CheckKind k = c.check.kind;
            if ((k == CheckKind::Field || k == CheckKind::Name || k == CheckKind::LegacyName) &&
                c.check.variant != CheckVariant::NoRefocus && !c.disabled &&
                c.control != ControlKind::Hidden && c.control != ControlKind::Disabled &&
                c.check.target.empty()) {
                f = &c;
                break;
            }
        }
        if (!f) continue;
        SCOPED_TRACE(d->formClass + "." + f->prop);
        ++forms;
        TPropertyForm form(*d, &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QWidget* field = form.Control(f->prop);
        const int other = f->page == 0 ? 1 : 0;
        form.Pages()->setCurrentIndex(f->page);
        field->setFocus();
        TPropertyForm::SetTextOf(field, f->check.kind == CheckKind::LegacyName ? "" : "二");
        Dialogs().shown.clear();
        QTabBar* tabs = form.Pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(other).center());
        QApplication::processEvents();
        EXPECT_EQ(Texts().size(), 1u);
        EXPECT_EQ(form.Pages()->currentIndex(), f->page);
        EXPECT_TRUE(field->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
    EXPECT_GT(forms, 100);
}

TEST_F(HandlersTest, CancelFocusSilencesNormalChecksButNotLegacyOnes) {
    for (const char* name : {"TFrmBoiler_Simple", "TFrmBoiler_Spark_Sboiler"}) {
        SCOPED_TRACE(name);
        TPropertyForm form(Form(name), &doc);
        form.show();
        QApplication::setActiveWindow(&form);
        form.CancelButton()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.CancelButton());
        const auto shown = Exit(form, "NominalCapacity", "abc");
        EXPECT_EQ(shown.size(), std::string(name) == "TFrmBoiler_Simple" ? 0u : 1u);
    }
}

TEST_F(HandlersTest, NameCheckAgainstTheDrawing) {
    TGraphNode* other = Insert("TBoiler_Simple");
    TGraphNode* self = Insert("TBoiler_Simple");  // selected: the edited node
    ASSERT_NE(other->Text, self->Text);
    TPropertyForm form(Form("TFrmBoiler_Simple"), &doc);
    EXPECT_EQ(Exit(form, "BoilerName", ""), std::vector<std::string>{Editor().MsgNameBlank});
    EXPECT_EQ(Exit(form, "BoilerName", other->Text),
              std::vector<std::string>{Editor().MsgNameExists});
    EXPECT_TRUE(Exit(form, "BoilerName", self->Text).empty());
    const auto chinese = Exit(form, "BoilerName", "锅炉");
    ASSERT_EQ(chinese.size(), 1u);
    EXPECT_NE(chinese[0], Editor().MsgNameBlank);
}

TEST_F(HandlersTest, CurveListIsSortedAndRebuiltAtEveryOpening) {
    TPropertyForm form(Form("TFrmBoiler_Simple"), &doc);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("NormalizedBoilerEfficiencyCurveName"));
    ASSERT_NE(combo, nullptr);
    combo->setEditText("Loaded");
    combo->DropDown();
    EXPECT_TRUE(combo->Items().empty());  // no curves: an empty list
    for (const char* name : {"Zeta", "alpha", "Beta"}) {
        auto curve = CreateSystemData("TCurve_Quadratic", &doc);
        curve->SetName(name);
        doc.List(Group::Curves).Add(std::move(curve));
    }
    combo->DropDown();
    combo->DropDown();
    EXPECT_EQ(combo->Items(), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
    EXPECT_EQ(combo->currentText().toStdString(), "Loaded");  // a value outside the list shows
}

// A combo completes what is typed from its items, letter case ignored, as
// soon as it has the focus (its completer is made then, not with the form).
TEST_F(HandlersTest, TypingInAComboCompletesFromItsItems) {
    for (const char* name : {"alpha", "Beta"}) {
        auto curve = CreateSystemData("TCurve_Quadratic", &doc);
        curve->SetName(name);
        doc.List(Group::Curves).Add(std::move(curve));
    }
    TPropertyForm form(Form("TFrmController_OutsideAir"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("ElectronicEnthalpyLimitCurveName"));
    ASSERT_NE(combo, nullptr);
    combo->DropDown();
    combo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(combo, &key);
    EXPECT_EQ(combo->currentText().toStdString(), "beta");  // typed letters kept
    EXPECT_EQ(combo->lineEdit()->selectedText().toStdString(), "eta");
}

// A list a typed key dropped down takes no click from the form: a click on
// another field while it is open closes it and lands in that field, which
// takes the next keys; a click on OK closes it and presses OK at once. The
// clicks go through the window, as the platform delivers them.
TEST_F(HandlersTest, AClickBesideADroppedListReachesWhatItLandsOn) {
    doc.Names.Set(NameArea::Zones, 0, "SPACE1-1");
    doc.Names.Set(NameArea::Zones, 1, "SPACE2-1");
    TPropertyForm form(Form("TFrmZoneControl_Thermostatic"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* zone = dynamic_cast<TFormCombo*>(form.Control("ZoneName"));
    QWidget* name = form.Control("ThermostatName");
    ASSERT_TRUE(zone && name);
    TPropertyForm::SetTextOf(name, "T");  // the name check lets it be left
    auto clickOn = [&](QWidget* w) {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                          w->mapTo(&form, w->rect().center()));
        QCoreApplication::processEvents();
        // The offscreen platform activates a list's window and leaves it so
        // once the list is gone; a desktop keeps the form active.
        if (form.isVisible()) QApplication::setActiveWindow(&form);
    };
    auto typeInZone = [&] {
        clickOn(zone);
        ASSERT_TRUE(zone->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == zone);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
        ASSERT_TRUE(zone->view()->isVisible()) << "the typed key drops the list";
    };

    typeInZone();
    clickOn(name);
    EXPECT_FALSE(zone->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(QApplication::focusWidget(), "1");
    EXPECT_EQ(TextIn(form, "ThermostatName"), "T1");
    EXPECT_EQ(TextIn(form, "ZoneName"), "s");

    typeInZone();
    clickOn(form.OkButton());
    EXPECT_FALSE(zone->view()->isVisible());
    EXPECT_FALSE(form.isVisible()) << "the first click on OK closes the form";
}

// An arrow key steps from the value the combo shows, also from a value it
// was loaded with and letters typed in another case.
TEST_F(HandlersTest, ArrowKeysStepFromTheShownValue) {
    TPropertyForm form(Form("TFrmSingleDuct_ParallelPiu_Reheat_CoilHW"), &doc);
    form.show();
    QApplication::setActiveWindow(&form);
    auto* combo = dynamic_cast<TFormCombo*>(form.Control("MaxFlowRate"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < form.Pages()->count(); ++i)
        if (form.Pages()->widget(i)->isAncestorOf(combo)) form.Pages()->setCurrentIndex(i);
    combo->SetItems({"A", "B", "C"});
    const struct {
        const char* shown;
        Qt::Key key;
        const char* then;
    } cases[] = {{"B", Qt::Key_Down, "C"}, {"b", Qt::Key_Up, "A"}, {"x", Qt::Key_Down, "A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        combo->setCurrentIndex(-1);
        combo->setEditText(c.shown);
        combo->setFocus();
        QTest::keyClick(combo, c.key);
        EXPECT_EQ(combo->currentText().toStdString(), c.then);
    }
}

// A row's caption, unit and star size and paint as plain labels of the same
// text would, also after a hook changes the text.
TEST_F(HandlersTest, RowLabelsLookAsLabelsAndFollowTheirText) {
    TPropertyForm form(Form("TFrmBoiler_Simple"), &doc);
    form.show();
    QWidget* page = form.Control("NominalCapacity")->parentWidget();
    form.Pages()->setCurrentWidget(page);
    QApplication::processEvents();
    for (const char* name : {"Label_NominalCapacity", "Unit_NominalCapacity", "Star_BoilerName"}) {
        SCOPED_TRACE(name);
        auto* row = page->findChild<QLabel*>(name);
        ASSERT_NE(row, nullptr);
        for (const QString& text : {row->text(), QString("Rated COP3 of a longer caption")}) {
            row->setText(text);
            QApplication::processEvents();  // the page lays its rows out again
            QLabel plain(text, page);
            plain.setAlignment(row->alignment());
            plain.setPalette(row->palette());
            EXPECT_EQ(row->sizeHint(), plain.sizeHint());
            EXPECT_EQ(row->minimumSizeHint(), plain.minimumSizeHint());
            plain.setGeometry(row->geometry());
            plain.show();
            EXPECT_EQ(row->grab().toImage(), plain.grab().toImage());
        }
    }
}

// The largest difference of one colour channel between two images of a
// size; -1 when their sizes differ.
int MaxDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

TEST_F(HandlersTest, EditBoxesLookAsPlainLineEdits) {
    TPropertyForm form(Form("TFrmBoiler_Simple"), &doc);
    form.show();
    auto* edit = qobject_cast<QLineEdit*>(form.Control("TheoreticalBoilerEfficiency"));
    ASSERT_NE(edit, nullptr);
    QWidget* page = edit->parentWidget();
    form.Pages()->setCurrentWidget(page);
    edit->setText("0.8");
    QApplication::processEvents();
    // A frame drawn once is kept and copied: another width, a greyed box and
    // a box with the focus must not show a kept frame of another. Copying
    // may round a blended pixel by a step or two.
    struct Case {
        int wider;
        bool enabled;
        bool focus;
    };
    const QSize size = edit->size();
    for (const Case c : {Case{0, true, false}, Case{37, true, false}, Case{37, false, false},
                         Case{0, true, true}, Case{0, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.wider << c.enabled << c.focus);
        edit->setFixedSize(size + QSize(c.wider, 0));
        edit->setEnabled(c.enabled);
        QApplication::processEvents();
        QLineEdit plain(edit->text(), page);
        plain.setGeometry(edit->geometry());
        plain.setEnabled(c.enabled);
        plain.show();
        auto look = [&c, &form](QLineEdit& box) {
            if (c.focus) box.setFocus();
            if (!c.focus) form.OkButton()->setFocus();
            QApplication::processEvents();
            return box.grab().toImage();
        };
        const int difference = MaxDifference(look(*edit), look(plain));
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, 2);
    }
}

TEST_F(HandlersTest, BlockedComboDiscardsTypingOthersAcceptIt) {
    TPropertyForm form(Form("TFrmBoiler_Simple"), &doc);
    form.show();
    auto type = [](QWidget* w) {
        auto* combo = static_cast<QComboBox*>(w);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(combo->lineEdit(), &key);
        return combo->currentText().toStdString();
    };
    // Text an input method commits goes where the platform sends it: to the
    // combo, or to its line edit.
    auto compose = [](QWidget* w, bool toEdit) {
        auto* combo = static_cast<QComboBox*>(w);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(combo, &query);
        QInputMethodEvent commit;
        commit.setCommitString("曲线");
        QApplication::sendEvent(toEdit ? static_cast<QWidget*>(combo->lineEdit()) : combo, &commit);
        return std::make_pair(query.value(Qt::ImEnabled).toBool(),
                              combo->currentText().toStdString());
    };
    Type(form, "NormalizedBoilerEfficiencyCurveName", "C1");
    EXPECT_EQ(type(form.Control("NormalizedBoilerEfficiencyCurveName")), "C1");
    for (bool toEdit : {false, true})
        EXPECT_EQ(compose(form.Control("NormalizedBoilerEfficiencyCurveName"), toEdit),
                  std::make_pair(false, std::string("C1")));
    Type(form, "FuelType", "");
    EXPECT_EQ(type(form.Control("FuelType")), "a");
    EXPECT_EQ(compose(form.Control("FuelType"), false), std::make_pair(true, std::string("a曲线")));
}

}  // namespace
}  // namespace plenarium::forms::testing

namespace plenarium::forms::testing {
namespace {

// A combo in simple style is an edit box without a drop-down button: a click
// at its right end opens no list, its text fills it, and the arrow keys step
// through its items.
TEST_F(HandlersTest, SimpleStyleCombosHaveNoDropDownButton) {
    // A simple-style combo with a list, and a drop-down combo.
    struct Case {
        const char *form, *prop;
        bool simple;
    };
    const Case cases[] = {
        {"TFrmSetpointManager_SingleZoneHeating", "NodeNameOfZoneNode", true},
        {"TFrmSingleDuct_ParallelPiu_Reheat_CoilHW", "MaxFlowRate", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        TPropertyForm form(Form(c.form), &doc);
        form.show();
        auto* combo = dynamic_cast<TFormCombo*>(form.Control(c.prop));
        ASSERT_NE(combo, nullptr);
        if (form.Pages()) {
            for (int i = 0; i < form.Pages()->count(); ++i)
                if (form.Pages()->widget(i)->isAncestorOf(combo)) form.Pages()->setCurrentIndex(i);
        }
        QApplication::processEvents();
        combo->SetItems({"0.5", "0.7"});
        QTest::mouseClick(combo, Qt::LeftButton, {},
                          QPoint(combo->width() - 4, combo->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(combo->view()->isVisible(), !c.simple);
        combo->hidePopup();
        const QRect edit = combo->lineEdit()->geometry();
        if (c.simple) {
            EXPECT_GE(edit.right(), combo->width() - 5);
            combo->setFocus();  // focus-in fills the list from its source
            combo->SetItems({"0.5", "0.7"});
            QTest::keyClick(combo, Qt::Key_Down);
            EXPECT_EQ(combo->currentText().toStdString(), "0.5");
        } else {
            EXPECT_LT(edit.right(), combo->width() - 12);
        }
    }
}

}  // namespace
}  // namespace plenarium::forms::testing
