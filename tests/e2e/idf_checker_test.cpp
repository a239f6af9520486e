// The simulation-input checker: the engine's own examples pass clean, and
// each broken input gives exactly the finding it should.
#include "support/idf_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "launcher/idd.h"
#include "launcher/input_nodes.h"
#include "launcher/messages.h"

namespace {

using namespace idfcheck;

// The dictionary is loaded and parsed on the first call and kept in a function-local static, so
// the tests of one process share a single parse and the returned reference stays valid until the
// process ends. The path is built from SOLWICK_SOURCE_DIR, so the tests do not depend on the
// working directory.
const solwick::Idd& Dictionary() {
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    return idd;
}

// Returns a whole input file as one string. Names are relative to the e2e fixture folder, which is
// why the larger examples are reached through "../examples/". Binary mode keeps the line ends as
// they are on disk; the edits further down search for patterns that hold a plain "\n". EXPECT_TRUE
// does not stop the test: a file that cannot be opened is reported, and the caller goes on with an
// empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(SOLWICK_FIXTURES) + "/e2e/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Guards against false findings. A rule that is too strict for real inputs shows up here, while
// the later tests show that each rule still fires.
TEST(IdfChecker, TheEnginesExamplesHaveNoFinding) {
    const Checker checker(Dictionary());
    for (const char* example :
         {"1ZoneUncontrolled.idf", "5ZoneAirCooled.idf", "../examples/SmallOffice-V7-2.idf",
          "../examples/5ZoneWarmest-V7-2.idf", "../examples/PurchAirWithDaylighting-V7-2.idf",
          "../examples/FanCoilAutoSize-V8-1to7-2.idf",
          "../examples/PackagedTerminalAirConditioner-V8-1to7-2.idf"}) {
        const std::string text = Fixture(example);
        // More than 50 objects must come out of the parse first, so that an unreadable or badly
        // parsed file is reported as that. ASSERT leaves the test at once, so the examples after a
        // failing one are not looked at.
        ASSERT_GT(ParseIdf(text).size(), 50u) << example;
        // Comparing the formatted text with "" rather than testing for emptiness makes a failure
        // print the findings themselves.
        EXPECT_EQ(FormatFindings(checker.CheckText(text)), "") << example;
    }
}

TEST(IdfChecker, ParsesObjectsWithTheirLines) {
    // The comma and semicolon in the opening comment must not begin or end an object. The text
    // mixes CRLF and LF line ends, and either counts as one line.
    const auto objects = ParseIdf(
        "! a comment, with; separators\r\n"
        "Version,7.2;\r\n"
        "  Timestep,\r\n"
        "    4;  ! per hour\r\n"
        "Lead Input;\n"
        "Branch, B ,, x\n");
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0].type, "Version");
    EXPECT_EQ(objects[0].line, 2);
    EXPECT_EQ(objects[1].type, "Timestep");
    EXPECT_EQ(objects[1].line, 3);
    EXPECT_EQ(objects[1].fields, (std::vector<std::string>{"4"}));
    // A type name followed directly by the semicolon gives no fields at all, not one blank field.
    // The rules for missing fields and for field counts depend on that difference.
    EXPECT_TRUE(objects[2].fields.empty());
    // Spaces around a value are dropped, but a blank between two commas stays as an empty string,
    // so the fields after it keep their index. The last value counts although the text ends
    // without a semicolon; that end is what `terminated` reports as false.
    EXPECT_EQ(objects[3].fields, (std::vector<std::string>{"B", "", "x"}));
    EXPECT_FALSE(objects[3].terminated);
    EXPECT_TRUE(objects[2].terminated);
}

// One object on its own, checked by the rules one object can break.
TEST(IdfChecker, BrokenObjectsGiveTheirFinding) {
    const Checker checker(Dictionary());
    // One row is one broken object and the single finding it must give. The rows are chosen so
    // that nothing else in the object is wrong, because the loop below refuses a second finding.
    struct Case {
        const char* idf;
        Rule rule;
        // Counted from 0 at the first value after the type name, so the object's name is usually
        // 0. Finding::ToString prints the same field counted from 1.
        int field;  // -1: the object as a whole
        const char* message;
    };
    // In a Branch, each component takes five fields from index 3 on: type, name, inlet, outlet,
    // control type. The second component's name is therefore 3 + 5 + 1 = 9 and its outlet is 11. A
    // field that is there but empty is "blank"; one past the last value given is "missing".
    // Boundaries differ as well: the boiler's field 3 must be greater than 0, so 0 itself fails,
    // while Timestep may equal its limits 1 and 60.
    const Case cases[] = {
        {"Boiler:HotWatr,B;", kType, -1, "the dictionary has no object type \"Boiler:HotWatr\""},
        {"Timestep,4", kSyntax, -1, "the object is not ended by \";\""},
        {"SimulationControl,Yes,Yes,No,Yes,No,Yes;", kFieldCount, -1,
         "6 fields where the object has 5"},
        {"Material:AirGap,Gap;", kFieldCount, -1, "1 fields where the object needs at least 2"},
        {"Timestep;", kRequired, 0, "the required field is missing"},
        {"BranchList,L;", kRequired, 1, "the required field is missing"},
        // A later group's member is as required as the first group's.
        {"Branch,B,0,,Pipe:Adiabatic,P1,In,Mid,,Pipe:Adiabatic,,Mid,Out;", kRequired, 9,
         "the required field is blank"},
        {"Branch,B,0,,Pipe:Adiabatic,P1,In,Mid,,Pipe:Adiabatic,P2,Mid;", kRequired, 11,
         "the required field is missing"},
        {"Timestep,4.5;", kNumber, 0, "\"4.5\" is not a whole number"},
        {"Timestep,61;", kNumber, 0, "61 is above the maximum 60"},
        {"Timestep,four;", kNumber, 0, "\"four\" is not a number"},
        {"Boiler:HotWater,B,NaturalGas,autosize,0,,,,,,,,In,Out;", kNumber, 3,
         "0 is not greater than 0"},
        {"Timestep,0;", kNumber, 0, "0 is below the minimum 1"},
        {"Curve:Linear,C,0,1,0,1,,,Dimensionless,Length;", kChoice, 8,
         "\"Length\" is not one of Dimensionless, Capacity, Power"},
        {"Boiler:HotWater,B,Gas,autosize,0.8,,,,,,,,In,Out;", kChoice, 1,
         "\"Gas\" is not one of Electricity, NaturalGas, PropaneGas, FuelOil#1, FuelOil#2, "
         "Coal, Diesel, Gasoline"},
        {"Boiler:HotWater,B,NaturalGas,autosize,autocalculate,,,,,,,,In,Out;", kAutosize, 3,
         "\"autocalculate\" where the field can be neither autosized nor autocalculated"},
        {"Boiler:HotWater,B,NaturalGas,autosize,AUTOSIZE,,,,,,,,In,Out;", kAutosize, 3,
         "\"AUTOSIZE\" where the field can be neither autosized nor autocalculated"},
        // A negative flow where the engine sizes, though the dictionary sets
        // no minimum.
        {"ChillerHeater:Absorption:DirectFired,H,autosize,0.8,0.97,1.25,0.01,0,CI,CO,KI,KO,HI,HO,"
         "0.1,1,1,29,7,-88888,autosize,autosize,C1,C2,C3,C4,C5,C6,C7,,,2,0,,NaturalGas,1;",
         kNumber, 18,
         "-88888 is a negative size, which the engine takes as given; it sizes \"autosize\""},
    };
    for (const Case& c : cases) {
        const auto objects = ParseIdf(c.idf);
        // Each row must parse to exactly one object, since front() below would otherwise be
        // undefined or check the wrong one.
        ASSERT_EQ(objects.size(), 1u) << c.idf;
        // The object is checked with no others around it, so names that lead nowhere, such as the
        // pipe P1 in the Branch rows, give no finding here. Rules across objects need CheckText.
        const auto findings = checker.CheckObject(objects.front());
        // Exactly one finding is demanded, so a row also fails when its mistake sets off a second
        // rule. The ASSERT has to come before findings[0] is read.
        ASSERT_EQ(findings.size(), 1u) << c.idf << "\n" << FormatFindings(findings);
        EXPECT_EQ(findings[0].rule, c.rule) << c.idf;
        EXPECT_EQ(findings[0].field, c.field) << c.idf;
        EXPECT_EQ(findings[0].message, c.message) << c.idf;
    }
}

// The counterpart of the broken objects above, with values close to the ones refused there.
// "autocalculate" passes at the boiler's index 2 but is a finding at index 3; -99999 passes at
// index 18 of the chiller-heater where -88888 does not. The Branch here ends at index 11, the
// second component's outlet, and leaves out the control type at index 12; one field shorter and
// the outlet itself would be missing.
TEST(IdfChecker, AcceptsWhatTheEngineAccepts) {
    const Checker checker(Dictionary());
    for (const char* idf : {
             // Keys and "autosize" in any letter case, numbers in the
             // engine's forms, blank optional fields.
             "Boiler:HotWater,B,naturalgas,AutoSize,.8,,,,,,,,In,Out,,constantflow;",
             "Boiler:HotWater, B , NaturalGas , 1.0D+04 , 8E-1 ,,,,,,,,In,Out;",
             // Either keyword where the field takes one of them: the engine
             // sizes a boiler's capacity "autocalculate" and a plant loop's
             // volume "AUTOSIZE" alike.
             "Boiler:HotWater,B,NaturalGas,autocalculate,0.8,,,,,,,,In,Out;",
             "PlantLoop,L,Water,,S,Out,100,10,autosize,0,AUTOSIZE,In,Out,B,C,DIn,DOut,DB,DC;",
             // The engine's own number for "autosize" in a flow it sizes.
             "ChillerHeater:Absorption:DirectFired,H,autosize,0.8,0.97,1.25,0.01,0,CI,CO,KI,KO,HI,"
             "HO,0.1,1,1,29,7,-99999,autosize,autosize,C1,C2,C3,C4,C5,C6,C7,,,2,0,,NaturalGas,1;",
             // A Branch may leave out the last member's unused control type.
             "Branch,B,0,,Pipe:Adiabatic,P1,In,Mid,,Pipe:Adiabatic,P2,Mid,Out;",
             "Timestep,60;",
         }) {
        const auto objects = ParseIdf(idf);
        ASSERT_EQ(objects.size(), 1u) << idf;
        EXPECT_EQ(FormatFindings(checker.CheckObject(objects.front())), "") << idf;
    }
}

// What the engine takes though the dictionary does not list it (the water-
// loop heat pump example has each): a design day's indicators as the
// older layout's 1 and 0, a superheated fluid property of a type the
// engine leaves out with a warning, saturated properties that name their
// fluid, a plant sizing naming no loop, which no loop then looks up, and
// the detailed ice storage's curves as the engine reads them (type
// "QuadraticLinear", a Curve:QuadraticLinear named). Values beside those
// are still findings.
TEST(IdfChecker, TakesWhatTheEngineTakesBesidesTheDictionary) {
    const Checker checker(Dictionary());
    std::string day = Fixture("1ZoneUncontrolled.idf");
    // Cuts a single design day out of the example: from its type line to the first semicolon after
    // it, which is included so that the object still counts as ended. A semicolon inside one of
    // the object's field comments would cut it short.
    day = day.substr(day.find("  SizingPeriod:DesignDay,"));
    day = day.substr(0, day.find(';') + 1);
    // Builds a copy of the design day with the two indicators set and checks it alone. `day` is
    // captured by reference but never changed, so each call starts from the same text.
    auto indicators = [&](const std::string& rain, const std::string& snow) {
        std::string text = day;
        // The search includes the field comment, because "No," by itself would not tell rain from
        // snow. Only the three characters of the value and its comma are replaced; the padding and
        // the comment stay. If the fixture's layout changed and the pattern were not found,
        // replace would throw out_of_range.
        text.replace(text.find("No,                      !- Rain"), 3, rain + ",");
        text.replace(text.find("No,                      !- Snow"), 3, snow + ",");
        return checker.CheckObject(ParseIdf(text).front());
    };
    EXPECT_EQ(FormatFindings(indicators("1", "0")), "");
    // Passing "No" for snow puts back what the example had, so the 2 given for rain is the only
    // thing wrong and exactly one finding may come back.
    const auto two = indicators("2", "No");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].fieldName, "Rain Indicator");
    EXPECT_EQ(two[0].rule, kChoice);
    auto superheated = [&](const std::string& type) {
        return checker.CheckObject(
            ParseIdf("FluidProperties:Superheated,R22," + type + ",T,0.4,1,2;").front());
    };
    EXPECT_EQ(FormatFindings(superheated("SPECIFICHEAT")), "");
    // Pressure is accepted for saturated properties in the text below but not for superheated
    // ones, so the leniency shown by "SPECIFICHEAT" does not extend to any property name.
    EXPECT_EQ(superheated("Pressure").size(), 1u);

    // Three saturated properties share the first field R22 and differ in property or phase, so a
    // uniqueness rule that looked at the first field alone would report them. Sizing:Plant names a
    // loop this text does not hold, which must not count as a broken reference.
    const std::string fluids =
        "FluidProperties:Name,R22,Refrigerant;\nFluidProperties:Temperatures,T,1,2;\n"
        "FluidProperties:Saturated,R22,Pressure,FluidGas,T,1,2;\n"
        "FluidProperties:Saturated,R22,Enthalpy,Fluid,T,1,2;\n"
        "FluidProperties:Saturated,R22,Enthalpy,FluidGas,T,1,2;\n"
        "Sizing:Plant,Hot Water Loop,Heating,82,11;\n";
    // The rules are bits that can be combined. Restricting them keeps out findings that have
    // nothing to do with the point, such as the Building object this short text lacks.
    EXPECT_EQ(FormatFindings(checker.CheckText(fluids, kUniqueName | kReference)), "");
    const auto twice = checker.CheckText(
        fluids + "FluidProperties:Saturated,R22,ENTHALPY,FLUID,T,1,2;\n", kUniqueName | kReference);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].rule, kUniqueName);
    EXPECT_EQ(twice[0].line, 7);
    // Type and curve are each written twice into the storage object, once for each of its two
    // curve pairs. One wrong argument therefore gives two findings, which is where the counts of 2
    // below come from. The curve Q and the schedule On are declared in the same text so that their
    // references resolve.
    auto ice = [&](const std::string& type, const std::string& curve) {
        return checker.CheckText(
            "Curve:QuadraticLinear,Q,0,0.09,-0.15,0.612,-0.324,-0.216,0,1,0,9.9;\n"
            "Schedule:Constant,On,,1;\n"
            "ThermalStorage:Ice:Detailed,Ice,On,10,I,O," +
                type + "," + curve + "," + type + "," + curve + ",1,0,0,0,0;",
            kChoice | kReference);
    };
    EXPECT_EQ(FormatFindings(ice("QuadraticLinear", "Q")), "");
    // Another key; a curve of the dictionary's list.
    EXPECT_EQ(ice("Linear", "Q").size(), 2u);
    // No curve F exists in the text, so both references to it fail while the type
    // "QuadraticLinear" still passes.
    EXPECT_EQ(ice("QuadraticLinear", "F").size(), 2u);
}

TEST(IdfChecker, ChosenRulesOnly) {
    const Checker checker(Dictionary());
    // One boiler with four mistakes under four rules: Gas at index 1 is no valid choice, 7 at
    // index 3 is out of range, autosize at index 6 is not allowed, and the required inlet at index
    // 11 is blank. The autocalculate at index 2 is accepted.
    const IdfObject boiler =
        ParseIdf("Boiler:HotWater,B,Gas,autocalculate,7,,,autosize,,,,,,Out;").front();
    EXPECT_EQ(checker.CheckObject(boiler).size(), 4u);
    const auto choices = checker.CheckObject(boiler, kChoice);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].rule, kChoice);
    // Of the four findings the mask lets through two: the number 7 and the blank inlet.
    EXPECT_EQ(checker.CheckObject(boiler, kNumber | kRequired).size(), 2u);
    // Reference and node rules compare objects with each other, so a single object cannot break
    // them even when they are asked for.
    EXPECT_TRUE(checker.CheckObject(boiler, kReference | kNodes).empty());
    // Fixes the printed form of a finding. The fuel type has index 1 in Finding::field but is
    // printed as field 2, because people count fields from 1.
    EXPECT_EQ(checker.CheckObject(boiler, kChoice)[0].ToString(),
              "line 1: Boiler:HotWater \"B\", field 2 \"Fuel Type\" [choice]: \"Gas\" is not one "
              "of Electricity, NaturalGas, PropaneGas, FuelOil#1, FuelOil#2, Coal, Diesel, "
              "Gasoline");
}

// A parameter-estimation coil needs the parameters its compressor type
// uses (a blank one reads as zero, on which the engine stops or runs
// without end; the leak rate coefficient may be zero) and the source side's
// of the fluid of its loop: the coefficient for water, both resistances
// for another. Without a loop either set will do.
TEST(IdfChecker, EstimationCoilsNeedTheParametersOfTheirCompressorAndFluid) {
    const Checker checker(Dictionary());
    struct Case {
        bool cooling;
        const char* compressor;
        // Piston displacement, pressure drop, clearance factor, refrigerant
        // volume flow rate, volume ratio, leak rate coefficient, source-side
        // coefficient, resistance 1, resistance 2.
        const char* parameters;
        // Null and "" mean different things here. Null leaves the coil without any loop; an empty
        // string still makes the loop but leaves its fluid blank, which exercises the default.
        const char* loopFluid;  // null: on no loop
        std::string finding;    // field: message; "" for none
    };
    const std::string scroll = "no value, which a Scroll compressor needs";
    const std::string either =
        "no value above zero, and no two heat transfer resistances either: the source side "
        "needs this coefficient for water, both resistances for any other fluid";
    const std::string onLoop = "no value above zero, which the ";
    // The parameters are nine values in the order given above. ",,,0.01,2.3,,1900,," leaves
    // displacement, pressure drop, clearance and leak rate blank, and gives flow rate 0.01, volume
    // ratio 2.3 and coefficient 1900, which is enough for a Scroll compressor off any loop. In
    // "0.01,150,,,,,1900,,0.05" the first resistance is blank, so on a loop with another fluid
    // that one field is named; the coefficient 1900 does not make up for it.
    const Case cases[] = {
        {true, "Scroll", ",,,0.01,2.3,,1900,,", nullptr, ""},
        {true, "Scroll", ",,,,2.3,0.02,1900,,", nullptr, "Refrigerant Volume Flow Rate: " + scroll},
        {false, "scroll", ",,,0.01,,0.02,1900,,", nullptr, "Volume Ratio: " + scroll},
        {true, "Reciprocating", "0.01,150,,,,,1900,,", nullptr,
         "Compressor Clearance Factor: no value, which a Reciprocating compressor needs"},
        {true, "Rotary", "0.01,150,,,,,1900,,", nullptr, ""},
        {true, "Rotary", "0.01,150,,,,,,0.04,", nullptr,
         "Source Side Heat Transfer Coefficient: " + either},
        // The engine refuses a zero there too.
        {true, "Rotary", "0.01,150,,,,,0,,", nullptr,
         "Source Side Heat Transfer Coefficient: " + either},
        {false, "Rotary", "0.01,150,,,,,,0.04,0.05", nullptr, ""},
        {true, "Rotary", "0.01,150,,,,,,0.04,0.05", "Water",
         "Source Side Heat Transfer Coefficient: " + onLoop + "Water of PlantLoop \"L\" needs"},
        {true, "Rotary", "0.01,150,,,,,1900,,0.05", "UserDefinedFluidType",
         "Source Side Heat Transfer Resistance1: " + onLoop +
             "UserDefinedFluidType of PlantLoop \"L\" needs"},
        {false, "Rotary", "0.01,150,,,,,,0.04,0.05", "UserDefinedFluidType", ""},
        // The loop's default fluid is water.
        {true, "Rotary", "0.01,150,,,,,1900,,", "", ""},
    };
    for (const Case& c : cases) {
        const std::string type = std::string("Coil:") + (c.cooling ? "Cooling" : "Heating") +
                                 ":WaterToAirHeatPump:ParameterEstimation";
        // The cooling and heating coils differ in how many ratings and load-side values stand
        // before the shared parameters: five and two against three and one. Without these two
        // choices the nine parameters would land on the wrong fields of one of the coils.
        const std::string ratings = c.cooling ? "38000,0,0,3000000,0" : "38000,3000000,0";
        const std::string loadSide = c.cooling ? "3780,3411" : "5795";
        std::string idf = type + ",C," + c.compressor + ",R22,0.0015," + ratings +
                          ",W In,W Out,A In,A Out," + loadSide + ",1.57,2235,1.35," + c.parameters +
                          ";\n";
        // Puts the coil on the loop's demand side. The checker has to follow the chain from the
        // PlantLoop to BranchList DB, to the Branch, and from there to the coil by type and name
        // to learn which fluid flows through it. The supply side's lists are named but not
        // defined, which does not matter under the one rule asked for.
        if (c.loopFluid)
            idf += std::string("PlantLoop,L,") + c.loopFluid +
                   ",,Op,S Out,98,1,0.007,0,autocalculate,S In,S Out,SB,SC,D In,D Out,DB,DC;\n"
                   "BranchList,DB,Coil Branch;\n"
                   "Branch,Coil Branch,0,," +
                   type + ",C,W In,W Out,Active;\n";
        // Any failure below then prints the generated input, which cannot be read off the case
        // table directly.
        SCOPED_TRACE(idf);
        std::string found;
        // Only the coil's own findings are collected; the loop and branch objects are mere
        // scaffolding and may be incomplete. Findings are joined with "; ", so a second one for
        // the coil makes the comparison fail instead of going unnoticed.
        for (const Finding& f : checker.CheckText(idf, kRequired))
            if (f.type == type) {
                EXPECT_EQ(f.rule, kRequired);
                found += (found.empty() ? "" : "; ") + f.fieldName + ": " + f.message;
            }
        EXPECT_EQ(found, c.finding);
    }
}

// --- rules across objects, each shown by one edit of the 5-zone example --

std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    // Replaces a text that must occur exactly once. A second occurrence could mean that the edit
    // hits the wrong object, so it fails the test; this is why most patterns carry the field
    // comment or a neighbouring line. When nothing is found, the second search starts at npos + 1,
    // which is 0, finds nothing again and adds no second failure; the text comes back unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " is not unique";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Drops the object whose type line is `type` followed by the line of `name`.
std::string RemoveObject(std::string text, const std::string& type, const std::string& name) {
    // Relies on the layout of the example: two spaces before the type, four before the name, and
    // the name on the line directly below. The erased part runs from the type line up to and
    // including the first semicolon, so a comment behind that semicolon stays in the text, where
    // it is harmless.
    const size_t at = text.find("  " + type + ",\n    " + name + ",");
    EXPECT_NE(at, std::string::npos) << type << " " << name;
    if (at == std::string::npos) return text;
    text.erase(at, text.find(';', at) + 1 - at);
    return text;
}

// Each case makes one edit to an example known to pass clean, so whatever the checker then reports
// comes from that edit. The whole input is checked with all rules, unlike the single objects
// above.
TEST(IdfChecker, BrokenInputsGiveTheirFinding) {
    const Checker checker(Dictionary());
    const std::string example = Fixture("5ZoneAirCooled.idf");
    // An edit takes the text by value and returns the changed copy, so the cases cannot affect
    // each other. `field` counts from 0 with -1 for the whole object. A null `message` leaves the
    // wording unchecked; rule, type and field are still compared.
    struct Case {
        const char* what;
        std::function<std::string(std::string)> edit;
        Rule rule;
        const char* type;
        int field;
        const char* message;
        // What else the edit leaves broken: an inlet that then nothing feeds.
        std::vector<std::string> alsoFound = {};
    };
    const Case cases[] = {
        {"a name no object has",
         [](std::string t) {
             // The new text may drop the "!-" comments because the pattern covers them up to the
             // end of the line. The second line only serves to pin down which use of the schedule
             // is meant and is put back as it was.
             return ReplaceOnce(t,
                                "    HW Loop Temp Schedule,   !- Schedule Name\n"
                                "    HW Supply Outlet Node;",
                                "    HW Loop Temp Sched,\n    HW Supply Outlet Node;");
         },
         kReference, "SetpointManager:Scheduled", 2,
         "\"HW Loop Temp Sched\" names no object of the system data list's Schedules"},
        {"a zone sizing naming an outdoor-air specification the input lacks",
         [](std::string t) {
             return RemoveObject(t, "DesignSpecification:OutdoorAir", "SZ DSOA SPACE1-1");
         },
         kReference, "Sizing:Zone", 9,
         "\"SZ DSOA SPACE1-1\" names no object of DesignSpecificationOutdoorAirNames"},
        {"a ventilation controller's zone without outdoor air",
         [](std::string t) {
             // Its row names no specification and neither does its sizing;
             // the other zones' sizing does.
             t = RemoveObject(t, "DesignSpecification:OutdoorAir", "SZ DSOA SPACE2-1");
             // The pattern stops in the middle of the field comment, so the replacement has to
             // repeat the "!-". Without it, whatever follows on that line would be read as part of
             // a field.
             t = ReplaceOnce(t, "    SZ DSOA SPACE2-1,        !- Design Specification Outdoor",
                             "    ,        !- Design Specification Outdoor");
             // Makes the object that ends with Min OA Sched name MV three fields further on, so
             // that the controller added below is in use and not a stray object with a finding of
             // its own.
             t = ReplaceOnce(t, "    Min OA Sched;", "    Min OA Sched,,,MV;");
             // After five leading fields come groups of three per zone: zone, outdoor-air
             // specification, and one more. SPACE1-1 stands at index 5, SPACE2-1 at 8 and SPACE3-1
             // at 11, so the specification missing for SPACE2-1 is field 9. SPACE1-1 leaves its
             // field blank too but passes, because its Sizing:Zone still names one.
             return t +
                    "\nController:MechanicalVentilation,MV,FanAvailSched,No,ZoneSum,1,"
                    "SPACE1-1,,,SPACE2-1,,,SPACE3-1,SZ DSOA SPACE3-1,;\n";
         },
         kReference, "Controller:MechanicalVentilation", 9,
         "the zone \"SPACE2-1\" has no outdoor air: neither this field nor its Sizing:Zone names "
         "a DesignSpecification:OutdoorAir"},
        {"two branches of one name",
         [](std::string t) {
             // Appending at the end leaves the line numbers of the example as they are, and the
             // later object is the one reported. The 2807 in the message is the place of the first
             // pipe in the fixture; lines added or removed above it there change the expected
             // text.
             return t + "\nPipe:Adiabatic,Heating Supply Side Bypass,Heating Supply Bypass Inlet "
                        "Node,P Out;\n";
         },
         kUniqueName, "Pipe:Adiabatic", 0, "the name is taken by the Pipe:Adiabatic on line 2807"},
        {"two charges of one name in one tariff (other tariffs may name theirs alike)",
         [](std::string t) {
             // T1 and T2 each get a charge C, which is allowed. The charge added after the loop is
             // a second C in T2, so a charge's name is judged together with its tariff.
             for (const char* tariff : {"T1", "T2"})
                 t += std::string("\nUtilityCost:Tariff,") + tariff +
                      ",Electricity:Facility;\nUtilityCost:Charge:Simple,C," + tariff +
                      ",totalEnergy,Annual,EnergyCharges,0.1;\n";
             return t + "UtilityCost:Charge:Simple,C,T2,totalEnergy,Annual,EnergyCharges,0.2;\n";
         },
         kUniqueName, "UtilityCost:Charge:Simple", 0, nullptr},
        {"a second unique object",
         [](std::string t) { return t + "\nSimulationControl,No,No,No,Yes,Yes;\n"; }, kUniqueObject,
         "SimulationControl", -1, nullptr},
        {"no Building", [](std::string t) { return RemoveObject(t, "Building", "Building"); },
         kRequiredObject, "Building", -1, "the input has no Building object"},
        {"a branch whose component does not begin where the one before ends",
         [](std::string t) {
             // The component's own inlet and the Branch row naming it are changed together.
             // Changing the row alone would be a different mistake, a branch naming a node its
             // component lacks, which has its own case below. The second component's inlet is at 3
             // + 5 + 2 = 10.
             t = ReplaceOnce(t, "    Mixed Air Node 1,        !- Air Inlet Node Name",
                             "    Mixed Air Node 2,");
             return ReplaceOnce(t, "    Mixed Air Node 1,        !- Component 2 Inlet Node Name",
                                "    Mixed Air Node 2,");
         },
         kNodes, "Branch", 10,
         "component 2 begins at \"Mixed Air Node 2\", not at the outlet node \"Mixed Air Node "
         "1\" of component 1"},
        {"a loop side whose first branch begins elsewhere",
         [](std::string t) {
             return ReplaceOnce(t, "    VAV Sys 1 Inlet Node,    !- Supply Side Inlet Node Name",
                                "    VAV Sys 1 Return Node,");
         },
         kNodes, "AirLoopHVAC", 6,
         "the first branch \"VAV Sys 1 Main Branch\" of the supply side begins at \"VAV Sys 1 "
         "Inlet Node\", not at \"VAV Sys 1 Return Node\""},
        {"a loop side whose last branch ends elsewhere",
         [](std::string t) {
             // Only the loop's supply outlet at index 11 is changed. Its setpoint node at index 4
             // keeps the old name, which the setpoint manager still sets, so no second finding
             // arises.
             return ReplaceOnce(t, "    HW Supply Outlet Node,   !- Plant Side Outlet Node Name",
                                "    HW Boiler Outlet Node,");
         },
         kNodes, "PlantLoop", 11,
         "the last branch \"Heating Supply Outlet Branch\" of the supply side ends at \"HW "
         "Supply Outlet Node\", not at \"HW Boiler Outlet Node\""},
        {"a branch on two lists",
         [](std::string t) { return t + "\nBranchList,Spare,Heating Demand Bypass Branch;\n"; },
         kNodes,
         "BranchList",
         1,
         "the branch \"Heating Demand Bypass Branch\" is on BranchList \"Heating Demand Side "
         "Branches\" already",
         {"BranchList \"Spare\": no loop names the branch list, so the components on its "
          "branches are on no loop: make the loop (the system data list's Loops)"}},
        {"a splitter naming a branch of the other side",
         [](std::string t) {
             // The last outlet's semicolon becomes a comma to make room for a third outlet. After
             // the name, the inlet branch and two outlets it stands at index 4.
             return ReplaceOnce(
                 t, "    Heating Supply Bypass Branch;  !- Outlet Branch 2 Name",
                 "    Heating Supply Bypass Branch,\n    Heating Demand Bypass Branch;");
         },
         kNodes, "Connector:Splitter", 4,
         "the branch \"Heating Demand Bypass Branch\" is not on BranchList \"Heating Supply "
         "Side Branches\" of the supply side of PlantLoop \"Hot Water Loop\""},
        {"a plant loop without a setpoint manager",
         [](std::string t) {
             return RemoveObject(t, "SetpointManager:Scheduled", "Hot Water Loop Setpoint Manager");
         },
         kNodes, "PlantLoop", 4, "no setpoint manager sets the node \"HW Supply Outlet Node\""},
        {"an air loop without a supply path",
         [](std::string t) {
             return RemoveObject(t, "AirLoopHVAC:SupplyPath", "Zone Supply Air Path 1");
         },
         kNodes, "AirLoopHVAC", 8,
         "no AirLoopHVAC:SupplyPath begins at the demand inlet node \"Zone Eq In Node\""},
        {"an air loop without a return path",
         [](std::string t) { return RemoveObject(t, "AirLoopHVAC:ReturnPath", "ReturnAirPath1"); },
         kNodes, "AirLoopHVAC", 7,
         "no AirLoopHVAC:ReturnPath or zone return air node ends at \"PLENUM-1 Out Node\""},
        // Engine checks of controllers and node connections, each found
        // by the engine stopping on the same edit.
        {"a controller moving a water coil's outlet",
         [](std::string t) {
             // One edit, two findings: the controller now moves a node that is no water inlet, and
             // the coil it used to serve is left without a controller.
             return ReplaceOnce(t,
                                "    Main Cooling Coil 1 Water Inlet Node,  !- Actuator Node Name",
                                "    Main Cooling Coil 1 Water Outlet Node,");
         },
         kNodes,
         "Controller:WaterCoil",
         5,
         "the actuator node \"Main Cooling Coil 1 Water Outlet Node\" is not the water inlet "
         "node of a water coil",
         {"Coil:Cooling:Water \"Main Cooling Coil 1\": no Controller:WaterCoil controls the coil "
          "on the air loop \"VAV Sys 1\": none has its water inlet \"Main Cooling Coil 1 Water "
          "Inlet Node\" as actuator node (the system data list's Controllers > "
          "Controller_Simples)"}},
        {"a controller sensing a node without a setpoint",
         [](std::string t) {
             return ReplaceOnce(t, "    OA Heating Coil 1 Air Outlet Node,  !- Sensor Node Name",
                                "    Main Cooling Coil 1 Outlet Node,");
         },
         kNodes, "Controller:WaterCoil", 4,
         "no setpoint manager sets the sensor node \"Main Cooling Coil 1 Outlet Node\""},
        {"an outdoor-air controller moving a node that is not outdoor air",
         [](std::string t) {
             return ReplaceOnce(t, "    Outside Air Inlet Node 1,!- Actuator Node Name",
                                "    Mixed Air Node 1,");
         },
         kNodes, "Controller:OutdoorAir", 4,
         "the actuator node \"Mixed Air Node 1\" is no outdoor air node"},
        {"two components with one outlet node",
         [](std::string t) {
             // The bypass pipe and its Branch row both get the boiler's outlet, so they agree with
             // each other and the shared outlet is the only mistake.
             t = ReplaceOnce(
                 t, "    Heating Supply Bypass Outlet Node,  !- Component 1 Outlet Node Name",
                 "    Central Boiler Outlet Node,");
             return ReplaceOnce(t, "    Heating Supply Bypass Outlet Node;  !- Outlet Node Name",
                                "    Central Boiler Outlet Node;");
         },
         kNodes, "Branch", 6,
         "\"Central Boiler Outlet Node\" is the outlet of Boiler:HotWater \"Central Boiler\" on "
         "Branch \"Central Boiler Branch\" already"},
        {"two components with one inlet node",
         [](std::string t) {
             // The coil's water inlet is named in three places: the coil, its Branch row and its
             // controller's actuator. All three are renamed, because any one left behind would add
             // a finding about a mismatch or an uncontrolled coil.
             for (const char* field :
                  {"Water Inlet Node Name", "Component 1 Inlet Node Name", "Actuator Node Name"})
                 t = ReplaceOnce(
                     t, "    OA Heating Coil 1 Water Inlet Node,  !- " + std::string(field),
                     "    Main Heating Coil 1 Water Inlet Node,");
             return t;
         },
         kNodes, "Branch", 5,
         "\"Main Heating Coil 1 Water Inlet Node\" is the inlet of Coil:Heating:Water \"OA "
         "Heating Coil 1\" on Branch \"OA Heating Coil Branch\" already"},
        {"a branch of the side that does not enter the mixer",
         [](std::string t) {
             // The pattern spans both inlet branches because the semicolon has to move up to the
             // first one; otherwise the mixer would not be ended and would run into the next
             // object.
             return ReplaceOnce(t,
                                "    Central Boiler Branch,   !- Inlet Branch 1 Name\n"
                                "    Heating Supply Bypass Branch;  !- Inlet Branch 2 Name",
                                "    Central Boiler Branch;");
         },
         kNodes, "Connector:Mixer", -1,
         "the branch \"Heating Supply Bypass Branch\" of the supply side is not an inlet branch "
         "of it"},
        {"a branch naming a node its component does not have",
         [](std::string t) {
             // Here the Branch row alone is changed. The boiler keeps its real inlet, which no
             // branch or loop mentions any more, hence the second finding about a node that
             // nothing feeds.
             return ReplaceOnce(t, "    Central Boiler Inlet Node,  !- Component 1 Inlet Node Name",
                                "    Central Boiler In X,");
         },
         kNodes, "Branch", 5,
         "Boiler:HotWater \"Central Boiler\" has no inlet node \"Central Boiler In X\"",
         {"Boiler:HotWater \"Central Boiler\": nothing feeds the inlet node \"Central Boiler "
          "Inlet Node\": it leaves no component and is no node of a loop, branch or zone, nor an "
          "outdoor air node"}},
        {"a setpoint on a node outside the system",
         [](std::string t) {
             return ReplaceOnce(
                 t, "    Central Boiler Outlet Node;  !- Setpoint Node or NodeList Name",
                 "    Nowhere Node;");
         },
         kNodes,
         "SetpointManager:Scheduled",
         3,
         "the setpoint node \"Nowhere Node\" is no node of the system",
         {"SetpointManager:Scheduled \"Central Boiler Setpoint Manager\": the object names "
          "nothing drawn: delete it (the system data list's SetPointManagers > "
          "SetPointManager_Schedules) or point it at what is drawn"}},
        {"a sensor on a node outside the system",
         [](std::string t) {
             // The effect runs up the chain: the manager senses nothing that exists and counts as
             // naming nothing drawn, and the assignment list that names the manager then falls
             // under the same finding.
             return ReplaceOnce(t, "    Outside Air Inlet Node 1,!- Sensor Node Name",
                                "    Nowhere Node,");
         },
         kNodes,
         "AvailabilityManager:LowTemperatureTurnOff",
         1,
         "the sensed node \"Nowhere Node\" is no node of the system and no outdoor air node",
         {"AvailabilityManager:LowTemperatureTurnOff \"CW Low Temp Limit\": the object names "
          "nothing drawn: delete it (the system data list's SystemAvailabilityManagers > "
          "SystemAvailabilityManager_LowTemperatureTurnOffs) or point it at what is drawn",
          "AvailabilityManagerAssignmentList \"CW Avail List\": the object names nothing drawn: "
          "delete it (the system data list's SystemAvailabilityManagerLists) or point it at what "
          "is drawn"}},
        {"a zone splitter outlet entering nothing",
         [](std::string t) {
             // The splitter's outlet and the terminal's inlet were the same node. Renaming one end
             // leaves both loose: an outlet that enters nothing and an inlet that nothing feeds.
             return ReplaceOnce(t, "    SPACE1-1 ATU In Node,    !- Outlet 1 Node Name",
                                "    SPACE1-1 ATU Inlet X,");
         },
         kNodes,
         "AirLoopHVAC:ZoneSplitter",
         2,
         "the outlet node \"SPACE1-1 ATU Inlet X\" enters no air terminal and no zone",
         {"AirTerminal:SingleDuct:VAV:Reheat \"SPACE1-1 VAV Reheat\": nothing feeds the inlet node "
          "\"SPACE1-1 ATU In Node\": it leaves no component and is no node of a loop, branch or "
          "zone, nor an outdoor air node"}},
        {"an air distribution unit leaving into no zone",
         [](std::string t) {
             // The edit is made in the zone's connections, but the finding is on the air
             // distribution unit, whose outlet no longer matches any zone inlet.
             return ReplaceOnce(t,
                                "    SPACE1-1 In Node,        !- Zone Air Inlet Node or NodeList "
                                "Name",
                                "    SPACE1-1 Inlet X,");
         },
         kNodes, "ZoneHVAC:AirDistributionUnit", 1,
         "the outlet node \"SPACE1-1 In Node\" is no zone's air inlet node: the zone group form's "
         "Update NodeList puts the outlets linked into the zone node there"},
        {"a return plenum inlet that no zone returns to",
         [](std::string t) {
             return ReplaceOnce(t, "    SPACE1-1 Out Node,       !- Inlet 1 Node Name",
                                "    SPACE1-1 Out X,");
         },
         kNodes, "AirLoopHVAC:ReturnPlenum", 5,
         "the inlet node \"SPACE1-1 Out X\" is no zone's return air node"},
        {"outdoor air entering the mixer from nowhere",
         [](std::string t) {
             return ReplaceOnce(t,
                                "    OA Mixing Box 1 Inlet Node,  !- Outdoor Air Stream Node Name",
                                "    OA Mix X,");
         },
         kNodes, "OutdoorAir:Mixer", 2,
         "the air enters at \"OA Mix X\", which is no outdoor air node and leaves no component of "
         "AirLoopHVAC:OutdoorAirSystem:EquipmentList \"OA Sys 1 Equipment\""},
    };
    for (const Case& c : cases) {
        auto findings = checker.CheckText(c.edit(example));
        // The exact number of findings is checked first, so an extra finding fails the case. It
        // also keeps findings[0] and findings[k + 1] below within range.
        ASSERT_EQ(findings.size(), 1 + c.alsoFound.size())
            << c.what << "\n" << FormatFindings(findings);
        // The finding of the edit's rule and type first, the others after it in order.
        std::stable_partition(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.rule == c.rule && f.type == c.type;
        });
        for (size_t k = 0; k < c.alsoFound.size(); ++k)
            EXPECT_EQ(findings[k + 1].type + " \"" + findings[k + 1].name + "\": " +
                          findings[k + 1].message,
                      c.alsoFound[k])
                << c.what;
        EXPECT_EQ(findings[0].rule, c.rule) << c.what;
        EXPECT_EQ(findings[0].type, c.type) << c.what;
        EXPECT_EQ(findings[0].field, c.field) << c.what;
        if (c.message) {
            EXPECT_EQ(findings[0].message, c.message) << c.what;
        }
    }
}

// The engine, given these edits of the 5-zone example, ends its run on an
// inlet node that nothing feeds and names each component on no branch or
// parent; it takes an air-cooled chiller's condenser inlet as outdoor air,
// declared as such or not; it overwrites an outlet declared outdoor air.
// A component nothing holds is named with where its nodes put it: on a
// branch (whose next member begins at its outlet: the branch is broken
// there), in the equipment list of the zone whose exhaust feeds it, or
// nowhere. IDF File says the same (NoteInputNodes), leaving out the inlets
// of components of a kind the engine then never reads (measured: two
// chiller-heaters linked to nothing run with no error; a pump beside the
// template's pumps ends the run on its inlet).
TEST(IdfChecker, InletsNothingFeedsAndComponentsNothingHolds) {
    // The language is set before any message is fetched: the expected texts are built partly from
    // these messages and partly from English literals, and the two have to match.
    solwick::InitLanguage(solwick::kEnglish);
    const solwick::Messages& m = solwick::Msg();
    const Checker checker(Dictionary());
    const std::string example = Fixture("5ZoneAirCooled.idf");
    // The pump's outlet is the boiler's inlet, so the boiler is fed and just the pump's inlet
    // hangs free. Neither is named by any Branch.
    const std::string pumpAndBoiler =
        "\nPump:VariableSpeed,Pump CS1,Pump_CS1_InletNode,Pump_CS1_OutletNode,0.001,179352,400,"
        "0.9,0,0,1,0,0,0,Intermittent;\n"
        "Boiler:HotWater,Boiler 1,NaturalGas,10000,0.8,,,81,0.001,0,1.2,1,Pump_CS1_OutletNode,"
        "Boiler_1_OutletNode,100,VariableFlow;\n";
    const std::string onNoBranch =
        "the component is on no Branch, and no unit, air terminal unit, air path or equipment "
        "list holds it: ";
    const std::string linkIt = m.MsgLinkWhereHeldOrDelete;
    // An electric coil linked in between the main heating coil and the fan:
    // the fan's inlet and its branch row name the coil's outlet.
    const auto between = [](std::string t) {
        t = ReplaceOnce(t, "    Main Heating Coil 1 Outlet Node,  !- Component 4 Inlet Node Name",
                        "    Between Outlet,  !- Component 4 Inlet Node Name");
        t = ReplaceOnce(t,
                        "    Main Heating Coil 1 Outlet Node,  !- Air Inlet Node Name\n"
                        "    VAV Sys 1 Outlet Node;",
                        "    Between Outlet,  !- Air Inlet Node Name\n    VAV Sys 1 Outlet Node;");
        return t +
               "\nCoil:Heating:Electric,Between,FanAvailSched,1,autosize,"
               "Main Heating Coil 1 Outlet Node,Between Outlet,Between Outlet;\n";
    };
    const std::string toType =
        solwick::Format(m.MsgTypeOnBranchAfter,
                        {"VAV Sys 1 Main Branch", "Coil:Heating:Water", "Main Heating Coil 1",
                         "Main Heating Coil 1 Outlet Node", "Between Outlet"});
    // Built by a lambda called on the spot so that the text can be const. Each machine's six nodes
    // carry its own name, so the two are not linked even to each other. The curve Q, which both
    // use, is added once so that their references resolve and only the node findings remain.
    const std::string chillerHeaters = [] {
        std::string t;
        for (const char* n : {"CH1", "CH2"})
            t += std::string("\nChillerHeater:Absorption:DirectFired,") + n +
                 ",100000,0.8,0.97,1.25,0.01,0,CW In " + n + ",CW Out " + n + ",Cond In " + n +
                 ",Cond Out " + n + ",HW In " + n + ",HW Out " + n +
                 ",0.1,1,1,29.4,6.67,autosize,autosize,autosize,Q,Q,Q,Q,Q,Q,Q,"
                 "EnteringCondenser,WaterCooled,2,47110,VariableFlow,NaturalGas,1;\n";
        return t + "Curve:Quadratic,Q,1,0,0,0,50;\n";
    }();
    const std::string inZone = solwick::Format(m.MsgListInZone, {"SPACE1-1 Eq", "SPACE1-1"});
    struct Case {
        const char* what;
        std::function<std::string(std::string)> edit;
        // The order counts, because the whole list is compared: a component's unfed inlets come
        // before the line about the component itself. A finding on the object as a whole has no
        // field name, which leaves the blank before the colon.
        std::vector<std::string> found;  // "type "name" field: message"
        // Lists not named in a row stay empty and are compared as empty, so a line in the wrong
        // list fails. The linked-in coil, for instance, must appear under brokenBranches and not
        // under unheld as well.
        solwick::InputNodeNotes said;    // IDF File's lines
    };
    const Case cases[] =
        {
            {"a pump whose inlet is free, feeding a boiler, neither on a branch",
             [&](std::string t) { return t + pumpAndBoiler; },
             {"Pump:VariableSpeed \"Pump CS1\" Inlet Node Name: nothing feeds the inlet node "
              "\"Pump_CS1_InletNode\": it leaves no component and is no node of a loop, branch or "
              "zone, nor an outdoor air node",
              "Pump:VariableSpeed \"Pump CS1\" : " + onNoBranch + linkIt,
              "Boiler:HotWater \"Boiler 1\" : " + onNoBranch + linkIt},
             {.unfed = {"Pump:VariableSpeed \"Pump CS1\": Inlet Node Name \"Pump_CS1_InletNode\""},
              .unheld = {solwick::Format(m.MsgUnheld, {"Pump:VariableSpeed", "Pump CS1", linkIt}),
                         solwick::Format(m.MsgUnheld, {"Boiler:HotWater", "Boiler 1", linkIt})}}},
            {"the pump fed by the boiler's outlet: on no branch still",
             [&](std::string t) {
                 // The replacement is made in the added text alone, before it is joined to the
                 // example. Pump and boiler now feed each other in a ring, so no inlet is free,
                 // but being fed does not put them on a branch and both are still reported.
                 return t + ReplaceOnce(pumpAndBoiler, "Pump_CS1_InletNode", "Boiler_1_OutletNode");
             },
             {"Pump:VariableSpeed \"Pump CS1\" : " + onNoBranch + linkIt,
              "Boiler:HotWater \"Boiler 1\" : " + onNoBranch + linkIt},
             {.unheld = {solwick::Format(m.MsgUnheld, {"Pump:VariableSpeed", "Pump CS1", linkIt}),
                         solwick::Format(m.MsgUnheld, {"Boiler:HotWater", "Boiler 1", linkIt})}}},
            {"a coil linked in between two components of an air branch, on no branch",
             between,
             {"Branch \"VAV Sys 1 Main Branch\" Component 4 Inlet Node Name: component 4 begins at "
              "\"Between Outlet\", not at the outlet node \"Main Heating Coil 1 Outlet Node\" of "
              "component 3",
              "Coil:Heating:Electric \"Between\" : " + onNoBranch + toType},
             {.brokenBranches = {solwick::Format(
                  m.MsgUnheldBreaksBranch,
                  {"Coil:Heating:Electric", "Between", "VAV Sys 1 Main Branch", toType})}}},
            {"a zone exhaust fan at a zone's exhaust node, in no equipment list",
             [](std::string t) {
                 // The zone's exhaust node field, blank in the example, is the lone comma on the
                 // pattern's second line. Filling it gives the fan's inlet a source, so the only
                 // thing left to report is that no equipment list holds the fan.
                 t = ReplaceOnce(t,
                                 "    SPACE1-1 In Node,        !- Zone Air Inlet Node or NodeList "
                                 "Name\n    ,",
                                 "    SPACE1-1 In Node,        !- Zone Air Inlet Node or NodeList "
                                 "Name\n    SPACE1-1 Exhaust,");
                 return t +
                        "\nFan:ZoneExhaust,Exhaust 1,FanAvailSched,0.6,125,0.1,SPACE1-1 Exhaust,"
                        "Exhaust 1 Outlet;\n";
             },
             {"Fan:ZoneExhaust \"Exhaust 1\" : " + onNoBranch + inZone},
             {.unheld = {solwick::Format(m.MsgUnheld, {"Fan:ZoneExhaust", "Exhaust 1", inZone})}}},
            {"two chiller-heaters linked to nothing, of a kind nothing else holds",
             [&](std::string t) { return t + chillerHeaters; },
             {"ChillerHeater:Absorption:DirectFired \"CH1\" Chilled Water Inlet Node Name: nothing "
              "feeds the inlet node \"CW In CH1\": it leaves no component and is no node of a "
              "loop, "
              "branch or zone, nor an outdoor air node",
              "ChillerHeater:Absorption:DirectFired \"CH1\" Condenser Inlet Node Name: nothing "
              "feeds "
              "the inlet node \"Cond In CH1\": it leaves no component and is no node of a loop, "
              "branch or zone, nor an outdoor air node",
              "ChillerHeater:Absorption:DirectFired \"CH1\" Hot Water Inlet Node Name: nothing "
              "feeds "
              "the inlet node \"HW In CH1\": it leaves no component and is no node of a loop, "
              "branch or zone, nor an outdoor air node",
              "ChillerHeater:Absorption:DirectFired \"CH1\" : " + onNoBranch + linkIt,
              "ChillerHeater:Absorption:DirectFired \"CH2\" Chilled Water Inlet Node Name: nothing "
              "feeds the inlet node \"CW In CH2\": it leaves no component and is no node of a "
              "loop, "
              "branch or zone, nor an outdoor air node",
              "ChillerHeater:Absorption:DirectFired \"CH2\" Condenser Inlet Node Name: nothing "
              "feeds "
              "the inlet node \"Cond In CH2\": it leaves no component and is no node of a loop, "
              "branch or zone, nor an outdoor air node",
              "ChillerHeater:Absorption:DirectFired \"CH2\" Hot Water Inlet Node Name: nothing "
              "feeds "
              "the inlet node \"HW In CH2\": it leaves no component and is no node of a loop, "
              "branch or zone, nor an outdoor air node",
              "ChillerHeater:Absorption:DirectFired \"CH2\" : " + onNoBranch + linkIt},
             {.unheld = {solwick::Format(m.MsgUnheld,
                                         {"ChillerHeater:Absorption:DirectFired", "CH1", linkIt}),
                         solwick::Format(m.MsgUnheld, {"ChillerHeater:Absorption:DirectFired",
                                                       "CH2", linkIt})}}},
            {"an air-cooled chiller's condenser inlet no outdoor-air node declares",
             [](std::string t) {
                 // Both expected lists are empty: taking away the declaration must change nothing,
                 // neither in the checker nor in the IDF File notes.
                 return RemoveObject(t, "OutdoorAir:Node", "Central Chiller Condenser Inlet Node");
             },
             {},
             {}},
            {"a coil's outlet declared outdoor air, through the node list the outdoor-air list "
             "names",
             [](std::string t) {
                 // The node list is extended, not the outdoor-air list itself, so the checker has
                 // to look through the list to see that the coil's outlet is declared outdoor air.
                 return ReplaceOnce(
                     t, "    Outside Air Inlet Node 1;!- Node 1 Name",
                     "    Outside Air Inlet Node 1, OA Heating Coil 1 Air Outlet Node;");
             },
             {"Coil:Heating:Water \"OA Heating Coil 1\" Air Outlet Node Name: the outlet node \"OA "
              "Heating Coil 1 Air Outlet Node\" is an outdoor air node: the engine gives it the "
              "outdoor air's conditions, whatever leaves the component"},
             {.outdoorOutlets = {"Coil:Heating:Water \"OA Heating Coil 1\": Air Outlet Node Name "
                                 "\"OA Heating Coil 1 Air Outlet Node\""}}},
        };
    for (const Case& c : cases) {
        const std::string input = c.edit(example);
        std::vector<std::string> found;
        for (const Finding& f : checker.CheckText(input))
            found.push_back(f.type + " \"" + f.name + "\" " + f.fieldName + ": " + f.message);
        EXPECT_EQ(found, c.found) << c.what;
        // The same edited text goes to the program's own check, so the two are held against each
        // other on identical input. Where they are meant to differ, as with the unfed inlets of
        // the chiller-heaters, the row says so.
        const solwick::InputNodeNotes said = solwick::NoteInputNodes(input, Dictionary());
        EXPECT_EQ(said.unfed, c.said.unfed) << c.what;
        EXPECT_EQ(said.outdoorOutlets, c.said.outdoorOutlets) << c.what;
        EXPECT_EQ(said.brokenBranches, c.said.brokenBranches) << c.what;
        EXPECT_EQ(said.unheld, c.said.unheld) << c.what;
    }
}

TEST(IdfChecker, ALoopOnBranchesWithoutComponentsIsJudgedWithoutComparing) {
    // Its branch has no component to begin or end anywhere: only the
    // branch's missing members are named.
    const Checker checker(Dictionary());
    // The setpoint manager on Out is there on purpose: without it the loop would get a kNodes
    // finding for its setpoint node, and the loop below would fail for an unrelated reason.
    const auto findings = checker.CheckText(
        "PlantLoop,L,Water,,Ops,Out,100,10,1,0,,In,Out,BL,,DIn,DOut,BL2;\n"
        "BranchList,BL,B;\nBranchList,BL2,B2;\nBranch,B,0;\nBranch,B2,0;\n"
        "SetpointManager:Scheduled,S,Temperature,T,Out;\n",
        kNodes | kRequired);
    for (const Finding& f : findings) EXPECT_NE(f.rule, kNodes) << f.ToString();
    // Without this the loop above would pass on an empty list and prove nothing. The branches end
    // after their second field, so their missing component fields must be reported.
    EXPECT_FALSE(findings.empty());
}

TEST(IdfChecker, FieldsPastTheDictionaryAreNotJudgedAsNodes) {
    // A connector list with a third pair naming no connector: the engine
    // refuses the list for its count of fields, and the findings name only
    // fields the dictionary lists.
    const Checker checker(Dictionary());
    std::string t = Fixture("5ZoneAirCooled.idf");
    // The list has a name and two pairs, 1 + 2 * 2 = 5 fields; the added pair makes 7. Its
    // connector "Nowhere" does not exist, which would tempt a node rule to report a field the
    // dictionary does not have.
    t = ReplaceOnce(t, "    Heating Supply Mixer;    !- Connector 2 Name",
                    "    Heating Supply Mixer, Connector:Splitter, Nowhere;");
    const auto findings = checker.CheckText(t);
    bool counted = false;
    for (const Finding& f : findings) {
        const solwick::IddObject* d = Dictionary().Find(f.type);
        ASSERT_NE(d, nullptr) << f.ToString();
        // A finding on the whole object has field -1, which would turn into a huge index when cast
        // to size_t.
        if (f.field >= 0) {
            EXPECT_NE(d->Field(static_cast<size_t>(f.field)), nullptr) << f.ToString();
        }
        // Remembers whether the field count was reported at all; once true it stays true. Without
        // it the test would also pass if the extra pair went unnoticed.
        counted = counted || (f.rule == kFieldCount && f.type == "ConnectorList" &&
                              f.message == "7 fields where the object has 5");
    }
    EXPECT_TRUE(counted) << FormatFindings(findings);
}

TEST(IdfChecker, NodeListsStandForTheirNodes) {
    // The air loop's demand inlet named through a node list still finds its
    // supply path; a setpoint manager on a node list sets every member.
    const Checker checker(Dictionary());
    std::string t = Fixture("5ZoneAirCooled.idf");
    // Two separate uses of node lists in one input. The loop's demand inlet is now a list whose
    // one member is the node where the supply path begins. The setpoint list holds the node the
    // plant loop needs as its second member, so a checker that read just the first would report
    // the loop as having no setpoint manager.
    t = ReplaceOnce(t, "    Zone Eq In Node,         !- Demand Side Inlet Node Names",
                    "    Demand Inlets,");
    t = ReplaceOnce(t, "    HW Supply Outlet Node;   !- Setpoint Node or NodeList Name",
                    "    HW Setpoint Nodes;");
    t += "NodeList,Demand Inlets,Zone Eq In Node;\nNodeList,HW Setpoint Nodes,Central Boiler "
         "Outlet Node,HW Supply Outlet "
         "Node;\n";
    EXPECT_EQ(FormatFindings(checker.CheckText(t)), "");
}

TEST(IdfChecker, AZoneUnitsMixerTakesInOutdoorAir) {
    // A fan coil's outdoor-air node left off the outdoor-air node list: the
    // engine stops on it as a node that nothing feeds.
    const Checker checker(Dictionary());
    // Removes the last name from the list and moves the semicolon to the one before it, so the
    // list stays ended. The mixer itself is untouched.
    const std::string t = ReplaceOnce(Fixture("../examples/FanCoilAutoSize-V8-1to7-2.idf"),
                                      "    Zone2FanCoilOAInNode,\n    Zone3FanCoilOAInNode;",
                                      "    Zone2FanCoilOAInNode;");
    const auto findings = checker.CheckText(t);
    ASSERT_EQ(findings.size(), 1u) << FormatFindings(findings);
    // The line number counts in the edited text, which has one line fewer than the fixture.
    // Printed field 3 is index 2, the same mixer field as in the 5-zone case above; the message
    // differs because this mixer belongs to a zone unit and not to an outdoor-air system's
    // equipment list.
    EXPECT_EQ(findings[0].ToString(),
              "line 2156: OutdoorAir:Mixer \"Zone3FanCoilOAMixer\", field 3 \"Outdoor Air Stream "
              "Node Name\" [nodes]: the outdoor air enters at \"Zone3FanCoilOAInNode\", which is "
              "no outdoor air node and leaves no component: declare it one (the system data "
              "list's OutsideAirInletNodeLists)");
}

}  // namespace
