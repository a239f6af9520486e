// The dictionary checker itself: a wrong type or one field too many is found.
#include <gtest/gtest.h>

#include "idf_dictionary_check.h"

namespace {

TEST(IdfDictionaryCheck, FindsUnknownTypesAndSurplusFields) {
    const IdfDictionary d =
        IdfDictionary::Load(std::string(SOLWICK_FIXTURES) + "/e2e/idd72_objects.tsv");
    const std::vector<IdfObject> objects = ParseIdfObjects(
        "Version,7.2;\n"
        "SimulationControl, Yes, Yes, No, Yes, No; ! five fields\n"
        "simulationcontrol,Yes,Yes,No,Yes,No,Yes;\n"
        "Schedule:Compact,S,Any Number,Through: 12/31,For: AllDays,Until: 24:00,1;\n"
        "Coil:Heating:Eletric,C;\n");
    // Stops the test on a wrong count, since the checks below index up to objects[4].
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[1].fields.size(), 5u);
    EXPECT_EQ(d.Check(objects[0]), "");
    EXPECT_EQ(d.Check(objects[1]), "");
    // The type is found despite its lower case, and the message repeats it as written; the type
    // itself is not counted among the 6 fields.
    EXPECT_EQ(d.Check(objects[2]), "simulationcontrol has 6 fields; the dictionary allows 5");
    EXPECT_EQ(d.Check(objects[3]), "");
    EXPECT_EQ(d.Check(objects[4]), "unknown object type Coil:Heating:Eletric");
    // An object without its closing semicolon is still returned, with this marker as its type.
    EXPECT_EQ(ParseIdfObjects("Version,7.2").back().type, "(unterminated)");
}

}  // namespace
