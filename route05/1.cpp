// route05: the least time for a message from a source node to a target node
// over one-way links, for a network given in whole numbers. A link's time is
// its length over its speed; times are held in single precision but compared
// only on their whole parts, and the delays of the source and the target are
// added once, to the whole part of the target's time.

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
[[noreturn]] [[gnu::noinline]] void failTime(const Input& in, const LinkTable& table, std::int32_t link, std::int32_t u,
                                             std::int32_t v, float time) {
    in.fail(table.lines.lineOf(link), "a time for node " + std::to_string(v) + " whose whole part fits 32 bits",
            showTime(time) + " over link " + std::to_string(link) + " from node " + std::to_string(u));
}

// The node to settle next comes from the heap of open nodes, told of every
// node settled and every time stored; the links of u come in increasing v,
// the order of a row of the table, so the first time that cannot be held is
// the one a row scan meets first. A settled node's time never changes
// again, and only the target's is printed: once the target is settled the
// search has its answer, and a time that a later hop could not hold is
// never formed.
void dijkstra(const LinkNumbers& links, Table<std::int32_t>& visited, Table<float>& dist, Predecessors& from,
              std::int32_t n, std::int32_t target, const LinkTable& table, Input& in) {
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
            fetchEarly(&table.times[link]);
            open.fetch(v);
        };
        links.forEachOpenLink(u, visited, fetch, [&](std::int32_t v, std::int32_t link) {
            const float candidate = dist[u] + table.times[link];
            if (!hasWholePart(candidate)) failTime(in, table, link, u, v, candidate);
            // Only the whole parts compete: a candidate with the same whole
            // part and a smaller fraction is not taken. The time kept is the
            // full value.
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
    const CommandLine args = readCommandLine(argc, argv, "route05", usageText);
    Input in("route05", args.file);
    try {
        const Network net = readNetwork(in);
        const std::int32_t n = net.n;
        const Table<Node>& nodes = net.nodes;
        const std::int32_t source = net.source;
        const std::int32_t target = net.target;
        Table<float> dist(n, kUnreached, in.memory());
        Table<std::int32_t> visited(n, 0, in.memory());
        const std::int64_t queryLine = in.line();
        dist[source] = 0.0f;
        Predecessors from(args.route, n, in.memory());
        dijkstra(net.links, visited, dist, from, n, target, net.table, in);

        const bool reached = dist[target] != kUnreached;
        if (!reached) {
            // no time to add the delays to: the mark itself is printed
            std::printf("%.2f", static_cast<double>(kUnreached));
        } else {
            // every time kept has passed hasWholePart
            const auto whole = static_cast<std::int32_t>(dist[target]);
            const std::int32_t first = nodes[source].delay;
            const std::int32_t last = nodes[target].delay;
            const std::int64_t partial = std::int64_t{first} + whole;
            const std::int64_t sum = partial + last;
            if (partial < INT32_MIN || partial > INT32_MAX || sum < INT32_MIN || sum > INT32_MAX) {
                in.fail(queryLine,
                        "delays of the source and the target whose sum with the whole part of the target's time "
                        "fits 32 bits",
                        std::to_string(first) + " + " + std::to_string(whole) + " + " + std::to_string(last));
            }
            std::printf("%.2f", static_cast<double>(static_cast<float>(first + whole + last)));
        }
        from.print(source, target, reached, false);
    } catch (const std::bad_alloc&) {
        failForMemory(in, "route05");
    }
    return in.finish();
}
