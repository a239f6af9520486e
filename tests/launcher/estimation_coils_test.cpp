// The numbered parameters of the parameter-estimation water-to-air heat
// pump coils, converted into the 7.2 fields their compressor type and
// source-side fluid give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "launcher/idd.h"
#include "launcher/idf_conversion.h"
#include "launcher/messages.h"
#include "platform/xml/xml.h"
#include "support/idf_checker.h"

namespace {

using Lines = std::vector<std::string>;
using Values = std::map<std::string, std::string>;

const solwick::Idd& Shipped() {
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    return idd;
}

const char* const kCooling = "Coil:Cooling:WaterToAirHeatPump:ParameterEstimation";
const char* const kHeating = "Coil:Heating:WaterToAirHeatPump:ParameterEstimation";

// Every 7.2 field a numbered parameter can stand for.
const char* const kParameterFields[] = {"Compressor Piston Displacement",
                                        "Compressor Suction/Discharge Pressure Drop",
                                        "Compressor Clearance Factor",
                                        "Refrigerant Volume Flow Rate",
                                        "Volume Ratio",
                                        "Leak Rate Coefficient",
                                        "Source Side Heat Transfer Coefficient",
                                        "Source Side Heat Transfer Resistance1",
                                        "Source Side Heat Transfer Resistance2"};

std::string Named(const std::string& name, const std::string& value) {
    return "<Field Name=\"" + name + "\">" + value + "</Field>";
}
std::string Unnamed(const std::string& property, const std::string& value) {
    return "<Field Name=\"\" Property=\"" + property + "\" DeleteIfNull=\"1\">" + value +
           "</Field>";
}

// A coil as the annotated project file holds it: its fields under their
// 7.2 names, the fluid and the numbered parameters (five, from the sixth of
// the cooling coil, the fifth of the heating coil) under none.
std::string ProjectWithCoil(bool cooling, const std::string& compressor, const std::string& fluid,
                            const Lines& numbered) {
    const std::string type = cooling ? kCooling : kHeating;
    std::string fields = "<Field Name=\"Name\" UnitType=\"" + type + "\">C</Field>" +
                         Named("Compressor Type", compressor) +
                         Unnamed("SourceSideFluidname", fluid) + Named("Refrigerant Type", "R22") +
                         Named("Design Source Side Flow Rate", "0.0015");
    if (cooling)
        fields += Named("Nominal Cooling Coil Capacity", "38000") +
                  Named("Nominal Time for Condensate Removal to Begin", "0") +
                  Named(
                      "Ratio of Initial Moisture Evaporation Rate and Steady State Latent "
                      "Capacity",
                      "0");
    else
        fields += Named("Nominal Heating Coil Capacity", "38000");
    fields += Named("High Pressure Cutoff", "3000000") + Named("Low Pressure Cutoff", "0") +
              Named("Water Inlet Node Name", "W_In") + Named("Water Outlet Node Name", "W_Out") +
              Named("Air Inlet Node Name", "A_In") + Named("Air Outlet Node Name", "A_Out");
    if (cooling) fields += Named("Load Side Outside Surface Heat Transfer Coefficient", "3411");
    fields += Named("Load Side Total Heat Transfer Coefficient", "3780") +
              Named("Superheat Temperature at the Evaporator Outlet", "1.57") +
              Named("Compressor Power Losses", "2235") + Named("Compressor Efficiency", "1.35");
    const int first = cooling ? 6 : 5;
    for (size_t k = 0; k < numbered.size(); ++k)
        fields += Unnamed("Parameter" + std::to_string(first + static_cast<int>(k)), numbered[k]);
    const std::string editorClass = cooling ? "TCoil_WaterToAirHP_ParameterEstimation_Cooling"
                                            : "TCoil_WaterToAirHP_ParameterEstimation_Heating";
    return "<EnergyPlusRoot><Components><Component Type=\"" + editorClass + "\" IdfType=\"" + type +
           "\" BelongedGroup=\"N\">" + fields + "</Component></Components></EnergyPlusRoot>";
}

solwick::ConversionResult Convert(const std::string& xml) {
    auto doc = platform::xml::XmlDocument::LoadString(xml);
    solwick::PruneEmptyDeletableFields(doc);
    return solwick::ConvertProjectDocument(doc, &Shipped());
}

// The values of the converted coil's parameter fields that are not blank.
Values ParameterValues(const solwick::ConversionResult& result) {
    std::string text;
    for (const std::string& line : result.lines) text += line + "\n";
    const auto objects = idfcheck::ParseIdf(text);
    EXPECT_EQ(objects.size(), 1u);
    Values values;
    if (objects.empty()) return values;
    const solwick::IddObject* d = Shipped().Find(objects[0].type);
    for (const char* field : kParameterFields) {
        const size_t at = static_cast<size_t>(d->FieldIndex(field));
        if (at < objects[0].fields.size() && !objects[0].fields[at].empty())
            values[field] = objects[0].fields[at];
    }
    return values;
}

TEST(EstimationCoils, NumberedParametersTakeTheFieldsOfTheirCompressorAndFluid) {
    solwick::InitLanguage(solwick::kEnglish);
    const std::string scroll = "Refrigerant Volume Flow Rate, Volume Ratio, Leak Rate Coefficient";
    const std::string reciprocating =
        "Compressor Piston Displacement, Compressor Suction/Discharge Pressure Drop, Compressor "
        "Clearance Factor";
    const std::string rotary =
        "Compressor Piston Displacement, Compressor Suction/Discharge Pressure Drop";
    const std::string water = "Source Side Heat Transfer Coefficient";
    const std::string antifreeze =
        "Source Side Heat Transfer Resistance1, Source Side Heat Transfer Resistance2";
    struct Case {
        bool cooling;
        const char* compressor;
        const char* fluid;
        std::string fields;  // where each of the five parameters goes, "-" for nowhere
    };
    const Case cases[] = {
        {true, "Scroll", "Water", scroll + ", " + water + ", -"},
        {true, "Reciprocating", "Water", reciprocating + ", " + water + ", -"},
        {true, "Rotary", "Water", rotary + ", " + water + ", -, -"},
        {true, "Scroll", "EthyleneGlycol", scroll + ", " + antifreeze},
        {true, "reciprocating ", "PropyleneGlycol", reciprocating + ", " + antifreeze},
        {true, "ROTARY", "EthyleneGlycol", rotary + ", " + antifreeze + ", -"},
        // No fluid is water.
        {false, "Scroll", "", scroll + ", " + water + ", -"},
        {false, "Reciprocating", "water", reciprocating + ", " + water + ", -"},
        {false, "Rotary", "EthyleneGlycol", rotary + ", " + antifreeze + ", -"},
        // A type the engine does not know: no field, and the fluid chose none.
        {false, "Screw", "Water", "-, -, -, -, -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cooling ? "cooling " : "heating ") + c.compressor + " on " +
                     c.fluid);
        const auto result = Convert(
            ProjectWithCoil(c.cooling, c.compressor, c.fluid, {"p1", "p2", "p3", "p4", "p5"}));
        const Values values = ParameterValues(result);
        std::string fields;
        Lines unwritten;
        const std::string prefix = std::string(c.cooling ? kCooling : kHeating) + " \"C\": ";
        if (std::string(c.compressor) == "Screw")
            unwritten.push_back(prefix + "SourceSideFluidname = \"" + c.fluid + "\"");
        for (int k = 1; k <= 5; ++k) {
            const std::string value = "p" + std::to_string(k);
            std::string field = "-";
            for (const auto& [name, v] : values)
                if (v == value) field = name;
            fields += (k > 1 ? ", " : "") + field;
            if (field == "-")
                unwritten.push_back(prefix + "Parameter" + std::to_string(k + (c.cooling ? 5 : 4)) +
                                    " = \"" + value + "\"");
        }
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(values.size(),
                  5 - static_cast<size_t>(std::count(fields.begin(), fields.end(), '-')));
        // A fluid that chose the fields is not a value left unwritten.
        EXPECT_EQ(result.unwritten, unwritten);
    }
}

TEST(EstimationCoils, BlankParametersTheEngineNeedsAreListedAsMissing) {
    solwick::InitLanguage(solwick::kEnglish);
    const std::string c = std::string(kCooling) + " \"C\": ";
    const std::string h = std::string(kHeating) + " \"C\": ";
    // A blank leak rate coefficient reads as zero, which the engine takes;
    // on the others it stops or runs without end. Parameters past the last
    // one given are not in the project file at all.
    EXPECT_EQ(Convert(ProjectWithCoil(true, "Scroll", "Water", {"", "", "0.02"})).missing,
              Lines({c + "Refrigerant Volume Flow Rate", c + "Volume Ratio",
                     c + "Source Side Heat Transfer Coefficient"}));
    EXPECT_EQ(Convert(ProjectWithCoil(false, "Rotary", "Brine", {"0.01"})).missing,
              Lines({h + "Compressor Suction/Discharge Pressure Drop",
                     h + "Source Side Heat Transfer Resistance1",
                     h + "Source Side Heat Transfer Resistance2"}));
    EXPECT_EQ(
        Convert(ProjectWithCoil(true, "Scroll", "Water", {"0.01", "2.3", "", "1900"})).missing,
        Lines{});
}

}  // namespace
