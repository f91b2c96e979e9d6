// Feeds a program hostile input and checks that it keeps the contract of
// the suite on every one: either it answers (exit status 0, something on
// standard output, nothing on standard error) or it refuses (exit status 1,
// nothing on standard output, one line of standard error
// "PROGRAM: line L: expected ..., found ..." naming a line of the input).
// A signal, a sanitizer report (its own exit status), any other status, a
// run whose processor time passes many times what the same build takes here
// for the valid network it was derived from, or one that stands still, is a
// failure.
//
//   stress PROGRAM TABLE [EXAMPLE]
//
// The hostile inputs are derived from valid networks: the example, a few
// networks generated in the program's format and the valid cases of its
// table. They are cut short, have tokens replaced by what no field holds,
// node indexes and counts out of range, NUL bytes, megabyte tokens, their
// white space removed or changed, and random bytes flipped. Derivations
// that leave the network as it was (CR LF line ends, other white space,
// text after the target) must give the same answer. The example and the
// generated networks are cut at every token and flipped and changed in
// several places, the table's cases at a few; replacements are spread over
// all of them. Every choice is drawn with a fixed seed, so a run repeats
// exactly, and the counts are capped so that it stays short under the
// sanitizers.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "networks.hpp"
#include "table.hpp"

namespace {

constexpr std::size_t kKept = std::size_t{1} << 20;  // of each output stream
constexpr int kShownFailures = 20;
constexpr std::size_t kMegabyte = std::size_t{1} << 20;

bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

enum class Role { nodeCount, x, y, delay, linkCount, from, to, value, source, target, after };

struct Token {
    std::size_t begin;
    std::size_t end;
    Role role = Role::after;
    long item = 0;  // the node or link the token belongs to
};

struct Base {
    Base(std::string name, std::string input, bool sampled)
        : name(std::move(name)), input(std::move(input)), sampled(sampled) {}

    std::string name;
    std::string input;
    bool sampled;  // a table case, whose derivations are sampled
    std::vector<Token> tokens;
    long n = 0;  // the node count, as read
    long m = 0;  // the link count, as read
    bool answered = false;
    std::string answer;
    double cost[2] = {0, 0};  // the processor time of its run as it stands, by each build

    std::string text(const Token& t) const { return input.substr(t.begin, t.end - t.begin); }
    std::vector<const Token*> all(Role role) const {
        std::vector<const Token*> found;
        for (const Token& t : tokens)
            if (t.role == role) found.push_back(&t);
        return found;
    }
    std::string replaced(const Token& t, const std::string& with) const {
        return input.substr(0, t.begin) + with + input.substr(t.end);
    }
};

std::string describe(const Base& b, const Token& t) {
    const std::string item = std::to_string(t.item);
    std::string role;
    switch (t.role) {
        case Role::nodeCount: role = "the node count"; break;
        case Role::x: role = "x of node " + item; break;
        case Role::y: role = "y of node " + item; break;
        case Role::delay: role = "the delay of node " + item; break;
        case Role::linkCount: role = "the link count"; break;
        case Role::from: role = "the first node of link " + item; break;
        case Role::to: role = "the second node of link " + item; break;
        case Role::value: role = "the number of link " + item; break;
        case Role::source: role = "the source"; break;
        case Role::target: role = "the target"; break;
        case Role::after: role = "a token after the target"; break;
    }
    return role + " " + show(b.text(t));
}

long wholeNumber(const std::string& token) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(token.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > INT32_MAX || value < INT32_MIN) return 0;
    return static_cast<long>(value);
}

// Splits the input into tokens and names each by the field it is read into.
void annotate(Base& b) {
    for (std::size_t i = 0; i < b.input.size();) {
        if (isSpace(b.input[i])) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < b.input.size() && !isSpace(b.input[i])) ++i;
        b.tokens.push_back({begin, i});
    }
    std::size_t k = 0;
    auto field = [&](Role role, long item) {
        if (k == b.tokens.size()) return false;
        b.tokens[k].role = role;
        b.tokens[k++].item = item;
        return true;
    };
    if (!field(Role::nodeCount, 0)) return;
    b.n = wholeNumber(b.text(b.tokens[0]));
    for (long i = 0; i < b.n; ++i)
        if (!field(Role::x, i) || !field(Role::y, i) || !field(Role::delay, i)) return;
    if (!field(Role::linkCount, 0)) return;
    b.m = wholeNumber(b.text(b.tokens[k - 1]));
    for (long j = 0; j < b.m; ++j)
        if (!field(Role::from, j) || !field(Role::to, j) || !field(Role::value, j)) return;
    field(Role::source, 0);
    field(Role::target, 0);
}

struct Hostile {
    const Base* base;
    std::string how;
    std::string input;
    bool sameAnswer = false;  // the network is unchanged: it must answer as the base does
};

// Keeps count of the items, spread evenly from the first to the last.
template <class T>
std::vector<T> spread(const std::vector<T>& items, std::size_t count) {
    if (items.size() <= count) return items;
    std::vector<T> kept;
    for (std::size_t i = 0; i < count; ++i) kept.push_back(items[i * (items.size() - 1) / (count - 1)]);
    return kept;
}

class Deriver {
public:
    explicit Deriver(const std::vector<Base>& bases) : bases_(bases) {}
    std::vector<Hostile> all() {
        for (const Base& b : bases_) {
            cuts(b);
            nulBytes(b);
            flips(b);
            whiteSpace(b);
        }
        replacements();
        indexes();
        counts();
        megabytes();
        return std::move(out_);
    }

private:
    void add(const Base& b, std::string how, std::string input, bool same = false) {
        out_.push_back({&b, std::move(how), std::move(input), same});
    }

    // A base that has a token for the role, drawn at random so that the
    // derivations spread over all of them.
    const Base* nextWith(Role role) {
        const std::size_t start = static_cast<std::size_t>(draw_.below(static_cast<long>(bases_.size())));
        for (std::size_t k = 0; k < bases_.size(); ++k) {
            const Base& b = bases_[(start + k) % bases_.size()];
            if (!b.all(role).empty()) return &b;
        }
        return nullptr;
    }
    const Token& pick(const Base& b, Role role) {
        const std::vector<const Token*> tokens = b.all(role);
        return *tokens[static_cast<std::size_t>(draw_.below(static_cast<long>(tokens.size())))];
    }

    void cuts(const Base& b) {
        std::set<std::size_t> points;
        if (&b == &bases_.front()) points.insert(0);  // the empty input, once
        for (const Token& t : b.tokens) {
            points.insert(t.begin);
            if (t.end - t.begin >= 2) points.insert(t.begin + (t.end - t.begin) / 2);
            points.insert(t.end);
        }
        points.erase(b.input.size());
        std::vector<std::size_t> chosen(points.begin(), points.end());
        if (b.sampled) chosen = spread(chosen, 5);
        for (const std::size_t at : chosen)
            add(b, "cut to its first " + std::to_string(at) + " bytes", b.input.substr(0, at));
    }

    void nulBytes(const Base& b) {
        if (b.tokens.empty()) return;
        const int variants = b.sampled ? 1 : 4;
        for (int j = 0; j < variants; ++j) {
            const Token& t = b.tokens[(j * 5 + out_.size()) % b.tokens.size()];
            std::string s = b.input;
            std::string how;
            if (j % 3 == 0 && t.end < s.size()) {
                s[t.end] = '\0';
                how = "the white space after " + describe(b, t) + " replaced by a NUL byte";
            } else if (j % 3 == 1) {
                s.insert(t.begin + (t.end - t.begin) / 2, 1, '\0');
                how = "a NUL byte inserted in the middle of " + describe(b, t);
            } else {
                s.insert(t.begin, 1, '\0');
                how = "a NUL byte inserted before " + describe(b, t);
            }
            add(b, how, s);
        }
    }

    void flips(const Base& b) {
        if (b.input.empty()) return;
        Random rng{0x5eed + out_.size()};
        const int variants = b.sampled ? 2 : 4;
        for (int j = 0; j < variants; ++j) {
            std::string s = b.input;
            std::string how = "bytes flipped:";
            for (long k = 1 + rng.below(3); k > 0; --k) {
                const std::size_t at = static_cast<std::size_t>(rng.below(static_cast<long>(s.size())));
                s[at] = static_cast<char>(s[at] ^ rng.between(1, 255));
                how += " byte " + std::to_string(at) + " to " + show(s.substr(at, 1));
            }
            add(b, how, s);
        }
    }

    void whiteSpace(const Base& b) {
        std::string none;
        std::string crlf;
        for (const char c : b.input) {
            if (!isSpace(c)) none += c;
            crlf += c == '\n' ? "\r\n" : std::string(1, c);
        }
        add(b, "all white space removed", none);
        add(b, "lines ending in CR LF", crlf, true);
        if (b.sampled) return;
        add(b, "text after the target", b.input + "\nx -1e400 \x01\xff 99999999999\n", true);
        std::string other = b.input;
        const char kinds[] = " \t\v\f\r";
        std::size_t k = 0;
        for (char& c : other)
            if (isSpace(c) && c != '\n') c = kinds[k++ % 5];
        add(b, "spaces turned into tabs, vertical tabs, form feeds and CRs in turn", other, true);
    }

    // Every replacement in a field of every kind, each on a base drawn for
    // it; y and the second node of a link are left to the other derivations,
    // being read as x and the first node are.
    void replacements() {
        const char* values[] = {"abc",    "-",    "+",   ".",          "e5",          "1e",          "+-1",  "1-",
                                "1.5.3",  "2abc", ",",   "2147483648", "-2147483649", "99999999999", "1.5",  "1e400",
                                "-1e400", "1e39", "nan", "inf",        "-inf",        "-0",          "0x10", "0x1p-2",
                                "nan(1)", ""};
        for (const char* value : values) {
            for (const Role role : {Role::nodeCount, Role::x, Role::delay, Role::linkCount, Role::from, Role::value,
                                    Role::source, Role::target}) {
                const Base* b = nextWith(role);
                if (!b) continue;
                const Token& t = pick(*b, role);
                const std::string how = *value ? "replaced by " + show(value) : "left out";
                add(*b, describe(*b, t) + " " + how, b->replaced(t, value));
            }
        }
    }

    void indexes() {
        for (const Role role : {Role::from, Role::to, Role::source, Role::target}) {
            for (int k = 0; k < 2; ++k) {
                const Base* b = nextWith(role);
                if (!b) continue;
                const Token& t = pick(*b, role);
                for (const std::string& value : {std::string("-1"), std::to_string(b->n), std::to_string(b->n + 1),
                                                 std::string("2147483647"), std::string("-2147483648")})
                    add(*b, describe(*b, t) + " replaced by " + show(value), b->replaced(t, value));
            }
        }
    }

    // Counts out of range, and counts far larger than the input behind them.
    void counts() {
        for (int k = 0; k < 4; ++k) {
            const Base* b = nextWith(Role::nodeCount);
            if (!b) break;
            const Token& t = b->tokens.front();
            for (const std::string value : {"0", "-1", "-2147483648", "2147483647", "1000000000", "46341"})
                add(*b, "the node count replaced by " + show(value), b->replaced(t, value));
            add(*b, "the node count one more", b->replaced(t, std::to_string(b->n + 1)));
        }
        for (int k = 0; k < 4; ++k) {
            const Base* b = nextWith(Role::linkCount);
            if (!b) break;
            const Token& t = *b->all(Role::linkCount).front();
            for (const std::string value : {"2147483647", "1000000", "-1", "-2147483648", "0"})
                add(*b, "the link count replaced by " + show(value), b->replaced(t, value));
            add(*b, "the link count one more", b->replaced(t, std::to_string(b->m + 1)));
            add(*b, "the link count 1000 more", b->replaced(t, std::to_string(b->m + 1000)));
        }
        for (const Base& b : bases_) {
            const std::vector<const Token*> delays = b.all(Role::delay);
            if (b.sampled || delays.empty()) continue;
            add(b, "the node count 2147483647 and only the first node line",
                "2147483647" + b.input.substr(b.tokens.front().end, delays.front()->end - b.tokens.front().end) + "\n");
        }
        add(bases_.front(), "only the node count 2147483647", "2147483647\n");
        add(bases_.front(), "only the node count 2147483647, without a newline", "2147483647");
    }

    void megabytes() {
        const std::string digits(kMegabyte, '7');
        const std::string letters(kMegabyte, 'a');
        for (const Role role : {Role::nodeCount, Role::x, Role::delay, Role::linkCount, Role::value, Role::target}) {
            for (const std::string* filler : {&digits, &letters}) {
                const Base* b = nextWith(role);
                if (!b) continue;
                const Token& t = pick(*b, role);
                add(*b, describe(*b, t) + " replaced by a megabyte of " + show(filler->substr(0, 1)) + "s",
                    b->replaced(t, *filler));
            }
            // long but within what the reader holds, and the same number
            const Base* b = nextWith(role);
            if (!b) continue;
            const Token& t = pick(*b, role);
            const std::string text = b->text(t);
            const bool plain = text.find_first_not_of("0123456789.") == std::string::npos;
            add(*b, describe(*b, t) + " behind 200000 zeros", b->replaced(t, std::string(200000, '0') + text), plain);
        }
        for (const Base& b : bases_) {
            if (b.sampled || b.tokens.empty()) continue;
            std::string s = b.input;
            add(b, "a megabyte of spaces after the node count", s.insert(b.tokens.front().end, kMegabyte, ' '), true);
            add(b, "a megabyte of letters after the target", b.input + "\n" + letters + "\n", true);
        }
    }

    const std::vector<Base>& bases_;
    std::vector<Hostile> out_;
    Random draw_{0x0b5e55ed};
};

[[noreturn]] void die(const char* what) {
    std::perror(what);
    std::exit(2);
}

// Reads what the stream has; false once it is closed.
bool drain(int fd, std::string& kept) {
    char buffer[1 << 16];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) return errno == EINTR || errno == EAGAIN;
    kept.append(buffer, std::min(static_cast<std::size_t>(got), kKept - std::min(kKept, kept.size())));
    return got > 0;
}

// Runs the program with the input on a pipe, as a shell pipeline would feed
// it, or in a file, as a shell redirection would; with oneCpu, on the first
// CPU this process may use, which the program inherits. The run ends when
// its processor time passes limit seconds or it stands still.
Outcome runProgram(const std::string& program, const std::string& input, double limit, bool inFile = false,
                   bool oneCpu = false) {
    int in[2];
    int out[2];
    int err[2];
    if (inFile) {
        in[0] = ::memfd_create("input", MFD_CLOEXEC);
        in[1] = -1;
        if (in[0] < 0) die("memfd_create");
        for (std::size_t put = 0; put < input.size();) {
            const ssize_t n = ::write(in[0], input.data() + put, input.size() - put);
            if (n <= 0) die("write");
            put += static_cast<std::size_t>(n);
        }
        ::lseek(in[0], 0, SEEK_SET);
    } else if (::pipe2(in, O_CLOEXEC) != 0) {
        die("pipe");
    }
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) die("pipe");
    // posix_spawn rather than fork: copying the memory map of this process,
    // which holds every input, would make each run twice as slow.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    char* const args[] = {const_cast<char*>(program.c_str()), nullptr};
    cpu_set_t all;
    CPU_ZERO(&all);
    if (oneCpu && ::sched_getaffinity(0, sizeof all, &all) == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ::sched_setaffinity(0, sizeof one, &one);
    }
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, args, environ);
    if (oneCpu) ::sched_setaffinity(0, sizeof all, &all);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        errno = spawned;
        die(program.c_str());
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    Watch watch(pid, limit);
    bool ended = false;  // by the watch
    Outcome o;

    int toProgram = in[1];
    std::size_t written = 0;
    if (toProgram >= 0) ::fcntl(toProgram, F_SETFL, O_NONBLOCK);
    auto stopWriting = [&] {
        if (toProgram >= 0) ::close(toProgram);
        toProgram = -1;
    };
    if (input.empty() || inFile) stopWriting();
    bool outOpen = true;
    bool errOpen = true;
    bool fed = false;
    while (outOpen || errOpen) {
        pollfd fds[3];
        int count = 0;
        if (outOpen) fds[count++] = {out[0], POLLIN, 0};
        if (errOpen) fds[count++] = {err[0], POLLIN, 0};
        if (toProgram >= 0) fds[count++] = {toProgram, POLLOUT, 0};
        const int ready = ::poll(fds, count, 100);
        if (ready < 0 && errno != EINTR) die("poll");
        for (int i = 0; i < count && ready > 0; ++i) {
            if (fds[i].revents == 0) continue;
            fed = true;
            if (fds[i].fd == out[0]) outOpen = drain(out[0], o.out);
            if (fds[i].fd == err[0]) errOpen = drain(err[0], o.err);
            if (fds[i].fd == toProgram) {
                // a program that stops reading early closes the pipe: not an error
                const ssize_t put = ::write(toProgram, input.data() + written, input.size() - written);
                if (put > 0) written += static_cast<std::size_t>(put);
                if (written == input.size() || (put < 0 && errno != EAGAIN && errno != EINTR)) stopWriting();
            }
        }
        if (!watch.fine(fed)) {
            ended = true;
            break;
        }
        fed = false;
    }
    if (toProgram >= 0) stopWriting();
    ::close(out[0]);
    ::close(err[0]);

    // Both streams closed: the program is ending, or it closed them and runs on.
    int status = 0;
    rusage usage{};
    while (!ended) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0) die("wait4");
        ended = !watch.fine();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (ended) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &status, 0, &usage);
    }
    o.seconds = processorSeconds(usage);
    o.stoodStill = watch.stoodStill();
    o.timedOut = watch.over() || o.stoodStill || o.seconds > limit;
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    return o;
}

std::string inSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// One build of the program and what its runs cost on this machine: the
// program itself, fed on a pipe, or the second build, which reads every
// input from a file, every other one on a single CPU so that it parses
// ahead on one thread.
//
// A run is bounded by the work it does, never by the clock (see Watch and
// Costs): its processor time against what the same build takes, on this
// machine and in this test, for the valid network the input was derived
// from and for as many bytes of a valid network. A run over its limit is
// tried once more against the same measures taken again, for the machine
// may have grown busier since they were taken.
class Build {
public:
    Build(std::string path, int index, const Format& format) : path_(std::move(path)), index_(index), format_(format) {}

    // Empty when the runs that measure the build are answered, else what went wrong.
    std::string measure() {
        for (const bool oneCpu : {false, true}) {
            if (oneCpu && index_ == 0) break;
            const std::string problem =
                costs_.measure(format_, [&](const std::string& input) { return once(input, kUnlimited, oneCpu); });
            if (!problem.empty()) return path_ + " " + problem;
        }
        return "";
    }

    // A run of the input, derived from base, or the base itself as it
    // stands when base is null; limit and oneCpu say how it was run.
    Outcome run(const std::string& input, const Base* base, double& limit, bool& oneCpu) {
        oneCpu = index_ == 1 && runs_++ % 2 == 1;
        limit = costs_.limit(input.size(), base ? base->cost[index_] : 0);
        Outcome o = once(input, limit, oneCpu);
        if (o.timedOut && !o.stoodStill && measure().empty()) {
            const double cost = base ? once(base->input, kUnlimited, oneCpu).seconds : 0;
            const double again = costs_.limit(input.size(), std::max(cost, base ? base->cost[index_] : 0));
            if (again > limit) {
                limit = again;
                o = once(input, limit, oneCpu);
            }
        }
        return o;
    }

private:
    static constexpr double kUnlimited = std::numeric_limits<double>::infinity();

    Outcome once(const std::string& input, double limit, bool oneCpu) const {
        return runProgram(path_, input, limit, index_ == 1, oneCpu);
    }

    std::string path_;
    int index_;  // 0 for the program, 1 for the second build
    const Format& format_;
    Costs costs_;
    long runs_ = 0;
};

// Long bytes shown by their head and tail.
std::string brief(const std::string& bytes) {
    if (bytes.size() <= 240) return show(bytes);
    return show(bytes.substr(0, 160)) + " ... " + show(bytes.substr(bytes.size() - 60)) + " (" +
           std::to_string(bytes.size()) + " bytes)";
}

// Empty when the run keeps the contract, else what went wrong.
std::string check(const std::string& name, const std::string& input, const Outcome& o, const std::string* answer,
                  double limit) {
    if (o.stoodStill) return Watch::stillText();
    if (o.timedOut)
        return "took more than its limit of " + inSeconds(limit) + " of processor time (" +
               std::to_string(static_cast<int>(Costs::kSlack)) +
               " times what this build takes here for its valid network and for as many bytes of one, at least " +
               inSeconds(Costs::kLeast) + ")";
    if (o.signal != 0)
        return "ended by signal " + std::to_string(o.signal) + " (" + strsignal(o.signal) + "), standard error " +
               brief(o.err);
    if (answer) {
        if (o.status == 0 && o.out == *answer && o.err.empty()) return "";
        return "exit status " + std::to_string(o.status) + ", standard output " + brief(o.out) + ", standard error " +
               brief(o.err) + "; expected the answer " + show(*answer);
    }
    if (o.status == 0) {
        if (!o.out.empty() && o.err.empty()) return "";
        return "exit status 0 with standard output " + brief(o.out) + " and standard error " + brief(o.err) +
               "; expected an answer and nothing on standard error";
    }
    if (o.status != 1)
        return "exit status " + std::to_string(o.status) + " (86 and 87 are sanitizer reports), standard error " +
               brief(o.err);
    std::string problems;
    if (!o.out.empty()) problems += "standard output " + brief(o.out) + " on an error; ";
    // "PROGRAM: line L: expected ..., found ...\n" with L a line of the input
    const std::string prefix = name + ": line ";
    const std::size_t digitsEnd = o.err.find_first_not_of("0123456789", prefix.size());
    const long lines = 1 + std::count(input.begin(), input.end(), '\n');
    bool wellFormed = o.err.rfind(prefix, 0) == 0 && digitsEnd != prefix.size() && digitsEnd != std::string::npos &&
                      o.err.compare(digitsEnd, 11, ": expected ") == 0 &&
                      o.err.find(", found ", digitsEnd) != std::string::npos && o.err.find('\n') == o.err.size() - 1;
    if (wellFormed) {
        const long line = std::strtol(o.err.c_str() + prefix.size(), nullptr, 10);
        wellFormed = line >= 1 && line <= lines;
    }
    if (!wellFormed)
        problems += "standard error " + brief(o.err) + ", expected one line \"" + name +
                    ": line L: expected ..., found ...\" with L from 1 to " + std::to_string(lines) + "; ";
    if (!problems.empty()) problems.resize(problems.size() - 2);
    return problems;
}

}  // namespace

// With --also, the second build reads every input from a file, every other
// one on a single CPU, and must give the very bytes and status that the
// program gives.
int main(int argc, char** argv) {
    const std::string also = takeAlso(argc, argv);
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: stress [--also PROGRAM] PROGRAM TABLE [EXAMPLE]\n";
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);  // a program may stop reading before its input ends
    const std::string program = argv[1];
    const std::string table = argv[2];
    const std::string tableName = table.substr(table.find_last_of('/') + 1);
    const std::string name = tableName.substr(0, tableName.find('.'));
    const Format* format = formatOf(name);
    if (!format) {
        std::cerr << "stress: no input format is known for " << name << "\n";
        return 2;
    }

    std::vector<Base> bases;
    if (argc == 4) {
        std::ifstream file(argv[3], std::ios::binary);
        if (!file) die(argv[3]);
        const std::string path = argv[3];
        bases.emplace_back(path.substr(path.find_last_of('/') + 1),
                           std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), false);
    }
    const long sizes[][2] = {{1, 0}, {3, 3}, {4, 5}};
    for (std::uint64_t k = 0; k < 3; ++k) {
        bases.emplace_back("generated network " + std::to_string(k + 1),
                           generated(*format, sizes[k][0], sizes[k][1], 20240 + k), false);
    }
    for (const Case& c : readTable(table)) {
        if (!c.isError)
            bases.emplace_back(tableName + ":" + std::to_string(c.tableLine) + " (" + c.name + ")", c.input, true);
    }
    // STRESS_MAX_BYTES=B leaves out the networks longer than B bytes, for a
    // build (ThreadSanitizer's) that reads them too slowly for the test to
    // end in good time.
    if (const char* most = std::getenv("STRESS_MAX_BYTES")) {
        const std::size_t limit = std::strtoull(most, nullptr, 10);
        std::erase_if(bases, [&](const Base& b) { return b.input.size() > limit; });
    }

    int failures = 0;
    auto report = [&](const Base& b, const std::string& how, const std::string& input, const std::string& problem) {
        if (++failures > kShownFailures) return;
        std::cout << name << ": " << b.name << ", " << how << ":\n  input " << brief(input) << "\n  " << problem
                  << "\n";
    };
    std::vector<Build> builds{Build(program, 0, *format)};
    if (!also.empty()) builds.emplace_back(also, 1, *format);
    for (Build& build : builds) {
        const std::string problem = build.measure();
        if (!problem.empty()) {
            std::cout << name << ": " << problem << "\n";
            return 1;
        }
    }
    // The second build's run of the same input, or nothing when it matches.
    auto same = [&](const std::string& input, const Base* base, const Outcome& o, Base* measured) -> std::string {
        if (builds.size() == 1) return "";
        double limit = 0;
        bool oneCpu = false;
        const Outcome other = builds[1].run(input, base, limit, oneCpu);
        if (measured) measured->cost[1] = other.seconds;
        const std::string which = also + " from a file" + (oneCpu ? " on one CPU" : "");
        if (other.timedOut) return which + " " + check(name, input, other, nullptr, limit);
        if (other == o) return "";
        return which + " gave standard output " + brief(other.out) + ", standard error " + brief(other.err) +
               ", status " + std::to_string(other.status) + ", signal " + std::to_string(other.signal) +
               "; the program gave " + brief(o.out) + ", " + brief(o.err) + ", status " + std::to_string(o.status);
    };
    for (Base& b : bases) {
        annotate(b);
        double limit = 0;
        bool oneCpu = false;
        const Outcome o = builds[0].run(b.input, nullptr, limit, oneCpu);
        b.cost[0] = o.seconds;
        std::string problem = check(name, b.input, o, nullptr, limit);
        if (problem.empty()) problem = same(b.input, nullptr, o, &b);
        b.answered = problem.empty() && o.status == 0;
        b.answer = o.out;
        if (problem.empty() && !b.answered)
            problem = "refused, standard error " + brief(o.err) + "; expected an answer";
        if (!problem.empty()) report(b, "as it stands", b.input, problem);
    }
    const std::vector<Hostile> hostile = Deriver(bases).all();
    // STRESS_DUMP=DIR keeps every input in DIR, for comparing two builds on them.
    if (const char* dump = std::getenv("STRESS_DUMP")) {
        long k = 0;
        auto keep = [&](const std::string& input) {
            std::ofstream(std::string(dump) + "/" + name + "-" + std::to_string(k++) + ".in", std::ios::binary)
                << input;
        };
        for (const Base& b : bases) keep(b.input);
        for (const Hostile& h : hostile) keep(h.input);
    }
    for (const Hostile& h : hostile) {
        const std::string* answer = h.sameAnswer && h.base->answered ? &h.base->answer : nullptr;
        double limit = 0;
        bool oneCpu = false;
        const Outcome o = builds[0].run(h.input, h.base, limit, oneCpu);
        std::string problem = check(name, h.input, o, answer, limit);
        if (problem.empty()) problem = same(h.input, h.base, o, nullptr);
        if (!problem.empty()) report(*h.base, h.how, h.input, problem);
    }
    if (failures > kShownFailures) std::cout << "(" << failures - kShownFailures << " more failures not shown)\n";
    std::cout << name << ": " << hostile.size() << " hostile inputs from " << bases.size() << " valid networks, "
              << failures << " failures\n";
    return failures == 0 ? 0 : 1;
}
