// route07: the least time for a message from a source node to a target node
// over directed links. Once every link is read, the speed of each link is
// turned in place into a weight that holds the delays of both ends of the
// link, so the time of a route is the plain sum of its weights: the source
// and the target pay their delays once, every node in between twice. The
// source starts at 0.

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
#include "sums.hpp"

namespace {

// One value marks both a pair without a link and a node with no time yet. A
// speed or a weight of exactly -1 is therefore no link, and a route whose
// time comes out as exactly -1 reaches nothing.
constexpr double kNoLink = -1.0;
constexpr double kNoTime = -1.0;

struct Node {
    double x;
    double y;
    double delay;
};

// Each link is held by the node it leaves. Entries hold speeds while the
// links are read and weights from then on; -1 is no link in either. A later
// line for the same start and end replaces the speed, so a last speed of
// -1 leaves the pair without a link; the reverse pair is an entry of its own.
struct Entries : LastLineWins<double> {
    static constexpr double kNoLink = ::kNoLink;
    bool isLink(double entry) const { return entry != kNoLink; }
};
using LinkEntries = Links<Entries>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double speed;
};

// The node count's line names a count whose links do not fit.
LinkEntries readLinks(Input& in, std::int64_t nLine, std::int32_t n, std::int32_t m) {
    LinkEntries links(in, nLine, n, m, Direction::oneWay);
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the start node of link %d", k);
            line.b = in.readNode(n, "the end node of link %d", k);
            line.speed = in.readDouble("the speed of link %d", k);
            return line;
        },
        [&](const LinkLine& line) { links.add(line.a, line.b, line.speed); },
        [&](std::int32_t a, std::int32_t b) { links.fetch(a, b); });
    links.finish();
    return links;
}

double rastojanje(Node p, Node q) {
    return std::sqrt((q.y - p.y) * (q.y - p.y) + (q.x - p.x) * (q.x - p.x));
}

// Any time beats the mark, and the mark beats nothing; a comparison with a
// not-a-number is never less.
std::int32_t jeManji(double a, double b) {
    if (a == kNoTime) return 0;
    if (b == kNoTime) return 1;
    return a < b ? 1 : 0;
}

// Relaxes the link from u to v: the weight is added to u's time as a plain
// number, so this is called only for a u that has a time. Where both are not
// numbers, the sum is the weight.
void nadjiNajmanji(double weight, Table<double>& dist, Predecessors& from, std::int32_t u, std::int32_t v) {
    const double candidate = plusKeepingLater(dist[u], weight);
    if (jeManji(candidate, dist[v]) == 1) {
        dist[v] = candidate;
        from.stored(v, u);
    }
}

// The next node is the open one with the least time, the lowest index among
// equals, as a scan from the mark finds it: the first open node with a time,
// then each one with a strictly smaller time. A time that is not a number
// beats the mark but nothing else, and nothing beats it, so once chosen it
// stays the choice. Over a range of nodes the scan is summed up by the first
// node with a time and the first of the least times that are numbers. The
// summary holds that least time, so that an update stops where it leaves a
// summary as it was. An open node's time is never the mark, and jeManji on
// two other times is the plain less-than; so while no open node's time is a
// not-a-number, the scan's choice is the least (time, index) by the plain
// less-than (0 and -0 tie and go by index), which a heap keeps. The first
// open time that is not a number turns the heap into the tree.
struct Selection {
    TableView<double> dist;
    TableView<std::uint8_t> visited;

    using Summary = FirstAndLeast<double>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return Summary::none(); }
    Summary leaf(std::int32_t i) const {
        const double t = dist[i];
        if (visited[i] != 0 || t == kNoTime) return none();
        return Summary::of(i, t);
    }
    Summary combine(const Summary& left, const Summary& right) const {
        return Summary::merge(left, right, [](double a, double b) { return jeManji(a, b) == 1; });
    }
};

// The open node with the least time, or -1 when no open node has a time.
std::int32_t nextToSettle(const HeapFrontier<Selection>& open) {
    return open.top().choice();
}

// Settles the nodes in order of time, starting at the source, so that with
// weights that are not negative every node settled has its least route time.
// A settled node is never reopened: with a negative weight the time left is
// the one found when the node was settled. So the target's time is final
// once it is settled, and only that time is printed: the search ends there.
void dijkstra(const LinkEntries& weights, Table<double>& dist, Predecessors& from, Table<std::uint8_t>& visited,
              std::int32_t source, std::int32_t target, std::int32_t n, Memory& memory) {
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, memory);
    std::int32_t u = source;
    while (u != -1) {
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = nextToSettle(open); next != -1) weights.fetchStart(next);
        const auto fetch = [&](std::int32_t v, double) {
            fetchEarly(&dist[v]);
            open.fetch(v);
        };
        weights.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, double weight) {
            const double before = dist[v];
            nadjiNajmanji(weight, dist, from, u, v);
            // a stored time always differs from the one it replaces
            if (dist[v] != before) open.update(v);
        });
        u = nextToSettle(open);
        if (u != -1) weights.fetchRow(u);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route07", usageText);
    Input in("route07", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Table<Node> nodes(in.memory());
        in.expect(n, {Field::float64, Field::float64, Field::float64});
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readDouble("the x coordinate of node %d", i);
            node.y = in.readDouble("the y coordinate of node %d", i);
            node.delay = in.readDouble("the delay of node %d", i);
            nodes.push_back(node);
        }

        const std::int32_t m = in.readInt("the link count");
        in.expect(m, {Field::int32, Field::int32, Field::float64});
        LinkEntries links = readLinks(in, nLine, n, m);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        Table<double> dist(n, kNoTime, in.memory());
        Table<std::uint8_t> visited(n, 0, in.memory());
        dist[source] = 0.0;

        // Speeds into weights, in place: the start node's delay joins the
        // link's time first and the end node's delay joins that sum. A zero
        // speed gives an infinite weight (not a number over a zero length),
        // which is still a link; a weight of exactly -1 is no link from here on.
        links.rewrite([&](std::int32_t i, std::int32_t j, double speed) {
            const double length = rastojanje(nodes[i], nodes[j]);
            return nodes[j].delay + (length / speed + nodes[i].delay);
        });

        Predecessors from(args.route, n, in.memory());
        dijkstra(links, dist, from, visited, source, target, n, in.memory());
        // An unreached target prints its mark, -1.00.
        std::printf("%.2lf\n", dist[target]);
        from.print(source, target, dist[target] != kNoTime, true);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route07");
    }
    return in.finish();
}
