// route06: the least time for a message from a source node to a target node
// over undirected links. A link costs its Euclidean length over its speed;
// every node's delay is paid when a route enters it, and the source's delay
// is the time a route starts with. 2147483647.0 stands both for a missing
// link and for a node with no time yet.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "input.hpp"
#include "matrix.hpp"

namespace {

// The time of a pair with no link, and of a node not reached yet. Neither
// is looked for by equality: a link counts, and a time is recorded, only
// when it is strictly below the mark, so a time at or above 2147483647.0
// (or one that is not a number) is never recorded and a link that slow (or
// of speed 0) is no link. An unreached target prints as the mark itself.
constexpr double kNoLink = 2147483647.0;
constexpr double kUnreached = 2147483647.0;
// A node is 0 away from itself; the entry is never used, since a node is
// settled before its row is scanned.
constexpr double kSelf = 0.0;

using LinkMatrix = Matrix<double>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double time;
};

// The last line for a pair wins, in both directions. Times are used as
// computed: a negative speed gives a negative time, and a zero speed an
// infinite (or, at one point, not-a-number) time that is no link and
// removes an earlier one.
void readLinks(Input& in, std::int32_t m, const std::vector<double>& x, const std::vector<double>& y,
               LinkMatrix& links) {
    const auto n = static_cast<std::int32_t>(links.size());
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the first node of link %d", k);
            line.b = in.readNode(n, "the second node of link %d", k);
            const double s = in.readDouble("the speed of link %d", k);
            const double dx = x[line.a] - x[line.b];
            const double dy = y[line.a] - y[line.b];
            const double length = std::sqrt(dy * dy + dx * dx);
            line.time = length / s;
            return line;
        },
        [&](const LinkLine& line) {
            links[line.b][line.a] = line.time;
            links[line.a][line.b] = line.time;
        });
}

// A plain less-than: the marks are large enough to need no special case.
std::int32_t jeManji(double a, double b) {
    return a < b ? 1 : 0;
}

// The open node with the least time; ties go to the lowest index. The scan
// starts from the mark, not from anything larger, so a node still at the
// mark is never chosen. -1 when none is left.
std::int32_t NadjiMinimum(const std::vector<std::int32_t>& visited, const std::vector<double>& dist, std::int32_t n) {
    std::int32_t best = -1;
    double least = kUnreached;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && jeManji(dist[i], least)) {
            least = dist[i];
            best = i;
        }
    }
    return best;
}

// The link time joins u's time first and v's delay comes after: the
// grouping decides the last bits of the sum.
void Relax(const LinkMatrix& links, const std::vector<double>& delay, std::vector<double>& dist, std::int32_t u,
           std::int32_t v) {
    const double candidate = delay[v] + (dist[u] + links[u][v]);
    if (jeManji(candidate, dist[v])) dist[v] = candidate;
}

// Starts from whatever the distance table holds: only the source is below
// the mark when it is called.
void Dijkstra(const LinkMatrix& links, const std::vector<double>& delay, std::vector<std::int32_t>& visited,
              std::vector<double>& dist, std::int32_t n) {
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = NadjiMinimum(visited, dist, n);
        if (u == -1) break;
        // settled before its row is scanned, so the diagonal never relaxes
        visited[u] = 1;
        for (std::int32_t j = 0; j < n; ++j) {
            if (jeManji(links[u][j], kNoLink) && visited[j] == 0) Relax(links, delay, dist, u, j);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route06", usageText);
    Input in("route06");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> delay;
        for (std::int32_t i = 0; i < n; ++i) {
            x.push_back(in.readDouble("the x coordinate of node %d", i));
            y.push_back(in.readDouble("the y coordinate of node %d", i));
            delay.push_back(in.readDouble("the delay of node %d", i));
        }

        // The matrix is made once the link count is read, so a bad count is
        // reported before a matrix too large for the machine.
        const std::int32_t m = in.readInt("the link count");
        LinkMatrix links = allocateMatrix(in, nLine, n, kNoLink);
        for (std::int32_t i = 0; i < n; ++i) links[i][i] = kSelf;
        readLinks(in, m, x, y, links);

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        std::vector<double> dist(n, kUnreached);
        std::vector<std::int32_t> visited(n, 0);
        dist[source] = delay[source];
        Dijkstra(links, delay, visited, dist, n);

        std::printf("%.2f\n", dist[target]);
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
