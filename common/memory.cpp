#include "memory.hpp"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::uint64_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return UINT64_MAX;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t resourceLimit(int resource) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

// "max", a missing file or anything unreadable sets no limit.
std::uint64_t limitIn(const std::string& path) {
    std::ifstream file(path);
    std::string text;
    if (!(file >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return UINT64_MAX;
    return std::strtoull(text.c_str(), nullptr, 10);
}

// The limit of a group and of every group above it, up to the root of the
// hierarchy as this process sees it.
std::uint64_t groupLimit(const std::string& root, std::string group, const char* file) {
    std::uint64_t least = limitIn(root + "/" + file);
    while (!group.empty() && group != "/") {
        least = std::min(least, limitIn(root + group + "/" + file));
        group.erase(group.rfind('/'));
    }
    return least;
}

// /proc/self/cgroup names the process's group in the unified hierarchy on
// the line "0::/path", and in the older memory hierarchy on "N:memory:/path".
std::uint64_t controlGroupLimit() {
    std::ifstream file("/proc/self/cgroup");
    std::string line;
    std::uint64_t least = UINT64_MAX;
    while (std::getline(file, line)) {
        if (line.rfind("0::", 0) == 0) {
            least = std::min(least, groupLimit("/sys/fs/cgroup", line.substr(3), "memory.max"));
        } else if (const std::size_t at = line.find(":memory:"); at != std::string::npos) {
            least = std::min(least, groupLimit("/sys/fs/cgroup/memory", line.substr(at + 8), "memory.limit_in_bytes"));
        }
    }
    return least;
}

}  // namespace

std::uint64_t memoryLimit() {
    return std::min({physicalMemory(), resourceLimit(RLIMIT_AS), resourceLimit(RLIMIT_DATA), controlGroupLimit()});
}

void adviseHugePages(void* block, std::size_t bytes) {
    // only a hint: a system without huge pages refuses it, and the block
    // works as before
    ::madvise(block, bytes, MADV_HUGEPAGE);
}
