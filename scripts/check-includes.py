#!/usr/bin/env python3
"""Fails when an include goes against the layers of the tree.

  platform/            our engine: includes only platform/
  vocabulary/          the game's shared names and types: platform/ and itself
  play/ levels/ balls/ field/ progress/ menus/ ads/
                       the game: vocabulary/, platform/ and each other, but the
                       folders' header graph stays acyclic (a .cpp may call
                       across, a header may not close a loop)
  scenes/              builds the scenes: everything above but sim/ and app/
  sim/                 the simulator's driver: everything but app/
  app/ tests/ bench/   entry points: anything

SDL, Box2D and SQLite headers are included only inside platform/.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
GAME = ["play", "levels", "balls", "field", "progress", "menus", "ads"]
RANK = {"platform": 0, "vocabulary": 1, **{g: 2 for g in GAME}, "scenes": 3, "sim": 4}
ENGINE_LIBRARIES = re.compile(r"^(SDL2?/|SDL[_.]|box2d/|sqlite3)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes(path):
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1), match.group(2)


def folder_of(include):
    head = include.split("/", 1)[0]
    return head if "/" in include and head in RANK else None


def check_file(path, own, problems, header_edges):
    for number, bracket, include in includes(path):
        where = f"{path.relative_to(ROOT)}:{number}"
        if own != "platform" and ENGINE_LIBRARIES.match(include):
            problems.append(f"{where}: {include} is reached only through platform/")
            continue
        if bracket != '"':
            continue
        target = folder_of(include)
        if target is None or target == own:
            continue
        if RANK[target] > RANK[own]:
            problems.append(f"{where}: {own}/ includes {include}, a layer above it")
        elif path.suffix == ".h" and own in GAME and target in GAME:
            header_edges.setdefault(own, {}).setdefault(target, where)


def find_cycle(edges):
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(edges.get(node, {})):
            if state.get(nxt) == "open":
                return trail + [node, nxt]
            if nxt not in state:
                found = visit(nxt, trail + [node])
                if found:
                    return found
        state[node] = "done"
        return None

    for start in sorted(edges):
        if start not in state:
            found = visit(start, [])
            if found:
                return found
    return None


def main():
    problems = []
    header_edges = {}
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        own = path.relative_to(SRC).parts[0]
        if own in RANK:
            check_file(path, own, problems, header_edges)
    cycle = find_cycle(header_edges)
    if cycle:
        # Drop the walk that led to the loop; keep the loop itself.
        start = cycle.index(cycle[-1])
        loop = cycle[start:]
        steps = [f"  {a} -> {b} ({header_edges[a][b]})" for a, b in zip(loop, loop[1:])]
        problems.append("game headers include each other in a loop:\n" + "\n".join(steps))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers (see scripts/check-includes.py)")
        return 1
    print("includes: every layer points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
