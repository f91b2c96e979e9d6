// A team of threads, one for each CPU that the process may run on, which
// runs one job on all of them at once and waits for every part to end.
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

    // Runs job(part) for every part in 0 .. size()-1, part 0 on the calling
    // thread, and returns once all have ended. The job must not throw.
    template <class Job>
    void run(Job& job) {
        runErased(&job, [](void* j, int part) { (*static_cast<Job*>(j))(part); });
    }

private:
    struct Start {
        Workers* team;
        int part;
    };
    static void* threadMain(void* start);
    void runErased(void* job, void (*call)(void*, int));
    void serve(int part);

    std::vector<pthread_t> threads_;
    std::vector<Start> starts_;
    // A new generation hands out a job; each thread counts itself off in
    // pending_ when its part is done. Both carry what was written before.
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<int> pending_{0};
    void* job_ = nullptr;
    void (*call_)(void*, int) = nullptr;
    bool stopping_ = false;
};
