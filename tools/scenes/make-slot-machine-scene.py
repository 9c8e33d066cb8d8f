#!/usr/bin/env python3
"""Writes assets/scenes/SlotMachineScene.json, the scene of the lobby's slot
machine zone: the Egypt casino-game client (BirdManager, BirdGamePlay, the
board ChangerBird with its curtain, the bet and line panels, history, glory
board, guide) with the red/black eggs of the Egypt slot and the bet panel's
pot picker (BirdBetPick).

The layout helpers and the red/black screen are the slot bundles' own
(tools/peer/make-slot-bundles.py), so both Egypt scenes are drawn alike.

    /usr/bin/python3 tools/scenes/make-slot-machine-scene.py
"""

from __future__ import annotations

import importlib.util
import json
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/peer"))  # the bundles script's own modules
_spec = importlib.util.spec_from_file_location("slot_bundles", ROOT / "tools/peer/make-slot-bundles.py")
bundles = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bundles)
node, image, text, button, label_button, panel = (bundles.node, bundles.image, bundles.text, bundles.button,
                                                 bundles.label_button, bundles.panel)

R = "SlotMachine"
SYMBOLS = [f"egypt_sym_{n}" for n in range(1, 9)]
LEVELS = [100, 500, 1000, 10000]


def segment() -> dict:
    # One stretched segment picture: 100 units long at x scale 1, from its pivot.
    n = node("Segment", size=(100, 9), active=False, comps=[image(color="#FFFFFFFF", raycast=False),
                                                            {"type": "DrawLine"}])
    n["rect"]["pivot"] = [0, 0.5]
    return n


def play_screen() -> dict:
    gp = "BirdGamePlay"
    rng = random.Random("slotmachine")
    cells = []
    for r in range(5):
        for row in range(3):
            cells.append(node(f"Cell{3 * r + row}", (-400 + 200 * r, 200 - 200 * row), (180, 180),
                              [image(SYMBOLS[rng.randrange(7)], raycast=False)]))
    window = node("Window", size=(1000, 600), comps=[{"type": "Mask", "props": {"showMaskGraphic": False}},
                                                     image(color="#00000000", raycast=False)], children=[
        node("Cells", size=(1000, 600), children=cells),
        node("Curtain", (0, 620), (1000, 600), [image("egypt_curtain", raycast=False)]),
        node("Lines", size=(1000, 600)),
        node("LineTemplate", size=(1000, 600), active=False),
        segment(),
    ])
    board = node("Board", (0, 10), (1160, 660), [image("slot_frame"), {
        "type": "ChangerBird",
        "props": {"spriteReference": SYMBOLS, "curtainOpenY": 620, "curtainClosedY": 0, "curtainTime": 1,
                  "dimTint": "#FFFFFF64"},
        "refs": {"gameplay": R, "selectBet": f"{R}/SelectBet", "draw": f"{R}/Game/Board",
                 "Parent": f"{R}/Game/Board/Window/Lines", "Children": f"{R}/Game/Board/Window/LineTemplate",
                 "rem": f"{R}/Game/Board/Window/Curtain",
                 "listBird": [f"{R}/Game/Board/Window/Cells/Cell{c}" for c in range(15)],
                 "possition": [f"{R}/Game/Board/Window/Cells/Cell{c}" for c in range(15)]}},
        {"type": "DrawLineEffect", "refs": {"Line": f"{R}/Game/Board/Window/Segment",
                                            "Panel": f"{R}/Game/Board/Window/Lines"}}], [window])

    top = node("Top", (0, 430), (1706, 100), [image(color="#0A0E1ACC", raycast=False)], [
        label_button("Back", (-790, 0), (100, 70), "◀", R, "Back", component=gp),
        node("Title", (-600, 0), (260, 70), [text("THOR CASINO", 30, "#F0C060FF")]),
        node("Balance", (-260, 0), (260, 60), [image(color="#00000080")],
             [node("Value", size=(260, 60), comps=[text("0", 30, "#FFE080FF")])]),
        node("Pot", (80, 0), (300, 64), [image(color="#4A1A1AE0")],
             [node("Caption", (-110, 0), (60, 60), comps=[text("HŨ", 26, "#FFD24AFF")]),
              node("Value", (30, 0), (220, 60), comps=[text("0", 32, "#FFD24AFF")])]),
        label_button("Glory", (400, 0), (70, 60), "★", R, "ShowGlory", component=gp),
        label_button("History", (480, 0), (70, 60), "≡", R, "History", component=gp),
        label_button("Guide", (560, 0), (70, 60), "?", R, "Guide", component=gp),
        label_button("Settings", (640, 0), (70, 60), "⚙", R, "OnButtonClickSetting", component=gp),
    ])

    def box(name, x, caption, op=None, width=190):
        comps = [image(color="#1A2440E6")]
        if op:
            comps.append(button(R, op, None, gp))
        return node(name, (x, 0), (width, 84), comps, [
            node("Caption", (0, 22), (width, 30), comps=[text(caption, 20, "#B0C0E0FF")]),
            node("Value", (0, -14), (width, 44), comps=[text("0", 32)])])

    bottom = node("Bottom", (0, -420), (1706, 110), [image(color="#0A0E1ACC", raycast=False)], [
        box("Bet", -640, "CƯỢC / DÒNG"),
        node("Lines", (-440, 0), (190, 84), [image(color="#3A4A70FF"), button(R, "SelectNumberLine", None, gp)],
             [node("Label", size=(190, 84), comps=[text("CHỌN DÒNG", 26)])]),
        box("Total", -240, "TỔNG CƯỢC"),
        box("LastWin", -20, "THẮNG", width=230),
        node("Auto", (220, 0), (110, 110), [image("slot_auto_off"), button(R, "AutoPlay", None, gp)],
             [node("On", size=(110, 110), active=False, comps=[image("slot_auto_on", raycast=False)])]),
        node("Play", (430, 22), (176, 176), [image("slot_spin"), button(R, "Play", None, gp)]),
    ])
    # Left of the place the shell's jackpot banner drops into (centred, 900 wide), under the title.
    free_spins = node("FreeSpins", (-650, 365), (360, 48), [image(color="#2E8A4AE0")], active=False, children=[
        node("Count", size=(360, 48), comps=[text("Bạn Còn : 0", 26, "#FFE080FF")])])
    notice = node("NoLine", (0, -300), (620, 70), [image(color="#000000C0")], active=False, children=[
        node("Text", size=(620, 70), comps=[text("Hãy chọn ít nhất một dòng cược.", 28, "#FFE070FF")])])

    def win_panel(name, caption, colour):
        return node(name, (0, 20), (760, 300), [image(color=colour, raycast=False)], active=False, children=[
            node("Caption", (0, 70), (700, 100), comps=[text(caption, 80, "#FFE070FF")]),
            node("Amount", (0, -50), (700, 110), comps=[text("0", 76)])])

    # A plain win stands beside the board, so the lines it won stay in sight.
    win = node("Win", (-716, 10), (250, 240), [image(color="#1A4A2AE8", raycast=False)], active=False, children=[
        node("Caption", (0, 55), (230, 70), comps=[text("THẮNG", 50, "#FFE070FF")]),
        node("Amount", (0, -35), (230, 70), comps=[text("0", 44)])])

    return node("Game", anchors=([0, 0], [1, 1]), size=(0, 0), children=[
        board, top, bottom, free_spins, notice, win,
        win_panel("BigWin", "THẮNG LỚN", "#5A1A70F0"), win_panel("Jackpot", "NỔ HŨ", "#801A1AF0")])


def bet_panel() -> dict:
    p = f"{R}/SelectBet"
    levels = []
    for i, level in enumerate(LEVELS):
        levels.append(node(f"Level{i + 1}", (-450 + 300 * i, 40), (260, 260),
                           [image(color="#24345AFF"), button(p, "ChooseLevel", i, "SelectBet", interactable=False)], [
            node("Bet", (0, 70), (240, 70), comps=[text("", 48, "#FFFFFFFF")]),
            node("PotCaption", (0, 0), (240, 40), comps=[text("HŨ", 24, "#B0C0E0FF")]),
            node("Pot", (0, -60), (240, 60), comps=[text("0", 34, "#FFD24AFF")])]))
    return node("SelectBet", anchors=([0, 0], [1, 1]), size=(0, 0), active=False, comps=[
        image(color="#0C1222F4"),
        {"type": "SelectBet", "refs": {"birdManager": R, "txts": [f"{p}/Level{i}/Bet" for i in range(1, 5)],
                                       "btns": [f"{p}/Level{i}" for i in range(1, 5)]}},
        {"type": "BirdBetPick", "refs": {
            "txtGiaTriHu100": f"{p}/Level1/Pot", "txtGiaTriHu500": f"{p}/Level2/Pot",
            "txtGiaTriHu1000": f"{p}/Level3/Pot", "txtGiaTriHu10000": f"{p}/Level4/Pot",
            "txtMoney": f"{p}/Money/Value"}}], children=[
        node("Title", (0, 330), (1000, 90), comps=[text("CHỌN MỨC CƯỢC", 56, "#FFD24AFF")]),
        label_button("Back", (-790, 430), (100, 70), "◀", p, "OnClickBack", component="SelectBet"),
        node("Money", (0, 240), (420, 64), [image(color="#00000090")],
             [node("Value", size=(420, 64), comps=[text("0", 36, "#FFE070FF")])]),
    ] + levels + [
        node("Trial", (0, -250), (320, 80), [image(color="#6A3A8AFF"), button(p, "OnClickTrial", None, "SelectBet")],
             [node("Label", size=(320, 80), comps=[text("CHƠI THỬ", 34)])])])


def line_panel() -> dict:
    p = f"{R}/SelectNumLine"
    buttons = []
    for n in range(20):
        x = -300 + 150 * (n % 5)
        y = 170 - 100 * (n // 5)
        buttons.append(node(str(n), (x, y), (120, 84), [image("slot_line_on"), button(p, "Toggle", n, "SelectNumLine")], [
            node("Number", (0, 12), (120, 44), comps=[text(str(n + 1), 32, "#101010FF")]),
            node("State", (0, -24), (120, 28), comps=[text("Selected", 18, "#202020FF")])]))
    presets = [label_button(name, (-330 + 220 * i, -250), (200, 60), caption, p, op, component="SelectNumLine",
                            font=24)
               for i, (name, caption, op) in enumerate([("All", "TẤT CẢ", "SelectAll"),
                                                        ("None", "BỎ CHỌN", "DeselectAll"),
                                                        ("Odd", "DÒNG LẺ", "SelectOddNumber"),
                                                        ("Even", "DÒNG CHẴN", "SelectEvenNumber")])]
    actions = [label_button("Save", (-120, -330), (200, 64), "LƯU", p, "SaveAndClose", component="SelectNumLine",
                            color="#2E8A4AFF"),
               label_button("Cancel", (120, 330 * -1), (200, 64), "HỦY", p, "OnClickCancel", component="SelectNumLine")]
    body = panel("SelectNumLine", (940, 800), "CHỌN DÒNG", [node("Buttons", size=(900, 500), children=buttons)]
                 + presets + actions)
    body["components"].append({"type": "SelectNumLine", "props": {
        "spritesActive": ["slot_line_on"] * 20, "spritesUnactive": ["slot_line_off"] * 20},
        "refs": {"birdManager": R, "btns": [f"{p}/Buttons/{n}" for n in range(20)],
                 "spriteRenderers": [f"{p}/Buttons/{n}" for n in range(20)],
                 "txtOfBtns": [f"{p}/Buttons/{n}/State" for n in range(20)]}})
    return body


def rows(owner: str, columns, view, fields) -> dict:
    template = node("Row", size=(960, 50), active=False, comps=[
        {"type": view, "refs": {f: f"{R}/{owner}/List/Row/{f.capitalize()}" for f in fields}},
        image(color="#1E2A44FF", raycast=False)],
        children=[node(f.capitalize(), (x, 0), (w, 46), comps=[text("", 22)]) for f, (x, w) in zip(fields, columns)])
    return node("List", (0, -30), (960, 420), [{"type": "VerticalLayoutGroup", "props": {"spacing": 6}},
                                               {"type": "RowList", "refs": {"rowTemplate": f"{R}/{owner}/List/Row"}}],
                [template])


def info_panels() -> list:
    history = panel("History", (1040, 600), "LỊCH SỬ", [
        rows("History", [(-380, 160), (-190, 220), (20, 180), (210, 180), (390, 180)], "HistoryRowView",
             ["playId", "time", "bet", "change", "balance"]),
        label_button("Close", (480, 260), (60, 60), "✕", f"{R}/History", "Close", component="History")])
    history["components"].append({"type": "History", "refs": {"rows": f"{R}/History/List"}})

    def tab(name, x, caption, op, chosen):
        return node(name, (x, 220), (240, 56), [image(color="#3A4A70FF"), button(f"{R}/Glory", op, None, "BirdGlory")], [
            node("Label", size=(240, 56), comps=[text(caption, 24)]),
            node("Mark", (0, -32), (240, 6), [image(color="#FFD24AFF")], active=chosen)])

    glory = panel("Glory", (1040, 600), "VINH DANH", [
        tab("NoHu", -150, "NỔ HŨ", "Change_NoHu", True), tab("ThangLon", 150, "THẮNG LỚN", "Change_ThangLon", False),
        rows("Glory", [(-350, 220), (-110, 240), (120, 200), (340, 220)], "GloryRowView",
             ["account", "time", "bet", "won"]),
        label_button("Close", (480, 260), (60, 60), "✕", f"{R}/Glory", "Close", component="BirdGlory")])
    glory["components"].append({"type": "BirdGlory", "refs": {
        "rows": f"{R}/Glory/List", "btnNoHu": f"{R}/Glory/NoHu", "btnThangLon": f"{R}/Glory/ThangLon"}})

    guide = panel("Guide", (900, 520), "HƯỚNG DẪN", [
        node("Text", (0, -20), (800, 360), [text("Chọn mức cược và các dòng, rồi bấm quay.\n"
                                                  "3 biểu tượng trở lên trên một dòng là thắng.\n"
                                                  "Trứng đỏ đen mở khi có thưởng nhân.", 28)]),
        label_button("Close", (410, 220), (60, 60), "✕", f"{R}/Guide", "Close", component="Guide")])
    guide["components"].append({"type": "Guide"})
    return [history, glory, guide]


def scene() -> dict:
    gate, red_black = bundles.red_black(R)
    manager = {"type": "BirdManager", "refs": {
        "birdChange": f"{R}/Game/Board", "birdGamePlay": R, "birdHistory": f"{R}/History",
        "birdSelectNumLine": f"{R}/SelectNumLine", "birdSelectBet": f"{R}/SelectBet",
        "goList": [f"{R}/Game", f"{R}/History", f"{R}/Guide", f"{R}/BonusGate", f"{R}/SelectBet",
                   f"{R}/SelectNumLine"],
        "gloryPanel": f"{R}/Glory"}}
    play = {"type": "BirdGamePlay", "props": {"timeCDAutoSelect": 1}, "refs": {
        "birdHitEgg": f"{R}/BonusGate", "birdManager": R, "birdChange": f"{R}/Game/Board",
        "birdSelectNumLine": f"{R}/SelectNumLine", "birdSelectBet": f"{R}/SelectBet",
        "btnPlay": f"{R}/Game/Bottom/Play", "btnAutoPlay": f"{R}/Game/Bottom/Auto",
        "btnSelectLine": f"{R}/Game/Bottom/Lines", "gameAutoPlay": f"{R}/Game/Bottom/Auto/On",
        "txtBalance": f"{R}/Game/Top/Balance/Value", "txtpot": f"{R}/Game/Top/Pot/Value",
        "txtWinturn": f"{R}/Game/Win/Amount", "txtBigWin": f"{R}/Game/BigWin/Amount",
        "txtBrickPot": f"{R}/Game/Jackpot/Amount", "txtFreeSpin": f"{R}/Game/FreeSpins/Count",
        "txtBetSelect": f"{R}/Game/Bottom/Bet/Value", "txtTotalBet": f"{R}/Game/Bottom/Total/Value",
        "txtLastWinPrize": f"{R}/Game/Bottom/LastWin/Value", "pnlNormalWin": f"{R}/Game/Win",
        "pnlBigWin": f"{R}/Game/BigWin", "pnlBrickPot": f"{R}/Game/Jackpot", "pnlThongBao": f"{R}/Game/NoLine"}}
    root = node(R, anchors=([0, 0], [1, 1]), size=(0, 0), comps=[image("egypt_bg", raycast=False), manager, play],
                children=[play_screen(), line_panel()] + info_panels() + [bet_panel(), gate, red_black])
    return {"roots": [root]}


def main() -> None:
    out = ROOT / "assets/scenes/SlotMachineScene.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"make-slot-machine-scene: {out.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
