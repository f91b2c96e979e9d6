// A program under memory limits: the limit of a control group, which the
// test build of the program reads from a directory that ROUTE_TEST_CGROUP
// names, and the address-space limit of `ulimit -v`.
//
//   memory NAME PROGRAM
//
// PROGRAM is the program NAME built with that hook. Each network, from a
// few nodes to a few megabytes and one held in a table, is run without a
// limit, for its answer and its peak resident memory P, and then under
// limits from below P to well above it, in both kinds of control group. A
// run must give the answer, the same bytes and status 0, or refuse: nothing
// on standard output, one error line that names the program, a line and
// memory, status 1. Its peak resident memory must stay within the limit
// (a run refused at once holds what every run holds before it reads, which
// a limit below that could not give anyway). Well above P it must answer.
// A node count of 2147483647 followed by node lines without end is refused
// within a limit of 64 MiB; and under small address-space limits every run
// answers or refuses, never aborts or dies of a signal.
//
// Nothing is timed: each run is bounded by its processor time alone.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "networks.hpp"

namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;

// What one run gave.
struct Run {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, -1 when a signal ended the run
    int signal = 0;
    std::uint64_t peak = 0;  // peak resident memory, in bytes
};

// The limits of a run: a control group's limit in the unified hierarchy
// (memory.max) or in the older one (memory.limit_in_bytes), set on a group
// above the process's own, which sets none; and an address-space limit.
// 0 sets none.
struct Limits {
    std::uint64_t group = 0;
    bool unified = true;
    std::uint64_t addressSpace = 0;
};

std::string readFile(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char block[65536];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (fd >= 0 && done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    if (fd < 0 || done != text.size()) {
        std::fprintf(stderr, "memory: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        std::exit(2);
    }
    ::close(fd);
}

// The control groups of a run as the hook reads them: DIR/proc-self-cgroup
// for /proc/self/cgroup, and DIR for /sys/fs/cgroup.
void writeGroups(const std::string& dir, const Limits& limits) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (limits.group == 0) return;
    const std::string limit = std::to_string(limits.group);
    if (limits.unified) {
        writeFile(dir + "/proc-self-cgroup", "0::/job.slice/run.scope\n");
        writeFile(dir + "/job.slice/memory.max", limit + "\n");
        writeFile(dir + "/job.slice/run.scope/memory.max", "max\n");
    } else {
        writeFile(dir + "/proc-self-cgroup", "12:pids:/job/run\n4:memory:/job/run\n1:cpu,cpuacct:/job/run\n");
        writeFile(dir + "/memory/memory.limit_in_bytes", "9223372036854771712\n");
        writeFile(dir + "/memory/job/memory.limit_in_bytes", limit + "\n");
        writeFile(dir + "/memory/job/run/memory.limit_in_bytes", "9223372036854771712\n");
    }
}

class Scratch {
public:
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/route-memory-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("memory: mkdtemp");
            std::exit(2);
        }
        dir_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

// Runs the program on the file, or on a pipe that writer fills from another
// process when file is empty. The program is started by fork and exec from
// this small process, so that its peak resident memory is its own: the
// kernel counts in it what the forked copy held before the exec, and a
// vfork would count this process's own peak.
template <class Writer>
Run runProgram(const Scratch& scratch, const std::string& program, const std::vector<std::string>& args,
               const std::string& file, const Limits& limits, Writer writer) {
    const std::string groups = scratch.path("groups");
    writeGroups(groups, limits);
    const std::string outPath = scratch.path("out");
    const std::string errPath = scratch.path("err");
    int pipeFds[2] = {-1, -1};
    if (file.empty() && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("memory: pipe");
        std::exit(2);
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("memory: fork");
        std::exit(2);
    }
    if (pid == 0) {
        const int in = file.empty() ? pipeFds[0] : ::open(file.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) _exit(125);
        // a run that never ends is ended by its processor time, whatever
        // the machine's load
        const rlimit cpu{60, 60};
        ::setrlimit(RLIMIT_CPU, &cpu);
        if (limits.addressSpace != 0) {
            const rlimit as{limits.addressSpace, limits.addressSpace};
            ::setrlimit(RLIMIT_AS, &as);
        }
        ::setenv("ROUTE_TEST_CGROUP", groups.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        _exit(126);
    }
    pid_t writing = -1;
    if (file.empty()) {
        ::close(pipeFds[0]);
        writing = ::fork();
        if (writing == 0) {
            ::signal(SIGPIPE, SIG_IGN);
            writer(pipeFds[1]);
            _exit(0);
        }
        ::close(pipeFds[1]);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (writing > 0) {
        int ignored = 0;
        while (::waitpid(writing, &ignored, 0) < 0 && errno == EINTR) {
        }
    }
    Run run;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.peak = static_cast<std::uint64_t>(usage.ru_maxrss) * kKiB;
    return run;
}

Run runOnFile(const Scratch& scratch, const std::string& program, const std::vector<std::string>& args,
              const std::string& file, const Limits& limits) {
    return runProgram(scratch, program, args, file, limits, [](int) {});
}

std::string mib(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MiB", static_cast<double>(bytes) / kMiB);
    return text;
}

std::string shown(const Run& run) {
    std::string text =
        run.signal != 0 ? "signal " + std::to_string(run.signal) : "status " + std::to_string(run.status);
    text += ", peak " + mib(run.peak);
    text += ", stdout \"" + run.out.substr(0, 200) + "\"";
    text += ", stderr \"" + run.err.substr(0, 300) + "\"";
    return text;
}

struct Checker {
    std::string name;
    int failures = 0;
    long runs = 0;

    void fail(const std::string& what, const Run& run) {
        std::printf("%s: %s: %s\n", name.c_str(), what.c_str(), shown(run).c_str());
        ++failures;
    }

    // One line: "<name>: line <L>: expected ..." that speaks of memory.
    bool isRefusal(const Run& run) const {
        static const std::regex line("^[a-z0-9]+: line [0-9]+: expected [^\n]*memory[^\n]*\n$");
        return run.status == 1 && run.signal == 0 && run.out.empty() && std::regex_match(run.err, line) &&
               run.err.rfind(name + ": ", 0) == 0;
    }
    bool isAnswer(const Run& run, const Run& unlimited) const {
        return run.status == 0 && run.signal == 0 && run.out == unlimited.out && run.err.empty();
    }
};

// A network of the program's format, written by a process of its own, so
// that this one never holds it.
void writeNetwork(const std::string& path, const Format& format, long n, long m, std::uint64_t seed) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        writeFile(path, generated(format, n, m, seed));
        _exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(2);
}

struct Network {
    const char* what;
    long n;
    long m;
};

// From a few nodes to a file that the reader parses ahead on the CPUs it may
// use, one whose tables of nodes outweigh its links, and one dense enough to
// be held in an n x n table.
constexpr Network kNetworks[] = {
    {"a network of 5 nodes", 5, 8},
    {"a network of 300 nodes and 3000 links", 300, 3000},
    {"a network of 20000 nodes and 100000 links", 20000, 100000},
    {"a network of 200000 nodes and 200000 links", 200000, 200000},
    {"a network of 700 nodes and 200000 links, held in a table", 700, 200000},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: memory NAME PROGRAM\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::string program = argv[2];
    const Format* format = formatOf(name);
    if (format == nullptr) {
        std::fprintf(stderr, "memory: no program %s\n", name.c_str());
        return 2;
    }
    Scratch scratch;
    Checker check{name};

    // What every run holds before its first table, and to refuse it: a run
    // under a limit of one byte.
    const std::string tiny = scratch.path("tiny.txt");
    writeNetwork(tiny, *format, 5, 8, 1);
    std::uint64_t floor = 0;
    for (const bool unified : {true, false, true, false, true}) {
        const Run run = runOnFile(scratch, program, {}, tiny, Limits{1, unified});
        ++check.runs;
        if (!check.isRefusal(run)) check.fail("a network of 5 nodes under a limit of one byte is not refused", run);
        floor = std::max(floor, run.peak);
    }
    // the pages that one run refused at once may touch beyond another: the
    // libraries land at other addresses each time
    const std::uint64_t floorSlack = 256 * kKiB;

    int index = 0;
    for (const Network& network : kNetworks) {
        // route04 joins every pair of nodes, so its search takes n * n steps
        if (name == "route04" && network.n > 20000) continue;
        const std::string input = scratch.path("network.txt");
        writeNetwork(input, *format, network.n, network.m, 20260101 + index);
        // half of them keep the route too
        const std::vector<std::string> args =
            index % 2 == 1 ? std::vector<std::string>{"--route"} : std::vector<std::string>{};
        ++index;
        const Run unlimited = runOnFile(scratch, program, args, input, {});
        if (unlimited.status != 0 || !unlimited.err.empty()) {
            check.fail(std::string(network.what) + " without a limit", unlimited);
            continue;
        }
        const std::uint64_t peak = unlimited.peak;
        const std::uint64_t need = peak > floor ? peak - floor : 0;
        std::vector<std::uint64_t> limits;
        for (const double factor : {0.0, 0.5, 0.9, 1.0, 1.1, 2.0})
            limits.push_back(floor + static_cast<std::uint64_t>(factor * static_cast<double>(need)));
        for (const std::uint64_t more : {1 * kMiB, 4 * kMiB, 8 * kMiB}) limits.push_back(peak + more);
        // well above its need, a run must answer: the margin that the
        // account keeps, and the memory it counts but never touches (blocks
        // reserved for lines to come, the reader's arrays)
        const std::uint64_t ample = std::max(2 * peak, peak + 8 * kMiB);
        limits.push_back(ample);
        bool unified = true;
        std::uint64_t refusedUpTo = 0;
        std::uint64_t answeredFrom = UINT64_MAX;
        for (const std::uint64_t limit : limits) {
            const Run run = runOnFile(scratch, program, args, input, Limits{limit, unified});
            ++check.runs;
            const std::string where = std::string(network.what) + " (" + mib(peak) + " unlimited) under a " +
                                      (unified ? "memory.max" : "memory.limit_in_bytes") + " of " + mib(limit);
            unified = !unified;
            if (!check.isAnswer(run, unlimited) && !check.isRefusal(run))
                check.fail(where + " neither answers nor refuses", run);
            if (run.peak > std::max(limit, floor + floorSlack)) check.fail(where + " goes past the limit", run);
            if (limit >= ample && !check.isAnswer(run, unlimited)) check.fail(where + " does not answer", run);
            if (check.isAnswer(run, unlimited)) answeredFrom = std::min(answeredFrom, limit);
            if (check.isRefusal(run)) refusedUpTo = std::max(refusedUpTo, limit);
        }
        std::printf(
            "%s: %s: a peak of %s without a limit (%s for a run refused at once); refused at limits up to "
            "%s, answered at %s and above\n",
            name.c_str(), network.what, mib(peak).c_str(), mib(floor).c_str(), mib(refusedUpTo).c_str(),
            mib(answeredFrom).c_str());
    }

    // A node count far beyond the lines that follow: the node tables grow
    // with the lines, and are refused within the limit.
    {
        const std::uint64_t limit = 64 * kMiB;
        const auto endless = [](int fd) {
            std::string block = "2147483647\n";
            for (long k = 0; k < 2000; ++k) block += "1 2 3\n";
            // at most 20 million lines, far more than 64 MiB of tables hold
            for (long k = 0; k < 10000; ++k) {
                if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) break;
                if (k == 0) block.erase(0, std::strlen("2147483647\n"));
            }
            ::close(fd);
        };
        for (const bool unified : {true, false}) {
            // an address-space limit as well, far above, only so that a run
            // that is not refused cannot take the machine's memory
            const Run run = runProgram(scratch, program, {}, "", Limits{limit, unified, 16 * limit}, endless);
            ++check.runs;
            const std::string where = std::string("a node count of 2147483647 and node lines without end under a ") +
                                      (unified ? "memory.max" : "memory.limit_in_bytes") + " of " + mib(limit);
            if (!check.isRefusal(run)) check.fail(where + " is not refused", run);
            if (run.peak > limit) check.fail(where + " goes past the limit", run);
        }
    }

    // ulimit -v: a run that cannot even be loaded is the loader's to report;
    // every other run answers or refuses.
    {
        const std::string small = scratch.path("small.txt");
        writeNetwork(small, *format, 300, 3000, 7);
        const std::string ahead = scratch.path("ahead.txt");
        writeNetwork(ahead, *format, 20000, 100000, 8);
        for (const std::string& input : {small, ahead}) {
            const Run unlimited = runOnFile(scratch, program, {}, input, {});
            std::string seen;
            for (std::uint64_t limit = 3 * kMiB; limit <= 40 * kMiB; limit += kMiB) {
                Limits limits;
                limits.addressSpace = limit;
                const Run run = runOnFile(scratch, program, {}, input, limits);
                ++check.runs;
                const std::string where =
                    (input == small ? std::string("a small network") : std::string("a network parsed ahead")) +
                    " under ulimit -v " + std::to_string(limit / kKiB);
                const bool notLoaded = run.status == 127 && run.out.empty() &&
                                       run.err.find("error while loading shared libraries") != std::string::npos;
                if (!notLoaded && !check.isAnswer(run, unlimited) && !check.isRefusal(run))
                    check.fail(where + " neither answers nor refuses", run);
                seen += notLoaded ? '-' : check.isAnswer(run, unlimited) ? 'a' : check.isRefusal(run) ? 'r' : '?';
            }
            std::printf("%s: %s under ulimit -v of 3 to 40 MiB (- not loaded, r refused, a answered): %s\n",
                        name.c_str(), input == small ? "a small network" : "a network parsed ahead", seen.c_str());
        }
    }

    if (check.failures == 0)
        std::printf("%s: %ld runs under memory limits, each answered or refused within its limit\n", name.c_str(),
                    check.runs);
    return check.failures == 0 ? 0 : 1;
}
