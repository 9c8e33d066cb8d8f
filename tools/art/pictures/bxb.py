"""The BxB 3x3 slot ("Hũ Rồng"): its six reel symbols (bxb_sym_1 .. bxb_sym_6,
symbol n is the server's symbol id n), the window's backdrop (bxb_window) and
the well behind the reels (bxb_reels).

A symbol is a red lacquer tile with a gold rim and its picture: the dragon,
the gold ingot, the lantern, the red envelope, the peach and the coin.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import GOLD, GOLD_DARK, GOLD_LIGHT, RED, RED_DARK, Canvas, darker, inset, lighter, rgba

SYMBOL = 140
LACQUER = (150, 24, 30)

SYMBOLS = [("🐉", (60, 170, 90)), ("💰", (230, 180, 40)), ("🏮", (240, 90, 40)),
           ("🧧", (220, 50, 60)), ("🍑", (250, 150, 120)), ("🪙", (240, 200, 80))]


@family([f"bxb_sym_{n}" for n in range(1, 7)], SYMBOL, SYMBOL)
def bxb_symbol(c: Canvas, index: int) -> None:
    mark, accent = SYMBOLS[index]
    tile = inset(c.box, 5)
    c.shadow(c.rounded_mask(tile, 20), (0, 3), 4, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(tile, 20), [lighter(LACQUER, 0.3), LACQUER, darker(LACQUER, 0.35)])
    c.rounded_ring(tile, 20, 4, GOLD)
    c.radial(c.ellipse_mask(inset(tile, 16)), (SYMBOL / 2, SYMBOL / 2), SYMBOL * 0.42,
             [rgba(lighter(accent, 0.5), 190), rgba(accent, 80), rgba(accent, 0)])
    c.emoji(inset(tile, 20), mark)


@picture("bxb_window", 940, 640)
def bxb_window(c: Canvas) -> None:
    body = inset(c.box, 4)
    c.shadow(c.rounded_mask(body, 40), (0, 6), 8, (0, 0, 0, 150))
    c.gradient(c.rounded_mask(body, 40), [(120, 18, 26), RED_DARK, (60, 8, 14)])
    c.rounded_ring(body, 40, 8, GOLD)
    c.rounded_ring(inset(body, 14), 30, 2, rgba(GOLD_LIGHT, 170))
    # A band of gold clouds along the top.
    for k in range(9):
        x = 80 + k * 97
        c.arc((x - 34, 16, x + 34, 70), 180, 360, 4, rgba(GOLD, 150))


@picture("bxb_reels", 460, 420)
def bxb_reels(c: Canvas) -> None:
    c.rounded(c.box, 24, (30, 6, 10))
    c.rounded_ring(c.box, 24, 6, GOLD_DARK)
    c.rounded_ring(inset(c.box, 8), 18, 2, rgba(GOLD, 160))
    for k in (1, 2):
        x = k * c.width / 3
        c.line([(x, 14), (x, c.height - 14)], 2, rgba(GOLD_DARK, 200))
