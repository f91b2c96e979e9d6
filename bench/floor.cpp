// Reads a network the way the route programs were first written, one scanf
// call per line in each program's own formats, and does nothing else: no
// table, no search. It prints the source and the target, so that a run can
// be checked to have read every line. Its time is a floor under that first
// build's, which also filled and searched an N x N matrix.
//
//     floor PROGRAM < NETWORK
//
// Exits 1 on a line it cannot read, 2 on an unknown program.
#include <cstdio>
#include <cstring>

namespace {

// Where the numbers go: one variable of the right type per conversion.
int i1, i2, i3;
float f1, f2, f3;
double d1, d2, d3;

int fail(const char* what, int k) {
    std::fprintf(stderr, "floor: cannot read %s %d\n", what, k);
    return 1;
}

// N, N node lines, M, M link lines, the source and the target.
template <class Node, class Link>
int run(Node node, Link link) {
    int n, m, source, target;
    if (std::scanf("%d", &n) != 1) return fail("the node count", 0);
    for (int k = 0; k < n; ++k)
        if (node() != 3) return fail("node line", k);
    if (std::scanf("%d", &m) != 1) return fail("the link count", 0);
    for (int k = 0; k < m; ++k)
        if (link() != 3) return fail("link line", k);
    if (std::scanf("%d%d", &source, &target) != 2) return fail("the source and target", 0);
    std::printf("%d %d\n", source, target);
    return 0;
}

struct Program {
    const char* name;
    int (*read)();
};

// Each program's node line and link line, as its first build read them,
// one above the other.
// clang-format off
const Program programs[] = {
    {"route01", [] { return run([] { return std::scanf("%lf %lf %lf", &d1, &d2, &d3); },
                                [] { return std::scanf("%d %d %lf", &i1, &i2, &d3); }); }},
    {"route02", [] { return run([] { return std::scanf("%lf%lf%lf", &d1, &d2, &d3); },
                                [] { return std::scanf("%d%d%lf", &i1, &i2, &d3); }); }},
    {"route03", [] { return run([] { return std::scanf("%d%d%d", &i1, &i2, &i3); },
                                [] { return std::scanf("%d%d%d", &i1, &i2, &i3); }); }},
    {"route04", [] { return run([] { return std::scanf("%lf%lf%lf", &d1, &d2, &d3); },
                                [] { return std::scanf("%d%d%lf", &i1, &i2, &d3); }); }},
    {"route05", [] { return run([] { return std::scanf("%d%d%d", &i1, &i2, &i3); },
                                [] { return std::scanf("%d%d%f", &i1, &i2, &f3); }); }},
    {"route06", [] { return run([] { return std::scanf("%lf%lf%lf", &d1, &d2, &d3); },
                                [] { return std::scanf("%d%d%lf", &i1, &i2, &d3); }); }},
    {"route07", [] { return run([] { return std::scanf("%lf%lf%lf", &d1, &d2, &d3); },
                                [] { return std::scanf("%d%d%lf", &i1, &i2, &d3); }); }},
    {"route08", [] { return run([] { return std::scanf("%f%f%f", &f1, &f2, &f3); },
                                [] { return std::scanf("%d%d%f", &i1, &i2, &f3); }); }},
    {"route09", [] { return run([] { return std::scanf("%d%d%d", &i1, &i2, &i3); },
                                [] { return std::scanf("%d%d%d", &i1, &i2, &i3); }); }},
    {"route10", [] { return run([] { return std::scanf("%d%d%d", &i1, &i2, &i3); },
                                [] { return std::scanf("%d%d%f", &i1, &i2, &f3); }); }},
    {"route11", [] { return run([] { return std::scanf("%f%f%f", &f1, &f2, &f3); },
                                [] { return std::scanf("%d%d%f", &i1, &i2, &f3); }); }},
    {"route12", [] { return run([] { return std::scanf("%d%d%f", &i1, &i2, &f3); },
                                [] { return std::scanf("%d%d%f", &i1, &i2, &f3); }); }},
};
// clang-format on

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2)
        for (const Program& p : programs)
            if (std::strcmp(argv[1], p.name) == 0) return p.read();
    std::fprintf(stderr, "usage: floor PROGRAM < NETWORK (PROGRAM: route01 .. route12)\n");
    return 2;
}
