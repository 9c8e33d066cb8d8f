#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets (tests/fuzz/corpus/<target>/).

Run from anywhere; the seeds are small, typical inputs each target starts
from: real frames of the lobby's start-up, sign-in and standing pushes,
the local peer's scenarios turned into a server's frames and a player's
taps (the screens and the tables), pieces of the shipped layouts,
documents, links, marked-up texts and local files.
"""
import glob
import json
import os
import re
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


def clear(target):
    shutil.rmtree(os.path.join(HERE, target), ignore_errors=True)


def write(target, name, data, *more):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    data = b"".join(d.encode("utf-8") if isinstance(d, str) else d for d in (data,) + more)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# ---- frames ----------------------------------------------------------------

def byte(v):
    return struct.pack(">B", v & 0xFF)


def int16(v):
    return struct.pack(">h", v)


def int32(v):
    return struct.pack(">i", v)


def int64(v):
    return struct.pack(">q", v)


def ascii(text):
    data = text.encode("ascii")
    return byte(len(data)) + data


def unicode(text):
    data = text.encode("utf-16-be")
    return struct.pack(">H", len(data) // 2) + data


def frame(command_id, *fields):
    return struct.pack(">H", command_id) + b"".join(fields)


OK = byte(0)
FRAMES = {
    "ip_lookup": frame(1122, OK, unicode("https://geo.example/country")),
    "lost_password": frame(1123, OK, unicode("https://help.example/lost")),
    "maintain": frame(1125, OK, unicode("0"), unicode("0"), unicode("")),
    "new_version": frame(1124, OK, unicode("1"), unicode("1"), unicode("Bản mới"),
                         unicode("https://example.org/get")),
    "xpot": frame(1121, OK, byte(2), unicode("thor"), int64(1000000), unicode("bee"), int64(5)),
    "login": frame(601, OK, int64(4242), ascii(""), unicode(""), unicode(""), byte(0), byte(0),
                   byte(0), int32(3)),
    "login_refused": frame(601, byte(1), unicode("Sai mật khẩu")),
    "profile": frame(604, OK, ascii("demo"), unicode("demo"), ascii(""), byte(0), ascii(""),
                     unicode(""), int64(1300000), int64(20), ascii("0900000000")),
    "balance": frame(431, int32(1), int64(500), int64(7)),
    "notify_all": frame(606, byte(0), unicode("An"), unicode("1,000"), unicode("50,000"),
                        unicode("Tài Xỉu")),
    "pots": frame(991, OK, byte(1), unicode("thor"), byte(2), int32(100), int32(5000), int32(1000),
                  int32(90000)),
    "captcha_success": frame(1022, byte(0)),
    "chat": frame(335, int16(1), byte(1), int16(2), unicode("An"), unicode("<b>chào</b>")),
    "headlines": frame(862, OK, int16(2), unicode("Chào mừng"), unicode("<color=red>Hũ</color>")),
    "lucky_status": frame(1010, OK, byte(1), int32(3)),
    "bonus_button": frame(992, OK, byte(1)),
    "events": frame(961, OK, byte(1), int32(7), unicode("Sự kiện"), unicode("Tóm tắt"),
                    unicode("https://example.org/e")),
    "honour": frame(337, OK, int16(0)),
    "invite": frame(312, int32(12), unicode("An"), int64(1000), ascii("tlmn")),
}


def routing_input(flags, frames):
    data = byte(flags)
    for f in frames:
        data += struct.pack(">H", len(f)) + f
    return data


for name, f in FRAMES.items():
    write("incoming_packet", name, byte(4) + bytes([0, 1, 6, 8]) + f)
write("routing", "start_up", routing_input(0, [FRAMES[k] for k in
      ("ip_lookup", "lost_password", "xpot", "maintain", "new_version")]))
write("routing", "guest_pushes", routing_input(2, [FRAMES[k] for k in
      ("notify_all", "pots", "chat", "headlines", "captcha_success")]))
write("routing", "sign_in", routing_input(2, [FRAMES[k] for k in ("login", "profile", "balance")]))
write("routing", "signed_in", routing_input(3, [FRAMES[k] for k in
      ("profile", "balance", "lucky_status", "bonus_button", "events", "honour", "invite")]))
write("routing", "refused_login", routing_input(2, [FRAMES["login_refused"]]))
# The standing pushes of a signed-in session: notify-all, chat, broadcast,
# alert, the pot push, a game's exit and a balance.
SIGNED_IN_PUSHES = {
    "notify_all": FRAMES["notify_all"],
    "chat": frame(335, byte(0), ascii("an"), unicode("<b>chào</b> cả nhà")),
    "broadcast": frame(311, ascii("an"), unicode("Nổ hũ 1.000.000"), ascii("e1"), byte(1)),
    "alert": frame(303, unicode("<color=red>Bảo trì</color> lúc 2:00")),
    "pot_changed": frame(991, byte(0), byte(2), unicode("thor"), byte(2), int32(100),
                         int32(5000), int32(1000), int32(90000), unicode("bee"), byte(1),
                         int32(100), int32(7000)),
    "game_exit": frame(893, byte(0), int64(5000), unicode("1")),
    "balance": frame(431, byte(1), int64(900), int64(3)),
}
write("routing", "signed_in_pushes", routing_input(3, list(SIGNED_IN_PUSHES.values())))
for name, f in SIGNED_IN_PUSHES.items():
    write("routing", "signed_in_" + name, routing_input(3, [f, f]))

# ---- texts -------------------------------------------------------------------

for scene in ("Main", "Loading", "Lobby"):
    path = os.path.join(ROOT, "assets", "scenes", scene + ".json")
    with open(path, encoding="utf-8") as source:
        text = source.read()
    if len(text) < 20000:
        write("layout", scene.lower(), text)
write("layout", "small", json.dumps({"roots": [{"name": "Canvas", "children": [
    {"name": "Ok", "rect": {"size": [200, 60]}, "components": [
        {"type": "Image", "props": {"color": "#2F7D4FFF"}},
        {"type": "Button", "listeners": {"onClick": [{"target": "Canvas", "op": "Close"}]}}],
     "children": [{"name": "Label", "components": [{"type": "Text", "props": {"text": "OK"}}]}]},
    {"name": "Row", "prefab": "LobbySignInPanels"}]}]}))

write("server_address", "plain", "Velkora\nwss://game.example:8443/ws/gameServer\n")
write("server_address", "path_first", "/ws/gameServer wss://game.example")
write("server_address", "bad_host", "wss://evil.example/x?/ws/gameServer")
write("server_address", "document_url", "https://config.example/server-address.txt")

write("country_text", "code", "VN\n")
write("country_text", "blanks", "  zh-Hant\r\n")
write("country_text", "page", "<html><body>rate limited</body></html>")

write("server_links", "https", "https://help.example/lost?token=abc#top")
write("server_links", "http", "http://example.org/get")
write("server_links", "javascript", "javascript:alert(1)")
write("server_links", "sms", "8085\nVK XT demo")
write("server_links", "wss", "wss://[::1]:8443/ws/gameServer")

write("rich_text", "colours", "Bạn có <color=#ffcc00>1.000</color> Gold")
write("rich_text", "nested", "<b><i><u>x</u></i></b> <size=30>y</size>")
write("rich_text", "link", "<link=\"mail:7\"><color=yellow>Xem</color></link> &lt;b&gt;")
write("rich_text", "unclosed", "<color=red>đỏ <b>đậm")

write("link_text", "mail", "Xem thể lệ tại https://velkora.example/su-kien. Chi tiết: www.velkora.example/")
write("link_text", "glued", "xhttps://a.vn (http://b.vn/x) https://a.vn/<i>&amp;")
write("link_text", "blanks", "a\n\thttps://a.vn\r\nwww.")

write("strip_tags", "tags", "Bạn có <color=#ffcc00>1.000</color> Gold")
write("strip_tags", "lines", "<a\nb> <c>d</c>")
write("strip_tags", "opens", "<<<<<<<<<<<<<<<<a")

# ---- the peer's scenarios as fuzzed steps (tests/fuzz/FuzzSteps.h) ----------

COMMAND_IDS = {name: int(number) for number, name in re.findall(
    r'\{(\d+), "([^"]+)"\}', open(os.path.join(ROOT, "core", "CommandTable.cpp"),
                                  encoding="utf-8").read())}
SCENARIOS = os.path.join(ROOT, "tools", "peer", "scenarios")


def expand(text):
    return text.replace("${HOST}", "127.0.0.1").replace("${PORT}", "8443")


def field(f):
    (kind, value), = f.items()
    if kind == "Byte":
        return byte(value)
    if kind == "Int16":
        return int16(value)
    if kind == "Int32":
        return int32(value)
    if kind == "Int64":
        return int64(value)
    if kind == "String":
        # The packet writer folds what is not ASCII; a seed only needs the shape.
        return ascii(expand(value).encode("ascii", "replace").decode("ascii"))
    if kind == "LongString":
        data = expand(value).encode("ascii", "replace")
        return struct.pack(">I", len(data)) + data
    if kind == "Unicode":
        return unicode(expand(value))
    if kind == "ByteList":
        return struct.pack(">H", len(value)) + b"".join(byte(v) for v in value)
    if kind == "StringList":
        return int16(len(value)) + b"".join(unicode(expand(t)) for t in value)
    raise ValueError("unknown field kind " + kind)


def step_frame(data):
    return byte(0) + struct.pack(">H", len(data)) + data


def step_wait(seconds):
    frames = max(1, int(round(seconds * 60)))
    out = b""
    while frames > 0:
        out += byte(1) + byte(min(frames, 256) - 1)
        frames -= 256
    return out


def step_tap(index):
    return byte(2) + byte(index)


def step_drag(index, dx, dy):
    return byte(3) + byte(index) + byte(dx) + byte(dy)


def step_type(index, text, submit=False):
    data = text.encode("utf-8")[:255]
    return byte(9 if submit else 4) + byte(index) + byte(len(data)) + data


def reply_frame(rule):
    reply = rule["reply"]
    command = COMMAND_IDS[rule["command"]]
    if "error" in reply:
        return frame(command, byte(1), unicode(reply["error"]))
    return frame(command, byte(reply.get("status", 0)),
                 *[field(f) for f in reply.get("fields", [])])


def actions(sequence):
    out = b""
    for action in sequence:
        if "push" in action:
            out += step_frame(frame(COMMAND_IDS[action["push"]],
                                    *[field(f) for f in action.get("fields", [])]))
        elif "wait" in action:
            out += step_wait(action["wait"])
        elif "raw" in action:
            out += step_frame(bytes(b & 0xFF for b in action["raw"]))
    return out


def rule_steps(rule):
    out = step_frame(reply_frame(rule)) if "reply" in rule else b""
    return out + actions(rule.get("then", []))


def scenario_rules(name, with_includes=True):
    path = os.path.join(SCENARIOS, name)
    scenario = json.load(open(path, encoding="utf-8"))
    rules = list(scenario.get("rules", []))
    if with_includes:
        for include in scenario.get("include", []):
            rules += scenario_rules(include)
    return rules


# The screens: byte 0 picks the lobby button (ScreensFuzz.cpp's order), then
# the scenario's answers to what that screen asks, and taps inside it.
SCREENS = {
    "lobby_panels": [
        ("mailbox", 0, ("PM.", "FRIEND.LIST", "UTIL.TOP_GAME_PLAYER")),
        ("leaderboard", 1, ("UTIL.TOP_GAME_PLAYER", "HONOUR")),
        ("events", 2, ("EVENT.",)),
        ("profile", 3, ("PLAYER_PROFILE", "MATCH.HISTORY", "CHANGE_PASSWORD",
                        "CASH_OUT.GET_PLAYER_VIP_POINT", "ACTIVE_BUTTON.SHOW")),
        ("settings", 4, ("FEEDBACK",)),
        ("world_chat", 5, ("CHAT.", "BROADCAST", "PM.SUBS")),
        ("side_events", 6, ("EVENT.",)),
        ("jackpot_board", 7, ("MINIGAME.GET_POT_ALL",)),
        ("table_list", 8, ("LIST_BET_AMT", "LIST_ZONE_TABLE", "ENTER_", "GET_CURRENT_PATH",
                           "CREATE_RULE", "CHAT.", "GET_TABLE_DATA")),
        ("table_list_phom", 9, ("LIST_BET_AMT", "LIST_ZONE_TABLE", "ENTER_", "CREATE_RULE")),
    ],
    "cashier": [
        ("top_up", 0, ("PAYMENT.", "GET_SMS_RECHARGE_DATA", "GET_SC_RECHARGE_DATA",
                       "RECHARGE_BY_")),
        ("gift_code", 1, ("PAYMENT.LIST_EX", "RECHARGE_BY_GIFT_CODE")),
        ("free_chip", 2, ("SOCIAL.", "BONUS_BUTTON.SHOW")),
        ("cash_out", 3, ("CASH_OUT.",)),
        ("money_transfer", 4, ("FRIEND.LIST", "TRANSFER")),
        ("verify", 5, ("PAYMENT.", "GET_SMS_RECHARGE_DATA")),
    ],
    "sign_in": [
        ("login", 0, ("LOGIN_EX", "PLAYER_PROFILE")),
        ("register", 1, ("REGISTER_ACCOUNT_EX",)),
        ("play_now", 2, ("LOGIN_NOW",)),
        ("gated_mail", 3, ("LOGIN_EX", "LOST_PWD.URL")),
    ],
}
FORM_TEXTS = ["demo", "demo1234", "Mình vào ngay!", "0900000000", "lan"]


def screen_seed(button, prefixes, rules):
    data = byte(button) + step_wait(0.5)
    answers = [r for r in rules if r["command"].startswith(prefixes) and "reply" in r]
    for index, rule in enumerate(answers):
        data += rule_steps(rule) + step_wait(0.2) + step_tap(index)
    for index, text in enumerate(FORM_TEXTS):
        data += step_type(index, text, submit=index % 2 == 1) + step_wait(0.1)
    return data


DEMO_RULES = scenario_rules("demo.json")
for family, screens in SCREENS.items():
    clear("screens_" + family)
    for name, button, prefixes in screens:
        write("screens_" + family, name, screen_seed(button, prefixes, DEMO_RULES))
        # The same screen with nothing answered: only the player's taps.
        write("screens_" + family, name + "_taps",
              byte(button) + b"".join(step_tap(i) + step_wait(0.3) for i in range(12)))

# The tables: each target's seeds are its scenario's table rules, from the
# snapshot on, each reply followed by what the scenario pushes after it.
# A new table adds a line here and one in CMakeLists.txt.
TABLES = {"tienlen": "tienlen.json", "manboard": "manboard.json", "phom": "phom.json",
          "chan": "chan.json"}
for target, scenario in TABLES.items():
    clear("table_" + target)
    rules = scenario_rules(scenario, with_includes=False)
    first = next(i for i, r in enumerate(rules) if r["command"] == "GET_TABLE_DATA_EX")
    table_rules = rules[first:]
    snapshot = rule_steps(table_rules[0])
    write("table_" + target, "snapshot", snapshot)
    match = b"".join(rule_steps(r) + step_wait(0.5) for r in table_rules)
    write("table_" + target, "match", match)
    taps = b"".join(step_tap(i) + step_wait(0.4) for i in range(16))
    drags = b"".join(step_drag(i, 30, 0) + step_drag(i, -30, 10) for i in range(4))
    write("table_" + target, "snapshot_taps", snapshot + taps + drags)
    for index, rule in enumerate(table_rules[1:], 1):
        write("table_" + target, "%02d_%s" % (index, rule["command"].lower()),
              snapshot + step_tap(index) + rule_steps(rule))

# ---- local files and downloads ----------------------------------------------

clear("local_files")
write("local_files", "settings", byte(0), json.dumps({
    "serverAddressUrl": "https://config.example/server-address.txt",
    "versionBaseUrl": "https://config.example/v", "bundleCdnUrl": "https://cdn.example/b/",
    "buildTag": "z730android-2.0.2", "verificationShortCode": "8085", "caFile": "certs/ca.pem",
    "connectTimeoutSeconds": 15}))
write("local_files", "settings_unknown", byte(0), '{"what": 1, "buildTag": ""}')
for script in sorted(glob.glob(os.path.join(ROOT, "demos", "*.script")))[:4]:
    with open(script, encoding="utf-8") as source:
        write("local_files", "script_" + os.path.basename(script)[:-7], byte(1), source.read())
write("local_files", "prefs", byte(2), json.dumps({"user": "demo", "mute": 1, "volume": 0.5,
                                                     "VersionFish": 3}))
write("local_files", "prefs_broken", byte(2), '{"user": "de')
RECEIPT = json.dumps({"Store": "GooglePlay", "TransactionID": "t-1", "Payload": json.dumps({
    "json": json.dumps({"packageName": "vk.example", "productId": "gold_1",
                        "purchaseToken": "tok"})})})
write("local_files", "kept_receipts", byte(3), json.dumps(
    [{"transaction": "t-1", "receipt": RECEIPT}]))
write("local_files", "receipt", byte(4), RECEIPT)
write("local_files", "secrets_file", byte(5), "\x00" * 24 + "sealed")
write("local_files", "secret_values", byte(6), "passdemo1234")
write("local_files", "secret_sealed", byte(6), "sb1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
write("local_files", "remembered_clear", byte(7), "demodemo1234")
write("local_files", "remembered_sealed", byte(7), "demosb1:QUJD")

clear("downloads")
write("downloads", "version_file", byte(0), "data-release-android-chest.dlc|1|120000,"
      "data-release-android-fish.dlc|2|150000|" + "ab" * 32 + ",data-release-android-bird.dlc|1|9")
write("downloads", "version_broken", byte(0), "data-release-android-fish.dlc|x|-1")
for code in ("chest", "fish", "bird"):
    bundle = json.dumps({"bundle": code, "layout": {"roots": [{"name": "Game", "children": [
        {"name": "Back", "rect": {"size": [120, 60]}, "components": [{"type": "Image"},
                                                                     {"type": "Button"}]}]}]}})
    write("downloads", "bundle_" + code, byte(1), byte(["chest", "fish", "bird"].index(code)),
          bundle)
write("downloads", "bundle_prefab_up", byte(1), byte(1), json.dumps(
    {"bundle": "fish", "layout": {"roots": [{"prefab": "../scenes/Lobby"}]}}))
write("downloads", "redirect_path", byte(2), "https://cdn.example/a/version.txt\n/b/v.txt?x=1")
write("downloads", "redirect_relative", byte(2), "https://cdn.example/a/version.txt\nv2.txt")
write("downloads", "redirect_other", byte(2), "https://cdn.example/a\n//mirror.example/v.txt")
write("downloads", "redirect_absolute", byte(2), "https://[::1]:8443/a\nhttp://plain.example/")

# ---- inputs the fuzzers found -----------------------------------------------
# Each led to a fault that is mended, with its test in the suite of its folder;
# they stay here so every run starts from them.

# A redirect to a path holding "://" was taken for an absolute address.
write("downloads", "found_redirect_path_with_scheme", byte(2), "https://[::3]:844\n/<ahttp://mple/")
