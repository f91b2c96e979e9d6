// route09's choice of the next node against the scan it replaces.
#define main route09Main
#include "../../route09/main.cpp"
#undef main

#include "check.hpp"

namespace {

// The best starts at the mark; an open node takes over with a strictly
// smaller sum.
long scan(const std::vector<std::int32_t>& dist, const std::vector<unsigned char>& visited) {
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

}  // namespace

int main() {
    return selection::compare<std::int32_t, unsigned char>(
        "route09", selection::specialTimes<std::int32_t>({kUnreached, kUnreached - 1, INT32_MIN}), kUnreached,
        [](const std::vector<std::int32_t>& dist, const std::vector<unsigned char>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, minDist);
        },
        scan);
}
