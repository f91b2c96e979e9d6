#!/usr/bin/env python3
"""Writes one large valid network in the input format of one route program.

    gen.py SEED PROGRAM SHAPE FILE

prints "N M" (the node and link counts) on standard output. The same seed
gives the same bytes on any machine: every draw is an integer from
random.Random, seeded with a string, and every number is formatted from
integers, never through a float.

Shapes:
  dense     N = 2000 nodes spread over the square, about N*N/4 link lines
            (directed: each ordered pair with chance 1/4; undirected: each
            pair with chance 1/2).
  sparse    N = 8000 nodes on a jittered grid, 4N link lines: the grid's
            neighbours (both ways for directed links), the rest short
            links to nodes up to two cells away.
  complete  N = 4000 nodes spread over the square and N directed links,
            for route04, where every pair of nodes is joined anyway.
  random-N  N nodes spread over the square and 4N links between random
            pairs: a large sparse network (random-1000000 is about 80 MB).
  complete-N  as complete, with N nodes.

Node indexes are shuffled, link lines come in random order, the source is
the node nearest one corner and the target the node nearest the opposite
one, and the generator checks that the target can be reached (in random-N,
the target is the reachable node nearest the opposite corner).
"""

import random
import sys
from collections import deque

# Coordinates are drawn in hundredths over a 4000 x 4000 square, so every
# squared distance, and every x*x + y*y, stays far inside 32 bits.
SIDE = 400000

# Per program: the kind of the coordinates, of the delay and of the link's
# number, and whether a link line joins both ways.
#   real: a decimal with two (coordinates) or three (delays) decimals
#   int:  a whole number
# Link numbers: speed 1.000 .. 100.000; rate 0.010 .. 1.000 (a time per unit
# of length); divisor and weight, whole numbers 1 .. 100.
PROGRAMS = {
    "route01": ("real", "real", "speed", False),
    "route02": ("real", "real", "speed", True),
    "route03": ("int", "int", "divisor", False),
    "route04": ("real", "real", "speed", True),
    "route05": ("int", "int", "speed", True),
    "route06": ("real", "real", "speed", False),
    "route07": ("real", "real", "speed", True),
    "route08": ("real", "real", "speed", True),
    "route09": ("int", "int", "weight", True),
    "route10": ("int", "int", "speed", True),
    "route11": ("real", "real", "rate", True),
    "route12": ("int", "real", "speed", True),
}

SIZES = {"dense": 2000, "sparse": 8000, "complete": 4000}


def coordinate(kind, hundredths):
    if kind == "int":
        return str(hundredths // 100)
    return f"{hundredths // 100}.{hundredths % 100:02d}"


def delay(kind, rng):
    if kind == "int":
        return str(rng.randint(1, 50))
    v = rng.randint(100, 5000)
    return f"{v // 1000}.{v % 1000:03d}"


def link_number(kind, rng):
    if kind in ("divisor", "weight"):
        return str(rng.randint(1, 100))
    v = rng.randint(1000, 100000) if kind == "speed" else rng.randint(10, 1000)
    return f"{v // 1000}.{v % 1000:03d}"


def scattered(rng, n):
    return [(rng.randrange(SIDE), rng.randrange(SIDE)) for _ in range(n)]


def corners(points):
    """The nodes nearest (0, 0) and nearest the opposite corner."""
    order = sorted(range(len(points)), key=lambda i: (points[i][0] + points[i][1], i))
    return order[0], order[-1]


def dense_pairs(rng, n, directed):
    pairs = []
    for a in range(n):
        if directed:
            for b in range(n):
                if a != b and rng.getrandbits(2) == 0:
                    pairs.append((a, b))
        else:
            for b in range(a + 1, n):
                if rng.getrandbits(1) == 0:
                    pairs.append((a, b) if rng.getrandbits(1) else (b, a))
    return pairs


def grid(rng, n, directed):
    """Jittered grid positions by cell, and 4n links between near cells."""
    cols = 1
    while cols * cols < n:
        cols += 1
    cell = SIDE // cols
    margin = cell // 10
    points = [((k % cols) * cell + rng.randrange(margin, cell - margin),
               (k // cols) * cell + rng.randrange(margin, cell - margin)) for k in range(n)]

    def key(a, b):
        return (a, b) if directed else (min(a, b), max(a, b))

    pairs = []
    seen = set()

    def add(a, b):
        if key(a, b) in seen:
            return
        seen.add(key(a, b))
        pairs.append((a, b))

    # the grid itself, so that every cell reaches every other
    for k in range(n):
        for j in (k + 1 if (k + 1) % cols else n, k + cols):
            if j < n:
                if directed:
                    add(k, j)
                    add(j, k)
                else:
                    add(*((k, j) if rng.getrandbits(1) else (j, k)))
    want = 4 * n
    while len(pairs) < want:
        k = rng.randrange(n)
        r, c = divmod(k, cols)
        dr, dc = rng.randint(-2, 2), rng.randint(-2, 2)
        j = (r + dr) * cols + (c + dc)
        if (dr or dc) and 0 <= c + dc < cols and 0 <= j < n:
            add(k, j)
    return points, pairs, cols


def reached(n, pairs, directed, source):
    out = [[] for _ in range(n)]
    for a, b in pairs:
        out[a].append(b)
        if not directed:
            out[b].append(a)
    seen = [False] * n
    seen[source] = True
    todo = deque([source])
    while todo:
        u = todo.popleft()
        for v in out[u]:
            if not seen[v]:
                seen[v] = True
                todo.append(v)
    return seen


def size_of(shape):
    """The node count of a shape, and the shape's kind."""
    if shape in SIZES:
        return SIZES[shape], shape
    kind, _, count = shape.partition("-")
    if kind not in ("random", "complete") or not count.isdigit() or int(count) < 2:
        raise SystemExit(f"gen.py: unknown shape {shape}")
    return int(count), kind


def network(seed, program, shape):
    coord_kind, delay_kind, link_kind, directed = PROGRAMS[program]
    rng = random.Random(f"{seed}/{program}/{shape}")
    n, kind = size_of(shape)
    if kind == "random":
        points = scattered(rng, n)
        pairs = []
        while len(pairs) < 4 * n:
            a, b = rng.randrange(n), rng.randrange(n)
            if a != b:
                pairs.append((a, b))
        source, _ = corners(points)
        seen = reached(n, pairs, directed, source)
        target = max((i for i in range(n) if seen[i]), key=lambda i: (points[i][0] + points[i][1], -i))
    elif shape == "dense":
        points = scattered(rng, n)
        pairs = dense_pairs(rng, n, directed)
        source, target = corners(points)
    elif shape == "sparse":
        cells, cell_pairs, cols = grid(rng, n, directed)
        # node k of the grid gets a random index, so that neighbours are not
        # neighbours in the tables too
        index = list(range(n))
        rng.shuffle(index)
        points = [None] * n
        for k in range(n):
            points[index[k]] = cells[k]
        pairs = [(index[a], index[b]) for a, b in cell_pairs]
        source, target = index[0], index[n - 1]
    elif kind == "complete":
        points = scattered(rng, n)
        pairs = []
        while len(pairs) < n:
            a, b = rng.randrange(n), rng.randrange(n)
            if a != b:
                pairs.append((a, b))
        source, target = corners(points)
    rng.shuffle(pairs)
    # route04 joins every pair whatever the links say
    if kind != "complete" and not reached(n, pairs, directed, source)[target]:
        raise SystemExit(f"gen.py: {program} {shape} seed {seed}: the target cannot be reached")

    out = [f"{n}\n"]
    for x, y in points:
        out.append(f"{coordinate(coord_kind, x)} {coordinate(coord_kind, y)} {delay(delay_kind, rng)}\n")
    out.append(f"{len(pairs)}\n")
    for a, b in pairs:
        out.append(f"{a} {b} {link_number(link_kind, rng)}\n")
    out.append(f"{source} {target}\n")
    return n, len(pairs), out


def main():
    if len(sys.argv) != 5 or sys.argv[2] not in PROGRAMS:
        raise SystemExit(__doc__)
    seed, program, shape, path = sys.argv[1:]
    n, m, text = network(seed, program, shape)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.writelines(text)
    print(n, m)


if __name__ == "__main__":
    main()
