#!/usr/bin/env python3
"""Our level workshop: draws levels 11-48, checks every level, tunes moves
and stars with the simulator's bot, and writes the difficulty table.

  python3 tools/levels/levels.py generate          # (re)draw levels 11-48
  python3 tools/levels/levels.py check             # static checks of every level
  python3 tools/levels/levels.py tune [N ...]      # moves per level towards the curve
  python3 tools/levels/levels.py report [--stars]  # 20 seeds a level, table in README

The simulator must be built (build/app/popsling-sim). Runs use --jobs
processes at once (default 4, the share of a shared machine).
"""

import argparse
import concurrent.futures
import json
import pathlib
import random
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "Levels"
SIM = ROOT / "build" / "app" / "popsling-sim"
README = LEVELS / "README.md"
SEEDS = range(1, 21)
COLUMNS = 11
VERTICAL, ROUNDED, ANIMALS = 0, 1, 2
MODE_NAMES = {VERTICAL: "Vertical", ROUNDED: "Rounded", ANIMALS: "Animals"}
# A Vertical level is won by six targets of its top row.
TOP_TARGETS = 6
TABLE_START = "<!-- difficulty table: written by tools/levels/levels.py report -->"
TABLE_END = "<!-- end of the difficulty table -->"
LAST_LEVEL = 48

# ---------------------------------------------------------------------------
# Level files


class Level:
    def __init__(self, number, mode, limit, colours, stars, rows, targets=None):
        self.number = number
        self.mode = mode
        self.limit = limit
        self.colours = colours
        self.stars = stars
        self.rows = rows  # lists of one-character codes
        self.targets = targets

    @staticmethod
    def read(number):
        text = (LEVELS / f"{number}.txt").read_text()
        header = {}
        rows = []
        for line in text.splitlines():
            if not line.strip():
                continue
            key = re.match(r"(MODE|SIZE|LIMIT|COLOR LIMIT|STARS|TARGETS) ", line)
            if key:
                header[key.group(1)] = line[len(key.group(1)):].strip()
            else:
                rows.append(line.split())
        return Level(number, int(header.get("MODE", 0)), int(header["LIMIT"].split("/")[1]),
                     int(header.get("COLOR LIMIT", 0)),
                     [int(s) for s in header.get("STARS", "0/0/0").split("/")], rows,
                     int(header["TARGETS"]) if "TARGETS" in header else None)

    def text(self):
        lines = [f"MODE {self.mode}", f"SIZE 11/{len(self.rows)}", f"LIMIT 0/{self.limit}",
                 f"COLOR LIMIT {self.colours}", "STARS " + "/".join(str(s) for s in self.stars)]
        if self.targets is not None:
            lines.append(f"TARGETS {self.targets}")
        lines += [" ".join(row) for row in self.rows]
        return "\n".join(lines) + "\n"

    def write(self):
        (LEVELS / f"{self.number}.txt").write_text(self.text())


def level_numbers():
    n = 0
    while (LEVELS / f"{n + 1}.txt").exists():
        n += 1
    return range(1, n + 1)


# ---------------------------------------------------------------------------
# The lattice


def neighbours(r, c, rows):
    shift = 0 if r % 2 == 0 else 1
    out = [(r, c - 1), (r, c + 1)]
    for dr in (-1, 1):
        out += [(r + dr, c - 1 + shift), (r + dr, c + shift)]
    return [(a, b) for a, b in out if 0 <= a < rows and 0 <= b < COLUMNS]


def cell(grid, r, c):
    return grid[r][c] if 0 <= r < len(grid) and 0 <= c < COLUMNS else "0"


COLOUR_CODES = "12345"


def is_colour(code):
    return code in COLOUR_CODES


def first_shot_wins(grid):
    """A Vertical level must not be won by its first shot: no free cell joins
    groups that hold six top-row targets, counting every empty top cell."""
    rows = len(grid)
    empty_top = sum(1 for c in range(COLUMNS) if grid[0][c] == "0")
    if empty_top >= TOP_TARGETS:
        return True
    for r in range(rows + 1):
        for c in range(COLUMNS):
            if cell(grid, r, c) != "0":
                continue
            around = [(a, b) for a, b in neighbours(r, c, rows + 1) if cell(grid, a, b) != "0"]
            if not around and r != 0:
                continue
            for colour in COLOUR_CODES:
                group = set()
                open_ = [p for p in around if cell(grid, *p) in (colour, "R")]
                while open_:
                    p = open_.pop()
                    if p in group:
                        continue
                    group.add(p)
                    open_ += [q for q in neighbours(p[0], p[1], rows) if cell(grid, *q) in (colour, "R")]
                if len(group) + 1 < 3:
                    continue
                top = sum(1 for a, _ in group if a == 0) + (1 if r == 0 else 0)
                if top + empty_top >= TOP_TARGETS:
                    return True
    return False


def check(level):
    """What the reader does not refuse but makes a level unfair or unwinnable."""
    problems = []
    grid = level.rows
    if level.mode == VERTICAL and first_shot_wins(grid):
        problems.append("its first shot can win it")
    if level.mode == ROUNDED and any("L" in row for row in grid):
        problems.append("a light's line would drop the chicken")
    if level.mode == ROUNDED:
        for r, row in enumerate(grid):
            for c, code in enumerate(row):
                if code != "7":
                    continue
                # Held by the chicken for ever, it would keep the wheel from being cleared.
                if any(cell(grid, a, b) in ("E", "H") for a, b in neighbours(r, c, len(grid))):
                    problems.append("a stone or black hole touches the chicken")
    if level.mode == VERTICAL and "L" in grid[0]:
        problems.append("a light in the top row drops the top row")
    return problems


# ---------------------------------------------------------------------------
# Drawing levels 11-48


def blobs(rng, cells, colours, least=2, most=5):
    """Paints the cells in clusters of one colour that rarely touch their own colour."""
    cells = list(cells)
    cellset = set(cells)
    paint = {}
    rows = max(r for r, _ in cells) + 1
    rng.shuffle(cells)
    for start in cells:
        if start in paint:
            continue
        nearby = {paint[q] for q in neighbours(*start, rows + 8) if q in paint}
        choices = [k for k in colours if k not in nearby] or list(colours)
        colour = rng.choice(choices)
        size = rng.randint(least, most)
        blob = [start]
        paint[start] = colour
        frontier = [q for q in neighbours(*start, rows + 8) if q in cellset and q not in paint]
        while len(blob) < size and frontier:
            q = frontier.pop(rng.randrange(len(frontier)))
            if q in paint:
                continue
            paint[q] = colour
            blob.append(q)
            frontier += [n for n in neighbours(*q, rows + 8) if n in cellset and n not in paint]
    return paint


def empty_grid(rows):
    return [["0"] * COLUMNS for _ in range(rows)]


def shape_cells(shape, rows, rng):
    """The cells a Vertical or Animals field fills."""
    out = []
    for r in range(rows):
        for c in range(COLUMNS):
            keep = True
            if shape == "funnel":
                keep = abs(c - 5) <= max(1, 5 - r // 2) or r < 2
            elif shape == "pillars":
                keep = r < 3 or c % 4 != 3
            elif shape == "curtain":
                keep = r < rows - abs(c - 5) // 2
            elif shape == "arches":
                keep = r < 2 or (r < rows - 2 and c not in (3, 7)) or c in (0, 1, 5, 9, 10)
            elif shape == "diamond":
                keep = r < 2 or abs(c - 5) + abs(r - rows // 2) // 2 <= 5
            if keep:
                out.append((r, c))
    return out


def sprinkle(rng, grid, letter, count, rows_from, rows_to, avoid=()):
    spots = [(r, c) for r in range(rows_from, min(rows_to, len(grid))) for c in range(COLUMNS)
             if is_colour(grid[r][c]) and (r, c) not in avoid]
    rng.shuffle(spots)
    placed = []
    for r, c in spots:
        if len(placed) >= count:
            break
        if any(abs(r - a) + abs(c - b) < 3 for a, b in placed):
            continue
        grid[r][c] = letter
        placed.append((r, c))
    return placed


def hanging_animals(rng, grid, count):
    """Animals below the top row, each held by coloured balls it falls with."""
    rows = len(grid)
    # In the lower half, so a few good shots can bring them down.
    spots = [(r, c) for r in range(max(2, rows // 2), rows) for c in range(COLUMNS)
             if is_colour(grid[r][c])]
    rng.shuffle(spots)
    placed = []
    for r, c in spots:
        if len(placed) >= count:
            break
        if any(abs(r - a) < 2 and abs(c - b) < 3 for a, b in placed):
            continue
        grid[r][c] = "A"
        placed.append((r, c))
    return placed


def wheel(rng, colours, radius, style, extras):
    """A turning field: rings of cells around the chicken at row 4, column 5."""
    rows = 4 + radius + 1
    grid = empty_grid(rows)
    centre = (4, 5)
    distance = {centre: 0}
    open_ = [centre]
    while open_:
        p = open_.pop(0)
        for q in neighbours(*p, rows):
            if q not in distance and distance[p] < radius:
                distance[q] = distance[p] + 1
                open_.append(q)
    cells = [p for p in distance if p != centre]
    if style == "rings":
        for p in cells:
            ring = distance[p]
            grid[p[0]][p[1]] = colours[(ring + (p[1] % 2 if ring == radius else 0)) % len(colours)]
    else:
        paint = blobs(rng, cells, colours, 2, 4)
        for (r, c), k in paint.items():
            grid[r][c] = k
    grid[4][5] = "7"
    # A ball that never pops must be able to fall: nothing of that kind next to the chicken.
    inner = [p for p in distance if distance[p] < 2]
    for letter, count in extras:
        sprinkle(rng, grid, letter, count, 1, rows, avoid=inner if letter in "EH" else [centre])
    return grid


# What each level brings: mode, rows or wheel radius, shape or style, colours, specials.
# New things first appear where the tutorial pages teach them: 11 (animals and
# stones, with the boosts), 15 (rainbow), 17 (light), 26 (cloud) and 41 (black hole).
DESIGNS = {
    11: (ANIMALS, 9, "full", 4, [("A", 3), ("E", 2)]),
    14: (VERTICAL, 12, "pillars", 4, []),
    15: (VERTICAL, 10, "full", 4, [("R", 3)]),
    16: (ANIMALS, 10, "curtain", 4, [("A", 4), ("R", 2)]),
    17: (VERTICAL, 11, "funnel", 4, [("L", 2)]),
    18: (ROUNDED, 3, "blobs", 4, [("R", 2)]),
    19: (ANIMALS, 11, "arches", 4, [("A", 4), ("L", 2)]),
    20: (VERTICAL, 12, "diamond", 5, [("R", 2), ("L", 2)]),
    21: (ROUNDED, 3, "rings", 4, [("R", 2)]),
    22: (ANIMALS, 10, "curtain", 4, [("A", 5), ("E", 3)]),
    23: (VERTICAL, 14, "curtain", 5, [("L", 2), ("E", 2)]),
    24: (ROUNDED, 4, "blobs", 4, [("E", 2), ("R", 1)]),
    25: (ANIMALS, 12, "pillars", 5, [("A", 5), ("R", 2)]),
    26: (VERTICAL, 12, "full", 4, [("C", 4)]),
    27: (ANIMALS, 12, "curtain", 5, [("A", 5), ("C", 3)]),
    28: (VERTICAL, 14, "arches", 5, [("L", 2), ("C", 3)]),
    29: (ROUNDED, 4, "rings", 5, [("R", 2), ("C", 2)]),
    30: (ANIMALS, 12, "diamond", 5, [("A", 6), ("L", 2), ("E", 3)]),
    31: (VERTICAL, 14, "funnel", 5, [("R", 2), ("L", 1), ("E", 2)]),
    32: (ROUNDED, 4, "blobs", 5, [("E", 3), ("R", 1)]),
    33: (ANIMALS, 12, "full", 5, [("A", 6), ("C", 4)]),
    34: (VERTICAL, 14, "pillars", 5, [("L", 2), ("R", 2), ("C", 2)]),
    35: (ROUNDED, 4, "rings", 5, [("C", 3), ("E", 2)]),
    36: (ANIMALS, 12, "arches", 5, [("A", 7), ("L", 2), ("R", 2)]),
    37: (VERTICAL, 14, "curtain", 5, [("E", 3), ("C", 3), ("L", 2)]),
    38: (ROUNDED, 4, "blobs", 5, [("R", 2), ("C", 2), ("E", 2)]),
    39: (ANIMALS, 12, "funnel", 5, [("A", 6), ("E", 3), ("C", 3)]),
    40: (VERTICAL, 14, "full", 5, [("L", 3), ("R", 2), ("E", 3)]),
    41: (VERTICAL, 13, "full", 5, [("H", 2)]),
    42: (ANIMALS, 12, "curtain", 5, [("A", 6), ("H", 2), ("R", 2)]),
    43: (ROUNDED, 4, "blobs", 5, [("H", 2), ("C", 2)]),
    44: (VERTICAL, 14, "diamond", 5, [("H", 2), ("L", 2), ("C", 3)]),
    45: (ANIMALS, 12, "pillars", 5, [("A", 7), ("H", 2), ("L", 2), ("E", 2)]),
    46: (ROUNDED, 4, "rings", 5, [("H", 2), ("R", 2), ("E", 2)]),
    47: (VERTICAL, 14, "arches", 5, [("H", 3), ("L", 2), ("C", 3), ("R", 2)]),
    48: (ANIMALS, 12, "full", 5, [("A", 8), ("H", 3), ("L", 2), ("C", 3), ("E", 3)]),
}
# Moves to start the tuning from.
FIRST_LIMIT = 30


def draw(number):
    mode, size, shape, colours, extras = DESIGNS[number]
    rng = random.Random(number * 7919)
    palette = list(COLOUR_CODES[:colours])
    for attempt in range(200):
        if mode == ROUNDED:
            grid = wheel(rng, palette, size, shape, extras)
        else:
            grid = empty_grid(size)
            for (r, c), k in blobs(rng, shape_cells(shape, size, rng), palette).items():
                grid[r][c] = k
            for letter, count in extras:
                if letter == "A":
                    hanging_animals(rng, grid, count)
                else:
                    # Lights and stones never in the top row; the rest anywhere below it.
                    sprinkle(rng, grid, letter, count, 1, size)
        level = Level(number, mode, FIRST_LIMIT, colours, [0, 0, 0], grid)
        if not check(level):
            return level
    raise SystemExit(f"level {number}: no drawing passes the checks")


# ---------------------------------------------------------------------------
# Running the bot


def play(number, seed, text=None):
    path = LEVELS / f"{number}.txt"
    args = [str(SIM), "--bot", "--seed", str(seed), "--level-file", str(path)]
    with tempfile.TemporaryDirectory(prefix="popsling-trial-") as folder:
        if text is not None:
            # A trial version of the level, named like the level so it plays as it.
            trial = pathlib.Path(folder) / f"{number}.txt"
            trial.write_text(text)
            args[-1] = str(trial)
        out = subprocess.run(args, capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise SystemExit(f"level {number}: {out.stderr.strip()}")
    return json.loads(out.stdout)


def play_seeds(pool, number, text=None):
    return list(pool.map(lambda s: play(number, s, text), SEEDS))


def stars_of(score, thresholds):
    return sum(1 for t in thresholds if score >= t)


def star_thresholds(runs):
    """One star for any win, three for the bot's better third of wins, two half way."""
    wins = sorted(r["score"] for r in runs if r["state"] == "Win")
    if not wins:
        return [0, 0, 0]
    # Well below the lowest win, so a win after a small change of play still earns it.
    one = int(wins[0] * 0.6) // 100 * 100
    three = wins[min(len(wins) - 1, (len(wins) * 2) // 3)] // 100 * 100
    three = max(three, one + 200)
    two = (one + three) // 2 // 100 * 100
    return [one, two, three]


def summary(level, runs):
    wins = [r for r in runs if r["state"] == "Win"]
    left = [r["moves_at_win"] for r in wins]
    stars = [stars_of(r["score"], level.stars) if r["state"] == "Win" else 0 for r in runs]
    return {
        "level": level.number,
        "mode": MODE_NAMES[level.mode],
        "moves": level.limit,
        "wins": len(wins),
        "mean_left": statistics.mean(left) if left else 0,
        "low_left": min(left) if left else 0,
        "mean_score": statistics.mean(r["score"] for r in runs),
        "three_stars": sum(1 for s in stars if s == 3),
        "mean_stars": statistics.mean(stars),
        "best_stars": max(stars),
    }


# The bot's share of wins a level aims at: all of the first ones, falling
# gently to about half at the last.
def target_rate(number):
    if number <= 10:
        return 1.0
    return 1.0 - 0.5 * (number - 10) / (LAST_LEVEL - 10)


SPARE_MOVES = 4


def tune(pool, number):
    level = Level.read(number)
    low, high = 8, 70
    best = None
    # The fewest moves whose win rate still reaches the curve.
    while low <= high:
        mid = (low + high) // 2
        level.limit = mid
        runs = play_seeds(pool, number, level.text())
        rate = sum(1 for r in runs if r["state"] == "Win") / len(runs)
        print(f"  level {number}: {mid} moves -> {rate:.2f}", file=sys.stderr)
        # One of the first seeds must win too: the shipped-level test plays them.
        if rate >= target_rate(number) and any(r["state"] == "Win" for r in runs[:5]):
            best = (mid, runs)
            high = mid - 1
        else:
            low = mid + 1
    if best is None:
        raise SystemExit(f"level {number}: even {high} moves miss the curve")
    # Early levels keep a few moves to spare on top, so they forgive a slip.
    spare = round(SPARE_MOVES * (LAST_LEVEL - number) / (LAST_LEVEL - 11))
    level.limit = best[0] + spare
    level.write()
    return level


def curve_summary(rows):
    """The properties the curve must keep, in one paragraph."""
    wins = [s["wins"] for s in rows]
    dips = []
    for i in range(1, len(rows) - 1):
        below = min(wins[i - 1], wins[i + 1]) - wins[i]
        if below > 0:
            dips.append((below, rows[i]["level"]))
    worst = max(dips) if dips else (0, None)
    first = statistics.mean(wins[:10])
    last = statistics.mean(wins[-10:])
    return (f"Summary: every level is won on at least {min(wins)} of 20 seeds; levels 1-10 "
            f"are won on {first:.1f} of 20 on average, levels {rows[-10]['level']}-{rows[-1]['level']} "
            f"on {last:.1f}; the deepest dip below both neighbours is {worst[0]} of 20"
            + (f" (level {worst[1]})" if worst[1] else "")
            + ("; 3 stars are reached on every level" if min(s["three_stars"] for s in rows) > 0
               else "; some level never reaches 3 stars")
            + f" (on {min(s['three_stars'] for s in rows)} of 20 seeds at least).")


def write_table(rows):
    lines = [TABLE_START, "", curve_summary(rows), "",
             "| Level | Mode | Moves | Won (of 20) | Moves left on a win: mean | lowest | Mean score | Stars: mean | 3 stars (of 20) |",
             "|---|---|---|---|---|---|---|---|---|"]
    for s in rows:
        lines.append(f"| {s['level']} | {s['mode']} | {s['moves']} | {s['wins']} | {s['mean_left']:.1f} | "
                     f"{s['low_left']} | {s['mean_score']:.0f} | {s['mean_stars']:.1f} | {s['three_stars']} |")
    lines += ["", TABLE_END]
    table = "\n".join(lines)
    text = README.read_text()
    if TABLE_START in text:
        text = text[:text.index(TABLE_START)] + table + text[text.index(TABLE_END) + len(TABLE_END):]
    else:
        text = text.rstrip() + "\n\n" + table + "\n"
    README.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["generate", "check", "tune", "report"])
    parser.add_argument("levels", nargs="*", type=int)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--stars", action="store_true", help="report: set STARS from the runs first")
    args = parser.parse_args()
    chosen = args.levels or list(level_numbers())
    if args.command == "generate":
        for n in args.levels or sorted(DESIGNS):
            draw(n).write()
        return
    if args.command == "check":
        bad = 0
        for n in chosen:
            for problem in check(Level.read(n)):
                print(f"level {n}: {problem}")
                bad += 1
        sys.exit(1 if bad else 0)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        if args.command == "tune":
            for n in chosen:
                level = tune(pool, n)
                print(f"level {n}: LIMIT {level.limit}, STARS {level.stars}")
            return
        rows = []
        for n in chosen:
            level = Level.read(n)
            runs = play_seeds(pool, n)
            if args.stars:
                level.stars = star_thresholds(runs)
                level.write()
            s = summary(level, runs)
            rows.append(s)
            print(f"level {n}: {s['wins']}/20 won, {s['three_stars']} with 3 stars", file=sys.stderr)
        write_table(rows)


if __name__ == "__main__":
    main()
