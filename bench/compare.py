#!/usr/bin/env python3
"""Compares two builds of the route programs byte for byte.

    bench/compare.py OLD NEW [PROGRAM ...] [--random K] [--large] [--seed S]
                     [--no-stress] [--bench DIR] [--jobs J] [--pipe]

OLD and NEW are directories that hold the programs, either as OLD/routeNN
or as a build tree's OLD/routeNN/routeNN. Each program is run from both on
the same inputs, and its standard output, its standard error and its exit
status must be the same bytes (except where OLD refused an input only
because its N x N link matrix would not fit, which NEW may answer):

  - every input of the hostile-input test (the valid networks it starts
    from and every input derived from them), taken from NEW's build of the
    test when NEW is a build tree;
  - K random small networks per program (default 3000), drawn to hit
    repeated links, self-links, the programs' marks, zero, negative,
    infinite and not-a-number values, ties and unreachable targets; with
    --large, networks of 600 to 1500 nodes and few links instead, which
    the programs hold by their links rather than in a table;
  - every *.txt file in each --bench DIR (a program's networks are those
    whose name starts with its name).

Every input reaches the programs in a file, as a shell redirection gives
it (a large one is then parsed ahead on several threads); with --pipe,
down a pipe.

Prints one line per program with its counts, and the first differences;
exits 1 when any input differs.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The kinds of a node line's three fields and of a link's third field:
# i a 32-bit whole number, f single precision, d double precision.
FORMATS = {
    "route01": ("ddd", "d"), "route02": ("ddd", "d"), "route03": ("iii", "i"),
    "route04": ("ddd", "d"), "route05": ("iii", "f"), "route06": ("ddd", "d"),
    "route07": ("ddd", "d"), "route08": ("fff", "f"), "route09": ("iii", "i"),
    "route10": ("iii", "f"), "route11": ("fff", "f"), "route12": ("iif", "f"),
}


def program_path(directory, program):
    for path in (os.path.join(directory, program), os.path.join(directory, program, program)):
        if os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    sys.exit(f"compare: no {program} in {directory}")


# Inputs go in a file, as a shell redirection gives them, so that a large
# one is parsed ahead as a user's would be; --pipe sends them down a pipe.
PIPE = False


def run(path, data):
    try:
        if PIPE:
            p = subprocess.run([path], input=data, capture_output=True, timeout=60)
        else:
            with tempfile.TemporaryFile() as f:
                f.write(data)
                f.seek(0)
                p = subprocess.run([path], stdin=f, capture_output=True, timeout=60)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return "timeout", b"", b""


def number(rng, kind, role, plain=False):
    """A field's text: mostly small values, so that ties are common, with
    the marks and the edges of each kind among them (none when plain)."""
    r = 0.0 if plain else rng.random()
    if kind == "i":
        if r < 0.75:
            lo, hi = {"coord": (-12, 12), "delay": (0, 5), "link": (1, 9)}[role]
            return str(rng.randint(lo, hi))
        return str(rng.choice([0, -1, -2, 1, 2147483647, -2147483648, 46340, -46340, 1000, -7, 100000]))
    if r < (0.85 if role != "link" else 0.6):
        lo, hi = {"coord": (-12, 12), "delay": (0, 5), "link": (1, 9)}[role]
        return rng.choice([str(rng.randint(lo, hi)), f"{rng.uniform(lo, hi):.{rng.randint(1, 3)}f}"])
    special = ["0", "-0", "-1", "1", "0.5", "-0.5", "2.5", "-2", "inf", "-inf", "nan", "-nan", "1e-3",
               "1e300" if kind == "d" else "1e30", "1e-300" if kind == "d" else "1e-40", "3e9", "-3e9",
               "0.000000001", "2147483647", "10000000", "2147483648", "-1.0000001", "1e7", "0x1p-2"]
    return rng.choice(special)


def random_network(rng, program, large=False):
    node_kinds, link_kind = FORMATS[program]
    n = rng.choice([600, 1000, 1500] if large else [1, 2, 3, 4, 5, 6, 8, 10, 14, 20, 30])
    lines = [str(n)]
    for _ in range(n):
        # among many nodes a single edge value would make most networks
        # unanswerable, so large ones keep their nodes plain
        lines.append(" ".join(number(rng, k, role, large) for k, role in zip(node_kinds, ("coord", "coord", "delay"))))
    m = rng.choice([n // 2, n, 2 * n]) if large else rng.choice([0, 1, 2, n, 2 * n, 3 * n, 5 * n, rng.randint(0, 4 * n + 4)])
    lines.append(str(m))
    # and half of them their links too, so that programs that refuse a
    # single odd link value still answer some
    plain = large and rng.random() < 0.5
    pairs = []
    for _ in range(m):
        r = rng.random()
        if pairs and r < 0.2:
            a, b = rng.choice(pairs)  # a pair again, maybe the other way round
            if rng.random() < 0.5:
                a, b = b, a
        elif r < 0.27:
            a = b = rng.randrange(n)
        else:
            a, b = rng.randrange(n), rng.randrange(n)
        pairs.append((a, b))
        lines.append(f"{a} {b} {number(rng, link_kind, 'link', plain)}")
    lines.append(f"{rng.randrange(n)} {rng.randrange(n)}")
    return ("\n".join(lines) + "\n").encode()


def stress_inputs(new, program, workdir):
    stress = os.path.join(new, "tests", "stress")
    if not os.path.isfile(stress):
        return []
    dump = os.path.join(workdir, program)
    os.makedirs(dump, exist_ok=True)
    args = [stress, program_path(new, program), os.path.join(ROOT, "tests", f"{program}.cases")]
    example = os.path.join(ROOT, "examples", f"{program}.txt")
    if os.path.isfile(example):
        args.append(example)
    subprocess.run(args, env=dict(os.environ, STRESS_DUMP=dump), capture_output=True)
    inputs = []
    for name in sorted(os.listdir(dump)):
        with open(os.path.join(dump, name), "rb") as f:
            inputs.append((f"stress {name}", f.read()))
    return inputs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("programs", nargs="*")
    parser.add_argument("--random", type=int, default=3000)
    parser.add_argument("--large", action="store_true")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-stress", action="store_true")
    parser.add_argument("--bench", action="append", default=[])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--pipe", action="store_true")
    args = parser.parse_args()
    global PIPE
    PIPE = args.pipe
    programs = args.programs or sorted(FORMATS)

    differ = False
    with tempfile.TemporaryDirectory() as workdir, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for program in programs:
            old, new = program_path(args.old, program), program_path(args.new, program)
            inputs = [] if args.no_stress else stress_inputs(args.new, program, workdir)
            stressed = len(inputs)
            rng = random.Random(f"{args.seed} {program}")
            inputs += [(f"random {k}", random_network(rng, program, args.large)) for k in range(args.random)]
            benched = 0
            for directory in args.bench:
                for name in sorted(os.listdir(directory)):
                    if name.startswith(program) and name.endswith(".txt"):
                        with open(os.path.join(directory, name), "rb") as f:
                            inputs.append((f"bench {name}", f.read()))
                        benched += 1

            def both(item):
                return item, run(old, item[1]), run(new, item[1])

            shown = 0
            same = answered = sized = 0
            for (name, data), a, b in pool.map(both, inputs):
                if a == b:
                    same += 1
                    answered += a[0] == 0
                    continue
                # the one change allowed: what the old build refused only
                # because its N x N matrix would not fit
                if a[0] == 1 and b"link matrix fits in memory" in a[2]:
                    sized += 1
                    continue
                differ = True
                shown += 1
                if shown <= 5:
                    print(f"{program}: {name} differs:\n  input {data[:300]!r}\n  old {a!r}\n  new {b!r}")
            print(f"{program}: {same} of {len(inputs)} inputs the same ({stressed} hostile-test inputs, "
                  f"{args.random} random networks, {benched} bench networks; {answered} answered by both), "
                  f"{sized} refused by OLD only for the size of its matrix, {len(inputs) - same - sized} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
