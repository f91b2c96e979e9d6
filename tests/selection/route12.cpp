// route12's choice of the next node against the scan it replaces.
#define main route12Main
#include "../../route12/1.cpp"
#undef main

#include <memory>
#include <utility>

#include "check.hpp"

namespace {

// The best starts at the mark; an open node takes over with a strictly
// smaller time. A time that is not a number
// never takes over, and -0 and 0 are equal.
long scan(const std::vector<float>& dist, const std::vector<std::int32_t>& visited) {
    float best = kUnreached;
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
    long choose() const { return minDistance(open); }
};

Fast makeFast(const std::vector<float>& dist, const std::vector<std::int32_t>& flags) {
    auto visited = std::make_unique<std::vector<unsigned char>>(flags.begin(), flags.end());
    Frontier<Selection> open(static_cast<std::int32_t>(dist.size()), Selection{&dist, visited.get()});
    return Fast{flags, std::move(visited), std::move(open)};
}

}  // namespace

int main() {
    const float below = std::nextafter(kUnreached, 0.0f);
    const float above = std::nextafter(kUnreached, INFINITY);
    return selection::compare<float>("route12", selection::specialTimes<float>({kUnreached, below, above}), kUnreached,
                                     makeFast, scan);
}
