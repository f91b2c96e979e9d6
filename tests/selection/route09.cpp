// route09's choice of the next node against the scan it replaces.
#define main route09Main
#include "../../route09/main.cpp"
#undef main

#include <memory>
#include <utility>

#include "check.hpp"

namespace {

// The best starts at the mark; an open node takes over with a strictly
// smaller sum.
long scan(const std::vector<std::int32_t>& dist, const std::vector<std::int32_t>& visited) {
    std::int32_t best = kUnreached;
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] == 0 && dist[i] < best) {
            best = dist[i];
            choice = static_cast<long>(i);
        }
    }
    return choice;
}

// The program keeps its settled flags as bytes, the check as integers: the
// bytes follow the check's flags, held apart so that they stay in place
// when the selection is moved.
struct Fast {
    const std::vector<std::int32_t>& flags;
    std::unique_ptr<std::vector<unsigned char>> visited;
    Frontier<Selection> open;
    void update(std::int32_t i) {
        (*visited)[i] = static_cast<unsigned char>(flags[i]);
        open.update(i);
    }
    long choose() const { return minDist(open); }
};

Fast makeFast(const std::vector<std::int32_t>& dist, const std::vector<std::int32_t>& flags) {
    auto visited = std::make_unique<std::vector<unsigned char>>(flags.begin(), flags.end());
    Frontier<Selection> open(static_cast<std::int32_t>(dist.size()), Selection{&dist, visited.get()});
    return Fast{flags, std::move(visited), std::move(open)};
}

}  // namespace

int main() {
    return selection::compare<std::int32_t>(
        "route09", selection::specialTimes<std::int32_t>({kUnreached, kUnreached - 1, INT32_MIN}), kUnreached, makeFast,
        scan);
}
