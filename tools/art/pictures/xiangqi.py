"""Xiangqi: the sixteen piece faces (xq_0 .. xq_15, in the board's face order,
chess/XiangqiRules.h) and the board (xq_board).

Face order: 0 black king, 1 black horse, 2 black cannon, 3 black advisor,
4 black soldier, 5 black elephant, 6 black back, 7 black chariot, 8 red king,
9 red horse, 10 red cannon, 11 red advisor, 12 red soldier, 13 red elephant,
14 red back, 15 red chariot. A piece is a round wooden disc with a ring and
its character, red or black ink, as the pieces of a real set; a face-down
piece shows a plain disc with the ring in its colour.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import CJK_SERIF_BOLD, Canvas, darker, inset, lighter, rgba

SIZE = 160
WOOD = (236, 204, 150)
RED = (186, 28, 32)
BLACK = (30, 30, 34)
# (character, colour) per face; None marks a back.
FACES = [("將", BLACK), ("馬", BLACK), ("砲", BLACK), ("士", BLACK), ("卒", BLACK), ("象", BLACK),
         (None, BLACK), ("車", BLACK), ("帥", RED), ("傌", RED), ("炮", RED), ("仕", RED), ("兵", RED),
         ("相", RED), (None, RED), ("俥", RED)]


@family([f"xq_{n}" for n in range(16)], SIZE, SIZE)
def piece(c: Canvas, index: int) -> None:
    character, ink = FACES[index]
    disc = inset(c.box, 6)
    c.shadow(c.ellipse_mask(disc), (0, 4), 5, (0, 0, 0, 110))
    c.radial(c.ellipse_mask(disc), (SIZE * 0.42, SIZE * 0.4), SIZE * 0.6,
             [lighter(WOOD, 0.3), WOOD, darker(WOOD, 0.2)])
    c.ring(disc, 3, darker(WOOD, 0.45))
    if character is None:
        c.radial(c.ellipse_mask(inset(disc, 14)), (SIZE * 0.45, SIZE * 0.42), SIZE * 0.5,
                 [lighter(ink, 0.35), ink, darker(ink, 0.3)])
        c.ring(inset(disc, 26), 3, rgba(WOOD, 180))
        return
    c.ring(inset(disc, 12), 4, ink)
    c.text((SIZE / 2, SIZE / 2 + 2), character, CJK_SERIF_BOLD, 86, ink)


@picture("xq_board", 720, 800)
def board(c: Canvas) -> None:
    # A wooden board with the 9 x 10 grid of points: points lie 80 apart,
    # 40 in from each edge; the river crosses the middle.
    c.gradient(c.rounded_mask(c.box, 14), [lighter(WOOD, 0.15), WOOD, darker(WOOD, 0.12)])
    line = darker(WOOD, 0.6)
    left, bottom, step = 40, 40, 80
    top = bottom + 9 * step
    right = left + 8 * step
    for row in range(10):
        y = c.height - (bottom + row * step)
        c.line([(left, y), (right, y)], 2.5, line)
    for column in range(9):
        x = left + column * step
        if column in (0, 8):
            c.line([(x, c.height - bottom), (x, c.height - top)], 2.5, line)
        else:
            c.line([(x, c.height - bottom), (x, c.height - (bottom + 4 * step))], 2.5, line)
            c.line([(x, c.height - (bottom + 5 * step)), (x, c.height - top)], 2.5, line)
    for base in (0, 7):
        y0 = c.height - (bottom + base * step)
        y2 = c.height - (bottom + (base + 2) * step)
        c.line([(left + 3 * step, y0), (left + 5 * step, y2)], 2, line)
        c.line([(left + 5 * step, y0), (left + 3 * step, y2)], 2, line)
    c.rounded_ring(inset(c.box, 10), 8, 3, line)


@picture("xq_hint", 48, 48)
def hint(c: Canvas) -> None:
    # The mark of a square a selected piece may move to.
    c.circle((24, 24), 20, rgba((20, 150, 60), 120))
    c.circle((24, 24), 13, (46, 196, 90))


@picture("xq_glow", 96, 96)
def glow(c: Canvas) -> None:
    # The ring round the selected piece.
    c.ring(inset(c.box, 3), 6, (255, 214, 74))


@picture("xq_last", 96, 96)
def last_move(c: Canvas) -> None:
    # The corners that mark a square of the last move.
    color = (60, 140, 255)
    for x0, y0, dx, dy in ((4, 4, 1, 1), (92, 4, -1, 1), (4, 92, 1, -1), (92, 92, -1, -1)):
        c.line([(x0, y0 + dy * 22), (x0, y0), (x0 + dx * 22, y0)], 5, color)
