#include "report/grid/grid_mouse.h"

#include <QFont>
#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <utility>

#include "platform/com/variant.h"
#include "report/grid/cell_editors.h"
#include "report/grid/desktop_links.h"
#include "report/grid/gbk_text.h"
#include "report/grid/grid_axis.h"
#include "report/grid/grid_structure.h"
#include "report/grid/grid_support.h"
#include "report/grid/text_layout.h"
#include "report/grid/view_geometry.h"

namespace tabulon {

namespace {

// Zone kinds the painter records.
enum TZoneKind { zkDropDown = 0, zkButton = 1, zkCheck = 2, zkRadio = 3, zkLink = 5, zkNote = 6 };

// Panel cursor shapes (Qt::CursorShape), -1 the panel's default.
constexpr int kDefaultCursor = -1;
constexpr int kPointingHand = 13;  // Qt::PointingHandCursor
constexpr int kSplitV = 11;        // Qt::SplitVCursor
constexpr int kSplitH = 12;        // Qt::SplitHCursor

constexpr int kSlowPace = 80;  // ms between scrolling steps of a drag
constexpr int kFastPace = 1;   // past the middle of the margin

// ---- One direction of the view ----

TGridAxis Axis(const TTabulon& r, bool h) { return TGridAxis::Of(r, h); }
const TScrollBarState& Bar(const TTabulon& r, bool h) { return h ? r.HorzBar : r.VertBar; }
int Input(const TTabulon& r, bool h) { return h ? r.InputCol : r.InputRow; }

int IndexAtPanel(const TTabulon& r, bool h, int p) {
    const TGridAxis a = Axis(r, h);
    if (!(a.pole < p && p < a.client - a.strip)) return -1;
    return a.IndexAt(int64_t(p) - a.pole);
}

// ---- Cells, zones, marks ----

TReportCell* CellAt(TTabulon& r, int col, int row) {
    if (col < 0 || row < 0 || col >= r.ColCount || row >= r.RowCount) return nullptr;
    return &r.Cells[static_cast<size_t>(col)][static_cast<size_t>(row)];
}

bool InZone(const THotZone& z, int x, int y) {
    return z.Left <= x && x <= z.Right && z.Top <= y && y <= z.Bottom;
}

// The first zone of `kind` under the point, of the given cell when col >= 0.
// A copy: a repaint refills HotZones.
std::optional<THotZone> FindZone(const TTabulon& r, int kind, int x, int y, int col = -1,
                                 int row = -1) {
    for (const THotZone& z : r.HotZones)
        if (z.Kind == kind && InZone(z, x, y) && (col < 0 || (z.Col == col && z.Row == row)))
            return z;
    return std::nullopt;
}

void SetSelection(TTabulon& r, int c1, int r1, int c2, int r2) {
    r.SelectCol1 = std::min(c1, c2);
    r.SelectCol2 = std::max(c1, c2);
    r.SelectRow1 = std::min(r1, r2);
    r.SelectRow2 = std::max(r1, r2);
}

void ClearMarks(TTabulon& r) {
    r.InputCol = r.InputRow = -1;
    r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = -1;
}

void ExpandSelection(TTabulon& r) {
    ExpandToMergedBlocks(r, r.SelectCol1, r.SelectRow1, r.SelectCol2, r.SelectRow2);
}

// The input cell (col, row), or its block's master when it is covered.
void SetInputOrMaster(TTabulon& r, int col, int row) {
    r.InputCol = col;
    r.InputRow = row;
    if (const TReportCell* cell = CellAt(r, col, row); cell && cell->CellSign == 2) {
        r.InputCol = cell->MasterCol;
        r.InputRow = cell->MasterRow;
    }
}

ScreenPoint CursorScreen(TTabulon& r) { return r.Services.Clock().CursorPos(); }

QPoint CursorOnPanel(TTabulon& r) {
    const ScreenPoint p = CursorScreen(r);
    return r.View ? r.View->PanelFromScreen(QPoint(p.x, p.y)) : QPoint(p.x, p.y);
}

void SetCursor(TTabulon& r, int panel, int shape) {
    if (r.View && r.View->PanelCursor(panel) != shape) r.View->SetPanelCursor(panel, shape);
}

// ---- Drags that scroll by themselves ----

enum class TEdge { Inside, Low, High };

// Where the cursor stands along one direction: before the frozen edge with
// columns scrolled away (and, with `checkInput`, the input not frozen),
// past the far edge with the bar not at its end, or inside.
TEdge EdgeState(const TTabulon& r, bool h, int p, bool checkInput, bool header) {
    const TGridAxis a = Axis(r, h);
    const int64_t low = a.ScrollOrigin();
    const bool beforeLow = header ? p < low : p <= low;
    if (beforeLow && (!checkInput || Input(r, h) >= a.frozenEnd) && a.start > a.frozenEnd)
        return TEdge::Low;
    const TScrollBarState& bar = Bar(r, h);
    if (p >= a.client - a.strip && bar.Position < bar.Max - bar.PageSize + 1) return TEdge::High;
    return TEdge::Inside;
}

bool PastMiddle(const TTabulon& r, bool h, TEdge e, int p) {
    const TGridAxis a = Axis(r, h);
    if (e == TEdge::Low) return p < a.pole / 2;
    return p > a.client - a.strip / 2;
}

// One direction of a drag pass: scrolls when the cursor stands beyond an
// edge and gives the far end of the selection's range.
TEdge DragAxis(TTabulon& r, bool h, int p, bool header, int& end) {
    const TEdge state = EdgeState(r, h, p, true, header);
    const TScrollBarState& bar = Bar(r, h);
    const TGridAxis a = Axis(r, h);
    switch (state) {
        case TEdge::Low: {
            end = a.start - 1;
            SetScrollPosition(r, h, bar.Position - 1);
            const TGridAxis now = Axis(r, h);  // scrolled
            if (now.Frozen() && now.start == now.frozenEnd) end = now.FrozenIndexAt(p);
            break;
        }
        case TEdge::High:
            end = a.start + a.visible - (bar.Position < bar.Max - bar.PageSize ? 0 : 1);
            SetScrollPosition(r, h, bar.Position + 1);
            break;
        case TEdge::Inside:
            if (Input(r, h) < a.frozenEnd && p > a.ScrollOrigin()) SetScrollPosition(r, h, bar.Min);
            end = Axis(r, h).ShownIndexAt(p);
            break;
    }
    end = std::clamp(end, 0, std::max(0, a.count - 1));
    return state;
}

bool Crossed(int a, int b, int64_t boundary) { return (a < boundary) != (b < boundary); }
bool CrossedEdge(const TTabulon& r, bool h, int from, int to) {
    const TGridAxis a = Axis(r, h);
    return Crossed(from, to, a.ScrollOrigin()) || Crossed(from, to, a.client - a.strip);
}

bool AnyDrag(const TTabulon& r) {
    return r.CellDragging || r.ColHeaderDragging || r.RowHeaderDragging;
}

void StopDrag(TTabulon& r) {
    r.DragDueMs = -1;
    if (r.View) r.View->StopDragTick();
}

// One pass of the running drag with the event's point (ex, ey) and the
// cursor (cx, cy), both on the cell panel; then the next step is timed while
// the cursor stays beyond an edge.
void DragPass(TTabulon& r, int ex, int ey, int cx, int cy) {
    const bool cols = r.CellDragging || r.ColHeaderDragging;
    const bool rows = r.CellDragging || r.RowHeaderDragging;
    if (!HasInputCell(r)) return;
    // A stale event: the cursor went over an edge since; a later one carries on.
    if (cols && rows) {
        if (CrossedEdge(r, true, ex, cx) && CrossedEdge(r, false, ey, cy)) return;
    } else if (cols ? CrossedEdge(r, true, ex, cx) : CrossedEdge(r, false, ey, cy)) {
        return;
    }
    const bool header = !r.CellDragging;
    const TTabulon::TCellMarks before = r.Marks();
    TEdge hs = TEdge::Inside, vs = TEdge::Inside;
    if (cols) {
        int end = 0;
        hs = DragAxis(r, true, cx, header, end);
        r.SelectCol1 = std::min(r.InputCol, end);
        r.SelectCol2 = std::max(r.InputCol, end);
    }
    if (rows) {
        int end = 0;
        vs = DragAxis(r, false, cy, header, end);
        r.SelectRow1 = std::min(r.InputRow, end);
        r.SelectRow2 = std::max(r.InputRow, end);
    }
    ExpandSelection(r);
    r.RepaintIfPainted();
    const bool scrollH = hs != TEdge::Inside, scrollV = vs != TEdge::Inside;
    int pace = kSlowPace;
    if (scrollH || scrollV) {
        const bool fastH = scrollH && PastMiddle(r, true, hs, cx);
        const bool fastV = scrollV && PastMiddle(r, false, vs, cy);
        if (scrollH && scrollV ? fastH && fastV : fastH || fastV) pace = kFastPace;
    }
    const TTabulon::TCellMarks now = r.Marks();
    if (!std::equal(before.begin() + 2, before.end(), now.begin() + 2)) r.FireSelectChange();
    // The event may have ended the drag; else it goes on while beyond an edge.
    const bool onEdge =
        AnyDrag(r) && ((cols && EdgeState(r, true, cx, false, header) != TEdge::Inside) ||
                       (rows && EdgeState(r, false, cy, false, header) != TEdge::Inside));
    if (!onEdge) {
        StopDrag(r);
        return;
    }
    r.DragDueMs = r.Services.Clock().NowMs() + pace;
    if (r.View) r.View->ScheduleDragTick(pace);
}

// A move event of a drag: the timer keeps the pace while the cursor stays
// beyond an edge; otherwise the pass runs now.
void DragMove(TTabulon& r, int ex, int ey) {
    const QPoint c = r.View ? CursorOnPanel(r) : QPoint(ex, ey);
    if (r.DragDueMs >= 0) {
        const bool cols = r.CellDragging || r.ColHeaderDragging;
        const bool rows = r.CellDragging || r.RowHeaderDragging;
        const bool header = !r.CellDragging;
        if ((cols && EdgeState(r, true, c.x(), false, header) != TEdge::Inside) ||
            (rows && EdgeState(r, false, c.y(), false, header) != TEdge::Inside))
            return;
    }
    DragPass(r, ex, ey, c.x(), c.y());
}

// ---- Cell panel ----

// The second press of a double click: a push button is pressed, anything
// else opens the cell's editor with its value.
void DoubleClickDown(TTabulon& r, int x, int y) {
    struct TClear {
        TTabulon& r;
        ~TClear() { r.CellDblClicked = false; }
    } clear{r};
    if (const auto zone = FindZone(r, zkButton, x, y)) {
        const TReportCell* cell = CellAt(r, zone->Col, zone->Row);
        if (!cell || cell->ReadOnly || r.CellReadOnly) return;
        r.PressedButton = CellKey(zone->Col, zone->Row);
        r.RepaintIfPainted();
        return;
    }
    r.Hooks->CellDoubleClick(r);
}

// A zone under the point that takes a left click: a drop-down button opens
// its list, a push button is pressed. False when none does.
bool ZoneClick(TTabulon& r, int x, int y) {
    for (size_t i = 0; i < r.HotZones.size(); ++i) {
        const THotZone z = r.HotZones[i];
        if (!InZone(z, x, y)) continue;
        const TReportCell* cell = CellAt(r, z.Col, z.Row);
        if (!cell || cell->ReadOnly) continue;
        if (z.Kind == zkDropDown && !r.CellReadOnly) {
            if (!FireDropDown(r, z.Col, z.Row)) return true;
            r.DroppedCell = CellKey(z.Col, z.Row);
            r.RepaintIfPainted();
            r.Hooks->ShowDropDownList(r, z.Col, z.Row);
            return true;
        }
        if (z.Kind == zkButton) {
            r.PressedButton = CellKey(z.Col, z.Row);
            r.RepaintIfPainted();
            return true;
        }
    }
    return false;
}

void SelectionClick(TTabulon& r, bool shift, int x, int y) {
    const TTabulon::TCellMarks before = r.Marks();
    const int col = ColumnAtPanel(r, x), row = RowAtPanel(r, y);
    if (col < 0 || row < 0) {
        ClearMarks(r);
    } else {
        const bool extend = shift && HasInputCell(r);
        if (extend)
            SetSelection(r, r.InputCol, r.InputRow, col, row);
        else
            SetSelection(r, col, row, col, row);
        if (!extend) {
            r.InputCol = r.SelectCol1;
            r.InputRow = r.SelectRow1;
        }
        ExpandSelection(r);
        if (!extend) {
            r.InputCol = r.SelectCol1;
            r.InputRow = r.SelectRow1;
        }
        // The input cell's check box, radio option or link under the point.
        for (const THotZone& z : r.HotZones) {
            if (z.Col != r.InputCol || z.Row != r.InputRow || !InZone(z, x, y)) continue;
            if (z.Kind != zkCheck && z.Kind != zkRadio && z.Kind != zkLink) continue;
            const TReportCell* cell = CellAt(r, z.Col, z.Row);
            const bool locked = !cell || cell->ReadOnly || r.CellReadOnly;
            if (z.Kind == zkCheck && !locked) r.CheckPressed = true;
            if (z.Kind == zkRadio && !locked) r.RadioPressed = true;
            if (z.Kind == zkLink) r.LinkPressed = true;
            break;
        }
        r.CellDragging = true;
    }
    r.WholeColsSelected = r.WholeRowsSelected = false;
    r.RepaintIfPainted();
    if (HasInputCell(r)) {
        const int c = r.InputCol + 1, rw = r.InputRow + 1;
        r.Fire([&](ITabulonEvents& s) { s.OnCellLDown(c, rw); });
    }
    r.FireMarkChanges(before);
}

void RightDown(TTabulon& r, int x, int y) {
    const int col = ColumnAtPanel(r, x), row = RowAtPanel(r, y);
    // Outside all cells the selection stays and nothing is fired.
    if (col < 0 || row < 0) return;
    const bool inside =
        col >= r.SelectCol1 && col <= r.SelectCol2 && row >= r.SelectRow1 && row <= r.SelectRow2;
    if (!inside) {
        SetSelection(r, col, row, col, row);
        ExpandSelection(r);
        SetInputOrMaster(r, col, row);
        r.RepaintIfPainted();
        r.FireInputChange();
        r.FireSelectChange();
    }
    const ScreenPoint p = CursorScreen(r);
    r.Fire([&](ITabulonEvents& s) { s.OnCellRDown(col + 1, row + 1, p.x, p.y); });
}

void ButtonClick(TTabulon& r, int col, int row) {
    const TReportCell& cell = r.Cells[col][row];
    const std::u16string caption = GbkToWide(cell.Value);
    std::u16string script = GbkToWide(cell.Extra.get().ButtonScript);
    r.Fire([&](ITabulonEvents& s) { s.OnButtonClick(col, row, caption, script); });
    if (TReportCell* now = CellAt(r, col, row)) {
        std::string text = WideToGbk(script);
        if (text != now->Extra.get().ButtonScript) now->Extra.edit().ButtonScript = std::move(text);
        r.Content->RunButtonActions(r, col, row);
    }
    r.Saved = false;
    r.RepaintIfPainted();
}

void StoreValue(TTabulon& r, int col, int row, const std::string& value) {
    r.Cells[col][row].Value = value;
    r.Hooks->StoreCellText(r, col, row, value, true);
    r.Saved = false;
}

// The top right corner of a cell on the panel: right of its column, top of
// its row. A master scrolled away under the frozen part or the header sums
// nothing of the scrolled part, so its hint stays at the scrolled part's edge.
QPoint NoteCorner(const TTabulon& r, int col, int row) {
    // Sizes before `end` (exclusive) along the shown order of one direction.
    auto edge = [](const TGridAxis& a, int i, int end) -> int64_t {
        if (i < a.frozenEnd) return a.pole + a.Sum(a.frozenStart, end);
        return a.ScrollOrigin() + a.Sum(a.start, end);
    };
    return {ClampToInt(edge(Axis(r, true), col, col + 1)),
            ClampToInt(edge(Axis(r, false), row, row))};
}

void HideNoteHint(TTabulon& r) {
    r.NoteHintCol = r.NoteHintRow = -1;
    r.NoteHintWindow.reset();
}

void Hover(TTabulon& r, int x, int y) {
    SetCursor(r, 0, FindZone(r, zkLink, x, y) ? kPointingHand : kDefaultCursor);
    const auto note = FindZone(r, zkNote, x, y);
    if (!note) {
        if (r.NoteHintCol != -1 || r.NoteHintWindow) HideNoteHint(r);
        return;
    }
    if (note->Col == r.NoteHintCol && note->Row == r.NoteHintRow) return;
    HideNoteHint(r);
    const TReportCell* cell = CellAt(r, note->Col, note->Row);
    if (!cell) return;
    r.NoteHintCol = note->Col;
    r.NoteHintRow = note->Row;
    if (!r.View) return;
    const QPoint screen = r.View->ScreenFromPanel(NoteCorner(r, note->Col, note->Row));
    r.Measurer().SetFont(cell->Font);
    const QFont font = r.Measurer().Font();
    r.NoteHintWindow = r.View->ShowHint(QRect(screen, QSize(1000, 1)), true,
                                        GbkToWide(cell->Extra.get().NoteText), &font);
}

}  // namespace

int ColumnAtPanel(const TTabulon& r, int x) { return IndexAtPanel(r, true, x); }
int RowAtPanel(const TTabulon& r, int y) { return IndexAtPanel(r, false, y); }

void pnl_cellMouseDown(TTabulon& r, TMouseButton button, bool shift, int x, int y) {
    if (r.CellDragging && button != TMouseButton::Left) return;
    if (button == TMouseButton::Left && r.CellDblClicked) {
        DoubleClickDown(r, x, y);
        return;
    }
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    if (button == TMouseButton::Left) {
        if (!ZoneClick(r, x, y)) SelectionClick(r, shift, x, y);
    } else if (button == TMouseButton::Right) {
        RightDown(r, x, y);
    }
}

void pnl_cellMouseMove(TTabulon& r, bool, int x, int y) {
    if (r.CellDragging)
        DragMove(r, x, y);
    else
        Hover(r, x, y);
}

void pnl_cellMouseUp(TTabulon& r, TMouseButton button, bool, int x, int y) {
    if (button != TMouseButton::Left) return;
    if (!r.PressedButton.empty()) {
        int col = -1, row = -1;
        const bool parsed = ParseCellKey(r.PressedButton, col, row);
        r.PressedButton.clear();
        r.RepaintIfPainted();
        if (parsed && CellAt(r, col, row) && FindZone(r, zkButton, x, y, col, row)) {
            ButtonClick(r, col, row);
            return;
        }
    }
    if (!r.CellDragging) return;
    r.CellDragging = false;
    StopDrag(r);
    // The click's presses end here, whatever the steps below do.
    const bool check = std::exchange(r.CheckPressed, false);
    const bool radio = std::exchange(r.RadioPressed, false);
    const bool link = std::exchange(r.LinkPressed, false);
    const int col = r.InputCol, row = r.InputRow;
    if (check) {
        if (TReportCell* cell = CellAt(r, col, row); cell && FindZone(r, zkCheck, x, y, col, row))
            StoreValue(r, col, row, std::string_view(cell->Value) == "1" ? "0" : "1");
        r.RepaintIfPainted();
    }
    if (radio) {
        const auto zone = FindZone(r, zkRadio, x, y, col, row);
        if (TReportCell* cell = CellAt(r, col, row); cell && zone) {
            const std::string option = std::to_string(zone->Option);
            if (std::string_view(cell->Value) != option) StoreValue(r, col, row, option);
        }
        r.RepaintIfPainted();
    }
    if (link && CellAt(r, col, row) && FindZone(r, zkLink, x, y, col, row))
        OpenLinkCell(r, col, row);
    r.Hooks->ShowCellEditor(r);
    r.DroppedCell.clear();
    r.PressedButton.clear();
    if (HasInputCell(r)) {
        const int c = r.InputCol + 1, rw = r.InputRow + 1;
        r.Fire([&](ITabulonEvents& s) { s.OnCellLUp(c, rw); });
    }
}

void pnl_cellDblClick(TTabulon& r) { r.CellDblClicked = true; }

void DragTick(TTabulon& r) {
    if (!AnyDrag(r) || r.DragDueMs < 0) {
        StopDrag(r);
        return;
    }
    const int64_t now = r.Services.Clock().NowMs();
    if (now < r.DragDueMs) {
        if (r.View)
            r.View->ScheduleDragTick(
                static_cast<int>(std::min<int64_t>(r.DragDueMs - now, kSlowPace)));
        return;
    }
    const QPoint c = CursorOnPanel(r);
    DragPass(r, c.x(), c.y(), c.x(), c.y());
}

// ---- Headers ----

namespace {

struct THeader {
    bool h;
    int orientation;
    bool& dragging;
    bool& dblClicked;
    int& hot;
    bool& resizing;
    bool& resized;
    int& last;
    bool& whole;
    bool& otherWhole;
};

THeader Header(TTabulon& r, int orientation) {
    if (orientation == 0)
        return {true,
                0,
                r.ColHeaderDragging,
                r.ColHeaderDblClicked,
                r.ColSeparatorHot,
                r.ColResizing,
                r.ColResized,
                r.ResizeLastX,
                r.WholeColsSelected,
                r.WholeRowsSelected};
    return {false,
            1,
            r.RowHeaderDragging,
            r.RowHeaderDblClicked,
            r.RowSeparatorHot,
            r.RowResizing,
            r.RowResized,
            r.ResizeLastY,
            r.WholeRowsSelected,
            r.WholeColsSelected};
}

int Sel1(const TTabulon& r, bool h) { return h ? r.SelectCol1 : r.SelectRow1; }
int Sel2(const TTabulon& r, bool h) { return h ? r.SelectCol2 : r.SelectRow2; }

// The header's coordinate on the cell panel.
int PanelPos(const TTabulon& r, bool h, int pos) { return pos + Axis(r, h).pole; }

void Resize(TTabulon& r, bool h, int index, int size) {
    if (h)
        r.ResizeColumn(index + 1, size);
    else
        r.ResizeRow(index + 1, size);
}

// After a change of sizes: pages, the shown count, the bar, the screen.
void SizesChanged(TTabulon& r, bool h) {
    AfterResize(r, h);
    r.RepaintIfPainted();
}

std::u16string SizeHintText(bool h, int size) {
    // Millimetres to one place, halves rounded up: 24 px are exactly 6.35 mm,
    // which a double holds a little below.
    const int64_t tenths = (int64_t(size) * 254 + 48) / 96;
    const std::string mm = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    const std::string text =
        std::string(h ? "宽度：" : "高度：") + std::to_string(size) + "像素  " + mm + "毫米";
    return platform::com::Utf8ToUtf16(text);
}

void SetHintText(TTabulon& r, const std::u16string& text) {
    if (auto* hint = dynamic_cast<THintWindow*>(r.ResizeHint.get())) hint->SetText(text);
}

bool Plain(TTabulon& r, int col, int row) {
    const TReportCell* cell = CellAt(r, col, row);
    return cell && cell->CellSign == 0;
}

// The input cell after a plain header click on `index`: the first plain cell
// along it from the first shown one, then below, then from the first frozen
// one; else the whole selection's top left.
void HeaderInput(TTabulon& r, bool h, int index) {
    const bool o = !h;  // the other direction
    const TGridAxis axis = Axis(r, o);
    const int first = axis.FirstShown();
    auto plainAt = [&](int j) { return h ? Plain(r, index, j) : Plain(r, j, index); };
    int found = -1;
    if (plainAt(first)) found = first;
    for (int j = first + 1; found < 0 && j < Axis(r, o).count; ++j)
        if (plainAt(j)) found = j;
    for (int j = axis.frozenStart; found < 0 && j < first; ++j)
        if (plainAt(j)) found = j;
    if (found >= 0) {
        r.InputCol = h ? index : found;
        r.InputRow = h ? found : index;
        return;
    }
    ExpandSelection(r);
    r.InputCol = r.SelectCol1;
    r.InputRow = r.SelectRow1;
}

void SelectWhole(TTabulon& r, bool h, int from, int to) {
    if (h)
        SetSelection(r, from, 0, to, r.RowCount - 1);
    else
        SetSelection(r, 0, from, r.ColCount - 1, to);
}

void HeaderLeftDown(TTabulon& r, THeader& hd, bool shift, int pos) {
    const bool h = hd.h;
    const TTabulon::TCellMarks before = r.Marks();
    const int index = Axis(r, h).IndexAt(pos);
    if (index < 0) {
        ClearMarks(r);
    } else {
        const bool extend = shift && HasInputCell(r);
        SelectWhole(r, h, extend ? Input(r, h) : index, index);
        if (!extend) HeaderInput(r, h, Sel1(r, h));
        hd.dragging = true;
    }
    hd.whole = true;
    hd.otherWhole = false;
    r.RepaintIfPainted();
    if (HasInputCell(r)) {
        const int i = Input(r, h) + 1, o = hd.orientation;
        r.Fire([&](ITabulonEvents& s) { s.OnPoleLDown(i, o); });
    }
    r.FireMarkChanges(before);
}

void HeaderRightDown(TTabulon& r, THeader& hd, int pos) {
    const bool h = hd.h;
    const int index = Axis(r, h).IndexAt(pos);
    // Past the last column (row) the selection stays and nothing is fired.
    if (index < 0) return;
    const bool whole = h ? r.SelectRow1 <= 0 && r.SelectRow2 >= r.RowCount - 1
                         : r.SelectCol1 <= 0 && r.SelectCol2 >= r.ColCount - 1;
    if (index < Sel1(r, h) || index > Sel2(r, h) || !whole) {
        SelectWhole(r, h, index, index);
        ExpandSelection(r);
        SetInputOrMaster(r, h ? index : 0, h ? 0 : index);
        r.RepaintIfPainted();
        r.FireInputChange();
        r.FireSelectChange();
    }
    const ScreenPoint p = CursorScreen(r);
    const int o = hd.orientation;
    r.Fire([&](ITabulonEvents& s) { s.OnPoleRDown(index + 1, o, p.x, p.y); });
}

void HeaderHover(TTabulon& r, THeader& hd, bool shift, int pos) {
    hd.hot = -1;
    const int panel = hd.h ? 1 : 2;
    if (shift || r.PoleReadOnly) {
        SetCursor(r, panel, kDefaultCursor);
        return;
    }
    const std::vector<int>& edges = hd.h ? r.ColEdges : r.RowEdges;
    for (size_t k = 1; k < edges.size(); ++k)
        if (edges[k] - 3 <= pos && pos <= edges[k] + 3)
            hd.hot = Axis(r, hd.h).ShownIndex(static_cast<int>(k) - 1);
    if (hd.hot >= Axis(r, hd.h).count) hd.hot = -1;
    SetCursor(r, panel, hd.hot >= 0 ? (hd.h ? kSplitH : kSplitV) : kDefaultCursor);
}

void ResizeStep(TTabulon& r, THeader& hd, int pos) {
    const bool h = hd.h;
    const int k = hd.hot;
    if (k < 0 || k >= Axis(r, h).count) return;
    const int size = Axis(r, h).Size(k);
    int step;
    if (int64_t(pos) + size - hd.last < 0) {
        step = -size;
        hd.last -= size;
    } else {
        step = pos - hd.last;
        hd.last = pos;
    }
    const int limit = h ? kMaxColumnWidth : kMaxRowHeight;
    step = std::min(step, limit - size);
    if (step != 0) {
        Resize(r, h, k, size + step);
        SetHintText(r, SizeHintText(h, size + step));
        hd.resized = true;
    }
    SizesChanged(r, h);
}

}  // namespace

void HeaderMouseDown(TTabulon& r, int orientation, TMouseButton button, bool shift, int pos) {
    THeader hd = Header(r, orientation);
    if ((hd.dragging || hd.resizing) && button != TMouseButton::Left) return;
    hd.resized = false;
    if (hd.dblClicked) {
        hd.dblClicked = false;
        return;
    }
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    if (button == TMouseButton::Left && hd.hot >= 0 && !r.PoleReadOnly) {
        hd.resizing = true;
        hd.last = pos;
        const ScreenPoint c = CursorScreen(r);
        r.ResizeHintRect = QRect(QPoint(c.x, c.y - 30), QPoint(c.x + 150 - 1, c.y - 16 - 1));
        r.ResizeHint.reset();
        if (r.View)
            r.ResizeHint = r.View->ShowHint(
                r.ResizeHintRect, false, SizeHintText(hd.h, Axis(r, hd.h).Size(hd.hot)), nullptr);
        return;
    }
    if (button == TMouseButton::Left)
        HeaderLeftDown(r, hd, shift, pos);
    else if (button == TMouseButton::Right)
        HeaderRightDown(r, hd, pos);
}

void HeaderMouseMove(TTabulon& r, int orientation, bool shift, int pos) {
    THeader hd = Header(r, orientation);
    if (hd.resizing) {
        ResizeStep(r, hd, pos);
    } else if (hd.dragging) {
        hd.whole = true;
        const int p = PanelPos(r, hd.h, pos);
        if (hd.h)
            DragMove(r, p, 0);
        else
            DragMove(r, 0, p);
    } else {
        HeaderHover(r, hd, shift, pos);
    }
}

void HeaderMouseUp(TTabulon& r, int orientation, TMouseButton button, int) {
    if (button != TMouseButton::Left) return;
    THeader hd = Header(r, orientation);
    const bool h = hd.h;
    const int k = hd.hot;
    if (hd.resizing && hd.whole && hd.resized && k >= Sel1(r, h) && k <= Sel2(r, h) && k >= 0 &&
        k < Axis(r, h).count) {
        const int size = Axis(r, h).Size(k);
        for (int i = std::max(0, Sel1(r, h)); i <= std::min(Sel2(r, h), Axis(r, h).count - 1); ++i)
            if (i != k) Resize(r, h, i, size);
        SizesChanged(r, h);
    }
    if (hd.resizing && hd.resized) {
        r.Saved = false;
        const int last = LastScrollStart(r, h);
        if (last < Axis(r, h).start) SetScrollPosition(r, h, last + 1);
    }
    if (hd.resizing) {
        hd.resizing = false;
        r.ResizeHint.reset();
    }
    hd.resized = false;
    if (hd.dragging) {
        hd.dragging = false;
        StopDrag(r);
        r.Hooks->ShowCellEditor(r);
        if (Input(r, h) >= 0) {
            const int i = Input(r, h) + 1, o = hd.orientation;
            r.Fire([&](ITabulonEvents& s) { s.OnPoleLUp(i, o); });
        }
    }
}

void HeaderDblClick(TTabulon& r, int orientation) {
    THeader hd = Header(r, orientation);
    hd.dblClicked = true;
    const bool h = hd.h;
    const int k = hd.hot;
    if (k < 0 || k >= Axis(r, h).count || r.PoleReadOnly) return;
    if (!hd.whole || k < Sel1(r, h) || k > Sel2(r, h)) {
        Resize(r, h, k, h ? GetColBestWidth(r, k) : GetRowBestHeight(r, k));
    } else {
        for (int i = std::max(0, Sel1(r, h)); i <= std::min(Sel2(r, h), Axis(r, h).count - 1); ++i)
            Resize(r, h, i, h ? GetColBestWidth(r, i) : GetRowBestHeight(r, i));
    }
    r.Saved = false;
    SizesChanged(r, h);
}

void pnl_selectMouseDown(TTabulon& r) {
    for (bool* flag : {&r.CellDblClicked, &r.ColHeaderDblClicked, &r.RowHeaderDblClicked})
        if (*flag) {
            *flag = false;
            return;
        }
    r.Hooks->CommitCellEditor(r);
    r.Editing = false;
    const TTabulon::TCellMarks before = r.Marks();
    SetSelection(r, 0, 0, r.ColCount - 1, r.RowCount - 1);
    SetInputOrMaster(r, r.FrozenColEnd > 0 ? r.FrozenColStart : r.LeftCol,
                     r.FrozenRowEnd > 0 ? r.FrozenRowStart : r.TopRow);
    r.WholeColsSelected = r.WholeRowsSelected = true;
    r.RepaintIfPainted();
    r.FireMarkChanges(before);
}

}  // namespace tabulon
