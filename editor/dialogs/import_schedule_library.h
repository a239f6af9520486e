#pragma once
// The schedule-library import: every row of one sheet of the schedule
// library becomes a new compact schedule of the document. The window-free
// reading first, then the dialog TFrmImportScheduleLibrary.
#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook/workbook.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace plenarium {
class TGraphDocument;
}

namespace plenarium::dialogs {

// True when a schedule of the document has a name the engine reads as this
// one: letter case aside (and the Chinese characters it upper-cases into
// others, as it does).
bool IsScheduleNameUsed(const TGraphDocument& doc, std::string_view name);

// The sheets a user may pick: the names of worksheets 2 to the last.
std::vector<std::string> LibrarySheetNames(const platform::workbook::Workbook& library);

// Imports the sheet named `sheetName` as typed: rows 2 to the last used row;
// column 1 the name, column 2 the schedule type, columns 3 to 100 the lines,
// ended by the first empty one; every value trimmed of blanks and control
// characters. Rows with an empty or used name (IsScheduleNameUsed) are
// skipped. Nothing happens
// for a name that is blank after trimming. Throws std::out_of_range when the
// library has no such sheet. Returns the number of schedules added.
int ImportLibrarySheet(const platform::workbook::Workbook& library, std::string_view sheetName,
                       TGraphDocument& doc);

class TFrmImportScheduleLibrary : public QDialog {
public:
    explicit TFrmImportScheduleLibrary(QWidget* parent = nullptr);

    // The library is read afresh from its file at each use, unless a loaded
    // workbook is given (which then must outlive the dialog's uses).
    void SetScheduleLibraryPath(std::filesystem::path path) { libraryPath_ = std::move(path); }
    void SetScheduleLibrary(const platform::workbook::Workbook* library) { library_ = library; }
    // The document imported into; the main window's document when none is set.
    void SetDocument(TGraphDocument* doc) { doc_ = doc; }

    // Sets the captions for the current language.
    void SetCaptions();

    // Fills the combo's list with the library's sheets 2 onward.
    void CBScheduleLibraryDropDown();
    // OK: imports the typed sheet and closes; a missing library or sheet is
    // reported and the dialog stays open.
    void Button1Click();
    // Cancel: closes.
    void Button2Click();

    QComboBox* ScheduleLibraryCombo() const { return combo_; }

private:
    // The loaded library or the one read from its file (kept in `owned`).
    const platform::workbook::Workbook& Library(std::optional<platform::workbook::Workbook>& owned);
    TGraphDocument& Doc() const;

    std::filesystem::path libraryPath_;
    const platform::workbook::Workbook* library_ = nullptr;
    TGraphDocument* doc_ = nullptr;
    QLabel* label1_;
    QComboBox* combo_;
    QPushButton* button1_;
    QPushButton* button2_;
};

}  // namespace plenarium::dialogs
