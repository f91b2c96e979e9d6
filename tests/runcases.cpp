// Runs a program on the cases of its table and checks the exact bytes it
// writes, its standard error and its exit status.
//
//   runcases PROGRAM TABLE [CASE]
//
// A table is a text file of cases; the program's name is the table's file
// name without its extension. A case is:
//
//   == name of the case
//   input lines, each given to the program followed by a newline
//   .. "bytes given as they stand, with \n \t \r \\ \" \xHH escapes"
//   .. "bytes repeated" * 1000
//   -> "the exact standard output"          (exit status 0, no standard error)
//   -> error line 3 "text"                  (exit status 1, no standard output,
//                                            one line of standard error that
//                                            starts "PROGRAM: line 3: " and
//                                            holds the text, which may be left out)
//
// Between cases, blank lines and lines starting with # are ignored.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "table.hpp"

namespace {

// Empty when the run is what the case expects, else what went wrong.
std::string check(const std::string& programName, const Case& c, const Outcome& o) {
    if (o.stoodStill) return Watch::stillText();
    if (o.timedOut)
        return "took more than " + std::to_string(static_cast<int>(kCaseLimit)) +
               " s of processor time, and more than this build takes here for as many bytes of a valid network";
    if (o.signal != 0) return "ended by signal " + std::to_string(o.signal) + ", standard error " + show(o.err);
    std::string problems;
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) problems += "\n  " + what;
    };
    if (!c.isError) {
        expect(o.status == 0, "exit status " + std::to_string(o.status) + ", expected 0");
        expect(o.out == c.output, "standard output " + show(o.out) + ", expected " + show(c.output));
        expect(o.err.empty(), "standard error " + show(o.err) + ", expected nothing");
    } else {
        const std::string prefix = programName + ": line " + std::to_string(c.errorLine) + ": ";
        expect(o.status == 1, "exit status " + std::to_string(o.status) + ", expected 1");
        expect(o.out.empty(), "standard output " + show(o.out) + ", expected nothing");
        const bool oneLine = !o.err.empty() && o.err.find('\n') == o.err.size() - 1;
        expect(oneLine && o.err.rfind(prefix, 0) == 0 && o.err.find(c.fragment) != std::string::npos,
               "standard error " + show(o.err) + ", expected one line starting " + show(prefix) +
                   (c.fragment.empty() ? "" : " and holding " + show(c.fragment)));
    }
    return problems;
}

}  // namespace

// With --also, the second build must give each case's input the very bytes
// and status that the program gives.
int main(int argc, char** argv) {
    const std::string also = takeAlso(argc, argv);
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: runcases [--also PROGRAM] PROGRAM TABLE [CASE]\n";
        return 2;
    }
    const std::string program = argv[1];
    const std::string table = argv[2];
    std::string programName = table.substr(table.find_last_of('/') + 1);
    programName = programName.substr(0, programName.find('.'));

    const std::vector<Case> cases = readTable(table);
    int passed = 0;
    int failed = 0;
    bool found = false;
    for (const Case& c : cases) {
        if (argc == 4 && c.name != argv[3]) continue;
        found = true;
        const Outcome o = run(program, {}, c.input);
        std::string problems = check(programName, c, o);
        if (!also.empty()) {
            const Outcome other = run(also, {}, c.input);
            if (other != o)
                problems += "\n  " + also + " gave standard output " + show(other.out) + ", standard error " +
                            show(other.err) + ", status " + std::to_string(other.status) + "; " + program + " gave " +
                            show(o.out) + ", " + show(o.err) + ", status " + std::to_string(o.status);
        }
        if (problems.empty()) {
            ++passed;
        } else {
            ++failed;
            std::cout << table << ":" << c.tableLine << ": " << c.name << ":" << problems << "\n";
        }
    }
    if (!found) {
        std::cerr << "no case named \"" << (argc == 4 ? argv[3] : "") << "\" in " << table << "\n";
        return 2;
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
