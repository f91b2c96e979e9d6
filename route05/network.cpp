#include "network.hpp"

#include <cmath>
#include <cstdio>

#include "shared.hpp"

namespace {

// The largest |k| whose square k*k fits 32 bits.
constexpr std::int32_t kMaxCoordinate = 46340;

bool squareFits(std::int32_t k) {
    return k >= -kMaxCoordinate && k <= kMaxCoordinate;
}

}  // namespace

Network readNetwork(Input& in) {
    Network net{};
    const std::int32_t n = in.readNodeCount();
    const int nLine = in.line();
    net.n = n;

    // The node table grows as lines arrive, so a large count with little
    // input behind it ends as an early end, not as a huge allocation.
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
        net.nodes.push_back(Node{static_cast<std::int32_t>(rastojanjeKoordinate(x)),
                                 static_cast<std::int32_t>(rastojanjeKoordinate(y)), delay});
    }

    in.requireMatrix(nLine, n, sizeof(Entry));
    net.matrix.assign(n, std::vector<Entry>(n, Entry{kNoLink, kNoLinkRead}));

    // Links are one-way; a later link for the same pair replaces the length
    // and the speed of the earlier one.
    const std::int32_t m = in.readInt("the link count");
    for (std::int32_t k = 0; k < m; ++k) {
        const std::int32_t a = in.readNode(n, "the first node of link %d", k);
        const int line = in.line();
        const std::int32_t b = in.readNode(n, "the second node of link %d", k);
        const float speed = in.readFloat("the speed of link %d", k);
        if (speed == 0 || !std::isfinite(speed)) in.reject("the speed of link %d", k, "a finite speed other than 0");
        const Node& p = net.nodes[a];
        const Node& q = net.nodes[b];
        if (!squaredDistanceFits(p.first, p.second, q.first, q.second)) {
            in.fail(line, "link " + std::to_string(k) + " between nodes close enough for a 32-bit squared distance",
                    "dx = " + std::to_string(std::int64_t{p.first} - q.first) +
                        ", dy = " + std::to_string(std::int64_t{p.second} - q.second));
        }
        const float length = euklidskoRastojanje(p.first, p.second, q.first, q.second);
        net.links.push_back(Link{a, b, length, speed, line});
        net.matrix[a][b] = Entry{length, k};
    }

    net.source = in.readNode(n, "the source node");
    net.target = in.readNode(n, "the target node");
    return net;
}

bool hasWholePart(float t) {
    return t >= -2147483648.0f && t < 2147483648.0f;
}

std::string showTime(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(t));
    return text;
}
