// route07: the least time for a message from a source node to a target node
// over directed links. Once every link is read, the speed in each entry of
// the link matrix is turned in place into a weight that holds the delays of
// both ends of the link, so the time of a route is the plain sum of its
// weights: the source and the target pay their delays once, every node in
// between twice. The source starts at 0.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "input.hpp"
#include "matrix.hpp"

namespace {

// One value marks both a pair without a link and a node with no time yet. A
// speed or a weight of exactly -1 is therefore no link, and a route whose
// time comes out as exactly -1 reaches nothing.
constexpr double kNoLink = -1.0;
constexpr double kNoTime = -1.0;

struct Node {
    double x;
    double y;
    double delay;
};

// Row = the node a link leaves, column = the node it enters. Entries hold
// speeds while the links are read and weights from then on.
using LinkMatrix = Matrix<double>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double speed;
};

// A later line for the same start and end replaces the speed; the reverse
// pair is an entry of its own.
void readLinks(Input& in, std::int32_t n, std::int32_t m, LinkMatrix& matrix) {
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the start node of link %d", k);
            line.b = in.readNode(n, "the end node of link %d", k);
            line.speed = in.readDouble("the speed of link %d", k);
            return line;
        },
        [&](const LinkLine& line) { matrix[line.a][line.b] = line.speed; });
}

double rastojanje(Node p, Node q) {
    return std::sqrt((q.y - p.y) * (q.y - p.y) + (q.x - p.x) * (q.x - p.x));
}

// Any time beats the mark, and the mark beats nothing; a comparison with a
// not-a-number is never less.
std::int32_t jeManji(double a, double b) {
    if (a == kNoTime) return 0;
    if (b == kNoTime) return 1;
    return a < b ? 1 : 0;
}

// Relaxes the link from u to v: the weight is added to u's time as a plain
// number, so this is called only for a u that has a time.
void nadjiNajmanji(const LinkMatrix& matrix, std::vector<double>& dist, std::int32_t u, std::int32_t v) {
    const double candidate = dist[u] + matrix[u][v];
    if (jeManji(candidate, dist[v]) == 1) dist[v] = candidate;
}

// Settles the nodes in order of time, starting at the source, so that with
// weights that are not negative every node ends with its least route time.
// A settled node is never reopened: with a negative weight the time left is
// the one found when the node was settled.
void dijkstra(const LinkMatrix& matrix, std::vector<double>& dist, std::vector<std::int32_t>& visited,
              std::int32_t source, std::int32_t n) {
    std::int32_t u = source;
    while (u != -1) {
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            if (matrix[u][v] != kNoLink && visited[v] == 0) nadjiNajmanji(matrix, dist, u, v);
        }
        // the open node with the least time, the lowest index among equals;
        // a node with no time is never chosen
        double least = kNoTime;
        u = -1;
        for (std::int32_t i = 0; i < n; ++i) {
            if (visited[i] == 0 && jeManji(dist[i], least) == 1) {
                least = dist[i];
                u = i;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route07", usageText);
    Input in("route07");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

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
        LinkMatrix matrix = allocateMatrix(in, nLine, n, kNoLink);

        readLinks(in, n, m, matrix);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        std::vector<double> dist(n, kNoTime);
        std::vector<std::int32_t> visited(n, 0);
        dist[source] = 0.0;

        // Speeds into weights, in place: the start node's delay joins the
        // link's time first and the end node's delay joins that sum. A zero
        // speed gives an infinite weight (not a number over a zero length),
        // which is still a link; a weight of exactly -1 is no link from here on.
        for (std::int32_t i = 0; i < n; ++i) {
            double* row = matrix[i];
            for (std::int32_t j = 0; j < n; ++j) {
                if (row[j] == kNoLink) continue;
                const double length = rastojanje(nodes[i], nodes[j]);
                row[j] = nodes[j].delay + (length / row[j] + nodes[i].delay);
            }
        }

        dijkstra(matrix, dist, visited, source, n);
        std::printf("%.2lf\n", dist[target]);
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
