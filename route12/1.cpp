// route12: the least time for a message from a source node to a target node
// over directed links. A link's time is its length over its speed, worked
// out in double precision and kept in single precision; the search sums link
// times only, and the delays of the source and of the target are added to
// its result.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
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

// A time too large for single precision is kept as an infinity, which no
// sum ever improves on.
static_assert(std::numeric_limits<float>::is_iec559);

// The distance of a node not reached yet (2 to the power 31). Distances are
// replaced only by strictly smaller sums, so a route time at or above it is
// never recorded.
constexpr float kUnreached = 2147483648.0f;

struct Node {
    std::int32_t x;
    std::int32_t y;
    float delay;
};

// One way only; the last line for an ordered pair wins. The entry of a pair
// with no link is 0, so a link whose time comes out as 0 (or -0) is the same
// as none, and a later such line unlinks the pair. A time that is not a
// number is a link, one that never improves a distance.
struct LinkTimes : LastLineWins<float> {
    static constexpr float kNoLink = 0.0f;
    bool isLink(float time) const { return time != kNoLink; }
};
using LinkTable = Links<LinkTimes>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    float time;
};

// Links that do not fit in memory are blamed on nLine, the node count's line.
LinkTable readLinks(Input& in, const Table<Node>& nodes, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::float32});
    LinkTable links(in, nLine, n, m, Direction::oneWay);
    readLinkLines<LinkLine>(
        in, n, m,
        // Kept in the batch's loop: a line handed back from a call comes
        // through the stack in halves and is read back whole, a read that
        // waits for both writes, once a line.
        [&](std::int32_t k) __attribute__((always_inline)) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            const Node& from = nodes[line.a];
            const Node& to = nodes[line.b];
            if (!squaredDistanceFits(from.x, from.y, to.x, to.y)) {
                in.fail(in.line(),
                        "the second node of link " + std::to_string(k) + ", node " + std::to_string(line.b) +
                            ", close enough to node " + std::to_string(line.a) + " for a 32-bit squared distance",
                        "dx = " + std::to_string(std::int64_t{from.x} - to.x) +
                            ", dy = " + std::to_string(std::int64_t{from.y} - to.y));
            }
            const float speed = in.readFloat("the speed of link %d", k);
            // The quotient is taken in double and only then rounded to single
            // precision, which decides its last bit. A zero speed gives an
            // infinite time (not a number over a zero length).
            const std::int32_t dx = from.x - to.x;
            const std::int32_t dy = from.y - to.y;
            const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            line.time = static_cast<float>(length / static_cast<double>(speed));
            return line;
        },
        [&](const LinkLine& line) { links.add(line.a, line.b, line.time); },
        [&](std::int32_t a, std::int32_t b) {
            links.fetch(a, b);
            fetchEarly(&nodes[a]);
            fetchEarly(&nodes[b]);
        });
    links.finish();
    return links;
}

// The scan for the next node starts from the mark and takes each open node
// whose time is strictly less than the best so far: it ends on the first of
// the least times below the mark. A time at the mark or beyond it, or one
// that is not a number, is never less than the best, so it is never chosen;
// -0 and 0 are equal, so the first of them wins. Over the times below the
// mark less-than is a total order but for those ties, so the choice is the
// least (time, index) over the open nodes below the mark, and a range of
// nodes is summed up by its own such pair; a range with none holds the mark
// and no node. The same pair is the least in a heap keyed by the time, the
// lower index first among times neither of which is less: the heap holds
// only the open nodes below the mark, so never a not-a-number, and gives
// that choice in every state; no leaf turns it into the tree.
struct Selection {
    TableView<float> dist;
    TableView<unsigned char> visited;

    using Summary = LeastTime<float>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return {kUnreached, -1}; }
    Summary leaf(std::int32_t i) const {
        const float time = dist[i];
        if (visited[i] != 0 || !(time < kUnreached)) return none();
        return {time, i};
    }
    // The scan reaches the right half holding the left half's choice; a node
    // there takes over only with a strictly smaller time, and nothing beats
    // the mark held by a range without a choice.
    Summary combine(const Summary& left, const Summary& right) const { return right.time < left.time ? right : left; }
};

// The open node with the least time; ties go to the lowest index. -1 when
// no open node is below the mark.
std::int32_t minDistance(const HeapFrontier<Selection>& open) {
    return open.top().node;
}

// A settled node's time never changes again, and only the target's is
// printed: once the target is settled the search has its answer.
Table<float> dijkstra(const LinkTable& links, std::int32_t n, std::int32_t source, std::int32_t target,
                      Predecessors& from, Memory& memory) {
    Table<float> dist(n, kUnreached, memory);
    Table<unsigned char> visited(n, 0, memory);
    dist[source] = 0.0f;
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, memory);
    // N - 1 passes: the node left open after them has no open node to relax.
    for (std::int32_t pass = 0; pass < n - 1; ++pass) {
        const std::int32_t u = minDistance(open);
        if (u == -1) break;  // every later pass would change nothing
        // settled before its links are followed, so a link to itself never counts
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = minDistance(open); next != -1) links.fetchStart(next);
        const auto fetch = [&](std::int32_t v, float) {
            fetchEarly(&dist[v]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t j, float time) {
            // An infinite or not-a-number time counts as a link but never
            // gives a sum that dist[j] is greater than.
            const float sum = time + dist[u];
            if (dist[j] > sum) {
                dist[j] = sum;
                from.stored(j, u);
                open.update(j);
            }
        });
        if (const std::int32_t next = minDistance(open); next != -1) links.fetchRow(next);
    }
    return dist;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route12", usageText);
    Input in("route12", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Table<Node> nodes(in.memory());
        in.expect(n, {Field::int32, Field::int32, Field::float32});
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readInt("the x coordinate of node %d", i);
            node.y = in.readInt("the y coordinate of node %d", i);
            node.delay = in.readFloat("the delay of node %d", i);
            nodes.push_back(node);
        }

        const LinkTable links = readLinks(in, nodes, nLine);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        Predecessors from(args.route, n, in.memory());
        const Table<float> dist = dijkstra(links, n, source, target, from, in.memory());

        // Each delay is added on its own in single precision: at the mark the
        // spacing of floats is 256, so small delays leave it unchanged.
        const float t = dist[target] + nodes[source].delay;
        const float answer = nodes[target].delay + t;
        std::printf("%.2f", static_cast<double>(answer));
        // the mark, with the delays added, is the answer for an unreached target
        from.print(source, target, dist[target] != kUnreached, false);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route12");
    }
    return in.finish();
}
