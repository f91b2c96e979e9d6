// What every route program answers when it is asked about itself rather
// than given a network: --help and --version.
#pragma once

// The usage text of the program being built, made from the usage.txt of its
// folder when the program is built.
extern const char usageText[];

// When the only argument is --help or --version, prints the usage text, or
// the program's name and the suite's version, and ends the run without
// reading standard input: status 0, or 1 with an error line when standard
// output cannot take the text. Any other arguments are left alone, so every
// caller that passes some keeps getting its answer from the network read.
void handleInfoArguments(int argc, char** argv, const char* program, const char* usage);
