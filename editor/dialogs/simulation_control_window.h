#pragma once
// The simulation control dialog: the five Yes/No switches of the building
// model's SimulationControl object, read from the building file when shown
// and written back (the object moved to the file's end) on OK.
#include <QDialog>
#include <string>
#include <vector>

#include "editor/dialogs/simulation_control.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace plenarium::dialogs {

class TFrmSimulationControl : public QDialog {
public:
    explicit TFrmSimulationControl(QWidget* parent = nullptr);

    // The building file; set by the main window. Empty: no solution.
    std::string BuildingFileName;

    // Sets the captions and reads the building file. A missing file or one
    // that cannot be read is reported; the switches then keep their values
    // and OK is disabled: only Cancel closes the dialog.
    void FormShow();
    // OK: writes the building file (a failure is reported and the dialog
    // stays open); closes the dialog. Does nothing when no file was read.
    void Button1Click();
    // FormShow, then the dialog modally (through RunDialog).
    int Execute();

    // The switch values as shown ("Yes", "No", or empty when none is chosen).
    SimulationControlFields Values() const;
    // Shows the values; a value other than Yes or No (letter case ignored) shows empty.
    void SetValues(const SimulationControlFields& values);

    QComboBox* Edit1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    QComboBox* Combo(size_t i) const;

    std::vector<QLabel*> labels_;
    // The building file's other lines, as FormShow read them.
    std::vector<std::string> kept_;
    bool loaded_ = false;
};

// The instance that lives for the whole run (created on first use, freed when
// the application's event loop ends).
TFrmSimulationControl& FrmSimulationControl();

// Shows the global dialog for a building file, as the system data list's
// "Simulation Control" entry does.
int ShowSimulationControl(const std::string& buildingFileName);

}  // namespace plenarium::dialogs
