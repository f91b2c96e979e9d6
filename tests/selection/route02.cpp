// route02's choice of the next node against the scan it replaces.
#define main route02Main
#include "../../route02/1.cpp"
#undef main

#include "check.hpp"

namespace {

// From the mark, an open node is taken whenever the best so far is strictly
// greater than its time.
long scan(const std::vector<double>& dist, const std::vector<std::int32_t>& visited) {
    double best = kUnreached;
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] == 0 && best > dist[i]) {
            best = dist[i];
            choice = static_cast<long>(i);
        }
    }
    return choice;
}

}  // namespace

int main() {
    // the mark's neighbours, so that a time just below it is chosen and one just above is not
    const std::vector<double> marks = {kUnreached, std::nextafter(kUnreached, 0.0), std::nextafter(kUnreached, 2e7)};
    return selection::compare<double>(
        "route02", selection::specialTimes<double>(marks), kUnreached,
        [](const std::vector<double>& dist, const std::vector<std::int32_t>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, nadjiNajmanji);
        },
        scan);
}
