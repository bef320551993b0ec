# Artwork generator: draws the game's window pictures (tiles, frame, menu bar,
# side panel, buttons, plaques, splash, the dialog windows and their marks) and
# writes them as PNGs to assets/pictures/.

import random
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageStat

ROOT = Path(__file__).resolve().parent.parent
# Into the assets folder, or the folder named on the command line.
OUT_DIR = (Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets") / "pictures"
LAYOUT_FILE = ROOT / "game" / "window_layout.txt"


def read_layout():
    """The windows' control areas, shared with the game: (window, control) -> (x, y, w, h)."""
    layout = {}
    for line in LAYOUT_FILE.read_text().splitlines():
        fields = line.split("#")[0].split()
        if fields:
            window, control, *rect = fields
            layout[(window, control)] = tuple(int(v) for v in rect)
    return layout


LAYOUT = read_layout()


def area(window, control):
    """A control's area as x, y, width, height."""
    return LAYOUT[(window, control)]


def hot(window, control):
    """A control's area as inclusive corners x0, y0, x1, y1."""
    x, y, w, h = area(window, control)
    return (x, y, x + w - 1, y + h - 1)


def size_of(window, control="Form"):
    return area(window, control)[2:]


# ---------------------------------------------------------------------------
# Palette
# ---------------------------------------------------------------------------

# Board colours by cell value; the program only knows these indices, so the
# tiles must keep these average colours even as their shading changes.
TILE_COLOURS = [
    (0xC9, 0xC9, 0xC9),  # empty cell
    (0x37, 0x3E, 0x53),  # dark slate blue
    (0xF3, 0x92, 0x4A),  # orange
    (0x4A, 0x72, 0xC0),  # mid blue
    (0x14, 0x66, 0x60),  # dark teal
    (0x9B, 0x2E, 0x50),  # crimson
    (0xD5, 0x4F, 0xB3),  # magenta
]
TILE_SIZE = (34, 19)
TILE_TOLERANCE = 6

FRAME = (214, 215, 219)        # silver window frame
FRAME_FACE = (226, 227, 231)   # raised faces sitting on the frame
FRAME_DEEP = (150, 153, 162)   # grooves and shadowed strips
INK = (0x2B, 0x31, 0x42)       # dark slate text on light faces
VALUE_WELL = (0x1A, 0x21, 0x33)  # deep navy behind the light-grey counters
BOARD_FLOOR = (178, 179, 182)  # shows through the grid lines only
SLOT_EMPTY = (104, 107, 116)   # an emptied bar slot
BAR_BLUE = (0x2E, 0x6B, 0xE6)
BAR_RED = (0xE0, 0x2E, 0x2E)
ACCENT_BLUE = TILE_COLOURS[3]
ACCENT_WARM = TILE_COLOURS[2]
ACCENT_CRIMSON = TILE_COLOURS[5]
WHITE = (255, 255, 255)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def lighter(c, t):
    return mix(c, WHITE, t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


# ---------------------------------------------------------------------------
# Fonts
# ---------------------------------------------------------------------------

HEADING_FACE = ("/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf",
                "URW Bookman:demibold")
UI_FACE = ("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
           "Liberation Sans:bold")

_font_cache = {}


def font_file(face):
    path, pattern = face
    if Path(path).exists():
        return path
    # Installed somewhere else: let fontconfig say where.
    found = subprocess.run(["fc-match", "-f", "%{file}", pattern],
                           capture_output=True, text=True, check=True).stdout
    if not found:
        sys.exit(f"font not found: {pattern}")
    return found


def font(face, size):
    key = (face, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(font_file(face), size)
    return _font_cache[key]


def heading_font(size):
    return font(HEADING_FACE, size)


def ui_font(size):
    return font(UI_FACE, size)


# ---------------------------------------------------------------------------
# Fills and texture
# ---------------------------------------------------------------------------

def vgradient(size, top, bottom):
    w, h = size
    column = Image.new("RGB", (1, h))
    column.putdata([mix(top, bottom, y / max(1, h - 1)) for y in range(h)])
    return column.resize((w, h), Image.NEAREST)


def rod_fill(size, colour, light=0.35, dark=0.45):
    """Horizontal shading that makes a narrow strip look rounded like a rod."""
    w, h = size
    shades = []
    for x in range(w):
        t = (x + 0.5) / w
        # brightest a little left of centre, falling off to both edges
        glow = 1.0 - min(1.0, abs(t - 0.38) / 0.62) ** 1.6
        shades.append(mix(darker(colour, dark), lighter(colour, light), glow))
    row = Image.new("RGB", (w, 1))
    row.putdata(shades)
    return row.resize((w, h), Image.NEAREST)


def grain(size, amount, seed, blur=0.8):
    """Soft noise centred on 128 with roughly `amount` standard deviation."""
    w, h = size
    rng = random.Random(seed)
    noise = Image.frombytes("L", size, rng.randbytes(w * h))
    if blur:
        noise = noise.filter(ImageFilter.GaussianBlur(blur))
    stat = ImageStat.Stat(noise)
    mean, dev = stat.mean[0], max(stat.stddev[0], 1e-6)
    return noise.point(lambda v: max(0, min(255, round(128 + (v - mean) * amount / dev))))


def add_grain(img, amount, seed, blur=0.8):
    noise = grain(img.size, amount, seed, blur)
    return ImageChops.add(img, Image.merge("RGB", (noise, noise, noise)), 1.0, -128)


def add_hatch(img, period, amount):
    """Faint diagonal lines, used where a surface should read as 'empty'."""
    w, h = img.size
    lines = Image.new("L", (w, h), 128)
    lines.putdata([128 + (amount if (x + y) % period == 0 else 0)
                   for y in range(h) for x in range(w)])
    return ImageChops.add(img, Image.merge("RGB", (lines, lines, lines)), 1.0, -128)


def textured(size, colour, seed, amount=3.0, shade=0.03):
    """A frame-style surface: gentle top-to-bottom falloff plus soft grain."""
    base = vgradient(size, lighter(colour, shade), darker(colour, shade))
    return add_grain(base, amount, seed)


def paste_fill(img, box, fill):
    """Paste an image made for `box` (inclusive corners) into img."""
    img.paste(fill, (box[0], box[1]))


def box_size(box):
    return (box[2] - box[0] + 1, box[3] - box[1] + 1)


# ---------------------------------------------------------------------------
# Bevels and frames (boxes are inclusive pixel corners x0, y0, x1, y1)
# ---------------------------------------------------------------------------

def bevel(img, box, width=2, light=120, dark=110, raised=True):
    """Soft edge shading: lit from the top left, fading inwards."""
    d = ImageDraw.Draw(img, "RGBA")
    x0, y0, x1, y1 = box
    for i in range(width):
        fade = 1.0 - i / width
        hi = (255, 255, 255, round(light * fade))
        lo = (0, 0, 0, round(dark * fade))
        top_left, bottom_right = (hi, lo) if raised else (lo, hi)
        a, b, c, e = x0 + i, y0 + i, x1 - i, y1 - i
        if a > c or b > e:
            break
        d.line([(a, b), (c - 1, b)], fill=top_left)          # top
        d.line([(a, b + 1), (a, e - 1)], fill=top_left)      # left
        d.line([(a, e), (c, e)], fill=bottom_right)          # bottom
        d.line([(c, b), (c, e - 1)], fill=bottom_right)      # right


def outline(img, box, colour, alpha=255):
    d = ImageDraw.Draw(img, "RGBA")
    d.rectangle(box, outline=colour + (alpha,))


def raised_face(img, box, colour, seed, bevel_width=2, shade=0.05, grain_amount=2.5):
    """A button-like surface standing out of whatever is under it."""
    face = textured(box_size(box), colour, seed, grain_amount, shade)
    paste_fill(img, box, face)
    bevel(img, box, bevel_width, light=140, dark=110)


def sunken_well(img, box, colour, seed, bevel_width=2, grain_amount=2.0):
    """A recessed area: shadow on top/left, catch-light on bottom/right."""
    well = textured(box_size(box), colour, seed, grain_amount, shade=-0.04)
    paste_fill(img, box, well)
    bevel(img, box, bevel_width, light=110, dark=120, raised=False)


def groove(img, box):
    """A thin engraved line around a box, the way panels are parted."""
    x0, y0, x1, y1 = box
    outline(img, box, (0, 0, 0), 60)
    outline(img, (x0 + 1, y0 + 1, x1 + 1, y1 + 1), WHITE, 110)


def framed_box(img, box, seed, colour=FRAME_FACE, frame_width=3):
    """A raised panel with an engraved line just inside its edge."""
    raised_face(img, box, colour, seed, frame_width, shade=0.04)
    x0, y0, x1, y1 = box
    inset = frame_width + 1
    groove(img, (x0 + inset, y0 + inset, x1 - inset - 1, y1 - inset - 1))


def recessed_frame(img, box, width=3):
    """Shade the rim outside `box` so the area reads as set into the frame."""
    x0, y0, x1, y1 = box
    bevel(img, (x0 - width, y0 - width, x1 + width, y1 + width),
          width, light=130, dark=110, raised=False)


# ---------------------------------------------------------------------------
# Text
# ---------------------------------------------------------------------------

def underline_span(fnt, text, index, x):
    """Horizontal extent of the ink of text[index] when text starts at x."""
    before = fnt.getlength(text[:index])
    left, _, right, _ = fnt.getbbox(text[index], anchor="ls")
    return round(x + before + left), round(x + before + right) - 1


def draw_text(img, xy, text, fnt, fill, underline=None, emboss=None, shadow=None):
    """Draw text with its baseline at xy[1].

    underline: index of the access-key letter to underline.
    emboss: alpha of a white copy one pixel below (letters pressed into a light face).
    shadow: (colour, alpha) of a dark copy one pixel down-right (text on coloured faces).
    """
    x, y = xy
    d = ImageDraw.Draw(img, "RGBA")
    layers = []
    if emboss:
        layers.append(((0, 1), WHITE + (emboss,)))
    if shadow:
        layers.append(((1, 1), shadow[0] + (shadow[1],)))
    layers.append(((0, 0), tuple(fill) + (255,)))
    thickness = max(1, round(fnt.size / 14))
    gap = max(1, round(fnt.size / 10))
    for (dx, dy), colour in layers:
        d.text((x + dx, y + dy), text, font=fnt, fill=colour, anchor="ls")
        if underline is not None:
            u0, u1 = underline_span(fnt, text, underline, x + dx)
            uy = y + dy + gap
            d.rectangle((u0, uy, u1, uy + thickness - 1), fill=colour)


def text_box_width(fnt, text):
    left, _, right, _ = fnt.getbbox(text, anchor="ls")
    return right - left, left


def centred_x(fnt, text, x0, x1):
    """Left pen position that centres the ink of text between x0 and x1."""
    width, left = text_box_width(fnt, text)
    return round((x0 + x1 + 1 - width) / 2 - left)


def cap_centred_baseline(fnt, y0, y1, probe="H"):
    """Baseline that centres capital letters between y0 and y1."""
    _, top, _, bottom = fnt.getbbox(probe, anchor="ls")
    return round((y0 + y1 + 1 - (bottom - top)) / 2 - top)


def gradient_text(img, xy, text, fnt, top, bottom, emboss=None):
    """Text filled with a vertical gradient spanning its own ink."""
    x, y = xy
    if emboss:
        ImageDraw.Draw(img, "RGBA").text((x, y + 1), text, font=fnt,
                                         fill=WHITE + (emboss,), anchor="ls")
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).text((x, y), text, font=fnt, fill=255, anchor="ls")
    _, ink_top, _, ink_bottom = fnt.getbbox(text, anchor="ls")
    fill = Image.new("RGB", img.size, bottom)
    ramp = vgradient((img.size[0], ink_bottom - ink_top + 1), top, bottom)
    fill.paste(ramp, (0, y + ink_top))
    fill.paste(Image.new("RGB", (img.size[0], max(0, y + ink_top)), top), (0, 0))
    img.paste(fill, (0, 0), mask)


# ---------------------------------------------------------------------------
# Glyphs drawn large and scaled down so their edges come out smooth
# ---------------------------------------------------------------------------

SUPERSAMPLE = 8


def smooth_shape(img, box, colour, draw_big, alpha=255):
    """Paint a shape described at SUPERSAMPLE scale, relative to box's corner."""
    w, h = box_size(box)
    mask = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    draw_big(ImageDraw.Draw(mask), SUPERSAMPLE)
    mask = mask.resize((w, h), Image.LANCZOS)
    if alpha != 255:
        mask = mask.point(lambda v: v * alpha // 255)
    img.paste(Image.new("RGB", (w, h), colour), (box[0], box[1]), mask)


def gem(img, centre, radius, colour):
    """A small round lamp: a coloured disc with a rim and a highlight."""
    cx, cy = centre
    box = (cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1)
    size = 2 * radius + 3

    def disc(d, s, r=radius + 0.5):
        c = size * s / 2
        d.ellipse((c - r * s, c - r * s, c + r * s, c + r * s), fill=255)

    def spot(d, s):
        c = size * s / 2
        r = radius * s * 0.45
        ox, oy = c - radius * s * 0.3, c - radius * s * 0.3
        d.ellipse((ox - r, oy - r, ox + r, oy + r), fill=255)

    smooth_shape(img, box, darker(colour, 0.55), disc)
    smooth_shape(img, box, colour, lambda d, s: disc(d, s, radius - 0.5))
    smooth_shape(img, box, lighter(colour, 0.7), spot, alpha=200)


# ---------------------------------------------------------------------------
# Tiles
# ---------------------------------------------------------------------------

def average_colour(img):
    return tuple(ImageStat.Stat(img).mean)


def tuned(render, target, rounds=12):
    """Re-render with a shifted base colour until the average hits target."""
    base = list(target)
    for _ in range(rounds):
        img = render(tuple(max(0, min(255, round(c))) for c in base))
        mean = average_colour(img)
        error = [t - m for t, m in zip(target, mean)]
        if max(abs(e) for e in error) < 0.5:
            break
        base = [b + e for b, e in zip(base, error)]
    return img


# Each colour carries a symbol of its own, so that tiles are told apart by shape as well as by colour.
# The symbols stand in rows 6..12 and columns 3..30 of the tile: wholly under the player's mark (a bar
# over rows 6..12, columns 3..30) and the blocked mark, so neither mark ever shows a symbol's edge.
# Drawn crisp on whole pixels ('#'), with no softened steps: a half-tone pixel is a pixel of half the
# contrast, and at the window's own size every pixel of a 7-pixel shape counts.
SYMBOL_TOP = 6
SYMBOL_ROWS = 7
SYMBOLS = {
    1: ["..###..",   # circle
        ".#####.",
        "#######",
        "#######",
        "#######",
        ".#####.",
        "..###.."],
    2: ["...#...",  # triangle
        "...#...",
        "..###..",
        "..###..",
        ".#####.",
        ".#####.",
        "#######"],
    3: ["...#...",   # diamond
        "..###..",
        ".#####.",
        "#######",
        ".#####.",
        "..###..",
        "...#..."],
    4: ["#######",   # square, hollow
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######"],
    5: ["##...##",   # cross
        "###.###",
        ".#####.",
        "..###..",
        ".#####.",
        "###.###",
        "##...##"],
    6: [".....#.....",  # star: five points, its arms and legs wide apart so it never reads as a blob
        "....###....",
        "###########",
        "..#######..",
        "...##.##...",
        "..##...##..",
        ".##.....##."],
}
# Every symbol stands at least this far in contrast (as WCAG computes it) from each pixel of its tile
# around it, with room to spare over the 3:1 that a shape needs to be read.
SYMBOL_CONTRAST = 3.3
SYMBOL_LEAST_TINT = 0.55  # no face nearer its tile than this, however dark or light the tile
SYMBOL_EDGE = 0.4   # how far the edge one pixel down and right goes the other way from the face


def relative_luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((relative_luminance(a), relative_luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def symbol_face(base, around):
    """The least tint of the base towards white, or towards black where white cannot reach the
    contrast (the light tiles), that stands SYMBOL_CONTRAST from every colour around it: a raised
    light face on a dark tile, an engraved dark one on a light tile."""
    towards_white = contrast(WHITE, base) >= contrast((0, 0, 0), base)
    tint = lighter if towards_white else darker
    for step in range(round(SYMBOL_LEAST_TINT * 100), 101):
        face = tint(base, step / 100)
        if min(contrast(face, c) for c in around) >= SYMBOL_CONTRAST:
            break
    return face, towards_white


def draw_symbol(img, rows, base):
    """The symbol's face with an edge one pixel below and to the right of it, dark under a light face
    (raised) and light beside a dark one (engraved), centred across the tile; the edge stays inside
    the symbol's rows. Both are tints of the base colour, so when tuned() shifts the base to bring the
    tile's average back, the symbol follows."""
    assert len(rows) == SYMBOL_ROWS
    width = len(rows[0])
    left = (TILE_SIZE[0] - width - 1) // 2
    face = {(left + x, SYMBOL_TOP + y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "#"}
    px = img.load()
    around = {px[x, y] for y in range(SYMBOL_TOP, SYMBOL_TOP + SYMBOL_ROWS) for x in range(2, TILE_SIZE[0] - 2)}
    colour, raised = symbol_face(base, around)
    edge = darker(base, SYMBOL_EDGE) if raised else lighter(base, SYMBOL_EDGE)
    for (x, y) in face:
        below = (x + 1, y + 1)
        if below not in face and below[1] < SYMBOL_TOP + SYMBOL_ROWS:
            px[below] = edge
    for (x, y) in face:
        px[x, y] = colour


def coloured_tile(index, base, light=1.0, shade=1.0):
    """light and shade scale the highlights and the darkening separately, so
    colours with a channel near 0 or 255 can still keep their average."""
    w, h = TILE_SIZE
    img = vgradient(TILE_SIZE, lighter(base, 0.12 * light), darker(base, 0.12 * shade))
    d = ImageDraw.Draw(img, "RGBA")
    # A glassy catch-light across the upper part sells the raised look.
    d.rectangle((1, 2, w - 2, 6), fill=(255, 255, 255, round(22 * light)))
    d.line([(0, 0), (w - 1, 0)], fill=(255, 255, 255, round(130 * light)))
    d.line([(1, 1), (w - 2, 1)], fill=(255, 255, 255, round(60 * light)))
    d.line([(0, 1), (0, h - 3)], fill=(255, 255, 255, round(55 * light)))
    d.line([(w - 1, 1), (w - 1, h - 3)], fill=(0, 0, 0, round(60 * shade)))
    d.line([(1, h - 2), (w - 2, h - 2)], fill=(0, 0, 0, round(55 * shade)))
    d.line([(0, h - 1), (w - 1, h - 1)], fill=(0, 0, 0, round(110 * shade)))
    draw_symbol(img, SYMBOLS[index], base)
    return img


def empty_tile(base):
    w, h = TILE_SIZE
    img = add_hatch(Image.new("RGB", TILE_SIZE, base), 5, 7)
    d = ImageDraw.Draw(img, "RGBA")
    # Barely sunken, so an empty cell sits behind the raised coloured ones.
    d.line([(0, 0), (w - 1, 0)], fill=(0, 0, 0, 22))
    d.line([(0, 1), (0, h - 1)], fill=(0, 0, 0, 16))
    d.line([(1, h - 1), (w - 1, h - 1)], fill=(255, 255, 255, 40))
    return img


def make_tile(index):
    target = TILE_COLOURS[index]
    if index == 0:
        return tuned(empty_tile, target)
    # Soften the shading only as far as the colour needs to keep its average.
    strengths = sorted(((l / 10, s / 10) for l in range(3, 11) for s in range(3, 11)),
                       key=lambda ls: (-min(ls), -sum(ls)))
    for light, shade in strengths:
        img = tuned(lambda base: coloured_tile(index, base, light, shade), target)
        if max(abs(m - t) for m, t in zip(average_colour(img), target)) < 0.5:
            return img
    return img


def check_tile_average(index, img):
    mean = average_colour(img)
    target = TILE_COLOURS[index]
    worst = max(abs(m - t) for m, t in zip(mean, target))
    print(f"tile{index}: average #{''.join(f'{round(m):02X}' for m in mean)} "
          f"target #{''.join(f'{t:02X}' for t in target)} (off by {worst:.1f})")
    assert worst <= TILE_TOLERANCE, f"tile{index} average drifted too far"


# ---------------------------------------------------------------------------
# Main window
# ---------------------------------------------------------------------------

WINDOW = size_of("Zirud")
MENUBAR_WIDTH, MENU_HEIGHT = size_of("Zirud", "Picture3")
MENU_SHADOW = (0, 20, WINDOW[0] - 1, 27)
BOARD = (205, 28, 730, 588)
SIDE_PANEL_AT = area("Zirud", "Picture1")[:2]
SIDE_PANEL_SIZE = size_of("Zirud", "Picture1")
BAR_SLOTS = [(hot("Zirud", "Picture2"), BAR_BLUE), (hot("Zirud", "Picture5"), BAR_RED)]
MINIMISE_BUTTON = hot("Zirud", "Label20")
CLOSE_BUTTON = hot("Zirud", "Label21")

# Each entry: word, access letter index, hot area (inclusive).
MENU_ITEMS = [
    ("New game", 0, hot("Zirud", "Image5")),
    ("Top ten", 0, hot("Zirud", "Image3")),
    ("Settings", 0, hot("Zirud", "Image4")),
    ("Help", 0, hot("Zirud", "Image12")),
    ("About", 0, hot("Zirud", "Image1")),
    ("Pause", 0, hot("Zirud", "Image6")),
]
MENU_FONT_SIZE = 13
MENU_BASELINE = 14


def menu_strip(width):
    """The bar behind the menu words; the window frame draws the full width
    and the menu bar picture is its left part, so the two join invisibly."""
    full = textured((WINDOW[0], MENU_HEIGHT), FRAME_FACE, seed=101, amount=2.0, shade=0.06)
    d = ImageDraw.Draw(full, "RGBA")
    d.line([(0, 0), (WINDOW[0] - 1, 0)], fill=(255, 255, 255, 170))
    d.line([(0, 1), (WINDOW[0] - 1, 1)], fill=(255, 255, 255, 70))
    d.line([(0, MENU_HEIGHT - 1), (WINDOW[0] - 1, MENU_HEIGHT - 1)], fill=(0, 0, 0, 70))
    return full.crop((0, 0, width, MENU_HEIGHT))


def menu_word_position(word, hot):
    fnt = ui_font(MENU_FONT_SIZE)
    return centred_x(fnt, word, hot[0], hot[2]), MENU_BASELINE


def draw_menu_words(img):
    fnt = ui_font(MENU_FONT_SIZE)
    for word, key, hot in MENU_ITEMS:
        x, y = menu_word_position(word, hot)
        width, left = text_box_width(fnt, word)
        assert hot[0] <= x + left and x + left + width - 1 <= hot[2], word
        draw_text(img, (x, y), word, fnt, INK, underline=key, emboss=110)


def make_menubar():
    img = menu_strip(MENUBAR_WIDTH)
    draw_menu_words(img)
    return img


def paint_pill(img, colour, radius=5):
    """Turn the whole of img into a rounded button face, keeping its corners."""
    w, h = img.size
    pill = (0, 0, w - 1, h - 1)

    def shape(d, s):
        d.rounded_rectangle((pill[0] * s, pill[1] * s, (pill[2] + 1) * s - 1,
                             (pill[3] + 1) * s - 1), radius=radius * s, fill=255)

    face = vgradient((w, h), lighter(colour, 0.25), darker(colour, 0.2))
    mask = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    shape(ImageDraw.Draw(mask), SUPERSAMPLE)
    img.paste(face, (0, 0), mask.resize((w, h), Image.LANCZOS))
    d = ImageDraw.Draw(img, "RGBA")
    d.line([(radius - 1, 1), (w - radius, 1)], fill=(255, 255, 255, 90))


def make_pause_word(menubar):
    """Cut from the menu bar as the game shows it, so its corners join the bar exactly."""
    word, key, hot = MENU_ITEMS[-1]
    x0, y0, x1, y1 = hot
    img = menubar.crop((x0, y0, x1 + 1, y1 + 1))
    paint_pill(img, ACCENT_BLUE)
    x, y = menu_word_position(word, hot)
    draw_text(img, (x - x0, y - y0), word, ui_font(MENU_FONT_SIZE), WHITE,
              underline=key, shadow=(darker(ACCENT_BLUE, 0.6), 150))
    return img


def draw_menu_shadow(img):
    x0, y0, x1, y1 = MENU_SHADOW
    strip = vgradient(box_size(MENU_SHADOW), darker(FRAME_DEEP, 0.12), FRAME_DEEP)
    paste_fill(img, MENU_SHADOW, add_grain(strip, 2.0, seed=102))
    d = ImageDraw.Draw(img, "RGBA")
    d.line([(x0, y0), (x1, y0)], fill=(0, 0, 0, 70))
    d.line([(x0, y1), (x1, y1)], fill=(255, 255, 255, 60))


def draw_board_floor(img):
    floor = textured(box_size(BOARD), BOARD_FLOOR, seed=103, amount=2.0, shade=0.0)
    paste_fill(img, BOARD, add_hatch(floor, 7, 3))
    # Its top rim ends up under the menu shadow strip, drawn afterwards.
    recessed_frame(img, BOARD, 3)


def draw_bar_slot(img, slot, colour):
    x0, y0, x1, y1 = slot
    # Little white in the highlight: the bars should stay vivid.
    bar = rod_fill(box_size(slot), colour, light=0.12, dark=0.4)
    # Deeper at the top so a nearly full bar looks heavier than an empty one.
    depth = vgradient(box_size(slot), (0, 0, 0), (255, 255, 255)).convert("L")
    bar = Image.composite(bar, darker_image(bar, 0.25), depth)
    paste_fill(img, slot, bar)
    recessed_frame(img, slot, 3)
    outline(img, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), (0, 0, 0), 80)


def darker_image(img, t):
    return Image.blend(img, Image.new("RGB", img.size, (0, 0, 0)), t)


def draw_bar_panel(img):
    (blue, _), (red, _) = BAR_SLOTS
    panel = (blue[0] - 10, blue[1] - 12, red[2] + 10, blue[3] + 30)
    framed_box(img, panel, seed=104)
    for slot, colour in BAR_SLOTS:
        draw_bar_slot(img, slot, colour)
        gem(img, ((slot[0] + slot[2]) // 2 + 1, slot[3] + 15), 4, colour)


def title_button(img, box, seed):
    raised_face(img, box, lighter(FRAME_FACE, 0.2), seed, bevel_width=2, shade=0.08)
    outline(img, box, (0, 0, 0), 70)


def draw_minimise_button(img):
    title_button(img, MINIMISE_BUTTON, seed=105)
    x0, y0, x1, y1 = MINIMISE_BUTTON
    ImageDraw.Draw(img).rectangle((x0 + 6, y1 - 5, x1 - 6, y1 - 4), fill=INK)


def close_button(img, box, seed):
    """The small button with a cross that closes a window."""
    title_button(img, box, seed)
    x0, y0, x1, y1 = box
    glyph = (x0 + 5, y0 + 4, x1 - 4, y1 - 3)

    def cross(d, s):
        w, h = box_size(glyph)
        d.line([(0.5 * s, 0.5 * s), ((w - 0.5) * s, (h - 0.5) * s)], fill=255, width=int(1.9 * s))
        d.line([((w - 0.5) * s, 0.5 * s), (0.5 * s, (h - 0.5) * s)], fill=255, width=int(1.9 * s))

    smooth_shape(img, glyph, INK, cross)


def draw_close_button(img):
    close_button(img, CLOSE_BUTTON, seed=106)


def make_background():
    img = textured(WINDOW, FRAME, seed=100, amount=3.0, shade=0.04)
    img.paste(menu_strip(WINDOW[0]), (0, 0))
    draw_board_floor(img)
    draw_menu_shadow(img)
    x, y = SIDE_PANEL_AT
    w, h = SIDE_PANEL_SIZE
    sunken_well(img, (x, y, x + w - 1, y + h - 1), FRAME, seed=107, bevel_width=1)
    draw_bar_panel(img)
    draw_minimise_button(img)
    draw_close_button(img)
    return img


# ---------------------------------------------------------------------------
# Side panel
# ---------------------------------------------------------------------------

# Counter value areas the program writes into, relative to the panel.
COUNTERS = [
    ("SCORE", hot("Zirud", "Label10")),
    ("LINES", hot("Zirud", "Label14")),
    ("FIGURES", hot("Zirud", "Label15")),
    ("LEVEL", hot("Zirud", "Label12")),
    ("BONUS", hot("Zirud", "Label13")),
]
SPEED_UP_ARROW = hot("Zirud", "Label22")
SWITCH_AREA = hot("Zirud", "Image8")
COUNTER_BOX_LEFT = 12
COUNTER_BOX_RIGHT = 191
WELL_LEFT = 17
HEADING_SIZE = 16
HEADING_LEFT_LIMIT = 56


def counter_box(value):
    """Outer frame of a counter: heading row above the value, a margin below."""
    return (COUNTER_BOX_LEFT, value[1] - 24, COUNTER_BOX_RIGHT, value[3] + 5)


def counter_well(value):
    """Dark recess holding the value; wider than the value rectangle on the
    left so the box margins come out even."""
    return (WELL_LEFT, value[1] - 2, value[2] + 2, value[3] + 2)


def draw_value_well(img, value, seed):
    well = counter_well(value)
    face = vgradient(box_size(well), darker(VALUE_WELL, 0.3), lighter(VALUE_WELL, 0.08))
    paste_fill(img, well, add_grain(face, 1.5, seed))
    bevel(img, well, 2, light=150, dark=140, raised=False)


def draw_counter_heading(img, title, value):
    fnt = heading_font(HEADING_SIZE)
    box = counter_box(value)
    x = centred_x(fnt, title, value[0], value[2])
    baseline = cap_centred_baseline(fnt, box[1] + 4, value[1] - 3)
    assert x >= HEADING_LEFT_LIMIT or title != "LEVEL"
    draw_text(img, (x, baseline), title, fnt, INK, emboss=150)


def draw_speed_up_arrow(img):
    x0, y0, x1, y1 = SPEED_UP_ARROW
    cx = (x0 + x1 + 1) / 2
    glyph = (round(cx - 9), y0 + 7, round(cx + 8), y0 + 24)
    w, h = box_size(glyph)

    def arrow(d, s, grow=0.0):
        head = [(w / 2 * s, (0.3 - grow) * s), ((w - 0.4 + grow) * s, 9.5 * s),
                ((0.4 - grow) * s, 9.5 * s)]
        d.polygon(head, fill=255)
        d.rectangle(((w / 2 - 3.2 - grow) * s, 9 * s, (w / 2 + 3.2 + grow) * s,
                     (h - 0.6 + grow) * s), fill=255)

    smooth_shape(img, glyph, darker(ACCENT_WARM, 0.55), lambda d, s: arrow(d, s, 0.0))
    smooth_shape(img, glyph, ACCENT_WARM, lambda d, s: arrow(d, s, -1.0))

    def shine(d, s):
        d.polygon([(w / 2 * s, 1.6 * s), ((w / 2 + 2) * s, 4 * s), ((w / 2 - 5) * s, 8.4 * s),
                   ((w / 2 - 6.5) * s, 8.4 * s)], fill=255)

    smooth_shape(img, glyph, lighter(ACCENT_WARM, 0.6), shine, alpha=190)


def draw_switch_recess(img):
    sunken_well(img, SWITCH_AREA, darker(FRAME, 0.08), seed=210, bevel_width=2)
    recessed_frame(img, SWITCH_AREA, 2)


def make_sidepanel():
    img = textured(SIDE_PANEL_SIZE, FRAME, seed=200, amount=3.0, shade=0.03)
    for n, (title, value) in enumerate(COUNTERS):
        framed_box(img, counter_box(value), seed=201 + n)
        draw_value_well(img, value, seed=220 + n)
        draw_counter_heading(img, title, value)
    draw_speed_up_arrow(img)
    draw_switch_recess(img)
    return img


# ---------------------------------------------------------------------------
# Slot cover, buttons, plaques
# ---------------------------------------------------------------------------

def make_cover():
    size = box_size(BAR_SLOTS[0][0])
    img = rod_fill(size, SLOT_EMPTY)
    img = Image.blend(img, Image.new("RGB", size, SLOT_EMPTY), 0.6)
    return add_grain(img, 3.0, seed=300, blur=0.6)


SWITCH_SIZE = size_of("Zirud", "Image9")


def make_switch_face(second_line, colour, seed):
    w, h = SWITCH_SIZE
    body = (0, 0, w - 1, h - 1)
    img = add_grain(vgradient(SWITCH_SIZE, lighter(colour, 0.28), darker(colour, 0.12)),
                    1.5, seed)
    d = ImageDraw.Draw(img, "RGBA")
    d.rectangle((3, 3, w - 4, h // 2 - 2), fill=(255, 255, 255, 26))
    bevel(img, body, 3, light=150, dark=120)
    outline(img, body, darker(colour, 0.6), 200)
    fnt = ui_font(16)
    lines = [("Switch to", 1), (second_line, None)]
    shadow = (darker(colour, 0.65), 170)
    for (text, key), baseline in zip(lines, (28, 48)):
        x = centred_x(fnt, text, 0, w - 1)
        draw_text(img, (x, baseline), text, fnt, WHITE, underline=key, shadow=shadow)
    return img


PLAQUE_SIZE = size_of("Zirud", "Image8")


def make_plaque(text, colour, size, seed):
    w, h = PLAQUE_SIZE
    body = (0, 0, w - 1, h - 1)
    img = vgradient(PLAQUE_SIZE, lighter(colour, 0.18), darker(colour, 0.25))
    img = add_grain(img, 1.5, seed)
    bevel(img, body, 4, light=150, dark=140)
    outline(img, body, darker(colour, 0.65), 220)
    # A fine engraved border inside the bevel, like a brass-framed sign.
    outline(img, (7, 7, w - 8, h - 8), darker(colour, 0.5), 150)
    outline(img, (8, 8, w - 7, h - 7), lighter(colour, 0.6), 110)
    fnt = heading_font(size)
    x = centred_x(fnt, text, 0, w - 1)
    baseline = cap_centred_baseline(fnt, 0, h - 1)
    ImageDraw.Draw(img, "RGBA").text((x + 2, baseline + 2), text, font=fnt,
                                     fill=darker(colour, 0.7) + (160,), anchor="ls")
    gradient_text(img, (x, baseline), text, fnt, WHITE, lighter(colour, 0.55))
    return img


# ---------------------------------------------------------------------------
# Splash
# ---------------------------------------------------------------------------

SPLASH_SIZE = size_of("frmSplash")
LOGO_TILE = (22, 12)
LOGO_GAP = 2
# Two courses of bricks, the upper one offset by half a brick.
LOGO_ROWS = [[3, 2, 6, 4, 5], [1, 3, 2, 6]]


def small_tile(colour):
    w, h = LOGO_TILE
    img = vgradient(LOGO_TILE, lighter(colour, 0.15), darker(colour, 0.15))
    d = ImageDraw.Draw(img, "RGBA")
    d.line([(0, 0), (w - 1, 0)], fill=(255, 255, 255, 130))
    d.line([(0, 1), (0, h - 2)], fill=(255, 255, 255, 50))
    d.line([(w - 1, 1), (w - 1, h - 2)], fill=(0, 0, 0, 60))
    d.line([(0, h - 1), (w - 1, h - 1)], fill=(0, 0, 0, 110))
    return img


def draw_logo(img, centre_x, top):
    tw, th = LOGO_TILE
    pitch = tw + LOGO_GAP
    widest = max(len(row) for row in LOGO_ROWS) * pitch - LOGO_GAP
    left = round(centre_x - widest / 2)
    shadow = ImageDraw.Draw(img, "RGBA")
    for r, row in enumerate(LOGO_ROWS):
        offset = (widest - (len(row) * pitch - LOGO_GAP)) // 2
        for c, index in enumerate(row):
            x = left + offset + c * pitch
            y = top + r * (th + LOGO_GAP)
            shadow.rectangle((x + 1, y + 1, x + tw, y + th), fill=(0, 0, 0, 45))
            img.paste(small_tile(TILE_COLOURS[index]), (x, y))
    return top + len(LOGO_ROWS) * (th + LOGO_GAP) - LOGO_GAP


def make_splash():
    w, h = SPLASH_SIZE
    img = textured(SPLASH_SIZE, FRAME_FACE, seed=400, amount=2.5, shade=0.06)
    framed_box(img, (0, 0, w - 1, h - 1), seed=401, frame_width=4)
    outline(img, (0, 0, w - 1, h - 1), (0, 0, 0), 110)
    centre = (w - 1) / 2
    logo_bottom = draw_logo(img, centre, 28)

    title_font = heading_font(48)
    title = "Brixelle"
    x = centred_x(title_font, title, 0, w - 1)
    baseline = logo_bottom + 52
    gradient_text(img, (x, baseline), title, title_font,
                  lighter(TILE_COLOURS[3], 0.05), TILE_COLOURS[1], emboss=200)

    small = ui_font(13)
    version = "Version 1.0"
    draw_text(img, (centred_x(small, version, 0, w - 1), baseline + 24), version,
              small, darker(FRAME_DEEP, 0.35), emboss=140)

    rule_y = baseline + 40
    d = ImageDraw.Draw(img, "RGBA")
    d.line([(40, rule_y), (w - 41, rule_y)], fill=(0, 0, 0, 60))
    d.line([(40, rule_y + 1), (w - 41, rule_y + 1)], fill=(255, 255, 255, 150))

    notice = ui_font(12)
    for n, line in enumerate(["\u00a9 2026 The Brixelle developers",
                              "Free software for the Linux desktop"]):
        draw_text(img, (centred_x(notice, line, 0, w - 1), rule_y + 22 + n * 18), line,
                  notice, INK, emboss=130)
    return img


# ---------------------------------------------------------------------------
# Dialog windows: shared look
# ---------------------------------------------------------------------------

NOTE_INK = mix(INK, FRAME_DEEP, 0.55)      # remarks after an option, in a lighter hand
CHOICE_INK = darker(ACCENT_BLUE, 0.3)      # a choice that can be clicked to step on
LINK_INK = darker(ACCENT_BLUE, 0.15)
TITLE_BAND_HEIGHT = 30
BODY_FACE = ("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
             "Liberation Sans:regular")


def body_font(size):
    return font(BODY_FACE, size)


def dialog_face(size, seed, colour=FRAME_FACE):
    """A borderless dialog: a raised panel with a title band across its top."""
    w, h = size
    img = Image.new("RGB", size)
    framed_box(img, (0, 0, w - 1, h - 1), seed, colour=colour, frame_width=3)
    outline(img, (0, 0, w - 1, h - 1), (0, 0, 0), 110)
    return img


def title_band(img, title, seed):
    w = img.size[0]
    band = (4, 4, w - 5, TITLE_BAND_HEIGHT)
    paste_fill(img, band, textured(box_size(band), lighter(FRAME_FACE, 0.25), seed, 2.0, 0.08))
    d = ImageDraw.Draw(img, "RGBA")
    d.line([(band[0], band[3]), (band[2], band[3])], fill=(0, 0, 0, 70))
    d.line([(band[0], band[3] + 1), (band[2], band[3] + 1)], fill=(255, 255, 255, 150))
    fnt = heading_font(17)
    draw_text(img, (14, cap_centred_baseline(fnt, band[1], band[3])), title, fnt, INK, emboss=150)


def hot_box(area):
    """A click area (x, y, width, height) as inclusive corners."""
    x, y, w, h = area
    return (x, y, x + w - 1, y + h - 1)


def text_run(img, pen, baseline, parts):
    """Draw (text, font, colour) parts one after another; returns the ink's extent."""
    first, last = None, None
    for text, fnt, colour in parts:
        left, _, right, _ = fnt.getbbox(text, anchor="ls")
        if first is None:
            first = pen + left
        last = pen + right - 1
        if img is not None:
            draw_text(img, (round(pen), baseline), text, fnt, colour, emboss=120)
        pen += fnt.getlength(text)
    return round(first), round(last)


def text_in_area(img, area, parts, align="left", inset=1, baseline=None):
    """Write a line inside a click area, capitals centred in its height unless the baseline is
    given; fails if the ink would leave the area, so every text lies under the control that
    answers it."""
    x0, y0, x1, y1 = hot_box(area)
    probe = parts[0][1]
    if baseline is None:
        baseline = cap_centred_baseline(probe, y0, y1)
    ink_left, ink_right = text_run(None, 0, baseline, parts)
    width = ink_right - ink_left + 1
    if align == "left":
        pen = x0 + inset - ink_left
    elif align == "right":
        pen = x1 - inset - ink_right
    else:
        pen = round((x0 + x1 + 1 - width) / 2) - ink_left
    left, right = text_run(img, pen, baseline, parts)
    _, top, _, bottom = probe.getbbox("Hg", anchor="ls")
    assert x0 <= left and right <= x1, (parts, area, left, right)
    assert y0 <= baseline + top and baseline + bottom - 1 <= y1 + 2, (parts, area)
    return baseline


def option(words, note=None, size=12):
    """An option line: its words, then a remark in a lighter hand."""
    parts = [(words, ui_font(size), INK)]
    if note:
        parts.append((" " + note, body_font(size), NOTE_INK))
    return parts


def section_heading(img, area, lines, baseline=None):
    """A block's name in the left column, its first line level with the block's first option."""
    fnt = heading_font(13)
    if baseline is None:
        baseline = cap_centred_baseline(ui_font(12), area[1], area[1] + area[3] - 1)
    for n, line in enumerate(lines):
        draw_text(img, (14, baseline + 14 * n), line, fnt if n == 0 else body_font(11),
                  INK if n == 0 else NOTE_INK, emboss=140)


def engraved_rule(img, y, x0, x1):
    d = ImageDraw.Draw(img, "RGBA")
    d.line([(x0, y), (x1, y)], fill=(0, 0, 0, 55))
    d.line([(x0, y + 1), (x1, y + 1)], fill=(255, 255, 255, 150))


def small_button(img, area, word, seed, colour=FRAME_FACE):
    box = hot_box(area)
    raised_face(img, box, lighter(colour, 0.2), seed, bevel_width=2, shade=0.08)
    outline(img, box, (0, 0, 0), 80)
    text_in_area(img, area, [(word, ui_font(12), INK)], align="centre")


def pill_button(img, area, word, colour):
    x, y, w, h = area
    face = img.crop((x, y, x + w, y + h))
    paint_pill(face, colour, radius=h // 2)
    outline_mask = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    ImageDraw.Draw(outline_mask).rounded_rectangle(
        (0, 0, w * SUPERSAMPLE - 1, h * SUPERSAMPLE - 1), radius=(h // 2) * SUPERSAMPLE,
        outline=255, width=SUPERSAMPLE)
    face.paste(darker(colour, 0.55), (0, 0), outline_mask.resize((w, h), Image.LANCZOS))
    fnt = ui_font(14)
    bx = centred_x(fnt, word, 0, w - 1)
    draw_text(face, (bx, cap_centred_baseline(fnt, 0, h - 1)), word, fnt, WHITE,
              shadow=(darker(colour, 0.6), 150))
    img.paste(face, (x, y))


# ---------------------------------------------------------------------------
# Settings window
# ---------------------------------------------------------------------------

SETTINGS_SIZE = size_of("Settings", "Confirming")
SETTINGS_SHORT_HEIGHT = size_of("Settings")[1]
SETTINGS_CLOSE = area("Settings", "Label1")
SAVE_AREA = area("Settings", "Image26")
SAVE_COLOUR = ACCENT_BLUE
SAVED_COLOUR = TILE_COLOURS[4]

# The option lines, in the order of their click areas Image1 .. Image10. The
# top-ten window's name pictures carry the same words.
GAME_TYPE_LINES = [(area("Settings", "Image1"), option("Falling + clicks")),
                   (area("Settings", "Image2"), option("Falling")),
                   (area("Settings", "Image3"), option("Clicks only"))]
FIGURE_SET_LINES = [(area("Settings", "Image4"), option("Seven figures", "(easy)")),
                    (area("Settings", "Image5"), option("Eighteen figures", "(medium)")),
                    (area("Settings", "Image6"), option("Eleven figures", "(hard)"))]
COLOUR_LINES = [(area("Settings", "Image7"), option("3 colours", "(easy)")),
                (area("Settings", "Image8"), option("4 colours", "(normal)")),
                (area("Settings", "Image9"), option("5 colours", "(medium)")),
                (area("Settings", "Image10"), option("6 colours", "(hard)"))]
LEVEL_AREAS = [area("Settings", f"Image{n}") for n in range(11, 21)]
# The game-type and figure-set lines start in one column, inside all six of their click areas; the
# colour lines' areas start further right, so they keep a column of their own.
OPTION_COLUMN = 102
# Each option line's baseline stands this far below the top of its click area (centring the capitals
# would round half of them up and half down); the colour lines' areas step 17, 16 and 18 pixels, and
# their words step an even 17 from the first.
OPTION_BASELINE = 14
OPTION_ROW_STEP = 17
SWITCH_LINES = [(area("Settings", "Image21"), "On"), (area("Settings", "Image22"), "Off"),
                (area("Settings", "Image23"), "On"), (area("Settings", "Image24"), "Off")]
CONFIRM_YES = area("Settings", "Label2")
CONFIRM_NO = area("Settings", "Label3")


def draw_level_line(img):
    digits = ui_font(13)
    for level, area in enumerate(LEVEL_AREAS):
        text_in_area(img, area, [(str(level), digits, INK)], align="centre", inset=0)
    note = body_font(11)
    zero_right = hot_box(LEVEL_AREAS[0])[2]
    one_left = LEVEL_AREAS[1][0]
    text_in_area(img, (zero_right + 1, 244, one_left - zero_right - 1, 16),
                 [("(for small children)", note, NOTE_INK)], align="centre", inset=0)
    nine_right = hot_box(LEVEL_AREAS[-1])[2]
    text_in_area(img, (nine_right + 1, 244, SETTINGS_SIZE[0] - 5 - nine_right - 1, 16),
                 [("(unreal!)", note, NOTE_INK)], align="left", inset=3)


def draw_confirmation_strip(img):
    w, h = SETTINGS_SIZE
    top = SETTINGS_SHORT_HEIGHT
    warm = mix(FRAME_FACE, ACCENT_WARM, 0.22)
    framed_box(img, (0, top, w - 1, h - 1), seed=712, colour=warm, frame_width=3)
    outline(img, (0, top, w - 1, h - 1), (0, 0, 0), 110)
    text_in_area(img, (12, top + 7, w - 24, 18),
                 [("The game in progress will be lost.", ui_font(12), INK)], align="centre")
    text_in_area(img, (60, CONFIRM_YES[1], CONFIRM_YES[0] - 68, CONFIRM_YES[3]),
                 [("Continue?", ui_font(12), INK)], align="right", inset=0)
    small_button(img, CONFIRM_YES, "Yes", seed=713, colour=warm)
    small_button(img, CONFIRM_NO, "No", seed=714, colour=warm)


# Where the window paints the tick of each music and sound choice (its picture's top-left corner), in
# the order of SWITCH_LINES, and how far the tick's ink reaches across that picture.
SWITCH_TICKS = [51, 145, 233, 327]
TICK_INK = (2, 24)


def switch_chip(area, tick_x):
    """A shallow well that holds one music or sound word together with the place of its tick, so
    that a tick painted after the word (Off) reads as that word's and not the next heading's."""
    x, y, w, h = area
    left = min(x, tick_x + TICK_INK[0]) - 2
    right = max(x + w - 1, tick_x + TICK_INK[1]) + 2
    return (left, 278, right, 302)


def draw_switch_line(img):
    switch_font = ui_font(12)
    chips = [switch_chip(area, tick) for (area, _), tick in zip(SWITCH_LINES, SWITCH_TICKS)]
    d = ImageDraw.Draw(img, "RGBA")
    for (area, word), chip in zip(SWITCH_LINES, chips):
        # Engraved: a dark line with a light one beside it, as the rules between the blocks.
        d.rounded_rectangle(chip, radius=5, fill=(255, 255, 255, 60), outline=(0, 0, 0, 70))
        d.rounded_rectangle((chip[0] + 1, chip[1] + 1, chip[2] + 1, chip[3] + 1), radius=5,
                            outline=(255, 255, 255, 120))
        d.rounded_rectangle(chip, radius=5, outline=(0, 0, 0, 70))
        text_in_area(img, area, [(word, switch_font, INK)], align="centre", inset=0)
    assert chips[-1][3] < SETTINGS_SHORT_HEIGHT - 4  # clear of the window's lower edge
    heading = heading_font(13)
    baseline = cap_centred_baseline(switch_font, 282, 296)
    draw_text(img, (7, baseline), "Music", heading, INK, emboss=140)
    assert 7 + text_box_width(heading, "Music")[0] < chips[0][0] - 2
    sound_x = centred_x(heading, "Sound", chips[1][2] + 1, chips[2][0] - 1)
    draw_text(img, (sound_x, baseline), "Sound", heading, INK, emboss=140)
    assert chips[1][2] + 3 < sound_x and sound_x + text_box_width(heading, "Sound")[0] < chips[2][0] - 3


def make_settings():
    w = SETTINGS_SIZE[0]
    img = Image.new("RGB", SETTINGS_SIZE)
    img.paste(dialog_face((w, SETTINGS_SHORT_HEIGHT), seed=700), (0, 0))
    title_band(img, "Settings", seed=702)
    close_button(img, hot_box(SETTINGS_CLOSE), seed=703)
    pill_button(img, SAVE_AREA, "Save", SAVE_COLOUR)

    section_heading(img, GAME_TYPE_LINES[0][0], ["Game"],
                    baseline=GAME_TYPE_LINES[0][0][1] + OPTION_BASELINE)
    section_heading(img, FIGURE_SET_LINES[0][0], ["Falling play", "figure set"],
                    baseline=FIGURE_SET_LINES[0][0][1] + OPTION_BASELINE)
    section_heading(img, COLOUR_LINES[0][0], ["Clicks play", "colours"],
                    baseline=COLOUR_LINES[0][0][1] + OPTION_BASELINE)
    section_heading(img, LEVEL_AREAS[0], ["Start level"])
    for (x, y, width, height), parts in GAME_TYPE_LINES + FIGURE_SET_LINES:
        text_in_area(img, (OPTION_COLUMN, y, x + width - OPTION_COLUMN, height), parts, inset=0,
                     baseline=y + OPTION_BASELINE)
    first = COLOUR_LINES[0][0][1]
    for n, (area, parts) in enumerate(COLOUR_LINES):
        even = first + OPTION_ROW_STEP * n
        assert abs(even - area[1]) <= 1, (area, even)
        text_in_area(img, area, parts, inset=0, baseline=even + OPTION_BASELINE)
    for y in (97, 159, 239):
        engraved_rule(img, y, 8, w - 9)
    draw_level_line(img)

    draw_switch_line(img)
    draw_confirmation_strip(img)
    return img


def make_saved(settings):
    x, y, w, h = SAVE_AREA
    img = settings.crop((x, y, x + w, y + h))
    pill_button(img, (0, 0, w, h), "Saved", SAVED_COLOUR)
    return img


def save_rgba(img, name, size):
    assert img.mode == "RGBA" and img.size == size, (name, img.mode, img.size)
    img.save(OUT_DIR / name, optimize=True)


def shape_with_outline(size, draw_big, colour, rim, shadow=True):
    """An RGBA glyph: a filled shape with a darker rim, a soft shadow down-right,
    and nothing but transparency around it."""
    w, h = size
    big = (w * SUPERSAMPLE, h * SUPERSAMPLE)

    def mask(grow, dx=0, dy=0):
        m = Image.new("L", big, 0)
        draw_big(ImageDraw.Draw(m), SUPERSAMPLE, grow, dx * SUPERSAMPLE, dy * SUPERSAMPLE)
        return m.resize(size, Image.LANCZOS)

    img = Image.new("RGBA", size, (0, 0, 0, 0))
    if shadow:
        soft = mask(1.0, 1, 1).filter(ImageFilter.GaussianBlur(0.8))
        img.paste(Image.new("RGBA", size, (0, 0, 0, 255)), (0, 0),
                  soft.point(lambda v: v * 70 // 255))
    outer = mask(1.0)
    body = mask(0.0)
    rim_layer = Image.new("RGBA", size, rim + (255,))
    img = Image.alpha_composite(img, Image.merge("RGBA", (*rim_layer.split()[:3], outer)))
    fill = vgradient(size, lighter(colour, 0.3), darker(colour, 0.15)).convert("RGBA")
    fill.putalpha(body)
    return Image.alpha_composite(img, fill)


def make_check_mark():
    # A brush tick: thin where the stroke starts, broad at the turn, tapering into the long upstroke.
    # It fills only the top-left of its picture: the window paints it at the corner it gives, so the
    # ink stands level with the option line beside it and clear of the window's lower edge.
    spine = [(3.5, 13.0), (6.5, 16.0), (9.0, 20.0), (13.5, 12.5), (20.5, 5.0)]
    widths = [1.3, 2.1, 2.7, 2.0, 1.0]

    def tick(d, s, grow, dx, dy):
        for (x0, y0), (x1, y1), w0, w1 in zip(spine, spine[1:], widths, widths[1:]):
            steps = 12
            for i in range(steps + 1):
                t = i / steps
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                r = (w0 + (w1 - w0) * t + grow) * s
                d.ellipse((x * s + dx - r, y * s + dy - r, x * s + dx + r, y * s + dy + r), fill=255)

    colour = mix(TILE_COLOURS[4], (0x2E, 0xA0, 0x55), 0.5)
    return shape_with_outline((32, 32), tick, colour, darker(colour, 0.6))


# The tip stands 16.5 px from the left: drawn at the positions the window gives
# for each level, that is the middle of the digit above.
POINTER_TIP_X = 16.5


def make_level_pointer():
    def arrow(d, s, grow, dx, dy):
        cx = POINTER_TIP_X
        head = [((cx) * s + dx, (1.5 - grow * 1.4) * s + dy),
                ((cx + 5.5 + grow) * s + dx, (10.0 + grow * 0.6) * s + dy),
                ((cx - 5.5 - grow) * s + dx, (10.0 + grow * 0.6) * s + dy)]
        d.polygon(head, fill=255)
        # A shaft with a slight bend, as if drawn by hand.
        for i in range(13):
            t = i / 12
            x = cx - 0.2 + 1.4 * t * t
            y = 9.0 + 9.0 * t
            r = (2.1 + grow) * s
            d.ellipse((x * s + dx - r, y * s + dy - r, x * s + dx + r, y * s + dy + r), fill=255)

    return shape_with_outline((24, 24), arrow, ACCENT_WARM, darker(ACCENT_WARM, 0.55))


# ---------------------------------------------------------------------------
# Top-ten window and its name pictures
# ---------------------------------------------------------------------------

TOPTEN_SIZE = size_of("Form2")
TOPTEN_CLOSE = area("Form2", "Label1")
TOPTEN_COLUMNS = [(13, 40, 65, 240), (66, 40, 289, 240), (290, 40, 379, 240)]
TOPTEN_FIRST_LINE = 44
TOPTEN_LINE_PITCH = 19
RESET_AREA = area("Form2", "Label6")
COLUMN_FACE = lighter(FRAME_FACE, 0.55)
# Caption line, and where its name picture stands with the picture's size.
TOPTEN_CAPTIONS = [("Game type:", area("Form2", "Image1")[:2], (165, 17)),
                   ("Falling play:", area("Form2", "Image2")[:2], (200, 17)),
                   ("Clicks play:", area("Form2", "Image3")[:2], (160, 17))]
NAME_PICTURES = [
    [("gametype%d.png" % n, parts) for n, (_, parts) in enumerate(GAME_TYPE_LINES)],
    [("figureset%d.png" % n, parts) for n, (_, parts) in enumerate(FIGURE_SET_LINES)],
    [("colours%d.png" % (n + 3), parts) for n, (_, parts) in enumerate(COLOUR_LINES)],
]


def draw_score_column(img, box, seed):
    sunken_well(img, box, COLUMN_FACE, seed, bevel_width=2, grain_amount=1.2)
    x0, _, x1, _ = box
    d = ImageDraw.Draw(img, "RGBA")
    # Faint bands behind every other line keep a name in line with its score.
    for line in range(1, 10, 2):
        top = TOPTEN_FIRST_LINE + line * TOPTEN_LINE_PITCH - 1
        d.rectangle((x0 + 2, top, x1 - 2, top + TOPTEN_LINE_PITCH - 1), fill=ACCENT_BLUE + (22,))


def caption_baseline(y):
    return cap_centred_baseline(ui_font(12), y, y + 16)


def make_topten():
    img = dialog_face(TOPTEN_SIZE, seed=800)
    title_band(img, "Top Ten", seed=802)
    close_button(img, hot_box(TOPTEN_CLOSE), seed=803)
    for n, box in enumerate(TOPTEN_COLUMNS):
        draw_score_column(img, box, seed=804 + n)
    small_button(img, RESET_AREA, "Reset table", seed=808)
    fnt = ui_font(12)
    for caption, (x, y), _ in TOPTEN_CAPTIONS:
        draw_text(img, (16, caption_baseline(y)), caption, fnt, INK, emboss=140)
        assert 16 + text_box_width(fnt, caption)[0] < x - 2, caption
    return img


def make_name_picture(topten, where, size, parts):
    """The wording of a Settings option, on the strip of the top-ten window it is shown on."""
    x, y = where
    w, h = size
    img = topten.crop((x, y, x + w, y + h))
    coloured = [(text, fnt, CHOICE_INK if n == 0 else NOTE_INK) for n, (text, fnt, _) in enumerate(parts)]
    left, right = text_run(img, 2, caption_baseline(y) - y, coloured)
    assert right < w - 1, parts
    # A dotted underline says the words can be clicked.
    d = ImageDraw.Draw(img, "RGBA")
    for ux in range(left, right + 1, 2):
        d.point((ux, h - 2), fill=CHOICE_INK + (150,))
    return img


# ---------------------------------------------------------------------------
# Help and About window
# ---------------------------------------------------------------------------

ABOUT_SIZE = size_of("helpabout")
ABOUT_CLOSE = area("helpabout", "Label1")
ABOUT_LINK = area("helpabout", "Label2")
HELP_AT = area("helpabout", "Image1")[:2]
HELP_SIZE = size_of("helpabout", "Image1")
HELP_LINK = area("helpabout", "Label3")
HELP_TURN = area("helpabout", "Label4")
WEB_ADDRESS = "https://brixelle.example.org"
PAPER = mix(FRAME_FACE, (255, 250, 238), 0.6)

HELP_PARAGRAPHS = [
    (TILE_COLOURS[3], "Brixelle joins two games in one: falling-figures play and clicks play."),
    (TILE_COLOURS[2], "Several figures fall at once. Only the lowest one can be moved and turned, "
                      "and control passes to the next figure the moment you drop it."),
    (TILE_COLOURS[6], "Every 7500 points earn a bonus. In the tightest moments, spend it with "
                      "the switch button to clear the board in clicks play."),
    (BAR_BLUE, "The blue bar shows the time left at the current speed level."),
    (BAR_RED, "The red bar starts when clicks play begins, and switches the game back to "
              "falling play when it reaches its top."),
]

# The other side of the help page: every key and mouse command, the keys in the left column.
HELP_CONTROLS = [
    ("N, F2, Ctrl+N", "a new game"),
    ("P, Pause", "pause and resume (or click PAUSE)"),
    ("Escape", "pause; in a window: close it"),
    ("Left, Right, Up", "move, and turn, your figure"),
    ("Down, Space", "drop your figure"),
    ("W, switch button", "switch between falling and clicks play"),
    ("S, T, H or F1, A", "Settings, top ten, this help, about"),
    ("M, E", "music, and sound effects, off and on"),
    ("F11", "fullscreen and back"),
    ("Ctrl+Q", "quit the program at once"),
    ("point, click a tile", "outline its group, remove it (clicks play)"),
    ("the menu words", "as their keys: N, T, S, H, A, P"),
    ("arrow by LEVEL", "speed up to the next level"),
    ("\u2013 and \u00d7 glyphs", "pause and minimise; quit the program"),
    ("\u00d7 on a window", "close it; a paused game resumes"),
    ("click beside it", "close it; the game stays paused"),
    ("gamepad", "d-pad or stick moves, A turns, B drops"),
    ("Start, Back", "on a gamepad: pause; a new game"),
]


def in_window(area, origin):
    """A window's click area moved into the coordinates of a picture placed at origin."""
    x, y, w, h = area
    return (x - origin[0], y - origin[1], w, h)


def wrap(text, fnt, width):
    lines, line = [], ""
    for word in text.split():
        trial = (line + " " + word).strip()
        if fnt.getlength(trial) <= width:
            line = trial
        else:
            lines.append(line)
            line = word
    return lines + [line]


# The help page's foot lines lie in click areas that reach the frame; their words stand in the upper
# part, so that the underline keeps this many pixels of paper between it and the frame.
FOOT_CLEARANCE = 5


def link_text(img, area, text, size, align="centre", inset=1, clearance=0):
    """An underlined link in a click area; with a clearance, the words stand in the area less that
    many rows at its foot, and two rows at least lie between the underline and the foot."""
    fnt = ui_font(size)
    x, y, w, h = area
    baseline = text_in_area(img, (x, y, w, h - clearance), [(text, fnt, LINK_INK)], align=align,
                            inset=inset)
    x0, _, x1, _ = hot_box(area)
    width, left = text_box_width(fnt, text)
    ink_left = x0 + inset if align == "left" else centred_x(fnt, text, x0, x1) + left
    uy = min(baseline + 2, y + h - 1)
    assert clearance == 0 or uy < y + h - 3, (text, area)
    ImageDraw.Draw(img).line([(ink_left, uy), (ink_left + width - 1, uy)], fill=LINK_INK)


def help_page(title_text, turn_text):
    """A side of the help page: its title, and at its foot the lines that turn it over and open
    the extended help."""
    w, h = HELP_SIZE
    img = Image.new("RGB", HELP_SIZE)
    framed_box(img, (0, 0, w - 1, h - 1), seed=900, colour=PAPER, frame_width=3)
    outline(img, (0, 0, w - 1, h - 1), (0, 0, 0), 110)
    close_button(img, hot_box(in_window(ABOUT_CLOSE, HELP_AT)), seed=901)
    title = heading_font(20)
    draw_text(img, (16, 30), title_text, title, INK, emboss=150)
    engraved_rule(img, 40, 14, w - 15)
    link = in_window(HELP_LINK, HELP_AT)
    engraved_rule(img, link[1] - 6, 14, w - 15)
    link_text(img, link, "Open the extended help", 12, clearance=FOOT_CLEARANCE)
    link_text(img, in_window(HELP_TURN, HELP_AT), turn_text, 12, align="left", clearance=FOOT_CLEARANCE)
    return img


def make_help():
    w, h = HELP_SIZE
    img = help_page("How to play", "Keys and mouse")
    fnt = body_font(12)
    text_left, text_right = 32, w - 14
    y = 60
    for colour, paragraph in HELP_PARAGRAPHS:
        gem(img, (21, y - 4), 4, colour)
        for line in wrap(paragraph, fnt, text_right - text_left):
            draw_text(img, (text_left, y), line, fnt, INK, emboss=90)
            y += 15
        y += 6
    link = in_window(HELP_LINK, HELP_AT)
    assert y - 21 + 4 < link[1] - 6, "the instructions run into the last line"
    return img


def make_help_keys():
    w, h = HELP_SIZE
    img = help_page("Keys and mouse", "How to play")
    keys, words = ui_font(11), body_font(11)
    key_left, text_left = 16, 124
    y = 57
    for key, action in HELP_CONTROLS:
        assert keys.getlength(key) < text_left - key_left - 6, key
        assert text_left + words.getlength(action) < w - 12, action
        draw_text(img, (key_left, y), key, keys, INK, emboss=90)
        draw_text(img, (text_left, y), action, words, INK, emboss=90)
        y += 13
    link = in_window(HELP_LINK, HELP_AT)
    assert y - 13 + 4 < link[1] - 6, "the list runs into the last line"
    return img


def make_about():
    w = ABOUT_SIZE[0]
    img = dialog_face(ABOUT_SIZE, seed=950)
    close_button(img, hot_box(ABOUT_CLOSE), seed=951)
    centre = (w - 1) / 2
    logo_bottom = draw_logo(img, centre, 22)
    title_font = heading_font(40)
    title = "Brixelle"
    baseline = logo_bottom + 44
    gradient_text(img, (centred_x(title_font, title, 0, w - 1), baseline), title, title_font,
                  lighter(TILE_COLOURS[3], 0.05), TILE_COLOURS[1], emboss=200)
    small = ui_font(13)
    version = "Version 1.0"
    draw_text(img, (centred_x(small, version, 0, w - 1), baseline + 22), version, small,
              darker(FRAME_DEEP, 0.35), emboss=140)
    engraved_rule(img, baseline + 36, 40, w - 41)

    # The web address must lie under its click area, which stands right of the middle:
    # the lines below the rule share the address's left edge, so the block reads as set in.
    left = ABOUT_LINK[0] + 3
    groups = [(TILE_COLOURS[3], "Game design and programming", "The Brixelle developers"),
              (TILE_COLOURS[2], "Pictures, music and sounds", "made for this game by the same hands")]
    y = baseline + 60
    for colour, heading, line in groups:
        gem(img, (left - 12, y - 4), 4, colour)
        draw_text(img, (left, y), heading, ui_font(12), INK, emboss=130)
        draw_text(img, (left, y + 16), line, body_font(12), INK, emboss=130)
        y += 46
    gem(img, (left - 12, ABOUT_LINK[1] - 9), 4, TILE_COLOURS[6])
    draw_text(img, (left, ABOUT_LINK[1] - 5), "News, updates and support on the web:", ui_font(12),
              INK, emboss=130)
    link_text(img, ABOUT_LINK, WEB_ADDRESS, 13, align="left", inset=3)

    notice = ui_font(11)
    for n, line in enumerate(["\u00a9 2026 The Brixelle developers",
                              "Free software for the Linux desktop"]):
        draw_text(img, (left, 296 + n * 15), line, notice, NOTE_INK, emboss=130)
    return img


# ---------------------------------------------------------------------------

def save(img, name, size):
    assert img.mode == "RGB" and img.size == size, (name, img.mode, img.size)
    img.save(OUT_DIR / name, optimize=True)


def save_jpeg(img, name, size):
    """Large opaque artwork as JPEG, which decodes several times faster than PNG at start-up.
    Full-resolution colour (no chroma subsampling) and a high quality keep the text crisp.
    Returns the picture as the game decodes it, so that smaller pictures cut from it (kept as
    PNG, drawn over it) match it pixel for pixel."""
    assert img.mode == "RGB" and img.size == size, (name, img.mode, img.size)
    img.save(OUT_DIR / name, quality=92, subsampling=0, optimize=True)
    with Image.open(OUT_DIR / name) as decoded:
        return decoded.convert("RGB")


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for index in range(len(TILE_COLOURS)):
        tile = make_tile(index)
        check_tile_average(index, tile)
        save(tile, f"tile{index}.png", TILE_SIZE)
    save_jpeg(make_background(), "background.jpg", WINDOW)
    menubar = save_jpeg(make_menubar(), "menubar.jpg", (MENUBAR_WIDTH, MENU_HEIGHT))
    save(make_pause_word(menubar), "pause_word.png", size_of("Zirud", "Image16"))
    save_jpeg(make_sidepanel(), "sidepanel.jpg", SIDE_PANEL_SIZE)
    save(make_cover(), "cover.png", box_size(BAR_SLOTS[0][0]))
    save(make_switch_face("falling play", ACCENT_BLUE, 500), "switch_to_falling.png", SWITCH_SIZE)
    save(make_switch_face("clicks play", ACCENT_WARM, 501), "switch_to_clicks.png", SWITCH_SIZE)
    save(make_plaque("PAUSE", ACCENT_BLUE, 30, 600), "pause.png", PLAQUE_SIZE)
    save(make_plaque("GAME OVER", ACCENT_CRIMSON, 22, 601), "gameover.png", PLAQUE_SIZE)
    save_jpeg(make_splash(), "splash.jpg", SPLASH_SIZE)
    settings = save_jpeg(make_settings(), "settings.jpg", SETTINGS_SIZE)
    save(make_saved(settings), "saved.png", SAVE_AREA[2:])
    save_rgba(make_check_mark(), "check.png", (32, 32))
    save_rgba(make_level_pointer(), "level_pointer.png", (24, 24))
    topten = save_jpeg(make_topten(), "topten.jpg", TOPTEN_SIZE)
    for group, (_, where, size) in zip(NAME_PICTURES, TOPTEN_CAPTIONS):
        for name, parts in group:
            save(make_name_picture(topten, where, size, parts), name, size)
    save_jpeg(make_help(), "help.jpg", HELP_SIZE)
    save_jpeg(make_help_keys(), "help_keys.jpg", HELP_SIZE)
    save_jpeg(make_about(), "about.jpg", ABOUT_SIZE)


if __name__ == "__main__":
    main()
