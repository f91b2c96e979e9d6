// route03: the least cost of a route from a source node to a target node
// over undirected links, all input whole numbers. Each node counts only by
// its distance from the origin (its radius) and its delay: a link costs the
// sum of its two ends' radii over the link's divisor, plus the delays of
// both ends. The search picks its next node by a whole-number running
// minimum, so the node it settles need not be the nearest one.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "input.hpp"
#include "matrix.hpp"

namespace {

// The distance of a node not reached yet, and the matrix entry of a pair
// with no link. A computed cost or time of exactly -1 cannot be told from it.
constexpr double kUnreached = -1.0;
constexpr double kNoLink = -1.0;
// The running minimum of the node selection starts as the mark itself.
constexpr std::int32_t kNoMinimum = -1;

struct Node {
    double radius;
    std::int32_t delay;
};

using LinkMatrix = Matrix<double>;

// Whether x*x + y*y can be formed in 32-bit arithmetic.
bool squaredRadiusFits(std::int32_t x, std::int32_t y) {
    const std::int64_t sum = std::int64_t{x} * x + std::int64_t{y} * y;
    return sum <= INT32_MAX;
}

// The sum is formed in 32-bit arithmetic; callers have checked that it fits.
double radiusOf(std::int32_t x, std::int32_t y) {
    return std::sqrt(static_cast<double>(x * x + y * y));
}

// The divisor's quotient first, then the entered end's delay, then the other
// end's delay: the order decides the last bits of the cost.
double linkCost(const Node& a, const Node& b, std::int32_t c) {
    const double q = (b.radius + a.radius) / static_cast<double>(c);
    const double s = q + static_cast<double>(b.delay);
    return static_cast<double>(a.delay) + s;
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double cost;
};

void readLinks(Input& in, const std::vector<Node>& nodes, LinkMatrix& links) {
    const auto n = static_cast<std::int32_t>(nodes.size());
    const std::int32_t m = in.readInt("the link count");
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            const std::int32_t c = in.readInt("the link divisor of link %d", k);
            // a divisor of 0 gives an infinite cost, or none at all
            if (c == 0) in.reject("the link divisor of link %d", k, "a whole number other than 0");
            line.cost = linkCost(nodes[line.a], nodes[line.b], c);
            return line;
        },
        // The last line for a pair wins, in both directions; a cost of
        // exactly -1 unlinks it.
        [&](const LinkLine& line) {
            links[line.b][line.a] = line.cost;
            links[line.a][line.b] = line.cost;
        });
}

// Whether a time truncates toward zero to a 32-bit integer.
bool truncatesToInt32(double t) {
    return t > -2147483649.0 && t < 2147483648.0;
}

// Any time beats the unreached mark, and the mark beats nothing.
int jeManji(double a, double b) {
    if (a == kUnreached) return 0;
    if (b == kUnreached) return 1;
    return a < b ? 1 : 0;
}

// The running minimum is an int: a later node must beat the whole part of
// the current choice, so after a choice at 2.7 a node at 2.3 does not take
// its place. A whole part of -1 is the mark again, which any time beats.
// Ties go to the lowest index; -1 when no open node has a time.
std::int32_t nadjiNajboljeg(const std::vector<std::int32_t>& visited, const std::vector<double>& dist, std::int32_t n,
                            const Input& in, std::int64_t queryLine) {
    std::int32_t best = kNoMinimum;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && jeManji(dist[i], static_cast<double>(best))) {
            if (!truncatesToInt32(dist[i])) {
                char time[64];
                std::snprintf(time, sizeof time, "%.2f", dist[i]);
                in.fail(queryLine, "times whose whole parts fit 32 bits when the search picks its next node",
                        "node " + std::to_string(i) + " at time " + time);
            }
            choice = i;
            best = static_cast<std::int32_t>(dist[i]);
        }
    }
    return choice;
}

void relax(const LinkMatrix& links, std::vector<double>& dist, std::int32_t u, std::int32_t v) {
    const double candidate = dist[u] + links[u][v];
    if (jeManji(candidate, dist[v])) dist[v] = candidate;
}

// A settled node is never reopened: when the whole-number selection settles
// a node early, a cheaper route found to it later is ignored.
void dijkstra(const LinkMatrix& links, std::vector<double>& dist, std::vector<std::int32_t>& visited, std::int32_t n,
              const Input& in, std::int64_t queryLine) {
    for (;;) {
        const std::int32_t u = nadjiNajboljeg(visited, dist, n, in, queryLine);
        if (u == -1) break;
        // settled before its row is scanned, so the diagonal never relaxes
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            if (links[u][v] != kNoLink && visited[v] == 0) relax(links, dist, u, v);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route03", usageText);
    Input in("route03");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, on the heap: a large count
        // neither overflows the stack nor allocates ahead of its input.
        std::vector<Node> nodes;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t x = in.readInt("the x coordinate of node %d", i);
            const std::int32_t y = in.readInt("the y coordinate of node %d", i);
            if (!squaredRadiusFits(x, y)) {
                in.fail(in.line(), "node " + std::to_string(i) + " at a position whose x*x + y*y fits 32 bits",
                        "x = " + std::to_string(x) + ", y = " + std::to_string(y));
            }
            const std::int32_t delay = in.readInt("the delay of node %d", i);
            nodes.push_back(Node{radiusOf(x, y), delay});
        }

        LinkMatrix links = allocateMatrix(in, nLine, n, kNoLink);
        std::vector<double> dist(n, kUnreached);
        std::vector<std::int32_t> visited(n, 0);

        readLinks(in, nodes, links);

        // an error found during the search blames the line the query starts on
        const std::int32_t source = in.readNode(n, "the source node");
        const std::int64_t queryLine = in.line();
        const std::int32_t target = in.readNode(n, "the target node");
        dist[source] = 0;
        dijkstra(links, dist, visited, n, in, queryLine);

        double answer = -1;
        if (dist[target] != kUnreached) answer = dist[target];
        std::printf("%.2f\n", answer);
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
