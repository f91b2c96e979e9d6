// Checked reading of the whitespace-separated numbers that every route
// program takes on standard input, and the one-line error that ends a run
// when the input is not what the program can answer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads m link lines with read(k), which makes the checks a line calls for
// and returns what it keeps, and passes them to store in the order read, a
// batch at a time. Stores to scattered entries of a large matrix then wait
// on memory together, rather than one by one between the numbers parsed.
template <class Line, class Read, class Store>
void readLinkLines(std::int32_t m, Read read, Store store) {
    constexpr std::int32_t kBatch = 64;
    std::array<Line, kBatch> batch;
    for (std::int32_t k = 0; k < m;) {
        std::int32_t count = 0;
        for (; count < kBatch && k < m; ++count, ++k) batch[count] = read(k);
        for (std::int32_t i = 0; i < count; ++i) store(batch[i]);
    }
}

class Input {
public:
    // The program name starts every error line.
    explicit Input(const char* program);

    // Each read names the field it expects, as in "the speed of link %d":
    // a "%d" in the name stands for the index given with it. The name is
    // only formatted when the read fails, so reading stays cheap.
    std::int32_t readInt(const char* what, long index = -1);  // as "%d"
    float readFloat(const char* what, long index = -1);       // as "%f"
    double readDouble(const char* what, long index = -1);     // as "%lf"

    // The node count N, which must be at least 1.
    std::int32_t readNodeCount();
    // A node index, which must lie in 0 .. n-1.
    std::int32_t readNode(std::int32_t n, const char* what, long index = -1);

    // The line of the number read last. Lines are counted in 64 bits: an
    // input can hold more than 2^31 of them.
    std::int64_t line() const { return tokenLine_; }

    // Ends the run: the error line blames the number read last.
    [[noreturn]] void reject(const char* what, long index, const std::string& requirement) const;
    // Ends the run with "<program>: line <line>: expected <expected>, found <found>".
    [[noreturn]] void fail(std::int64_t line, const std::string& expected, const std::string& found) const;

    // Flushes standard output; a failed write ends the run with status 1,
    // so that a lost answer is never reported as success.
    int finish() const;

private:
    void skipSpace();
    std::string_view nextToken(const char* what, long index);
    std::string_view nextTokenAcrossBlocks(const char* what, long index);
    std::int32_t readIntToken(const char* what, long index);
    bool refill();
    template <class T>
    T readReal(const char* what, long index, const char* inRange);
    [[noreturn]] void failToken(const char* what, long index, const char* kind) const;

    const char* program_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    std::int64_t line_ = 1;       // the line at pos_
    std::int64_t tokenLine_ = 1;  // the line of the token read last
    std::string_view token_;      // the token read last; empty at the end of the input
};

// "what" with its "%d" replaced by index.
std::string fieldName(const char* what, long index);
// A token as an error line shows it: quoted, escaped, cut when long.
std::string quoted(std::string_view token);

// Whether dx*dx + dy*dy of two whole-number positions stays in the 32-bit
// range, for the programs that form it in 32-bit arithmetic.
bool squaredDistanceFits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
