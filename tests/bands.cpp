// Checks that a program gives the same bytes and status when its links are
// shared out in bands among the threads that parse ahead as when they are
// placed on one thread. The second build shares out every network's links
// and holds every network of an odd node count by its links; the networks
// here repeat many of their link lines, so that each band keeps fewer links
// than it places and the bands after it must close up over the gap.
//
//   bands PROGRAM BANDED
//
// PROGRAM is the plain build, BANDED the one that shares out the links.

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "networks.hpp"
#include "table.hpp"

namespace {

// The network with some of its link lines given again, right after them or
// further on.
std::string withRepeats(const std::string& network, Random& rng) {
    std::istringstream in(network);
    long n = 0;
    in >> n;
    std::string text = std::to_string(n) + "\n";
    for (long i = 0; i < n; ++i) {
        std::string x, y, delay;
        in >> x >> y >> delay;
        text += x + " " + y + " " + delay + "\n";
    }
    long m = 0;
    in >> m;
    std::vector<std::string> lines;
    for (long j = 0; j < m; ++j) {
        std::string a, b, value;
        in >> a >> b >> value;
        lines.push_back(a + " " + b + " " + value + "\n");
    }
    std::vector<std::string> all;
    for (const std::string& line : lines) {
        all.push_back(line);
        if (rng.below(3) == 0) all.push_back(line);
    }
    // a few more copies further on keep the seams moving
    for (long k = 0; k < m / 4; ++k) {
        const auto from = static_cast<std::size_t>(rng.below(static_cast<long>(all.size())));
        const auto to = static_cast<std::size_t>(rng.between(static_cast<long>(from) + 1, static_cast<long>(all.size())));
        const std::string copy = all[from];
        all.insert(all.begin() + static_cast<std::ptrdiff_t>(to), copy);
    }
    text += std::to_string(all.size()) + "\n";
    for (const std::string& line : all) text += line;
    std::string source, target;
    in >> source >> target;
    return text + source + " " + target + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bands PROGRAM BANDED\n";
        return 2;
    }
    const std::string program = argv[1];
    const std::string banded = argv[2];
    std::string name = program.substr(program.find_last_of('/') + 1);
    const Format* format = formatOf(name);
    if (format == nullptr) {
        std::cerr << "bands: no format for " << name << "\n";
        return 2;
    }
    Random rng{0x62616e6473};
    int tried = 0;
    int failed = 0;
    for (int k = 0; k < 80; ++k) {
        // odd and even node counts, from a few nodes to a few hundred
        const long n = rng.between(2, k < 40 ? 30 : 400);
        const long m = rng.between(n, 5 * n);
        const std::string input = withRepeats(generated(*format, n, m, rng.next()), rng);
        const Outcome plain = run(program, {}, input);
        const Outcome shared = run(banded, {}, input);
        ++tried;
        if (plain.timedOut || plain.signal != 0 || !(plain == shared)) {
            ++failed;
            std::cout << "network " << k << " (" << n << " nodes, " << m << " links before repeats): plain "
                      << show(plain.out) << " " << show(plain.err) << " status " << plain.status << ", banded "
                      << show(shared.out) << " " << show(shared.err) << " status " << shared.status << "\n";
        }
    }
    std::cout << name << ": " << tried - failed << " of " << tried << " networks the same\n";
    return failed == 0 ? 0 : 1;
}
