#pragma once
// The Report Setup window: three grids (report variables, meters, run
// periods) over the report objects of the assembled input, with floating
// drop-down lists for the variable and meter cells. The file is read when
// the window is created and written on OK only.
#include <QDialog>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "launcher/report_setup.h"

class QComboBox;
class QTableWidget;

namespace solwick {

class TFrmReportSetup : public QDialog {
public:
    // Reads `idfPath`; throws std::runtime_error when it cannot.
    explicit TFrmReportSetup(std::string idfPath, QWidget* parent = nullptr);

    const std::string& IdfPath() const { return idfPath_; }

    // Grid columns count from 1 (column 0 holds the row titles); rows 1 and
    // 2 hold the values.
    static int ColCount(const QTableWidget* grid);
    static std::string Cell(const QTableWidget* grid, int col, int row);
    static void SetCell(QTableWidget* grid, int col, int row, const std::string& text);
    // The number shown above data column `col` ("" before renumbering).
    static std::string ColumnNumber(const QTableWidget* grid, int col);

    // A press on cell (col, row); row 0 is the column number.
    void GridPress(QTableWidget* grid, int col, int row);
    void AddColumn(QTableWidget* grid);
    // Removes the column selected by a press on its number, then renumbers.
    void DeleteColumn(QTableWidget* grid);

    // The grids' contents as objects to save.
    OutputObjects Objects() const;

    void BtnOKClick();
    void BtnCancelClick();

    QTableWidget* SGReportVariables;
    QTableWidget* SGMeterVariables;
    QTableWidget* SGRunPeriod;
    QComboBox* CmbReportItems;
    QComboBox* CmbReportFrequencyItems;
    QComboBox* CmbMeterItems;
    QComboBox* CmbMeterFrequencyItems;

    int CurrentCol = 0;
    int CurrentRow = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The four floating lists, each with its grid.
    std::array<std::pair<QComboBox*, QTableWidget*>, 4> Lists() const;
    // Keeps the shown lists over their cells.
    void PlaceShownLists();
    void SetCaptions();
    void LoadOutputObjects();
    void EnsureColumn(QTableWidget* grid, int col);
    void ShowList(QComboBox* list, QTableWidget* grid, int col, int row);
    // Places a shown list over its cell, as wide as the cell's column.
    void PlaceList(QComboBox* list, QTableWidget* grid);
    void ListChanged(QComboBox* list, QTableWidget* grid);
    void HideLists(QTableWidget* grid);

    // The column last pressed in `grid` (0: none); CurrentCol is shared by
    // the three grids.
    int& PressedCol(const QTableWidget* grid);

    std::string idfPath_;
    std::vector<std::string> otherLines_;
    // The cell each shown list stands over and writes into (column, row);
    // a list of one grid stays shown while the other grid's list is used.
    std::map<const QComboBox*, std::pair<int, int>> listCells_;
    int pressedCol_[3] = {0, 0, 0};
    bool fillingList_ = false;
};

// Writes "1", "2", ... above the data columns of `grid`.
void NumberColumns(QTableWidget* grid);

}  // namespace solwick
