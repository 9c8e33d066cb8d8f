"""Xoc Dia: the porcelain plate the coins lie on (xocdia_plate), the lacquered
bowl that covers them (xocdia_bowl), the two coin faces (xocdia_coin_red,
xocdia_coin_white), the chips of 1, 5, 10 and 20 table bets (xocdia_chip_1 ..
xocdia_chip_20), the six doors (xocdia_door_even, xocdia_door_odd and the four
special doors with their coin patterns), the lit frame of a winning door
(xocdia_door_glow) and the result strip's dots (xocdia_dot_even, _odd, _now).

The special doors, in door order 2 to 5: four red, four white (the even
side), three red and one white, one red and three white (the odd side).
"""

from __future__ import annotations

import math

from catalogue import family, picture
from kit import CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, INK, SANS_BOLD, WHITE, Canvas, darker, inset, lighter, rgba

PORCELAIN = (244, 246, 250)
COBALT = (36, 70, 150)
LACQUER = (150, 24, 30)
COIN_RED = (214, 44, 48)
COIN_WHITE = (240, 236, 226)
DOOR_EVEN = (26, 92, 150)
DOOR_ODD = (150, 36, 40)


@picture("xocdia_plate", 440, 440)
def plate(c: Canvas) -> None:
    box = inset(c.box, 6)
    c.shadow(c.ellipse_mask(box), (0, 6), 8, (0, 0, 0, 120))
    c.radial(c.ellipse_mask(box), (220, 200), 240, [WHITE, PORCELAIN, darker(PORCELAIN, 0.12)])
    c.ring(inset(box, 10), 6, rgba(COBALT, 220))
    c.ring(inset(box, 24), 2, rgba(COBALT, 160))
    # A ring of cobalt petals round the rim.
    for i in range(24):
        a = math.radians(i * 15)
        cx, cy = 220 + math.cos(a) * 186, 220 + math.sin(a) * 186
        c.circle((cx, cy), 5, rgba(COBALT, 190))
    c.radial(c.ellipse_mask(inset(box, 60)), (220, 220), 160, [PORCELAIN, darker(PORCELAIN, 0.06)])


@picture("xocdia_bowl", 360, 360)
def bowl(c: Canvas) -> None:
    box = inset(c.box, 8)
    c.shadow(c.ellipse_mask(box), (0, 8), 10, (0, 0, 0, 140))
    c.radial(c.ellipse_mask(box), (150, 140), 230, [lighter(LACQUER, 0.35), LACQUER, darker(LACQUER, 0.45)])
    c.ring(inset(box, 4), 5, rgba(GOLD, 230))
    c.ring(inset(box, 40), 2.5, rgba(GOLD_LIGHT, 200))
    # The foot ring on top of the upturned bowl, with a gold dragon mark.
    foot = inset(c.box, 120)
    c.ellipse(foot, darker(LACQUER, 0.25))
    c.ring(foot, 4, rgba(GOLD, 240))
    c.star((180, 180), 34, 14, GOLD)
    c.arc(inset(box, 14), 200, 250, 6, rgba(WHITE, 120))


def _coin(c: Canvas, color: tuple) -> None:
    box = inset(c.box, 3)
    c.shadow(c.ellipse_mask(box), (0, 2), 2, (0, 0, 0, 110))
    c.gradient(c.ellipse_mask(box), [lighter(color, 0.25), color, darker(color, 0.25)], angle=60)
    c.ring(inset(box, 5), 2, rgba(darker(color, 0.35), 200))
    # The square hole of an old coin.
    s = c.width * 0.14
    m = c.width / 2
    c.rounded((m - s, m - s, m + s, m + s), 2, darker(color, 0.5))


@picture("xocdia_coin_red", 56, 56)
def coin_red(c: Canvas) -> None:
    _coin(c, COIN_RED)


@picture("xocdia_coin_white", 56, 56)
def coin_white(c: Canvas) -> None:
    _coin(c, COIN_WHITE)


CHIPS = [("1", (90, 140, 220)), ("5", (220, 60, 60)), ("10", (40, 160, 90)), ("20", (30, 30, 36))]


@family([f"xocdia_chip_{value}" for value, _ in CHIPS], 64, 64)
def chip(c: Canvas, index: int) -> None:
    label, color = CHIPS[index]
    box = inset(c.box, 2)
    c.shadow(c.ellipse_mask(box), (0, 1.5), 1.5)
    c.gradient(c.ellipse_mask(box), [lighter(color, 0.2), color, darker(color, 0.2)])
    for i in range(6):
        a = math.radians(i * 60)
        c.circle((32 + math.cos(a) * 25, 32 + math.sin(a) * 25), 4, rgba(WHITE, 230))
    inner = inset(c.box, 13)
    c.ellipse(inner, lighter(color, 0.1))
    c.ring(inner, 2, rgba(WHITE, 230))
    c.fit_text((32, 33), label, SANS_BOLD, 18, 30, WHITE, stroke=1, stroke_color=darker(color, 0.45))


def _door(c: Canvas, color: tuple) -> None:
    box = inset(c.box, 4)
    c.shadow(c.rounded_mask(box, 18), (0, 3), 4, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(box, 18), [lighter(color, 0.18), color, darker(color, 0.3)])
    c.rounded_ring(inset(box, 5), 14, 2.5, rgba(GOLD, 200))


@picture("xocdia_door_even", 340, 200)
def door_even(c: Canvas) -> None:
    _door(c, DOOR_EVEN)
    c.text((170, 118), "CHẴN", SANS_BOLD, 54, GOLD_LIGHT, stroke=2, stroke_color=darker(DOOR_EVEN, 0.5))


@picture("xocdia_door_odd", 340, 200)
def door_odd(c: Canvas) -> None:
    _door(c, DOOR_ODD)
    c.text((170, 118), "LẺ", SANS_BOLD, 60, GOLD_LIGHT, stroke=2, stroke_color=darker(DOOR_ODD, 0.5))


# The coins each special door shows (True: a red face), in door order 2 to 5.
PATTERNS = [
    ("4red", [True] * 4, DOOR_EVEN),
    ("4white", [False] * 4, DOOR_EVEN),
    ("3red", [True, True, True, False], DOOR_ODD),
    ("3white", [True, False, False, False], DOOR_ODD),
]


@family([f"xocdia_door_{name}" for name, _, _ in PATTERNS], 220, 130)
def special_door(c: Canvas, index: int) -> None:
    _, faces, color = PATTERNS[index]
    _door(c, darker(color, 0.15))
    for i, red in enumerate(faces):
        cx = 56 + i * 36
        c.shadow(c.ellipse_mask((cx - 15, 72, cx + 15, 102)), (0, 1.5), 1.5, (0, 0, 0, 110))
        tone = COIN_RED if red else COIN_WHITE
        c.gradient(c.ellipse_mask((cx - 15, 72, cx + 15, 102)), [lighter(tone, 0.2), tone, darker(tone, 0.2)])
        c.rounded((cx - 4, 83, cx + 4, 91), 1, darker(tone, 0.5))
    c.text((110, 40), "x" + ("12" if index < 2 else "3"), SANS_BOLD, 26, CREAM)


@picture("xocdia_door_glow", 220, 130)
def door_glow(c: Canvas) -> None:
    box = inset(c.box, 2)
    c.rounded_ring(box, 20, 8, rgba(GOLD_LIGHT, 240))
    c.rounded_ring(inset(box, 7), 14, 3, rgba(GOLD, 200))


DOTS = [("even", COIN_WHITE), ("odd", COIN_RED), ("now", GOLD)]


@family([f"xocdia_dot_{name}" for name, _ in DOTS], 32, 32)
def dot(c: Canvas, index: int) -> None:
    name, color = DOTS[index]
    box = inset(c.box, 3)
    c.gradient(c.ellipse_mask(box), [lighter(color, 0.2), color, darker(color, 0.25)])
    c.ring(box, 1.5, rgba(darker(color, 0.5) if name != "even" else INK, 200))
    if name == "now":
        c.text((16, 17), "?", SANS_BOLD, 18, darker(GOLD_DARK, 0.2))
