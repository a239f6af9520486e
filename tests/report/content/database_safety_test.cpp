// What the database reports never do: run a second statement, write to the
// database, load extensions, create database files, put the login's
// answers anywhere but their own values, show a password, or open a
// database for an untrusted script.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "database_fixture.h"
#include "report/content/database_access.h"
#include "report/content/database_forms.h"
#include "report/grid/interface_table.h"

namespace tabulon {
namespace {

using namespace platform::com;
using testing::DbControl;
using testing::kConnectFailed;
using V = std::vector<std::string>;

void Names(DbControl& t) {
    t.Database({"CREATE TABLE t (name TEXT)", "INSERT INTO t VALUES ('a;b'), ('c')"});
    t.itf().put_QueryFrom(u"t");
    t.Fields({{u"name", u"0"}});
}

int64_t Rows(const std::string& file) {
    std::optional<TConnectionTarget> target =
        ConnectionTargetOf(u"Database=" + QString::fromStdString(file).toStdU16String());
    std::unique_ptr<TDatabaseConnection> c = TDatabaseConnection::Open(*target);
    std::unique_ptr<TQueryCursor> q = c->Query(u"SELECT count(*) FROM t");
    EXPECT_TRUE(q && q->Next());
    return std::stoll(q->Text(0));
}

TEST(DatabaseSafetyTest, OneStatementOnly) {
    DbControl t;
    Names(t);
    t.itf().put_QueryFrom(u"t; DELETE FROM t");
    const V log = t.Open();
    EXPECT_EQ(DbControl::Errors(log),
              V{"数据错误，查询数据库出错，SQL='SELECT name AS EXPRE0 FROM t; DELETE FROM t'"
                "（只能执行一条语句：语句中有“;”）"});
    EXPECT_EQ(Rows(t.Path()), 2);
    EXPECT_EQ(t.Text(1, 2), "");
    // A ";" inside a literal is no second statement.
    t.itf().put_QueryFrom(u"t");
    t.itf().put_QueryWhere(u"name = 'a;b'");
    EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
    EXPECT_EQ(t.Column(1, 2, 3), (V{"a;b", ""}));
}

TEST(DatabaseSafetyTest, TheConnectionIsReadOnlyWithoutExtensions) {
    DbControl t;
    Names(t);
    QFile file(QString::fromStdString(t.Path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        std::unique_ptr<TDatabaseConnection> c = TDatabaseConnection::Open(
            *ConnectionTargetOf(u"Data Source=" + QString::fromStdString(t.Path()).toStdU16String()));
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->Query(u"INSERT INTO t VALUES ('x')"));
        EXPECT_EQ(c->LastError(), u"attempt to write a readonly database");
        EXPECT_TRUE(c->Query(u"PRAGMA query_only = 0"));
        EXPECT_FALSE(c->Query(u"INSERT INTO t VALUES ('x')"));  // opened read-only as well
        std::string refusal;
        EXPECT_FALSE(c->Query(u"SELECT load_extension('x')", &refusal));
        EXPECT_EQ(refusal, "不接受调用load_extension的语句");
        EXPECT_TRUE(c->Query(u"SELECT name FROM t"));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(t.Path()) + "-journal"));
}

// A string that does not read, a driver the control does not use, a file
// that is not there: OnError says why (where the string breaks off, never
// what it holds) and the call fails.
TEST(DatabaseSafetyTest, ConnectionsThatDoNotOpenSayWhy) {
    DbControl t;
    Names(t);
    const std::string missing = t.Path("missing.db");
    const std::u16string file = QString::fromStdString(t.Path()).toStdU16String();
    const std::u16string whole = u"Driver=QSQLITE;Database=" + file;
    const std::string notUsed = "（可用 QSQLITE、QODBC 或注册过的ODBC驱动程序）";
    const std::pair<std::u16string, std::string> cases[] = {
        {u"Database=" + QString::fromStdString(missing).toStdU16String(),
         "数据库文件不存在：" + missing},
        {u"Driver=QMYSQL;Database=" + file, "不支持的数据库驱动程序：QMYSQL" + notUsed},
        // Only SQLite and ODBC are read-only for sure.
        {u"Driver=QPSQL;Database=" + file, "不支持的数据库驱动程序：QPSQL" + notUsed},
        {u"Database='" + file, "连接字符串第 10 个字符处的引号没有结束"},
        {u"Database=\"" + file + u"\"x",
         "连接字符串第 " + std::to_string(file.size() + 12) + " 个字符处：引号结束后只能是“;”"},
        {u"=", "连接字符串第 1 个字符处的“=”前没有键"},
        {u"Database=" + file + u"; = x",
         "连接字符串第 " + std::to_string(file.size() + 12) + " 个字符处的“=”前没有键"},
        {u"Database", "连接字符串第 1 个字符起的一段没有“=”"},
        {whole.substr(0, 1), "连接字符串第 1 个字符起的一段没有“=”"},
        {whole.substr(0, 5), "连接字符串第 1 个字符起的一段没有“=”"},
        {whole.substr(0, 20), "连接字符串第 16 个字符起的一段没有“=”"},
        {u"", "没有给出数据库文件"},
        // A data source is ODBC's: the driver it needs is named.
        {u"DSN=Reports;UID=u", "数据源 DSN=Reports 须经ODBC打开：连接字符串中须有 Driver=QODBC"},
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(refusal);
        t.Connect(text);
        EXPECT_EQ(DbControl::Errors(t.Open()), V{kConnectFailed + refusal});
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(missing)));
    EXPECT_EQ(t.Text(1, 2), "");
}

// A statement the database refuses, or a record it cannot give, is named
// with the database's own words after the statement; the grid stays.
TEST(DatabaseSafetyTest, StatementsTheDatabaseRefusesSayWhy) {
    DbControl t;
    Names(t);
    const std::string query = "数据错误，查询数据库出错，SQL='SELECT ";
    {
        // A file that is no database opens: SQLite reads it at the statement.
        QFile file(QString::fromStdString(t.Path("text.db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    t.Connect(u"Database=" + QString::fromStdString(t.Path("text.db")).toStdU16String());
    EXPECT_EQ(DbControl::Errors(t.Open()),
              V{query + "name AS EXPRE0 FROM t'（file is not a database）"});
    t.Connect(u"Database=" + QString::fromStdString(t.Path()).toStdU16String());
    t.itf().put_QueryFrom(u"nosuch");
    EXPECT_EQ(DbControl::Errors(t.Open()),
              V{query + "name AS EXPRE0 FROM nosuch'（no such table: nosuch）"});
    // The second record cannot be given.
    t.itf().put_QueryFrom(u"t");
    ASSERT_EQ(
        t.itf().ChangeField(
            0, u"CASE WHEN name = 'c' THEN abs(-9223372036854775807 - 1) ELSE name END", u"0"),
        0);
    EXPECT_EQ(
        DbControl::Errors(t.Open()),
        V{query + "CASE WHEN name = 'c' THEN abs(-9223372036854775807 - 1) ELSE name END AS EXPRE0 "
                  "FROM t'（integer overflow）"});
    EXPECT_EQ(t.Column(1, 2, 3), (V{"", ""}));
}

// Answers the login dialog; counts how often it was shown.
struct Login {
    std::u16string user, password;
    bool ok = true;
    int shown = 0;
    TScopedDialogRunner runner{[this](QDialog& d) {
        ++shown;
        auto& form = dynamic_cast<TDatabaseUserFrm&>(d);
        EXPECT_EQ(form.edt_password->echoMode(), QLineEdit::Password);
        form.edt_username->setText(QString::fromStdU16String(user));
        form.edt_password->setText(QString::fromStdU16String(password));
        if (ok)
            form.btn_ok->click();
        else
            form.btn_cancel->click();
        return form.result();
    }};
};

TEST(DatabaseSafetyTest, TheLoginGoesIntoItsOwnValues) {
    DbControl t;
    Names(t);
    const std::u16string file = QString::fromStdString(t.Path()).toStdU16String();
    {
        // The password's ";" and "=" add no pair: the file stays the one named.
        Login login{u"u", u"x;Database=/other.db"};
        t.Connect(u"Database=" + file + u";User ID=@UserName;Password=@PASSWORD");
        EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
        EXPECT_EQ(login.shown, 1);
        EXPECT_EQ(t.Text(1, 2), "a;b");
    }
    {
        // A user name holding "@password" does not receive the password.
        testing::RunSql(QString::fromStdString(t.Path("a@password.db")),
                        {"CREATE TABLE t (name TEXT)"});
        Login login{u"a@password", u"b"};
        t.Connect(u"Database='" + QString::fromStdString(t.Path("@USERNAME.db")).toStdU16String() +
                  u"';PWD=@password");
        EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
        EXPECT_EQ(login.shown, 1);
    }
    {
        // Only one placeholder: no login.
        Login login;
        t.Connect(u"Database=" + file + u";UID=@username");
        EXPECT_TRUE(DbControl::Errors(t.Open()).empty());
        EXPECT_EQ(login.shown, 0);
    }
    {
        // No user name: OK does nothing; the dialog ends as cancelled.
        Login login{u"", u"secret-1"};
        t.Connect(u"Database=" + file + u";UID=@username;PWD=@password");
        EXPECT_EQ(DbControl::Errors(t.Open()), V{kConnectFailed + std::string("登录已取消")});
    }
    {
        Login login{u"u", u"secret-2", false};
        EXPECT_EQ(DbControl::Errors(t.Open()), V{kConnectFailed + std::string("登录已取消")});
    }
    {
        // A failing query names the statement, never the connection.
        Login login{u"u", u"secret-3"};
        t.itf().put_QueryFrom(u"nosuchtable");
        const V log = t.Open();
        EXPECT_EQ(DbControl::Errors(log).size(), 1u);
        for (const std::string& e : log) EXPECT_EQ(e.find("secret"), std::string::npos) << e;
    }
    EXPECT_TRUE(t.services.messages.shown.empty());
}

TEST(DatabaseSafetyTest, UntrustedScriptsCannotRunTheQuery) {
    DbControl t;
    Names(t);
    const int32_t openQuery = iface::FindMemberByName(u"OpenQuery")->dispid;
    t.Take();
    EXPECT_EQ(t.control->InvokeAs(CallOrigin::Script, openQuery, DISPATCH_METHOD, {}, nullptr,
                                  nullptr, nullptr),
              DISP_E_EXCEPTION);
    EXPECT_EQ(t.Take(), V{});
    EXPECT_EQ(t.Text(1, 2), "");
    t.control->SetContentTrusted(true);
    EXPECT_EQ(t.control->InvokeAs(CallOrigin::Script, openQuery, DISPATCH_METHOD, {}, nullptr,
                                  nullptr, nullptr),
              S_OK);
    EXPECT_EQ(t.Text(1, 2), "a;b");
}

}  // namespace
}  // namespace tabulon
