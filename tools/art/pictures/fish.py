"""The Fish slot: its reel symbols (fish_sym_1 .. fish_sym_9; symbol 2 is the
pot symbol, drawn per bet level as fish_hu_1 .. fish_hu_4), the underwater
backgrounds and reel frames of the four bet levels (fish_bg_1 .. fish_bg_4,
fish_frame_1 .. fish_frame_4), and the balloon drop's pieces: the peg board
(fish_board), a peg (fish_peg), a port (fish_port) and the balloon
(fish_balloon).

A symbol is a tile of deep water with its picture: sea creatures as colour
emoji for the high symbols, the letters A, K, Q, J for the low ones. Symbol
n is the server's symbol id n.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import (GOLD, GOLD_DARK, GOLD_LIGHT, SANS_BOLD, SERIF_BOLD, Canvas, darker, inset, lighter,
                 rgba)

SYMBOL = 200
WATER = (24, 88, 140)
SYMBOLS = [("emoji", "🐠", (250, 150, 40)), ("pot", "", (0, 0, 0)), ("emoji", "🦈", (120, 150, 190)),
           ("emoji", "🐙", (220, 80, 140)), ("emoji", "🦀", (220, 70, 50)), ("letter", "A", (236, 120, 40)),
           ("letter", "K", (40, 120, 220)), ("letter", "Q", (150, 80, 200)), ("letter", "J", (40, 170, 100))]
LEVELS = [(20, 70, 120), (30, 110, 120), (70, 50, 130), (120, 60, 40)]


def water_tile(c: Canvas, base) -> tuple:
    tile = inset(c.box, 6)
    c.shadow(c.rounded_mask(tile, 26), (0, 4), 5, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(tile, 26), [lighter(base, 0.3), base, darker(base, 0.4)])
    c.rounded_ring(tile, 26, 5, (120, 220, 255))
    c.rounded_ring(inset(tile, 9), 20, 2, rgba((200, 240, 255), 140))
    return tile


def pot_mark(c: Canvas, tile, colour) -> None:
    jar = inset(tile, 40)
    c.radial(c.ellipse_mask(inset(tile, 18)), (SYMBOL / 2, SYMBOL / 2), SYMBOL * 0.45,
             [rgba(GOLD_LIGHT, 200), rgba(GOLD, 90), rgba(GOLD, 0)])
    c.ellipse((jar[0], jar[1] + 20, jar[2], jar[3]), colour)
    c.rounded((jar[0] + 26, jar[1], jar[2] - 26, jar[1] + 36), 10, darker(colour, 0.2))
    c.ring((jar[0], jar[1] + 20, jar[2], jar[3]), 4, GOLD_DARK)
    c.text((SYMBOL / 2, SYMBOL / 2 + 22), "HŨ", SANS_BOLD, 38, (255, 250, 220), stroke=3,
           stroke_color=darker(colour, 0.5))


@family([f"fish_sym_{n}" for n in range(1, 10)], SYMBOL, SYMBOL)
def fish_symbol(c: Canvas, index: int) -> None:
    kind, mark, accent = SYMBOLS[index]
    tile = water_tile(c, WATER)
    if kind == "emoji":
        c.radial(c.ellipse_mask(inset(tile, 20)), (SYMBOL / 2, SYMBOL / 2), SYMBOL * 0.45,
                 [rgba(lighter(accent, 0.5), 200), rgba(accent, 90), rgba(accent, 0)])
        c.emoji(inset(tile, 28), mark)
    elif kind == "pot":
        pot_mark(c, tile, (200, 150, 40))
    else:
        c.text((SYMBOL / 2, SYMBOL / 2 + 4), mark, SERIF_BOLD, 112, accent, stroke=5,
               stroke_color=(220, 245, 255))


@family([f"fish_hu_{n}" for n in range(1, 5)], SYMBOL, SYMBOL)
def fish_pot(c: Canvas, index: int) -> None:
    colours = [(200, 150, 40), (60, 170, 220), (170, 80, 210), (220, 60, 60)]
    tile = water_tile(c, WATER)
    pot_mark(c, tile, colours[index])


@family([f"fish_bg_{n}" for n in range(1, 5)], 854, 480)
def fish_background(c: Canvas, index: int) -> None:
    top = LEVELS[index]
    c.gradient(c.mask(lambda d: d.rectangle(c._box(c.box), fill=255)), [lighter(top, 0.2), darker(top, 0.7)])
    # Light from the surface and a sandy floor with weed.
    for x in (140, 380, 620):
        c.polygon([(x - 30, 0), (x + 30, 0), (x + 140, 480), (x + 40, 480)], rgba((200, 240, 255), 26))
    c.ellipse((-100, 420, 954, 620), rgba((190, 160, 100), 200))
    for x in range(30, 854, 90):
        c.line([(x, 470), (x - 12, 420), (x + 6, 380), (x - 6, 340)], 8, rgba((40, 150, 90), 200))
    for x, y, r in ((90, 120, 8), (700, 200, 12), (520, 90, 6), (300, 260, 10)):
        c.ring((x - r, y - r, x + r, y + r), 2, rgba((220, 250, 255), 160))


@family([f"fish_frame_{n}" for n in range(1, 5)], 625, 360)
def fish_frame(c: Canvas, index: int) -> None:
    rims = [(120, 220, 255), (120, 240, 200), (200, 160, 255), GOLD]
    c.rounded(c.box, 30, rgba((4, 20, 40), 220))
    c.rounded_ring(inset(c.box, 3), 28, 7, rims[index])
    c.rounded_ring(inset(c.box, 14), 20, 2, rgba(lighter(rims[index], 0.4), 180))


@picture("fish_board", 440, 380)
def fish_board(c: Canvas) -> None:
    c.rounded(c.box, 24, rgba((8, 40, 80), 235))
    c.gradient(c.rounded_mask(inset(c.box, 6), 20), [(20, 80, 140), (6, 30, 60)])
    c.rounded_ring(inset(c.box, 3), 22, 4, (120, 220, 255))


@picture("fish_peg", 24, 24)
def fish_peg(c: Canvas) -> None:
    c.radial(c.ellipse_mask(inset(c.box, 2)), (9, 8), 14, [(255, 255, 255), (180, 230, 255), (60, 130, 200)])


@picture("fish_port", 64, 72)
def fish_port(c: Canvas) -> None:
    c.polygon([(6, 6), (58, 6), (32, 66)], (40, 170, 220))
    c.polygon([(14, 12), (50, 12), (32, 54)], (140, 220, 255))
    c.line([(6, 6), (58, 6), (32, 66), (6, 6)], 3, GOLD)


@picture("fish_balloon", 56, 72)
def fish_balloon(c: Canvas) -> None:
    c.shadow(c.ellipse_mask((6, 4, 50, 54)), (0, 3), 3, (0, 0, 0, 120))
    c.radial(c.ellipse_mask((6, 4, 50, 54)), (20, 18), 40, [(255, 170, 170), (230, 40, 60), (130, 10, 30)])
    c.polygon([(24, 52), (32, 52), (28, 60)], (180, 20, 40))
    c.line([(28, 60), (24, 66), (30, 71)], 2, (240, 240, 240))


@picture("fish_tab", 240, 56)
def fish_tab(c: Canvas) -> None:
    c.gradient(c.rounded_mask(inset(c.box, 2), 14), [(70, 150, 210), (30, 80, 140)])
    c.rounded_ring(inset(c.box, 2), 14, 2, (160, 220, 255))
