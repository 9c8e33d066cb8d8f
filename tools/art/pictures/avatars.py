"""Avatars: the 30 built-in avatars a player picks from (avatar_0 .. avatar_29),
the picture shown while an avatar loads, the fallback of a picture that
cannot be shown, the mailbox's administration avatar and the empty seat.

A built-in avatar is a square picture: a character's head and shoulders on a
coloured ground. Each of the 30 differs in hair style and accessory (six
styles by five accessories), with grounds, hair and skin cycled beside them.
"""

from __future__ import annotations

from PIL import ImageChops

from catalogue import family, picture
from kit import (GOLD, GOLD_DARK, GOLD_LIGHT, INK, NAVY, NAVY_LIGHT, WHITE, Canvas, darker, hue,
                 inset, lighter, mix, rgba)

SIZE = 128
BUILT_IN = 30

SKINS = [(255, 220, 190), (241, 194, 150), (214, 160, 112), (160, 110, 76)]
HAIRS = [(44, 34, 30), (96, 58, 32), (196, 140, 60), (150, 40, 40), (70, 70, 84)]
# Ground hues, spread round the wheel in an order that keeps neighbours apart.
GROUNDS = [0.58, 0.02, 0.36, 0.76, 0.10, 0.50, 0.90, 0.16, 0.66, 0.28]
SHIRTS = [(52, 110, 200), (210, 70, 70), (60, 160, 110), (240, 170, 50), (140, 80, 190),
          (40, 150, 170)]

STYLES = ["short", "spiky", "long", "bun", "bob", "cap"]
ACCESSORIES = ["none", "glasses", "bow", "headphones", "earrings"]


def ground(c: Canvas, h: float) -> None:
    base = hue(h, 0.45, 0.80)
    c.radial(c.rounded_mask(c.box, 14), (64, 46), 100, [lighter(base, 0.35), base, darker(base, 0.25)])


def head_and_shoulders(c: Canvas, skin, shirt) -> None:
    # Shoulders and neck.
    c.ellipse((16, 94, 112, 170), shirt)
    c.ellipse((34, 94, 94, 120), darker(shirt, 0.12))
    c.rounded((55, 76, 73, 100), 6, darker(skin, 0.12))
    c.ellipse((40, 97, 88, 112), shirt)
    # Ears and face.
    c.ellipse((33, 52, 45, 68), darker(skin, 0.06))
    c.ellipse((83, 52, 95, 68), darker(skin, 0.06))
    c.ellipse((37, 28, 91, 88), skin)


def face(c: Canvas, skin, index: int) -> None:
    # Cheeks, eyes with a spark, brows and a smile.
    c.ellipse((42, 64, 54, 72), rgba((255, 120, 120), 70))
    c.ellipse((74, 64, 86, 72), rgba((255, 120, 120), 70))
    for x in (53, 75):
        c.ellipse((x - 4, 54, x + 4, 63), INK)
        c.circle((x + 1.4, 56.6), 1.5, WHITE)
    brow = darker(skin, 0.55)
    c.line([(47, 48), (58, 46.5)], 2.2, brow)
    c.line([(70, 46.5), (81, 48)], 2.2, brow)
    if index % 3 == 0:
        # An open smile.
        c.fill(c.mask(lambda d: d.chord(c._box((54, 66, 74, 80)), 0, 180, fill=255)), (150, 40, 50))
    else:
        c.arc((54, 63, 74, 77), 20, 160, 2.4, (150, 50, 50))


def crescent(c: Canvas, outer, window):
    """A hair cap: an ellipse less the face's window."""
    return ImageChops.subtract(c.ellipse_mask(outer), c.ellipse_mask(window))


def hair_back(c: Canvas, style: str, hair) -> None:
    if style == "long":
        c.rounded((30, 30, 98, 108), 24, hair)
    elif style == "bob":
        c.rounded((31, 28, 97, 84), 22, hair)
    elif style == "bun":
        c.circle((64, 22), 13, hair)


def hair_front(c: Canvas, style: str, hair) -> None:
    shine = lighter(hair, 0.25)
    if style in ("short", "long", "bun"):
        c.fill(crescent(c, (34, 22, 94, 70), (40, 40, 88, 98)), hair)
    if style == "short":
        c.polygon([(40, 40), (52, 30), (50, 44)], hair)
    if style == "spiky":
        c.fill(crescent(c, (34, 24, 94, 70), (40, 42, 88, 98)), hair)
        for x in (40, 50, 60, 70, 80):
            c.polygon([(x - 7, 38), (x + 2, 12 + (x % 20) / 2), (x + 8, 36)], hair)
    if style == "bob":
        c.fill(crescent(c, (33, 22, 95, 70), (38, 44, 90, 100)), hair)
        c.rounded((40, 30, 88, 46), 8, hair)
    if style == "cap":
        cap = darker(hue(index_hue(hair), 0.7, 0.75), 0.0)
        c.fill(crescent(c, (34, 20, 94, 72), (38, 44, 90, 100)), cap)
        c.rounded((58, 40, 104, 48), 4, darker(cap, 0.2))
        c.circle((64, 22), 3, lighter(cap, 0.4))
        return
    c.arc((44, 26, 84, 56), 200, 250, 2.4, shine)


def index_hue(color) -> float:
    return (color[0] * 3 + color[1] * 5 + color[2] * 7) % 360 / 360


def accessory(c: Canvas, kind: str, skin, hair) -> None:
    if kind == "glasses":
        frame = (30, 30, 40)
        c.ring((45, 51, 61, 65), 2.2, frame)
        c.ring((67, 51, 83, 65), 2.2, frame)
        c.line([(61, 57), (67, 57)], 2, frame)
    elif kind == "bow":
        bow = (236, 72, 120)
        c.polygon([(78, 30), (94, 22), (92, 40)], bow)
        c.polygon([(78, 30), (66, 18), (68, 36)], bow)
        c.circle((78, 30), 4, darker(bow, 0.2))
    elif kind == "headphones":
        band = (44, 48, 60)
        c.arc((32, 18, 96, 84), 180, 360, 5, band)
        c.rounded((28, 50, 40, 72), 5, band)
        c.rounded((88, 50, 100, 72), 5, band)
        c.rounded((30, 54, 37, 68), 3, (230, 80, 70))
        c.rounded((91, 54, 98, 68), 3, (230, 80, 70))
    elif kind == "earrings":
        c.circle((38, 71), 3.2, GOLD)
        c.circle((90, 71), 3.2, GOLD)


def look(index: int) -> dict:
    return {
        "style": STYLES[index % len(STYLES)],
        "accessory": ACCESSORIES[(index // len(STYLES)) % len(ACCESSORIES)],
        "ground": GROUNDS[(index * 3) % len(GROUNDS)],
        "hair": HAIRS[(index * 2 + index // 6) % len(HAIRS)],
        "skin": SKINS[(index + index // 4) % len(SKINS)],
        "shirt": SHIRTS[(index * 5 + 1) % len(SHIRTS)],
    }


@family([f"avatar_{i}" for i in range(BUILT_IN)], SIZE, SIZE)
def built_in(c: Canvas, index: int) -> None:
    p = look(index)
    ground(c, p["ground"])
    hair_back(c, p["style"], p["hair"])
    head_and_shoulders(c, p["skin"], p["shirt"])
    face(c, p["skin"], index)
    hair_front(c, p["style"], p["hair"])
    accessory(c, p["accessory"], p["skin"], p["hair"])
    c.rounded_ring(c.box, 14, 2, rgba(WHITE, 60))


def silhouette(c: Canvas, color) -> None:
    c.circle((64, 50), 24, color)
    c.fill(c.mask(lambda d: d.chord(c._box((22, 80, 106, 164)), 180, 360, fill=255)), color)


@picture("avatar_default", SIZE, SIZE)
def default(c: Canvas) -> None:
    c.gradient(c.rounded_mask(c.box, 14), [NAVY_LIGHT, NAVY])
    silhouette(c, (150, 170, 196))
    c.rounded_ring(c.box, 14, 2, rgba(WHITE, 50))


@picture("avatar_loading", SIZE, SIZE)
def loading(c: Canvas) -> None:
    c.gradient(c.rounded_mask(c.box, 14), [(70, 84, 104), (44, 56, 74)])
    silhouette(c, (104, 120, 142))
    # Three dots, the middle one brightest, over the silhouette's chest.
    for x, alpha in ((48, 150), (64, 255), (80, 150)):
        c.circle((x, 104), 6, rgba(WHITE, alpha))
    c.rounded_ring(c.box, 14, 2, rgba(WHITE, 50))


@picture("avatar_admin", SIZE, SIZE)
def admin(c: Canvas) -> None:
    c.gradient(c.rounded_mask(c.box, 14), [(30, 60, 110), (14, 28, 58)])
    shield = [(64, 16), (102, 30), (98, 76), (64, 112), (30, 76), (26, 30)]
    c.shadow(c.polygon_mask(shield), (0, 3), 3)
    c.gradient(c.polygon_mask(shield), [GOLD_LIGHT, GOLD, GOLD_DARK])
    inner = [(64, 26), (93, 37), (90, 73), (64, 101), (38, 73), (35, 37)]
    c.gradient(c.polygon_mask(inner), [(200, 50, 50), (130, 20, 30)])
    c.star((64, 62), 22, 9, GOLD_LIGHT)
    c.rounded_ring(c.box, 14, 2, rgba(WHITE, 50))


@picture("add_player", 120, 120)
def empty_seat(c: Canvas) -> None:
    """An empty seat: a dim round place with a plus that invites a player."""
    c.ellipse(inset(c.box, 4), rgba(NAVY, 170))
    for step in range(24):
        start = step * 15
        c.arc(inset(c.box, 5), start, start + 9, 3, rgba(WHITE, 150))
    c.circle((60, 60), 26, rgba(GOLD, 235))
    c.rounded((58 - 14, 56, 62 + 14, 64), 3, NAVY)
    c.rounded((56, 58 - 14, 64, 62 + 14), 3, NAVY)
