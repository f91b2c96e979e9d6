#include "workers.hpp"

#include <fcntl.h>
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <new>

namespace {

// More threads than this stop paying: the reads take the numbers parsed
// ahead only so fast. On 13 idle CPUs four, six and eight threads took the
// same time within the noise, and twelve took 1.23 times as long as six. The test build's windows are a few
// dozen bytes: four threads put seams between parts all through them.
#ifdef ROUTE_SMALL_WINDOWS
constexpr int kMostThreads = 4;
#else
constexpr int kMostThreads = 6;
#endif

// The parts parse numbers, nothing deeper; a small stack leaves the address
// space, which a limit may hold tight, to the tables.
constexpr std::size_t kStackBytes = std::size_t{512} << 10;

constexpr std::uint64_t word(std::uint32_t serial, int parts, int next) {
    return std::uint64_t{serial} << 32 | static_cast<std::uint64_t>(parts) << 16 | static_cast<std::uint64_t>(next);
}
constexpr int partsOf(std::uint64_t w) {
    return static_cast<int>(w >> 16 & 0xffff);
}
constexpr int nextOf(std::uint64_t w) {
    return static_cast<int>(w & 0xffff);
}

// Sleeps while the word holds seen, or until a wake: the system checks the
// word and sleeps in one step, so a wake after the change is never missed.
void sleepWhile(const std::atomic<std::uint32_t>& word, std::uint32_t seen) {
    ::syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr,
              0);
}

void wake(const std::atomic<std::uint32_t>& word, int threads) {
    ::syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, threads, nullptr, nullptr,
              0);
}

void wakeAll(const std::atomic<std::uint32_t>& word) {
    wake(word, INT_MAX);
}

}  // namespace

void Task::prepare(int parts, std::uint32_t serial) {
    // made once: a thread may still be waking a waiter on a part that has
    // just ended when the next job is prepared
    if (!done_) {
        capacity_ = std::clamp(parts, 1, kMostParts);
        done_.reset(new std::atomic<std::uint32_t>[capacity_]);
        for (int part = 0; part < capacity_; ++part) done_[part].store(serial_, std::memory_order_relaxed);
    }
    serial_ = serial;
    parts_ = std::clamp(parts, 1, capacity_);
    // what the job reads is written before this, and read after a claim
    claims_.store(word(serial, parts_, 0), std::memory_order_release);
}

int Task::claimNext() {
    std::uint64_t w = claims_.load(std::memory_order_acquire);
    while (nextOf(w) < partsOf(w)) {
        if (claims_.compare_exchange_weak(w, w + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            return nextOf(w);
    }
    return -1;
}

bool Task::claim(int part) {
    std::uint64_t w = word(serial_, parts_, part);
    return claims_.compare_exchange_strong(w, w + 1, std::memory_order_acq_rel, std::memory_order_acquire);
}

void Task::runClaimed(int part) {
    // the serial number is the job's while any part of it is unfinished
    const std::uint32_t serial = serial_;
    runPart(part);
    // A waiter counts itself in before it looks at the part, and this looks
    // for waiters after the part is marked: one of the two sees the other.
    done_[part].store(serial, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) != 0) wakeAll(done_[part]);
}

void Task::waitFor(int part) const {
    while (!done(part)) {
        sleepers_.fetch_add(1, std::memory_order_seq_cst);
        const std::uint32_t seen = done_[part].load(std::memory_order_seq_cst);
        if (seen != serial_) sleepWhile(done_[part], seen);
        sleepers_.fetch_sub(1, std::memory_order_release);
    }
}

void Task::finish() {
    for (int part = claimNext(); part != -1; part = claimNext()) runClaimed(part);
    for (int part = 0; part < parts_; ++part) waitFor(part);
}

void Task::cancel() {
    std::uint64_t w = claims_.load(std::memory_order_acquire);
    while (nextOf(w) < partsOf(w) &&
           !claims_.compare_exchange_weak(w, word(serial_, parts_, parts_), std::memory_order_acq_rel,
                                          std::memory_order_acquire)) {
    }
    for (int part = 0; part < nextOf(w); ++part) waitFor(part);
}

namespace {

int affinityCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(CPU_COUNT(&set), 1);
}

// The runnable threads of the whole system, the fourth field of
// /proc/loadavg ("0.50 0.40 0.30 3/456 12345"), or -1 where it cannot be
// read.
int runnableThreads() {
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[128];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return -1;
    text[got] = '\0';
    const char* p = text;
    for (int field = 0; field < 3; ++field) {
        while (*p != '\0' && *p != ' ') ++p;
        while (*p == ' ') ++p;
    }
    int runnable = 0;
    bool any = false;
    for (; *p >= '0' && *p <= '9' && runnable < 1000000; ++p) {
        runnable = runnable * 10 + (*p - '0');
        any = true;
    }
    return any && *p == '/' ? runnable : -1;
}

}  // namespace

int Workers::available() {
    return std::min(affinityCpus(), kMostThreads);
}

int Workers::idleCpus() const {
    const int runnable = runnableThreads();
    if (runnable < 0) return size();
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    const int cpus = online > 0 ? std::min(affinityCpus(), static_cast<int>(online)) : affinityCpus();
    return cpus - std::max(runnable - size(), 0);
}

Workers::Workers(int count) {
    count = std::clamp(count, 1, kMostThreads);
    threads_.reserve(count);
    pthread_attr_t attributes;
    const bool sized = pthread_attr_init(&attributes) == 0;
    if (sized) pthread_attr_setstacksize(&attributes, kStackBytes);
    for (int k = 1; k < count; ++k) {
        pthread_t thread;
        if (pthread_create(&thread, sized ? &attributes : nullptr, threadMain, this) != 0) break;
        threads_.push_back(thread);
    }
    if (sized) pthread_attr_destroy(&attributes);
}

Workers::~Workers() {
    stopping_.store(true, std::memory_order_release);
    posted_.fetch_add(1, std::memory_order_release);
    wakeAll(posted_);
    for (const pthread_t thread : threads_) pthread_join(thread, nullptr);
}

void* Workers::threadMain(void* team) {
    static_cast<Workers*>(team)->serve();
    return nullptr;
}

void Workers::post(Task& task, int parts) {
    int at = 0;
    while (at < taskCount_ && tasks_[at].load(std::memory_order_relaxed) != &task) ++at;
    if (at == taskCount_) {
        if (taskCount_ == kTasks) throw std::bad_alloc();
        tasks_[taskCount_++].store(&task, std::memory_order_release);
    }
    hand(task, parts);
}

// The caller wakes one thread of the team, and that one the others: a wake
// costs the caller a call into the system for every thread it wakes, and
// on a virtual machine as much as a part of the work it hands out.
void Workers::hand(Task& task, int parts) {
    task.prepare(parts, ++serial_);
    posted_.fetch_add(1, std::memory_order_release);
    othersToWake_.store(true, std::memory_order_release);
    wake(posted_, 1);
}

// A part of the job that the caller waits for, or else of the oldest job
// with parts left, which the caller needs soonest.
bool Workers::claimAny() {
    if (const int part = jobs_.claimNext(); part != -1) {
        jobs_.runClaimed(part);
        return true;
    }
    for (;;) {
        Task* oldest = nullptr;
        std::uint64_t oldestWord = 0;
        for (const auto& slot : tasks_) {
            Task* task = slot.load(std::memory_order_acquire);
            if (task == nullptr) continue;
            const std::uint64_t w = task->claims_.load(std::memory_order_acquire);
            if (nextOf(w) < partsOf(w) && (oldest == nullptr || (w >> 32) < (oldestWord >> 32))) {
                oldest = task;
                oldestWord = w;
            }
        }
        if (oldest == nullptr) return false;
        const int part = oldest->claimNext();
        if (part != -1) {
            oldest->runClaimed(part);
            return true;
        }
    }
}

void Workers::serve() {
    for (;;) {
        const std::uint32_t seen = posted_.load(std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire)) return;
        if (claimAny()) continue;
        sleepWhile(posted_, seen);
        if (othersToWake_.exchange(false, std::memory_order_acq_rel)) wakeAll(posted_);
    }
}
