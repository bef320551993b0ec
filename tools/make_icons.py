# Icon generator: draws the game's application icon (a little board in the silver frame, a figure of
# four differently coloured tiles falling toward a row of tiles) at the sizes of the desktop's icon
# theme, and writes them as PNGs to assets/icons/. The same pictures are the window icon.

import sys
from pathlib import Path

from PIL import Image, ImageDraw

from make_artwork import (FRAME, FRAME_DEEP, FRAME_FACE, TILE_COLOURS, VALUE_WELL, darker,
                          lighter, mix)

# Into the assets folder, or the folder named on the command line.
OUT_DIR = (Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets") / "icons"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]

# Drawn once on a large canvas and scaled down, so every size gets the same smooth edges.
CANVAS = 1024
GRID = 4  # the board shows four columns by four rows
FIGURE = [((1, 0), 3), ((1, 1), 2), ((2, 1), 6), ((1, 2), 5)]  # a falling figure, one colour a tile
FLOOR = [((0, 3), 4), ((2, 3), 1), ((3, 3), 2), ((3, 2), 3)]   # tiles already at rest


def rounded(draw, box, radius, fill):
    draw.rounded_rectangle(box, radius=radius, fill=fill)


def frame(img):
    """The silver frame with a raised rim around the dark board, as the main window has."""
    d = ImageDraw.Draw(img)
    s = CANVAS
    rounded(d, (24, 24, s - 24, s - 24), 150, darker(FRAME_DEEP, 0.25) + (255,))
    rounded(d, (36, 36, s - 36, s - 36), 140, lighter(FRAME, 0.35) + (255,))
    rounded(d, (52, 52, s - 52, s - 52), 126, FRAME_FACE + (255,))
    rounded(d, (118, 118, s - 118, s - 118), 70, FRAME_DEEP + (255,))
    rounded(d, (132, 132, s - 132, s - 132), 60, VALUE_WELL + (255,))


def tile(img, cell, colour):
    """One raised, glassy tile in a board cell."""
    inner = CANVAS - 2 * 150
    pitch = inner / GRID
    x0 = 150 + cell[0] * pitch + 8
    y0 = 150 + cell[1] * pitch + 8
    x1, y1 = x0 + pitch - 16, y0 + pitch - 16
    d = ImageDraw.Draw(img)
    rounded(d, (x0, y0, x1, y1), 26, darker(colour, 0.45) + (255,))
    rounded(d, (x0 + 10, y0 + 8, x1 - 10, y1 - 14), 20, colour + (255,))
    # The catch-light across the upper part, as on the board's tiles.
    band = (x0 + 22, y0 + 18, x1 - 22, y0 + (y1 - y0) * 0.42)
    rounded(d, band, 14, mix(colour, (255, 255, 255), 0.38) + (255,))


def make_icon():
    img = Image.new("RGBA", (CANVAS, CANVAS), (0, 0, 0, 0))
    frame(img)
    for cell, colour in FLOOR + FIGURE:
        tile(img, cell, TILE_COLOURS[colour])
    return img


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    icon = make_icon()
    for size in SIZES:
        icon.resize((size, size), Image.LANCZOS).save(OUT_DIR / f"brixelle-{size}.png", optimize=True)


if __name__ == "__main__":
    main()
