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

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "memory.hpp"

// The tables that a policy reads, whatever allocator holds them: made,
// implicitly, from the address of a vector, and read through the address of
// its entries, so the vector must keep its size while the selection reads it.
template <class T>
class TableView {
public:
    template <class Allocator>
    TableView(const std::vector<T, Allocator>* table) : data_(table->data()) {}
    const T& operator[](std::int32_t i) const { return data_[i]; }

private:
    const T* data_;
};

// A selection takes its tables from the run's Memory; one made without it
// counts them nowhere, as in a check of the selection on its own.
template <class Policy>
class Frontier {
public:
    using Summary = typename Policy::Summary;

    // Every node's leaf is read once, here.
    Frontier(std::int32_t n, Policy policy, Memory& memory = Memory::unbounded()) : policy_(policy), tree_(memory) {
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
    ScatteredTable<Summary> tree_;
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

    // As a heap of single nodes sees one node's leaf: below the mark, so
    // never a not-a-number, and ordered by its time alone.
    std::int32_t leafNode() const { return node; }
    T leafTime() const { return time; }
    bool orderedByTime() const { return true; }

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
// number of a range is as it was. A program whose scan ends, or fails, on
// the first node with a time for some other time makes that node's leaf
// with firstOnly.
template <class T>
struct FirstAndLeast {
    T leastTime;
    std::int32_t least;           // the first node of the least number, -1 for none
    std::int32_t unorderedFirst;  // the first node with a time, if its leaf is a firstOnly one; else -1

    static FirstAndLeast none() { return {T{}, -1, -1}; }
    // node i with time t, not the mark
    static FirstAndLeast of(std::int32_t i, T t) {
        if (std::isnan(t)) return firstOnly(i);
        return {t, i, -1};
    }
    // node i, with a time that counts only when i is the first node with a time
    static FirstAndLeast firstOnly(std::int32_t i) { return {T{}, -1, i}; }

    // The left range's first node with a time comes first, whether it is a
    // number or not; a later least number must be strictly smaller by the
    // program's less-than to win.
    template <class Less>
    static FirstAndLeast merge(const FirstAndLeast& left, const FirstAndLeast& right, Less less) {
        const bool rightWins = right.least != -1 && (left.least == -1 || less(right.leastTime, left.leastTime));
        const FirstAndLeast& winner = rightWins ? right : left;
        const bool leftHasTime = left.least != -1 || left.unorderedFirst != -1;
        return {winner.leastTime, winner.least, leftHasTime ? left.unorderedFirst : right.unorderedFirst};
    }
    std::int32_t choice() const { return unorderedFirst != -1 ? unorderedFirst : least; }

    // As a heap of single nodes sees one node's leaf: a number is ordered by
    // the program's less-than, which on two numbers is the plain one; a time
    // that is not a number can win only as the first node with a time, an
    // order that only the tree keeps.
    std::int32_t leafNode() const { return least; }
    T leafTime() const { return leastTime; }
    bool orderedByTime() const { return unorderedFirst == -1; }

    bool operator==(const FirstAndLeast& other) const {
        return least == other.least && unorderedFirst == other.unorderedFirst &&
               std::memcmp(&leastTime, &other.leastTime, sizeof leastTime) == 0;
    }
};

// The same choice from a heap, where the scan's choice among the nodes it
// would take is the least time by the plain less-than, the lowest index of
// equal times: then the least (time, index) in a heap is that choice, at the
// cost of a few levels of a heap for each change rather than a walk of every
// level of the tree. The policy is the tree's; its Summary says how a leaf
// looks to the heap:
//
//   std::int32_t leafNode() const;   the node, -1 when the scan passes it by
//   T leafTime() const;              its time
//   bool orderedByTime() const;      false for a leaf whose place in the
//                                    scan's order is not its time's
//
// and combine must keep the right leaf of two such leaves exactly when its
// time is strictly less. The first leaf that is not ordered by its time
// turns the selection into the tree, made from the state of the moment, as
// a tree made at the start would be now; it stays the tree from then on.
template <class Policy>
class HeapFrontier {
public:
    using Summary = typename Policy::Summary;

    HeapFrontier(std::int32_t n, Policy policy, Memory& memory = Memory::unbounded())
        : policy_(policy), n_(n), heap_(memory), place_(memory) {
        place_.assign(static_cast<std::size_t>(n), kAbsent);
        heap_.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n && !tree_; ++i) update(i);
    }

    // Node i's time or state has changed.
    void update(std::int32_t i) {
        if (tree_) {
            tree_->update(i);
            return;
        }
        const Summary leaf = policy_.leaf(i);
        if (!leaf.orderedByTime()) {
            becomeTree();
        } else if (leaf.leafNode() == -1) {
            remove(i);
        } else {
            place(i, leaf.leafTime());
        }
    }

    // Asks memory for node i's place, which an update of i looks up; the
    // tree has no places.
    void fetch(std::int32_t i) const {
        if (!tree_) fetchEarly(&place_[static_cast<std::size_t>(i)]);
    }

    // The summary of every node, as the tree's root would hold it: that of
    // the node chosen, or of none.
    Summary top() const {
        if (tree_) return tree_->top();
        return heap_.empty() ? policy_.none() : policy_.leaf(heap_.front().node);
    }

private:
    using Time = decltype(std::declval<Summary>().leafTime());
    struct Entry {
        Time time;
        std::int32_t node;
    };
    static constexpr std::uint32_t kAbsent = UINT32_MAX;
    // Four children a parent: half the levels of a binary heap, and the
    // four share a cache line or two.
    static constexpr std::size_t kArity = 4;

    static bool before(const Entry& a, const Entry& b) {
        if (a.time < b.time) return true;
        if (b.time < a.time) return false;
        return a.node < b.node;
    }

    void put(std::size_t k, const Entry& e) {
        heap_[k] = e;
        place_[static_cast<std::size_t>(e.node)] = static_cast<std::uint32_t>(k);
    }

    void siftUp(std::size_t k) {
        const Entry e = heap_[k];
        while (k > 0) {
            const std::size_t parent = (k - 1) / kArity;
            if (!before(e, heap_[parent])) break;
            put(k, heap_[parent]);
            k = parent;
        }
        put(k, e);
    }

    void siftDown(std::size_t k) {
        const Entry e = heap_[k];
        const std::size_t size = heap_.size();
        for (;;) {
            const std::size_t first = k * kArity + 1;
            if (first >= size) break;
            std::size_t best = first;
            const std::size_t last = std::min(first + kArity, size);
            for (std::size_t c = first + 1; c < last; ++c) {
                if (before(heap_[c], heap_[best])) best = c;
            }
            if (!before(heap_[best], e)) break;
            put(k, heap_[best]);
            k = best;
        }
        put(k, e);
    }

    void place(std::int32_t i, Time time) {
        const std::uint32_t at = place_[static_cast<std::size_t>(i)];
        const Entry e{time, i};
        if (at == kAbsent) {
            heap_.push_back(e);
            siftUp(heap_.size() - 1);
            return;
        }
        const bool earlier = before(e, heap_[at]);
        heap_[at] = e;
        if (earlier) {
            siftUp(at);
        } else {
            siftDown(at);
        }
    }

    void remove(std::int32_t i) {
        const std::uint32_t at = place_[static_cast<std::size_t>(i)];
        if (at == kAbsent) return;
        place_[static_cast<std::size_t>(i)] = kAbsent;
        const Entry last = heap_.back();
        heap_.pop_back();
        if (at == heap_.size()) return;
        heap_[at] = last;
        place_[static_cast<std::size_t>(last.node)] = at;
        siftUp(at);
        siftDown(place_[static_cast<std::size_t>(last.node)]);
    }

    void becomeTree() {
        Memory& memory = heap_.get_allocator().memory();
        release(heap_);
        release(place_);
        tree_ = std::make_unique<Frontier<Policy>>(n_, policy_, memory);
    }

    Policy policy_;
    std::int32_t n_;
    // heap_[place_[i]] is node i's entry, when it has one
    ScatteredTable<Entry> heap_;
    ScatteredTable<std::uint32_t> place_;
    std::unique_ptr<Frontier<Policy>> tree_;
};
