"""The replay's media controls: round buttons with the usual player marks
(first, previous, play, pause, next, last, info), shared by every board
game's replay, and the padlock of a locked table in the chess waiting room.
"""

from __future__ import annotations

from catalogue import family, picture
from kit import SANS_BOLD, WHITE, Canvas, darker, hue, inset, lighter

SIZE = 72
FACE = (52, 92, 150)


def disc(c: Canvas) -> None:
    """The button: a lit disc with a darker lip."""
    c.ellipse(c.box, darker(FACE, 0.4))
    face = inset(c.box, 3)
    c.gradient(c.ellipse_mask((face[0], face[1], face[2], face[3] - 2)), [lighter(FACE, 0.3), FACE, darker(FACE, 0.1)])
    c.ring(inset(c.box, 4), 1.5, lighter(FACE, 0.5))


def triangle(c: Canvas, x: float, width: float, pointing: int) -> None:
    """A play mark `width` wide from x, pointing right (1) or left (-1)."""
    top, bottom, mid = 22, 50, 36
    if pointing > 0:
        c.polygon([(x, top), (x, bottom), (x + width, mid)], WHITE)
    else:
        c.polygon([(x + width, top), (x + width, bottom), (x, mid)], WHITE)


def bar(c: Canvas, x: float) -> None:
    c.rounded((x, 22, x + 6, 50), 1.5, WHITE)


@picture("media_play", SIZE, SIZE)
def play(c: Canvas) -> None:
    disc(c)
    triangle(c, 28, 22, 1)


@picture("media_pause", SIZE, SIZE)
def pause(c: Canvas) -> None:
    disc(c)
    bar(c, 26)
    bar(c, 40)


@picture("media_next", SIZE, SIZE)
def next_step(c: Canvas) -> None:
    disc(c)
    triangle(c, 24, 18, 1)
    bar(c, 43)


@picture("media_prev", SIZE, SIZE)
def previous_step(c: Canvas) -> None:
    disc(c)
    bar(c, 23)
    triangle(c, 30, 18, -1)


@picture("media_last", SIZE, SIZE)
def last(c: Canvas) -> None:
    disc(c)
    triangle(c, 17, 16, 1)
    triangle(c, 31, 16, 1)
    bar(c, 48)


@picture("media_first", SIZE, SIZE)
def first(c: Canvas) -> None:
    disc(c)
    bar(c, 18)
    triangle(c, 25, 16, -1)
    triangle(c, 39, 16, -1)


@picture("media_info", SIZE, SIZE)
def info(c: Canvas) -> None:
    disc(c)
    c.text((36, 37), "i", SANS_BOLD, 36, WHITE)


@picture("icon_lock", 48, 48)
def lock(c: Canvas) -> None:
    """A padlock: the mark of a table with a password."""
    gold = (214, 160, 40)
    c.arc((14, 6, 34, 28), 180, 360, 4, darker(gold, 0.2))
    c.line([(14, 17), (14, 24)], 4, darker(gold, 0.2))
    c.line([(34, 17), (34, 24)], 4, darker(gold, 0.2))
    c.rounded((9, 22, 39, 44), 5, darker(gold, 0.35))
    c.gradient(c.rounded_mask((10, 22, 38, 42), 5), [lighter(gold, 0.25), gold])
    c.circle((24, 31), 3.2, darker(gold, 0.55))
    c.line([(24, 32), (24, 37)], 2.4, darker(gold, 0.55))


@family([f"level_{n}" for n in range(1, 11)], 64, 64)
def level(c: Canvas, index: int) -> None:
    """A player's level in a game: a shield whose colour deepens with the level, its number on it."""
    n = index + 1
    base = hue(0.58 - 0.055 * index, 0.65, 0.85)
    shield = [(32, 4), (58, 12), (54, 40), (32, 60), (10, 40), (6, 12)]
    c.polygon(shield, darker(base, 0.45))
    inner = [(32, 8), (54, 15), (50, 39), (32, 55), (14, 39), (10, 15)]
    c.gradient(c.polygon_mask(inner), [lighter(base, 0.3), base, darker(base, 0.15)])
    c.text((32, 31), str(n), SANS_BOLD, 26 if n < 10 else 22, WHITE)
