// route02: the least time for a message from a source node to a target node
// over directed links. A link's time is the straight-line length between its
// two nodes over its speed; the third number of a node line is read and kept
// but plays no part. Printed with six decimals and no line end.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "input.hpp"
#include "matrix.hpp"

namespace {

// One number marks both a missing link and a node with no time yet, and the
// plain less-than is used throughout: a link whose time is exactly 10000000
// is no link, and a route whose time reaches 10000000 is never recorded.
constexpr double kNoLink = 10000000.0;
constexpr double kUnreached = 10000000.0;

using Table = Matrix<double>;

// Both x coordinates come first, then both y coordinates.
double euklidskoRastojanje(double x1, double x2, double y1, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return std::sqrt(dy * dy + dx * dx);
}

struct LinkLine {
    std::int32_t from;
    std::int32_t to;
    double speed;
};

// A link sets its own direction only; the last line for an ordered pair
// wins. A length is needed only where a link is, so it is computed there
// rather than kept for every pair.
void readLinks(Input& in, const std::vector<double>& x, const std::vector<double>& y, Table& links) {
    const auto n = static_cast<std::int32_t>(x.size());
    const std::int32_t m = in.readInt("the link count");
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.from = in.readNode(n, "the first node of link %d", k);
            line.to = in.readNode(n, "the second node of link %d", k);
            line.speed = in.readDouble("the speed of link %d", k);
            return line;
        },
        [&](const LinkLine& line) {
            const std::int32_t a = line.from;
            const std::int32_t b = line.to;
            links[a][b] = euklidskoRastojanje(x[a], x[b], y[a], y[b]) / line.speed;
        });
}

// Only a node strictly below the mark can be chosen; ties go to the lowest
// index. -1 when no open node has a time.
std::int32_t nadjiNajmanji(const std::vector<std::int32_t>& visited, const std::vector<double>& dist, std::int32_t n) {
    double best = kUnreached;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && best > dist[i]) {
            best = dist[i];
            choice = i;
        }
    }
    return choice;
}

// An infinite or not-a-number link time never passes the strict comparison,
// so a zero-speed link lowers nothing.
void relax(const Table& links, std::vector<double>& dist, std::int32_t u, std::int32_t v) {
    const double candidate = links[u][v] + dist[u];
    if (dist[v] > candidate) dist[v] = candidate;
}

void dijkstra(const Table& links, std::vector<double>& dist, std::int32_t n, std::int32_t source,
              std::vector<std::int32_t>& visited) {
    dist[source] = 0;
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = nadjiNajmanji(visited, dist, n);
        if (u == -1) break;
        // settled before its row is scanned, so the diagonal never relaxes
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            if (visited[v] == 0 && links[u][v] != kNoLink) relax(links, dist, u, v);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route02", usageText);
    Input in("route02");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node tables grow as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> third;  // kept as read; a link's time does not depend on it
        for (std::int32_t i = 0; i < n; ++i) {
            x.push_back(in.readDouble("the x coordinate of node %d", i));
            y.push_back(in.readDouble("the y coordinate of node %d", i));
            third.push_back(in.readDouble("the third number of node %d", i));
        }

        Table links = allocateMatrix(in, nLine, n, kNoLink);
        std::vector<double> dist(n, kUnreached);
        std::vector<std::int32_t> visited(n, 0);

        readLinks(in, x, y, links);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dijkstra(links, dist, n, source, visited);

        // an unreached target prints the mark itself, 10000000.000000
        std::printf("%f", dist[target]);
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
