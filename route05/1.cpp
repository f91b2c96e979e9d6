// route05: the least time for a message from a source node to a target node
// over one-way links, for a network given in whole numbers. A link's time is
// its length over its speed; times are held in single precision but compared
// only on their whole parts, and the delays of the source and the target are
// added once, to the whole part of the target's time.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "input.hpp"
#include "shared.hpp"

namespace {

// The time of a node not reached yet, and the length of an entry with no
// link. A read link's length is a square root, never negative.
constexpr float kUnreached = -1.0f;
constexpr float kNoLink = -1.0f;
// The link table position of an entry with no link.
constexpr std::int32_t kNoLinkRead = -1;

// The largest |k| whose square k*k fits 32 bits.
constexpr std::int32_t kMaxCoordinate = 46340;

// Coordinates are kept as their distance from the axis, so (-3, 4) is kept
// as (3, 4).
struct Node {
    std::int32_t first;
    std::int32_t second;
    std::int32_t delay;
};

struct Link {
    std::int32_t from;
    std::int32_t to;
    float length;
    float speed;
    int line;  // where the link was read, for a time the search cannot hold
};

// The length of the last link read for the pair, and that link's place in
// the link table, which holds its speed.
struct Entry {
    float length;
    std::int32_t link;
};

using LinkMatrix = std::vector<std::vector<Entry>>;

bool squareFits(std::int32_t k) {
    return k >= -kMaxCoordinate && k <= kMaxCoordinate;
}

// Kept coordinates lie in 0 .. 46340, so each square fits but their sum may not.
bool squaredDistanceFits(const Node& p, const Node& q) {
    const std::int64_t dx = std::int64_t{p.first} - q.first;
    const std::int64_t dy = std::int64_t{p.second} - q.second;
    return dx * dx + dy * dy <= INT32_MAX;
}

// A float has a 32-bit whole part only in [-2^31, 2^31); beyond that, and
// for infinities, truncating it has no defined result.
bool hasWholePart(float t) {
    return t >= -2147483648.0f && t < 2147483648.0f;
}

std::string showTime(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(t));
    return text;
}

void dijkstra(const LinkMatrix& matrix, std::vector<std::int32_t>& visited, std::vector<float>& dist, std::int32_t n,
              const std::vector<Link>& links, const Input& in) {
    for (std::int32_t pass = 0; pass < n; ++pass) {
        const std::int32_t u = nadjiMinimum(visited, dist, n);
        if (u == -1) break;
        // settled before its row is scanned, so the diagonal never relaxes
        visited[u] = 1;
        for (std::int32_t v = 0; v < n; ++v) {
            const Entry& entry = matrix[u][v];
            if (entry.length == kNoLink || visited[v] != 0) continue;
            const Link& link = links[entry.link];
            const float t = entry.length / link.speed;
            const float candidate = dist[u] + t;
            if (!hasWholePart(candidate)) {
                in.fail(link.line, "a time for node " + std::to_string(v) + " whose whole part fits 32 bits",
                        showTime(candidate) + " over link " + std::to_string(entry.link) + " from node " +
                            std::to_string(u));
            }
            // Only the whole parts compete: a candidate with the same whole
            // part and a smaller fraction is not taken. The time kept is the
            // full value.
            if (jeManji(static_cast<std::int32_t>(candidate), static_cast<std::int32_t>(dist[v]))) dist[v] = candidate;
        }
    }
}

}  // namespace

int main() {
    Input in("route05");
    try {
        const std::int32_t n = in.readNodeCount();
        const int nLine = in.line();

        // The node table grows as lines arrive, so a large count with little
        // input behind it ends as an early end, not as a huge allocation.
        std::vector<Node> nodes;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t x = in.readInt("the x coordinate of node %d", i);
            if (!squareFits(x))
                in.reject("the x coordinate of node %d", i,
                          "a whole number from -46340 to 46340, whose square fits 32 bits");
            const std::int32_t y = in.readInt("the y coordinate of node %d", i);
            if (!squareFits(y))
                in.reject("the y coordinate of node %d", i,
                          "a whole number from -46340 to 46340, whose square fits 32 bits");
            const std::int32_t delay = in.readInt("the delay of node %d", i);
            nodes.push_back(Node{static_cast<std::int32_t>(rastojanjeKoordinate(x)),
                                 static_cast<std::int32_t>(rastojanjeKoordinate(y)), delay});
        }

        in.requireMatrix(nLine, n, sizeof(Entry));
        LinkMatrix matrix(n, std::vector<Entry>(n, Entry{kNoLink, kNoLinkRead}));
        std::vector<float> dist(n, kUnreached);
        std::vector<std::int32_t> visited(n, 0);

        // Links are one-way; a later link for the same pair replaces the
        // length and the speed of the earlier one.
        const std::int32_t m = in.readInt("the link count");
        std::vector<Link> links;
        for (std::int32_t k = 0; k < m; ++k) {
            const std::int32_t a = in.readNode(n, "the first node of link %d", k);
            const int line = in.line();
            const std::int32_t b = in.readNode(n, "the second node of link %d", k);
            const float speed = in.readFloat("the speed of link %d", k);
            if (speed == 0 || !std::isfinite(speed))
                in.reject("the speed of link %d", k, "a finite speed other than 0");
            if (!squaredDistanceFits(nodes[a], nodes[b])) {
                in.fail(line, "link " + std::to_string(k) + " between nodes close enough for a 32-bit squared distance",
                        "dx = " + std::to_string(std::int64_t{nodes[a].first} - nodes[b].first) +
                            ", dy = " + std::to_string(std::int64_t{nodes[a].second} - nodes[b].second));
            }
            const float length = euklidskoRastojanje(nodes[a].first, nodes[a].second, nodes[b].first, nodes[b].second);
            links.push_back(Link{a, b, length, speed, line});
            matrix[a][b] = Entry{length, k};
        }

        const std::int32_t source = in.readNode(n, "the source node");
        const std::int32_t target = in.readNode(n, "the target node");
        const int queryLine = in.line();
        dist[source] = 0.0f;
        dijkstra(matrix, visited, dist, n, links, in);

        if (dist[target] == kUnreached) {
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
    } catch (const std::bad_alloc&) {
        in.fail(in.line(), "an input whose tables fit in memory", "an allocation that failed");
    }
    return in.finish();
}
