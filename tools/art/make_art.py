#!/usr/bin/env python3
"""The client's art tool: draws every picture of assets/sprites from shapes and
freely licensed fonts (`make art`).

    tools/art/make_art.py                  draw every picture into assets/sprites
    tools/art/make_art.py --only 'avatar_*' only the pictures whose names match
    tools/art/make_art.py --sheet FILE     also a contact sheet of what was drawn
    tools/art/make_art.py --check          draw nothing; check that every picture a
                                           layout names is in assets/sprites and that
                                           every picture there comes from this tool

The pictures live in tools/art/pictures/, one module per family (avatars,
Chan cards, money, emoticons, tables, controls); tools/art/README.md says how
to add one. The output is reproducible: drawing twice gives the same bytes,
and a file is rewritten only when its picture changed.
"""

from __future__ import annotations

import argparse
import fnmatch
import importlib
import io
import json
import pkgutil
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, str(HERE))

ROOT = HERE.parent.parent
ASSETS = ROOT / "assets"
SPRITES = ASSETS / "sprites"

# Sprite names that the code names by itself, beside those of the layouts.
NAMED_BY_CODE = (
    [f"chan_{kind}" for kind in range(30)]  # the Chan table's faces (tables/chan/ChanController.cpp)
    + ["avatar_admin", "marker_online", "marker_offline"]  # the mailbox's markers (lobby/InboxControl.h)
)

# Layout values that hold sprite names: an Image's "sprite", and the lists and
# values of controllers whose names say they are pictures.
_PICTURE_KEY = re.compile(r"(^sprite$|sprite|^sprts$|SprList$|Picture|Pictures$|^gameIcons$|^cardFaces$)",
                          re.IGNORECASE)
# Sprites the renderer draws itself (playing cards: engine/render/CardSprite.h).
_CARD_SPRITE = re.compile(r"^(card_)?([1-9]|[1-4][0-9]|5[0-2])$|^(card_back|back)$")


def is_card_sprite(name: str) -> bool:
    return bool(_CARD_SPRITE.match(name))


def names_in_layouts(assets: Path = ASSETS) -> dict[str, set[str]]:
    """Every sprite name of the layouts below `assets`, with the files that name it."""
    found: dict[str, set[str]] = {}

    def visit(value, key, file):
        if isinstance(value, dict):
            for k, v in value.items():
                visit(v, k, file)
        elif isinstance(value, list):
            for v in value:
                visit(v, key, file)
        elif isinstance(value, str) and key and _PICTURE_KEY.search(key):
            # References to nodes ("Lobby/Top/Avatar") are paths, not pictures.
            if value and "/" not in value:
                found.setdefault(value, set()).add(file)

    for file in sorted(assets.glob("**/*.json")):
        visit(json.loads(file.read_text(encoding="utf-8")), None, str(file.relative_to(assets.parent)))
    # The downloadable games' scenes, as the local peer serves their bundles.
    for file in sorted((assets.parent / "tools" / "peer" / "scenarios" / "bundles").glob("*.dlc")):
        visit(json.loads(file.read_text(encoding="utf-8")), None, str(file.relative_to(assets.parent)))
    return found


def load_catalogue():
    from catalogue import CATALOGUE
    import pictures
    for module in sorted(m.name for m in pkgutil.iter_modules(pictures.__path__)):
        importlib.import_module(f"pictures.{module}")
    return CATALOGUE


def png_bytes(image) -> bytes:
    """The picture as a PNG of at most 256 colours (libimagequant keeps the
    look and a quarter of the bytes), or of full colour where Pillow lacks it."""
    from PIL import Image, features
    if features.check("libimagequant"):
        image = image.quantize(256, method=Image.Quantize.LIBIMAGEQUANT,
                               dither=Image.Dither.FLOYDSTEINBERG)
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def png_size(path: Path) -> tuple[int, int]:
    head = path.read_bytes()[:24]
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def check(catalogue, assets: Path = ASSETS, named_by_code=NAMED_BY_CODE) -> list[str]:
    """What is wrong with the pictures of `assets`: a name that a layout or the
    code uses without its picture, a picture the tool does not draw, a picture
    of another size than the tool draws. Empty when all is well."""
    sprites = assets / "sprites"
    problems = []
    named = names_in_layouts(assets)
    for name in named_by_code:
        named.setdefault(name, set()).add("the code")
    for name, files in sorted(named.items()):
        if is_card_sprite(name):
            continue
        if not (sprites / f"{name}.png").is_file():
            where = ", ".join(sorted(files))
            hint = "make art draws it" if name in catalogue else "add it to tools/art/pictures"
            problems.append(f"{name}: named by {where}, but assets/sprites has no {name}.png ({hint})")
    for path in sorted(sprites.glob("*.png")):
        picture = catalogue.get(path.stem)
        if picture is None:
            problems.append(f"{path.name}: not drawn by tools/art; add it to tools/art/pictures")
        elif png_size(path) != (picture.width, picture.height):
            problems.append(f"{path.name}: is {png_size(path)}, the tool draws it "
                            f"{(picture.width, picture.height)}; run make art")
    return problems


def contact_sheet(images: dict, file: Path) -> None:
    from PIL import Image, ImageDraw
    cell, label = 140, 14
    columns = 10
    rows = (len(images) + columns - 1) // columns
    sheet = Image.new("RGBA", (columns * cell, rows * (cell + label)), (58, 62, 70, 255))
    draw = ImageDraw.Draw(sheet)
    for i, (name, image) in enumerate(images.items()):
        x, y = (i % columns) * cell, (i // columns) * (cell + label)
        shown = image.copy()
        shown.thumbnail((cell - 8, cell - 8))
        sheet.alpha_composite(shown, (x + (cell - shown.width) // 2, y + (cell - shown.height) // 2))
        draw.text((x + 4, y + cell), name, fill=(230, 230, 230, 255))
    file.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(file)


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--only", action="append", default=[], metavar="PATTERN",
                        help="draw only pictures whose names match (shell pattern); repeatable")
    parser.add_argument("--out", type=Path, default=SPRITES, help="folder to write (assets/sprites)")
    parser.add_argument("--sheet", type=Path, help="write a contact sheet of the drawn pictures")
    parser.add_argument("--check", action="store_true", help="draw nothing; check assets/sprites")
    args = parser.parse_args(argv)

    try:
        catalogue = load_catalogue()
    except ImportError as error:
        print(f"art: {error}; run scripts/install-deps (it installs python3-pil)", file=sys.stderr)
        return 2
    if args.check:
        problems = check(catalogue)
        for line in problems:
            print(f"art: {line}", file=sys.stderr)
        if not problems:
            print("art: every picture the layouts and the code name is in assets/sprites")
        return 1 if problems else 0

    chosen = [p for name, p in sorted(catalogue.items())
              if not args.only or any(fnmatch.fnmatchcase(name, pattern) for pattern in args.only)]
    if not chosen:
        print("art: no picture matches " + " ".join(args.only), file=sys.stderr)
        return 2
    args.out.mkdir(parents=True, exist_ok=True)
    drawn, written = {}, 0
    for picture in chosen:
        image = picture.render()
        drawn[picture.name] = image
        data = png_bytes(image)
        target = args.out / f"{picture.name}.png"
        if not target.is_file() or target.read_bytes() != data:
            target.write_bytes(data)
            written += 1
    print(f"art: {len(chosen)} pictures drawn, {written} written to {args.out}")
    if args.sheet:
        contact_sheet(drawn, args.sheet)
        print(f"art: contact sheet {args.sheet}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
