#!/usr/bin/env python3
"""Writes the Zombie slot's floating window, assets/prefabs/ZombieWindow.json.

The window is data: its nodes, the pictures of tools/art (zombie.py, slots.py)
and the bindings of SlotZombie (slots/zombie/SlotZombie.h). Five columns of
six cells each (kit ReelViews, bottom first; cells 1 to 3 are the rows a spin
stops on), the nine anchors of the grid's win lines with their lit frames, the
bet buttons' row template, the win text, the big-win and jackpot banners, the
glory board, the history and the guide. The window is dragged by the floating windows' one drag (MainDragZombie).

    /usr/bin/python3 tools/scenes/make-zombie-window.py
"""

from __future__ import annotations

import importlib.util
import json
import sys
from pathlib import Path

ROOT = "ZombieWindow"
CTL = "SlotZombie"
OUT = Path(__file__).resolve().parents[2] / "assets" / "prefabs" / "ZombieWindow.json"

SYMBOLS = ["zombie", "skull", "chest", "key", "bomb", "map", "coin", "gem"]
BIG_PITCH, BIG_CELL = 150, 136
MINI_PITCH, MINI_CELL = 100, 90
GRID_X, GRID_Y = -175, 2  # the middle of the 3 x 3 grid, as far from the title row as from the bets
BIG_X = [GRID_X - BIG_PITCH, GRID_X, GRID_X + BIG_PITCH]
MINI_X = [115, 220]
GOLD = "#FFD24AFF"


# The window is drawn with the slot bundles' layout helpers, as the slot
# machine scene is.
_TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(_TOOLS / "peer"))  # the bundles script's own modules
_spec = importlib.util.spec_from_file_location("slot_bundles", _TOOLS / "peer/make-slot-bundles.py")
bundles = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(bundles)
node = bundles.node
image = bundles.image


def text(value, size=26, color="#FFFFFFFF", align="middleCenter"):
    return {"type": "Text", "props": {"text": value, "fontSize": size, "color": color, "alignment": align,
                                      "raycastTarget": False}}


def button(op, arg=None):
    call = {"target": ROOT, "component": CTL, "op": op}
    if arg is not None:
        call["arg"] = arg
    return {"type": "Button", "listeners": {"onClick": [call]}}


def label_button(name, pos, size, caption, op, arg=None, color="#2E4A34FF", font=26, sprite=None):
    return node(name, pos, size, [image(sprite=sprite, color=None if sprite else color), button(op, arg),
                                  {"type": "SoundButton"}],
                [node("Label", size=size, comps=[text(caption, font)])])


def column(n: int) -> dict:
    big = n < 3
    pitch, cell = (BIG_PITCH, BIG_CELL) if big else (MINI_PITCH, MINI_CELL)
    x = BIG_X[n] if big else MINI_X[n - 3]
    cells = []
    for k in range(6):
        # The rows a spin stops on start with a symbol; the rest are drawn at random.
        sprite = f"zb_sym_{SYMBOLS[(n * 3 + k) % len(SYMBOLS)]}"
        cells.append(node(f"Cell{k}", (0, (k - 2) * pitch), (cell, cell), [image(sprite, raycast=False)]))
    path = f"{ROOT}/Reels/Column{n + 1}"
    return node(f"Column{n + 1}", (x, GRID_Y), (pitch - 4, 3 * pitch),
                [image("zb_well"), {"type": "Mask", "props": {"showMaskGraphic": True}},
                 {"type": "ReelView", "refs": {"cells": [f"{path}/Cell{k}" for k in range(6)]}}],
                cells)


def win_lines() -> dict:
    anchors = []
    for c in range(3):
        for r in range(3):
            number = c * 3 + r + 1
            anchors.append(node(f"Cell{number}", ((c - 1) * BIG_PITCH, (1 - r) * BIG_PITCH), (10, 10), children=[
                node("Lit", size=(BIG_PITCH - 6, BIG_PITCH - 6), active=False, comps=[image("zb_lit", raycast=False)])]))
    path = f"{ROOT}/Lines"
    return node("Lines", (GRID_X, GRID_Y), (3 * BIG_PITCH, 3 * BIG_PITCH),
                [{"type": "PaylineLayer", "props": {"cellCount": 9, "labels": False},
                  "refs": {"cellAnchors": [f"{path}/Cell{k}" for k in range(1, 10)],
                           "segmentTemplate": f"{path}/Segment"}}],
                [node("Segment", size=(3 * BIG_PITCH, 3 * BIG_PITCH), active=False,
                      comps=[{"type": "Polyline", "props": {"width": 7, "color": "#FFFFFFFF"}}])] + anchors)


def rows(name, columns, view, fields):
    path = f"{ROOT}/{name}Panel/List"
    template = node("Row", size=(840, 44), active=False, comps=[
        {"type": view, "refs": {f: f"{path}/Row/{f.capitalize()}" for f in fields}},
        image(color="#1E3424FF", raycast=False)],
        children=[node(f.capitalize(), (x, 0), (w, 40), comps=[text("", 20)]) for f, (x, w) in zip(fields, columns)])
    header = node("Header", (0, 150), (840, 40), children=[
        node(f"H{i}", (x, 0), (w, 36), comps=[text(caption, 20, GOLD)])
        for i, ((x, w), caption) in enumerate(zip(columns, HEADERS[name]))])
    return [header, node("List", (0, -80), (840, 340),
                         [{"type": "VerticalLayoutGroup", "props": {"spacing": 4, "childAlignment": "upperCenter"}},
                          {"type": "RowList", "refs": {"rowTemplate": f"{path}/Row"}}],
                         [template])]


HEADERS = {"Glory": ["THỜI GIAN", "TÀI KHOẢN", "CƯỢC", "THẮNG"],
           "History": ["PHIÊN", "THỜI GIAN", "CƯỢC", "THAY ĐỔI", "SỐ DƯ"]}


def panel(name, title, children, close_op, close_arg=None):
    return node(f"{name}Panel", size=(956, 576), active=False, comps=[image(color="#0E1A12FF")],
                children=[node("Title", (0, 250), (600, 56), comps=[text(title, 34, GOLD)]),
                          label_button("Close", (430, 250), (52, 52), "✕", close_op, close_arg, color="#A03030FF")]
                + children)


def banner(name, title):
    return node(name, (0, GRID_Y), (560, 160), [image("zb_banner", raycast=False)], active=False, children=[
        node("Title", (0, 38), (500, 50), comps=[text(title, 34, GOLD)]),
        node("Amount", (0, -24), (500, 64), comps=[text("0", 48)])])


def window() -> dict:
    ctl = {
        "type": CTL,
        "props": {
            "symbolNames": SYMBOLS,
            "symbolSprites": [f"zb_sym_{s}" for s in SYMBOLS],
            "betNormalSprite": "zb_bet", "betSelectedSprite": "zb_bet_on",
            "autoSpinOffSprite": "slot_auto_off", "autoSpinOnSprite": "slot_auto_on",
            "bigPitch": BIG_PITCH, "miniPitch": MINI_PITCH,
        },
        "refs": {
            "columns": [f"{ROOT}/Reels/Column{n}" for n in range(1, 6)],
            "paylines": f"{ROOT}/Lines",
            "litMarks": [f"{ROOT}/Lines/Cell{k}/Lit" for k in range(1, 10)],
            "betButtons": f"{ROOT}/Bets/List",
            "gloryRows": f"{ROOT}/GloryPanel/List",
            "historyRows": f"{ROOT}/HistoryPanel/List",
            "jackpotText": f"{ROOT}/Jackpot/Value",
            "winText": f"{ROOT}/Win/Amount",
            "bigWinText": f"{ROOT}/BigWin/Amount",
            "jackpotWinText": f"{ROOT}/JackpotWin/Amount",
            "winHolder": f"{ROOT}/Win",
            "bigWinPanel": f"{ROOT}/BigWin",
            "jackpotPanel": f"{ROOT}/JackpotWin",
            "spinningMarker": f"{ROOT}/Spin/Turning",
            "superSpeedMarker": f"{ROOT}/Turbo/On",
            "gloryPanel": f"{ROOT}/GloryPanel",
            "historyPanel": f"{ROOT}/HistoryPanel",
            "guidePanel": f"{ROOT}/GuidePanel",
            "spinButton": f"{ROOT}/Spin",
            "autoSpinImage": f"{ROOT}/Auto",
            "gloryTabs": [f"{ROOT}/GloryPanel/Jackpots/Label", f"{ROOT}/GloryPanel/BigWins/Label"],
        },
    }
    # The title row and the bet row keep 5 px inside the frame's inner gold ring
    # (13 px from the window's edge) and 9 px from the grid's wells.
    top, bar = 258, 44
    bet_template = node("Bet", size=(110, 48), active=False, comps=[
        {"type": "ZombieBetButton", "refs": {"button": f"{ROOT}/Bets/List/Bet", "face": f"{ROOT}/Bets/List/Bet",
                                             "label": f"{ROOT}/Bets/List/Bet/Label"}},
        image("zb_bet"), {"type": "Button"}, {"type": "SoundButton"}],
        children=[node("Label", size=(110, 48), comps=[text("", 26)])])
    guide = ("Chọn mức cược rồi bấm QUAY.\n"
             "Mỗi đường thắng nối ba ô, mỗi cột lớn một ô.\n"
             "TỰ QUAY quay liên tục đến khi bạn dừng, đổi mức cược hoặc nổ hũ.\n"
             "NHANH rút ngắn thời gian quay.")
    children = [
        node("Title", (-330, top), (280, bar), comps=[text("TÌM KHO BÁU", 32, GOLD)]),
        node("Jackpot", (0, top), (330, bar), [image(color="#3A1414E6", raycast=False)], [
            node("Caption", (-125, 0), (60, bar - 4), comps=[text("HŨ", 26, GOLD)]),
            node("Value", (30, 0), (240, bar - 4), comps=[text("0", 30, GOLD)])]),
        label_button("Guide", (266, top), (bar, bar), "?", "OpenGuideZombie", 1),
        label_button("Glory", (324, top), (bar, bar), "★", "ZombieGlory"),
        label_button("History", (382, top), (bar, bar), "≡", "ZombieHistory"),
        label_button("Close", (440, top), (bar, bar), "✕", "Close", color="#A03030FF"),
        node("Reels", size=(980, 600), children=[column(n) for n in range(5)]),
        win_lines(),
        node("Spin", (380, 70), (150, 150), [image("slot_spin"), button("D_Spin"), {"type": "SoundButton"}],
             [node("Turning", size=(176, 176), active=False, comps=[image("slot_spin_glow", raycast=False)])]),
        node("Auto", (332, -100), (90, 90), [image("slot_auto_off"), button("SetAutoSpin"), {"type": "SoundButton"}]),
        node("Turbo", (425, -100), (90, 44), [image("zb_turbo"), button("SetSuperSpeed"), {"type": "SoundButton"}],
             [node("On", (0, -30), (80, 6), active=False, comps=[image(color=GOLD, raycast=False)])]),
        node("Win", (168, 205), (230, 52), [image(color="#000000B0", raycast=False)], active=False, children=[
            node("Amount", size=(220, 50), comps=[text("0", 32, GOLD)])]),
        node("Bets", (-20, -256), (600, 48), children=[
            node("Caption", (-245, 0), (100, 48), comps=[text("CƯỢC", 24, GOLD)]),
            node("List", (60, 0), (480, 48),
                 [{"type": "HorizontalLayoutGroup", "props": {"spacing": 12, "childAlignment": "middleLeft"}},
                  {"type": "RowList", "refs": {"rowTemplate": f"{ROOT}/Bets/List/Bet"}}],
                 [bet_template])]),
        banner("BigWin", "THẮNG LỚN"),
        banner("JackpotWin", "NỔ HŨ"),
        panel("Glory", "VINH DANH", [
            label_button("Jackpots", (-130, 185), (220, 50), "NỔ HŨ", "ChangeTypeGlory", "pot", font=24),
            label_button("BigWins", (130, 185), (220, 50), "THẮNG LỚN", "ChangeTypeGlory", "bigwin", font=24),
        ] + [dict(n, rect=dict(n["rect"], pos=[n["rect"]["pos"][0], 130])) if n["name"] == "Header" else n
             for n in rows("Glory", [(-300, 200), (-90, 220), (110, 160), (300, 200)], "GloryRowView",
                           ["time", "account", "bet", "won"])],
              "CloseZombieGlory"),
        panel("History", "LỊCH SỬ", rows("History", [(-330, 140), (-160, 200), (20, 140), (170, 140), (330, 160)],
                                        "HistoryRowView", ["playId", "time", "bet", "change", "balance"]),
              "CloseZombieHistory"),
        panel("Guide", "HƯỚNG DẪN", [node("Text", (0, -20), (780, 360), comps=[text(guide, 26, align="middleCenter")])],
              "OpenGuideZombie", 0),
    ]
    return node(ROOT, size=(980, 600), active=False,
                comps=[image("zb_bg"), {"type": "Touchable"}, ctl, {"type": "MainDragZombie"}], children=children)


def main() -> None:
    OUT.write_text(json.dumps(window(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
