# Artwork generator: draws the game's window pictures (tiles, frame, menu bar,
# side panel, buttons, plaques, splash) and writes them as PNGs to assets/pictures/.

import random
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageStat

OUT_DIR = Path(__file__).resolve().parent.parent / "assets" / "pictures"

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


def coloured_tile(base, light=1.0, shade=1.0):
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
        img = tuned(lambda base: coloured_tile(base, light, shade), target)
        if max(abs(m - t) for m, t in zip(average_colour(img), target)) < 1.0:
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

WINDOW = (800, 600)
MENU_HEIGHT = 20
MENUBAR_WIDTH = 550
MENU_SHADOW = (0, 20, WINDOW[0] - 1, 27)
BOARD = (205, 28, 730, 588)
SIDE_PANEL_AT = (0, 47)
SIDE_PANEL_SIZE = (195, 540)
BAR_SLOTS = [((750, 78, 761, 477), BAR_BLUE), ((771, 78, 782, 477), BAR_RED)]
MINIMISE_BUTTON = (755, 2, 776, 17)
CLOSE_BUTTON = (778, 2, 796, 17)

# Each entry: word, access letter index, hot area (inclusive).
MENU_ITEMS = [
    ("New game", 0, (7, 2, 82, 17)),
    ("Top ten", 0, (97, 2, 155, 17)),
    ("Settings", 0, (169, 1, 232, 17)),
    ("Help", 0, (250, 2, 285, 17)),
    ("About", 0, (301, 2, 346, 17)),
    ("Pause", 0, (385, 1, 428, 16)),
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


def make_pause_word():
    word, key, hot = MENU_ITEMS[-1]
    x0, y0, x1, y1 = hot
    img = menu_strip(MENUBAR_WIDTH).crop((x0, y0, x1 + 1, y1 + 1))
    w, h = img.size
    pill = (0, 0, w - 1, h - 1)

    def shape(d, s):
        d.rounded_rectangle((pill[0] * s, pill[1] * s, (pill[2] + 1) * s - 1,
                             (pill[3] + 1) * s - 1), radius=5 * s, fill=255)

    face = vgradient((w, h), lighter(ACCENT_BLUE, 0.25), darker(ACCENT_BLUE, 0.2))
    mask = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    shape(ImageDraw.Draw(mask), SUPERSAMPLE)
    img.paste(face, (0, 0), mask.resize((w, h), Image.LANCZOS))
    d = ImageDraw.Draw(img, "RGBA")
    d.line([(4, 1), (w - 5, 1)], fill=(255, 255, 255, 90))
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


def draw_close_button(img):
    title_button(img, CLOSE_BUTTON, seed=106)
    x0, y0, x1, y1 = CLOSE_BUTTON
    glyph = (x0 + 5, y0 + 4, x1 - 4, y1 - 3)

    def cross(d, s):
        w, h = box_size(glyph)
        d.line([(0.5 * s, 0.5 * s), ((w - 0.5) * s, (h - 0.5) * s)], fill=255, width=int(1.9 * s))
        d.line([((w - 0.5) * s, 0.5 * s), (0.5 * s, (h - 0.5) * s)], fill=255, width=int(1.9 * s))

    smooth_shape(img, glyph, INK, cross)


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
    ("SCORE", (30, 29, 184, 73)),
    ("LINES", (30, 108, 184, 152)),
    ("FIGURES", (30, 187, 184, 231)),
    ("LEVEL", (30, 266, 184, 310)),
    ("BONUS", (30, 346, 184, 390)),
]
SPEED_UP_ARROW = (24, 239, 51, 268)
SWITCH_AREA = (16, 426, 186, 490)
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


SWITCH_SIZE = (157, 65)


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


PLAQUE_SIZE = (171, 65)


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

SPLASH_SIZE = (340, 215)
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

def save(img, name, size):
    assert img.mode == "RGB" and img.size == size, (name, img.mode, img.size)
    img.save(OUT_DIR / name, optimize=True)


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for index in range(len(TILE_COLOURS)):
        tile = make_tile(index)
        check_tile_average(index, tile)
        save(tile, f"tile{index}.png", TILE_SIZE)
    save(make_background(), "background.png", WINDOW)
    save(make_menubar(), "menubar.png", (MENUBAR_WIDTH, MENU_HEIGHT))
    save(make_pause_word(), "pause_word.png", (44, 16))
    save(make_sidepanel(), "sidepanel.png", SIDE_PANEL_SIZE)
    save(make_cover(), "cover.png", box_size(BAR_SLOTS[0][0]))
    save(make_switch_face("falling play", ACCENT_BLUE, 500), "switch_to_falling.png", SWITCH_SIZE)
    save(make_switch_face("clicks play", ACCENT_WARM, 501), "switch_to_clicks.png", SWITCH_SIZE)
    save(make_plaque("PAUSE", ACCENT_BLUE, 30, 600), "pause.png", PLAQUE_SIZE)
    save(make_plaque("GAME OVER", ACCENT_CRIMSON, 22, 601), "gameover.png", PLAQUE_SIZE)
    save(make_splash(), "splash.png", SPLASH_SIZE)


if __name__ == "__main__":
    main()
