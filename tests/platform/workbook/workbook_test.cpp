/*
 * Checks reading of .xls workbooks, first against a sample with known contents and then against
 * files that cannot be read properly. The fixture opens the sample once and its tests share that
 * Workbook through a static pointer, so they must only read from it. Cell tests compare the
 * strings from Cells with the sample's contents, rows and columns counting from 1. The open tests
 * look at the message of the std::runtime_error that a bad file gives.
 */
#include "platform/workbook/workbook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using platform::workbook::Sheet;
using platform::workbook::Workbook;

namespace {

const std::filesystem::path kSample = std::filesystem::path(TEST_WORKBOOK_DIR) / "sample.xls";

class WorkbookTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the sample is parsed a
    // single time and not during static initialization.
    static void SetUpTestSuite() { book_ = new Workbook(Workbook::Open(kSample)); }
    static void TearDownTestSuite() {
        delete book_;
        book_ = nullptr;
    }
    static Workbook* book_;
};
Workbook* WorkbookTest::book_ = nullptr;

// Gives the message of the std::runtime_error, or "no exception" when the file opened. That
// fallback holds no path, so the searches below fail on it.
std::string OpenError(const std::filesystem::path& path) {
    try {
        Workbook::Open(path);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no exception";
}

}  // namespace

TEST_F(WorkbookTest, SheetsByIndexAndName) {
    EXPECT_EQ(book_->SheetCount(), 4);
    EXPECT_EQ(book_->SheetNames(), (std::vector<std::string>{"Numbers", "Text", "Empty", "表一"}));
    EXPECT_EQ(book_->Sheets(1).Name(), "Numbers");
    EXPECT_EQ(book_->Sheets(4).Name(), "表一");
    // Comparing addresses shows that a name, whatever its ASCII case, leads to the same Sheet
    // object as its index.
    EXPECT_EQ(&book_->Sheets("text"), &book_->Sheets(2));
    EXPECT_EQ(&book_->Sheets("NUMBERS"), &book_->Sheets(1));
    EXPECT_EQ(&book_->Sheets("表一"), &book_->Sheets(4));
    EXPECT_EQ(book_->FindSheet("Missing"), nullptr);
    EXPECT_THROW(book_->Sheets(0), std::out_of_range);
    EXPECT_THROW(book_->Sheets(5), std::out_of_range);
    EXPECT_THROW(book_->Sheets("Missing"), std::out_of_range);
}

TEST_F(WorkbookTest, NumbersReadLikeExcelValuesAsText) {
    const Sheet& s = book_->Sheets("Numbers");
    // The texts pin where plain digits give way to an exponent: 123456789012345, with 15 digits,
    // is written out, while 1E15, which needs 16, is not. 3000000000 also lies beyond a signed
    // 32-bit integer.
    struct Case {
        int row, col;
        const char* text;
    } cases[] = {
        {1, 1, "1"},     {1, 2, "0.5"},    {1, 3, "1.5E-5"},     {1, 4, "123456789012345"},
        {1, 5, "-2.25"}, {2, 1, "-7"},     {2, 2, "3000000000"}, {2, 3, "1E15"},
        {2, 4, "0.3"},   {2, 5, "100000"}, {2, 6, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(s.Cells(c.row, c.col), c.text) << c.row << "," << c.col;
    EXPECT_EQ(s.LastUsedRow(), 2);
    EXPECT_EQ(s.LastUsedColumn(), 6);
}

TEST_F(WorkbookTest, TextAndEmptyCells) {
    const Sheet& s = book_->Sheets("Text");
    EXPECT_EQ(s.Cells(1, 1), "中文");
    EXPECT_EQ(s.Cells(1, 2), "abc");
    EXPECT_EQ(s.Cells(2, 2), "  two\nlines ");
    EXPECT_EQ(s.Cells(4, 3), "x");
    // Empty inside the used range, outside it, and out of bounds.
    for (auto [row, col] : {std::pair{2, 1},
                            {3, 3},
                            {4, 2},
                            {4, 4},
                            {8, 1},
                            {10, 6},
                            {100, 1},
                            {1, 300},
                            {0, 1},
                            {1, 0},
                            {-1, -1}})
        EXPECT_EQ(s.Cells(row, col), "") << row << "," << col;
    EXPECT_EQ(s.LastUsedRow(), 4);  // formatted empty cells below do not count

    // An empty sheet reports 0 for both, so a loop from 1 to the last used row runs zero times.
    const Sheet& empty = book_->Sheets("Empty");
    EXPECT_EQ(empty.LastUsedRow(), 0);
    EXPECT_EQ(empty.LastUsedColumn(), 0);
    EXPECT_EQ(empty.Cells(1, 1), "");
}

TEST_F(WorkbookTest, DatesBooleansAndFormulas) {
    const Sheet& s = book_->Sheets(4);
    EXPECT_EQ(s.Cells(1, 1), "2020-01-02");
    EXPECT_EQ(s.Cells(1, 2), "1");
    EXPECT_EQ(s.Cells(1, 3), "0");
    EXPECT_EQ(s.Cells(1, 4), "");  // no stored formula result to read
    EXPECT_EQ(s.Cells(3, 1), "end");
    EXPECT_EQ(s.LastUsedRow(), 3);
}

TEST(WorkbookOpen, FailuresNameThePath) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() /
               ("solwick_workbook_open_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto missing = dir / "missing.xls";
    auto text = dir / "text.xls";
    std::ofstream(text) << "Name,Value\r\nA,1\r\n";
    auto empty = dir / "empty.xls";
    // Creates a file of zero bytes. The braces matter: with parentheses the statement would
    // declare a variable named empty.
    std::ofstream{empty};
    for (const auto& p : {missing, text, empty, dir}) {
        std::string what = OpenError(p);
        EXPECT_NE(what.find("\"" + p.string() + "\""), std::string::npos) << what;
    }
    EXPECT_NE(OpenError(missing).find("not found"), std::string::npos);
    EXPECT_NE(OpenError(text).find("not an Excel"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(WorkbookOpen, AWorkbookThatBreaksItsReaderGivesAMessage) {
    // FreeXL reads out of bounds on this one (the sanitizer pass sees it);
    // the program itself goes on either way.
    const std::filesystem::path damaged = SOLWICK_FIXTURES "/workbook/damaged_string.xls";
    // Either outcome passes: the book opens and its sheets can be measured, or a
    // std::runtime_error names the file.
    try {
        Workbook book = Workbook::Open(damaged);
        for (int s = 1; s <= book.SheetCount(); ++s) EXPECT_GE(book.Sheets(s).LastUsedRow(), 0);
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + damaged.string() + "\""), std::string::npos);
    }
    // Reading goes on normally afterwards.
    EXPECT_EQ(Workbook::Open(kSample).SheetCount(), 4);
}
