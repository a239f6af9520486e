// Every registered form opened on a screen of 1380 x 860: its OK and Cancel
// lie on the screen, its pages are laid out in the columns their tables
// give, and a form too large for a small screen scrolls its pages while the
// buttons stay in view.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

#include "editor/forms/forms_fixture.h"
#include "editor/model/class_info.h"
#include "screens.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// A page or panel of the form shown in a scroll area.
bool Scrolls(const TPropertyForm& form) {
    for (const QScrollArea* s : form.findChildren<QScrollArea*>()) {
        const QString inside = s->widget() ? s->widget()->objectName() : QString();
        if (inside.startsWith("TabSheet") || inside == "Panel1") return true;
    }
    return false;
}

class ScreenFitTest : public FormsTest {};

TEST_F(ScreenFitTest, EveryFormKeepsItsButtonsOnTheScreen) {
    QScreen* wide = ScreenNamed("Wide");
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->availableGeometry(), QRect(0, 0, 1380, 860));
    QWidget owner;
    OwnerOn(owner, wide);
    const std::vector<const FormDescription*> all = Forms().All();
    ASSERT_GT(all.size(), 200u);
    for (Language language : {Language::English, Language::Chinese}) {
        ScopedLanguage lang(language);
        for (const FormDescription* d : all) {
            SCOPED_TRACE(d->formClass);
            TPropertyForm form(*d, &doc, &owner);
            form.show();
            for (const QWidget* button : {form.OkButton(), form.CancelButton()}) {
                EXPECT_TRUE(button->isVisible());
                EXPECT_TRUE(wide->availableGeometry().contains(OnScreen(button)));
            }
            // Nothing needs to scroll on this screen, nor do the page tabs.
            EXPECT_FALSE(Scrolls(form));
            if (form.Pages()) {
                const QTabBar* tabs = form.Pages()->tabBar();
                EXPECT_GE(tabs->width(), tabs->sizeHint().width());
            }
            // A size the tables give is where the form starts.
            if (d->width > 0) {
                EXPECT_GE(form.width(), d->width);
                EXPECT_GE(form.height(), d->height);
            }
        }
    }
}

// Two fields of one page that stand side by side on its first row; with
// right "-" the page stands in one column: every field below `left`.
struct SideBySide {
    std::string form;
    std::string left, right;
};
constexpr const char* kOneColumn = "-";

TEST_F(ScreenFitTest, PagesStandInTheColumnsTheirTablesGive) {
    const std::vector<SideBySide> cases = {
        {"TFrmZoneHVAC_PackagedTerminalAirConditioner_FCVCHE", "UnitCoolingName",
         "CoolingCrankcaseHeaterCapacity"},
        {"TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon", "Heatpumpname", "Supplyairfanname"},
        {"TFrmZoneHVAC_PackagedTerminalHeatPump_FanCon", "UnitHeatingName",
         "HeatingDefrostStrategy"},
        {"TFrmFanCoilUnit_4Pipe_FanCon", "NameOfFanCoilUnit", "AvailabilitySchedule"},
        {"TFrmFanCoilUnit_4Pipe_FanVar", "UnitFanName", "FanCoefficient1"},
        {"TFrmZoneHVAC_EnergyRecoveryVentilator", "UnitHeatExchangerName", ""},
        {"TFrmDehumidifier_Desiccant_FanConCoil", "Name", ""},
        {"TFrmDehumidifier_Desiccant_System_FanOnF", "UnitCoolingName",
         "CoolingCrankcaseHeaterCapacity"},
        {"TFrmAirLoopHVAC_UnitaryCoolOnly_CoilHS", "UnitCoolingName",
         "CoolingCrankcaseHeaterCapacity"},
        {"TFrmUnitarySystem_HeatPump_AirToAir_FanOnF", "UnitCoolingName",
         "CoolingCrankcaseHeaterCapacity"},
        {"TFrmUnitarySystem_HeatPump_WaterToAir_FanCon", "HeatPumpName", ""},
        {"TFrmZoneHVAC_WaterToAirHeatPump_FanCon", "UnitCoolingNameofCoil", ""},
        {"TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon", "CSpeed1RatedTotalCoolingCapacity",
         "CSpeed2RatedTotalCoolingCapacity"},
        {"TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanOnF", "HSpeed3RatedCOP",
         "HSpeed4RatedCOP"},
        {"TFrmUnitarySystem_HeatCool", "FractionOfTheSupplyAirVolumetricFlow", "SupplyFanType"},
        {"TFrmDesiccantDehumidifier_Solid", "Name", ""},
        {"TFrmDehumidifier_Desiccant_NoFanCoil", "Name", ""},
        {"TFrmChiller_CombustionTurbine", "ChillerName", "GasTurbineEngineCapacity"},
        {"TFrmChiller_Enginedriven", "MinimumPartLoadRatio", "Coefficient1OfTheFullLoadRatioCurve"},
        {"TFrmChiller_Spark_Echiller", "ChillerName", ""},
        {"TFrmCOILWaterToAirHPEquationFitCooling", "TotalCoolingCapacityCoefficient1",
         "CoolingPowerConsumptionCoefficient1"},
        {"TFrmCOIL_WaterToAirHP_ParameterEstimation_Cooling",
         "NominalTimeforCondensateRemovaltoBegin",
         "Parameter1LoadSideOutsideSurfaceHeatTransferCoefficient"},
        {"TFrmCOIL_WaterToAirHP_ParameterEstimation_Heating", "HighPressureCutOff",
         "Parameter1LoadSideTotalHeatTransferCoefficient"},
        {"TFrmCoil_Cooling_DX_SingleSpeed", "Name", "CondenserType"},
        {"TFrmCoil_Heating_DX_SingleSpeed", "Name", kOneColumn},
        {"TFrmCOIL_Gas_Heating", "CoilName", "CoilTempSetpointNode"},
        {"TFrmCOIL_Water_DetailedFlatCooling", "FinDiameter", "FinSpacing"},
        {"TFrmCOIL_DX_CoolingBypassFactorEmpirical",
         "TotalCoolingCapacityModifierCurvefunctionoftemperature", "LatentCapacityTimeConstant"},
        {"TFrmCOIL_DX_MultiMode_CoolingEmpirical", "NormalModeStage1CoilPerformanceObjectType",
         "DehumidMode1Stage1CoilPerformanceObjectType"},
        {"TFrmCoilPerformance_DX_CoolingBypassFactorEmpirical",
         "FractionofAirFlowBypassedAroundCoil",
         "RatioofInitialMoistureEvaporationRateandSteadystateLatentCapacity"},
    };
    QWidget owner;
    OwnerOn(owner, ScreenNamed("Wide"));
    for (const SideBySide& c : cases) {
        SCOPED_TRACE(c.form + " " + c.left);
        const FormDescription& d = Form(c.form);
        if (c.right == kOneColumn) {
            TPropertyForm form(d, &doc, &owner);
            form.show();
            QWidget* l = form.Control(c.left);
            const int page = FieldNamed(const_cast<FormDescription&>(d), c.left).page;
            if (form.Pages()) form.Pages()->setCurrentIndex(page);
            int below = OnScreen(l).top();
            for (const FieldSpec& f : d.fields) {
                if (f.page != page || f.prop == c.left) continue;
                QWidget* w = form.Control(f.prop);
                EXPECT_EQ(OnScreen(w).left(), OnScreen(l).left()) << f.prop;
                EXPECT_GT(OnScreen(w).top(), below) << f.prop;
                below = OnScreen(w).top();
            }
            continue;
        }
        std::string right = c.right;
        if (right.empty()) {  // the first field of the page's right column
            const int page = FieldNamed(const_cast<FormDescription&>(d), c.left).page;
            for (const FieldSpec& f : d.fields)
                if (f.page == page && f.column == 1 && right.empty()) right = f.prop;
        }
        ASSERT_FALSE(right.empty());
        TPropertyForm form(d, &doc, &owner);
        form.show();
        QWidget* l = form.Control(c.left);
        QWidget* r = form.Control(right);
        ASSERT_TRUE(l && r);
        if (form.Pages()) {
            for (int i = 0; i < form.Pages()->count(); ++i)
                if (form.Pages()->widget(i)->isAncestorOf(l)) form.Pages()->setCurrentIndex(i);
        }
        EXPECT_EQ(l->parentWidget(), r->parentWidget()) << right;
        EXPECT_EQ(OnScreen(l).top(), OnScreen(r).top()) << right;
        // The right field's caption stands clear of the left field.
        EXPECT_GT(OnScreen(form.Label(right)).left(), OnScreen(l).right()) << right;
    }
}

// A form whose rows fit the screen opens wide and tall enough for all of
// them, also where they take more than two thirds of the screen (the size a
// window system gives a window that names none).
TEST_F(ScreenFitTest, AFormThatFitsItsScreenOpensAtItsRowsSize) {
    QScreen* small = ScreenNamed("Small");
    QWidget wideOwner, owner;
    OwnerOn(wideOwner, ScreenNamed("Wide"));
    OwnerOn(owner, small);
    const QSize room = small->availableGeometry().size() - QSize(16, 48);
    int wider = 0;  // forms whose rows take more than two thirds of the screen
    for (const FormDescription* d : Forms().All()) {
        SCOPED_TRACE(d->formClass);
        TPropertyForm natural(*d, &doc, &wideOwner);
        const QSize need = natural.sizeHint();
        if (need.width() > room.width() || need.height() > room.height()) continue;
        if (need.width() > small->availableGeometry().width() * 2 / 3) ++wider;
        TPropertyForm form(*d, &doc, &owner);
        form.show();
        EXPECT_FALSE(Scrolls(form));
        EXPECT_GE(form.width(), need.width());
        EXPECT_GE(form.height(), need.height());
    }
    EXPECT_GT(wider, 0);
}

TEST_F(ScreenFitTest, AFormTallerThanItsScreenScrollsItsPages) {
    QScreen* small = ScreenNamed("Small");
    QWidget wideOwner, owner;
    OwnerOn(wideOwner, ScreenNamed("Wide"));
    OwnerOn(owner, small);
    // A form of pages and a form of one panel, with a checked field at the
    // foot or the head of the first page.
    const std::pair<std::string, std::string> cases[] = {
        {"TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon",
         "SupplyAirVolumetricFlowRateDuringCoolingOperationSpeed4"},
        {"TFrmController_OutsideAir", "ReliefAirOutletNodeName"},
    };
    for (const auto& [name, last] : cases) {
        SCOPED_TRACE(name);
        const FormDescription& d = Form(name);
        TPropertyForm fits(d, &doc, &wideOwner);
        TPropertyForm form(d, &doc, &owner);
        form.show();
        for (const QWidget* button : {form.OkButton(), form.CancelButton()})
            EXPECT_TRUE(small->availableGeometry().contains(OnScreen(button)));
        QWidget* field = form.Control(last);
        ASSERT_NE(field, nullptr);
        QScrollArea* scroll = nullptr;
        for (QWidget* w = field->parentWidget(); w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea*>(w);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->widget()->objectName(), d.pages.empty() ? "Panel1" : "TabSheet1");
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());

        // The driver finds every field through the scroll areas.
        const ClassInfo* info = FindClassInfo(d.dataClass);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(FindBoundControls(form, info->props).size(),
                  FindBoundControls(fits, info->props).size());

        // With the page scrolled away from it, a failed check brings the
        // field, where the typing goes on, into view.
        QScrollBar* bar = scroll->verticalScrollBar();
        const bool nearTop = field->mapTo(scroll->widget(), QPoint()).y() < bar->maximum();
        bar->setValue(nearTop ? bar->maximum() : 0);
        QApplication::setActiveWindow(&form);
        EXPECT_EQ(Exit(form, last, "\xe4\xb8\xad").size(), 1u);
        const QRect seen(QPoint(0, 0), scroll->viewport()->size());
        const QPoint at = field->mapTo(scroll->viewport(), QPoint(0, 0));
        EXPECT_TRUE(seen.contains(QRect(at, QSize(field->width() / 2, field->height()))));
    }
}

// One notch of the wheel down, as the window system delivers it: to the
// widget under the mouse, passed up to its parents while none takes it.
void TurnWheel(QWidget* under) {
    const QPointF pos(under->width() / 2.0, under->height() / 2.0);
    QWheelEvent ev(pos, under->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&ev);
    qApp->notify(under, &ev);
}

// Rolling a scrolled page past a combo the user is not in scrolls the page
// and leaves the combo's value; in the combo the wheel steps its items.
TEST_F(ScreenFitTest, TheWheelScrollsPastCombosAndStepsOnlyTheOneItIsIn) {
    QWidget owner;
    OwnerOn(owner, ScreenNamed("Small"));
    TPropertyForm form(Form("TFrmUnitarySystem_MultiSpeedHeatPump_AirToAir_FanCon"), &doc, &owner);
    form.show();
    QScrollArea* scroll = nullptr;
    for (QScrollArea* s : form.findChildren<QScrollArea*>())
        if (s->isVisible()) scroll = s;
    ASSERT_NE(scroll, nullptr);
    TFormCombo* combo = nullptr;
    QLineEdit* other = nullptr;
    for (TFormCombo* c : scroll->widget()->findChildren<TFormCombo*>())
        if (!combo && c->isEnabled()) combo = c;
    for (QLineEdit* e : scroll->widget()->findChildren<QLineEdit*>())
        if (!other && e->isEnabled() && !dynamic_cast<TFormCombo*>(e->parentWidget())) other = e;
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(other, nullptr);
    combo->SetItems({"A", "B", "C"});
    combo->setCurrentIndex(0);
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(0);
    scroll->ensureWidgetVisible(combo);
    QApplication::processEvents();
    const int at = bar->value();
    ASSERT_LT(at, bar->maximum());
    QApplication::setActiveWindow(&form);
    other->setText("Unit1");  // passes its field's check when left
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    TurnWheel(combo->lineEdit());
    EXPECT_EQ(combo->currentText().toStdString(), "A");
    EXPECT_FALSE(combo->hasFocus());
    EXPECT_GT(bar->value(), at);
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    TurnWheel(combo->lineEdit());
    EXPECT_EQ(combo->currentText().toStdString(), "B");
}

}  // namespace
}  // namespace plenarium::forms::testing

// The two screens of this program: FORM_SCREENS describes them.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" FORM_SCREENS);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
