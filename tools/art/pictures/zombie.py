"""The Zombie treasure slot ("Tìm Kho Báu"): its eight symbols (zb_sym_zombie,
zb_sym_skull, zb_sym_chest, zb_sym_key, zb_sym_bomb, zb_sym_map, zb_sym_coin,
zb_sym_gem), named as the server names them; the window's backdrop (zb_bg),
the columns' well (zb_well), the frame of a lit cell (zb_lit), the bet buttons
(zb_bet, zb_bet_on), the super-speed button (zb_turbo) and the banner behind
the big-win and jackpot amounts (zb_banner).

The big and the mini columns show the same pictures, the mini ones smaller.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import GOLD, GOLD_LIGHT, SANS_BOLD, Canvas, darker, inset, lighter, rgba

SYMBOL = 160
STONE = (70, 84, 70)

SYMBOLS = [("zombie", "🧟", (90, 170, 80)), ("skull", "💀", (200, 200, 210)),
           ("chest", "🧰", (200, 130, 50)), ("key", "🗝", (230, 190, 60)),
           ("bomb", "💣", (90, 90, 110)), ("map", "🗺", (60, 140, 200)),
           ("coin", "🪙", (240, 200, 60)), ("gem", "💎", (60, 170, 230))]


@family([f"zb_sym_{name}" for name, _, _ in SYMBOLS], SYMBOL, SYMBOL)
def symbol(c: Canvas, index: int) -> None:
    _, mark, accent = SYMBOLS[index]
    tile = inset(c.box, 6)
    c.shadow(c.rounded_mask(tile, 22), (0, 4), 5, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(tile, 22), [lighter(STONE, 0.3), STONE, darker(STONE, 0.4)])
    c.rounded_ring(tile, 22, 4, rgba(accent, 230))
    c.radial(c.ellipse_mask(inset(tile, 18)), (SYMBOL / 2, SYMBOL / 2), SYMBOL * 0.45,
             [rgba(lighter(accent, 0.5), 190), rgba(accent, 80), rgba(accent, 0)])
    c.emoji(inset(tile, 24), mark)


@picture("zb_bg", 980, 600)
def backdrop(c: Canvas) -> None:
    c.rounded(c.box, 34, (22, 30, 24))
    c.gradient(c.rounded_mask(inset(c.box, 4), 30), [(46, 62, 44), (22, 30, 24), (12, 16, 14)])
    c.radial(c.ellipse_mask((-100, 60, 1080, 700)), (490, 330), 520,
             [rgba((140, 220, 110), 70), rgba((140, 220, 110), 0)])
    c.rounded_ring(inset(c.box, 3), 32, 6, GOLD)
    c.rounded_ring(inset(c.box, 13), 24, 2, rgba(GOLD_LIGHT, 150))


@picture("zb_well", 200, 200)
def well(c: Canvas) -> None:
    c.rounded(c.box, 18, rgba((6, 10, 8), 220))
    c.rounded_ring(inset(c.box, 2), 16, 3, rgba(GOLD, 200))


@picture("zb_lit", 160, 160)
def lit(c: Canvas) -> None:
    c.rounded_ring(inset(c.box, 4), 22, 8, (255, 236, 90))
    c.rounded_ring(inset(c.box, 14), 16, 3, rgba((255, 250, 200), 200))


def bet_button(c: Canvas, top, bottom) -> None:
    face = inset(c.box, 4)
    c.shadow(c.rounded_mask(face, 18), (0, 3), 3, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(face, 18), [top, bottom])
    c.rounded_ring(face, 18, 3, GOLD)


@picture("zb_bet", 120, 56)
def bet(c: Canvas) -> None:
    bet_button(c, (70, 110, 70), (30, 60, 34))


@picture("zb_bet_on", 120, 56)
def bet_on(c: Canvas) -> None:
    bet_button(c, (255, 220, 100), (200, 130, 30))


@picture("zb_turbo", 120, 56)
def turbo(c: Canvas) -> None:
    bet_button(c, (80, 90, 140), (40, 44, 80))
    c.text((60, 29), "NHANH", SANS_BOLD, 22, (255, 255, 255))


@picture("zb_banner", 560, 160)
def banner(c: Canvas) -> None:
    c.shadow(c.rounded_mask(inset(c.box, 8), 40), (0, 5), 6, (0, 0, 0, 150))
    c.gradient(c.rounded_mask(inset(c.box, 8), 40), [(150, 30, 30), (70, 10, 14)])
    c.rounded_ring(inset(c.box, 8), 40, 6, GOLD)
