#!/usr/bin/env python3
"""Writes the twenty-line slots' downloadable bundles and the peer scenarios
that serve and play them:

    scenarios/bundles/egypt-slot.dlc    the Egypt scene "Bird" (BirdControl, the red/black eggs)
    scenarios/bundles/goblins-slot.dlc  the Goblins scene "Chest" (ChestControl, Gold Rush)
    scenarios/slots.json                both bundles with their version file, and the server's
                                        side of both slots (spins, free spins, a big win, a
                                        jackpot, each bonus, a refused spin, a pot push)
    scenarios/bundles/fish-slot.dlc     the Fish scene "Fish" and its balloon drop (fish_slot.py)
    scenarios/egypt.json, goblins.json, fish.json  the demos' scenarios (slots.json); egypt2.json
                                        the same Egypt spins for the casino client of the slot machine

A bundle is data: the layout of its scene, naming only the client's registered
components and operations. Both scenes come from one layout with a theme row,
as the client plays both themes with one controller. Run it again after
changing it: the version file carries each bundle's size and SHA-256.

    /usr/bin/python3 tools/peer/make-slot-bundles.py
"""

from __future__ import annotations

import hashlib
import json
import random
import sys
from pathlib import Path

import fish_slot

HERE = Path(__file__).resolve().parent
SCENARIOS = HERE / "scenarios"
BUNDLES = SCENARIOS / "bundles"

THEMES = {
    "egypt": {
        "bundle": "bird", "scene": "Bird", "controller": "BirdControl", "title": "THOR",
        "symbols": [f"egypt_sym_{n}" for n in range(1, 9)], "background": "egypt_bg",
        "levelBackgrounds": [], "restBase": -240, "prefix": "EGYPT", "code": "thor_lightning",
        "file": "egypt-slot.dlc", "tag": "Bird", "tint": "#F0C060FF",
    },
    "goblins": {
        "bundle": "chest", "scene": "Chest", "controller": "ChestControl", "title": "12 CON GIÁP",
        "symbols": [f"goblins_sym_{n}" for n in range(1, 9)], "background": "goblins_bg_1",
        "levelBackgrounds": [f"goblins_bg_{n}" for n in range(1, 4)], "restBase": -224,
        "prefix": "GOBLINS", "code": "12congiap", "file": "goblins-slot.dlc", "tag": "Chest",
        "tint": "#80E080FF",
    },
}

LINE_COLOURS = ["#FF5050", "#50A0FF", "#50E070", "#FFD040", "#E060FF", "#40E0E0", "#FF9040", "#A0FF40",
                "#FF70B0", "#7080FF", "#FFB0B0", "#B0D0FF", "#C0FFB0", "#FFF0A0", "#F0B0FF", "#A0FFFF",
                "#FFC890", "#D8FF90", "#FFB0D8", "#B8C0FF"]


# ---- layout helpers --------------------------------------------------------------------------

def node(name, pos=None, size=None, comps=None, children=None, active=True, anchors=None, scale=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    rect = {}
    if anchors:
        rect["anchorMin"], rect["anchorMax"] = anchors
    if pos is not None:
        rect["pos"] = list(pos)
    if size is not None:
        rect["size"] = list(size)
    if scale is not None:
        rect["scale"] = scale
    if rect:
        n["rect"] = rect
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, raycast=None):
    props = {}
    if sprite:
        props["sprite"] = sprite
    if color:
        props["color"] = color
    if raycast is not None:
        props["raycastTarget"] = raycast
    return {"type": "Image", "props": props} if props else {"type": "Image"}


def text(value, size=30, color="#FFFFFFFF", align="middleCenter"):
    return {"type": "Text", "props": {"text": value, "fontSize": size, "color": color, "alignment": align}}


def button(target, op, arg=None, component=None, interactable=None):
    call = {"target": target, "op": op}
    if component:
        call["component"] = component
    if arg is not None:
        call["arg"] = arg
    b = {"type": "Button", "listeners": {"onClick": [call]}}
    if interactable is not None:
        b["props"] = {"interactable": interactable}
    return b


def label_button(name, pos, size, caption, target, op, arg=None, color="#3A4A70FF", font=28, component=None):
    return node(name, pos, size, [image(color=color), button(target, op, arg, component)],
                [node("Label", size=size, comps=[text(caption, font)])])


def panel(name, size, title, children, color="#141C30F2"):
    return node(name, size=size, active=False, comps=[image(color=color)],
                children=[node("Title", (0, size[1] / 2 - 40), (size[0] - 40, 60), [text(title, 38, "#FFD24AFF")])]
                + children)


def line_chooser(root, ctl, toggle_op):
    """The line chooser's twenty line buttons (each calls `toggle_op` with its index) and its
    four presets."""
    line_buttons = []
    for n in range(20):
        x = -280 + 140 * (n % 5)
        y = 150 - 90 * (n // 5)
        line_buttons.append(node(f"Line{n + 1}", (x, y), (72, 72), [image("slot_line_on"),
                                                                     button(root, toggle_op, n, ctl)],
                                 [node("Number", size=(72, 72), comps=[text(str(n + 1), 30, "#101010FF")])]))
    presets = [label_button(name, (-330 + 220 * i, -250), (200, 64), caption, root, "DoAction", action,
                            component=ctl, font=24)
               for i, (name, caption, action) in enumerate([("All", "TẤT CẢ", "selectAllLine"),
                                                             ("None", "BỎ CHỌN", "deSelectAllLine"),
                                                             ("Even", "DÒNG CHẴN", "selectEvenLine"),
                                                             ("Odd", "DÒNG LẺ", "selectOddLine")])]
    return line_buttons, presets


def popup(name, caption, colour):
    """A big-win or jackpot popup: its caption and its counted amount."""
    return node(name, (0, 20), (760, 360), [image(color=colour)], active=False, children=[
        node("Caption", (0, 90), (700, 100), comps=[text(caption, 84, "#FFE070FF")]),
        node("Amount", (0, -50), (700, 110), comps=[text("0", 80)])])


def rows(root, name, columns, view, fields, colour="#1E2A44FF", y=-30, height=420):
    """A panel's list: rows copied from their template, one text per field."""
    template = node("Row", size=(960, 50), active=False, comps=[
        {"type": view, "refs": {f: f"{root}/{name}/List/Row/{f.capitalize()}" for f in fields}},
        image(color=colour, raycast=False)],
        children=[node(f.capitalize(), (x, 0), (w, 46), comps=[text("", 22)]) for f, (x, w) in zip(fields, columns)])
    return node("List", (0, y), (960, height), [{"type": "VerticalLayoutGroup", "props": {"spacing": 6}},
                                                {"type": "RowList", "refs": {"rowTemplate": f"{root}/{name}/List/Row"}}],
                [template])


# ---- the scene -------------------------------------------------------------------------------

def slot_scene(key: str) -> dict:
    t = THEMES[key]
    root = t["scene"]
    ctl = t["controller"]
    rng = random.Random(key)
    reel_y = -(t["restBase"] + 400)  # the rest rows of cells 1 to 3 are the three visible rows

    # The board: five masked reels of eight cells, and the paylines' layer above them.
    reels = []
    for r in range(5):
        cells = []
        for k in range(8):
            symbol = t["symbols"][rng.randrange(len(t["symbols"]))]
            cells.append(node(f"Cell{k}", (0, t["restBase"] + 200 * k), (180, 180), [image(symbol, raycast=False)]))
        reels.append(node(f"Reel{r + 1}", (-400 + 200 * r, reel_y), (200, 200),
                          [{"type": "ReelView", "refs": {"cells": [f"{root}/Board/Reels/Reel{r + 1}/Cell{k}"
                                                                   for k in range(8)]}}], cells))
    cell_anchors, label_anchors = [], []
    for r in range(5):
        for row in range(3):
            cell_anchors.append(node(f"Cell{3 * r + row + 1}", (-400 + 200 * r, 200 - 200 * row), (10, 10)))
    for n in range(20):
        side = -1 if n < 10 else 1
        y = 270 - 60 * (n % 10)
        label_anchors.append(node(f"Label{n + 1}", (side * 548, y), (44, 44),
                                  [image(color=LINE_COLOURS[n] + "FF", raycast=False)],
                                  [node("Number", size=(44, 44), comps=[text(str(n + 1), 24, "#101010FF")])]))
    lines = node("Lines", size=(1000, 600), comps=[{
        "type": "PaylineLayer",
        "refs": {"cellAnchors": [f"{root}/Board/Lines/Anchors/Cell{c}" for c in range(1, 16)],
                 "labelAnchors": [f"{root}/Board/Lines/Label{n}" for n in range(1, 21)],
                 "segmentTemplate": f"{root}/Board/Lines/Segment"}}],
        children=[node("Segment", size=(1000, 600), active=False,
                       comps=[{"type": "Polyline", "props": {"width": 8, "color": "#FFFFFFFF"}}]),
                  node("Anchors", size=(1000, 600), children=cell_anchors)] + label_anchors)
    board = node("Board", (0, 10), (1160, 660), [image("slot_frame")], [
        node("Reels", size=(1000, 600), comps=[{"type": "Mask", "props": {"showMaskGraphic": False}},
                                               image(color="#00000000", raycast=False)], children=reels),
        lines])
    result_cells = [f"{root}/Board/Reels/Reel{r + 1}/Cell{3 - row}" for r in range(5) for row in range(3)]

    # The top bar: back, title, balance, pot, the ticker and the panels' buttons.
    top = node("Top", (0, 430), (1706, 100), [image(color="#0A0E1ACC", raycast=False)], [
        label_button("Back", (-790, 0), (100, 70), "◀", root, "Back", component=ctl),
        node("Title", (-620, 0), (240, 70), [text(t["title"], 32, t["tint"])]),
        node("Player", (-302, 0), (216, 60), [text("", 24)]),
        node("Avatar", (-450, 0), (64, 64), [image("avatar_default", raycast=False)], active=key == "egypt"),
        node("Balance", (-92, 0), (190, 60), [image(color="#00000080")],
             [node("Value", size=(190, 60), comps=[text("0", 30, "#FFE080FF")])]),
        node("Pot", (130, 0), (240, 64), [image(color="#4A1A1AE0")],
             [node("Caption", (-84, 0), (60, 60), comps=[text("HŨ", 26, "#FFD24AFF")]),
              node("Value", (30, 0), (170, 60), comps=[text("0", 32, "#FFD24AFF")])]),
        node("Ticker", (420, 0), (300, 60), [{"type": "Mask", "props": {"showMaskGraphic": False}},
                                             image(color="#00000000", raycast=False)],
             [node("Text", size=(900, 60), comps=[text("", 24, "#FFFFFFFF")])]),
        label_button("Glory", (610, 0), (70, 60), "★", root, "OpenGlory", True, component=ctl),
        label_button("History", (680, 0), (60, 60), "≡", root, "DoAction", "showChart", component=ctl),
        label_button("Guide", (740, 0), (50, 60), "?", root, "DoAction", "openAchive", component=ctl),
        label_button("TopUp", (800, 0), (60, 60), "+", root, "DoAction", "openRecharge", component=ctl,
                     color="#2E8A4AFF"),
    ])

    # The bottom bar: bet, lines, total, last win, auto-spin, spin, real/trial.
    def box(name, x, caption, op, arg=None, width=190):
        comps = [image(color="#1A2440E6")]
        if op:
            comps.append(button(root, op, arg, ctl))
        return node(name, (x, 0), (width, 84), comps, [
            node("Caption", (0, 22), (width, 30), comps=[text(caption, 20, "#B0C0E0FF")]),
            node("Value", (0, -14), (width, 44), comps=[text("0", 32)])])

    bottom = node("Bottom", (0, -420), (1706, 110), [image(color="#0A0E1ACC", raycast=False)], [
        box("Bet", -600, "CƯỢC / DÒNG", "DoAction", "openChangeBet"),
        box("Lines", -400, "SỐ DÒNG", "OpenLineSelect", True),
        box("Total", -200, "TỔNG CƯỢC", None),
        box("LastWin", 20, "THẮNG", None, width=230),
        node("Trial", (240, 0), (150, 70), [image(color="#6A3A8AFF"), button(root, "DoAction", "changeRealPlay", ctl)],
             [node("Label", size=(160, 70), comps=[text("CHƠI THỬ", 24)])]),
        node("Auto", (410, 0), (110, 110), [image("slot_auto_off"), button(root, "DoAction", "changeAutoSpin", ctl)]),
        node("Spin", (620, 10), (190, 190), [image("slot_spin"), button(root, "NewSpin", component=ctl)],
             [node("Glow", size=(230, 230), comps=[image("slot_spin_glow", raycast=False)])]),
    ])

    # Left of the place the shell's jackpot banner drops into (centred, 900 wide), under the title.
    free_spins = node("FreeSpins", (-650, 365), (360, 48), [image(color="#2E8A4AE0")], active=False, children=[
        node("Caption", (-50, 0), (220, 48), comps=[text("LƯỢT QUAY MIỄN PHÍ", 20)]),
        node("Count", (130, 0), (80, 48), comps=[text("0", 30, "#FFE080FF")])])

    # Over the last win's box and no wider, so it never covers the total or the trial button. The
    # amount grows to twice its size about its centre, so it stands low enough in the box that its
    # grown line stays below the caption.
    win_fly = node("WinFly", (20, -420), (230, 84), children=[
        node("Backdrop", size=(230, 84), active=False, comps=[image(color="#FFD24A50", raycast=False)]),
        node("Amount", (0, -19), (230, 40), active=False, comps=[text("0", 24, "#FFE070FF")])])

    # The bet picker: three levels with their pots, and trial play.
    picker_levels = []
    for i in range(3):
        picker_levels.append(node(f"Level{i + 1}", (-300 + 300 * i, 0), (260, 220),
                                  [image(color="#24345AFF"), button(root, "ChangeBet", i, ctl, interactable=False)], [
            node("Bet", (0, 60), (240, 60), comps=[text("0", 40, "#FFFFFFFF")]),
            node("PotCaption", (0, 0), (240, 40), comps=[text("HŨ", 24, "#B0C0E0FF")]),
            node("Pot", (0, -50), (240, 60), comps=[text("0", 34, "#FFD24AFF")])]))
    picker = panel("BetPicker", (1040, 560), "CHỌN MỨC CƯỢC", picker_levels + [
        node("Trial", (0, -190), (300, 70), [image(color="#6A3A8AFF"), button(root, "ChangeBetTrial", None, ctl,
                                                                            interactable=False)],
             [node("Label", size=(300, 70), comps=[text("CHƠI THỬ", 30)])]),
        label_button("Close", (480, 240), (60, 60), "✕", root, "DoAction", "closeChangeBet", component=ctl)])

    # The line chooser: twenty buttons and the four presets.
    line_buttons, presets = line_chooser(root, ctl, "OnLineButton")
    line_panel = panel("LinePanel", (900, 640), "CHỌN DÒNG", line_buttons + presets + [
        label_button("Close", (410, 280), (60, 60), "✕", root, "OpenLineSelect", False, component=ctl)])

    glory = panel("Glory", (1040, 600), "VINH DANH", [
        label_button("Jackpots", (-150, 220), (240, 56), "NỔ HŨ", root, "GetDataGlory", 0, component=ctl, font=24),
        label_button("BigWins", (150, 220), (240, 56), "THẮNG LỚN", root, "GetDataGlory", 1, component=ctl, font=24),
        node("JackpotMark", (-150, 188), (240, 6), [image(color="#FFD24AFF")]),
        node("BigWinMark", (150, 188), (240, 6), [image(color="#FFD24AFF")], active=False),
        rows(root, "Glory", [(-350, 220), (-110, 240), (120, 200), (340, 220)], "GloryRowView",
             ["account", "time", "bet", "won"]),
        label_button("Close", (480, 260), (60, 60), "✕", root, "OpenGlory", False, component=ctl)])
    history = panel("History", (1040, 600), "LỊCH SỬ", [
        rows(root, "History", [(-380, 160), (-190, 220), (20, 180), (210, 180), (390, 180)], "HistoryRowView",
             ["playId", "time", "bet", "change", "balance"]),
        label_button("More", (0, -260), (220, 56), "XEM THÊM", root, "LoadSmt", "his", component=ctl, font=24),
        label_button("Close", (480, 260), (60, 60), "✕", root, "DoAction", "showChart", component=ctl)])
    guide = panel("Guide", (900, 520), "HƯỚNG DẪN", [
        node("Text", (0, -20), (800, 360), [text("20 dòng thắng, trả thưởng từ trái sang phải.\n"
                                                  "3 biểu tượng trở lên trên một dòng là thắng.\n"
                                                  "Nổ hũ khi có 5 biểu tượng hũ trên dòng đã cược.", 28)]),
        label_button("Close", (410, 220), (60, 60), "✕", root, "DoAction", "closeAchive", component=ctl)])

    bonus_gate, bonus_screen = (red_black(root) if key == "egypt" else gold_rush(root))

    controller = {
        "type": ctl,
        "props": {"symbolSprites": t["symbols"], "backgroundSprites": t["levelBackgrounds"],
                  "lineOnSprite": "slot_line_on", "lineOffSprite": "slot_line_off",
                  "autoSpinOffSprite": "slot_auto_off", "autoSpinOnSprite": "slot_auto_on",
                  "normalTint": "#FFFFFFFF", "dimTint": "#5A5A5AFF"},
        "refs": {
            "playerName": f"{root}/Top/Player", "playerAvatar": f"{root}/Top/Avatar",
            "balanceText": f"{root}/Top/Balance/Value", "potText": f"{root}/Top/Pot/Value",
            "betText": f"{root}/Bottom/Bet/Value", "lineCountText": f"{root}/Bottom/Lines/Value",
            "totalBetText": f"{root}/Bottom/Total/Value", "lastWinText": f"{root}/Bottom/LastWin/Value",
            "bigWinAmount": f"{root}/BigWin/Amount", "jackpotAmount": f"{root}/Jackpot/Amount",
            "freeSpinText": f"{root}/FreeSpins/Count", "freeSpinLabel": f"{root}/FreeSpins",
            "honourText": f"{root}/Top/Ticker/Text", "bigWinPopup": f"{root}/BigWin",
            "jackpotPopup": f"{root}/Jackpot", "winBackdrop": f"{root}/WinFly/Backdrop",
            "flyingWinTemplate": f"{root}/WinFly/Amount", "bonusGate": f"{root}/BonusGate",
            "betPicker": f"{root}/BetPicker", "linePanel": f"{root}/LinePanel",
            "achievementPanel": f"{root}/Guide", "historyPanel": f"{root}/History",
            "gloryPanel": f"{root}/Glory", "backgroundImage": root,
            "spinHighlight": f"{root}/Bottom/Spin/Glow", "autoSpinImage": f"{root}/Bottom/Auto",
            "autoSpinButton": f"{root}/Bottom/Auto", "realPlayButton": f"{root}/Bottom/Trial",
            "gloryRows": f"{root}/Glory/List", "historyRows": f"{root}/History/List",
            "paylineLayer": f"{root}/Board/Lines",
            "reelViews": [f"{root}/Board/Reels/Reel{r}" for r in range(1, 6)],
            "resultCells": result_cells,
            "lockedButtons": [f"{root}/Bottom/Spin", f"{root}/Bottom/Bet", f"{root}/Bottom/Lines",
                              f"{root}/Bottom/Trial", f"{root}/Top/Back"],
            "betButtons": [f"{root}/BetPicker/Level{i}" for i in range(1, 4)] + [f"{root}/BetPicker/Trial"],
            "lineButtons": [f"{root}/LinePanel/Line{n}" for n in range(1, 21)],
            "pickerPots": [f"{root}/BetPicker/Level{i}/Pot" for i in range(1, 4)],
            "pickerBets": [f"{root}/BetPicker/Level{i}/Bet" for i in range(1, 4)],
            "gloryTabMarks": [f"{root}/Glory/JackpotMark", f"{root}/Glory/BigWinMark"],
            "topUpRoom": [f"{root}/Top", f"{root}/Bottom", f"{root}/Board", f"{root}/FreeSpins"],
        },
    }
    if key == "egypt":
        controller["refs"]["reviewObject"] = f"{root}/Top/Guide"

    scene = node(root, anchors=([0, 0], [1, 1]), size=(0, 0),
                 comps=[image(t["background"], raycast=False), controller],
                 children=[board, top, bottom, free_spins, win_fly, popup("BigWin", "THẮNG LỚN", "#5A1A70F0"),
                           popup("Jackpot", "NỔ HŨ", "#801A1AF0"), picker, line_panel, glory, history, guide,
                           bonus_gate, bonus_screen])
    return {"bundle": t["bundle"], "layout": {"roots": [scene]}}


def red_black(root: str):
    screen = f"{root}/RedBlack"
    eggs = []
    for i in range(4):
        eggs.append(node(f"Egg{i + 1}", (-390 + 260 * i, 10), (160, 200),
                         [image("rb_egg"), button(screen, "Choice", i, "BlackRedMiniGame")],
                         [node("Label", (0, 0), (220, 70), comps=[text("", 40, "#FFE070FF")])]))
    gate = node("BonusGate", active=False, comps=[{"type": "BirdGateRedBlack", "refs": {"blackRed": screen}}])
    screen_node = node("RedBlack", anchors=([0, 0], [1, 1]), size=(0, 0), comps=[
        image(color="#120A1EF0"),
        {"type": "BlackRed"},
        {"type": "BlackRedMiniGame", "refs": {
            "game": screen, "eggs": [f"{screen}/Egg{i}" for i in range(1, 5)],
            "eggButtons": [f"{screen}/Egg{i}" for i in range(1, 5)],
            "eggLabels": [f"{screen}/Egg{i}/Label" for i in range(1, 5)],
            "countdownBox": f"{screen}/Countdown", "countdownText": f"{screen}/Countdown/Text",
            "totalPanel": f"{screen}/Total", "totalText": f"{screen}/Total/Text",
            "moneyText": f"{screen}/Money/Value", "showUpButton": f"{screen}/ShowUp"}}],
        children=[node("Title", (0, 330), (1000, 90), comps=[text("CHỌN TRỨNG ĐỎ ĐEN", 56, "#FFD24AFF")]),
                  node("Money", (0, 230), (420, 70), [image(color="#00000090")],
                       [node("Value", size=(420, 70), comps=[text("0", 44, "#FFE070FF")])])] + eggs + [
            node("Countdown", (0, -200), (760, 60), [image(color="#00000090")], active=False,
                 children=[node("Text", size=(760, 60), comps=[text("", 28)])]),
            node("ShowUp", (0, -300), (300, 76), [image(color="#2E8A4AFF"), button(screen, "Button_ShowUp", None,
                                                                                 "BlackRedMiniGame")],
                 [node("Label", size=(300, 76), comps=[text("NHẬN THƯỞNG", 30)])]),
            node("Total", (0, 0), (900, 220), [image(color="#2A1040FF")], active=False,
                 children=[node("Text", size=(860, 200), comps=[text("", 40, "#FFE070FF")])])])
    return gate, screen_node


def gold_rush(root: str):
    screen = f"{root}/GoldRush"
    cards = []
    for i in range(30):
        x = -550 + 122 * (i % 10)
        y = 170 - 170 * (i // 10)
        path = f"{screen}/Grid/Card{i + 1}"
        cards.append(node(f"Card{i + 1}", (x, y), (108, 150), [
            image("gr_card_back"), button(screen, "PickCard", i, "GoldRush"),
            {"type": "GoldRushCard", "refs": {"face": path, "button": path, "amount": f"{path}/Amount",
                                              "multiplier": f"{path}/Multiplier", "endLabel": f"{path}/End"}}],
            [node("Amount", (0, -10), (108, 44), active=False, comps=[text("", 24, "#5A2A00FF")]),
             node("Multiplier", (0, -48), (108, 34), active=False, comps=[text("", 20, "#5A2A00FF")]),
             node("End", (0, -10), (108, 44), active=False, comps=[text("HẾT", 26, "#B01010FF")])]))
    gate = node("BonusGate", active=False, comps=[{"type": "GateGoldRush", "refs": {"script": screen}}])
    screen_node = node("GoldRush", anchors=([0, 0], [1, 1]), size=(0, 0), comps=[
        image(color="#0E1A12F0"),
        {"type": "GoldRush", "props": {"faceDownSprite": "gr_card_back", "faceUpSprite": "gr_card_face"},
         "refs": {"cards": [f"{screen}/Grid/Card{i}" for i in range(1, 31)],
                  "countdownBox": f"{screen}/Countdown", "countdownText": f"{screen}/Countdown/Text",
                  "endPanel": f"{screen}/End", "endCountdownText": f"{screen}/End/Text",
                  "endBanner": f"{screen}/Banner", "blocker": f"{screen}/Blocker",
                  "totalText": f"{screen}/Money/Value", "showUpButton": f"{screen}/ShowUp"}}],
        children=[node("Title", (0, 380), (1000, 80), comps=[text("GOLD RUSH", 60, "#FFD24AFF")]),
                  node("Money", (0, 300), (420, 64), [image(color="#00000090")],
                       [node("Value", size=(420, 64), comps=[text("0", 42, "#FFE070FF")])]),
                  node("Grid", (0, 0), (1240, 520), children=cards),
                  node("Countdown", (0, -300), (760, 56), [image(color="#00000090")], active=False,
                       children=[node("Text", size=(760, 56), comps=[text("", 28)])]),
                  node("ShowUp", (520, -380), (300, 70), [image(color="#2E8A4AFF"),
                                                           button(screen, "Button_ShowUp", None, "GoldRush")],
                       [node("Label", size=(300, 70), comps=[text("NHẬN THƯỞNG", 28)])]),
                  node("Banner", (0, -300), (700, 90), [image(color="#801A1AF0")], active=False,
                       children=[node("Text", size=(700, 90), comps=[text("LÁ BÀI CUỐI", 44, "#FFE070FF")])]),
                  node("End", (0, -380), (600, 60), [image(color="#00000090")], active=False,
                       children=[node("Text", size=(600, 60), comps=[text("", 28)])]),
                  node("Blocker", anchors=([0, 0], [1, 1]), size=(0, 0), active=False,
                       comps=[image(color="#00000040")])])
    return gate, screen_node


# ---- the server's side -----------------------------------------------------------------------

def spin_reply(symbols, lines=(), won=0, free_won=0, bonus=0, big=False, jackpot=False, free_left=0, trial=False):
    assert len(symbols) == 15
    flat = [b for line in lines for b in line]
    return {"status": 0, "fields": [
        {"Byte": 15}, {"Bytes": list(symbols)}, {"Byte": len(lines)}] + ([{"Bytes": flat}] if flat else []) + [
        {"Int32": won}, {"Byte": free_won}, {"Byte": bonus}, {"Byte": 1 if big else 0},
        {"Byte": 1 if jackpot else 0}, {"Int32": free_left}, {"Byte": 1 if trial else 0}]}


def pot_push(code, pots):
    # A push starts with its status byte, as the lobby reads it, then the pot list.
    fields = [{"Byte": 0}, {"Byte": 1}, {"Unicode": code}, {"Byte": len(pots)}]
    for bet, pot in pots:
        fields += [{"Int32": bet}, {"Int32": pot}]
    return {"push": "MINIGAME.POT_CHANGED", "fields": fields}


def slot_rules(key: str) -> list:
    t = THEMES[key]
    prefix, code = t["prefix"], t["code"]
    rules = [
        {"command": f"{prefix}.GET_INFO", "reply": {"status": 0, "fields": [
            {"Byte": 4}, {"Int32": 100}, {"Int32": 500}, {"Int32": 1000}, {"Int32": 10000},
            {"Byte": 2}, {"Byte": 1}, {"Byte": 5}, {"Unicode": "x500"}, {"Byte": 1}, {"Byte": 4}, {"Unicode": "x100"}]},
         "then": [{"wait": 1.0}, pot_push(code, [(100, 612500), (500, 5734000)])]},
        {"command": f"{prefix}.GET_INFO_DETAIL", "reply": {"status": 0, "fields": [
            {"Int32": 0}, {"Int32": 0}, {"Unicode": ""}, {"Int32": 0}]}},
        {"command": f"{prefix}.GLORY_BOARD", "reply": {"status": 0, "fields": [
            {"Byte": 3}, {"Unicode": "12:30-25/12|lan_anh|1,000|4,900,000|true|false"},
            {"Unicode": "12:41-25/12|minh_99|500|250,000|false|true"},
            {"Unicode": "13:05-25/12|<b>khach</b>|100|60,000|false|true"}]}},
        {"command": "MATCH.HISTORY", "match": [{"Unicode": code}], "reply": {"status": 0, "fields": [
            {"Byte": 2}, {"Int64": 900101}, {"Unicode": "25/12 13:10"}, {"Unicode": ""}, {"Unicode": "2,000"},
            {"Unicode": "+3,500"}, {"Unicode": "1,203,500"},
            {"Int64": 900100}, {"Unicode": "25/12 13:09"}, {"Unicode": ""}, {"Unicode": "2,000"},
            {"Unicode": "-2,000"}, {"Unicode": "1,200,000"}]}},
    ]
    # The spins, in the order the client sends them.
    s = 5  # a low symbol, everywhere it is not named
    spins = [
        spin_reply([5, 6, 7, 8, 5, 6, 7, 8, 5, 6, 7, 8, 5, 6, 7]),                       # a miss
        spin_reply([2, 1, 3, 4, 1, 6, 7, 1, 8, 5, 1, 6, 3, 2, 4],                         # three lines
                   lines=[(0, 1, 3), (1, 2, 3), (15, 1, 3)], won=3500),
        spin_reply([1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7],                         # a big win
                   lines=[(0, 1, 3), (1, 1, 3), (2, 1, 3)], won=250000, big=True),
        spin_reply([4, 3, 2, 4, 8, 7, 4, 6, 5, 6, 7, 8, 5, 6, 7],                         # free spins
                   lines=[(3, 4, 3)], won=800, free_won=2, free_left=2),
        spin_reply([s, 6, 7, 8, s, 6, 7, 8, s, 6, 7, 8, s, 6, 7], free_left=1),         # a free spin
        spin_reply([2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4, 2, 3, 4], free_left=0),          # the last one
        spin_reply([3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3],                         # the jackpot
                   lines=[(0, 3, 5), (1, 3, 5), (2, 3, 5)], won=612500, jackpot=True),
        spin_reply([4, 2, 6, 5, 2, 7, 8, 2, 6, 5, 2, 7, 8, 2, 6],                         # a bonus
                   lines=[(0, 2, 5)], won=1500, bonus=3),
        {"error": "Số dư không đủ để quay."},                                             # refused
        spin_reply([7, 8, 5, 6, 1, 2, 7, 8, 5, 6, 7, 8, 5, 6, 7], bonus=2),              # a bonus, no line
    ]
    for reply in spins:
        rule = {"command": f"{prefix}.START", "times": 1}
        if "error" in reply:
            rule["reply"] = {"status": 1, "fields": [{"Unicode": reply["error"]}]}
        else:
            rule["reply"] = reply
        rules.append(rule)
    rules.append({"command": f"{prefix}.START",
                  "reply": spin_reply([5, 6, 7, 8, 5, 6, 7, 8, 5, 6, 7, 8, 5, 6, 7])})
    if key == "egypt":
        # The first bonus plays to a miss; the second one is shown up.
        for prize, word in ((5000, "RED"), (12000, "RED"), (0, "BLACK")):
            rules.append({"command": "REDBLACK.START", "times": 1, "reply": {"status": 0, "fields": [
                {"Int32": prize}, {"Unicode": word}, {"Byte": 0}]}})
        rules.append({"command": "REDBLACK.SHOWUP", "reply": {"status": 0, "fields": [{"Int32": 30000}]}})
    else:
        # Prizes above bet x multiplier (100 x 3) go on; the third ends the bonus.
        rules.append({"command": "XBOX.GET_INFO", "reply": {"status": 0, "fields": []}})
        for prize in (4500, 2500, 300):
            rules.append({"command": "XBOX.START", "times": 1, "reply": {"status": 0, "fields": [{"Int32": prize}]}})
        rules.append({"command": "XBOX.SHOWUP", "reply": {"status": 0, "fields": [{"Int32": 9000}]}})
    return rules


def main() -> None:
    files = {}
    for key, theme in THEMES.items():
        document = json.dumps(slot_scene(key), ensure_ascii=False, indent=1) + "\n"
        data = document.encode("utf-8")
        (BUNDLES / theme["file"]).write_bytes(data)
        files[key] = (len(data), hashlib.sha256(data).hexdigest())
    helpers = sys.modules[__name__]
    data = (json.dumps(fish_slot.scene(helpers, LINE_COLOURS), ensure_ascii=False, indent=1) + "\n").encode("utf-8")
    (BUNDLES / "fish-slot.dlc").write_bytes(data)
    files["fish"] = (len(data), hashlib.sha256(data).hexdigest())
    chest_size, chest_digest = files["goblins"]
    bird_size, bird_digest = files["egypt"]
    fish_size, fish_digest = files["fish"]
    version = (f"Chest|1|{chest_size}|{chest_digest},"
               f"Fish|2|{fish_size}|{fish_digest},"
               f"Bird|1|{bird_size}|{bird_digest}")
    routes = [{"path": "/version.txt", "body": version}, {"path": "/version_ios.txt", "body": version}]
    for folder in ("bundles", "cdn"):
        routes.append({"path": f"/{folder}/data-release-android-chest.dlc", "body_file": "bundles/goblins-slot.dlc",
                       "chunk_bytes": 8192, "chunk_delay": 0.02})
        routes.append({"path": f"/{folder}/data-release-android-bird.dlc", "body_file": "bundles/egypt-slot.dlc",
                       "chunk_bytes": 8192, "chunk_delay": 0.02})
        routes.append({"path": f"/{folder}/data-release-android-fish.dlc", "body_file": "bundles/fish-slot.dlc",
                       "chunk_bytes": 8192, "chunk_delay": 0.02})
    slots = {"name": "slots", "include": ["demo.json"], "routes": routes,
             "rules": slot_rules("egypt") + slot_rules("goblins") + fish_slot.rules(helpers)}
    (SCENARIOS / "slots.json").write_text(json.dumps(slots, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    for key in list(THEMES) + ["fish", "egypt2"]:  # egypt2: the Egypt casino client plays the Egypt spins
        (SCENARIOS / f"{key}.json").write_text(
            json.dumps({"name": key, "include": ["slots.json"]}, indent=1) + "\n", encoding="utf-8")
    print("make-slot-bundles: " + ", ".join(f"{k} {size} bytes" for k, (size, _) in files.items()))


if __name__ == "__main__":
    main()
