#include "commandline.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Option { route, help, version };

struct LongOption {
    const char* name;
    Option option;
};

constexpr LongOption kOptions[] = {
    {"route", Option::route},
    {"help", Option::help},
    {"version", Option::version},
};

[[noreturn]] void usageError(const char* program, const std::string& fault) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, fault.c_str(), program);
    std::exit(2);
}

// The text is all the program does here, so a lost one is a failure.
[[noreturn]] void printAndEnd(const char* program, const char* what, const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the %s to standard output: %s\n", program, what, std::strerror(errno));
        std::exit(1);
    }
    std::exit(0);
}

std::string versionText(const char* program) {
    return std::string(program) + " (route) " ROUTE_VERSION "\n" +
           "Copyright (C) 2026 the route authors.\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n";
}

// The option that "--" + word names: its whole name, or else the one name
// that the word begins. A word of the form name=value names the option too,
// and none of them takes a value.
Option longOption(const char* program, std::string_view word) {
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    std::vector<const LongOption*> found;
    for (const LongOption& o : kOptions) {
        if (name == o.name) {
            found = {&o};
            break;
        }
        if (std::string_view(o.name).starts_with(name)) found.push_back(&o);
    }
    if (found.empty()) usageError(program, "unrecognized option '--" + std::string(word) + "'");
    if (found.size() > 1) {
        std::string fault = "option '--" + std::string(name) + "' is ambiguous; possibilities:";
        for (const LongOption* o : found) fault += std::string(" '--") + o->name + "'";
        usageError(program, fault);
    }
    if (equals != std::string_view::npos)
        usageError(program, std::string("option '--") + found.front()->name + "' doesn't allow an argument");
    return found.front()->option;
}

}  // namespace

// The options are taken in order, so that --help or --version answers even
// after an operand, and the first bad option is the one reported; a second
// operand is reported once every option has passed.
CommandLine readCommandLine(int argc, char** argv, const char* program, const char* usage) {
    CommandLine line;
    std::vector<const char*> operands;
    bool optionsEnded = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view word = argv[k];
        if (optionsEnded || word == "-" || !word.starts_with('-')) {
            operands.push_back(argv[k]);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word.starts_with("--")) {
            switch (longOption(program, word.substr(2))) {
                case Option::route:
                    line.route = true;
                    break;
                case Option::help:
                    printAndEnd(program, "usage", usage);
                case Option::version:
                    printAndEnd(program, "version", versionText(program));
            }
        } else {
            // no option has a short form
            usageError(program, std::string("invalid option -- '") + word[1] + "'");
        }
    }
    if (operands.size() > 1) usageError(program, std::string("extra operand '") + operands[1] + "'");
    if (!operands.empty() && std::strcmp(operands.front(), "-") != 0) line.file = operands.front();
    return line;
}
