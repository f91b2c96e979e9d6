// What the reader's two halves share: the sizes of its buffer and of the
// windows that a large file is parsed in, and one read() of the input.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// Large enough that reading costs one system call per quarter megabyte;
// it is also the longest token the reader takes. The buffer holds one byte
// more, for the white space that shows where such a token ends.
constexpr std::size_t kBlock = std::size_t{1} << 18;

// A regular file is read a window at a time, and a window that is parsed
// ahead is cut into parts that the team's threads claim. Two windows'
// numbers are held at once, the one read and the one parsed, so a window is
// small enough that both take little memory. The test build's windows, a
// few dozen bytes of ever changing length for the first thousands, put the
// seams of windows and parts all through a short input; later ones are
// larger, so that a long input still ends in time.
#ifdef ROUTE_SMALL_WINDOWS
constexpr std::size_t kWindow = std::size_t{1} << 16;  // the largest
constexpr std::int64_t kParallelFrom = 0;
constexpr int kFewestThreads = 1;
inline std::size_t windowBytes(std::uint64_t window) {
    return window < 4096 ? 7 + window * 37 % 91 : kWindow;
}
#else
constexpr std::size_t kWindow = std::size_t{1} << 17;
// Below this the threads would cost more than they save.
constexpr std::int64_t kParallelFrom = std::int64_t{1} << 20;
// On two CPUs the one thread beside the reads' would parse every number,
// and the reads would wait on it: reading number by number is no slower.
constexpr int kFewestThreads = 3;
inline std::size_t windowBytes(std::uint64_t) {
    return kWindow;
}
#endif

// What a window's buffer holds past its end, at most: the rest of the token
// that crosses it, and a few more, so that the window need not end early.
// A short window holds as much again as itself.
constexpr std::size_t kPastWindow = std::size_t{1} << 12;

// One read() of the input into [into, into + room), tried again when a
// signal interrupts it: the bytes read, 0 at the end of the input, or
// -errno when it fails.
ssize_t readInput(int fd, char* into, std::size_t room);
