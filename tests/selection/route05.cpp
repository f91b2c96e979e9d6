// The choice of the next node that route05 and route10 share, against the
// scan it replaces. Both programs store only times that have a 32-bit whole
// part (any other is an error where it is formed), so the times drawn are
// those: the mark, times in (-2, -1] that look like it, negative zero,
// fractions on both sides of zero, and the ends of the 32-bit range.
#include "shared.hpp"

#include "check.hpp"

namespace {

constexpr float kUnreached = -1.0f;

// The running minimum starts at -1 and is a whole number: an open node is
// taken when jeManji puts its whole part below the one held.
long scan(const std::vector<float>& dist, const std::vector<std::int32_t>& visited) {
    std::int32_t best = -1;
    long choice = -1;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        if (visited[i] != 0) continue;
        const auto w = static_cast<std::int32_t>(dist[i]);
        if (jeManji(w, best)) {
            best = w;
            choice = static_cast<long>(i);
        }
    }
    return choice;
}

std::vector<float> timesWithWholeParts() {
    std::vector<float> pool;
    for (float t : selection::specialTimes<float>({kUnreached, 0.0f})) {
        if (t >= -2147483648.0f && t < 2147483648.0f) pool.push_back(t);
    }
    for (float t : {-0.99f, -1.25f, -1.75f, 0.25f, 0.75f, 1.25f, 2.5f, 2147483520.0f, -2147483520.0f})
        pool.push_back(t);
    return pool;
}

}  // namespace

int main() {
    return selection::compare<float>(
        "route05", timesWithWholeParts(), kUnreached,
        [](const std::vector<float>& dist, const std::vector<std::int32_t>& visited) {
            return selection::heap(dist.size(), Selection{&visited, &dist}, nadjiMinimum);
        },
        scan);
}
