// A team of threads, one for each CPU that the process may run on, which
// runs one job on all of them at once and waits for every part to end, or
// hands one out to all but the caller's and lets the caller go on.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <vector>

class Workers {
public:
    // The CPUs in the process's affinity mask, so that `taskset -c 0` gives
    // one; at least 1.
    static int available();

    // Starts count - 1 threads beside the caller's; fewer when the system
    // refuses one, which only costs speed.
    explicit Workers(int count);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int size() const { return static_cast<int>(threads_.size()) + 1; }
    // The parts of a job that start hands out: one for each thread but the
    // caller's, or one when there is no other.
    int background() const { return threads_.empty() ? 1 : static_cast<int>(threads_.size()); }

    // Runs job(part) for every part in 0 .. size()-1, part 0 on the calling
    // thread, and returns once all have ended, after the job that start
    // handed out. The job must not throw.
    template <class Job>
    void run(Job& job) {
        wait();
        runErased(&job, call<Job>, 0);
    }

    // Hands out job(part) for every part in 0 .. background()-1 to the other
    // threads and returns at once; with no other thread, runs part 0 before
    // it returns. The job must not throw, and must outlive wait().
    template <class Job>
    void start(Job& job) {
        wait();
        if (threads_.empty()) {
            job(0);
            return;
        }
        runErased(&job, call<Job>, 1);
    }

    // Returns once the job that start handed out has ended, if there is one.
    void wait();

private:
    template <class Job>
    static void call(void* job, int part) {
        (*static_cast<Job*>(job))(part);
    }
    struct Start {
        Workers* team;
        int part;
    };
    static void* threadMain(void* start);
    // shift is what a thread's number is less its part: 0 when the caller
    // runs part 0 and waits, 1 when it goes on.
    void runErased(void* job, void (*call)(void*, int), int shift);
    void serve(int part);

    std::vector<pthread_t> threads_;
    std::vector<Start> starts_;
    // A new generation hands out a job; each thread counts itself off in
    // pending_ when its part is done. Both carry what was written before.
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<int> pending_{0};
    void* job_ = nullptr;
    void (*call_)(void*, int) = nullptr;
    int shift_ = 0;  // what a thread's own number is less its part
    bool stopping_ = false;
};
