// route01's choice of the next node against the scan it replaces.
#define main route01Main
#include "../../route01/1.cpp"
#undef main

#include "check.hpp"

namespace {

// Any time beats the mark, then only a strictly smaller one.
long scan(const std::vector<double>& dist, const std::vector<std::uint8_t>& visited) {
    double best = kUnreached;
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] == 0 && isLess(dist[i], best)) {
            best = dist[i];
            choice = static_cast<long>(i);
        }
    }
    return choice;
}

}  // namespace

int main() {
    return selection::compare<double, std::uint8_t>(
        "route01", selection::specialTimes<double>({kUnreached}), kUnreached,
        [](const std::vector<double>& dist, const std::vector<std::uint8_t>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, extractMin);
        },
        scan);
}
