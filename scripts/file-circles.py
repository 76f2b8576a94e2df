#!/usr/bin/env python3
"""Counts the files of the game folders that call each other in a circle.

A unit is a header and its .cpp (balls/ball.h and balls/ball.cpp). A .cpp
without a header of its own that is named after one (balls/ballMatching.cpp,
play/mainscriptFieldAids.cpp) holds more methods of that class: it belongs to
that unit. A unit reaches another when one of its files includes the other's
header; units that reach each other both ways are in one circle.

  python3 scripts/file-circles.py     prints the circles and how many units are in them

scripts/check-includes.py fails on a circle whose units are not all listed under
one name in scripts/known-circles.txt, and on a listed unit that is in no circle.
"""
import pathlib
import re
import signal
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
GAME = ["session", "sound", "balls", "field", "levels", "play", "progress", "menus", "ads"]
KNOWN_CIRCLES = ROOT / "scripts" / "known-circles.txt"
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def game_files():
    for folder in GAME:
        for path in sorted((SRC / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield path


def unit_of(path, headers):
    """The unit of a file: its folder and stem, or the class whose methods it holds."""
    stem = path.relative_to(SRC).with_suffix("").as_posix()
    if path.suffix == ".h" or stem in headers:
        return stem
    # The longest header name that this file's name starts with, in its folder.
    owners = [h for h in headers if h.rsplit("/", 1)[0] == stem.rsplit("/", 1)[0] and stem.startswith(h)]
    return max(owners, key=len) if owners else stem


def unit_graph():
    """Units, the files of each, and for each unit the units it includes (with where)."""
    paths = list(game_files())
    headers = {p.relative_to(SRC).with_suffix("").as_posix() for p in paths if p.suffix == ".h"}
    files = {}
    edges = {}
    for path in paths:
        unit = unit_of(path, headers)
        files.setdefault(unit, []).append(path.relative_to(ROOT).as_posix())
        edges.setdefault(unit, {})
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = QUOTED_INCLUDE.match(line)
            if not match or not match.group(1).endswith(".h"):
                continue
            target = match.group(1)[: -len(".h")]
            if target in headers and target != unit:
                edges[unit].setdefault(target, f"{path.relative_to(ROOT)}:{number}")
    return files, edges


def circles(edges):
    """The strongly connected components with more than one unit (Tarjan, no recursion)."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    found = []
    counter = 0
    for root in sorted(edges):
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, {})))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found, key=lambda c: (-len(c), c))


def known_circles():
    """Listed units by circle name: lines of 'name unit'."""
    known = {}
    for line in KNOWN_CIRCLES.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            name, unit = line.split()
            known[unit] = name
    return known


def circle_problems():
    """What check-includes.py reports: circles not on the list, listed units in none."""
    _, edges = unit_graph()
    found = circles(edges)
    known = known_circles()
    problems = []
    in_circle = set()
    for circle in found:
        in_circle.update(circle)
        names = {known.get(unit) for unit in circle}
        if len(names) != 1 or None in names:
            unlisted = [unit for unit in circle if unit not in known]
            problems.append(
                f"units include each other in a circle not in {KNOWN_CIRCLES.name}: "
                + " ".join(circle)
                + (f" (new: {' '.join(unlisted)})" if unlisted else " (joins circles listed apart)")
            )
    for unit in sorted(set(known) - in_circle):
        problems.append(f"{unit} is in no circle any more: take it off {KNOWN_CIRCLES.name}")
    return problems, found


def main():
    files, edges = unit_graph()
    found = circles(edges)
    units = sum(len(c) for c in found)
    count = sum(len(files[u]) for c in found for u in c)
    print(f"{units} units ({count} files) of {len(files)} in {len(found)} circle(s)")
    for number, circle in enumerate(found, 1):
        inside_files = sum(len(files[u]) for u in circle)
        print(f"circle {number}: {len(circle)} units ({inside_files} files)")
        for unit in circle:
            inside = sorted(t for t in edges[unit] if t in circle)
            print(f"  {unit} -> {' '.join(inside)}")
    return 0


if __name__ == "__main__":
    # Piped into head, it stops quietly.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
