/*
 * Finds a right-angle route between two ports by a cheapest-path search over a 16-pixel grid. The
 * Grid constructor sizes the cells around the drawing and marks what its links, bodies, ports and
 * captions occupy; Route then searches without changing those marks, and Points reduces the path
 * found to its ends and bends. RouteLink builds the grid anew from the document on each call, so a
 * link affects later routes only once it is among the document's objects. A second grid, with the
 * target's caption open, is built only when the first gives no route.
 */
#include "link_router.h"

#include <QRect>
#include <algorithm>
#include <climits>
#include <queue>

#include "editor/canvas/painters.h"

namespace e2e {

using plenarium::TGraphLink;
using plenarium::TGraphNode;
using plenarium::TGraphObject;
using plenarium::TNode;
using plenarium::TPoint;

namespace {

constexpr int kStep = 16;
constexpr int kMargin = 8 * kStep;
// Costs are counted in grid steps. Passing straight over a link adds 20, while stepping aside and
// back takes four bends, 24 and the extra steps, so the crossing wins there.
constexpr int kBendCost = 6;
constexpr int kCrossingCost = 20;
constexpr int kAgainstFlowCost = 1;  // a step to the left, against the drawing's flow

// Directions: right, down, left, up.
constexpr int kDx[] = {1, 0, -1, 0};
constexpr int kDy[] = {0, 1, 0, -1};
// Even directions are horizontal and (d + 2) % 4 is the opposite of d; the search relies on both,
// so the order of the tables matters.
bool Horizontal(int d) { return d % 2 == 0; }

// The direction pointing away from the node's body at a port.
int OutwardOf(const TGraphNode& node, const TNode& port) {
    // X is tested first, so a port off a corner counts as left or right. With Left 100 and Width
    // 40, X 141 gives right, but 140 falls through to the Y tests, and a port not outside the body
    // on any side gives down.
    if (port.X < node.Left) return 2;
    if (port.X > node.Left + node.Width) return 0;
    if (port.Y < node.Top) return 3;
    return 1;
}

class Grid {
public:
    // `open`: a node whose caption does not block.
    Grid(const plenarium::TGraphDocument& doc, const TNode& start, const TNode& end,
         const TGraphNode* open = nullptr) {
        int left = std::min(start.X, end.X), top = std::min(start.Y, end.Y);
        int right = std::max(start.X, end.X), bottom = std::max(start.Y, end.Y);
        // Captions are collected first and blocked last, because the grid's size is known only
        // after every node has been seen.
        std::vector<QRect> captions;
        for (TGraphObject* o : doc.Objects) {
            if (o->IsLink()) continue;
            const auto* n = static_cast<const TGraphNode*>(o);
            const plenarium::TRect b = n->GetBoundsRect();
            left = std::min(left, b.Left), top = std::min(top, b.Top);
            right = std::max(right, b.Right), bottom = std::max(bottom, b.Bottom);
            const QRect c = plenarium::CaptionRect(*n);
            if (!c.isEmpty() && n != open) {
                captions.push_back(c);
                left = std::min(left, c.left()), top = std::min(top, c.top());
            }
            // The text its symbol writes below it: a link leaves a port there sideways.
            const QRect symbol = plenarium::SymbolCaptionRect(*n);
            if (!symbol.isEmpty()) {
                captions.push_back(symbol);
                bottom = std::max(bottom, symbol.bottom());
            }
        }
        // The origin is rounded down to a multiple of kStep, so grid points lie on multiples of
        // 16. With left 200 it is 72 / 16 * 16 = 64; with right 400, w_ is 464 / 16 + 1 = 30
        // columns, the last at 528.
        x0_ = std::max(0, (left - kMargin) / kStep * kStep);
        y0_ = std::max(0, (top - kMargin) / kStep * kStep);
        w_ = (right + kMargin - x0_) / kStep + 1;
        h_ = (bottom + kMargin - y0_) / kStep + 1;
        cells_.assign(static_cast<size_t>(w_ * h_), {});

        for (TGraphObject* o : doc.Objects) {
            if (o->IsLink()) {
                MarkLink(*static_cast<const TGraphLink*>(o));
                continue;
            }
            const auto* n = static_cast<const TGraphNode*>(o);
            Block(QRect(n->Left, n->Top, std::max(n->Width, 1), std::max(n->Height, 1)));
            // The two ends are told apart by address, not position, so another port at the same
            // place still marks the cell. Ports off the grid have no cell and are skipped.
            for (const auto* ports : {&n->Inlets, &n->Outlets})
                for (const TNode& p : *ports)
                    if (&p != &start && &p != &end)
                        if (Cell* c = At(p.X, p.Y)) c->hard = true;
        }
        for (const QRect& rect : captions) Block(rect);
    }

    std::optional<std::vector<TPoint>> Route(const TGraphNode& from, const TNode& start,
                                             const TGraphNode& to, const TNode& end) {
        const int out = OutwardOf(from, start);
        // A port left of its body has outward direction 2, so a link enters it moving right: (2 +
        // 2) % 4 = 0.
        const int in = (OutwardOf(to, end) + 2) % 4;  // arriving towards the body
        const int si = Index(start.X, start.Y), ei = Index(end.X, end.Y);
        // Both ends must lie exactly on grid points; a port at X 100 gets no route.
        if (si < 0 || ei < 0) return std::nullopt;
        // A state is cell * 4 + direction of arrival. The direction belongs to it because the cost
        // of the next step depends on whether it bends.
        std::vector<int> cost(static_cast<size_t>(w_ * h_ * 4), INT_MAX);
        std::vector<int> previous(cost.size(), -1);
        using Item = std::pair<int, int>;  // cost, state
        std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
        // The search starts as if already moving outward, so leaving sideways costs a bend, and
        // leaving towards the body is ruled out as a reversal.
        const int first = si * 4 + out;
        cost[static_cast<size_t>(first)] = 0;
        queue.push({0, first});
        while (!queue.empty()) {
            const auto [c, state] = queue.top();
            queue.pop();
            // The queue cannot lower an entry's cost, so a cheaper path pushes a second entry; the
            // outdated one is dropped here.
            if (c != cost[static_cast<size_t>(state)]) continue;
            const int cell = state / 4, dir = state % 4;
            // Every step costs at least 1, so the first state taken from the queue at the end cell
            // is the cheapest.
            if (cell == ei) return Points(previous, state);
            for (int d = 0; d < 4; ++d) {
                if (d == (dir + 2) % 4) continue;
                const bool bend = d != dir;
                const Cell& here = cells_[static_cast<size_t>(cell)];
                // No turning on a cell that a link passes, so a crossing goes straight through.
                // The start is exempt, as other links may already leave that outlet.
                if (bend && cell != si && (here.usedH || here.usedV)) continue;
                const int x = cell % w_ + kDx[d], y = cell / w_ + kDy[d];
                if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
                const int next = y * w_ + x;
                const Cell& there = cells_[static_cast<size_t>(next)];
                // The end is exempt, since it may carry a link's end already or lie within a
                // caption.
                if (next != ei && (there.hard || there.corner)) continue;
                // The end is reached towards its body or from the side.
                if (next == ei && d == (in + 2) % 4) continue;
                // Unlike the cell test above, this one holds for the end too, which is why a
                // caption around a port can shut off every side.
                if (EdgeBlocked(cell, d)) continue;
                // Sharing a cell in the same direction would run along the other link. At the end,
                // this means that an inlet already entered horizontally can only be entered
                // vertically.
                if (Horizontal(d) ? there.usedH : there.usedV) continue;
                // A bend to the left costs 1 + 6 + 1 = 8, and 28 if it also crosses a link.
                // Entering the end sideways is charged like one more bend.
                int step = 1 + (bend ? kBendCost : 0) + (d == 2 ? kAgainstFlowCost : 0);
                if (next == ei && d != in) step += kBendCost;
                if (Horizontal(d) ? there.usedV : there.usedH) step += kCrossingCost;
                const int s = next * 4 + d;
                if (c + step < cost[static_cast<size_t>(s)]) {
                    cost[static_cast<size_t>(s)] = c + step;
                    previous[static_cast<size_t>(s)] = state;
                    queue.push({c + step, s});
                }
            }
        }
        return std::nullopt;
    }

private:
    // Each edge is stored once, on its left or upper cell; EdgeBlocked looks there for moves to
    // the left and up.
    struct Cell {
        bool hard = false;                           // in a body, a caption or a port
        bool blockRight = false, blockDown = false;  // the edge to the next cell meets one
        bool usedH = false, usedV = false;           // a link passes
        bool corner = false;                         // a link bends or ends
        bool edgeRight = false, edgeDown = false;    // a link runs to the next cell
    };

    int Index(int x, int y) const {
        // Tested before dividing, which would otherwise round an off-grid coordinate to a
        // neighbouring cell.
        if ((x - x0_) % kStep || (y - y0_) % kStep) return -1;
        const int i = (x - x0_) / kStep, j = (y - y0_) / kStep;
        return i < 0 || j < 0 || i >= w_ || j >= h_ ? -1 : j * w_ + i;
    }
    Cell* At(int x, int y) {
        const int i = Index(x, y);
        return i < 0 ? nullptr : &cells_[static_cast<size_t>(i)];
    }

    // The grid points in the rectangle and the edges that meet it.
    void Block(const QRect& r) {
        // Two pixels of clearance on each side. A body with Left 100 and Width 40 covers 98 to
        // 141: columns 112 and 128 become hard, and the edges starting at 96, 112 and 128 are
        // blocked, while 144 stays free.
        const QRect g = r.adjusted(-2, -2, 2, 2);
        for (int j = 0; j < h_; ++j) {
            const int y = y0_ + j * kStep;
            if (y < g.top() - kStep || y > g.bottom() + kStep) continue;
            for (int i = 0; i < w_; ++i) {
                const int x = x0_ + i * kStep;
                if (x < g.left() - kStep || x > g.right() + kStep) continue;
                Cell& c = cells_[static_cast<size_t>(j * w_ + i)];
                const bool inX = x >= g.left() && x <= g.right();
                const bool inY = y >= g.top() && y <= g.bottom();
                if (inX && inY) c.hard = true;
                if (inY && x + kStep >= g.left() && x <= g.right()) c.blockRight = true;
                if (inX && y + kStep >= g.top() && y <= g.bottom()) c.blockDown = true;
            }
        }
    }

    void MarkLink(const TGraphLink& link) {
        for (size_t k = 0; k < link.Points.size(); ++k) {
            if (Cell* c = At(link.Points[k].X, link.Points[k].Y)) c->corner = true;
            if (k == 0) continue;
            TPoint a = link.Points[k - 1], b = link.Points[k];
            // Of a slanted segment only the end points are marked, as corners.
            if (a.X != b.X && a.Y != b.Y) continue;  // not drawn by a router
            const bool horizontal = a.Y == b.Y;
            // Walking right or down matches the way edges are stored. If the left or upper end is
            // off the grid, At finds no cell at any step and the segment leaves no marks.
            if (horizontal ? a.X > b.X : a.Y > b.Y) std::swap(a, b);
            for (TPoint p = a; p.X <= b.X && p.Y <= b.Y; (horizontal ? p.X : p.Y) += kStep) {
                Cell* c = At(p.X, p.Y);
                if (!c) continue;
                (horizontal ? c->usedH : c->usedV) = true;
                if (p.X != b.X || p.Y != b.Y) (horizontal ? c->edgeRight : c->edgeDown) = true;
            }
        }
    }

    // A link runs along the edge, or it meets a body or a caption.
    bool EdgeBlocked(int cell, int d) const {
        const int x = cell % w_, y = cell / w_;
        auto right = [&](int c) {
            const Cell& k = cells_[static_cast<size_t>(c)];
            return k.edgeRight || k.blockRight;
        };
        auto down = [&](int c) {
            const Cell& k = cells_[static_cast<size_t>(c)];
            return k.edgeDown || k.blockDown;
        };
        // Route has refused moves off the grid before asking; the tests for x and y keep the
        // neighbour's index valid.
        switch (d) {
            case 0:
                return right(cell);
            case 1:
                return down(cell);
            case 2:
                return x > 0 && right(cell - 1);
            default:
                return y > 0 && down(cell - w_);
        }
    }

    std::vector<TPoint> Points(const std::vector<int>& previous, int state) const {
        std::vector<int> states;
        // The start state keeps the predecessor -1, which ends the walk.
        for (int s = state; s >= 0; s = previous[static_cast<size_t>(s)]) states.push_back(s);
        std::reverse(states.begin(), states.end());
        std::vector<TPoint> points;
        for (size_t k = 0; k < states.size(); ++k) {
            const bool last = k + 1 == states.size();
            // A state holds the direction of arrival, so a bend lies at the cell before the
            // change: arrivals right, right, down, down give the first, second and fourth cells.
            const bool turns = !last && states[k] % 4 != states[k + 1] % 4;
            if (k == 0 || last || turns) {
                const int cell = states[k] / 4;
                points.push_back({x0_ + cell % w_ * kStep, y0_ + cell / w_ * kStep});
            }
        }
        return points;
    }

    // The origin is in pixels, the width and height in cells; cells_ is stored row by row, at j *
    // w_ + i.
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace

std::optional<std::vector<TPoint>> RouteLink(const plenarium::TGraphDocument& doc,
                                             const TGraphNode& from, int outlet,
                                             const TGraphNode& to, int inlet) {
    // An index outside the node's ports makes at() throw instead of giving an empty result.
    const TNode& start = from.Outlets.at(static_cast<size_t>(outlet));
    const TNode& end = to.Inlets.at(static_cast<size_t>(inlet));
    Grid grid(doc, start, end);
    if (auto route = grid.Route(from, start, to, end)) return route;
    // A port that its node's own caption hides from every side (the middle
    // one of a fan coil's three top ports) is reached across the caption.
    Grid open(doc, start, end, &to);
    return open.Route(from, start, to, end);
}

}  // namespace e2e
