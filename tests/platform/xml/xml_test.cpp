/*
 * Exercises loading, editing and saving of XML documents, mostly by round trips: text or bytes
 * become a tree, the tree is changed or inspected, and the saved bytes are compared or loaded
 * again. Strings in the tree are UTF-8 while a file may hold GBK, so expected GBK output is
 * spelled in hex escapes. Tests of bad input catch XmlError and compare its line, column and
 * message. Tests that save files use a fixture with a temporary folder for each test.
 * CompareFastRead sets the direct reader against the full parse.
 */
#include "platform/xml/xml.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

using namespace platform::xml;
namespace fs = std::filesystem;

namespace {

// The trailing slash is needed, as the tests append file names with a plain +.
const std::string kFixtures = SOLWICK_FIXTURES "/xml/";

// Binary mode keeps the bytes as stored, line ends included. A file that cannot be opened gives an
// empty string, so a comparison with expected contents fails.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// next line of a test reads the file. Earlier contents are replaced.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> Names(const std::vector<XmlElement>& v) {
    std::vector<std::string> out;
    for (auto e : v) out.push_back(e.Name());
    return out;
}

// Every LF is preceded by CR.
bool OnlyCrLf(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    // Text without a single LF gives false, so output written all on one line does not pass as
    // having the right line ends.
    return s.find('\n') != std::string::npos;
}

class XmlFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer. dir
        // is set after that succeeded; until then it stays empty.
        std::string tmpl = (fs::temp_directory_path() / "solwick_xml_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    // Access is restored before deleting because SaveIntoReadOnlyFolderFails takes write
    // permission away; if that test ends early, remove_all could not delete the folder's entries.
    void TearDown() override {
        ::chmod(dir.c_str(), 0700);
        fs::remove_all(dir);
    }
    // Directory order is unspecified, so the names are sorted to let tests compare the whole list,
    // which also reveals temporary files left by a save.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

}  // namespace

TEST_F(XmlFiles, Gb2312FileRoundTripsInGbkBytes) {
    XmlDocument doc = XmlDocument::LoadFile(kFixtures + "gb2312.xml");
    EXPECT_EQ(doc.encoding(), Encoding::Gbk);
    XmlElement building = doc.Root().FindChild("Building");
    EXPECT_EQ(building.Attribute("Name"), "办公楼");
    EXPECT_EQ(building.ChildText("Note"), "中文");
    EXPECT_EQ(building.FindChild("Zone").Attribute("Name"), "一层");

    building.SetChildText("Note", "中文 2");
    fs::path out = dir / "out.xml";
    doc.SaveFile(out.string());
    std::string bytes = ReadBytes(out);
    // rfind from position 0 can match nowhere but at the start, so a result of 0 means the bytes
    // begin with this text. The declaration keeps the name GB2312, although the document reports
    // Encoding::Gbk.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<EnergyPlusRoot>\r\n", 0),
              0u);
    // D6 D0 CE C4 is 中文 in GBK, while the added " 2" stays ASCII. The Zone line below it checks a
    // name that was not edited, written as D2 BB B2 E3 for 一层.
    EXPECT_NE(bytes.find("<Note>\xD6\xD0\xCE\xC4 2</Note>\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("    <Zone Name=\"\xD2\xBB\xB2\xE3\" />\r\n"), std::string::npos);
    EXPECT_TRUE(OnlyCrLf(bytes));

    XmlDocument again = XmlDocument::LoadFile(out.string());
    EXPECT_EQ(again.Root().FindChild("Building").ChildText("Note"), "中文 2");
    // Saving what was just saved and loaded must give the same bytes, so repeated saves cannot
    // drift.
    EXPECT_EQ(again.SaveToBytes(), bytes);
}

TEST(Xml, DeclaredEncodingNamesIgnoreCase) {
    for (const char* name : {"GB2312", "gb2312", "GBK", "gbk"}) {
        // The single quotes and the blanks around "=" are legal in a declaration too, so finding
        // the encoding cannot depend on one fixed spelling. The content bytes are GBK and become
        // 中文 only if the name was recognised.
        std::string bytes =
            std::string("<?xml version='1.0' encoding = '") + name + "'?><a>\xD6\xD0\xCE\xC4</a>";
        XmlDocument doc = XmlDocument::LoadBytes(bytes);
        EXPECT_EQ(doc.encoding(), Encoding::Gbk) << name;
        EXPECT_EQ(doc.Root().Text(), "中文") << name;
    }
    for (const char* name : {"UTF-8", "utf-8"}) {
        XmlDocument doc = XmlDocument::LoadBytes(std::string("<?xml version=\"1.0\" encoding=\"") +
                                                 name + "\"?><a>中文</a>");
        EXPECT_EQ(doc.encoding(), Encoding::Utf8) << name;
        EXPECT_EQ(doc.Root().Text(), "中文") << name;
    }
}

TEST(Xml, CharacterOutsideGbkIsWrittenAsReference) {
    XmlDocument doc(Encoding::Gbk);
    XmlElement root = doc.CreateRoot("Root");
    // U+1F600 has no GBK form, so both the attribute and the text must fall back to the reference
    // &#x1F600;. Loading turns it back into the character, and the value survives a file whose
    // encoding cannot hold it.
    root.SetAttribute("face", "😀");
    root.AppendChild("note").SetText("€ 中 😀!");
    std::string bytes = doc.SaveToBytes();
    EXPECT_NE(bytes.find("face=\"&#x1F600;\""), std::string::npos);
    // "€" is in GBK (0x80), so it stays a character.
    EXPECT_NE(bytes.find("<note>\x80 \xD6\xD0 &#x1F600;!</note>"), std::string::npos);

    XmlDocument back = XmlDocument::LoadBytes(bytes);
    EXPECT_EQ(back.Root().Attribute("face"), "😀");
    EXPECT_EQ(back.Root().ChildText("note"), "€ 中 😀!");
}

TEST_F(XmlFiles, Utf8FileWithoutDeclaration) {
    XmlDocument doc = XmlDocument::LoadFile(kFixtures + "utf8_no_declaration.xml");
    EXPECT_EQ(doc.encoding(), Encoding::Utf8);
    EXPECT_EQ(doc.Root().ChildText("solution"), "项目 1");
    EXPECT_EQ(doc.Root().ChildText("note"), "€ and 😀");

    fs::path out = dir / "config.xml";
    doc.SaveFile(out.string());
    // The whole file is compared, which pins the layout: a declaration is added although the
    // source had none, children are indented by two spaces, and lines end in CR LF, the last one
    // included.
    EXPECT_EQ(ReadBytes(out),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<Root>\r\n"
              "  <language>Chinese</language>\r\n"
              "  <solution>\xE9\xA1\xB9\xE7\x9B\xAE 1</solution>\r\n"
              "  <note>\xE2\x82\xAC and \xF0\x9F\x98\x80</note>\r\n"
              "</Root>\r\n");
}

TEST(Xml, ChildrenKeepTheirOrderThroughEditsAndSaving) {
    XmlDocument doc;
    XmlElement root = doc.CreateRoot("Root");
    // Traced: language goes before solution and run after it, report before run, and index 1 puts
    // path behind language. Index 99 is past the end, so end is appended. gone lands between run
    // and end and is taken out again.
    root.AppendChild("solution");
    root.PrependChild("language");
    XmlElement last = root.AppendChild("run");
    root.InsertChildBefore("report", last);
    root.InsertChildAt(1, "path");
    root.InsertChildAt(99, "end");
    XmlElement removed = root.InsertChildAfter("gone", last);
    EXPECT_TRUE(root.RemoveChild(removed));
    EXPECT_FALSE(root.RemoveChild(root));  // not a child
    EXPECT_FALSE(root.RemoveChild(XmlElement()));

    const std::vector<std::string> order = {"language", "path", "solution", "report", "run", "end"};
    EXPECT_EQ(Names(root.Children()), order);
    // Child counts from 0, so index 3 is report and index 6, equal to the count, is already out of
    // range. Such an index gives a null handle, not an exception.
    EXPECT_EQ(root.ChildCount(), 6);
    EXPECT_EQ(root.Child(3).Name(), "report");
    EXPECT_TRUE(root.Child(6).IsNull());
    EXPECT_TRUE(root.Child(-1).IsNull());
    EXPECT_EQ(root.LastChild().PreviousSibling().Name(), "run");
    EXPECT_EQ(root.Child(2).Parent(), root);
    EXPECT_TRUE(root.Parent().IsNull());

    XmlDocument back = XmlDocument::LoadString(doc.ToString());
    EXPECT_EQ(Names(back.Root().Children()), order);
}

TEST(Xml, FindsChildrenByNameExactlyOrIgnoringCase) {
    XmlDocument doc =
        XmlDocument::LoadString("<Root><Item n='1'/>text<item n='2'/><Item n='3'/><Other/></Root>");
    XmlElement root = doc.Root();
    EXPECT_EQ(root.ChildCount(), 4);  // text is not a child element
    // The exact search passes over the first Item and finds the lower-case one, n=2. The search
    // without case takes the first match in document order, n=1.
    EXPECT_EQ(root.FindChild("item").Attribute("n"), "2");
    EXPECT_EQ(root.FindChildNoCase("ITEM").Attribute("n"), "1");
    EXPECT_EQ(root.FindChildren("Item").size(), 2u);
    EXPECT_TRUE(root.FindChild("ITEM").IsNull());
    EXPECT_TRUE(root.FindChild("Missing").FindChild("x").IsNull());  // null handles chain
    EXPECT_EQ(root.ChildText("Missing", "fallback"), "fallback");
    EXPECT_EQ(root.Attribute("none", "dflt"), "dflt");
}

TEST(Xml, EscapingOfTextAndAttributesRoundTrips) {
    const std::string special = "a<b>&c \"quoted\" 'single'";
    XmlDocument doc;
    XmlElement root = doc.CreateRoot("Root");
    root.SetAttribute("v", special);
    // By the XML rules a reader turns a literal line break or tab in an attribute into a space, so
    // these come back only if they are saved as character references.
    root.SetAttribute("lines", "one\ntwo\tthree");
    root.AppendChild("t").SetText(special);
    // Blanks that are an element's whole content, or stand at its ends, belong to the value. The
    // saved layout must not add to them, nor loading trim them.
    root.AppendChild("blank").SetText(" ");
    root.AppendChild("padded").SetText("  x  ");
    root.AppendChild("multi").SetText("line 1\nline 2");
    root.AppendChild("empty");

    std::string text = doc.ToString();
    EXPECT_NE(text.find("&lt;b&gt;&amp;c"), std::string::npos);
    // The special string was stored both as attribute and as text, and neither copy may appear in
    // the output unescaped.
    EXPECT_EQ(text.find("a<b>"), std::string::npos);

    XmlDocument loaded = XmlDocument::LoadString(text);
    XmlElement back = loaded.Root();
    EXPECT_EQ(back.Attribute("v"), special);
    EXPECT_EQ(back.Attribute("lines"), "one\ntwo\tthree");
    EXPECT_EQ(back.ChildText("t"), special);
    EXPECT_EQ(back.ChildText("blank"), " ");
    EXPECT_EQ(back.ChildText("padded"), "  x  ");
    EXPECT_EQ(back.ChildText("multi"), "line 1\nline 2");
    // The fallback is for an absent child. <empty> exists, so its text is the empty string and
    // "none" is not used.
    EXPECT_EQ(back.ChildText("empty", "none"), "");
    EXPECT_EQ((back.Attributes()[0]), (std::pair<std::string, std::string>{"v", special}));
}

TEST(Xml, TextCoversDescendantsAndSetTextReplacesThem) {
    XmlDocument doc = XmlDocument::LoadString("<a>x<b>y<![CDATA[<z>]]></b>w</a>");
    XmlElement a = doc.Root();
    // Text joins the pieces in document order: x, then y and the CDATA content <z> from inside b,
    // then w. SetText below drops all of them, the element b as well.
    EXPECT_EQ(a.Text(), "xy<z>w");
    a.SetText("new");
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(a.Text(), "new");

    // A blank text left from `<g> </g>` does not survive adding children.
    XmlDocument g = XmlDocument::LoadString("<g> </g>");
    g.Root().AppendChild("c");
    EXPECT_EQ(g.ToString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<g>\r\n  <c />\r\n</g>\r\n");
}

TEST(Xml, CopiesSubtreesBetweenDocuments) {
    XmlDocument from = XmlDocument::LoadString("<r><node k='v'><sub>t</sub></node></r>");
    XmlDocument to;
    XmlElement root = to.CreateRoot("target");
    XmlElement copy = root.AppendCopy(from.Root().FirstChild());
    // Emptying the source before the copy is read shows that the copy is deep and belongs to the
    // target document.
    from.Root().RemoveChildren();
    EXPECT_EQ(copy.Attribute("k"), "v");
    EXPECT_EQ(copy.ChildText("sub"), "t");
    // root contains copy, so this would put a tree inside itself; it is refused with
    // std::invalid_argument.
    EXPECT_THROW(copy.AppendCopy(root), std::invalid_argument);
}

TEST(Xml, RejectsNamesThatAreNotXmlNames) {
    XmlDocument doc;
    XmlElement root = doc.CreateRoot("Root");
    // Each name breaks a rule of its own: empty, a blank inside, a leading digit, a markup
    // character, an equals sign, a leading hyphen. Elements and attributes follow the same rules.
    for (const char* bad : {"", "a b", "1abc", "a<b", "a=b", "-x"}) {
        EXPECT_THROW(root.AppendChild(bad), std::invalid_argument) << bad;
        EXPECT_THROW(root.SetAttribute(bad, "v"), std::invalid_argument) << bad;
    }
    EXPECT_NO_THROW(root.AppendChild("ns:Name_1.x-y"));
    EXPECT_NO_THROW(root.AppendChild("名称"));
    XmlDocument otherDoc = XmlDocument::LoadString("<o><c/></o>");
    XmlElement other = otherDoc.Root().FirstChild();
    // Counts just the two accepted names, so the refused calls above left no element behind. An
    // element of another document cannot mark a position in this one either.
    EXPECT_EQ(root.ChildCount(), 2);
    EXPECT_THROW(root.InsertChildBefore("x", other), std::invalid_argument);
}

TEST(Xml, DoctypeEntitiesAreNotExpandedButRefused) {
    // No document type is read: an entity it declares is one the reader
    // does not know, which makes the document one it cannot read.
    for (const char* text : {"<!DOCTYPE x [<!ENTITY e \"boom\">]><x>&e;</x>",
                             "<!DOCTYPE x [<!ENTITY f SYSTEM \"file:///etc/hostname\">]>"
                             "<x a='&f;'/>"})
        EXPECT_THROW(XmlDocument::LoadString(text), XmlError) << text;
    // A document type by itself is no error. As long as its entities are not used, the predefined
    // ones and character references resolve as usual, &#x4E2D; to 中.
    XmlDocument doc = XmlDocument::LoadString(
        "<!DOCTYPE x [<!ENTITY e \"boom\">]><x a='&amp;'>&lt;&#x4E2D;</x>");
    EXPECT_EQ(doc.Root().Text(), "<中");
    EXPECT_EQ(doc.Root().Attribute("a"), "&");
    // The document type is not written back.
    EXPECT_EQ(doc.ToString().find("DOCTYPE"), std::string::npos);
}

// Plain documents are read without pugixml and must give the tree pugixml
// gives; anything outside the plain form is left to it.
TEST(Xml, DirectReaderReadsWhatTheFullParseReads) {
    // These cover what the direct reader must get the same as pugixml: CR LF and lone CR line
    // ends, references, quotes of both kinds, blank text beside comments and elements, CDATA, and
    // names outside ASCII.
    const char* plain[] = {
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Root>\r\n  <Field Name=\"x\" "
        "Type='y'>value</Field>\r\n  <E />\r\n</Root>\r\n",
        "<a x='&amp;&lt;&#9;&#x4E2D;'>&quot;&apos;&gt;&#13;&#x10FFFF;&#65;</a>",
        "<a x='1\r\n2\r3\n4\t5' y=\"it's\">l1\r\nl2\rl3</a>",
        "<a> </a>",
        "<a>\r\n <b/> </a>",
        "<a><!--c--> \r\n</a>",
        "<a>x<!--c-->y</a>",
        "<a>x<!--c--> </a>",
        "<a> <![CDATA[<x>]]></a>",
        "<a>t<![CDATA[c\n]]>u<b/><![CDATA[]]></a>",
        "<a>one<b>two</b>three<c> </c></a>",
        "<a  x = \"1\"\n y='2' ></a >",
        "<!-- c --><a/><!-- d -->\n",
        "<\xE5\x90\x8D n\xC3\xA9='\xE4\xB8\xAD'>\xE4\xB8\xAD</\xE5\x90\x8D>",
    };
    // Declined fails here as well, so a change that makes the direct reader give up on plain
    // documents is noticed even though loading would still work.
    for (const char* text : plain) EXPECT_EQ(CompareFastRead(text), FastRead::Agrees) << text;
    // Declined is no verdict on the text. <a></b> is malformed, but the document type and the
    // processing instruction are legal XML that is merely outside the plain form.
    const char* others[] = {
        "<!DOCTYPE x><x/>",
        "<a>&e;</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>&#X41;</a>",
        "<a>&amp</a>",
        "<a><?pi x?></a>",
        "<a x='<'/>",
        "<a>\x01</a>",
        "<a><!--\0--></a>",
        "<a></b>",
        "<a x='1'y='2'/>",
        "<a/><b/>",
        "<a/>text",
        "<?xml version?><a/>",
        "<?xml version='1.0'encoding='x'?><a/>",
        "<?xml version='1.0' encoding='?>'?><a/>",
        "<a>",
        "",
    };
    for (const char* text : others) EXPECT_EQ(CompareFastRead(text), FastRead::Declined) << text;
    // The explicit length of 8 keeps the NUL inside the view; made from a bare pointer, the view
    // would end after <a>.
    EXPECT_EQ(CompareFastRead(std::string_view("<a>\0</a>", 8)), FastRead::Declined);
}


// An input with the place and part of the message its XmlError must give. Lines and columns count
// from 1. In BadInputNamesItsLine a column of 0 means that the column is not checked, while
// WhatIsNotWellFormedIsRefused compares it in each case.
struct BadInput {
    const char* bytes;
    int line;
    int column;
    const char* what;
};

TEST(Xml, BadInputNamesItsLine) {
    // Columns count characters, not bytes: in the GB2312 case <a> fills columns 1 to 3 and the two
    // bytes of 中 column 4, so the bad byte is at 5. A mismatched end tag is placed at its name,
    // after "</". A bad reference in text is placed where that text starts, one in an attribute
    // where its element starts. 1260000 is beyond the last code point, 1114111.
    const BadInput cases[] = {
        {"<a>\n<b>\n</a>", 3, 3, "mismatched end tag"},
        {"<a>\r\n  <b x='1 y='2'/>\r\n</a>", 2, 0, "malformed"},
        {"<a>\n<b>\n", 3, 1, "unexpected end of file"},
        {"<a>\n<b></a>", 2, 6, "mismatched end tag"},
        {"", 1, 1, "no root element"},
        {"<a>ok</a>\n<b>again</b>", 2, 1, "more than one root element"},
        {"<a>\n\xFF</a>", 2, 1, "not valid UTF-8"},
        {"<?xml version='1.0' encoding='GB2312'?>\n<a>\xD6\xD0\xFF</a>", 2, 5, "not GB2312"},
        // A character reference past U+10FFFF or to a surrogate gave bytes
        // that are no UTF-8: the document saved but did not read again.
        {"<a>\n<b x='&#1260000;'/></a>", 2, 1, "character reference to no character"},
        {"<a>\n<b>x</b>&#xD800;</a>", 2, 9, "character reference to no character"},
        {"<a>\n <b>&#x110000;</b></a>", 2, 5, "character reference to no character"},
        // References to NUL once read as texts cut short.
        {"<Root>&#00;8  <note>x</note>\n</Root>", 1, 7, "character reference to no character"},
        {"<Root>a&#0;b<note/>\n</Root>", 1, 7, "character reference to no character"},
    };
    for (const BadInput& c : cases) {
        try {
            // The second argument is just the name that messages begin with; no such file is
            // opened.
            XmlDocument::LoadBytes(c.bytes, "project.xml");
            ADD_FAILURE() << "loaded: " << c.bytes;
        } catch (const XmlError& e) {
            std::string msg = e.what();
            EXPECT_EQ(e.line(), c.line) << msg;
            if (c.column) {
                EXPECT_EQ(e.column(), c.column) << msg;
            }
            EXPECT_EQ(msg.rfind("project.xml: line " + std::to_string(c.line) + ", column ", 0), 0u)
                << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
}

// An element knows the line of its start tag in the text it was read from,
// read directly or in full (a CDATA section takes the full parse), from
// text and from GB2312 bytes; one made since has none.
TEST(Xml, ElementsKnowTheLineTheyWereReadFrom) {
    const std::string body = "<r>\r\n  <a/>\n\n  <b x='1'>\xE4\xB8\xAD</b>\r\n</r>";
    const std::string full = "<r>\r\n  <a/>\n\n  <b x='1'><![CDATA[t]]></b>\r\n</r>";
    const std::string gbk =
        "<?xml version='1.0' encoding='GB2312'?>\n<r>\n<a/>\n\n<b>\xD6\xD0</b></r>";
    const std::tuple<XmlDocument, int, int> cases[] = {
        {XmlDocument::LoadString(body), 2, 4},
        {XmlDocument::LoadString("\xEF\xBB\xBF<!-- c -->\n" + body), 3, 5},
        {XmlDocument::LoadString(full), 2, 4},
        {XmlDocument::LoadBytes(gbk), 3, 5},
        {XmlDocument::LoadBytes(body), 2, 4},
    };
    for (const auto& [doc, a, b] : cases) {
        // In all the samples the first child, a, stands on the line right after the root's start
        // tag.
        EXPECT_EQ(doc.LineOf(doc.Root()), doc.LineOf(doc.Root().FirstChild()) - 1);
        EXPECT_EQ(doc.LineOf(doc.Root().FindChild("a")), a);
        EXPECT_EQ(doc.LineOf(doc.Root().FindChild("b")), b);
    }
    XmlDocument doc = XmlDocument::LoadString(body);
    // A line of 0 means that none is known, for a new element as for a null handle.
    EXPECT_EQ(doc.LineOf(doc.Root().AppendChild("c")), 0);
    EXPECT_EQ(doc.LineOf(XmlElement()), 0);
}

// What is not well-formed XML is refused, read directly or in full, from
// text, from UTF-8 bytes and from GB2312 bytes, with its place.
TEST(Xml, WhatIsNotWellFormedIsRefused) {
    const BadInput cases[] = {
        {"<a>a&nbsp;b</a>", 1, 4, "an undeclared entity \"&nbsp;\""},
        {"<!DOCTYPE a [<!ENTITY e 'x'>]>\n<a>a&e;b</a>", 2, 4,
         "the entity \"&e;\", declared in the document type: declared entities are not read"},
        {"<!DOCTYPE a [<!ENTITY % e 'x'>]>\n<a>a&e;b</a>", 2, 4, "an undeclared entity \"&e;\""},
        {"<a>\n<b x='a&nbsp;b'/></a>", 2, 1, "undeclared entity"},
        {"<a>a & b</a>", 1, 4, "bare \"&\""},
        {"<a>a &amp b</a>", 1, 4, "bare \"&\""},
        {"<a>\n<b x='1' y='2' x='3'/></a>", 2, 1, "an attribute given twice"},
        {"<a>a&#0;b</a>", 1, 4, "character reference to no character"},
        {"<a x='&#0;'/>", 1, 1, "character reference to no character"},
        {"<a x='1<2'/>", 1, 1, "\"<\" in an attribute value"},
        {"<a>x\x01y</a>", 1, 4, "control character"},
        {"<a>x\x01y<b/></a>", 1, 4, "control character"},
        {"<a/>\ntail", 2, 1, "text outside the root element"},
        {"<a/> <b/>", 1, 6, "more than one root element"},
        {"lead<a/>", 1, 1, "text outside the root element"},
        {"<a/><![CDATA[x]]>", 1, 5, "text outside the root element"},
        {"<!-- a -- b --><a/>", 1, 1, "\"--\" in a comment"},
        {"<a><!-- c ---></a>", 1, 4, "\"--\" in a comment"},
        {"<a>x ]]> y</a>", 1, 4, "\"]]>\" in text"},
        {" <?xml version='1.0'?><a/>", 1, 2, "declaration not at the start"},
        {"<a/><?xml version='1.0'?>", 1, 5, "declaration not at the start"},
    };
    for (const BadInput& c : cases) {
        // Agrees would mean that the direct reader had accepted a text that has to be refused.
        EXPECT_NE(CompareFastRead(c.bytes), FastRead::Agrees) << c.bytes;
        // The declaration takes a line of its own, so the expected line grows by one in form 2
        // while the column stays. The samples are pure ASCII and read the same in GB2312.
        const std::string gbk = std::string("<?xml version='1.0' encoding='GB2312'?>\n") + c.bytes;
        // Form 0 loads the sample as text, form 1 as bytes and form 2 as bytes with the GB2312
        // declaration, so each way in must report the same error at the same place.
        for (int form = 0; form < 3; ++form) {
            try {
                if (form == 0) XmlDocument::LoadString(c.bytes, "cells");
                if (form == 1) XmlDocument::LoadBytes(c.bytes, "cells");
                if (form == 2) XmlDocument::LoadBytes(gbk, "cells");
                ADD_FAILURE() << "loaded: " << c.bytes;
            } catch (const XmlError& e) {
                const std::string msg = e.what();
                EXPECT_EQ(e.line(), c.line + (form == 2 ? 1 : 0)) << msg;
                EXPECT_EQ(e.column(), c.column) << msg;
                EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
            }
        }
    }
    EXPECT_THROW(XmlDocument::LoadString("<?xml version?><a/>"), XmlError);
    // A file too, through the reader that parses in place.
    const fs::path dir = fs::temp_directory_path() / "solwick_xml_bad";
    fs::create_directories(dir);
    WriteBytes(dir / "bad.xml", "<a x='1' x='2'/>");
    EXPECT_THROW(XmlDocument::LoadFile((dir / "bad.xml").string()), XmlError);
    fs::remove_all(dir);
}

// Every XML file the suite ships or keeps as a fixture still reads (but
// the one that is malformed on purpose).
TEST(Xml, TheShippedAndFixtureFilesRead) {
    int files = 0;
    for (const char* root : {SOLWICK_SOURCE_DIR "/data", SOLWICK_SOURCE_DIR "/tests/fixtures",
                             SOLWICK_SOURCE_DIR "/fuzz/seeds"})
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file() || e.path().extension() != ".xml" ||
                e.path().filename() == "malformed.xml")
                continue;
            ++files;
            EXPECT_NO_THROW(XmlDocument::LoadFile(e.path().string())) << e.path();
        }
    // Without a lower bound the test would also pass on folders in which the loop found nothing to
    // read.
    EXPECT_GE(files, 10);
}

TEST(Xml, MalformedFileAndMissingFileAreClearErrors) {
    const std::string path = kFixtures + "malformed.xml";
    try {
        XmlDocument::LoadFile(path);
        ADD_FAILURE();
    } catch (const XmlError& e) {
        EXPECT_EQ(e.line(), 6);
        EXPECT_EQ(std::string(e.what()).rfind(path + ": line 6, column ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("mismatched end tag"), std::string::npos);
        // In Chinese too, for the messages of the Chinese build.
        EXPECT_EQ(e.Text(true).rfind(path + "：第6行第", 0), 0u) << e.Text(true);
        EXPECT_TRUE(e.Text(true).ends_with("列：结束标记与开始标记不符")) << e.Text(true);
    }
    try {
        XmlDocument::LoadFile(kFixtures + "no_such_file.xml");
        ADD_FAILURE();
    } catch (const XmlError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open \"" + kFixtures + "no_such_file.xml\": No such file or directory");
        EXPECT_EQ(e.Text(true), "无法打开“" + kFixtures + "no_such_file.xml”：没有那个文件或目录");
    }
    // An encoding that is not supported is refused by its declaration, even though the rest of
    // this sample is plain ASCII.
    EXPECT_THROW(XmlDocument::LoadBytes("<?xml version='1.0' encoding='ISO-8859-1'?><a/>"),
                 XmlError);
}

TEST_F(XmlFiles, FailedSaveLeavesTheOldFileIntact) {
    const fs::path target = dir / "project.xml";
    const std::string old = "old contents";
    WriteBytes(target, old);

    // A name GB2312 cannot hold cannot be escaped.
    XmlDocument doc(Encoding::Gbk);
    doc.CreateRoot("Root").AppendChild("x😀");
    try {
        doc.SaveFile(target.string());
        ADD_FAILURE();
    } catch (const XmlError& e) {
        EXPECT_NE(std::string(e.what()).find("element name \"x😀\" cannot be written in GB2312"),
                  std::string::npos)
            << e.what();
    }
    // With the bad element name gone, the attribute name is the one thing left that can make the
    // save fail.
    doc.Root().RemoveChildren();
    doc.Root().SetAttribute("a😀", "v");
    EXPECT_THROW(doc.SaveFile(target.string()), XmlError);
    EXPECT_EQ(ReadBytes(target), old);

    // A document without root, and a folder that does not exist.
    EXPECT_THROW(XmlDocument().SaveFile(target.string()), XmlError);
    EXPECT_THROW(XmlDocument::LoadString("<a/>").SaveFile((dir / "none" / "a.xml").string()),
                 XmlError);
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"project.xml"});  // no temporary left

    // Replacing keeps the file's permissions.
    ::chmod(target.c_str(), 0640);
    XmlDocument::LoadString("<a/>").SaveFile(target.string());
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits. 0640 differs from the usual 0644 and from the 0600 of a
    // private temporary file, so a replacement that kept its own mode would show.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"project.xml"});
}

TEST_F(XmlFiles, SaveIntoReadOnlyFolderFails) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path target = dir / "config.xml";
    WriteBytes(target, "old");
    ::chmod(dir.c_str(), 0500);
    // Mode 0500 still allows listing and entering the folder but not creating entries. The target
    // itself stays writable, so the failure shows that a save needs to create a file beside it and
    // does not fall back to overwriting in place.
    EXPECT_THROW(XmlDocument::LoadString("<Root/>").SaveFile(target.string()), XmlError);
    ::chmod(dir.c_str(), 0700);
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"config.xml"});
}

TEST(Xml, CarriageReturnsInValuesSurviveSaveAndReload) {
    // By the XML rules a reader turns CR LF and a lone CR into LF, so a CR comes back only if it
    // was saved as a character reference. The values put it alone, before and after an LF, and at
    // the end.
    const std::string values[] = {"a\rb", "a\r\nb", "\r", "x\n\ry\r", "tab\there"};
    for (Encoding e : {Encoding::Utf8, Encoding::Gbk}) {
        XmlDocument doc(e);
        XmlElement root = doc.CreateRoot("Root");
        for (const std::string& v : values) {
            XmlElement f = root.AppendChild("Field");
            f.SetAttribute("Name", v);
            f.SetText(v);
        }
        const std::string bytes = doc.SaveToBytes();
        EXPECT_TRUE(OnlyCrLf(bytes));
        XmlDocument back = XmlDocument::LoadBytes(bytes);
        std::vector<XmlElement> fields = back.Root().FindChildren("Field");
        // Fatal on purpose: the loop below uses the same index for fields and values, so the
        // counts must match first.
        ASSERT_EQ(fields.size(), std::size(values));
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].Text(), values[i]) << i;
            EXPECT_EQ(fields[i].Attribute("Name"), values[i]) << i;
        }
        EXPECT_EQ(back.SaveToBytes(), bytes);  // saving again changes nothing
    }
}

// Element `depth` levels deep (the root is level 1), one start tag a line.
std::string Nested(int depth) {
    // The line number of a start tag equals its depth: Nested(3) gives three lines with <a>, then
    // x and three end tags on the fourth.
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<a>\n";
    s += "x";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
}

TEST(Xml, NestingDeeperThanTheLimitIsRefusedWithItsPlace) {
    // About 150,000 levels in a megabyte: refused at the first element too deep.
    for (int depth : {kMaxDepth + 1, 150'000}) {
        try {
            XmlDocument::LoadBytes(Nested(depth), "deep.xml");
            ADD_FAILURE() << depth;
        } catch (const XmlError& e) {
            // Both depths must fail at the same place, the start tag one level past the limit,
            // which shows that what follows it has no influence. The text below spells the limit
            // as 1000 and has to change together with kMaxDepth.
            EXPECT_EQ(e.line(), kMaxDepth + 1) << e.what();
            EXPECT_EQ(e.column(), 1) << e.what();
            EXPECT_NE(std::string(e.what()).find("nested deeper than 1000 levels"),
                      std::string::npos)
                << e.what();
        }
    }
    // The limit itself is fine, and reads, saves and reloads without recursion.
    XmlDocument doc = XmlDocument::LoadBytes(Nested(kMaxDepth));
    // The line breaks between start tags are blank text beside an element and are not kept. The
    // last one survives because it is part of the text that holds x.
    EXPECT_EQ(doc.Root().Text(), "\nx");
    const std::string saved = doc.SaveToBytes();
    // Two spaces a level, on the lines of the start and end tags, come to about 2.0 million bytes
    // for 1000 levels, so the bound leaves room for the tags but not for a second helping of
    // blanks.
    EXPECT_LT(saved.size(), 3'000'000u);  // the indentation of 1000 levels, no more
    XmlDocument reloaded = XmlDocument::LoadBytes(saved);
    EXPECT_EQ(reloaded.Root().Text(), "\nx");

    // A tree built deeper than that is not saved (it could not be read back).
    XmlElement e = doc.Root();
    while (e.FirstChild()) e = e.FirstChild();
    // The loop stopped at the innermost element, at level kMaxDepth, so b is one level too deep.
    // Editing accepts it; the depth is checked when saving.
    e.AppendChild("b");
    EXPECT_THROW(doc.SaveToBytes(), XmlError);
}
