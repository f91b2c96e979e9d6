// Checks --route on a program's valid cases and on random networks of its
// format. For every input the program answers:
// - FILE gives the bytes and status that standard input gives;
// - with --route the answer is unchanged (a newline added where it ends
//   without one) and one line follows, "route: s a b ... t";
// - "route: s" when the source is the target, and then the answer is what a
//   route of no links costs;
// - "route: none" exactly when the answer is the one for an unreached target;
// - any other route runs from the source to the target over distinct nodes,
//   each hop a link of the input, and its cost, summed hop by hop in the
//   route's order by the program's own arithmetic, prints as the answer.
//
//   routes_routeNN PROGRAM TABLE
//
// Each program's file gives the model of its arithmetic: how a node's
// numbers and a link's number are read, whether a pair is linked, and how a
// route's time is summed and printed.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../networks.hpp"
#include "../table.hpp"

namespace routes {

// A network as its text gives it: the numbers are kept as their tokens, for
// the model to convert as the program reads them.
struct Network {
    struct Node {
        std::string x, y, delay;
    };
    struct Link {
        std::int32_t a, b;
        std::string value;
    };
    std::int32_t n = 0;
    std::vector<Node> nodes;
    std::vector<Link> links;  // in the order read
    std::int32_t source = 0, target = 0;
};

// Only inputs that the program answered are read, so they are well formed.
inline Network parse(const std::string& input) {
    std::istringstream in(input);
    Network net;
    long m = 0;
    in >> net.n;
    net.nodes.resize(static_cast<std::size_t>(net.n));
    for (Network::Node& node : net.nodes) in >> node.x >> node.y >> node.delay;
    in >> m;
    for (long k = 0; k < m; ++k) {
        Network::Link link;
        in >> link.a >> link.b >> link.value;
        net.links.push_back(link);
    }
    in >> net.source >> net.target;
    return net;
}

// The last link line from a to b, or, where links join both ways, between
// them in either order; null when there is none.
inline const Network::Link* lastLine(const Network& net, std::int32_t a, std::int32_t b, bool bothWays) {
    const Network::Link* found = nullptr;
    for (const Network::Link& link : net.links) {
        if ((link.a == a && link.b == b) || (bothWays && link.a == b && link.b == a)) found = &link;
    }
    return found;
}

// printf into a string, as the programs print their answers.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The nodes of "route: ...\n", or none for "route: none\n"; false when the
// line is not of that form.
inline bool readRouteLine(const std::string& line, bool& none, std::vector<std::int32_t>& route) {
    const std::string head = "route:";
    if (line.rfind(head, 0) != 0 || line.empty() || line.back() != '\n') return false;
    none = line == "route: none\n";
    if (none) return true;
    std::istringstream nodes(line.substr(head.size()));
    std::string word;
    while (nodes >> word) {
        if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 10) return false;
        route.push_back(static_cast<std::int32_t>(std::stol(word)));
    }
    // one space before each node, and nothing else
    std::string again = head;
    for (std::int32_t node : route) again += " " + std::to_string(node);
    return !route.empty() && again + "\n" == line;
}

template <class Model>
class Checker {
public:
    Checker(std::string program, const Model& model) : program_(std::move(program)), model_(model) {}

    // Empty when every check holds for the input, else what went wrong.
    std::string check(const std::string& input) const {
        const Outcome plain = run(program_, {}, input);
        TempFile file;
        if (::write(file.fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return "write failed";
        const Outcome fromFile = run(program_, {file.path}, "");
        if (fromFile != plain)
            return "FILE gave " + show(fromFile.out) + ", " + show(fromFile.err) + ", status " +
                   std::to_string(fromFile.status) + "; standard input gave " + show(plain.out) + ", " +
                   show(plain.err) + ", status " + std::to_string(plain.status);
        const Outcome routed = run(program_, {"--route", file.path}, "");
        if (plain.status != 0) {
            if (routed != plain) return "--route changed a refusal: " + show(routed.out) + ", " + show(routed.err);
            return "";
        }
        const std::string answer = plain.out + (Model::kEndsLine ? "" : "\n");
        if (routed.status != 0 || !routed.err.empty() || routed.out.rfind(answer, 0) != 0)
            return "--route gave " + show(routed.out) + ", " + show(routed.err) + ", status " +
                   std::to_string(routed.status) + "; the answer is " + show(plain.out);
        const std::string line = routed.out.substr(answer.size());
        bool none = false;
        std::vector<std::int32_t> route;
        if (!readRouteLine(line, none, route)) return "not one route line after the answer: " + show(line);

        const Network net = parse(input);
        if (none) {
            if (net.source == net.target) return "no route from the source to itself";
            const std::string unreached = model_.unreached(net);
            if (plain.out != unreached)
                return "route: none, but the answer " + show(plain.out) + " is not " + show(unreached);
            return "";
        }
        if (route.front() != net.source || route.back() != net.target)
            return "the route " + show(line) + " does not run from the source to the target";
        if (net.source == net.target && route.size() != 1) return "the route from a node to itself has links";
        if (std::set<std::int32_t>(route.begin(), route.end()).size() != route.size())
            return "the route " + show(line) + " visits a node twice";
        std::string why;
        const std::string cost = model_.answer(net, route, why);
        if (!why.empty()) return "the route " + show(line) + ": " + why;
        if (cost != plain.out) return "the route " + show(line) + " costs " + show(cost) + ", the answer is " + show(plain.out);
        return "";
    }

private:
    std::string program_;
    const Model& model_;
};

// The random networks: small, so that routes of several hops and ties
// between them are common.
constexpr int kRandomNetworks = 400;

template <class Model>
int main(int argc, char** argv, const Model& model) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " PROGRAM TABLE\n";
        return 2;
    }
    const std::string program = argv[1];
    const std::string table = argv[2];
    std::string name = table.substr(table.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    const Format* format = formatOf(name);
    if (format == nullptr) {
        std::cerr << "no input format is known for " << name << "\n";
        return 2;
    }
    const Checker<Model> checker(program, model);
    int passed = 0;
    int failed = 0;
    auto report = [&](const std::string& what, const std::string& input, const std::string& problem) {
        if (problem.empty()) {
            ++passed;
            return;
        }
        ++failed;
        std::cout << what << ": " << problem << "\n  input " << show(input) << "\n";
    };
    for (const Case& c : readTable(table)) {
        if (!c.isError) report(table + ":" + std::to_string(c.tableLine) + ": " + c.name, c.input, checker.check(c.input));
    }
    Random rng{0x7a7e5};
    for (int k = 0; k < kRandomNetworks; ++k) {
        const long n = rng.between(1, 9);
        const long m = rng.between(0, 3 * n);
        const std::string input = generated(*format, n, m, rng.next());
        report("random network " + std::to_string(k + 1), input, checker.check(input));
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace routes
