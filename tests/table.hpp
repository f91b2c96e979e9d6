// The case tables of the programs, in the format described at the top of
// runcases.cpp, as runcases and the hostile-input test both read them.
#pragma once

#include <string>
#include <vector>

struct Case {
    std::string name;
    int tableLine = 0;
    std::string input;
    bool isError = false;
    std::string output;    // the expected standard output of a valid case
    int errorLine = 0;     // the line an error case must blame
    std::string fragment;  // text the error line must hold
};

// What one run of a program gave; two runs match when every field does.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or -1 when a signal ended the run
    int signal = 0;
    bool timedOut = false;

    bool operator==(const Outcome&) const = default;
};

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
// killed after 20 seconds.
Outcome run(const std::string& program, const std::vector<std::string>& args, const std::string& input);

// Every case of a table, in order; a malformed table ends the run with status 2.
std::vector<Case> readTable(const std::string& table);

// Bytes as a quoted string, with the escapes a table uses.
std::string show(const std::string& bytes);

// Takes a leading "--also PROGRAM" off the arguments: the second build of
// the program (one that parses ahead in tiny windows) whose bytes and
// status must be the program's. Empty when there is none.
std::string takeAlso(int& argc, char**& argv);
