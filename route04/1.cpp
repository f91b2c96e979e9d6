// route04: the least time for a message from a source node to a target node
// when every ordered pair of nodes is joined. A hop's base time is the
// straight-line length of its pair; each link read for the pair divides it
// by the link's speed, in the link's direction only; every hop also pays the
// delays of both of its ends, so a node inside a route pays its delay twice.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "input.hpp"
#include "matrix.hpp"

namespace {

// The distance of a node with no time yet. A time must fall below it to be
// recorded, so a target that no such time reaches prints as 10000000.00.
constexpr double kNoTime = 10000000.0;
// A matrix entry of exactly this time is no hop. Every entry is a computed
// time, so this only happens when a pair's time comes out at that value.
constexpr double kNoHop = 10000000.0;
// The running minimum of the selection is a whole number and starts here.
constexpr std::int32_t kNoTimeWhole = 10000000;
// A chosen time is truncated toward zero to 32 bits; at or below this value
// (only negative delays or speeds get there) the truncation cannot be made.
constexpr double kBelowInt32 = -2147483649.0;

using LinkMatrix = Matrix<double>;

// A time as an error line shows it, with every digit needed to read it back.
std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double speed;
};

// A link changes only its own direction, and a second link for the same
// pair divides again, so the speeds of repeated links multiply.
void readLinks(Input& in, LinkMatrix& links) {
    const auto n = static_cast<std::int32_t>(links.size());
    const std::int32_t m = in.readInt("the link count");
    readLinkLines<LinkLine>(
        m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the node that link %d leaves", k);
            line.b = in.readNode(n, "the node that link %d enters", k);
            line.speed = in.readDouble("the speed of link %d", k);
            return line;
        },
        [&](const LinkLine& line) { links[line.a][line.b] = links[line.a][line.b] / line.speed; });
}

// The running minimum holds only the whole part of the current choice, so a
// later node must beat that whole part, not the choice's time: after 5.7 a
// node at 5.3 does not replace it, one at 4.9 does. Ties go to the lower
// index, and a node still at kNoTime is never chosen. -1 when none is left.
std::int32_t nadjiMinimalno(const std::vector<double>& dist, const std::vector<std::int32_t>& visited, std::int32_t n,
                            const Input& in) {
    std::int32_t running = kNoTimeWhole;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] == 0 && static_cast<double>(running) > dist[i]) {
            // dist[i] is below the running minimum, so only its low side can
            // leave the 32-bit range. No input line holds such a time: the
            // error names the query that started the search.
            if (dist[i] <= kBelowInt32) {
                in.fail(in.line(), "route times whose whole parts fit 32 bits",
                        "a time of " + shown(dist[i]) + " for node " + std::to_string(i));
            }
            choice = i;
            running = static_cast<std::int32_t>(dist[i]);
        }
    }
    return choice;
}

// Strictly greater: an equal time changes nothing, and a NaN on either side
// never passes.
void relax(const LinkMatrix& links, std::vector<double>& dist, std::int32_t u, std::int32_t v) {
    const double candidate = links[u][v] + dist[u];
    if (dist[v] > candidate) dist[v] = candidate;
}

void dijkstra(const LinkMatrix& links, std::vector<double>& dist, std::vector<std::int32_t>& visited, std::int32_t n,
              std::int32_t source, const Input& in) {
    dist[source] = 0.0;
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = nadjiMinimalno(dist, visited, n, in);
        if (u == -1) break;
        // settled before its row is scanned, so the diagonal never relaxes
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            if (links[u][v] != kNoHop && visited[v] == 0) relax(links, dist, u, v);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    handleInfoArguments(argc, argv, "route04", usageText);
    Input in("route04");
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> delay;
        for (std::int32_t i = 0; i < n; ++i) {
            x.push_back(in.readDouble("the first coordinate of node %d", i));
            y.push_back(in.readDouble("the second coordinate of node %d", i));
            delay.push_back(in.readDouble("the delay of node %d", i));
        }

        LinkMatrix links = allocateMatrix(in, nLine, n, 0.0);
        std::vector<double> dist(n, kNoTime);
        std::vector<std::int32_t> visited(n, 0);

        // Every ordered pair gets its length, linked or not; the diagonal 0.
        for (std::int32_t i = 0; i < n; ++i) {
            double* row = links[i];
            const double xi = x[i];
            const double yi = y[i];
            for (std::int32_t j = 0; j < n; ++j) {
                const double dx = xi - x[j];
                const double dy = yi - y[j];
                row[j] = std::sqrt(dx * dx + dy * dy);
            }
        }

        readLinks(in, links);

        // The two delays are summed first, then the hop's time is added: the
        // order decides the last bits.
        for (std::int32_t i = 0; i < n; ++i) {
            double* row = links[i];
            const double di = delay[i];
            for (std::int32_t j = 0; j < n; ++j) row[j] = (di + delay[j]) + row[j];
        }

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        dijkstra(links, dist, visited, n, source, in);

        std::printf("%.2lf", dist[target]);
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
