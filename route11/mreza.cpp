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

#include "input.hpp"
#include "matrix.hpp"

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

// Row = the node a link leaves, column = the node it enters.
using LinkMatrix = Matrix<float>;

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

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    float time;
};

// A later line for the same ordered pair replaces the entry; the reverse
// pair is an entry of its own.
void readLinks(Input& in, const std::vector<Node>& nodes, LinkMatrix& matrix) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            const float v = in.readFloat("the value of link %d", k);
            line.time = izracunajVremePrenosa(nodes[line.a], nodes[line.b], v);
            return line;
        },
        [&](const LinkLine& line) { matrix[line.a][line.b] = line.time; });
}

// Settles the nodes in order of time, so that with transfer times that are
// not negative every node ends with its least route time; the route of no
// links gives the source 0. A settled node is never reopened: with a
// negative transfer time the time left is the one found when the node was
// settled. Returns the target's time, -1 when no route reaches it.
float dijkstra(const LinkMatrix& matrix, std::vector<float>& dist, std::vector<std::int32_t>& visited,
               std::int32_t target, std::int32_t n) {
    for (;;) {
        // the open node with the least time, the lowest index among equals;
        // a node with no time is never chosen
        std::int32_t u = -1;
        for (std::int32_t i = 0; i < n; ++i) {
            if (visited[i] != 0 || dist[i] == kUnreached) continue;
            if (u == -1 || dist[i] < dist[u]) u = i;
        }
        if (u == -1) break;
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            if (matrix[u][v] == kNoLink || visited[v] != 0) continue;
            // each transfer time is added in single precision to the time
            // before it; any time beats no time, and a time of exactly -1
            // cannot be told from no time, so it is never recorded
            const float candidate = dist[u] + matrix[u][v];
            if (candidate != kUnreached && (dist[v] == kUnreached || candidate < dist[v])) dist[v] = candidate;
        }
    }
    return dist[target];
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route11", usageText);
    Input in("route11");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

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

        LinkMatrix matrix = allocateMatrix(in, nLine, n, kNoLink);
        std::vector<float> dist(n, kUnreached);
        std::vector<std::int32_t> visited(n, 0);

        readLinks(in, nodes, matrix);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0.0f;

        const float result = dijkstra(matrix, dist, visited, target, n);
        std::printf("%.2f\n", static_cast<double>(result));
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
