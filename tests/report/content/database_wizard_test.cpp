// The database wizard and its field and login dialogs, offscreen: forms
// filled and their handlers called, nested dialogs answered through the
// dialog runner, drops driven through the drop handlers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "database_fixture.h"
#include "report/content/database_forms.h"

namespace tabulon {
namespace {

using testing::DbControl;
using V = std::vector<std::string>;

constexpr char16_t kBadData[] = u"请检查输入的数据格式！";

struct Wizard {
    DbControl t;
    TDatabaseGuideFrm form{t.report(), nullptr};

    void Load() { form.FormShow(); }
    void Source(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            form.lsb_field->addItem(QString::fromUtf8(n));
            form.lsb_order->addItem(QString::fromUtf8(n));
        }
    }
    void Pick(QListWidget* box, const char* name) {
        box->findItems(QString::fromUtf8(name), Qt::MatchExactly).value(0)->setSelected(true);
    }
    void Select(QTreeWidget* list, int index) {
        list->clearSelection();
        list->topLevelItem(index)->setSelected(true);
    }
    static V Items(QTreeWidget* list, int column = -1) {
        V out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            std::string s = item->text(0).toStdString();
            if (column < 0)
                for (int k = 1; k < item->columnCount(); ++k)
                    s += "|" + item->text(k).toStdString();
            else if (column > 0)
                s = item->text(column).toStdString();
            out.push_back(s);
        }
        return out;
    }
    std::vector<std::u16string> Messages() {
        std::vector<std::u16string> out;
        for (const auto& m : t.services.messages.shown) out.push_back(m.text);
        t.services.messages.shown.clear();
        return out;
    }
    static V Names(const std::vector<TDatabaseField>& list) {
        V out;
        for (const TDatabaseField& f : list) out.push_back(f.Name);
        return out;
    }
};

// The field dialog answered by `fill`, then its OK button.
TScopedDialogRunner AnswerField(std::function<void(TDatabaseFieldFrm&)> fill) {
    return TScopedDialogRunner([fill](QDialog& d) {
        auto& form = dynamic_cast<TDatabaseFieldFrm&>(d);
        fill(form);
        for (QPushButton* ok : {form.btn_fieldok, form.btn_orderok, form.btn_crosstabok})
            if (ok->isVisibleTo(&form)) ok->click();
        return form.result();
    });
}

TEST(DatabaseWizardTest, NewFieldsTakeLettersFromReportLeft) {
    Wizard w;
    w.t.itf().put_ReportLeft(3);
    w.Load();
    w.Source({"dept", "amount", "region"});
    w.Pick(w.form.lsb_field, "dept");
    w.form.btn_addfieldClick();
    w.Pick(w.form.lsb_field, "amount");
    w.form.btn_addfieldClick();
    EXPECT_EQ(Wizard::Items(w.form.lsv_field),
              (V{"dept|C|Default|True|False", "amount|D|Default|True|False"}));
    // Moving keeps the letters; removing renumbers nothing.
    w.Select(w.form.lsv_field, 1);
    w.form.btn_fieldupClick();
    EXPECT_EQ(Wizard::Items(w.form.lsv_field, 1), (V{"D", "C"}));
    w.Select(w.form.lsv_field, 0);
    w.form.lsv_fieldKeyDown(Qt::Key_Delete);
    EXPECT_EQ(Wizard::Items(w.form.lsv_field), (V{"dept|C|Default|True|False"}));
    EXPECT_TRUE(w.form.lsv_field->topLevelItem(0)->isSelected());
    // Adding all counts on from the list's length.
    w.form.btn_addfieldallClick();
    EXPECT_EQ(Wizard::Items(w.form.lsv_field, 1), (V{"C", "D", "E", "F"}));
    w.form.btn_delfieldallClick();
    EXPECT_EQ(w.form.lsv_field->topLevelItemCount(), 0);
}

TEST(DatabaseWizardTest, ListWriteBackWithAggregatesAndGroupFields) {
    Wizard w;
    w.Load();
    w.form.mem_database->setPlainText(QStringLiteral("Database=a.db"));
    w.form.mem_table->setPlainText(QStringLiteral("sales"));
    w.form.mem_query->setPlainText(QStringLiteral("year = 2005\nAND x = 1"));
    w.Source({"dept"});
    w.Pick(w.form.lsb_field, "dept");
    w.form.btn_addfieldClick();
    {
        auto answer = AnswerField([](TDatabaseFieldFrm& f) {
            EXPECT_EQ(f.height(), 305);
            EXPECT_EQ(f.cbb_column->currentText(), QStringLiteral("B"));
            f.edt_field->setText(QStringLiteral("  Sum ( amount ) "));
            f.rdb_auto->setChecked(true);
            f.cbx_totaling->setChecked(true);
        });
        w.form.btn_expressionfieldClick();
    }
    for (const char* name : {"summary", "sum amount"}) {
        auto answer = AnswerField([name](TDatabaseFieldFrm& f) {
            f.edt_field->setText(QString::fromUtf8(name));
            f.cbx_visible->setChecked(false);
        });
        w.form.btn_expressionfieldClick();
    }
    w.Pick(w.form.lsb_order, "dept");
    w.form.lsb_orderDblClick();
    {
        auto answer = AnswerField([](TDatabaseFieldFrm& f) {
            EXPECT_EQ(f.height(), 128);
            f.edt_field->setText(QStringLiteral(" amount "));
            f.rdb_orderdown->setChecked(true);
        });
        w.form.btn_expressionorderfieldClick();
    }
    w.form.btn_okClick();
    EXPECT_EQ(w.form.result(), QDialog::Accepted);
    const TDatabaseSettings& d = w.t.report().Database;
    EXPECT_EQ(d.ConnectionString, "Database=a.db");
    EXPECT_EQ(d.QueryWhere, "year = 2005\r\nAND x = 1");
    ASSERT_EQ(d.Fields.size(), 4u);
    EXPECT_EQ(Wizard::Names(d.Fields), (V{"dept", "Sum ( amount )", "summary", "sum amount"}));
    EXPECT_EQ((std::vector<int>{d.Fields[0].Aggregate, d.Fields[1].Aggregate, d.Fields[2].Aggregate,
                                d.Fields[3].Aggregate}),
              (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(d.Fields[1].Column, 1);
    EXPECT_EQ(d.Fields[1].AutoWidth, 1);
    EXPECT_TRUE(d.Fields[1].Total);
    EXPECT_FALSE(d.Fields[2].Visible);
    EXPECT_EQ(Wizard::Names(d.GroupFields), (V{"dept", "summary", "sum amount"}));
    ASSERT_EQ(d.FieldOrders.size(), 2u);
    EXPECT_EQ(Wizard::Names(d.FieldOrders), (V{"dept", " amount "}));
    EXPECT_TRUE(d.FieldOrders[0].Ascending);
    EXPECT_FALSE(d.FieldOrders[1].Ascending);
    EXPECT_EQ(d.TableFieldList, "dept");

    // Without any aggregate no GROUP BY is made.
    Wizard plain;
    plain.Load();
    plain.Source({"dept"});
    plain.Pick(plain.form.lsb_field, "dept");
    plain.form.lsb_fieldDblClick();
    plain.form.btn_okClick();
    EXPECT_EQ(Wizard::Names(plain.t.report().Database.Fields), V{"dept"});
    EXPECT_TRUE(plain.t.report().Database.GroupFields.empty());
}

TEST(DatabaseWizardTest, MiddleLayoutLevelsFollowTheKeys) {
    Wizard w;
    w.Load();
    w.form.rdb_group->setChecked(true);
    w.form.rdb_groupClick();
    w.form.rdb_groupmiddle->setChecked(true);
    w.form.rdb_grouptopClick();
    EXPECT_EQ(w.form.lsv_grouptitle->columnWidth(4), 0);
    w.Source({"region", "city"});
    w.Pick(w.form.lsb_field, "region");
    w.form.btn_addgrouptitleClick();
    {
        auto answer = AnswerField([](TDatabaseFieldFrm& f) {
            EXPECT_FALSE(f.cbx_totaling->isEnabled());
            f.edt_field->setText(QStringLiteral("sum(x)"));
        });
        w.form.btn_expressiongrouptitleClick();
    }
    w.Pick(w.form.lsb_field, "city");
    w.form.btn_addgrouptitleClick();
    w.form.btn_okClick();
    const TDatabaseSettings& d = w.t.report().Database;
    EXPECT_EQ(d.ReportType, 1);
    EXPECT_EQ(d.GroupType, 1);
    std::vector<int> levels;
    for (const TDatabaseField& f : d.Fields) levels.push_back(f.GroupLevel);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2}));
}

TEST(DatabaseWizardTest, BadNumbersOrLettersStoreNothing) {
    const std::function<void(Wizard&)> spoil[] = {
        [](Wizard& w) { w.form.edt_rowpoint->setText(QStringLiteral("a")); },
        [](Wizard& w) { w.form.edt_colpoint->setText(QStringLiteral("0")); },
        [](Wizard& w) { w.form.lsv_field->topLevelItem(0)->setText(1, QStringLiteral("a1")); },
        [](Wizard& w) { w.form.lsv_field->topLevelItem(0)->setText(1, QStringLiteral("")); },
        [](Wizard& w) { w.form.lsv_field->topLevelItem(0)->setText(1, QStringLiteral("ZZZZ")); },
        // Past what a saved report keeps.
        [](Wizard& w) { w.form.edt_rowpoint->setText(QStringLiteral("65536")); },
        [](Wizard& w) { w.form.mem_query->setPlainText(QString(65536, QLatin1Char('x'))); },
    };
    for (const auto& bad : spoil) {
        Wizard w;
        w.t.itf().AddField(u"old", u"0", 0);
        w.t.itf().put_ConnectionString(u"Database=old.db");
        w.Load();
        w.form.mem_database->setPlainText(QStringLiteral("Database=new.db"));
        w.form.rdb_crosstab->setChecked(true);
        w.form.rdb_list->setChecked(true);
        bad(w);
        w.form.btn_okClick();
        EXPECT_EQ(w.Messages(), std::vector<std::u16string>{kBadData});
        EXPECT_NE(w.form.result(), QDialog::Accepted);
        EXPECT_EQ(w.t.report().Database.ConnectionString, "Database=old.db");
        EXPECT_EQ(Wizard::Names(w.t.report().Database.Fields), V{"old"});
    }
}

TEST(DatabaseWizardTest, DragsMoveItemsBetweenTheLists) {
    Wizard w;
    w.t.itf().put_ReportType(2);
    w.t.itf().AddField(u"r", u"0,0,1,1", 0);
    w.t.itf().AddField(u"c", u"0,0,1,2", 1);
    w.Load();
    w.Source({"v", "w"});
    EXPECT_EQ(Wizard::Items(w.form.lsv_rowfield), V{"r"});
    // A row field dropped on the column list moves there.
    w.Select(w.form.lsv_rowfield, 0);
    EXPECT_TRUE(w.form.lsv_fieldDragOver(w.form.lsv_rowfield));
    EXPECT_FALSE(w.form.lsb_fieldDragOver(w.form.lsb_field));
    w.form.lsv_columnfieldDragDrop(w.form.lsv_rowfield, QPoint(5, 5));
    EXPECT_EQ(Wizard::Items(w.form.lsv_rowfield), V{});
    EXPECT_EQ(Wizard::Items(w.form.lsv_columnfield), (V{"r", "c"}));
    EXPECT_TRUE(w.form.lsv_columnfield->topLevelItem(0)->isSelected());
    // A double click on a source field adds a value field (cross-tab panel).
    w.Pick(w.form.lsb_field, "v");
    w.form.lsb_fieldDblClick();
    EXPECT_EQ(Wizard::Items(w.form.lsv_valuefield), V{"v"});
    // A source field dropped on a list; a list item dropped on the source.
    w.Pick(w.form.lsb_field, "w");
    EXPECT_TRUE(w.form.lsv_fieldDragOver(w.form.lsb_field));
    w.form.lsv_valuefieldDragDrop(w.form.lsb_field, QPoint(5, 5));
    EXPECT_EQ(Wizard::Items(w.form.lsv_valuefield), (V{"w", "v"}));
    w.Select(w.form.lsv_valuefield, 1);
    w.form.lsb_fieldDragDrop(w.form.lsv_valuefield, QPoint());
    EXPECT_EQ(Wizard::Items(w.form.lsv_valuefield), V{"w"});
    // Reordering within a list.
    w.Select(w.form.lsv_columnfield, 1);
    w.form.lsv_columnfieldDragDrop(w.form.lsv_columnfield, QPoint(5, 5));
    EXPECT_EQ(Wizard::Items(w.form.lsv_columnfield), (V{"c", "r"}));
    w.form.cbx_crosstabcolumn->setChecked(true);
    w.form.btn_okClick();
    const TDatabaseSettings& d = w.t.report().Database;
    EXPECT_EQ(Wizard::Names(d.Fields), (V{"w", "c", "r"}));
    EXPECT_EQ(
        (std::vector<int>{d.Fields[0].GroupLevel, d.Fields[1].GroupLevel, d.Fields[2].GroupLevel,
                          d.Fields[1].AutoWidth, d.Fields[2].AutoWidth}),
        (std::vector<int>{0, 2, 2, 1, 0}));
}

TEST(DatabaseWizardTest, LoadShowsTheDefinitionAndWritesItBackUnchanged) {
    Wizard w;
    ITabulon& i = w.t.itf();
    i.put_ReportType(1);
    i.put_GroupType(2);
    i.put_GroupPageBreak(true);
    i.put_ColTotal(true);
    i.put_AlternatingColor(0x123456);
    i.put_ReportLeft(2);
    i.put_QueryHaving(u"count(*) > 1");
    i.AddField(u"k", u"1,1,0,1", 0);
    i.AddField(u"v", u"27,0,1,0,1", 1);
    i.AddFieldOrder(u"k", false, 0);
    w.t.report().Database.TableFieldList = "k\r\nv";
    const TDatabaseSettings before = w.t.report().Database;
    w.Load();
    EXPECT_TRUE(w.form.rdb_groupbottom->isChecked() && w.form.rdb_groupbottom->isEnabled());
    EXPECT_FALSE(w.form.pnl_group->isHidden());
    EXPECT_TRUE(w.form.pnl_list->isHidden());
    EXPECT_FALSE(w.form.cbx_coltotal->isEnabled());
    EXPECT_EQ(Wizard::Items(w.form.lsv_grouptitle), V{"k|B|Auto|False|1"});
    EXPECT_EQ(Wizard::Items(w.form.lsv_groupfield), V{"v|AB|Default|True|True"});
    EXPECT_EQ(Wizard::Items(w.form.lsv_order), V{"k|Desc"});
    EXPECT_EQ(w.form.clb_color->currentIndex(), 0);  // the custom entry
    EXPECT_EQ(w.form.lsb_order->count(), 2);
    w.form.btn_okClick();
    const TDatabaseSettings& after = w.t.report().Database;
    EXPECT_EQ(after.AlternatingColor, 0x123456u);
    EXPECT_EQ(after.ColTotal, before.ColTotal);
    EXPECT_EQ(Wizard::Names(after.Fields), Wizard::Names(before.Fields));
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(after.Fields[k].Column, before.Fields[k].Column);
        EXPECT_EQ(after.Fields[k].Visible, before.Fields[k].Visible);
        EXPECT_EQ(after.Fields[k].GroupLevel, before.Fields[k].GroupLevel);
    }
    EXPECT_FALSE(after.FieldOrders[0].Ascending);
    EXPECT_EQ(after.QueryHaving, "count(*) > 1");
    EXPECT_EQ(after.TableFieldList, "k\r\nv");

    // The cross-tab's totals load crossed: "列求和" is RowTotal.
    Wizard c;
    c.t.itf().put_ReportType(2);
    c.t.itf().put_RowTotal(true);
    c.Load();
    EXPECT_TRUE(c.form.cbx_coltotal->isChecked() && c.form.cbx_coltotal->isEnabled());
    EXPECT_FALSE(c.form.cbx_rowtotal->isChecked());
    EXPECT_EQ(c.form.clb_color->currentText(), QStringLiteral("白色"));
}

TEST(DatabaseWizardTest, ACustomColourIsAskedAndWrittenBack) {
    Wizard w;
    w.Load();
    ASSERT_EQ(w.form.clb_color->count(), 17);
    EXPECT_EQ(w.form.clb_color->itemText(0), QStringLiteral("自定义"));
    EXPECT_EQ(w.form.ColorAt(2), 0x000080u);
    TScopedDialogRunner colour([](QDialog& d) {
        auto& dialog = dynamic_cast<QColorDialog&>(d);
        dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog.accept();
        return dialog.result();
    });
    w.form.clb_color->setCurrentIndex(0);
    w.form.clb_colorSelect(0);
    w.form.btn_okClick();
    EXPECT_EQ(w.t.report().Database.AlternatingColor, RGB(0x12, 0x34, 0x56));
}

TEST(DatabaseWizardTest, ConnectionTestAndSourceFields) {
    Wizard w;
    w.t.Database({"CREATE TABLE sales (dept TEXT, amount REAL, \"when\" TEXT)"});
    const QString file = QString::fromStdString(w.t.Path());
    w.Load();
    w.form.btn_databaseClick();
    w.form.mem_table->setPlainText(QStringLiteral("sales"));
    w.form.btn_tableClick();
    EXPECT_EQ(w.form.lsb_field->count(), 3);
    EXPECT_EQ(w.form.lsb_order->item(2)->text(), QStringLiteral("when"));
    w.form.mem_table->setPlainText(QStringLiteral("sales; DELETE FROM sales"));
    w.form.btn_tableClick();
    w.form.mem_table->setPlainText(QStringLiteral("nosuch"));
    w.form.btn_tableClick();
    EXPECT_EQ(w.form.lsb_field->count(), 3);
    w.form.mem_database->setPlainText(QStringLiteral("Database=") + file +
                                      QStringLiteral(".missing"));
    w.form.btn_databaseClick();
    w.form.btn_tableClick();
    // The failure says what the control refused.
    const std::u16string missing =
        u"连接失败！数据库文件不存在：" + file.toStdU16String() + u".missing";
    EXPECT_EQ(w.Messages(), (std::vector<std::u16string>{
                                u"连接成功。", u"查询字段失败！只能执行一条语句：语句中有“;”",
                                u"查询字段失败！", missing, missing}));
    // The login: an empty password passes; cancelling fails the test.
    w.form.mem_database->setPlainText(QStringLiteral("Database=") + file +
                                      QStringLiteral(";UID=@username;PWD=@password"));
    for (bool ok : {true, false}) {
        TScopedDialogRunner login([ok](QDialog& d) {
            auto& f = dynamic_cast<TDatabaseUserFrm&>(d);
            f.edt_username->setText(QStringLiteral("u"));
            (ok ? f.btn_ok : f.btn_cancel)->click();
            return f.result();
        });
        w.form.btn_databaseClick();
    }
    EXPECT_EQ(w.Messages(), (std::vector<std::u16string>{u"连接成功。", u"连接失败！登录已取消"}));
}

TEST(DatabaseWizardTest, FieldDialogRulesAndEditing) {
    DbControl t;
    TDatabaseFieldFrm f(t.report(), nullptr);
    f.ShowPanel(TDatabaseFieldFrm::pnCrosstab);
    EXPECT_EQ(f.height(), 93);
    f.btn_crosstabokClick();
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_EQ(t.services.messages.shown.size(), 1u);
    EXPECT_EQ(t.services.messages.shown[0].caption, u"提示");
    EXPECT_EQ(t.services.messages.shown[0].text, u"请填写字段名！");
    f.edt_field->setText(QStringLiteral("  "));
    f.btn_crosstabokClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // Editing a field presets the dialog from the item; blanks are stored
    // trimmed.
    Wizard w;
    w.Load();
    w.Source({"dept"});
    w.Pick(w.form.lsb_field, "dept");
    w.form.btn_addfieldClick();
    w.Select(w.form.lsv_field, 0);
    {
        auto answer = AnswerField([](TDatabaseFieldFrm& d) {
            EXPECT_EQ(d.edt_field->text(), QStringLiteral("dept"));
            EXPECT_EQ(d.cbb_column->currentText(), QStringLiteral("A"));
            EXPECT_TRUE(d.rdb_default->isChecked());
            EXPECT_FALSE(d.cbb_group->isEnabled());
            d.edt_field->setText(QStringLiteral("  "));
            d.cbb_column->setCurrentText(QStringLiteral(" C "));
        });
        w.form.lsv_fieldDblClick();
    }
    EXPECT_EQ(Wizard::Items(w.form.lsv_field), V{"|C|Default|True|False"});
    w.form.btn_okClick();
    EXPECT_EQ(Wizard::Names(w.t.report().Database.Fields), V{""});
    EXPECT_EQ(w.t.report().Database.Fields[0].Column, 2);
}

TEST(DatabaseWizardTest, OpenDatabaseGuideRunsTheWizard) {
    for (bool ok : {true, false}) {
        DbControl t;
        t.itf().put_QueryFrom(u"t");
        t.report().Saved = true;
        t.report().Editing = true;
        TScopedDialogRunner runner([ok](QDialog& d) {
            auto& wizard = dynamic_cast<TDatabaseGuideFrm&>(d);
            wizard.show();  // loads the definition
            EXPECT_EQ(wizard.mem_table->toPlainText(), QStringLiteral("t"));
            wizard.mem_table->setPlainText(QStringLiteral("u"));
            // Minimised and restored: the edit stays.
            wizard.showMinimized();
            wizard.showNormal();
            QShowEvent restored;
            QApplication::sendEvent(&wizard, &restored);
            EXPECT_EQ(wizard.mem_table->toPlainText(), QStringLiteral("u"));
            (ok ? wizard.btn_ok : wizard.btn_cancel)->click();
            return wizard.result();
        });
        EXPECT_EQ(t.itf().OpenDatabaseGuide(), 0);
        EXPECT_EQ(t.report().Saved, !ok);
        EXPECT_FALSE(t.report().Editing);
        EXPECT_EQ(t.report().Database.QueryFrom, ok ? "u" : "t");
    }
}

// The login and the wizard take the host's icon; one that cannot be read
// is reported and the dialog opens all the same.
TEST(DatabaseWizardTest, DialogsTakeTheIconRule) {
    DbControl t;
    QFile bad(t.dir.filePath("bad.ico"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no icon");
    bad.close();
    ASSERT_EQ(t.itf().LoadIcon(bad.fileName().toStdU16String()), 0);
    int shown = 0;
    TScopedDialogRunner runner([&](QDialog&) {
        ++shown;
        return static_cast<int>(QDialog::Rejected);
    });
    t.Connect(u"UID=@username;PWD=@password;Database=x");
    t.Take();
    t.itf().OpenDatabaseGuide();
    const V wizard = DbControl::Errors(t.Take());
    t.itf().OpenQuery();
    const V login = DbControl::Errors(t.Take());
    t.itf().LoadIcon(u"");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(wizard, V{"图标错误，不能读取图标"});
    EXPECT_EQ(login,
              (V{"图标错误，不能读取图标", testing::kConnectFailed + std::string("登录已取消")}));
}

}  // namespace
}  // namespace tabulon
