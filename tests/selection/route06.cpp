// route06's choice of the next node against the scan it replaces.
#define main route06Main
#include "../../route06/1.cpp"
#undef main

#include "check.hpp"

namespace {

// From the mark, an open node is taken whenever its time is strictly below
// the least so far.
long scan(const std::vector<double>& dist, const std::vector<std::int32_t>& visited) {
    long best = -1;
    double least = kUnreached;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] == 0 && jeManji(dist[i], least)) {
            least = dist[i];
            best = static_cast<long>(i);
        }
    }
    return best;
}

}  // namespace

int main() {
    // the mark's neighbours, so that a time just below it is chosen and one just above is not
    const std::vector<double> marks = {kUnreached, std::nextafter(kUnreached, 0.0), std::nextafter(kUnreached, 3e9)};
    return selection::compare<double>(
        "route06", selection::specialTimes<double>(marks), kUnreached,
        [](const std::vector<double>& dist, const std::vector<std::int32_t>& visited) {
            return selection::heap(dist.size(), Selection{&dist, &visited}, NadjiMinimum);
        },
        scan);
}
