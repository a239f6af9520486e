#include "launcher/report_setup_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "launcher/captions.h"
#include "launcher/launcher.h"
#include "launcher/report_lists.h"
#include "launcher/windows.h"
#include "platform/text/codepage.h"
#include "platform/ui/combo_popup.h"
#include "platform/ui/dialogs.h"

namespace solwick {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The key each report variable column carries (on its name cell), as the
// file's bytes.
constexpr int kKeyRole = Qt::UserRole + 1;
// The name read with that key: a column given another variable reports it
// for every key, as the key read names an object of the former one.
constexpr int kKeyNameRole = Qt::UserRole + 2;
// A cell's value as the file's bytes, kept while the cell shows it.
constexpr int kBytesRole = Qt::UserRole + 3;
// The reporting schedule read for the column's object (on its name cell).
constexpr int kScheduleRole = Qt::UserRole + 4;
// The fields read for a run period column (on its start date cell), one a
// line.
constexpr int kRunPeriodRole = Qt::UserRole + 5;

// Bytes of the input (GBK, or UTF-8 text kept from an imported building
// model) as shown.
QString FromFile(const std::string& bytes) {
    return QString::fromStdString(platform::text::Utf8OrGbkToUtf8(bytes));
}

// A value typed or chosen, in the system code page when it fits there.
std::string ToFile(const QString& text) {
    std::string utf8 = text.toStdString();
    return platform::text::FitsGbk(utf8) ? platform::text::Utf8ToGbk(utf8) : utf8;
}

// A cell filled from the file.
void SetFileCell(QTableWidget* grid, int col, int row, const std::string& bytes) {
    TFrmReportSetup::SetCell(grid, col, row, FromFile(bytes).toStdString());
    grid->item(row - 1, col - 1)->setData(kBytesRole, QByteArray::fromStdString(bytes));
}

// The bytes a cell saves: those read while it shows them unchanged.
std::string FileCell(const QTableWidget* grid, int col, int row) {
    const QTableWidgetItem* item = grid->item(row - 1, col - 1);
    if (!item) return {};
    const QVariant bytes = item->data(kBytesRole);
    if (bytes.isValid()) {
        std::string read = bytes.toByteArray().toStdString();
        if (FromFile(read) == item->text()) return read;
    }
    return ToFile(item->text());
}

// A drop-down list whose key presses open it. While keys are typed the
// names drop down from the completer, whose list leaves the keys to the
// text: the combo box's own list would take them for itself.
class FloatingList : public QComboBox {
public:
    explicit FloatingList(QWidget* parent) : QComboBox(parent) {
        platform::ui::WheelOnlyWhenFocused(*this);
        // A name picked from the drop-down closes the list over its cell;
        // the text left for another cell activates a name too, which does not.
        connect(this, &QComboBox::activated, this, [this] {
            if (picking_ && OnClose) OnClose();
        });
    }
    // A name picked from those dropped down while typing closes it too.
    void CloseOnCompletion() {
        connect(completer(), qOverload<const QModelIndex&>(&QCompleter::activated), this, [this] {
            if (OnClose) OnClose();
        });
    }
    // The list is as wide as its longest name, not as narrow as its cell.
    void showPopup() override {
        platform::ui::WidenPopupToItems(*this);
        QComboBox::showPopup();
        picking_ = view()->isVisible();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        // The name picked, if any, is activated right after this.
        QTimer::singleShot(0, this, [this] { picking_ = false; });
    }
    // Closes the list over its cell (what it wrote there stays).
    std::function<void()> OnClose;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // As in a text cell: Escape and Enter end the list's editing and
        // never reach the window, whose Cancel would drop every edit and
        // whose OK would close it. The names dropped down while typing
        // take them first, by the completer.
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if ((e->matches(QKeySequence::Cancel) || enter) && OnClose) {
            if (completer() && completer()->popup()->isVisible()) return e->ignore();
            e->accept();
            OnClose();
            return;
        }
        QComboBox::keyPressEvent(e);
        QCompleter* names = completer();
        if (!isVisible() || view()->isVisible() || !names || names->popup()->isVisible()) return;
        names->setCompletionPrefix(currentText());
        names->complete();
    }

private:
    bool picking_ = false;
};

// Cells whose text is cut short show it whole in their tooltip: names that
// differ only at the end (a zone's) look alike cut.
class WholeTextTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !view || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QStyle* style = view->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int room =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, view).width() - 2 * margin;
        if (item.text.isEmpty() || item.fontMetrics.horizontalAdvance(item.text) <= room) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(event->globalPos(), item.text, view->viewport(), option.rect);
        return true;
    }
};

QTableWidget* MakeGrid(QWidget* parent, const char* name, int dataColumns, bool typed) {
    auto* grid = new QTableWidget(2, dataColumns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->setDefaultSectionSize(100);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->verticalHeader()->setDefaultSectionSize(21);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setShowGrid(true);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setEditTriggers(
        typed ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
              : QAbstractItemView::NoEditTriggers);
    grid->setStyleSheet("QTableWidget { selection-background-color: teal; }");
    // Cells typed in are centred like those filled from the file.
    auto* prototype = new QTableWidgetItem;
    prototype->setTextAlignment(Qt::AlignCenter);
    grid->setItemPrototype(prototype);
    grid->setItemDelegate(new WholeTextTips(grid));
    grid->setCornerButtonEnabled(false);
    // The corner shows the grid's "Items" title, in the colour of a title
    // although the corner button is disabled.
    if (auto* corner = grid->findChild<QAbstractButton*>()) {
        auto* label = new QLabel(corner);
        label->setObjectName(QString(name) + ".Items");
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(
            QString("color: %1")
                .arg(grid->palette().color(QPalette::Active, QPalette::WindowText).name()));
        auto* l = new QHBoxLayout(corner);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(label);
    }
    return grid;
}

QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* list = new FloatingList(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    QStringList texts;
    for (const auto& s : items) texts << Q(s);
    texts.sort(Qt::CaseInsensitive);
    list->addItems(texts);
    list->completer()->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    platform::ui::WidenCompleterToItems(*list);
    list->CloseOnCompletion();
    list->hide();
    return list;
}

}  // namespace

void NumberColumns(QTableWidget* grid) {
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::number(c + 1)));
}

int TFrmReportSetup::ColCount(const QTableWidget* grid) { return grid->columnCount() + 1; }

std::string TFrmReportSetup::Cell(const QTableWidget* grid, int col, int row) {
    auto* item = grid->item(row - 1, col - 1);
    return item ? item->text().toStdString() : std::string();
}

void TFrmReportSetup::SetCell(QTableWidget* grid, int col, int row, const std::string& text) {
    auto* item = grid->item(row - 1, col - 1);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row - 1, col - 1, item);
    }
    item->setText(Q(text));
}

std::string TFrmReportSetup::ColumnNumber(const QTableWidget* grid, int col) {
    auto* item = grid->horizontalHeaderItem(col - 1);
    return item ? item->text().toStdString() : std::string();
}

TFrmReportSetup::TFrmReportSetup(std::string idfPath, QWidget* parent)
    : QDialog(parent), idfPath_(std::move(idfPath)) {
    setObjectName("TFrmReportSetup");
    resize(820, 533);

    SGReportVariables = MakeGrid(this, "SGReportVariables", 20 - 1, false);
    SGMeterVariables = MakeGrid(this, "SGMeterVariables", 20 - 1, false);
    SGRunPeriod = MakeGrid(this, "SGRunPeriod", 7 - 1, true);
    CmbReportItems = MakeList(this, "CmbReportItems", ReportVariableNames());
    CmbReportFrequencyItems = MakeList(this, "CmbReportFrequencyItems", ReportFrequencies());
    CmbMeterItems = MakeList(this, "CmbMeterItems", MeterNames());
    CmbMeterFrequencyItems = MakeList(this, "CmbMeterFrequencyItems", ReportFrequencies());

    auto* layout = new QVBoxLayout(this);
    auto section = [&](const char* labelName, QTableWidget* grid, const char* add,
                       const char* del) {
        auto* label = new QLabel(this);
        label->setObjectName(labelName);
        layout->addWidget(label);
        auto* row = new QHBoxLayout;
        row->addWidget(grid, 1);
        auto* buttons = new QVBoxLayout;
        auto* plus = new QPushButton("+", this);
        plus->setObjectName(add);
        plus->setFixedWidth(28);
        auto* cross = new QPushButton("x", this);
        cross->setObjectName(del);
        cross->setFixedWidth(28);
        buttons->addWidget(plus);
        buttons->addWidget(cross);
        buttons->addStretch();
        row->addLayout(buttons);
        layout->addLayout(row);
        connect(plus, &QPushButton::clicked, this, [this, grid] { AddColumn(grid); });
        connect(cross, &QPushButton::clicked, this, [this, grid] { DeleteColumn(grid); });
        connect(grid, &QTableWidget::cellPressed, this,
                [this, grid](int r, int c) { GridPress(grid, c + 1, r + 1); });
        connect(grid->horizontalHeader(), &QHeaderView::sectionPressed, this,
                [this, grid](int c) { GridPress(grid, c + 1, 0); });
        // A row title is column 0: a press there selects no column for "x".
        connect(grid->verticalHeader(), &QHeaderView::sectionPressed, this,
                [this, grid](int r) { GridPress(grid, 0, r + 1); });
        // Scrolling either way moves the cells from under the lists.
        for (QScrollBar* bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this, grid] { HideLists(grid); });
        // A resized column moves or widens the shown lists.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this] { PlaceShownLists(); });
    };
    section("Label1", SGReportVariables, "BtnReportAdd", "BtnReportDelete");
    section("Label2", SGMeterVariables, "BtnMeterAdd", "BtnMeterDelete");
    section("Label3", SGRunPeriod, "BtnPeriodAdd", "BtnPeriodDelete");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(this);
    ok->setObjectName("BtnOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName("BtnCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });

    for (auto [list, grid] : Lists()) {
        QComboBox* l = list;
        QTableWidget* g = grid;
        connect(l, &QComboBox::currentTextChanged, this, [this, l, g] { ListChanged(l, g); });
        static_cast<FloatingList*>(l)->OnClose = [l, g] {
            l->hide();
            g->setFocus(Qt::OtherFocusReason);
        };
    }

    SetCaptions();
    for (auto* g : {SGReportVariables, SGMeterVariables, SGRunPeriod}) NumberColumns(g);
    LoadOutputObjects();
}

void TFrmReportSetup::SetCaptions() {
    for (const auto& c : ReportSetupCaptions()) {
        QString text = Q(c.caption.text());
        const std::string& name = c.control;
        if (name == "title") {
            setWindowTitle(text);
            continue;
        }
        size_t dot = name.find('.');
        if (dot != std::string::npos && name.compare(dot, std::string::npos, ".Items") != 0) {
            auto* grid = findChild<QTableWidget*>(Q(name.substr(0, dot)));
            int row = name.back() == '1' ? 0 : 1;
            if (grid) grid->setVerticalHeaderItem(row, new QTableWidgetItem(text));
        } else if (auto* label = findChild<QLabel*>(Q(name))) {
            label->setText(text);
        } else if (auto* button = findChild<QPushButton*>(Q(name))) {
            button->setText(text);
        }
    }
}

void TFrmReportSetup::EnsureColumn(QTableWidget* grid, int col) {
    if (ColCount(grid) > col) return;
    grid->setColumnCount(col);
    grid->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(QString::number(col)));
}

void TFrmReportSetup::LoadOutputObjects() {
    TFrmProgressBar progress(this);
    progress.show();
    progress.ProgressBar1->setValue(15);
    OutputObjects objects = ReadOutputObjects(
        idfPath_, CurrentYear(), [&](int percent) { progress.ProgressBar1->setValue(percent); });
    otherLines_ = std::move(objects.otherLines);
    int c = 0;
    for (const auto& v : objects.variables) {
        EnsureColumn(SGReportVariables, ++c);
        SetFileCell(SGReportVariables, c, 1, v.name);
        SetFileCell(SGReportVariables, c, 2, v.frequency);
        QTableWidgetItem* name = SGReportVariables->item(0, c - 1);
        name->setData(kKeyRole, QByteArray::fromStdString(v.key));
        name->setData(kKeyNameRole, name->text());
        name->setData(kScheduleRole, QByteArray::fromStdString(v.schedule));
    }
    c = 0;
    for (const auto& m : objects.meters) {
        EnsureColumn(SGMeterVariables, ++c);
        SetFileCell(SGMeterVariables, c, 1, m.name);
        SetFileCell(SGMeterVariables, c, 2, m.frequency);
    }
    c = 0;
    for (const auto& r : objects.runPeriods) {
        EnsureColumn(SGRunPeriod, ++c);
        SetCell(SGRunPeriod, c, 1, r.start);
        SetCell(SGRunPeriod, c, 2, r.end);
        std::string fields;
        for (size_t n = 0; n < r.fields.size(); ++n) fields += (n ? "\n" : "") + r.fields[n];
        SGRunPeriod->item(0, c - 1)->setData(kRunPeriodRole, QByteArray::fromStdString(fields));
    }
    progress.ProgressBar1->setValue(100);
}

int& TFrmReportSetup::PressedCol(const QTableWidget* grid) {
    return pressedCol_[grid == SGReportVariables ? 0 : grid == SGMeterVariables ? 1 : 2];
}

void TFrmReportSetup::GridPress(QTableWidget* grid, int col, int row) {
    CurrentCol = col;
    CurrentRow = row;
    PressedCol(grid) = col;
    if (col <= 0) return;
    if (row == 0) {
        grid->clearSelection();
        grid->selectColumn(col - 1);
        return;
    }
    if (grid == SGRunPeriod) return;
    bool report = grid == SGReportVariables;
    QComboBox* names = report ? CmbReportItems : CmbMeterItems;
    QComboBox* frequencies = report ? CmbReportFrequencyItems : CmbMeterFrequencyItems;
    // A cell partly out of view is scrolled into view now, not after the
    // press, when that scroll would hide the list shown over it.
    grid->scrollTo(grid->model()->index(row - 1, col - 1));
    HideLists(grid);
    ShowList(row == 1 ? names : frequencies, grid, col, row);
}

void TFrmReportSetup::ShowList(QComboBox* list, QTableWidget* grid, int col, int row) {
    fillingList_ = true;
    list->setCurrentText(Q(Cell(grid, col, row)));
    fillingList_ = false;
    listCells_[list] = {col, row};
    PlaceList(list, grid);
    list->show();
    list->raise();
    // Keys typed after the click go to the list, Escape included; a name
    // typed replaces the cell's, as in a typed cell.
    list->setFocus(Qt::MouseFocusReason);
    if (QLineEdit* text = list->lineEdit()) text->selectAll();
}

void TFrmReportSetup::PlaceList(QComboBox* list, QTableWidget* grid) {
    const auto [col, row] = listCells_[list];
    QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
    QPoint topLeft = grid->viewport()->mapTo(this, cell.topLeft());
    list->setGeometry(topLeft.x(), topLeft.y(), grid->columnWidth(col - 1),
                      list->sizeHint().height());
}

std::array<std::pair<QComboBox*, QTableWidget*>, 4> TFrmReportSetup::Lists() const {
    return {{{CmbReportItems, SGReportVariables},
             {CmbReportFrequencyItems, SGReportVariables},
             {CmbMeterItems, SGMeterVariables},
             {CmbMeterFrequencyItems, SGMeterVariables}}};
}

void TFrmReportSetup::PlaceShownLists() {
    for (auto [list, grid] : Lists())
        if (list->isVisible()) PlaceList(list, grid);
}

void TFrmReportSetup::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceShownLists();
}

void TFrmReportSetup::ListChanged(QComboBox* list, QTableWidget* grid) {
    list->setToolTip(list->currentText());  // the cell it covers shows no tooltip
    if (fillingList_ || !list->isVisible()) return;
    auto it = listCells_.find(list);
    if (it == listCells_.end() || it->second.first <= 0 || it->second.second <= 0) return;
    SetCell(grid, it->second.first, it->second.second, list->currentText().toStdString());
}

void TFrmReportSetup::HideLists(QTableWidget* grid) {
    if (grid == SGReportVariables) {
        CmbReportItems->hide();
        CmbReportFrequencyItems->hide();
    } else if (grid == SGMeterVariables) {
        CmbMeterItems->hide();
        CmbMeterFrequencyItems->hide();
    }
}

void TFrmReportSetup::AddColumn(QTableWidget* grid) {
    grid->setColumnCount(grid->columnCount() + 1);
    grid->setHorizontalHeaderItem(grid->columnCount() - 1, new QTableWidgetItem(QString()));
}

void TFrmReportSetup::DeleteColumn(QTableWidget* grid) {
    if (ColCount(grid) == 2) return;
    HideLists(grid);
    bool wholeColumn = false;
    for (const auto& range : grid->selectedRanges())
        if (range.topRow() == 0 && range.bottomRow() == grid->rowCount() - 1) wholeColumn = true;
    const int col = PressedCol(grid);
    if (col > 0 && wholeColumn) grid->removeColumn(std::min(col, ColCount(grid) - 1) - 1);
    NumberColumns(grid);
}

OutputObjects TFrmReportSetup::Objects() const {
    OutputObjects out;
    out.otherLines = otherLines_;
    for (int c = 1; c < ColCount(SGReportVariables); ++c) {
        ReportVariable v;
        v.name = FileCell(SGReportVariables, c, 1);
        v.frequency = FileCell(SGReportVariables, c, 2);
        if (auto* item = SGReportVariables->item(0, c - 1)) {
            QByteArray key = item->data(kKeyRole).toByteArray();
            if (!key.isEmpty() && item->text() == item->data(kKeyNameRole).toString())
                v.key = key.toStdString();
            v.schedule = item->data(kScheduleRole).toByteArray().toStdString();
        }
        out.variables.push_back(std::move(v));
    }
    for (int c = 1; c < ColCount(SGMeterVariables); ++c)
        out.meters.push_back({FileCell(SGMeterVariables, c, 1), FileCell(SGMeterVariables, c, 2)});
    for (int c = 1; c < ColCount(SGRunPeriod); ++c) {
        ReportRunPeriod r{Cell(SGRunPeriod, c, 1), Cell(SGRunPeriod, c, 2), {}};
        const QTableWidgetItem* start = SGRunPeriod->item(0, c - 1);
        if (start && start->data(kRunPeriodRole).isValid())
            for (const QByteArray& f : start->data(kRunPeriodRole).toByteArray().split('\n'))
                r.fields.push_back(f.toStdString());
        out.runPeriods.push_back(std::move(r));
    }
    return out;
}

void TFrmReportSetup::BtnOKClick() {
    RunCommand([this] {
        std::string error;
        if (!SaveOutputObjects(idfPath_, Objects(), &error)) {
            platform::ui::CurrentDialogs().ShowMessage(error);
            return;
        }
        accept();
    });
}

void TFrmReportSetup::BtnCancelClick() { reject(); }

}  // namespace solwick
