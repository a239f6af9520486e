#include "editor/dialogs/zone_name_set.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/core/pickers.h"
#include "editor/dialogs/dialog_runner.h"
#include "editor/formkit/property_form.h"
#include "platform/ui/language.h"

namespace plenarium::dialogs {

namespace {

using platform::ui::Tr;

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

std::string ComposeNodeName(std::string_view zone, std::string_view node) {
    std::string name;
    if (!zone.empty()) {
        name = zone;
        name += '_';
    }
    name += node;
    return name;
}

TFrmZoneNameSet::TFrmZoneNameSet(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmZoneNameSet");
    auto* layout = new QGridLayout(this);
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    BelongedZone = new forms::TFormCombo(this);
    BelongedZone->setObjectName("BelongedZone");
    // The building's zones in the building model's order, as every zone list.
    BelongedZone->Sorted = false;
    BelongedZone->OnDropDown = [this] { BelongedZoneDropDown(); };
    NodeName = new forms::TFormCombo(this);
    NodeName->setObjectName("NodeName");
    NodeName->Sorted = true;
    NodeName->OnDropDown = [this] { NodeNameDropDown(); };
    // Wide enough for the node names of the engine's examples.
    for (QComboBox* box :
         {static_cast<QComboBox*>(BelongedZone), static_cast<QComboBox*>(NodeName)}) {
        box->setMinimumContentsLength(36);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    layout->addWidget(label2_, 0, 0);
    layout->addWidget(BelongedZone, 0, 1);
    layout->addWidget(label1_, 1, 0);
    layout->addWidget(NodeName, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

const TGraphDocument* TFrmZoneNameSet::Doc() const {
    return Document ? Document : Editor().Document;
}

void TFrmZoneNameSet::FormShow() {
    setWindowTitle(Q(Tr("Node Set", "结点设置")));
    label2_->setText(Q(Tr("Belonged Zone", "所在温区名称")));
    label1_->setText(Q(Tr("Node Name", "结点名称")));
    Button1->setText(Q(Tr("Ok", "确定")));
    Button2->setText(Q(Tr("Cancel", "取消")));
}

void TFrmZoneNameSet::BelongedZoneDropDown() {
    ComboItems items;
    if (const TGraphDocument* doc = Doc()) FillZoneNames(*doc, items);
    BelongedZone->SetItems(items);
}

void TFrmZoneNameSet::NodeNameDropDown() {
    ComboItems items;
    if (const TGraphDocument* doc = Doc()) FillNodeNames(*doc, items);
    NodeName->SetItems(items);
}

void TFrmZoneNameSet::Button1Click() {
    HasSelection = true;
    SelectedNodeName = ComposeNodeName(BelongedZone->currentText().toStdString(),
                                       NodeName->currentText().toStdString());
    QDialog::done(QDialog::Accepted);
}

void TFrmZoneNameSet::done(int result) {
    if (result != QDialog::Accepted) {
        HasSelection = false;
        SelectedNodeName.clear();
    }
    QDialog::done(result);
}

int TFrmZoneNameSet::Execute() {
    HasSelection = false;
    SelectedNodeName.clear();
    FormShow();
    const int result = RunDialog(*this);
    if (result != QDialog::Accepted) {
        HasSelection = false;
        SelectedNodeName.clear();
    }
    return result;
}

TFrmZoneNameSet& FrmZoneNameSet() {
    static QPointer<TFrmZoneNameSet> form;
    if (!form) {
        form = new TFrmZoneNameSet;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete form.data(); });
    }
    return *form;
}

std::optional<std::string> PickZoneNode() {
    TFrmZoneNameSet& form = FrmZoneNameSet();
    form.Execute();
    if (!form.HasSelection) return std::nullopt;
    return form.SelectedNodeName;
}

}  // namespace plenarium::dialogs
