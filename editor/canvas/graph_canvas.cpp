#include "editor/canvas/graph_canvas.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>

#include "editor/canvas/painters.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"

namespace plenarium {

namespace {

// a * b / c rounded to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    long long n = static_cast<long long>(a) * b;
    long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>((n < 0) != (c < 0) ? -q : q);
}

// A pixel scaled by zoom/100, multiply first; 0 when not positive.
int Scaled(int v, int zoom) {
    int s = MulDiv(v, zoom, 100);
    return s > 0 ? s : 0;
}

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

}  // namespace

TGraphCanvas::TGraphCanvas(TGraphDocument& doc, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Line steps of 8 pixels; the diagram follows the thumb when it is
    // released; the wheel over a bar scrolls as over the diagram.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(8);
        bar->setTracking(false);
        bar->installEventFilter(this);
    }
    setContextMenuPolicy(Qt::DefaultContextMenu);

    doc_.OnObjectsChange = [this](TGraphObject* obj, TGraphObjectList::Action action) {
        if (action == TGraphObjectList::Added)
            DoObjectInsert(obj);
        else if (action == TGraphObjectList::Removed)
            ForgetObject(obj);
    };
    doc_.OnSelectionChange = [this](TGraphObject* obj, TGraphObjectList::Action) {
        if (OnObjectSelect) OnObjectSelect(obj);
    };
    doc_.OnCanMoveResizeNode = [this](TGraphNode& node, int& l, int& t, int& w, int& h) {
        if (OnCanMoveResizeNode) OnCanMoveResizeNode(node, l, t, w, h);
    };
    UpdateScrollRanges();
}

TGraphCanvas::~TGraphCanvas() {
    doc_.OnObjectsChange = nullptr;
    doc_.OnSelectionChange = nullptr;
    doc_.OnCanMoveResizeNode = nullptr;
}

// ---- settings ----

void TGraphCanvas::SetGridSize(int value) {
    if (value < 4 || value > 128 || value == doc_.GridSize) return;
    doc_.GridSize = value;
    if (showGrid_) InvalidateView();
}

void TGraphCanvas::SetShowGrid(bool value) {
    if (value == showGrid_) return;
    showGrid_ = value;
    InvalidateView();
}

void TGraphCanvas::SetLockNodes(bool value) {
    if (value == lockNodes_) return;
    lockNodes_ = value;
    InvalidateView();
}

void TGraphCanvas::SetMarkerColor(QColor value) {
    if (value == markerColor_) return;
    markerColor_ = value;
    InvalidateView();
}

void TGraphCanvas::SetMarkerSize(int value) {
    value = std::clamp(value, 3, 9);
    if (value == doc_.MarkerSize) return;
    doc_.MarkerSize = value;
    InvalidateView();
}

void TGraphCanvas::SetHideSelection(bool value) {
    if (value == hideSelection_) return;
    hideSelection_ = value;
    InvalidateView();
}

void TGraphCanvas::SetZoom(int value) {
    value = std::clamp(value, zoomMin_, zoomMax_);
    if (value == zoom_) return;
    zoom_ = value;
    UpdateScrollRanges(false);
    InvalidateView();
}

void TGraphCanvas::SetZoomMin(int value) {
    value = std::clamp(value, 10, 400);
    if (value == zoomMin_) return;
    zoomMin_ = value;
    SetZoom(zoom_);
}

void TGraphCanvas::SetZoomMax(int value) {
    value = std::clamp(value, 10, 400);
    if (value == zoomMax_) return;
    zoomMax_ = value;
    SetZoom(zoom_);
}

// ---- events ----

void TGraphCanvas::DoObjectInsert(TGraphObject* obj) {
    if (!doc_.Clearing && OnObjectInsert) OnObjectInsert(obj);
}

void TGraphCanvas::DoObjectDblClick(TGraphObject* obj) {
    if (OnObjectDblClick) OnObjectDblClick(obj);
}

void TGraphCanvas::DoGraphChange() {
    if (OnGraphChange) OnGraphChange();
}

void TGraphCanvas::DoCommandModeChange() {
    if (OnCommandModeChange) OnCommandModeChange();
}

void TGraphCanvas::ForgetObject(const TGraphObject* obj) {
    if (hitObject_ == obj) hitObject_ = nullptr, hitCode_ = htNone;
    if (linkSource_ == obj) linkSource_ = nullptr;
    if (hotNode_ == obj) hotNode_ = nullptr, hotPort_ = -1;
    if (segmentLink_ == obj) segmentLink_ = nullptr, segmentIndex_ = -1;
}

// ---- modes ----

void TGraphCanvas::SetCommandMode(uint8_t value) {
    if (value == commandMode_) return;
    if (commandMode_ == cmInsertNode || commandMode_ == cmLink) {
        rubberRect_ = {-1, -1, -1, -1};
        linkSource_ = nullptr;
        hotNode_ = nullptr;
        hotPort_ = -1;
    }
    commandMode_ = value;
    if (value == cmViewOnly) doc_.ClearSelection();
    UpdateScrollRanges();
    if (value == cmViewOnly || value == cmEdit) SetCursor(CanvasCursor::Default);
    DoCommandModeChange();
}

void TGraphCanvas::DiscardPendingLink() {
    wayPoints_.clear();
    linkSource_ = nullptr;
}

void TGraphCanvas::SetDragState(uint8_t value) {
    if (value == dragState_) return;
    // A drag that moved anything is a change, however it ends (a release
    // less than a unit from the press after one unit left or up, Esc, a
    // second button): Undo and Redo go by the change event.
    if (dragMoved_ != TPoint{}) {
        dragMoved_ = {};
        DoGraphChange();
    }
    auto clearDragging = [this] {
        for (TGraphObject* obj : doc_.Objects) obj->SetDragging(false);
    };
    switch (dragState_) {
        case dsRubberBand:
            InvalidateView();
            break;
        case dsMove:
            clearDragging();
            break;
        case dsSegment:
            clearDragging();
            InvalidateView();
            break;
        default:
            break;
    }
    dragState_ = value;
    if (value == dsMove) {
        for (TGraphObject* obj : doc_.Selection)
            if (!obj->IsLink()) obj->SetDragging(true);
    } else if (value == dsSegment && hitObject_) {
        hitObject_->SetDragging(true);
        std::vector<TGraphObject*> others;
        for (TGraphObject* obj : doc_.Selection)
            if (obj != hitObject_) others.push_back(obj);
        for (TGraphObject* obj : others) obj->SetSelected(false);
    }
    rubberRect_ = {-1, -1, -1, -1};
    UpdateScrollRanges();
}

void TGraphCanvas::SetCursor(CanvasCursor c) {
    cursor_ = c;
    if (c == CanvasCursor::Default)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(MakeCanvasCursor(c));
}

void TGraphCanvas::HoverCursor() {
    if (!hitObject_ || commandMode_ == cmViewOnly || (lockNodes_ && !hitObject_->IsLink())) {
        SetCursor(CanvasCursor::Default);
        return;
    }
    switch (hitCode_) {
        case htNode:
            SetCursor(CanvasCursor::FlatHand);
            break;
        case htLinkVSegment:
            SetCursor(CanvasCursor::SizeHor);
            break;
        case htLinkHSegment:
            SetCursor(CanvasCursor::SizeVer);
            break;
        case htLink:
            SetCursor(CanvasCursor::PointHand);
            break;
        default:
            SetCursor(CanvasCursor::Default);
            break;
    }
}

// ---- view ----

int TGraphCanvas::HorzPosition() const { return horizontalScrollBar()->value(); }
int TGraphCanvas::VertPosition() const { return verticalScrollBar()->value(); }

void TGraphCanvas::SetHorzPosition(int value) {
    horizontalScrollBar()->setValue(std::clamp(value, 0, horizontalScrollBar()->maximum()));
}

void TGraphCanvas::SetVertPosition(int value) {
    verticalScrollBar()->setValue(std::clamp(value, 0, verticalScrollBar()->maximum()));
}

TRect TGraphCanvas::VisibleRect() const {
    int h = HorzPosition();
    int v = VertPosition();
    QSize size = viewport()->size();
    return {h * 100 / zoom_, v * 100 / zoom_, MulDiv(h + size.width(), 100, zoom_) + 1,
            MulDiv(v + size.height(), 100, zoom_) + 1};
}

TPoint TGraphCanvas::ClientToGraph(QPoint client) const {
    return {MulDiv(client.x() + HorzPosition(), 100, zoom_),
            MulDiv(client.y() + VertPosition(), 100, zoom_)};
}

int TGraphCanvas::CalcAutoRange(bool horizontal) const {
    int extent = (horizontal ? rubberRect_.Right : rubberRect_.Bottom) + 1;
    for (const TGraphObject* obj : doc_.Objects) {
        if (!obj->Visible) continue;
        if (obj->IsLink()) {
            for (const TPoint& p : static_cast<const TGraphLink*>(obj)->Points)
                extent = std::max(extent, horizontal ? p.X : p.Y);
        } else {
            const auto* n = static_cast<const TGraphNode*>(obj);
            extent = std::max(extent, horizontal ? n->Left + n->Width : n->Top + n->Height);
        }
    }
    for (const TPoint& p : wayPoints_) extent = std::max(extent, horizontal ? p.X : p.Y);
    return Scaled(extent + ScrollMargin + 32, zoom_);
}

void TGraphCanvas::UpdateScrollRanges(bool keepView) {
    int h = CalcAutoRange(true);
    int v = CalcAutoRange(false);
    if (h == hRange_ && v == vRange_) return;
    hRange_ = h;
    vRange_ = v;
    UpdateScrollBars(keepView);
}

void TGraphCanvas::UpdateScrollBars(bool keepView) {
    if (updatingScrollBars_) return;
    updatingScrollBars_ = true;
    QScrollBar* hb = horizontalScrollBar();
    QScrollBar* vb = verticalScrollBar();
    const int h = keepView ? hb->value() : 0;
    const int v = keepView ? vb->value() : 0;
    // Showing or hiding one bar changes the room of the other: settle.
    for (int pass = 0; pass < 3; ++pass) {
        QSize before = viewport()->size();
        hb->setRange(0, std::max({0, h, hRange_ - before.width()}));
        hb->setPageStep(std::max(1, before.width()));
        vb->setRange(0, std::max({0, v, vRange_ - before.height()}));
        vb->setPageStep(std::max(1, before.height()));
        if (viewport()->size() == before) break;
    }
    updatingScrollBars_ = false;
}

void TGraphCanvas::ScrollInView(TPoint p) {
    QSize size = viewport()->size();
    int x = MulDiv(p.X, zoom_, 100);
    int y = MulDiv(p.Y, zoom_, 100);
    if (horizontalScrollBar()->maximum() > 0) {
        if (x < HorzPosition())
            SetHorzPosition(x);
        else if (x > HorzPosition() + size.width())
            SetHorzPosition(x - size.width());
    }
    if (verticalScrollBar()->maximum() > 0) {
        if (y < VertPosition())
            SetVertPosition(y);
        else if (y > VertPosition() + size.height())
            SetVertPosition(y - size.height());
    }
}

void TGraphCanvas::ScrollInView(const TRect& r) {
    ScrollInView(TPoint{r.Right, r.Bottom});
    ScrollInView(TPoint{r.Left, r.Top});
}

void TGraphCanvas::ScrollInView(const TGraphObject& obj) { ScrollInView(obj.GetBoundsRect()); }

bool TGraphCanvas::ZoomToRect(const TRect& r) {
    if (r.Width() <= 0 || r.Height() <= 0) return false;
    QSize client = viewport()->size();
    int cw = client.width();
    int ch = client.height();
    int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (verticalScrollBar()->maximum() == 0) cw -= bar;
    if (horizontalScrollBar()->maximum() == 0) ch -= bar;
    int zx = MulDiv(100, cw, r.Width());
    int zy = MulDiv(100, ch, r.Height());
    SetZoom(std::min(zx, zy));
    ScrollInView(r);
    return zoom_ == zx || zoom_ == zy;
}

TRect TGraphCanvas::GetGraphBounds(bool selectedOnly) const {
    TRect r;
    bool any = false;
    for (const TGraphObject* obj : doc_.Objects) {
        if (!obj->Visible || (selectedOnly && !obj->Selected)) continue;
        TRect b = obj->GetBoundsRect();
        r = any ? r.United(b) : b;
        any = true;
    }
    const int margin = 2 * doc_.GridSize;
    if (r.Left >= margin) r.Left -= margin;
    if (r.Top >= margin) r.Top -= margin;
    r.Right += margin;
    r.Bottom += margin;
    return r;
}

void TGraphCanvas::RefreshView() {
    UpdateScrollRanges();
    InvalidateView();
}

void TGraphCanvas::InvalidateView() {
    if (updateCount_ == 0) viewport()->update();
}

void TGraphCanvas::ClearGraph() {
    BeginUpdate();
    doc_.Clear();
    hitObject_ = nullptr;
    hitCode_ = htNone;
    linkSource_ = nullptr;
    hotNode_ = nullptr;
    hotPort_ = -1;
    segmentLink_ = nullptr;
    segmentIndex_ = -1;
    wayPoints_.clear();
    dragState_ = dsNone;
    commandMode_ = cmEdit;
    EndUpdate();
}

// ---- objects ----

int TGraphCanvas::FindObjectAt(TPoint p, TGraphObject** obj) {
    segmentIndex_ = -1;
    // A link answers for the whole rectangle of each segment, which a
    // diagonal segment makes large: a node hit there wins over it, unless
    // the point is on a segment of a selected link (a segment drag).
    TGraphObject* link = nullptr;
    int linkCode = htNone;
    for (int i = doc_.Objects.Count() - 1; i >= 0; --i) {
        TGraphObject* o = doc_.Objects.Items(i);
        THit hit = o->HitTest(p.X, p.Y);
        if (hit.Code == htNone) continue;
        if (!o->IsLink() || hit.Segment >= 0) {
            if (o->IsLink()) {
                segmentIndex_ = hit.Segment;
                segmentLink_ = static_cast<TGraphLink*>(o);
            }
            if (obj) *obj = o;
            return hit.Code;
        }
        if (!link) {
            link = o;
            linkCode = hit.Code;
        }
    }
    if (obj) *obj = link;
    return linkCode;
}

void TGraphCanvas::SelectObjectsInRect(const TRect& r, bool add) {
    if (!add) doc_.ClearSelection();
    for (int i = doc_.Objects.Count() - 1; i >= 0; --i) {
        TGraphObject* obj = doc_.Objects.Items(i);
        bool meets = false;
        if (obj->IsLink()) {
            const auto& pts = static_cast<TGraphLink*>(obj)->Points;
            // A segment's box one unit larger on every side, whichever way
            // the segment runs.
            for (size_t k = 0; k + 1 < pts.size() && !meets; ++k)
                meets = TRect::Spanned(pts[k], pts[k + 1]).Inflated(1).Intersects(r);
        } else {
            meets = obj->GetBoundsRect().Intersects(r);
        }
        if (meets) obj->SetSelected(!obj->Selected);
    }
}

bool TGraphCanvas::SelectNextObject(bool backward, bool links) {
    const int count = doc_.Objects.Count();
    if (count == 0) return false;
    auto fits = [links](const TGraphObject* o) { return o->IsLink() == links; };
    int start = -1;
    for (const TGraphObject* obj : doc_.Selection)
        if (fits(obj)) {
            start = doc_.Objects.IndexOf(obj);
            break;
        }
    TGraphObject* found = nullptr;
    auto scan = [&](int from, int to, int step) {
        for (int i = from; found == nullptr && i != to; i += step)
            if (fits(doc_.Objects.Items(i))) found = doc_.Objects.Items(i);
    };
    if (!backward) {
        scan(start + 1, count, 1);
        scan(0, std::max(start, 0), 1);
    } else {
        if (start > 0) scan(start - 1, -1, -1);
        scan(count - 1, start, -1);
    }
    if (!found && start >= 0) found = doc_.Objects.Items(start);
    doc_.ClearSelection();
    if (found) {
        found->SetSelected(true);
        ScrollInView(*found);
    }
    return found != nullptr;
}

TGraphNode* TGraphCanvas::InsertNodeAt(TPoint p, const std::string& className) {
    BeginUpdate();
    TGraphNode* node = nullptr;
    try {
        node = plenarium::InsertNodeAt(doc_, p, className.empty() ? InsertClass : className);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return node;
}

// ---- pictures ----

QSize TGraphCanvas::PictureSize() const {
    TRect b = GetGraphBounds(false);
    return QSize(b.Width(), b.Height());
}

void TGraphCanvas::PaintPicture(QPainter& p) const {
    TRect b = GetGraphBounds(false);
    p.save();
    p.translate(-b.Left, -b.Top);
    PaintObjects(p, b, false);
    p.restore();
}

bool TGraphCanvas::SaveAsSvg(const QString& fileName) const {
    QSize size = PictureSize();
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    QPainter p;
    if (!p.begin(&svg)) return false;
    PaintPicture(p);
    return p.end();
}

QImage TGraphCanvas::RenderPicture() const {
    QImage image(PictureSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintPicture(p);
    return image;
}

void TGraphCanvas::DrawToCanvas(QPainter& p, const QRect& target) const {
    if (doc_.Objects.Empty() || target.isEmpty()) return;
    QSize size = PictureSize();
    double sx = static_cast<double>(target.width()) / size.width();
    double sy = static_cast<double>(target.height()) / size.height();
    double s = std::min(sx, sy);
    double w = size.width() * s;
    double h = size.height() * s;
    p.save();
    p.translate(target.left() + (target.width() - w) / 2, target.top() + (target.height() - h) / 2);
    p.scale(s, s);
    PaintPicture(p);
    p.restore();
}

void TGraphCanvas::PrintPage(QPainter& p, const QRect& page) const {
    DrawToCanvas(p, page.adjusted(kPrintMargin, kPrintMargin, -kPrintMargin, -kPrintMargin));
}

bool TGraphCanvas::Print(QPrinter& printer) const {
    QPainter p;
    if (!p.begin(&printer)) return false;
    PrintPage(p, p.viewport());
    return p.end();
}

// ---- painting ----

bool TGraphCanvas::IsVisibleOn(const TGraphObject& obj, const TRect& area) const {
    if (!obj.Visible) return false;
    int grow = obj.Pen.Width + (obj.Selected ? doc_.MarkerSize : 0);
    if (obj.GetBoundsRect().Inflated(grow).Intersects(area)) return true;
    // A caption above a node may show while its body does not.
    if (obj.IsLink() || obj.Text.empty()) return false;
    const auto& node = static_cast<const TGraphNode&>(obj);
    TRect near{node.Left - 32, node.Top - 256, node.Left + node.Width + 32, node.Top};
    if (!near.Intersects(area)) return false;
    QRect caption = CaptionRect(node);
    return !caption.isEmpty() &&
           TRect{caption.left(), caption.top(), caption.right() + 1, caption.bottom() + 1}
               .Intersects(area);
}

void TGraphCanvas::PaintObjects(QPainter& p, const TRect& area, bool filter) const {
    for (const TGraphObject* obj : doc_.Objects)
        if (obj->IsLink() && (!filter || IsVisibleOn(*obj, area)))
            DrawLink(p, *static_cast<const TGraphLink*>(obj));
    for (const TGraphObject* obj : doc_.Objects)
        if (!obj->IsLink() && (!filter || IsVisibleOn(*obj, area)))
            DrawNode(p, *static_cast<const TGraphNode*>(obj));
}

void TGraphCanvas::PaintView(QPainter& p, const QRect& clip) const {
    const double scale = zoom_ / 100.0;
    p.save();
    p.translate(-HorzPosition(), -VertPosition());
    p.scale(scale, scale);
    // The clip in canvas units, one unit larger on every side.
    QRect c = clip.translated(HorzPosition(), VertPosition());
    TRect area{static_cast<int>(std::floor(c.left() / scale)) - 1,
               static_cast<int>(std::floor(c.top() / scale)) - 1,
               static_cast<int>(std::ceil((c.right() + 1) / scale)) + 1,
               static_cast<int>(std::ceil((c.bottom() + 1) / scale)) + 1};

    // Background and grid; the grid lines in window pixels, as wide as a
    // canvas unit (at least one pixel), from the diagram's origin on.
    p.fillRect(ToQRect(area), ToQColor(kCanvasBackground));
    const int g = doc_.GridSize;
    if (showGrid_) {
        p.save();
        p.resetTransform();
        const QColor color = ToQColor(kGridColor);
        const int w = std::max(1, zoom_ / 100);
        const int h = HorzPosition();
        const int v = VertPosition();
        const int top = std::max(clip.top(), -v);
        const int left = std::max(clip.left(), -h);
        for (int x = std::max(0, area.Left / g * g); x < area.Right; x += g)
            p.fillRect(QRect(MulDiv(x, zoom_, 100) - h - w / 2, top, w, clip.bottom() + 1 - top),
                       color);
        for (int y = std::max(0, area.Top / g * g); y < area.Bottom; y += g)
            p.fillRect(QRect(left, MulDiv(y, zoom_, 100) - v - w / 2, clip.right() + 1 - left, w),
                       color);
        p.restore();
    }

    // Links, the dragged segment, link feedback, nodes.
    for (const TGraphObject* obj : doc_.Objects)
        if (obj->IsLink() && IsVisibleOn(*obj, area))
            DrawLink(p, *static_cast<const TGraphLink*>(obj));
    if (dragState_ == dsSegment && segmentLink_) {
        p.setPen(QPen(Qt::black, 2));
        QPolygon line;
        for (const TPoint& pt : segmentLink_->Points) line << QPoint(pt.X, pt.Y);
        p.drawPolyline(line);
    }
    if (commandMode_ == cmLink) {
        if (hotNode_ && hotPort_ >= 0) {
            const std::vector<TNode>& ports = linkSource_ ? hotNode_->Inlets : hotNode_->Outlets;
            if (hotPort_ < static_cast<int>(ports.size())) {
                const TNode& port = ports[static_cast<size_t>(hotPort_)];
                int r = g / 4;
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(QColor(128, 128, 128));
                if (linkSource_)
                    p.drawEllipse(QPoint(port.X, port.Y), r, r);
                else
                    p.drawRect(port.X - r, port.Y - r, 2 * r, 2 * r);
            }
        }
        if (linkSource_) {
            p.setPen(QPen(Qt::black, 2));
            QPolygon line;
            for (const TPoint& pt : wayPoints_) line << QPoint(pt.X, pt.Y);
            if (line.size() > 1) p.drawPolyline(line);
            p.drawLine(lastPoint_.X, lastPoint_.Y, currentPoint_.X, currentPoint_.Y);
            p.drawLine(currentPoint_.X - g, currentPoint_.Y, currentPoint_.X + g, currentPoint_.Y);
            p.drawLine(currentPoint_.X, currentPoint_.Y - g, currentPoint_.X, currentPoint_.Y + g);
        }
    }
    for (const TGraphObject* obj : doc_.Objects)
        if (!obj->IsLink() && IsVisibleOn(*obj, area))
            DrawNode(p, *static_cast<const TGraphNode*>(obj));

    // Markers, then the rubber band.
    if (!(hideSelection_ && !hasFocus())) {
        MarkerStyle style{markerColor_, doc_.MarkerSize, lockNodes_};
        for (const TGraphObject* obj : doc_.Selection)
            if (IsVisibleOn(*obj, area)) DrawMarkers(p, *obj, style);
    }
    if (dragState_ == dsRubberBand && rubberRect_.Left != -1) {
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        QPen pen(Qt::black, 1, Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(ToQRect(rubberRect_));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    p.restore();
}

void TGraphCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    PaintView(p, event->rect());
}

void TGraphCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TGraphCanvas::scrollContentsBy(int, int) { viewport()->update(); }

void TGraphCanvas::wheelEvent(QWheelEvent* event) {
    event->accept();
    wheelAccumulator_ += event->angleDelta().y();
    QScrollBar* bar = (event->buttons() & Qt::MiddleButton) || middleDown_ ? horizontalScrollBar()
                                                                           : verticalScrollBar();
    while (std::abs(wheelAccumulator_) >= 120) {
        if (wheelAccumulator_ < 0) {
            // towards the user: down or right, even past the range
            wheelAccumulator_ += 120;
            int pos = bar->value() + 120;
            if (pos > bar->maximum()) bar->setMaximum(pos);
            bar->setValue(pos);
        } else {
            wheelAccumulator_ -= 120;
            bar->setValue(std::max(0, bar->value() - 120));
        }
    }
    InvalidateView();
}

// ---- the gestures ----

int TGraphCanvas::SnapDown(int v) const {
    const int g = doc_.GridSize;
    return g * (v >= 0 ? v / g : -((-v + g - 1) / g));
}

TPoint TGraphCanvas::SnapToGrid(TPoint p) const {
    const int g = doc_.GridSize;
    auto snap = [g](int v) {
        int down = v >= 0 ? v / g * g : -((-v + g - 1) / g) * g;
        int rest = v - down;
        return rest * 2 <= g ? down : down + g;
    };
    return {snap(p.X), snap(p.Y)};
}

TPoint TGraphCanvas::KeptInside(TPoint p) const {
    if (!doc_.FreezeTopLeft) return p;
    return {std::max(p.X, 0), std::max(p.Y, 0)};
}

template <typename F>
void TGraphCanvas::Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform::ui::CurrentDialogs().ShowMessage(platform::ui::ErrorText(e), {},
                                                   platform::ui::MessageKind::Error);
    }
    FinishEvent();
}

void TGraphCanvas::FinishEvent() {
    if (!doc_.RefreshPending) return;
    doc_.RefreshPending = false;
    RefreshView();
}

void TGraphCanvas::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client,
                             bool doubleClick) {
    Guarded([&] {
        setFocus();
        if (button == Qt::MiddleButton) middleDown_ = true;
        TPoint p = ClientToGraph(client);
        SetDragState(dsNone);
        const bool left = button == Qt::LeftButton;
        const bool shift = mods & Qt::ShiftModifier;
        if (commandMode_ == cmEdit) {
            TGraphObject* obj = nullptr;
            hitCode_ = FindObjectAt(p, &obj);
            hitObject_ = obj;
            if (obj) {
                doc_.RefreshPending = true;
                if (left && shift)
                    obj->SetSelected(!obj->Selected);
                else if (!shift && !obj->Selected) {
                    doc_.ClearSelection();
                    obj->SetSelected(true);
                }
                lastPoint_ = mouseDownPoint_ = SnapDown(p);
                if (obj->IsLink()) {
                    if (left && !doubleClick && segmentIndex_ > 0) SetDragState(dsSegment);
                } else if (left && !doubleClick) {
                    SetDragState(dsMove);
                    if (hitCode_ == htNode) SetCursor(CanvasCursor::GrabHand);
                }
            } else {
                if (!(left && shift)) doc_.ClearSelection();
                if (left && !doubleClick) {
                    lastPoint_ = p;
                    SetDragState(dsRubberBand);
                }
            }
        } else if (commandMode_ == cmLink) {
            SetCursor(CanvasCursor::Pen);
        }
    });
}

TPoint TGraphCanvas::MovingTopLeft() const {
    TPoint corner{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (const TGraphObject* obj : doc_.Selection) {
        if (obj->IsLink()) {
            const auto* link = static_cast<const TGraphLink*>(obj);
            if (!(link->FromNode && link->ToNode && link->FromNode->Selected &&
                  link->ToNode->Selected))
                continue;
            for (const TPoint& pt : link->Points)
                corner = {std::min(corner.X, pt.X), std::min(corner.Y, pt.Y)};
        } else {
            const auto* node = static_cast<const TGraphNode*>(obj);
            corner = {std::min(corner.X, node->Left), std::min(corner.Y, node->Top)};
        }
    }
    return corner;
}

void TGraphCanvas::MoveSelection(int dx, int dy, int& right, int& bottom) {
    right = bottom = 0;
    for (int i = doc_.Selection.Count() - 1; i >= 0; --i) {
        TGraphObject* obj = doc_.Selection.Items(i);
        if (obj->IsLink()) {
            auto* link = static_cast<TGraphLink*>(obj);
            if (link->FromNode && link->ToNode && link->FromNode->Selected &&
                link->ToNode->Selected) {
                link->OffsetPoints(dx, dy);
                link->Changed();
            }
            for (const TPoint& pt : link->Points) {
                right = std::max(right, pt.X);
                bottom = std::max(bottom, pt.Y);
            }
        } else {
            auto* node = static_cast<TGraphNode*>(obj);
            node->SetBounds(node->Left + dx, node->Top + dy, node->Width, node->Height);
            right = std::max(right, node->Left + node->Width);
            bottom = std::max(bottom, node->Top + node->Height);
        }
    }
}

void TGraphCanvas::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint client) {
    Guarded([&] {
        TPoint p = ClientToGraph(client);
        if (p == lastPoint_) return;
        const int g = doc_.GridSize;
        switch (dragState_) {
            case dsMove: {
                currentPoint_ = SnapDown(p);
                int dx = currentPoint_.X - lastPoint_.X;
                int dy = currentPoint_.Y - lastPoint_.Y;
                lastPoint_ = currentPoint_;
                if (doc_.FreezeTopLeft && hitCode_ == htNode) {
                    TRect b = GetGraphBounds(true);
                    if (b.Left + dx < 0) dx = -b.Left;
                    if (b.Top + dy < 0) dy = -b.Top;
                }
                if (std::abs(dx) >= g || std::abs(dy) >= g) {
                    doc_.Modified = true;
                    int right, bottom;
                    MoveSelection(dx, dy, right, bottom);
                    dragMoved_ = {dragMoved_.X + dx, dragMoved_.Y + dy};
                    ScrollInView(TPoint{right + 20, bottom});
                }
                return;
            }
            case dsRubberBand:
                currentPoint_ = p;
                rubberRect_ = TRect::Spanned(lastPoint_, currentPoint_);
                ScrollInView(currentPoint_);
                InvalidateView();
                return;
            case dsSegment: {
                if (!segmentLink_) return;
                TPoint s = KeptInside(SnapToGrid(p));
                auto& pts = segmentLink_->Points;
                size_t k = static_cast<size_t>(segmentIndex_);
                if (segmentIndex_ < 1 || k + 1 >= pts.size()) return;
                if (std::abs(s.Y - pts[k].Y) >= g || std::abs(s.X - pts[k].X) >= g) {
                    doc_.Modified = true;
                    if (pts[k].Y == pts[k + 1].Y) {
                        dragMoved_.Y += s.Y - pts[k].Y;
                        pts[k].Y = pts[k + 1].Y = s.Y;
                    } else if (pts[k].X == pts[k + 1].X) {
                        dragMoved_.X += s.X - pts[k].X;
                        pts[k].X = pts[k + 1].X = s.X;
                    }
                    segmentLink_->Changed();
                    ScrollInView(TPoint{s.X + 100, s.Y + 100});
                }
                return;
            }
            default:
                break;
        }
        if (commandMode_ == cmLink) {
            SetCursor(CanvasCursor::Pen);
            TPoint s = SnapToGrid(p);
            currentPoint_ = s;
            hotNode_ = nullptr;
            hotPort_ = -1;
            for (int i = doc_.Objects.Count() - 1; i >= 0; --i) {
                TGraphObject* obj = doc_.Objects.Items(i);
                if (obj->IsLink()) continue;
                auto* node = static_cast<TGraphNode*>(obj);
                const std::vector<TNode>& ports = linkSource_ ? node->Inlets : node->Outlets;
                for (size_t k = 0; k < ports.size(); ++k) {
                    if (std::abs(s.X - ports[k].X) < g / 2 && std::abs(s.Y - ports[k].Y) < g / 2) {
                        if (!ports[k].Link) {
                            hotNode_ = node;
                            hotPort_ = static_cast<int>(k);
                        }
                        break;
                    }
                }
            }
            RefreshView();
        } else if (!(buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
            TGraphObject* obj = nullptr;
            hitCode_ = FindObjectAt(p, &obj);
            hitObject_ = obj;
            HoverCursor();
        }
    });
}

void TGraphCanvas::LinkPendingPorts() {
    TGraphLink* link =
        plenarium::LinkPorts(doc_, linkSource_, sourcePort_, hotNode_, hotPort_, wayPoints_);
    if (link) DoObjectInsert(link);
    wayPoints_.clear();
    linkSource_ = nullptr;
    RefreshView();
}

void TGraphCanvas::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client) {
    bool popup = false;
    Guarded([&] {
        TPoint p = ClientToGraph(client);
        const int g = doc_.GridSize;
        if (button == Qt::MiddleButton) middleDown_ = false;
        if (button == Qt::RightButton || button == Qt::MiddleButton) {
            wayPoints_.clear();
            linkSource_ = nullptr;
            doc_.RefreshPending = true;
            SetCommandMode(cmEdit);
            SetCursor(CanvasCursor::Default);
            popup = button == Qt::RightButton;
            return;
        }
        if (button != Qt::LeftButton) return;
        const bool shift = mods & Qt::ShiftModifier;
        switch (commandMode_) {
            case cmEdit: {
                bool far = std::abs(p.X - mouseDownPoint_.X) >= g ||
                           std::abs(p.Y - mouseDownPoint_.Y) >= g;
                if (dragState_ == dsRubberBand) {
                    if (mods & Qt::AltModifier)
                        ZoomToRect(rubberRect_);
                    else
                        SelectObjectsInRect(rubberRect_, shift);
                } else if (dragState_ == dsMove || dragState_ == dsSegment) {
                    if (far || dragMoved_ != TPoint{}) {
                        dragMoved_ = {};
                        DoGraphChange();
                    }
                    if (dragState_ == dsMove && hitCode_ == htNode)
                        SetCursor(CanvasCursor::FlatHand);
                }
                SetDragState(dsNone);
                break;
            }
            case cmInsertNode: {
                TGraphNode* node = InsertNodeAt(SnapToGrid(p));
                if (node) DoObjectInsert(node);
                SetCommandMode(cmEdit);
                if (shift) SetCommandMode(cmInsertNode);
                break;
            }
            case cmLink:
                SetCursor(CanvasCursor::Pen);
                if (hotNode_ && linkSource_) {
                    const TNode& inlet = hotNode_->Inlets[static_cast<size_t>(hotPort_)];
                    wayPoints_.push_back({inlet.X, inlet.Y});
                    LinkPendingPorts();
                    SetCommandMode(cmEdit);
                    SetCursor(CanvasCursor::Default);
                } else if (hotNode_) {
                    linkSource_ = hotNode_;
                    sourcePort_ = hotPort_;
                    const TNode& outlet = linkSource_->Outlets[static_cast<size_t>(sourcePort_)];
                    wayPoints_.assign(1, {outlet.X, outlet.Y});
                    lastPoint_ = {outlet.X, outlet.Y};
                    // The hot port was an outlet: inlets are probed at the next move.
                    hotNode_ = nullptr;
                    hotPort_ = -1;
                } else if (linkSource_) {
                    // the outlet and at most nine way points; a click on the
                    // last one adds none
                    TPoint s = KeptInside(SnapToGrid(p));
                    if (wayPoints_.size() < static_cast<size_t>(kMaxLinkPoints - 1) &&
                        (wayPoints_.empty() || s != wayPoints_.back())) {
                        wayPoints_.push_back(s);
                        lastPoint_ = s;
                    }
                }
                break;
            default:
                break;
        }
    });
    if (popup) ContextPopup(client);
}

void TGraphCanvas::DoubleClick(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint client) {
    if (button == Qt::LeftButton) {
        if (!doc_.Selection.Empty())
            DoObjectDblClick(doc_.Selection.First());
        else if (OnDblClick)
            OnDblClick();
    }
    MouseDown(button, mods, client, true);
}

void TGraphCanvas::ContextPopup(QPoint client) {
    if (commandMode_ == cmLink) return;
    bool handled = false;
    QPoint global = viewport()->mapToGlobal(client);
    if (!doc_.Selection.Empty()) {
        if (OnObjectContextPopup) OnObjectContextPopup(doc_.Selection.First(), client, handled);
        if (!handled && ObjectPopupMenu) {
            ObjectPopupMenu->popup(global);
            handled = true;
        }
    }
    if (!handled && DesignPopupMenu) DesignPopupMenu->popup(global);
}

bool TGraphCanvas::KeyDown(int key, Qt::KeyboardModifiers mods) {
    if (!DefaultKeyMap) return false;
    bool used = false;
    Guarded([&] {
        const bool keypad = mods & Qt::KeypadModifier;
        const bool ctrl = mods & Qt::ControlModifier;
        if (keypad && key == Qt::Key_Plus) {
            SetZoom(zoom_ + ZoomStep);
            used = true;
            return;
        }
        if (keypad && key == Qt::Key_Minus) {
            SetZoom(ZoomStep < zoom_ ? zoom_ - ZoomStep : zoomMin_);
            used = true;
            return;
        }
        if (commandMode_ == cmViewOnly) return;
        const int g = doc_.GridSize;
        int dx = 0, dy = 0;
        switch (key) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                SelectNextObject(key == Qt::Key_Backtab || (mods & Qt::ShiftModifier), ctrl);
                used = true;
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (!doc_.Selection.Empty()) DoObjectDblClick(doc_.Selection.First());
                used = true;
                return;
            case Qt::Key_Escape:
                SetDragState(dsNone);
                SetCommandMode(cmEdit);
                wayPoints_.clear();
                SetCursor(CanvasCursor::Default);
                doc_.ClearSelection();
                used = true;
                return;
            case Qt::Key_Left:
                dx = -g;
                break;
            case Qt::Key_Up:
                dy = -g;
                break;
            case Qt::Key_Right:
                dx = g;
                break;
            case Qt::Key_Down:
                dy = g;
                break;
            case Qt::Key_A:
            case Qt::Key_1:
                if (ctrl && (key == Qt::Key_A || keypad)) {
                    for (TGraphObject* obj : doc_.Objects) obj->SetSelected(true);
                    doc_.RefreshPending = true;
                    used = true;
                }
                return;
            default:
                return;  // Space, Delete, S, Y, Z, F4, ... go on to the parent
        }
        used = true;
        if (doc_.Selection.Empty()) return;
        if (doc_.FreezeTopLeft) {
            // The whole selection stops at the origin: a node held there
            // while its link moved on would leave the link off its ports.
            TPoint corner = MovingTopLeft();
            dx = std::max(dx, -corner.X);
            dy = std::max(dy, -corner.Y);
            if (dx == 0 && dy == 0) return;
        }
        int right, bottom;
        MoveSelection(dx, dy, right, bottom);
        doc_.RefreshPending = true;
        doc_.Modified = true;
        DoGraphChange();
    });
    return used;
}

// ---- Qt event handlers ----

void TGraphCanvas::mousePressEvent(QMouseEvent* event) {
    MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TGraphCanvas::mouseMoveEvent(QMouseEvent* event) {
    MouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TGraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    MouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TGraphCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    DoubleClick(event->button(), event->modifiers(), event->position().toPoint());
}

void TGraphCanvas::keyPressEvent(QKeyEvent* event) {
    if (KeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        event->ignore();
}

void TGraphCanvas::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse request is answered at the right-button release.
    if (event->reason() != QContextMenuEvent::Mouse) ContextPopup(event->pos());
    event->accept();
}

bool TGraphCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

bool TGraphCanvas::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave && QWidget::mouseGrabber() != viewport() &&
        commandMode_ != cmLink)
        SetCursor(CanvasCursor::Default);
    return QAbstractScrollArea::viewportEvent(event);
}

void TGraphCanvas::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (hideSelection_) InvalidateView();
}

void TGraphCanvas::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (hideSelection_) InvalidateView();
}

bool TGraphCanvas::focusNextPrevChild(bool next) {
    // Tab selects the next object while the canvas's keys are on.
    if (DefaultKeyMap && commandMode_ != cmViewOnly) return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

}  // namespace plenarium
