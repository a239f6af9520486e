// The database report wizard: the definition page by page, loaded when the
// form first shows and written back on OK.
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "platform/com/variant.h"
#include "report/content/database/database_text.h"
#include "report/content/database_access.h"
#include "report/content/database_dialogs.h"
#include "report/content/database_forms.h"
#include "report/content/database_query.h"
#include "report/content/dialog_icon.h"
#include "report/grid/cell_format.h"
#include "report/grid/gbk_text.h"
#include "report/grid/tabulon_error.h"
#include "report/grid/text_layout.h"

namespace tabulon {

namespace {

struct TNamedColor {
    const char16_t* name;
    TColor color;
};
constexpr TNamedColor kColors[] = {
    {u"黑色", 0x000000},   {u"深红色", 0x000080}, {u"绿色", 0x008000},   {u"橄榄色", 0x008080},
    {u"藏青色", 0x800000}, {u"紫色", 0x800080},   {u"青色", 0x808000},   {u"灰色", 0x808080},
    {u"银色", 0xC0C0C0},   {u"红色", 0x0000FF},   {u"浅绿色", 0x00FF00}, {u"黄色", 0x00FFFF},
    {u"蓝色", 0xFF0000},   {u"浅红色", 0xFF00FF}, {u"浅蓝色", 0xFFFF00}, {u"白色", 0xFFFFFF}};

QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

QIcon Swatch(TColor c) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(c));
    QPainter(&pixmap).drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// The text without blanks (characters up to " ") at its ends.
QString Trimmed(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= u' ') ++b;
    while (e > b && s[e - 1].unicode() <= u' ') --e;
    return s.mid(b, e - b);
}

std::u16string Wide(const QString& s) { return s.toStdU16String(); }
QString FromGbk(std::string_view gbk) { return GbkToQString(gbk); }
[[noreturn]] void BadData();
// A text as the report keeps it: one the report stream would cut is bad
// data.
std::string StoredText(const QString& text) {
    std::string gbk = WideToGbk(Wide(text));
    if (gbk.size() > kMaxTextBytes) BadData();
    return gbk;
}
// A memo's text as the report keeps it (lines end in CR LF), and back.
std::string MemoText(const QPlainTextEdit& memo) {
    return StoredText(memo.toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}
void SetMemo(QPlainTextEdit& memo, const std::string& gbk) {
    memo.setPlainText(FromGbk(gbk).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString Letters(int64_t column) {
    if (column < 0 || column > INT32_MAX) return {};
    return QString::fromStdString(ColumnLetters(static_cast<int>(column)));
}

[[noreturn]] void BadData() {
    throw TabulonError(platform::com::E_INVALIDARG, "请检查输入的数据格式！");
}
// A whole number from 1 to `max` (what the report stream keeps).
int PositiveNumber(const QString& text, int max) {
    const std::optional<int64_t> v = WholeNumberText(text);
    if (!v || *v < 1 || *v > max) BadData();
    return static_cast<int>(*v);
}
// The 0-based column of letters A-Z naming a column of the grid.
int ColumnOfLetters(const QString& text) {
    const std::string s = Trimmed(text).toStdString();
    if (s.empty() || s.size() > 4) BadData();
    for (char c : s)
        if (c < 'A' || c > 'Z') BadData();
    const int64_t index = ColumnIndex(s);
    if (index < 1 || index > kMaxColumns) BadData();
    return static_cast<int>(index - 1);
}

QString Sub(const QTreeWidgetItem* item, int k) { return item->text(k + 1); }

QString Word(bool b, const char* yes, const char* no) { return QString::fromLatin1(b ? yes : no); }
QString OrderWord(const TDatabaseFieldFrm& d) {
    return Word(d.rdb_orderdown->isChecked(), "Desc", "Asc");
}
// A field's or title's sub-items from the field dialog: column, width,
// visible, then the group row (a title) or the running total.
void WriteFieldItem(QTreeWidgetItem& item, const TDatabaseFieldFrm& d, bool title) {
    item.setText(1, Trimmed(d.cbb_column->currentText()));
    item.setText(2, Word(d.rdb_auto->isChecked(), "Auto", "Default"));
    item.setText(3, Word(d.cbx_visible->isChecked(), "True", "False"));
    item.setText(4, title ? Trimmed(d.cbb_group->currentText())
                          : Word(d.cbx_totaling->isChecked(), "True", "False"));
}

}  // namespace

TDatabaseGuideFrm::TDatabaseGuideFrm(TTabulon& report, QWidget* parent)
    : QDialog(parent), report_(report) {
    SetUpDatabaseForm(report, *this, u"数据库向导");
    auto* layout = new QVBoxLayout(this);
    pgc_guide = Named(new QTabWidget(this), "pgc_guide");
    layout->addWidget(pgc_guide);
    auto page = [&](const char* name, const char16_t* caption) {
        QWidget* w = Named(new QWidget(pgc_guide), name);
        pgc_guide->addTab(w, QString::fromUtf16(caption));
        return w;
    };
    auto label = [](const char16_t* text, QWidget* parent) {
        return new QLabel(QString::fromUtf16(text), parent);
    };
    auto button = [&](const char* name, const char16_t* caption, QWidget* parent) {
        return Named(new QPushButton(QString::fromUtf16(caption), parent), name);
    };
    auto memoPage = [&](QWidget* w, const char16_t* caption, const char* name) {
        auto* v = new QVBoxLayout(w);
        v->addWidget(label(caption, w));
        auto* memo = Named(new QPlainTextEdit(w), name);
        v->addWidget(memo);
        return memo;
    };

    tbs_database = page("tbs_database", u"连接");
    mem_database = memoPage(tbs_database, u"数据库连接", "mem_database");
    btn_database = button("btn_database", u"测试连接", tbs_database);
    tbs_database->layout()->addWidget(btn_database);

    tbs_table = page("tbs_table", u"表");
    mem_table = memoPage(tbs_table, u"表名称（FROM）", "mem_table");
    btn_table = button("btn_table", u"生成字段", tbs_table);
    tbs_table->layout()->addWidget(btn_table);

    tbs_type = page("tbs_type", u"分类");
    {
        auto* g = new QGridLayout(tbs_type);
        auto radio = [&](const char* name, const char16_t* caption) {
            return Named(new QRadioButton(QString::fromUtf16(caption), tbs_type), name);
        };
        g->addWidget(label(u"分类", tbs_type), 0, 0);
        rdb_list = radio("rdb_list", u"列表");
        rdb_group = radio("rdb_group", u"分组");
        rdb_crosstab = radio("rdb_crosstab", u"交叉表");
        auto* types = new QButtonGroup(this);
        int col = 1;
        for (QRadioButton* r : {rdb_list, rdb_group, rdb_crosstab}) {
            types->addButton(r);
            g->addWidget(r, 0, col++);
        }
        rdb_list->setChecked(true);
        g->addWidget(label(u"位置", tbs_type), 1, 0);
        rdb_groupmiddle = radio("rdb_groupmiddle", u"中间");
        rdb_grouptop = radio("rdb_grouptop", u"顶部");
        rdb_groupbottom = radio("rdb_groupbottom", u"底部");
        auto* places = new QButtonGroup(this);
        col = 1;
        for (QRadioButton* r : {rdb_groupmiddle, rdb_grouptop, rdb_groupbottom}) {
            places->addButton(r);
            g->addWidget(r, 1, col++);
        }
        rdb_grouptop->setChecked(true);
        g->addWidget(label(u"分页", tbs_type), 2, 0);
        cbx_pagebreak = Named(new QCheckBox(QStringLiteral("分页"), tbs_type), "cbx_pagebreak");
        g->addWidget(cbx_pagebreak, 2, 1);
        g->addWidget(label(u"起始位置", tbs_type), 3, 0);
        g->addWidget(label(u"列起始位置", tbs_type), 3, 1);
        edt_colpoint = Named(new QLineEdit(QStringLiteral("1"), tbs_type), "edt_colpoint");
        g->addWidget(edt_colpoint, 3, 2);
        g->addWidget(label(u"行起始位置", tbs_type), 4, 1);
        edt_rowpoint = Named(new QLineEdit(QStringLiteral("2"), tbs_type), "edt_rowpoint");
        g->addWidget(edt_rowpoint, 4, 2);
        g->addWidget(label(u"交替颜色", tbs_type), 5, 0);
        clb_color = Named(new QComboBox(tbs_type), "clb_color");
        g->addWidget(clb_color, 5, 1, 1, 2);
        g->addWidget(label(u"求和", tbs_type), 6, 0);
        cbx_coltotal = Named(new QCheckBox(QStringLiteral("列求和"), tbs_type), "cbx_coltotal");
        cbx_rowtotal = Named(new QCheckBox(QStringLiteral("行求和"), tbs_type), "cbx_rowtotal");
        g->addWidget(cbx_coltotal, 6, 1);
        g->addWidget(cbx_rowtotal, 6, 2);
        for (QWidget* w :
             std::initializer_list<QWidget*>{rdb_groupmiddle, rdb_grouptop, rdb_groupbottom,
                                             cbx_pagebreak, cbx_coltotal, cbx_rowtotal})
            w->setEnabled(false);
        for (QRadioButton* r : {rdb_list, rdb_group, rdb_crosstab})
            connect(r, &QRadioButton::clicked, this,
                    Handler(report_, [this] { rdb_groupClick(); }));
        for (QRadioButton* r : {rdb_groupmiddle, rdb_grouptop, rdb_groupbottom})
            connect(r, &QRadioButton::clicked, this,
                    Handler(report_, [this] { rdb_grouptopClick(); }));
        connect(clb_color, &QComboBox::activated, this, [this](int index) {
            Handler(report_, [this, index] { clb_colorSelect(index); })();
        });
    }

    // The field lists: a list view with its buttons beside it.
    struct TButtons {
        const char *add, *expression, *del, *up, *down, *edit;
    };
    auto listView = [&](QWidget* panel, QGridLayout* grid, int row, const char* name,
                        QStringList headers, TButtons names) {
        auto* view = Named(new TGuideListView(panel), name);
        view->setHeaderLabels(headers);
        view->setRootIsDecorated(false);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->addWidget(view, row, 1);
        auto* column = new QVBoxLayout;
        for (auto [n, caption] :
             {std::pair{names.add, u"添加字段=〉"}, std::pair{names.expression, u"表达字段=〉"},
              std::pair{names.del, u"〈=除去字段"}, std::pair{names.up, u"向上"},
              std::pair{names.down, u"向下"}, std::pair{names.edit, u"编辑"}})
            if (n) column->addWidget(button(n, caption, panel));
        column->addStretch();
        grid->addLayout(column, row, 0);
        return view;
    };
    const QStringList fieldHeaders{QStringLiteral("字段"), QStringLiteral("列号"),
                                   QStringLiteral("宽度"), QStringLiteral("可见"),
                                   QStringLiteral("累计")};

    tbs_field = page("tbs_field", u"字段");
    {
        auto* h = new QHBoxLayout(tbs_field);
        lsb_field = Named(new TGuideListBox(tbs_field), "lsb_field");
        h->addWidget(lsb_field);
        pnl_list = Named(new QWidget(tbs_field), "pnl_list");
        auto* g = new QGridLayout(pnl_list);
        lsv_field = listView(pnl_list, g, 0, "lsv_field", fieldHeaders,
                             {"btn_addfield", "btn_expressionfield", "btn_delfield", "btn_fieldup",
                              "btn_fielddown", "btn_editfield"});
        auto* all = new QHBoxLayout;
        all->addWidget(button("btn_addfieldall", u"添加所有=〉", pnl_list));
        all->addWidget(button("btn_delfieldall", u"〈=除去所有", pnl_list));
        g->addLayout(all, 1, 1);
        h->addWidget(pnl_list);

        pnl_group = Named(new QWidget(tbs_field), "pnl_group");
        g = new QGridLayout(pnl_group);
        QStringList titleHeaders = fieldHeaders;
        titleHeaders[4] = QStringLiteral("分组");
        lsv_grouptitle =
            listView(pnl_group, g, 0, "lsv_grouptitle", titleHeaders,
                     {"btn_addgrouptitle", "btn_expressiongrouptitle", "btn_delgrouptitle",
                      "btn_grouptitleup", "btn_grouptitledown", "btn_editgrouptitle"});
        lsv_groupfield =
            listView(pnl_group, g, 1, "lsv_groupfield", fieldHeaders,
                     {"btn_addgroupfield", "btn_expressiongroupfield", "btn_delgroupfield",
                      "btn_groupfieldup", "btn_groupfielddown", "btn_editgroupfield"});
        h->addWidget(pnl_group);

        pnl_crosstab = Named(new QWidget(tbs_field), "pnl_crosstab");
        g = new QGridLayout(pnl_crosstab);
        const QStringList nameHeader{QStringLiteral("字段")};
        lsv_columnfield =
            listView(pnl_crosstab, g, 0, "lsv_columnfield", nameHeader,
                     {"btn_addcolumnfield", "btn_expressioncolumnfield", "btn_delcolumnfield",
                      "btn_columnfieldup", "btn_columnfielddown", nullptr});
        lsv_rowfield = listView(pnl_crosstab, g, 1, "lsv_rowfield", nameHeader,
                                {"btn_addrowfield", "btn_expressionrowfield", "btn_delrowfield",
                                 "btn_rowfieldup", "btn_rowfielddown", nullptr});
        lsv_valuefield =
            listView(pnl_crosstab, g, 2, "lsv_valuefield", nameHeader,
                     {"btn_addvaluefield", "btn_expressionvaluefield", "btn_delvaluefield",
                      "btn_valuefieldup", "btn_valuefielddown", nullptr});
        cbx_crosstabcolumn =
            Named(new QCheckBox(QStringLiteral("自动列宽"), pnl_crosstab), "cbx_crosstabcolumn");
        g->addWidget(cbx_crosstabcolumn, 3, 1);
        h->addWidget(pnl_crosstab);
        pnl_group->hide();
        pnl_crosstab->hide();
    }

    tbs_query = page("tbs_query", u"条件");
    mem_query = memoPage(tbs_query, u"条件（WHERE）", "mem_query");
    tbs_group = page("tbs_group", u"分组");
    {
        auto* v = new QVBoxLayout(tbs_group);
        v->addWidget(label(u"分组（GROUP BY）自动生成", tbs_group));
        v->addWidget(label(u"支持聚合函数包括SUM、AVG、MIN、MAX、COUNT、STDEV、VAR。", tbs_group));
        v->addStretch();
    }
    tbs_filter = page("tbs_filter", u"过滤");
    mem_filter = memoPage(tbs_filter, u"过滤（HAVING）", "mem_filter");
    tbs_sort = page("tbs_sort", u"排序");
    {
        auto* v = new QVBoxLayout(tbs_sort);
        v->addWidget(label(u"排序（ORDER BY）", tbs_sort));
        auto* h = new QHBoxLayout;
        lsb_order = Named(new TGuideListBox(tbs_sort), "lsb_order");
        h->addWidget(lsb_order);
        auto* holder = new QWidget(tbs_sort);
        auto* g = new QGridLayout(holder);
        lsv_order =
            listView(holder, g, 0, "lsv_order", {QStringLiteral("字段名"), QStringLiteral("排序")},
                     {"btn_addorderfield", "btn_expressionorderfield", "btn_delorderfield",
                      "btn_orderup", "btn_orderdown", "btn_orderedit"});
        h->addWidget(holder);
        v->addLayout(h);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_ok = button("btn_ok", u"确定", this);
    btn_cancel = button("btn_cancel", u"取消", this);
    btn_ok->setDefault(true);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons);

    // Every button runs the handler of its name.
    using H = void (TDatabaseGuideFrm::*)();
    const std::pair<const char*, H> handlers[] = {
        {"btn_database", &TDatabaseGuideFrm::btn_databaseClick},
        {"btn_table", &TDatabaseGuideFrm::btn_tableClick},
        {"btn_addfield", &TDatabaseGuideFrm::btn_addfieldClick},
        {"btn_addgrouptitle", &TDatabaseGuideFrm::btn_addgrouptitleClick},
        {"btn_addgroupfield", &TDatabaseGuideFrm::btn_addgroupfieldClick},
        {"btn_addcolumnfield", &TDatabaseGuideFrm::btn_addcolumnfieldClick},
        {"btn_addrowfield", &TDatabaseGuideFrm::btn_addrowfieldClick},
        {"btn_addvaluefield", &TDatabaseGuideFrm::btn_addvaluefieldClick},
        {"btn_addorderfield", &TDatabaseGuideFrm::btn_addorderfieldClick},
        {"btn_expressionfield", &TDatabaseGuideFrm::btn_expressionfieldClick},
        {"btn_expressiongrouptitle", &TDatabaseGuideFrm::btn_expressiongrouptitleClick},
        {"btn_expressiongroupfield", &TDatabaseGuideFrm::btn_expressiongroupfieldClick},
        {"btn_expressioncolumnfield", &TDatabaseGuideFrm::btn_expressioncolumnfieldClick},
        {"btn_expressionrowfield", &TDatabaseGuideFrm::btn_expressionrowfieldClick},
        {"btn_expressionvaluefield", &TDatabaseGuideFrm::btn_expressionvaluefieldClick},
        {"btn_expressionorderfield", &TDatabaseGuideFrm::btn_expressionorderfieldClick},
        {"btn_delfield", &TDatabaseGuideFrm::btn_delfieldClick},
        {"btn_delgrouptitle", &TDatabaseGuideFrm::btn_delgrouptitleClick},
        {"btn_delgroupfield", &TDatabaseGuideFrm::btn_delgroupfieldClick},
        {"btn_delcolumnfield", &TDatabaseGuideFrm::btn_delcolumnfieldClick},
        {"btn_delrowfield", &TDatabaseGuideFrm::btn_delrowfieldClick},
        {"btn_delvaluefield", &TDatabaseGuideFrm::btn_delvaluefieldClick},
        {"btn_delorderfield", &TDatabaseGuideFrm::btn_delorderfieldClick},
        {"btn_fieldup", &TDatabaseGuideFrm::btn_fieldupClick},
        {"btn_fielddown", &TDatabaseGuideFrm::btn_fielddownClick},
        {"btn_grouptitleup", &TDatabaseGuideFrm::btn_grouptitleupClick},
        {"btn_grouptitledown", &TDatabaseGuideFrm::btn_grouptitledownClick},
        {"btn_groupfieldup", &TDatabaseGuideFrm::btn_groupfieldupClick},
        {"btn_groupfielddown", &TDatabaseGuideFrm::btn_groupfielddownClick},
        {"btn_columnfieldup", &TDatabaseGuideFrm::btn_columnfieldupClick},
        {"btn_columnfielddown", &TDatabaseGuideFrm::btn_columnfielddownClick},
        {"btn_rowfieldup", &TDatabaseGuideFrm::btn_rowfieldupClick},
        {"btn_rowfielddown", &TDatabaseGuideFrm::btn_rowfielddownClick},
        {"btn_valuefieldup", &TDatabaseGuideFrm::btn_valuefieldupClick},
        {"btn_valuefielddown", &TDatabaseGuideFrm::btn_valuefielddownClick},
        {"btn_orderup", &TDatabaseGuideFrm::btn_orderupClick},
        {"btn_orderdown", &TDatabaseGuideFrm::btn_orderdownClick},
        {"btn_editfield", &TDatabaseGuideFrm::btn_editfieldClick},
        {"btn_editgrouptitle", &TDatabaseGuideFrm::btn_editgrouptitleClick},
        {"btn_editgroupfield", &TDatabaseGuideFrm::btn_editgroupfieldClick},
        {"btn_orderedit", &TDatabaseGuideFrm::btn_ordereditClick},
        {"btn_addfieldall", &TDatabaseGuideFrm::btn_addfieldallClick},
        {"btn_delfieldall", &TDatabaseGuideFrm::btn_delfieldallClick},
        {"btn_ok", &TDatabaseGuideFrm::btn_okClick},
        {"btn_cancel", &TDatabaseGuideFrm::btn_cancelClick}};
    for (const auto& [name, handler] : handlers) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this,
                Handler(report_, [this, handler = handler] { (this->*handler)(); }));
    }
    // The lists' keys, double clicks and drops.
    using K = void (TDatabaseGuideFrm::*)(int);
    using D = void (TDatabaseGuideFrm::*)(QWidget*, QPoint);
    struct TWiring {
        TGuideListView* view;
        K key;
        H dblClick;
        D drop;
    };
    const TWiring views[] = {
        {lsv_field, &TDatabaseGuideFrm::lsv_fieldKeyDown, &TDatabaseGuideFrm::lsv_fieldDblClick,
         &TDatabaseGuideFrm::lsv_fieldDragDrop},
        {lsv_grouptitle, &TDatabaseGuideFrm::lsv_grouptitleKeyDown,
         &TDatabaseGuideFrm::lsv_grouptitleDblClick, &TDatabaseGuideFrm::lsv_grouptitleDragDrop},
        {lsv_groupfield, &TDatabaseGuideFrm::lsv_groupfieldKeyDown,
         &TDatabaseGuideFrm::lsv_groupfieldDblClick, &TDatabaseGuideFrm::lsv_groupfieldDragDrop},
        {lsv_columnfield, &TDatabaseGuideFrm::lsv_columnfieldKeyDown,
         &TDatabaseGuideFrm::lsv_columnfieldDblClick, &TDatabaseGuideFrm::lsv_columnfieldDragDrop},
        {lsv_rowfield, &TDatabaseGuideFrm::lsv_rowfieldKeyDown,
         &TDatabaseGuideFrm::lsv_rowfieldDblClick, &TDatabaseGuideFrm::lsv_rowfieldDragDrop},
        {lsv_valuefield, &TDatabaseGuideFrm::lsv_valuefieldKeyDown,
         &TDatabaseGuideFrm::lsv_valuefieldDblClick, &TDatabaseGuideFrm::lsv_valuefieldDragDrop},
        {lsv_order, &TDatabaseGuideFrm::lsv_orderKeyDown, &TDatabaseGuideFrm::lsv_orderDblClick,
         &TDatabaseGuideFrm::lsv_orderDragDrop}};
    for (const TWiring& w : views) {
        w.view->OnKeyDown = [this, k = w.key](int key) {
            Handler(report_, [this, k, key] { (this->*k)(key); })();
        };
        w.view->OnDblClick = Handler(report_, [this, h = w.dblClick] { (this->*h)(); });
        w.view->OnDragOver = [this](QWidget* source) { return lsv_fieldDragOver(source); };
        w.view->OnDragDrop = [this, d = w.drop](QWidget* source, QPoint at) {
            Handler(report_, [this, d, source, at] { (this->*d)(source, at); })();
        };
    }
    for (auto [box, dblClick, drop] : {std::tuple{lsb_field, &TDatabaseGuideFrm::lsb_fieldDblClick,
                                                  &TDatabaseGuideFrm::lsb_fieldDragDrop},
                                       std::tuple{lsb_order, &TDatabaseGuideFrm::lsb_orderDblClick,
                                                  &TDatabaseGuideFrm::lsb_orderDragDrop}}) {
        box->OnDblClick = Handler(report_, [this, h = dblClick] { (this->*h)(); });
        box->OnDragOver = [this](QWidget* source) { return lsb_fieldDragOver(source); };
        box->OnDragDrop = [this, d = drop](QWidget* source, QPoint at) {
            Handler(report_, [this, d, source, at] { (this->*d)(source, at); })();
        };
    }
    FormCreate();
}

void TDatabaseGuideFrm::FormCreate() {
    clb_color->clear();
    clb_color->addItem(Swatch(0), QStringLiteral("自定义"), QVariant::fromValue<uint>(0));
    for (const TNamedColor& c : kColors)
        clb_color->addItem(Swatch(c.color), QString::fromUtf16(c.name),
                           QVariant::fromValue<uint>(c.color));
    clb_color->setCurrentIndex(-1);
}

TColor TDatabaseGuideFrm::ColorAt(int index) const { return clb_color->itemData(index).toUInt(); }

void TDatabaseGuideFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (std::exchange(loaded_, true)) return;
    Handler(report_, [this] { FormShow(); })();
}

void TDatabaseGuideFrm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimised is still open; closed is not.
    if (!event->spontaneous()) loaded_ = false;
}

// ---- Load ----

void TDatabaseGuideFrm::FormShow() {
    const TDatabaseSettings& d = report_.Database;
    SetMemo(*mem_database, d.ConnectionString);
    SetMemo(*mem_table, d.QueryFrom);
    if (d.ReportType == 0) {
        rdb_list->setChecked(true);
        rdb_groupClick();
    } else if (d.ReportType == 1) {
        rdb_group->setChecked(true);
        rdb_groupClick();
        QRadioButton* place = d.GroupType == 0   ? rdb_grouptop
                              : d.GroupType == 1 ? rdb_groupmiddle
                              : d.GroupType == 2 ? rdb_groupbottom
                                                 : nullptr;
        if (place) {
            place->setChecked(true);
            rdb_grouptopClick();
        }
        cbx_pagebreak->setChecked(d.GroupPageBreak);
    } else if (d.ReportType == 2) {
        rdb_crosstab->setChecked(true);
        rdb_groupClick();
        cbx_coltotal->setChecked(d.RowTotal);
        cbx_rowtotal->setChecked(d.ColTotal);
    }
    if (d.AlternatingColor == 0) {
        clb_color->setCurrentIndex(1);
    } else {
        int found = -1;
        for (int i = 1; i < clb_color->count() && found < 0; ++i)
            if (ColorAt(i) == d.AlternatingColor) found = i;
        if (found < 0) {
            found = 0;
            clb_color->setItemData(0, QVariant::fromValue<uint>(d.AlternatingColor));
            clb_color->setItemIcon(0, Swatch(d.AlternatingColor));
        }
        clb_color->setCurrentIndex(found);
    }
    edt_colpoint->setText(QString::number(d.ReportLeft));
    edt_rowpoint->setText(QString::number(d.ReportTop));
    const std::vector<std::string> sourceFields = SplitCrLf(d.TableFieldList);
    lsb_field->clear();
    for (const std::string& f : sourceFields) lsb_field->addItem(FromGbk(f));

    for (QTreeWidget* list :
         {lsv_field, lsv_grouptitle, lsv_groupfield, lsv_columnfield, lsv_rowfield, lsv_valuefield})
        list->clear();
    // A field's item: name, letters, width word (none for another value),
    // visible word, then `last`.
    auto fieldItem = [&](QTreeWidget* list, const TDatabaseField& f, const QString& last) {
        QStringList texts{FromGbk(f.Name), Letters(f.Column)};
        if (f.AutoWidth == 0) texts << QStringLiteral("Default");
        if (f.AutoWidth == 1) texts << QStringLiteral("Auto");
        texts << (f.Visible ? QStringLiteral("True") : QStringLiteral("False")) << last;
        list->addTopLevelItem(new QTreeWidgetItem(texts));
    };
    auto word = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    for (const TDatabaseField& f : d.Fields) {
        if (d.ReportType == 0) {
            fieldItem(lsv_field, f, word(f.Total));
        } else if (d.ReportType == 1) {
            if (f.GroupLevel < 1)
                fieldItem(lsv_groupfield, f, word(f.Total));
            else
                fieldItem(lsv_grouptitle, f,
                          rdb_groupmiddle->isChecked() ? QString() : QString::number(f.GroupLevel));
        } else if (d.ReportType == 2) {
            QTreeWidget* list = f.GroupLevel == 0   ? lsv_valuefield
                                : f.GroupLevel == 1 ? lsv_rowfield
                                : f.GroupLevel == 2 ? lsv_columnfield
                                                    : nullptr;
            if (list) list->addTopLevelItem(new QTreeWidgetItem(QStringList{FromGbk(f.Name)}));
            if (f.GroupLevel == 2 && f.AutoWidth == 1) cbx_crosstabcolumn->setChecked(true);
        }
    }
    SetMemo(*mem_query, d.QueryWhere);
    SetMemo(*mem_filter, d.QueryHaving);
    lsb_order->clear();
    for (const std::string& f : sourceFields) lsb_order->addItem(FromGbk(f));
    lsv_order->clear();
    for (const TDatabaseField& f : d.FieldOrders)
        lsv_order->addTopLevelItem(new QTreeWidgetItem(
            {FromGbk(f.Name), f.Ascending ? QStringLiteral("Asc") : QStringLiteral("Desc")}));
    mem_database->setFocus();
}

void TDatabaseGuideFrm::rdb_groupClick() {
    const bool group = rdb_group->isChecked(), crosstab = rdb_crosstab->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{rdb_groupmiddle, rdb_grouptop,
                                                      rdb_groupbottom, cbx_pagebreak})
        w->setEnabled(group);
    cbx_coltotal->setEnabled(crosstab);
    cbx_rowtotal->setEnabled(crosstab);
    pnl_list->setVisible(rdb_list->isChecked());
    pnl_group->setVisible(group);
    pnl_crosstab->setVisible(crosstab);
}

void TDatabaseGuideFrm::rdb_grouptopClick() {
    lsv_grouptitle->setColumnWidth(4, rdb_groupmiddle->isChecked() ? 0 : 50);
}

void TDatabaseGuideFrm::clb_colorSelect(int index) {
    if (index != 0) return;
    QColorDialog dialog(ToQColor(ColorAt(0)), this);
    if (RunControlDialog(dialog) != QDialog::Accepted) return;
    const TColor color = FromQColor(dialog.selectedColor());
    clb_color->setItemData(0, QVariant::fromValue<uint>(color));
    clb_color->setItemIcon(0, Swatch(color));
}

// ---- Connections ----

std::unique_ptr<TDatabaseConnection> TDatabaseGuideFrm::Connect() {
    std::string refusal;
    std::unique_ptr<TDatabaseConnection> connection =
        ConnectDatabase(report_, Wide(mem_database->toPlainText()), &refusal);
    if (!connection)
        InformUser(report_, (u"连接失败！" + platform::com::Utf8ToUtf16(refusal)).c_str());
    return connection;
}

void TDatabaseGuideFrm::btn_databaseClick() {
    if (Connect()) InformUser(report_, u"连接成功。");
}

void TDatabaseGuideFrm::btn_tableClick() {
    const std::unique_ptr<TDatabaseConnection> connection = Connect();
    if (!connection) return;
    std::string refusal;
    const std::unique_ptr<TQueryCursor> cursor = connection->Query(
        u"SELECT * FROM " + Wide(mem_table->toPlainText()) + u" WHERE 0=1", &refusal);
    if (!cursor)
        return InformUser(report_,
                          (u"查询字段失败！" + platform::com::Utf8ToUtf16(refusal)).c_str());
    lsb_field->clear();
    lsb_order->clear();
    for (const TQueryColumn& c : cursor->Columns) {
        lsb_field->addItem(QString::fromStdString(c.Name));
        lsb_order->addItem(QString::fromStdString(c.Name));
    }
}

// ---- The lists ----

TDatabaseGuideFrm::TListKind TDatabaseGuideFrm::KindOf(QTreeWidget* list) const {
    if (list == lsv_field || list == lsv_groupfield) return lkField;
    if (list == lsv_grouptitle) return lkTitle;
    if (list == lsv_order) return lkOrder;
    return lkName;
}

QListWidget* TDatabaseGuideFrm::SourceOf(QTreeWidget* list) const {
    return list == lsv_order ? lsb_order : lsb_field;
}

namespace {
QTreeWidgetItem* Selected(QTreeWidget* list) { return list->selectedItems().value(0); }
QListWidgetItem* Selected(QListWidget* list) { return list->selectedItems().value(0); }
void SelectAndFocus(QTreeWidget* list, QTreeWidgetItem* item) {
    list->clearSelection();
    list->setCurrentItem(item);
    item->setSelected(true);
    list->setFocus();
}
}  // namespace

QTreeWidgetItem* TDatabaseGuideFrm::NewItem(QTreeWidget* list, const QString& caption, int index) {
    auto* item = new QTreeWidgetItem(QStringList{caption});
    list->insertTopLevelItem(index < 0 ? list->topLevelItemCount() : index, item);
    return item;
}

QTreeWidgetItem* TDatabaseGuideFrm::AddNamed(QTreeWidget* list, const QString& name,
                                             QTreeWidgetItem* before) {
    const int64_t next = int64_t(list->topLevelItemCount()) + report_.Database.ReportLeft - 1;
    QTreeWidgetItem* item = NewItem(list, name, before ? list->indexOfTopLevelItem(before) : -1);
    switch (KindOf(list)) {
        case lkField:
        case lkTitle:
            item->setText(1, Letters(next));
            item->setText(2, QStringLiteral("Default"));
            item->setText(3, QStringLiteral("True"));
            item->setText(4,
                          KindOf(list) == lkTitle ? QStringLiteral("1") : QStringLiteral("False"));
            break;
        case lkOrder:
            item->setText(1, QStringLiteral("Asc"));
            break;
        case lkName:
            break;
    }
    return item;
}

QTreeWidgetItem* TDatabaseGuideFrm::AddFromSource(QTreeWidget* list, QTreeWidgetItem* before) {
    QListWidgetItem* source = Selected(SourceOf(list));
    return source ? AddNamed(list, source->text(), before) : nullptr;
}

void TDatabaseGuideFrm::AddExpression(QTreeWidget* list) {
    TDatabaseFieldFrm dialog(report_, this);
    const TListKind kind = KindOf(list);
    const int64_t next = int64_t(list->topLevelItemCount()) + report_.Database.ReportLeft - 1;
    if (kind == lkField || kind == lkTitle) {
        dialog.ShowPanel(TDatabaseFieldFrm::pnField);
        dialog.cbb_column->setCurrentText(Letters(next));
        if (kind == lkField) {
            dialog.cbb_group->setCurrentText(QStringLiteral("0"));
            dialog.cbb_group->setEnabled(false);
        } else {
            dialog.cbx_totaling->setEnabled(false);
        }
    } else {
        dialog.ShowPanel(kind == lkOrder ? TDatabaseFieldFrm::pnOrder
                                         : TDatabaseFieldFrm::pnCrosstab);
    }
    if (ExecControlDialog(report_, dialog) != QDialog::Accepted) return;
    const QString expression = dialog.edt_field->text();
    if (kind == lkOrder) {
        NewItem(list, expression, -1)->setText(1, OrderWord(dialog));
        return;
    }
    QTreeWidgetItem* item = NewItem(list, Trimmed(expression), -1);
    if (kind != lkName) WriteFieldItem(*item, dialog, kind == lkTitle);
}

void TDatabaseGuideFrm::EditSelected(QTreeWidget* list) {
    QTreeWidgetItem* item = Selected(list);
    if (!item) return;
    TDatabaseFieldFrm dialog(report_, this);
    const TListKind kind = KindOf(list);
    if (kind == lkOrder) {
        dialog.ShowPanel(TDatabaseFieldFrm::pnOrder);
        dialog.edt_field->setText(item->text(0));
        dialog.edt_field->setReadOnly(true);
        if (Sub(item, 0) == QStringLiteral("Asc")) dialog.rdb_orderup->setChecked(true);
        if (Sub(item, 0) == QStringLiteral("Desc")) dialog.rdb_orderdown->setChecked(true);
        if (ExecControlDialog(report_, dialog) != QDialog::Accepted) return;
        item->setText(1, OrderWord(dialog));
        return;
    }
    dialog.ShowPanel(TDatabaseFieldFrm::pnField);
    dialog.edt_field->setText(Trimmed(item->text(0)));
    dialog.cbb_column->setCurrentText(Sub(item, 0));
    const QString width = Trimmed(Sub(item, 1));
    if (width == QStringLiteral("Auto")) dialog.rdb_auto->setChecked(true);
    if (width == QStringLiteral("Default")) dialog.rdb_default->setChecked(true);
    dialog.cbx_visible->setChecked(Sub(item, 2) == QStringLiteral("True"));
    if (kind == lkTitle) {
        dialog.cbb_group->setCurrentText(Trimmed(Sub(item, 3)));
        dialog.cbx_totaling->setEnabled(false);
    } else {
        dialog.cbb_group->setCurrentText(QStringLiteral("0"));
        dialog.cbb_group->setEnabled(false);
        dialog.cbx_totaling->setChecked(Sub(item, 3) == QStringLiteral("True"));
    }
    if (ExecControlDialog(report_, dialog) != QDialog::Accepted) return;
    item->setText(0, Trimmed(dialog.edt_field->text()));
    WriteFieldItem(*item, dialog, kind == lkTitle);
}

void TDatabaseGuideFrm::EditName(QTreeWidget* list) {
    QTreeWidgetItem* item = Selected(list);
    if (!item) return;
    TDatabaseFieldFrm dialog(report_, this);
    dialog.ShowPanel(TDatabaseFieldFrm::pnCrosstab);
    dialog.edt_field->setText(item->text(0));
    if (ExecControlDialog(report_, dialog) != QDialog::Accepted) return;
    item->setText(0, Trimmed(dialog.edt_field->text()));
}

namespace {
// Removes an item; the item at its index, or the last, is selected then.
void RemoveItem(QTreeWidget* list, QTreeWidgetItem* item, bool reselect) {
    const int index = list->indexOfTopLevelItem(item);
    delete list->takeTopLevelItem(index);
    const int count = list->topLevelItemCount();
    if (reselect && count > 0) {
        QTreeWidgetItem* next = list->topLevelItem(std::min(index, count - 1));
        list->clearSelection();
        list->setCurrentItem(next);
        next->setSelected(true);
    }
}
}  // namespace

void TDatabaseGuideFrm::RemoveSelected(QTreeWidget* list) {
    if (QTreeWidgetItem* item = Selected(list)) RemoveItem(list, item, true);
}

void TDatabaseGuideFrm::MoveSelected(QTreeWidget* list, bool up) {
    list->setFocus();
    QTreeWidgetItem* item = Selected(list);
    if (!item) return;
    const int index = list->indexOfTopLevelItem(item);
    const int to = up ? index - 1 : index + 1;
    if (to < 0 || to >= list->topLevelItemCount()) return;
    QTreeWidgetItem* moved = list->takeTopLevelItem(index);
    list->insertTopLevelItem(to, moved);
    SelectAndFocus(list, moved);
}

void TDatabaseGuideFrm::KeyDown(QTreeWidget* list, int key) {
    if (key == Qt::Key_Delete) RemoveSelected(list);
}

bool TDatabaseGuideFrm::lsv_fieldDragOver(QWidget* source) {
    if (auto* view = qobject_cast<QTreeWidget*>(source)) return Selected(view) != nullptr;
    if (auto* box = qobject_cast<QListWidget*>(source)) return Selected(box) != nullptr;
    return false;
}

bool TDatabaseGuideFrm::lsb_fieldDragOver(QWidget* source) {
    auto* view = qobject_cast<QTreeWidget*>(source);
    return view && Selected(view) != nullptr;
}

void TDatabaseGuideFrm::DropOnView(QTreeWidget* target, QWidget* source, QPoint at) {
    QTreeWidgetItem* before = target->itemAt(at);
    if (qobject_cast<QListWidget*>(source)) {
        if (QTreeWidgetItem* made = AddFromSource(target, before)) SelectAndFocus(target, made);
        return;
    }
    auto* from = qobject_cast<QTreeWidget*>(source);
    QTreeWidgetItem* item = from ? Selected(from) : nullptr;
    if (!item) return;
    QTreeWidgetItem* made =
        NewItem(target, item->text(0), before ? target->indexOfTopLevelItem(before) : -1);
    const TListKind kind = KindOf(target);
    const int subs = kind == lkField || kind == lkTitle ? 4 : kind == lkOrder ? 1 : 0;
    for (int k = 1; k <= subs; ++k) made->setText(k, item->text(k));
    RemoveItem(from, item, from != target);
    SelectAndFocus(target, made);
}

void TDatabaseGuideFrm::DropOnBox(QWidget* source) {
    auto* from = qobject_cast<QTreeWidget*>(source);
    if (QTreeWidgetItem* item = from ? Selected(from) : nullptr) RemoveItem(from, item, true);
}

// ---- Write back ----

TDatabaseSettings TDatabaseGuideFrm::ReadBack() const {
    TDatabaseSettings d = report_.Database;
    d.ConnectionString = MemoText(*mem_database);
    d.QueryFrom = MemoText(*mem_table);
    const bool middle = rdb_groupmiddle->isChecked();
    if (rdb_list->isChecked()) {
        d.ReportType = 0;
    } else if (rdb_group->isChecked()) {
        d.ReportType = 1;
        if (rdb_grouptop->isChecked()) d.GroupType = 0;
        if (middle) d.GroupType = 1;
        if (rdb_groupbottom->isChecked()) d.GroupType = 2;
        d.GroupPageBreak = cbx_pagebreak->isChecked();
    } else if (rdb_crosstab->isChecked()) {
        d.ReportType = 2;
        d.RowTotal = cbx_coltotal->isChecked();
        d.ColTotal = cbx_rowtotal->isChecked();
    }
    if (clb_color->currentIndex() >= 0) d.AlternatingColor = ColorAt(clb_color->currentIndex());
    d.ReportLeft = PositiveNumber(edt_colpoint->text(), kMaxReportOrigin);
    d.ReportTop = PositiveNumber(edt_rowpoint->text(), kMaxReportOrigin);
    std::string lines;
    for (int i = 0; i < lsb_field->count(); ++i)
        lines += (i ? "\r\n" : "") + WideToGbk(Wide(lsb_field->item(i)->text()));
    d.TableFieldList = lines;

    d.Fields.clear();
    size_t plain = 0;  // entries without aggregate so far
    auto add = [&](const QTreeWidgetItem* item, int level, bool hasColumn) {
        TDatabaseField f;
        f.Name = StoredText(Trimmed(item->text(0)));
        f.Aggregate = AggregateCodeOf(f.Name);
        if (level > kMaxGroupLevel) BadData();
        f.GroupLevel = level;
        if (hasColumn) {
            f.Column = ColumnOfLetters(Sub(item, 0));
            f.AutoWidth = Trimmed(Sub(item, 1)) == QStringLiteral("Auto") ? 1 : 0;
            f.Visible = Trimmed(Sub(item, 2)) == QStringLiteral("True");
        }
        if (f.Aggregate == 0) ++plain;
        d.Fields.push_back(std::move(f));
        return &d.Fields.back();
    };
    auto items = [](const QTreeWidget* list) {
        std::vector<const QTreeWidgetItem*> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out.push_back(list->topLevelItem(i));
        return out;
    };
    auto total = [](const QTreeWidgetItem* item) {
        return Trimmed(Sub(item, 3)) == QStringLiteral("True");
    };
    if (rdb_list->isChecked()) {
        for (const QTreeWidgetItem* item : items(lsv_field))
            add(item, 0, true)->Total = total(item);
    } else if (rdb_group->isChecked()) {
        for (const QTreeWidgetItem* item : items(lsv_grouptitle)) {
            const int level =
                middle ? static_cast<int>(plain) + 1 : PositiveNumber(Sub(item, 3), kMaxGroupLevel);
            add(item, level, true);
        }
        for (const QTreeWidgetItem* item : items(lsv_groupfield))
            add(item, 0, true)->Total = total(item);
    } else if (rdb_crosstab->isChecked()) {
        for (const QTreeWidgetItem* item : items(lsv_valuefield)) add(item, 0, false);
        for (const QTreeWidgetItem* item : items(lsv_rowfield)) add(item, 1, false);
        bool first = true;
        for (const QTreeWidgetItem* item : items(lsv_columnfield)) {
            add(item, 2, false)->AutoWidth = first && cbx_crosstabcolumn->isChecked() ? 1 : 0;
            first = false;
        }
    }
    d.QueryWhere = MemoText(*mem_query);
    d.GroupFields.clear();
    if (plain < d.Fields.size())
        for (const TDatabaseField& f : d.Fields)
            if (f.Aggregate == 0) {
                TDatabaseField g;
                g.Name = f.Name;
                d.GroupFields.push_back(std::move(g));
            }
    d.QueryHaving = MemoText(*mem_filter);
    d.FieldOrders.clear();
    for (const QTreeWidgetItem* item : items(lsv_order)) {
        TDatabaseField o;
        o.Name = StoredText(item->text(0));
        o.Ascending = Sub(item, 0) != QStringLiteral("Desc");
        d.FieldOrders.push_back(std::move(o));
    }
    return d;
}

void TDatabaseGuideFrm::btn_okClick() {
    TDatabaseSettings d;
    try {
        d = ReadBack();
    } catch (const TabulonError&) {
        return InformUser(report_, u"请检查输入的数据格式！");
    }
    report_.Database = std::move(d);
    accept();
}

void TDatabaseGuideFrm::btn_cancelClick() { reject(); }

// ---- The handlers of each list ----

void TDatabaseGuideFrm::btn_addfieldClick() { AddFromSource(lsv_field); }
void TDatabaseGuideFrm::btn_addgrouptitleClick() { AddFromSource(lsv_grouptitle); }
void TDatabaseGuideFrm::btn_addgroupfieldClick() { AddFromSource(lsv_groupfield); }
void TDatabaseGuideFrm::btn_addcolumnfieldClick() { AddFromSource(lsv_columnfield); }
void TDatabaseGuideFrm::btn_addrowfieldClick() { AddFromSource(lsv_rowfield); }
void TDatabaseGuideFrm::btn_addvaluefieldClick() { AddFromSource(lsv_valuefield); }
void TDatabaseGuideFrm::btn_addorderfieldClick() { AddFromSource(lsv_order); }
void TDatabaseGuideFrm::btn_expressionfieldClick() { AddExpression(lsv_field); }
void TDatabaseGuideFrm::btn_expressiongrouptitleClick() { AddExpression(lsv_grouptitle); }
void TDatabaseGuideFrm::btn_expressiongroupfieldClick() { AddExpression(lsv_groupfield); }
void TDatabaseGuideFrm::btn_expressioncolumnfieldClick() { AddExpression(lsv_columnfield); }
void TDatabaseGuideFrm::btn_expressionrowfieldClick() { AddExpression(lsv_rowfield); }
void TDatabaseGuideFrm::btn_expressionvaluefieldClick() { AddExpression(lsv_valuefield); }
void TDatabaseGuideFrm::btn_expressionorderfieldClick() { AddExpression(lsv_order); }
void TDatabaseGuideFrm::btn_delfieldClick() { RemoveSelected(lsv_field); }
void TDatabaseGuideFrm::btn_delgrouptitleClick() { RemoveSelected(lsv_grouptitle); }
void TDatabaseGuideFrm::btn_delgroupfieldClick() { RemoveSelected(lsv_groupfield); }
void TDatabaseGuideFrm::btn_delcolumnfieldClick() { RemoveSelected(lsv_columnfield); }
void TDatabaseGuideFrm::btn_delrowfieldClick() { RemoveSelected(lsv_rowfield); }
void TDatabaseGuideFrm::btn_delvaluefieldClick() { RemoveSelected(lsv_valuefield); }
void TDatabaseGuideFrm::btn_delorderfieldClick() { RemoveSelected(lsv_order); }
void TDatabaseGuideFrm::lsv_fieldKeyDown(int key) { KeyDown(lsv_field, key); }
void TDatabaseGuideFrm::lsv_grouptitleKeyDown(int key) { KeyDown(lsv_grouptitle, key); }
void TDatabaseGuideFrm::lsv_groupfieldKeyDown(int key) { KeyDown(lsv_groupfield, key); }
void TDatabaseGuideFrm::lsv_columnfieldKeyDown(int key) { KeyDown(lsv_columnfield, key); }
void TDatabaseGuideFrm::lsv_rowfieldKeyDown(int key) { KeyDown(lsv_rowfield, key); }
void TDatabaseGuideFrm::lsv_valuefieldKeyDown(int key) { KeyDown(lsv_valuefield, key); }
void TDatabaseGuideFrm::lsv_orderKeyDown(int key) { KeyDown(lsv_order, key); }
void TDatabaseGuideFrm::btn_fieldupClick() { MoveSelected(lsv_field, true); }
void TDatabaseGuideFrm::btn_fielddownClick() { MoveSelected(lsv_field, false); }
void TDatabaseGuideFrm::btn_grouptitleupClick() { MoveSelected(lsv_grouptitle, true); }
void TDatabaseGuideFrm::btn_grouptitledownClick() { MoveSelected(lsv_grouptitle, false); }
void TDatabaseGuideFrm::btn_groupfieldupClick() { MoveSelected(lsv_groupfield, true); }
void TDatabaseGuideFrm::btn_groupfielddownClick() { MoveSelected(lsv_groupfield, false); }
void TDatabaseGuideFrm::btn_columnfieldupClick() { MoveSelected(lsv_columnfield, true); }
void TDatabaseGuideFrm::btn_columnfielddownClick() { MoveSelected(lsv_columnfield, false); }
void TDatabaseGuideFrm::btn_rowfieldupClick() { MoveSelected(lsv_rowfield, true); }
void TDatabaseGuideFrm::btn_rowfielddownClick() { MoveSelected(lsv_rowfield, false); }
void TDatabaseGuideFrm::btn_valuefieldupClick() { MoveSelected(lsv_valuefield, true); }
void TDatabaseGuideFrm::btn_valuefielddownClick() { MoveSelected(lsv_valuefield, false); }
void TDatabaseGuideFrm::btn_orderupClick() { MoveSelected(lsv_order, true); }
void TDatabaseGuideFrm::btn_orderdownClick() { MoveSelected(lsv_order, false); }
void TDatabaseGuideFrm::btn_editfieldClick() { EditSelected(lsv_field); }
void TDatabaseGuideFrm::btn_editgrouptitleClick() { EditSelected(lsv_grouptitle); }
void TDatabaseGuideFrm::btn_editgroupfieldClick() { EditSelected(lsv_groupfield); }
void TDatabaseGuideFrm::btn_ordereditClick() { EditSelected(lsv_order); }
void TDatabaseGuideFrm::lsv_fieldDblClick() { btn_editfieldClick(); }
void TDatabaseGuideFrm::lsv_grouptitleDblClick() { btn_editgrouptitleClick(); }
void TDatabaseGuideFrm::lsv_groupfieldDblClick() { btn_editgroupfieldClick(); }
void TDatabaseGuideFrm::lsv_orderDblClick() { btn_ordereditClick(); }
void TDatabaseGuideFrm::lsv_columnfieldDblClick() { EditName(lsv_columnfield); }
void TDatabaseGuideFrm::lsv_rowfieldDblClick() { EditName(lsv_rowfield); }
void TDatabaseGuideFrm::lsv_valuefieldDblClick() { EditName(lsv_valuefield); }
void TDatabaseGuideFrm::btn_addfieldallClick() {
    for (int i = 0; i < lsb_field->count(); ++i) AddNamed(lsv_field, lsb_field->item(i)->text());
}
void TDatabaseGuideFrm::btn_delfieldallClick() { lsv_field->clear(); }
void TDatabaseGuideFrm::lsb_fieldDblClick() {
    // The panel shown (on the page "字段", whether that page is shown or not).
    if (!pnl_list->isHidden())
        AddFromSource(lsv_field);
    else if (!pnl_group->isHidden())
        AddFromSource(lsv_groupfield);
    else if (!pnl_crosstab->isHidden())
        AddFromSource(lsv_valuefield);
}
void TDatabaseGuideFrm::lsb_orderDblClick() { AddFromSource(lsv_order); }
void TDatabaseGuideFrm::lsv_fieldDragDrop(QWidget* s, QPoint at) { DropOnView(lsv_field, s, at); }
void TDatabaseGuideFrm::lsv_grouptitleDragDrop(QWidget* s, QPoint at) {
    DropOnView(lsv_grouptitle, s, at);
}
void TDatabaseGuideFrm::lsv_groupfieldDragDrop(QWidget* s, QPoint at) {
    DropOnView(lsv_groupfield, s, at);
}
void TDatabaseGuideFrm::lsv_columnfieldDragDrop(QWidget* s, QPoint at) {
    DropOnView(lsv_columnfield, s, at);
}
void TDatabaseGuideFrm::lsv_rowfieldDragDrop(QWidget* s, QPoint at) {
    DropOnView(lsv_rowfield, s, at);
}
void TDatabaseGuideFrm::lsv_valuefieldDragDrop(QWidget* s, QPoint at) {
    DropOnView(lsv_valuefield, s, at);
}
void TDatabaseGuideFrm::lsv_orderDragDrop(QWidget* s, QPoint at) { DropOnView(lsv_order, s, at); }
void TDatabaseGuideFrm::lsb_fieldDragDrop(QWidget* s, QPoint) { DropOnBox(s); }
void TDatabaseGuideFrm::lsb_orderDragDrop(QWidget* s, QPoint) { DropOnBox(s); }

bool RunDatabaseGuide(TTabulon& r) {
    TDatabaseGuideFrm form(r, nullptr);
    return ExecControlDialog(r, form) == QDialog::Accepted;
}

}  // namespace tabulon
