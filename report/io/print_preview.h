#pragma once
// The print preview: one page at a time as it will print, at a chosen
// screen zoom, with page buttons, print setup and printing every page. The
// page shown is the report's PreviewPage.
#include <QDialog>
#include <array>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace tabulon {

class TTabulon;

class TPrintPreviewFrm : public QDialog {
public:
    TPrintPreviewFrm(TTabulon& report, QWidget* parent = nullptr);

    TTabulon& Report;
    QToolBar* tbr_preview;
    QToolButton* tbn_print;
    QToolButton* tbn_printset;
    QWidget* pnl_zoom;
    QComboBox* cbx_zoom;
    QLineEdit* edt_zoom;
    QToolButton* tbn_zoom;
    QToolButton* tbn_first;
    QToolButton* tbn_previous;
    QToolButton* tbn_next;
    QToolButton* tbn_last;
    QWidget* pnl_exit;
    QToolButton* sbn_exit;
    QWidget* pnl_title;
    QLabel* lbl_preview;
    QScrollArea* sbx_preview;
    QWidget* pnl_preview;
    QLabel* PageImage;
    QStatusBar* stb_preview;
    QLabel* stb_panel;  // the status bar's one panel, 150 pixels wide

    // The toolbar's item of number 0 to 12 (separators included); null
    // once removed.
    QAction* ToolbarItem(int number) const;
    // OnPreviewShow's answer: the items it names leave the toolbar.
    void RemoveToolbarItems(const std::u16string& parameter);

    void FormShow();
    // Draws page k at screen zoom z percent, the scroll bars at 0.
    void ShowPreviewPage(int k, int z);
    void SetStatus();
    // The zoom the box holds.
    int Zoom() const;
    // The zoom edit over the box's edit part.
    void PlaceZoomEdit();

    void tbn_printClick();
    void tbn_printsetClick();
    void cbx_zoomChange();
    // Enter in the zoom edit.
    void edt_zoomEnter();
    void tbn_zoomClick();
    void tbn_firstClick();
    void tbn_previousClick();
    void tbn_nextClick();
    void tbn_lastClick();
    // The page is put at the client's top left, centred in each direction
    // in which it is smaller than the scroll box.
    void sbx_previewResize();
    // The mouse wheel turned by `delta` (120 a notch, forward positive).
    void FormMouseWheel(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A page button: the page, the scroll position kept.
    void GoTo(int page);
    std::array<QAction*, 13> items_{};
    QWidget* client_ = nullptr;
};

}  // namespace tabulon
