// The database report's texts: connection strings and the login, the ODBC
// connection text, the one-statement rule and the aggregate words.
#include "report/content/database/database_text.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

std::string Pairs(std::u16string_view text) {
    const auto pairs = ParseConnectionString(text);
    if (!pairs) return "(none)";
    std::u16string out;
    for (const TConnectionPair& p : *pairs) out += u"[" + p.Key + u"|" + p.Value + u"]";
    return std::string(out.begin(), out.end());
}

TEST(ConnectionStringTest, PairsKeysAndQuotedValues) {
    const struct {
        std::u16string_view text;
        std::string pairs;
    } cases[] = {
        {u"", ""},
        {u" Driver = QSQLITE ; Database= /tmp/a b.db ;", "[Driver|QSQLITE][Database|/tmp/a b.db]"},
        {u";;Data Source=x;;", "[Data Source|x]"},
        {u"Password=\"a;b=c\"\"d\"", "[Password|a;b=c\"d]"},
        {u"Password='it''s;';UID=u", "[Password|it's;][UID|u]"},
        {u"Password= \"x\"  ;UID=\"\"", "[Password|x][UID|]"},
        {u"User ID=a\"b", "[User ID|a\"b]"},  // a quote inside an unquoted value is plain
        {u"Database", "(none)"},              // no "="
        {u"=x", "(none)"},                    // no key
        // "=" in a value is plain, as the driver manager reads it.
        {u"Password=a=b", "[Password|a=b]"},
        {u"PWD=c2VjcmV0IQ==;UID==u=", "[PWD|c2VjcmV0IQ==][UID|=u=]"},
        {u"Password=\"open", "(none)"},        // open quote
        {u"Password=\"x\"y;UID=u", "(none)"},  // text after the closing quote
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pairs(c.text), c.pairs) << std::string(c.text.begin(), c.text.end());
}

TEST(ConnectionStringTest, LastValueOfAnyOfTheKeysIgnoringCase) {
    const auto pairs = ParseConnectionString(u"DATABASE=a;data source=b;UID=u");
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*FindConnectionValue(*pairs, {u"Database", u"Data Source"}), u"b");
    EXPECT_EQ(*FindConnectionValue(*pairs, {u"uid"}), u"u");
    EXPECT_EQ(FindConnectionValue(*pairs, {u"PWD"}), nullptr);
}

TEST(ConnectionStringTest, LoginGoesIntoTheParsedValuesOnly) {
    EXPECT_TRUE(WantsLogin(u"UID=@UserName;PWD=@PASSWORD"));
    EXPECT_FALSE(WantsLogin(u"UID=@username;PWD=secret"));
    struct Case {
        std::u16string text, user, password, pairs;
    };
    const Case cases[] = {
        // ";" and "=" in the answers stay inside their values.
        {u"Database=d;UID=@username;PWD=@password", u"u;Database=/other.db",
         u"x;Database=/other.db",
         u"[Database|d][UID|u;Database=/other.db][PWD|x;Database=/other.db]"},
        // The user name holds "@password": only the stored placeholder takes the password.
        {u"UID=@USERNAME;PWD=@Password", u"@password", u"p", u"[UID|@password][PWD|p]"},
        // Both in one value, only the first of each.
        {u"X=@password-@username-@username", u"u", u"p", u"[X|p-u-@username]"},
        {u"PWD=@password;UID=x", u"u", u"p", u"[PWD|p][UID|x]"},
    };
    for (const Case& c : cases) {
        auto pairs = ParseConnectionString(c.text);
        ASSERT_TRUE(pairs);
        SubstituteLogin(*pairs, c.user, c.password);
        std::u16string out;
        for (const TConnectionPair& p : *pairs) out += u"[" + p.Key + u"|" + p.Value + u"]";
        EXPECT_EQ(out, c.pairs);
    }
}

TEST(ConnectionStringTest, OdbcTextQuotesWhatNeedsItAndKeepsADataSourceName) {
    const struct {
        std::u16string_view text, odbc;
    } cases[] = {
        // Braces only where the ODBC layer would cut or trim the value.
        {u"Driver=QODBC;Server=db1;UID=u;PWD=\"a};b\"", u"Server=db1;UID=u;PWD={a}};b}"},
        {u"Driver=QODBC;Server=db1;PWD=\" x\";A=\"{b\";B=", u"Server=db1;PWD={ x};A={{b};B="},
        // A data source name goes first without its key: the ODBC layer adds it.
        {u"Driver=QODBC;UID=u;DSN=sales", u"sales;UID=u"},
        {u"Driver=QODBC;UID=u;DSN=\"a;b\"", u"{a;b};UID=u"},
        {u"Driver=QODBC;DSN=sales;Server=s", u"DSN=sales;Server=s"},
        // An ODBC driver named without a data source: the driver manager gets it.
        {u"Driver={SQLite3};Database=/a.db", u"Driver={SQLite3};Database=/a.db"},
        {u"Driver=QODBC;driver=/usr/lib/odbc/lib.so;Database=a",
         u"driver={/usr/lib/odbc/lib.so};Database=a"},
        {u"Driver={a}}b} ;UID=u", u"Driver={a}}b};UID=u"},
    };
    for (const auto& c : cases) {
        const auto pairs = ParseConnectionString(c.text);
        ASSERT_TRUE(pairs);
        EXPECT_EQ(OdbcConnectionText(*pairs), c.odbc);
    }
}

TEST(StatementTest, OneStatementOutsideLiteralsIdentifiersAndComments) {
    const struct {
        std::u16string_view sql;
        bool single;
    } cases[] = {
        {u"SELECT a FROM t", true},
        {u"SELECT a FROM t WHERE name = 'a;b'", true},
        {u"SELECT a FROM t WHERE name = 'it''s;'", true},
        {u"SELECT \"a;b\", `c;d`, [e;f] FROM t", true},
        {u"SELECT a -- ; comment\nFROM t", true},
        {u"SELECT a /* ; */ FROM t", true},
        {u"SELECT a FROM t; DELETE FROM t", false},
        {u"SELECT a FROM t;", false},
        {u"SELECT 'x' ; DELETE FROM t", false},
        {u"SELECT a -- c\n; DELETE FROM t", false},
        {u"SELECT [a]]; DELETE FROM t", false},   // brackets have no escape
        {u"SELECT 'open ; DELETE FROM t", true},  // the database refuses the open literal
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSingleStatement(c.sql), c.single) << std::string(c.sql.begin(), c.sql.end());
}

TEST(FieldTextTest, AggregateWords) {
    const struct {
        const char* name;
        int code;
    } cases[] = {{"sum(qty)", 1}, {" Sum ( amount ) ", 1}, {"avg(x)", 2},
                 {"min(x)", 4},   {"MAX(x)", 3},           {"count(*)", 5},
                 {"stdev(x)", 6}, {"var(x)", 7},           {"variance(x)", 0},
                 {"sum x", 0},    {"summary", 0},          {"dept", 0},
                 {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(AggregateCodeOf(c.name), c.code) << c.name;
}

TEST(FieldTextTest, AttributePartsAndNumbersTooLarge) {
    TFieldAttribute a;
    ASSERT_TRUE(ParseFieldAttribute(" 3 , 1 ,1,0, 1 ,9", a));
    EXPECT_EQ(a.Parts, 5);
    EXPECT_EQ(a.Column, 3);
    EXPECT_TRUE(a.AutoWidth);
    EXPECT_TRUE(a.Visible);
    EXPECT_EQ(a.GroupLevel, 0);
    EXPECT_FALSE(a.Total);  // the fifth part is "1 ,9"
    ASSERT_TRUE(ParseFieldAttribute("2a", a));
    EXPECT_EQ(a.Parts, 1);
    EXPECT_FALSE(a.Column);
    EXPECT_FALSE(ParseFieldAttribute("99999999999", a));
    EXPECT_FALSE(ParseFieldAttribute("1,1,1,4294967296", a));
}

}  // namespace
}  // namespace tabulon
