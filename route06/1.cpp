// route06: the least time for a message from a source node to a target node
// over undirected links. A link costs its Euclidean length over its speed;
// every node's delay is paid when a route enters it, and the source's delay
// is the time a route starts with. 2147483647.0 stands both for a missing
// link and for a node with no time yet.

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

// The time of a pair with no link, and of a node not reached yet. Neither
// is looked for by equality: a link counts, and a time is recorded, only
// when it is strictly below the mark, so a time at or above 2147483647.0
// (or one that is not a number) is never recorded and a link that slow (or
// of speed 0) is no link. An unreached target prints as the mark itself.
constexpr double kUnreached = 2147483647.0;

// A plain less-than: the marks are large enough to need no special case.
std::int32_t jeManji(double a, double b) {
    return a < b ? 1 : 0;
}

// Each pair keeps the time of its last line, in both directions, and is a
// link while that time is strictly below the mark. The 0 that a table holds
// from a node to itself is not kept: a node is settled before its links are
// followed, so that entry, like a line from a node to itself, never counts.
struct Times : LastLineWins<double> {
    static constexpr double kNoLink = 2147483647.0;
    bool isLink(double time) const { return jeManji(time, kNoLink) != 0; }
};
using TimeLinks = Links<Times>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double speed;
};

// The last line for a pair wins, in both directions. Times are used as
// computed: a negative speed gives a negative time, and a zero speed an
// infinite (or, at one point, not-a-number) time that is no link and
// removes an earlier one. The node count's line names a count whose links
// do not fit.
TimeLinks readLinks(Input& in, std::int32_t m, const Table<double>& x, const Table<double>& y, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(x.size());
    TimeLinks links(in, nLine, n, m, Direction::bothWays);
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            line.speed = in.readDouble("the speed of link %d", k);
            return line;
        },
        // the two ends are looked up a batch at a time, after the numbers
        [&](const LinkLine& line) {
            const double dx = x[line.a] - x[line.b];
            const double dy = y[line.a] - y[line.b];
            const double length = std::sqrt(dy * dy + dx * dx);
            links.add(line.a, line.b, length / line.speed);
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
// whenever its time is strictly below the best so far: only a node
// strictly below the mark can be chosen (a time that is not a number never
// is), and of equal times (0 and -0 among them) the lowest index wins. So
// over a range of nodes the scan is summed up by its least time below the
// mark and the first node that holds it. A time below the mark is never a
// not-a-number, and on such times the plain less-than is a strict weak
// order in which 0 and -0 are equal: the scan's choice is then the least
// (time, index), which a heap keeps. No leaf is out of that order, so the
// heap never turns into the tree.
struct Selection {
    TableView<double> dist;
    TableView<std::int32_t> visited;

    using Summary = LeastTime<double>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return {kUnreached, -1}; }
    Summary leaf(std::int32_t i) const {
        const double t = dist[i];
        if (visited[i] != 0 || !jeManji(t, kUnreached)) return none();
        return {t, i};
    }
    // The left half comes first in the scan: a node of the right half takes
    // the choice only with a strictly smaller time. Strictly smaller is a
    // strict order over times below the mark, so the merge is associative.
    Summary combine(const Summary& left, const Summary& right) const {
        if (right.node == -1) return left;
        if (left.node == -1 || jeManji(right.time, left.time)) return right;
        return left;
    }
};

// The open node with the least time below the mark, the lowest index of
// equal ones; -1 when none is left.
std::int32_t NadjiMinimum(const HeapFrontier<Selection>& open) {
    return open.top().node;
}

// The link time joins u's time first and v's delay comes after: the
// grouping decides the last bits of the sum.
void Relax(double time, const Table<double>& delay, Table<double>& dist, Predecessors& from, std::int32_t u,
           std::int32_t v) {
    const double candidate = delay[v] + (dist[u] + time);
    if (jeManji(candidate, dist[v])) {
        dist[v] = candidate;
        from.stored(v, u);
    }
}

// Starts from whatever the distance table holds: only the source is below
// the mark when it is called. A settled node's time never changes again,
// and only the target's time is printed: once the target is settled the
// search has its answer.
void Dijkstra(const TimeLinks& links, const Table<double>& delay, Table<std::int32_t>& visited, Table<double>& dist,
              Predecessors& from, std::int32_t n, std::int32_t target, Memory& memory) {
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, memory);
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = NadjiMinimum(open);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = NadjiMinimum(open); next != -1) links.fetchStart(next);
        const auto fetch = [&](std::int32_t v, double) {
            fetchEarly(&dist[v]);
            fetchEarly(&delay[v]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t j, double time) {
            const double before = dist[j];
            Relax(time, delay, dist, from, u, j);
            // a stored time is strictly below the one it replaces
            if (dist[j] != before) open.update(j);
        });
        if (const std::int32_t next = NadjiMinimum(open); next != -1) links.fetchRow(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route06", usageText);
    Input in("route06", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Table<double> x(in.memory());
        Table<double> y(in.memory());
        Table<double> delay(in.memory());
        in.expect(n, {Field::float64, Field::float64, Field::float64});
        for (std::int32_t i = 0; i < n; ++i) {
            x.push_back(in.readDouble("the x coordinate of node %d", i));
            y.push_back(in.readDouble("the y coordinate of node %d", i));
            delay.push_back(in.readDouble("the delay of node %d", i));
        }

        // The links are held once the link count is read, so a bad count is
        // reported before a store too large for the machine.
        const std::int32_t m = in.readInt("the link count");
        in.expect(m, {Field::int32, Field::int32, Field::float64});
        const TimeLinks links = readLinks(in, m, x, y, nLine);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        Table<double> dist(n, kUnreached, in.memory());
        Table<std::int32_t> visited(n, 0, in.memory());
        dist[source] = delay[source];
        Predecessors from(args.route, n, in.memory());
        Dijkstra(links, delay, visited, dist, from, n, target, in.memory());

        // an unreached target prints the mark itself, 2147483647.00
        std::printf("%.2f\n", dist[target]);
        from.print(source, target, dist[target] != kUnreached, true);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route06");
    }
    return in.finish();
}
