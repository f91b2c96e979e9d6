// The network as route05 reads and builds it; route10 reads the same input
// into the same tables. Coordinates and delays are whole numbers, speeds are
// single precision. The links keep, for each ordered pair, the number of the
// last link read for it; the link table keeps each link's time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input.hpp"
#include "links.hpp"
#include "memory.hpp"

// The time of a node not reached yet.
constexpr float kUnreached = -1.0f;
// The link number of an entry with no link.
constexpr std::int32_t kNoLinkNumber = -1;

// Coordinates are kept as their distance from the axis, so (-3, 4) is kept
// as (3, 4).
struct Node {
    std::int32_t first;
    std::int32_t second;
    std::int32_t delay;
};

// A pair's entry is the number of the last link read for it, kNoLinkNumber
// when none was: every line is a link, and the last one wins.
struct LastLinkRead : LastLineWins<std::int32_t> {
    static constexpr std::int32_t kNoLink = kNoLinkNumber;
    bool isLink(std::int32_t link) const { return link != kNoLinkNumber; }
};
using LinkNumbers = Links<LastLinkRead>;

// The line each link was read on, for an error that the search meets on a
// link. Lines only grow from one link to the next, mostly by 1, so each is
// kept as its step from the line before, seven bits to a byte, and a run of
// steps of 1 as its length alone: links one a line take a few bytes in all,
// and reading them writes nothing; other layouts take about a byte a link,
// where a table of lines would take four.
class LinkLines {
public:
    explicit LinkLines(Memory& memory) : steps_(memory) {}
    void add(std::int64_t line);
    std::int64_t lineOf(std::int32_t link) const;

private:
    void keep(std::uint64_t value);

    // an even value is a step of half of it, an odd one a run of
    // (value + 1) / 2 steps of 1
    Table<std::uint8_t> steps_;
    std::int64_t last_ = 0;
    std::uint64_t ones_ = 0;  // the run of steps of 1 not kept yet
};

// What the search needs of each link, by its number: its length over its
// speed, formed once when the link is read (the same two floats give the
// same quotient), and the line it was read on. The search reads the times
// in no order, so they are held in huge pages.
struct LinkTable {
    explicit LinkTable(Memory& memory) : times(memory), lines(memory) {}
    ScatteredTable<float> times;
    LinkLines lines;
};

struct Network {
    std::int32_t n;
    Table<Node> nodes;
    LinkNumbers links;  // by the node a link leaves, then the node it enters
    LinkTable table;
    std::int32_t source;
    std::int32_t target;
};

// Reads the whole network, from the node count to the target, rejecting
// what the whole-number arithmetic cannot hold: a coordinate whose square
// leaves 32 bits, a link whose squared length does, a zero or non-finite
// speed.
Network readNetwork(Input& in);

// A float has a 32-bit whole part only in [-2^31, 2^31); beyond that, and
// for infinities and not-a-numbers, truncating it has no defined result.
inline bool hasWholePart(float t) {
    return t >= -2147483648.0f && t < 2147483648.0f;
}

// A time as an error line shows it, with every digit needed to read it back.
std::string showTime(float t);
