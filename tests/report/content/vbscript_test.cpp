// The script interpreter against a fake host: each area of the language
// subset as one table of script texts and the value of the probe variable x
// afterwards ("Integer 3"), or the error that ended the run ("error 9 line 1").
#include <gtest/gtest.h>

#include "fake_script_site.h"
#include "platform/com/variant.h"
#include "report/content/vbscript/engine.h"

namespace tabulon::vbscript {
namespace {

using platform::com::Utf16ToUtf8;
using platform::com::Utf8ToUtf16;
using testing::FakeSite;

// One row of a table. The outcome is compared as exact text and starts with the subtype, so
// "Integer 3" and "Long 3" are different results: a change that widens a value fails the row even
// when the number is the same.
struct Case {
    const char* script;
    const char* expected;
};

// What a run leaves: the probe's value, or its error.
std::string Outcome(FakeSite& site, const std::string& script, const char* probe = "x") {
    // A new engine for each call, so script variables do not carry over from one Outcome to the
    // next. Whatever the script changed on the host stays in site, and tests that pass the same
    // site repeatedly rely on that.
    Engine engine(site);
    ScriptError error;
    // Run is reached only when Compile succeeded, and both report through the same error, so the
    // branch below covers a text that did not compile as well as one that failed while running.
    if (!engine.Compile(Utf8ToUtf16(script), error) || !engine.Run(error)) {
        // Tested before the number, because a stopped run is reported by its line alone and must
        // not appear as an ordinary error.
        if (error.stopped) return "stopped line " + std::to_string(error.line);
        return std::string(error.syntax ? "syntax " : "error ") + std::to_string(error.number) +
               " line " + std::to_string(error.line);
    }
    // A null result means the script never created the name, which gives "no x". That differs from
    // a variable that exists but was never assigned, which describes itself as "Empty". The
    // pointer is used while the engine is still alive; only the described text leaves the
    // function.
    const Value* v = engine.Global(Utf8ToUtf16(probe));
    return v ? v->Describe() : "no " + std::string(probe);
}

// Runs the script against a host of its own, so cells, messages and the stop flag of one script
// cannot influence another. Tests that prepare the host or look at it afterwards use the overload
// with a site.
std::string Outcome(const std::string& script) {
    FakeSite site;
    return Outcome(site, script);
}

// Uses EXPECT, so one wrong row does not hide the rows after it. The script is added to the
// message because the rows share a single source line and could not be told apart otherwise.
void ExpectTable(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Outcome(c.script), c.expected) << c.script;
}

// For checks that need the whole error, such as its description, which Outcome leaves out. It goes
// through RunScript instead of driving an Engine step by step, and a script that unexpectedly
// succeeds fails the test here.
ScriptError ErrorOf(FakeSite& site, const std::string& script) {
    ScriptError error;
    EXPECT_FALSE(RunScript(Utf8ToUtf16(script), site, error)) << script;
    return error;
}

// Bounds are inclusive and start at 0, so Dim a(5) has six elements and both a(6) and a(-1) give
// error 9. The same error covers a wrong count of indexes, a dimension that does not exist and an
// array without a size yet. ReDim Preserve may change only the last dimension: (1, 1) to (1, 3)
// keeps the 4, while (1, 1) to (2, 1) fails.
TEST(VbScriptTest, DeclarationsAndArrays) {
    ExpectTable({
        {"Dim a(5): x = UBound(a)", "Long 5"},
        {"Dim a(5): x = LBound(a)", "Long 0"},
        {"Dim a(5): a(6) = 1", "error 9 line 1"},
        {"Dim a(5): x = a(-1)", "error 9 line 1"},
        {"Dim m(2, 3): m(2, 3) = 7: x = m(2, 3) + UBound(m, 2) * 10", "Long 37"},
        {"Dim m(2, 3): x = UBound(m, 3)", "error 9 line 1"},
        {"Dim m(2, 3): m(1) = 1", "error 9 line 1"},
        {"Dim a(): x = UBound(a)", "error 9 line 1"},
        {"Dim a(): x = a()", "error 9 line 1"},
        {"Dim a()\nReDim a(2)\na(2) = \"z\"\nx = a(2)", "String \"z\""},
        {"ReDim a(2): a(0) = 1: a(2) = 3\nReDim Preserve a(4)\nx = a(0) + a(2) + UBound(a)",
         "Long 8"},
        {"ReDim a(2): a(1) = 5: ReDim a(3): x = IsEmpty(a(1))", "Boolean True"},
        {"ReDim m(1, 1): ReDim Preserve m(2, 1)", "error 9 line 1"},
        {"ReDim m(1, 1): m(1, 1) = 4: ReDim Preserve m(1, 3): x = m(1, 1)", "Integer 4"},
        {"ReDim a(-1): x = UBound(a)", "Long -1"},
        // Arrays are values: assignment copies.
        {"Dim a(1): a(0) = 1: b = a: b(0) = 2: x = a(0) * 10 + b(0)", "Integer 12"},
        {"Const k = 3 * 2: x = k", "Integer 6"},
        {"Const k = \"a\" & vbTab: x = Len(k)", "Long 2"},
        {"Const k = 1: k = 2", "error 501 line 1"},
        {"Dim y: Dim y", "syntax 1041 line 1"},
        {"Const k = Len(\"a\")", "syntax 1045 line 1"},
        {"Dim a(n)", "syntax 1026 line 1"},
        {"Option Explicit\nDim x\nx = 1\ny = 2", "error 500 line 4"},
        {"Option Explicit\nx = 1\nDim x", "Integer 1"},
        {"x = y", "Empty"},
    });
}

// The counter is stepped past the bound before the loop ends, so 1 To 3 leaves 4, and 32766 To
// 32767 must widen it to Long 32768 instead of overflowing. A loop that never starts leaves the
// start value, 5 in 5 To 1. In a one-line If, everything after Else belongs to that branch: with
// False, x becomes 2 and then 2 * 5 = 10.
TEST(VbScriptTest, Statements) {
    // Parentheses decide whether a procedure can change its caller's variable. Inc x and Call
    // Inc(x) pass the variable and give 2; Inc (x) and Call Inc((x)) pass a value, so x stays 1.
    // In Two (x), y only the first argument is shielded: x stays Empty, y becomes 2, and the
    // result is "True2". Two(1, 2) without Call is a syntax error, but a wrong argument count is
    // noticed only at the call, as error 450.
    ExpectTable({
        // If in both forms.
        {"If 1 > 2 Then\nx = 1\nElseIf 2 > 1 Then\nx = 2\nElse\nx = 3\nEnd If", "Integer 2"},
        {"If False Then x = 1 Else x = 2: x = x * 5", "Integer 10"},
        {"If True Then x = 1: x = x + 1", "Integer 2"},
        {"If Null Then x = 1 Else x = 2", "Integer 2"},
        {"If \"abc\" Then x = 1", "error 13 line 1"},
        // Select Case with lists, ranges and Is.
        {"n = 7\nSelect Case n\nCase 1, 2\nx = \"low\"\nCase 5 To 8\nx = \"mid\"\n"
         "Case Else\nx = \"other\"\nEnd Select",
         "String \"mid\""},
        {"Select Case 12: Case Is > 10: x = \"big\": Case Else: x = \"small\": End Select",
         "String \"big\""},
        {"Select Case \"b\"\nCase \"a\": x = 1\nCase Else: x = 2\nEnd Select", "Integer 2"},
        // For with steps; the counter after the loop; bounds read once.
        {"For i = 1 To 3: x = x & i: Next", "String \"123\""},
        {"For i = 1 To 3: Next: x = i", "Integer 4"},
        {"For i = 10 To 1 Step -2: x = x & i & \",\": Next", "String \"10,8,6,4,2,\""},
        {"n = 3: For i = 1 To n: n = 10: x = i: Next", "Integer 3"},
        {"For i = 0 To 1 Step 0.5: x = x + 1: Next", "Integer 3"},
        {"For i = 5 To 1: x = 1: Next: x = i", "Integer 5"},
        {"For i = 32766 To 32767: Next: x = i", "Long 32768"},
        // For Each over arrays.
        {"For Each v In Array(1, 2, 3): x = x + v: Next", "Integer 6"},
        {"For Each v In 5: Next", "error 451 line 1"},
        // Do in all its forms, While, Exit from nested loops.
        {"Do While x < 5: x = x + 2: Loop", "Integer 6"},
        {"Do Until x >= 5: x = x + 2: Loop", "Integer 6"},
        {"Do: x = x + 1: Loop While x < 3", "Integer 3"},
        {"Do: x = x + 1: Loop Until True", "Integer 1"},
        {"While x < 4: x = x + 1: Wend", "Integer 4"},
        {"Do: x = x + 1: If x = 3 Then Exit Do\nLoop", "Integer 3"},
        {"For i = 1 To 3\nFor j = 1 To 3\nIf j = 2 Then Exit For\nx = x + 1\nNext\nNext",
         "Integer 3"},
        {"For i = 1 To 5\nDo\nExit Do\nLoop\nIf i = 2 Then Exit For\nNext\nx = i", "Integer 2"},
        {"Exit For", "syntax 1039 line 1"},
        {"Sub S\nExit Function\nEnd Sub", "syntax 1039 line 2"},
        // Procedures: ByRef by default, ByVal, Function values, Exit.
        {"Sub Inc(a): a = a + 1: End Sub\nx = 1: Inc x", "Integer 2"},
        {"Sub Inc(a): a = a + 1: End Sub\nx = 1: Call Inc(x)", "Integer 2"},
        {"Function Inc(a): a = a + 1: Inc = a: End Function\nx = 1: y = Inc(x)", "Integer 2"},
        {"Sub Inc(a): a = a + 1: End Sub\nx = 1: Inc (x)", "Integer 1"},
        {"Sub Inc(a): a = a + 1: End Sub\nx = 1: Inc(x)", "Integer 1"},
        {"Sub Inc(ByVal a): a = a + 1: End Sub\nx = 1: Inc x", "Integer 1"},
        {"Sub Inc(a): a = a + 1: End Sub\nx = 1: Call Inc((x))", "Integer 1"},
        {"Sub Two(a, b): a = b: End Sub\nTwo x, 5", "Integer 5"},
        {"Sub Two(a, b): a = 1: b = 2: End Sub\nTwo (x), y: x = IsEmpty(x) & y",
         "String \"True2\""},
        {"Sub Two(a, b): a = 1: End Sub\nTwo (x) + 1, y: x = IsEmpty(x)", "Boolean True"},
        {"Sub Two(a, b): End Sub\nTwo(1, 2)", "syntax 1044 line 2"},
        {"Sub Two(a, b): End Sub\nTwo 1", "error 450 line 2"},
        {"Function F(n)\nIf n <= 1 Then F = 1: Exit Function\nF = n * F(n - 1)\nEnd Function\n"
         "x = F(5)",
         "Integer 120"},
        {"x = G()\nFunction G: G = \"later\": End Function", "String \"later\""},
        {"Function H: End Function\nx = IsEmpty(H)", "Boolean True"},
        {"Sub S: x = 5: End Sub\nx = 1: S", "Integer 5"},
        {"Dim x\nSub S: Dim x: x = 9: End Sub\nS", "Empty"},
        // = assigns at a statement's start and compares inside.
        {"a = 1: b = 1: x = a = b", "Boolean True"},
        // With and Set.
        {"Set f = Tabulon.Font: f.Name = \"Arial\": x = Tabulon.Font.Name", "String \"Arial\""},
        {"With Tabulon.Font: .Name = \"Arial\": x = .Name: End With", "String \"Arial\""},
        {"Set x = Nothing: x = x Is Nothing", "Boolean True"},
        {"Set x = 5", "error 424 line 1"},
        {"x = .Name", "error 505 line 1"},
        // Comments, continuation, Rem.
        {"x = 1 ' one\nRem two\nx = x + _\n  1", "Integer 2"},
        {"x = 1: Rem x = 2", "Integer 1"},
    });
}

TEST(VbScriptTest, Operators) {
    // Whole results widen instead of overflowing: 32767 + 1 becomes Long, 2147483647 + 1 becomes
    // Double. Hex literals take the narrowest type by bit width, so &HFFFF is Integer -1 while
    // &H10000 is Long 65536. True counts as -1, hence True + True = -2. Null spreads through And
    // and Or unless the other operand settles the answer: Null And False is False, Null And True
    // stays Null. 1 / 0 and 0 / 0 are different errors, 11 and 6.
    ExpectTable({
        {"x = 2 ^ 3 ^ 2", "Double 64"},
        {"x = -2 ^ 2", "Double 4"},
        {"n = 2: x = -n ^ 2", "Double -4"},
        {"x = 2 ^ -1", "Double 0.5"},
        {"x = 7 \\ 2", "Integer 3"},
        {"x = 7.5 \\ 2", "Long 4"},
        {"x = 6.5 \\ 2", "Long 3"},
        {"x = -7 Mod 3", "Integer -1"},
        {"x = 7 Mod -3", "Integer 1"},
        {"x = 5.5 Mod 3", "Long 0"},
        {"x = 7 / 2", "Double 3.5"},
        {"x = \"1\" + 2", "Double 3"},
        {"x = \"a\" + \"b\"", "String \"ab\""},
        {"x = \"a\" + 1", "error 13 line 1"},
        {"x = \"a\" & 1", "String \"a1\""},
        {"x = 1 & 2.5", "String \"12.5\""},
        {"x = True + 1", "Integer 0"},
        {"x = True + True", "Integer -2"},
        {"x = Not 0", "Integer -1"},
        {"x = Not True", "Boolean False"},
        {"x = 5 And 3", "Integer 1"},
        {"x = 5 Or 3", "Integer 7"},
        {"x = 5 Xor 3", "Integer 6"},
        {"x = True And False", "Boolean False"},
        {"x = False Imp False", "Boolean True"},
        {"x = True Eqv False", "Boolean False"},
        {"x = Null + 1", "Null"},
        {"x = Null & \"a\"", "String \"a\""},
        {"x = Null = Null", "Null"},
        {"x = Null And False", "Boolean False"},
        {"x = Null Or True", "Boolean True"},
        {"x = Null And True", "Null"},
        {"x = Empty = 0", "Boolean True"},
        {"x = Empty = \"\"", "Boolean True"},
        {"x = Empty + Empty", "Integer 0"},
        {"x = Empty & Empty", "String \"\""},
        {"x = y + 5", "Integer 5"},
        {"x = 32767 + 1", "Long 32768"},
        {"x = 2147483647 + 1", "Double 2147483648"},
        {"x = 200 * 200", "Long 40000"},
        {"x = 1 / 0", "error 11 line 1"},
        {"x = 0 / 0", "error 6 line 1"},
        {"x = 1 \\ 0", "error 11 line 1"},
        {"x = 1 Mod 0", "error 11 line 1"},
        {"x = \"abc\" < \"abd\"", "Boolean True"},
        {"x = \"a\" = \"A\"", "Boolean False"},
        {"x = 1 + 2 * 3 - 4 / 2", "Double 5"},
        {"x = 1 + 2 & 3", "String \"33\""},
        {"x = 2 * 3 Mod 4", "Integer 2"},
        {"x = 7 Mod 4 \\ 2", "Integer 1"},
        {"x = Not 1 = 2", "Boolean True"},
        {"x = 1 < 2 And 2 < 3", "Boolean True"},
        {"x = &HFF", "Integer 255"},
        {"x = &HFFFF", "Integer -1"},
        {"x = &H10000", "Long 65536"},
        {"x = &O17", "Integer 15"},
        {"x = 1.5E3", "Double 1500"},
        {"x = .5", "Double 0.5"},
        {"x = 40000", "Long 40000"},
        {"x = Array(1) + 1", "error 13 line 1"},
    });
}

// The comparison rules: a number or text written in the script is typed
// hard, so the other operand (a variable, a function's result, an
// expression) takes its type; two literals of different kinds compare as
// numbers; only two operands that are no literals put numbers below texts.
// v holds the text "3", w the text "abc", n the Integer 3.
TEST(VbScriptTest, ComparisonsWithLiterals) {
    const std::string setup = "v = CStr(3): w = \"abc\": n = 3: b = True: z = Null\n";
    // The same values can compare differently depending on which side is a literal. n < "10"
    // compares the texts "3" and "10" and is False, because "3" sorts after "1"; v > 100 compares
    // the numbers 3 and 100 and is False too. In v = n neither side is a literal, so the number is
    // below the text and they are unequal. Parentheses and a minus sign leave a literal a literal,
    // as in (3) and -3, and Select Case follows the same rules for each item.
    const Case rows[] = {
        // A number literal: the other side is read as a number.
        {"x = v = 3", "Boolean True"},
        {"x = 3 = v", "Boolean True"},
        {"x = v <> 3", "Boolean False"},
        {"x = 3 <> v", "Boolean False"},
        {"x = v > 100", "Boolean False"},
        {"x = 100 > v", "Boolean True"},
        {"x = v < 100", "Boolean True"},
        {"x = 100 < v", "Boolean False"},
        {"x = v = -3", "Boolean False"},
        {"x = v = (3)", "Boolean True"},
        {"x = v & \"\" = 3", "Boolean True"},
        {"x = w = 3", "error 13 line 2"},
        {"x = 3 < w", "error 13 line 2"},
        {"x = z = 3", "Null"},
        {"x = b = -1", "Boolean True"},
        // A text literal: the other side is read as a text.
        {"x = n = \"3\"", "Boolean True"},
        {"x = \"3\" = n", "Boolean True"},
        {"x = n <> \"3\"", "Boolean False"},
        {"x = n < \"10\"", "Boolean False"},
        {"x = \"10\" < n", "Boolean True"},
        {"x = n > \"10\"", "Boolean True"},
        {"x = \"10\" > n", "Boolean False"},
        {"x = b = \"True\"", "Boolean True"},
        {"x = 2.5 * 1 = \"2.5\"", "Boolean True"},
        // Two literals of different kinds: as numbers.
        {"x = 10 < \"9\"", "Boolean False"},
        {"x = \"9\" > 10", "Boolean False"},
        {"x = \"10\" = 10", "Boolean True"},
        {"x = 3 <> \"3\"", "Boolean False"},
        {"x = 1 < \"abc\"", "error 13 line 2"},
        // Two operands that are no literals: any number is below any text.
        {"x = v = n", "Boolean False"},
        {"x = v > n", "Boolean True"},
        {"x = n < v", "Boolean True"},
        {"x = n < w", "Boolean True"},
        {"x = CStr(9) < CInt(10)", "Boolean False"},
        // Select Case: the test expression against each Case item.
        {"Select Case v: Case 3: x = 1: Case Else: x = 2: End Select", "Integer 1"},
        {"Select Case v: Case 1, 3: x = 1: Case Else: x = 2: End Select", "Integer 1"},
        {"Select Case v: Case Is > 100: x = 1: Case Else: x = 2: End Select", "Integer 2"},
        {"Select Case v: Case 1 To 10: x = 1: Case Else: x = 2: End Select", "Integer 1"},
        {"Select Case n: Case \"3\": x = 1: Case Else: x = 2: End Select", "Integer 1"},
        {"Select Case 3: Case \"3\": x = 1: Case Else: x = 2: End Select", "Integer 1"},
        {"Select Case v: Case n: x = 1: Case Else: x = 2: End Select", "Integer 2"},
        {"Select Case w: Case 3: x = 1: Case Else: x = 2: End Select", "error 13 line 2"},
        {"Const k = 10 < \"9\": x = k", "Boolean False"},
    };
    for (const Case& c : rows) {
        const std::string script = setup + c.script;
        // The message shows the row without the setup line, which is the same for every row.
        EXPECT_EQ(Outcome(script), c.expected) << c.script;
    }
}

// The coercion table of "+", "-", "*" and comparisons, operand subtype by
// operand subtype.
TEST(VbScriptTest, MixedSubtypes) {
    // Operands and operator are pieces of script source, not values; they are joined into one
    // statement below.
    struct Row {
        const char *a, *op, *b, *expected;
    };
    // The conversion functions fix each operand's subtype. The text operand is different: it
    // carries its own quotes and is therefore a literal in the script, so the comparison rows
    // treat it by the literal rule, for example CInt(2) < "3" as texts.
    const char* i = "CInt(2)";
    const char* l = "CLng(2)";
    const char* d = "CDbl(2.5)";
    const char* s = "\"3\"";
    const char* t = "CDate(\"2024-1-2\")";
    // 2024-1-2 is day 45293, which explains the Date rows: plus 2 gives Date 45295, times 2 gives
    // Double 90586. A Date plus or minus a number stays a Date, while Date minus Date is a Double
    // count of days. For texts, "+" joins two of them into "33" but adds when the other side is a
    // number, 2 + "3" = Double 5; "-" and "*" always read them as numbers. True < False holds
    // because -1 < 0.
    const Row rows[] = {
        {i, "+", i, "Integer 4"},          {i, "+", l, "Long 4"},
        {l, "+", d, "Double 4.5"},         {i, "+", s, "Double 5"},
        {s, "+", s, "String \"33\""},      {"True", "+", i, "Integer 1"},
        {"Empty", "+", s, "String \"3\""}, {"Empty", "+", d, "Double 2.5"},
        {"Null", "+", s, "Null"},          {t, "+", i, "Date 45295"},
        {t, "-", t, "Double 0"},           {t, "-", i, "Date 45291"},
        {s, "-", s, "Double 0"},           {"Empty", "-", i, "Integer -2"},
        {i, "*", s, "Double 6"},           {t, "*", i, "Double 90586"},
        {"Empty", "*", l, "Long 0"},       {"True", "*", "True", "Integer 1"},
        {i, "<", s, "Boolean True"},       {s, ">", d, "Boolean True"},
        {"Empty", "<", i, "Boolean True"}, {"Empty", "=", "\"\"", "Boolean True"},
        {"Empty", "<", s, "Boolean True"}, {"True", "<", "False", "Boolean True"},
        {t, ">", i, "Boolean True"},       {"Null", "<>", i, "Null"},
        {l, "=", d, "Boolean False"},      {i, "=", "CDbl(2)", "Boolean True"},
    };
    for (const Row& r : rows) {
        // Only the first "=" assigns. A row whose operator is "=" becomes, for instance, x =
        // CLng(2) = CDbl(2.5), and the second one compares.
        const std::string script = std::string("x = ") + r.a + " " + r.op + " " + r.b;
        EXPECT_EQ(Outcome(script), r.expected) << script;
    }
}

TEST(VbScriptTest, BuiltIns) {
    // Text positions start at 1: a start past the end gives an empty text, a start of 0 is error
    // 5. InStrRev("abab", "ab", 3) looks only at "aba", so it finds 1, not 3. Replace with a start
    // returns the text from that position on: "XaXa" becomes "-aXa" after one replacement. Asc is
    // a signed Integer, so the code 54992 appears as 54992 - 65536 = -10544. Hex follows the
    // subtype: four digits for Integer -1, eight for Long -1.
    ExpectTable({
        {"x = Round(2.5)", "Double 2"},
        {"x = Round(3.5)", "Double 4"},
        {"x = Round(-2.5)", "Double -2"},
        {"x = Round(0.125, 2) + Round(0.375, 2) * 10", "Double 3.92"},
        {"x = CInt(2.5)", "Integer 2"},
        {"x = CInt(3.5)", "Integer 4"},
        {"x = CInt(40000)", "error 6 line 1"},
        {"x = CLng(\"12\")", "Long 12"},
        {"x = CLng(2147483648)", "error 6 line 1"},
        {"x = CDbl(\"abc\")", "error 13 line 1"},
        {"x = CStr(Null)", "error 94 line 1"},
        {"x = CBool(\"true\")", "Boolean True"},
        {"x = CBool(0)", "Boolean False"},
        {"x = Int(-1.5)", "Double -2"},
        {"x = Fix(-1.5)", "Double -1"},
        {"x = Int(7)", "Integer 7"},
        {"x = Abs(-3)", "Integer 3"},
        {"x = Sgn(-0.5)", "Integer -1"},
        {"x = Sqr(16)", "Double 4"},
        {"x = Sqr(-1)", "error 5 line 1"},
        {"x = Log(0)", "error 5 line 1"},
        {"x = Exp(1000)", "error 6 line 1"},
        {"x = Mid(\"abc\", 2)", "String \"bc\""},
        {"x = Mid(\"abc\", 2, 1)", "String \"b\""},
        {"x = Mid(\"abc\", 9)", "String \"\""},
        {"x = Mid(\"abc\", 0)", "error 5 line 1"},
        {"x = Left(\"abc\", 2) & Right(\"abc\", 5)", "String \"ababc\""},
        {"x = Left(\"abc\", -1)", "error 5 line 1"},
        {"x = InStr(1, \"aXb\", \"x\", 1)", "Long 2"},
        {"x = InStr(\"aXb\", \"x\")", "Long 0"},
        {"x = InStr(3, \"abab\", \"ab\")", "Long 3"},
        {"x = InStr(\"ab\", \"\")", "Long 1"},
        {"x = InStr(Null, \"a\")", "Null"},
        {"x = InStrRev(\"abab\", \"ab\")", "Long 3"},
        {"x = InStrRev(\"abab\", \"ab\", 3)", "Long 1"},
        {"x = UBound(Split(\"a,,b\", \",\"))", "Long 2"},
        {"x = Split(\"a,,b\", \",\")", "Array[String \"a\", String \"\", String \"b\"]"},
        {"x = Split(\"a b c\", \" \", 2)", "Array[String \"a\", String \"b c\"]"},
        {"x = UBound(Split(\"\", \",\"))", "Long -1"},
        {"x = Join(Array(1, \"b\", True), \"-\")", "String \"1-b-True\""},
        {"x = Len(\"中文\")", "Long 2"},
        {"x = Len(123)", "Long 3"},
        {"x = Asc(\"中\")", "Integer -10544"},
        {"x = Asc(\"A\")", "Integer 65"},
        {"x = Asc(\"\")", "error 5 line 1"},
        {"x = Chr(-10544)", "String \"中\""},
        {"x = Chr(65)", "String \"A\""},
        {"x = Chr(70000)", "error 5 line 1"},
        {"x = IsNumeric(\"1e3\")", "Boolean True"},
        {"x = IsNumeric(\" 12 \")", "Boolean True"},
        {"x = IsNumeric(\"1e\")", "Boolean False"},
        {"x = IsNumeric(Empty)", "Boolean True"},
        {"x = IsNumeric(Null)", "Boolean False"},
        {"x = FormatNumber(1234.5, 1)", "String \"1,234.5\""},
        {"x = FormatNumber(1234.5)", "String \"1,234.50\""},
        {"x = FormatNumber(-0.5, 0)", "String \"-1\""},
        {"x = FormatNumber(0.5, 2, 0)", "String \".50\""},
        {"x = FormatNumber(-1234.5, 1, , -1, 0)", "String \"(1234.5)\""},
        {"x = CStr(0.5)", "String \"0.5\""},
        {"x = CStr(-0.25)", "String \"-0.25\""},
        {"x = CStr(1E20)", "String \"1E+20\""},
        {"x = CStr(1.5E-7)", "String \"1.5E-07\""},
        {"x = CStr(1/3)", "String \"0.333333333333333\""},
        {"x = CStr(True)", "String \"True\""},
        {"x = Replace(\"aXa\", \"a\", \"b\")", "String \"bXb\""},
        {"x = Replace(\"aXaXa\", \"x\", \"-\", 2, 1, 1)", "String \"-aXa\""},
        {"x = Replace(\"abc\", \"\", \"z\")", "String \"abc\""},
        {"x = LCase(\"AbC中\") & UCase(\"aBc\")", "String \"abc中ABC\""},
        {"x = \"[\" & Trim(\"  a b  \") & \"]\" & LTrim(\" c\") & RTrim(\"d \")",
         "String \"[a b]cd\""},
        {"x = Space(3) & String(2, \"zy\") & String(2, 65)", "String \"   zzAA\""},
        {"x = StrComp(\"a\", \"B\") & StrComp(\"a\", \"A\", vbTextCompare)", "String \"10\""},
        {"x = Hex(255) & Hex(-1) & Hex(CLng(-1))", "String \"FFFFFFFFFFFFFF\""},
        {"x = TypeName(1) & TypeName(40000) & TypeName(1.5) & TypeName(\"\")",
         "String \"IntegerLongDoubleString\""},
        {"x = TypeName(Empty) & TypeName(Null) & TypeName(Array()) & TypeName(Nothing)",
         "String \"EmptyNullVariant()Nothing\""},
        {"x = VarType(Array(1)) = vbArray + vbVariant", "Boolean True"},
        {"x = VarType(\"a\") = vbString", "Boolean True"},
        {"x = IsArray(Array()) And IsEmpty(y) And IsNull(Null) And IsObject(Tabulon)",
         "Boolean True"},
        {"x = IsDate(\"2024-2-29\") And Not IsDate(\"2023-2-29\")", "Boolean True"},
        {"x = Year(\"2024-2-29\") * 100 + Month(\"2024-2-29\")", "Long 202402"},
        {"x = Hour(\"10:20:30\") + Minute(\"10:20:30\") + Second(\"10:20:30\")", "Integer 60"},
        {"x = CStr(CDate(\"2024-3-1\") - 1)", "String \"2024-2-29\""},
        {"x = CStr(CDate(\"2024-3-1 08:05:00\"))", "String \"2024-3-1 08:05:00\""},
        {"x = CDate(\"someday\")", "error 13 line 1"},
        {"x = Left(\"abc\")", "error 450 line 1"},
        {"x = Len", "error 450 line 1"},
        {"Set o = CreateObject(\"Scripting.FileSystemObject\")", "error 429 line 1"},
        {"Set o = GetObject(\"x\")", "error 429 line 1"},
        {"x = Eval(\"1\")", "error 13 line 1"},
        {"Execute \"x = 1\"", "error 13 line 1"},
    });
}

// Date literals in each form the language reads, whatever the control's
// date forms: the parts of the Date they give, or the syntax error.
TEST(VbScriptTest, DateLiterals) {
    // Numeric dates are month first, but a first part above 12 is read as the day, so 13/1/2020 is
    // January 13. Two-digit years split between 29 and 30: 29 is 2029, 30 is 1930. Four digits are
    // taken as written, so 0100 is the year 100. A time alone falls on day zero, 1899-12-30, and
    // 12 AM is hour 0 while 12 PM is hour 12.
    const Case forms[] = {
        {"#2020-01-02#", "2020-1-2 0:0:0"},
        {"#1/2/2020#", "2020-1-2 0:0:0"},
        {"#1-2-2020#", "2020-1-2 0:0:0"},
        {"#13/1/2020#", "2020-1-13 0:0:0"},
        {"#January 2, 2020#", "2020-1-2 0:0:0"},
        {"#2 jan 2020#", "2020-1-2 0:0:0"},
        {"#Dec-31-1999#", "1999-12-31 0:0:0"},
        {"#2020 Feb 29#", "2020-2-29 0:0:0"},
        {"#1/2/29#", "2029-1-2 0:0:0"},
        {"#1/2/30#", "1930-1-2 0:0:0"},
        {"#1/2/0100#", "100-1-2 0:0:0"},
        {"#1/2/2020 10:30:00 AM#", "2020-1-2 10:30:0"},
        {"# 1/2/2020  10:30pm #", "2020-1-2 22:30:0"},
        {"#10:30#", "1899-12-30 10:30:0"},
        {"#12:05:09 AM#", "1899-12-30 0:5:9"},
        {"#12 PM#", "1899-12-30 12:0:0"},
        {"#3 p#", "1899-12-30 15:0:0"},
        {"#1/2/1800 6:00#", "1800-1-2 6:0:0"},
        // Not a date: a syntax error; no closing sign: an invalid character.
        {"#2019-02-29#", "syntax 1002 line 1"},
        {"#1/2#", "syntax 1002 line 1"},
        {"#Smarch 2, 2020#", "syntax 1002 line 1"},
        {"#1//2/2020#", "syntax 1002 line 1"},
        {"#10:60#", "syntax 1002 line 1"},
        {"#13:00 PM#", "syntax 1002 line 1"},
        {"#1/2/2020, 10:30#", "syntax 1002 line 1"},
        {"#10:30:00:00#", "syntax 1002 line 1"},
        {"#1/2/99#x", "syntax 1025 line 1"},
        {"#1/2/2020\n#", "syntax 1032 line 1"},
    };
    for (const Case& c : forms) {
        const std::string script = std::string("d = ") + c.script +
                                   "\nx = Year(d) & \"-\" & Month(d) & \"-\" & Day(d) & \" \" & "
                                   "Hour(d) & \":\" & Minute(d) & \":\" & Second(d)";
        const std::string outcome = Outcome(script);
        // An expectation starting with "s" is a "syntax ..." outcome and is compared as it stands;
        // the others are plain date parts and get the String wrapper that Describe adds. A row
        // expecting "error ..." would be wrapped as well and could never match.
        const std::string expected = c.expected[0] == 's'
                                         ? std::string(c.expected)
                                         : "String \"" + std::string(c.expected) + "\"";
        EXPECT_EQ(outcome, expected) << c.script;
    }
    // Date literals are ordinary Date values: a day is 1, so noon minus midnight of the same date
    // is 0.5, and k + 1 is the next day. They are also accepted in a Const and as the bounds of a
    // Case range.
    ExpectTable({
        {"x = VarType(#1/2/2020#) = vbDate", "Boolean True"},
        {"x = #1/2/2020# < #1/3/2020# And #12/31/2019 11:59 PM# < #2020-01-01#", "Boolean True"},
        {"x = #1/2/2020# = CDate(\"2020-1-2\")", "Boolean True"},
        {"x = #1/2/2020 08:05:00# = CDate(\"2020-1-2 08:05:00\")", "Boolean True"},
        {"x = #1/2/2020 12:00 PM# - #1/2/2020#", "Double 0.5"},
        {"x = CStr(#January 2, 2020#)", "String \"2020-1-2\""},
        {"Const k = #2020-01-02#: x = k + 1 = #1/3/2020#", "Boolean True"},
        {"Select Case CDate(\"2020-6-1\")\nCase #1/1/2019# To #12/31/2019#: x = 2019\n"
         "Case #1/1/2020# To #12/31/2020#: x = 2020\nEnd Select",
         "Integer 2020"},
        {"If CDate(\"2020-1-2\") = #1/2/2020# Then x = 1", "Integer 1"},
    });
}

// Resume Next continues with the next statement, which may be on the same line. A failing If
// condition continues inside the Then branch, and a For whose bound cannot be read still enters
// its body. If the procedure has no handler of its own, the rest of it is abandoned: S sets x to
// 1, fails, never reaches x = 2, and the caller goes on after the call.
TEST(VbScriptTest, ErrAndOnError) {
    // Err keeps its number until it is cleared or replaced, even across a procedure's return: S
    // stores 11 in x, the caller appends Err.Number, and the result is "1111". Err used without a
    // member gives its number. Err.Raise with a known number and no text supplies the standard
    // description, and Err.Raise 0 is itself error 5.
    ExpectTable({
        {"On Error Resume Next\ny = 1 / 0\nx = Err.Number", "Long 11"},
        {"On Error Resume Next\ny = 1 / 0\nx = Err.Description", "String \"被零除\""},
        {"On Error Resume Next\ny = 1 / 0\nErr.Clear\nx = Err.Number", "Long 0"},
        {"On Error Resume Next\ny = 1 / 0\nx = Err", "Long 11"},
        {"On Error Resume Next\ny = 1 / 0\nOn Error GoTo 0\nx = Err.Number\nz = 1 / 0",
         "error 11 line 5"},
        {"On Error Resume Next\ny = 1 / 0: x = 5", "Integer 5"},
        // A failing condition goes on into the branch.
        {"On Error Resume Next\nIf 1 / 0 Then x = 1 Else x = 2\n", "Integer 1"},
        // An error in a procedure without a handler returns to the caller's.
        {"Sub S\nx = 1\ny = 1 / 0\nx = 2\nEnd Sub\nOn Error Resume Next\nx = 0\nS\nz = 3",
         "Integer 1"},
        {"Sub S\nOn Error Resume Next\ny = 1 / 0\nx = Err.Number\nEnd Sub\nS\nx = x & Err.Number",
         "String \"1111\""},
        {"On Error Resume Next\nErr.Raise 1000, \"mine\", \"own text\"\n"
         "x = Err.Number & Err.Source & Err.Description",
         "String \"1000mineown text\""},
        {"On Error Resume Next\nErr.Raise 9\nx = Err.Description", "String \"下标越界\""},
        {"Err.Raise 13", "error 13 line 1"},
        {"On Error Resume Next\nErr.Raise 0\nx = Err.Number", "Long 5"},
        {"On Error Resume Next\nFor i = 1 To \"z\"\nx = 1\nNext", "Integer 1"},
        {"For i = 1 To \"z\": Next", "error 13 line 1"},
    });
    FakeSite site;
    const ScriptError e = ErrorOf(site, "x = 1\ny = 2\nz = Foo(1)");
    EXPECT_EQ(e.number, 13);
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(Utf16ToUtf8(e.description), "类型不匹配: 'Foo'");
    EXPECT_FALSE(e.syntax);
}

TEST(VbScriptTest, ClockAndMessages) {
    FakeSite site;
    // The clock comes from the host and stands still at 2024-3-15 10:20:30, so exact values can be
    // expected. The sum 2024 * 100 + 3 = 202403 is beyond the Integer range and therefore a Long.
    EXPECT_EQ(Outcome(site, "x = Year(Now) * 100 + Month(Date)"), "Long 202403");
    EXPECT_EQ(Outcome(site, "x = CStr(Date)"), "String \"2024-3-15\"");
    EXPECT_EQ(Outcome(site, "x = CStr(Time)"), "String \"10:20:30\"");
    EXPECT_EQ(Outcome(site, "x = CStr(Now)"), "String \"2024-3-15 10:20:30\"");
    // Seconds since midnight: 10 * 3600 + 20 * 60 + 30 = 37230, plus the quarter second that the
    // whole-second texts above do not show.
    EXPECT_EQ(Outcome(site, "x = Timer"), "Double 37230.25");

    // The reply must be in place before the script runs, because the box is answered while MsgBox
    // is executing.
    site.answers = {MessageAnswer::No};
    EXPECT_EQ(Outcome(site, "x = MsgBox(\"q\", vbYesNo + vbQuestion, \"t\") = vbNo"),
              "Boolean True");
    // ASSERT instead of EXPECT: the lines below index the first message, which would be out of
    // range if no box had appeared.
    ASSERT_EQ(site.messages.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(site.messages[0].text), "q");
    EXPECT_EQ(Utf16ToUtf8(site.messages[0].caption), "t");
    EXPECT_EQ(site.messages[0].buttons, MessageRequest::Buttons::YesNo);
    EXPECT_EQ(site.messages[0].icon, MessageRequest::Icon::Question);

    // Drops the first box, so that the count of 1 and index 0 below refer to the next one.
    site.messages.clear();
    // Called as a statement with a number as its text and no caption: the number is shown as
    // "12.5" and the caption falls back to "VBScript". The default button reaches the host counted
    // from 0, so vbDefaultButton3 arrives as 2.
    EXPECT_EQ(Outcome(site,
                      "MsgBox 12.5, vbAbortRetryIgnore + vbCritical + vbDefaultButton3 + "
                      "vbSystemModal\nx = 1"),
              "Integer 1");
    ASSERT_EQ(site.messages.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(site.messages[0].text), "12.5");
    EXPECT_EQ(Utf16ToUtf8(site.messages[0].caption), "VBScript");
    EXPECT_EQ(site.messages[0].buttons, MessageRequest::Buttons::AbortRetryIgnore);
    EXPECT_EQ(site.messages[0].icon, MessageRequest::Icon::Critical);
    EXPECT_EQ(site.messages[0].defaultButton, 2);
    // The button values end at 5, so 6 is refused as an invalid argument.
    EXPECT_EQ(Outcome(site, "MsgBox \"a\", 6"), "error 5 line 1");
}

TEST(VbScriptTest, MembersOfTabulon) {
    // One host serves the whole test, so its cells, properties and recorded calls build up from
    // check to check. The order matters: ColCount is set to 41 in one script and a later one
    // depends on it.
    FakeSite site;
    auto& cells = site.tabulon.cells;
    cells[{1, 1}] = u"21";
    // The cell text "21" is read as a number for the multiplication, and the result 42 is a whole
    // Double, stored as "42" without decimals. The script never names x, hence "no x". The next
    // checks reach the same member by its bare name, through Call, in other letter case, through
    // With and through a variable.
    EXPECT_EQ(Outcome(site, "Tabulon.SetCellValue 2, 1, Tabulon.GetCellValue(1, 1) * 2"), "no x");
    EXPECT_EQ(Utf16ToUtf8(cells[{2, 1}]), "42");
    EXPECT_EQ(Outcome(site, "SetCellValue 3, 1, GetCellValue(1, 1) * 2"), "no x");
    EXPECT_EQ(Utf16ToUtf8(cells[{3, 1}]), "42");
    EXPECT_EQ(Outcome(site, "Call Tabulon.SetCellValue(4, 1, \"x\")"), "no x");
    EXPECT_EQ(Utf16ToUtf8(cells[{4, 1}]), "x");
    EXPECT_EQ(Outcome(site, "setcellvalue 5, 1, \"y\""), "no x");
    EXPECT_EQ(Utf16ToUtf8(cells[{5, 1}]), "y");
    EXPECT_EQ(Outcome(site, "x = Tabulon.getcellvalue(5, 1)"), "String \"y\"");
    EXPECT_EQ(Outcome(site, "With Tabulon: .SetCellValue 6, 1, \"w\": x = .ColCount: End With"),
              "Long 10");
    EXPECT_EQ(Utf16ToUtf8(cells[{6, 1}]), "w");
    EXPECT_EQ(Outcome(site, "Set t = Tabulon: t.SetCellValue 7, 1, \"t\": x = t Is Tabulon"),
              "Boolean True");
    EXPECT_EQ(Utf16ToUtf8(cells[{7, 1}]), "t");

    // How script values cross: Double whole as I4, else its general text;
    // Boolean as True = -1; Date as text in the control's forms.
    site.tabulon.object.calls.clear();
    EXPECT_EQ(Outcome(site,
                      "SetCellValue 1, 1, 2.5\nSetCellValue 1, 1, 3.0\n"
                      "SetCellValue 1, 1, True\nSetCellValue 1, 1, CDate(\"2024-1-2\")\n"
                      "SetCellValue 1, 1, 1E20\nSetCellValue CLng(1), 1, \"\""),
              "no x");
    // Small literals cross as I2 and CLng(1) as I4. The Double 3.0 is whole and becomes I4 3,
    // while 2.5 becomes text. The text for 1E20 has no plus sign, unlike CStr, which gives
    // "1E+20"; the two conversions must stay separate.
    const std::vector<std::string> sent = {
        "SetCellValue(I2 1, I2 1, BSTR \"2.5\")",  "SetCellValue(I2 1, I2 1, I4 3)",
        "SetCellValue(I2 1, I2 1, BOOL -1)",       "SetCellValue(I2 1, I2 1, BSTR \"2024-1-2\")",
        "SetCellValue(I2 1, I2 1, BSTR \"1E20\")", "SetCellValue(I4 1, I2 1, BSTR \"\")"};
    EXPECT_EQ(site.tabulon.object.calls, sent);
    // Null and arrays have no form in which they can cross, so the call fails with a type
    // mismatch.
    EXPECT_EQ(Outcome(site, "SetCellValue 1, 1, Null"), "error 13 line 1");
    EXPECT_EQ(Outcome(site, "SetCellValue 1, 1, Array(1)"), "error 13 line 1");

    // Properties read and put, globally and on the object.
    EXPECT_EQ(Outcome(site, "x = ColCount"), "Long 10");
    EXPECT_EQ(Outcome(site, "ColCount = 40: Tabulon.ColCount = Tabulon.ColCount + 1: x = ColCount"),
              "Long 41");
    // A script's own name shadows the member.
    EXPECT_EQ(Outcome(site, "Dim ColCount\nColCount = 7\nx = ColCount + Tabulon.ColCount"),
              "Long 48");
    EXPECT_EQ(Outcome(site, "Function ColCount: ColCount = 1: End Function\nx = ColCount"),
              "Integer 1");

    // Out parameters through variables only.
    cells[{1, 1}] = u"c";
    EXPECT_EQ(Outcome(site, "GetCellScript 1, 1, t, s\nx = t & \":\" & s"),
              "String \"1:script of c\"");
    // In parentheses the first argument is a value and not a variable, so what the member writes
    // back is lost and t stays Empty.
    EXPECT_EQ(Outcome(site, "Tabulon.GetCellScript 1, 1, (t), s\nx = IsEmpty(t)"), "Boolean True");
    EXPECT_EQ(Outcome(site, "GetSelectCell c1, r1, c2, r2\nx = c1 & r1 & c2 & r2"),
              "String \"2345\"");
    // The parameter a stands for the caller's x, so the value written by the member has to pass
    // through both levels to arrive there.
    EXPECT_EQ(Outcome(site, "Sub S(a)\nGetSelectCell a, b, c, d\nEnd Sub\nS x"), "Long 2");
    // An in argument passed as a variable keeps its subtype.
    EXPECT_EQ(Outcome(site, "x = 2.5: SetCellValue 1, 1, x"), "Double 2.5");

    // Replace: eight arguments reach the member, three the built-in.
    site.tabulon.object.calls.clear();
    EXPECT_EQ(Outcome(site,
                      "Replace 1, 1, 2, 2, False, False, \"a\", \"b\"\n"
                      "x = Replace(\"aa\", \"a\", \"b\") & Tabulon.Replace(1, 1, 2, 2, True, True, "
                      "\"a\", \"b\")"),
              "String \"bb1\"");
    // Two calls: the statement with eight arguments and the one qualified with Tabulon. The
    // three-argument Replace is answered by the built-in and never reaches the object; its "bb" is
    // joined with the member's result 1.
    EXPECT_EQ(site.tabulon.object.calls.size(), 2u);

    // Failures.
    EXPECT_EQ(Outcome(site, "Tabulon.NoSuchMember 1"), "error 438 line 1");
    EXPECT_EQ(Outcome(site, "x = Tabulon.Font.Size"), "error 438 line 1");
    EXPECT_EQ(Outcome(site, "SetCellValue 1, 1, 2, 3"), "error 450 line 1");
    EXPECT_EQ(Outcome(site, "SetCellValue \"a\", 1, 2"), "error 13 line 1");
    EXPECT_EQ(Outcome(site, "x = Tabulon"), "error 438 line 1");
    EXPECT_EQ(Outcome(site, "x = 5: x.Name = 1"), "error 424 line 1");
    EXPECT_EQ(Outcome(site, "Set x = Nothing: x.Name = 1"), "error 91 line 1");
    // A refused member raises an error that carries the host's own code, E_FAIL, and names the
    // member in its description. It behaves like any runtime error, so On Error Resume Next can
    // take it and Err.Description holds the same text.
    const ScriptError refused = ErrorOf(site, "x = 1\nSaveReport \"a.rpt\"");
    EXPECT_EQ(refused.line, 2);
    EXPECT_EQ(Utf16ToUtf8(refused.description), "不允许脚本调用SaveReport");
    EXPECT_EQ(refused.number, platform::com::E_FAIL);
    EXPECT_EQ(Outcome(site, "On Error Resume Next\nSaveReport 1\nx = Err.Description"),
              "String \"不允许脚本调用SaveReport\"");

    // Without the object no member name resolves.
    FakeSite bare;
    // The bare names now fall back to the ordinary rules: a call to an unknown procedure is error
    // 13, and an unknown name in an expression is an undeclared variable, which is Empty.
    bare.withObject = false;
    EXPECT_EQ(Outcome(bare, "SetCellValue 1, 1, 1"), "error 13 line 1");
    EXPECT_EQ(Outcome(bare, "x = ColCount"), "Empty");
    // Checked last, when the engines of all the runs above are gone: each reference they took on
    // the shared object must have been released, leaving a count of 1.
    EXPECT_EQ(site.tabulon.object.refs, 1u);
}

TEST(VbScriptTest, SyntaxErrorsStopTheWholeText) {
    // The line is counted within the row's own script, without the line that is put in front of it
    // below.
    struct Row {
        const char* script;
        int number, line;
    } rows[] = {
        {"x = 1\ny = 2\nz = 3\nw = 4\nIf x Then", 1014, 5},
        {"x = (1", 1006, 1},
        {"x = \"abc", 1033, 1},
        {"x = 1 +", 1023, 1},
        {"x = 1 2", 1025, 1},
        {"x = 1\nFor i = 1 To 2\nx = 1", 1020, 3},
        {"Do\nLoop Until", 1023, 2},
        {"x = 1\nLoop", 1038, 2},
        {"Next", 1055, 1},
        {"x = $", 1032, 1},
        {"x = 12abc", 1031, 1},
        {"Class C\nEnd Class", 1024, 1},
        {"Sub S\nSub T\nEnd Sub\nEnd Sub", 1024, 2},
        {"Select Case 1\nx = 1\nEnd Select", 1021, 2},
        {"Dim If", 1010, 1},
        {"x = 1 _\n+ 2 _\n+", 1023, 3},
    };
    for (const Row& r : rows) {
        // A new host for each row, since the check for empty cells would mean nothing if an
        // earlier row could have filled them.
        FakeSite site;
        // The statement in front is valid and would leave a cell behind if it ran. Empty cells
        // therefore prove that the text is compiled as a whole before its first statement is
        // executed.
        const ScriptError e = ErrorOf(site, std::string("SetCellValue 1, 1, \"ran\"\n") + r.script);
        EXPECT_TRUE(e.syntax) << r.script;
        EXPECT_EQ(e.number, r.number) << r.script;
        // One more than in the table, for the line put in front.
        EXPECT_EQ(e.line, r.line + 1) << r.script;
        EXPECT_TRUE(site.tabulon.cells.empty()) << r.script;
    }
    FakeSite site;
    // A runtime error in a continued statement is reported on the statement's first line, here 1,
    // although the division stands on the third. Syntax errors differ: the last row above names
    // the physical line where reading failed.
    const ScriptError e = ErrorOf(site, "x = 1 + _\n  2 + _\n  1 / 0");
    EXPECT_EQ(e.number, 11);
    EXPECT_EQ(e.line, 1);
    EXPECT_EQ(Utf16ToUtf8(ErrorOf(site, "x = (1").description), "缺少 ')'");
}

// Each row would exhaust the stack or the memory if it ran unchecked; it has to end as an error
// the script can see, 28 for depth and 7 for size.
TEST(VbScriptTest, LimitsInsteadOfCrashes) {
    // Sizes are refused whether they come from one request or build up: 3001 * 3001 is about 9
    // million elements, and the last row would hold 101 texts of just over 4 million characters
    // each. Since assigning an array copies it, b(0) = b adds one level per turn. 60 levels are
    // accepted, and UBound is 0 there because each Array(a) has a single element.
    ExpectTable({
        {"Sub R: R: End Sub\nR", "error 28 line 1"},
        {"Function F(n): F = F(n + 1): End Function\nOn Error Resume Next\ny = F(1)\nx = "
         "Err.Number",
         "Long 28"},
        {"ReDim a(2000000000)", "error 7 line 1"},
        {"Dim m(3000, 3000)", "error 7 line 1"},
        {"s = Space(4000000): s = s & s & s", "error 7 line 1"},
        {"x = String(9000000, \"a\")", "error 7 line 1"},
        {"x = UBound(Split(String(5000000, \",\"), \",\"))", "error 7 line 1"},
        // Arrays in arrays nest so deep at most, so freeing them stays shallow.
        {"For i = 1 To 100000: a = Array(a): Next", "error 28 line 1"},
        {"Dim b(0): For i = 1 To 100000: b(0) = b: Next", "error 28 line 1"},
        {"For i = 1 To 60: a = Array(a): Next: x = UBound(a)", "Long 0"},
        {"s = Space(4000000): Dim a(100): For i = 0 To 100: a(i) = s & i: Next", "error 7 line 1"},
    });
    FakeSite site;
    // Depth is limited in the compiler too, for nested parentheses as well as for a chain of
    // signs. The result is "syntax 28" because the text fails before anything runs.
    EXPECT_EQ(Outcome(site, "x = " + std::string(300, '(') + "1" + std::string(300, ')')),
              "syntax 28 line 1");
    EXPECT_EQ(Outcome(site, "x = " + std::string(5000, '-') + "1"), "syntax 28 line 1");
    // The stop flag ends a run at the next loop turn or call, also under
    // On Error Resume Next; it is not an error a script can take. Here a
    // message box raises it, as a watchdog would while the script runs.
    site.onMessage = [&] { site.stop = true; };
    const Case stops[] = {
        {"x = 1\nMsgBox 1\nDo\nLoop", "stopped line 4"},
        {"On Error Resume Next\nMsgBox 1\nDo\nx = x + 1\nLoop", "stopped line 5"},
        {"Sub S: End Sub\nMsgBox 1\nS", "stopped line 3"},
        {"MsgBox 1: For i = 1 To 2: Next", "stopped line 1"},
        {"For Each v In Array(1, 2): MsgBox v: Next", "stopped line 1"},
        {"MsgBox 1\nWhile True\nWend", "stopped line 3"},
    };
    for (const Case& c : stops) {
        // The host is shared by the rows, and the message box of the row before has left the flag
        // set. It must be clear so that each script gets as far as its own box.
        site.stop = false;
        EXPECT_EQ(Outcome(site, c.script), c.expected) << c.script;
    }
}

}  // namespace
}  // namespace tabulon::vbscript
