#include "editor/forms/system/schedule_line_editors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/formkit/member_grid_binding.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/language.h"

namespace plenarium::forms {

namespace {

using platform::ui::Tr;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Characters from..from+count of t; nothing for a negative count.
std::string Mid(const std::string& t, size_t from, std::ptrdiff_t count) {
    if (count <= 0 || from >= t.size()) return {};
    return t.substr(from, static_cast<size_t>(count));
}

// What the boxes of the run-long dialogs last showed.
struct ThroughState {
    QString month, day;
};
struct UntilState {
    QString hour, minute, value;
};
ThroughState& LastThrough() {
    static ThroughState s;
    return s;
}
UntilState& LastUntil() {
    static UntilState s;
    return s;
}

LineEditorRunner& Runner() {
    static LineEditorRunner runner;
    return runner;
}

// An editable combo with the numbers first..last, two digits when `pad`.
QComboBox* NumberCombo(QWidget* parent, const char* name, int first, int last, bool pad) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int i = first; i <= last; ++i)
        c->addItem(pad ? QString("%1").arg(i, 2, 10, QChar('0')) : QString::number(i));
    c->setCurrentIndex(-1);
    platform::ui::WheelOnlyWhenFocused(*c);
    return c;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel* Label(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

// Moves the selected entries of `from`, in list order, to the end of `to`.
void MoveSelected(QListWidget& from, QListWidget& to) {
    for (int i = 0; i < from.count();) {
        if (from.item(i)->isSelected()) {
            QListWidgetItem* item = from.takeItem(i);
            item->setSelected(false);
            to.addItem(item);
        } else {
            ++i;
        }
    }
}

}  // namespace

int ScheduleLineLevel(const QTreeWidgetItem& node) {
    int level = 0;
    for (const QTreeWidgetItem* p = node.parent(); p; p = p->parent()) ++level;
    return level;
}

const std::vector<std::string>& DayTypes() {
    // The engine's "AllOtherDays" last, so that a line naming it keeps it.
    static const std::vector<std::string> types = {
        "Alldays",         "Weekdays",   "Weekends",   "Sunday",      "Monday",   "TuesDay",
        "Wednesday",       "Thursday",   "Friday",     "Saturday",    "Holidays", "SummerDesignDay",
        "WinterDesignDay", "CustomDay1", "CustomDay2", "AllOtherDays"};
    return types;
}

// -------------------------------------------------------- TScheduleLineEditor

TScheduleLineEditor::TScheduleLineEditor(QWidget* parent, const char* name, const char* captionEn,
                                         const char* captionCn)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(Tr(captionEn, captionCn));
    rows_ = new QVBoxLayout(this);
}

void TScheduleLineEditor::AddButtons() {
    Button1 = Button(this, "Button1", Tr("Ok", "确定"));
    Button1->setDefault(true);
    Button2 = Button(this, "Button2", Tr("Cancel", "取消"));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(Button1);
    row->addWidget(Button2);
    rows_->addLayout(row);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TScheduleLineEditor::AddRow(const char* label, std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addWidget(Label(this, label));
    for (QWidget* w : widgets) row->addWidget(w);
    rows_->addLayout(row);
}

void TScheduleLineEditor::FormShow(QTreeWidgetItem& node) {
    node_ = &node;
    Read(S(node.text(0)));
}

void TScheduleLineEditor::Button1Click() {
    if (node_) node_->setText(0, Line());
    accept();
}

// ---------------------------------------------------------------- TFrmThrough

TFrmThrough::TFrmThrough(QWidget* parent)
    : TScheduleLineEditor(parent, "FrmThrough", "Set Through", "设置Through") {
    ComMon = NumberCombo(this, "ComMon", 1, 12, false);
    ComDay = NumberCombo(this, "ComDay", 1, 31, false);
    AddRow("Through：", {ComMon, Label(this, Tr("m", "月")), ComDay, Label(this, Tr("d", "日"))});
    AddButtons();
    ComMon->setEditText(LastThrough().month);
    ComDay->setEditText(LastThrough().day);
}

TFrmThrough::~TFrmThrough() { LastThrough() = {ComMon->currentText(), ComDay->currentText()}; }

void TFrmThrough::Read(const std::string& t) {
    const size_t slash = t.find('/');
    if (slash == std::string::npos) return;
    // After the 8-character prefix "Through:", whatever the text holds there.
    ComMon->setEditText(Q(Mid(t, 8, static_cast<std::ptrdiff_t>(slash) - 8)));
    ComDay->setEditText(Q(t.substr(slash + 1)));
}

QString TFrmThrough::Line() const {
    return "Through:" + ComMon->currentText() + "/" + ComDay->currentText();
}

// -------------------------------------------------------------------- TFrmFor

TFrmFor::TFrmFor(QWidget* parent) : TScheduleLineEditor(parent, "FrmFor", "Set For", "设置For") {
    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, "For:"), 0, 0);
    LBCurrentDaySchedule = new QListWidget(this);
    LBCurrentDaySchedule->setObjectName("LBCurrentDaySchedule");
    LBCurrentDaySchedule->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBAllDaySchedules = new QListWidget(this);
    LBAllDaySchedules->setObjectName("LBAllDaySchedules");
    LBAllDaySchedules->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Button3 = Button(this, "Button3", "<<");
    Button4 = Button(this, "Button4", ">>");
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(Button3);
    moves->addWidget(Button4);
    moves->addStretch(1);
    grid->addWidget(LBCurrentDaySchedule, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(LBAllDaySchedules, 1, 2);
    rows_->addLayout(grid);
    AddButtons();
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TFrmFor::Read(const std::string& line) {
    LBAllDaySchedules->clear();
    for (const std::string& d : DayTypes()) LBAllDaySchedules->addItem(Q(d));
    LBCurrentDaySchedule->clear();
    const QString text = Q(line).toLower();
    for (int i = LBAllDaySchedules->count() - 1; i >= 0; --i) {
        // As the engine reads the line: "Holiday" is "Holidays", "Weekday" "Weekdays".
        QString type = LBAllDaySchedules->item(i)->text().toLower();
        if (type.endsWith('s')) type.chop(1);
        if (!text.contains(type)) continue;
        LBCurrentDaySchedule->insertItem(0, LBAllDaySchedules->takeItem(i));
    }
}

QString TFrmFor::Line() const {
    QString line = "For:";
    for (int i = 0; i < LBCurrentDaySchedule->count(); ++i)
        line += " " + LBCurrentDaySchedule->item(i)->text();
    return line;
}

void TFrmFor::Button3Click() { MoveSelected(*LBAllDaySchedules, *LBCurrentDaySchedule); }

void TFrmFor::Button4Click() { MoveSelected(*LBCurrentDaySchedule, *LBAllDaySchedules); }

// ------------------------------------------------------------------ TFrmUntil

TFrmUntil::TFrmUntil(QWidget* parent)
    : TScheduleLineEditor(parent, "FrmUntil", "Set Until", "设置Until") {
    ComHour = NumberCombo(this, "ComHour", 1, 24, false);
    ComMin = NumberCombo(this, "ComMin", 0, 59, true);
    AddRow("Until:", {ComHour, Label(this, Tr("h", "时")), ComMin, Label(this, Tr("m", "分"))});
    Value = new QLineEdit(this);
    Value->setObjectName("Value");
    AddRow("Value:", {Value});
    AddButtons();
    ComHour->setEditText(LastUntil().hour);
    ComMin->setEditText(LastUntil().minute);
    Value->setText(LastUntil().value);
}

TFrmUntil::~TFrmUntil() {
    LastUntil() = {ComHour->currentText(), ComMin->currentText(), Value->text()};
}

void TFrmUntil::Read(const std::string& t) {
    // The ":" after the 6-character prefix "Until:".
    const size_t colon = t.find(':', 6);
    const size_t comma = t.find(',');
    if (colon == std::string::npos || comma == std::string::npos) return;
    const auto diff = [](size_t a, size_t b) {
        return static_cast<std::ptrdiff_t>(a) - static_cast<std::ptrdiff_t>(b);
    };
    ComHour->setEditText(Q(Mid(t, 6, diff(colon, 6))));
    ComMin->setEditText(Q(Mid(t, colon + 1, diff(comma, colon + 1))));
    Value->setText(Q(t.substr(comma + 1)));
}

QString TFrmUntil::Line() const {
    return "Until:" + ComHour->currentText() + ":" + ComMin->currentText() + "," + Value->text();
}

// ------------------------------------------------------------------- running

LineEditorRunner SetLineEditorRunner(LineEditorRunner runner) {
    LineEditorRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

namespace {

template <class Editor>
void Run(QTreeWidgetItem& node, QWidget* parent) {
    Editor editor(parent);
    editor.FormShow(node);
    if (Runner()) {
        Runner()(editor);
    } else {
        editor.exec();
    }
}

}  // namespace

void EditScheduleLine(QTreeWidgetItem& node, QWidget* parent) {
    switch (ScheduleLineKind(node.text(0).toStdString())) {
        case ScheduleLine::Through:
            Run<TFrmThrough>(node, parent);
            break;
        case ScheduleLine::For:
            Run<TFrmFor>(node, parent);
            break;
        case ScheduleLine::Until:
            Run<TFrmUntil>(node, parent);
            break;
        case ScheduleLine::Other:
            break;
    }
}

}  // namespace plenarium::forms
