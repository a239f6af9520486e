#pragma once
// A control with the grid's own behaviour, shown offscreen: fixed text
// measures (5 px a single-byte character, 10 a double-byte one), fake
// services (the clock's today is 2024-03-15 10:20:30) and every event in one
// log. Keys go where the keyboard sends them: to the form's focused editor,
// with the texts the window system gives them.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "grid_fixtures.h"
#include "report/grid/cell_editors.h"
#include "report/grid/tabulon_form.h"
#include "support/window_keys.h"

namespace tabulon::testing {

struct ShownGrid {
    FakeServices services;
    FixedFonts fonts;
    GridEventLog sink;
    TabulonControl* control;
    TTabulonForm* form;

    explicit ShownGrid(int cols = 5, int rows = 6) {
        control = new TabulonControl();
        TabulonServices s = services.All();
        s.fonts = &fonts;
        control->SetServices(s);
        form = static_cast<TTabulonForm*>(control->Widget());
        form->resize(600, 300);
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form);
        itf().NewReport(cols, rows);
        control->ConnectEvents(&sink);
    }
    ~ShownGrid() { control->Release(); }
    ShownGrid(const ShownGrid&) = delete;
    ShownGrid& operator=(const ShownGrid&) = delete;

    TTabulon& report() { return control->Report(); }
    ITabulon& itf() { return *control; }
    TCellEditors& editors() { return *form->Editors(); }
    TReportCell& cell(int col, int row) { return report().Cells[col - 1][row - 1]; }
    std::string Value(int col, int row) { return GridControl::Utf8(cell(col, row).Value); }

    // The 1-based cell becomes the input cell, as a click makes it.
    void Select(int col, int row) {
        itf().SetSelectCell(col, row, col, row);
        sink.events.clear();
    }
    // The double click on the input cell.
    void DoubleClick() {
        report().CellDblClicked = true;
        control->Guard([&] { CellDoubleClick(report()); });
        report().CellDblClicked = false;
    }
    QWidget* Target() {
        QWidget* f = form->focusWidget();
        return f ? f : form;
    }
    // A key down and up at the focused widget, with the text it types.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        solwick::testing::SendKey(Target(), key, mods);
    }
    // Typing: each character as its key, at the widget focused then.
    void Type(const QString& text) {
        for (QChar c : text) solwick::testing::SendChar(Target(), c);
    }
    // The events so far; the shown control repaints at once, its paints are
    // left out.
    std::vector<std::string> Take() {
        std::vector<std::string> e;
        for (std::string& x : sink.events)
            if (x != "OnPaint()") e.push_back(std::move(x));
        sink.events.clear();
        return e;
    }
};

}  // namespace tabulon::testing
