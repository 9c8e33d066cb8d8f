"""The catalogue: every picture the tool draws, by sprite name.

A module of pictures/ adds its pictures with the decorators below; the name
is the sprite name the layouts and the code use (the file is
assets/sprites/<name>.png) and the size is the PNG's size in pixels.

    @picture("coin", 64, 64)
    def coin(c: Canvas) -> None: ...

    @family([f"dice_{n}" for n in range(1, 7)], 96, 96)
    def dice(c: Canvas, index: int) -> None: ...   # index 0 .. 5
"""

from __future__ import annotations

from dataclasses import dataclass
from typing import Callable

from kit import Canvas


@dataclass(frozen=True)
class Picture:
    name: str
    width: int
    height: int
    draw: Callable[[Canvas], None]
    module: str

    def render(self):
        canvas = Canvas(self.width, self.height)
        self.draw(canvas)
        return canvas.finish()


CATALOGUE: dict[str, Picture] = {}


def _add(name: str, width: int, height: int, draw: Callable[[Canvas], None], module: str) -> None:
    if name in CATALOGUE:
        raise ValueError(f"the picture {name!r} is drawn twice ({CATALOGUE[name].module}, {module})")
    CATALOGUE[name] = Picture(name, width, height, draw, module)


def picture(name: str, width: int, height: int):
    def register(draw: Callable[[Canvas], None]):
        _add(name, width, height, draw, draw.__module__)
        return draw
    return register


def family(names: list[str], width: int, height: int):
    def register(draw: Callable[[Canvas, int], None]):
        for index, name in enumerate(names):
            _add(name, width, height, lambda c, i=index: draw(c, i), draw.__module__)
        return draw
    return register
