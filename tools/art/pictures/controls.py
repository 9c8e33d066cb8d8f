"""Controls: the faces of buttons, tabs, switches and markers, the telco
cards of the cashier and the jackpot board's game icons. They carry no words:
the layouts put their labels over them.
"""

from __future__ import annotations

from PIL import ImageChops

from catalogue import family, picture
from kit import (BLUE, GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREY, NAVY, PANEL, RED, SANS_BOLD, WHITE,
                 Canvas, darker, inset, lighter, rgba)


def button(c: Canvas, color, radius: float) -> None:
    """A raised button: a darker lip under a face lit from above."""
    box = c.box
    c.rounded(box, radius, darker(color, 0.35))
    face = (box[0], box[1], box[2], box[3] - 3)
    c.gradient(c.rounded_mask(face, radius), [lighter(color, 0.22), color, darker(color, 0.08)])
    c.rounded_ring(face, radius, 1.2, rgba(lighter(color, 0.45), 200))


@picture("button_cancel", 120, 46)
def cancel(c: Canvas) -> None:
    button(c, (196, 52, 52), 9)


@picture("button_detail", 120, 46)
def detail(c: Canvas) -> None:
    button(c, (62, 116, 196), 9)


@picture("button_verify", 320, 80)
def verify(c: Canvas) -> None:
    button(c, (46, 134, 82), 14)


def plate(c: Canvas, radius: float, top, bottom, edge) -> None:
    """A flat face: a gentle gradient inside a light edge."""
    c.gradient(c.rounded_mask(c.box, radius), [top, bottom])
    c.rounded_ring(c.box, radius, 2, edge)


# Flat faces: name, size, corner radius, gradient top and bottom, edge.
PLATES = [
    ("chart_kind_off", 200, 56, 8, (62, 78, 102), (50, 64, 86), (84, 104, 136)),
    ("chart_kind_on", 200, 56, 8, (84, 156, 236), (44, 116, 206), (170, 210, 250)),
    ("switch_off", 108, 54, 27, (70, 80, 96), (96, 108, 126), (120, 132, 150)),
    ("switch_on", 108, 54, 27, (36, 140, 76), (70, 190, 110), (130, 220, 160)),
]
for name, w, h, radius, top, bottom, edge in PLATES:
    picture(name, w, h)(lambda c, r=radius, t=top, b=bottom, e=edge: plate(c, r, t, b, e))


@picture("marker_online", 24, 24)
def online(c: Canvas) -> None:
    c.circle((12, 12), 10, (255, 255, 255, 230))
    c.circle((12, 12), 8, (70, 200, 90))
    c.circle((10, 10), 3, rgba(WHITE, 120))


@picture("marker_offline", 24, 24)
def offline(c: Canvas) -> None:
    c.circle((12, 12), 10, (255, 255, 255, 160))
    c.circle((12, 12), 8, (128, 134, 146))


TELCOS = [("other", GREY), ("vms", (230, 40, 40)), ("vnp", (30, 160, 240)), ("vtt", (240, 120, 40))]


@family([f"telco_{code}" for code, _ in TELCOS], 240, 90)
def telco(c: Canvas, index: int) -> None:
    _, color = TELCOS[index]
    body = c.rounded_mask(c.box, 10)
    c.gradient(body, [(48, 66, 92), (36, 52, 76)])
    # The operator's colour as a band down the left edge.
    c.fill(_left_band(c, body), color)
    c.rounded_ring(c.box, 10, 1.5, (92, 112, 140))


def _left_band(c: Canvas, body):
    band = c.mask(lambda d: d.rectangle(c._box((0, 0, 16, c.height)), fill=255))
    return ImageChops.multiply(band, body)


# The jackpot board's game icons: a gold-rimmed medal per game with its sign.
JACKPOTS = ["12congiap", "bee", "hurong", "minipoker", "thor_lightning", "timkhobau", "wild"]


def medal(c: Canvas, color) -> None:
    box = inset(c.box, 1)
    c.gradient(c.ellipse_mask(box), [GOLD_LIGHT, GOLD, GOLD_DARK])
    c.gradient(c.ellipse_mask(inset(box, 3.5)), [lighter(color, 0.25), color, darker(color, 0.25)])


@family([f"jackpot_{game}" for game in JACKPOTS], 48, 48)
def jackpot(c: Canvas, index: int) -> None:
    game = JACKPOTS[index]
    ink = GOLD_LIGHT
    if game == "12congiap":  # the twelve animals: "12" on red
        medal(c, (200, 50, 40))
        c.text((24, 25), "12", SANS_BOLD, 18, ink)
    elif game == "bee":  # a striped bee on honey
        medal(c, (236, 170, 30))
        c.ellipse((12, 16, 36, 34), (250, 210, 60))
        for x in (19, 26):
            c.rounded((x, 16, x + 4, 34), 1, (40, 30, 20))
        c.ellipse((16, 8, 26, 20), rgba(WHITE, 200))
        c.ellipse((24, 8, 34, 20), rgba(WHITE, 200))
    elif game == "hurong":  # the dragon's pot: a flame
        medal(c, (226, 96, 30))
        c.polygon([(24, 8), (34, 24), (31, 36), (24, 40), (17, 36), (14, 24), (20, 18)], (255, 220, 80))
        c.polygon([(24, 20), (29, 30), (24, 36), (19, 30)], (255, 250, 200))
    elif game == "minipoker":  # a spade
        medal(c, (140, 70, 190))
        c.circle((19, 24), 6.5, WHITE)
        c.circle((29, 24), 6.5, WHITE)
        c.polygon([(24, 10), (34.5, 22), (13.5, 22)], WHITE)
        c.polygon([(24, 24), (28, 37), (20, 37)], WHITE)
    elif game == "thor_lightning":  # a lightning bolt
        medal(c, (60, 110, 230))
        c.polygon([(27, 8), (15, 27), (23, 27), (20, 40), (33, 20), (25, 20)], (255, 236, 90))
    elif game == "timkhobau":  # treasure: a cut gem
        medal(c, (200, 160, 40))
        c.polygon([(15, 20), (20, 13), (28, 13), (33, 20), (24, 36)], (90, 220, 230))
        c.polygon([(15, 20), (33, 20), (24, 36)], (40, 170, 200))
    else:  # wild
        medal(c, (40, 160, 90))
        c.text((24, 25), "W", SANS_BOLD, 20, ink)


@picture("switch_knob", 50, 50)
def knob(c: Canvas) -> None:
    box = inset(c.box, 3)
    c.shadow(c.ellipse_mask(box), (0, 1.5), 1.5, (0, 0, 0, 120))
    c.gradient(c.ellipse_mask(box), [(255, 255, 255), (222, 226, 232)])
    c.ring(box, 1, (190, 196, 206))
