#include "editor/dialogs/two_list_picker.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace plenarium::dialogs {

namespace {

using platform::ui::Tr;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Takes the entries at `rows` out of `from`, in list order, onto the end of `to`.
void Move(std::vector<std::string>& from, std::vector<std::string>& to,
          const std::vector<int>& rows) {
    std::vector<bool> take(from.size(), false);
    for (int r : rows)
        if (r >= 0 && static_cast<size_t>(r) < from.size()) take[static_cast<size_t>(r)] = true;
    std::vector<std::string> kept;
    for (size_t i = 0; i < from.size(); ++i) {
        if (take[i])
            to.push_back(std::move(from[i]));
        else
            kept.push_back(std::move(from[i]));
    }
    from = std::move(kept);
}

}  // namespace

TwoListChoice::TwoListChoice(std::vector<std::string> chosen,
                             const std::vector<std::string>& offered, bool offeredOnly)
    : chosen_(std::move(chosen)), offered_(offered), offeredOnly_(offeredOnly) {
    for (const std::string& name : offered)
        if (std::find(chosen_.begin(), chosen_.end(), name) == chosen_.end())
            available_.push_back(name);
}

bool TwoListChoice::IsOffered(const std::string& name) const {
    return std::find(offered_.begin(), offered_.end(), name) != offered_.end();
}

void TwoListChoice::Choose(const std::vector<int>& rows) { Move(available_, chosen_, rows); }

void TwoListChoice::Release(const std::vector<int>& rows) {
    Move(chosen_, available_, rows);
    if (offeredOnly_)
        std::erase_if(available_, [this](const std::string& name) { return !IsOffered(name); });
}

std::vector<int> SelectedRows(const QListWidget& list) {
    std::vector<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected()) rows.push_back(i);
    return rows;
}

TTwoListPicker::TTwoListPicker(const TwoListLayout& layout, QWidget* parent)
    : QDialog(parent), layout_(layout) {
    setObjectName(layout.objectName);
    auto* grid = new QGridLayout(this);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label3_->setStyleSheet("color: blue");
    chosenList_ = new QListWidget(this);
    chosenList_->setObjectName(layout.chosenListName);
    availableList_ = new QListWidget(this);
    availableList_->setObjectName(layout.availableListName);
    for (QListWidget* list : {chosenList_, availableList_})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 1; i <= 6; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("Button%1").arg(i));
        buttons_.push_back(b);
    }
    Button(1)->setText("<<");
    Button(2)->setText(">>");
    Button(3)->setDefault(true);

    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(Button(1));
    moves->addWidget(Button(2));
    moves->addStretch(1);
    auto* okCancel = new QHBoxLayout;
    okCancel->addWidget(label3_, 1);
    okCancel->addWidget(Button(3));
    okCancel->addWidget(Button(4));
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(label2_, 0, 2);
    grid->addWidget(chosenList_, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(availableList_, 1, 2);
    grid->addWidget(Button(5), 2, 0);
    grid->addWidget(Button(6), 2, 2);
    grid->addLayout(okCancel, 3, 0, 1, 3);

    connect(Button(1), &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button(2), &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button(3), &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button(4), &QPushButton::clicked, this, &QDialog::reject);
    connect(Button(5), &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button(6), &QPushButton::clicked, this, [this] { Button6Click(); });
    SetCaptions();
}

QPushButton* TTwoListPicker::Button(int number) const {
    return buttons_.at(static_cast<size_t>(number - 1));
}

void TTwoListPicker::SetCaptions() {
    setWindowTitle(layout_.objectName);
    label1_->setText(Q(layout_.chosenLabel.text()));
    label2_->setText(Q(layout_.availableLabel.text()));
    label3_->setText(
        QString::fromUtf8(Tr("Press \"Shift\" To MultiSelect", "通过\"Shift\"键可以实现多选")));
    Button(3)->setText(QString::fromUtf8(Tr("OK", "确定")));
    Button(4)->setText(QString::fromUtf8(Tr("Cancel", "取消")));
    for (int b : {5, 6}) Button(b)->setText(QString::fromUtf8(Tr("Select All", "全选")));
}

void TTwoListPicker::Fill(std::vector<std::string> chosen,
                          const std::vector<std::string>& offered) {
    choice_ = TwoListChoice(std::move(chosen), offered, !layout_.notOffered.english.empty());
    Refresh();
}

void TTwoListPicker::Refresh() {
    for (auto [list, names] : {std::pair{chosenList_, &choice_.Chosen()},
                               std::pair{availableList_, &choice_.Available()}}) {
        list->clear();
        for (const std::string& name : *names) list->addItem(Q(name));
    }
    if (layout_.notOffered.english.empty()) return;
    for (int i = 0; i < chosenList_->count(); ++i) {
        QListWidgetItem* item = chosenList_->item(i);
        if (choice_.IsOffered(choice_.Chosen()[static_cast<size_t>(i)])) continue;
        item->setForeground(Qt::red);
        item->setToolTip(Q(layout_.notOffered.text()));
    }
}

void TTwoListPicker::Button1Click() {
    choice_.Choose(SelectedRows(*availableList_));
    Refresh();
}

void TTwoListPicker::Button2Click() {
    choice_.Release(SelectedRows(*chosenList_));
    Refresh();
}

void TTwoListPicker::Button3Click() { accept(); }

void TTwoListPicker::Button5Click() { chosenList_->selectAll(); }

void TTwoListPicker::Button6Click() { availableList_->selectAll(); }

}  // namespace plenarium::dialogs
