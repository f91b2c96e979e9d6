// route02: the least time for a message from a source node to a target node
// over directed links. A link's time is the straight-line length between its
// two nodes over its speed; the third number of a node line is read and kept
// but plays no part. Printed with six decimals and no line end.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "frontier.hpp"
#include "commandline.hpp"
#include "guard.hpp"
#include "input.hpp"
#include "links.hpp"
#include "memory.hpp"
#include "route.hpp"

namespace {

// One number marks both a missing link and a node with no time yet, and the
// plain less-than is used throughout: a link whose time is exactly 10000000
// is no link, and a route whose time reaches 10000000 is never recorded.
constexpr double kUnreached = 10000000.0;

// Each ordered pair keeps the time of its last line. The test for a link is
// inequality with the mark, so a time that is not a number is a link, one
// that never lowers a distance, and a later line whose time is exactly the
// mark unlinks the pair again.
struct Times : LastLineWins<double> {
    static constexpr double kNoLink = 10000000.0;
    bool isLink(double time) const { return time != kNoLink; }
};
using TimeLinks = Links<Times>;

// Both x coordinates come first, then both y coordinates.
double euklidskoRastojanje(double x1, double x2, double y1, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return std::sqrt(dy * dy + dx * dx);
}

struct LinkLine {
    std::int32_t from;
    std::int32_t to;
    double speed;
};

// A link sets its own direction only; the last line for an ordered pair
// wins. A length is needed only where a link is, so it is computed there
// rather than kept for every pair. The node count's line names a count
// whose links do not fit.
TimeLinks readLinks(Input& in, const Table<double>& x, const Table<double>& y, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(x.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::float64});
    TimeLinks links(in, nLine, n, m, Direction::oneWay);
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.from = in.readNode(n, "the first node of link %d", k);
            line.to = in.readNode(n, "the second node of link %d", k);
            line.speed = in.readDouble("the speed of link %d", k);
            return line;
        },
        [&](const LinkLine& line) {
            const std::int32_t a = line.from;
            const std::int32_t b = line.to;
            links.add(a, b, euklidskoRastojanje(x[a], x[b], y[a], y[b]) / line.speed);
        },
        [&](std::int32_t a, std::int32_t b) {
            links.fetch(a, b);
            fetchEarly(&x[a]);
            fetchEarly(&x[b]);
            fetchEarly(&y[a]);
            fetchEarly(&y[b]);
        });
    links.finish();
    return links;
}

// The scan for the next node starts from the mark and takes an open node
// whenever the best so far is strictly greater than its time: only a node
// strictly below the mark can be chosen (a time that is not a number never
// is), and of equal times (0 and -0 among them) the lowest index wins. So
// over a range of nodes the scan is summed up by its least time below the
// mark and the first node that holds it. A time below the mark is never a
// not-a-number, and on such times "strictly greater" is the plain less-than
// the other way round, a strict weak order in which 0 and -0 are equal: the
// scan's choice is then the least (time, index), which a heap keeps. No
// leaf is out of that order, so the heap never turns into the tree.
struct Selection {
    TableView<double> dist;
    TableView<std::int32_t> visited;

    using Summary = LeastTime<double>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return {kUnreached, -1}; }
    Summary leaf(std::int32_t i) const {
        const double t = dist[i];
        if (visited[i] != 0 || !(kUnreached > t)) return none();
        return {t, i};
    }
    // The left half comes first in the scan: a node of the right half takes
    // the choice only with a strictly smaller time. Strictly smaller is a
    // strict order over times below the mark, so the merge is associative.
    Summary combine(const Summary& left, const Summary& right) const {
        if (right.node == -1) return left;
        if (left.node == -1 || left.time > right.time) return right;
        return left;
    }
};

// The open node with the least time below the mark, the lowest index of
// equal ones; -1 when no open node has a time.
std::int32_t nadjiNajmanji(const HeapFrontier<Selection>& open) {
    return open.top().node;
}

// An infinite or not-a-number link time never passes the strict comparison,
// so a zero-speed link lowers nothing.
void relax(double time, Table<double>& dist, Predecessors& from, std::int32_t u, std::int32_t v) {
    const double candidate = time + dist[u];
    if (dist[v] > candidate) {
        dist[v] = candidate;
        from.stored(v, u);
    }
}

// A settled node's time never changes again, and only the target's time is
// printed: once the target is settled the search has its answer.
void dijkstra(const TimeLinks& links, Table<double>& dist, Predecessors& from, std::int32_t n, std::int32_t source,
              std::int32_t target, Table<std::int32_t>& visited, Memory& memory) {
    dist[source] = 0;
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, memory);
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = nadjiNajmanji(open);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = nadjiNajmanji(open); next != -1) links.fetchStart(next);
        const auto fetch = [&](std::int32_t v, double) {
            fetchEarly(&dist[v]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, double time) {
            const double before = dist[v];
            relax(time, dist, from, u, v);
            // a stored time is strictly below the one it replaces
            if (dist[v] != before) open.update(v);
        });
        if (const std::int32_t next = nadjiNajmanji(open); next != -1) links.fetchRow(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route02", usageText);
    Input in("route02", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node tables grow as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Table<double> x(in.memory());
        Table<double> y(in.memory());
        Table<double> third(in.memory());  // kept as read; a link's time does not depend on it
        in.expect(n, {Field::float64, Field::float64, Field::float64});
        for (std::int32_t i = 0; i < n; ++i) {
            x.push_back(in.readDouble("the x coordinate of node %d", i));
            y.push_back(in.readDouble("the y coordinate of node %d", i));
            third.push_back(in.readDouble("the third number of node %d", i));
        }

        const TimeLinks links = readLinks(in, x, y, nLine);
        Table<double> dist(n, kUnreached, in.memory());
        Table<std::int32_t> visited(n, 0, in.memory());

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        Predecessors from(args.route, n, in.memory());
        dijkstra(links, dist, from, n, source, target, visited, in.memory());

        // an unreached target prints the mark itself, 10000000.000000
        std::printf("%f", dist[target]);
        from.print(source, target, dist[target] != kUnreached, false);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route02");
    }
    return in.finish();
}
