/*
 * Feeds small projects through the conversion to IDF text and compares the lines written, and the
 * lists of what was left out, missing, repeated or not written, with exact expectations.
 * ConvertFixture and ConvertText load a document, prune its empty deletable fields and convert it
 * in memory; the tests about files on disk call ConvertHvacXmlToIdf on a path in a temporary
 * directory. F and Z build the expected lines, while helpers such as Zoned, ZoneNode and
 * CurvesProject build the XML. The dictionary is passed by pointer and may be null, in which case
 * fields keep the order of the project. The message language outlives the test that sets it, so
 * many tests select it before they compare wording.
 */
#include "launcher/idf_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/idd.h"
#include "launcher_test_util.h"
#include "platform/xml/xml.h"
#include "support/idf_checker.h"

namespace {

using namespace launcher_test;
using platform::xml::XmlDocument;
using solwick::ConversionError;
using solwick::ConversionResult;
using Lines = std::vector<std::string>;

// A field line: three blanks, the value, the separator, 25 blanks, "!", the
// field name. Z: the zone-expanded form with 22 blanks.
std::string F(const std::string& v, char sep, const std::string& name) {
    // The blanks are fixed in number and do not pad to a column, so "!" moves with the value:
    // F("x", ';', "A") has it at offset 3 + 1 + 1 + 25 = 30, and a value of two characters has it
    // at 31.
    return "   " + v + sep + std::string(25, ' ') + "!" + name;
}
// Kept apart from F because the two widths meet within one object: a unit's own fields are
// expanded for a zone and take 22 blanks, while the surfaces it takes from a surface group keep
// 25. An expectation with the wrong helper fails by three blanks.
std::string Z(const std::string& v, char sep, const std::string& name) {
    return "   " + v + sep + std::string(22, ' ') + "!" + name;
}

// Pruning changes the loaded document and has to come before the conversion; otherwise the empty
// fields at the end of an object would still be there to be written. The default null dictionary
// leaves the fields in the project's order.
ConversionResult ConvertFixture(const std::string& name, const solwick::Idd* idd = nullptr) {
    auto doc = XmlDocument::LoadFile(Fixture(name));
    solwick::PruneEmptyDeletableFields(doc);
    return solwick::ConvertProjectDocument(doc, idd);
}

// Parsed at the first call and kept until the program ends, so the address of the result can be
// handed to the conversion by many tests without loading the file again.
const solwick::Idd& Shipped() {
    static const solwick::Idd idd =
        solwick::Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    return idd;
}

// The same two steps as ConvertFixture, for XML written out in the test. The helpers that build
// such XML insert their values without escaping, so a value with "<" or "&" has to be escaped by
// its caller.
ConversionResult ConvertText(const std::string& xml, const solwick::Idd* idd = nullptr) {
    auto doc = XmlDocument::LoadString(xml);
    solwick::PruneEmptyDeletableFields(doc);
    return solwick::ConvertProjectDocument(doc, idd);
}

using FieldValues = std::vector<std::pair<std::string, std::string>>;

// The required values IDF File lists as missing for one component of engine
// type `type` named `name` with `fields` after its name.
Lines MissingOfOne(const std::string& type, const std::string& name, const FieldValues& fields) {
    // The UnitType on the name field says which engine object the fields from there on belong to.
    // The component has no zone group, so its object is written once and listed under the plain
    // `name`.
    std::string xml = "<EnergyPlusRoot><Components><Component Type=\"TUnit\" IdfType=\"" + type +
                      "\"><Field Name=\"Name\" UnitType=\"" + type + "\">" + name + "</Field>";
    for (const auto& [field, value] : fields)
        xml += "<Field Name=\"" + field + "\">" + value + "</Field>";
    // The shipped dictionary is passed because the list of missing values depends on it. The other
    // results of the conversion are dropped here.
    return ConvertText(xml + "</Component></Components></EnergyPlusRoot>", &Shipped()).missing;
}

// The value IDF File writes for `field` of one component of class `cls`
// and engine type `type` that stores `stored` there ("" and a failure when
// it writes no such field).
std::string WrittenOfOne(const std::string& cls, const std::string& type, const std::string& field,
                         const std::string& stored, const solwick::Idd& idd) {
    // When the field under test is the name itself, the stored value takes the name's place and no
    // second field is added. Otherwise the object is called "X", and the tested field is the
    // second and last one stored.
    const std::string name = field == "Name" ? stored : "X";
    std::string fields = "<Field Name=\"Name\" UnitType=\"" + type + "\">" + name + "</Field>";
    if (field != "Name") fields += "<Field Name=\"" + field + "\">" + stored + "</Field>";
    const ConversionResult result =
        ConvertText("<EnergyPlusRoot><Components><Component Type=\"" + cls + "\" IdfType=\"" +
                        type + "\" BelongedGroup=\"N\"><Left>0</Left><Top>0</Top><LR>1</LR>" +
                        fields + "</Component></Components></EnergyPlusRoot>",
                    &idd);
    // The "!" in front makes the match cover the whole field name: "!Loop Flow Rate" does not
    // match a line ending in "!Minimum Loop Flow Rate". The size test comes first because the
    // subtraction is unsigned. The value runs from offset 3 to the first separator: in "
    // autosize," that is at 11, which gives 11 - 3 = 8 characters.
    const std::string end = "!" + field;
    for (const std::string& line : result.lines)
        if (line.size() > end.size() &&
            line.compare(line.size() - end.size(), end.size(), end) == 0)
            return line.substr(3, line.find_first_of(",;") - 3);
    // ADD_FAILURE records the failure and carries on, which a function with a return value needs:
    // the ASSERT macros leave by a plain return and would not compile here.
    ADD_FAILURE() << type << " has no line of " << field;
    return {};
}

class ConversionTest : public TempDirTest {};

// The project is copied to the temporary directory first because the conversion writes its results
// next to its input, under the project's name with ".idf" and "XXX" added.
TEST_F(ConversionTest, WorkedExampleIsWrittenOncePerZoneByteForByte) {
    std::string project = Path("Office.xml");
    fs::copy_file(Fixture("worked_example.xml"), project);
    auto result = solwick::ConvertHvacXmlToIdf(project, nullptr);
    EXPECT_TRUE(result.leftOut.empty());
    // Read back as raw bytes, which pins the CR LF line ends and the 22 blanks of the zone form.
    // The objects follow each other zone by zone, and each one closes with its own semicolon.
    EXPECT_EQ(Slurp(project + ".idf"),
              "T,\r\n"
              "   Z1_Fan,                      !Name\r\n"
              "   Z1_In;                      !Inlet\r\n"
              "T,\r\n"
              "   Z2_Fan,                      !Name\r\n"
              "   Z2_In;                      !Inlet\r\n");
    // The pruned copy stays beside the project; nothing else is written.
    EXPECT_TRUE(fs::exists(project + "XXX"));
    EXPECT_FALSE(fs::exists(Path("Office.xml.Idf")));
}

TEST_F(ConversionTest, ExpandFlagsFormEachZonesValues) {
    auto result = ConvertFixture("zone_groups.xml");
    // The surface group, which only the radiant unit takes in place, is not
    // written where it stands.
    Lines expected;
    // One object for each zone of the group, in the order A, B, C. Every line is of the zone form,
    // including those whose value is the same in all three zones.
    for (std::string zone : {"A", "B", "C"}) {
        // Two pieces for three zones: A and B take one each and C gets an empty value. Its line is
        // still written, since a field of an IDF object is known by its position.
        std::string piece = zone == "A" ? "p1" : zone == "B" ? "p2" : "";
        std::string own = zone == "A" ? "x1" : zone == "B" ? "x2" : "x3";
        Lines object = {"Test:Flags,",        Z(zone + "_Unit", ',', "Name"),
                        Z(zone, ',', "Zone"), Z(piece, ',', "Pieces"),
                        Z(own, ',', "Own"),   Z("", ',', "Empty"),
                        Z("v", ',', "Plain"), Z("odd", ';', "Odd")};
        expected.insert(expected.end(), object.begin(), object.end());
    }
    // The surface lines come after the unit's own name and in the 25-blank form. Surface 2 has no
    // line, so the third surface directly follows the first and keeps its number in the comment.
    // Without surfaces to take, the name is the last field and carries the semicolon.
    Lines rest = {// Z1 takes SG1's surfaces inline (non-empty ones, 25-blank lines);
                  // SGX names no group, so Z2's object ends at its name.
                  "Test:Radiant,", Z("Z1_Rad", ',', "Name"), F("Floor1", ',', "Surface 1 Name"),
                  F("0.6", ',', "Flow Fraction for Surface 1"), F("Ceil1", ',', "Surface 3 Name"),
                  F("0.4", ';', "Flow Fraction for Surface 3"), "Test:Radiant,",
                  Z("Z2_Rad", ';', "Name"),
                  // "N": written once with the texts as they are.
                  "Test:Plain,", F("\u98ce\u673a", ',', "Name"), F("x", ';', "Zone"),
                  // Two objects from one element.
                  "Test:One,", F("a", ';', "A"), "Test:Two,", F("b", ',', "B"), F("c", ';', "C")};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(result.lines, expected);
    // An object whose zone group is not known is not written. It is reported with its type, its
    // name and the group it asked for, so its loss can be seen.
    EXPECT_EQ(result.leftOut, Lines({"Test:Lost \"L1\" (zone group \"G9\")"}));
}

TEST_F(ConversionTest, ListMembersExpandIntoTheirZonesAndEveryObjectEnds) {
    // Converted without a dictionary. When a member is dropped, the semicolon has to move to
    // whatever is then last: "BL2" loses its second branch and closes at "B1". A list with no
    // value at all still closes, by a line holding just the semicolon. One splitter outlet of a
    // zone group becomes three lines, A_Out to C_Out, that share the same field name in the
    // comment.
    auto result = ConvertFixture("lists.xml");
    Lines expected = {"BranchList,",
                      F("BL", ',', "Name"),
                      F("B1", ',', "Branch 1 Name"),
                      F("B3", ';', "Branch 3 Name"),
                      "BranchList,",
                      F("BL2", ',', "Name"),
                      F("B1", ';', "Branch 1 Name"),
                      "OutdoorAir:NodeList,",
                      "   ;",
                      "AirLoopHVAC:ZoneSplitter,",
                      F("SPL", ',', "Name"),
                      F("SPL_In", ',', "Inlet Node Name"),
                      F("A_Out", ',', "Outlet 1 Node Name"),
                      F("B_Out", ',', "Outlet 1 Node Name"),
                      F("C_Out", ',', "Outlet 1 Node Name"),
                      F("Plain", ';', "Outlet 2 Node Name"),
                      "AirLoopHVAC:ZoneMixer,",
                      F("MIX", ',', "Name"),
                      F("MIX_Out", ',', "Outlet Node Name"),
                      F("In1", ',', "Inlet 1 Node Name"),
                      "   ,                         !Inlet 2 Node Name",
                      "   ;"};
    EXPECT_EQ(result.lines, expected);
    // The two dropped members are told apart by the group in brackets: the first had an empty
    // entry in its list of groups, the second named "G9".
    EXPECT_EQ(result.leftOut, Lines({"BranchList \"BL\": member \"B2\" (zone group \"\")",
                                     "BranchList \"BL2\": member \"B2\" (zone group \"G9\")"}));
}

TEST_F(ConversionTest, EmptyDeletableFieldsGoOnlyAtTheEndOfTheirObject) {
    std::string project = Path("P.xml");
    fs::copy_file(Fixture("pruning.xml"), project);
    auto result = solwick::ConvertHvacXmlToIdf(project, nullptr);
    EXPECT_EQ(result.lines,
              Lines({"Test:Prune,", F("P1", ',', "Name"), F("", ',', "Middle"),
                     F("100", ';', "Capacity"), "Test:SegA,", F("P2", ';', "Name"), "Test:SegB,",
                     F("", ',', "B"), F("c", ',', "C"), F("d", ';', "D")}));
    // The pruned copy lacks exactly the dropped Fields (DeleteIfNull of any value).
    auto pruned = XmlDocument::LoadFile(project + "XXX");
    // Walks the pruned copy from the root through the groups and objects and collects the field
    // names in document order. One flat list shows both that the right fields are gone and that
    // the others kept their order.
    std::vector<std::string> names;
    for (auto group : pruned.Root().Children())
        for (auto object : group.Children())
            for (auto field : object.FindChildren("Field"))
                names.push_back(field.Attribute("Name"));
    EXPECT_EQ(names, Lines({"Name", "Middle", "Capacity", "Name", "B", "C", "D"}));
}

TEST_F(ConversionTest, OutputIsInTheSystemCodePage) {
    std::string project = Path("P.xml");
    fs::copy_file(Fixture("zone_groups.xml"), project);
    solwick::ConvertHvacXmlToIdf(project, nullptr);
    std::string idf = Slurp(project + ".idf");
    // The two Chinese characters take two bytes each in GBK, four in all; UTF-8 would need six.
    // The three blanks and the comma around them tie the match to a whole value.
    EXPECT_NE(idf.find("   \xB7\xE7\xBB\xFA,"), std::string::npos);  // GBK of the fan's name
}

// An empty `chinese` leaves the case out of the Chinese run. `message` is the English text and is
// filled in every case below.
struct FailureCase {
    const char* what;
    const char* body;  // inside EnergyPlusRoot
    std::string message;
    std::string chinese = {};  // where the Chinese build is checked too
};

TEST_F(ConversionTest, UnconvertibleProjectsStopWithTheirMessageAndWriteNothing) {
    // The schedule cases mark the limits of the one comma that a compact schedule's line may hold:
    // a second comma, a blank in place of the value after it, or a comma in the name still stops
    // the conversion. The zone name with "!" shows that the value is checked as expanded, "Z!1_F",
    // although the stored "F" is harmless. The reference &#10; arrives as a real line break, which
    // would otherwise start a new line in the IDF text.
    const FailureCase cases[] = {
        {"no IdfType",
         "<Curves><Object Type=\"TCurve_Linear\"><Field Name=\"Name\">C1</Field>"
         "</Object></Curves>",
         "The object \"C1\" (TCurve_Linear) of the HVAC file has no IDF object type: save the "
         "project again in Plenarium."},
        {"zone node without group",
         "<Components><Component Type=\"TControlledZoneEquipConfiguration\" IdfType=\"Z\">"
         "<Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>A</ZoneNames>"
         "<Field Name=\"Name\">ZG</Field></Component></Components>",
         "The zone node \"ZG\" of the HVAC file has no zone group: save the project in "
         "Plenarium with Save.",
         "HVAC文件中的温区节点\"ZG\"没有温区组，请在Plenarium中用“保存”保存项目。"},
        {"zone node without zone list",
         "<Components><Component Type=\"TControlledZoneEquipConfiguration\" BelongedGroup=\"G\">"
         "<Left>0</Left><Top>0</Top><LR>1</LR></Component></Components>",
         "The zone node \"\" of the HVAC file has no zone list.",
         "HVAC文件中的温区节点\"\"没有温区列表。"},
        {"list entries missing",
         "<Components><Connector Type=\"TMixer\" IdfType=\"Connector:Mixer\" BelongedGroup=\"N\">"
         "<Field Name=\"Name\">M</Field><Field Name=\"Outlet\">O</Field>"
         "<Field Name=\"Inlet 1\">I1</Field><Field Name=\"Inlet 2\">I2</Field>"
         "</Connector></Components>",
         "The list \"M\" (TMixer) of the HVAC file has fewer zone-group entries than members: "
         "save the project in Plenarium with Save.",
         "HVAC文件中的列表\"M\"（TMixer）的温区组条目少于成员，请在Plenarium中用“保存”保存项目。"},
        {"comma in a value",
         "<Curves><Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\">"
         "<Field Name=\"Name\" UnitType=\"Curve:Linear\">C1</Field>"
         "<Field Name=\"Coefficient1 Constant\">1,Curve:Linear</Field></Object></Curves>",
         "The value \"1,Curve:Linear\" of the field Coefficient1 Constant of Curve:Linear \"C1\" "
         "holds a character an IDF value cannot hold (\",\", \";\", \"!\" or a line break)."},
        {"two commas in a compact schedule's line",
         "<Schedules><Object Type=\"TSchedule_Compact\" IdfType=\"Schedule:Compact\">"
         "<Field Name=\"Name\" UnitType=\"Schedule:Compact\">ON</Field>"
         "<Field Name=\"Field 3\">Until: 24:00,1,2</Field></Object></Schedules>",
         "The value \"Until: 24:00,1,2\" of the field Field 3 of Schedule:Compact \"ON\" holds a "
         "character an IDF value cannot hold (\",\", \";\", \"!\" or a line break)."},
        {"a compact schedule's line without its value",
         "<Schedules><Object Type=\"TSchedule_Compact\" IdfType=\"Schedule:Compact\">"
         "<Field Name=\"Name\" UnitType=\"Schedule:Compact\">ON</Field>"
         "<Field Name=\"Field 3\">Until: 24:00, </Field></Object></Schedules>",
         "The value \"Until: 24:00, \" of the field Field 3 of Schedule:Compact \"ON\" holds a "
         "character an IDF value cannot hold (\",\", \";\", \"!\" or a line break)."},
        {"a comma in a compact schedule's name",
         "<Schedules><Object Type=\"TSchedule_Compact\" IdfType=\"Schedule:Compact\">"
         "<Field Name=\"Name\" UnitType=\"Schedule:Compact\">ON,OFF</Field></Object></Schedules>",
         "The value \"ON,OFF\" of the field Name of Schedule:Compact \"ON,OFF\" holds a character "
         "an IDF value cannot hold (\",\", \";\", \"!\" or a line break)."},
        {"a bad object type of a later object",
         "<Curves><Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\">"
         "<Field Name=\"Name\" UnitType=\"Curve:Linear\">C1</Field>"
         "<Field Name=\"X\" UnitType=\"Curve;Quadratic\">1</Field></Object></Curves>",
         "The object type \"Curve;Quadratic\" of the class TCurve_Linear is not a valid IDF "
         "object type."},
        {"semicolon in a name",
         "<Curves><Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\">"
         "<Field Name=\"Name\" UnitType=\"Curve:Linear\">C1;</Field></Object></Curves>",
         "The value \"C1;\" of the field Name of Curve:Linear \"C1;\" holds a character an IDF "
         "value cannot hold (\",\", \";\", \"!\" or a line break)."},
        {"line break in a value",
         "<Curves><Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\">"
         "<Field Name=\"Name\" UnitType=\"Curve:Linear\">C1</Field>"
         "<Field Name=\"X\">1&#10;Fan:OnOff</Field></Object></Curves>",
         "The value \"1\nFan:OnOff\" of the field X of Curve:Linear \"C1\" holds a character an "
         "IDF value cannot hold (\",\", \";\", \"!\" or a line break)."},
        {"a character outside the code page",
         "<Curves><Object Type=\"TCurve_Linear\" IdfType=\"Curve:Linear\">"
         "<Field Name=\"Name\" UnitType=\"Curve:Linear\">C&#x1F600;</Field></Object></Curves>",
         "The text \"   C\xF0\x9F\x98\x80;                         !Name\" holds characters the "
         "IDF file cannot hold."},
        {"\"!\" in a zone name",
         "<Components><Component Type=\"TControlledZoneEquipConfiguration\" BelongedGroup=\"G\">"
         "<Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>Z!1</ZoneNames></Component>"
         "<Component Type=\"TFan\" IdfType=\"Fan:OnOff\" BelongedGroup=\"G\">"
         "<Field Name=\"Name\" UnitType=\"Fan:OnOff\" ExpandFlag=\"1\">F</Field></Component>"
         "</Components>",
         "The value \"Z!1_F\" of the field Name of Fan:OnOff \"F\" holds a character an IDF value "
         "cannot hold (\",\", \";\", \"!\" or a line break)."},
    };
    for (const auto& c : cases) {
        // Both languages run on the same project, since the refusal has to be the same and the
        // wording alone differs. A failure is labelled with the case's `what`.
        for (const char* language : {solwick::kEnglish, solwick::kChinese}) {
            const std::string& message = language == solwick::kEnglish ? c.message : c.chinese;
            if (message.empty()) continue;
            solwick::InitLanguage(language);
            std::string project = Path(std::string("P.xml"));
            // The bodies hold ASCII characters alone, with anything else written as a character
            // reference, so their bytes are right for the encoding that the header declares.
            Put(project,
                std::string("<?xml version=\"1.0\" encoding=\"GB2312\"?><EnergyPlusRoot>") +
                    c.body + "</EnergyPlusRoot>");
            // Stands for the result of an earlier conversion. It has to survive the failure
            // unchanged, which would not hold if the output were opened for writing before the
            // whole project had been converted.
            Put(project + ".idf", "old");
            try {
                solwick::ConvertHvacXmlToIdf(project, nullptr);
                ADD_FAILURE() << c.what << ": no error";
            } catch (const ConversionError& e) {
                // One side is a std::string, so the texts are compared and not the addresses.
                EXPECT_EQ(e.what(), message) << c.what;
            }
            EXPECT_EQ(Slurp(project + ".idf"), "old") << c.what;
        }
    }
    // The language stays set after the test ends. Without this line the Chinese messages of the
    // last round would reach later tests that compare English text.
    solwick::InitLanguage(solwick::kEnglish);
}

TEST_F(ConversionTest, AFileOfAnotherKindIsRefused) {
    // Well-formed XML whose root is not a project's: no input reported as
    // converted.
    std::string project = Path("P.xml");
    // The document parses without an error, so the refusal has to come from looking at the root
    // element and not from the XML reader.
    Put(project, "<?xml version=\"1.0\"?><Root><solution>S</solution></Root>");
    try {
        solwick::ConvertHvacXmlToIdf(project, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        // Wrapped in a std::string because comparing what() with a literal would compare two
        // pointers.
        EXPECT_EQ(std::string(e.what()),
                  "The HVAC file is not a Plenarium project: its root element is \"Root\", not "
                  "\"EnergyPlusRoot\".");
    }
    EXPECT_FALSE(fs::exists(project + ".idf"));
}

TEST_F(ConversionTest, CompactScheduleLinesCarryTheirTwoFields) {
    // The editor stores "Until: hh:mm,value" as one line: written as it is,
    // the engine reads it as its two fields.
    auto result = ConvertText(
        "<EnergyPlusRoot><Schedules><Object Type=\"TSchedule_Compact\" "
        "IdfType=\"Schedule:Compact\">"
        "<Field Name=\"Name\" UnitType=\"Schedule:Compact\">ON</Field>"
        "<Field Name=\"Schedule Type Limits Name\">Fraction</Field>"
        "<Field Name=\"Field 1\">Through: 12/31</Field>"
        "<Field Name=\"Field 2\">For: AllDays</Field>"
        "<Field Name=\"Field 3\">Until: 24:00,1</Field>"
        "</Object></Schedules></EnergyPlusRoot>",
        &Shipped());
    // The comma passes here although a comma in other values stops the conversion. The stored line
    // stays one line with a single separator at its end, so five stored fields give five lines
    // after the type, while the engine counts six values.
    EXPECT_EQ(
        result.lines,
        Lines({"Schedule:Compact,", F("ON", ',', "Name"),
               F("Fraction", ',', "Schedule Type Limits Name"), F("Through: 12/31", ',', "Field 1"),
               F("For: AllDays", ',', "Field 2"), F("Until: 24:00,1", ';', "Field 3")}));
}

TEST_F(ConversionTest, ListsPlaceTheirFixedFieldsByTheDictionary) {
    // A return plenum's first inlet goes under "Inlet 1 Node Name", after the
    // induced-air field the editor does not fill; a splitter's fields line
    // up already.
    const std::string body =
        "<EnergyPlusRoot><Components>"
        "<Connector Type=\"TZoneReturnPlenum\" IdfType=\"AirLoopHVAC:ReturnPlenum\" "
        "BelongedGroup=\"N,N\">"
        "<Field Name=\"Name\" UnitType=\"AirLoopHVAC:ReturnPlenum\">RP</Field>"
        "<Field Name=\"Zone Name\">PLENUM-1</Field>"
        "<Field Name=\"Zone Node Name\">PLENUM-1 Node</Field>"
        "<Field Name=\"Outlet Node Name\">RP Out</Field>"
        "<Field Name=\"Inlet 1 Node Name\">In1</Field>"
        "<Field Name=\"Inlet 2 Node Name\">In2</Field></Connector>"
        "<Connector Type=\"TZoneSplitter\" IdfType=\"AirLoopHVAC:ZoneSplitter\" "
        "BelongedGroup=\"N\">"
        "<Field Name=\"Name\" UnitType=\"AirLoopHVAC:ZoneSplitter\">SP</Field>"
        "<Field Name=\"Inlet Node Name\">SP In</Field>"
        "<Field Name=\"Outlet 1 Node Name\">Out1</Field></Connector>"
        "</Components></EnergyPlusRoot>";
    // Expected to come out as stored, because its names already stand in the dictionary's order.
    // Kept as a list of its own so that it can be appended after the plenum's lines.
    const Lines splitter = {"AirLoopHVAC:ZoneSplitter,", F("SP", ',', "Name"),
                            F("SP In", ',', "Inlet Node Name"),
                            F("Out1", ';', "Outlet 1 Node Name")};
    // The stored plenum has six fields and the written one seven. The empty induced-air line is
    // put in between, because without it "In1" would be read as the induced-air outlet and "In2"
    // as the first inlet.
    Lines expected = {"AirLoopHVAC:ReturnPlenum,",
                      F("RP", ',', "Name"),
                      F("PLENUM-1", ',', "Zone Name"),
                      F("PLENUM-1 Node", ',', "Zone Node Name"),
                      F("RP Out", ',', "Outlet Node Name"),
                      F("", ',', "Induced Air Outlet Node or NodeList Name"),
                      F("In1", ',', "Inlet 1 Node Name"),
                      F("In2", ';', "Inlet 2 Node Name")};
    expected.insert(expected.end(), splitter.begin(), splitter.end());
    // With the dictionary the first inlet stands at index 6. Without one nothing is put in, so the
    // last check finds it at index 5, after the type line and four fields.
    EXPECT_EQ(ConvertText(body, &Shipped()).lines, expected);
    // Without a dictionary, in the editor's order.
    EXPECT_EQ(ConvertText(body).lines[5], F("In1", ',', "Inlet 1 Node Name"));
}

TEST_F(ConversionTest, ASurfaceGroupWithoutANameHidesNoLaterGroup) {
    // The first group has an empty name and the unit asks for "SG2". The search has to go on past
    // the nameless group; stopping there would leave the unit without its surface, or give it
    // "S0".
    auto result = ConvertText(
        "<EnergyPlusRoot><SurfaceGroups>"
        "<Object Type=\"TRadiantSystemSurfaceGroup\" IdfType=\"Test:Group\">"
        "<Field Name=\"Name\" UnitType=\"Test:Group\"></Field>"
        "<Field Name=\"Surface 1 Name\">S0</Field></Object>"
        "<Object Type=\"TRadiantSystemSurfaceGroup\" IdfType=\"Test:Group\">"
        "<Field Name=\"Name\" UnitType=\"Test:Group\">SG2</Field>"
        "<Field Name=\"Surface 1 Name\">Floor2</Field></Object></SurfaceGroups>"
        "<Components><Component Type=\"TControlledZoneEquipConfiguration\" BelongedGroup=\"G\">"
        "<Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>Z1</ZoneNames></Component>"
        "<Component Type=\"TRadiant\" IdfType=\"Test:Radiant\" BelongedGroup=\"G\">"
        "<Field Name=\"Name\" UnitType=\"Test:Radiant\" ExpandFlag=\"1\">Rad</Field>"
        "<Field Name=\"Surface Group\" ExpandFlag=\"4\">SG2</Field></Component>"
        "</Components></EnergyPlusRoot>");
    const Lines radiant = {"Test:Radiant,", Z("Z1_Rad", ',', "Name"),
                           F("Floor2", ';', "Surface 1 Name")};
    // The size is checked before an iterator is moved back by three from the end. Only the tail is
    // compared, so whatever is written ahead of the radiant unit does not matter to this test.
    ASSERT_GE(result.lines.size(), radiant.size());
    EXPECT_EQ(Lines(result.lines.end() - 3, result.lines.end()), radiant);
}

// A zone node of group `group` with `zones` and its first two Fields.
std::string ZoneNode(const std::string& group, const std::string& zones, const std::string& inlet) {
    // The zone name field stores the name of the group, but it is flagged to be replaced by the
    // zone: for group "G" with the zone "Z1" the line written reads "Z1". The inlet has the other
    // flag, which puts the zone in front, so "Inlets" becomes "Z1_Inlets". `zones` may hold
    // several names with commas between them.
    return "<Component Type=\"TControlledZoneEquipConfiguration\" "
           "IdfType=\"ZoneHVAC:EquipmentConnections\" BelongedGroup=\"" +
           group + "\"><Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>" + zones +
           "</ZoneNames><Field Name=\"Zone Name\" UnitType=\"ZoneHVAC:EquipmentConnections\" "
           "ExpandFlag=\"2\">" +
           group +
           "</Field><Field Name=\"Zone Air Inlet Node or NodeList Name\" ExpandFlag=\"1\">" +
           inlet + "</Field></Component>";
}

// The project of the node list "Inlets" (its node "In") of the groups
// `belonged` and of `zoneNodes`.
std::string InletsProject(const std::string& belonged, const std::string& zoneNodes) {
    // `belonged` may name more than one group, with commas between them. Both the list's name and
    // its node are flagged to take the zone in front, so for a zone "A1" they become "A1_Inlets"
    // and "A1_In", in step with what ZoneNode writes for the same stored name.
    return "<EnergyPlusRoot><NodeLists><Object Type=\"TNodeList\" IdfType=\"NodeList\" "
           "BelongedGroup=\"" +
           belonged +
           "\"><Field Name=\"Name\" UnitType=\"NodeList\" ExpandFlag=\"1\">Inlets</Field>"
           "<Field Name=\"Node 1 Name\" ExpandFlag=\"1\">In</Field></Object></NodeLists>"
           "<Components>" +
           zoneNodes + "</Components></EnergyPlusRoot>";
}

TEST_F(ConversionTest, SurfaceGroupsAreWrittenOnlyWhereAValueNamesThem) {
    // Builds one surface group with a single surface. Each call uses another surface, so an
    // expected line shows which group it came from.
    auto group = [](const std::string& name, const std::string& surface) {
        return "<Object Type=\"TRadiantSystemSurfaceGroup\" IdfType=\"Test:Group\">"
               "<Field Name=\"Name\" UnitType=\"Test:Group\">" +
               name + "</Field><Field Name=\"Surface 1 Name\">" + surface + "</Field></Object>";
    };
    // SG1 is taken in place, SG2 named (the engine's names ignore letter
    // case), SG3 named by nothing.
    auto result = ConvertText(
        "<EnergyPlusRoot><SurfaceGroups>" + group("SG1", "Wall") + group("SG2", "Floor") +
        group("SG3", "Roof") + "</SurfaceGroups><Components>" + ZoneNode("G", "Z1", "") +
        "<Component Type=\"TBaseboard\" IdfType=\"Test:Baseboard\" BelongedGroup=\"G\">"
        "<Field Name=\"Name\" UnitType=\"Test:Baseboard\" ExpandFlag=\"1\">BB</Field>"
        "<Field Name=\"Surface Group\" ExpandFlag=\"4\">SG1</Field></Component>"
        "<Component Type=\"TRadiant\" IdfType=\"Test:Floor\" BelongedGroup=\"G\">"
        "<Field Name=\"Name\" UnitType=\"Test:Floor\" ExpandFlag=\"1\">Rad</Field>"
        "<Field Name=\"Surface\" ExpandFlag=\"3\">sg2</Field></Component>"
        "</Components></EnergyPlusRoot>");
    // "SG1" shows up only as its surface "Wall" inside the baseboard, and "Roof" of "SG3" is
    // nowhere. "SG2" is written as an object of its own because the floor names it as "sg2", and
    // that value keeps the letter case it was typed in. The zone's empty inlet keeps its line with
    // the closing semicolon.
    EXPECT_EQ(result.lines,
              Lines({"Test:Group,", F("SG2", ',', "Name"), F("Floor", ';', "Surface 1 Name"),
                     "ZoneHVAC:EquipmentConnections,", Z("Z1", ',', "Zone Name"),
                     Z("", ';', "Zone Air Inlet Node or NodeList Name"), "Test:Baseboard,",
                     Z("Z1_BB", ',', "Name"), F("Wall", ';', "Surface 1 Name"), "Test:Floor,",
                     Z("Z1_Rad", ',', "Name"), Z("sg2", ';', "Surface")}));
}

TEST_F(ConversionTest, AZonesInletThatNothingElseNamesIsNotWritten) {
    // The default name of a zone no air link reaches, and a name two zones
    // share, are written blank; a node list's name the user typed stays,
    // also in another letter case (the engine's names ignore it).
    auto result = ConvertText(
        InletsProject("G2", ZoneNode("G1", "Z1", "ZoneGroup1_ZoneAirInletNodes") +
                                ZoneNode("G2", "Z2", "Inlets") + ZoneNode("G3", "Z3", "Shared") +
                                ZoneNode("G4", "Z4", "Shared") + ZoneNode("G5", "Z5", "INLETS")));
    // Collects just the inlet lines, in the order written. Each zone node here has one zone, so
    // the result has one entry for each, from Z1 to Z5, and can be compared by position.
    Lines inlets;
    for (const std::string& line : result.lines)
        if (line.find("!Zone Air Inlet Node") != std::string::npos) inlets.push_back(line);
    const std::string f = "Zone Air Inlet Node or NodeList Name";
    // Z1 names something that no node list has and becomes blank. Z2 names the list and keeps its
    // value with the zone in front. Z3 and Z4 share one name that no list has, so both become
    // blank. Z5 keeps its capitals, because the comparison ignores letter case but the written
    // value does not change.
    EXPECT_EQ(inlets, Lines({Z("", ';', f), Z("Z2_Inlets", ';', f), Z("", ';', f), Z("", ';', f),
                             Z("Z5_INLETS", ';', f)}));
}

TEST_F(ConversionTest, NodeListsClaimedByTwoGroupsAreWrittenForTheZonesOfEach) {
    auto result = ConvertText(
        InletsProject("A,B", ZoneNode("A", "A1,A2", "Inlets") + ZoneNode("B", "B1", "Inlets")));
    // Three zones with three lines for each list make nine, and the node lists come before the
    // zone nodes. The order follows the groups as the list names them: both zones of "A", then the
    // one of "B".
    Lines lists(result.lines.begin(), result.lines.begin() + 9);
    Lines expected;
    for (const std::string zone : {"A1", "A2", "B1"})
        for (const std::string& line : {std::string("NodeList,"), Z(zone + "_Inlets", ',', "Name"),
                                        Z(zone + "_In", ';', "Node 1 Name")})
            expected.push_back(line);
    EXPECT_EQ(lists, expected);
    // A list claimed by two groups is reported as shared, by its stored name, and is not counted
    // as left out: the lists of all three zones were written.
    EXPECT_EQ(result.shared, Lines({"NodeList \"Inlets\": zone groups \"A\", \"B\""}));
    EXPECT_EQ(result.leftOut, Lines{});
}

TEST_F(ConversionTest, ANodeOfAnOutdoorAirNodeLeavesTheOutdoorAirNodeLists) {
    // The engine stops on a node named by an OutdoorAir:Node and found in an
    // OutdoorAir:NodeList, directly or through a NodeList the list names.
    auto outdoor = [](const std::string& name) {
        // One outdoor air node with a height. The height is there so that a node taken out of the
        // lists can still be seen to keep its own object complete.
        return "<Object Type=\"TOutsideAirNode\" BelongedGroup=\"N\" IdfType=\"OutdoorAir:Node\">"
               "<Field Name=\"Name\" UnitType=\"OutdoorAir:Node\" ExpandFlag=\"1\">" +
               name + "</Field><Field Name=\"Height Above Ground\">10</Field></Object>";
    };
    // The project is kept in two halves, and the outdoor air nodes of a case are put between them.
    // The node list itself is the same in every case, which lets the loop check its five lines
    // with one fixed expectation.
    const std::string project =
        "<EnergyPlusRoot><NodeLists><Object Type=\"TNodeList\" IdfType=\"NodeList\" "
        "BelongedGroup=\"N\"><Field Name=\"Name\" UnitType=\"NodeList\">Inlets</Field>"
        "<Field Name=\"Node 1 Name\">N1</Field><Field Name=\"Node 2 Name\">N2</Field>"
        "<Field Name=\"Node 3 Name\">N3</Field></Object></NodeLists><OutsideAirNodes>";
    const std::string lists =
        "</OutsideAirNodes><OutsideAirInletNodeLists><Object Type=\"TOutsideAirInletNodeList\" "
        "BelongedGroup=\"N,N\" IdfType=\"OutdoorAir:NodeList\">"
        "<Field Name=\"Node or NodeList Name 1\" UnitType=\"OutdoorAir:NodeList\">Inlets</Field>"
        "<Field Name=\"Node or NodeList Name 2\">N4</Field></Object>"
        "</OutsideAirInletNodeLists></EnergyPlusRoot>";
    // The number is added by the expectations because the members are numbered anew after one is
    // dropped or a list is opened up.
    const std::string m = "Node or NodeList Name ";
    // With "n2" declared, the list can no longer name "Inlets", since that would bring N2 in. It
    // names the remaining members N1 and N3 instead, and N4 moves from place 2 to 3. With "N4"
    // declared the direct entry goes and "Inlets" can stay as a name. With all four declared no
    // member is left, and the list is not written.
    const struct {
        std::vector<std::string> outdoorNodes;
        Lines list;  // the OutdoorAir:NodeList as written; empty: none
    } cases[] = {
        {{"Other"}, {"OutdoorAir:NodeList,", F("Inlets", ',', m + "1"), F("N4", ';', m + "2")}},
        {{"n2"},
         {"OutdoorAir:NodeList,", F("N1", ',', m + "1"), F("N3", ',', m + "2"),
          F("N4", ';', m + "3")}},
        {{"N4"}, {"OutdoorAir:NodeList,", F("Inlets", ';', m + "1")}},
        {{"N1", "N2", "N3", "N4"}, {}},
    };
    for (const auto& c : cases) {
        std::string nodes;
        for (const std::string& n : c.outdoorNodes) nodes += outdoor(n);
        const Lines lines = ConvertText(project + nodes + lists).lines;
        // When the list is not written, find returns the end and the range is empty, which equals
        // the empty expectation of the last case. The range runs to the end of the output, so the
        // list has to be the last object written.
        auto at = std::find(lines.begin(), lines.end(), "OutdoorAir:NodeList,");
        EXPECT_EQ(Lines(at, lines.end()), c.list) << c.outdoorNodes.front();
        // The NodeList and every OutdoorAir:Node with its height stay.
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
                  Lines({"NodeList,", F("Inlets", ',', "Name"), F("N1", ',', "Node 1 Name"),
                         F("N2", ',', "Node 2 Name"), F("N3", ';', "Node 3 Name")}));
        // std::count returns a signed number; the cast keeps the comparison from mixing signed and
        // unsigned values.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "OutdoorAir:Node,"),
                  static_cast<std::ptrdiff_t>(c.outdoorNodes.size()));
    }
}

TEST_F(ConversionTest, UndeclaredCondenserAirInletsAreDeclaredOutdoorAirNodesOnce) {
    // The engine stops on a DX coil's condenser air inlet, an outdoor pipe's
    // ambient node, or a water heater's outdoor ambient node that no
    // OutdoorAir:Node or OutdoorAir:NodeList declares; a blank one is
    // outdoors.

    // An element writing one object: its name, then fields named `field`.
    auto object = [](const std::string& type, const Lines& values, const std::string& group = "N",
                     const std::string& field = "Node") {
        // The first value becomes the name and the others become fields that all carry the name
        // `field`. That is enough for node lists, whose members are read by place, and for coils
        // and pipes, which pass the one field name the rule looks for.
        std::string xml = "<Component Type=\"TThing\" BelongedGroup=\"" + group + "\" IdfType=\"" +
                          type + "\"><Field Name=\"Name\" UnitType=\"" + type +
                          "\" ExpandFlag=\"1\">" + values[0] + "</Field>";
        for (size_t k = 1; k < values.size(); ++k)
            xml += "<Field Name=\"" + field + "\" ExpandFlag=\"1\">" + values[k] + "</Field>";
        return xml + "</Component>";
    };
    // A coil always called "C" with nothing but its condenser inlet filled in. Type and group have
    // defaults, so that a case spells out just what it is about.
    auto coil = [&](const std::string& inlet,
                    const std::string& type = "Coil:Cooling:DX:SingleSpeed",
                    const std::string& group = "N") {
        return object(type, {"C", inlet}, group, "Condenser Air Inlet Node Name");
    };
    const std::string m = "Node or NodeList Name ";
    const std::string ambient = "Ambient Temperature Outdoor Air Node Name";
    // The declared names are compared without regard to letter case, and a node list counts when
    // an outdoor air node list names it: "Outs" declares "cond" in the fourth case, but in the
    // fifth nothing names "Outs" and the node is still appended. "Cond" and "COND" of two coils
    // give one entry, in the spelling met first. In the zone case "z2_cond" is declared already,
    // so "Z1_Cond" alone is added.
    const struct {
        std::string elements;  // the coils and pipes last
        Lines appended;
    } cases[] = {
        {coil("Cond"), {"OutdoorAir:NodeList,", F("Cond", ';', m + "1")}},
        {object("OutdoorAir:Node", {"COND"}) + coil("Cond"), {}},
        {object("OutdoorAir:NodeList", {"Other", "cond"}) + coil("Cond"), {}},
        {object("NodeList", {"Outs", "A", "cond"}) + object("OutdoorAir:NodeList", {"outs"}) +
             coil("Cond"),
         {}},
        {object("NodeList", {"Outs", "Cond"}) + coil("Cond"),
         {"OutdoorAir:NodeList,", F("Cond", ';', m + "1")}},
        {coil(""), {}},
        {coil("Cond", "Coil:Cooling:DX:TwoSpeed") + coil("COND", "Coil:Cooling:DX:MultiSpeed") +
             coil("Cond2", "CoilPerformance:DX:Cooling"),
         {"OutdoorAir:NodeList,", F("Cond", ',', m + "1"), F("Cond2", ';', m + "2")}},
        // Written for each zone of the group, with the zone lines' blanks.
        {object("OutdoorAir:Node", {"z2_cond"}) + coil("Cond", "Coil:Cooling:DX:SingleSpeed", "G"),
         {"OutdoorAir:NodeList,", F("Z1_Cond", ';', m + "1")}},
        // An outdoor pipe's ambient node, typed by hand, stops the engine alike.
        {object("Pipe:Outdoor", {"P", "Amb"}, "N", ambient),
         {"OutdoorAir:NodeList,", F("Amb", ';', m + "1")}},
        {object("OutdoorAir:Node", {"amb"}) + object("Pipe:Outdoor", {"P", "Amb"}, "N", ambient),
         {}},
        {coil("Cond") + object("Pipe:Outdoor", {"P", "Amb"}, "N", ambient),
         {"OutdoorAir:NodeList,", F("Cond", ',', m + "1"), F("Amb", ';', m + "2")}},
        // So does the outdoor node a water heater's or a chilled water
        // tank's ambient indicator names.
        {object("WaterHeater:Mixed", {"W", "Heater Outdoors"}, "N", ambient) +
             object("ThermalStorage:ChilledWater:Stratified", {"T", "Tank Outdoors"}, "N", ambient),
         {"OutdoorAir:NodeList,", F("Heater Outdoors", ',', m + "1"),
          F("Tank Outdoors", ';', m + "2")}},
    };
    for (const auto& c : cases) {
        const Lines lines =
            ConvertText(
                "<EnergyPlusRoot><Components>"
                "<Component Type=\"TControlledZoneEquipConfiguration\" BelongedGroup=\"G\">"
                "<Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>Z1,Z2</ZoneNames>"
                "</Component>" +
                c.elements + "</Components></EnergyPlusRoot>")
                .lines;
        // Searches from the back for the last line that names such a node. base() of a reverse
        // iterator points just after the element found, so the range compared below is exactly
        // what was appended. This needs the coils and pipes to be last in `elements`, since an
        // object written after them would be taken for appended text.
        auto last = std::find_if(lines.rbegin(), lines.rend(), [&](const std::string& l) {
            return l.find("!Condenser Air Inlet Node Name") != std::string::npos ||
                   l.find("!" + ambient) != std::string::npos;
        });
        // Without this check a case that wrote no such line would go on with rend(), whose base()
        // is the beginning, and compare the whole output.
        ASSERT_NE(last, lines.rend()) << c.elements;
        EXPECT_EQ(Lines(last.base(), lines.end()), c.appended) << c.elements;
    }
}

TEST_F(ConversionTest, ErrorsSpeakTheLanguageOfTheProgram) {
    solwick::InitLanguage(solwick::kChinese);
    try {
        ConvertText(
            "<EnergyPlusRoot><Curves><Object Type=\"TCurve_Linear\">"
            "<Field Name=\"Name\">C1</Field></Object></Curves></EnergyPlusRoot>");
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
        // The object's name and class appear in the message as the project stores them; the
        // sentence around them alone is in the program's language. The literals stand next to each
        // other and are joined by the compiler into one text.
        EXPECT_EQ(std::string(e.what()),
                  "HVAC文件中的对象\"C1\"（TCurve_"
                  "Linear）没有IDF对象类型，请在Plenarium中重新保存项目。");
    }
}

// A dictionary with one object of six fields, at least four of them written.
const char* kMiniIdd =
    "! a small dictionary\n"
    "\\group Test\n"
    "Boiler:Mini,\n"
    "    \\min-fields 4\n"
    "  A1 , \\field Name\n"
    "  A2 , \\field Fuel Type\n"
    "  N1 , \\field Nominal Capacity\n"
    "  A3 , \\field Inlet Node Name\n"
    "  A4 , \\field Outlet Node Name\n"
    "  N2 ; \\field Sizing Factor\n"
    "Lead Input;\n";

// A boiler of the small dictionary's type together with a zone node of group "G" for Z1 and Z2.
// With the default "N" the boiler is written once, with its texts as they are; with "G" it is
// written for each of the two zones.
std::string Zoned(const std::string& fields, const std::string& group = "N") {
    return "<EnergyPlusRoot><Components>"
           "<Component Type=\"TControlledZoneEquipConfiguration\" BelongedGroup=\"G\">"
           "<Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>Z1,Z2</ZoneNames></Component>"
           "<Component Type=\"TBoiler\" IdfType=\"Boiler:Mini\" BelongedGroup=\"" +
           group + "\">" + fields + "</Component></Components></EnergyPlusRoot>";
}

TEST(EngineFieldOrder, MisalignedFieldsGoUnderTheFieldsTheyName) {
    auto idd = solwick::Idd::Parse(kMiniIdd);
    // Capacity before fuel type, and an outlet node: written in the
    // dictionary's order with an empty inlet node between.
    auto result = ConvertText(Zoned("<Field Name=\"Name\" UnitType=\"Boiler:Mini\">B1</Field>"
                                    "<Field Name=\"nominal  capacity\">1000</Field>"
                                    "<Field Name=\"Fuel Type\">NaturalGas</Field>"
                                    "<Field Name=\"Outlet Node Name\">B1_Out</Field>"),
                              &idd);
    // "nominal  capacity" is matched although its letter case and its doubled blank differ from
    // the dictionary, and the comment keeps the project's spelling. The outlet is the fifth field,
    // so the empty inlet has to be written to hold the fourth place. "Sizing Factor" comes after
    // the last value and past the minimum of four, so it has no line.
    EXPECT_EQ(result.lines,
              Lines({"Boiler:Mini,", F("B1", ',', "Name"), F("NaturalGas", ',', "Fuel Type"),
                     F("1000", ',', "nominal  capacity"), F("", ',', "Inlet Node Name"),
                     F("B1_Out", ';', "Outlet Node Name")}));
}

TEST(EngineFieldOrder, ShortMisalignedObjectsAreFilledToTheMinimumFieldCount) {
    auto idd = solwick::Idd::Parse(kMiniIdd);
    auto result = ConvertText(Zoned("<Field Name=\"Name\" UnitType=\"Boiler:Mini\" "
                                    "ExpandFlag=\"1\">B</Field>"
                                    "<Field Name=\"Nominal Capacity\">9</Field>",
                                    "G"),
                              &idd);
    // Two stored fields become four for each zone. The capacity is the dictionary's third field,
    // which needs an empty fuel type before it, and the minimum of four adds an empty inlet node
    // after it. The blanks put in take the zone form like the lines around them.
    Lines expected;
    for (std::string z : {"Z1", "Z2"}) {
        Lines one = {"Boiler:Mini,", Z(z + "_B", ',', "Name"), Z("", ',', "Fuel Type"),
                     Z("9", ',', "Nominal Capacity"), Z("", ';', "Inlet Node Name")};
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(result.lines, expected);
}

TEST(EngineFieldOrder, DamagedMinimumFieldCountIsBoundByTheObjectsFields) {
    for (const char* count : {"2000000000", "99999999999999999999", "-7"}) {
        // Works on a copy of the dictionary text. The part replaced, with its single backslash in
        // memory, is 11 + 1 + 1 = 13 characters long; if the count in the small dictionary got a
        // second digit, this length would have to follow.
        std::string text = kMiniIdd;
        text.replace(text.find("\\min-fields 4"), 13, std::string("\\min-fields ") + count);
        auto idd = solwick::Idd::Parse(text);
        // The object lists six fields, so whatever count is read has to end up between 0 and 6. A
        // negative count and one too large for an int are covered as well as one that is merely
        // too large for the object.
        const int minFields = idd.Find("Boiler:Mini")->minFields;
        EXPECT_GE(minFields, 0) << count;
        EXPECT_LE(minFields, 6) << count;
        auto result = ConvertText(Zoned("<Field Name=\"Name\" UnitType=\"Boiler:Mini\">B</Field>"
                                        "<Field Name=\"Nominal Capacity\">9</Field>"),
                                  &idd);
        // The type line, the name, an empty fuel type and the capacity make four lines, needed
        // whatever the minimum is. The upper bound is the real aim: filling up to the damaged
        // count would write an enormous object.
        EXPECT_GE(result.lines.size(), 4u) << count;
        EXPECT_LE(result.lines.size(), 7u) << count;  // the type line and at most six fields
    }
}

TEST(EngineFieldOrder, FieldsWithoutAnEngineNameAreLeftOut) {
    solwick::InitLanguage(solwick::kEnglish);
    auto idd = solwick::Idd::Parse(kMiniIdd);
    // A property with no counterpart in the engine object (empty name) would
    // push every later value one field on; it is left out instead.
    auto result = ConvertText(Zoned("<Field Name=\"Name\" UnitType=\"Boiler:Mini\">B1</Field>"
                                    "<Field Name=\"\">0.8</Field>"
                                    "<Field Name=\"Fuel Type\">Coal</Field>"
                                    "<Field Name=\"Nominal Capacity\">5</Field>"),
                              &idd);
    // If 0.8 were written, it would stand in the place of the fuel type and push "Coal" to the
    // capacity. With it gone the remaining names line up, and an empty fourth field fills the
    // minimum.
    EXPECT_EQ(result.lines,
              Lines({"Boiler:Mini,", F("B1", ',', "Name"), F("Coal", ',', "Fuel Type"),
                     F("5", ',', "Nominal Capacity"), F("", ';', "Inlet Node Name")}));
    // The dropped value is listed, by its property when the annotation named it.
    EXPECT_EQ(result.unwritten, Lines({"Boiler:Mini \"B1\": #2 = \"0.8\""}));
    // Run again with a property name on each nameless field, and for a group of two zones.
    result =
        ConvertText(Zoned("<Field Name=\"Name\" UnitType=\"Boiler:Mini\" ExpandFlag=\"1\">B</Field>"
                          "<Field Name=\"\" Property=\"BoilerEfficiency\">0.8</Field>"
                          "<Field Name=\"\" Property=\"Unused\"></Field>"
                          "<Field Name=\"Fuel Type\">Coal</Field>",
                          "G"),
                    &idd);
    // Listed once although two zones were written, and under the stored name "B" instead of
    // "Z1_B". The empty property "Unused" is not listed, since no value was lost with it.
    EXPECT_EQ(result.unwritten, Lines({"Boiler:Mini \"B\": BoilerEfficiency = \"0.8\""}));
}

TEST(EngineFieldOrder, RequiredFieldsWithoutAValueAreListed) {
    solwick::InitLanguage(solwick::kEnglish);
    // Three required fields and an optional last one. The project below stores the capacity
    // without a value and does not have the COP at all, which covers both ways in which a required
    // value can be missing.
    const auto idd = solwick::Idd::Parse(
        "Chiller:Mini,\n"
        "  A1 , \\field Name\n"
        "       \\required-field\n"
        "  N1 , \\field Nominal Capacity\n"
        "       \\required-field\n"
        "  N2 , \\field Nominal COP\n"
        "       \\required-field\n"
        "  A2 ; \\field Condenser Type\n");
    // Once per zone, under the zone's name; a field past the last written
    // counts too.
    auto result = ConvertText(
        "<EnergyPlusRoot><Components>"
        "<Component Type=\"TControlledZoneEquipConfiguration\" BelongedGroup=\"G\">"
        "<Left>0</Left><Top>0</Top><LR>1</LR><ZoneNames>Z1,Z2</ZoneNames></Component>"
        "<Component Type=\"TChiller\" IdfType=\"Chiller:Mini\" BelongedGroup=\"G\">"
        "<Field Name=\"Name\" UnitType=\"Chiller:Mini\" ExpandFlag=\"1\">C</Field>"
        "<Field Name=\"Nominal Capacity\"></Field></Component>"
        "</Components></EnergyPlusRoot>",
        &idd);
    // The name is there and the condenser type is optional, so two fields remain for each zone.
    // The order is that of the objects written, and within an object that of the dictionary.
    EXPECT_EQ(
        result.missing,
        Lines({"Chiller:Mini \"Z1_C\": Nominal Capacity", "Chiller:Mini \"Z1_C\": Nominal COP",
               "Chiller:Mini \"Z2_C\": Nominal Capacity", "Chiller:Mini \"Z2_C\": Nominal COP"}));
}

TEST(EngineFieldOrder, RequiredFieldsOfEveryObjectWrittenAreListedAsTheCheckerFindsThem) {
    solwick::InitLanguage(solwick::kEnglish);
    // A splitter whose second branch was deleted, and a zone mixer without
    // inlets: list members, and an extensible group's fields numbered.
    const auto result = ConvertText(
        "<EnergyPlusRoot><Components>"
        "<Connector Type=\"TMySplitter\" IdfType=\"Connector:Splitter\" BelongedGroup=\"N,N,N\">"
        "<Field Name=\"Name\" UnitType=\"Connector:Splitter\">S</Field>"
        "<Field Name=\"Inlet Branch Name\">In</Field>"
        "<Field Name=\"Outlet Branch 1 Name\">B1</Field>"
        "<Field Name=\"Outlet Branch 1 Name\"></Field>"
        "<Field Name=\"Outlet Branch 1 Name\">B3</Field></Connector>"
        "<Connector Type=\"TZoneMixer\" IdfType=\"AirLoopHVAC:ZoneMixer\">"
        "<Field Name=\"Name\" UnitType=\"AirLoopHVAC:ZoneMixer\">M</Field>"
        "<Field Name=\"Outlet Node Name\"></Field></Connector>"
        "</Components></EnergyPlusRoot>",
        &Shipped());
    // The splitter's branch name says where it comes from.
    const solwick::Messages& m = solwick::Msg();
    // The stored fields all say "Outlet Branch 1 Name", yet the empty one is reported as branch 2:
    // the number comes from its place in the object. The expected text is put together from the
    // program's own message parts, so a change of wording does not break the test.
    EXPECT_EQ(result.missing,
              Lines({solwick::Format(m.MsgConnectorBranchMissing,
                                     {"Connector:Splitter", "S", "Outlet Branch 2 Name",
                                      solwick::Format(m.MsgConnectorNumberedPort,
                                                      {m.MsgConnectorOutlet, "2"})}),
                     "AirLoopHVAC:ZoneMixer \"M\": Outlet Node Name",
                     "AirLoopHVAC:ZoneMixer \"M\": Inlet 1 Node Name"}));
    // The converted lines are joined and given to the checker as IDF text, as a second opinion
    // that does not rely on the converter's own list. The rule about the number of fields is
    // masked out, and of the findings the missing required values alone are kept.
    std::string idf;
    for (const std::string& line : result.lines) idf += line + "\n";
    Lines found;
    for (const auto& f : idfcheck::Checker(Shipped()).CheckText(
             idf, idfcheck::kObjectRules & ~idfcheck::kFieldCount))
        if (f.rule == idfcheck::kRequired)
            found.push_back(f.type + " \"" + f.name + "\": " + f.fieldName);
    // The sizes have to agree before the loop uses one index for both lists. rfind with position 0
    // tests for a match at the start, because the entry for the splitter goes on after the field
    // name with where the branch belongs.
    ASSERT_EQ(found.size(), result.missing.size());
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(result.missing[i].rfind(found[i], 0), 0u) << result.missing[i];
}

// The engine stops on a DX heating coil with reverse-cycle defrost (the
// dictionary's default strategy) and no defrost curve, though the dictionary
// does not mark the curve required.
TEST(EngineFieldOrder, ADxHeatingCoilsDefrostCurveIsListedWhenReverseCycleNeedsIt) {
    solwick::InitLanguage(solwick::kEnglish);
    // A blank strategy and the older "reverse-cycle" both count as reverse cycle and need the
    // curve. "Resistive" does not need it, and a curve that is filled in settles the matter for
    // either coil type.
    const struct {
        const char* type;
        const char* strategy;
        const char* curve;
        bool listed;
    } cases[] = {
        {"Coil:Heating:DX:SingleSpeed", "ReverseCycle", "", true},
        {"Coil:Heating:DX:SingleSpeed", "", "", true},               // the default strategy
        {"Coil:Heating:DX:SingleSpeed", "reverse-cycle", "", true},  // an older form's item
        {"Coil:Heating:DX:SingleSpeed", "Resistive", "", false},
        {"Coil:Heating:DX:SingleSpeed", "ReverseCycle", "DefrostEIR", false},
        {"Coil:Heating:DX:MultiSpeed", "ReverseCycle", "", true},
        {"Coil:Heating:DX:MultiSpeed", "Resistive", "", false},
        {"Coil:Heating:DX:MultiSpeed", "reversecycle", "DefrostEIR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " [" + c.strategy + "] [" + c.curve + "]");
        const std::string t = c.type;
        // The curve is stored ahead of the strategy, so the rule cannot depend on having met the
        // strategy first.
        const std::string fields =
            "<Field Name=\"Name\" UnitType=\"" + t + "\">H</Field>" +
            "<Field Name=\"Defrost Energy Input Ratio Function of Temperature Curve Name\">" +
            c.curve + "</Field><Field Name=\"Defrost Strategy\">" + c.strategy + "</Field>";
        const auto result = ConvertText(
            "<EnergyPlusRoot><Components><Component Type=\"TCoil\" "
            "IdfType=\"" +
                t + "\">" + fields + "</Component></Components></EnergyPlusRoot>",
            &Shipped());
        const std::string line =
            t + " \"H\": Defrost Energy Input Ratio Function of Temperature Curve Name";
        // Counts one exact line because the coil has many other fields without values, which may
        // be listed too. Expecting 1, and not merely more than 0, also catches the curve being
        // listed twice.
        EXPECT_EQ(std::count(result.missing.begin(), result.missing.end(), line), c.listed ? 1 : 0);
    }
}

// The engine stops on a water storage tank without its float valve's supply
// or its thermal mode (the dictionary gives them no default), without the
// other tank its supply names, or without the ambient indicator its thermal
// model needs; the form leaves all of them optional. A tank its float valve
// supplies never fills without the valve's capacities (measured).
TEST(EngineFieldOrder, AStorageTanksBlankKeysAreListedWhereTheEngineNeedsThem) {
    solwick::InitLanguage(solwick::kEnglish);
    const std::string supply = "Type of Supply Controlled by Float Valve";
    const std::string on = "Float Valve On Capacity", off = "Float Valve Off Capacity";
    const std::string mode = "Water Thermal Mode";
    // With everything blank the supply, both capacities and the mode are asked for, but not the
    // other tank or the ambient indicator, since nothing yet says that they are needed. "None"
    // needs no capacities, "mains" needs both, and "OtherTank" needs the tank's name as well. The
    // keys are compared without regard to letter case.
    const struct {
        const char* supply;
        const char* capacity;  // on and off
        const char* otherTank;
        const char* mode;
        const char* ambient;
        std::vector<std::string> listed;
    } cases[] = {
        {"", "", "", "", "", {supply, on, off, mode}},
        {"None", "", "", "ScheduledTemperature", "", {}},
        {"mains", "", "", "scheduledtemperature", "", {on, off}},
        {"mains", "2", "", "scheduledtemperature", "", {}},
        {"OtherTank", "2", "", "ScheduledTemperature", "", {"Other Tank Name"}},
        {"OtherTank", "2", "T2", "ScheduledTemperature", "", {}},
        {"None", "", "", "ThermalModel", "", {"Ambient Temperature Indicator"}},
        {"None", "", "", "ThermalModel", "Zone", {}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure by its keys. The capacity is not part of it, so the two
        // "mains" cases read alike here.
        SCOPED_TRACE(std::string("[") + c.supply + "] [" + c.otherTank + "] [" + c.mode + "] [" +
                     c.ambient + "]");
        const auto result = ConvertText(
            std::string("<EnergyPlusRoot><Components><Component Type=\"TWaterStorageTank\" "
                        "IdfType=\"WaterUse:Storage\">"
                        "<Field Name=\"Name\" UnitType=\"WaterUse:Storage\">T</Field>"
                        "<Field Name=\"Type of Supply Controlled by Float Valve\">") +
                c.supply + "</Field><Field Name=\"Float Valve On Capacity\">" + c.capacity +
                "</Field><Field Name=\"Float Valve Off Capacity\">" + c.capacity +
                "</Field><Field Name=\"Other Tank Name\">" + c.otherTank +
                "</Field><Field Name=\"Water Thermal Mode\">" + c.mode +
                "</Field><Field Name=\"Water Temperature Schedule Name\">S</Field>"
                "<Field Name=\"Ambient Temperature Indicator\">" +
                c.ambient + "</Field></Component></Components></EnergyPlusRoot>",
            &Shipped());
        Lines expected;
        for (const std::string& f : c.listed) expected.push_back("WaterUse:Storage \"T\": " + f);
        // The whole list is compared, in order, so an entry too many fails as well. The
        // temperature schedule is filled in by the XML above for every case, which keeps it out of
        // the result.
        EXPECT_EQ(result.missing, expected);
    }
}

// The engine stops on these components without an availability schedule,
// though the dictionary leaves it optional, and so do the forms.
TEST(EngineFieldOrder, BlankAvailabilitySchedulesAreListedWhereTheEngineNeedsThem) {
    solwick::InitLanguage(solwick::kEnglish);
    const std::string avail = "Availability Schedule Name";
    // Most components are tried with a blank and with a filled schedule, so a rule that listed the
    // field regardless of its value would fail too. A value of one blank counts as empty. The
    // chilled water tanks have two such fields, each asked for by its own name.
    const struct {
        std::string type;
        std::string field;
        const char* schedule;
        bool listed;
    } cases[] = {
        {"Coil:Heating:Electric", avail, "", true},
        {"Coil:Heating:Electric", avail, "On", false},
        {"Dehumidifier:Desiccant:NoFans", avail, " ", true},
        {"Dehumidifier:Desiccant:NoFans", avail, "On", false},
        {"Coil:Heating:Water", avail, "", true},
        {"Coil:Heating:Water", avail, "On", false},
        {"Coil:Heating:Steam", avail, "", true},
        {"Coil:Cooling:Water", avail, "", true},
        {"Coil:Cooling:Water", avail, "On", false},
        {"Coil:Cooling:Water:DetailedGeometry", avail, "", true},
        {"EvaporativeCooler:Direct:CelDekPad", avail, "", true},
        {"EvaporativeCooler:Indirect:CelDekPad", avail, "", true},
        {"EvaporativeCooler:Indirect:CelDekPad", avail, "On", false},
        {"Humidifier:Steam:Electric", avail, "", true},
        {"HeatExchanger:AirToAir:FlatPlate", avail, "", true},
        {"ZoneHVAC:LowTemperatureRadiant:Electric", avail, "", true},
        {"ZoneHVAC:LowTemperatureRadiant:Electric", avail, "On", false},
        {"ThermalStorage:ChilledWater:Mixed", "Use Side " + avail, "", true},
        {"ThermalStorage:ChilledWater:Mixed", "Source Side " + avail, "", true},
        {"ThermalStorage:ChilledWater:Mixed", "Source Side " + avail, "On", false},
        {"ThermalStorage:ChilledWater:Stratified", "Use Side " + avail, "", true},
        {"ThermalStorage:ChilledWater:Stratified", "Source Side " + avail, "", true},
        {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", avail, "", true},
        {"ZoneHVAC:LowTemperatureRadiant:ConstantFlow", avail, "", true},
        {"ZoneHVAC:LowTemperatureRadiant:ConstantFlow", avail, "On", false},
        // The engine takes a blank one here.
        {"ZoneHVAC:IdealLoadsAirSystem", avail, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + c.field + " [" + c.schedule + "]");
        // The object gets a name and this one field and nothing else. Other required values are
        // therefore missing too, which is why the check counts one exact line and does not compare
        // the whole list.
        const Lines missing = MissingOfOne(c.type, "U", {{c.field, c.schedule}});
        const std::string line = c.type + " \"U\": " + c.field;
        EXPECT_EQ(std::count(missing.begin(), missing.end(), line), c.listed ? 1 : 0);
    }
}

// The engine stops on a second object of a type it takes once: the system
// data list makes a new Sizing:Parameters at every New.
TEST(EngineFieldOrder, TypesTheEngineTakesOnceAreListedWhenWrittenTwice) {
    solwick::InitLanguage(solwick::kEnglish);
    // This type has no name field. The first field carries the UnitType that says which object it
    // belongs to, and each call gives another factor, so the objects are not copies of one
    // another.
    auto sizing = [](const std::string& factor) {
        return "<Sizing Type=\"TSizingParameters\" IdfType=\"Sizing:Parameters\"><Field "
               "Name=\"Heating Sizing Factor\" "
               "UnitType=\"Sizing:Parameters\">" +
               factor + "</Field></Sizing>";
    };
    auto project = [](const std::string& body) {
        return "<EnergyPlusRoot><SizingParameters>" + body + "</SizingParameters></EnergyPlusRoot>";
    };
    EXPECT_EQ(ConvertText(project(sizing("1.2")), &Shipped()).repeated, Lines{});
    // Three objects give one entry for the type with the number written, not one entry for each
    // surplus object.
    EXPECT_EQ(
        ConvertText(project(sizing("1.2") + sizing("1.3") + sizing("1.4")), &Shipped()).repeated,
        Lines({"Sizing:Parameters: 3 objects"}));
    // Without a dictionary nothing is known to be unique.
    EXPECT_EQ(ConvertText(project(sizing("1.2") + sizing("1.3"))).repeated, Lines{});
}

// The engine stops on an indoor pipe without the zone or the two schedules
// its environment type names (blank: "Zone"), and on an outdoor pipe
// without its ambient node; the forms check none of them.
TEST(EngineFieldOrder, APipesAmbientBlanksAreListedWhereTheEngineNeedsThem) {
    solwick::InitLanguage(solwick::kEnglish);
    const std::string zone = "Ambient Temperature Zone Name";
    const std::string schedule = "Ambient Temperature Schedule Name";
    const std::string velocity = "Ambient Air Velocity Schedule Name";
    const std::string node = "Ambient Temperature Outdoor Air Node Name";
    // Without an environment type the pipe needs the zone, as with "zone" in any letter case. A
    // schedule filled in under "zone" does not help, and a zone filled in under "Schedule" does
    // not either: then both schedules are listed. The outdoor pipe has one such field, its node.
    const struct {
        const char* type;
        FieldValues fields;
        std::vector<std::string> listed;
    } cases[] = {
        {"Pipe:Indoor", {}, {zone}},
        {"Pipe:Indoor", {{"Environment Type", "zone"}, {schedule, "S"}}, {zone}},
        {"Pipe:Indoor", {{"Environment Type", "Zone"}, {zone, "Z"}}, {}},
        {"Pipe:Indoor", {{"Environment Type", "Schedule"}, {zone, "Z"}}, {schedule, velocity}},
        {"Pipe:Indoor", {{"Environment Type", "Schedule"}, {schedule, "S"}, {velocity, "V"}}, {}},
        {"Pipe:Outdoor", {}, {node}},
        {"Pipe:Outdoor", {{node, "OA"}}, {}},
    };
    for (const auto& c : cases) {
        const std::string t = c.type;
        // Values that every case needs, so that the ambient fields alone are left to be listed and
        // the whole list can be compared.
        FieldValues all = {{"Construction Name", "C"},
                           {"Fluid Inlet Node Name", "I"},
                           {"Fluid Outlet Node Name", "O"}};
        // A pipe's size, which the engine needs too.
        all.insert(all.end(), {{"Pipe Inside Diameter", "0.05"}, {"Pipe Length", "10"}});
        all.insert(all.end(), c.fields.begin(), c.fields.end());
        // The case number comes from the distance between the element and the start of the array,
        // so `c` has to stay a reference: a copy would have an address outside the array.
        SCOPED_TRACE(t + " case " + std::to_string(&c - cases));
        Lines expected;
        for (const std::string& f : c.listed) expected.push_back(t + " \"P\": " + f);
        EXPECT_EQ(MissingOfOne(t, "P", all), expected);
    }
}

// The engine stops on a water heater without its setpoint schedules or its
// efficiency, or without the schedule, zone or outdoor node that its ambient
// indicator names; the forms require only the fuel and the indicator.
TEST(EngineFieldOrder, AWaterHeatersBlanksAreListedWhereTheEngineNeedsThem) {
    solwick::InitLanguage(solwick::kEnglish);
    const std::string schedule = "Ambient Temperature Schedule Name";
    const std::string zone = "Ambient Temperature Zone Name";
    const std::string outdoor = "Ambient Temperature Outdoor Air Node Name";
    // A mixed heater needs one setpoint schedule and a stratified one needs two; both need the
    // efficiency. The indicator then decides on one more field: "Schedule", "zone" and "Outdoors"
    // each ask for their own, and the older "OUTSIDE AIR NODE" asks for the same node as
    // "Outdoors". Where that field is filled in, the list is empty.
    const struct {
        const char* type;
        FieldValues fields;
        std::vector<std::string> listed;
    } cases[] = {
        {"WaterHeater:Mixed",
         {{"Ambient Temperature Indicator", "Schedule"}},
         {"Setpoint Temperature Schedule Name", "Heater Thermal Efficiency", schedule}},
        {"WaterHeater:Mixed",
         {{"Setpoint Temperature Schedule Name", "S"},
          {"Heater Thermal Efficiency", "0.8"},
          {"Ambient Temperature Indicator", "zone"}},
         {zone}},
        {"WaterHeater:Mixed",
         {{"Setpoint Temperature Schedule Name", "S"},
          {"Heater Thermal Efficiency", "0.8"},
          {"Ambient Temperature Indicator", "OUTSIDE AIR NODE"}},  // an older form's item
         {outdoor}},
        {"WaterHeater:Mixed",
         {{"Setpoint Temperature Schedule Name", "S"},
          {"Heater Thermal Efficiency", "0.8"},
          {"Ambient Temperature Indicator", "Zone"},
          {zone, "Z"}},
         {}},
        {"WaterHeater:Stratified",
         {{"Ambient Temperature Indicator", "Outdoors"}},
         {"Heater 1 Setpoint Temperature Schedule Name",
          "Heater 2 Setpoint Temperature Schedule Name", "Heater Thermal Efficiency", outdoor}},
        {"WaterHeater:Stratified",
         {{"Heater 1 Setpoint Temperature Schedule Name", "S"},
          {"Heater 2 Setpoint Temperature Schedule Name", "S"},
          {"Heater Thermal Efficiency", "0.9"},
          {"Ambient Temperature Indicator", "Schedule"},
          {schedule, "S"}},
         {}},
    };
    for (const auto& c : cases) {
        const std::string t = c.type;
        // The fields the dictionary requires, filled.
        FieldValues all = {{"Heater Fuel Type", "Electricity"}};
        // The stratified tank has two more values to fill, its volume and its height. Left out,
        // they would appear in the result beside the fields that this test is about.
        if (t == "WaterHeater:Stratified")
            all.insert(all.end(), {{"Tank Volume", "0.2"}, {"Tank Height", "1.4"}});
        all.insert(all.end(), c.fields.begin(), c.fields.end());
        SCOPED_TRACE(t + " case " + std::to_string(&c - cases));
        Lines expected;
        for (const std::string& f : c.listed) expected.push_back(t + " \"H\": " + f);
        EXPECT_EQ(MissingOfOne(t, "H", all), expected);
    }
}

// The engine stops on a water heater sizing without its design mode, which
// the dictionary leaves optional and the form has no check for.
TEST(EngineFieldOrder, AWaterHeaterSizingsBlankDesignModeIsListed) {
    solwick::InitLanguage(solwick::kEnglish);
    const struct {
        const char* mode;
        // A single blank counts as no mode. "perperson" passes in lower case, since the rule asks
        // for a value and does not take another letter case for a missing one.
        bool listed;
    } cases[] = {{"", true}, {" ", true}, {"PeakDraw", false}, {"perperson", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.mode + "]");
        const auto result = ConvertText(
            std::string("<EnergyPlusRoot><WaterHeaterSizings><Object Type=\"TWaterHeaterSizing\" "
                        "IdfType=\"WaterHeater:Sizing\">"
                        "<Field Name=\"WaterHeater Name\" UnitType=\"WaterHeater:Sizing\">H"
                        "</Field><Field Name=\"Design Mode\">") +
                c.mode + "</Field></Object></WaterHeaterSizings></EnergyPlusRoot>",
            &Shipped());
        // The object has no field called "Name"; its first field, the water heater's name "H",
        // stands in the entry instead.
        EXPECT_EQ(result.missing,
                  c.listed ? Lines{"WaterHeater:Sizing \"H\": Design Mode"} : Lines{});
    }
}

// So for a mixed chilled water tank: the engine stops without what its
// ambient indicator names.
TEST(EngineFieldOrder, AChilledWaterTanksBlankAmbientIsListedByItsIndicator) {
    solwick::InitLanguage(solwick::kEnglish);
    const std::string t = "ThermalStorage:ChilledWater:Mixed";
    const struct {
        const char* indicator;
        const char* value;  // for the field the indicator names
        Lines listed;
    } cases[] = {
        {"Schedule", "", {t + " \"T\": Ambient Temperature Schedule Name"}},
        {"Zone", "", {t + " \"T\": Ambient Temperature Zone Name"}},
        {"Outdoors", "", {t + " \"T\": Ambient Temperature Outdoor Air Node Name"}},
        {"Zone", "Z", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.indicator) + " [" + c.value + "]");
        // Turns the indicator into the end of the field name that goes with it: "Zone" leads to
        // "Ambient Temperature Zone Name". Whatever is neither "Schedule" nor "Zone" is taken as
        // the outdoor node.
        const std::string named = std::string(c.indicator) == "Schedule" ? "Schedule Name"
                                  : std::string(c.indicator) == "Zone"   ? "Zone Name"
                                                                         : "Outdoor Air Node Name";
        // The setpoint schedule and both availability schedules are filled in because the engine
        // needs them as well. Without them the list would hold more than the one ambient field.
        EXPECT_EQ(MissingOfOne(t, "T",
                               {{"Ambient Temperature Indicator", c.indicator},
                                {"Ambient Temperature " + named, c.value},
                                {"Setpoint Temperature Schedule Name", "S"},
                                {"Use Side Availability Schedule Name", "On"},
                                {"Source Side Availability Schedule Name", "On"}}),
                  c.listed);
    }
}

TEST(EngineFieldOrder, AlignedOrUnknownFieldsKeepTheirOrder) {
    auto idd = solwick::Idd::Parse(kMiniIdd);
    // The expected lines are spelled out for each case because the number of lines is part of what
    // is tested.
    struct Case {
        const char* what;
        std::string fields;
        Lines lines;
    };
    // The first case has two fields in the dictionary's order and is filled up to the minimum of
    // four. In the other two the names cannot be placed without doubt, as one is unknown to the
    // object or used twice. The fields are then written as stored, and no blanks are added
    // although three are fewer than the minimum.
    const Case cases[] = {
        {"aligned, shorter than the minimum: blanks up to it",
         "<Field Name=\"Name\" UnitType=\"Boiler:Mini\">B</Field>"
         "<Field Name=\"Fuel Type\">Coal</Field>",
         {"Boiler:Mini,", F("B", ',', "Name"), F("Coal", ',', "Fuel Type"),
          F("", ',', "Nominal Capacity"), F("", ';', "Inlet Node Name")}},
        {"a name the object lacks",
         "<Field Name=\"Name\" UnitType=\"Boiler:Mini\">B</Field>"
         "<Field Name=\"Capacity\">9</Field><Field Name=\"Fuel Type\">Coal</Field>",
         {"Boiler:Mini,", F("B", ',', "Name"), F("9", ',', "Capacity"),
          F("Coal", ';', "Fuel Type")}},
        {"a field named twice",
         "<Field Name=\"Name\" UnitType=\"Boiler:Mini\">B</Field>"
         "<Field Name=\"Fuel Type\">Coal</Field><Field Name=\"Fuel Type\">Gas</Field>",
         {"Boiler:Mini,", F("B", ',', "Name"), F("Coal", ',', "Fuel Type"),
          F("Gas", ';', "Fuel Type")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertText(Zoned(c.fields), &idd).lines, c.lines) << c.what;
}

// An object written beside the element's own from its values (annotated
// from the relation workbook's derived rows): once per zone after the
// element's object, named where the element names it; a choice key the
// workbook made takes the dictionary's spelling; the values it took are not
// listed as unwritten.
TEST(EngineFieldOrder, DerivedObjectsFollowTheirElementInEveryZone) {
    solwick::InitLanguage(solwick::kEnglish);
    // The small dictionary ends with a complete object, so another one can be added by appending
    // text. Its field order, method before rate, differs from the order in which the element below
    // stores them.
    auto idd = solwick::Idd::Parse(std::string(kMiniIdd) +
                                   "Spec:Mini,\n"
                                   "  A1 , \\field Name\n"
                                   "  A2 , \\field Method\n"
                                   "       \\type choice\n"
                                   "       \\key Flow/Person\n"
                                   "       \\key Sum\n"
                                   "  N1 ; \\field Rate\n");
    // The UnitType on the name starts a second object within the same element, and the fields
    // after it belong to that object. "sum" is written in lower case to show the change to the
    // dictionary's "Sum".
    const std::string spec =
        "<Field Name=\"Name\" UnitType=\"Spec:Mini\" ExpandFlag=\"1\" "
        "Constant=\"1\">B Spec</Field>"
        "<Field Name=\"Rate\" Constant=\"1\">0.2</Field>"
        "<Field Name=\"Method\" Constant=\"1\">sum</Field>";
    // The fuel type holds the same word "sum" and has to stay as it is, since that field has no
    // choice keys. The two values marked as derived were used for the second object. "Lost" has no
    // such mark and no engine field, so it is the one to be reported.
    auto result = ConvertText(
        Zoned("<Field Name=\"Name\" UnitType=\"Boiler:Mini\" ExpandFlag=\"1\">B</Field>"
              "<Field Name=\"Fuel Type\">sum</Field>"
              "<Field Name=\"\" Property=\"OldMethod\" Derived=\"1\">sum</Field>"
              "<Field Name=\"\" Property=\"OldRate\" Derived=\"1\">0.2</Field>"
              "<Field Name=\"\" Property=\"Lost\">7</Field>"
              "<Field Name=\"Inlet Node Name\" ExpandFlag=\"1\" Constant=\"1\">B Spec</Field>" +
                  spec,
              "G"),
        &idd);
    // The two objects alternate by zone: boiler and spec for Z1, then both for Z2. The boiler's
    // inlet field and the name of the spec both become "Z1_B Spec", so the reference still meets
    // its object after the expansion.
    Lines expected;
    for (std::string z : {"Z1", "Z2"}) {
        Lines one = {"Boiler:Mini,",
                     Z(z + "_B", ',', "Name"),
                     Z("sum", ',', "Fuel Type"),
                     Z("", ',', "Nominal Capacity"),
                     Z(z + "_B Spec", ';', "Inlet Node Name"),
                     "Spec:Mini,",
                     Z(z + "_B Spec", ',', "Name"),
                     Z("Sum", ',', "Method"),
                     Z("0.2", ';', "Rate")};
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(result.lines, expected);
    // One entry for two zones, under the stored name of the element.
    EXPECT_EQ(result.unwritten, Lines({"Boiler:Mini \"B\": Lost = \"7\""}));
}

}  // namespace

namespace {

TEST(EngineFieldOrder, ShippedDictionaryPutsABoilersNodesUnderTheirFields) {
    auto idd = solwick::Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    auto result = ConvertText(
        "<EnergyPlusRoot><Components><Component Type=\"TBoiler_HotWater\" "
        "IdfType=\"Boiler:HotWater\" BelongedGroup=\"N\"><Left>0</Left><Top>0</Top><LR>1</LR>"
        "<Field Name=\"Name\" UnitType=\"Boiler:HotWater\">B1</Field>"
        "<Field Name=\"Nominal Capacity\">autosize</Field>"
        "<Field Name=\"Fuel Type\">NaturalGas</Field>"
        "<Field Name=\"Nominal Thermal Efficiency\">0.8</Field>"
        "<Field Name=\"Boiler Water Inlet Node Name\">B1_In</Field>"
        "<Field Name=\"Boiler Water Outlet Node Name\">B1_Out</Field>"
        "</Component></Components></EnergyPlusRoot>",
        &idd);
    // The capacity is stored before the fuel type, but the dictionary has them the other way
    // round. The first four lines show the two changed places.
    Lines expected = {"Boiler:HotWater,", F("B1", ',', "Name"), F("NaturalGas", ',', "Fuel Type"),
                      F("autosize", ',', "Nominal Capacity"),
                      F("0.8", ',', "Nominal Thermal Efficiency")};
    // Four fields with values, these seven empty ones and the two nodes make 13, which is also the
    // dictionary's minimum for this object. The empty lines cannot be left out: the inlet node
    // would otherwise be read as the curve temperature variable, the fifth field.
    for (const char* empty :
         {"Efficiency Curve Temperature Evaluation Variable",
          "Normalized Boiler Efficiency Curve Name", "Design Water Outlet Temperature",
          "Design Water Flow Rate", "Minimum Part Load Ratio", "Maximum Part Load Ratio",
          "Optimum Part Load Ratio"})
        expected.push_back(F("", ',', empty));
    expected.push_back(F("B1_In", ',', "Boiler Water Inlet Node Name"));
    expected.push_back(F("B1_Out", ';', "Boiler Water Outlet Node Name"));
    EXPECT_EQ(result.lines, expected);
}

// Projects saved before the forms offered the engine's keys hold the older
// items, which the engine refuses: each is written as the key it stands for.
// A key in other letter case and a value no key stands for stay as stored.
TEST(EngineFieldOrder, OlderFormItemsAreWrittenAsTheKeysTheyStandFor) {
    auto idd = solwick::Idd::LoadFile(std::string(SOLWICK_SOURCE_DIR) + "/data/V7-2-0-Energy+.idd");
    // `stored` is what the project holds, and `written` is the value expected between the leading
    // blanks and the separator, which may be empty.
    struct Case {
        const char* type;
        const char* field;
        const char* stored;
        const char* written;
    };
    // What an older item becomes depends on its field. The old name of the gas heating coil is
    // translated as a supplemental coil but stays as stored as the heat pump's main heating coil,
    // where no such key exists; "AIR COOLED" is translated as a condenser type and left alone as a
    // name. A sizing word in a field that takes none becomes empty, and "autocalculate" becomes
    // "autosize" where the field takes that one. New items have to be added with the field they
    // belong to.
    const Case cases[] = {
        {"CoolingTower:SingleSpeed", "Evaporation Loss Mode", "USER LOSS FACTOR", "LossFactor"},
        {"CoolingTower:SingleSpeed", "Evaporation Loss Mode", "SATURATED EXIT", "SaturatedExit"},
        {"CoolingTower:SingleSpeed", "Blowdown Calculation Mode", "SCHEDULED RATE",
         "ScheduledRate"},
        {"Chiller:Electric:EIR", "Condenser Type", "AIR COOLED", "AirCooled"},
        {"Chiller:Electric:EIR", "Condenser Type", "Evap COOLED", "EvaporativelyCooled"},
        {"Controller:WaterCoil", "Action", "REVERSEACTION", "Reverse"},
        {"ZoneHVAC:IdealLoadsAirSystem", "Heating Limit", "NO LIMIT", "NoLimit"},
        {"ZoneHVAC:IdealLoadsAirSystem", "Cooling Limit", "LIMIT", "LimitFlowRate"},
        {"SetpointManager:Warmest", "Strategy", "MaxTemp", "MaximumTemperature"},
        {"SetpointManager:Coldest", "Strategy", "Temperature", "MinimumTemperature"},
        {"ThermalStorage:Ice:Simple", "Ice Storage Type", "IOC Internal", "IceOnCoilInternal"},
        {"ThermalStorage:ChilledWater:Stratified", "Ambient Temperature Indicator", "outdoor",
         "Outdoors"},
        {"WaterHeater:Mixed", "Heater Fuel Type", "PurchasedHeating", "DistrictHeating"},
        {"WaterHeater:Mixed", "Ambient Temperature Indicator", "OUTSIDE AIR NODE", "Outdoors"},
        {"Dehumidifier:Desiccant:NoFans", "Control Type", "FIXED LEAVING HUMRAT SETPOINT:BYPASS",
         "LeavingMaximumHumidityRatioSetpoint"},
        {"Dehumidifier:Desiccant:NoFans", "Control Type", "NODE LEAVING HUMRAT SETPOINT:BYPASS",
         "SystemNodeMaximumHumidityRatioSetpoint"},
        {"Dehumidifier:Desiccant:NoFans", "Performance Model Type", "USER CURVES", "UserCurves"},
        // The unitary heat pumps' older object type items.
        {"AirLoopHVAC:UnitaryHeatPump:AirToAir", "Supply Air Fan Object Type", "FAN:SIMPLE:ONOFF",
         "Fan:OnOff"},
        {"AirLoopHVAC:UnitaryHeatPump:AirToAir", "Supply Air Fan Object Type",
         "FAN:SIMPLE:CONSTVOLUME", "Fan:ConstantVolume"},
        {"AirLoopHVAC:UnitaryHeatPump:AirToAir", "Supplemental Heating Coil Object Type",
         "COIL:Gas:Heating", "Coil:Heating:Gas"},
        {"AirLoopHVAC:UnitaryHeatPump:AirToAir", "Supplemental Heating Coil Object Type",
         "COIL:ELECTRIC:HEATING", "Coil:Heating:Electric"},
        {"AirLoopHVAC:UnitaryHeatPump:AirToAir", "Cooling Coil Object Type",
         "COIL:DX:CoolingHeatExchangerAssisted", "CoilSystem:Cooling:DX:HeatExchangerAssisted"},
        {"AirLoopHVAC:UnitaryHeatPump:WaterToAir", "Heating Coil Object Type",
         "COIL:WaterToAirHP:EquationFit:Heating", "Coil:Heating:WaterToAirHeatPump:EquationFit"},
        {"AirLoopHVAC:UnitaryHeatPump:WaterToAir", "Cooling Coil Object Type",
         "COIL:WaterToAirHP:ParameterEstimation:Cooling",
         "Coil:Cooling:WaterToAirHeatPump:ParameterEstimation"},
        // The heat pump water heater's older items.
        {"WaterHeater:HeatPump", "Inlet Air Configuration", "ZONE AIR ONLY", "ZoneAirOnly"},
        {"WaterHeater:HeatPump", "Tank Object Type", "WATER HEATER:MIXED", "WaterHeater:Mixed"},
        {"WaterHeater:HeatPump", "DX Coil Object Type", "COIL:DX:HEATPUMPWATERHEATER",
         "Coil:WaterHeating:AirToWaterHeatPump"},
        {"WaterHeater:HeatPump", "Compressor Location", "EXTERIOR", "Outdoors"},
        {"WaterHeater:HeatPump", "Fan Object Type", "FAN:SIMPLE:ONOFF", "Fan:OnOff"},
        {"WaterHeater:HeatPump", "Fan Placement", "blow through", "BlowThrough"},
        {"WaterHeater:HeatPump", "Parasitic Heat Rejection Location", "EXTERIOR", "Outdoors"},
        {"AirLoopHVAC:UnitaryHeatPump:AirToAir", "Heating Coil Object Type", "COIL:GAS:HEATING",
         "COIL:GAS:HEATING"},  // no key of this field
        {"CoolingTower:SingleSpeed", "Evaporation Loss Mode", "Counter Flow", "Counter Flow"},
        // The older coil forms' items: the desuperheater's heat source and
        // tank, the heat-exchanger-assisted coil's exchanger and coil.
        {"Coil:WaterHeating:Desuperheater", "Heating Source Object Type",
         "COIL:DX:COOLINGBYPASSFACTOREMPIRICAL", "Coil:Cooling:DX:SingleSpeed"},
        {"Coil:WaterHeating:Desuperheater", "Heating Source Object Type",
         "COIL:DX:MULTIMODE:COOLINGEMPIRICAL", "Coil:Cooling:DX:TwoStageWithHumidityControlMode"},
        {"Coil:WaterHeating:Desuperheater", "Heating Source Object Type",
         "COMPRESSOR RACK:REFRIGERATED CASE", "Refrigeration:CompressorRack"},
        {"Coil:WaterHeating:Desuperheater", "Tank Object Type", "WATER HEATER:MIXED",
         "WaterHeater:Mixed"},
        {"CoilSystem:Cooling:Water:HeatExchangerAssisted", "Heat Exchanger Object Type",
         "Heat Exchanger:Air to Air:Flat Plate", "HeatExchanger:AirToAir:FlatPlate"},
        {"CoilSystem:Cooling:Water:HeatExchangerAssisted", "Heat Exchanger Object Type",
         "Heat Exchanger:Air to Air:Generic", "HeatExchanger:AirToAir:SensibleAndLatent"},
        {"CoilSystem:Cooling:Water:HeatExchangerAssisted", "Cooling Coil Object Type",
         "COIL:Water:DetailedFlatCooling", "Coil:Cooling:Water:DetailedGeometry"},
        // The fan coil's cooling coil type as the editor's class name.
        {"ZoneHVAC:FourPipeFanCoil", "Cooling Coil Object Type", "TCoil_Water_Cooling",
         "Coil:Cooling:Water"},
        // The hydronic radiant system's older control types.
        {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Temperature Control Type", "MAT",
         "MeanAirTemperature"},
        {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Temperature Control Type", "MRT",
         "MeanRadiantTemperature"},
        {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Temperature Control Type", "OPERATIVE",
         "OperativeTemperature"},
        {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Temperature Control Type", "ODB",
         "OutdoorDryBulbTemperature"},
        {"ZoneHVAC:LowTemperatureRadiant:VariableFlow", "Temperature Control Type", "OWB",
         "OutdoorWetBulbTemperature"},
        {"Chiller:Electric:EIR", "Condenser Type", "waterCooled", "waterCooled"},
        {"Chiller:Electric:EIR", "Condenser Type", "AIR", "AIR"},
        {"SetpointManager:Warmest", "Name", "AIR COOLED", "AIR COOLED"},
        // A sizing word the field does not take: the other one, or its default.
        {"Coil:Heating:Water", "Rated Inlet Water Temperature", "autosize", ""},
        {"Fan:VariableVolume", "Fan Efficiency", "Autosize", ""},
        {"PlantLoop", "Minimum Loop Flow Rate", "autosize", ""},
        {"Coil:Cooling:DX:SingleSpeed", "Basin Heater Operating Schedule Name", "autosize", ""},
        {"ThermalStorage:ChilledWater:Stratified", "Use Side Design Flow Rate", "autocalculate",
         "autosize"},
        {"Coil:Heating:Water", "U-Factor Times Area Value", "autosize", "autosize"},
        {"Coil:Heating:Water", "U-Factor Times Area Value", "AutoSize", "AutoSize"},
    };
    // Each case is converted as a project of one component. The class is a plain "T" throughout,
    // so these translations cannot depend on the editor's class; they follow from the engine type
    // and the field.
    for (const Case& c : cases)
        EXPECT_EQ(WrittenOfOne("T", c.type, c.field, c.stored, idd), c.written)
            << c.type << " " << c.stored;
}

// A new direct-fired chiller-heater held -88888 in its chilled- and
// hot-water flows, which the engine would take as a negative flow: stored
// projects write it as the "autosize" it stood for, there alone.
TEST(EngineFieldOrder, TheChillerHeatersStoredFlowNumberIsWrittenAsAutosize) {
    // The class is what counts here, unlike in the test above: the same engine type stored under
    // the class "T" keeps its number.
    const std::string heater = "TChiller_DirectFiredAbsorption";
    const std::string type = "ChillerHeater:Absorption:DirectFired";
    struct Case {
        std::string cls, field, stored, written;
    };
    // The number is recognized with and without decimals, and an ordinary flow passes unchanged.
    // The condenser flow and the capacity of the same heater keep -88888, since the rule covers
    // two fields and no others.
    const Case cases[] = {
        {heater, "Design Chilled Water Flow Rate", "-88888", "autosize"},
        {heater, "Design Hot Water Flow Rate", "-88888.0", "autosize"},
        {heater, "Design Chilled Water Flow Rate", "0.0011", "0.0011"},
        {heater, "Design Condenser Water Flow Rate", "-88888", "-88888"},
        {heater, "Nominal Cooling Capacity", "-88888", "-88888"},
        {"T", "Design Chilled Water Flow Rate", "-88888", "-88888"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrittenOfOne(c.cls, type, c.field, c.stored, Shipped()), c.written)
            << c.cls << " " << c.field << " " << c.stored;
}

}  // namespace

namespace {

// A project of `components` (Component elements) and the curves `curves`
// (TCurve_Biquadratic objects: name, then C1..C6, then the limits and unit
// types), converted with the shipped dictionary.
ConversionResult CurvesProject(const std::string& components,
                               const std::vector<std::vector<std::string>>& curves) {
    // The values of a curve are matched to these names by position. There are 16 of them: the
    // name, six coefficients, six limits and three unit types. A curve may be shorter but not
    // longer, since the loop below indexes this array by the curve's own length.
    static const char* const kFields[] = {"Name",
                                          "Coefficient1 Constant",
                                          "Coefficient2 x",
                                          "Coefficient3 x**2",
                                          "Coefficient4 y",
                                          "Coefficient5 y**2",
                                          "Coefficient6 x*y",
                                          "Minimum Value of x",
                                          "Maximum Value of x",
                                          "Minimum Value of y",
                                          "Maximum Value of y",
                                          "Minimum Curve Output",
                                          "Maximum Curve Output",
                                          "Input Unit Type for X",
                                          "Input Unit Type for Y",
                                          "Output Unit Type"};
    std::string xml = "<EnergyPlusRoot><Components>" + components + "</Components><Curves>";
    // The first value is the name and alone carries the UnitType, by which the fields are assigned
    // to their engine object.
    for (const auto& c : curves) {
        xml += "<Object Type=\"TCurve_Biquadratic\" IdfType=\"Curve:Biquadratic\">";
        for (size_t k = 0; k < c.size(); ++k)
            xml += std::string("<Field Name=\"") + kFields[k] + "\"" +
                   (k ? "" : " UnitType=\"Curve:Biquadratic\"") + ">" + c[k] + "</Field>";
        xml += "</Object>";
    }
    return ConvertText(xml + "</Curves></EnergyPlusRoot>", &Shipped());
}

std::string ReformulatedChiller(const std::string& name, const std::string& temperatureCurve,
                                const std::string& partLoadCurve) {
    // Fills in the name and two curve names only. The conversion has to put the empty fields
    // between them, so the part-load curve ends up at its place in the dictionary and not as the
    // third value.
    return "<Component Type=\"TChiller_Electric_ReformulatedEir\" "
           "IdfType=\"Chiller:Electric:ReformulatedEIR\">"
           "<Field Name=\"Name\" UnitType=\"Chiller:Electric:ReformulatedEIR\">" +
           name +
           "</Field>"
           "<Field Name=\"Electric Input to Cooling Output Ratio Function of Temperature Curve "
           "Name\">" +
           temperatureCurve +
           "</Field>"
           "<Field Name=\"Electric Input to Cooling Output Ratio Function of Part Load Ratio "
           "Curve Name\">" +
           partLoadCurve + "</Field></Component>";
}

// The objects of converted lines of `type`, each as its values.
std::vector<Lines> ObjectsOf(const Lines& lines, const std::string& type) {
    // Lines go back to text and through the IDF reader, so the result holds bare values.
    // Comparisons made on it do not depend on the blanks or the comments of the lines. The type is
    // compared exactly, letter case included.
    std::string idf;
    for (const std::string& line : lines) idf += line + "\n";
    std::vector<Lines> objects;
    for (const idfcheck::IdfObject& o : idfcheck::ParseIdf(idf))
        if (o.type == type) objects.push_back(o.fields);
    return objects;
}

// The reformulated EIR chiller takes a bicubic part-load curve only; the
// forms offer biquadratic ones, which are bicubic curves without cubic
// terms.
TEST(PartLoadCurves, AReformulatedChillersBiquadraticIsWrittenAsTheBicubicItEquals) {
    // Nine values that both kinds of curve have in common: four limits of x and y, two of the
    // output, and three unit types. In the bicubic curve they move back by four places, after the
    // added coefficients.
    const Lines limits = {"15",  "40",          "0.1",           "1.0",          "0.05",
                          "1.2", "Temperature", "Dimensionless", "Dimensionless"};
    // One name, six coefficients and nine values from `limits` make the 16 that CurvesProject has
    // names for. `c1` differs between the curves of a case, so a mix-up of two curves shows.
    auto curve = [&](const std::string& name, const std::string& c1) {
        std::vector<std::string> c = {name, c1, "0.01", "0.0002", "0.3", "0.5", "-0.001"};
        c.insert(c.end(), limits.begin(), limits.end());
        return c;
    };
    // The six coefficients come first in the same order, followed by four zeros for the terms of
    // third degree. With the name and the nine limits that makes 1 + 10 + 9 = 20 values.
    auto bicubic = [&](const std::string& name, const std::string& c1) {
        Lines c = {name, c1, "0.01", "0.0002", "0.3", "0.5", "-0.001", "0", "0", "0", "0"};
        c.insert(c.end(), limits.begin(), limits.end());
        return c;
    };
    // In the first case no one else uses "PLR", so the curve changes its type and keeps its name,
    // whatever letter case a chiller names it in. In the second "Shared" is a temperature curve
    // too and has to stay biquadratic. A copy is made, and because "Shared Bicubic" is taken, it
    // is called "Shared Bicubic 2"; both chillers name that one copy.
    const struct {
        const char* what;
        std::string components;
        std::vector<std::vector<std::string>> curves;
        std::vector<Lines> biquadratic, bicubic;
        Lines named;  // the chillers' part-load curves, as written
    } cases[] = {
        {"named by the chillers alone: written over",
         ReformulatedChiller("C1", "EIRFT", "PLR") + ReformulatedChiller("C2", "EIRFT", "plr"),
         {curve("EIRFT", "0.9"), curve("PLR", "0.1")},
         {curve("EIRFT", "0.9")},
         {bicubic("PLR", "0.1")},
         {"PLR", "plr"}},
        {"named elsewhere too: a copy of its own, under a name no curve has",
         ReformulatedChiller("C1", "Shared", "Shared") + ReformulatedChiller("C2", "", "Shared"),
         {curve("Shared", "0.2"), curve("Shared Bicubic", "0.3")},
         {curve("Shared", "0.2"), curve("Shared Bicubic", "0.3")},
         {bicubic("Shared Bicubic 2", "0.2")},
         {"Shared Bicubic 2", "Shared Bicubic 2"}},
        {"no curve of the project: as it stands",
         ReformulatedChiller("C1", "", "Elsewhere"),
         {},
         {},
         {},
         {"Elsewhere"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ConversionResult result = CurvesProject(c.components, c.curves);
        EXPECT_EQ(ObjectsOf(result.lines, "Curve:Biquadratic"), c.biquadratic);
        EXPECT_EQ(ObjectsOf(result.lines, "Curve:Bicubic"), c.bicubic);
        Lines named;
        // at(9) is the tenth value of the chiller, counted from its name at 0. at() throws when
        // the object is shorter, where plain indexing would read past its end.
        for (const Lines& chiller : ObjectsOf(result.lines, "Chiller:Electric:ReformulatedEIR"))
            named.push_back(chiller.at(9));
        EXPECT_EQ(named, c.named);
        // What the checker reads of the curves and the chillers' names of them.
        std::string idf;
        for (const std::string& line : result.lines) idf += line + "\n";
        std::string found;
        // Runs the converted text through the checker for syntax, numbers, choices and references.
        // Findings about other fields of these bare chillers are filtered out, and what remains is
        // joined into one string that shows in a failure.
        for (const auto& f : idfcheck::Checker(Shipped()).CheckText(
                 idf,
                 idfcheck::kSyntax | idfcheck::kNumber | idfcheck::kChoice | idfcheck::kReference))
            if (f.type.rfind("Curve:", 0) == 0 ||
                f.fieldName.find("Part Load") != std::string::npos)
                found += f.message + "\n";
        // The last case has no curves, so the name "Elsewhere" refers to nothing in the text and
        // an empty report cannot be asked of it.
        if (!c.curves.empty()) {
            EXPECT_EQ(found, "");
        }
    }
}

// Objects of a class that no values make runnable are named; sizing words
// without a field are the engine's to work out and not listed as unwritten.
TEST(EngineFieldOrder, WhatTheEngineCannotRunIsNamedAndSizingWordsAreNotUnwritten) {
    solwick::InitLanguage(solwick::kEnglish);
    std::string xml = "<EnergyPlusRoot><Components>";
    // The first unit is there for its class and has no value to lose. The next two hold sizing
    // words, one with a blank in front and in mixed letter case. The last holds a plain number,
    // the one value that is really lost.
    const struct {
        const char* name;
        const char* cls;
        const char* fraction;  // a value with no engine field
    } units[] = {{"Spark", "TChiller_Spark_EChiller", ""},
                 {"Sized", "TChiller_Electric", " AutoSize"},
                 {"Calculated", "TChiller_Electric", "autocalculate"},
                 {"Typed", "TChiller_Electric", "0.5"}};
    for (const auto& u : units)
        xml += std::string("<Component Type=\"") + u.cls +
               "\" IdfType=\"Chiller:Electric\"><Field Name=\"Name\" "
               "UnitType=\"Chiller:Electric\">" +
               u.name + "</Field><Field Name=\"\" Property=\"Fraction\">" + u.fraction +
               "</Field></Component>";
    const ConversionResult result = ConvertText(xml + "</Components></EnergyPlusRoot>", &Shipped());
    // The count has to be known before the first entry is read. It also shows that the three
    // ordinary chillers are not named, although they have the same engine type: the class decides.
    ASSERT_EQ(result.cannotRun.size(), 1u);
    // Only the beginning of the entry is compared, so the rest of the explanation may be reworded
    // without breaking the test. The whole entry is printed on a failure.
    EXPECT_EQ(result.cannotRun[0].rfind("Chiller:Electric \"Spark\": the SPARK chiller", 0), 0u)
        << result.cannotRun[0];
    EXPECT_EQ(result.unwritten, Lines({"Chiller:Electric \"Typed\": Fraction = \"0.5\""}));
}

// IDF File names a zone the building does not have wherever the dictionary
// takes a zone: a controlling zone, a zone sizing (which a zone list of the
// building stands for too), a zone group's zone; letter case aside, blank
// fields and other fields left alone.
TEST(EngineFieldOrder, ZonesNoZoneOfTheBuildingHasAreListed) {
    solwick::InitLanguage(solwick::kEnglish);
    ConversionResult result;
    // The lines are written by hand and no project is converted, since the function works on the
    // lines of a finished result. They mix both line forms, so the values have to be found
    // whatever the number of blanks.
    result.lines = {"AirLoopHVAC:UnitaryHeatPump:AirToAir,",
                    F("HP 1", ',', "Name"),
                    F("EAST ZON", ',', "Controlling Zone or Thermostat Location"),
                    F("West Zone", ';', "Supply Air Fan Name"),
                    "AirLoopHVAC:UnitaryHeatPump:WaterToAir,",
                    F("HP 2", ',', "Name"),
                    F("east zone", ';', "Controlling Zone or Thermostat Location"),
                    "AirLoopHVAC:Unitary:Furnace:HeatOnly,",
                    F("HP 3", ',', "Name"),
                    F("", ';', "Controlling Zone or Thermostat Location"),
                    "Sizing:Zone,",
                    F("Offices", ',', "Zone or ZoneList Name"),
                    "Sizing:Zone,",
                    F("厨房", ',', "Zone or ZoneList Name"),
                    "ZoneHVAC:EquipmentConnections,",
                    Z("Offices", ',', "Zone Name"),
                    "ZoneHVAC:EquipmentConnections,",
                    Z("WEST ZONE", ',', "Zone Name"),
                    Z("Nowhere", ';', "Zone Conditioning Equipment List Name")};
    // The arguments after the result are the building's zones, its zone lists and the dictionary.
    // "east zone" matches "EAST ZONE", while "EAST ZON" lacks a letter. "Offices" is a list: it
    // will do for the zone sizing but not for the equipment connections, which take a single zone.
    // "Nowhere" stands in a field that takes no zone and is passed over.
    solwick::NoteUnknownZones(result, {"West Zone", "EAST ZONE"}, {"Offices"}, Shipped());
    // Three of the seven objects are listed, in the order of the lines, each with its first value
    // as its name. For the last two that first value is the zone itself, so it appears twice in
    // the entry.
    EXPECT_EQ(result.unknownZones,
              Lines({"AirLoopHVAC:UnitaryHeatPump:AirToAir \"HP 1\": Controlling Zone or "
                     "Thermostat Location = \"EAST ZON\"",
                     "Sizing:Zone \"厨房\": Zone or ZoneList Name = \"厨房\"",
                     "ZoneHVAC:EquipmentConnections \"Offices\": Zone Name = \"Offices\""}));
}

}  // namespace
