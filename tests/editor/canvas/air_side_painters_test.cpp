// Air-side painters, drawn into images (the canvas tests provide the Qt
// application): every class draws in both orientations, and the symbols
// that are not symmetric follow the mirrored ports.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <set>

#include "editor/canvas/painters.h"
#include "editor/core/document.h"
#include "editor/core/node_factory.h"

using namespace plenarium;

namespace {

constexpr int kAt = 64;  // the node's corner in the image

QImage Paint(std::string_view cls, int lr) {
    TGraphDocument doc;
    TGraphNode* node = CreateNode(doc, cls, osLoading, {kAt, kAt, 1, 2, 2});
    node->SetLR(lr);
    QImage img(kAt * 2 + 256, kAt * 2 + 160, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    DrawNode(p, *node);
    p.end();
    return img;
}

int CountColour(const QImage& img, const QRect& r, QColor c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y) == c;
    return n;
}

const std::set<std::string_view> kShapes = {
    "coil_cool",    "coil_heat",  "coil_heat_base",   "vav_terminal",    "series_piu",
    "parallel_piu", "fan",        "fan_night",        "evap_cooler",     "humidifier",
    "oa_mixer",     "direct_air", "purchased_air",    "desiccant_wheel", "desiccant_system",
    "compartments", "erv",        "unitary_cool_only"};

}  // namespace

TEST(AirSidePainters, EveryClassDrawsInsideItsBodyInBothOrientations) {
    int classes = 0;
    for (const NodeClassInfo& info : NodeCatalog().All()) {
        if (!kShapes.count(info.Spec().shape)) continue;
        ++classes;
        for (int lr : {1, 0}) {
            const QImage img = Paint(info.Name(), lr);
            const QRect body(kAt, kAt, info.Spec().width.Resolve(16),
                             info.Spec().height.Resolve(16));
            EXPECT_LT(CountColour(img, body, Qt::white), body.width() * body.height())
                << info.Name() << " LR " << lr;
        }
    }
    EXPECT_GT(classes, 40);
}

// A row of compartments in the air's order: the PTAC's mixer (pale yellow)
// at the inlet end, its heating coil (red) at the outlet end; mirrored, the
// other way round. The fan's casing moves to the right end.
TEST(AirSidePainters, MirroredSymbolsFollowThePorts) {
    const QColor yellow(255, 255, 128), red(255, 0, 0);
    const QRect left(kAt + 2, kAt + 2, 12, 8), right(kAt + 8 * 16 - 14, kAt + 2, 12, 8);
    const QImage ptac = Paint("TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE", 1);
    const QImage ptacMirrored = Paint("TZoneHVAC_PackagedTerminalAirConditioner_FOFCHE", 0);
    EXPECT_GT(CountColour(ptac, left, yellow), 20);
    EXPECT_GT(CountColour(ptac, right, red), 20);
    EXPECT_GT(CountColour(ptacMirrored, left, red), 20);
    EXPECT_GT(CountColour(ptacMirrored, right, yellow), 20);

    // near the bottom of the casing circle, at one end only
    const QRect fanLeft(kAt + 16, kAt + 45, 4, 2), fanRight(kAt + 44, kAt + 45, 4, 2);
    const QImage fan = Paint("TFan_Simple_ConstVolume", 1);
    const QImage fanMirrored = Paint("TFan_Simple_ConstVolume", 0);
    EXPECT_GT(CountColour(fan, fanLeft, yellow), 0);
    EXPECT_EQ(CountColour(fan, fanRight, yellow), 0);
    EXPECT_EQ(CountColour(fanMirrored, fanLeft, yellow), 0);
    EXPECT_GT(CountColour(fanMirrored, fanRight, yellow), 0);

    // the cool-only system's symbol ignores the orientation: only ports move
    const QRect inner(kAt + 16, kAt + 16, 32, 32);
    EXPECT_EQ(Paint("TAirLoopHVAC_UnitaryCoolOnly_CoilHS", 1).copy(inner),
              Paint("TAirLoopHVAC_UnitaryCoolOnly_CoilHS", 0).copy(inner));
}

// A unit of compartments writes its caption ("USHPWA") below the stubs of
// the ports under its body, so no stub covers the text, and right under
// the body when it has none there; SymbolCaptionRect is where the glyphs
// are painted.
TEST(AirSidePainters, UnitCaptionsStandBelowThePortStubsUnderTheBody) {
    auto purplish = [](QColor c) {
        return c.green() + 40 < c.red() && std::abs(c.red() - c.blue()) < 40;
    };
    for (const char* cls :
         {"TUnitarySystem_HeatPump_WaterToAir_FanOnF", "TUnitarySystem_HeatPump_AirToAir_FanOnF"}) {
        TGraphDocument doc;
        TGraphNode* node = CreateNode(doc, cls, osLoading, {kAt, kAt, 1, 2, 2});
        QImage img(kAt * 2 + 256, kAt * 2 + 160, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        DrawNode(p, *node);
        p.end();

        const int bottom = node->Top + node->Height;
        int stubs = bottom;
        for (const auto* ports : {&node->Inlets, &node->Outlets})
            for (const TNode& port : *ports)
                if (port.Y > bottom) stubs = std::max(stubs, port.Y);
        const QRect text = SymbolCaptionRect(*node);
        EXPECT_GT(text.top(), stubs) << cls;
        EXPECT_LT(text.top(), stubs + 8) << cls;
        // Below the body the caption's purple is inside the rectangle only.
        int inside = 0, outside = 0;
        for (int y = bottom + 1; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (purplish(img.pixelColor(x, y))) ++(text.contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 20) << cls;
        EXPECT_EQ(outside, 0) << cls;
    }
}

// A coil's label has the top left corner of its text at its given place:
// x 7 and 12 pixels above the bottom for the three-letter labels, x 12 and
// 15 pixels above the bottom for the one-letter ones; in either orientation.
TEST(AirSidePainters, CoilLabelsStartAtTheirPlace) {
    struct Case {
        const char* cls;
        int x, above;
    };
    const Case cases[] = {{"TCoil_Cooling_DX_SingleSpeed", 7, 12},
                          {"TCoil_Heating_DX_MultiSpeed", 7, 12},
                          {"TCoilWaterToAirHPEquationFitCooling", 7, 12},
                          {"TCoil_Water_Cooling", 12, 15},
                          {"TCoil_Electric_Heating", 12, 15}};
    auto label = [](QColor c) {
        return c.blue() > 150 && c.red() < 90 && c.green() < 130 && c.blue() > c.red() + 60;
    };
    for (const Case& c : cases)
        for (int lr : {1, 0}) {
            const QImage img = Paint(c.cls, lr);
            const int bottom = kAt + 4 * 16;
            // the lower half inside the body's edges, where no port stub is
            int minX = img.width(), minY = img.height(), maxY = -1;
            for (int y = kAt + 2 * 16; y < bottom - 1; ++y)
                for (int x = kAt; x < kAt + 2 * 16; ++x)
                    if (label(img.pixelColor(x, y))) {
                        minX = std::min(minX, x);
                        minY = std::min(minY, y);
                        maxY = std::max(maxY, y);
                    }
            ASSERT_GE(maxY, 0) << c.cls;
            EXPECT_GE(minX, kAt + c.x) << c.cls << " LR " << lr;
            EXPECT_LE(minX, kAt + c.x + 3) << c.cls << " LR " << lr;
            EXPECT_GE(minY, bottom - c.above) << c.cls << " LR " << lr;
        }
}
