// The end of a run whose tables do not fit in the memory it may take.
//
// Every program reads and answers inside one guard:
//
//   Input in("routeNN", args.file);
//   try {
//       ...every table from in.memory()...
//   } catch (const std::bad_alloc&) {
//       failForMemory(in, "routeNN");
//   }
//   return in.finish();
#pragma once

#include <cstdio>
#include <cstdlib>

#include "input.hpp"
#include "memory.hpp"

// One error line, in the form of every input error, blamed on the number
// read last: status 1, nothing on standard output. It allocates nothing, as
// the memory may be all but gone: a table refused by the run's own account
// leaves the margin, one refused by the system may leave less.
[[noreturn]] inline void failForMemory(Input& in, const char* program) {
    const Memory& memory = in.memory();
    if (memory.refused() == Memory::Refusal::budget) {
        std::fprintf(stderr,
                     "%s: line %lld: expected an input whose tables fit in memory, found tables that need more than "
                     "the %llu bytes the run may take\n",
                     program, static_cast<long long>(in.line()), static_cast<unsigned long long>(memory.budget()));
    } else {
        std::fprintf(stderr,
                     "%s: line %lld: expected an input whose tables fit in memory, found an allocation that failed\n",
                     program, static_cast<long long>(in.line()));
    }
    std::exit(1);
}
