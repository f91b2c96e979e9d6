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

// The distance of a node not reached yet, and the speed of an entry with no
// link. A computed time of exactly -1 cannot be told from it.
constexpr double kUnreached = -1.0;
constexpr double kNoLink = -1.0;

struct Node {
    double x;
    double y;
    double delay;
};

// Only the speeds are kept for each pair: a length is computed again from
// the two positions whenever it is needed, which gives the same bits and
// halves the memory of a large network.
using SpeedMatrix = Matrix<double>;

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

double length(const std::vector<Node>& nodes, std::int32_t u, std::int32_t v) {
    return distance(static_cast<std::int32_t>(nodes[u].x), static_cast<std::int32_t>(nodes[u].y),
                    static_cast<std::int32_t>(nodes[v].x), static_cast<std::int32_t>(nodes[v].y));
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double speed;
};

void readLinks(Input& in, const std::vector<Node>& nodes, SpeedMatrix& speeds) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            line.speed = in.readDouble("the speed of link %d", k);
            // 0 / 0 has no meaning as a time; a zero speed elsewhere is an
            // infinite time, and a link from a node to itself is never used.
            if (line.speed == 0 && line.a != line.b && length(nodes, line.a, line.b) == 0) {
                in.reject("the speed of link %d", k, "a speed other than 0 between two nodes at the same position");
            }
            return line;
        },
        // The last line for a pair wins, in both directions; -1 unlinks it.
        [&](const LinkLine& line) {
            speeds[line.b][line.a] = line.speed;
            speeds[line.a][line.b] = line.speed;
        });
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
void relax(const SpeedMatrix& speeds, std::vector<double>& dist, const std::vector<Node>& nodes, std::int32_t u,
           std::int32_t v) {
    const double t = length(nodes, u, v) / speeds[u][v] + nodes[u].delay;
    const double candidate = dist[u] + t;
    if (isLess(candidate, dist[v])) dist[v] = candidate;
}

void dijkstra(const SpeedMatrix& speeds, std::vector<double>& dist, const std::vector<Node>& nodes, std::int32_t n) {
    std::vector<std::int32_t> visited(n, 0);
    for (;;) {
        const std::int32_t u = extractMin(visited, dist, n);
        if (u == -1) break;
        // settled before its row is scanned, so the diagonal never relaxes
        visited[u] = 1;
        // a length is never -1, so only the speed can mark a missing link
        const double* row = speeds[u];
        for (std::int32_t v = 0; v < n; ++v) {
            if (row[v] != kNoLink && visited[v] == 0) relax(speeds, dist, nodes, u, v);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route01", usageText);
    Input in("route01");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<Node> nodes;
        std::vector<std::int64_t> nodeLines;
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

        SpeedMatrix speeds = in.allocateMatrix(nLine, n, kNoLink);
        std::vector<double> dist(n, kUnreached);

        // No length may leave the 32-bit range, linked pair or not.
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
            }
        }

        readLinks(in, nodes, speeds);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0;
        dijkstra(speeds, dist, nodes, n);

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
