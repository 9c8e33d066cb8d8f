"""The floating mini games: the Tai Xiu bowl, doors, strip marks, timer ring,
squeeze-mode hands and trend-chart marks; the launcher's button and the
icons of its games panel; the six Bau Cua faces, its big chips and plate;
the Lucky Wheel, its pointer and light; Egg Break's eggs, crack, glow and
prize plates; Cao Thap's level and start buttons and its empty card slot;
Mini Poker's auto-spin button. (The cards are the renderer's card faces.)
"""

from __future__ import annotations

import math

from catalogue import family, picture
from kit import (BLUE, CREAM, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, INK, ORANGE, PURPLE, RED,
                 RED_DARK, SANS_BOLD, WHITE, Canvas, darker, inset, lighter, rgba)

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


@picture("mg_panel_backdrop", 400, 400)
def launcher_panel_backdrop(c: Canvas) -> None:
    # A dark halo under the open games ring, so its captions never stand on the
    # labels of the screen beneath; clear in the middle, where the launcher itself
    # shows through (the panel opens scaled 1.7 over a button of 124 px with its ring).
    c.radial(c.ellipse_mask(c.box), (200, 200), 200,
             [(0.0, (12, 18, 30, 0)), (0.17, (12, 18, 30, 0)), (0.21, (12, 18, 30, 225)),
              (0.8, (12, 18, 30, 215)), (1.0, (12, 18, 30, 0))])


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


# ---- Bau Cua ----------------------------------------------------------------------------

FACES = ["gourd", "shrimp", "crab", "fish", "rooster", "deer"]  # wire order 1 .. 6


@family([f"bc_face_{n}" for n in range(1, 7)], 120, 120)
def bau_cua_face(c: Canvas, index: int) -> None:
    face = FACES[index]
    box = inset(c.box, 4)
    c.shadow(c.rounded_mask(box, 20), (0, 3), 3)
    c.gradient(c.rounded_mask(box, 20), [(255, 250, 236), (236, 224, 200)], angle=70)
    c.rounded_ring(box, 20, 2, (200, 170, 120))
    if face == "gourd":
        c.circle((60, 74), 26, (226, 176, 60))
        c.circle((60, 42), 17, (226, 176, 60))
        c.ellipse((46, 60, 62, 76), rgba(WHITE, 110))
        c.rounded((56, 16, 64, 30), 3, (110, 70, 30))
        c.polygon([(64, 20), (84, 14), (74, 28)], GREEN)
    elif face == "shrimp":
        for k in range(5):
            x = 36 + k * 11
            c.ellipse((x - 9, 50 - k * 3, x + 9, 74 - k * 3), (236, 110, 70))
        c.polygon([(86, 42), (100, 30), (98, 50)], (236, 110, 70))
        c.polygon([(26, 62), (16, 50), (14, 70)], (236, 110, 70))
        c.line([(30, 52), (20, 24)], 2, (200, 80, 50))
        c.line([(34, 52), (36, 22)], 2, (200, 80, 50))
        c.circle((34, 60), 3, INK)
    elif face == "crab":
        c.ellipse((30, 46, 90, 86), (210, 60, 50))
        for side in (-1, 1):
            for k in range(3):
                y = 62 + k * 8
                c.line([(60 + side * 28, y), (60 + side * 44, y + 8)], 4, (190, 50, 40))
            c.circle((60 + side * 34, 36), 10, (220, 70, 56))
            c.polygon([(60 + side * 34, 30), (60 + side * 44, 22), (60 + side * 40, 36)], WHITE)
        c.circle((52, 54), 4, WHITE)
        c.circle((68, 54), 4, WHITE)
        c.circle((52, 54), 2, INK)
        c.circle((68, 54), 2, INK)
    elif face == "fish":
        c.ellipse((22, 40, 86, 80), (60, 140, 220))
        c.polygon([(84, 60), (104, 40), (104, 80)], (40, 110, 190))
        c.polygon([(46, 42), (60, 28), (66, 42)], (40, 110, 190))
        c.circle((38, 56), 5, WHITE)
        c.circle((38, 56), 2.5, INK)
        for k in range(3):
            c.arc((48 + k * 10, 48, 62 + k * 10, 72), -60, 60, 2, rgba(WHITE, 150))
    elif face == "rooster":
        c.ellipse((30, 50, 84, 96), (236, 170, 60))
        c.circle((70, 42), 16, (236, 170, 60))
        c.polygon([(62, 28), (68, 14), (74, 26), (80, 14), (82, 30)], RED)
        c.polygon([(86, 42), (98, 46), (86, 50)], (250, 200, 40))
        c.polygon([(30, 66), (12, 40), (22, 76)], (60, 130, 70))
        c.polygon([(32, 74), (14, 66), (26, 86)], (40, 90, 160))
        c.circle((74, 40), 3, INK)
        c.ellipse((72, 52, 80, 62), RED)
    else:  # deer
        c.ellipse((30, 58, 86, 92), (180, 110, 60))
        c.circle((72, 48), 14, (180, 110, 60))
        for x in (64, 80):
            c.line([(x, 38), (x - 6, 18)], 3, (120, 70, 30))
            c.line([(x - 3, 28), (x + 4, 20)], 3, (120, 70, 30))
        for x, y in ((44, 70), (58, 78), (70, 66)):
            c.circle((x, y), 3.5, (250, 230, 200))
        c.circle((76, 46), 2.5, INK)
        c.circle((85, 52), 3, INK)


@family(["bc_chip_1m", "bc_chip_10m", "bc_chip_other"], 96, 96)
def bau_cua_chip(c: Canvas, index: int) -> None:
    colour = [(40, 150, 110), (180, 40, 120), (90, 100, 120)][index]
    box = inset(c.box, 3)
    c.shadow(c.ellipse_mask(box), (0, 3), 3)
    c.gradient(c.ellipse_mask(box), [lighter(colour, 0.25), darker(colour, 0.25)])
    for k in range(8):
        a = math.radians(k * 45)
        x, y = 48 + 38 * math.cos(a), 48 + 38 * math.sin(a)
        c.circle((x, y), 5, WHITE)
    c.ring(inset(box, 12), 3, rgba(WHITE, 200))
    label = ["1M", "10M", "..."][index]
    c.text((48, 48), label, SANS_BOLD, 26 if index < 2 else 30, WHITE)


@picture("bc_plate", 300, 300)
def bau_cua_plate(c: Canvas) -> None:
    box = inset(c.box, 8)
    c.shadow(c.ellipse_mask(box), (0, 6), 6, (0, 0, 0, 150))
    c.radial(c.ellipse_mask(box), (130, 120), 170, [(250, 244, 230), (214, 200, 176)])
    c.ring(inset(box, 6), 8, GOLD)
    c.ring(inset(box, 30), 2, rgba(GOLD_DARK, 150))


# ---- Lucky Wheel ------------------------------------------------------------------------

WHEEL_LABELS = ["1K", "5K", "10K", "THÊM LƯỢT", "20K", "50K", "2K", "100K", "3K", "NỔ HŨ", "500", "200K"]


@picture("lw_wheel", 480, 480)
def lucky_wheel(c: Canvas) -> None:
    # Segment k spans 30k to 30(k + 1) degrees clockwise from 3 o'clock, so
    # that the pointer at the top rests on it when the wheel stops for k.
    centre, radius = (240, 240), 226
    box = (centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius)
    c.shadow(c.ellipse_mask(box), (0, 6), 6, (0, 0, 0, 150))
    c.ellipse(inset(box, -8), GOLD_DARK)
    for k in range(12):
        colour = [RED, (250, 200, 60), BLUE, GREEN][k % 4] if k != 9 else PURPLE
        points = [centre]
        for step in range(13):
            a = math.radians(30 * k + step * 30 / 12)
            points.append((centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a)))
        c.polygon(points, colour)
        mid = math.radians(30 * k + 15)
        c.fit_text((centre[0] + 150 * math.cos(mid), centre[1] + 150 * math.sin(mid)),
                   WHEEL_LABELS[k], SANS_BOLD, 24, 110, WHITE)
    for k in range(12):
        a = math.radians(30 * k)
        c.line([centre, (centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a))], 3,
               GOLD_LIGHT)
    c.ring(box, 8, GOLD)
    for k in range(24):
        a = math.radians(15 * k)
        c.circle((centre[0] + (radius + 2) * math.cos(a), centre[1] + (radius + 2) * math.sin(a)),
                 5, GOLD_LIGHT if k % 2 else WHITE)
    c.circle(centre, 40, GOLD_DARK)
    c.circle(centre, 32, GOLD)


@picture("lw_pointer", 80, 100)
def lucky_wheel_pointer(c: Canvas) -> None:
    c.shadow(c.polygon_mask([(40, 96), (8, 30), (72, 30)]), (0, 3), 3)
    c.polygon([(40, 96), (8, 30), (72, 30)], RED)
    c.circle((40, 32), 28, GOLD)
    c.circle((40, 32), 18, RED_DARK)


@family(["lw_light_0", "lw_light_1"], 64, 64)
def lucky_wheel_light(c: Canvas, index: int) -> None:
    colour = GOLD_LIGHT if index else (120, 120, 130)
    c.circle((32, 32), 28, darker(colour, 0.3))
    c.circle((32, 32), 22, colour)
    c.circle((26, 26), 7, rgba(WHITE, 160))


# ---- Egg Break --------------------------------------------------------------------------

EGG_COLOURS = [(240, 200, 90), (230, 120, 120), (120, 190, 240), (150, 220, 140), (200, 150, 230)]


def egg_shape(c: Canvas, colour, box) -> None:
    c.shadow(c.ellipse_mask(box), (0, 5), 5)
    c.gradient(c.ellipse_mask(box), [lighter(colour, 0.35), colour, darker(colour, 0.25)])
    l, t, r, b = box
    c.ellipse((l + (r - l) * 0.22, t + (b - t) * 0.12, l + (r - l) * 0.45, t + (b - t) * 0.38),
              rgba(WHITE, 150))


@family([f"eb_egg_{n}" for n in range(1, 6)], 160, 200)
def egg(c: Canvas, index: int) -> None:
    colour = EGG_COLOURS[index]
    egg_shape(c, colour, (16, 8, 144, 192))
    for k in range(3):  # a band of dots
        c.circle((48 + 32 * k, 116), 8, darker(colour, 0.35))


@picture("eb_cracked", 160, 200)
def egg_cracked(c: Canvas) -> None:
    c.line([(40, 60), (62, 84), (54, 104), (80, 120), (72, 140), (100, 150)], 4, (60, 40, 20))
    c.line([(110, 50), (96, 78), (116, 96)], 3, (60, 40, 20))


@picture("eb_glow", 220, 220)
def egg_glow(c: Canvas) -> None:
    c.radial(c.ellipse_mask(c.box), (110, 110), 110, [rgba(GOLD_LIGHT, 220), rgba(GOLD, 90), (0, 0, 0, 0)])


@family(["eb_plate_jackpot", "eb_plate"], 200, 80)
def egg_plate(c: Canvas, index: int) -> None:
    colour = PURPLE if index == 0 else (40, 60, 90)
    box = inset(c.box, 3)
    c.shadow(c.rounded_mask(box, 24), (0, 3), 3)
    c.gradient(c.rounded_mask(box, 24), [lighter(colour, 0.25), darker(colour, 0.25)])
    c.rounded_ring(box, 24, 3, GOLD if index == 0 else GOLD_DARK)


@picture("eb_egg_shadow", 140, 36)
def egg_shadow(c: Canvas) -> None:
    c.radial(c.ellipse_mask(c.box), (70, 18), 70, [(0, 0, 0, 120), (0, 0, 0, 50), (0, 0, 0, 0)])


@family(["ct_level", "ct_level_on", "ct_start"], 180, 60)
def cao_thap_button(c: Canvas, index: int) -> None:
    colour = [(44, 68, 102), GOLD_DARK, GREEN][index]
    box = inset(c.box, 3)
    c.shadow(c.rounded_mask(box, 26), (0, 3), 3)
    c.gradient(c.rounded_mask(box, 26), [lighter(colour, 0.3), colour, darker(colour, 0.3)])
    c.rounded_ring(inset(box, 3), 23, 2, GOLD_LIGHT if index else rgba(WHITE, 90))


@picture("ct_slot", 70, 98)
def cao_thap_slot(c: Canvas) -> None:
    box = inset(c.box, 3)
    c.fill(c.rounded_mask(box, 8), rgba(WHITE, 28))
    c.rounded_ring(box, 8, 2, rgba(GOLD_LIGHT, 150))
    c.text((35, 49), "?", SANS_BOLD, 34, rgba(GOLD_LIGHT, 160))


@family(["mp_auto", "mp_auto_on"], 150, 60)
def mini_poker_auto(c: Canvas, index: int) -> None:
    colour = (44, 68, 102) if index == 0 else (150, 40, 130)
    box = inset(c.box, 3)
    c.shadow(c.rounded_mask(box, 26), (0, 3), 3)
    c.gradient(c.rounded_mask(box, 26), [lighter(colour, 0.3), colour, darker(colour, 0.3)])
    c.rounded_ring(inset(box, 3), 23, 2, GOLD_LIGHT if index else rgba(WHITE, 90))
