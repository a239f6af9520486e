#include "editor/dialogs/load_template_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/dialogs/load_template.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

namespace plenarium::dialogs {

namespace {

using platform::ui::Tr;

QString Q(const char* s) { return QString::fromUtf8(s); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The file name behind a template item.
constexpr int kFileNameRole = Qt::UserRole;

// The width of a list whose items need `content` pixels: frame, item
// margins and room for a vertical scroll bar.
int WidthFor(const QAbstractScrollArea& list, int content) {
    return content + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width() + 8;
}

}  // namespace

TFrmLoadTemplate::TFrmLoadTemplate(std::filesystem::path programFolder,
                                   const RelationWorkbook& relation, QWidget* parent)
    : QDialog(parent), programFolder_(std::move(programFolder)), relation_(relation) {
    setObjectName("FrmLoadTemplate");
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    TVTemplate = new QTreeWidget(this);
    TVTemplate->setObjectName("TVTemplate");
    TVTemplate->setHeaderHidden(true);
    TVTemplate->setRootIsDecorated(false);
    LoadTemplate = new QListWidget(this);
    LoadTemplate->setObjectName("LoadTemplate");
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    auto* lists = new QHBoxLayout;
    lists->addWidget(TVTemplate, 1);
    lists->addWidget(LoadTemplate, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addWidget(Label1);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    for (const std::string& group : TemplateGroups(programFolder_)) {
        auto* node = new QTreeWidgetItem(TVTemplate);
        node->setText(0, Q(group));
    }
    if (TVTemplate->topLevelItemCount() > 0) {
        TVTemplate->setCurrentItem(TVTemplate->topLevelItem(0));
        TVTemplateClick();
    }
    // Group names are shown whole, and so are the names of every group's
    // templates.
    const QAbstractItemView& tree = *TVTemplate;
    TVTemplate->setMinimumWidth(WidthFor(*TVTemplate, tree.sizeHintForColumn(0)));
    int names = LoadTemplate->sizeHintForColumn(0);
    for (int i = 0; i < TVTemplate->topLevelItemCount(); ++i) {
        const QString group = TVTemplate->topLevelItem(i)->text(0);
        for (const TemplateEntry& entry : TemplatesOfGroup(programFolder_, group.toStdString()))
            names =
                std::max(names, LoadTemplate->fontMetrics().horizontalAdvance(Q(entry.caption)));
    }
    LoadTemplate->setMinimumWidth(WidthFor(*LoadTemplate, names));
    connect(TVTemplate, &QTreeWidget::itemSelectionChanged, this, [this] { TVTemplateClick(); });
    connect(LoadTemplate, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

TFrmLoadTemplate::~TFrmLoadTemplate() = default;

void TFrmLoadTemplate::FormShow() {
    setWindowTitle(Q(Tr("Load Template", "加载模版")));
    Label1->setText(Q(Tr("Please Select The Template:", "请选择要加载的模版:")));
    Button1->setText(Q(Tr("Load", "加载")));
    Button2->setText(Q(Tr("Cancel", "取消")));
}

void TFrmLoadTemplate::TVTemplateClick() {
    QTreeWidgetItem* node = TVTemplate->currentItem();
    if (!node) return;
    LoadTemplate->clear();
    for (const TemplateEntry& entry :
         TemplatesOfGroup(programFolder_, node->text(0).toStdString())) {
        auto* item = new QListWidgetItem(Q(entry.caption), LoadTemplate);
        item->setData(kFileNameRole, Q(entry.fileName));
    }
}

void TFrmLoadTemplate::Button1Click() {
    QTreeWidgetItem* node = TVTemplate->currentItem();
    QListWidgetItem* item = LoadTemplate->currentItem();
    if (!node || !item || !item->isSelected()) return;
    const std::filesystem::path file =
        TemplateFile(programFolder_, node->text(0).toStdString(),
                     item->data(kFileNameRole).toString().toStdString());

    const QString caption = windowTitle();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(Q(Tr("Loading HVAC File,Please Wait......", "正在加载HVAC文件,请稍后......")));
    std::vector<std::string> warnings;
    std::unique_ptr<TGraphDocument> doc;
    std::string failure;
    try {
        doc = LoadTemplateFile(file, relation_, &warnings);
    } catch (const std::exception& e) {
        failure = platform::ui::ErrorText(e);
    }
    QApplication::restoreOverrideCursor();
    if (!doc) {
        setWindowTitle(caption);
        std::string text = Editor().MsgInvalidFile;
        if (!failure.empty()) text += "\n" + failure;
        platform::ui::CurrentDialogs().ShowMessage(text, Tr("Load Template", "加载模版"),
                                                   platform::ui::MessageKind::Error);
        return;
    }
    loaded_ = std::move(doc);
    loadedFile_ = file;
    warnings_ = std::move(warnings);
    accept();
}

int TFrmLoadTemplate::Execute() {
    FormShow();
    return RunDialog(*this);
}

std::unique_ptr<TGraphDocument> TFrmLoadTemplate::TakeDocument() { return std::move(loaded_); }

std::unique_ptr<TGraphDocument> RunLoadTemplate(const std::filesystem::path& programFolder,
                                                const RelationWorkbook& relation, QWidget* parent,
                                                std::vector<std::string>* warnings) {
    TFrmLoadTemplate form(programFolder, relation, parent);
    if (form.Execute() != QDialog::Accepted) return nullptr;
    if (warnings) {
        *warnings = form.Warnings();
    } else if (!form.Warnings().empty()) {
        // What the reader left out is lost on the next save: say so.
        std::string text;
        for (const std::string& w : form.Warnings()) text += w + "\n";
        platform::ui::CurrentDialogs().ShowMessage(text, Tr("Load Template", "加载模版"),
                                                   platform::ui::MessageKind::Warning);
    }
    return form.TakeDocument();
}

}  // namespace plenarium::dialogs
