// The way a program's answer goes, for --route: the nodes from the source
// to the target along the links that gave the target its time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Each node's predecessor: the node whose relaxation stored its present
// time, the last store winning. Only a run that asks for the route keeps
// them, so that every other run stores and allocates nothing more.
class Predecessors {
public:
    Predecessors(bool kept, std::int32_t n) : from_(kept ? static_cast<std::size_t>(n) : 0, -1) {}

    bool kept() const { return !from_.empty(); }
    void stored(std::int32_t v, std::int32_t u) {
        if (kept()) from_[v] = u;
    }

    // "route: s a b ... t", "route: s" from a node to itself, or
    // "route: none" when the answer says that the target is unreached.
    // A relaxation only follows a link from a settled node, whose time never
    // changes again, so each predecessor was settled before the node it
    // leads to was last stored: the chain back from the target goes to ever
    // earlier settled nodes and ends at the source, the first one settled.
    std::string line(std::int32_t source, std::int32_t target, bool reached) const {
        if (source == target) return "route: " + std::to_string(source) + "\n";
        if (!reached) return "route: none\n";
        // bounded all the same, so that a fault shows as a wrong route
        std::vector<std::int32_t> back{target};
        while (back.back() != source && from_[back.back()] != -1 && back.size() <= from_.size())
            back.push_back(from_[back.back()]);
        std::string text = "route:";
        for (auto node = back.rbegin(); node != back.rend(); ++node) text += " " + std::to_string(*node);
        return text + "\n";
    }

    // After the answer: a line of its own, so a newline first where the
    // answer's format ends without one. Nothing when the route was not
    // asked for.
    void print(std::int32_t source, std::int32_t target, bool reached, bool answerEndsLine) const {
        if (!kept()) return;
        if (!answerEndsLine) std::fputc('\n', stdout);
        std::fputs(line(source, target, reached).c_str(), stdout);
    }

private:
    std::vector<std::int32_t> from_;
};
