// A randomized comparison of a program's fast choice of the next node with
// the plain scan over every node that it replaces. Both see the same times
// and settled flags through many random sequences of changes, with times
// drawn to hit ties, the program's marks, not-a-numbers of both signs, both
// zeros, both infinities and negative numbers; after every change the two
// must choose the same node (or both refuse the times, where the scan can).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "frontier.hpp"

namespace selection {

// A program's tree or heap over the two tables, and the program's own
// function that reads the next node off it.
template <class Structure, class Choice>
struct Fast {
    Structure open;
    Choice choice;
    void update(std::int32_t i) { open.update(i); }
    long choose() const { return choice(open); }
};

template <class Policy, class Choice>
Fast<Frontier<Policy>, Choice> tree(std::size_t n, Policy policy, Choice choice) {
    return {Frontier<Policy>(static_cast<std::int32_t>(n), policy), choice};
}

template <class Policy, class Choice>
Fast<HeapFrontier<Policy>, Choice> heap(std::size_t n, Policy policy, Choice choice) {
    return {HeapFrontier<Policy>(static_cast<std::int32_t>(n), policy), choice};
}

// Times a search can hold, with the given marks among them: mostly a few
// small values, so that ties are common.
template <class T>
std::vector<T> specialTimes(std::vector<T> marks) {
    std::vector<T> pool = marks;
    for (int k = -3; k <= 6; ++k) pool.push_back(static_cast<T>(k));
    if constexpr (std::numeric_limits<T>::is_iec559) {
        const T nan = std::numeric_limits<T>::quiet_NaN();
        const T inf = std::numeric_limits<T>::infinity();
        for (T t : {nan,
                    -nan,
                    inf,
                    -inf,
                    T(0.0),
                    T(-0.0),
                    T(0.5),
                    T(1.5),
                    T(2.25),
                    T(2.75),
                    T(-0.5),
                    T(-1.5),
                    T(-2.5),
                    T(1e9),
                    T(2147483647.0),
                    T(2147483648.0),
                    T(-2147483648.0),
                    T(-2147483649.0),
                    T(3e9),
                    T(-3e9),
                    std::nextafter(T(-1), T(0)),
                    std::nextafter(T(-1), T(-2))}) {
            pool.push_back(t);
        }
    } else {
        for (T t : {std::numeric_limits<T>::max(), std::numeric_limits<T>::min(), T(1000), T(-1000)}) pool.push_back(t);
    }
    return pool;
}

// Flag is the type of the settled flags. fast(dist, visited) makes the
// program's selection over the two tables, with update(i) after node i
// changes and choose() for the next node; scan is the plain scan. A choice
// is a node, -1 for none, or any other value the two agree to use for a
// refusal.
template <class T, class Flag = std::int32_t, class MakeFast, class Scan>
int compare(const char* program, const std::vector<T>& pool, T unreached, MakeFast makeFast, Scan scan,
            int trials = 4000) {
    std::mt19937_64 random(20261222);
    long checks = 0;
    // Half the trials meet no not-a-number, which a heap can order to the
    // end; in the others the first one may turn it into the tree midway.
    std::vector<T> numbers;
    for (T t : pool) {
        if (t == t) numbers.push_back(t);
    }
    for (int trial = 0; trial < trials; ++trial) {
        const std::vector<T>& times = trial % 4 < 2 ? pool : numbers;
        const auto n = static_cast<std::int32_t>(1 + random() % (trial % 10 == 0 ? 200 : 12));
        std::vector<T> dist(n, unreached);
        std::vector<Flag> visited(n, 0);
        // some runs start from times already set, as a search midway would
        if (trial % 3 == 0) {
            for (auto& t : dist) t = times[random() % times.size()];
        }
        auto fast = makeFast(dist, visited);
        const int steps = 1 + static_cast<int>(random() % (3 * n + 10));
        for (int step = 0; step < steps; ++step) {
            const auto i = static_cast<std::int32_t>(random() % n);
            switch (random() % 5) {
                case 0: visited[i] = 1; break;
                case 1: dist[i] = unreached; break;
                default: dist[i] = times[random() % times.size()]; break;
            }
            fast.update(i);
            const long want = scan(dist, visited);
            const long got = fast.choose();
            ++checks;
            if (want != got) {
                std::printf("%s: trial %d, step %d: the scan chooses %ld, the fast selection %ld; times:", program,
                            trial, step, want, got);
                for (std::int32_t k = 0; k < n; ++k)
                    std::printf(" %s%.17g", visited[k] ? "settled " : "", static_cast<double>(dist[k]));
                std::printf("\n");
                return 1;
            }
        }
    }
    std::printf("%s: %ld choices compared, all equal\n", program, checks);
    return 0;
}

}  // namespace selection
