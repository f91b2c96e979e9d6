// route01: the least time for a message from a source node to a target node
// over undirected links. Crossing a link costs its length over its speed
// plus the delay of the node left; the target's delay is paid at the end.
// Lengths come from coordinates truncated to whole numbers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "frontier.hpp"
#include "commandline.hpp"
#include "guard.hpp"
#include "input.hpp"
#include "links.hpp"
#include "memory.hpp"
#include "route.hpp"

namespace {

// The distance of a node not reached yet, and the speed of an entry with no
// link. A computed time of exactly -1 cannot be told from it.
constexpr double kUnreached = -1.0;
constexpr double kNoLink = -1.0;

// Coordinates are truncated toward zero to 32-bit integers before any
// length is computed, so (0.9, 0.9) and (3.7, 4.2) lie 5 apart; only the
// truncated position is kept.
struct Position {
    std::int32_t x;
    std::int32_t y;
};

struct Node {
    Position at;
    double delay;
};

// Only the speeds are kept for each pair: a length is computed again from
// the two positions whenever it is needed, which gives the same bits. The
// last line for a pair wins, in both directions; a speed of -1 unlinks it.
struct Speeds : LastLineWins<double> {
    static constexpr double kNoLink = ::kNoLink;
    // a length is never -1, so only the speed can mark a missing link
    bool isLink(double speed) const { return speed != kNoLink; }
};
using SpeedLinks = Links<Speeds>;

bool truncatesToInt32(double v) {
    return v > -2147483649.0 && v < 2147483648.0;
}

// The sum is formed in 32-bit arithmetic; callers have checked that it fits.
double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = x1 - x2;
    const std::int32_t dy = y1 - y2;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double length(const Table<Node>& nodes, std::int32_t u, std::int32_t v) {
    return distance(nodes[u].at.x, nodes[u].at.y, nodes[v].at.x, nodes[v].at.y);
}

bool tooFar(const Position& p, const Position& q) {
    return !squaredDistanceFits(p.x, p.y, q.x, q.y);
}

__extension__ typedef __int128 Wide;

// Whether o, a, b turn to the left; the differences of 32-bit coordinates
// take 33 bits, their products 66.
bool turnsLeft(const Position& o, const Position& a, const Position& b) {
    const Wide cross = Wide{std::int64_t{a.x} - o.x} * (std::int64_t{b.y} - o.y) -
                       Wide{std::int64_t{a.y} - o.y} * (std::int64_t{b.x} - o.x);
    return cross > 0;
}

// The corners of the smallest convex polygon around the points: the point
// farthest from any point is one of them.
Table<Position> hullOf(Table<Position> points) {
    std::sort(points.begin(), points.end(),
              [](const Position& p, const Position& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    Table<Position> hull(points.get_allocator());
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t base = hull.size();
        for (const Position& p : points) {
            while (hull.size() >= base + 2 && !turnsLeft(hull[hull.size() - 2], hull.back(), p)) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    if (hull.empty()) hull.push_back(points.front());
    return hull;
}

struct FarPair {
    std::int32_t i;
    std::int32_t j;
};

// The first pair i < j, in the order i, then j, whose squared distance
// leaves the 32-bit range; j is -1 when there is none. The first such i is
// the first node with any partner that far: a partner before it would
// itself come first. Most networks fit their bounding box and cost one
// pass; only a spread one looks at the corners of its hull, and a point
// that every corner of the box fits needs no look at all.
FarPair firstFarPair(const Table<Node>& nodes) {
    Table<Position> points(nodes.get_allocator());
    points.reserve(nodes.size());
    for (const Node& node : nodes) points.push_back(node.at);
    Position low = points.front();
    Position high = points.front();
    for (const Position& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    if (!tooFar(low, high)) return {-1, -1};

    const Table<Position> hull = hullOf(points);
    const Position corners[] = {low, high, {low.x, high.y}, {high.x, low.y}};
    const auto n = static_cast<std::int32_t>(points.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const Position& p = points[i];
        if (std::none_of(std::begin(corners), std::end(corners), [&](const Position& c) { return tooFar(p, c); }))
            continue;
        if (std::none_of(hull.begin(), hull.end(), [&](const Position& h) { return tooFar(p, h); })) continue;
        for (std::int32_t j = i + 1; j < n; ++j) {
            if (tooFar(p, points[j])) return {i, j};
        }
    }
    return {-1, -1};
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double speed;
};

// The node count's line names a count whose links do not fit.
SpeedLinks readLinks(Input& in, const Table<Node>& nodes, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::float64});
    SpeedLinks speeds(in, nLine, n, m, Direction::bothWays);
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            line.speed = in.readDouble("the speed of link %d", k);
            // 0 / 0 has no meaning as a time; a zero speed elsewhere is an
            // infinite time, and a link from a node to itself is never used.
            if (line.speed == 0 && line.a != line.b && length(nodes, line.a, line.b) == 0) {
                in.reject("the speed of link %d", k, "a speed other than 0 between two nodes at the same position");
            }
            return line;
        },
        [&](const LinkLine& line) { speeds.add(line.a, line.b, line.speed); },
        [&](std::int32_t a, std::int32_t b) { speeds.fetch(a, b); });
    speeds.finish();
    return speeds;
}

// Any time beats the unreached mark, and the mark beats nothing.
int isLess(double a, double b) {
    if (a == kUnreached) return 0;
    if (b == kUnreached) return 1;
    return a < b ? 1 : 0;
}

// The scan for the next node keeps the first reached open node it meets,
// then each one with a strictly smaller time: ties go to the lowest index,
// and a node still unreached is never chosen. A time that is not a number
// beats the mark but nothing else, and nothing beats it, so once chosen it
// stays the choice. Over a range of nodes the scan is summed up by the
// first reached node and the first of the least times that are numbers,
// which the summary holds with its time. While no open node's time is a
// not-a-number, the choice is the least (time, index) by the plain
// less-than, which is isLess on two numbers: a heap keeps it.
struct Selection {
    TableView<double> dist;
    TableView<std::uint8_t> visited;

    using Summary = FirstAndLeast<double>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return Summary::none(); }
    Summary leaf(std::int32_t i) const {
        const double t = dist[i];
        if (visited[i] != 0 || t == kUnreached) return none();
        return Summary::of(i, t);
    }
    Summary combine(const Summary& left, const Summary& right) const { return Summary::merge(left, right, isLess); }
};

// The open node with the least time, or -1 when none is left.
std::int32_t extractMin(const HeapFrontier<Selection>& open) {
    return open.top().choice();
}

// The quotient first, then the delay of the node left, then u's time: the
// order decides the last bits of the sums.
void relax(double speed, Table<double>& dist, Predecessors& from, const Table<Node>& nodes, std::int32_t u,
           std::int32_t v) {
    const double t = length(nodes, u, v) / speed + nodes[u].delay;
    const double candidate = dist[u] + t;
    if (isLess(candidate, dist[v])) {
        dist[v] = candidate;
        from.stored(v, u);
    }
}

// A settled node's time never changes again, and only the target's time is
// printed: once the target is settled the search has its answer.
void dijkstra(const SpeedLinks& speeds, Table<double>& dist, Predecessors& from, const Table<Node>& nodes,
              std::int32_t n, std::int32_t target, Memory& memory) {
    Table<std::uint8_t> visited(n, 0, memory);
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, memory);
    for (;;) {
        const std::int32_t u = extractMin(open);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        // the node on top now is likely the next one: where its links lie is
        // asked for while u's are followed, the links once the next is known
        if (const std::int32_t next = extractMin(open); next != -1) speeds.fetchStart(next);
        const auto fetch = [&](std::int32_t v, double) {
            fetchEarly(&dist[v]);
            fetchEarly(&nodes[v]);
            open.fetch(v);
        };
        speeds.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, double speed) {
            const double before = dist[v];
            relax(speed, dist, from, nodes, u, v);
            // a stored time always differs from the one it replaces
            if (dist[v] != before) open.update(v);
        });
        if (const std::int32_t next = extractMin(open); next != -1) speeds.fetchRow(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route01", usageText);
    Input in("route01", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Table<Node> nodes(in.memory());
        Table<std::int64_t> nodeLines(in.memory());
        in.expect(n, {Field::float64, Field::float64, Field::float64});
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            const double x = in.readDouble("the x coordinate of node %d", i);
            nodeLines.push_back(in.line());
            if (!truncatesToInt32(x))
                in.reject("the x coordinate of node %d", i, "a number whose whole part fits 32 bits");
            const double y = in.readDouble("the y coordinate of node %d", i);
            if (!truncatesToInt32(y))
                in.reject("the y coordinate of node %d", i, "a number whose whole part fits 32 bits");
            node.at = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
            node.delay = in.readDouble("the delay of node %d", i);
            nodes.push_back(node);
        }

        // No length may leave the 32-bit range, linked pair or not.
        if (const FarPair far = firstFarPair(nodes); far.j != -1) {
            const Position p = nodes[far.i].at;
            const Position q = nodes[far.j].at;
            in.fail(nodeLines[far.j],
                    "node " + std::to_string(far.j) + " close enough to node " + std::to_string(far.i) +
                        " for a 32-bit squared distance",
                    "dx = " + std::to_string(std::int64_t{p.x} - q.x) +
                        ", dy = " + std::to_string(std::int64_t{p.y} - q.y));
        }
        release(nodeLines);

        const SpeedLinks speeds = readLinks(in, nodes, nLine);
        Table<double> dist(n, kUnreached, in.memory());

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0;
        Predecessors from(args.route, n, in.memory());
        dijkstra(speeds, dist, from, nodes, n, target, in.memory());

        const bool reached = dist[target] != kUnreached;
        if (!reached) {
            std::puts("NE POSTOJI PUT");
        } else {
            std::printf("%.2lf\n", nodes[target].delay + dist[target]);
        }
        from.print(source, target, reached, true);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route01");
    }
    return in.finish();
}
