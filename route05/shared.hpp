// The four functions that route05 and route10 share: the two lengths, the
// whole-number less-than with -1 as the unreached mark, and the choice of
// the next node to settle. Both programs hold their times in single
// precision and compare them only on their whole parts.
#pragma once

#include <cstdint>
#include <vector>

#include "frontier.hpp"

// The square root, in double precision, of the 32-bit product k*k, as a
// float: |k| for every k whose square fits 32 bits, the only k it may get.
float rastojanjeKoordinate(std::int32_t k);

// The length between the points (px, py) and (qx, qy); the caller has made
// sure that dx*dx + dy*dy fits 32 bits.
float euklidskoRastojanje(std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy);

// The whole part of an unreached node's time, -1.0.
constexpr std::int32_t kUnreachedWhole = -1;

// a < b on whole parts, where -1 is the unreached mark: any whole part
// beats the mark and the mark beats nothing. 1 or 0. Defined here, as the
// search calls it at every relaxation.
inline int jeManji(std::int32_t a, std::int32_t b) {
    if (a == kUnreachedWhole) return 0;
    if (b == kUnreachedWhole) return 1;
    return a < b ? 1 : 0;
}

// The scan for the next node starts from the mark and takes each open node
// whose whole part jeManji puts below the one it holds. jeManji orders
// whole parts as numbers with -1 above them all, so the scan's choice over
// any range of nodes is the first node of the least whole part other than
// -1 there: the whole part it ends holding, and the node. The scan that
// meets a range holding a result ends with that range's result exactly
// when jeManji puts it below the one held, and keeps its own otherwise.
struct Choice {
    std::int32_t whole;  // -1 when the range has no node to take
    std::int32_t node;

    // As a heap of single nodes sees one node's leaf: keyed by its whole
    // part, never -1 there, which the plain less-than orders as jeManji
    // does; every leaf is so ordered.
    std::int32_t leafNode() const { return node; }
    std::int32_t leafTime() const { return whole; }
    bool orderedByTime() const { return true; }

    bool operator==(const Choice&) const = default;
};

// The open nodes' choice, node by node, for a tree of ranges or a heap.
// Every time in dist must have a whole part in the 32-bit range.
//
// The scan compares whole part with whole part, never a time with the
// whole part held: once it holds a node, it takes a later one exactly when
// that node's whole part is strictly less, and none ever beats -1 nor is
// taken with it. So its choice is the least (whole part, index) over the
// open nodes whose whole part is not -1, under an order that is total on
// those pairs whatever the fractions. A heap keyed by the whole part, the
// lower index first among equal keys, holds exactly those nodes and gives
// that choice in every state: no leaf turns it into the tree.
struct Selection {
    TableView<std::int32_t> visited;
    TableView<float> dist;

    using Summary = Choice;
    static constexpr bool kSelfContained = true;
    Summary none() const { return {kUnreachedWhole, -1}; }
    // A node whose whole part is -1, the mark's or that of a time in
    // (-2, -1], is passed by as the scan passes it by.
    Summary leaf(std::int32_t i) const {
        if (visited[i] != 0) return none();
        const auto w = static_cast<std::int32_t>(dist[i]);
        if (w == kUnreachedWhole) return none();
        return {w, i};
    }
    // The running minimum is a whole number, so a later node must beat the
    // whole part of the current choice, not its time: on equal whole parts
    // the left range's node stays.
    Summary combine(const Summary& left, const Summary& right) const {
        return jeManji(right.whole, left.whole) ? right : left;
    }
};

using OpenNodes = HeapFrontier<Selection>;

// The open node whose time has the least whole part, the lowest index among
// equal whole parts whatever their fractions; -1 when every open node is
// unreached. The heap must have been told of every change to the visited
// flags and the times.
std::int32_t nadjiMinimum(const OpenNodes& open);
