// route11: the least time for a message from a source node to a target node
// over directed links, in single precision. A link's transfer time is the
// distance between its ends times the link's value, a time per unit of
// distance, plus the delays of both ends; a route's time is the plain sum
// of its transfer times, so every node in between pays its delay twice.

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

// One value marks both a pair without a link and a node with no time yet: a
// transfer time of exactly -1 is no link, and -1 is the answer when no route
// reaches the target.
constexpr float kNoLink = -1.0f;
constexpr float kUnreached = -1.0f;

struct Node {
    float x;
    float y;
    float delay;
};

// The transfer time of each link, held by the node it leaves. A later line
// for the same ordered pair replaces the entry, and a last transfer time of
// exactly -1 leaves the pair without a link; the reverse pair is an entry
// of its own.
struct TransferTimes : LastLineWins<float> {
    static constexpr float kNoLink = ::kNoLink;
    bool isLink(float time) const { return time != kNoLink; }
};
using TransferLinks = Links<TransferTimes>;

// Every step is rounded to single precision but the root, which is taken
// in double precision and then rounded.
// Where both terms of a sum or a product are not numbers, the result is one
// of them, sign and all, and the sign shows in the output ("nan" or "-nan").
// Which one a machine operation keeps depends on the order of its operands,
// which the compiler may swap, and differently at each optimisation, so the
// term that wins is named here: dx * dx in the squared length, the value in
// the product, the first delay in their sum, the delays in the transfer time.
float izracunajDistancu(const Node& a, const Node& b) {
    const float dx = a.x - b.x;
    const float dx2 = dx * dx;
    const float dy = a.y - b.y;
    const float dy2 = dy * dy;
    const float s = std::isnan(dx2) ? dx2 : dy2 + dx2;
    return static_cast<float>(std::sqrt(static_cast<double>(s)));
}

// The product first, then the sum of the two delays added to it.
float izracunajVremePrenosa(const Node& a, const Node& b, float v) {
    const float d = izracunajDistancu(a, b);
    const float delays = std::isnan(a.delay) ? a.delay : a.delay + b.delay;
    const float product = std::isnan(v) ? v : d * v;
    return std::isnan(delays) ? delays : product + delays;
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    float value;
};

// The node count's line names a count whose links do not fit.
TransferLinks readLinks(Input& in, const Table<Node>& nodes, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::float32});
    TransferLinks links(in, nLine, n, m, Direction::oneWay);
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            line.value = in.readFloat("the value of link %d", k);
            return line;
        },
        // the two ends are looked up a batch at a time, after the numbers
        [&](const LinkLine& line) {
            links.add(line.a, line.b, izracunajVremePrenosa(nodes[line.a], nodes[line.b], line.value));
        },
        [&](std::int32_t a, std::int32_t b) {
            links.fetch(a, b);
            fetchEarly(&nodes[a]);
            fetchEarly(&nodes[b]);
        });
    links.finish();
    return links;
}

// Any time beats no time, and no time beats nothing; a comparison with a
// time that is not a number is never less. A time of exactly -1 cannot be
// told from no time, so it is never recorded.
bool isLess(float a, float b) {
    if (a == kUnreached) return false;
    if (b == kUnreached) return true;
    return a < b;
}

// The scan for the next node keeps the first open node with a time, then each
// one with a strictly smaller time: ties go to the lowest index, and a node
// with no time is never chosen. A time that is not a number is never beaten
// and beats nothing, so once chosen it stays the choice. Over a range of
// nodes the scan is summed up by the first node with a time and the first of
// the least times that are numbers. The summary holds that least time, so
// that an update stops where it leaves a summary as it was. An open node's
// time is never the mark, and isLess on two other times is the plain
// less-than; so while no open node's time is a not-a-number, the scan's
// choice is the least (time, index) by the plain less-than (0 and -0 tie and
// go by index), which a heap keeps. The first open time that is not a number
// turns the heap into the tree.
struct Selection {
    TableView<float> dist;
    TableView<std::uint8_t> visited;

    using Summary = FirstAndLeast<float>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return Summary::none(); }
    Summary leaf(std::int32_t i) const {
        const float t = dist[i];
        if (visited[i] != 0 || t == kUnreached) return none();
        return Summary::of(i, t);
    }
    Summary combine(const Summary& left, const Summary& right) const { return Summary::merge(left, right, isLess); }
};

// The open node with the least time, the lowest index among equals, or -1
// when no open node has a time.
std::int32_t nextToSettle(const HeapFrontier<Selection>& open) {
    return open.top().choice();
}

// Settles the nodes in order of time, so that with transfer times that are
// not negative every node settled has its least route time; the route of no
// links gives the source 0. A settled node is never reopened: with a
// negative transfer time the time left is the one found when the node was
// settled. So the target's time is final once it is settled, and the search
// ends there. Returns the target's time, -1 when no route reaches it.
float dijkstra(const TransferLinks& links, Table<float>& dist, Predecessors& from, Table<std::uint8_t>& visited,
               std::int32_t target, std::int32_t n, Memory& memory) {
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, memory);
    for (;;) {
        const std::int32_t u = nextToSettle(open);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = nextToSettle(open); next != -1) links.fetchStart(next);
        const auto fetch = [&](std::int32_t v, float) {
            fetchEarly(&dist[v]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, float time) {
            // the transfer time is added in single precision to the time
            // before it; when both are not numbers, the sum is the transfer time
            const float candidate = plusKeepingLater(dist[u], time);
            if (isLess(candidate, dist[v])) {
                dist[v] = candidate;
                from.stored(v, u);
                open.update(v);
            }
        });
        if (const std::int32_t next = nextToSettle(open); next != -1) links.fetchRow(next);
    }
    return dist[target];
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route11", usageText);
    Input in("route11", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Table<Node> nodes(in.memory());
        in.expect(n, {Field::float32, Field::float32, Field::float32});
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readFloat("the x coordinate of node %d", i);
            node.y = in.readFloat("the y coordinate of node %d", i);
            node.delay = in.readFloat("the delay of node %d", i);
            nodes.push_back(node);
        }

        Table<float> dist(n, kUnreached, in.memory());
        Table<std::uint8_t> visited(n, 0, in.memory());

        const TransferLinks links = readLinks(in, nodes, nLine);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0.0f;

        Predecessors from(args.route, n, in.memory());
        const float result = dijkstra(links, dist, from, visited, target, n, in.memory());
        // An unreached target prints its mark, -1.00.
        std::printf("%.2f\n", static_cast<double>(result));
        from.print(source, target, result != kUnreached, true);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route11");
    }
    return in.finish();
}
