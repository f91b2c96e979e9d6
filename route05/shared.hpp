// The four functions that route05 and route10 share: the two lengths, the
// whole-number less-than with -1 as the unreached mark, and the choice of
// the next node to settle. Both programs hold their times in single
// precision and compare them only on their whole parts.
#pragma once

#include <cstdint>
#include <vector>

// The square root, in double precision, of the 32-bit product k*k, as a
// float: |k| for every k whose square fits 32 bits, the only k it may get.
float rastojanjeKoordinate(std::int32_t k);

// The length between the points (px, py) and (qx, qy); the caller has made
// sure that dx*dx + dy*dy fits 32 bits.
float euklidskoRastojanje(std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy);

// a < b on whole parts, where -1 is the unreached mark: any whole part
// beats the mark and the mark beats nothing. 1 or 0.
int jeManji(std::int32_t a, std::int32_t b);

// The open node whose time has the least whole part, the lowest index among
// equal whole parts whatever their fractions; -1 when every open node is
// unreached. Every time in dist must have a whole part in the 32-bit range.
std::int32_t nadjiMinimum(const std::vector<std::int32_t>& visited, const std::vector<float>& dist, std::int32_t n);
