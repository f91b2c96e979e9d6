// route03: the least cost of a route from a source node to a target node
// over undirected links, all input whole numbers. Each node counts only by
// its distance from the origin (its radius) and its delay: a link costs the
// sum of its two ends' radii over the link's divisor, plus the delays of
// both ends. The search picks its next node by a whole-number running
// minimum, so the node it settles need not be the nearest one.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "commandline.hpp"
#include "frontier.hpp"
#include "guard.hpp"
#include "input.hpp"
#include "links.hpp"
#include "memory.hpp"
#include "route.hpp"

namespace {

// The distance of a node not reached yet. A computed time of exactly -1
// cannot be told from it.
constexpr double kUnreached = -1.0;
// The running minimum of the node selection starts as the mark itself.
constexpr std::int32_t kNoMinimum = -1;

struct Node {
    double radius;
    std::int32_t delay;
};

// Each pair keeps the cost of its last line, in both directions; a cost of
// exactly -1 unlinks it, as -1 is also the cost of a pair with no link.
struct Costs : LastLineWins<double> {
    static constexpr double kNoLink = -1.0;
    bool isLink(double cost) const { return cost != kNoLink; }
};
using CostLinks = Links<Costs>;

// Whether x*x + y*y can be formed in 32-bit arithmetic.
bool squaredRadiusFits(std::int32_t x, std::int32_t y) {
    const std::int64_t sum = std::int64_t{x} * x + std::int64_t{y} * y;
    return sum <= INT32_MAX;
}

// The sum is formed in 32-bit arithmetic; callers have checked that it fits.
double radiusOf(std::int32_t x, std::int32_t y) {
    return std::sqrt(static_cast<double>(x * x + y * y));
}

// The divisor's quotient first, then the entered end's delay, then the other
// end's delay: the order decides the last bits of the cost.
double linkCost(const Node& a, const Node& b, std::int32_t c) {
    const double q = (b.radius + a.radius) / static_cast<double>(c);
    const double s = q + static_cast<double>(b.delay);
    return static_cast<double>(a.delay) + s;
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    std::int32_t c;
};

// The links, and whether some line's cost is below 0 (or not a number):
// where none is, no pair's is, and the search need not look at the pairs.
struct CostNetwork {
    CostLinks links;
    bool lineBelowZero;
};

// The cost is formed from the line as read: (a, b) and (b, a) share it.
CostNetwork readLinks(Input& in, const Table<Node>& nodes, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::int32});
    CostLinks links(in, nLine, n, m, Direction::bothWays);
    bool lineBelowZero = false;
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            line.c = in.readInt("the link divisor of link %d", k);
            // a divisor of 0 gives an infinite cost, or none at all
            if (line.c == 0) in.reject("the link divisor of link %d", k, "a whole number other than 0");
            return line;
        },
        // the two ends are looked up a batch at a time, after the numbers
        [&](const LinkLine& line) {
            const double cost = linkCost(nodes[line.a], nodes[line.b], line.c);
            lineBelowZero |= !(cost >= 0);
            links.add(line.a, line.b, cost);
        },
        [&](std::int32_t a, std::int32_t b) {
            links.fetch(a, b);
            fetchEarly(&nodes[a]);
            fetchEarly(&nodes[b]);
        });
    links.finish();
    return CostNetwork{std::move(links), lineBelowZero};
}

// Whether a time truncates toward zero to a 32-bit integer.
bool truncatesToInt32(double t) {
    return t > -2147483649.0 && t < 2147483648.0;
}

// Any time beats the unreached mark, and the mark beats nothing.
int jeManji(double a, double b) {
    if (a == kUnreached) return 0;
    if (b == kUnreached) return 1;
    return a < b ? 1 : 0;
}

// What a pass of the selection finds: the node to settle, -1 when no open
// node has a time, or, when outOfRange, the node whose time it has to
// truncate and cannot.
struct Pick {
    std::int32_t node;
    bool outOfRange;
};

// The running minimum is an int: a later node must beat the whole part of
// the current choice, so after a choice at 2.7 a node at 2.3 does not take
// its place. A whole part of -1 is the mark again, which any time beats.
// Ties go to the lowest index; -1 when no open node has a time.
Pick nadjiNajboljeg(std::span<const std::int32_t> visited, std::span<const double> dist, std::int32_t n) {
    std::int32_t best = kNoMinimum;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && jeManji(dist[i], static_cast<double>(best))) {
            if (!truncatesToInt32(dist[i])) return {i, true};
            choice = i;
            best = static_cast<std::int32_t>(dist[i]);
        }
    }
    return {choice, false};
}

// Where no link costs less than 0, the scan above can be told without a
// look at every node. Every time is then 0 (the source) or a sum of costs
// of 0 or more: never negative, never the mark, never a NaN (the costs are
// finite, as the divisor is not 0). The first reached open node i0 is
// always taken, as the running minimum is still -1, and only there can the
// truncation fail: its whole part is then floor(dist[i0]), at least 0.
// Each later take needs a time below the running minimum, whose whole part
// is then smaller still and at least 0, so it fits, and it sets the running
// minimum to its floor; the running minimum never falls back to -1. So the
// scan takes the floors in strictly falling order and ends on the first
// node with the least floor: when it reaches that node, its running minimum
// is the floor of an earlier node, larger than the least one.
//
// Over a range of nodes the scan is then summed up by the first reached
// node, where its time has no 32-bit whole part, and the first of the least
// floors of the others, whose floors all fit: when i0's time fits, the least
// floor is at most its own, and no time beyond the range can hold it. The
// choice is the least (floor, index) while no reached open node's time
// leaves the range, which a heap keeps; the first that does turns it into
// the tree.
struct ByFloor {
    TableView<double> dist;
    TableView<std::int32_t> visited;

    using Summary = FirstAndLeast<std::uint32_t>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return Summary::none(); }
    Summary leaf(std::int32_t i) const {
        const double t = dist[i];
        if (visited[i] != 0 || t == kUnreached) return none();
        if (!truncatesToInt32(t)) return Summary::firstOnly(i);
        // t is 0 or more, so the conversion truncates it to its floor
        return Summary::of(i, static_cast<std::uint32_t>(t));
    }
    Summary combine(const Summary& left, const Summary& right) const {
        return Summary::merge(left, right, [](std::uint32_t a, std::uint32_t b) { return a < b; });
    }
};

Pick pickByFloor(const HeapFrontier<ByFloor>& open) {
    const ByFloor::Summary top = open.top();
    if (top.unorderedFirst != -1) return {top.unorderedFirst, true};
    return {top.least, false};
}

// Whether the choice by floors may stand in for the scan.
bool noCostBelowZero(const CostLinks& links, std::int32_t n) {
    bool none = true;
    for (std::int32_t u = 0; u < n && none; ++u) {
        links.forEachLink(u, [&](std::int32_t, double cost) {
            if (!(cost >= 0)) none = false;
        });
    }
    return none;
}

// The node a pass settles. No input line holds a time the selection cannot
// truncate: the error names the line the query starts on.
std::int32_t taken(const Pick& pick, const Table<double>& dist, const Input& in, std::int64_t queryLine) {
    if (pick.outOfRange) {
        char time[64];
        std::snprintf(time, sizeof time, "%.2f", dist[pick.node]);
        in.fail(queryLine, "times whose whole parts fit 32 bits when the search picks its next node",
                "node " + std::to_string(pick.node) + " at time " + time);
    }
    return pick.node;
}

void relax(double cost, Table<double>& dist, Predecessors& from, std::int32_t u, std::int32_t v) {
    const double candidate = dist[u] + cost;
    if (jeManji(candidate, dist[v])) {
        dist[v] = candidate;
        from.stored(v, u);
    }
}

// The selection of the next node for the search below: choose() makes a
// pass of it, settled(u) and lowered(v) tell it of each node settled and of
// each change of a node's time, fetch(v) asks memory for what lowered(v)
// will look up, and followed() comes once the settled node's links are.

// The scan over every node, which needs to be told nothing.
struct EveryNode {
    const Table<std::int32_t>& visited;
    const Table<double>& dist;
    std::int32_t n;
    Pick choose() const { return nadjiNajboljeg(visited, dist, n); }
    void settled(std::int32_t) const {}
    void lowered(std::int32_t) const {}
    void fetch(std::int32_t) const {}
    void followed() const {}
};

// The heap by floors, where it stands in for the scan. The node on top once
// u has left is likely the next one settled: where its links lie is asked
// for while u's links are followed, and then the links of the node that is
// next.
struct ByFloors {
    const CostLinks& links;
    HeapFrontier<ByFloor> open;
    Pick choose() const { return pickByFloor(open); }
    void settled(std::int32_t u) {
        open.update(u);
        if (const std::int32_t next = choose().node; next != -1) links.fetchStart(next);
    }
    void lowered(std::int32_t v) { open.update(v); }
    void fetch(std::int32_t v) const { open.fetch(v); }
    void followed() const {
        if (const std::int32_t next = choose().node; next != -1) links.fetchRow(next);
    }
};

// A settled node's time never changes again, and only the target's time is
// printed: once the target is settled the search has its answer, and a time
// that a later pass could not truncate is never looked at.
template <class Selection>
void settleUntil(std::int32_t target, const CostLinks& links, Table<double>& dist, Predecessors& from,
                 Table<std::int32_t>& visited, const Input& in, std::int64_t queryLine, Selection& selection) {
    for (;;) {
        const std::int32_t u = taken(selection.choose(), dist, in, queryLine);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        selection.settled(u);
        const auto fetch = [&](std::int32_t v, double) {
            fetchEarly(&dist[v]);
            selection.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, double cost) {
            const double before = dist[v];
            relax(cost, dist, from, u, v);
            // a stored time always differs from the one it replaces
            if (dist[v] != before) selection.lowered(v);
        });
        selection.followed();
    }
}

// A settled node is never reopened: when the whole-number selection settles
// a node early, a cheaper route found to it later is ignored. A network
// with a negative cost keeps the scan over every node in each pass. No
// order of (time, index) stands in for the scan there: truncated toward
// zero, a negative choice's whole part lies above it, so after -2.5 (held
// as -2) a later -2.3 takes the choice, and of the times from -2.99... to -2
// the last index wins, not the first. A network held in a table takes the
// heap only when no line's cost is below 0: a look for one among its pairs
// would take as long as the scans, while the heap changes a few times for
// each node and spares the scan of every node in every pass.
void dijkstra(const CostNetwork& network, Table<double>& dist, Predecessors& from, Table<std::int32_t>& visited,
              std::int32_t n, std::int32_t target, Input& in, std::int64_t queryLine) {
    const CostLinks& links = network.links;
    if (!network.lineBelowZero || (!links.dense() && noCostBelowZero(links, n))) {
        ByFloors selection{links, HeapFrontier<ByFloor>(n, ByFloor{&dist, &visited}, in.memory())};
        settleUntil(target, links, dist, from, visited, in, queryLine, selection);
    } else {
        EveryNode selection{visited, dist, n};
        settleUntil(target, links, dist, from, visited, in, queryLine, selection);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route03", usageText);
    Input in("route03", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, on the heap: a large count
        // neither overflows the stack nor allocates ahead of its input.
        Table<Node> nodes(in.memory());
        in.expect(n, {Field::int32, Field::int32, Field::int32});
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t x = in.readInt("the x coordinate of node %d", i);
            const std::int32_t y = in.readInt("the y coordinate of node %d", i);
            if (!squaredRadiusFits(x, y)) {
                in.fail(in.line(), "node " + std::to_string(i) + " at a position whose x*x + y*y fits 32 bits",
                        "x = " + std::to_string(x) + ", y = " + std::to_string(y));
            }
            const std::int32_t delay = in.readInt("the delay of node %d", i);
            nodes.push_back(Node{radiusOf(x, y), delay});
        }

        const CostNetwork network = readLinks(in, nodes, nLine);
        Table<double> dist(n, kUnreached, in.memory());
        Table<std::int32_t> visited(n, 0, in.memory());

        // an error found during the search blames the line the query starts on
        const std::int32_t source = in.readNode(n, "the source node");
        const std::int64_t queryLine = in.line();
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0;
        Predecessors from(args.route, n, in.memory());
        dijkstra(network, dist, from, visited, n, target, in, queryLine);

        const bool reached = dist[target] != kUnreached;
        double answer = -1;
        if (reached) answer = dist[target];
        std::printf("%.2f\n", answer);
        from.print(source, target, reached, true);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route03");
    }
    return in.finish();
}
