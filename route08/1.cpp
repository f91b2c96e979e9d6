// route08: the least time for a message from a source node to a target node
// over directed links, in single precision throughout. A link's time is the
// length between its two nodes over its speed; every node's delay is paid
// when a route enters it, and the source's delay is the starting time.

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

// One mark serves both tables: the entry of a pair with no link and a node
// with no time yet. So a link whose time comes out as exactly -1 is no link (and
// removes an earlier one for the same entry), a route whose time is exactly
// -1 is never recorded, and a source whose delay is -1 is never reached.
// Infinite and not-a-number entries are links like any other.
constexpr float kNoLink = -1.0f;
constexpr float kUnreached = -1.0f;

// The less-than answers as a float, and callers take anything other than
// kFalse as true.
constexpr float kTrue = 1.0f;
constexpr float kFalse = 0.0f;

struct Node {
    float x;
    float y;
    float delay;
};

// The time of each link, held by the node it leaves: the entry from a to b
// says nothing about the way back. The last line for a pair wins, and a
// last time of exactly -1 leaves the pair without a link.
struct LinkTimes : LastLineWins<float> {
    static constexpr float kNoLink = ::kNoLink;
    bool isLink(float time) const { return time != kNoLink; }
};
using TimeLinks = Links<LinkTimes>;

// Each product is rounded to single precision before the sum, so a side
// beyond about 1.8e19 makes the length infinite; only the root is taken in
// double, then rounded back. A zero speed gives an infinite time, or not a
// number between two nodes at one point.
// Where both squares are not numbers the sum is one of them, sign and all,
// and the sign shows in the output; which one a machine addition keeps
// depends on the order of its operands, which the compiler may swap, so the
// square that wins, dy * dy, is named.
float linkTime(const Node& from, const Node& to, float speed) {
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    const float dy2 = dy * dy;
    const float q = std::isnan(dy2) ? dy2 : dy2 + dx * dx;
    const auto length = static_cast<float>(std::sqrt(static_cast<double>(q)));
    return length / speed;
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    float speed;
};

// The node count's line names a count whose links do not fit.
TimeLinks readLinks(Input& in, const Table<Node>& nodes, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::float32});
    TimeLinks links(in, nLine, n, m, Direction::oneWay);
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the start node of link %d", k);
            line.b = in.readNode(n, "the end node of link %d", k);
            line.speed = in.readFloat("the speed of link %d", k);
            return line;
        },
        // the two ends are looked up a batch at a time, after the numbers
        [&](const LinkLine& line) { links.add(line.a, line.b, linkTime(nodes[line.a], nodes[line.b], line.speed)); },
        [&](std::int32_t a, std::int32_t b) {
            links.fetch(a, b);
            fetchEarly(&nodes[a]);
            fetchEarly(&nodes[b]);
        });
    links.finish();
    return links;
}

// Any time beats the mark and the mark beats nothing; a not-a-number on
// either side is never less.
float JeManji(float a, float b) {
    if (a == kUnreached) return kFalse;
    if (b == kUnreached) return kTrue;
    return a < b ? kTrue : kFalse;
}

// The scan for the next node starts from the mark, keeps the first open node
// with a time, then each one with a strictly smaller time: ties go to the
// lowest index, and a node still at the mark is never chosen. A time that is
// not a number beats the mark but nothing else, and nothing beats it, so once
// chosen it stays the choice. Over a range of nodes the scan is summed up by
// the first node with a time and the first of the least times that are
// numbers. The summary holds that least time, so that an update stops where
// it leaves a summary as it was. An open node's time is never the mark, and
// JeManji on two other times is the plain less-than; so while no open node's
// time is a not-a-number, the scan's choice is the least (time, index) by the
// plain less-than (0 and -0 tie and go by index), which a heap keeps. The
// first open time that is not a number turns the heap into the tree.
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
    Summary combine(const Summary& left, const Summary& right) const {
        return Summary::merge(left, right, [](float a, float b) { return JeManji(a, b) != kFalse; });
    }
};

// The open node with the least time, or -1 when no open node has a time.
std::int32_t NadjiNajmanji(const HeapFrontier<Selection>& open) {
    return open.top().choice();
}

// The link time joins u's time first and v's delay comes after; in single
// precision the order decides which small terms survive. Where both terms
// are not numbers, the link time wins over u's time, and their sum over v's
// delay.
void relax(float time, Table<float>& dist, Predecessors& from, std::int32_t u, std::int32_t v,
           const Table<Node>& nodes) {
    const float candidate = plusKeepingLater(nodes[v].delay, plusKeepingLater(dist[u], time));
    if (JeManji(candidate, dist[v]) != kFalse) {
        dist[v] = candidate;
        from.stored(v, u);
    }
}

// Starts from whatever the distance table holds: main leaves a time at the
// source only. A settled node's time never changes again, and only the
// target's time is printed: once the target is settled the search ends.
void dijkstra(const TimeLinks& links, Table<float>& dist, Predecessors& from, Table<std::uint8_t>& visited,
              std::int32_t n, std::int32_t target, const Table<Node>& nodes, Memory& memory) {
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, memory);
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = NadjiNajmanji(open);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = NadjiNajmanji(open); next != -1) links.fetchStart(next);
        const auto fetch = [&](std::int32_t v, float) {
            fetchEarly(&dist[v]);
            fetchEarly(&nodes[v]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t j, float time) {
            const float before = dist[j];
            relax(time, dist, from, u, j, nodes);
            // a stored time always differs from the one it replaces
            if (dist[j] != before) open.update(j);
        });
        if (const std::int32_t next = NadjiNajmanji(open); next != -1) links.fetchRow(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route08", usageText);
    Input in("route08", args.file);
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

        const TimeLinks links = readLinks(in, nodes, nLine);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = nodes[source].delay;
        Predecessors from(args.route, n, in.memory());
        dijkstra(links, dist, from, visited, n, target, nodes, in.memory());

        // An unreached target prints its mark, -1.00.
        std::printf("%.2f\n", static_cast<double>(dist[target]));
        from.print(source, target, dist[target] != kUnreached, true);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route08");
    }
    return in.finish();
}
