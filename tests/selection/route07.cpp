// route07's choice of the next node against the scan it replaces.
#define main route07Main
#include "../../route07/1.cpp"
#undef main

#include "check.hpp"

namespace {

// Any time beats the mark, then only a strictly smaller one.
long scan(const std::vector<double>& dist, const std::vector<std::uint8_t>& visited) {
    double least = kNoTime;
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] == 0 && jeManji(dist[i], least) == 1) {
            least = dist[i];
            choice = static_cast<long>(i);
        }
    }
    return choice;
}

}  // namespace

int main() {
    return selection::compare<double, std::uint8_t>(
        "route07", selection::specialTimes<double>({kNoTime}), kNoTime,
        [](const std::vector<double>& dist, const std::vector<std::uint8_t>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, nextToSettle);
        },
        scan);
}
