"""Chess: the twelve piece faces (cv_0 .. cv_11, in the board's face order,
chess/ChessRules.h) and the board (cv_board).

Face order: 0 black queen, 1 black king, 2 black knight, 3 black pawn,
4 black bishop, 5 black rook, then 6 .. 11 the same for white. A piece is
the solid figure of its kind, ivory with a dark rim for white and ebony
with a light rim for black, over a soft shadow, so both read on light and
dark squares alike.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import SANS, Canvas, darker, lighter

SIZE = 160
# The solid figures: queen, king, knight, pawn, bishop, rook.
FIGURES = ["\u265b", "\u265a", "\u265e", "\u265f", "\u265d", "\u265c"]
IVORY = (250, 244, 228)
EBONY = (34, 30, 30)
LIGHT_SQUARE = (240, 217, 181)
DARK_SQUARE = (181, 136, 99)


@family([f"cv_{n}" for n in range(12)], SIZE, SIZE)
def piece(c: Canvas, index: int) -> None:
    figure = FIGURES[index % 6]
    white = index >= 6
    # A thin light rim keeps the black figures' inner lines open.
    body, rim, width = (IVORY, (40, 34, 30), 6) if white else (EBONY, (214, 204, 186), 2.5)
    center = (SIZE / 2, SIZE / 2 + 4)
    c.shadow(c.text_mask(center, figure, SANS, 136, stroke=6), (0, 4), 4, (0, 0, 0, 120))
    c.text(center, figure, SANS, 136, body, stroke=width, stroke_color=rim)


@picture("cv_board", 720, 720)
def board(c: Canvas) -> None:
    # Eight by eight squares of 90, a1 dark at the bottom left, in a thin frame.
    step = 90
    for rank in range(8):
        for file in range(8):
            color = DARK_SQUARE if (rank + file) % 2 == 0 else LIGHT_SQUARE
            left, top = file * step, c.height - (rank + 1) * step
            c.gradient(c.rounded_mask((left, top, left + step, top + step), 0),
                       [lighter(color, 0.06), darker(color, 0.06)])
    c.rounded_ring((1, 1, c.width - 1, c.height - 1), 4, 3, darker(DARK_SQUARE, 0.5))
