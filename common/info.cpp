#include "info.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

void handleInfoArguments(int argc, char** argv, const char* program, const char* usage) {
    if (argc != 2) return;
    const bool help = std::strcmp(argv[1], "--help") == 0;
    if (!help && std::strcmp(argv[1], "--version") != 0) return;
    if (help) {
        std::fputs(usage, stdout);
    } else {
        std::printf("%s %s\n", program, ROUTE_VERSION);
    }
    // the text is all the program does here, so a lost one is a failure
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write the %s to standard output: %s\n", program, help ? "usage" : "version",
                     std::strerror(errno));
        std::exit(1);
    }
    std::exit(0);
}
