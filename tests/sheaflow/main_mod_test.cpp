/*
 * Calls the program's Main inside the test process, with an input path and a string for its
 * message, and checks the return value, the message and the folder afterwards. The statistics go
 * to a file beside the input whose name OutputPath derives, so most tests write an input, run Main
 * and read that second file. Names lists a whole folder, which shows leftovers as well as results.
 * Path joining, output naming and the choice of code page for the written path are also tested
 * directly, without files.
 */
#include "sheaflow/main_mod.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "test_support.h"

namespace fs = std::filesystem;
using sheaflow::Main;
using sheaflow_test::ReadFile;
using sheaflow_test::TempDir;
using sheaflow_test::WriteFile;

namespace {

// A set makes the comparison independent of the order in which the folder is listed. Names with a
// leading dot are included, so a forgotten temporary file would show.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

}  // namespace

TEST(OutputPath, CutsTheExtensionOfTheFileNameOnly) {
    // Only a dot after the last slash can start an extension, so "a.b/run" and "./run" stay whole.
    // Of several dots the last one counts: "x.tar.csv" loses just ".csv".
    struct Case {
        const char* input;
        const char* output;
    } cases[] = {
        {"/data/run.csv", "/data/run-SHEAF.csv"},
        {"/data/a.b/run", "/data/a.b/run-SHEAF.csv"},
        {"/data/x.tar.csv", "/data/x.tar-SHEAF.csv"},
        {"run.csv", "run-SHEAF.csv"},
        {"run", "run-SHEAF.csv"},
        {"./run", "./run-SHEAF.csv"},
        {"/data/run.", "/data/run-SHEAF.csv"},
        {"/data/.hidden", "/data/.hidden-SHEAF.csv"},  // a leading dot is no extension
        {"/data/my result.csv", "/data/my result-SHEAF.csv"},
    };
    for (const auto& c : cases) EXPECT_EQ(sheaflow::OutputPath(c.input), c.output) << c.input;
}

TEST(JoinArguments, ArgumentsJoinedBySingleBlanks) {
    // The first entry is the program's name and is left out, so a count of 1 gives an empty path.
    // Blanks inside one argument are kept as they are.
    const char* none[] = {"sheaflow"};
    const char* two[] = {"sheaflow", "my", "result.csv"};
    const char* blanks[] = {"sheaflow", "a  b.csv"};
    EXPECT_EQ(sheaflow::JoinArguments(1, none), "");
    EXPECT_EQ(sheaflow::JoinArguments(3, two), "my result.csv");
    EXPECT_EQ(sheaflow::JoinArguments(2, blanks), "a  b.csv");
}

TEST(Main, HeaderOnlyGivesLabelsWithoutCells) {
    TempDir dir;
    std::string input = dir / "in.csv";
    WriteFile(input, "Date/Time,A,B\r\n");
    std::string message;
    ASSERT_EQ(Main(input, message), 0) << message;

    // Without data rows each line is the path, a label and the empty first column, with no cells
    // after it. The whole file is the header, 5 lines of totals, 21 thresholds from 0 to 100 in
    // steps of 5, 3 fixed limits and 10 empty lines: 40 lines in all.
    std::string expected = "FileName,Kind,Date/Time,A,B\r\n";
    for (const char* label : {",SUM,,", ",MAX,,", ",MIN,,", ",AVERAGE,,", ",COUNT,,"})
        expected += input + label + "\r\n";
    for (int t = 0; t <= 100; t += 5)
        expected += input + ",COUNTIF > " + std::to_string(t) + " ,,\r\n";
    for (const char* label : {",COUNTIF = 1,,", ",COUNTIF < 19.9,,", ",COUNTIF > 24.0,,"})
        expected += input + label + "\r\n";
    for (int i = 0; i < 10; ++i) expected += "\r\n";
    EXPECT_EQ(ReadFile(dir / "in-SHEAF.csv"), expected);
}

TEST(Main, EmptyInputGivesEmptyOutput) {
    TempDir dir;
    WriteFile(dir / "in.csv", "");
    std::string message;
    ASSERT_EQ(Main(dir / "in.csv", message), 0) << message;
    // The output must exist even with nothing to write, hence the check before its size is asked
    // for.
    ASSERT_TRUE(fs::exists(dir / "in-SHEAF.csv"));
    EXPECT_EQ(fs::file_size(dir / "in-SHEAF.csv"), 0u);
}

TEST(Main, ReplacesAnExistingOutputAndKeepsItsMode) {
    TempDir dir;
    WriteFile(dir / "a.csv", "h\n");
    WriteFile(dir / "a-SHEAF.csv", "old");
    ::chmod((dir / "a-SHEAF.csv").c_str(), 0640);
    WriteFile(dir / "b.csv", "h\n");
    // The mask belongs to the whole process, so it is fixed for the two runs and put back
    // afterwards; the checks in between are EXPECT, which do not leave the test early. With 022 a
    // new file gets 0666 less 022, that is 0644, while the existing one must stay at 0640.
    mode_t mask = ::umask(022);
    std::string message;
    EXPECT_EQ(Main(dir / "a.csv", message), 0) << message;
    EXPECT_EQ(Main(dir / "b.csv", message), 0) << message;
    ::umask(mask);

    EXPECT_EQ(ReadFile(dir / "a-SHEAF.csv").substr(0, 16), "FileName,Kind,h\r");
    struct stat st;
    ASSERT_EQ(::stat((dir / "a-SHEAF.csv").c_str(), &st), 0);
    // The mask 0777 drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat((dir / "b-SHEAF.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{"a.csv", "a-SHEAF.csv", "b.csv", "b-SHEAF.csv"}));
}

TEST(Main, FailedReadLeavesNoFileAndKeepsTheOldOutput) {
    TempDir dir;
    fs::create_directory(dir / "folder.csv");  // opens, but reading fails
    WriteFile(dir / "folder-SHEAF.csv", "old");
    std::string message;
    EXPECT_EQ(Main(dir / "folder.csv", message), 1);
    EXPECT_NE(message.find("folder.csv"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(dir / "folder-SHEAF.csv"), "old");
    // The exact list proves that the failed run left no temporary file beside the old output.
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"folder.csv", "folder-SHEAF.csv"}));
}

// The output goes through the suite's writer: a symbolic link stays a link
// and its file gets the statistics; what an older Sheaflow left beside the
// output (".sheaflow-XXXXXX", written at most seconds before its rename) is
// removed once it is a day old, when no run can still be writing it.
TEST(Main, WritesThroughALinkAndRemovesWhatAnOlderRunLeft) {
    TempDir dir;
    fs::create_directory(dir.path() / "kept");
    WriteFile(dir / "kept/stats.csv", "old");
    fs::create_symlink("kept/stats.csv", dir / "in-SHEAF.csv");
    WriteFile(dir / "in.csv", "h,a\r\nx,1\r\n");
    const auto twoDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(48);
    // The first name is old and has six characters after the dash, so it must go. "fresh1" has six
    // as well but was just written, and "short" is old but has only five, so it does not fit the
    // pattern; both must stay.
    for (const char* name : {".sheaflow-Ab12Cd", ".sheaflow-fresh1", ".sheaflow-short"}) {
        WriteFile(dir / name, "");
        if (name != std::string(".sheaflow-fresh1")) fs::last_write_time(dir / name, twoDaysAgo);
    }
    std::string message;
    ASSERT_EQ(Main(dir / "in.csv", message), 0) << message;
    EXPECT_TRUE(fs::is_symlink(dir / "in-SHEAF.csv"));
    EXPECT_EQ(ReadFile(dir / "kept/stats.csv").substr(0, 19), "FileName,Kind,h,a\r\n");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"in.csv", "in-SHEAF.csv", "kept",
                                                        ".sheaflow-fresh1", ".sheaflow-short"}));
    // Nothing else may remain in the link's target folder either.
    EXPECT_EQ(Names(dir.path() / "kept"), std::set<std::string>{"stats.csv"});
}

namespace {

// `ascii` in UTF-16 or UTF-32 (`width` 2 or 4 bytes), either byte order,
// with or without its byte-order mark.
std::string Wide(const std::string& ascii, int width, bool bigEndian, bool mark) {
    std::string out;
    auto put = [&](char32_t c) {
        for (int k = 0; k < width; ++k) {
            // k counts the bytes in the order written. For the mark 0xFEFF in two bytes, little
            // endian shifts by 0 and then 8 and gives FF FE; big endian shifts by 8 and then 0 and
            // gives FE FF.
            const int shift = 8 * (bigEndian ? width - 1 - k : k);
            out += static_cast<char>((c >> shift) & 0xFF);
        }
    };
    if (mark) put(0xFEFF);
    for (char c : ascii) put(static_cast<unsigned char>(c));
    return out;
}

}  // namespace

// Text that is not in the system code page is refused, naming what it is;
// the earlier output stays.
TEST(Main, RefusesTextThatIsNotInTheSystemCodePage) {
    const std::string csv = "Date/Time,A,B\r\n1,2,3\r\n4,5,6\r\n";
    // The UTF-32 LE mark FF FE 00 00 begins with the UTF-16 LE mark FF FE, so the longer one must
    // be told apart first. Without a mark, the NUL bytes in the header are what gives wide text
    // away. The last case passes its length, 23, because a plain C string would end at the NUL.
    struct Case {
        const char* what;
        std::string bytes;
        const char* named;
    } cases[] = {
        {"UTF-16 LE", Wide(csv, 2, false, true), "UTF-16 LE"},
        {"UTF-16 BE", Wide(csv, 2, true, true), "UTF-16 BE"},
        {"UTF-32 LE", Wide(csv, 4, false, true), "UTF-32 LE"},
        {"UTF-32 BE", Wide(csv, 4, true, true), "UTF-32 BE"},
        {"UTF-16 LE without a mark", Wide(csv, 2, false, false), "NUL bytes"},
        {"a NUL in the header", std::string("Date/Time,A\0,B\r\n1,2,3\r\n", 23), "NUL bytes"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile(dir / "in.csv", c.bytes);
        WriteFile(dir / "in-SHEAF.csv", "old");
        std::string message;
        EXPECT_EQ(Main(dir / "in.csv", message), 1) << c.what;
        EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(dir / "in.csv"), std::string::npos) << message;
        EXPECT_EQ(ReadFile(dir / "in-SHEAF.csv"), "old") << c.what;
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"in.csv", "in-SHEAF.csv"})) << c.what;
    }
    // NUL bytes past the header are data: they read as no number.
    TempDir dir;
    // The length 10 keeps the NUL, which stands in the data row, in the string.
    WriteFile(dir / "in.csv", std::string("h,a\r\nx,\0\r\n", 10));
    std::string message;
    EXPECT_EQ(Main(dir / "in.csv", message), 0) << message;
}

// The input's path is written in the code page of the header beside it.
TEST(PathInHeaderCodePage, FollowsTheHeader) {
    const std::string gbkHeader = "Date/Time,\xB0\xEC\xB9\xAB\xCA\xD2";  // 办公室 in GBK
    const std::string utf8Header = "Date/Time,\xE5\x8A\x9E\xE5\x85\xAC\xE5\xAE\xA4";
    const std::string path = "/d/\xE7\xBB\x93\xE6\x9E\x9C.csv";  // /d/结果.csv
    const std::string gbkPath = "/d/\xBD\xE1\xB9\xFB.csv";
    const std::string emojiPath = "/d/\xE7\xBB\x93\xF0\x9F\x98\x80.csv";  // 结😀
    // A header with GBK text, or a plain ASCII one, turns a UTF-8 path into GBK; a UTF-8 header
    // leaves it alone. When GBK lacks a character, the ASCII header lets the path stay in UTF-8,
    // but the GBK header forces a "?" in its place, and only that case reports a replacement.
    struct Case {
        const char* what;
        std::string path;
        std::string header;
        std::string written;
        bool replaced;
    } cases[] = {
        {"ASCII path", "/d/run.csv", gbkHeader, "/d/run.csv", false},
        {"GBK header", path, gbkHeader, gbkPath, false},
        {"ASCII header", path, "Date/Time,A", gbkPath, false},
        {"UTF-8 header", path, utf8Header, path, false},
        {"a path in another code page", gbkPath, utf8Header, gbkPath, false},
        {"ASCII header, path GBK cannot hold", emojiPath, "Date/Time,A", emojiPath, false},
        {"GBK header, path GBK cannot hold", emojiPath, gbkHeader, "/d/\xBD\xE1?.csv", true},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected answer shows that the function sets the flag
        // in both cases.
        bool replaced = !c.replaced;
        EXPECT_EQ(sheaflow::PathInHeaderCodePage(c.path, c.header, &replaced), c.written) << c.what;
        EXPECT_EQ(replaced, c.replaced) << c.what;
    }
}

TEST(Main, WritesTheInputPathInTheHeadersCodePage) {
    TempDir dir;
    fs::create_directory(dir.path() / "\xE7\xBB\x93\xE6\x9E\x9C");  // 结果
    const std::string input = dir / "\xE7\xBB\x93\xE6\x9E\x9C/in.csv";
    WriteFile(input, "Date/Time,\xB0\xEC\xB9\xAB\xCA\xD2\r\nx,1\r\n");
    std::string message;
    ASSERT_EQ(Main(input, message), 0) << message;
    EXPECT_EQ(message, "");
    // On disk the folder keeps its UTF-8 name; only the path written inside the file is converted.
    const std::string out = ReadFile(dir / "\xE7\xBB\x93\xE6\x9E\x9C/in-SHEAF.csv");
    const std::string sum = dir.path().string() + "/\xBD\xE1\xB9\xFB/in.csv,SUM,, 1 ,\r\n";
    EXPECT_NE(out.find("FileName,Kind,Date/Time,\xB0\xEC\xB9\xAB\xCA\xD2\r\n" + sum),
              std::string::npos)
        << out;
}
