"""The Fish slot's downloadable scene "Fish" and the server's side of it, for
make-slot-bundles.py (which passes its layout helpers in as `h`).

The scene: the game logic (FishGameController) and the screen
(FishGameControllUI) on the root; five masked reels of eight pieces 220 apart;
the twenty paylines' markers beside the reels (lines 1-10 left, 11-20 right);
the bet picker, the line chooser, the glory board, the prize table and the
history; and the balloon drop (BallonsDropManager, BallonsDrop) with its peg
board, six ports, seven prize slots and the show-up button.
"""

from __future__ import annotations

import random

ROOT = "Fish"
CTL = "FishGameControllUI"
GAME = "FishGameController"
DROP = "BallonsDropManager"
SYMBOLS = [f"fish_sym_{n}" for n in range(1, 10)]
POTS = [f"fish_hu_{n}" for n in range(1, 5)]
BACKGROUNDS = [f"fish_bg_{n}" for n in range(1, 5)]
FRAMES = [f"fish_frame_{n}" for n in range(1, 5)]
REEL_X = [-440 + 220 * r for r in range(5)]
PEG_ORIGIN = (-392, 250)
PEG_PITCH = (56, -34)
START_COLUMNS = [2, 4, 6, 8, 10, 12]
OUT_COLUMNS = [1, 3, 5, 7, 9, 11, 13]


def scene(h, line_colours) -> dict:
    rng = random.Random("fish")
    node, image, text, button, label_button, panel = h.node, h.image, h.text, h.button, h.label_button, h.panel

    # The reels: eight pieces each, pieces 0..2 are the visible rows (bottom first).
    reels = []
    for r in range(5):
        pieces = [node(f"Cell{k}", (0, -220 + 220 * k), (200, 200),
                       [image(SYMBOLS[rng.randrange(len(SYMBOLS))], raycast=False)]) for k in range(8)]
        reels.append(node(f"Reel{r + 1}", (REEL_X[r], 0), (220, 220),
                          [{"type": "ReelView", "refs": {"cells": [f"{ROOT}/Board/Reels/Reel{r + 1}/Cell{k}"
                                                                   for k in range(8)]}}], pieces))
    anchors = [node(f"Cell{3 * r + row + 1}", (REEL_X[r], 220 - 220 * row), (10, 10))
               for r in range(5) for row in range(3)]
    markers = []
    for n in range(20):
        side = -1 if n < 10 else 1
        markers.append(node(f"Label{n + 1}", (side * 598, 270 - 60 * (n % 10)), (48, 48),
                            [image(color=line_colours[n] + "FF"), button(ROOT, "DrawLine", n + 1, CTL)],
                            [node("Number", size=(48, 48), comps=[text(str(n + 1), 24, "#101010FF")])]))
    lines = node("Lines", size=(1100, 660), comps=[{
        "type": "PaylineLayer",
        "refs": {"cellAnchors": [f"{ROOT}/Board/Lines/Anchors/Cell{c}" for c in range(1, 16)],
                 "labelAnchors": [f"{ROOT}/Board/Lines/Label{n}" for n in range(1, 21)],
                 "segmentTemplate": f"{ROOT}/Board/Lines/Segment"}}],
        children=[node("Segment", size=(1100, 660), active=False,
                       comps=[{"type": "Polyline", "props": {"width": 9, "color": "#FFFFFFFF"}}]),
                  node("Anchors", size=(1100, 660), children=anchors)] + markers)
    board = node("Board", (0, 0), (1250, 720), [image(FRAMES[0])], [
        node("Reels", size=(1100, 660), comps=[{"type": "Mask", "props": {"showMaskGraphic": False}},
                                               image(color="#00000000", raycast=False)], children=reels),
        node("Effect", size=(1100, 660), active=False, comps=[image(color="#FFFFFF20", raycast=False)]),
        lines])
    result_cells = [f"{ROOT}/Board/Reels/Reel{r + 1}/Cell{2 - row}" for r in range(5) for row in range(3)]

    top = node("Top", (0, 430), (1706, 100), [image(color="#06203ACC", raycast=False)], [
        label_button("Back", (-790, 0), (100, 70), "◀", ROOT, "Back", component=CTL),
        node("Title", (-630, 0), (200, 70), [text("FISH", 40, "#7FE0FFFF")]),
        node("Balance", (-340, 0), (260, 60), [image(color="#00000080")],
             [node("Value", size=(260, 60), comps=[text("0", 30, "#FFE080FF")])]),
        node("Pot", (0, 0), (320, 70), [image(color="#0E4A6AE0")],
             [node("Caption", (-118, 0), (70, 60), comps=[text("HŨ", 28, "#FFD24AFF")]),
              node("Value", (36, 0), (230, 60), comps=[text("0", 34, "#FFD24AFF")])]),
        label_button("Glory", (560, 0), (64, 60), "★", ROOT, "ShowGlory", component=CTL),
        label_button("History", (630, 0), (64, 60), "≡", ROOT, "ShowHistory", component=CTL),
        label_button("Guide", (700, 0), (64, 60), "?", ROOT, "ShowGuilde", component=CTL),
        label_button("Setting", (770, 0), (64, 60), "⚙", ROOT, "OpenSetting", component=CTL),
        label_button("TopUp", (460, 0), (110, 60), "+ NẠP", ROOT, "OpenRecharge", component=CTL,
                     color="#2E8A4AFF", font=24),
    ])

    def box(name, x, caption, op=None, arg=None, width=200):
        comps = [image(color="#0E2A48E6")]
        if op:
            comps.append(button(ROOT, op, arg, CTL))
        return node(name, (x, 0), (width, 84), comps, [
            node("Caption", (0, 22), (width, 30), comps=[text(caption, 20, "#A0D0F0FF")]),
            node("Value", (0, -14), (width, 44), comps=[text("0", 32)])])

    bottom = node("Bottom", (0, -420), (1706, 110), [image(color="#06203ACC", raycast=False)], [
        box("Bet", -640, "CƯỢC / DÒNG", "OpenChangeBet"),
        box("Lines", -420, "SỐ DÒNG", "OpenLineSelect", True),
        box("Total", -200, "TỔNG CƯỢC"),
        box("LastWin", 40, "THẮNG", width=240),
        box("BigWin", 290, "THẮNG LỚN", width=220),
        node("Auto", (470, 0), (110, 110), [image("slot_auto_off"), button(ROOT, "DoAction", "changeAutoSpin", CTL,
                                                                          interactable=False)]),
        node("Spin", (680, 24), (170, 170), [image("slot_spin"), button(ROOT, "NewSpin", component=CTL)],
             [node("Glow", size=(206, 206), comps=[image("slot_spin_glow", raycast=False)])]),
    ])

    # Left of the place the shell's jackpot banner drops into (centred, 900 wide), under the title.
    free_spins = node("FreeSpins", (-650, 368), (380, 48), [image(color="#2E8A4AE0")], active=False, children=[
        node("Caption", (-50, 0), (240, 48), comps=[text("LƯỢT QUAY MIỄN PHÍ", 20)]),
        node("Count", (140, 0), (80, 48), comps=[text("0", 30, "#FFE080FF")])])

    win_fly = node("WinFly", (0, -60), (320, 80), children=[
        node("Frame", size=(320, 80), active=False, comps=[image(color="#FFD24A50", raycast=False)]),
        node("Amount", size=(320, 80), active=False, comps=[text("0", 32, "#FFE070FF")])])

    levels = []
    for i in range(4):
        levels.append(node(f"Level{i + 1}", (-390 + 260 * i, 30), (230, 200),
                           [image(color="#124A70FF"), button(ROOT, "ChoseBetValue", i, CTL, interactable=False)], [
            node("Caption", (0, 50), (220, 40), comps=[text("CƯỢC / DÒNG", 22, "#A0D0F0FF")]),
            node("Bet", (0, -20), (220, 70), comps=[text("", 44)])]))
    picker = node("BetPicker", size=(1706, 960), anchors=None, comps=[image(color="#021020E8")], children=[
        node("Title", (0, 250), (900, 80), comps=[text("CHỌN MỨC CƯỢC", 52, "#7FE0FFFF")])] + levels + [
        node("Trial", (0, -200), (320, 76), [image(color="#6A3A8AFF"),
                                            button(ROOT, "ChoseBetValueTrial", None, CTL, interactable=False)],
             [node("Label", size=(320, 76), comps=[text("CHƠI THỬ", 32)])])])

    line_buttons, presets = h.line_chooser(ROOT, CTL, "ToggleLine")
    line_panel = panel("LinePanel", (900, 640), "CHỌN DÒNG", line_buttons + presets + [
        node("CountCaption", (-330, 240), (120, 36), comps=[text("SỐ DÒNG", 20, "#A0D0F0FF")]),
        node("Count", (-230, 240), (80, 36), comps=[text("20", 26, "#FFE080FF")]),
        node("TotalCaption", (200, 240), (140, 36), comps=[text("TỔNG CƯỢC", 20, "#A0D0F0FF")]),
        node("Total", (320, 240), (120, 36), comps=[text("2,000", 26, "#FFE080FF")]),
        label_button("Close", (410, 280), (60, 60), "✕", ROOT, "OpenLineSelect", False, component=CTL)])

    def rows(name, columns, view, fields):
        return h.rows(ROOT, name, columns, view, fields, colour="#0E2A48FF", y=-70, height=400)

    glory = panel("Glory", (1040, 600), "VINH DANH", [
        node("Jackpots", (-150, 190), (240, 56), [image("fish_tab"), button(ROOT, "ChangeType", 0, GAME)],
             [node("Label", size=(240, 56), comps=[text("NỔ HŨ", 24)])]),
        node("BigWins", (150, 190), (240, 56), [image("fish_tab"), button(ROOT, "ChangeType", 1, GAME)],
             [node("Label", size=(240, 56), comps=[text("THẮNG LỚN", 24)])]),
        rows("Glory", [(-350, 220), (-110, 240), (120, 200), (340, 220)], "GloryRowView",
             ["account", "time", "bet", "won"]),
        label_button("Close", (480, 260), (60, 60), "✕", ROOT, "ClosePanels", component=GAME)])
    history = panel("History", (1040, 600), "LỊCH SỬ", [
        rows("History", [(-380, 160), (-190, 220), (20, 180), (210, 180), (390, 180)], "HistoryRowView",
             ["playId", "time", "bet", "change", "balance"]),
        label_button("Close", (480, 260), (60, 60), "✕", ROOT, "ClosePanels", component=GAME)])
    guide_row = node("Row", size=(300, 110), active=False, comps=[
        {"type": "FishGuideRowView", "refs": {"symbol": f"{ROOT}/Guide/List/Row/Symbol",
                                              "prizes": f"{ROOT}/Guide/List/Row/Prizes"}},
        image(color="#0E2A48FF", raycast=False)], children=[
        node("Symbol", (-100, 0), (90, 90), comps=[image(SYMBOLS[0], raycast=False)]),
        node("Prizes", (50, 0), (190, 104), comps=[text("", 20, align="middleLeft")])])
    pot_block = node("PotBlock", (0, 170), (900, 80), [image(color="#3A1A0AFF", raycast=False)], [
        node(f"Pot{j + 1}", (-300 + 300 * j, 0), (260, 70), children=[
            node("Image", (-90, 0), (64, 64), comps=[image(POTS[0], raycast=False)]),
            node("Text", (40, 0), (190, 60), comps=[text("", 22, "#FFD24AFF")])]) for j in range(3)])
    guide = panel("Guide", (1000, 640), "HƯỚNG DẪN", [
        pot_block,
        node("List", (0, -90), (960, 360), [{"type": "GridLayoutGroup", "props": {"cellSize": [300, 110],
                                                                                  "spacing": [12, 10]}},
                                            {"type": "RowList", "refs": {"rowTemplate": f"{ROOT}/Guide/List/Row"}}],
             [guide_row]),
        label_button("Close", (460, 280), (60, 60), "✕", ROOT, "ClosePanels", component=GAME)])

    drop_node = balloon_drop(h)

    controller = {"type": GAME, "props": {"symbolSprites": SYMBOLS, "potSprites": POTS},
                  "refs": {"txtGiaTriHu": f"{ROOT}/Top/Pot/Value", "txtBalance": f"{ROOT}/Top/Balance/Value",
                           "btnBackGame": f"{ROOT}/Top/Back", "gloryPanel": f"{ROOT}/Glory",
                           "guidePanel": f"{ROOT}/Guide", "historyPanel": f"{ROOT}/History",
                           "gloryRows": f"{ROOT}/Glory/List", "guideRows": f"{ROOT}/Guide/List",
                           "historyRows": f"{ROOT}/History/List", "btnNoHu": f"{ROOT}/Glory/Jackpots",
                           "btnThangLon": f"{ROOT}/Glory/BigWins",
                           "guidePotTexts": [f"{ROOT}/Guide/PotBlock/Pot{j}/Text" for j in range(1, 4)],
                           "guidePotImages": [f"{ROOT}/Guide/PotBlock/Pot{j}/Image" for j in range(1, 4)]}}
    screen = {"type": CTL, "props": {"sprtAutoPlay": ["slot_auto_off", "slot_auto_on"],
                                     "sprtLineSelect": ["slot_line_on", "slot_line_off"],
                                     "khung": FRAMES, "backgounds": BACKGROUNDS,
                                     "normalTint": "#FFFFFFFF", "dimTint": "#505A64FF"},
              "refs": {"fishGameController": ROOT, "txtBalance": f"{ROOT}/Top/Balance/Value",
                       "txtWin": f"{ROOT}/Bottom/BigWin/Value", "txtElementWin": f"{ROOT}/Bottom/LastWin/Value",
                       "txtShowFreeSpin": f"{ROOT}/FreeSpins", "txtShowFreeSpinCount": f"{ROOT}/FreeSpins/Count",
                       "txtWon": f"{ROOT}/WinFly/Amount", "winFrame": f"{ROOT}/WinFly/Frame",
                       "rtfBigWin": f"{ROOT}/BigWinPopup", "txtBigWIn": f"{ROOT}/BigWinPopup/Amount",
                       "rtfPotBreak": f"{ROOT}/JackpotPopup", "txtPotBreak": f"{ROOT}/JackpotPopup/Amount",
                       "rtfLineSelect": f"{ROOT}/LinePanel", "txtLineCount": f"{ROOT}/LinePanel/Count",
                       "textLineCount": f"{ROOT}/Bottom/Lines/Value",
                       "txtTotalBet": f"{ROOT}/LinePanel/Total", "betPicker": f"{ROOT}/BetPicker",
                       "textBet": f"{ROOT}/Bottom/Bet/Value", "textTotalBet": f"{ROOT}/Bottom/Total/Value",
                       "effectLine": f"{ROOT}/Board/Effect", "autoSpinImage": f"{ROOT}/Bottom/Auto",
                       "spinIcon": f"{ROOT}/Bottom/Spin/Glow", "background": ROOT, "khunggame": f"{ROOT}/Board",
                       "btnAutoSpin": f"{ROOT}/Bottom/Auto", "trialButton": f"{ROOT}/BetPicker/Trial",
                       "paylineLayer": f"{ROOT}/Board/Lines",
                       "buttonHideSpin": [f"{ROOT}/Bottom/Bet", f"{ROOT}/Bottom/Lines", f"{ROOT}/Bottom/Spin",
                                          f"{ROOT}/Top/Back"],
                       "levelButtons": [f"{ROOT}/BetPicker/Level{i}" for i in range(1, 5)],
                       "levelTexts": [f"{ROOT}/BetPicker/Level{i}/Bet" for i in range(1, 5)],
                       "rtfsMove": [f"{ROOT}/Top", f"{ROOT}/Bottom", f"{ROOT}/Board", f"{ROOT}/FreeSpins"],
                       "reelViews": [f"{ROOT}/Board/Reels/Reel{r}" for r in range(1, 6)],
                       "rsPiecesControll": result_cells,
                       "lineButtons": [f"{ROOT}/LinePanel/Line{n}" for n in range(1, 21)]}}
    root = node(ROOT, anchors=([0, 0], [1, 1]), size=(0, 0),
                comps=[image(BACKGROUNDS[0], raycast=False), controller, screen],
                children=[board, top, bottom, free_spins, win_fly, h.popup("BigWinPopup", "THẮNG LỚN", "#1A3A80F0"),
                          h.popup("JackpotPopup", "NỔ HŨ", "#801A1AF0"), line_panel, glory, history, guide,
                          drop_node, picker])
    return {"bundle": "fish", "layout": {"roots": [root]}}


def balloon_drop(h) -> dict:
    node, image, text, button, label_button = h.node, h.image, h.text, h.button, h.label_button
    base = f"{ROOT}/BalloonDrop"
    panel = f"{base}/Panel"
    peg_x = lambda column: PEG_ORIGIN[0] + PEG_PITCH[0] * column  # noqa: E731
    ports = [node(f"Port{p + 1}", (peg_x(c), PEG_ORIGIN[1] + 52), (64, 72),
                  [image("fish_port"), button(base, "OnChoosePort", p, DROP)])
             for p, c in enumerate(START_COLUMNS)]
    slot_y = PEG_ORIGIN[1] + PEG_PITCH[1] * 17 - 52
    slots = [node(f"Slot{s + 1}", (peg_x(c), slot_y), (100, 64), [image(color="#0E4A6AFF")],
                  [node("Value", size=(100, 64), comps=[text("", 24, "#FFE080FF")])])
             for s, c in enumerate(OUT_COLUMNS)]
    board = node("Board", (-130, 0), (880, 880), [image("fish_board", raycast=False),
                                                  {"type": "BallonsDrop",
                                                   "props": {"origin": list(PEG_ORIGIN), "pitch": list(PEG_PITCH)},
                                                   "refs": {"pegTemplate": f"{panel}/Board/Peg",
                                                            "balloon": f"{panel}/Board/Balloon",
                                                            "portControlArray": [f"{panel}/Board/Port{p}"
                                                                                 for p in range(1, 7)]}}],
                 [node("Peg", size=(22, 22), active=False, comps=[image("fish_peg", raycast=False)])]
                 + slots + ports
                 + [node("Balloon", (peg_x(7), PEG_ORIGIN[1] + 142), (56, 72), comps=[image("fish_balloon", raycast=False)])])
    side = node("Side", (550, 40), (400, 700), [image(color="#06203AE6", raycast=False)], [
        node("Title", (0, 290), (380, 70), comps=[text("THẢ BÓNG", 44, "#7FE0FFFF")]),
        node("FreeCaption", (0, 190), (360, 40), comps=[text("LƯỢT THẢ", 24, "#A0D0F0FF")]),
        node("Free", (0, 140), (360, 60), comps=[text("0", 48, "#FFE080FF")]),
        node("TotalCaption", (0, 60), (360, 40), comps=[text("TỔNG THẮNG", 24, "#A0D0F0FF")]),
        node("Total", (0, 10), (360, 60), comps=[text("0", 44, "#FFE080FF")]),
        node("ShowUp", (0, -120), (300, 80), [image(color="#2E8A4AFF"), button(base, "Button_ShowUp", None, DROP)],
             [node("Label", size=(300, 80), comps=[text("NHẬN THƯỞNG", 30)])]),
    ])
    win_panel = node("WinPanel", (-130, 40), (520, 160), [image(color="#1A3A80F0")], active=False, children=[
        node("Caption", (0, 40), (500, 50), comps=[text("THẮNG", 34, "#A0D0F0FF")]),
        node("Value", (0, -24), (500, 70), comps=[text("0", 56, "#FFE070FF")])])
    total_panel = node("TotalPanel", (-130, 0), (760, 300), [image(color="#0A1A40F8")], active=False, children=[
        node("Caption", (0, 70), (720, 80), comps=[text("TỔNG THƯỞNG", 56, "#FFD24AFF")]),
        node("Value", (0, -40), (720, 100), comps=[text("0", 72, "#FFE070FF")])])
    auto_box = node("Auto", (550, -250), (400, 60), [image(color="#000000A0")], active=False,
                    children=[node("Text", size=(390, 60), comps=[text("", 22)])])
    drop_panel = node("Panel", anchors=([0, 0], [1, 1]), size=(0, 0), active=False,
                      comps=[image(color="#021428F4")], children=[board, side, auto_box, win_panel, total_panel])
    manager = {"type": DROP, "refs": {
        "fishGameControllUI": ROOT, "ballonsDrop": f"{panel}/Board", "MiniGamePanel": panel,
        "goPanelWinNPrize": f"{panel}/WinPanel", "goPanelTotalPrize": f"{panel}/TotalPanel",
        "autoBox": f"{panel}/Auto", "txtNumFree": f"{panel}/Side/Free", "txtNWin": f"{panel}/WinPanel/Value",
        "txtAuto": f"{panel}/Auto/Text",
        "txtTotalWin": [f"{panel}/Side/Total", f"{panel}/TotalPanel/Value"],
        "txtSlots": [f"{panel}/Board/Slot{s}/Value" for s in range(1, 8)],
        "buttonShowUp": f"{panel}/Side/ShowUp"}}
    return node("BalloonDrop", anchors=([0, 0], [1, 1]), size=(0, 0), comps=[manager], children=[drop_panel])


def rules(h) -> list:
    spin = h.spin_reply
    rules = [
        {"command": "69C.GET_INFO", "reply": {"status": 0, "fields": [
            {"Byte": 4}, {"Int32": 100}, {"Int32": 500}, {"Int32": 1000}, {"Int32": 10000},
            {"Byte": 8},
            {"Byte": 2}, {"Byte": 3}, {"Unicode": "Nổ hũ"}, {"Byte": 2}, {"Byte": 4}, {"Unicode": "x500"},
            {"Byte": 2}, {"Byte": 5}, {"Unicode": "x1000"},
            {"Byte": 1}, {"Byte": 3}, {"Unicode": "x20"}, {"Byte": 1}, {"Byte": 4}, {"Unicode": "x80"},
            {"Byte": 1}, {"Byte": 5}, {"Unicode": "x250"},
            {"Byte": 3}, {"Byte": 3}, {"Unicode": "x10"}, {"Byte": 4}, {"Byte": 3}, {"Unicode": "x5"}]},
         "then": [{"wait": 1.0}, h.pot_push("wild", [(100, 512500), (500, 2734000), (1000, 5120000),
                                                      (10000, 51200000)])]},
        {"command": "69C.GLORY_BOARD", "reply": {"status": 0, "fields": [
            {"Byte": 3}, {"Unicode": "25/12/2026-12:30:11|ca_map|1,000|5,120,000|true|false"},
            {"Unicode": "25/12/2026-12:41:02|sao_bien|500|250,000|false|true"},
            {"Unicode": "25/12/2026-13:05:40|<b>khach</b>|100|60,000|false|true"}]}},
        {"command": "MATCH.HISTORY", "match": [{"Unicode": "wild"}], "reply": {"status": 0, "fields": [
            {"Byte": 2}, {"Int64": 700201}, {"Unicode": "25/12 13:10"}, {"Unicode": ""}, {"Unicode": "2,000"},
            {"Unicode": "+3,500"}, {"Unicode": "1,203,500"},
            {"Int64": 700200}, {"Unicode": "25/12 13:09"}, {"Unicode": ""}, {"Unicode": "2,000"},
            {"Unicode": "-2,000"}, {"Unicode": "1,200,000"}]}},
        {"command": "69C.GET_INFO_DETAIL", "reply": {"status": 0, "fields": []}},
    ]
    spins = [
        spin([5, 6, 7, 8, 9, 5, 6, 7, 8, 9, 5, 6, 7, 8, 9]),                               # a miss
        spin([3, 1, 4, 1, 1, 6, 7, 1, 8, 5, 1, 6, 9, 1, 4],                                 # two lines
             lines=[(0, 1, 3), (3, 1, 3)], won=3600),
        spin([1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 4, 5, 6, 7, 8],                                 # a big win
             lines=[(0, 1, 3), (1, 1, 3), (2, 1, 3)], won=250000, big=True),
        spin([4, 3, 5, 4, 8, 7, 4, 6, 5, 6, 7, 8, 5, 6, 7],                                 # free spins
             lines=[(1, 4, 3)], won=800, free_won=2, free_left=2),
        spin([5, 6, 7, 8, 9, 5, 6, 7, 8, 9, 5, 6, 7, 8, 9], free_left=1),                   # a free spin
        spin([3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 5], free_left=0),                   # the last one
        spin([2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2],                                 # the jackpot
             lines=[(0, 2, 5), (1, 2, 5), (2, 2, 5)], won=512500, jackpot=True),
        spin([4, 9, 6, 5, 9, 7, 8, 9, 6, 5, 9, 7, 8, 9, 6],                                 # bonus balls, a line
             lines=[(0, 9, 5)], won=1500, bonus=3),
        spin([7, 8, 5, 6, 9, 3, 7, 8, 5, 6, 7, 8, 9, 6, 7], bonus=2),                       # bonus balls, no line
        {"error": "Số dư không đủ để quay."},                                               # refused
    ]
    for reply in spins:
        rule = {"command": "69C.START", "times": 1}
        rule["reply"] = ({"status": 1, "fields": [{"Unicode": reply["error"]}]} if "error" in reply else reply)
        rules.append(rule)
    rules.append({"command": "69C.START", "reply": spin([5, 6, 7, 8, 9, 5, 6, 7, 8, 9, 5, 6, 7, 8, 9])})
    # The balloon drop: slot values (rate x bet), then the drops of the first bonus
    # (the third names a rate no slot shows), then the show-up of the second.
    rules.append({"command": "DROPBALL.GET_INFO", "reply": {"status": 0, "fields": [
        {"Byte": 7}] + [{"Int32": rate} for rate in (20, 5, 2, 1, 2, 5, 20)]}})
    for win, rate in ((500, 5), (100, 1), (300, 3)):
        rules.append({"command": "DROPBALL.START", "times": 1, "reply": {"status": 0, "fields": [
            {"Int32": win}, {"Int32": rate}, {"Byte": 0}]}})
    rules.append({"command": "DROPBALL.START", "reply": {"status": 0, "fields": [
        {"Int32": 2000}, {"Int32": 20}, {"Byte": 0}]}})
    rules.append({"command": "DROPBALL.SHOWUP", "reply": {"status": 0, "fields": [{"Int32": 4500}]}})
    return rules
