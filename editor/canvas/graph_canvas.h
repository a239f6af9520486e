#pragma once
// TGraphCanvas: the widget that shows a document's diagram and edits it with
// the mouse and the keyboard. It paints only the visible viewport (zoomed
// and scrolled), keeps the command modes and drag states of the editing
// gestures, and exports the drawing as SVG, as an image and to a printer.
// The document stays a model object; the canvas views it and forwards its
// notifications as the canvas events.
#include <QAbstractScrollArea>
#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "editor/canvas/cursors.h"
#include "editor/core/document.h"

class QMenu;
class QPrinter;

namespace plenarium {

// Command modes.
enum : uint8_t { cmViewOnly = 0, cmEdit = 1, cmInsertNode = 2, cmLink = 3 };
// Drag states of the edit mode.
enum : uint8_t { dsNone = 0, dsMove = 1, dsRubberBand = 2, dsSegment = 3 };

// Fixed drawing colours.
inline constexpr TColor kCanvasBackground = RGB(251, 251, 236);
inline constexpr TColor kGridColor = RGB(200, 200, 200);

class TGraphCanvas : public QAbstractScrollArea {
public:
    // Views `doc`, which must outlive the canvas. The canvas installs the
    // document's OnObjectsChange, OnSelectionChange and OnCanMoveResizeNode
    // (and removes them when destroyed); listen to the canvas's events instead.
    explicit TGraphCanvas(TGraphDocument& doc, QWidget* parent = nullptr);
    ~TGraphCanvas() override;

    TGraphDocument& Document() const { return doc_; }

    // ---- settings ----
    int GridSize() const { return doc_.GridSize; }
    void SetGridSize(int value);  // values outside 4..128 are ignored
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool value);
    bool LockNodes() const { return lockNodes_; }
    void SetLockNodes(bool value);
    QColor MarkerColor() const { return markerColor_; }
    void SetMarkerColor(QColor value);
    int MarkerSize() const { return doc_.MarkerSize; }
    void SetMarkerSize(int value);  // 3..9
    bool FreezeTopLeft() const { return doc_.FreezeTopLeft; }
    void SetFreezeTopLeft(bool value) { doc_.FreezeTopLeft = value; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    int Zoom() const { return zoom_; }
    void SetZoom(int value);  // kept within ZoomMin..ZoomMax
    int ZoomMin() const { return zoomMin_; }
    void SetZoomMin(int value);  // clamped to 10..400
    int ZoomMax() const { return zoomMax_; }
    void SetZoomMax(int value);  // clamped to 10..400
    int ZoomStep = 10;
    bool DefaultKeyMap = true;  // the canvas's own keys
    int ScrollMargin = 0;       // added to both scroll ranges
    QMenu* ObjectPopupMenu = nullptr;
    QMenu* DesignPopupMenu = nullptr;
    // The node class the next click in insert mode creates.
    std::string InsertClass;

    // ---- modes and gesture state ----
    uint8_t CommandMode() const { return commandMode_; }
    void SetCommandMode(uint8_t value);
    uint8_t DragState() const { return dragState_; }
    void SetDragState(uint8_t value);
    TGraphObject* HitObject() const { return hitObject_; }
    int HitCode() const { return hitCode_; }
    TPoint LastPoint() const { return lastPoint_; }
    TPoint CurrentPoint() const { return currentPoint_; }
    TRect RubberRect() const { return rubberRect_; }
    TGraphNode* LinkSource() const { return linkSource_; }
    int SourcePort() const { return sourcePort_; }
    TGraphNode* HotNode() const { return hotNode_; }
    int HotPort() const { return hotPort_; }
    // The points of the link being drawn: its outlet, then the way points.
    const std::vector<TPoint>& WayPoints() const { return wayPoints_; }
    // Drops a link begun in link mode: its pending points and its source.
    void DiscardPendingLink();
    TGraphLink* SegmentLink() const { return segmentLink_; }
    int SegmentIndex() const { return segmentIndex_; }
    CanvasCursor CurrentCursor() const { return cursor_; }

    // ---- view ----
    // The part of the diagram the window shows, in canvas units.
    TRect VisibleRect() const;
    TPoint ClientToGraph(QPoint client) const;
    // The scrollable extents in window pixels and the scroll positions.
    int HorzRange() const { return hRange_; }
    int VertRange() const { return vRange_; }
    int HorzPosition() const;
    int VertPosition() const;
    void SetHorzPosition(int value);
    void SetVertPosition(int value);
    void ScrollInView(TPoint p);
    void ScrollInView(const TRect& r);
    void ScrollInView(const TGraphObject& obj);
    // Zooms so the rectangle fills the window and scrolls to it; true when
    // the zoom reached the rectangle's own factor. An empty rectangle does nothing.
    bool ZoomToRect(const TRect& r);
    // The bounds of the visible (or selected) objects with a margin of two
    // grid units (left and top only when that keeps them non-negative).
    TRect GetGraphBounds(bool selectedOnly) const;
    // Recomputes the scroll ranges and repaints.
    void RefreshView();
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate() { --updateCount_; }
    int UpdateCount() const { return updateCount_; }
    // Repaints unless an update is running.
    void InvalidateView();
    // Removes every object and clears the document's lists, silently; edit
    // mode without a mode-change event; no repaint.
    void ClearGraph();

    // ---- objects ----
    // The last object in drawing order whose hit test answers, and its code.
    int FindObjectAt(TPoint p, TGraphObject** obj);
    // Toggles every node whose bounds, and every link one of whose segments,
    // meet the rectangle; the selection is emptied first unless `add`.
    void SelectObjectsInRect(const TRect& r, bool add);
    // Selects the next (or previous) node, or link, after the first selected one.
    bool SelectNextObject(bool backward, bool links);
    // Inserts a node of `className` (InsertClass when empty) at p, selected.
    TGraphNode* InsertNodeAt(TPoint p, const std::string& className = {});

    // ---- pictures ----
    // The whole diagram, links then nodes, without grid and markers, at the
    // top-left of the padded bounds (an empty diagram is 32 x 32).
    QSize PictureSize() const;
    void PaintPicture(QPainter& p) const;
    bool SaveAsSvg(const QString& fileName) const;
    QImage RenderPicture() const;
    // The picture scaled into `target` with its aspect ratio kept, centred;
    // nothing for an empty diagram.
    void DrawToCanvas(QPainter& p, const QRect& target) const;
    // One printed page: the picture drawn into `page` (the printer's page in
    // device pixels) less kPrintMargin on every side.
    static constexpr int kPrintMargin = 50;
    void PrintPage(QPainter& p, const QRect& page) const;
    bool Print(QPrinter& printer) const;

    // Paints one frame of the window (background, grid, links, gesture
    // feedback, nodes, markers, rubber band) into any painter whose origin is
    // the client's top-left; only what meets `clip` is drawn.
    void PaintView(QPainter& p, const QRect& clip) const;

    // ---- the gestures (the Qt event handlers call these) ----
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client,
                   bool doubleClick = false);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint client);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
    void DoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client);
    // True when the canvas used the key; other keys go on to the parent.
    bool KeyDown(int key, Qt::KeyboardModifiers mods);
    void ContextPopup(QPoint client);

    // ---- events ----
    std::function<void(TGraphObject*)> OnObjectInsert;
    std::function<void(TGraphObject*)> OnObjectSelect;
    std::function<void(TGraphObject*)> OnObjectDblClick;
    std::function<void(TGraphObject*, QPoint, bool& handled)> OnObjectContextPopup;
    std::function<void(TGraphNode&, int& left, int& top, int& width, int& height)>
        OnCanMoveResizeNode;
    std::function<void()> OnGraphChange;
    std::function<void()> OnCommandModeChange;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void DoObjectInsert(TGraphObject* obj);
    void DoObjectDblClick(TGraphObject* obj);
    void DoGraphChange();
    void DoCommandModeChange();
    void SetCursor(CanvasCursor c);
    void HoverCursor();
    // Ends every mouse and keyboard handler: one repaint for all changes.
    void FinishEvent();
    // Runs a handler at the event boundary: a failure is shown as a message.
    template <typename F>
    void Guarded(F&& f);
    void ForgetObject(const TGraphObject* obj);
    void MoveSelection(int dx, int dy, int& right, int& bottom);
    // The top-left corner of what MoveSelection moves.
    TPoint MovingTopLeft() const;
    void LinkPendingPorts();
    // The ranges of the drawing at the zoom. A change of the drawing keeps
    // the view where it is, even past the new range (as the wheel leaves
    // it); a new zoom or client size brings it back into the range.
    void UpdateScrollRanges(bool keepView = true);
    void UpdateScrollBars(bool keepView = false);
    int CalcAutoRange(bool horizontal) const;
    bool IsVisibleOn(const TGraphObject& obj, const TRect& area) const;
    void PaintObjects(QPainter& p, const TRect& area, bool filter) const;
    int SnapDown(int v) const;
    TPoint SnapDown(TPoint p) const { return {SnapDown(p.X), SnapDown(p.Y)}; }
    TPoint SnapToGrid(TPoint p) const;
    // With FreezeTopLeft, a point the mouse drags or clicks outside the
    // window's left or top edge stays at the origin's side.
    TPoint KeptInside(TPoint p) const;

    TGraphDocument& doc_;
    bool showGrid_ = true;
    bool lockNodes_ = false;
    bool hideSelection_ = false;
    QColor markerColor_ = Qt::black;
    int zoom_ = 100;
    int zoomMin_ = 10;
    int zoomMax_ = 400;

    uint8_t commandMode_ = cmEdit;
    uint8_t dragState_ = dsNone;
    TGraphObject* hitObject_ = nullptr;
    int hitCode_ = 0;
    TPoint lastPoint_;
    TPoint mouseDownPoint_;
    TPoint dragMoved_;  // how far the drag has moved the selection or the segment
    TPoint currentPoint_;
    TRect rubberRect_{-1, -1, -1, -1};
    TGraphNode* linkSource_ = nullptr;
    int sourcePort_ = -1;
    TGraphNode* hotNode_ = nullptr;
    int hotPort_ = -1;
    std::vector<TPoint> wayPoints_;
    TGraphLink* segmentLink_ = nullptr;
    int segmentIndex_ = -1;
    CanvasCursor cursor_ = CanvasCursor::Default;

    int hRange_ = 0;
    int vRange_ = 0;
    bool updatingScrollBars_ = false;
    int updateCount_ = 0;
    int wheelAccumulator_ = 0;
    bool middleDown_ = false;
};

}  // namespace plenarium
