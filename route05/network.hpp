// The network as route05 reads and builds it; route10 reads the same input
// into the same tables. Coordinates and delays are whole numbers, speeds are
// single precision, and each link's length is kept in the matrix with the
// place in the link table of the last link read for its pair.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input.hpp"

// The time of a node not reached yet, and the length of an entry with no
// link. A read link's length is a square root, never negative.
constexpr float kUnreached = -1.0f;
constexpr float kNoLink = -1.0f;
// The link table place of an entry with no link.
constexpr std::int32_t kNoLinkRead = -1;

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

struct Network {
    std::int32_t n;
    std::vector<Node> nodes;
    std::vector<Link> links;
    LinkMatrix matrix;  // row = node a link leaves, column = node it enters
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
bool hasWholePart(float t);

// A time as an error line shows it, with every digit needed to read it back.
std::string showTime(float t);
