#include "editor/dialogs/system_data_list_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/core/editor_context.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/import_schedule_library.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

namespace plenarium::dialogs {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Q(const char* s) { return QString::fromUtf8(s); }
}  // namespace

QSize TCategoryTree::sizeHint() const {
    return {std::max(HintWidth, QTreeWidget::sizeHint().width()), QTreeWidget::sizeHint().height()};
}

TFrmSystemDataList::TFrmSystemDataList(TGraphDocument* doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setObjectName("FrmSystemDataList");
    importDialog_ = new TFrmImportScheduleLibrary(this);

    generalList_ = new TCategoryTree(this);
    generalList_->setObjectName("GeneralList");
    generalList_->setHeaderHidden(true);
    generalList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    generalList_->setContextMenuPolicy(Qt::CustomContextMenu);
    for (const SystemDataCategory& c : SystemDataCategories()) {
        auto* top = new QTreeWidgetItem(generalList_, QStringList{Q(std::string(c.text))});
        for (std::string_view child : c.children)
            new QTreeWidgetItem(top, QStringList{Q(std::string(child))});
    }

    systemDataList_ = new QListWidget(this);
    systemDataList_->setObjectName("SystemDataList");
    systemDataList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    systemDataList_->setContextMenuPolicy(Qt::CustomContextMenu);

    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    btnSortByName_ = new QPushButton(this);
    btnSortByName_->setObjectName("BtnSortByName");
    button1_ = new QPushButton(this);
    button1_->setObjectName("Button1");

    editNew_ = new QAction(this);
    editNew_->setObjectName("EditNew");
    editDelete_ = new QAction(this);
    editDelete_->setObjectName("EditDelete");
    // Del acts on the list's selection wherever the focus is in the dialog.
    editDelete_->setShortcut(QKeySequence::Delete);
    editDelete_->setShortcutContext(Qt::WindowShortcut);
    addAction(editDelete_);
    importLibrary_ = new QAction(this);
    importLibrary_->setObjectName("ImportScheduleLibrary");

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName("PopupMenu1");
    popupMenu1_->addAction(editNew_);
    popupMenu2_ = new QMenu(this);
    popupMenu2_->setObjectName("PopupMenu2");
    popupMenu2_->addAction(editDelete_);
    popupMenu3_ = new QMenu(this);
    popupMenu3_->setObjectName("PopupMenu3");
    popupMenu3_->addAction(editNew_);
    popupMenu3_->addAction(importLibrary_);

    auto* left = new QVBoxLayout;
    left->addWidget(label1_);
    left->addWidget(generalList_);
    auto* right = new QVBoxLayout;
    right->addWidget(label2_);
    right->addWidget(systemDataList_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSortByName_);
    buttons->addWidget(button1_);
    buttons->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
    // The tree asks for the width that shows every entry, the second level's
    // included, whole; the list takes the rest.
    generalList_->expandAll();
    const int entries = static_cast<const QAbstractItemView*>(generalList_)->sizeHintForColumn(0);
    generalList_->collapseAll();
    // Entries are never cut short: a tree too narrow for one scrolls.
    generalList_->header()->setMinimumSectionSize(entries);
    generalList_->HintWidth = entries + 2 * generalList_->frameWidth() +
                              generalList_->verticalScrollBar()->sizeHint().width();
    generalList_->setMinimumWidth(std::min(generalList_->HintWidth, 200));
    resize(std::max(640, generalList_->HintWidth + 320), 480);

    connect(generalList_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem*, int) { GeneralListClick(); });
    connect(generalList_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem*) { GeneralListClick(); });
    connect(generalList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { GeneralListMouseDown(pos); });
    connect(systemDataList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { SystemDataListDblClick(); });
    // A mouse click makes the row current before it selects it: follow the
    // selection too, or Delete would stay off after a click.
    connect(systemDataList_, &QListWidget::currentRowChanged, this,
            [this](int) { ActionList1Update(); });
    connect(systemDataList_, &QListWidget::itemSelectionChanged, this,
            [this] { ActionList1Update(); });
    connect(systemDataList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        popupMenu2_->popup(systemDataList_->viewport()->mapToGlobal(pos));
    });
    connect(editNew_, &QAction::triggered, this, [this] { EditNewExecute(); });
    connect(editDelete_, &QAction::triggered, this, [this] { EditDeleteExecute(); });
    connect(importLibrary_, &QAction::triggered, this, [this] { ImportScheduleLibraryExecute(); });
    connect(btnSortByName_, &QPushButton::clicked, this, [this] { BtnSortByNameClick(); });
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    SetCaptions();
    ActionList1Update();
}

TFrmSystemDataList::~TFrmSystemDataList() = default;

SystemDataListModel& TFrmSystemDataList::Model() {
    if (!model_) {
        model_ =
            std::make_unique<SystemDataListModel>(doc_ ? *doc_ : MainDocument(), buildingFileName_);
        model_->OnSimulationControl = [this] {
            if (OnSimulationControl) OnSimulationControl();
        };
        model_->OnImportScheduleLibrary = [this] { RunImportDialog(); };
    }
    return *model_;
}

void TFrmSystemDataList::SetDocument(TGraphDocument& doc) {
    doc_ = &doc;
    importDialog_->SetDocument(&doc);
    if (model_) {
        model_->SetDocument(doc);
        ShowItems();
    }
}

void TFrmSystemDataList::SetBuildingFileName(std::string path) {
    buildingFileName_ = path;
    if (model_) model_->SetBuildingFileName(std::move(path));
}

void TFrmSystemDataList::SetScheduleLibraryPath(std::filesystem::path path) {
    importDialog_->SetScheduleLibraryPath(std::move(path));
}

void TFrmSystemDataList::SetScheduleLibrary(const platform::workbook::Workbook* library) {
    importDialog_->SetScheduleLibrary(library);
}

void TFrmSystemDataList::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        platform::ui::CurrentDialogs().ShowMessage(platform::ui::ErrorText(e), {},
                                                   platform::ui::MessageKind::Error);
        ShowItems();
    }
}

void TFrmSystemDataList::SetCaptions() {
    using platform::ui::Tr;
    setWindowTitle(Q(Tr("System Parameters List", "系统参数列表")));
    label1_->setText(Q(Tr("Total System Parameters List", "总的系统参数列表")));
    label2_->setText(Q(Tr("Detail System Parameters List", "具体系统参数列表")));
    btnSortByName_->setText(Q(Tr("Refrseh", "刷新")));
    button1_->setText(Q(Tr("Import Schedule From BDL", "从BDL导入Schedule")));
    editNew_->setText(Q(Editor().MsgNew));
    editDelete_->setText(Q(Editor().MsgDelete));
    importLibrary_->setText(Q(Editor().MsgImportScheduleLibrary));
    importDialog_->SetCaptions();
}

void TFrmSystemDataList::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFrmSystemDataList::FormShow() {
    if (QTreeWidgetItem* first = generalList_->topLevelItem(0)) {
        QSignalBlocker block(generalList_);
        generalList_->setCurrentItem(first);
    }
    GeneralListClick();
    SetCaptions();
}

bool TFrmSystemDataList::SelectEntry(const std::string& text) {
    const QList<QTreeWidgetItem*> found = generalList_->findItems(
        Q(text), Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
    if (found.isEmpty()) return false;
    {
        QSignalBlocker block(generalList_);
        generalList_->setCurrentItem(found.front());
    }
    GeneralListClick();
    return true;
}

void TFrmSystemDataList::GeneralListClick() {
    Guard([this] {
        QTreeWidgetItem* item = generalList_->currentItem();
        if (item) Model().Select(item->text(0).toStdString());
        ShowItems();
    });
}

void TFrmSystemDataList::ShowItems() {
    systemDataList_->clear();
    if (model_) {
        for (const SystemDataItem& it : model_->Items()) {
            auto* item = new QListWidgetItem(Q(it.caption), systemDataList_);
            // Each item keeps the object it stands for.
            item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(it.object)));
        }
    }
    ActionList1Update();
}

int TFrmSystemDataList::SelectedRow() const {
    QListWidgetItem* item = systemDataList_->currentItem();
    return item && item->isSelected() ? systemDataList_->row(item) : -1;
}

void TFrmSystemDataList::ActionList1Update() {
    editNew_->setEnabled(model_ && model_->CanNew());
    editDelete_->setEnabled(SelectedRow() >= 0);
}

void TFrmSystemDataList::SystemDataListDblClick() {
    Guard([this] {
        Model().Open(SelectedRow());
        ShowItems();
    });
}

void TFrmSystemDataList::EditNewExecute() {
    Guard([this] {
        Model().New();
        ShowItems();
    });
}

void TFrmSystemDataList::EditDeleteExecute() {
    Guard([this] {
        Model().Delete(SelectedRow());
        ShowItems();
    });
}

void TFrmSystemDataList::ImportScheduleLibraryExecute() {
    Guard([this] {
        Model().ImportScheduleLibrary();
        ShowItems();
    });
}

void TFrmSystemDataList::RunImportDialog() {
    if (OnImportScheduleLibrary) {
        OnImportScheduleLibrary();
        return;
    }
    if (doc_) importDialog_->SetDocument(doc_);
    RunDialog(*importDialog_);
}

void TFrmSystemDataList::BtnSortByNameClick() {
    Guard([this] {
        Model().SortByName();
        ShowItems();
    });
}

void TFrmSystemDataList::Button1Click() {
    Guard([this] {
        Model().ImportFromBuildingFile();
        ShowItems();
    });
}

void TFrmSystemDataList::GeneralListMouseDown(const QPoint& pos) {
    QTreeWidgetItem* item = generalList_->itemAt(pos);
    if (!item) return;
    {
        QSignalBlocker block(generalList_);
        generalList_->setCurrentItem(item);
    }
    GeneralListClick();
    QMenu* menu = item->text(0) == "Schedules" && !item->parent() ? popupMenu3_ : popupMenu1_;
    menu->popup(generalList_->viewport()->mapToGlobal(pos));
}

}  // namespace plenarium::dialogs
