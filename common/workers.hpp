// A team of threads beside the caller's that take parts of the jobs handed
// to it, each part claimed by the first thread free to take it, the
// caller's included. A thread that the system deschedules then holds up only
// the part it has claimed, never a share of the job set out for it; one with
// nothing to claim sleeps.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A job cut into parts, any of which any thread of a team may run, each part
// once. The task is handed out again for each new job: a part claimed is a
// part of the job handed out last, as the job's serial number, kept in one
// word with the count of parts and the next part to claim, makes sure.
class Task {
public:
    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Claims the next part that no thread has started: its number, or -1
    // when every part is taken.
    int claimNext();
    // Claims part when it is the next one that no thread has started.
    bool claim(int part);
    // Runs a part claimed and marks it done.
    void runClaimed(int part);
    // Whether the part has ended; waiting for it sleeps.
    bool done(int part) const { return done_[part].load(std::memory_order_acquire) == serial_; }
    void waitFor(int part) const;
    // Claims and runs every part left, then waits for the ones that other
    // threads hold, so that no thread touches the job once it returns.
    void finish();
    // Claims every part left without running it, and waits for the ones
    // that other threads hold: the job is given up.
    void cancel();

protected:
    ~Task() = default;
    virtual void runPart(int part) = 0;

private:
    friend class Workers;
    static constexpr int kMostParts = 0xffff;
    // Only once the job before has ended; no job has more parts than the
    // first. Throws std::bad_alloc.
    void prepare(int parts, std::uint32_t serial);

    // serial << 32 | parts << 16 | the next part
    std::atomic<std::uint64_t> claims_{0};
    std::uint32_t serial_ = 0;
    int parts_ = 0;
    // each part's last job to end, by its serial number
    std::unique_ptr<std::atomic<std::uint32_t>[]> done_;
    int capacity_ = 0;
    mutable std::atomic<int> sleepers_{0};  // the threads waiting for a part
};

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

    // The CPUs that the process may use and that other work leaves idle, by
    // the system's count of runnable threads less the team's own; a
    // snapshot of a count that changes all the time.
    int idleCpus() const;

    // Hands out a new job of parts parts on the task, once every part of
    // its job before has ended, and returns at once: the caller claims
    // parts too, or waits for them. A task is the team's from its first job
    // on, so it must outlive the team; it holds at most kTasks of them.
    // Throws std::bad_alloc.
    void post(Task& task, int parts);

    // Runs job(part) for every part in 0 .. size()-1, claimed by the team's
    // threads and the caller's, and returns once all have ended; its parts
    // come before those of any task, as the caller waits for them. The job
    // must not throw.
    template <class Job>
    void run(Job& job) {
        jobs_.job = &job;
        jobs_.call = [](void* j, int part) { (*static_cast<Job*>(j))(part); };
        hand(jobs_, size());
        jobs_.finish();
    }

    static constexpr int kTasks = 4;

private:
    struct Jobs final : Task {
        void* job = nullptr;
        void (*call)(void*, int) = nullptr;
        void runPart(int part) override { call(job, part); }
    };
    void hand(Task& task, int parts);
    static void* threadMain(void* team);
    void serve();
    bool claimAny();

    std::vector<pthread_t> threads_;
    Jobs jobs_;
    // The tasks the team has taken; a new job goes to the threads with a
    // new count in posted_, so that a thread that found nothing to claim
    // sleeps only while nothing new comes.
    std::atomic<Task*> tasks_[kTasks] = {};
    int taskCount_ = 0;
    std::uint32_t serial_ = 0;
    std::atomic<std::uint32_t> posted_{0};
    // whether the thread woken for the job handed out last is to wake the rest
    std::atomic<bool> othersToWake_{false};
    std::atomic<bool> stopping_{false};
};
