// The case tables of the programs, in the format described at the top of
// runcases.cpp, as runcases and the hostile-input test both read them.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "networks.hpp"

struct Case {
    std::string name;
    int tableLine = 0;
    std::string input;
    bool isError = false;
    std::string output;    // the expected standard output of a valid case
    int errorLine = 0;     // the line an error case must blame
    std::string fragment;  // text the error line must hold
};

// What one run of a program gave; two runs match when every field but the
// processor time does.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or -1 when a signal ended the run
    int signal = 0;
    bool timedOut = false;    // ended by its limit: over its processor time, or standing still
    bool stoodStill = false;  // of those, one whose processor time stood still
    double seconds = 0;       // processor time, of all its threads

    bool operator==(const Outcome& o) const {
        return out == o.out && err == o.err && status == o.status && signal == o.signal && timedOut == o.timedOut &&
               stoodStill == o.stoodStill;
    }
};

// Bounds a run by the work it does, never by the clock, so that a busy or
// small machine, which stretches a run on the clock but hardly its
// processor time, fails none: a run ends when the processor time of all
// its threads passes its limit, or when it stands still, taking less than
// kStirring of it in kStill on the clock, which a program fed its input
// and drained of its output does only when it waits for what never comes.
// Call fine() often while the child runs.
class Watch {
public:
    static constexpr double kStill = 60;       // seconds on the clock
    static constexpr double kStirring = 0.01;  // seconds of processor time

    Watch(pid_t pid, double limit);
    // False once the run must end. fed says that the caller has just given
    // the run input or taken its output, which counts as its moving on.
    bool fine(bool fed = false);
    bool over() const { return over_; }
    bool stoodStill() const { return still_; }
    // What a run that stood still did, for a failure's message.
    static std::string stillText();

private:
    double processorTime();

    clockid_t clock_{};
    bool hasClock_ = false;
    double limit_;
    double seen_ = 0;       // processor time at the last look
    double stirredAt_ = 0;  // processor time when it last moved on
    std::chrono::steady_clock::time_point stirred_;
    std::chrono::steady_clock::time_point looked_;
    bool over_ = false;
    bool still_ = false;
};

// The processor time of a finished run, all its threads and both user and
// system time, from what wait4 gave.
double processorSeconds(const rusage& usage);

// What runs of one build of a program cost on this machine, in processor
// time, and the limits that follow: a run may take kSlack times what the
// build takes to read a valid network of as many bytes, plus kSlack times
// what it took for the network the input was derived from, and never less
// than kLeast. A slow build or a slow machine stretches the measure and
// the limit alike.
class Costs {
public:
    static constexpr double kSlack = 20;
    static constexpr double kLeast = 2;  // seconds: far above the noise of a short run

    // Measures a run that reads one node and one that reads a valid network
    // of some 400 KB in the format; runOnce runs the build on an input,
    // without a limit. Empty when both are answered, else what went wrong.
    std::string measure(const Format& format, const std::function<Outcome(const std::string&)>& runOnce);
    double limit(std::size_t bytes, double base = 0) const;

private:
    double start_ = 0;    // a run that reads next to nothing
    double perByte_ = 0;  // reading a valid network, for each of its bytes
};

// Networks of whole numbers, which every program reads.
inline constexpr Format kWholeNumbers{"", "iii", 'i'};

// How much processor time a run of runcases and of the route checks may take
// before it is measured against what the program takes for as many bytes.
inline constexpr double kCaseLimit = 20;

// A temporary file, removed when it goes out of scope.
struct TempFile {
    std::string path;
    int fd;
    TempFile();
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    std::string contents() const;
};

// One run of the program with these arguments and this standard input,
// ended when it stands still, or when its processor time passes kCaseLimit
// and what the program takes here to read as many bytes (its standard input
// and the files it is given) allows for.
Outcome run(const std::string& program, const std::vector<std::string>& args, const std::string& input);

// Every case of a table, in order; a malformed table ends the run with status 2.
std::vector<Case> readTable(const std::string& table);

// Bytes as a quoted string, with the escapes a table uses.
std::string show(const std::string& bytes);

// Takes a leading "--also PROGRAM" off the arguments: the second build of
// the program (one that parses ahead in tiny windows) whose bytes and
// status must be the program's. Empty when there is none.
std::string takeAlso(int& argc, char**& argv);
