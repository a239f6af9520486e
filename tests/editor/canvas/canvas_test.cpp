// The canvas widget, offscreen: zoom and scrolling, painting, modes and
// gestures driven by real Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "editor/canvas/graph_canvas.h"
#include "editor/canvas/painters.h"
#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "platform/ui/dialogs.h"

using namespace plenarium;

namespace {

constexpr const char* kZone = "TControlledZoneEquipConfiguration";

class Canvas : public ::testing::Test {
protected:
    Canvas() {
        canvas = std::make_unique<TGraphCanvas>(doc);
        canvas->resize(640, 480);
        canvas->show();
        canvas->OnObjectInsert = [this](TGraphObject* o) { inserted.push_back(o); };
        canvas->OnCommandModeChange = [this] { ++modeChanges; };
        canvas->OnGraphChange = [this] { ++graphChanges; };
        canvas->OnObjectSelect = [this](TGraphObject*) { ++selectEvents; };
    }

    QWidget* view() { return canvas->viewport(); }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
        QMouseEvent e(type, QPointF(at), QPointF(view()->mapToGlobal(at)), button, buttons, mods);
        QCoreApplication::sendEvent(view(), &e);
    }
    void Press(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, at, b, b, mods);
    }
    void Release(QPoint at, Qt::KeyboardModifiers mods = {}, Qt::MouseButton b = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, at, b, Qt::NoButton, mods);
    }
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
        Mouse(QEvent::MouseMove, at, Qt::NoButton, buttons, {});
    }
    void Click(QPoint at, Qt::KeyboardModifiers mods = {}) {
        Move(at);
        Press(at, mods);
        Release(at, mods);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
        Press(from, mods);
        Move(to, Qt::LeftButton);
        Release(to, mods);
    }
    void Wheel(int delta) {
        QPoint at(100, 100);
        QWheelEvent e(QPointF(at), QPointF(view()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view(), &e);
    }
    void Key(int key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(canvas.get(), Qt::Key(key), mods);
    }

    TGraphNode* Zone(int left, int top) {
        TGraphNode* n = InsertNodeAt(doc, {left, top}, kZone);
        n->SetSelected(false);
        return n;
    }
    QImage Grab() { return view()->grab().toImage(); }
    // Two zones joined by a link with a vertical segment at x 208 between
    // horizontal ones at y 160 and y 80; the link alone selected.
    TGraphLink* SelectedBentLink() {
        TGraphNode* a = Zone(64, 64);
        TGraphNode* b = Zone(320, 64);
        TGraphLink* link =
            LinkPorts(doc, b, 0, a, 0, {{304, 96}, {304, 160}, {208, 160}, {208, 80}, {144, 80}});
        doc.ClearSelection();
        if (link) link->SetSelected(true);
        return link;
    }

    platform::ui::ScopedScriptedDialogs dialogs;
    TGraphDocument doc;
    std::unique_ptr<TGraphCanvas> canvas;
    std::vector<TGraphObject*> inserted;
    int modeChanges = 0;
    int graphChanges = 0;
    int selectEvents = 0;
};

QColor Pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

}  // namespace

TEST_F(Canvas, ZoomIsClampedTo10To400) {
    canvas->SetZoomMax(1000);
    EXPECT_EQ(canvas->ZoomMax(), 400);
    canvas->SetZoom(1000);
    EXPECT_EQ(canvas->Zoom(), 400);
    canvas->SetZoom(3);
    EXPECT_EQ(canvas->Zoom(), 10);
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(canvas->Zoom(), 20);
    canvas->ZoomStep = 30;
    Key(Qt::Key_Minus, Qt::KeypadModifier);  // a step not below the zoom goes to ZoomMin
    EXPECT_EQ(canvas->Zoom(), 10);
}

TEST_F(Canvas, ScrollRangesFollowTheDiagramAndTheZoom) {
    // an empty diagram: 32 pixels of range, a 32 x 32 picture
    EXPECT_EQ(canvas->HorzRange(), 32);
    EXPECT_EQ(canvas->VertRange(), 32);
    EXPECT_EQ(canvas->PictureSize(), QSize(32, 32));
    QTemporaryDir dir;
    QString svg = dir.filePath("empty.svg");
    ASSERT_TRUE(canvas->SaveAsSvg(svg));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("viewBox=\"0 0 32 32\""));

    TGraphNode* far = Zone(1600, 1200);
    canvas->RefreshView();
    EXPECT_EQ(canvas->HorzRange(), 1600 + 64 + 32);
    EXPECT_EQ(canvas->VertRange(), 1200 + 64 + 32);
    canvas->SetHorzPosition(300);
    canvas->SetZoom(200);
    EXPECT_EQ(canvas->HorzRange(), 2 * (1600 + 64 + 32));
    EXPECT_EQ(canvas->HorzPosition(), 300);  // positions stay
    EXPECT_EQ(canvas->VisibleRect().Left, 150);
    EXPECT_EQ(canvas->ClientToGraph(QPoint(10, 0)).X, 155);

    // the picture covers the padded bounds of the drawing
    EXPECT_EQ(canvas->GetGraphBounds(false), (TRect{far->Left - 1 - 32, far->Top - 1 - 32,
                                                    far->Left + 65 + 32, far->Top + 65 + 32}));
}

TEST_F(Canvas, WheelScrollsInNotchesEvenPastTheRange) {
    Wheel(-240);  // one message of two notches
    EXPECT_EQ(canvas->VertPosition(), 240);
    canvas->SetVertPosition(0);
    Wheel(-60);
    EXPECT_EQ(canvas->VertPosition(), 0);
    Wheel(-60);
    EXPECT_EQ(canvas->VertPosition(), 120);
    Wheel(120);
    EXPECT_EQ(canvas->VertPosition(), 0);
    Wheel(120);  // never above the top
    EXPECT_EQ(canvas->VertPosition(), 0);
    Wheel(-120);
    canvas->resize(600, 400);  // the next update clamps back into the range
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->VertPosition(), 0);
}

// The window's own bars: a page is the client size, the thumb scrolls the
// diagram when released, and the wheel over a bar steps 120 pixels
// vertically as it does over the diagram.
TEST_F(Canvas, ScrollBarsPageByTheClientAndWheelAsTheDiagram) {
    Zone(2000, 2000);
    canvas->RefreshView();
    QScrollBar* h = canvas->horizontalScrollBar();
    QScrollBar* v = canvas->verticalScrollBar();
    EXPECT_EQ(h->pageStep(), view()->width());
    EXPECT_EQ(v->pageStep(), view()->height());
    EXPECT_FALSE(h->hasTracking());
    EXPECT_FALSE(v->hasTracking());
    for (QScrollBar* bar : {h, v}) {
        SCOPED_TRACE(bar == h ? "horizontal" : "vertical");
        canvas->SetVertPosition(0);
        canvas->SetHorzPosition(0);
        QPoint at(bar->width() / 2, bar->height() / 2);
        QWheelEvent e(QPointF(at), QPointF(bar->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &e);
        EXPECT_EQ(canvas->VertPosition(), 120);
        EXPECT_EQ(canvas->HorzPosition(), 0);
    }
}

TEST_F(Canvas, ClearGraphIsSilent) {
    Zone(0, 0)->SetSelected(true);
    Zone(160, 0)->SetSelected(true);
    canvas->SetCommandMode(cmLink);
    selectEvents = modeChanges = 0;
    canvas->ClearGraph();
    EXPECT_EQ(selectEvents, 0);
    EXPECT_EQ(modeChanges, 0);
    EXPECT_TRUE(doc.Objects.Empty());
    EXPECT_TRUE(doc.Selection.Empty());
    EXPECT_EQ(canvas->CommandMode(), cmEdit);
}

TEST_F(Canvas, PaintsBackgroundGridBodyAndPortColours) {
    Zone(160, 96);
    canvas->RefreshView();
    QImage img = Grab();
    EXPECT_EQ(Pixel(img, 8, 8), QColor(251, 251, 236));      // background
    EXPECT_EQ(Pixel(img, 16, 8), QColor(200, 200, 200));     // grid line x = G
    EXPECT_EQ(Pixel(img, 8, 32), QColor(200, 200, 200));     // grid line y = 2G
    EXPECT_EQ(Pixel(img, 164, 100), QColor(255, 255, 128));  // zone body
    EXPECT_EQ(Pixel(img, 146, 128), QColor(128, 0, 128));    // outlet stub, left
    EXPECT_EQ(Pixel(img, 238, 112), QColor(128, 0, 128));    // inlet stub, right

    // zoomed: everything scales
    canvas->SetZoom(200);
    img = Grab();
    EXPECT_EQ(Pixel(img, 32, 8), QColor(200, 200, 200));  // grid at 2 x G, 2 pixels wide
    EXPECT_EQ(Pixel(img, 20, 8), QColor(251, 251, 236));
    EXPECT_EQ(Pixel(img, 2 * 164, 2 * 100), QColor(255, 255, 128));

    // no grid
    canvas->SetZoom(100);
    canvas->SetShowGrid(false);
    img = Grab();
    EXPECT_EQ(Pixel(img, 16, 8), QColor(251, 251, 236));
}

TEST_F(Canvas, CaptionsStandAboveThePortStubsOnTopOfANode) {
    // A water coil takes its water at the top: the caption clears the
    // stub's end; a zone, with no port on top, keeps it 5 pixels above.
    TGraphNode* coil = InsertNodeAt(doc, {160, 160}, "TCoil_Water_Cooling");
    TGraphNode* zone = Zone(320, 160);
    int top = coil->Top;
    for (const TNode& p : coil->Inlets) top = std::min(top, p.Y);
    ASSERT_LT(top, coil->Top);
    EXPECT_EQ(CaptionRect(*coil).bottom() + 1, top - 5);
    EXPECT_EQ(CaptionRect(*zone).bottom() + 1, zone->Top - 5);
}

TEST_F(Canvas, InsertModeReturnsToEditUnlessShiftIsHeld) {
    canvas->InsertClass = kZone;
    canvas->SetCommandMode(cmInsertNode);
    modeChanges = 0;
    Click(QPoint(100, 70));  // snapped to the nearest grid point
    ASSERT_EQ(doc.Objects.Count(), 1);
    auto* node = static_cast<TGraphNode*>(doc.Objects.Items(0));
    EXPECT_EQ(node->Left, 96);
    EXPECT_EQ(node->Top, 64);
    EXPECT_EQ(inserted, (std::vector<TGraphObject*>{node, node}));  // fired twice
    EXPECT_EQ(canvas->CommandMode(), cmEdit);
    EXPECT_EQ(modeChanges, 1);

    canvas->SetCommandMode(cmInsertNode);
    modeChanges = 0;
    Click(QPoint(300, 200), Qt::ShiftModifier);
    EXPECT_EQ(doc.Objects.Count(), 2);
    EXPECT_EQ(canvas->CommandMode(), cmInsertNode);
    EXPECT_EQ(canvas->InsertClass, kZone);
    EXPECT_EQ(modeChanges, 2);
}

TEST_F(Canvas, DoubleClickInInsertModeInsertsThenOpensTheNewNode) {
    std::vector<TGraphObject*> opened;
    canvas->OnObjectDblClick = [&](TGraphObject* o) { opened.push_back(o); };
    canvas->InsertClass = kZone;
    canvas->SetCommandMode(cmInsertNode);
    // Qt delivers the second press of a double-click as the double-click event
    Click(QPoint(64, 64));
    Mouse(QEvent::MouseButtonDblClick, QPoint(64, 64), Qt::LeftButton, Qt::LeftButton, {});
    Release(QPoint(64, 64));
    ASSERT_EQ(doc.Objects.Count(), 1);
    EXPECT_EQ(opened, std::vector<TGraphObject*>{doc.Objects.Items(0)});
    EXPECT_EQ(canvas->CommandMode(), cmEdit);
}

TEST_F(Canvas, LinkGestureWithAtMostNineWayPoints) {
    TGraphNode* a = Zone(320, 0);  // return-air outlet at (304, 32)
    TGraphNode* b = Zone(0, 160);  // supply inlets at (80, 176), (80, 192), (80, 208)
    canvas->SetCommandMode(cmLink);
    // before a start only outlets are hot: a free inlet does nothing
    Click(QPoint(80, 176));
    EXPECT_EQ(canvas->LinkSource(), nullptr);
    EXPECT_EQ(canvas->CurrentCursor(), CanvasCursor::Pen);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the canvas's own cursor only

    Click(QPoint(305, 30));  // near enough to snap onto the outlet
    ASSERT_EQ(canvas->LinkSource(), a);
    for (int k = 0; k < 10; ++k) Click(QPoint(400 + 16 * k, 300));
    EXPECT_EQ(canvas->WayPoints().size(), 10u);  // the outlet and nine way points
    Click(QPoint(80, 192));
    ASSERT_EQ(doc.Objects.Count(), 3);
    auto* link = static_cast<TGraphLink*>(doc.Objects.Items(2));
    ASSERT_TRUE(link->IsLink());
    EXPECT_EQ(link->Points.size(), 11u);
    EXPECT_EQ(link->Points.front(), (TPoint{304, 32}));
    EXPECT_EQ(link->Points[9], (TPoint{528, 304}));  // the ninth way point, snapped
    EXPECT_EQ(link->Points.back(), (TPoint{80, 192}));
    EXPECT_EQ(link->ToPort, 1);
    EXPECT_TRUE(link->Selected);
    EXPECT_EQ(canvas->CommandMode(), cmEdit);
    EXPECT_EQ(canvas->CurrentCursor(), CanvasCursor::Default);
    EXPECT_EQ(b->Data()->GetProp("ZoneAirInletNodes"), "ZoneGroup1_ZoneReturnAirNodeName");
    EXPECT_EQ(std::count(inserted.begin(), inserted.end(), link), 2);

    // a right click drops a started link
    canvas->SetCommandMode(cmLink);
    Click(QPoint(304, 32));  // the outlet is taken now: empty canvas
    EXPECT_EQ(canvas->LinkSource(), nullptr);
    Press(QPoint(10, 10), {}, Qt::RightButton);
    Release(QPoint(10, 10), {}, Qt::RightButton);
    EXPECT_EQ(canvas->CommandMode(), cmEdit);
    EXPECT_TRUE(canvas->WayPoints().empty());
}

TEST_F(Canvas, ANodeUnderADiagonalLinkIsPickedWhereItsBodyIs) {
    TGraphNode* a = Zone(320, 0);   // return-air outlet at (304, 32)
    TGraphNode* b = Zone(0, 160);   // supply inlet at (80, 192)
    TGraphNode* c = Zone(160, 80);  // inside the link's rectangle
    canvas->SetCommandMode(cmLink);
    Click(QPoint(304, 32));
    Click(QPoint(80, 192));  // a straight, diagonal link drawn over c
    ASSERT_EQ(doc.Objects.Count(), 4);
    auto* link = static_cast<TGraphLink*>(doc.Objects.Items(3));
    ASSERT_TRUE(link->IsLink());
    ASSERT_EQ(link->Points.size(), 2u);
    doc.ClearSelection();

    const QPoint body(c->Left + c->Width / 2, c->Top + c->Height / 2);
    Click(body);
    EXPECT_TRUE(c->Selected);
    EXPECT_FALSE(link->Selected);
    EXPECT_EQ(canvas->HitObject(), c);
    // Where only the link's rectangle is, the link is picked.
    Click(QPoint(100, 60));
    EXPECT_TRUE(link->Selected);
    EXPECT_FALSE(c->Selected);
    EXPECT_FALSE(a->Selected || b->Selected);
}

TEST_F(Canvas, RubberBandTogglesAndAPlainClickClears) {
    TGraphNode* a = Zone(64, 64);
    TGraphNode* b = Zone(224, 64);
    a->SetSelected(true);
    Drag(QPoint(20, 20), QPoint(400, 200));
    EXPECT_TRUE(a->Selected);
    EXPECT_TRUE(b->Selected);

    b->SetSelected(false);
    Drag(QPoint(20, 20), QPoint(400, 200), Qt::ShiftModifier);  // keeps, then toggles
    EXPECT_FALSE(a->Selected);
    EXPECT_TRUE(b->Selected);

    Click(QPoint(500, 400), Qt::ShiftModifier);
    EXPECT_TRUE(b->Selected);
    Click(QPoint(500, 400));
    EXPECT_TRUE(doc.Selection.Empty());
}

// A rubber band over one segment selects its link, whichever way the
// segment runs from its first point to its second.
TEST_F(Canvas, RubberBandSelectsALinkBySegmentsRunningAnyWay) {
    TGraphNode* a = Zone(320, 0);    // return-air outlet at (304, 32)
    TGraphNode* b = Zone(0, 160);    // supply inlets at (80, 176), (80, 192), (80, 208)
    TGraphNode* c = Zone(640, 320);  // return-air outlet at (624, 352)
    TGraphNode* d = Zone(480, 480);  // return-air outlet at (464, 512)
    TGraphLink* down =
        LinkPorts(doc, a, 0, b, 0, {{304, 32}, {304, 96}, {192, 96}, {192, 176}, {80, 176}});
    TGraphLink* up = LinkPorts(doc, c, 0, b, 1, {{624, 352}, {624, 272}, {80, 272}, {80, 192}});
    TGraphLink* diagonal = LinkPorts(doc, d, 0, b, 2, {{464, 512}, {80, 208}});
    ASSERT_TRUE(down && up && diagonal);
    canvas->resize(800, 700);
    struct Case {
        const char* segment;
        QPoint from, to;
        TGraphLink* link;
    };
    // Each band starts off every link (a press there would pick one).
    const Case cases[] = {
        {"leftwards", {240, 60}, {256, 120}, down},
        {"upwards", {610, 290}, {630, 310}, up},
        {"leftwards and upwards", {30, 480}, {100, 500}, diagonal},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.segment);
        doc.ClearSelection();
        Drag(k.from, k.to);
        EXPECT_EQ(canvas->HitObject(), nullptr);
        EXPECT_TRUE(k.link->Selected);
        EXPECT_EQ(doc.Selection.Count(), 1);
    }
}

TEST_F(Canvas, DragMovesByWholeGridUnits) {
    TGraphNode* n = Zone(64, 64);
    doc.Modified = false;
    Drag(QPoint(70, 70), QPoint(79, 75));  // under G: nothing
    EXPECT_EQ(n->Left, 64);
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(graphChanges, 0);
    EXPECT_EQ(canvas->CurrentCursor(), CanvasCursor::FlatHand);

    Press(QPoint(70, 70));
    EXPECT_EQ(canvas->CurrentCursor(), CanvasCursor::GrabHand);
    EXPECT_TRUE(n->Dragging);
    Move(QPoint(110, 90), Qt::LeftButton);
    Release(QPoint(110, 90));
    EXPECT_EQ(n->Left, 96);  // snapped down: 64 -> 96, 80 -> 96 vertically less than G
    EXPECT_EQ(n->Top, 80);
    EXPECT_FALSE(n->Dragging);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(graphChanges, 1);

    // FreezeTopLeft: the padded bounds stop at x = 0
    Drag(QPoint(100, 100), QPoint(0, 100));
    EXPECT_EQ(n->Left, 33);  // bounds 32 + 1 left of it
}

// A node or a segment that moved reports the change (Undo takes it from
// there) whatever the release point: one grid unit left or up is taken by a
// release that lies less than a unit from the press, and Esc ends a drag
// with no release at all. Dragged back to where it was, nothing changed.
TEST_F(Canvas, EveryDragThatMovedSomethingReportsTheChange) {
    struct Case {
        const char* what;
        bool segment;
        QPoint press, to;
        bool escape;
        bool back;  // dragged back to the press point before the release
        int changes;
    };
    const Case cases[] = {
        {"node one unit left", false, {70, 70}, {63, 70}, false, false, 1},
        {"node one unit up", false, {70, 70}, {70, 63}, false, false, 1},
        {"node moved, then Esc", false, {70, 70}, {110, 70}, true, false, 1},
        {"node out and back", false, {70, 70}, {110, 70}, false, true, 0},
        {"segment one unit left", true, {209, 120}, {200, 120}, false, false, 1},
        {"segment moved, then Esc", true, {209, 120}, {250, 120}, true, false, 1},
    };
    for (const Case& c : cases) {
        canvas->ClearGraph();
        TGraphNode* n = nullptr;
        TGraphLink* link = nullptr;
        if (c.segment) {
            link = SelectedBentLink();
            ASSERT_NE(link, nullptr) << c.what;
            Move(c.press);
        } else {
            n = Zone(64, 64);
        }
        graphChanges = 0;
        Press(c.press);
        Move(c.to, Qt::LeftButton);
        if (c.back) Move(c.press, Qt::LeftButton);
        if (c.escape) Key(Qt::Key_Escape);
        Release(c.back ? c.press : c.to);
        const bool moved = c.segment ? link->Points[2].X != 208 : n->Left != 64 || n->Top != 64;
        EXPECT_EQ(moved, c.changes == 1) << c.what;
        EXPECT_EQ(graphChanges, c.changes) << c.what;
    }
}

TEST_F(Canvas, ArrowKeysMoveTheSelectionAndSetModified) {
    TGraphNode* a = Zone(64, 64);
    TGraphNode* b = Zone(320, 64);
    TGraphLink* link = LinkPorts(doc, b, 0, a, 0, {{304, 96}, {304, 160}, {144, 160}, {144, 80}});
    ASSERT_NE(link, nullptr);
    doc.Modified = false;
    a->SetSelected(true);
    b->SetSelected(true);
    link->SetSelected(true);
    Key(Qt::Key_Right);
    EXPECT_EQ(a->Left, 80);
    EXPECT_EQ(b->Left, 336);
    EXPECT_EQ(link->Points[1], (TPoint{320, 160}));  // way points move with both ends
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(graphChanges, 1);

    link->SetSelected(false);  // only its end bends follow now
    Key(Qt::Key_Down);
    EXPECT_EQ(link->Points[1], (TPoint{320, 160}));
    EXPECT_EQ(link->Points[0], (TPoint{320, 112}));
    EXPECT_EQ(a->Top, 80);
}

// Ctrl+A and an arrow key towards the origin: what is held at 0 holds the
// whole selection, so every link stays on its ports (and is found there
// again when the project is reopened).
TEST_F(Canvas, ArrowKeysStopTheSelectionAtTheOriginWithItsLinks) {
    struct Case {
        const char* what;
        int key;
        TPoint at;     // the downstream node
        TPoint moved;  // how far everything moves
    };
    const Case cases[] = {
        {"left edge", Qt::Key_Left, {0, 64}, {0, 0}},
        {"top edge", Qt::Key_Up, {64, 0}, {0, 0}},
        {"off the grid", Qt::Key_Left, {8, 64}, {-8, 0}},
        {"room enough", Qt::Key_Up, {64, 64}, {0, -16}},
    };
    for (const Case& c : cases) {
        canvas->ClearGraph();
        TGraphNode* a = Zone(c.at.X, c.at.Y);
        TGraphNode* b = Zone(320, 96);
        TGraphLink* link = LinkPorts(doc, b, 0, a, 0, {});
        ASSERT_NE(link, nullptr) << c.what;
        Key(Qt::Key_A, Qt::ControlModifier);
        doc.Modified = false;
        graphChanges = 0;
        Key(c.key);
        EXPECT_EQ(a->Left, c.at.X + c.moved.X) << c.what;
        EXPECT_EQ(a->Top, c.at.Y + c.moved.Y) << c.what;
        EXPECT_EQ(b->Left, 320 + c.moved.X) << c.what;
        EXPECT_EQ(b->Top, 96 + c.moved.Y) << c.what;
        EXPECT_EQ(link->Points.front(), (TPoint{b->Outlets[0].X, b->Outlets[0].Y})) << c.what;
        EXPECT_EQ(link->Points.back(), (TPoint{a->Inlets[0].X, a->Inlets[0].Y})) << c.what;
        const bool moved = c.moved.X != 0 || c.moved.Y != 0;
        EXPECT_EQ(doc.Modified, moved) << c.what;
        EXPECT_EQ(graphChanges, moved ? 1 : 0) << c.what;
    }
}

TEST_F(Canvas, TabAndCtrlASelect) {
    TGraphNode* a = Zone(64, 64);
    TGraphNode* b = Zone(320, 64);
    TGraphLink* link = LinkPorts(doc, b, 0, a, 0, {});
    doc.ClearSelection();
    Key(Qt::Key_Tab);
    EXPECT_EQ(doc.Selection.First(), a);
    Key(Qt::Key_Tab);
    EXPECT_EQ(doc.Selection.First(), b);
    doc.ClearSelection();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(doc.Selection.First(), b);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(doc.Selection.First(), link);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(doc.Selection.Count(), 3);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(doc.Selection.Empty());
    // keys of the main window are not the canvas's
    EXPECT_FALSE(canvas->KeyDown(Qt::Key_Space, {}));
    EXPECT_FALSE(canvas->KeyDown(Qt::Key_Delete, {}));
    EXPECT_FALSE(canvas->KeyDown(Qt::Key_S, Qt::ControlModifier));
}

TEST_F(Canvas, SegmentDragMovesAVerticalSegmentSideways) {
    TGraphLink* link = SelectedBentLink();
    ASSERT_NE(link, nullptr);
    Move(QPoint(210, 120));
    EXPECT_EQ(canvas->CurrentCursor(), CanvasCursor::SizeHor);
    Press(QPoint(210, 120));
    EXPECT_EQ(canvas->DragState(), dsSegment);
    Move(QPoint(250, 120), Qt::LeftButton);
    Release(QPoint(250, 120));
    EXPECT_EQ(link->Points[2], (TPoint{256, 160}));
    EXPECT_EQ(link->Points[3], (TPoint{256, 80}));
    EXPECT_EQ(link->Points[1], (TPoint{304, 160}));  // the neighbours stretch
    EXPECT_EQ(link->Points[4], (TPoint{144, 80}));
    EXPECT_EQ(graphChanges, 1);
    EXPECT_TRUE(doc.Modified);
}

// The mouse held down and dragged past the window's left or top edge gives
// points left of or above the origin: a segment or a way point taken there
// would lie where the window never scrolls (and the reader moves it on
// reopening). They stop at the origin, as nodes do.
TEST_F(Canvas, SegmentsAndWayPointsStopAtTheOrigin) {
    TGraphLink* link = SelectedBentLink();
    ASSERT_NE(link, nullptr);
    Move(QPoint(210, 120));  // the vertical segment, out to the left
    Press(QPoint(210, 120));
    Move(QPoint(-100, 120), Qt::LeftButton);
    Release(QPoint(-100, 120));
    EXPECT_EQ(link->Points[2], (TPoint{0, 160}));
    EXPECT_EQ(link->Points[3], (TPoint{0, 80}));
    Move(QPoint(250, 160));  // the horizontal one, out at the top
    Press(QPoint(250, 160));
    Move(QPoint(250, -200), Qt::LeftButton);
    Release(QPoint(250, -200));
    EXPECT_EQ(link->Points[1], (TPoint{304, 0}));
    EXPECT_EQ(link->Points[2], (TPoint{0, 0}));

    // a way point clicked with the release outside the window
    TGraphNode* c = Zone(320, 320);
    canvas->SetCommandMode(cmLink);
    Click(QPoint(c->Outlets[0].X, c->Outlets[0].Y));
    ASSERT_EQ(canvas->LinkSource(), c);
    Move(QPoint(100, 300));
    Press(QPoint(100, 300));
    Release(QPoint(-50, -70));
    ASSERT_EQ(canvas->WayPoints().size(), 2u);
    EXPECT_EQ(canvas->WayPoints()[1], (TPoint{0, 0}));
}

// The outlet that starts a link is no inlet: a second click there with no
// move between (a double-click) neither reads an inlet of that index (a
// splitter's second outlet has none) nor ends the link on its own node.
TEST_F(Canvas, ASecondClickOnTheStartingOutletKeepsTheLinkGoing) {
    TGraphNode* splitter = InsertNodeAt(doc, {320, 320}, "TMySplitter");
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->InNum(), 1);
    ASSERT_EQ(splitter->OutNum(), 2);
    canvas->SetCommandMode(cmLink);
    const QPoint outlet(splitter->Outlets[1].X, splitter->Outlets[1].Y);
    Click(outlet);
    ASSERT_EQ(canvas->LinkSource(), splitter);
    EXPECT_EQ(canvas->HotNode(), nullptr);
    Press(outlet);
    Release(outlet);
    EXPECT_EQ(canvas->CommandMode(), cmLink);
    EXPECT_EQ(canvas->LinkSource(), splitter);
    EXPECT_EQ(canvas->WayPoints(), (std::vector<TPoint>{{outlet.x(), outlet.y()}}));
    EXPECT_EQ(doc.Objects.Count(), 1);
}

TEST_F(Canvas, ContextMenuOnlyForASelectionAndNotInLinkMode) {
    std::vector<TGraphObject*> asked;
    canvas->OnObjectContextPopup = [&](TGraphObject* o, QPoint, bool& handled) {
        asked.push_back(o);
        handled = true;
    };
    TGraphNode* a = Zone(64, 64);
    canvas->ContextPopup(QPoint(10, 10));
    EXPECT_TRUE(asked.empty());
    a->SetSelected(true);
    canvas->SetCommandMode(cmLink);
    canvas->ContextPopup(QPoint(10, 10));
    EXPECT_TRUE(asked.empty());
    // a right click ends link mode first, then the menu is asked for
    Press(QPoint(70, 70), {}, Qt::RightButton);
    Release(QPoint(70, 70), {}, Qt::RightButton);
    EXPECT_EQ(asked, std::vector<TGraphObject*>{a});
}

TEST_F(Canvas, InsertingAClassWithoutTableShowsTheErrorAndStaysUsable) {
    canvas->InsertClass = "TNoSuchClass";
    canvas->SetCommandMode(cmInsertNode);
    Click(QPoint(64, 64));
    EXPECT_TRUE(doc.Objects.Empty());
    ASSERT_EQ(dialogs.dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.shown[0].text, "Class TNoSuchClass not found");
}

TEST_F(Canvas, EveryNodeClassHasAPainterAndTheDrawingPrints) {
    for (const NodeClassInfo& info : NodeCatalog().All())
        EXPECT_NE(Painters().Find(info.Spec().shape), nullptr) << info.Name();

    Zone(64, 64);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("diagram.pdf"));
    ASSERT_TRUE(canvas->Print(printer));
    EXPECT_GT(QFile(dir.filePath("diagram.pdf")).size(), 0);

    // Fitted into a wide target the picture keeps its aspect ratio, centred.
    QImage img(400, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    canvas->DrawToCanvas(p, img.rect());
    p.end();
    int minX = 400, maxX = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            if (img.pixelColor(x, y) != QColor(Qt::white))
                minX = std::min(minX, x), maxX = std::max(maxX, x);
    ASSERT_GE(maxX, 0);
    EXPECT_NEAR((minX + maxX) / 2.0, 200, 6);
    EXPECT_LT(maxX - minX, 150);
}
