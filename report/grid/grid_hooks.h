#pragma once
// The grid's own behaviour behind IGridHooks: cell layout, view geometry,
// scroll bars and wheel, storing cell text, painting, the in-place editors
// and the keyboard.
#include "report/grid/grid_seams.h"

namespace tabulon {

class TGridHooks : public IGridHooks {
public:
    void LayoutCell(TTabulon& report, int col, int row) override;
    void RefreshVisibleCounts(TTabulon& report) override;
    void UpdateScrollBars(TTabulon& report) override;
    void SetScrollPositions(TTabulon& report, int horizontal, int vertical) override;
    void sbr_horizontalChange(TTabulon& report) override;
    void sbr_verticalChange(TTabulon& report) override;
    void pnl_bottomResize(TTabulon& report) override;
    void pnl_rightResize(TTabulon& report) override;
    void MouseWheel(TTabulon& report, int delta) override;
    void StoreCellText(TTabulon& report, int col, int row, const std::string& text,
                       bool fireEvents) override;
    void CommitCellEditor(TTabulon& report) override;
    void CancelCellEditor(TTabulon& report) override;
    void ShowCellEditor(TTabulon& report) override;
    void SetEditorCharCase(TTabulon& report, int charCase) override;
    void ShowDropDownList(TTabulon& report, int col, int row) override;
    void ActiveFormKeyDown(TTabulon& report, int qtKey, int qtModifiers) override;
    void PaintCells(TTabulon& report, QPainter& painter, const QRect& area) override;
    void PaintColumnHeader(TTabulon& report, QPainter& painter, const QRect& area) override;
    void PaintRowHeader(TTabulon& report, QPainter& painter, const QRect& area) override;
};

}  // namespace tabulon
