"""Money: the gold coin of coin flights and balances, and the betting chips
(chip_1k .. chip_500k, their value printed on them).

A new chip value is one line in CHIPS: its name's value and its colour.
"""

from __future__ import annotations

import math

from PIL import ImageChops

from catalogue import family, picture
from kit import (GOLD, GOLD_DARK, GOLD_LIGHT, SANS_BOLD, WHITE, Canvas, darker, inset, lighter,
                 rgba)


@picture("coin", 64, 64)
def coin(c: Canvas) -> None:
    box = inset(c.box, 2)
    c.shadow(c.ellipse_mask(box), (0, 1.5), 1.5, (0, 0, 0, 90))
    c.gradient(c.ellipse_mask(box), [GOLD_LIGHT, GOLD, GOLD_DARK], angle=60)
    face = inset(box, 6)
    c.gradient(c.ellipse_mask(face), [GOLD_DARK, GOLD, GOLD_LIGHT], angle=60)
    c.ring(face, 1.6, rgba(darker(GOLD_DARK, 0.2), 200))
    c.star((32, 33), 15, 6.5, darker(GOLD_DARK, 0.15))
    c.star((32, 32), 15, 6.5, GOLD_LIGHT)
    # A spark of light on the rim.
    c.arc(inset(box, 1.5), 200, 250, 2.5, rgba(WHITE, 200))


CHIPS = [
    ("1k", "1K", (90, 140, 220)),
    ("5k", "5K", (220, 60, 60)),
    ("10k", "10K", (40, 160, 90)),
    ("50k", "50K", (240, 150, 40)),
    ("100k", "100K", (30, 30, 36)),
    ("500k", "500K", (150, 70, 200)),
]


@family([f"chip_{value}" for value, _, _ in CHIPS], 96, 96)
def chip(c: Canvas, index: int) -> None:
    _, label, color = CHIPS[index]
    box = inset(c.box, 3)
    c.shadow(c.ellipse_mask(box), (0, 2), 2)
    c.gradient(c.ellipse_mask(box), [lighter(color, 0.2), color, darker(color, 0.2)])
    # Eight edge marks round the rim.
    cx, cy, r = 48, 48, 45
    for i in range(8):
        a = math.radians(i * 45)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        p = [(cx + ux * r + vx * 6, cy + uy * r + vy * 6), (cx + ux * r - vx * 6, cy + uy * r - vy * 6),
             (cx + ux * (r - 13) - vx * 5, cy + uy * (r - 13) - vy * 5),
             (cx + ux * (r - 13) + vx * 5, cy + uy * (r - 13) + vy * 5)]
        c.fill(ImageChops.multiply(c.polygon_mask(p), c.ellipse_mask(box)), rgba(WHITE, 235))
    inner = inset(c.box, 20)
    c.ellipse(inner, lighter(color, 0.1))
    c.ring(inner, 2.5, rgba(WHITE, 230))
    c.fit_text((48, 49), label, SANS_BOLD, 20, 46, WHITE, stroke=1.2, stroke_color=darker(color, 0.45))
