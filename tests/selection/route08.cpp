// route08's choice of the next node against the scan it replaces.
#define main route08Main
#include "../../route08/1.cpp"
#undef main

#include "check.hpp"

namespace {

// Any time beats the mark, then only a strictly smaller one; the less-than
// answers as a float, anything but kFalse being true.
long scan(const std::vector<float>& dist, const std::vector<std::uint8_t>& visited) {
    float least = kUnreached;
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] == 0 && JeManji(dist[i], least) != kFalse) {
            least = dist[i];
            choice = static_cast<long>(i);
        }
    }
    return choice;
}

}  // namespace

int main() {
    return selection::compare<float, std::uint8_t>(
        "route08", selection::specialTimes<float>({kUnreached}), kUnreached,
        [](const std::vector<float>& dist, const std::vector<std::uint8_t>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, NadjiNajmanji);
        },
        scan);
}
