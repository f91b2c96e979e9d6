// route09: the search finds the least sum of integer link values over
// directed links; only afterwards is that sum turned into the answer, the
// straight-line distance from the source to the target divided by the least
// sum, plus the delays of the source and of the target.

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

// The distance of a node not reached yet. A sum that reaches it cannot be
// told from it, so such a sum is never recorded.
constexpr std::int32_t kUnreached = INT32_MAX;

struct Node {
    std::int32_t x;
    std::int32_t y;
    std::int32_t delay;
};

// One way only; the last line for an ordered pair wins. The entry of a pair
// with no link is 0, so a link of value 0 is the same as none, and a later
// line of value 0 unlinks the pair.
struct LinkValues : LastLineWins<std::int32_t> {
    static constexpr std::int32_t kNoLink = 0;
    bool isLink(std::int32_t value) const { return value != kNoLink; }
};
using LinkTable = Links<LinkValues>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    std::int32_t value;
};

// Links that do not fit in memory are blamed on nLine, the node count's line.
LinkTable readLinks(Input& in, std::int64_t nLine, std::int32_t n) {
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::int32});
    LinkTable links(in, nLine, n, m, Direction::oneWay);
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            line.value = in.readInt("the value of link %d", k);
            return line;
        },
        [&](const LinkLine& line) { links.add(line.a, line.b, line.value); },
        [&](std::int32_t a, std::int32_t b) { links.fetch(a, b); });
    links.finish();
    return links;
}

// Callers have checked that the difference fits.
std::int32_t abss(std::int32_t a, std::int32_t b) {
    return a > b ? a - b : b - a;
}

// The sum of squares is formed in 32-bit arithmetic; callers have checked
// that it fits.
double distKord(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = abss(x1, x2);
    const std::int32_t dy = abss(y1, y2);
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

// The scan for the next node starts from the mark and takes each open node
// whose sum is strictly less than the best so far: it ends on the first of
// the least sums below the mark, and a node still at the mark is never
// chosen. Sums are whole numbers, so that choice is the least (sum, index)
// over the open nodes below the mark, and a range of nodes is summed up by
// its own such pair; a range with none holds the mark and no node. The
// less-than on whole numbers is a total order, so a heap keyed by the sum,
// the lower index first among equal sums, holding the open nodes below the
// mark, gives that choice in every state: no leaf turns it into the tree.
struct Selection {
    TableView<std::int32_t> dist;
    TableView<unsigned char> visited;

    using Summary = LeastTime<std::int32_t>;
    static constexpr bool kSelfContained = true;
    Summary none() const { return {kUnreached, -1}; }
    Summary leaf(std::int32_t i) const {
        const std::int32_t sum = dist[i];
        if (visited[i] != 0 || !(sum < kUnreached)) return none();
        return {sum, i};
    }
    // The scan reaches the right half holding the left half's choice; a node
    // there takes over only with a strictly smaller sum, and nothing beats
    // the mark held by a range without a choice.
    Summary combine(const Summary& left, const Summary& right) const { return right.time < left.time ? right : left; }
};

// The open node with the least sum; ties go to the lowest index. -1 when
// no open node is below the mark.
std::int32_t minDist(const HeapFrontier<Selection>& open) {
    return open.top().node;
}

// A sum is formed wide so that it never wraps: one that reaches the mark is
// never less than a distance, so it is not recorded, and one below the
// 32-bit range (possible with negative link values) cannot be held at all.
// u's links are followed in increasing order of the node they enter, so
// the first such sum is the one a row of the table would meet first.
// A settled node's sum never changes again, and only the target's is used:
// once the target is settled the search has its answer, and a sum that a
// later link would take below the range is never formed.
Table<std::int32_t> dijkstra(const LinkTable& links, std::int32_t n, std::int32_t source, std::int32_t target,
                             Predecessors& via, Input& in) {
    Table<std::int32_t> dist(n, kUnreached, in.memory());
    Table<unsigned char> visited(n, 0, in.memory());
    dist[source] = 0;
    HeapFrontier<Selection> open(n, Selection{&dist, &visited}, in.memory());
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = minDist(open);
        if (u == -1) break;  // every later pass would change nothing
        // settled before its links are followed, so a link to itself never counts
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = minDist(open); next != -1) links.fetchStart(next);
        const auto fetch = [&](std::int32_t v, std::int32_t) {
            fetchEarly(&dist[v]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t j, std::int32_t value) {
            const std::int64_t sum = std::int64_t{dist[u]} + value;
            if (sum < INT32_MIN) {
                in.fail(in.line(), "routes whose sums of link values stay within the 32-bit range",
                        "a route to node " + std::to_string(u) + " of sum " + std::to_string(dist[u]) +
                            " and a link from it to node " + std::to_string(j) + " of value " + std::to_string(value) +
                            ", together " + std::to_string(sum));
            }
            if (sum < dist[j]) {
                dist[j] = static_cast<std::int32_t>(sum);
                via.stored(j, u);
                open.update(j);
            }
        });
        if (const std::int32_t next = minDist(open); next != -1) links.fetchRow(next);
    }
    return dist;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route09", usageText);
    Input in("route09", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Table<Node> nodes(in.memory());
        in.expect(n, {Field::int32, Field::int32, Field::int32});
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readInt("the x coordinate of node %d", i);
            node.y = in.readInt("the y coordinate of node %d", i);
            node.delay = in.readInt("the delay of node %d", i);
            nodes.push_back(node);
        }

        const LinkTable links = readLinks(in, nLine, n);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        // not "from": that names the source's record below
        Predecessors via(args.route, n, in.memory());
        const Table<std::int32_t> dist = dijkstra(links, n, source, target, via, in);

        const Node& from = nodes[source];
        const Node& to = nodes[target];
        if (!squaredDistanceFits(from.x, from.y, to.x, to.y)) {
            in.fail(in.line(),
                    "the target node " + std::to_string(target) + " close enough to the source node " +
                        std::to_string(source) + " for a 32-bit squared distance",
                    "dx = " + std::to_string(std::int64_t{from.x} - to.x) +
                        ", dy = " + std::to_string(std::int64_t{from.y} - to.y));
        }
        // The least sum is the divisor: an unreached target adds almost
        // nothing to the delays, and the source as its own target gives 0 / 0.
        const double d = distKord(from.x, from.y, to.x, to.y);
        const double q = d / static_cast<double>(dist[target]);
        std::printf("%.2f", (q + static_cast<double>(from.delay)) + static_cast<double>(to.delay));
        via.print(source, target, dist[target] != kUnreached, false);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route09");
    }
    return in.finish();
}
