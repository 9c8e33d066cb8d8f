#!/usr/bin/env python3
"""Writes scenarios/zombie.json: the demo's sign-in (demo.json) and the server's
side of the Zombie slot ("timkhobau"): the bet levels 100, 1K and 10K and a pot
push for each; five spins in order: a win on one line, a big win on three
lines, the jackpot (with the pot push that resets the pot), a refused spin
(followed by the game-exit push), a second one-line win; then spins without a
win. The glory board and one history page.

    /usr/bin/python3 tools/peer/make-zombie-scenario.py
"""

from __future__ import annotations

import json
from pathlib import Path

OUT = Path(__file__).resolve().parent / "scenarios" / "zombie.json"
CODE = "timkhobau"


def uni(text):
    return {"Unicode": text}


def pots(p100, p1k, p10k):
    # A leading byte the lobby passes over, then the pot list.
    return {"push": "MINIGAME.POT_CHANGED", "fields": [
        {"Byte": 0}, {"Byte": 2}, uni("hurong"), {"Byte": 1}, {"Int32": 100}, {"Int32": 77000},
        uni(CODE), {"Byte": 3}, {"Int32": 100}, {"Int32": p100}, {"Int32": 1000}, {"Int32": p1k},
        {"Int32": 10000}, {"Int32": p10k}]}


def balance(chip, change):
    return {"push": "BALANCE_CHANGED", "fields": [{"Byte": -1}, {"Int64": chip}, {"Int64": change}]}


def spin(symbols, start, win, lines, big=False, jackpot=False, then=None, times=1):
    assert len(symbols) == 15
    fields = [{"Int32": 15}] + [uni(s) for s in symbols] + [
        {"Int32": start}, {"Int32": win}, {"Int32": len(lines)}] + [uni(line) for line in lines] + [
        {"Byte": 1 if big else 0}, {"Byte": 1 if jackpot else 0}]
    rule = {"command": "KEOHOLO.START", "reply": {"status": 0, "fields": fields}}
    if times:
        rule["times"] = times
    if then:
        rule["then"] = then
    return rule


MINI = ["gem", "coin", "key", "skull", "bomb", "map"]


def main() -> None:
    rules = [
        {"command": "KEOHOLO.GET_INFO", "reply": {"status": 0, "fields": [
            {"Byte": 3}, {"Int32": 100}, {"Int32": 1000}, {"Int32": 10000}]},
         "then": [{"wait": 0.5}, pots(512000, 5230000, 52400000)]},
        spin(["zombie", "skull", "chest", "zombie", "key", "bomb", "zombie", "map", "coin"] + MINI,
             0, 1200, ["1-4-7"], then=[{"wait": 2.5}, balance(1301100, 1100)]),
        spin(["chest", "chest", "chest", "chest", "chest", "chest", "chest", "chest", "chest"] + MINI,
             0, 150000, ["1-4-7", "2-5-8", "3-6-9"], big=True,
             then=[{"wait": 2.5}, balance(1451000, 149900)]),
        spin(["gem"] * 9 + MINI, 0, 512000, ["1-4-7", "2-5-8", "3-6-9", "1-5-9", "3-5-7"], jackpot=True,
             then=[{"wait": 2.5}, pots(100000, 5230000, 52400000), balance(1962900, 511900)]),
        {"command": "KEOHOLO.START", "times": 1, "reply": {"error": "Số dư không đủ để quay."},
         "then": [{"wait": 0.5}, {"push": "GAME.EXIT", "fields": [{"Byte": 0}, {"Int64": 0}, uni(CODE)]}]},
        spin(["key", "skull", "bomb", "map", "key", "zombie", "coin", "map", "key"] + MINI,
             0, 800, ["1-5-9"]),
        spin(["skull", "bomb", "map", "key", "coin", "chest", "zombie", "gem", "bomb"] + MINI, 0, 0, [],
             times=0),
        {"command": "KEOHOLO.GLORY_BOARD", "reply": {"status": 0, "fields": [
            {"Byte": 3}, uni("21:05 29/12|lan_anh|10,000|52,400,000|true"),
            uni("20:41 29/12|minh_99|1,000|250,000|false"), uni("20:12 29/12|<b>khach</b>|100|60,000|false")]}},
        {"command": "MATCH.HISTORY", "match": [uni(CODE)], "reply": {"status": 0, "fields": [
            {"Byte": 2}, {"Int64": 700201}, uni("29/12 21:10"), uni(""), uni("100"), uni("+1,100"),
            uni("1,301,100"), {"Int64": 700200}, uni("29/12 21:09"), uni(""), uni("100"), uni("-100"),
            uni("1,300,000")]}},
    ]
    scenario = {"name": "zombie", "include": ["demo.json"], "rules": rules}
    OUT.write_text(json.dumps(scenario, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {OUT}")


if __name__ == "__main__":
    main()
