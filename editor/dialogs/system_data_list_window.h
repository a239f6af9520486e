#pragma once
// The system data list dialog: the category tree GeneralList on the left,
// the objects of the chosen category in SystemDataList on the right.
#include <QDialog>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "editor/dialogs/system_data_list.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace platform::workbook {
class Workbook;
}

namespace plenarium::dialogs {

class TFrmImportScheduleLibrary;

// The category tree, asking for the width its entries need.
class TCategoryTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    QSize sizeHint() const override;
    int HintWidth = 0;
};

class TFrmSystemDataList : public QDialog {
public:
    // Without a document the main window's is used when the dialog shows.
    explicit TFrmSystemDataList(TGraphDocument* doc = nullptr, QWidget* parent = nullptr);
    ~TFrmSystemDataList() override;

    void SetDocument(TGraphDocument& doc);
    void SetBuildingFileName(std::string path);
    // Where the schedule-library import reads its workbook.
    void SetScheduleLibraryPath(std::filesystem::path path);
    void SetScheduleLibrary(const platform::workbook::Workbook* library);

    // Double click on "Simulation Control": shows the simulation control dialog.
    std::function<void()> OnSimulationControl;
    // Import Schedule Library; unset: the dialog's own TFrmImportScheduleLibrary
    // runs modally.
    std::function<void()> OnImportScheduleLibrary;

    SystemDataListModel& Model();

    // Handlers under their documented names.
    void FormShow();
    void GeneralListClick();
    void SystemDataListDblClick();
    void EditNewExecute();
    void EditDeleteExecute();
    void ActionList1Update();
    void ImportScheduleLibraryExecute();
    void BtnSortByNameClick();
    void Button1Click();

    // Selects a tree entry by text and shows its objects; false when none has it.
    bool SelectEntry(const std::string& text);
    // Sets the captions for the current language.
    void SetCaptions();

    QAction* EditNew() const { return editNew_; }
    QAction* EditDelete() const { return editDelete_; }
    QAction* ImportScheduleLibraryAction() const { return importLibrary_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Runs a handler; a failure ends it with its text in the error box.
    void Guard(const std::function<void()>& handler);
    void ShowItems();
    int SelectedRow() const;
    void GeneralListMouseDown(const QPoint& pos);
    void RunImportDialog();

    TGraphDocument* doc_;
    std::unique_ptr<SystemDataListModel> model_;
    std::string buildingFileName_;
    TFrmImportScheduleLibrary* importDialog_;

    TCategoryTree* generalList_;
    QListWidget* systemDataList_;
    QLabel* label1_;
    QLabel* label2_;
    QPushButton* btnSortByName_;
    QPushButton* button1_;
    QAction* editNew_;
    QAction* editDelete_;
    QAction* importLibrary_;
    QMenu* popupMenu1_;
    QMenu* popupMenu2_;
    QMenu* popupMenu3_;
};

}  // namespace plenarium::dialogs
