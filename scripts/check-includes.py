#!/usr/bin/env python3
"""Fails when an include, in a header or a .cpp, goes against the layers of the tree.

  platform/            our engine: includes only platform/
  vocabulary/          the game's shared names and types: platform/ and itself
  session/ sound/      one level's state and its signals; the sound effects
  balls/               the balls and cells
  field/ levels/       the field's pieces, the level reader and grid builder
  play/ progress/ menus/ ads/
                       the controllers and panels
  scenes/              builds the scenes
  sim/                 the simulator's driver
  app/ tests/ bench/   entry points: anything

A folder includes its own and the folders below it. Folders on one line may
include each other, but their header graph stays acyclic.

The calls that still go up (a ball asking the field controller) are listed in
scripts/upward-includes.txt until the level session carries them as signals.
A new one fails; so does a listed one that is gone (take it off the list).

Files that include each other in a circle (a header and its .cpp as one unit)
are counted by scripts/file-circles.py; a circle that is not in
scripts/known-circles.txt fails here, and so does a listed unit in no circle.

SDL, Box2D and SQLite headers are included only inside platform/.
"""
import pathlib
import re
import runpy
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
GAME = ["session", "sound", "balls", "field", "levels", "play", "progress", "menus", "ads"]
RANK = {
    "platform": 0,
    "vocabulary": 1,
    "session": 2,
    "sound": 2,
    "balls": 3,
    "field": 4,
    "levels": 4,
    "play": 5,
    "progress": 5,
    "menus": 5,
    "ads": 5,
    "scenes": 6,
    "sim": 7,
}
KNOWN_UPWARD = ROOT / "scripts" / "upward-includes.txt"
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


def known_upward():
    known = set()
    for line in KNOWN_UPWARD.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            known.add(tuple(line.split()))
    return known


def check_file(path, own, problems, header_edges, known, seen_upward):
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
            entry = (str(path.relative_to(ROOT)), include)
            if entry in known:
                seen_upward.add(entry)
            else:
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


def file_circle_problems():
    # file-circles.py is a script of its own (its name has a dash): run it as one.
    return runpy.run_path(str(ROOT / "scripts" / "file-circles.py"))["circle_problems"]()


def main():
    problems = []
    header_edges = {}
    known = known_upward()
    seen_upward = set()
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        own = path.relative_to(SRC).parts[0]
        if own in RANK:
            check_file(path, own, problems, header_edges, known, seen_upward)
    for file, include in sorted(known - seen_upward):
        problems.append(f"{file} no longer includes {include}: take it off {KNOWN_UPWARD.name}")
    cycle = find_cycle(header_edges)
    if cycle:
        # Drop the walk that led to the loop; keep the loop itself.
        start = cycle.index(cycle[-1])
        loop = cycle[start:]
        steps = [f"  {a} -> {b} ({header_edges[a][b]})" for a, b in zip(loop, loop[1:])]
        problems.append("game headers include each other in a loop:\n" + "\n".join(steps))
    circle_problems, circles = file_circle_problems()
    problems.extend(circle_problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) with the includes (see scripts/check-includes.py)")
        return 1
    print(f"includes: every layer points down but the {len(seen_upward)} listed in {KNOWN_UPWARD.name}")
    units = sum(len(circle) for circle in circles)
    print(f"circles: {units} units in the {len(circles)} listed in known-circles.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
