// Drawn objects: hit tests, link geometry, mirroring, moves, deletion.
#include "editor/core/graph_objects.h"

#include <gtest/gtest.h>

#include "editor/core/linking.h"
#include "editor/core/node_factory.h"
#include "node_rows.h"
#include "platform/ui/dialogs.h"

using namespace plenarium;
using namespace plenarium::testing;

namespace {

// Two coils and a link from the first's air outlet to the second's air inlet
// through the given way points.
struct LinkedPair {
    TGraphDocument doc;
    TGraphNode* a;
    TGraphNode* b;
    TGraphLink* link;
    explicit LinkedPair(std::vector<TPoint> way = {}, TPoint bAt = {320, 0}) {
        a = NewCoil(doc, 0, 0);
        b = NewCoil(doc, bAt.X, bAt.Y);
        std::vector<TPoint> pts{{a->Outlets[0].X, a->Outlets[0].Y}};
        pts.insert(pts.end(), way.begin(), way.end());
        pts.push_back({b->Inlets[0].X, b->Inlets[0].Y});
        link = LinkPorts(doc, a, 0, b, 0, pts);
    }
};

}  // namespace

TEST(HitTest, LinkSegmentsAndNodesByTable) {
    // Outlet of a at (80, 16), inlet of b at (304, 16); way points make a
    // step: (80,16) (160,16) (160,96) (240,96) (240,16) (304,16).
    LinkedPair p({{160, 16}, {160, 96}, {240, 96}, {240, 16}});
    ASSERT_NE(p.link, nullptr);
    TGraphLink& link = *p.link;
    struct Case {
        bool selected;
        TPoint at;
        int code;
        int segment;
    };
    const Case cases[] = {
        // unselected: anywhere in a segment's box inflated by G div 2
        {false, {120, 16}, htLink, -1},
        {false, {120, 23}, htLink, -1},  // 7 below the line
        {false, {120, 24}, htNone, -1},  // bottom edge is outside
        {false, {120, 8}, htLink, -1},   // top edge is inside
        {false, {152, 60}, htLink, -1},  // left edge of the vertical box
        {false, {168, 60}, htNone, -1},  // its right edge is outside
        {false, {200, 200}, htNone, -1},
        // selected with six points: interior segments 1..3
        {true, {163, 50}, htLinkVSegment, 1},  // 3 from x = 160
        {true, {200, 99}, htLinkHSegment, 2},
        {true, {236, 50}, htLinkVSegment, 3},
        {true, {100, 16}, htLink, -1},  // the first segment is never interior
        {true, {200, 20}, htNone, -1},
    };
    for (const Case& c : cases) {
        link.SetSelected(c.selected);
        THit hit = link.HitTest(c.at.X, c.at.Y);
        EXPECT_EQ(hit.Code, c.code) << c.at.X << "," << c.at.Y << " sel " << c.selected;
        EXPECT_EQ(hit.Segment, c.segment) << c.at.X << "," << c.at.Y;
    }

    // Nodes: the body rectangle, right and bottom edges outside.
    EXPECT_EQ(p.a->HitTest(0, 0).Code, htNode);
    EXPECT_EQ(p.a->HitTest(63, 47).Code, htNode);
    EXPECT_EQ(p.a->HitTest(64, 10).Code, htNone);
    EXPECT_EQ(p.a->HitTest(10, 48).Code, htNone);
    p.a->Visible = false;
    EXPECT_EQ(p.a->HitTest(10, 10).Code, htNone);
}

TEST(HitTest, SelectedLinkWithFewPointsAndTiesAndUnattachedEnds) {
    // Three points: no interior segment.
    LinkedPair three({{160, 16}}, {320, 160});
    three.link->SetSelected(true);
    EXPECT_EQ(three.link->HitTest(160, 60).Code, htLink);

    // Two interior vertical segments 16 apart: a point in the middle is as
    // near to both; the later one wins.
    LinkedPair tie({{96, 16}, {96, 80}, {112, 80}, {112, 16}});
    tie.link->SetSelected(true);
    THit hit = tie.link->HitTest(104, 50);
    EXPECT_EQ(hit.Code, htLinkVSegment);
    EXPECT_EQ(hit.Segment, 3);

    // A distance of G or more gives the plain link code.
    LinkedPair far({{96, 16}, {96, 80}, {300, 80}, {300, 16}});
    far.link->SetSelected(true);
    EXPECT_EQ(far.link->HitTest(200, 87).Code, htLinkHSegment);
    EXPECT_EQ(far.link->HitTest(74, 20).Code, htLink);  // 22 from x = 96

    // A link with an end not attached is never hit.
    far.link->ToNode = nullptr;
    EXPECT_EQ(far.link->HitTest(200, 80).Code, htNone);
}

TEST(Geometry, MarkerRectsAndBounds) {
    TGraphDocument doc;
    TGraphNode* n = NewCoil(doc, 32, 48);
    EXPECT_EQ(n->GetBoundsRect(), (TRect{31, 47, 97, 97}));
    EXPECT_EQ(n->GetMarkerRect(1), (TRect{29, 69, 35, 75}));  // left middle
    EXPECT_EQ(n->GetMarkerRect(8), (TRect{93, 93, 99, 99}));  // bottom right
    EXPECT_EQ(n->GetMarkerRect(0), TRect{});
    EXPECT_EQ(n->GetMarkerRect(9), TRect{});
}

TEST(Geometry, MirroringMovesInletsAndOutletsAndLeavesInternalPorts) {
    TGraphDocument doc;
    TGraphNode* n = NewCoil(doc, 100, 200);
    TNode internal = n->Internals[0];
    ASSERT_EQ(n->Inlets[0].X, 84);    // -1G
    ASSERT_EQ(n->Outlets[0].X, 180);  // 5G
    n->SetLR(-2);
    EXPECT_EQ(n->Inlets[0].X, 100 + 64 + 16);  // dx' = Width - dx
    EXPECT_EQ(n->Inlets[1].X, 100 + 32);
    EXPECT_EQ(n->Outlets[0].X, 100 - 16);
    EXPECT_EQ(n->Inlets[0].Y, 216);
    EXPECT_EQ(n->Internals[0].X, internal.X);
    EXPECT_EQ(n->Internals[0].Y, internal.Y);
    EXPECT_TRUE(n->IsMirrored());
    EXPECT_EQ(n->HitTest(110, 210).Code, htNode);  // region unchanged
    n->SetLR(-2);                                  // the same value changes nothing
    EXPECT_EQ(n->Inlets[0].X, 180);
    n->SetLR(1);
    EXPECT_EQ(n->Inlets[0].X, 84);
}

TEST(Geometry, PipesTakeFourDirections) {
    TGraphDocument doc;
    TGraphNode* pipe = NewRow(doc, "TTestPipe", {160, 160});
    struct Case {
        int lr;
        TPoint in, out;
    };
    const Case cases[] = {{0, {224, 160}, {144, 160}},
                          {2, {176, 128}, {176, 208}},
                          {3, {176, 208}, {176, 128}},
                          {1, {144, 160}, {224, 160}}};
    for (const Case& c : cases) {
        pipe->SetLR(c.lr);
        EXPECT_EQ(pipe->LR, c.lr);
        EXPECT_EQ((TPoint{pipe->Inlets[0].X, pipe->Inlets[0].Y}), c.in) << c.lr;
        EXPECT_EQ((TPoint{pipe->Outlets[0].X, pipe->Outlets[0].Y}), c.out) << c.lr;
    }
}

TEST(Geometry, MovingANodeBendsOnlyTheSegmentNextToIt) {
    // Bend next to b keeps the last segment horizontal.
    LinkedPair bent({{160, 16}, {160, 96}, {240, 96}, {240, 16}});
    bent.b->SetBounds(320, 32, 0, 0);  // 32 down; the size is never changed
    EXPECT_EQ(bent.b->Width, 64);
    const auto& pts = bent.link->Points;
    EXPECT_EQ(pts.back(), (TPoint{304, 48}));
    EXPECT_EQ(pts[pts.size() - 2], (TPoint{240, 48}));
    EXPECT_EQ(pts[pts.size() - 3], (TPoint{240, 96}));  // the other bends stay
    EXPECT_EQ(pts[0], (TPoint{80, 16}));

    // A two-point link just follows the port and becomes diagonal.
    LinkedPair straight;
    straight.b->SetBounds(320, 64, 64, 48);
    EXPECT_EQ(straight.link->Points, (std::vector<TPoint>{{80, 16}, {304, 80}}));
}

TEST(Geometry, FreezeTopLeftAndTheMoveEventAdjustAMove) {
    TGraphDocument doc;
    TGraphNode* n = NewCoil(doc, 32, 32);
    std::vector<int> seen;  // the left edges the move event sees
    doc.OnCanMoveResizeNode = [&](TGraphNode&, int& l, int&, int&, int&) { seen.push_back(l); };
    n->SetBounds(-50, 16, 0, 0);
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_EQ(n->Left, 0);
    EXPECT_EQ(n->Top, 16);
    EXPECT_EQ(n->Inlets[0].X, -16);  // the ports moved along
    EXPECT_EQ(n->Inlets[0].Y, 32);
    doc.FreezeTopLeft = false;
    n->SetBounds(-16, 16, 0, 0);
    EXPECT_EQ(n->Left, -16);
    EXPECT_EQ(seen, (std::vector<int>{0, -16}));
}

TEST(Deletion, DeletingANodeDeletesItsLinksFirst) {
    TGraphDocument doc;
    platform::ui::ScopedScriptedDialogs dialogs;
    TGraphNode* hub = NewCoil(doc, 320, 160);
    TGraphNode* up = NewCoil(doc, 0, 160);
    TGraphNode* down = NewCoil(doc, 640, 160);
    TGraphNode* top = NewCoil(doc, 320, 0);
    ASSERT_TRUE(LinkPorts(doc, up, 0, hub, 0, {}));    // air in
    ASSERT_TRUE(LinkPorts(doc, hub, 0, down, 0, {}));  // air out
    ASSERT_TRUE(LinkPorts(doc, hub, 1, top, 2, {}));   // chilled water to any water
    doc.Modified = false;

    std::vector<std::string> removed;
    doc.OnObjectsChange = [&](TGraphObject* obj, TGraphObjectList::Action a) {
        if (a == TGraphObjectList::Removed) removed.push_back(obj->ClassName());
    };
    std::vector<std::string> cleared;
    doc.RemoveNodeReferences = [&](TGraphNode& n) { cleared.push_back(n.Text); };
    hub->SetSelected(true);
    std::string hubName = hub->Text;
    hub->SetState(osDeleting);

    // inlets last to first (one link), then outlets last to first
    EXPECT_EQ(removed,
              (std::vector<std::string>{"TAirLink", "TGraphLink", "TAirLink", "TTestCoil"}));
    EXPECT_EQ(cleared, std::vector<std::string>{hubName});
    EXPECT_EQ(doc.Objects.Count(), 3);
    EXPECT_TRUE(doc.Selection.Empty());
    EXPECT_TRUE(doc.Modified);
    for (TGraphNode* n : {up, down, top}) EXPECT_FALSE(n->HasLinks());
    // the downstream coil's inlet got its own name back
    EXPECT_EQ(down->Data()->GetProp("AirInletNode"), down->Text + "_AirInletNode");
}

TEST(Deletion, ALinkWithAnUnattachedEndDetachesOnlyItsAttachedEnd) {
    LinkedPair p;
    p.link->ToNode = nullptr;  // as a loaded link whose end matched no port
    p.b->Inlets[0].Link = nullptr;
    std::string inletName = p.b->Data()->GetProp("AirInletNode");
    p.link->SetState(osDeleting);
    EXPECT_EQ(p.a->Outlets[0].Link, nullptr);
    EXPECT_EQ(p.doc.Objects.Count(), 2);
    EXPECT_EQ(p.b->Data()->GetProp("AirInletNode"), inletName);  // no restoration
}

TEST(Connectors, GrowingTheMultiSidePacksLinkedPortsToTheFront) {
    TGraphDocument doc;
    platform::ui::ScopedScriptedDialogs dialogs;
    TGraphNode* mixer = NewRow(doc, "TZoneMixer", {320, 320, 1, 4, 2});
    ASSERT_EQ(mixer->InNum(), 4);
    TGraphNode* c2 = NewCoil(doc, 0, 0);
    TGraphNode* c4 = NewCoil(doc, 0, 160);
    TGraphLink* l2 = LinkPorts(doc, c2, 0, mixer, 1, {});
    TGraphLink* l4 = LinkPorts(doc, c4, 0, mixer, 3, {});
    ASSERT_TRUE(l2 && l4);

    mixer->SetInNum(5);
    EXPECT_EQ(mixer->InNum(), 5);
    EXPECT_EQ(mixer->Height, 4 * 16);
    EXPECT_EQ(mixer->Inlets[0].Link, l2);
    EXPECT_EQ(mixer->Inlets[1].Link, l4);
    for (int k = 2; k < 5; ++k) EXPECT_EQ(mixer->Inlets[k].Link, nullptr);
    EXPECT_EQ(l2->ToPort, 0);
    EXPECT_EQ(l4->ToPort, 1);
    EXPECT_EQ(l4->Points.back(), (TPoint{mixer->Inlets[1].X, mixer->Inlets[1].Y}));
    EXPECT_EQ(mixer->Outlets[0].Y, 320 + 2 * 16);  // n div 2
    EXPECT_EQ(mixer->PortColors.size(), 5u);

    // Setting the current count again changes nothing; fewer ports than
    // links keeps every link.
    mixer->SetInNum(5);
    EXPECT_EQ(mixer->Inlets[0].Link, l2);
    mixer->SetInNum(1);
    EXPECT_EQ(mixer->InNum(), 2);
}

TEST(Connectors, ReLayoutMovesSelectedLinkEndsWhoseFarNodeIsSelected) {
    // A selection move leaves such links to the move; a re-layout moves the
    // ports alone, so the link ends must follow them anyway.
    TGraphDocument doc;
    platform::ui::ScopedScriptedDialogs dialogs;
    TGraphNode* mixer = NewRow(doc, "TZoneMixer", {320, 320, 1, 4, 2});
    TGraphNode* c2 = NewCoil(doc, 0, 0);
    TGraphNode* c4 = NewCoil(doc, 0, 160);
    TGraphLink* l2 = LinkPorts(doc, c2, 0, mixer, 1, {});
    TGraphLink* l4 = LinkPorts(doc, c4, 0, mixer, 3, {});
    ASSERT_TRUE(l2 && l4);
    for (TGraphObject* o : std::initializer_list<TGraphObject*>{c2, c4, l2, l4, mixer})
        o->SetSelected(true);

    for (int count : {5, 2, 3}) {
        mixer->SetInNum(count);
        ASSERT_EQ(mixer->Inlets[0].Link, l2) << count;
        ASSERT_EQ(mixer->Inlets[1].Link, l4) << count;
        EXPECT_EQ(l2->Points.back(), (TPoint{mixer->Inlets[0].X, mixer->Inlets[0].Y})) << count;
        EXPECT_EQ(l4->Points.back(), (TPoint{mixer->Inlets[1].X, mixer->Inlets[1].Y})) << count;
        EXPECT_EQ(l4->Points.front(), (TPoint{c4->Outlets[0].X, c4->Outlets[0].Y})) << count;
    }
}
