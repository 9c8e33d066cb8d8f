"""Tables and dice: the felts of the card tables (a rounded table with a wooden
rim, its cloth green, blue or red by room) and the six faces of a die (dice_1 .. dice_6: one and four red, as on
the dice of Vietnamese games).
"""

from __future__ import annotations

from catalogue import family, picture
from kit import GOLD, GOLD_LIGHT, Canvas, darker, inset, lighter, rgba

FELT = (22, 110, 74)
WOOD = (112, 62, 30)


# The tables' cloths by room of the table list: green for the first rooms,
# blue for the middle ones, red for the highest stakes.
BLUE_FELT = (26, 78, 132)
RED_FELT = (128, 30, 42)


@picture("table_felt", 1300, 600)
def felt(c: Canvas) -> None:
    draw_felt(c, FELT)


@picture("table_felt_blue", 1300, 600)
def felt_blue(c: Canvas) -> None:
    draw_felt(c, BLUE_FELT)


@picture("table_felt_red", 1300, 600)
def felt_red(c: Canvas) -> None:
    draw_felt(c, RED_FELT)


def draw_felt(c: Canvas, cloth_colour: tuple[int, int, int]) -> None:
    w, h = c.width, c.height
    rim = c.box
    radius = h / 2
    c.shadow(c.rounded_mask(inset(rim, 6), radius), (0, 8), 10, (0, 0, 0, 120))
    c.gradient(c.rounded_mask(rim, radius), [lighter(WOOD, 0.25), WOOD, darker(WOOD, 0.35)])
    c.rounded_ring(inset(rim, 3), radius - 3, 2, rgba(lighter(WOOD, 0.5), 160))
    cloth = inset(rim, 30)
    c.rounded(cloth, radius - 30, darker(cloth_colour, 0.45))
    inner = inset(rim, 34)
    c.radial(c.rounded_mask(inner, radius - 34), (w / 2, h / 2), w * 0.55,
             [lighter(cloth_colour, 0.18), cloth_colour, darker(cloth_colour, 0.25)])
    # A thin gold line a little inside the cloth's edge.
    c.rounded_ring(inset(rim, 58), radius - 58, 2.5, rgba(GOLD, 120))


PIPS = {
    1: [(0.5, 0.5)],
    2: [(0.27, 0.27), (0.73, 0.73)],
    3: [(0.25, 0.25), (0.5, 0.5), (0.75, 0.75)],
    4: [(0.28, 0.28), (0.72, 0.28), (0.28, 0.72), (0.72, 0.72)],
    5: [(0.26, 0.26), (0.74, 0.26), (0.5, 0.5), (0.26, 0.74), (0.74, 0.74)],
    6: [(0.28, 0.24), (0.72, 0.24), (0.28, 0.5), (0.72, 0.5), (0.28, 0.76), (0.72, 0.76)],
}


@family([f"dice_{n}" for n in range(1, 7)], 96, 96)
def die(c: Canvas, index: int) -> None:
    n = index + 1
    box = inset(c.box, 4)
    c.shadow(c.rounded_mask(box, 18), (0, 3), 3)
    c.gradient(c.rounded_mask(box, 18), [(255, 255, 250), (236, 230, 218)], angle=70)
    c.rounded_ring(box, 18, 1.5, (200, 190, 176))
    red = n in (1, 4)
    ink = (200, 30, 40) if red else (30, 30, 36)
    size = 88
    radius = 14 if n == 1 else 8
    for px, py in PIPS[n]:
        x, y = 4 + px * size, 4 + py * size
        c.circle((x, y + 0.8), radius, rgba(lighter(ink, 0.6), 180))
        c.circle((x, y), radius, ink)
        c.circle((x - radius * 0.3, y - radius * 0.3), radius * 0.3, rgba(lighter(ink, 0.5), 120))
