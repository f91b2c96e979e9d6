#include "memory.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

// The text of a small system file, empty when it cannot be read. Plain
// system calls: a stream would set up a locale, which costs the run more
// memory than it reads.
std::string textOf(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char block[4096];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// "max", a missing file or anything unreadable sets no limit.
std::uint64_t limitIn(const std::string& path) {
    std::string text = textOf(path);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return UINT64_MAX;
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
    const std::string text = textOf("/proc/self/cgroup");
    std::uint64_t least = UINT64_MAX;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind("0::", 0) == 0) {
            least = std::min(least, groupLimit("/sys/fs/cgroup", line.substr(3), "memory.max"));
        } else if (const std::size_t m = line.find(":memory:"); m != std::string::npos) {
            least = std::min(least, groupLimit("/sys/fs/cgroup/memory", line.substr(m + 8), "memory.limit_in_bytes"));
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
