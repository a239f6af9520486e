#include "editor/dialogs/simulation_control_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <exception>
#include <filesystem>

#include "editor/dialogs/dialog_runner.h"
#include "platform/text/idf_line.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

namespace plenarium::dialogs {

namespace {

using platform::ui::Tr;

QString Q(const char* s) { return QString::fromUtf8(s); }

const char* const kYesNo[] = {"Yes", "No"};

struct LabelText {
    const char* english;
    const char* chinese;
};
const LabelText kLabels[] = {
    {"Do Zone Sizing Calculation ", "进行温区参数估算"},
    {"Do System Sizing Calculation", "进行系统参数估算"},
    {"Do Plant Sizing Calculation", "进行设备参数估算"},
    {"Run Simulation for Sizing Periods", "按照定义的周期计算"},
    {"Run Simulation for Weather File Run Periods", "按照天气文件的周期计算"},
};

void Report(const std::string& text) {
    platform::ui::CurrentDialogs().ShowMessage(text, Tr("Simulation Control", "模拟计算控制"),
                                               platform::ui::MessageKind::Error);
}

}  // namespace

TFrmSimulationControl::TFrmSimulationControl(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmSimulationControl");
    auto* layout = new QGridLayout(this);
    const char* names[] = {"Edit1", "ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"};
    QComboBox* combos[5];
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Label%1").arg(i + 1));
        labels_.push_back(label);
        combos[i] = new QComboBox(this);
        combos[i]->setObjectName(names[i]);
        for (const char* item : kYesNo) combos[i]->addItem(item);
        combos[i]->setCurrentIndex(-1);
        platform::ui::WheelOnlyWhenFocused(*combos[i]);
        layout->addWidget(label, i, 0);
        layout->addWidget(combos[i], i, 1);
    }
    Edit1 = combos[0];
    ComboBox1 = combos[1];
    ComboBox2 = combos[2];
    ComboBox3 = combos[3];
    ComboBox4 = combos[4];

    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons, 5, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

QComboBox* TFrmSimulationControl::Combo(size_t i) const {
    QComboBox* combos[] = {Edit1, ComboBox1, ComboBox2, ComboBox3, ComboBox4};
    return combos[i];
}

SimulationControlFields TFrmSimulationControl::Values() const {
    SimulationControlFields values;
    for (size_t i = 0; i < values.size(); ++i) {
        QComboBox* c = Combo(i);
        if (c->currentIndex() >= 0) values[i] = c->currentText().toStdString();
    }
    return values;
}

void TFrmSimulationControl::SetValues(const SimulationControlFields& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        int index = -1;
        for (int k = 0; k < 2; ++k)
            if (platform::text::SameTextNoCase(values[i], kYesNo[k])) index = k;
        Combo(i)->setCurrentIndex(index);
    }
}

void TFrmSimulationControl::FormShow() {
    setWindowTitle(Q(Tr("Simulation Control", "模拟计算控制")));
    for (size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(Q(Tr(kLabels[i].english, kLabels[i].chinese)));
    Button1->setText(Q(Tr("OK", "确定")));
    Button2->setText(Q(Tr("Cancel", "取消")));

    kept_.clear();
    loaded_ = false;
    // The switches live in the building model: without one read, OK has
    // nowhere to keep them. A file holding only them would pass for a
    // building model, and IDF File would make an input without a building.
    Button1->setEnabled(false);
    const char* const importFirst =
        Tr("\nThe switches are kept in the building model: import one in Solwick first.",
           "\n模拟计算控制保存在建筑模型中：请先在Solwick中导入建筑模型。");
    std::error_code ec;
    if (BuildingFileName.empty()) {
        Report(
            std::string(Tr("No building model file is set: the simulation control cannot be read.",
                           "未设置建筑模型文件：无法读取模拟计算控制。")) +
            importFirst);
        return;
    }
    if (!std::filesystem::exists(BuildingFileName, ec)) {
        Report(std::string(Tr("The building model file does not exist: ", "建筑模型文件不存在：")) +
               BuildingFileName + importFirst);
        return;
    }
    try {
        SimulationControlText text = ReadSimulationControl(BuildingFileName);
        kept_ = std::move(text.keptLines);
        if (text.fields) SetValues(*text.fields);
        loaded_ = true;
        Button1->setEnabled(true);
    } catch (const std::exception& e) {
        Report(std::string(
                   Tr("The building model file could not be read: ", "无法读取建筑模型文件：")) +
               platform::ui::ErrorText(e));
    }
}

void TFrmSimulationControl::Button1Click() {
    if (!loaded_) return;
    try {
        WriteSimulationControl(BuildingFileName, kept_, Values());
    } catch (const std::exception& e) {
        Report(std::string(
                   Tr("The building model file could not be written: ", "无法写入建筑模型文件：")) +
               platform::ui::ErrorText(e));
        return;
    }
    accept();
}

int TFrmSimulationControl::Execute() {
    FormShow();
    return RunDialog(*this);
}

TFrmSimulationControl& FrmSimulationControl() {
    static QPointer<TFrmSimulationControl> form;
    if (!form) {
        form = new TFrmSimulationControl;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete form.data(); });
    }
    return *form;
}

int ShowSimulationControl(const std::string& buildingFileName) {
    TFrmSimulationControl& form = FrmSimulationControl();
    form.BuildingFileName = buildingFileName;
    return form.Execute();
}

}  // namespace plenarium::dialogs
