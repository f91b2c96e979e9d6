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

#include "input.hpp"
#include "matrix.hpp"

namespace {

// The distance of a node not reached yet. A sum that reaches it cannot be
// told from it, so such a sum is never recorded.
constexpr std::int32_t kUnreached = INT32_MAX;
// A matrix entry with no link; a link of value 0 is the same as none.
constexpr std::int32_t kNoLink = 0;

struct Node {
    std::int32_t x;
    std::int32_t y;
    std::int32_t delay;
};

using LinkMatrix = Matrix<std::int32_t>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    std::int32_t value;
};

// One way only; the last line for an ordered pair wins, and 0 unlinks it.
void readLinks(Input& in, LinkMatrix& links, std::int32_t n) {
    const std::int32_t m = in.readInt("the link count");
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            line.value = in.readInt("the value of link %d", k);
            return line;
        },
        [&](const LinkLine& line) { links[line.a][line.b] = line.value; });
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

// The open node with the least sum; ties go to the lowest index, and a node
// still at the mark is never chosen. -1 when none is left.
std::int32_t minDist(const std::vector<std::int32_t>& dist, const std::vector<unsigned char>& visited, std::int32_t n) {
    std::int32_t best = kUnreached;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && dist[i] < best) {
            best = dist[i];
            choice = i;
        }
    }
    return choice;
}

// A sum is formed wide so that it never wraps: one that reaches the mark is
// never less than a distance, so it is not recorded, and one below the
// 32-bit range (possible with negative link values) cannot be held at all.
std::vector<std::int32_t> dijkstra(const LinkMatrix& links, std::int32_t n, std::int32_t source, const Input& in) {
    std::vector<std::int32_t> dist(n, kUnreached);
    std::vector<unsigned char> visited(n, 0);
    dist[source] = 0;
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = minDist(dist, visited, n);
        if (u == -1) break;  // every later pass would change nothing
        // settled before its row is scanned, so a link to itself never counts
        visited[u] = 1;
        const std::int32_t* row = links[u];
        for (std::int32_t j = 0; j < n; ++j) {
            if (visited[j] != 0 || row[j] == kNoLink) continue;
            const std::int64_t sum = std::int64_t{dist[u]} + row[j];
            if (sum < INT32_MIN) {
                in.fail(in.line(), "routes whose sums of link values stay within the 32-bit range",
                        "a route to node " + std::to_string(u) + " of sum " + std::to_string(dist[u]) +
                            " and a link from it to node " + std::to_string(j) + " of value " + std::to_string(row[j]) +
                            ", together " + std::to_string(sum));
            }
            if (sum < dist[j]) dist[j] = static_cast<std::int32_t>(sum);
        }
    }
    return dist;
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route09", usageText);
    Input in("route09");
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
            node.delay = in.readInt("the delay of node %d", i);
            nodes.push_back(node);
        }

        LinkMatrix links = allocateMatrix(in, nLine, n, kNoLink);

        readLinks(in, links, n);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        const std::vector<std::int32_t> dist = dijkstra(links, n, source, in);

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
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
