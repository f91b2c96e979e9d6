// route03: the least cost of a route from a source node to a target node
// over undirected links, all input whole numbers. Each node counts only by
// its distance from the origin (its radius) and its delay: a link costs the
// sum of its two ends' radii over the link's divisor, plus the delays of
// both ends. The search picks its next node by a whole-number running
// minimum, so the node it settles need not be the nearest one.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>
#include <queue>
#include <span>
#include <string>
#include <vector>

#include "commandline.hpp"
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

// The cost is formed from the line as read: (a, b) and (b, a) share it.
CostLinks readLinks(Input& in, const Table<Node>& nodes, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::int32});
    CostLinks links(in, nLine, n, m, Direction::bothWays);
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
        [&](const LinkLine& line) { links.add(line.a, line.b, linkCost(nodes[line.a], nodes[line.b], line.c)); },
        [&](std::int32_t a, std::int32_t b) {
            links.fetch(a, b);
            fetchEarly(&nodes[a]);
            fetchEarly(&nodes[b]);
        });
    links.finish();
    return links;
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
// Two queues give both nodes: the reached open nodes by index, for i0, and
// by floor, then index, for the choice. A floor of 2^31 or more counts as
// 2^31: when the least floor is that large, i0's is too and the scan fails
// before any choice. An entry is dropped once it no longer tells its node's
// state (settled, or lowered to another floor), and a node gets a new entry
// whenever its floor changes, so each reached open node has one that holds.
using FloorAndIndex = std::uint64_t;

template <class T>
using LeastFirst = std::priority_queue<T, Table<T>, std::greater<>>;

struct OpenNodes {
    LeastFirst<std::int32_t> byIndex;
    LeastFirst<FloorAndIndex> byFloor;
};

FloorAndIndex floorAndIndex(double t, std::int32_t i) {
    const double floor = t < 2147483648.0 ? t : 2147483648.0;
    // t is 0 or more, so the conversion truncates it to its floor
    return static_cast<std::uint64_t>(floor) << 32 | static_cast<std::uint32_t>(i);
}

// After node i's time has changed from before, which may be the mark.
void reachedOrLowered(OpenNodes& open, std::span<const double> dist, std::int32_t i, double before) {
    const double t = dist[i];
    if (t == kUnreached) return;
    if (before == kUnreached) open.byIndex.push(i);
    if (before == kUnreached || floorAndIndex(before, i) != floorAndIndex(t, i)) open.byFloor.push(floorAndIndex(t, i));
}

// The queues are charged to memory; made without it, they count nowhere, as
// in a check of the selection on its own.
OpenNodes openNodes(std::span<const double> dist, std::span<const std::int32_t> visited,
                    Memory& memory = Memory::unbounded()) {
    OpenNodes open{LeastFirst<std::int32_t>(std::greater<>{}, Table<std::int32_t>(memory)),
                   LeastFirst<FloorAndIndex>(std::greater<>{}, Table<FloorAndIndex>(memory))};
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(dist.size()); ++i) {
        if (visited[i] == 0) reachedOrLowered(open, dist, i, kUnreached);
    }
    return open;
}

Pick pickByFloor(OpenNodes& open, std::span<const double> dist, std::span<const std::int32_t> visited) {
    const auto holds = [&](std::int32_t i) { return visited[i] == 0 && dist[i] != kUnreached; };
    while (!open.byIndex.empty() && !holds(open.byIndex.top())) open.byIndex.pop();
    if (open.byIndex.empty()) return {-1, false};
    const std::int32_t first = open.byIndex.top();
    if (!truncatesToInt32(dist[first])) return {first, true};
    for (;;) {
        const FloorAndIndex entry = open.byFloor.top();
        const auto i = static_cast<std::int32_t>(entry & 0xffffffffu);
        if (holds(i) && floorAndIndex(dist[i], i) == entry) return {i, false};
        open.byFloor.pop();
    }
}

// Whether the queues above may stand in for the scan.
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

// choose() makes a pass of the selection, which sees each node settled;
// lowered(v, before) follows each change of a node's time. A settled node's
// time never changes again, and only the target's time is printed: once the
// target is settled the search has its answer, and a time that a later pass
// could not truncate is never looked at.
template <class Choose, class Lowered>
void settleUntil(std::int32_t target, const CostLinks& links, Table<double>& dist, Predecessors& from,
                 Table<std::int32_t>& visited, const Input& in, std::int64_t queryLine, Choose choose,
                 Lowered lowered) {
    for (;;) {
        const std::int32_t u = taken(choose(), dist, in, queryLine);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        const auto fetch = [&](std::int32_t v, double) {
            fetchEarly(&dist[v]);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, double cost) {
            const double before = dist[v];
            relax(cost, dist, from, u, v);
            // a stored time always differs from the one it replaces
            if (dist[v] != before) lowered(v, before);
        });
    }
}

// A settled node is never reopened: when the whole-number selection settles
// a node early, a cheaper route found to it later is ignored. A network
// with a negative cost keeps the scan over every node in each pass, and so
// does one held in a table, whose rows take as long as that scan. No order
// of (time, index) stands in for the scan there: truncated toward zero, a
// negative choice's whole part lies above it, so after -2.5 (held as -2) a
// later -2.3 takes the choice, and of the times from -2.99... to -2 the
// last index wins, not the first.
void dijkstra(const CostLinks& links, Table<double>& dist, Predecessors& from, Table<std::int32_t>& visited,
              std::int32_t n, std::int32_t target, Input& in, std::int64_t queryLine) {
    if (!links.dense() && noCostBelowZero(links, n)) {
        OpenNodes open = openNodes(dist, visited, in.memory());
        settleUntil(
            target, links, dist, from, visited, in, queryLine, [&] { return pickByFloor(open, dist, visited); },
            [&](std::int32_t v, double before) { reachedOrLowered(open, dist, v, before); });
    } else {
        settleUntil(
            target, links, dist, from, visited, in, queryLine, [&] { return nadjiNajboljeg(visited, dist, n); },
            [](std::int32_t, double) {});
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

        const CostLinks links = readLinks(in, nodes, nLine);
        Table<double> dist(n, kUnreached, in.memory());
        Table<std::int32_t> visited(n, 0, in.memory());

        // an error found during the search blames the line the query starts on
        const std::int32_t source = in.readNode(n, "the source node");
        const std::int64_t queryLine = in.line();
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0;
        Predecessors from(args.route, n, in.memory());
        dijkstra(links, dist, from, visited, n, target, in, queryLine);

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
