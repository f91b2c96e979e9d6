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
//
// first, fold, isLink and unlinkedRow may run on several threads at once,
// each for pairs of its own nodes: they must only read.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "input.hpp"
#include "matrix.hpp"
#include "memory.hpp"
#include "workers.hpp"

// A link as the search sees it: the node it enters and its entry. Packed
// to the alignment of the node, so that an entry of 8 bytes makes a link of
// 12, not 16: a million nodes' links are then a quarter less memory for the
// team to touch first and for the search to read, where an entry that
// starts 4 bytes past a boundary of 8 costs the processor next to nothing.
// The entry is only handed out as a copy: a reference to it in place may be
// misaligned for its type.
template <class Value>
class __attribute__((packed, aligned(4))) Link {
public:
    Link() = default;
    Link(std::int32_t node, Value entry) : to(node), entry_(entry) {}

    Value value() const { return entry_; }

    std::int32_t to;

private:
    Value entry_;
};
// closing up the links moves them as bytes
static_assert(sizeof(Link<double>) == 12 && std::is_trivially_copyable_v<Link<double>>);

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

// Links this many bytes, or more, are placed in their nodes' rows, sorted
// and folded by the same threads, a band of nodes each; fewer are done
// sooner on one thread than the others can be woken. A band's thread reads
// every line and places those of its band, so each row's links come in the
// order read, and its pages are first touched by that thread. A band too
// many costs every line read once more; a thread that the system leaves
// waiting holds up the rest only by the bands it has taken, so there are a
// few for each thread, taken as threads come free. A band's work is its
// links and its nodes, one unit each.
//
// Closing up the bands moves each one down, on its own thread, by what the
// bands before it dropped, once the few links that land below its start
// are held aside; when those are more than a few, one thread moves the
// bands in turn.
//
// The test build shares out all the links, in a number of bands that
// changes from one network to the next, by their links alone, so that its
// seams fall between linked nodes, and closes them up both ways in turn. It
// also holds every network of an odd node count by its links, never in a
// table: the small networks of the tests then meet the bands too, and the
// plain build answers them from a table.
#ifdef ROUTE_SMALL_WINDOWS
constexpr bool kOddCountsByLinks = true;
constexpr std::uint64_t kSharedLinkBytes = 0;
constexpr std::uint64_t kNodeWork = 0;
constexpr int bandsPerThread(std::uint64_t links) {
    return 1 + static_cast<int>(links % 7);
}
constexpr bool holdsAside(std::uint64_t, std::uint64_t links) {
    return links % 2 == 0;
}
#else
constexpr bool kOddCountsByLinks = false;
constexpr std::uint64_t kSharedLinkBytes = std::uint64_t{4} << 20;
constexpr std::uint64_t kNodeWork = 1;
constexpr int bandsPerThread(std::uint64_t) {
    return 2;
}
constexpr bool holdsAside(std::uint64_t bytes, std::uint64_t) {
    return bytes <= std::uint64_t{4} << 20;
}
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
          spare_(in.memory()),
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
            dense_ = tableAllowed() && denseIsCheaper && denseBytes_ <= kDenseBytes &&
                     matrixFits(in.memory(), n, sizeof(Value));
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
    }

    // For a search that is likely to visit node u's links soon, in two
    // steps, each while other work goes on: fetchStart asks memory where
    // they lie, and fetchRow, once that has come, for the first links
    // themselves.
    void fetchStart(std::int32_t u) const {
        if (!dense_) fetchEarly(&start_[u]);
    }
    void fetchRow(std::int32_t u) const {
        if (dense_) return;
        const std::uint64_t first = start_[u];
        if (first < rows_.size()) fetchEarly(rows_.data() + first);
    }

    // Asks memory for what add(a, b, ...) will write, ahead of it: a
    // table's entries. Lines held by their nodes are written in order.
    void fetch(std::int32_t a, std::int32_t b) const {
        if (dense_) {
            fetchEarly(&matrix_[a][b]);
            if (direction_ == Direction::bothWays) fetchEarly(&matrix_[b][a]);
        }
    }

    // Called once, after the last line: folds each pair's lines into its
    // entry, keeps the pairs whose entry is a link, and sorts every node's
    // links by the node they enter, the order of a row of the table. Many
    // links are shared out among the threads that parse the input ahead.
    void finish();

    // visit(v, entry) for every link from u, in increasing v.
    template <class Visit>
    void forEachLink(std::int32_t u, Visit&& visit) const {
        visitLinks(u, [](std::int32_t) { return true; }, fetchNothing, visit);
    }

    // The same for the links to nodes v still open, settled[v] == 0, where
    // visit changes no entry of settled.
    template <class Settled, class Visit>
    void forEachOpenLink(std::int32_t u, const Settled& settled, Visit&& visit) const {
        visitLinks(u, [&](std::int32_t v) { return settled[v] == 0; }, fetchNothing, visit);
    }

    // The same, where the visits look up entries of tables of every node:
    // first fetch(v, entry) for every link, with settled[v] itself, so that
    // those entries, scattered far beyond the caches for a million nodes,
    // are on their way from memory together; then the visits, as above. A
    // table of every pair reads its row and settled in order: only the
    // links of each block of the row are fetched before their visits, for
    // the tables that an entry itself indexes, as a link's number does.
    template <class Settled, class Fetch, class Visit>
    void forEachOpenLink(std::int32_t u, const Settled& settled, Fetch&& fetch, Visit&& visit) const {
        if (!dense_) {
            for (std::uint64_t i = start_[u]; i < start_[u + 1]; ++i) {
                fetchEarly(&settled[rows_[i].to]);
                fetch(rows_[i].to, rows_[i].value());
            }
        }
        visitLinks(u, [&](std::int32_t v) { return settled[v] == 0; }, fetch, visit);
    }

    // entry = change(from, to, entry) for every link, where a program turns
    // its entries into other values once they are all read; the same isLink
    // then tells which of the new entries are links. In a shared table, or
    // links shared out, each thread changes the entries of its band of
    // nodes, so change must only read.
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
        const auto keep = [&](std::int32_t u, std::uint64_t begin, std::uint64_t end, std::uint64_t& kept) {
            for (std::uint64_t i = begin; i < end; ++i) {
                const Value entry = change(u, rows_[i].to, rows_[i].value());
                if (policy_.isLink(entry)) rows_[kept++] = Link<Value>{rows_[i].to, entry};
            }
        };
        byBands(start_[n_], [&](Band& band) { compactBand(band, keep); }, [] {});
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
    // the least chunk made ahead: the test build makes every one ahead
#ifdef ROUTE_SMALL_WINDOWS
    static constexpr std::size_t kSpareFrom = 0;
#else
    static constexpr std::size_t kSpareFrom = kChunk;
#endif
    std::size_t nextChunk() const { return std::min(kChunk, kFirstChunk << std::min<std::size_t>(chunks_.size(), 6)); }

    // Nodes first .. last - 1, whose links lie in rows_[begin, end) and are
    // compacted to the kept ones from begin on.
    struct Band {
        std::int32_t first;
        std::int32_t last;
        std::uint64_t begin;
        std::uint64_t end;
        std::uint64_t kept;
    };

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

    // whether the network may be held in a table at all
    bool tableAllowed() const { return !kOddCountsByLinks || n_ % 2 == 0; }

    // Lines that already take more memory than the n x n table, where the
    // run can hold both for a moment: the table is then the smaller store.
    // Whether the table fits is judged without the spare chunk.
    bool outgrowsTable() {
        if constexpr (!Policy::kDenseAllowed) {
            return false;
        } else {
            if (!tableAllowed() || held_ + nextChunk() * sizeof(Line) <= denseBytes_) return false;
            dropSpare();
            return matrixFits(in_->memory(), n_, sizeof(Value));
        }
    }

    static void fetchNothing(std::int32_t, const Value&) {}

    // A row of the table is taken a block at a time: the block's links are
    // listed first, with no branch on whether a pair is one, then fetched,
    // and then visited; links held by their node are fetched, where they
    // are, by the caller. Which pairs are linked, and which nodes are open,
    // looks random to the processor, and a branch on each entry would be
    // mispredicted on a good part of them.
    template <class Open, class Fetch, class Visit>
    void visitLinks(std::int32_t u, Open&& open, Fetch&& fetch, Visit&& visit) const {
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
                for (std::int32_t k = 0; k < count; ++k) fetch(linked[k], row[linked[k]]);
                for (std::int32_t k = 0; k < count; ++k) visit(linked[k], row[linked[k]]);
            }
            return;
        }
        for (std::uint64_t i = start_[u]; i < start_[u + 1]; ++i) {
            if (open(rows_[i].to)) visit(rows_[i].to, rows_[i].value());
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

    // Bands of nodes that cover every node once, for links held in
    // rows_[0, total) from start_[u] on: each about as much work as the
    // next, a link or a node a unit, so that one node with most of the
    // links is a band of its own and the bands after it may hold no node.
    std::vector<Band> linkBands(std::uint64_t total) const {
        const auto count = static_cast<std::uint64_t>(team_->size()) * bandsPerThread(total);
        const std::uint64_t work = total + kNodeWork * static_cast<std::uint64_t>(n_);
        std::vector<Band> bands;
        bands.reserve(count);
        std::int32_t first = 0;
        for (std::uint64_t b = 1; b <= count; ++b) {
            // the first node from which the work before it reaches the band's share
            const std::uint64_t share = work * b / count;
            std::int32_t low = first;
            std::int32_t high = n_;
            while (low < high) {
                const std::int32_t mid = low + (high - low) / 2;
                if (start_[mid] + kNodeWork * static_cast<std::uint64_t>(mid) < share) {
                    low = mid + 1;
                } else {
                    high = mid;
                }
            }
            const std::int32_t last = b == count ? n_ : low;
            bands.push_back(Band{first, last, start_[first], last == n_ ? total : start_[last], 0});
            first = last;
        }
        return bands;
    }

    // job(band) for bands of nodes that cover every node once, whose links
    // lie in rows_[0, total): on the team's threads, each taking the next
    // band as it comes free, or one band of every node where there is no
    // team; then done(), and the bands' kept links closed up into one run
    // that start_[n_] ends.
    template <class Job, class Done>
    void byBands(std::uint64_t total, Job&& job, Done&& done) {
        if (team_ == nullptr) {
            Band all{0, n_, 0, total, 0};
            job(all);
            done();
            start_[n_] = all.kept;
            return;
        }
        std::vector<Band> bands = linkBands(total);
        forEach(*team_, bands.size(), [&](std::size_t b) { job(bands[b]); });
        done();
        closeUp(bands);
    }

    // job(b) for every b in 0 .. count-1, on the team's threads, each
    // taking the next b as it comes free.
    template <class Job>
    static void forEach(Workers& team, std::size_t count, Job&& job) {
        std::atomic<std::size_t> next{0};
        auto part = [&](int) {
            for (std::size_t b = next.fetch_add(1, std::memory_order_relaxed); b < count;
                 b = next.fetch_add(1, std::memory_order_relaxed)) {
                job(b);
            }
        };
        team.run(part);
    }

    // keep(u, begin, end, kept) for the band's nodes in turn, where keep
    // moves what it keeps of u's links rows_[begin, end) to rows_[kept] on
    // and adds it to kept. start_[u] becomes the place of u's first link
    // kept; the band's last row ends at its end, as the next band's start_
    // may be changing meanwhile.
    template <class Keep>
    void compactBand(Band& band, Keep&& keep) {
        std::uint64_t kept = band.begin;
        for (std::int32_t u = band.first; u < band.last; ++u) {
            const std::uint64_t begin = start_[u];
            const std::uint64_t end = u + 1 < band.last ? start_[u + 1] : band.end;
            start_[u] = kept;
            keep(u, begin, end, kept);
        }
        band.kept = kept - band.begin;
    }

    // Node u's links rows_[begin, end) are sorted by the node they enter,
    // keeping line order among a pair's lines, so that each pair's lines lie
    // side by side and fold in the order read into the place of the first.
    void foldRow(std::int32_t u, std::uint64_t begin, std::uint64_t end, std::uint64_t& kept) {
        const auto rowBegin = rows_.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto rowEnd = rows_.begin() + static_cast<std::ptrdiff_t>(end);
        sortByTarget(rowBegin, rowEnd);
        for (auto it = rowBegin; it != rowEnd;) {
            const std::int32_t to = it->to;
            Value entry = policy_.first(u, to, it->value());
            for (++it; it != rowEnd && it->to == to; ++it) entry = policy_.fold(entry, it->value());
            if (policy_.isLink(entry)) rows_[kept++] = Link<Value>{to, entry};
        }
    }

    // The band's links from every line, in the order read, each at the
    // place that start_ holds for its node, which moves on past it; then
    // start_ back at the first of each node's links.
    template <bool kBothWays>
    void placeBand(const Band& band) {
        // an empty band's first node is the next band's
        if (band.first == band.last) return;
        const std::int32_t first = band.first;
        const auto width = static_cast<std::uint32_t>(band.last - first);
        const auto inBand = [&](std::int32_t u) { return static_cast<std::uint32_t>(u - first) < width; };
        Link<Value>* const rows = rows_.data();
        std::uint64_t* const next = start_.data();
        for (const auto& chunk : chunks_) {
            for (const Line& line : chunk) {
                if (kBothWays && inBand(line.b)) rows[next[line.b]++] = Link<Value>{line.a, line.value};
                if (inBand(line.a)) rows[next[line.a]++] = Link<Value>{line.b, line.value};
            }
        }
        for (std::int32_t u = band.last - 1; u > first; --u) start_[u] = start_[u - 1];
        start_[first] = band.begin;
    }

    // The bands' kept links made one run from rows_[0] on, in band order,
    // and start_[n_] its end. Each band moves down by what the bands before
    // it dropped: on its own thread, once the links that land below its own
    // start, where an earlier band may still be reading, are held aside, to
    // be put in place when every band has moved; or, when those are many,
    // every band on this thread, in band order.
    void closeUp(std::vector<Band>& bands) {
        std::vector<std::uint64_t> places(bands.size());
        std::vector<std::uint64_t> below(bands.size());
        std::uint64_t to = 0;
        std::uint64_t aside = 0;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            places[b] = to;
            below[b] = std::min(bands[b].kept, bands[b].begin - to);
            aside += below[b];
            to += bands[b].kept;
        }
        start_[n_] = to;
        if (aside == 0) return;
        // rows_[from, begin + kept) of the band to rows_[into] on
        const auto moveDown = [&](const Band& band, std::uint64_t into, std::uint64_t from) {
            std::memmove(static_cast<void*>(rows_.data() + into), rows_.data() + from,
                         (band.begin + band.kept - from) * sizeof(Link<Value>));
            for (std::int32_t u = band.first; u < band.last; ++u) start_[u] -= from - into;
        };
        if (!holdsAside(aside * sizeof(Link<Value>), to)) {
            for (std::size_t b = 0; b < bands.size(); ++b) {
                if (places[b] != bands[b].begin) moveDown(bands[b], places[b], bands[b].begin);
            }
            return;
        }
        Table<Link<Value>> held(aside, in_->memory());
        std::vector<std::uint64_t> heldAt(bands.size());
        for (std::size_t b = 1; b < bands.size(); ++b) heldAt[b] = heldAt[b - 1] + below[b - 1];
        forEach(*team_, bands.size(), [&](std::size_t b) {
            const Band& band = bands[b];
            if (places[b] == band.begin) return;
            std::copy_n(rows_.data() + band.begin, below[b], held.data() + heldAt[b]);
            moveDown(band, places[b] + below[b], band.begin + below[b]);
        });
        for (std::size_t b = 0; b < bands.size(); ++b)
            std::copy_n(held.data() + heldAt[b], below[b], rows_.data() + places[b]);
    }

    // Each node's links, counted from the lines held, into start_. Counted
    // as each line was read, the counts' scattered entries were the reading
    // thread's to wait for; here they are counted a chunk at a time, on the
    // links' team when they have one, whose counts add up in any order.
    void countLinks() {
        const auto countChunk = [&](const Table<Line>& chunk, auto&& count) {
            for (const Line& line : chunk) {
                count(line.a);
                if (direction_ == Direction::bothWays) count(line.b);
            }
        };
        if (team_ == nullptr) {
            for (const auto& chunk : chunks_) countChunk(chunk, [&](std::int32_t u) { ++start_[u]; });
            return;
        }
        forEach(*team_, chunks_.size(), [&](std::size_t c) {
            countChunk(chunks_[c], [&](std::int32_t u) {
                std::atomic_ref<std::uint64_t>(start_[u]).fetch_add(1, std::memory_order_relaxed);
            });
        });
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
        dropSpare();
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
        if (spare_.capacity() == lines) {
            chunks_.push_back(std::move(spare_));
            spare_ = Table<Line>(in_->memory());
        } else {
            chunks_.emplace_back(in_->memory());
            chunks_.back().reserve(lines);
        }
        held_ += lines * sizeof(Line);
        makeSpare();
    }

    // The chunk after the one just begun, made now, where the team can map
    // in its pages while the reading thread fills this one; only where it
    // fits, as it is made before its lines are known to come.
    void makeSpare() {
        const std::size_t lines = nextChunk();
        if (lines < kSpareFrom || in_->workers() == nullptr || !in_->memory().fits(lines * sizeof(Line))) return;
        try {
            spare_.reserve(lines);
        } catch (const std::bad_alloc&) {
            return;
        }
        in_->mapAhead(spare_.data(), lines * sizeof(Line));
    }

    // The spare chunk given back, once no thread maps in its pages.
    void dropSpare() {
        in_->mapAheadDone();
        release(spare_);
    }

    Input* in_;
    std::int64_t nLine_;
    std::int32_t n_;
    Direction direction_;
    Policy policy_;
    bool dense_ = false;
    std::uint64_t denseBytes_ = 0;
    Matrix<Value> matrix_;
    // the team that a shared table's bands, or the links' bands, run on
    Workers* team_ = nullptr;
    // the bytes of the lines held
    std::uint64_t held_ = 0;
    Table<Table<Line>> chunks_;
    // the next chunk, made ahead, or none
    Table<Line> spare_;
    // Node u's links are rows_[start_[u]] .. rows_[start_[u + 1] - 1]; until
    // they are placed, start_[u] counts the links that leave u.
    Table<std::uint64_t> start_;
    ScatteredTable<Link<Value>> rows_;
};

template <class Policy>
void Links<Policy>::finish() {
    if (dense_) return;
    dropSpare();
    // Many links are counted, placed, sorted and folded on the team; few are
    // done sooner on this thread, as one band.
    std::uint64_t links = 0;
    for (const auto& chunk : chunks_) links += chunk.size();
    if (direction_ == Direction::bothWays) links *= 2;
    if (links * sizeof(Link<Value>) >= kSharedLinkBytes) team_ = in_->workers();
    countLinks();
    std::uint64_t total = 0;
    for (std::int32_t u = 0; u <= n_; ++u) {
        const std::uint64_t count = start_[u];
        start_[u] = total;
        total += count;
    }
    rows_.resize(total);

    // Each band's thread places its own nodes' links in the order read, so
    // that each node's lines for a pair stay in line order, then sorts and
    // folds them in place; the lines are let go once every band has read
    // them.
    byBands(
        total,
        [&](Band& band) {
            if (direction_ == Direction::bothWays) {
                placeBand<true>(band);
            } else {
                placeBand<false>(band);
            }
            compactBand(band, [&](std::int32_t u, std::uint64_t begin, std::uint64_t end, std::uint64_t& kept) {
                foldRow(u, begin, end, kept);
            });
        },
        [&] {
            for (auto& chunk : chunks_) release(chunk);
            chunks_.clear();
        });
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
