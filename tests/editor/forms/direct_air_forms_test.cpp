// The direct-air and purchased-air forms: the checks their tables give,
// among them a required field without a star and text-only rate checks.
#include "forms_fixture.h"

namespace plenarium::forms::testing {
namespace {

using platform::ui::Language;

// A text left in a field: the messages its exit check shows and whether it
// leaves RequiredFieldMissing set.
struct Leave {
    const char* field;
    const char* text;
    std::vector<std::string> messages = {};
    bool missing = false;
};

class DirectAirFormsTest : public FormsTest {
protected:
    void ExpectLeaving(const char* formClass, const std::vector<Leave>& leaves) {
        TPropertyForm form(*Forms().Find(formClass), &doc);
        for (const Leave& l : leaves) {
            SCOPED_TRACE(std::string(l.field) + " = '" + l.text + "'");
            Dialogs().shown.clear();
            Editor().RequiredFieldMissing = false;
            Type(form, l.field, l.text);
            form.RunExitHandler(form.Control(l.field));
            EXPECT_EQ(Texts(), l.messages);
            EXPECT_EQ(Editor().RequiredFieldMissing, l.missing);
        }
        Editor().RequiredFieldMissing = false;
    }
};

TEST_F(DirectAirFormsTest, DirectAirRateIsATextCheck) {
    ScopedLanguage lang(Language::English);
    ExpectLeaving("TFrmDIRECTAIR",
                  {{"MaximumAirFlowRate", "abc"}, {"MaximumAirFlowRate", "", {}, true}});
}

TEST_F(DirectAirFormsTest, PurchasedAirChecksFollowTheTable) {
    ScopedLanguage lang(Language::English);
    const std::string below = " must be larger than the minimization 0";
    ExpectLeaving("TFrmPurchasedAir",
                  {{"HeatingSupplyAirTemp", "0"},
                   {"HeatingSupplyAirTemp", "100"},
                   {"HeatingSupplyAirTemp", "-0.1", {"Heating Supply Air Temp" + below}},
                   {"HeatingSupplyAirTemp",
                    "100.1",
                    {"Heating Supply Air Temp must be smaller than the maximization 100"}},
                   {"HeatingSupplyAirTemp", "", {}, true},  // required, though it shows no star
                   {"MaximumCoolingAirFlowRate", "-1", {"Maximum Cooling Air Flow Rate" + below}},
                   {"MaximumHeatingAirFlowRate", "AutoSize"},
                   {"MaximumCoolingAirFlowRate", "AUTOSIZE"},
                   {"OutsideAirFlowRate", "autoSize"},
                   // Nothing checks these.
                   {"CoolingSupplyAirTemp", "x"},
                   {"HeatingSupplyAirHumidityRatio", "x"},
                   {"CoolingSupplyAirHumidityRatio", ""}});
    ScopedLanguage chinese(Language::Chinese);
    ExpectLeaving("TFrmPurchasedAir",
                  {{"MaximumCoolingAirFlowRate", "-1", {"最大供冷空气流量必须大于下限 0"}}});
}

}  // namespace
}  // namespace plenarium::forms::testing
