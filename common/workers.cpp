#include "workers.hpp"

#include <sched.h>

#include <algorithm>

namespace {

// More threads than this would each get too little of a window to be worth
// waking. The test build's windows are a few dozen bytes: four threads put
// seams between parts all through them, and more would only wait on each
// other.
#ifdef ROUTE_SMALL_WINDOWS
constexpr int kMostThreads = 4;
#else
constexpr int kMostThreads = 32;
#endif

// The parts parse numbers, nothing deeper; a small stack leaves the address
// space, which a limit may hold tight, to the tables.
constexpr std::size_t kStackBytes = std::size_t{512} << 10;

}  // namespace

int Workers::available() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::clamp(CPU_COUNT(&set), 1, kMostThreads);
}

Workers::Workers(int count) {
    count = std::clamp(count, 1, kMostThreads);
    // the start records must not move while threads read them
    starts_.reserve(count);
    threads_.reserve(count);
    pthread_attr_t attributes;
    const bool sized = pthread_attr_init(&attributes) == 0;
    if (sized) pthread_attr_setstacksize(&attributes, kStackBytes);
    for (int part = 1; part < count; ++part) {
        starts_.push_back({this, part});
        pthread_t thread;
        if (pthread_create(&thread, sized ? &attributes : nullptr, threadMain, &starts_.back()) != 0) break;
        threads_.push_back(thread);
    }
    if (sized) pthread_attr_destroy(&attributes);
}

Workers::~Workers() {
    wait();
    stopping_ = true;
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (const pthread_t thread : threads_) pthread_join(thread, nullptr);
}

void* Workers::threadMain(void* start) {
    const Start* s = static_cast<const Start*>(start);
    s->team->serve(s->part);
    return nullptr;
}

void Workers::serve(int part) {
    std::uint32_t seen = 0;
    for (;;) {
        generation_.wait(seen, std::memory_order_acquire);
        seen = generation_.load(std::memory_order_acquire);
        if (stopping_) return;
        call_(job_, part - shift_);
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
    }
}

void Workers::runErased(void* job, void (*call)(void*, int), int shift) {
    job_ = job;
    call_ = call;
    shift_ = shift;
    pending_.store(static_cast<int>(threads_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    if (shift == 1) return;
    call(job, 0);
    wait();
}

void Workers::wait() {
    for (int left = pending_.load(std::memory_order_acquire); left != 0;
         left = pending_.load(std::memory_order_acquire)) {
        pending_.wait(left, std::memory_order_acquire);
    }
}
