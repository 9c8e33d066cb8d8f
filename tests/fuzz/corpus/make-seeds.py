#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets (tests/fuzz/corpus/<target>/).

Run from anywhere; the seeds are small, typical inputs each target starts
from: real frames of the lobby's start-up, sign-in and standing pushes,
pieces of the shipped layouts, documents, links and marked-up texts.
"""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))


def write(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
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
