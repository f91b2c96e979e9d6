// route01: the least time for a message from a source node to a target node
// over undirected links. Crossing a link costs its length over its speed
// plus the delay of the node left; the target's delay is paid at the end.
// Lengths come from coordinates truncated to whole numbers.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "input.hpp"

namespace {

// The distance of a node not reached yet, and the length or speed of an
// entry with no link. A computed time of exactly -1 cannot be told from it.
constexpr double kUnreached = -1.0;
constexpr double kNoLink = -1.0;

struct Node {
    double x;
    double y;
    double delay;
};

struct Link {
    double length;
    double speed;
};

using LinkMatrix = std::vector<std::vector<Link>>;

// Coordinates are truncated toward zero to 32-bit integers before any
// length is computed, so (0.9, 0.9) and (3.7, 4.2) lie 5 apart.
bool truncatesToInt32(double v) {
    return v > -2147483649.0 && v < 2147483648.0;
}

// The sum is formed in 32-bit arithmetic; callers have checked that it fits.
double distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int32_t dx = x1 - x2;
    const std::int32_t dy = y1 - y2;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

// Any time beats the unreached mark, and the mark beats nothing.
int isLess(double a, double b) {
    if (a == kUnreached) return 0;
    if (b == kUnreached) return 1;
    return a < b ? 1 : 0;
}

// The open node with the least time; ties go to the lowest index, and a
// node still unreached is never chosen. -1 when none is left.
std::int32_t extractMin(const std::vector<std::int32_t>& visited, const std::vector<double>& dist, std::int32_t n) {
    double best = kUnreached;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && isLess(dist[i], best)) {
            best = dist[i];
            choice = i;
        }
    }
    return choice;
}

// The quotient first, then the delay of the node left, then u's time: the
// order decides the last bits of the sums.
void relax(const LinkMatrix& links, std::vector<double>& dist, const std::vector<Node>& nodes, std::int32_t u,
           std::int32_t v) {
    const Link& link = links[u][v];
    const double t = link.length / link.speed + nodes[u].delay;
    const double candidate = dist[u] + t;
    if (isLess(candidate, dist[v])) dist[v] = candidate;
}

void dijkstra(const LinkMatrix& links, std::vector<double>& dist, const std::vector<Node>& nodes, std::int32_t n) {
    std::vector<std::int32_t> visited(n, 0);
    for (;;) {
        const std::int32_t u = extractMin(visited, dist, n);
        if (u == -1) break;
        // settled before its row is scanned, so the diagonal never relaxes
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            const Link& link = links[u][v];
            if (link.length != kNoLink && link.speed != kNoLink && visited[v] == 0) relax(links, dist, nodes, u, v);
        }
    }
}

}  // namespace

int main() {
    Input in("route01");
    try {
        const std::int32_t n = in.readNodeCount();
        const int nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<Node> nodes;
        std::vector<int> nodeLines;
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readDouble("the x coordinate of node %d", i);
            nodeLines.push_back(in.line());
            if (!truncatesToInt32(node.x))
                in.reject("the x coordinate of node %d", i, "a number whose whole part fits 32 bits");
            node.y = in.readDouble("the y coordinate of node %d", i);
            if (!truncatesToInt32(node.y))
                in.reject("the y coordinate of node %d", i, "a number whose whole part fits 32 bits");
            node.delay = in.readDouble("the delay of node %d", i);
            nodes.push_back(node);
        }

        in.requireMatrix(nLine, n, sizeof(Link));
        LinkMatrix links(n, std::vector<Link>(n, Link{kNoLink, kNoLink}));
        std::vector<double> dist(n, kUnreached);
        for (std::int32_t i = 0; i < n; ++i) links[i][i].length = 0;

        // Every pair of distinct nodes gets its length, linked or not.
        for (std::int32_t i = 0; i < n; ++i) {
            const auto xi = static_cast<std::int32_t>(nodes[i].x);
            const auto yi = static_cast<std::int32_t>(nodes[i].y);
            for (std::int32_t j = i + 1; j < n; ++j) {
                const auto xj = static_cast<std::int32_t>(nodes[j].x);
                const auto yj = static_cast<std::int32_t>(nodes[j].y);
                if (!squaredDistanceFits(xi, yi, xj, yj)) {
                    in.fail(nodeLines[j],
                            "node " + std::to_string(j) + " close enough to node " + std::to_string(i) +
                                " for a 32-bit squared distance",
                            "dx = " + std::to_string(std::int64_t{xi} - xj) +
                                ", dy = " + std::to_string(std::int64_t{yi} - yj));
                }
                const double length = distance(xi, yi, xj, yj);
                links[j][i].length = length;
                links[i][j].length = length;
            }
        }

        // The last line for a pair wins, in both directions; -1 unlinks it.
        const std::int32_t m = in.readInt("the link count");
        for (std::int32_t k = 0; k < m; ++k) {
            const std::int32_t a = in.readNode(n, "the first node of link %d", k);
            const std::int32_t b = in.readNode(n, "the second node of link %d", k);
            const double speed = in.readDouble("the speed of link %d", k);
            // 0 / 0 has no meaning as a time; a zero speed elsewhere is an
            // infinite time, and a link from a node to itself is never used.
            if (speed == 0 && a != b && links[a][b].length == 0) {
                in.reject("the speed of link %d", k, "a speed other than 0 between two nodes at the same position");
            }
            links[b][a].speed = speed;
            links[a][b].speed = speed;
        }

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0;
        dijkstra(links, dist, nodes, n);

        if (dist[target] == kUnreached) {
            std::puts("NE POSTOJI PUT");
        } else {
            std::printf("%.2lf\n", nodes[target].delay + dist[target]);
        }
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
