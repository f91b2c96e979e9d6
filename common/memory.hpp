// How much memory a run may take, and the large blocks that take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// The least of the limits the process runs under: the machine's physical
// memory, its address-space and data limits, and the memory.max of its
// control group and of every group above it. A table larger than this would
// be refused by the system part-way, or the process killed while it fills
// the table, rather than refused with an error.
std::uint64_t memoryLimit();

// What a run may still take of memory, and the one place that every table
// growing with the input asks before it grows.
class Memory {
public:
    Memory() : left_(memoryLimit()) {}
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    // Takes bytes of what is left, or throws std::bad_alloc, which every
    // program reports as an input whose tables do not fit.
    void take(std::uint64_t bytes) {
        if (bytes > left_) throw std::bad_alloc();
        left_ -= bytes;
    }
    void give(std::uint64_t bytes) noexcept { left_ += bytes; }
    std::uint64_t left() const { return left_; }

private:
    std::uint64_t left_;
};

// Asks the system to back a block with huge pages where it can.
void adviseHugePages(void* block, std::size_t bytes);

// The memory of a large table, aligned and advised for huge pages: stores
// to scattered entries of a large table would otherwise nearly all miss the
// processor's page table cache. Where huge pages are not to be had the
// advice changes nothing.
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
    // A table that is filled right after it is made need not be cleared
    // first: an element made without a value is left as the memory holds it.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }
};
