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

#include <cstddef>
#include <cstdint>
#include <vector>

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
    const Policy& policy() const { return policy_; }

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
    std::vector<Summary> tree_;
};
