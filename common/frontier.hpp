// The choice of the next node to settle without a scan of every node.
//
// A search's scan for its next node is a fold from left to right over the
// open nodes, each step keeping the current choice or taking the node in
// hand. Where that fold has a small summary over a range of nodes, a
// tournament tree over the node indexes gives the scan's exact choice: each
// leaf holds the summary of one node, each inner node the summary of its
// two halves merged in index order, and the root that of every node. A node
// whose time or state changes costs one walk from its leaf to the root.
//
// The program passes its fold as a policy:
//
//   using Summary = ...;
//   Summary none() const;                 the summary of no node at all
//   Summary leaf(std::int32_t i) const;   of node i alone, none() when the
//                                         scan would pass it by (settled,
//                                         or not reached)
//   Summary combine(const Summary& left, const Summary& right) const;
//                                         of a range, from those of its left
//                                         and right halves: what the scan
//                                         leaves after the right half when
//                                         it comes to it holding the left
//                                         half's result
//
// combine must be associative; the tree then gives the summary of the whole
// scan, whatever its shape. A policy whose combine reads nothing but its two
// summaries (the times they need are held in them) says so with
//
//   static constexpr bool kSelfContained = true;
//
// and gives its Summary an ==: an update then stops at the first inner node
// whose summary it leaves as it was, as every node above it is unchanged too.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "memory.hpp"

template <class Policy>
class Frontier {
public:
    using Summary = typename Policy::Summary;

    // Every node's leaf is read once, here.
    Frontier(std::int32_t n, Policy policy) : policy_(policy) {
        while (leaves_ < static_cast<std::size_t>(n)) leaves_ *= 2;
        tree_.assign(2 * leaves_, policy_.none());
        for (std::int32_t i = 0; i < n; ++i) tree_[leaves_ + static_cast<std::size_t>(i)] = policy_.leaf(i);
        for (std::size_t k = leaves_ - 1; k >= 1; --k) tree_[k] = policy_.combine(tree_[2 * k], tree_[2 * k + 1]);
    }

    // Node i's time or state has changed.
    void update(std::int32_t i) {
        std::size_t k = leaves_ + static_cast<std::size_t>(i);
        tree_[k] = policy_.leaf(i);
        for (k /= 2; k >= 1; k /= 2) {
            const Summary merged = policy_.combine(tree_[2 * k], tree_[2 * k + 1]);
            if constexpr (selfContained()) {
                if (merged == tree_[k]) return;
            }
            tree_[k] = merged;
        }
    }

    // The summary of every node, in index order.
    const Summary& top() const { return tree_[1]; }

private:
    static constexpr bool selfContained() {
        if constexpr (requires { Policy::kSelfContained; }) {
            return Policy::kSelfContained;
        } else {
            return false;
        }
    }

    Policy policy_;
    std::size_t leaves_ = 1;
    // a large tree's walks from leaf to root land on scattered pages
    std::vector<Summary, HugePageAllocator<Summary>> tree_;
};

// Two summaries that several scans share. The program's policy makes the
// leaves with its own marks and merges with its own less-than; these only
// hold what the merge needs, and compare their times bit for bit, so that a
// not-a-number equals itself and -0 differs from 0.

// A scan that starts from a mark and takes each node whose time is strictly
// below the time held: it ends on the first of the least times below the
// mark. A range is summed up by that time and node, a range with none by
// the mark and node -1; the right range's node wins only when strictly less.
template <class T>
struct LeastTime {
    T time;
    std::int32_t node;

    bool operator==(const LeastTime& other) const {
        return node == other.node && std::memcmp(&time, &other.time, sizeof time) == 0;
    }
};

// A scan that starts from a mark that any time beats, then takes each node
// whose time is strictly below the time held, where a time that is not a
// number beats the mark but nothing else, and nothing beats it: once chosen
// it stays the choice. So the scan ends on the first node with a time when
// that time is not a number, and otherwise on the first of the least times
// that are numbers. A range is summed up by both: the least number, and the
// first node with a time if its time is not a number. Where no time is a
// not-a-number the second stays -1, and an update stops as soon as the least
// number of a range is as it was.
template <class T>
struct FirstAndLeast {
    T leastTime;
    std::int32_t least;     // the first node of the least number, -1 for none
    std::int32_t nanFirst;  // the first node with a time, if that time is not a number; else -1

    static FirstAndLeast none() { return {T{}, -1, -1}; }
    // node i with time t, not the mark
    static FirstAndLeast of(std::int32_t i, T t) {
        if (std::isnan(t)) return {T{}, -1, i};
        return {t, i, -1};
    }
    // The left range's first node with a time comes first, whether it is a
    // number or not; a later least number must be strictly smaller by the
    // program's less-than to win.
    template <class Less>
    static FirstAndLeast merge(const FirstAndLeast& left, const FirstAndLeast& right, Less less) {
        const bool rightWins = right.least != -1 && (left.least == -1 || less(right.leastTime, left.leastTime));
        const FirstAndLeast& winner = rightWins ? right : left;
        const bool leftHasTime = left.least != -1 || left.nanFirst != -1;
        return {winner.leastTime, winner.least, leftHasTime ? left.nanFirst : right.nanFirst};
    }
    std::int32_t choice() const { return nanFirst != -1 ? nanFirst : least; }

    bool operator==(const FirstAndLeast& other) const {
        return least == other.least && nanFirst == other.nanFirst &&
               std::memcmp(&leastTime, &other.leastTime, sizeof leastTime) == 0;
    }
};
