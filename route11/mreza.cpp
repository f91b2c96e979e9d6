// route11: the least time for a message from a source node to a target node
// over directed links, in single precision. A link's transfer time is the
// distance between its ends times the link's value, a time per unit of
// distance, plus the delays of both ends; a route's time is the plain sum
// of its transfer times, so every node in between pays its delay twice.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "input.hpp"

namespace {

// A transfer time of exactly -1 is no link. -1 is also the answer when no
// route reaches the target, but a route whose time is exactly -1 is a route
// like any other: the search keeps its own account of the nodes reached.
constexpr float kNoLink = -1.0f;
constexpr float kUnreached = -1.0f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Node {
    float x;
    float y;
    float delay;
};

// Row = the node a link leaves, column = the node it enters.
using LinkMatrix = std::vector<std::vector<float>>;

// Every step is rounded to single precision but the root, which is taken
// in double precision and then rounded.
float izracunajDistancu(const Node& a, const Node& b) {
    const float dx = a.x - b.x;
    const float dx2 = dx * dx;
    const float dy = a.y - b.y;
    const float dy2 = dy * dy;
    const float s = dy2 + dx2;
    return static_cast<float>(std::sqrt(static_cast<double>(s)));
}

// The product first, then the sum of the two delays added to it.
float izracunajVremePrenosa(const Node& a, const Node& b, float v) {
    const float d = izracunajDistancu(a, b);
    const float delays = a.delay + b.delay;
    const float product = d * v;
    return product + delays;
}

// The open reached node with the least time; ties go to the lowest index.
// -1 when none is left.
std::int32_t nearestOpen(const std::vector<std::int32_t>& visited, const std::vector<std::uint8_t>& reached,
                         const std::vector<float>& dist, std::int32_t n) {
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && reached[i] == 1 && (choice == -1 || dist[i] < dist[choice])) choice = i;
    }
    return choice;
}

// Relaxes the link from the reached node u to v, adding its transfer time
// in single precision. Returns whether v's time was lowered.
bool relax(const LinkMatrix& matrix, std::vector<float>& dist, std::vector<std::uint8_t>& reached, std::int32_t u,
           std::int32_t v) {
    const float candidate = dist[u] + matrix[u][v];
    if (reached[v] == 1 && !(candidate < dist[v])) return false;
    dist[v] = candidate;
    reached[v] = 1;
    return true;
}

// Leaves in dist the least time of every node over all routes from the
// node main gave the time 0, and returns the target's, or -1 when no route
// reaches it. Every node that a route reaches ends settled.
float dijkstra(const LinkMatrix& matrix, std::vector<float>& dist, std::vector<std::int32_t>& visited,
               std::int32_t target, std::int32_t n) {
    // Only the source starts with a time; a time of -1 found later is still
    // a time, so whether a node is reached is kept apart from its time.
    std::vector<std::uint8_t> reached(n, 0);
    for (std::int32_t i = 0; i < n; ++i) reached[i] = dist[i] != kUnreached ? 1 : 0;

    // Settling the nodes in order of time gives the least times as long as
    // no transfer time is below zero.
    for (;;) {
        const std::int32_t u = nearestOpen(visited, reached, dist, n);
        if (u == -1) break;
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            if (matrix[u][v] != kNoLink && visited[v] == 0) relax(matrix, dist, reached, u, v);
        }
    }
    // A transfer time below zero can still lower a settled node and every
    // node past it. Relaxing every link over again until a pass lowers
    // nothing ends within n passes, unless a cycle of links lowers times
    // without end; hasNoLeastTime then finds the nodes it leaves without a
    // least time.
    for (std::int32_t pass = 0; pass < n; ++pass) {
        bool lowered = false;
        for (std::int32_t u = 0; u < n; ++u) {
            if (reached[u] == 0) continue;
            for (std::int32_t v = 0; v < n; ++v) {
                if (matrix[u][v] != kNoLink && relax(matrix, dist, reached, u, v)) lowered = true;
            }
        }
        if (!lowered) break;
    }
    return reached[target] == 1 ? dist[target] : kUnreached;
}

// Once the search is over, a link can still lower a node's time only when
// the node lies on or past a cycle of links of negative total time: each
// time round the cycle lowers it and every node past it again. A link of
// time -inf, or a sum that runs past the range of a float, gives a time of
// -inf, and -inf meeting an infinite transfer time a time that is not a
// number. No node on or past any of these has a least time; tells whether
// the target is one of them. The settled nodes are the reached ones.
bool hasNoLeastTime(const LinkMatrix& matrix, const std::vector<float>& dist, const std::vector<std::int32_t>& visited,
                    std::int32_t target, std::int32_t n) {
    std::vector<std::uint8_t> lost(n, 0);
    std::vector<std::int32_t> pending;
    auto lose = [&](std::int32_t v) {
        if (lost[v] == 0) {
            lost[v] = 1;
            pending.push_back(v);
        }
    };
    for (std::int32_t u = 0; u < n; ++u) {
        if (visited[u] == 0) continue;
        if (std::isnan(dist[u]) || dist[u] == -kInfinity) lose(u);
        for (std::int32_t v = 0; v < n; ++v) {
            const float time = matrix[u][v];
            if (time == kNoLink) continue;
            const float candidate = dist[u] + time;
            if (time == -kInfinity || candidate < dist[v]) lose(v);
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
    Input in("route11");
    try {
        const std::int32_t n = in.readNodeCount();
        const int nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<Node> nodes;
        for (std::int32_t i = 0; i < n; ++i) {
            Node node{};
            node.x = in.readFloat("the x coordinate of node %d", i);
            node.y = in.readFloat("the y coordinate of node %d", i);
            node.delay = in.readFloat("the delay of node %d", i);
            nodes.push_back(node);
        }

        in.requireMatrix(nLine, n, sizeof(float));
        LinkMatrix matrix(n, std::vector<float>(n, kNoLink));
        std::vector<float> dist(n, kUnreached);
        std::vector<std::int32_t> visited(n, 0);

        // A later line for the same ordered pair replaces the entry; the
        // reverse pair is an entry of its own.
        const std::int32_t m = in.readInt("the link count");
        for (std::int32_t k = 0; k < m; ++k) {
            const std::int32_t a = in.readNode(n, "the first node of link %d", k);
            const std::int32_t b = in.readNode(n, "the second node of link %d", k);
            const float v = in.readFloat("the value of link %d", k);
            const float time = izracunajVremePrenosa(nodes[a], nodes[b], v);
            // A transfer time that is not a number (0 times an infinite
            // distance, or infinities that cancel) would settle no least
            // time: nothing is less than it, nor is it less than anything.
            // On a link from a node to itself it lowers nothing and does no
            // harm.
            if (a != b && std::isnan(time)) {
                in.reject("the value of link %d", k, "a value that gives the link a transfer time that is a number");
            }
            matrix[a][b] = time;
        }

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        const int queryLine = in.line();
        dist[source] = 0.0f;

        const float result = dijkstra(matrix, dist, visited, target, n);
        if (hasNoLeastTime(matrix, dist, visited, target, n)) {
            in.fail(queryLine, "a target whose routes have a least time",
                    "routes to node " + std::to_string(target) + " past a cycle of negative time or a time of -inf");
        }
        std::printf("%.2f\n", static_cast<double>(result));
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
