"""The art tool (tools/art): what it checks of the assets, and that what it
draws is what assets/sprites holds, byte for byte."""

from __future__ import annotations

import json
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True  # no __pycache__ beside the sources
sys.path.insert(0, str(ROOT / "tools" / "art"))

import make_art  # noqa: E402

CATALOGUE = make_art.load_catalogue()


class LayoutNames(unittest.TestCase):
    def test_pictures_are_found_under_picture_keys_and_paths_and_other_texts_are_not(self):
        layout = {"name": "Panel", "components": [
            {"type": "Image", "props": {"sprite": "coin", "color": "#FFFFFFFF"}},
            {"type": "SettingControl", "props": {"sprts": ["switch_off", "switch_on"]},
             "refs": {"spriterAvater": "Panel/Avatar"}},
            {"type": "LoadingControl", "props": {"loadingPicture": "avatar_loading",
                                                 "avatarPictures": ["avatar_0", "avatar_1"]}},
            {"type": "Text", "props": {"text": "chan_3"}}]}
        with tempfile.TemporaryDirectory() as folder:
            assets = Path(folder) / "assets"
            (assets / "prefabs").mkdir(parents=True)
            (assets / "prefabs" / "Panel.json").write_text(json.dumps(layout))
            found = make_art.names_in_layouts(assets)
        self.assertEqual(set(found), {"coin", "switch_off", "switch_on", "avatar_loading",
                                      "avatar_0", "avatar_1"})
        self.assertEqual(found["coin"], {"assets/prefabs/Panel.json"})

    def test_card_sprites_are_the_renderers_own(self):
        cases = {"1": True, "52": True, "card_13": True, "card_back": True, "back": True,
                 "0": False, "53": False, "card_0": False, "chan_back": False, "01": False}
        for name, expected in cases.items():
            with self.subTest(name=name):
                self.assertEqual(make_art.is_card_sprite(name), expected)


class Check(unittest.TestCase):
    def test_the_committed_assets_are_whole(self):
        self.assertEqual(make_art.check(CATALOGUE), [])

    def test_a_missing_a_foreign_and_a_resized_picture_are_each_named(self):
        with tempfile.TemporaryDirectory() as folder:
            assets = Path(folder) / "assets"
            (assets / "scenes").mkdir(parents=True)
            (assets / "sprites").mkdir()
            (assets / "scenes" / "Table.json").write_text(json.dumps(
                {"name": "Table", "components": [{"type": "Image", "props": {"sprite": "dice_3"}},
                                                 {"type": "Image", "props": {"sprite": "13"}}]}))
            CATALOGUE["coin"].render().resize((10, 10)).save(assets / "sprites" / "coin.png")
            CATALOGUE["coin"].render().save(assets / "sprites" / "drawn_by_hand.png")
            problems = make_art.check(CATALOGUE, assets, named_by_code=["chan_back"])
        text = "\n".join(problems)
        self.assertEqual(len(problems), 4, text)
        self.assertIn("dice_3: named by assets/scenes/Table.json", text)
        self.assertIn("chan_back: named by the code", text)
        self.assertIn("drawn_by_hand.png: not drawn by tools/art", text)
        self.assertIn("coin.png: is (10, 10)", text)


class Drawing(unittest.TestCase):
    # One picture of each family: drawing is reproducible, and the committed
    # file is what the tool draws now (after a change to the tool: make art).
    SAMPLES = ["avatar_7", "avatar_loading", "chan_12", "chan_28", "coin", "chip_10k",
               "ico_emo_3", "dice_4", "switch_on", "telco_vnp", "jackpot_bee"]

    def test_the_samples_draw_the_same_bytes_as_the_committed_files(self):
        for name in self.SAMPLES:
            with self.subTest(name=name):
                picture = CATALOGUE[name]
                data = make_art.png_bytes(picture.render())
                self.assertEqual(data, make_art.png_bytes(picture.render()), "drawn twice alike")
                committed = make_art.SPRITES / f"{name}.png"
                self.assertEqual(data, committed.read_bytes(), f"{committed} is stale: run make art")

    def test_every_family_is_registered_once_with_its_size(self):
        self.assertEqual(sum(n.startswith("avatar_") and n[7:].isdigit() for n in CATALOGUE), 30)
        self.assertEqual(sum(n.startswith("chan_") and n[5:].isdigit() for n in CATALOGUE), 30)
        self.assertEqual(sum(n.startswith("ico_emo_") for n in CATALOGUE), 20)
        self.assertEqual((CATALOGUE["chan_0"].width, CATALOGUE["chan_0"].height), (84, 180))


if __name__ == "__main__":
    unittest.main()
