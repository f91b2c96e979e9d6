// The links of a network, held by the node each one leaves, so that the
// memory follows the number of links rather than the square of the number
// of nodes. Each ordered pair's entry is what an n x n table would hold
// after all the link lines: the pair's lines are folded in the order read,
// by the program's own rule, before any search looks at them.
//
// The program passes its rule as a policy:
//
//   using Value = ...;        the entry of an ordered pair
//   Value first(std::int32_t from, std::int32_t to, const Value& line) const;
//                             the entry after the pair's first line
//   Value fold(const Value& entry, const Value& line) const;
//                             the entry after each later line
//   bool isLink(const Value& entry) const;
//                             whether the search takes the entry as a link;
//                             a line can make it fail, and then the pair is
//                             no link, even when an earlier line made it one
//   static constexpr bool kDenseAllowed;
//   static constexpr Value kNoLink;
//                             a network dense enough may keep its entries in
//                             an n x n table filled with kNoLink instead, when
//                             the program allows it: only where
//                             fold(kNoLink, line) is first(from, to, line)
//   void unlinkedRow(std::int32_t from, Value* row) const;
//                             in place of kNoLink where a pair's entry before
//                             any line is not one value for every pair: the
//                             table's row is filled with it, and
//                             fold(row[to], line) must be first(from, to, line)
//
// A link from a node to itself is stored like any other; the search never
// takes it, as a node is settled before its links are followed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "input.hpp"
#include "matrix.hpp"
#include "memory.hpp"
#include "workers.hpp"

// A link as the search sees it: the node it enters and its entry.
template <class Value>
struct Link {
    std::int32_t to;
    Value value;
};

// Whether a line joins its two nodes one way or both.
enum class Direction { oneWay, bothWays };

// The most memory an n x n table may take on the word of the declared link
// count alone (which must also make the lines take at least half as much):
// a larger network starts as lines, whatever its count, so that a count far
// beyond the lines behind it costs little. It turns to the table once the
// lines read take more memory than the table would.
constexpr std::uint64_t kDenseBytes = std::uint64_t{64} << 20;

// A table this large is filled, and rewritten, by the threads that parse
// the input ahead, when there are such: each takes a band of rows, so that
// the kernel clears the band's pages on that thread. The lines are still
// stored on one thread: handing them over costs more than their stores.
// The test build shares out every table.
#ifdef ROUTE_SMALL_WINDOWS
constexpr std::uint64_t kSharedTableBytes = 0;
#else
constexpr std::uint64_t kSharedTableBytes = std::uint64_t{4} << 20;
#endif

template <class Policy>
class Links {
public:
    using Value = typename Policy::Value;

    // declaredLines is the link count as read: it chooses the layout and is
    // never trusted for an allocation. nLine is the line of the node count.
    // Every block of the store is charged to the run's memory.
    Links(Input& in, std::int64_t nLine, std::int32_t n, std::int32_t declaredLines, Direction direction,
          Policy policy = Policy{})
        : in_(&in),
          nLine_(nLine),
          n_(n),
          direction_(direction),
          policy_(policy),
          matrix_(in.memory()),
          chunks_(in.memory()),
          start_(in.memory()),
          rows_(in.memory()) {
        const std::uint64_t perLine = sizeof(Line) + (direction == Direction::bothWays ? 2 : 1) * sizeof(Link<Value>);
        denseBytes_ = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n) * sizeof(Value);
        // A line costs many times more to sort and fold than an entry of the
        // table to fill and scan, so the table is kept up to twice the
        // memory of the lines: never more than a table of every pair.
        const bool denseIsCheaper =
            declaredLines > 0 && denseBytes_ <= 2 * static_cast<std::uint64_t>(declaredLines) * perLine;
        if constexpr (Policy::kDenseAllowed)
            dense_ = denseIsCheaper && denseBytes_ <= kDenseBytes && matrixFits(in.memory(), n, sizeof(Value));
        if (dense_) {
            makeTable();
        } else {
            start_.assign(static_cast<std::size_t>(n) + 1, 0);
        }
    }

    // One link line, in the order read.
    void add(std::int32_t a, std::int32_t b, const Value& line) {
        if (!dense_ && (chunks_.empty() || chunks_.back().size() == chunks_.back().capacity())) {
            if (outgrowsTable()) {
                becomeDense();
            } else {
                newChunk();
            }
        }
        if (dense_) {
            if (direction_ == Direction::bothWays) matrix_[b][a] = policy_.fold(matrix_[b][a], line);
            matrix_[a][b] = policy_.fold(matrix_[a][b], line);
            return;
        }
        chunks_.back().push_back(Line{a, b, line});
        ++start_[a];
        if (direction_ == Direction::bothWays) ++start_[b];
    }

    // Called once, after the last line: folds each pair's lines into its
    // entry, keeps the pairs whose entry is a link, and sorts every node's
    // links by the node they enter, the order of a row of the table.
    void finish();

    // visit(v, entry) for every link from u, in increasing v.
    template <class Visit>
    void forEachLink(std::int32_t u, Visit&& visit) const {
        visitLinks(u, [](std::int32_t) { return true; }, visit);
    }

    // The same for the links to nodes v still open, settled[v] == 0, where
    // visit changes no entry of settled.
    template <class Settled, class Visit>
    void forEachOpenLink(std::int32_t u, const Settled& settled, Visit&& visit) const {
        visitLinks(u, [&](std::int32_t v) { return settled[v] == 0; }, visit);
    }

    // entry = change(from, to, entry) for every link, where a program turns
    // its entries into other values once they are all read; the same isLink
    // then tells which of the new entries are links. In a shared table each
    // thread changes the rows of its band, so change must only read.
    template <class Change>
    void rewrite(Change&& change) {
        if (dense_) {
            forRowBands([&](std::int32_t first, std::int32_t last) {
                for (std::int32_t u = first; u < last; ++u) {
                    Value* row = matrix_[u];
                    for (std::int32_t v = 0; v < n_; ++v) {
                        if (policy_.isLink(row[v])) row[v] = change(u, v, row[v]);
                    }
                }
            });
            return;
        }
        // an entry changed into one that is no link is dropped, as the table
        // would pass it by
        std::uint64_t kept = 0;
        for (std::int32_t u = 0; u < n_; ++u) {
            const std::uint64_t begin = start_[u];
            const std::uint64_t end = start_[u + 1];
            start_[u] = kept;
            for (std::uint64_t i = begin; i < end; ++i) {
                const Value entry = change(u, rows_[i].to, rows_[i].value);
                if (policy_.isLink(entry)) rows_[kept++] = Link<Value>{rows_[i].to, entry};
            }
        }
        start_[n_] = kept;
    }

    bool dense() const { return dense_; }

private:
    struct Line {
        std::int32_t a;
        std::int32_t b;
        Value value;
    };
    // The lines wait in blocks of their own until the last one is read: a
    // block is never copied to grow, and each is let go once its lines are
    // in place. The first blocks are small, each twice the one before, so
    // that a few lines take little of the memory the run may take.
    static constexpr std::size_t kFirstChunk = std::size_t{1} << 10;
    static constexpr std::size_t kChunk = std::size_t{1} << 16;
    std::size_t nextChunk() const { return std::min(kChunk, kFirstChunk << std::min<std::size_t>(chunks_.size(), 6)); }

    // Stable, so that a pair's lines stay in line order. Most nodes have a
    // few links, which an insertion sort orders in place.
    template <class It>
    static void sortByTarget(It begin, It end) {
        const auto byTarget = [](const Link<Value>& x, const Link<Value>& y) { return x.to < y.to; };
        if (end - begin > 32) {
            std::stable_sort(begin, end, byTarget);
            return;
        }
        for (It i = begin; i != end; ++i) {
            const Link<Value> link = *i;
            It j = i;
            for (; j != begin && byTarget(link, *(j - 1)); --j) *j = *(j - 1);
            *j = link;
        }
    }

    // Lines that already take more memory than the n x n table, where the
    // run can hold both for a moment: the table is then the smaller store.
    bool outgrowsTable() const {
        if constexpr (!Policy::kDenseAllowed) {
            return false;
        } else {
            return held_ + nextChunk() * sizeof(Line) > denseBytes_ && matrixFits(in_->memory(), n_, sizeof(Value));
        }
    }

    // A row of the table is taken a block at a time: the block's links are
    // listed first, with no branch on whether a pair is one, and then
    // visited. Which pairs are linked, and which nodes are open, looks random
    // to the processor, and a branch on each entry would be mispredicted on
    // a good part of them.
    template <class Open, class Visit>
    void visitLinks(std::int32_t u, Open&& open, Visit&& visit) const {
        if (dense_) {
            constexpr std::int32_t kBlock = 256;
            const Value* row = matrix_[u];
            std::int32_t linked[kBlock];
            for (std::int32_t first = 0; first < n_; first += kBlock) {
                const std::int32_t last = std::min(n_, first + kBlock);
                std::int32_t count = 0;
                for (std::int32_t v = first; v < last; ++v) {
                    linked[count] = v;
                    count += static_cast<int>(policy_.isLink(row[v])) & static_cast<int>(open(v));
                }
                for (std::int32_t k = 0; k < count; ++k) visit(linked[k], row[linked[k]]);
            }
            return;
        }
        for (std::uint64_t i = start_[u]; i < start_[u + 1]; ++i) {
            if (open(rows_[i].to)) visit(rows_[i].to, rows_[i].value);
        }
    }

    // job(first, last) for bands of rows that cover every row once: on the
    // team's threads, a band each, when the table is shared out.
    template <class Job>
    void forRowBands(Job&& job) {
        if (team_ == nullptr) {
            job(0, n_);
            return;
        }
        const std::int64_t parts = team_->size();
        auto band = [&](int part) {
            job(static_cast<std::int32_t>(n_ * std::int64_t{part} / parts),
                static_cast<std::int32_t>(n_ * (std::int64_t{part} + 1) / parts));
        };
        team_->run(band);
    }

    // Every pair's entry before any line. The table's pages are first
    // touched here, each on the thread that fills its row.
    void makeTable() {
        matrix_ = allocateMatrix<Value>(*in_, nLine_, n_);
        if (denseBytes_ >= kSharedTableBytes) team_ = in_->workers();
        forRowBands([&](std::int32_t first, std::int32_t last) {
            for (std::int32_t u = first; u < last; ++u) {
                if constexpr (requires(const Policy& p, Value* row) { p.unlinkedRow(0, row); }) {
                    policy_.unlinkedRow(u, matrix_[u]);
                } else {
                    std::fill(matrix_[u], matrix_[u] + n_, Policy::kNoLink);
                }
            }
        });
    }

    // The lines read so far go into the table in the order read.
    void becomeDense() {
        makeTable();
        dense_ = true;
        for (auto& chunk : chunks_) {
            for (const Line& line : chunk) {
                if (direction_ == Direction::bothWays)
                    matrix_[line.b][line.a] = policy_.fold(matrix_[line.b][line.a], line.value);
                matrix_[line.a][line.b] = policy_.fold(matrix_[line.a][line.b], line.value);
            }
            release(chunk);
        }
        chunks_.clear();
        release(start_);
        held_ = 0;
    }

    void newChunk() {
        const std::size_t lines = nextChunk();
        chunks_.emplace_back(in_->memory());
        chunks_.back().reserve(lines);
        held_ += lines * sizeof(Line);
    }

    Input* in_;
    std::int64_t nLine_;
    std::int32_t n_;
    Direction direction_;
    Policy policy_;
    bool dense_ = false;
    std::uint64_t denseBytes_ = 0;
    Matrix<Value> matrix_;
    // the team that a shared table's bands run on
    Workers* team_ = nullptr;
    // the bytes of the lines held
    std::uint64_t held_ = 0;
    Table<Table<Line>> chunks_;
    // Node u's links are rows_[start_[u]] .. rows_[start_[u + 1] - 1]; while
    // lines arrive, start_[u] counts the links that leave u.
    Table<std::uint64_t> start_;
    ScatteredTable<Link<Value>> rows_;
};

template <class Policy>
void Links<Policy>::finish() {
    if (dense_) return;
    std::uint64_t total = 0;
    for (std::int32_t u = 0; u <= n_; ++u) {
        const std::uint64_t count = start_[u];
        start_[u] = total;
        total += count;
    }
    rows_.resize(total);

    // Placed in the order read, so that each node's lines for a pair stay
    // in line order; start_[u] moves on to the end of u's links.
    for (auto& chunk : chunks_) {
        for (const Line& line : chunk) {
            if (direction_ == Direction::bothWays) rows_[start_[line.b]++] = Link<Value>{line.a, line.value};
            rows_[start_[line.a]++] = Link<Value>{line.b, line.value};
        }
        release(chunk);
    }
    chunks_.clear();
    for (std::int32_t u = n_; u > 0; --u) start_[u] = start_[u - 1];
    start_[0] = 0;

    // Each node's links are sorted by the node they enter, keeping line
    // order among a pair's lines, so that each pair's lines lie side by side
    // and fold in the order read into the place of the first.
    std::uint64_t kept = 0;
    for (std::int32_t u = 0; u < n_; ++u) {
        const auto begin = rows_.begin() + static_cast<std::ptrdiff_t>(start_[u]);
        const auto end = rows_.begin() + static_cast<std::ptrdiff_t>(start_[u + 1]);
        sortByTarget(begin, end);
        start_[u] = kept;
        for (auto it = begin; it != end;) {
            const std::int32_t to = it->to;
            Value entry = policy_.first(u, to, it->value);
            for (++it; it != end && it->to == to; ++it) entry = policy_.fold(entry, it->value);
            if (policy_.isLink(entry)) rows_[kept++] = Link<Value>{to, entry};
        }
    }
    start_[n_] = kept;
}

// The rule of most programs: the last line read for a pair is its entry. A
// program adds its kNoLink and its isLink.
template <class T>
struct LastLineWins {
    using Value = T;
    static constexpr bool kDenseAllowed = true;
    Value first(std::int32_t, std::int32_t, const Value& line) const { return line; }
    Value fold(const Value&, const Value& line) const { return line; }
};
