"""The twenty-line slots: the reel symbols of the Egypt theme (egypt_sym_1 ..
egypt_sym_8) and of the Goblins theme (goblins_sym_1 .. goblins_sym_8), their
backgrounds (egypt_bg, goblins_bg_1 .. goblins_bg_3, one per bet level), the
controls shared by both (slot_spin, slot_spin_glow, slot_auto_off,
slot_auto_on, slot_line_on, slot_line_off, slot_frame) and the pieces of the
two pick bonuses (rb_egg, gr_card_back, gr_card_face), and the curtain of the
Egypt casino board (egypt_curtain).

A symbol is a tile of its theme's stone or wood with its picture: the four
high symbols are colour emoji, the four low ones the letters A, K, Q, J.
Symbol n is the server's symbol id n.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import (GOLD, GOLD_DARK, GOLD_LIGHT, SANS_BOLD, SERIF_BOLD, Canvas, darker, inset, lighter,
                 rgba)

SYMBOL = 180
SAND = (214, 176, 104)
LAPIS = (36, 62, 150)
WOOD = (120, 74, 40)
MOSS = (46, 110, 60)

EGYPT = [("emoji", "🦅", (220, 120, 40)), ("emoji", "👁", (40, 120, 170)), ("emoji", "🐍", (60, 150, 70)),
         ("emoji", "🏺", (180, 90, 40)), ("letter", "A", (200, 40, 44)), ("letter", "K", (40, 90, 200)),
         ("letter", "Q", (140, 70, 190)), ("letter", "J", (46, 160, 90))]
GOBLINS = [("emoji", "👺", (200, 40, 44)), ("emoji", "💰", (200, 150, 40)), ("emoji", "💎", (40, 140, 210)),
           ("emoji", "🍄", (170, 60, 60)), ("letter", "A", (236, 120, 40)), ("letter", "K", (40, 90, 200)),
           ("letter", "Q", (140, 70, 190)), ("letter", "J", (46, 160, 90))]


def symbol_tile(c: Canvas, base, kind: str, mark: str, accent) -> None:
    tile = inset(c.box, 6)
    c.shadow(c.rounded_mask(tile, 24), (0, 4), 5, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(tile, 24), [lighter(base, 0.35), base, darker(base, 0.3)])
    c.rounded_ring(tile, 24, 5, GOLD)
    c.rounded_ring(inset(tile, 9), 18, 2, rgba(GOLD_LIGHT, 160))
    if kind == "emoji":
        c.radial(c.ellipse_mask(inset(tile, 22)), (SYMBOL / 2, SYMBOL / 2), SYMBOL * 0.45,
                 [rgba(lighter(accent, 0.5), 200), rgba(accent, 90), rgba(accent, 0)])
        c.emoji(inset(tile, 26), mark)
    else:
        c.text((SYMBOL / 2, SYMBOL / 2 + 4), mark, SERIF_BOLD, 104, accent, stroke=5, stroke_color=GOLD_LIGHT)


@family([f"egypt_sym_{n}" for n in range(1, 9)], SYMBOL, SYMBOL)
def egypt_symbol(c: Canvas, index: int) -> None:
    kind, mark, accent = EGYPT[index]
    symbol_tile(c, SAND, kind, mark, accent)


@family([f"goblins_sym_{n}" for n in range(1, 9)], SYMBOL, SYMBOL)
def goblins_symbol(c: Canvas, index: int) -> None:
    kind, mark, accent = GOBLINS[index]
    symbol_tile(c, WOOD, kind, mark, accent)


def backdrop(c: Canvas, top, bottom, glow) -> None:
    c.gradient(c.mask(lambda d: d.rectangle(c._box(c.box), fill=255)), [top, bottom])
    c.radial(c.ellipse_mask((-200, 40, c.width + 200, c.height + 300)), (c.width / 2, c.height * 0.55),
             c.width * 0.55, [rgba(glow, 120), rgba(glow, 0)])


@picture("egypt_bg", 854, 480)
def egypt_bg(c: Canvas) -> None:
    backdrop(c, (40, 30, 70), (120, 80, 40), (250, 200, 110))
    # Pyramids on the horizon.
    for x, w, h in ((120, 260, 170), (420, 340, 230), (700, 240, 150)):
        c.polygon([(x - w / 2, 480), (x, 480 - h), (x + w / 2, 480)], rgba(darker(SAND, 0.25), 200))
        c.polygon([(x, 480 - h), (x + w / 2, 480), (x + w * 0.1, 480)], rgba(darker(SAND, 0.45), 200))


@family([f"goblins_bg_{n}" for n in range(1, 4)], 854, 480)
def goblins_bg(c: Canvas, index: int) -> None:
    tops = [(20, 50, 40), (40, 30, 60), (60, 30, 20)]
    glows = [(120, 220, 120), (180, 120, 250), (250, 150, 60)]
    backdrop(c, tops[index], darker(tops[index], 0.6), glows[index])
    for x in range(40, 854, 120):
        c.rounded((x, 380, x + 60, 480), 10, rgba(darker(WOOD, 0.3), 180))


@picture("slot_frame", 520, 320)
def frame(c: Canvas) -> None:
    c.rounded(c.box, 28, rgba((10, 8, 20), 210))
    c.rounded_ring(inset(c.box, 3), 26, 6, GOLD)
    c.rounded_ring(inset(c.box, 12), 20, 2, rgba(GOLD_LIGHT, 180))


@picture("slot_spin", 200, 200)
def spin(c: Canvas) -> None:
    disc = inset(c.box, 8)
    c.shadow(c.ellipse_mask(disc), (0, 5), 6, (0, 0, 0, 140))
    c.radial(c.ellipse_mask(disc), (90, 80), 120, [(255, 120, 90), (210, 40, 40), (120, 10, 20)])
    c.ring(disc, 6, GOLD)
    c.text((100, 104), "QUAY", SANS_BOLD, 40, (255, 255, 255), stroke=3, stroke_color=(90, 10, 10))


@picture("slot_spin_glow", 240, 240)
def spin_glow(c: Canvas) -> None:
    c.radial(c.ellipse_mask(c.box), (120, 120), 120,
             [rgba(GOLD_LIGHT, 0), rgba(GOLD_LIGHT, 0), rgba(GOLD, 200), rgba(GOLD, 0)])


def round_button(c: Canvas, base, label: str) -> None:
    disc = inset(c.box, 6)
    c.shadow(c.ellipse_mask(disc), (0, 3), 4, (0, 0, 0, 120))
    c.radial(c.ellipse_mask(disc), (c.width * 0.45, c.height * 0.4), c.width * 0.6,
             [lighter(base, 0.4), base, darker(base, 0.35)])
    c.ring(disc, 4, GOLD)
    c.fit_text((c.width / 2, c.height / 2 + 2), label, SANS_BOLD, 26, c.width - 30, (255, 255, 255))


@picture("slot_auto_off", 140, 140)
def auto_off(c: Canvas) -> None:
    round_button(c, (70, 80, 100), "TỰ QUAY")


@picture("slot_auto_on", 140, 140)
def auto_on(c: Canvas) -> None:
    round_button(c, (40, 170, 80), "DỪNG")


@picture("slot_line_on", 72, 72)
def line_on(c: Canvas) -> None:
    c.rounded(inset(c.box, 4), 14, GOLD)
    c.rounded_ring(inset(c.box, 4), 14, 3, GOLD_DARK)


@picture("slot_line_off", 72, 72)
def line_off(c: Canvas) -> None:
    c.rounded(inset(c.box, 4), 14, (60, 64, 76))
    c.rounded_ring(inset(c.box, 4), 14, 3, (110, 116, 130))


@picture("rb_egg", 160, 200)
def egg(c: Canvas) -> None:
    shell = (20, 14, 140, 190)
    c.shadow(c.ellipse_mask(shell), (0, 5), 6, (0, 0, 0, 130))
    c.radial(c.ellipse_mask(shell), (62, 70), 120, [(255, 245, 220), (240, 200, 120), (180, 120, 50)])
    for y, colour in ((80, (200, 40, 44)), (120, (30, 30, 34))):
        c.line([(34, y), (56, y - 12), (80, y), (104, y - 12), (126, y)], 6, colour)
    c.ring(shell, 3, GOLD_DARK)


@picture("gr_card_back", 120, 160)
def card_back(c: Canvas) -> None:
    card = inset(c.box, 4)
    c.shadow(c.rounded_mask(card, 12), (0, 3), 4, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(card, 12), [(90, 50, 150), (40, 20, 80)])
    c.rounded_ring(card, 12, 4, GOLD)
    c.star((60, 80), 30, 13, GOLD_LIGHT)


@picture("gr_card_face", 120, 160)
def card_face(c: Canvas) -> None:
    card = inset(c.box, 4)
    c.shadow(c.rounded_mask(card, 12), (0, 3), 4, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(card, 12), [GOLD_LIGHT, GOLD, GOLD_DARK])
    c.rounded_ring(card, 12, 4, (255, 250, 220))
    c.emoji((30, 18, 90, 70), "💰")


@picture("egypt_curtain", 500, 300)
def egypt_curtain(c: Canvas) -> None:
    """The curtain of the Egypt casino board: a sandstone slab with bands of
    carved marks, drawn down over the cells while the result is asked for."""
    c.gradient(c.mask(lambda d: d.rectangle(c._box(c.box), fill=255)),
               [lighter(SAND, 0.15), darker(SAND, 0.2)])
    for y in (40, 150, 260):
        c.rounded((20, y - 14, 480, y + 14), 6, rgba(darker(SAND, 0.45), 200))
        for x in range(44, 480, 48):
            c.ellipse((x - 7, y - 7, x + 7, y + 7), rgba(GOLD_DARK, 220))
    c.text((250, 96), "THOR", SERIF_BOLD, 48, GOLD_LIGHT, stroke=3, stroke_color=darker(SAND, 0.6))
    c.text((250, 206), "CASINO", SERIF_BOLD, 40, GOLD_LIGHT, stroke=3, stroke_color=darker(SAND, 0.6))
    c.rounded_ring(c.box, 4, 6, GOLD)
