/*
 * Turns a seed into the text of a random network. The caller picks a row of kFormats through
 * formatOf, and generated then writes the counts, nodes, links and end points, calling number for
 * the values whose notation varies. All draws advance one Random, so adding or removing one shifts
 * the values after it.
 */
#include "networks.hpp"

#include <cstdlib>

const Format* formatOf(const std::string& program) {
    for (const Format& f : kFormats)
        if (program == f.program) return &f;
    return nullptr;
}

std::string number(Random& rng, char kind, long lo, long hi) {
    if (kind == 'i') {
        const long v = rng.between(lo, hi);
        const long style = rng.below(4);
        if (v >= 0 && style == 2) return "+" + std::to_string(v);
        if (v >= 0 && style == 3) return "0" + std::to_string(v);
        return std::to_string(v);
    }
    // q counts quarters, so q = -7 gives whole 1 and quarter 3, "-1.75"; the sign is kept apart
    // because -1 / 4 would lose it.
    const long q = rng.between(lo * 4, hi * 4);
    const std::string sign = q < 0 ? "-" : "";
    const long whole = std::labs(q) / 4;
    const long quarter = std::labs(q) % 4;
    const char* fractions[] = {"", ".25", ".5", ".75"};
    switch (rng.below(4)) {
        case 1: return (q < 0 ? "-" : "+") + std::to_string(whole) + fractions[quarter];
        // Hundredths with an exponent: q = -7 becomes "-175e-2".
        case 2: return std::to_string(q * 25) + "e-2";
        case 3:
            // Tested before whole, so that zero becomes "0." and not an empty string.
            if (quarter == 0) return sign + std::to_string(whole) + ".";
            if (whole == 0) return sign + fractions[quarter];
            [[fallthrough]];
        default: return sign + std::to_string(whole) + fractions[quarter];
    }
}

// n must be at least 1, even with no links, since below(n) divides by it.
std::string generated(const Format& f, long n, long m, std::uint64_t seed) {
    Random rng{seed};
    auto sep = [&] {
        const long c = rng.below(8);
        return c == 0 ? "\t" : c == 1 ? "  " : " ";
    };
    std::string s = std::to_string(n) + "\n";
    for (long i = 0; i < n; ++i) {
        s += number(rng, f.node[0], -200, 200) + sep();
        s += number(rng, f.node[1], -200, 200) + sep();
        s += number(rng, f.node[2], 0, 20) + "\n";
    }
    s += std::to_string(m) + "\n";
    for (long j = 0; j < m; ++j) {
        s += std::to_string(rng.below(n)) + sep() + std::to_string(rng.below(n)) + sep();
        // Starting at 1 keeps zero out of the values that models divide by.
        s += number(rng, f.link, 1, 9) + "\n";
    }
    return s + std::to_string(rng.below(n)) + sep() + std::to_string(rng.below(n)) + "\n";
}
