// The way a program's answer goes, for --route: the nodes from the source
// to the target along the links that gave the target its time.
#pragma once

#include <cstdint>
#include <cstdio>

#include "memory.hpp"

// Each node's predecessor: the node whose relaxation stored its present
// time, the last store winning. Only a run that asks for the route keeps
// them, so that every other run stores and allocates nothing more.
class Predecessors {
public:
    Predecessors(bool kept, std::int32_t n, Memory& memory)
        : from_(kept ? static_cast<std::size_t>(n) : 0, -1, memory) {}

    bool kept() const { return !from_.empty(); }
    void stored(std::int32_t v, std::int32_t u) {
        if (kept()) from_[v] = u;
    }

    // After the answer: "route: s a b ... t", "route: s" from a node to
    // itself, or "route: none" when the answer says that the target is
    // unreached; a line of its own, so a newline first where the answer's
    // format ends without one. Nothing when the route was not asked for.
    // Nothing is allocated: the answer is out by now, and a failed
    // allocation must not follow it with an error.
    //
    // A relaxation only follows a link from a settled node, whose time never
    // changes again, so each predecessor was settled before the node it
    // leads to was last stored: the chain back from the target goes to ever
    // earlier settled nodes and ends at the source, the first one settled.
    // The chain is turned round in place, to be printed from the source on;
    // it is the last use of the table.
    void print(std::int32_t source, std::int32_t target, bool reached, bool answerEndsLine) {
        if (!kept()) return;
        if (!answerEndsLine) std::fputc('\n', stdout);
        if (source == target) {
            std::printf("route: %d\n", static_cast<int>(source));
            return;
        }
        if (!reached) {
            std::fputs("route: none\n", stdout);
            return;
        }
        // bounded all the same, so that a fault shows as a wrong route
        std::int32_t first = target;
        std::int32_t after = -1;
        std::size_t count = 1;
        for (; count <= from_.size(); ++count) {
            const std::int32_t before = from_[first];
            from_[first] = after;
            if (first == source || before == -1) break;
            after = first;
            first = before;
        }
        std::fputs("route:", stdout);
        for (std::int32_t node = first; count > 0 && node != -1; node = from_[node], --count)
            std::printf(" %d", static_cast<int>(node));
        std::fputc('\n', stdout);
    }

private:
    Table<std::int32_t> from_;
};
