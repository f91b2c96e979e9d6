#include "network.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "shared.hpp"

namespace {

// The largest |k| whose square k*k fits 32 bits.
constexpr std::int32_t kMaxCoordinate = 46340;

bool squareFits(std::int32_t k) {
    return k >= -kMaxCoordinate && k <= kMaxCoordinate;
}

struct LinkLine {
    std::int32_t a;
    std::int32_t b;
    std::int32_t link;
};

}  // namespace

Network readNetwork(Input& in) {
    const std::int32_t n = in.readNodeCount();
    const std::int64_t nLine = in.line();

    // The node table grows as lines arrive, so a large count with little
    // input behind it ends as an early end, not as a huge allocation.
    Table<Node> nodes(in.memory());
    in.expect(n, {Field::int32, Field::int32, Field::int32});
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

    // Links are one-way; a later link for the same pair replaces the number
    // of the earlier one. Every check a line calls for is made as it is
    // read, and every time is formed there.
    const std::int32_t m = in.readInt("the link count");
    in.expect(m, {Field::int32, Field::int32, Field::float32});
    LinkNumbers links(in, nLine, n, m, Direction::oneWay);
    LinkTable table(in.memory());
    readLinkLines<LinkLine>(
        in, n, m,
        // Kept in the batch's loop: a line handed back from a call comes
        // through the stack in halves and is read back whole, a read that
        // waits for both writes, once a line.
        [&](std::int32_t k) __attribute__((always_inline)) {
            // each end's record is fetched while the rest of the line is
            // read, for lines read number by number, whose later lines'
            // nodes are not known yet
            const std::int32_t a = in.readNode(n, "the first node of link %d", k);
            fetchEarly(&nodes[a]);
            const std::int64_t line = in.line();
            const std::int32_t b = in.readNode(n, "the second node of link %d", k);
            fetchEarly(&nodes[b]);
            const float speed = in.readFloat("the speed of link %d", k);
            if (speed == 0 || !std::isfinite(speed))
                in.reject("the speed of link %d", k, "a finite speed other than 0");
            const Node& p = nodes[a];
            const Node& q = nodes[b];
            if (!squaredDistanceFits(p.first, p.second, q.first, q.second)) {
                in.fail(line, "link " + std::to_string(k) + " between nodes close enough for a 32-bit squared distance",
                        "dx = " + std::to_string(std::int64_t{p.first} - q.first) +
                            ", dy = " + std::to_string(std::int64_t{p.second} - q.second));
            }
            const float length = euklidskoRastojanje(p.first, p.second, q.first, q.second);
            table.times.push_back(length / speed);
            table.lines.add(line);
            return LinkLine{a, b, k};
        },
        [&](const LinkLine& line) { links.add(line.a, line.b, line.link); },
        [&](std::int32_t a, std::int32_t b) {
            links.fetch(a, b);
            fetchEarly(&nodes[a]);
            fetchEarly(&nodes[b]);
        });
    links.finish();

    const std::int32_t source = in.readNode(n, "the source node");
    const std::int32_t target = in.readNode(n, "the target node");
    return Network{n, std::move(nodes), std::move(links), std::move(table), source, target};
}

void LinkLines::add(std::int64_t line) {
    // lines never go back, so the step is never negative
    const auto step = static_cast<std::uint64_t>(line - last_);
    last_ = line;
    if (step == 1) {
        ++ones_;
        return;
    }
    if (ones_ != 0) keep(2 * ones_ - 1);
    ones_ = 0;
    keep(2 * step);
}

void LinkLines::keep(std::uint64_t value) {
    for (; value >= 0x80; value >>= 7) steps_.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7f)));
    steps_.push_back(static_cast<std::uint8_t>(value));
}

// Walks the steps up to the link: only an error line needs this.
std::int64_t LinkLines::lineOf(std::int32_t link) const {
    std::int64_t line = 0;
    std::int64_t passed = 0;  // the links whose lines are behind
    std::size_t at = 0;
    while (at < steps_.size()) {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = steps_[at++];
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80) break;
        }
        if (value % 2 == 1) {
            const auto run = static_cast<std::int64_t>((value + 1) / 2);
            if (link < passed + run) return line + (link - passed + 1);
            line += run;
            passed += run;
        } else {
            line += static_cast<std::int64_t>(value / 2);
            if (link == passed) return line;
            ++passed;
        }
    }
    // in the last run, not kept yet
    return line + (link - passed + 1);
}

std::string showTime(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(t));
    return text;
}
