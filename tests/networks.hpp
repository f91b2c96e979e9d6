// Networks in the programs' formats, made at random for the tests that feed
// the programs many inputs.
#pragma once

#include <cstdint>
#include <string>

// The kinds of number in a node line (x, y, delay) and in the third place
// of a link line: i a 32-bit whole number, f single precision, d double
// precision. Every program reads N, N node lines, M, M link lines (two
// node indexes and the number), then the source and the target.
struct Format {
    const char* program;
    const char* node;
    char link;
};

inline constexpr Format kFormats[] = {
    {"route01", "ddd", 'd'}, {"route02", "ddd", 'd'}, {"route03", "iii", 'i'}, {"route04", "ddd", 'd'},
    {"route05", "iii", 'f'}, {"route06", "ddd", 'd'}, {"route07", "ddd", 'd'}, {"route08", "fff", 'f'},
    {"route09", "iii", 'i'}, {"route10", "iii", 'f'}, {"route11", "fff", 'f'}, {"route12", "iif", 'f'},
};

// A small deterministic generator, the same on every platform.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    long below(long bound) { return static_cast<long>(next() % static_cast<std::uint64_t>(bound)); }
    long between(long lo, long hi) { return lo + below(hi - lo + 1); }
};

// The format of a program, or null when the suite has none of that name.
const Format* formatOf(const std::string& program);

// A number of the given kind, well inside every program's limits; reals
// are quarters, written in the notations the reader accepts.
std::string number(Random& rng, char kind, long lo, long hi);

// A valid network of n nodes and m links in the program's format.
std::string generated(const Format& f, long n, long m, std::uint64_t seed);
