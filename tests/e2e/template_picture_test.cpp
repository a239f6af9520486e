// The solution templates' drawings, the first ones a user opens, as the canvas
// paints it at 100%: links bend at right angles, run left to right and cross
// no node, no caption and no text a node's symbol writes below it; every
// caption stands clear of the others and of every node; connectors face the
// flow. SOLWICK_TEMPLATE_PICTURE=<folder> keeps the
// pictures there (<template>.png) for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "editor/canvas/graph_canvas.h"
#include "editor/canvas/painters.h"
#include "editor/core/document.h"
#include "editor/core/relation_table.h"
#include "editor/dialogs/load_template.h"

namespace {

namespace fs = std::filesystem;
using namespace plenarium;

TRect ToTRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

std::string Where(const TGraphLink& link) {
    return "the link from " + link.FromNode->Text + " to " + link.ToNode->Text;
}

std::vector<const TGraphNode*> Nodes(const TGraphDocument& doc) {
    std::vector<const TGraphNode*> nodes;
    for (const TGraphObject* o : doc.Objects)
        if (!o->IsLink()) nodes.push_back(static_cast<const TGraphNode*>(o));
    return nodes;
}

std::vector<const TGraphLink*> Links(const TGraphDocument& doc) {
    std::vector<const TGraphLink*> links;
    for (const TGraphObject* o : doc.Objects)
        if (o->IsLink()) links.push_back(static_cast<const TGraphLink*>(o));
    return links;
}

// The link ends in a top port under its node's caption that other ports of
// the node shut in on both sides of its row: only across the caption can a
// link reach it.
bool Hidden(const TGraphLink& link) {
    const TGraphNode& node = *link.ToNode;
    const TPoint end = link.Points.back();
    const QRect caption = CaptionRect(node);
    if (end.Y >= node.Top || end.X < caption.left() || end.X > caption.right()) return false;
    auto shut = [&](int step) {
        for (int x = end.X + step; x >= caption.left() - 16 && x <= caption.right() + 16; x += step)
            for (const auto* ports : {&node.Inlets, &node.Outlets})
                for (const TNode& p : *ports)
                    if (p.X == x && p.Y == end.Y) return true;
        return false;
    };
    return shut(-16) && shut(16);
}

// Each solution template's drawing.
class TemplatePicture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const fs::path program = SOLWICK_BIN_DIR;
        const RelationWorkbook relation = RelationWorkbook::Load(program / "XML_Idf_Relation.xls");
        const std::string name = GetParam();
        doc_ = dialogs::LoadTemplateFile(program / "Template" / name / "HVAC" / (name + ".xml"),
                                         relation);
    }
    std::unique_ptr<TGraphDocument> doc_;
};

INSTANTIATE_TEST_SUITE_P(Shipped, TemplatePicture,
                         ::testing::Values("5ZoneAirCooled", "5ZoneWarmest", "FanCoilAutoSize",
                                           "PackagedTerminalAirConditioner",
                                           "PurchAirWithDaylighting", "SmallOffice",
                                           "HeatPumpWaterToAirEquationFit",
                                           "5ZoneWaterLoopHeatPump", "HeatPumpAuto"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name[0] == '5' ? "Five" + name.substr(1) : name;
                         });

TEST_P(TemplatePicture, PaintsAtFullSize) {
    ASSERT_NE(doc_, nullptr);
    TGraphCanvas canvas(*doc_);
    ASSERT_EQ(canvas.Zoom(), 100);
    const QImage image = canvas.RenderPicture();
    EXPECT_EQ(image.size(), canvas.PictureSize());
    if (const char* keep = std::getenv("SOLWICK_TEMPLATE_PICTURE")) {
        EXPECT_TRUE(
            image.save(QString::fromStdString(std::string(keep) + "/" + GetParam() + ".png")));
    }
    // Every caption lies inside the picture, none cut at its edge.
    const TRect bounds = canvas.GetGraphBounds(false);
    for (const TGraphNode* node : Nodes(*doc_)) {
        const TRect caption = ToTRect(CaptionRect(*node));
        EXPECT_TRUE(caption.Left >= bounds.Left && caption.Top >= bounds.Top &&
                    caption.Right <= bounds.Right && caption.Bottom <= bounds.Bottom)
            << node->Text;
    }
}

TEST_P(TemplatePicture, LinksBendAtRightAnglesAndCrossNoNodeOrCaption) {
    ASSERT_NE(doc_, nullptr);
    const std::vector<const TGraphNode*> nodes = Nodes(*doc_);
    const std::vector<const TGraphLink*> links = Links(*doc_);
    ASSERT_FALSE(links.empty());
    for (const TGraphLink* link : links) {
        ASSERT_TRUE(link->Attached());
        ASSERT_GE(link->Points.size(), 2u);
        EXPECT_GE(link->Points.back().X, link->Points.front().X)
            << Where(*link) << " runs right to left";
        for (size_t k = 1; k < link->Points.size(); ++k) {
            const TPoint a = link->Points[k - 1], b = link->Points[k];
            EXPECT_TRUE(a.X == b.X || a.Y == b.Y)
                << Where(*link) << ": segment " << k << " is not at a right angle";
            const TRect segment = TRect::Spanned(a, b).Inflated(1);
            for (const TGraphNode* node : nodes) {
                EXPECT_FALSE(segment.Intersects(node->GetBoundsRect()))
                    << Where(*link) << ": segment " << k << " crosses " << node->Text;
                // Only into a port that its own node's caption hides from
                // every side (a fan coil's middle top port).
                if (node == link->ToNode && k + 1 == link->Points.size() && Hidden(*link)) continue;
                EXPECT_FALSE(segment.Intersects(ToTRect(CaptionRect(*node))))
                    << Where(*link) << ": segment " << k << " crosses the caption of "
                    << node->Text;
                EXPECT_FALSE(segment.Intersects(ToTRect(SymbolCaptionRect(*node))))
                    << Where(*link) << ": segment " << k << " crosses the text below "
                    << node->Text;
            }
        }
    }
}

TEST_P(TemplatePicture, CaptionsStandClearAndConnectorsFaceTheFlow) {
    ASSERT_NE(doc_, nullptr);
    const std::vector<const TGraphNode*> nodes = Nodes(*doc_);
    for (const TGraphNode* node : nodes) {
        const TRect caption = ToTRect(CaptionRect(*node));
        ASSERT_FALSE(caption.IsEmpty()) << node->ClassName();
        for (const TGraphNode* other : nodes) {
            EXPECT_FALSE(caption.Intersects(other->GetBoundsRect()))
                << "the caption of " << node->Text << " covers " << other->Text;
            if (other != node) {
                EXPECT_FALSE(caption.Intersects(ToTRect(CaptionRect(*other))))
                    << "the captions of " << node->Text << " and " << other->Text << " overlap";
            }
        }
        // What enters a node enters left of (or in line with) what leaves it.
        for (const TNode& in : node->Inlets)
            for (const TNode& out : node->Outlets)
                if (in.Link && out.Link && (in.Medium & out.Medium)) {
                    EXPECT_LE(in.X, out.X) << node->Text << " faces against the flow";
                }
    }
}

}  // namespace
