// An n x n table in one block, for networks whose links fill most of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "input.hpp"
#include "memory.hpp"

// Row after row in one block; m[u] is row u.
template <class T>
class Matrix {
public:
    // No rows yet.
    explicit Matrix(Memory& memory) : cells_(memory) {}
    // Entries left as the memory holds them, for a table filled right after:
    // its pages are first touched by whoever fills them.
    Matrix(std::int32_t n, Memory& memory)
        : n_(n), cells_(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), memory) {}

    T* operator[](std::int32_t row) { return cells_.data() + static_cast<std::size_t>(row) * n_; }
    const T* operator[](std::int32_t row) const { return cells_.data() + static_cast<std::size_t>(row) * n_; }
    std::int32_t size() const { return static_cast<std::int32_t>(n_); }

private:
    std::size_t n_ = 0;
    ScatteredTable<T> cells_;
};

// Whether an n x n table of entrySize bytes fits in what the run has left.
bool matrixFits(const Memory& memory, std::int32_t n, std::size_t entrySize);

// Ends the run with an error that names n, blamed on nLine, the line of the count.
[[noreturn]] void failMatrix(const Input& in, std::int64_t nLine, std::int32_t n, const std::string& why);

// An n x n table with no entry set yet. One larger than what the run has
// left, or whose allocation fails, ends the run with an error that names
// n: it would otherwise be killed part-way, not refused.
template <class T>
Matrix<T> allocateMatrix(Input& in, std::int64_t nLine, std::int32_t n) {
    if (!matrixFits(in.memory(), n, sizeof(T)))
        failMatrix(in, nLine, n, "the matrix needs more memory than the run may take");
    try {
        return Matrix<T>(n, in.memory());
    } catch (const std::bad_alloc&) {
        failMatrix(in, nLine, n, "its allocation failed");
    }
}
