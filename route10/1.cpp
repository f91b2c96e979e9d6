// route10: the least time for a message from a source node to a target node
// over one-way links, for a network given in whole numbers. It reads and
// builds like route05, with route05's functions, but each hop costs the
// whole part of its length over its speed plus the delays of both its ends,
// and the answer is the target's time itself.

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "commandline.hpp"
#include "guard.hpp"
#include "input.hpp"
#include "memory.hpp"
#include "network.hpp"
#include "route.hpp"
#include "shared.hpp"

namespace {

// Kept apart from the search, which then stays small enough to be compiled
// into the walk over each node's links.
[[noreturn]] [[gnu::noinline]] void failTime(const Input& in, const LinkTable& table, std::int32_t link,
                                             const char* what, std::int32_t u, std::int32_t v, float time) {
    in.fail(table.lines.lineOf(link),
            std::string(what) + " node " + std::to_string(v) + " whose whole part fits 32 bits",
            showTime(time) + " over link " + std::to_string(link) + " from node " + std::to_string(u));
}

// The node to settle next comes from the heap of open nodes, as in
// route05; the links of u come in increasing v, the order of a row of the
// table, so the first cost that cannot be held is the one a row scan meets
// first. As in route05 the search ends once the target is settled, whose
// time alone is printed and never changes again: a cost that a later hop
// could not hold is never formed.
void dijkstra(const LinkNumbers& links, Table<std::int32_t>& visited, Table<float>& dist, Predecessors& from,
              std::int32_t n, std::int32_t target, const LinkTable& table, const Table<Node>& nodes, Input& in) {
    OpenNodes open(n, Selection{&visited, &dist}, in.memory());
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = nadjiMinimum(open);
        if (u == -1) break;
        // settled before its links are followed, so a link to itself never relaxes
        visited[u] = 1;
        if (u == target) break;
        open.update(u);
        if (const std::int32_t next = nadjiMinimum(open); next != -1) links.fetchStart(next);
        const auto fetch = [&](std::int32_t v, std::int32_t link) {
            fetchEarly(&dist[v]);
            fetchEarly(&nodes[v]);
            fetchEarly(&table.times[link]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, std::int32_t link) {
            // the delay left is added to the link's time first, then the
            // delay entered, and only the sum is cut to a whole number
            const float hop =
                static_cast<float>(nodes[v].delay) + (static_cast<float>(nodes[u].delay) + table.times[link]);
            if (!hasWholePart(hop)) failTime(in, table, link, "a hop cost to", u, v, hop);
            const auto c = static_cast<std::int32_t>(hop);
            const float candidate = static_cast<float>(c) + dist[u];
            if (!hasWholePart(candidate)) failTime(in, table, link, "a time for", u, v, candidate);
            // Only the whole parts compete, as in route05; every time here is
            // a whole number already.
            if (jeManji(static_cast<std::int32_t>(candidate), static_cast<std::int32_t>(dist[v]))) {
                dist[v] = candidate;
                from.stored(v, u);
                open.update(v);
            }
        });
        if (const std::int32_t next = nadjiMinimum(open); next != -1) links.fetchRow(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine args = readCommandLine(argc, argv, "route10", usageText);
    Input in("route10", args.file);
    try {
        const Network net = readNetwork(in);
        const std::int32_t n = net.n;
        const Table<Node>& nodes = net.nodes;
        const std::int32_t source = net.source;
        const std::int32_t target = net.target;
        Table<float> dist(n, kUnreached, in.memory());
        Table<std::int32_t> visited(n, 0, in.memory());
        dist[source] = 0.0f;
        Predecessors from(args.route, n, in.memory());
        dijkstra(net.links, visited, dist, from, n, target, net.table, nodes, in);

        // an unreached target prints the mark itself, -1.00
        std::printf("%.2f", static_cast<double>(dist[target]));
        from.print(source, target, dist[target] != kUnreached, false);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route10");
    }
    return in.finish();
}
