// route07: the least time for a message from a source node to a target node
// over directed links. Once every link is read, the speed in each entry of
// the link matrix is turned in place into a weight that holds the delays of
// both ends of the link, so the time of a route is the plain sum of its
// weights: the source and the target pay their delays once, every node in
// between twice. The source starts at 0.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "input.hpp"

namespace {

// One value marks both a pair without a link and a node with no time yet. A
// speed or a weight of exactly -1 is therefore no link, and a route whose
// time comes out as exactly -1 reaches nothing.
constexpr double kNoLink = -1.0;
constexpr double kNoTime = -1.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Node {
    double x;
    double y;
    double delay;
};

// Row = the node a link leaves, column = the node it enters. Entries hold
// speeds while the links are read and weights from then on.
using LinkMatrix = std::vector<std::vector<double>>;

double rastojanje(Node p, Node q) {
    return std::sqrt((q.y - p.y) * (q.y - p.y) + (q.x - p.x) * (q.x - p.x));
}

// The start node's delay joins the link's time first and the end node's
// delay joins that sum: the order decides the last bits of the weight.
double linkWeight(const Node& from, const Node& to, double speed) {
    const double length = rastojanje(from, to);
    return to.delay + (length / speed + from.delay);
}

// Any time beats the mark, and the mark beats nothing; a comparison with a
// not-a-number is never less.
std::int32_t jeManji(double a, double b) {
    if (a == kNoTime) return 0;
    if (b == kNoTime) return 1;
    return a < b ? 1 : 0;
}

// Relaxes the link from u to v, whose start u has a time. Returns whether
// v's time was lowered.
bool nadjiNajmanji(const LinkMatrix& matrix, std::vector<double>& dist, std::int32_t u, std::int32_t v) {
    const double candidate = dist[u] + matrix[u][v];
    if (jeManji(candidate, dist[v]) == 0) return false;
    dist[v] = candidate;
    return true;
}

// The open node with the least time; ties go to the lowest index, and a
// node with no time is never chosen. -1 when none is left.
std::int32_t nearestOpen(const std::vector<std::int32_t>& visited, const std::vector<double>& dist, std::int32_t n) {
    double best = kNoTime;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && jeManji(dist[i], best) == 1) {
            best = dist[i];
            choice = i;
        }
    }
    return choice;
}

// Leaves in dist the least time of every node over all routes from the
// source, weights added link by link.
void dijkstra(const LinkMatrix& matrix, std::vector<double>& dist, std::vector<std::int32_t>& visited,
              std::int32_t source, std::int32_t n) {
    // Settling the nodes in order of time gives the least times as long as
    // no weight is below zero.
    for (std::int32_t u = source; u != -1; u = nearestOpen(visited, dist, n)) {
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            if (matrix[u][v] != kNoLink && visited[v] == 0) nadjiNajmanji(matrix, dist, u, v);
        }
    }
    // A weight below zero can still lower a settled node and every node past
    // it. Relaxing every link over again until a pass lowers nothing ends
    // within n passes, unless a cycle of links lowers times without end;
    // hasNoLeastTime then finds the nodes it leaves without a least time.
    for (std::int32_t pass = 0; pass < n; ++pass) {
        bool lowered = false;
        for (std::int32_t u = 0; u < n; ++u) {
            if (dist[u] == kNoTime) continue;
            for (std::int32_t v = 0; v < n; ++v) {
                if (matrix[u][v] != kNoLink && nadjiNajmanji(matrix, dist, u, v)) lowered = true;
            }
        }
        if (!lowered) break;
    }
}

// Once the search is over, a link can still lower a node's time only when
// the node lies on or past a cycle of links of negative total weight: each
// time round the cycle lowers it and every node past it again. A link of
// weight -inf, or a sum that runs past the range of a double, gives a time
// of -inf, and -inf meeting an infinite weight a time that is not a number.
// No node on or past any of these has a least time; tells whether the
// target is one of them.
bool hasNoLeastTime(const LinkMatrix& matrix, const std::vector<double>& dist, std::int32_t target, std::int32_t n) {
    std::vector<std::uint8_t> lost(n, 0);
    std::vector<std::int32_t> pending;
    auto lose = [&](std::int32_t v) {
        if (lost[v] == 0) {
            lost[v] = 1;
            pending.push_back(v);
        }
    };
    for (std::int32_t u = 0; u < n; ++u) {
        if (dist[u] == kNoTime) continue;
        if (std::isnan(dist[u]) || dist[u] == -kInfinity) lose(u);
        for (std::int32_t v = 0; v < n; ++v) {
            const double weight = matrix[u][v];
            if (weight != kNoLink && (weight == -kInfinity || jeManji(dist[u] + weight, dist[v]) == 1)) lose(v);
        }
    }
    while (!pending.empty()) {
        const std::int32_t u = pending.back();
        pending.pop_back();
        for (std::int32_t v = 0; v < n; ++v) {
            if (matrix[u][v] != kNoLink) lose(v);
        }
    }
    return lost[target] == 1;
}

}  // namespace

int main() {
    Input in("route07");
    try {
        const std::int32_t n = in.readNodeCount();
        const int nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<Node> nodes;
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readDouble("the x coordinate of node %d", i);
            node.y = in.readDouble("the y coordinate of node %d", i);
            node.delay = in.readDouble("the delay of node %d", i);
            nodes.push_back(node);
        }

        const std::int32_t m = in.readInt("the link count");
        in.requireMatrix(nLine, n, sizeof(double));
        LinkMatrix matrix(n, std::vector<double>(n, kNoLink));

        // A later line for the same start and end replaces the speed; the
        // reverse pair is an entry of its own.
        for (std::int32_t k = 0; k < m; ++k) {
            const std::int32_t a = in.readNode(n, "the start node of link %d", k);
            const std::int32_t b = in.readNode(n, "the end node of link %d", k);
            const double speed = in.readDouble("the speed of link %d", k);
            // A weight that is not a number (0 over a length of 0, or
            // infinities that cancel) would settle no least time: it beats
            // a node with no time and nothing beats it. On a link from a node
            // to itself it lowers nothing and does no harm.
            if (speed != kNoLink && a != b && std::isnan(linkWeight(nodes[a], nodes[b], speed))) {
                in.reject("the speed of link %d", k, "a speed that gives the link a weight that is a number");
            }
            matrix[a][b] = speed;
        }

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        const int queryLine = in.line();
        std::vector<double> dist(n, kNoTime);
        std::vector<std::int32_t> visited(n, 0);
        dist[source] = 0.0;

        // Speeds into weights, in place; a weight that comes out as exactly -1
        // is no link from here on.
        for (std::int32_t i = 0; i < n; ++i) {
            for (std::int32_t j = 0; j < n; ++j) {
                if (matrix[i][j] != kNoLink) matrix[i][j] = linkWeight(nodes[i], nodes[j], matrix[i][j]);
            }
        }

        dijkstra(matrix, dist, visited, source, n);
        if (hasNoLeastTime(matrix, dist, target, n)) {
            in.fail(queryLine, "a target whose routes have a least time",
                    "routes to node " + std::to_string(target) + " past a cycle of negative weight or a time of -inf");
        }
        std::printf("%.2lf\n", dist[target]);
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
