"""Chan cards: the faces of the 30 kinds (chan_0 .. chan_29), the back and the
draw pile.

A Chan card id n shows face n mod 30 (tables/chan/ChanCards.h). The kinds,
in face order:
  0 .. 8    Nhất vạn .. Cửu vạn    the numeral over 萬, in red
  9 .. 17   Nhất văn .. Cửu văn    the numeral over 文, in green
  18 .. 26  Nhất sách .. Cửu sách  the numeral over 索, in blue
  27 Chi chi, 28 Thang thang, 29 Ông lão: the three named cards, an emblem
  over their name.
Cards are long cream strips, as Chan cards are; the numeral is black ink, the
suit's character carries its colour, so a suit is seen at a glance.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import (CJK_SERIF_BOLD, CREAM, GOLD, GOLD_LIGHT, INK, SANS_BOLD, Canvas, darker, inset,
                 lighter, rgba)

W, H = 84, 180
KINDS = 30

NUMERALS = "一二三四五六七八九"
RANK_NAMES = ["Nhất", "Nhị", "Tam", "Tứ", "Ngũ", "Lục", "Thất", "Bát", "Cửu"]
SUITS = [("萬", "vạn", (190, 32, 36)), ("文", "văn", (24, 110, 64)), ("索", "sách", (28, 64, 150))]
NAMED = ["Chi chi", "Thang thang", "Ông lão"]


def kind_name(kind: int) -> str:
    """The card's Vietnamese name: "Nhị vạn", "Chi chi", ..."""
    if kind >= 27:
        return NAMED[kind - 27]
    return f"{RANK_NAMES[kind % 9]} {SUITS[kind // 9][1]}"


def blank(c: Canvas) -> None:
    body = c.rounded_mask(c.box, 7)
    c.gradient(body, [lighter(CREAM, 0.4), CREAM, darker(CREAM, 0.06)])
    c.rounded_ring(c.box, 7, 1.5, (150, 120, 90))
    c.rounded_ring(inset(c.box, 5), 4, 1.2, rgba((170, 40, 40), 150))


def emblem(c: Canvas, kind: int, color) -> None:
    cx, cy = W / 2, 58
    if kind == 27:  # Chi chi: a red blossom
        for dx, dy in ((0, -16), (15, -5), (9, 13), (-9, 13), (-15, -5)):
            c.circle((cx + dx, cy + dy), 11, color)
        c.circle((cx, cy), 8, GOLD)
    elif kind == 28:  # Thang thang: two stacked diamonds
        for dy in (-14, 14):
            c.polygon([(cx, cy + dy - 17), (cx + 17, cy + dy), (cx, cy + dy + 17), (cx - 17, cy + dy)],
                      color)
            c.polygon([(cx, cy + dy - 7), (cx + 7, cy + dy), (cx, cy + dy + 7), (cx - 7, cy + dy)], GOLD)
    else:  # Ông lão: an old man's round face with a long beard
        c.circle((cx, cy - 6), 22, (246, 214, 180))
        c.polygon([(cx - 18, cy + 2), (cx + 18, cy + 2), (cx, cy + 38)], (236, 236, 240))
        c.ellipse((cx - 22, cy - 34, cx + 22, cy - 18), color)
        for x in (cx - 8, cx + 8):
            c.arc((x - 5, cy - 12, x + 5, cy - 4), 200, 340, 2, INK)
        c.arc((cx - 8, cy - 2, cx + 8, cy + 8), 20, 160, 2, (150, 50, 50))


@family([f"chan_{kind}" for kind in range(KINDS)], W, H)
def face(c: Canvas, kind: int) -> None:
    blank(c)
    if kind < 27:
        numeral = NUMERALS[kind % 9]
        suit, _, color = SUITS[kind // 9]
        c.text((W / 2, 50), numeral, CJK_SERIF_BOLD, 58, INK)
        c.text((W / 2, 128), suit, CJK_SERIF_BOLD, 60, color)
        # The kind's number small in the corners, for who reads no characters.
        c.text((12, 15), str(kind % 9 + 1), SANS_BOLD, 12, color)
        c.text((W - 12, H - 15), str(kind % 9 + 1), SANS_BOLD, 12, color)
    else:
        color = (190, 32, 36)
        emblem(c, kind, color)
        for row, word in enumerate(NAMED[kind - 27].upper().split()):
            c.fit_text((W / 2, 122 + row * 28), word, SANS_BOLD, 22, W - 16, color)


@picture("chan_back", W, H)
def back(c: Canvas) -> None:
    body = c.rounded_mask(c.box, 7)
    c.gradient(body, [(150, 30, 34), (100, 14, 20)])
    c.rounded_ring(c.box, 7, 2, GOLD)
    c.rounded_ring(inset(c.box, 7), 4, 1.4, rgba(GOLD_LIGHT, 170))
    # A column of gold lozenges down the middle, a ring at the centre.
    for i in range(7):
        y = 24 + i * 22
        size = 6 if i != 3 else 0
        if size:
            c.polygon([(W / 2, y - size), (W / 2 + size, y), (W / 2, y + size), (W / 2 - size, y)],
                      rgba(GOLD, 210))
    c.ring((W / 2 - 18, H / 2 - 18, W / 2 + 18, H / 2 + 18), 3, GOLD)
    c.star((W / 2, H / 2), 10, 4, GOLD_LIGHT)


@picture("chan_deck", 96, 192)
def deck(c: Canvas) -> None:
    """The draw pile: backs stacked a little apart, a dark plate in the middle
    for the pile's label."""
    for i in (2, 1, 0):
        box = (4 + i * 3, 4 + i * 3, 92 - (2 - i) * 3, 188 - (2 - i) * 3)
        c.shadow(c.rounded_mask(box, 8), (0, 1), 1.5)
        c.gradient(c.rounded_mask(box, 8), [(150, 30, 34), (100, 14, 20)])
        c.rounded_ring(box, 8, 2, GOLD)
    top = (4, 4, 86, 182)
    c.rounded_ring(inset(top, 7), 4, 1.4, rgba(GOLD_LIGHT, 170))
    c.rounded((14, 74, 76, 112), 8, (70, 10, 14))
    c.rounded_ring((14, 74, 76, 112), 8, 1.4, rgba(GOLD, 200))
    for y in (30, 52, 134, 156):
        c.polygon([(45, y - 6), (51, y), (45, y + 6), (39, y)], rgba(GOLD, 210))
