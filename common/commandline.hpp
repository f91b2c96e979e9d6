// The command line that every route program takes:
//   routeNN [--route] [FILE]
//   routeNN --help | --version
#pragma once

// The usage text of the program being built, made from the usage.txt of its
// folder when the program is built.
extern const char usageText[];

struct CommandLine {
    // Whether to print the nodes of the route after the answer.
    bool route = false;
    // The file to read the network from, or null for standard input.
    const char* file = nullptr;
};

// Reads the arguments as GNU tools do: options before or after the operand,
// "--" ending them, a long option by any prefix that names only it, and "-"
// for standard input. --help and --version print their text and end the
// run without reading anything: status 0, or 1 with an error line when
// standard output cannot take the text. Anything else that is not a lone
// operand ends the run with status 2 and two lines on standard error, the
// fault and where help is.
CommandLine readCommandLine(int argc, char** argv, const char* program, const char* usage);
