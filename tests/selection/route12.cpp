// route12's choice of the next node against the scan it replaces.
#define main route12Main
#include "../../route12/1.cpp"
#undef main

#include "check.hpp"

namespace {

// The best starts at the mark; an open node takes over with a strictly
// smaller time. A time that is not a number
// never takes over, and -0 and 0 are equal.
long scan(const std::vector<float>& dist, const std::vector<unsigned char>& visited) {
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

}  // namespace

int main() {
    const float below = std::nextafter(kUnreached, 0.0f);
    const float above = std::nextafter(kUnreached, INFINITY);
    return selection::compare<float, unsigned char>(
        "route12", selection::specialTimes<float>({kUnreached, below, above}), kUnreached,
        [](const std::vector<float>& dist, const std::vector<unsigned char>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, minDistance);
        },
        scan);
}
