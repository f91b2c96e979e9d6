// Checked reading of the whitespace-separated numbers that every route
// program takes on standard input, the one-line error that ends a run when
// the input is not what the program can answer, and the link matrix, whose
// allocation is checked the same way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// Every program also answers --help and --version before it reads.
#include "info.hpp"

// Asks the system to back a block with huge pages where it can.
void adviseHugePages(void* block, std::size_t bytes);

// The memory of a large table, aligned and advised for huge pages: link
// lines land on scattered entries of the matrix, and with small pages
// nearly every one of them would miss the processor's page table cache.
// Where huge pages are not to be had the advice changes nothing.
template <class T>
struct HugePageAllocator {
    using value_type = T;
    static constexpr std::size_t kHugePage = std::size_t{1} << 21;

    HugePageAllocator() = default;
    template <class U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
        void* block = ::operator new (bytes, std::align_val_t{kHugePage});
        adviseHugePages(block, bytes);
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t count) {
        if (count * sizeof(T) < kHugePage) {
            ::operator delete(block);
        } else {
            ::operator delete (block, std::align_val_t{kHugePage});
        }
    }
    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};

// An n x n table in one block, row after row; m[u] is row u.
template <class T>
class Matrix {
public:
    Matrix() = default;
    Matrix(std::int32_t n, const T& fill)
        : n_(n), cells_(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), fill) {}

    T* operator[](std::int32_t row) { return cells_.data() + static_cast<std::size_t>(row) * n_; }
    const T* operator[](std::int32_t row) const { return cells_.data() + static_cast<std::size_t>(row) * n_; }
    std::int32_t size() const { return static_cast<std::int32_t>(n_); }

private:
    std::size_t n_ = 0;
    std::vector<T, HugePageAllocator<T>> cells_;
};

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

    // An n x n table with every entry set to fill; nLine is the line of the
    // count n. A table larger than the machine, or one whose allocation
    // fails, ends the run with an error that names n: a table larger than
    // the machine would otherwise be killed part-way, not refused.
    template <class T>
    Matrix<T> allocateMatrix(std::int64_t nLine, std::int32_t n, const T& fill) const;

    // Flushes standard output; a failed write ends the run with status 1,
    // so that a lost answer is never reported as success.
    int finish() const;

private:
    void requireMatrix(std::int64_t nLine, std::int32_t n, std::size_t entrySize) const;
    [[noreturn]] void failMatrix(std::int64_t nLine, std::int32_t n, const std::string& why) const;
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

template <class T>
Matrix<T> Input::allocateMatrix(std::int64_t nLine, std::int32_t n, const T& fill) const {
    requireMatrix(nLine, n, sizeof(T));
    try {
        return Matrix<T>(n, fill);
    } catch (const std::bad_alloc&) {
        failMatrix(nLine, n, "its allocation failed");
    }
}

// "what" with its "%d" replaced by index.
std::string fieldName(const char* what, long index);
// A token as an error line shows it: quoted, escaped, cut when long.
std::string quoted(std::string_view token);

// Whether dx*dx + dy*dy of two whole-number positions stays in the 32-bit
// range, for the programs that form it in 32-bit arithmetic.
bool squaredDistanceFits(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
