#pragma once
// A control for the database report tests: the grid's own behaviour with
// fixed text measures, one log of events, hooks and pagination, and SQLite
// files made in a temporary folder.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "report/grid/dialog_runner.h"
#include "report/grid/grid_fixtures.h"

namespace tabulon::testing {

// Pagination as calls in the log.
class RecordingStorage : public IStorageEngines {
public:
    std::vector<std::string>* log = nullptr;
    void PaginateColumns(TTabulon&) override { Add("PaginateColumns"); }
    void PaginateRows(TTabulon&) override { Add("PaginateRows"); }
    void Add(const std::string& s) {
        if (log) log->push_back(s);
    }
};

// Runs SQL on a SQLite file of its own, writable (the tests' fixtures).
inline void RunSql(const QString& file, std::initializer_list<const char*> statements) {
    static int made = 0;
    const QString name = QStringLiteral("fixture-%1").arg(++made);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        for (const char* sql : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql)))
                << sql << ": " << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

struct DbControl {
    FakeServices services;
    FixedFonts fonts;
    GridHooks* hooks;
    RecordingContent* content;
    RecordingStorage* storage;
    GridEventLog sink;
    CountingView view;
    TabulonControl* control;
    QTemporaryDir dir;

    DbControl() {
        auto h = std::make_unique<GridHooks>();
        auto c = std::make_unique<RecordingContent>();
        auto s = std::make_unique<RecordingStorage>();
        hooks = h.get();
        content = c.get();
        storage = s.get();
        hooks->log = content->log = storage->log = &sink.events;
        TabulonServices all = services.All();
        all.fonts = &fonts;
        control = new TabulonControl(TTabulonSetup{std::move(h), std::move(c), std::move(s)});
        control->SetServices(all);
        control->ConnectEvents(&sink);
        report().View = &view;
        sink.events.clear();  // the creation's pagination
    }
    ~DbControl() {
        report().View = nullptr;
        control->Release();
    }
    DbControl(const DbControl&) = delete;
    DbControl& operator=(const DbControl&) = delete;

    TTabulon& report() { return control->Report(); }
    ITabulon& itf() { return *control; }
    std::string Path(const char* file = "t.db") {
        return dir.filePath(QString::fromUtf8(file)).toStdString();
    }
    // A SQLite file in the temporary folder made by `statements`; the
    // report's connection string names it.
    void Database(std::initializer_list<const char*> statements, const char* file = "t.db") {
        RunSql(QString::fromStdString(Path(file)), statements);
        Connect(u"Database=" + QString::fromStdString(Path(file)).toStdU16String());
    }
    void Connect(const std::u16string& text) { ASSERT_EQ(itf().put_ConnectionString(text), 0); }
    // Adds query fields: name and attribute text.
    void Fields(std::initializer_list<std::pair<const char16_t*, const char16_t*>> fields) {
        for (auto [name, attribute] : fields) ASSERT_EQ(itf().AddField(name, attribute, 999), 0);
    }
    // The display text of the 1-based cell, UTF-8.
    std::string Text(int col, int row) {
        return GridControl::Utf8(report().Cells[col - 1][row - 1].Text.view());
    }
    // The texts of a 1-based column's rows from..to.
    std::vector<std::string> Column(int col, int from, int to) {
        std::vector<std::string> out;
        for (int row = from; row <= to; ++row) out.push_back(Text(col, row));
        return out;
    }
    // Runs the query; the events and hooks it logged. The call fails when
    // the connection or the statement did, and then only.
    std::vector<std::string> Open();
    std::vector<std::string> Take() {
        std::vector<std::string> e;
        e.swap(sink.events);
        return e;
    }
    // The OnError texts of a log.
    static std::vector<std::string> Errors(const std::vector<std::string>& log) {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind("OnError(", 0) == 0) out.push_back(e.substr(8, e.size() - 9));
        return out;
    }
};

inline constexpr const char* kFillData = "数据错误，填充数据库数据出错！";
inline constexpr const char* kFillFormat = "数据错误，修改报表格式出错！";
inline constexpr const char* kConnectFailed = "数据错误，数据库连接失败！";
inline constexpr const char* kQueryFailed = "数据错误，查询数据库出错";

inline std::vector<std::string> DbControl::Open() {
    sink.events.clear();
    const platform::com::HRESULT result = itf().OpenQuery();
    std::vector<std::string> e;
    e.swap(sink.events);
    bool failed = false;
    for (const std::string& error : Errors(e))
        failed = failed || error.rfind(kConnectFailed, 0) == 0 || error.rfind(kQueryFailed, 0) == 0;
    EXPECT_EQ(result, failed ? platform::com::E_FAIL : platform::com::S_OK);
    return e;
}

}  // namespace tabulon::testing
