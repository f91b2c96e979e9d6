/*
 * Computes the lengths behind link times and picks the next node to settle.
 */
#include "shared.hpp"

#include <cmath>

float rastojanjeKoordinate(std::int32_t k) {
    return static_cast<float>(std::sqrt(static_cast<double>(k * k)));
}

float euklidskoRastojanje(std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
    const std::int32_t dx = px - qx;
    const std::int32_t dy = py - qy;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

std::int32_t nadjiMinimum(const OpenNodes& open) {
    // Only peeks: the node stays until the caller marks it visited and calls update.
    return open.top().node;
}
