#include "matrix.hpp"

#include <string>

bool matrixFits(const Memory& memory, std::int32_t n, std::size_t entrySize) {
    // n < 2^31, so n * n cannot wrap in 64 bits; the byte count could.
    const std::uint64_t entries = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
    return entries <= memory.left() / entrySize && memory.fits(entries * entrySize);
}

void failMatrix(const Input& in, std::int64_t nLine, std::int32_t n, const std::string& why) {
    in.fail(nLine,
            "a node count whose " + std::to_string(n) + " x " + std::to_string(n) + " link matrix fits in memory",
            "\"" + std::to_string(n) + "\" (" + why + ")");
}
