// How much memory a run may take, and the tables that take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// Asks memory for the cache line that holds an entry a later step will
// read or write, while the steps before it go on: a hint that changes no
// value. The builtin alone can vanish, as a function that does nothing but
// hint counts as doing nothing, and so does every call to it; a volatile
// asm is a step the compiler keeps.
inline void fetchEarly(const void* entry) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(entry)));
#else
    __builtin_prefetch(entry);
    asm volatile("");
#endif
}

// What a run may still take of memory, and the one place that every table
// growing with the input asks before it grows. A table larger than what is
// left would be refused by the system part-way, or the process killed while
// it fills the table (a control group's limit, without swap), rather than
// refused with an error.
//
// What a run may take is the least of the limits it runs under: the
// address-space and data limits of the process, the memory limit of its
// control group and of every group above it, and the machine's physical
// memory; each less what the process already holds when the account is
// made, and less a margin for what no table counts (stdio, code paged in
// later, the stacks that threads touch, small blocks). Only one thread
// takes and gives.
class Memory {
public:
    // Reads the limits: a few system calls and small files.
    Memory();
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    // An account with no limit, for a table that is no run's (a check of
    // one part on its own).
    static Memory& unbounded();

    // Takes bytes of what is left, or throws std::bad_alloc, which every
    // program reports as an input whose tables do not fit.
    void take(std::uint64_t bytes) {
        if (bytes > left_) {
            refused_ = Refusal::budget;
            throw std::bad_alloc();
        }
        left_ -= bytes;
    }
    void give(std::uint64_t bytes) noexcept { left_ += bytes; }
    std::uint64_t left() const { return left_; }
    // Whether a table of this many bytes could be had now, as allocate
    // counts its cost.
    bool fits(std::uint64_t bytes) const;

    // What the run could take when the account was made.
    std::uint64_t budget() const { return budget_; }
    // Why the last std::bad_alloc of a table was thrown: the account had too
    // little left, or the system refused what the account allowed.
    enum class Refusal : std::uint8_t { none, budget, system };
    Refusal refused() const { return refused_; }

    // The block of a table, charged first: throws std::bad_alloc when the
    // account or the system refuses it. A large block is mapped on its own,
    // so that it goes back to the system when it is given back, and its
    // cost is the pages it maps. With huge, a block of 2 MiB or more is
    // aligned and advised for huge pages (where huge pages are not to be
    // had the advice changes nothing). A block is given back as it was
    // taken.
    void* allocate(std::size_t bytes, bool huge);
    void deallocate(void* block, std::size_t bytes, bool huge) noexcept;

private:
    explicit Memory(std::uint64_t left) : left_(left), budget_(left) {}

    std::uint64_t left_;
    std::uint64_t budget_;
    Refusal refused_ = Refusal::none;
};

// Where a table's large blocks lie: in pages of the usual size, or aligned
// to and advised for huge pages, for a table whose entries are read and
// stored at scattered places: nearly every access would otherwise miss the
// processor's page table cache. A table read in order gains nothing from
// them, and a huge page is resident as a whole from its first store.
enum class Pages { usual, huge };

// The allocator of every table that grows with the input: it charges the
// run's Memory before it allocates and gives back when it frees. A table
// that is filled right after it is made need not be cleared first: an
// element made without a value is left as the memory holds it.
template <class T, Pages kPages = Pages::usual>
class Charged {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    template <class U>
    struct rebind {
        using other = Charged<U, kPages>;
    };

    // Implicit, so that a table is made from the run's account as
    // Table<T> t(memory) or Table<T> t(n, value, memory).
    Charged(Memory& memory) noexcept : memory_(&memory) {}
    template <class U>
    Charged(const Charged<U, kPages>& other) noexcept : memory_(&other.memory()) {}

    T* allocate(std::size_t count) {
        if (count > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(memory_->allocate(count * sizeof(T), kPages == Pages::huge));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        memory_->deallocate(block, count * sizeof(T), kPages == Pages::huge);
    }

    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    Memory& memory() const { return *memory_; }

    template <class U>
    bool operator==(const Charged<U, kPages>& other) const {
        return memory_ == &other.memory();
    }

private:
    Memory* memory_;
};

// A table of the run: std::vector's interface, made from the run's Memory.
template <class T>
using Table = std::vector<T, Charged<T>>;
// One whose entries are read and stored at scattered places.
template <class T>
using ScatteredTable = std::vector<T, Charged<T, Pages::huge>>;

// Gives a table's memory back at once, leaving it empty.
template <class T, class Allocator>
void release(std::vector<T, Allocator>& table) {
    std::vector<T, Allocator>(table.get_allocator()).swap(table);
}
