#include "memory.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "workers.hpp"

// The account is made before anything of the run is guarded, so nothing
// here allocates: the files are read into buffers on the stack with plain
// system calls (a stream would also set up a locale, which costs the run
// more memory than it reads).
namespace {

constexpr std::uint64_t kNoLimit = UINT64_MAX;

// What no table counts: code and data of the libraries paged in after the
// account is made (the unwinder's tables, when a table is refused), stdio's
// buffers, the few pages of its stack that each thread of the reader
// touches, the small blocks of error lines and of the team, and the small
// blocks that the allocator keeps once they are freed. Measured at under
// 1 MiB on every program, run at limits around its need; the rest is room
// for other builds of the libraries.
constexpr std::uint64_t kMargin = std::uint64_t{3} << 20;

// The stack of each thread that the reader may start beside the caller's,
// with its guard page and a little more: the address space and data limits
// count all of it, mapped when the thread starts, touched or not.
constexpr std::uint64_t kThreadStack = std::uint64_t{520} << 10;

constexpr std::size_t kPage = 4096;
// From this size a block is mapped on its own: it costs the pages it maps,
// and goes back to the system the moment it is freed, where a block of the
// allocator of the C library would stay in its free lists, resident.
constexpr std::size_t kMappedFrom = std::size_t{64} << 10;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// The sanitizers watch the blocks of the C++ allocator only: there a large
// block is one of those too, aligned for huge pages as a mapping would be.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMapBlocks = false;
#else
constexpr bool kMapBlocks = true;
#endif

std::uint64_t roundUp(std::uint64_t bytes, std::uint64_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

// What a block costs the run: a small one its header in the allocator's
// heap beside it; a large one its pages, and the page table that maps
// them, which a control group counts too: 8 bytes a page.
std::uint64_t costOf(std::uint64_t bytes) {
    if (bytes < kMappedFrom) return roundUp(std::uint64_t{bytes} + 16, 16);
    const std::uint64_t mapped = roundUp(bytes, kPage);
    return mapped + mapped / (kPage / 8);
}

std::uint64_t less(std::uint64_t limit, std::uint64_t held) {
    if (limit == kNoLimit) return kNoLimit;
    return limit > held ? limit - held : 0;
}

// A small system file into text, cut to its size; empty when it cannot be
// read. The text ends with a 0.
std::size_t readSmall(const char* path, char* text, std::size_t size) {
    text[0] = '\0';
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t have = 0;
    while (have + 1 < size) {
        const ssize_t got = ::read(fd, text + have, size - 1 - have);
        if (got <= 0) break;
        have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text[have] = '\0';
    return have;
}

// "max", a missing file or anything unreadable sets no limit.
std::uint64_t limitIn(const char* path) {
    char text[64];
    std::size_t size = readSmall(path, text, sizeof text);
    while (size > 0 && (text[size - 1] == '\n' || text[size - 1] == ' ')) text[--size] = '\0';
    if (size == 0 || size > 20 || std::strspn(text, "0123456789") != size) return kNoLimit;
    return std::strtoull(text, nullptr, 10);
}

// The limit of a group and of every group above it, up to the root of the
// hierarchy as this process sees it.
std::uint64_t groupLimit(const char* root, const char* group, const char* file) {
    char path[4096];
    std::snprintf(path, sizeof path, "%s/%s", root, file);
    std::uint64_t least = limitIn(path);
    for (std::size_t length = std::strlen(group); length > 0 && !(length == 1 && group[0] == '/');) {
        const int written = std::snprintf(path, sizeof path, "%s%.*s/%s", root, static_cast<int>(length), group, file);
        if (written > 0 && static_cast<std::size_t>(written) < sizeof path) least = std::min(least, limitIn(path));
        // the group above: the path up to its last '/'
        while (length > 0 && group[length - 1] != '/') --length;
        if (length > 0) --length;
    }
    return least;
}

// Where the control groups are read from. The test build reads them from a
// directory of the test's own when ROUTE_TEST_CGROUP names one, DIR standing
// for /sys/fs/cgroup and DIR/proc-self-cgroup for /proc/self/cgroup, so that
// a test can set a limit without the rights to make a group.
struct GroupFiles {
    char root[2048];
    char self[2100];
};

GroupFiles groupFiles() {
    GroupFiles files{};
    std::snprintf(files.root, sizeof files.root, "/sys/fs/cgroup");
    std::snprintf(files.self, sizeof files.self, "/proc/self/cgroup");
#ifdef ROUTE_TEST_HOOKS
    if (const char* dir = std::getenv("ROUTE_TEST_CGROUP"); dir != nullptr && dir[0] != '\0') {
        std::snprintf(files.root, sizeof files.root, "%s", dir);
        std::snprintf(files.self, sizeof files.self, "%s/proc-self-cgroup", dir);
    }
#endif
    return files;
}

// /proc/self/cgroup names the process's group in the unified hierarchy on
// the line "0::/path", and in the older memory hierarchy on "N:memory:/path".
std::uint64_t controlGroupLimit() {
    const GroupFiles files = groupFiles();
    char text[8192];
    readSmall(files.self, text, sizeof text);
    std::uint64_t least = kNoLimit;
    for (char* line = text; *line != '\0';) {
        char* end = std::strchr(line, '\n');
        char* next = end != nullptr ? end + 1 : line + std::strlen(line);
        if (end != nullptr) *end = '\0';
        if (std::strncmp(line, "0::", 3) == 0) {
            least = std::min(least, groupLimit(files.root, line + 3, "memory.max"));
        } else if (const char* m = std::strstr(line, ":memory:"); m != nullptr) {
            char root[2100];
            std::snprintf(root, sizeof root, "%s/memory", files.root);
            least = std::min(least, groupLimit(root, m + 8, "memory.limit_in_bytes"));
        }
        line = next;
    }
    return least;
}

std::uint64_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return kNoLimit;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t resourceLimit(int resource) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kNoLimit;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// What the process holds now, from /proc/self/statm: its address space, its
// resident pages, and its data (the private writable mappings that the data
// limit counts, with the stack). Nothing is counted where it cannot be read.
struct Held {
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    std::uint64_t data = 0;
};

Held heldNow() {
    char text[256];
    readSmall("/proc/self/statm", text, sizeof text);
    std::uint64_t field[7] = {};
    char* at = text;
    for (std::uint64_t& f : field) {
        char* end = nullptr;
        f = std::strtoull(at, &end, 10);
        if (end == at) break;
        at = end;
    }
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const std::uint64_t page = pageSize > 0 ? static_cast<std::uint64_t>(pageSize) : kPage;
    return {field[0] * page, field[1] * page, field[5] * page};
}

void adviseHugePages(void* block, std::size_t bytes) {
    // only a hint: a system without huge pages refuses it, and the block
    // works as before
    ::madvise(block, bytes, MADV_HUGEPAGE);
}

}  // namespace

Memory::Memory() {
    const Held held = heldNow();
    const std::uint64_t stacks =
        static_cast<std::uint64_t>(Workers::available() - 1) * kThreadStack;
    const std::uint64_t least = std::min(
        {less(resourceLimit(RLIMIT_AS), held.size + stacks), less(resourceLimit(RLIMIT_DATA), held.data + stacks),
         less(controlGroupLimit(), held.resident), less(physicalMemory(), held.resident)});
    left_ = budget_ = less(least, kMargin);
}

Memory& Memory::unbounded() {
    static Memory memory(kNoLimit);
    return memory;
}

bool Memory::fits(std::uint64_t bytes) const {
    return bytes <= left_ && costOf(bytes) <= left_;
}

void* Memory::allocate(std::size_t bytes, bool huge) {
    const std::uint64_t cost = costOf(bytes);
    take(cost);
    const bool aligned = huge && bytes >= kHugePage;
    void* block = nullptr;
    if (bytes < kMappedFrom) {
        block = ::operator new(bytes, std::nothrow);
    } else if (!kMapBlocks) {
        block = aligned ? ::operator new (bytes, std::align_val_t{kHugePage}, std::nothrow)
                        : ::operator new(bytes, std::nothrow);
        if (block != nullptr && aligned) adviseHugePages(block, bytes);
    } else {
        const std::size_t mapped = roundUp(bytes, kPage);
        // A block of huge pages starts on one: it is mapped with room to
        // spare, which is unmapped at once on either side. The room is
        // address space for a moment, and counted so.
        const std::size_t room = aligned ? kHugePage - kPage : 0;
        if (room != 0) {
            try {
                take(room);
            } catch (const std::bad_alloc&) {
                give(cost);
                throw;
            }
        }
        void* map = ::mmap(nullptr, mapped + room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map != MAP_FAILED) {
            auto* start = static_cast<char*>(map);
            if (room != 0) {
                const auto address = reinterpret_cast<std::uintptr_t>(start);
                const std::size_t before = roundUp(address, kHugePage) - address;
                if (before != 0) ::munmap(start, before);
                if (room - before != 0) ::munmap(start + before + mapped, room - before);
                start += before;
                adviseHugePages(start, mapped);
            }
            block = start;
        }
        give(room);
    }
    if (block == nullptr) {
        give(cost);
        refused_ = Refusal::system;
        throw std::bad_alloc();
    }
    return block;
}

void Memory::deallocate(void* block, std::size_t bytes, bool huge) noexcept {
    if (bytes < kMappedFrom) {
        ::operator delete(block);
    } else if (!kMapBlocks) {
        if (huge && bytes >= kHugePage) {
            ::operator delete (block, std::align_val_t{kHugePage});
        } else {
            ::operator delete(block);
        }
    } else {
        ::munmap(block, roundUp(bytes, kPage));
    }
    give(costOf(bytes));
}
