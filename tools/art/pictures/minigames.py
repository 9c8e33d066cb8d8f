"""The floating mini games: the Tai Xiu bowl, doors, strip marks, timer ring,
squeeze-mode hands and trend-chart marks; the launcher's button and the
icons of its games panel.
"""

from __future__ import annotations

import math

from catalogue import family, picture
from kit import (BLUE, CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, ORANGE, PURPLE, RED, RED_DARK,
                 SANS_BOLD, WHITE, Canvas, darker, inset, lighter, rgba)

TAI = (210, 60, 50)
XIU = (40, 110, 200)
DIE_COLOURS = [(240, 90, 90), (90, 200, 120), (250, 200, 70)]


@picture("tx_bowl", 240, 240)
def bowl(c: Canvas) -> None:
    box = inset(c.box, 6)
    c.shadow(c.ellipse_mask(box), (0, 6), 6, (0, 0, 0, 150))
    c.radial(c.ellipse_mask(box), (100, 90), 150, [lighter(RED, 0.35), RED, RED_DARK])
    c.ring(inset(box, 10), 6, GOLD)
    c.ring(inset(box, 40), 3, rgba(GOLD_LIGHT, 180))
    c.circle((120, 120), 26, GOLD_DARK)
    c.circle((120, 118), 20, GOLD)
    c.ellipse((70, 50, 130, 80), rgba(WHITE, 70))


@family(["tx_door_tai", "tx_door_xiu"], 260, 150)
def door(c: Canvas, index: int) -> None:
    colour = TAI if index == 0 else XIU
    box = inset(c.box, 4)
    c.shadow(c.rounded_mask(box, 26), (0, 4), 4)
    c.gradient(c.rounded_mask(box, 26), [lighter(colour, 0.3), colour, darker(colour, 0.35)])
    c.rounded_ring(inset(box, 5), 22, 3, rgba(GOLD_LIGHT, 200))
    c.text((130, 70), "TÀI" if index == 0 else "XỈU", SANS_BOLD, 64, GOLD_LIGHT,
           stroke=2, stroke_color=darker(colour, 0.5))


@family(["tx_mark_0", "tx_mark_1"], 32, 32)
def mark(c: Canvas, index: int) -> None:
    box = inset(c.box, 2)
    if index == 0:
        c.gradient(c.ellipse_mask(box), [WHITE, (214, 214, 222)])
        c.ring(box, 1.5, (150, 150, 160))
    else:
        c.gradient(c.ellipse_mask(box), [(90, 90, 100), (20, 20, 26)])
        c.ring(box, 1.5, GOLD)


@picture("tx_ring", 120, 120)
def ring(c: Canvas) -> None:
    c.ring(inset(c.box, 6), 6, rgba(GOLD_LIGHT, 60))
    c.arc(inset(c.box, 6), -90, 150, 8, GOLD)
    c.circle((60 + 54 * math.cos(math.radians(150)), 60 + 54 * math.sin(math.radians(150))), 7,
             GOLD_LIGHT)


@family(["tx_hand_off", "tx_hand_on"], 64, 64)
def hand(c: Canvas, index: int) -> None:
    base = GOLD if index else (120, 128, 140)
    c.gradient(c.ellipse_mask(inset(c.box, 2)), [lighter(base, 0.2), darker(base, 0.3)])
    # An open palm: four fingers over a palm.
    for i, x in enumerate((20, 28, 36, 44)):
        top = 14 if i in (1, 2) else 18
        c.rounded((x - 3, top, x + 3, 36), 3, CREAM)
    c.rounded((17, 30, 47, 50), 9, CREAM)
    c.rounded((10, 30, 20, 36), 3, CREAM)


@family(["tx_point_tai", "tx_point_xiu"], 24, 24)
def sum_point(c: Canvas, index: int) -> None:
    colour = TAI if index == 0 else XIU
    c.circle((12, 12), 10, WHITE)
    c.circle((12, 12), 8, colour)


@family([f"tx_die_point_{n}" for n in (1, 2, 3)], 20, 20)
def die_point(c: Canvas, index: int) -> None:
    c.circle((10, 10), 8, WHITE)
    c.circle((10, 10), 6, DIE_COLOURS[index])


@family(["tx_line_sum"] + [f"tx_die_line_{n}" for n in (1, 2, 3)], 16, 4)
def line(c: Canvas, index: int) -> None:
    colour = GOLD_LIGHT if index == 0 else DIE_COLOURS[index - 1]
    c.rounded(c.box, 2, colour)


@picture("mg_launcher", 120, 120)
def launcher(c: Canvas) -> None:
    box = inset(c.box, 4)
    c.shadow(c.ellipse_mask(box), (0, 4), 4)
    c.gradient(c.ellipse_mask(box), [GOLD_LIGHT, GOLD, GOLD_DARK])
    c.gradient(c.ellipse_mask(inset(box, 8)), [lighter(PURPLE, 0.2), darker(PURPLE, 0.3)])
    # Three dice pips in a triangle, the mini games' mark.
    for x, y in ((60, 38), (42, 70), (78, 70)):
        c.rounded((x - 14, y - 14, x + 14, y + 14), 6, CREAM)
        c.circle((x, y), 4, RED)


ICONS = ["taixiu", "baucua", "minipoker", "caothap", "vongquay", "daptrung"]


@family([f"mg_icon_{game}" for game in ICONS], 96, 96)
def icon(c: Canvas, index: int) -> None:
    game = ICONS[index]
    colours = {"taixiu": TAI, "baucua": GREEN, "minipoker": PURPLE, "caothap": BLUE,
               "vongquay": ORANGE, "daptrung": (200, 150, 40)}
    colour = colours[game]
    box = inset(c.box, 3)
    c.shadow(c.ellipse_mask(box), (0, 3), 3)
    c.gradient(c.ellipse_mask(box), [GOLD_LIGHT, GOLD_DARK])
    c.gradient(c.ellipse_mask(inset(box, 5)), [lighter(colour, 0.3), darker(colour, 0.3)])
    if game == "taixiu":
        for x, y in ((36, 36), (60, 40), (48, 62)):
            c.rounded((x - 11, y - 11, x + 11, y + 11), 4, CREAM)
            c.circle((x, y), 3.5, RED)
    elif game == "baucua":  # a gourd
        c.circle((48, 60), 17, (230, 200, 90))
        c.circle((48, 36), 11, (230, 200, 90))
        c.rounded((45, 18, 51, 28), 2, (90, 60, 30))
    elif game == "minipoker":  # a spade
        c.circle((40, 48), 10, WHITE)
        c.circle((56, 48), 10, WHITE)
        c.polygon([(48, 24), (65, 44), (31, 44)], WHITE)
        c.polygon([(48, 48), (54, 70), (42, 70)], WHITE)
    elif game == "caothap":  # up and down arrows
        c.polygon([(36, 22), (50, 42), (22, 42)], WHITE)
        c.rounded((32, 40, 40, 60), 2, WHITE)
        c.polygon([(60, 74), (46, 54), (74, 54)], GOLD_LIGHT)
        c.rounded((56, 36, 64, 56), 2, GOLD_LIGHT)
    elif game == "vongquay":  # a wheel of six slices
        for k in range(6):
            a0, a1 = math.radians(k * 60), math.radians(k * 60 + 60)
            tint = WHITE if k % 2 else GOLD_LIGHT
            c.polygon([(48, 48), (48 + 28 * math.cos(a0), 48 + 28 * math.sin(a0)),
                       (48 + 28 * math.cos(a1), 48 + 28 * math.sin(a1))], tint)
        c.circle((48, 48), 6, RED)
    else:  # an egg
        c.ellipse((30, 20, 66, 76), CREAM)
        c.ellipse((36, 28, 48, 44), rgba(WHITE, 160))
