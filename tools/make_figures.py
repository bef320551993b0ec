# Figure-set generator: draws each falling figure once, turns it about its centre, derives the cells
# to test before every move, turn and landing, checks the result and writes assets/brx.dat.

import sys
from pathlib import Path

# The assets folder, or the folder named on the command line.
ASSETS = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
OUT_FILE = ASSETS / "brx.dat"

FIRST_SPAWN_COLUMN = 3
LAST_SPAWN_COLUMN = 13
BOARD_COLUMNS = 15
MAX_TURN_TESTS = 12

# Each figure as the player first sees it: widest side horizontal, flat side down where it has one,
# cells listed in reading order (that order is the cell order of every orientation, so a cell keeps
# its colour as the figure turns). The centre is where the figure turns about, in box coordinates
# (column, row from the top); half-cell centres keep the bar, the square and the 4 x 2 figures
# inside the same box whichever way they face.
FIGURES = [
    # The seven four-cell figures, numbered 1..7.
    ("bar",          ["XXXX"],                   (1.5, 0.5)),
    ("square",       ["XX",
                      "XX"],                     (0.5, 0.5)),
    ("tee",          [".X.",
                      "XXX"],                    (1, 1)),
    ("skew-left",    ["XX.",
                      ".XX"],                    (1, 1)),
    ("skew-right",   [".XX",
                      "XX."],                    (1, 1)),
    ("hook-left",    ["X..",
                      "XXX"],                    (1, 1)),
    ("hook-right",   ["..X",
                      "XXX"],                    (1, 1)),
    # The eleven five-cell figures, numbered 8..18.
    ("long bar",     ["XXXXX"],                  (2, 0)),
    ("plus",         [".X.",
                      "XXX",
                      ".X."],                    (1, 1)),
    ("cup",          ["X.X",
                      "XXX"],                    (1, 1)),
    ("corner",       ["X..",
                      "X..",
                      "XXX"],                    (1, 1)),
    ("big tee",      [".X.",
                      ".X.",
                      "XXX"],                    (1, 1)),
    ("chunk",        ["XX.",
                      "XXX"],                    (1, 1)),
    ("twist",        [".XX",
                      "XX.",
                      ".X."],                    (1, 1)),
    ("stairs",       ["X..",
                      "XX.",
                      ".XX"],                    (1, 1)),
    ("zigzag",       ["XX..",
                      ".XXX"],                   (1.5, 0.5)),
    ("fork",         [".X..",
                      "XXXX"],                   (1.5, 0.5)),
    ("long hook",    ["...X",
                      "XXXX"],                   (1.5, 0.5)),
]


def figure_number(figure, turns):
    """Base orientations are 1..18; the three turned ones of figure f follow each other from 19."""
    return figure if turns == 0 else 19 + 3 * (figure - 1) + (turns - 1)


def base_cells(picture):
    """Cells of the drawing as offsets from the reference cell: the middle (left of middle when the
    width is even) column of the top row, so that any spawn column 3..13 keeps the figure on the board."""
    ref_col = (len(picture[0]) - 1) // 2
    cells = [(c - ref_col, r) for r, line in enumerate(picture) for c, ch in enumerate(line) if ch == "X"]
    return ref_col, cells


def turned(cell, centre2):
    """One clockwise quarter turn on screen (rows grow down) about a centre given in half cells."""
    cx2, cy2 = centre2
    x, y = cell
    nx2, ny2 = cx2 + cy2 - 2 * y, cy2 - cx2 + 2 * x
    assert nx2 % 2 == 0 and ny2 % 2 == 0, "a turn must land on whole cells"
    return nx2 // 2, ny2 // 2


def newly_covered(cells, dc, dr):
    """Cells the figure covers once shifted by (dc, dr) that it does not cover now, in cell order."""
    own = set(cells)
    return [(c + dc, r + dr) for c, r in cells if (c + dc, r + dr) not in own]


def orientations(picture, centre):
    ref_col, cells = base_cells(picture)
    centre2 = (round(2 * (centre[0] - ref_col)), round(2 * centre[1]))
    assert centre2[0] == 2 * (centre[0] - ref_col) and centre2[1] == 2 * centre[1]
    result = [cells]
    for _ in range(3):
        result.append([turned(cell, centre2) for cell in result[-1]])
    # A quarter turn repeated four times must put every cell back where it started, else the
    # figure would creep across the board as the player keeps turning it.
    assert [turned(cell, centre2) for cell in result[-1]] == cells
    return result


def build_records():
    records = []
    for figure, (_, picture, centre) in enumerate(FIGURES, start=1):
        turns = orientations(picture, centre)
        for i, cells in enumerate(turns):
            following = turns[(i + 1) % 4]
            own = set(cells)
            # Only the cells the turned figure newly covers are tested: cells it merely sweeps
            # past may be filled, which lets a figure turn snugly inside a gap.
            turn_tests = [cell for cell in following if cell not in own]
            rows = [r for _, r in cells]
            records.append({
                "t": figure_number(figure, i),
                "next": figure_number(figure, (i + 1) % 4),
                "cells": cells,
                "left": newly_covered(cells, -1, 0),
                "right": newly_covered(cells, 1, 0),
                "turn": turn_tests,
                "land": newly_covered(cells, 0, 1),
                "first": min(rows),
                "last": max(rows),
            })
    return records


def normalised(cells):
    """The shape's cells moved to touch the top-left corner, for comparing shapes."""
    c0 = min(c for c, _ in cells)
    r0 = min(r for _, r in cells)
    return frozenset((c - c0, r - r0) for c, r in cells)


def connected(cells):
    cells = set(cells)
    seen = set()
    todo = [next(iter(cells))]
    while todo:
        c, r = todo.pop()
        if (c, r) in seen:
            continue
        seen.add((c, r))
        todo += [n for n in ((c - 1, r), (c + 1, r), (c, r - 1), (c, r + 1)) if n in cells]
    return seen == cells


def check(records):
    assert len(FIGURES) == 18 and len(records) == 72
    by_number = {rec["t"]: rec for rec in records}
    assert len(by_number) == 72 and all(0 <= t <= 80 for t in by_number)
    shapes = set()
    for figure in range(1, 19):
        base = by_number[figure]
        size = 4 if figure <= 7 else 5
        ring = [figure]
        while len(ring) < 4:
            ring.append(by_number[ring[-1]]["next"])
        assert by_number[ring[-1]]["next"] == figure and len(set(ring)) == 4
        assert all(len(by_number[t]["cells"]) == size for t in ring)
        cols = [c for c, _ in base["cells"]]
        rows = [r for _, r in base["cells"]]
        assert min(rows) == 0 and max(cols) - min(cols) >= max(rows) - min(rows)
        for col in (FIRST_SPAWN_COLUMN, LAST_SPAWN_COLUMN):
            assert all(1 <= col + c <= BOARD_COLUMNS for c in cols)
        turns = {normalised(by_number[t]["cells"]) for t in ring}
        assert not turns & shapes, f"figure {figure} repeats an earlier shape"
        shapes |= turns
    for rec in records:
        cells = rec["cells"]
        own = set(cells)
        assert len(own) == len(cells) and connected(cells)
        for key in ("left", "right", "land", "turn"):
            assert not own & set(rec[key]) and len(set(rec[key])) == len(rec[key])
        assert set(rec["left"]) == {(c - 1, r) for c, r in cells} - own
        assert set(rec["right"]) == {(c + 1, r) for c, r in cells} - own
        assert set(rec["land"]) == {(c, r + 1) for c, r in cells} - own and rec["land"]
        assert set(by_number[rec["next"]]["cells"]) - own <= set(rec["turn"])
        assert len(rec["turn"]) <= MAX_TURN_TESTS
        assert rec["first"] == min(r for _, r in cells) and rec["last"] == max(r for _, r in cells)


def record_line(rec):
    numbers = [rec["t"], rec["next"], len(rec["cells"]), len(rec["left"]), len(rec["right"]),
               len(rec["turn"]), len(rec["land"]), rec["first"], rec["last"]]
    for key in ("cells", "left", "right", "turn", "land"):
        for col, row in rec[key]:
            numbers += [col, row]
    return ",".join(str(n) for n in numbers)


def main():
    records = build_records()
    check(records)
    lines = [str(len(FIGURES))] + [record_line(rec) for rec in records]
    OUT_FILE.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))
    print(f"wrote {OUT_FILE} ({len(records)} orientations of {len(FIGURES)} figures)")


if __name__ == "__main__":
    main()
