#pragma once
// The database report's forms: the wizard TDatabaseGuideFrm, the field
// dialog TDatabaseFieldFrm and the login TDatabaseUserFrm. Controls carry
// the names of the forms' own controls as object names; handlers keep
// their names, so a test fills a form and calls them.
#include <QDialog>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "report/grid/tabulon.h"
#include "report/io/dialog_parts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tabulon {

class TDatabaseConnection;

// What the three forms share (with the other dialogs of the control,
// report/io/dialog_parts.h): the window of a fixed dialog in the dialogs'
// font, and the message box "提示".
void SetUpDatabaseForm(TTabulon& report, QDialog& form, const char16_t* caption);
void InformUser(TTabulon& report, const char16_t* text);

// A list of the wizard (a list view or a list box): keys, double clicks
// and drops go to the form's handlers.
template <class List>
class TGuideList : public List {
public:
    explicit TGuideList(QWidget* parent) : List(parent) {
        this->setDragEnabled(true);
        this->setAcceptDrops(true);
        this->setDragDropMode(QAbstractItemView::DragDrop);
        this->setDefaultDropAction(Qt::CopyAction);
        this->setSelectionMode(QAbstractItemView::SingleSelection);
        this->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    std::function<void(int key)> OnKeyDown;
    std::function<void()> OnDblClick;
    std::function<bool(QWidget* source)> OnDragOver;
    std::function<void(QWidget* source, QPoint at)> OnDragDrop;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (OnKeyDown) OnKeyDown(event->key());
        List::keyPressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        List::mouseDoubleClickEvent(event);
        if (OnDblClick) OnDblClick();
    }
    void dragEnterEvent(QDragEnterEvent* event) override { AcceptDrag(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { AcceptDrag(event); }
    // The form moves the items itself: the drag copies nothing.
    void dropEvent(QDropEvent* event) override {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        if (OnDragDrop) OnDragDrop(Source(event), event->position().toPoint());
    }

private:
    static QWidget* Source(QDropEvent* event) { return qobject_cast<QWidget*>(event->source()); }
    void AcceptDrag(QDragMoveEvent* event) {
        if (OnDragOver && OnDragOver(Source(event))) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
};
using TGuideListView = TGuideList<QTreeWidget>;
using TGuideListBox = TGuideList<QListWidget>;

// "字段": one field or expression, with one of three panels: the field's
// column, width, visibility, running total and group row (height 305), its
// sort direction (128), or nothing more (93).
class TDatabaseFieldFrm : public QDialog {
public:
    TDatabaseFieldFrm(TTabulon& report, QWidget* parent);
    enum TPanel { pnField, pnOrder, pnCrosstab };
    // Shows one panel and gives the form its height.
    void ShowPanel(TPanel panel);

    QLineEdit* edt_field;
    QWidget* pnl_field;
    QRadioButton* rdb_default;
    QRadioButton* rdb_auto;
    QCheckBox* cbx_visible;
    QCheckBox* cbx_totaling;
    QComboBox* cbb_column;
    QComboBox* cbb_group;
    QPushButton* btn_fieldok;
    QPushButton* btn_fieldcancel;
    QWidget* pnl_order;
    QRadioButton* rdb_orderup;
    QRadioButton* rdb_orderdown;
    QPushButton* btn_orderok;
    QPushButton* btn_ordercancel;
    QWidget* pnl_crosstabfield;
    QPushButton* btn_crosstabok;
    QPushButton* btn_crosstabcancel;

    // OK with any text in the name (blanks count); else "请填写字段名！".
    void btn_fieldokClick();
    void btn_orderokClick();
    void btn_crosstabokClick();
    void btn_fieldcancelClick();
    void btn_ordercancelClick();
    void btn_crosstabcancelClick();

private:
    void Ok();
    TTabulon& report_;
};

// "用户": the user name and password of a connection string's login.
class TDatabaseUserFrm : public QDialog {
public:
    TDatabaseUserFrm(TTabulon& report, QWidget* parent);
    QLineEdit* edt_username;
    QLineEdit* edt_password;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
    // OK only with a user name; otherwise nothing happens.
    void btn_okClick();
    void btn_cancelClick();
};

// "数据库向导": the database report's definition, page by page.
class TDatabaseGuideFrm : public QDialog {
public:
    TDatabaseGuideFrm(TTabulon& report, QWidget* parent);

    QTabWidget* pgc_guide;
    QWidget *tbs_database, *tbs_table, *tbs_type, *tbs_field, *tbs_query, *tbs_group, *tbs_filter,
        *tbs_sort;
    QPlainTextEdit* mem_database;
    QPushButton* btn_database;
    QPlainTextEdit* mem_table;
    QPushButton* btn_table;
    QRadioButton *rdb_list, *rdb_group, *rdb_crosstab;
    QRadioButton *rdb_groupmiddle, *rdb_grouptop, *rdb_groupbottom;
    QCheckBox* cbx_pagebreak;
    QLineEdit* edt_colpoint;
    QLineEdit* edt_rowpoint;
    QComboBox* clb_color;
    QCheckBox* cbx_coltotal;
    QCheckBox* cbx_rowtotal;
    TGuideListBox* lsb_field;
    QWidget *pnl_list, *pnl_group, *pnl_crosstab;
    TGuideListView *lsv_field, *lsv_grouptitle, *lsv_groupfield;
    TGuideListView *lsv_columnfield, *lsv_rowfield, *lsv_valuefield;
    QCheckBox* cbx_crosstabcolumn;
    QPlainTextEdit* mem_query;
    QPlainTextEdit* mem_filter;
    TGuideListBox* lsb_order;
    TGuideListView* lsv_order;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;

    // The colour box's entries: 0 the custom one ("自定义"), then 16 named.
    TColor ColorAt(int index) const;

    void FormCreate();
    void FormShow();
    void btn_databaseClick();
    void btn_tableClick();
    void rdb_groupClick();
    void rdb_grouptopClick();
    // The custom entry chosen: its colour is asked.
    void clb_colorSelect(int index);

    void btn_addfieldClick();
    void btn_addgrouptitleClick();
    void btn_addgroupfieldClick();
    void btn_addcolumnfieldClick();
    void btn_addrowfieldClick();
    void btn_addvaluefieldClick();
    void btn_addorderfieldClick();
    void btn_expressionfieldClick();
    void btn_expressiongrouptitleClick();
    void btn_expressiongroupfieldClick();
    void btn_expressioncolumnfieldClick();
    void btn_expressionrowfieldClick();
    void btn_expressionvaluefieldClick();
    void btn_expressionorderfieldClick();
    void btn_delfieldClick();
    void btn_delgrouptitleClick();
    void btn_delgroupfieldClick();
    void btn_delcolumnfieldClick();
    void btn_delrowfieldClick();
    void btn_delvaluefieldClick();
    void btn_delorderfieldClick();
    void lsv_fieldKeyDown(int key);
    void lsv_grouptitleKeyDown(int key);
    void lsv_groupfieldKeyDown(int key);
    void lsv_columnfieldKeyDown(int key);
    void lsv_rowfieldKeyDown(int key);
    void lsv_valuefieldKeyDown(int key);
    void lsv_orderKeyDown(int key);
    void btn_fieldupClick();
    void btn_fielddownClick();
    void btn_grouptitleupClick();
    void btn_grouptitledownClick();
    void btn_groupfieldupClick();
    void btn_groupfielddownClick();
    void btn_columnfieldupClick();
    void btn_columnfielddownClick();
    void btn_rowfieldupClick();
    void btn_rowfielddownClick();
    void btn_valuefieldupClick();
    void btn_valuefielddownClick();
    void btn_orderupClick();
    void btn_orderdownClick();
    void btn_editfieldClick();
    void btn_editgrouptitleClick();
    void btn_editgroupfieldClick();
    void btn_ordereditClick();
    void lsv_fieldDblClick();
    void lsv_grouptitleDblClick();
    void lsv_groupfieldDblClick();
    void lsv_orderDblClick();
    void lsv_columnfieldDblClick();
    void lsv_rowfieldDblClick();
    void lsv_valuefieldDblClick();
    void btn_addfieldallClick();
    void btn_delfieldallClick();
    void lsb_fieldDblClick();
    void lsb_orderDblClick();
    // Drags: a list view takes one from a list view or list box with a
    // selected item; a list box only one from a list view.
    bool lsv_fieldDragOver(QWidget* source);
    bool lsb_fieldDragOver(QWidget* source);
    // Drops at a point of the target's viewport.
    void lsv_fieldDragDrop(QWidget* source, QPoint at);
    void lsv_grouptitleDragDrop(QWidget* source, QPoint at);
    void lsv_groupfieldDragDrop(QWidget* source, QPoint at);
    void lsv_columnfieldDragDrop(QWidget* source, QPoint at);
    void lsv_rowfieldDragDrop(QWidget* source, QPoint at);
    void lsv_valuefieldDragDrop(QWidget* source, QPoint at);
    void lsv_orderDragDrop(QWidget* source, QPoint at);
    void lsb_fieldDragDrop(QWidget* source, QPoint at);
    void lsb_orderDragDrop(QWidget* source, QPoint at);
    // Writes the definition back and closes with OK; "请检查输入的数据格式！"
    // and nothing stored when a number or column letters do not read.
    void btn_okClick();
    void btn_cancelClick();

protected:
    // The definition is loaded once per opening: a window restored from
    // its minimised state is shown again with the user's edits.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool loaded_ = false;
    enum TListKind { lkField, lkTitle, lkOrder, lkName };
    TListKind KindOf(QTreeWidget* list) const;
    QListWidget* SourceOf(QTreeWidget* list) const;
    QTreeWidgetItem* NewItem(QTreeWidget* list, const QString& caption, int index);
    // A new item for a field name, before `before` or at the end.
    QTreeWidgetItem* AddNamed(QTreeWidget* list, const QString& name,
                              QTreeWidgetItem* before = nullptr);
    // The same for the source list's selected field; null without one.
    QTreeWidgetItem* AddFromSource(QTreeWidget* list, QTreeWidgetItem* before = nullptr);
    void AddExpression(QTreeWidget* list);
    void EditSelected(QTreeWidget* list);
    void EditName(QTreeWidget* list);
    void RemoveSelected(QTreeWidget* list);
    void MoveSelected(QTreeWidget* list, bool up);
    void KeyDown(QTreeWidget* list, int key);
    void DropOnView(QTreeWidget* target, QWidget* source, QPoint at);
    void DropOnBox(QWidget* source);
    // The connection of the form's string; null after telling the user
    // "连接失败！" and what the control refused.
    std::unique_ptr<TDatabaseConnection> Connect();
    // The definition from the form; throws TabulonError when a value does
    // not read.
    TDatabaseSettings ReadBack() const;

    TTabulon& report_;
};

}  // namespace tabulon
