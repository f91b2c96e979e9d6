#include "shared.hpp"

#include <cmath>

namespace {

// The whole part of an unreached node's time, -1.0.
constexpr std::int32_t kUnreachedWhole = -1;

}  // namespace

float rastojanjeKoordinate(std::int32_t k) {
    return static_cast<float>(std::sqrt(static_cast<double>(k * k)));
}

float euklidskoRastojanje(std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
    const std::int32_t dx = px - qx;
    const std::int32_t dy = py - qy;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

int jeManji(std::int32_t a, std::int32_t b) {
    if (a == kUnreachedWhole) return 0;
    if (b == kUnreachedWhole) return 1;
    return a < b ? 1 : 0;
}

// The running minimum is a whole number, so a later node must beat the whole
// part of the current choice, not its time.
std::int32_t nadjiMinimum(const std::vector<std::int32_t>& visited, const std::vector<float>& dist, std::int32_t n) {
    std::int32_t best = kUnreachedWhole;
    std::int32_t choice = -1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visited[i] != 0) continue;
        const auto w = static_cast<std::int32_t>(dist[i]);
        if (jeManji(w, best)) {
            best = w;
            choice = i;
        }
    }
    return choice;
}
