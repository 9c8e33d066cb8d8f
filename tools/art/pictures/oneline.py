"""The one-line slot (BEE): its seven reel symbols (oneline_sym_0 ..
oneline_sym_6, symbol n is the server's letter a + n), the window's
honeycomb backdrop (oneline_bg), the reel well (oneline_reel), the payline
(oneline_payline), the big-win and jackpot banners (oneline_bigwin,
oneline_jackpot) and the guide page (oneline_guide).

The symbols are tiles of honey with their pictures: bee, honey pot,
sunflower, cherries, lemon, grapes and clover.
"""

from __future__ import annotations

import math

from PIL import Image, ImageChops

from catalogue import family, picture
from kit import GOLD, GOLD_DARK, GOLD_LIGHT, SANS, SANS_BOLD, Canvas, darker, inset, lighter, rgba
from pictures.slots import SYMBOL, symbol_tile

HONEY = (236, 170, 40)
PLUM = (70, 24, 64)
SYMBOLS = [("🐝", (240, 200, 40)), ("🍯", (230, 140, 30)), ("🌻", (250, 210, 60)),
           ("🍒", (210, 40, 60)), ("🍋", (240, 220, 60)), ("🍇", (130, 60, 170)), ("🍀", (50, 160, 70))]


@family([f"oneline_sym_{n}" for n in range(len(SYMBOLS))], SYMBOL, SYMBOL)
def oneline_symbol(c: Canvas, index: int) -> None:
    mark, accent = SYMBOLS[index]
    symbol_tile(c, HONEY, "emoji", mark, accent)


def honeycomb(c: Canvas, size: float, colour, clip) -> None:
    """Hexagon cells over the picture, drawn only inside `clip` (a mask), so
    none shows past the backdrop's rounded corners."""
    w = size * math.sqrt(3)
    cells = Image.new("L", clip.size, 0)
    row = 0
    y = 0.0
    while y < c.height + size:
        x = (w / 2) if row % 2 else 0.0
        while x < c.width + w:
            points = [(x + size * math.cos(math.radians(a)) * 0.92, y + size * math.sin(math.radians(a)) * 0.92)
                      for a in range(30, 390, 60)]
            cells = ImageChops.lighter(cells, c.polygon_mask(points))
            x += w
        y += size * 1.5
        row += 1
    c.fill(ImageChops.multiply(cells, clip), colour)


@picture("oneline_bg", 760, 640)
def oneline_bg(c: Canvas) -> None:
    body = c.rounded_mask(c.box, 30)
    c.fill(body, PLUM)
    c.gradient(body, [(96, 36, 88), PLUM, (40, 12, 38)])
    honeycomb(c, 34, rgba(lighter(PLUM, 0.25), 90), body)
    c.rounded_ring(inset(c.box, 3), 28, 6, GOLD)
    c.rounded_ring(inset(c.box, 12), 22, 2, rgba(GOLD_LIGHT, 160))


@picture("oneline_reel", 170, 380)
def oneline_reel(c: Canvas) -> None:
    c.gradient(c.rounded_mask(c.box, 18), [(40, 20, 36), (255, 248, 230), (255, 248, 230), (40, 20, 36)])
    c.rounded_ring(c.box, 18, 4, GOLD_DARK)


@picture("oneline_payline", 600, 12)
def oneline_payline(c: Canvas) -> None:
    c.rounded(c.box, 6, rgba((240, 40, 60), 200))
    c.rounded_ring(c.box, 6, 2, rgba(GOLD_LIGHT, 220))


def banner(c: Canvas, base, title: str) -> None:
    band = inset(c.box, 8)
    c.shadow(c.rounded_mask(band, 30), (0, 6), 8, (0, 0, 0, 150))
    c.gradient(c.rounded_mask(band, 30), [lighter(base, 0.35), base, darker(base, 0.35)])
    c.rounded_ring(band, 30, 6, GOLD)
    for x in (60, c.width - 60):
        c.star((x, 64), 30, 13, GOLD_LIGHT)
    c.text((c.width / 2, 64), title, SANS_BOLD, 58, (255, 245, 200), stroke=5, stroke_color=darker(base, 0.5))


@picture("oneline_bigwin", 520, 200)
def oneline_bigwin(c: Canvas) -> None:
    banner(c, (200, 80, 20), "THẮNG LỚN")


@picture("oneline_jackpot", 520, 200)
def oneline_jackpot(c: Canvas) -> None:
    banner(c, (170, 20, 80), "NỔ HŨ")


@picture("oneline_guide", 640, 360)
def oneline_guide(c: Canvas) -> None:
    c.rounded(c.box, 20, (40, 14, 38))
    c.rounded_ring(c.box, 20, 4, GOLD)
    c.text((c.width / 2, 36), "ĐƯỜNG TRẢ THƯỞNG", SANS_BOLD, 30, GOLD_LIGHT)
    # Three symbols on the payline, the winners lit.
    for i, (index, lit) in enumerate(((0, True), (0, True), (3, False))):
        box = (150 + i * 120, 70, 250 + i * 120, 170)
        c.rounded(box, 14, rgba(HONEY, 255 if lit else 110))
        c.emoji(inset(box, 14), SYMBOLS[index][0])
    c.line([(130, 120), (510, 120)], 5, rgba((240, 40, 60), 200))
    lines = ["Chọn mức cược rồi bấm QUAY.",
             "Các biểu tượng thắng sáng lên trên đường trả thưởng,",
             "biểu tượng không thắng mờ đi.",
             "Tự quay: quay liên tục đến khi tắt hoặc nổ hũ."]
    for n, line in enumerate(lines):
        c.fit_text((c.width / 2, 208 + n * 36), line, SANS, 22, c.width - 40, (240, 230, 240))
