#include "report/grid/grid_hooks.h"

#include <QImage>
#include <QPaintDevice>

#include "report/grid/cell_editors.h"
#include "report/grid/cell_store.h"
#include "report/grid/grid_keyboard.h"
#include "report/grid/grid_painter.h"
#include "report/grid/text_layout.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

void TGridHooks::LayoutCell(TTabulon& r, int col, int row) { tabulon::LayoutCell(r, col, row); }

void TGridHooks::RefreshVisibleCounts(TTabulon& r) {
    r.VisibleColCount = VisibleCount(r, true);
    r.VisibleRowCount = VisibleCount(r, false);
}

void TGridHooks::UpdateScrollBars(TTabulon& r) {
    UpdateColScrollBar(r);
    UpdateRowScrollBar(r);
}

void TGridHooks::SetScrollPositions(TTabulon& r, int horizontal, int vertical) {
    SetScrollPosition(r, true, horizontal);
    SetScrollPosition(r, false, vertical);
}

void TGridHooks::sbr_horizontalChange(TTabulon& r) { ScrollBarChange(r, true); }
void TGridHooks::sbr_verticalChange(TTabulon& r) { ScrollBarChange(r, false); }
void TGridHooks::pnl_bottomResize(TTabulon& r) { StripResize(r, true); }
void TGridHooks::pnl_rightResize(TTabulon& r) { StripResize(r, false); }
void TGridHooks::MouseWheel(TTabulon& r, int delta) { tabulon::MouseWheel(r, delta); }

void TGridHooks::StoreCellText(TTabulon& r, int col, int row, const std::string& text,
                               bool fireEvents) {
    tabulon::StoreCellText(r, col, row, text, fireEvents);
}

void TGridHooks::CommitCellEditor(TTabulon& r) { tabulon::CommitCellEditor(r); }
void TGridHooks::CancelCellEditor(TTabulon& r) { tabulon::CancelCellEditor(r); }
void TGridHooks::ShowCellEditor(TTabulon& r) { tabulon::ShowCellEditor(r); }
void TGridHooks::ShowDropDownList(TTabulon& r, int col, int row) {
    tabulon::ShowDropDownList(r, col, row);
}
void TGridHooks::SetEditorCharCase(TTabulon& r, int charCase) {
    tabulon::SetEditorCharCase(r, charCase);
}
void TGridHooks::ActiveFormKeyDown(TTabulon& r, int key, int modifiers) {
    tabulon::ActiveFormKeyDown(r, key, modifiers);
}

// The cell area goes through one image per pass, copied in one piece.
void TGridHooks::PaintCells(TTabulon& r, QPainter& painter, const QRect&) {
    const QSize size(painter.device()->width(), painter.device()->height());
    if (!r.Painted || size.isEmpty()) return;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        PaintCellArea(r, p, size);
    }
    painter.drawImage(QPoint(0, 0), image);
}

void TGridHooks::PaintColumnHeader(TTabulon& r, QPainter& painter, const QRect&) {
    PaintColumnHeaders(r, painter, QSize(painter.device()->width(), painter.device()->height()));
}

void TGridHooks::PaintRowHeader(TTabulon& r, QPainter& painter, const QRect&) {
    PaintRowHeaders(r, painter, QSize(painter.device()->width(), painter.device()->height()));
}

}  // namespace tabulon
