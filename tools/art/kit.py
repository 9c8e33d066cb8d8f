"""Drawing kit of the art tool: a canvas that draws shapes, gradients, shadows
and text smoothly, the client's palette, and the fonts it draws letters with.

Every picture is drawn on a Canvas in its own pixel units (floats, origin top
left, y down). The canvas draws at SUPERSAMPLE times the size and scales down
once at the end, so edges are smooth without any anti-aliasing of our own.
Nothing here is random: the same fonts and Pillow give the same bytes.
"""

from __future__ import annotations

import colorsys
import functools
import math
import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Iterable, Sequence

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4

Color = tuple  # (r, g, b) or (r, g, b, a), 0..255
Box = tuple  # (left, top, right, bottom) in picture pixels


# ---- Palette -------------------------------------------------------------------------
# One palette for the whole client: deep navy panels, warm gold for money and
# highlights, and a few clear accents.

NAVY = (16, 32, 52)
NAVY_LIGHT = (40, 64, 96)
PANEL = (30, 42, 60)
GOLD = (246, 196, 64)
GOLD_LIGHT = (255, 232, 140)
GOLD_DARK = (170, 110, 20)
CREAM = (250, 242, 220)
INK = (28, 24, 22)
RED = (200, 40, 44)
RED_DARK = (120, 20, 24)
GREEN = (46, 160, 90)
GREEN_DARK = (20, 90, 50)
BLUE = (48, 120, 210)
PURPLE = (140, 70, 190)
ORANGE = (236, 120, 40)
WHITE = (255, 255, 255)
GREY = (140, 148, 160)


def rgba(color: Color, alpha: int | None = None) -> tuple:
    if len(color) == 4 and alpha is None:
        return tuple(color)
    return (color[0], color[1], color[2], 255 if alpha is None else alpha)


def hex_color(text: str) -> tuple:
    text = text.lstrip("#")
    values = [int(text[i:i + 2], 16) for i in range(0, len(text), 2)]
    return tuple(values) if len(values) == 4 else tuple(values) + (255,)


def mix(a: Color, b: Color, t: float) -> tuple:
    """a at t = 0, b at t = 1."""
    a, b = rgba(a), rgba(b)
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


def lighter(color: Color, amount: float) -> tuple:
    return mix(color, (255, 255, 255, rgba(color)[3]), amount)


def darker(color: Color, amount: float) -> tuple:
    return mix(color, (0, 0, 0, rgba(color)[3]), amount)


def hue(h: float, s: float = 0.6, v: float = 0.85) -> tuple:
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


# ---- Fonts ---------------------------------------------------------------------------
# Freely licensed fonts of Debian's packages (scripts/install-deps installs
# them): DejaVu for Latin and Vietnamese letters, Noto Serif CJK for the Chan
# cards' characters, Noto Color Emoji for the emoticons. fontconfig finds them.

SANS_BOLD = "DejaVu Sans:style=Bold"
SANS = "DejaVu Sans:style=Book"
SERIF_BOLD = "DejaVu Serif:style=Bold"
CJK_SERIF_BOLD = "Noto Serif CJK TC:style=Bold"
EMOJI = "Noto Color Emoji"


class MissingFont(RuntimeError):
    pass


@functools.lru_cache(maxsize=None)
def font_file(pattern: str) -> tuple[str, int]:
    """The file and face index fontconfig picks for a pattern; the face's
    family must be the one asked for, so a missing font is an error rather
    than a quiet fallback to another look."""
    try:
        found = subprocess.run(
            ["fc-match", "-f", "%{file}\n%{index}\n%{family}", pattern],
            check=True, capture_output=True, text=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError) as error:
        raise MissingFont(f"fc-match cannot look up {pattern!r}: {error}") from error
    family = pattern.split(":")[0]
    if len(found) < 3 or family.lower() not in found[2].lower():
        raise MissingFont(f"the font {family!r} is not installed; run scripts/install-deps")
    return found[0], int(found[1] or 0)


@functools.lru_cache(maxsize=None)
def font(pattern: str, size: int) -> ImageFont.FreeTypeFont:
    path, index = font_file(pattern)
    return ImageFont.truetype(path, size, index=index)


# ---- Canvas --------------------------------------------------------------------------

@dataclass
class Canvas:
    """A picture being drawn, w x h pixels, transparent at the start."""

    width: int
    height: int

    def __post_init__(self) -> None:
        self.s = SUPERSAMPLE
        self.image = Image.new("RGBA", (self.width * self.s, self.height * self.s), (0, 0, 0, 0))

    # Coordinates of the picture to the large image's.
    def _p(self, value: float) -> int:
        return round(value * self.s)

    def _box(self, box: Box) -> tuple:
        l, t, r, b = box
        return (self._p(l), self._p(t), self._p(r) - 1, self._p(b) - 1)

    def _points(self, points: Iterable[tuple]) -> list:
        return [(x * self.s, y * self.s) for x, y in points]

    @property
    def box(self) -> Box:
        return (0, 0, self.width, self.height)

    # -- masks: an 'L' image of the large size with the shape in white
    def mask(self, draw: Callable[[ImageDraw.ImageDraw], None]) -> Image.Image:
        m = Image.new("L", self.image.size, 0)
        draw(ImageDraw.Draw(m))
        return m

    def rounded_mask(self, box: Box, radius: float) -> Image.Image:
        return self.mask(lambda d: d.rounded_rectangle(self._box(box), self._p(radius), fill=255))

    def ellipse_mask(self, box: Box) -> Image.Image:
        return self.mask(lambda d: d.ellipse(self._box(box), fill=255))

    def polygon_mask(self, points: Sequence[tuple]) -> Image.Image:
        return self.mask(lambda d: d.polygon(self._points(points), fill=255))

    def text_mask(self, center: tuple, text: str, face: str, size: float,
                  anchor: str = "mm", stroke: float = 0) -> Image.Image:
        f = font(face, max(1, self._p(size)))
        return self.mask(lambda d: d.text((self._p(center[0]), self._p(center[1])), text, font=f,
                                          fill=255, anchor=anchor,
                                          stroke_width=self._p(stroke), stroke_fill=255))

    # -- filling a mask
    def fill(self, mask: Image.Image, color: Color) -> None:
        layer = Image.new("RGBA", self.image.size, rgba(color))
        self._paint(layer, mask)

    def _paint(self, layer: Image.Image, mask: Image.Image) -> None:
        # The layer's own alpha times the mask.
        alpha = ImageChops.multiply(layer.getchannel("A"), mask)
        layer.putalpha(alpha)
        self.image.alpha_composite(layer)

    def gradient(self, mask: Image.Image, stops: Sequence[tuple], angle: float = 90,
                 box: Box | None = None) -> None:
        """Fills the mask with a linear gradient across `box` (the whole
        picture by default); angle 90 runs top to bottom, 0 left to right.
        `stops` are colours, or (position, colour) pairs."""
        self._paint(self._linear(stops, angle, box or self.box), mask)

    def radial(self, mask: Image.Image, center: tuple, radius: float,
               stops: Sequence[tuple]) -> None:
        """Fills the mask with a radial gradient: stops from the centre out."""
        w, h = self.image.size
        cx, cy, rr = center[0] * self.s, center[1] * self.s, max(1.0, radius * self.s)
        # A small distance map scaled up is smooth and cheap.
        step = self.s
        sw, sh = math.ceil(w / step), math.ceil(h / step)
        ramp = _ramp(stops)
        small = Image.new("RGBA", (sw, sh))
        pixels = small.load()
        for y in range(sh):
            for x in range(sw):
                d = math.hypot(x * step + step / 2 - cx, y * step + step / 2 - cy) / rr
                pixels[x, y] = ramp[min(255, int(d * 255))]
        self._paint(small.resize((w, h), Image.BILINEAR), mask)

    def _linear(self, stops: Sequence[tuple], angle: float, box: Box) -> Image.Image:
        w, h = self.image.size
        ramp = _ramp(stops)
        strip = Image.new("RGBA", (256, 1))
        strip.putdata(ramp)
        l, t, r, b = (v * self.s for v in box)
        a = math.radians(angle)
        dx, dy = math.cos(a), math.sin(a)
        # Project the box's corners on the direction to find where 0 and 1 lie.
        corners = [(l, t), (r, t), (l, b), (r, b)]
        proj = [x * dx + y * dy for x, y in corners]
        lo, hi = min(proj), max(proj)
        span = max(hi - lo, 1e-6)
        small_w, small_h = math.ceil(w / self.s), math.ceil(h / self.s)
        small = Image.new("RGBA", (small_w, small_h))
        pixels = small.load()
        for y in range(small_h):
            for x in range(small_w):
                px, py = (x + 0.5) * self.s, (y + 0.5) * self.s
                u = (px * dx + py * dy - lo) / span
                pixels[x, y] = ramp[max(0, min(255, int(u * 255)))]
        return small.resize((w, h), Image.BILINEAR)

    # -- shapes
    def rounded(self, box: Box, radius: float, color: Color) -> None:
        self.fill(self.rounded_mask(box, radius), color)

    def ellipse(self, box: Box, color: Color) -> None:
        self.fill(self.ellipse_mask(box), color)

    def circle(self, center: tuple, radius: float, color: Color) -> None:
        cx, cy = center
        self.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), color)

    def polygon(self, points: Sequence[tuple], color: Color) -> None:
        self.fill(self.polygon_mask(points), color)

    def ring(self, box: Box, width: float, color: Color) -> None:
        outer = self.ellipse_mask(box)
        inner = self.ellipse_mask(inset(box, width))
        self.fill(ImageChops.subtract(outer, inner), color)

    def rounded_ring(self, box: Box, radius: float, width: float, color: Color) -> None:
        outer = self.rounded_mask(box, radius)
        inner = self.rounded_mask(inset(box, width), max(0.0, radius - width))
        self.fill(ImageChops.subtract(outer, inner), color)

    def line(self, points: Sequence[tuple], width: float, color: Color, round_ends: bool = True) -> None:
        pts = self._points(points)
        w = max(1, self._p(width))

        def draw(d: ImageDraw.ImageDraw) -> None:
            d.line(pts, fill=255, width=w, joint="curve")
            if round_ends:
                r = w / 2
                for x, y in (pts[0], pts[-1]):
                    d.ellipse((x - r, y - r, x + r, y + r), fill=255)

        self.fill(self.mask(draw), color)

    def arc(self, box: Box, start: float, end: float, width: float, color: Color) -> None:
        """An arc of the ellipse in `box`, angles in degrees clockwise from 3 o'clock."""
        self.fill(self.mask(lambda d: d.arc(self._box(box), start, end, fill=255,
                                            width=max(1, self._p(width)))), color)

    def star(self, center: tuple, outer: float, inner: float, color: Color,
             points: int = 5, rotation: float = -90) -> None:
        self.polygon(star_points(center, outer, inner, points, rotation), color)

    def text(self, center: tuple, text: str, face: str, size: float, color: Color,
             anchor: str = "mm", stroke: float = 0, stroke_color: Color | None = None) -> None:
        if stroke and stroke_color is not None:
            self.fill(self.text_mask(center, text, face, size, anchor, stroke), stroke_color)
        self.fill(self.text_mask(center, text, face, size, anchor), color)

    def fit_text(self, center: tuple, text: str, face: str, size: float, max_width: float,
                 color: Color, **kwargs) -> None:
        """Text at `size`, or smaller where it would be wider than max_width."""
        width = text_width(text, face, size)
        if width > max_width:
            size *= max_width / width
        self.text(center, text, face, size, color, **kwargs)

    def shadow(self, mask: Image.Image, offset: tuple = (0, 2), blur: float = 3,
               color: Color = (0, 0, 0, 110)) -> None:
        """A soft shadow of a shape, drawn under what comes after it."""
        moved = Image.new("L", mask.size, 0)
        moved.paste(mask, (self._p(offset[0]), self._p(offset[1])))
        moved = moved.filter(ImageFilter.GaussianBlur(blur * self.s))
        self.fill(moved, color)

    def paste(self, picture: Image.Image, box: Box) -> None:
        """Another picture (any size) scaled into box."""
        l, t, r, b = (self._p(v) for v in box)
        scaled = picture.convert("RGBA").resize((max(1, r - l), max(1, b - t)), Image.LANCZOS)
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(scaled, (l, t))
        self.image.alpha_composite(layer)

    def emoji(self, box: Box, character: str) -> None:
        """A colour emoji of Noto Color Emoji scaled into box (its bitmaps come
        at one size only)."""
        f = font(EMOJI, 109)
        tile = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
        ImageDraw.Draw(tile).text((80, 80), character, font=f, embedded_color=True, anchor="mm")
        bounds = tile.getbbox()
        if not bounds:
            raise MissingFont(f"Noto Color Emoji has no picture for {character!r}")
        self.paste(tile.crop(bounds), fit_box(box, bounds[2] - bounds[0], bounds[3] - bounds[1]))

    def finish(self) -> Image.Image:
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def _ramp(stops: Sequence) -> list:
    """256 colours through the stops."""
    pairs = []
    for i, stop in enumerate(stops):
        if len(stop) == 2 and isinstance(stop[0], (int, float)) and not isinstance(stop[1], (int, float)):
            pairs.append((float(stop[0]), rgba(stop[1])))
        else:
            pairs.append((i / max(1, len(stops) - 1), rgba(stop)))
    out = []
    for i in range(256):
        u = i / 255
        for (p0, c0), (p1, c1) in zip(pairs, pairs[1:]):
            if u <= p1 or (p1, c1) == pairs[-1]:
                t = 0 if p1 == p0 else max(0.0, min(1.0, (u - p0) / (p1 - p0)))
                out.append(mix(c0, c1, t))
                break
        else:
            out.append(pairs[-1][1])
    return out


# ---- Geometry ------------------------------------------------------------------------

def inset(box: Box, amount: float) -> Box:
    l, t, r, b = box
    return (l + amount, t + amount, r - amount, b - amount)


def fit_box(box: Box, w: float, h: float) -> Box:
    """The largest box of w:h inside box, centred."""
    l, t, r, b = box
    scale = min((r - l) / w, (b - t) / h)
    cw, ch = w * scale, h * scale
    x, y = (l + r - cw) / 2, (t + b - ch) / 2
    return (x, y, x + cw, y + ch)


def star_points(center: tuple, outer: float, inner: float, points: int = 5,
                rotation: float = -90) -> list:
    cx, cy = center
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def text_width(text: str, face: str, size: float) -> float:
    f = font(face, max(1, round(size * SUPERSAMPLE)))
    l, _, r, _ = f.getbbox(text)
    return (r - l) / SUPERSAMPLE
