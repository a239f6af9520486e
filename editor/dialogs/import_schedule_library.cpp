#include "editor/dialogs/import_schedule_library.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/core/document.h"
#include "editor/core/editor_context.h"
#include "editor/formkit/property_form.h"
#include "platform/text/idf_line.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

namespace plenarium::dialogs {

namespace {

constexpr int kFirstLineColumn = 3;
constexpr int kLastLineColumn = 100;

// Without leading and trailing blanks and control characters.
std::string Trimmed(std::string_view s) {
    auto blank = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f;
    };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

bool IsScheduleNameUsed(const TGraphDocument& doc, std::string_view name) {
    bool used = false;
    for (const auto& obj : doc.List(Group::Schedules))
        if (platform::text::SameEngineName(obj->Name(), name)) used = true;
    return used;
}

std::vector<std::string> LibrarySheetNames(const platform::workbook::Workbook& library) {
    std::vector<std::string> names;
    for (int i = 2; i <= library.SheetCount(); ++i) names.push_back(library.Sheets(i).Name());
    return names;
}

int ImportLibrarySheet(const platform::workbook::Workbook& library, std::string_view sheetName,
                       TGraphDocument& doc) {
    if (Trimmed(sheetName).empty()) return 0;
    const platform::workbook::Sheet& sheet = library.Sheets(sheetName);
    TSystemDataList& schedules = doc.List(Group::Schedules);
    int added = 0;
    const int rows = sheet.LastUsedRow();
    for (int r = 2; r <= rows; ++r) {
        const std::string name = Trimmed(sheet.Cells(r, 1));
        if (name.empty() || IsScheduleNameUsed(doc, name)) continue;
        std::unique_ptr<TSystemData> obj = CreateSystemData("TSchedule_Compact", &doc);
        obj->SetName(name);
        obj->SetProp("ScheduleType", Trimmed(sheet.Cells(r, 2)));
        for (int c = kFirstLineColumn; c <= kLastLineColumn; ++c) {
            std::string v = Trimmed(sheet.Cells(r, c));
            if (v.empty()) break;
            obj->Cells.push_back(std::move(v));
        }
        schedules.Add(std::move(obj));
        ++added;
    }
    if (added > 0) doc.Modified = true;
    return added;
}

TFrmImportScheduleLibrary::TFrmImportScheduleLibrary(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmImportScheduleLibrary");
    auto* layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    // The forms' combo: its list is filled as it drops down, and the wheel
    // changes it only while it has the focus.
    auto* combo = new forms::TFormCombo(this);
    combo->setObjectName("CBScheduleLibrary");
    combo->OnDropDown = [this] { CBScheduleLibraryDropDown(); };
    combo_ = combo;
    button1_ = new QPushButton(this);
    button1_->setObjectName("Button1");
    button1_->setDefault(true);
    button2_ = new QPushButton(this);
    button2_->setObjectName("Button2");
    layout->addWidget(label1_);
    layout->addWidget(combo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button1_);
    buttons->addWidget(button2_);
    layout->addLayout(buttons);
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(button2_, &QPushButton::clicked, this, [this] { Button2Click(); });
    SetCaptions();
}

void TFrmImportScheduleLibrary::SetCaptions() {
    using platform::ui::Tr;
    setWindowTitle(QString::fromUtf8(Tr("Import Schedule Library", "导入Schedule库")));
    label1_->setText(
        QString::fromUtf8(Tr("Select the Schedule Library to Import", "请选择要导入的Schedule库")));
    button1_->setText(QString::fromUtf8(Tr("OK", "确定")));
    button2_->setText(QString::fromUtf8(Tr("Cancel", "取消")));
}

const platform::workbook::Workbook& TFrmImportScheduleLibrary::Library(
    std::optional<platform::workbook::Workbook>& owned) {
    if (library_) return *library_;
    owned.emplace(platform::workbook::Workbook::Open(libraryPath_));
    return *owned;
}

TGraphDocument& TFrmImportScheduleLibrary::Doc() const { return doc_ ? *doc_ : MainDocument(); }

void TFrmImportScheduleLibrary::CBScheduleLibraryDropDown() {
    auto* combo = static_cast<forms::TFormCombo*>(combo_);
    combo->SetItems({});
    try {
        std::optional<platform::workbook::Workbook> owned;
        combo->SetItems(LibrarySheetNames(Library(owned)));
    } catch (const std::exception& e) {
        platform::ui::CurrentDialogs().ShowMessage(platform::ui::ErrorText(e), {},
                                                   platform::ui::MessageKind::Error);
    }
}

void TFrmImportScheduleLibrary::Button1Click() {
    const std::string sheet = combo_->currentText().toStdString();
    try {
        if (!Trimmed(sheet).empty()) {
            std::optional<platform::workbook::Workbook> owned;
            ImportLibrarySheet(Library(owned), sheet, Doc());
        }
    } catch (const std::exception& e) {
        platform::ui::CurrentDialogs().ShowMessage(platform::ui::ErrorText(e), {},
                                                   platform::ui::MessageKind::Error);
        return;
    }
    close();
}

void TFrmImportScheduleLibrary::Button2Click() { close(); }

}  // namespace plenarium::dialogs
