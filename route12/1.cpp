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

#include "input.hpp"
#include "matrix.hpp"

namespace {

// A time too large for single precision is kept as an infinity, which no
// sum ever improves on.
static_assert(std::numeric_limits<float>::is_iec559);

// The distance of a node not reached yet (2 to the power 31). Distances are
// replaced only by strictly smaller sums, so a route time at or above it is
// never recorded.
constexpr float kUnreached = 2147483648.0f;
// A matrix entry with no link; a link whose time comes out as 0 is the same
// as none.
constexpr float kNoLink = 0.0f;

struct Node {
    std::int32_t x;
    std::int32_t y;
    float delay;
};

using LinkMatrix = Matrix<float>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    float time;
};

// One way only; the last line for an ordered pair wins.
void readLinks(Input& in, const std::vector<Node>& nodes, LinkMatrix& links) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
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
        [&](const LinkLine& line) { links[line.a][line.b] = line.time; });
}

// The open node with the least time; ties go to the lowest index, and a node
// at the mark or beyond it, or whose time is not a number, is never chosen.
// -1 when none is left.
std::int32_t minDistance(const std::vector<float>& dist, const std::vector<unsigned char>& visited, std::int32_t n) {
    float best = kUnreached;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (dist[i] < best && visited[i] == 0) {
            best = dist[i];
            choice = i;
        }
    }
    return choice;
}

std::vector<float> dijkstra(const LinkMatrix& links, std::int32_t n, std::int32_t source) {
    std::vector<float> dist(n, kUnreached);
    std::vector<unsigned char> visited(n, 0);
    dist[source] = 0.0f;
    // N - 1 passes: the node left open after them has no open node to relax.
    for (std::int32_t pass = 0; pass < n - 1; ++pass) {
        const std::int32_t u = minDistance(dist, visited, n);
        if (u == -1) break;  // every later pass would change nothing
        // settled before its row is scanned, so a link to itself never counts
        visited[u] = 1;
        for (std::int32_t j = 0; j < n; ++j) {
            if (visited[j] != 0 || links[u][j] == kNoLink) continue;
            // An infinite or not-a-number time counts as a link but never
            // gives a sum that dist[j] is greater than.
            const float sum = links[u][j] + dist[u];
            if (dist[j] > sum) dist[j] = sum;
        }
    }
    return dist;
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route12", usageText);
    Input in("route12");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<Node> nodes;
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readInt("the x coordinate of node %d", i);
            node.y = in.readInt("the y coordinate of node %d", i);
            node.delay = in.readFloat("the delay of node %d", i);
            nodes.push_back(node);
        }

        LinkMatrix links = allocateMatrix(in, nLine, n, kNoLink);

        readLinks(in, nodes, links);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        const std::vector<float> dist = dijkstra(links, n, source);

        // Each delay is added on its own in single precision: at the mark the
        // spacing of floats is 256, so small delays leave it unchanged.
        const float t = dist[target] + nodes[source].delay;
        const float answer = nodes[target].delay + t;
        std::printf("%.2f", static_cast<double>(answer));
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
