/*
 * Reads tables of test cases, runs a program on an input under a processor-time limit, and renders
 * bytes for failure messages. readTable turns table text into cases through unescape, and show
 * goes back from bytes to quoted text. For a run, runWithin forks the program with its standard
 * streams on TempFiles, while a Watch polls the child's processor clock and decides when to kill
 * it. run calls runWithin under a fixed limit first, and only when that is exceeded lets Costs
 * measure the build and allow a longer second attempt.
 */
#include "table.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

namespace {

[[noreturn]] void tableError(const std::string& table, int line, const std::string& what) {
    std::cerr << table << ":" << line << ": " << what << "\n";
    std::exit(2);
}

// Parses a quoted, escaped string; text is what follows the marker.
std::string unescape(const std::string& table, int line, const std::string& text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        tableError(table, line, "expected a quoted string");
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // The loop stops before the closing quote, so an escape that would use that quote as its
        // character is caught here: in "ab\" the backslash is the last character inside the
        // quotes.
        if (++i + 1 >= text.size()) tableError(table, line, "a string ends in a lone backslash");
        switch (text[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'x': {
                const std::string digits = text.substr(i + 1, 2);
                // Both digits must lie before the closing quote. In "\x41" i is 2 and the size 6,
                // so 5 < 6 passes; in "\x4" the size is 5 and the check fails.
                if (i + 3 >= text.size() || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    tableError(table, line, "\\x needs two hex digits");
                out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 16));
                i += 2;
                break;
            }
            default: tableError(table, line, std::string("unknown escape \\") + text[i]);
        }
    }
    return out;
}

}  // namespace

// A small state machine: "== NAME" opens a case, input lines follow, and a "-> " line closes it.
// Between cases only empty lines and # lines may stand, but inside a case those are input like any
// other. Input that itself starts with one of the markers has to be written as a quoted ".. "
// line.
std::vector<Case> readTable(const std::string& table) {
    std::ifstream file(table, std::ios::binary);
    if (!file) tableError(table, 0, "cannot open the table");
    std::vector<Case> cases;
    std::set<std::string> names;
    bool inCase = false;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.rfind("== ", 0) == 0) {
            if (inCase) tableError(table, line, "case \"" + cases.back().name + "\" has no -> line");
            Case c;
            c.name = text.substr(3);
            c.tableLine = line;
            if (c.name.empty() || c.name.find_first_of(";[]\\\"$") != std::string::npos)
                tableError(table, line, "a case name must be non-empty and free of ; [ ] \\ \" $");
            if (!names.insert(c.name).second) tableError(table, line, "two cases are named \"" + c.name + "\"");
            cases.push_back(c);
            inCase = true;
        } else if (!inCase) {
            if (!text.empty() && text[0] != '#') tableError(table, line, "text outside a case");
        } else if (text.rfind(".. ", 0) == 0) {
            // a count after the string repeats it, for inputs too large to write out
            std::string literal = text.substr(3);
            long repeat = 1;
            // For "ab" * 3 the match starts at the closing quote, index 3, so the count is read
            // from index 7 and the resize to 4 leaves "ab" with its quotes for unescape. The input
            // gains ababab.
            const std::size_t star = literal.rfind("\" * ");
            if (star != std::string::npos) {
                repeat = std::strtol(literal.c_str() + star + 4, nullptr, 10);
                if (repeat < 1) tableError(table, line, "expected a repeat count of at least 1");
                literal.resize(star + 1);
            }
            const std::string bytes = unescape(table, line, literal);
            for (long i = 0; i < repeat; ++i) cases.back().input += bytes;
        } else if (text.rfind("-> error line ", 0) == 0) {
            // Tested ahead of the plain "-> " branch, whose prefix these lines share. The fragment
            // is optional; left out, it stays empty.
            Case& c = cases.back();
            c.isError = true;
            std::istringstream rest(text.substr(14));
            if (!(rest >> c.errorLine)) tableError(table, line, "expected -> error line N");
            std::string fragment;
            std::getline(rest >> std::ws, fragment);
            if (!fragment.empty()) c.fragment = unescape(table, line, fragment);
            inCase = false;
        } else if (text.rfind("-> ", 0) == 0) {
            cases.back().output = unescape(table, line, text.substr(3));
            inCase = false;
        } else {
            // getline dropped the newline, so it is put back. A ".. " line adds none, which lets a
            // case hold input with no final newline.
            cases.back().input += text + "\n";
        }
    }
    if (inCase) tableError(table, 0, "case \"" + cases.back().name + "\" has no -> line");
    return cases;
}

std::string show(const std::string& bytes) {
    std::string out = "\"";
    for (const char ch : bytes) {
        // Unsigned, so that bytes from 0x80 up compare as 128 to 255 and print as two hex digits.
        // As a negative char they would pass for control characters and widen to more digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            (out += '\\') += ch;
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string takeAlso(int& argc, char**& argv) {
    if (argc < 3 || std::string(argv[1]) != "--also") return "";
    const std::string also = argv[2];
    // Dropping two entries leaves the next argument at argv[1], where it would be without the
    // option. argv[0] then holds the PROGRAM text, not the name of the test.
    argc -= 2;
    argv += 2;
    return also;
}

TempFile::TempFile() {
    const char* dir = std::getenv("TMPDIR");
    path = std::string(dir && *dir ? dir : "/tmp") + "/route-test.XXXXXX";
    // mkstemp replaces the X's in place, so path names the real file afterwards, as contents and
    // the destructor need.
    fd = ::mkstemp(path.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::exit(2);
    }
}

TempFile::~TempFile() {
    ::close(fd);
    ::unlink(path.c_str());
}

std::string TempFile::contents() const {
    // Opens the file anew by path and so reads from the start, wherever the child left the offset
    // of fd.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Watch::Watch(pid_t pid, double limit) : limit_(limit) {
    hasClock_ = ::clock_getcpuclockid(pid, &clock_) == 0;
    stirred_ = looked_ = std::chrono::steady_clock::now();
}

// When the clock can't be read, the last value seen is returned, so the time never appears to fall
// back.
double Watch::processorTime() {
    timespec t{};
    // a child that has ended keeps its clock until it is reaped
    if (hasClock_ && ::clock_gettime(clock_, &t) == 0)
        seen_ = static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    return seen_;
}

bool Watch::fine(bool fed) {
    using namespace std::chrono;
    // A look long after the last one finds this process itself held up
    // (stopped, or starved on a loaded machine), the run with it: the time
    // between tells nothing of the run.
    constexpr auto kUnwatched = seconds(5);
    const auto now = steady_clock::now();
    const double used = processorTime();
    if (used > limit_) over_ = true;
    // stirredAt_ moves only on a reset, so small gains add up: at 4 ms a look, the third look
    // reaches 12 ms, passes kStirring and restarts the wait. looked_ must be updated after this
    // test, or the gap would always be zero.
    if (fed || used - stirredAt_ >= kStirring || now - looked_ > kUnwatched) {
        stirred_ = now;
        stirredAt_ = used;
    }
    looked_ = now;
    // over_ and still_ are never cleared, so once fine has returned false it keeps doing so.
    if (now - stirred_ > duration<double>(kStill)) still_ = true;
    return !over_ && !still_;
}

double processorSeconds(const rusage& usage) {
    auto of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

std::string Costs::measure(const Format& format, const std::function<Outcome(const std::string&)>& runOnce) {
    const std::string small = generated(format, 1, 0, 1);
    const std::string large = generated(format, 1000, 35000, 2);
    const Outcome a = runOnce(small);
    const Outcome b = runOnce(large);
    for (const Outcome* o : {&a, &b}) {
        if (o->status != 0)
            return "refused a valid network generated to measure its runs: standard error " +
                   show(o->err.substr(0, 200)) + ", status " + std::to_string(o->status) + ", signal " +
                   std::to_string(o->signal);
    }
    // The maxima keep the costliest figures over repeated calls. Subtracting the small run takes
    // out start-up: 0.01 s and 0.41 s for 400,000 bytes give 0.000001 s a byte. Noise that makes
    // the large run the quicker one counts as zero.
    start_ = std::max(start_, a.seconds);
    perByte_ = std::max(perByte_, std::max(0.0, b.seconds - a.seconds) / static_cast<double>(large.size()));
    return "";
}

std::string Watch::stillText() {
    return "stood still, its processor time moving on by less than " +
           std::to_string(static_cast<int>(kStirring * 1000)) + " ms in " + std::to_string(static_cast<int>(kStill)) +
           " s, and was killed";
}

double Costs::limit(std::size_t bytes, double base) const {
    // With a start of 0.01 s and 0.000001 s a byte, 10,000,000 bytes allow 20 * 10.01 = 200.2 s,
    // while 100 bytes come to about 0.2 s and are raised to kLeast.
    return std::max(kLeast, kSlack * (base + start_ + perByte_ * static_cast<double>(bytes)));
}

namespace {

Outcome runWithin(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                  double limit) {
    // Files instead of pipes let the child read and write without the parent feeding or draining
    // it. The child shares the offset of in.fd, so it must be rewound after the write or the child
    // would read end of file at once.
    TempFile in, out, err;
    if (::write(in.fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
        std::perror("write");
        std::exit(2);
    }
    ::lseek(in.fd, 0, SEEK_SET);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in.fd, 0);
        ::dup2(out.fd, 1);
        ::dup2(err.fd, 2);
        ::execv(program.c_str(), argv.data());
        // Reached only if execv fails. _Exit runs no destructors or exit handlers, which in this
        // copy of the process could remove the parent's temporary files or flush its buffers
        // twice.
        std::_Exit(127);
    }
    Outcome o;
    int status = 0;
    rusage usage{};
    Watch watch(pid, limit);
    // wait4 gives 0 while the child runs. Once it has ended, the same call reaps it and fills in
    // usage; after a kill, the blocking wait4 does so.
    while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (!watch.fine()) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    o.seconds = processorSeconds(usage);
    // The final usage is checked too, since a child can pass the limit and end between two looks.
    o.timedOut = watch.over() || watch.stoodStill() || o.seconds > limit;
    o.stoodStill = watch.stoodStill();
    if (WIFEXITED(status)) o.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    o.out = out.contents();
    o.err = err.contents();
    return o;
}

}  // namespace

Outcome run(const std::string& program, const std::vector<std::string>& args, const std::string& input) {
    Outcome o = runWithin(program, args, input, kCaseLimit);
    // A run that stood still gains nothing from a higher limit, so only one that used up its
    // processor time goes on.
    if (!o.timedOut || o.stoodStill) return o;
    // Over the first limit: a slow build (ThreadSanitizer's) or machine may
    // need longer, as much longer as it takes to read as many bytes.
    std::size_t bytes = input.size();
    for (const std::string& a : args) {
        struct stat file {};
        if (::stat(a.c_str(), &file) == 0 && S_ISREG(file.st_mode)) bytes += static_cast<std::size_t>(file.st_size);
    }
    Costs costs;
    const auto unlimited = [&](const std::string& in) {
        return runWithin(program, {}, in, std::numeric_limits<double>::infinity());
    };
    // If the build can't even read the generated networks, there is no measure to go by and the
    // first outcome stands.
    if (!costs.measure(kWholeNumbers, unlimited).empty()) return o;
    const double limit = costs.limit(bytes);
    // The second attempt starts afresh with the same input, and only when the measured limit
    // exceeds the one already tried.
    return limit > kCaseLimit ? runWithin(program, args, input, limit) : o;
}
