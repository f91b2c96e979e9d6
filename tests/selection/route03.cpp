// route03's choice of the next node against the scan it replaces: the heap
// by whole parts, which stands in where no time is below 0 and turns into
// the tree at the first time whose whole part leaves 32 bits, and the scan
// over every node, which stays for the other networks. A choice the
// scan cannot make, for a time whose whole part does not fit 32 bits, is
// -2 - the node that holds that time.
#define main route03Main
#include "../../route03/1.cpp"
#undef main

#include "check.hpp"

namespace {

// The running minimum is an int that starts at -1: the first open node with
// a time is taken, then each one below the whole part of the choice.
long scan(const std::vector<double>& dist, const std::vector<std::int32_t>& visited) {
    std::int32_t running = -1;
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] == 0 && jeManji(dist[i], static_cast<double>(running))) {
            if (!(dist[i] > -2147483649.0 && dist[i] < 2147483648.0)) return -2 - static_cast<long>(i);
            choice = static_cast<long>(i);
            running = static_cast<std::int32_t>(dist[i]);
        }
    }
    return choice;
}

long encoded(const Pick& pick) {
    return pick.outOfRange ? -2 - static_cast<long>(pick.node) : pick.node;
}

struct OverEveryNode {
    const std::vector<double>& dist;
    const std::vector<std::int32_t>& visited;
    void update(std::int32_t) {}
    long choose() const { return encoded(nadjiNajboljeg(visited, dist, static_cast<std::int32_t>(dist.size()))); }
};

}  // namespace

int main() {
    std::vector<double> every = selection::specialTimes<double>({kUnreached});
    for (double t : {0.25, 2.5, 2147483647.5, 2147483647.75, -1.25, -2147483648.5}) every.push_back(t);
    // the times of a network with no cost below 0: the mark, 0 and above
    std::vector<double> atLeastZero;
    for (double t : every) {
        if (t == kUnreached || t >= 0) atLeastZero.push_back(t);
    }
    // and those of one whose times all have a 32-bit whole part, which the
    // heap keeps to the end
    std::vector<double> inRange;
    for (double t : atLeastZero) {
        if (t == kUnreached || truncatesToInt32(t)) inRange.push_back(t);
    }
    const auto byFloor = [](const std::vector<double>& dist, const std::vector<std::int32_t>& visited) {
        return selection::heap(dist.size(), ByFloor{&dist, &visited},
                               [](const HeapFrontier<ByFloor>& open) { return encoded(pickByFloor(open)); });
    };
    int failed = selection::compare<double>("route03, by whole parts", atLeastZero, kUnreached, byFloor, scan);
    failed |= selection::compare<double>("route03, by whole parts within 32 bits", inRange, kUnreached, byFloor, scan);
    failed |= selection::compare<double>(
        "route03, over every node", every, kUnreached,
        [](const std::vector<double>& dist, const std::vector<std::int32_t>& visited) {
            return OverEveryNode{dist, visited};
        },
        scan);
    return failed;
}
