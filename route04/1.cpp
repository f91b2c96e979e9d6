// route04: the least time for a message from a source node to a target node
// when every ordered pair of nodes is joined. A hop's base time is the
// straight-line length of its pair; each link read for the pair divides it
// by the link's speed, in the link's direction only; every hop also pays the
// delays of both of its ends, so a node inside a route pays its delay twice.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "commandline.hpp"
#include "guard.hpp"
#include "input.hpp"
#include "links.hpp"
#include "memory.hpp"
#include "route.hpp"

namespace {

// The distance of a node with no time yet. A time must fall below it to be
// recorded, so a target that no such time reaches prints as 10000000.00.
constexpr double kNoTime = 10000000.0;
// A hop whose time is exactly this is no hop. Every hop's time is computed,
// so this only happens when a pair's time comes out at that value.
constexpr double kNoHop = 10000000.0;
// The running minimum of the selection is a whole number and starts here.
constexpr std::int32_t kNoTimeWhole = 10000000;
// A chosen time is truncated toward zero to 32 bits; at or below this value
// (only negative delays or speeds get there) the truncation cannot be made.
constexpr double kBelowInt32 = -2147483649.0;

struct Nodes {
    explicit Nodes(Memory& memory) : x(memory), y(memory), delay(memory) {}
    Table<double> x;
    Table<double> y;
    Table<double> delay;
};

// The straight-line length of the pair, from the coordinates as read.
// Formed again whenever it is needed, it gives the same bits each time.
double length(const Nodes& nodes, std::int32_t i, std::int32_t j) {
    const double dx = nodes.x[i] - nodes.x[j];
    const double dy = nodes.y[i] - nodes.y[j];
    return std::sqrt(dx * dx + dy * dy);
}

// A time as an error line shows it, with every digit needed to read it back.
std::string shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A pair's entry is its length divided by the speed of every line for it,
// in the order read, one direction only: a second line divides again, so
// the speeds of repeated lines multiply. Every pair is joined, so an entry
// is always kept; whether the hop counts is known only once the delays are
// added. Held by the node it leaves, only a pair with lines has an entry,
// and its length starts with its first line; a network held in a table
// starts every pair from its length.
struct DividedLengths {
    const Nodes* nodes;

    using Value = double;
    static constexpr bool kDenseAllowed = true;
    double first(std::int32_t a, std::int32_t b, double speed) const { return length(*nodes, a, b) / speed; }
    double fold(double entry, double speed) const { return entry / speed; }
    bool isLink(double) const { return true; }
    // The same steps as length(), on the row's own copies of x_i and y_i:
    // a row's stores cannot then make the loop read them again.
    void unlinkedRow(std::int32_t i, double* row) const {
        const double* x = nodes->x.data();
        const double* y = nodes->y.data();
        const double xi = x[i];
        const double yi = y[i];
        const auto n = static_cast<std::int32_t>(nodes->x.size());
        for (std::int32_t j = 0; j < n; ++j) {
            const double dx = xi - x[j];
            const double dy = yi - y[j];
            row[j] = std::sqrt(dx * dx + dy * dy);
        }
    }
};
using LinkEntries = Links<DividedLengths>;

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    double speed;
};

LinkEntries readLinks(Input& in, const Nodes& nodes, std::int64_t nLine) {
    const auto n = static_cast<std::int32_t>(nodes.x.size());
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::float64});
    LinkEntries entries(in, nLine, n, m, Direction::oneWay, DividedLengths{&nodes});
    readLinkLines<LinkLine>(
        in, n, m,
        [&](std::int32_t k) {
            LinkLine line{};
            line.a = in.readNode(n, "the node that link %d leaves", k);
            line.b = in.readNode(n, "the node that link %d enters", k);
            line.speed = in.readDouble("the speed of link %d", k);
            return line;
        },
        [&](const LinkLine& line) { entries.add(line.a, line.b, line.speed); },
        [&](std::int32_t a, std::int32_t b) { entries.fetch(a, b); });
    entries.finish();
    return entries;
}

// The running minimum holds only the whole part of the current choice, so a
// later node must beat that whole part, not the choice's time: after 5.7 a
// node at 5.3 does not replace it, one at 4.9 does. Ties go to the lower
// index, and a node still at kNoTime is never chosen. -1 when none is left.
// The scan stays: every pass follows a hop to every open node anyway, and
// only where no time is below 0 would the first of the least whole parts be
// its choice; truncated toward zero, after -2.5 (held as -2) a later -2.3
// takes the choice, so of equal negative whole parts the last index wins.
std::int32_t nadjiMinimalno(const Table<double>& dist, const Table<std::int32_t>& visited, std::int32_t n,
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
// never passes. Every pass relaxes a hop to every open node, so a run that
// keeps no route is compiled without the predecessors: their test alone
// cost such a run a tenth of its time.
template <bool kRoute>
void relax(double hop, Table<double>& dist, Predecessors& from, std::int32_t u, std::int32_t v) {
    const double candidate = hop + dist[u];
    if (dist[v] > candidate) {
        dist[v] = candidate;
        if constexpr (kRoute) from.stored(v, u);
    }
}

// The hops from u in increasing v, as a row of the full table would give
// them: each node's entry is the one held for its pair, or its length where
// none is, and the two end delays are summed first, then the entry is
// added, as the order decides the last bits.
template <class Visit>
void forEachHop(const LinkEntries& entries, const Nodes& nodes, std::int32_t u, const Table<std::int32_t>& visited,
                Visit&& visit) {
    const auto n = static_cast<std::int32_t>(nodes.x.size());
    const double du = nodes.delay[u];
    const auto hop = [&](std::int32_t v, double entry) {
        const double time = (du + nodes.delay[v]) + entry;
        if (time != kNoHop) visit(v, time);
    };
    // a table holds every pair's entry
    if (entries.dense()) {
        entries.forEachOpenLink(u, visited, hop);
        return;
    }
    std::int32_t next = 0;
    entries.forEachLink(u, [&](std::int32_t to, double entry) {
        for (; next < to; ++next) {
            if (visited[next] == 0) hop(next, length(nodes, u, next));
        }
        if (visited[to] == 0) hop(to, entry);
        next = to + 1;
    });
    for (; next < n; ++next) {
        if (visited[next] == 0) hop(next, length(nodes, u, next));
    }
}

// A settled node's time never changes again, and only the target's time is
// printed: once the target is settled the search has its answer, and a time
// that a later pass could not truncate is never looked at.
template <bool kRoute>
void dijkstra(const LinkEntries& entries, const Nodes& nodes, Table<double>& dist, Predecessors& from,
              Table<std::int32_t>& visited, std::int32_t n, std::int32_t source, std::int32_t target, const Input& in) {
    dist[source] = 0.0;
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = nadjiMinimalno(dist, visited, n, in);
        if (u == -1) break;
        // settled before its hops are followed, so a hop to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        forEachHop(entries, nodes, u, visited, [&](std::int32_t v, double hop) { relax<kRoute>(hop, dist, from, u, v); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route04", usageText);
    Input in("route04", args.file);
    try {
        const std::int32_t n = in.readNodeCount();
        const std::int64_t nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        Nodes nodes(in.memory());
        in.expect(n, {Field::float64, Field::float64, Field::float64});
        for (std::int32_t i = 0; i < n; ++i) {
            nodes.x.push_back(in.readDouble("the first coordinate of node %d", i));
            nodes.y.push_back(in.readDouble("the second coordinate of node %d", i));
            nodes.delay.push_back(in.readDouble("the delay of node %d", i));
        }

        const LinkEntries entries = readLinks(in, nodes, nLine);
        Table<double> dist(n, kNoTime, in.memory());
        Table<std::int32_t> visited(n, 0, in.memory());

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        Predecessors from(args.route, n, in.memory());
        if (from.kept()) {
            dijkstra<true>(entries, nodes, dist, from, visited, n, source, target, in);
        } else {
            dijkstra<false>(entries, nodes, dist, from, visited, n, source, target, in);
        }

        std::printf("%.2lf", dist[target]);
        // a target that no time below the mark reaches prints the mark
        from.print(source, target, dist[target] != kNoTime, false);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route04");
    }
    return in.finish();
}
