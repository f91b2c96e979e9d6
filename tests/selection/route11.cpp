// route11's choice of the next node against the scan it replaces.
#define main route11Main
#include "../../route11/mreza.cpp"
#undef main

#include "check.hpp"

namespace {

// The first open node with a time, then only a strictly smaller one.
long scan(const std::vector<float>& dist, const std::vector<std::uint8_t>& visited) {
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] != 0 || dist[i] == kUnreached) continue;
        if (choice == -1 || dist[i] < dist[static_cast<std::size_t>(choice)]) choice = static_cast<long>(i);
    }
    return choice;
}

}  // namespace

int main() {
    return selection::compare<float, std::uint8_t>(
        "route11", selection::specialTimes<float>({kUnreached}), kUnreached,
        [](const std::vector<float>& dist, const std::vector<std::uint8_t>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, nextToSettle);
        },
        scan);
}
