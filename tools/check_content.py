#!/usr/bin/env python3
"""Checks the game's configuration asset and the sprite manifest, then plays the
story through with a simple simulated player to show how long each chapter takes.

Usage: tools/check_content.py [--settings PATH] [--sprites PATH] [--pictures PATH] [--tap-rate N]
                              [--quiet]

Exit status 0 when every check passes, 1 otherwise. Standard library only.
The ids the story waits for are listed in SPECIAL_IDS below and in docs/content.md;
keep the three in step when you rename an item.
"""

import argparse
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SETTINGS = os.path.join(ROOT, "assets", "settings", "GameSettings.json")
DEFAULT_SPRITES = os.path.join(ROOT, "assets", "sprites", "content.json")
# The printer's pictures: composed scenes written by tools/make_printer_pictures.py.
DEFAULT_PICTURES = os.path.join(ROOT, "assets", "sprites", "printer.json")
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"

# ---------------------------------------------------------------- format

TABLES = ["plotData", "expdata", "sceneData", "makeMoneyData", "onlineRewardDatas",
          "clothData", "carData", "houseData", "secData", "challengeData", "printData", "pigData"]
SINGLE_ROW_TABLES = {"expdata": "ExpData", "makeMoneyData": "MakeMoneyData", "pigData": "PigData"}
LIST_TABLES = {"plotData": "PlotData", "sceneData": "SceneData",
               "onlineRewardDatas": "OnlineRewardData", "clothData": "ClothData",
               "carData": "CarData", "houseData": "HouseData", "secData": "SecData",
               "challengeData": "ChallengeData", "printData": "PrintData"}

# Field name -> kind, in declaration order. Kinds: int, float (any number), text,
# bool, an enumeration name, a row type name, or "list:<kind>".
ROWS = {
    "ExpData": [("LevelExpBase", "float"), ("LevelExpAdd", "float"),
                ("ClickAddExpBase", "float"), ("ClickAddExpAdd", "float"),
                ("ClickCostBase", "float"), ("ClickCostAdd", "float"),
                ("ExpUpgradeBase", "float"), ("ExpUpgradeAdd", "float")],
    "MakeMoneyData": [("ClickMoneyBase", "int"), ("ClickMoneyAdd", "int"),
                      ("LevelCostBase", "int"), ("LevelCostAdd", "int")],
    "CarData": [("id", "text"), ("name", "text"), ("price", "float"),
                ("unlocklevel", "int"), ("addIncome", "float")],
    "HouseData": [("id", "text"), ("name", "text"), ("priceBase", "float"),
                  ("priceAdd", "float"), ("incomeBase", "float"), ("incomeAdd", "float"),
                  ("unlocklevel", "int")],
    "SecData": [("id", "text"), ("name", "text"), ("priceBase", "float"),
                ("priceAdd", "float"), ("incomeBase", "float"), ("incomeAdd", "float"),
                ("secType", "UnlockType"), ("unlocklevel", "int"),
                ("addClickIncome", "float")],
    "SceneData": [("id", "text"), ("name", "text"), ("price", "float"),
                  ("type", "SceneType"), ("addIncome", "float")],
    "ClothData": [("id", "text"), ("name", "text"), ("clothType", "UnlockType"),
                  ("unlockValue", "int")],
    "ChallengeData": [("id", "text"), ("index", "int"), ("name", "text"),
                      ("capacity", "float"), ("clickDelay", "float"),
                      ("endTarget", "float"), ("reward", "float")],
    "PlotData": [("id", "text"), ("index", "int"), ("name", "text"), ("tip", "text"),
                 ("unlockLevel", "int"), ("reward", "float"),
                 ("dialogs", "list:PlotDialogData")],
    "PlotDialogData": [("type", "PlotDialogType"), ("dialog", "list:text")],
    "OnlineRewardData": [("id", "text"), ("RewardData", "RewardData"),
                         ("OnlineTime", "int"), ("desc", "text"), ("isVideo", "bool")],
    "RewardData": [("RewardType", "RewardType"), ("name", "text"), ("id", "text"),
                   ("count", "int")],
    "PigData": [("pigFullClick", "int"), ("pigReward", "float"), ("pigVideoReward", "float")],
    "PrintData": [("printerID", "text"), ("printerName", "text"),
                  ("printPicCount", "int"), ("printerPicLength", "int"),
                  ("printerTime", "float"), ("printerReward", "int")],
}

ENUMS = {
    "RewardType": ["Money", "ExpLevel", "Car", "House", "SEC", "SECUpgrade", "Pot",
                   "MakeMoneyCount", "TripleMoneyTime", "MakeMoneyLevel", "Printer",
                   "PrinterPic"],
    "UnlockType": ["Video", "Level", "Unlock"],
    "SceneType": ["Window", "Bed", "Cupboard", "Floor"],
    "PlotDialogType": ["girl", "mother", "pancake", "girl2"],
}

INT32_MAX = 2 ** 31 - 1

# ---------------------------------------------------------------- story facts

# The ids that story steps test, named as the code names its constants.
SPECIAL_IDS = {
    "tutorialStaffId": "sec_01",        # hired at chapter 2 step 4, upgraded at chapter 5 step 3
    "chapter5CarId": "car_01",
    "chapter8HouseId": "house_01",
    "chapter11CarId": "car_03",
    "chapter12HouseId": "house_03",
    "chapter14ItemId": "sec_05",
    "chapter15ItemId": "car_04",
    "chapter16ItemId": "printer_03",
    "chapter19ItemId": "house_06",
    "defaultOutfitId": "cloth_01",
}
GATE_SETS = {
    7: ["scene_window_02", "scene_bed_02", "scene_cupboard_02", "scene_floor_02"],
    10: ["scene_window_04", "scene_bed_04", "scene_cupboard_04", "scene_floor_04"],
    17: ["scene_window_06", "scene_bed_06", "scene_cupboard_06", "scene_floor_06"],
}
DEFAULT_SCENE_IDS = {"Window": "scene_window_01", "Bed": "scene_bed_01",
                     "Cupboard": "scene_cupboard_01", "Floor": "scene_floor_01"}
# The chapter list starts a minigame by the chapter's name.
MINIGAME_CHAPTERS = {3: "离家闯荡", 6: "火眼金睛", 9: "冬日约会", 13: "厨房里的意外"}

CHAPTER_COUNT = 21
# Dialog indices each chapter's story steps play (main screen, money-making screen,
# leave-home minigame).
DIALOGS_PLAYED = {0: [0], 2: [0, 1, 2, 3, 4], 3: [0, 1, 2, 3], 4: [0], 5: [0, 1],
                  7: [0], 8: [0], 9: [0], 10: [0], 11: [0], 12: [0], 13: [0], 14: [0]}
# Before chapter 5 step 5 no experience tap is allowed, so the player level stays 1.
LEVEL_ONE_CHAPTERS = range(0, 6)
CHAPTER2_MONEY_GATE = 10000.0
CHAPTER5_CAR_HINT_MONEY = 3000.0
CHAPTER18_TAP_LEVEL = 500
ONLINE_MONEY_LEVELS = 20   # a MakeMoneyLevel online reward always adds 20 levels
NOMINAL_TAP_RATE = 3.0
# How long a player spends on what the story shows: reading a dialog line (at five characters
# a second from the moment it starts, then a tap), a chapter's name and task when it begins, a
# tap on the button the story points at, sweeping one pile of rubbish with the broom.
READING_CHARACTERS_PER_SECOND = 5
# The game's first screen and its dialog window fade in before the first line is typed.
OPENING_SECONDS = 2
REACTION_SECONDS = 0.6
TIP_SECONDS = 3
POINTED_TAP_SECONDS = 2
BROOM_PILE_SECONDS = 2
BROOM_PILES = 5
# A purchase in a shop or the room: the walk in, a look at the rows, the tap, the reward window
# and the walk out; a stall level is one tap on the stall.
SHOP_VISIT_SECONDS = 4
LEVEL_TAP_SECONDS = 0.3
# A chapter's reward: its window read and collected, then the reward shown.
REWARD_SECONDS = 3
# A finished picture: its reward window read and collected, then the next picture.
PICTURE_REWARD_SECONDS = 4
# How long the chapters' games take a player who plays them straight through: placing mother,
# daughter and five things (leave-home), spotting twelve details a few seconds each (find the
# anomaly), four questions and the gloves (dress-up), the treatment's tools in order.
MINIGAME_SECONDS = {3: 95, 6: 100, 9: 40, 13: 70}
# Chapters whose last step is played on the main screen (the rest end on the stall): the next
# chapter begins where the online rewards are claimed.
ENDS_AT_HOME = {0, 1, 2, 3, 6, 7, 9, 10, 13, 17}
# A race besides its own time: the list opened, the rule read, the result and its reward.
RACE_VISIT_SECONDS = 12
# The pacing goals at the nominal rate: the first purchase within a minute, never five minutes
# without something new bought or a story beat, and each house or staff member the story asks
# for paying back its price within ten minutes of the income the player has when asked.
FIRST_PURCHASE_SECONDS = 60
LONGEST_QUIET_SECONDS = 300
STORY_ITEM_PAYBACK_SECONDS = 600

SPRITE_CATEGORIES = ["car", "house", "sec", "cloth", "scene", "printer",
                     "plot", "challenge", "online", "reward"]


class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")


# ---------------------------------------------------------------- structure

def check_value(report, where, kind, value):
    if kind.startswith("list:"):
        if not isinstance(value, list):
            report.error(where, "must be a list")
            return
        for i, item in enumerate(value):
            check_value(report, f"{where}[{i}]", kind[5:], item)
    elif kind == "int":
        if isinstance(value, bool) or not isinstance(value, int):
            report.error(where, f"must be an integer, got {value!r}")
        elif not -INT32_MAX - 1 <= value <= INT32_MAX:
            report.error(where, "does not fit a 32-bit int")
    elif kind == "float":
        # Written with a decimal point, so that a loader sees one number type per field.
        if not isinstance(value, float):
            report.error(where, f"must be a number with a decimal point, got {value!r}")
    elif kind == "text":
        if not isinstance(value, str):
            report.error(where, f"must be a text, got {value!r}")
    elif kind == "bool":
        if not isinstance(value, bool):
            report.error(where, f"must be true or false, got {value!r}")
    elif kind in ENUMS:
        if value not in ENUMS[kind]:
            report.error(where, f"must be one of {ENUMS[kind]}, got {value!r}")
    elif kind in ROWS:
        check_row(report, where, kind, value)
    else:
        raise ValueError(kind)


def check_row(report, where, row_type, row):
    if not isinstance(row, dict):
        report.error(where, f"must be a {row_type} object")
        return
    fields = ROWS[row_type]
    names = [name for name, _ in fields]
    if list(row.keys()) != names:
        report.error(where, f"fields must be exactly {names} in this order, got {list(row.keys())}")
    for name, kind in fields:
        if name in row:
            check_value(report, f"{where}.{name}", kind, row[name])


def check_structure(report, cfg):
    if not isinstance(cfg, dict):
        report.error("GameSettings", "must be an object")
        return False
    if list(cfg.keys()) != TABLES:
        report.error("GameSettings", f"keys must be exactly {TABLES} in this order")
    for table, row_type in SINGLE_ROW_TABLES.items():
        if table in cfg:
            check_row(report, table, row_type, cfg[table])
    for table, row_type in LIST_TABLES.items():
        if table not in cfg:
            continue
        if not isinstance(cfg[table], list):
            report.error(table, "must be a list")
            continue
        for i, row in enumerate(cfg[table]):
            check_row(report, f"{table}[{i}]", row_type, row)
    return not report.errors


# ---------------------------------------------------------------- constraints

def table_ids(cfg):
    """(table, row index, id) of every row that owns an id."""
    out = []
    for table in ["plotData", "sceneData", "onlineRewardDatas", "clothData", "carData",
                  "houseData", "secData", "challengeData"]:
        for i, row in enumerate(cfg[table]):
            out.append((table, i, row["id"]))
    for i, row in enumerate(cfg["printData"]):
        out.append(("printData", i, row["printerID"]))
    return out


def check_ids(report, cfg):
    seen = {}
    for table, i, ident in table_ids(cfg):
        where = f"{table}[{i}].id"
        if not ident:
            report.error(where, "is empty")
            continue
        if not all(c.isascii() and (c.isalnum() or c == "_") for c in ident):
            report.error(where, f"{ident!r} must be ASCII letters, digits and '_'")
        if ident in seen:
            report.error(where, f"{ident!r} is also the id of {seen[ident]}")
        seen[ident] = f"{table}[{i}]"
    # Save keys are ids followed by fixed suffixes; an id that starts with another id
    # could meet such a key.
    ids = sorted(seen)
    for a in ids:
        for b in ids:
            if a != b and b.startswith(a):
                report.error(seen[b], f"id {b!r} starts with the id {a!r} of {seen[a]}")
    # Fixed save keys of the code must not look like ids: every id carries a prefix.
    prefixes = {"plotData": "plot_", "sceneData": "scene_", "onlineRewardDatas": "online_",
                "clothData": "cloth_", "carData": "car_", "houseData": "house_",
                "secData": "sec_", "challengeData": "challenge_", "printData": "printer_"}
    for table, i, ident in table_ids(cfg):
        if not ident.startswith(prefixes[table]):
            report.error(f"{table}[{i}].id", f"{ident!r} should start with {prefixes[table]!r}")
    return seen


def check_curves(report, cfg):
    e = cfg["expdata"]
    if not e["LevelExpBase"] > 0:
        report.error("expdata.LevelExpBase", "must be above 0")
    if not e["LevelExpAdd"] >= 0:
        report.error("expdata.LevelExpAdd", "must not be negative")
    for name in ["ClickAddExpBase", "ClickCostBase", "ExpUpgradeBase"]:
        if not e[name] > 0:
            report.error(f"expdata.{name}", "must be above 0")
    for name in ["ClickAddExpAdd", "ClickCostAdd", "ExpUpgradeAdd"]:
        if not e[name] >= 0:
            report.error(f"expdata.{name}", "must not be negative")
    m = cfg["makeMoneyData"]
    if not m["ClickMoneyBase"] > 0:
        report.error("makeMoneyData.ClickMoneyBase", "must be above 0")
    for name in ["ClickMoneyAdd", "LevelCostBase", "LevelCostAdd"]:
        if not m[name] >= 0:
            report.error(f"makeMoneyData.{name}", "must not be negative")
    # Integer terms of the formulas must stay in range for every level the game reaches.
    top = 3000
    if m["ClickMoneyBase"] + (top - 1) * m["ClickMoneyAdd"] > INT32_MAX:
        report.error("makeMoneyData.ClickMoneyAdd", f"base tap money overflows at level {top}")
    if m["LevelCostBase"] + top * m["LevelCostAdd"] > INT32_MAX:
        report.error("makeMoneyData.LevelCostAdd", f"level-up price term overflows at level {top}")


def check_plot(report, cfg):
    plots = cfg["plotData"]
    if len(plots) < CHAPTER_COUNT:
        report.error("plotData", f"needs the chapters 0 to {CHAPTER_COUNT - 1}, has {len(plots)}")
    for i, row in enumerate(plots):
        where = f"plotData[{i}]"
        if row["index"] != i:
            report.error(f"{where}.index", f"must be {i} (its place in the list)")
        if not row["name"] or not row["tip"]:
            report.error(where, "needs a name and a tip")
        if row["unlockLevel"] < 1:
            report.error(f"{where}.unlockLevel", "must be at least 1")
        if row["reward"] <= 0:
            report.error(f"{where}.reward", "must be above 0")
        if not row["dialogs"]:
            report.error(f"{where}.dialogs", "needs at least one dialog")
        for k, d in enumerate(row["dialogs"]):
            if not d["dialog"] or not all(line.strip() for line in d["dialog"]):
                report.error(f"{where}.dialogs[{k}]", "needs lines, none of them empty")
        needed = DIALOGS_PLAYED.get(i, [])
        if needed and len(row["dialogs"]) <= max(needed):
            report.error(f"{where}.dialogs", f"the story plays dialogs {needed}, only "
                         f"{len(row['dialogs'])} present")
    for i in LEVEL_ONE_CHAPTERS:
        if i < len(plots) and plots[i]["unlockLevel"] > 1:
            report.error(f"plotData[{i}].unlockLevel", "must be 1: no experience can be earned yet")
    for i in range(1, min(len(plots), CHAPTER_COUNT)):
        if plots[i]["unlockLevel"] < plots[i - 1]["unlockLevel"]:
            report.error(f"plotData[{i}].unlockLevel", "must not be below the previous chapter's")
    names = [row["name"] for row in plots]
    for i, name in MINIGAME_CHAPTERS.items():
        if i < len(plots) and plots[i]["name"] != name:
            report.error(f"plotData[{i}].name", f"must be {name!r}: the chapter list starts its "
                         "minigame by this name")
    for name in MINIGAME_CHAPTERS.values():
        if names.count(name) > 1:
            report.error("plotData", f"the minigame chapter name {name!r} is used twice")


def check_items(report, cfg, ids):
    by_table = {}
    for table, i, ident in table_ids(cfg):
        by_table.setdefault(table, {})[ident] = i
    want = {"tutorialStaffId": "secData", "chapter5CarId": "carData",
            "chapter8HouseId": "houseData", "chapter11CarId": "carData",
            "chapter12HouseId": "houseData", "defaultOutfitId": "clothData"}
    for role, table in want.items():
        if SPECIAL_IDS[role] not in by_table.get(table, {}):
            report.error(role, f"{SPECIAL_IDS[role]!r} is not an id of {table}")
    # Items of chapters 14, 15, 16 and 19 must be something a window sets an owned flag for.
    flag_tables = {"carData", "houseData", "secData", "sceneData", "printData"}
    for role in ["chapter14ItemId", "chapter15ItemId", "chapter16ItemId", "chapter19ItemId"]:
        table = ids.get(SPECIAL_IDS[role], "").split("[")[0]
        if table not in flag_tables:
            report.error(role, f"{SPECIAL_IDS[role]!r} must be an owned car, house, staff, room "
                         "item or printer")
    staff = cfg["secData"][by_table["secData"][SPECIAL_IDS["tutorialStaffId"]]] \
        if SPECIAL_IDS["tutorialStaffId"] in by_table["secData"] else None
    if staff and staff["secType"] == "Video":
        report.error("tutorialStaffId", "must be hired for money (the tutorial presses its hire button)")
    if staff and staff["unlocklevel"] > 2:
        report.error("tutorialStaffId", "must be unlocked at tap-money level 2")
    car5 = find(cfg["carData"], SPECIAL_IDS["chapter5CarId"])
    if car5 and (car5["unlocklevel"] > 2 or car5["price"] > CHAPTER5_CAR_HINT_MONEY):
        report.error("chapter5CarId", "must be unlocked early and cost at most the 3000 at which "
                     "the car shop is pointed out")
    for ident in [SPECIAL_IDS["chapter19ItemId"]]:
        row = find(cfg["houseData"], ident)
        if row and row["unlocklevel"] > CHAPTER18_TAP_LEVEL + 100:
            report.error("chapter19ItemId", "unlocks too far beyond the chapter 18 level")

    # Room parts: every part has a free first item, and the gate items come later in the chain.
    chains = {t: [r for r in cfg["sceneData"] if r["type"] == t] for t in ENUMS["SceneType"]}
    for part, rows in chains.items():
        if not rows:
            report.error("sceneData", f"part {part} has no item")
            continue
        if rows[0]["id"] != DEFAULT_SCENE_IDS[part]:
            report.error("sceneData", f"the first {part} item must be {DEFAULT_SCENE_IDS[part]!r}")
        if rows[0]["price"] != 0 or rows[0]["addIncome"] != 0:
            report.error(f"sceneData {rows[0]['id']}", "the starting item is free and adds nothing")
        for r in rows[1:]:
            if r["price"] <= 0:
                report.error(f"sceneData {r['id']}", "a bought item needs a price")
        prices = [r["price"] for r in rows]
        if prices != sorted(prices):
            report.error("sceneData", f"the {part} chain should grow in price")
    previous = {part: 0 for part in chains}
    for chapter, gate in sorted(GATE_SETS.items()):
        parts = []
        for ident in gate:
            row = find(cfg["sceneData"], ident)
            if row is None:
                report.error(f"gate of chapter {chapter}", f"{ident!r} is not a room item")
                continue
            parts.append(row["type"])
            pos = [r["id"] for r in chains[row["type"]]].index(ident)
            if pos <= previous[row["type"]]:
                report.error(f"gate of chapter {chapter}", f"{ident!r} must come later in the "
                             f"{row['type']} chain than the item of the previous gate")
            previous[row["type"]] = pos
        if sorted(parts) != sorted(ENUMS["SceneType"]):
            report.error(f"gate of chapter {chapter}", "needs one item of each of the four parts")

    kinds = {r["clothType"] for r in cfg["clothData"]}
    if kinds != set(ENUMS["UnlockType"]):
        report.error("clothData", f"should have outfits of all three kinds, has {sorted(kinds)}")
    outfit = find(cfg["clothData"], SPECIAL_IDS["defaultOutfitId"])
    if outfit and outfit["clothType"] != "Unlock":
        report.error("defaultOutfitId", "the default outfit should be of kind Unlock")

    for table, price_field in [("carData", "price"), ("houseData", "priceBase"),
                               ("secData", "priceBase")]:
        for i, row in enumerate(cfg[table]):
            if row[price_field] <= 0:
                report.error(f"{table}[{i}].{price_field}", "must be above 0")
            if row["unlocklevel"] < 1:
                report.error(f"{table}[{i}].unlocklevel", "must be at least 1")
        levels = [row["unlocklevel"] for row in cfg[table]]
        if levels != sorted(levels):
            report.error(table, "rows should be in order of unlocklevel (the shop marks follow "
                         "the first unowned row)")
    for i, row in enumerate(cfg["houseData"] + cfg["secData"]):
        if row["incomeBase"] <= 0 or row["incomeAdd"] < 0 or row["priceAdd"] < 0:
            report.error(row["id"], "needs a positive income and non-negative growth")

    challenges = cfg["challengeData"]
    if not challenges:
        report.error("challengeData", "needs at least one challenge (chapter 4 races the first)")
    for i, row in enumerate(challenges):
        where = f"challengeData[{i}]"
        if row["index"] != i:
            report.error(f"{where}.index", f"must be {i}")
        if not row["endTarget"] > 0:
            report.error(f"{where}.endTarget", "must be above 0")
        if not row["capacity"] > 0 or not row["clickDelay"] > 0:
            report.error(where, "the rival needs a positive step and delay")
        if not row["reward"] > 0:
            report.error(f"{where}.reward", "must be above 0")

    printers = cfg["printData"]
    if len(printers) < 3:
        report.error("printData", "needs at least three printers")
    for i, row in enumerate(printers):
        where = f"printData[{i}]"
        for name in ["printPicCount", "printerPicLength", "printerTime", "printerReward"]:
            if not row[name] > 0:
                report.error(f"{where}.{name}", "must be above 0")
        if len(row["printerName"]) < 2:
            report.error(f"{where}.printerName", "needs at least two characters (the unlock "
                         "hint drops the last one)")
        elif not row["printerName"].endswith("机"):
            report.error(f"{where}.printerName", "should end in 机 (the unlock hint drops it)")
    pig = cfg["pigData"]
    if not pig["pigFullClick"] > 0:
        report.error("pigData.pigFullClick", "must be above 0")
    if not 0 <= pig["pigReward"] <= pig["pigVideoReward"]:
        report.error("pigData.pigReward", "must be at least 0 and at most pigVideoReward")

    kinds = set()
    for i, row in enumerate(cfg["onlineRewardDatas"]):
        where = f"onlineRewardDatas[{i}]"
        r = row["RewardData"]
        kinds.add(r["RewardType"])
        if r["RewardType"] not in ("MakeMoneyCount", "TripleMoneyTime", "MakeMoneyLevel"):
            report.error(f"{where}.RewardData.RewardType", "an online reward of this kind grants nothing")
        if r["RewardType"] != "MakeMoneyLevel" and r["count"] <= 0:
            report.error(f"{where}.RewardData.count", "must be above 0")
        if row["OnlineTime"] <= 0 or not row["desc"] or not r["name"]:
            report.error(where, "needs a time, a description and a reward name")
    if kinds != {"MakeMoneyCount", "TripleMoneyTime", "MakeMoneyLevel"}:
        report.error("onlineRewardDatas", "should grant every kind an online reward can grant")
    times = [row["OnlineTime"] for row in cfg["onlineRewardDatas"]]
    if times != sorted(times):
        report.error("onlineRewardDatas", "rows should be in order of OnlineTime")

    for table in ["carData", "houseData", "secData", "sceneData", "clothData", "challengeData"]:
        for i, row in enumerate(cfg[table]):
            if not row["name"]:
                report.error(f"{table}[{i}].name", "is empty")


def find(rows, ident, key="id"):
    for row in rows:
        if row.get(key) == ident:
            return row
    return None


# ---------------------------------------------------------------- sprites

def emoji_codepoints(path):
    """Code points mapped by the font's cmap (formats 4 and 12), or None without the font."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    num_tables = struct.unpack(">H", data[4:6])[0]
    cmap = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
        if tag == b"cmap":
            cmap = offset
    if cmap is None:
        return None
    points = set()
    count = struct.unpack(">H", data[cmap + 2: cmap + 4])[0]
    for i in range(count):
        _, _, sub = struct.unpack(">HHI", data[cmap + 4 + 8 * i: cmap + 12 + 8 * i])
        base = cmap + sub
        fmt = struct.unpack(">H", data[base: base + 2])[0]
        if fmt == 12:
            groups = struct.unpack(">I", data[base + 12: base + 16])[0]
            for g in range(groups):
                start, end, _ = struct.unpack(">III", data[base + 16 + 12 * g: base + 28 + 12 * g])
                points.update(range(start, end + 1))
        elif fmt == 4:
            segs = struct.unpack(">H", data[base + 6: base + 8])[0] // 2
            ends = struct.unpack(f">{segs}H", data[base + 14: base + 14 + 2 * segs])
            starts = struct.unpack(f">{segs}H", data[base + 16 + 2 * segs: base + 16 + 4 * segs])
            for s, e in zip(starts, ends):
                if s != 0xFFFF:
                    points.update(range(s, e + 1))
    return points


def expected_sprites(cfg):
    names = []
    for row in cfg["carData"]:
        names.append(f"car/{row['id']}")
    for row in cfg["houseData"]:
        names.append(f"house/{row['id']}")
    for row in cfg["secData"]:
        names.append(f"sec/{row['id']}")
    # Outfits and room items: the picture worn or placed in the room, and the shops' icon.
    for row in cfg["clothData"]:
        names += [f"cloth/{row['id']}", f"cloth/{row['id']}_icon"]
    for row in cfg["sceneData"]:
        names += [f"scene/{row['id']}", f"scene/{row['id']}_icon"]
    for row in cfg["plotData"]:
        names.append(f"plot/{row['id']}")
    for row in cfg["challengeData"]:
        names.append(f"challenge/{row['id']}")
    for row in cfg["onlineRewardDatas"]:
        names.append(f"online/{row['id']}")
    for row in cfg["printData"]:
        names.append(f"printer/{row['printerID']}")
    for kind in ENUMS["RewardType"]:
        names.append(f"reward/{kind}")
    return names


def check_sprites(report, cfg, sprites):
    if not isinstance(sprites, dict):
        report.error("sprites", "must be an object")
        return
    points = emoji_codepoints(EMOJI_FONT)
    for name in expected_sprites(cfg):
        if name not in sprites:
            report.error("sprites", f"{name!r} is missing")
    colours = {}
    for name, entry in sprites.items():
        where = f"sprites[{name!r}]"
        if name.split("/")[0] not in SPRITE_CATEGORIES or name.count("/") != 1:
            report.error(where, "name must be <category>/<id> of a known category")
        # An item as it stands in the room may be a picture composed of shapes and emoji, and so
        # may its icon in the room-upgrade window, where no single emoji shows the item.
        picture = entry.get("picture") if isinstance(entry, dict) else None
        if isinstance(picture, dict) and list(entry.keys()) == ["picture"]:
            if name.split("/")[0] != "scene":
                report.error(where, "only an item in the room may be a composed picture")
            layers = picture.get("layers")
            if not isinstance(layers, list) or not layers:
                report.error(where, "a picture needs its layers")
                continue
            for layer in layers:
                for ch in layer.get("emoji", "") if isinstance(layer, dict) else "":
                    if points is not None and ord(ch) not in (0xFE0F, 0x200D) and ord(ch) not in points:
                        report.error(where, f"U+{ord(ch):04X} is not in Noto Color Emoji")
            continue
        card = entry.get("card") if isinstance(entry, dict) else None
        if not isinstance(card, dict) or list(entry.keys()) != ["card"]:
            report.error(where, 'must be {"card": {...}}')
            continue
        # A frameless picture (an outfit on the girl, an item in the room) is the emoji alone.
        frameless = card.get("shape") == "none"
        extra = set(card) - ({"emoji", "shape"} if frameless else {"emoji", "color", "label"})
        if extra:
            report.error(where, f"unknown card fields {sorted(extra)}")
        emoji = card.get("emoji", "")
        colour = card.get("color", "")
        label = card.get("label", "")
        if not emoji:
            report.error(where, "needs an emoji")
        elif points is not None:
            for ch in emoji:
                if ord(ch) not in (0xFE0F, 0x200D) and ord(ch) not in points:
                    report.error(where, f"U+{ord(ch):04X} is not in Noto Color Emoji")
        if frameless:
            continue
        if not (isinstance(colour, str) and len(colour) == 7 and colour[0] == "#"
                and all(c in "0123456789ABCDEFabcdef" for c in colour[1:])):
            report.error(where, f"color must be #RRGGBB, got {colour!r}")
        if not isinstance(label, str) or len(label) > 6:
            report.error(where, "label must be a short text (at most 6 characters)")
        colours.setdefault(name.split("/")[0], []).append((emoji, colour.upper()))
    # Cards of one kind must tell apart by picture and colour alone, labels aside.
    for category, cards in colours.items():
        if len(set(cards)) != len(cards):
            report.error("sprites", f"two {category} cards have the same emoji and colour")


def check_pictures(report, cfg, pictures):
    """printer.json: every picture of every printer, printerPic/<printerID>_<n> for n from 1 to
    printPicCount, each a composed picture of layers; no two alike; nothing else."""
    where = "printer.json"
    if not isinstance(pictures, dict):
        report.error(where, "must be an object")
        return
    points = emoji_codepoints(EMOJI_FONT)
    expected = [f"printerPic/{row['printerID']}_{n}"
                for row in cfg["printData"] for n in range(1, row["printPicCount"] + 1)]
    for name in expected:
        if name not in pictures:
            report.error(where, f"{name!r} is missing (tools/make_printer_pictures.py writes it)")
    seen = {}
    for name, entry in pictures.items():
        at = f"{where}[{name!r}]"
        if name not in expected:
            report.error(at, "is no picture of any printer (printerPic/<printerID>_<n>, n from 1)")
        picture = entry.get("picture") if isinstance(entry, dict) else None
        if not isinstance(picture, dict) or list(entry.keys()) != ["picture"]:
            report.error(at, 'must be {"picture": {"size": ..., "layers": [...]}}')
            continue
        layers = picture.get("layers")
        if picture.get("size") != [500, 750]:
            report.error(at, "size must be [500, 750], the printer's sheet")
        if not isinstance(layers, list) or len(layers) < 3:
            report.error(at, "needs a scene of at least three layers")
            continue
        for i, layer in enumerate(layers):
            emoji = layer.get("emoji", "") if isinstance(layer, dict) else ""
            if emoji and points is not None:
                for ch in emoji:
                    if ord(ch) not in (0xFE0F,) and ord(ch) not in points:
                        report.error(f"{at}.layers[{i}]", f"U+{ord(ch):04X} is not in Noto Color Emoji")
            if "\u200d" in emoji:
                report.error(f"{at}.layers[{i}]", "joined emoji sequences are not drawn")
        key = json.dumps(layers, sort_keys=True)
        if key in seen:
            report.error(at, f"is the same picture as {seen[key]!r}")
        seen.setdefault(key, name)


# ---------------------------------------------------------------- pacing

def payback(price, gain):
    """Seconds a purchase needs to earn its price back; forever when it earns nothing."""
    return price / gain if gain > 0 else float("inf")


class Player:
    """A steady player: taps at a fixed rate, buys what pays back within minutes and cheap stall
    levels, watches no video and leaves house income to be collected as it comes."""

    def __init__(self, cfg, tap_rate):
        self.cfg = cfg
        self.e = cfg["expdata"]
        self.m = cfg["makeMoneyData"]
        self.rate = tap_rate
        self.t = 0.0
        self.money = 1000.0
        self.exp = 0.0
        self.exp_level = 0
        self.level = 1
        self.car_add = 0.0
        self.sec_click = 0.0
        self.scene_add = 0.0
        self.sec_income = 0.0
        self.house_income = 0.0
        self.owned = set()
        self.staff_level = {}
        self.house_level = {}
        self.chain = {t: 0 for t in ENUMS["SceneType"]}
        self.triple = 0
        self.claimed = set()
        self.challenge_index = 0
        self.race_needs = {}   # challenge index: money per tap a lost race showed it needs
        self.races = []   # (challenge index, chapter, money per tap, player s, rival s)
        self.chapter = 0
        self.last_impulse = 0.0
        # The printer: shown from chapter 3 on; a printer-minded player prints instead of
        # tapping the stall whenever a printed cell brings in more than a stall tap.
        self.prefer_printer = False
        self.printer_open = False
        self.printer_index = 0
        self.printed = [0] * len(cfg["printData"])
        self.progress = 0
        self.pig = 0
        self.cell_debt = 0.0
        self.paused = 0
        self.idle_debt = 0.0
        self.printed_cells = 0
        self.printer_money = 0.0
        self.earned = 0.0
        self.events = []   # (second, what): story beats and first purchases of an item
        self.dimmed = []   # (chapter, step, what, price, least money) of the dimmed purchases
        self.story_paybacks = {}   # house or staff id the story asks for: (second, payback s)

    def event(self, what):
        self.events.append((self.t, what))

    # economy rules
    def player_level(self):
        rest, k = self.exp, 0
        need = self.e["LevelExpBase"]
        while rest >= need:
            rest -= need
            k += 1
            need = self.e["LevelExpBase"] + self.e["LevelExpAdd"] * k
        return k + 1

    def exp_tap_cost(self):
        level = self.player_level()
        cost = self.e["ClickCostBase"] + self.e["ClickCostAdd"] * (level - 1)
        if level >= 11:
            cost += level * 800 - 8000
        return cost

    def exp_upgrade_cost(self):
        n = self.exp_level
        cost = self.e["ExpUpgradeBase"] + self.e["ExpUpgradeAdd"] * n
        if n >= 101:
            cost += n * 1000000 - 100000000
        elif n >= 11:
            cost += n * 100000 - 1000000
        return cost

    def base_tap(self, level=None):
        level = self.level if level is None else level
        return self.m["ClickMoneyBase"] + (level - 1) * self.m["ClickMoneyAdd"]

    def bonus(self):
        return self.car_add + self.sec_click + self.scene_add

    def money_per_tap(self):
        return (self.bonus() + 1) * (3 if self.triple > 0 else 1) * self.base_tap()

    def steady_per_tap(self):
        """The money per tap without the triple-money time of the moment."""
        return (self.bonus() + 1) * self.base_tap()

    def level_cost(self):
        b, a, lv = self.m["LevelCostBase"], self.m["LevelCostAdd"], self.level
        return b + lv * (b + lv * a)

    def passive(self):
        return self.sec_income + self.house_income

    # the printer
    def current_printer(self):
        rows = self.cfg["printData"]
        return rows[self.printer_index] if 0 <= self.printer_index < len(rows) else None

    def picture_value(self):
        """A printed cell's share of its picture's reward (MoneyPerTap x printerReward for
        printerPicLength² cells)."""
        row = self.current_printer()
        if row is None:
            return 0.0
        return self.money_per_tap() * row["printerReward"] / row["printerPicLength"] ** 2

    def printer_value(self):
        """Money a printed cell brings in: its share of the picture's reward and of the piggy
        bank's flat payout."""
        if self.current_printer() is None:
            return 0.0
        pig = self.cfg["pigData"]
        return self.picture_value() + pig["pigReward"] / pig["pigFullClick"]

    def print_cell(self):
        row = self.current_printer()
        if row is None:
            return
        pig = self.cfg["pigData"]
        self.printed_cells += 1
        self.progress += 1
        self.pig += 1
        if self.pig >= pig["pigFullClick"]:
            self.pay(pig["pigReward"], printer=True)
            self.pig = 0
        if self.progress < row["printerPicLength"] ** 2:
            return
        # A finished picture: its reward window, then the next picture or printer.
        self.pay(self.money_per_tap() * row["printerReward"], printer=True)
        self.paused += PICTURE_REWARD_SECONDS
        self.progress = 0
        self.printed[self.printer_index] += 1
        rows = self.cfg["printData"]
        last = self.printer_index == len(rows) - 1
        if self.printed[self.printer_index] >= row["printPicCount"] and not last:
            self.printer_index = next((i for i, r in enumerate(rows)
                                       if self.printed[i] < r["printPicCount"]), -1)
        nxt = self.current_printer()
        if nxt:
            self.owned.add(nxt["printerID"])

    def pay(self, amount, printer=False):
        self.money += amount
        self.earned += amount
        if printer:
            self.printer_money += amount

    # time
    def second(self, activity="money"):
        self.t += 1
        self.pay(self.passive())
        if self.triple > 0:
            self.triple -= 1
        if activity == "exp":   # the online rewards are claimed on the main screen
            self.claim_online()
        if (activity == "money" and self.prefer_printer and self.printer_open
                and self.printer_value() > self.money_per_tap()):
            activity = "print"
        if self.paused >= 1 and activity in ("money", "print"):
            self.paused -= 1
            activity = "idle"
        if activity == "money":
            self.pay(self.money_per_tap() * self.rate)
        elif activity == "print":
            self.cell_debt += self.rate
            while self.cell_debt >= 1:
                self.cell_debt -= 1
                self.print_cell()
        elif activity == "exp":
            for _ in range(int(self.rate)):
                cost = self.exp_tap_cost()
                if self.money < cost:
                    break
                self.money -= cost
                self.exp += self.e["ClickAddExpBase"] + self.e["ClickAddExpAdd"] * self.exp_level

    def wait(self, seconds, activity="idle"):
        for _ in range(int(seconds)):
            self.second(activity)

    def wait_fraction(self, seconds):
        """Idle time in fractions of a second, spent a whole second at a time."""
        self.idle_debt += seconds
        while self.idle_debt >= 1:
            self.idle_debt -= 1
            self.second("idle")

    def claim_online(self):
        for row in self.cfg["onlineRewardDatas"]:
            if row["id"] in self.claimed or row["isVideo"] or self.t <= row["OnlineTime"]:
                continue
            self.claimed.add(row["id"])
            r = row["RewardData"]
            if r["RewardType"] == "MakeMoneyLevel":
                self.level += ONLINE_MONEY_LEVELS
            elif r["RewardType"] == "TripleMoneyTime":
                self.triple = r["count"] if self.triple <= 0 else self.triple + r["count"]
            elif r["RewardType"] == "MakeMoneyCount":
                self.pay(self.money_per_tap() * r["count"])

    # purchases
    def options(self):
        """(seconds to pay back, price, action) of every purchase open now."""
        out = []
        tap_gain = self.rate * (1 + self.bonus())
        cost = self.level_cost()
        out.append((payback(cost, self.m["ClickMoneyAdd"] * tap_gain), cost, ("level",)))
        def locked(row, price, gain):
            # A row locked behind stall levels: the levels and the row together, reached by
            # buying the next level.
            levels = row["unlocklevel"] - self.level
            if gain <= 0 or levels > 60:
                return
            b, a = self.m["LevelCostBase"], self.m["LevelCostAdd"]
            cost = sum(b + lv * (b + lv * a) for lv in range(self.level, row["unlocklevel"])) + price
            gain += levels * self.m["ClickMoneyAdd"] * tap_gain
            out.append((payback(cost, gain), cost, ("level",)))
        for row in self.cfg["secData"]:
            if row["secType"] == "Video":
                continue
            if row["unlocklevel"] > self.level:
                locked(row, row["priceBase"], row["incomeBase"])
                continue
            lv = self.staff_level.get(row["id"])
            if lv is None:
                price, gain = row["priceBase"], row["incomeBase"]
            elif lv < 100:
                price, gain = row["priceBase"] + row["priceAdd"] * lv, row["incomeAdd"]
                if lv + 1 == 20:
                    gain += row["addClickIncome"] * self.base_tap() * self.rate
            else:
                continue
            out.append((payback(price, gain), price, ("staff", row)))
        for row in self.cfg["houseData"]:
            if row["unlocklevel"] > self.level:
                if row["id"] not in self.owned:
                    locked(row, row["priceBase"], row["incomeBase"])
                continue
            lv = self.house_level.get(row["id"])
            if lv is None:
                price, gain = row["priceBase"], row["incomeBase"]
            else:
                price, gain = row["priceBase"] + row["priceAdd"] * lv, row["incomeAdd"]
            out.append((payback(price, gain), price, ("house", row)))
        for row in self.cfg["carData"]:
            if row["id"] in self.owned:
                continue
            gain = row["addIncome"] * self.base_tap() * self.rate
            if row["unlocklevel"] <= self.level:
                out.append((payback(row["price"], gain), row["price"], ("car", row)))
            else:
                locked(row, row["price"], gain)
        for part in ENUMS["SceneType"]:
            row = self.next_scene(part)
            if row:
                gain = row["addIncome"] * self.base_tap() * self.rate
                out.append((payback(row["price"], gain), row["price"], ("scene", row)))
        return out

    def next_scene(self, part):
        rows = [r for r in self.cfg["sceneData"] if r["type"] == part]
        pos = self.chain[part]
        return rows[pos + 1] if pos + 1 < len(rows) else None

    def buy(self, action):
        kind = action[0]
        if kind == "level":
            cost = self.level_cost()
            if not cost < self.money:
                return False
            self.money -= cost
            self.paused += LEVEL_TAP_SECONDS
            self.level += 1
            if self.level == 2:
                self.event("first stall level")
            return True
        row = action[1]
        if kind == "staff":
            lv = self.staff_level.get(row["id"])
            price = row["priceBase"] if lv is None else row["priceBase"] + row["priceAdd"] * lv
            if price > self.money:
                return False
            self.money -= price
            self.paused += SHOP_VISIT_SECONDS
            if lv is None:
                self.owned.add(row["id"])
                self.event("hire " + row["id"])
                self.staff_level[row["id"]] = 1
                self.sec_income += row["incomeBase"]
            else:
                self.staff_level[row["id"]] = lv + 1
                self.event("upgrade " + row["id"])
                self.sec_income += row["incomeAdd"]
                if lv + 1 == 20:
                    self.sec_click += row["addClickIncome"]
            return True
        if kind == "house":
            lv = self.house_level.get(row["id"])
            price = row["priceBase"] if lv is None else row["priceBase"] + row["priceAdd"] * lv
            if price > self.money:
                return False
            self.money -= price
            self.paused += SHOP_VISIT_SECONDS
            if lv is None:
                self.owned.add(row["id"])
                self.event("buy " + row["id"])
                self.house_level[row["id"]] = 1
                self.house_income += row["incomeBase"]
            else:
                self.house_level[row["id"]] = lv + 1
                self.event("upgrade " + row["id"])
                self.house_income += row["incomeAdd"]
            return True
        if kind == "car":
            if row["price"] > self.money:
                return False
            self.money -= row["price"]
            self.paused += SHOP_VISIT_SECONDS
            self.owned.add(row["id"])
            self.event("buy " + row["id"])
            self.car_add += row["addIncome"]
            return True
        if kind == "scene":
            if row["price"] > self.money:
                return False
            self.money -= row["price"]
            self.paused += SHOP_VISIT_SECONDS
            self.owned.add(row["id"])
            self.event("buy " + row["id"])
            self.chain[row["type"]] += 1
            self.scene_add += row["addIncome"]
            return True
        raise ValueError(kind)

    def invest(self, saving_for=0.0, keeping=False):
        """Buys, best payback first, what pays back within a quarter of an hour of play and
        can be saved up for within ten minutes. Returns the price of the best such purchase
        still out of reach (the player keeps the money for it), or 0. Keeping money for an
        amount the task asks to save (keeping), the player buys only what brings that amount
        nearer: what it adds to the income makes up for its price before the amount is
        reached."""
        # A new car is a trophy: one that costs at most two minutes of income is bought even
        # when its bonus alone would take long to pay it back.
        income = self.money_per_tap() * self.rate + self.passive()
        for row in self.cfg["carData"]:
            if (row["unlocklevel"] <= self.level and row["id"] not in self.owned
                    and row["price"] <= 120 * income and saving_for <= self.money - row["price"]):
                self.buy(("car", row))
        limit = 900
        for _ in range(200):
            income = self.money_per_tap() * self.rate + self.passive()
            best = None
            remaining = saving_for - self.money
            for payback, price, action in self.options():
                if keeping and remaining > 0:
                    gain = price / payback if payback > 0 else 0.0
                    if not (remaining + price) / (income + gain) < remaining / income:
                        continue
                elif payback > limit or price > 600 * income:
                    continue
                if best is None or payback < best[0]:
                    best = (payback, price, action)
            if best is None:
                break
            if not self.buy(best[2]):
                return best[1]
        # Players like to watch the stall level climb: a level that costs little next to
        # the money in hand is bought; while saving up, only now and then.
        if saving_for <= self.money:
            while self.level_cost() <= 0.05 * self.money and self.level_cost() < self.money:
                self.buy(("level",))
        elif self.t - self.last_impulse >= 30 and self.level_cost() <= 0.02 * self.money:
            self.buy(("level",))
            self.last_impulse = self.t
        return 0.0

    def wants_race(self, row):
        """Whether the player takes the rival on: once a pancake earns half of what the rival
        adds a step (a first guess), or, once beaten by that rival, what the defeat showed."""
        # Races are judged at the steady money per tap: nobody times them to triple money.
        need = self.race_needs.get(row["index"])
        per_tap = self.steady_per_tap()
        return per_tap >= need if need is not None else per_tap >= row["capacity"] / 2

    def attempt_race(self, row):
        """Races the rival; True when won. A lost race shows how far along the track the player
        was when the rival arrived, and so how much more a pancake must earn."""
        per_tap = self.steady_per_tap()
        player = row["endTarget"] / (per_tap * self.rate)
        rival = rival_seconds(row)
        if player < rival:
            self.races.append((row["index"], self.chapter, per_tap, player, rival))
            self.wait(player + RACE_VISIT_SECONDS)
            self.event("race " + row["id"])
            self.pay(row["reward"])
            self.challenge_index = row["index"] + 1
            return True
        self.wait(rival + RACE_VISIT_SECONDS)
        along = min(1.0, max(0.05, rival / player))
        self.race_needs[row["index"]] = per_tap * 1.2 / along
        return False

    def optional_challenges(self):
        rows = self.cfg["challengeData"]
        while self.challenge_index < len(rows):
            row = rows[self.challenge_index]
            if not self.wants_race(row) or not self.attempt_race(row):
                return


def rival_seconds(row):
    """Seconds the rival needs: a step every clickDelay, at most one a frame (60 a second)."""
    frames_per_step = max(1, math.ceil(row["clickDelay"] * 60 - 1e-6))
    return math.ceil(row["endTarget"] / row["capacity"]) * frames_per_step / 60


def item_row(cfg, ident):
    for table in ["carData", "houseData", "secData", "sceneData"]:
        row = find(cfg[table], ident)
        if row:
            return table, row
    return None, None


def simulate(cfg, tap_rate, report, prefer_printer=False):
    p = Player(cfg, tap_rate)
    p.prefer_printer = prefer_printer
    plots = cfg["plotData"]
    limit = 20 * 3600
    rows = []

    def run_until(done, saving=0.0, activity=lambda: "money", keeping=False):
        while not done():
            if p.t > limit:
                raise TimeoutError
            now = activity()
            if now == "money":   # purchases and races are made on the stall
                if p.challenge_index >= 1:   # the list is pointed out with the first race
                    p.optional_challenges()
                p.invest(saving, keeping)
            p.second(now)

    def raise_level(target):
        # Levels are bought with what is left once the good purchases are made.
        while p.level < target:
            if p.t > limit:
                raise TimeoutError
            pending = p.invest()
            if not pending and p.level_cost() < p.money:
                p.buy(("level",))
                continue
            p.second()

    def grow_for_race(row):
        while not p.wants_race(row):
            if p.t > limit:
                raise TimeoutError
            pending = p.invest()
            if not pending and p.level_cost() < p.money:
                p.buy(("level",))
                continue
            p.second()

    def reach_player_level(chapter):
        need = plots[chapter]["unlockLevel"]

        def activity():
            if p.exp_upgrade_cost() <= 0.2 * p.money and p.exp_level < 60:
                p.money -= p.exp_upgrade_cost()
                p.exp_level += 1
            return "exp" if p.money >= p.exp_tap_cost() else "money"
        run_until(lambda: p.player_level() >= need, activity=activity)

    def own(ident):
        if ident in p.owned:
            return
        table, row = item_row(cfg, ident)
        if table == "sceneData":
            # Room items come in chain order: everything before the gate item is bought first.
            while ident not in p.owned:
                nxt = p.next_scene(row["type"])
                run_until(lambda: nxt["price"] <= p.money, saving=nxt["price"])
                p.claim_online()   # the room is bought on the main screen
                p.buy(("scene", nxt))
            return
        price = row["price"] if table == "carData" else row["priceBase"]
        kind = {"carData": "car", "houseData": "house", "secData": "staff"}[table]
        raise_level(row["unlocklevel"])
        run_until(lambda: price <= p.money, saving=price)
        if table != "carData":
            # Worth buying: the income it adds pays its price back within minutes.
            p.story_paybacks[ident] = (p.t, price / row["incomeBase"])
        p.buy((kind, row))

    def dimmed_purchase(chapter, step, what, price, least=None, strictly=False):
        # A tutorial step that dims everything but one shop or button cannot be saved up for
        # under its dim: the price must be in hand when the step begins, for this player or,
        # given least, for the poorest player the story lets reach the step.
        money = p.money if least is None else min(p.money, least)
        if not prefer_printer and (money < price or (strictly and money == price)):
            report.error(f"plotData[{chapter}]", f"step {step} dims the screen for {what} ({format_amount(price)}) "
                         f"while a player may hold only {format_amount(money)}: it cannot be earned under the dim")
        p.dimmed.append((chapter, step, what, price, money))

    def reward(chapter):
        p.event(f"reward {chapter}")
        p.wait(REWARD_SECONDS)
        p.pay(plots[chapter]["reward"])

    def dialog(chapter, k):
        for line in plots[chapter]["dialogs"][k]["dialog"]:
            p.wait_fraction(len(line) / READING_CHARACTERS_PER_SECOND + REACTION_SECONDS)

    def own_printer(ident):
        # Prints every picture of the printers before it (each pays its reward and fills the
        # piggy bank) until the printer becomes the current one and with it owned.
        run_until(lambda: ident in p.owned, activity=lambda: "print")

    def chapter(i):
        start = p.t
        p.chapter = i
        p.event(f"chapter {i}")
        if i >= 3 and i - 1 in ENDS_AT_HOME:   # the online rewards wait on the main screen
            p.claim_online()
        if i > 0:
            # The chapter's name and task, read as it begins (the opening has none of its own:
            # chapter 1 begins when its dialog ends).
            p.wait(TIP_SECONDS)
        if i == 0:
            p.wait(OPENING_SECONDS)
            dialog(0, 0)
        elif i == 1:
            p.wait(BROOM_PILES * BROOM_PILE_SECONDS)
        elif i == 2:
            dialog(2, 0)
            p.wait(POINTED_TAP_SECONDS)
            dialog(2, 1)
            p.wait(10 / p.rate, "money")
            dialog(2, 2)
            p.wait(POINTED_TAP_SECONDS)
            dimmed_purchase(2, 3, "the stall's second level", p.level_cost(), strictly=True)
            run_until(lambda: p.level_cost() < p.money)
            p.buy(("level",))
            dialog(2, 3)
            p.wait(POINTED_TAP_SECONDS * 2)
            tutorial_staff = find(cfg["secData"], SPECIAL_IDS["tutorialStaffId"])
            dimmed_purchase(2, 4, f"hiring {tutorial_staff['id']}", tutorial_staff["priceBase"])
            own(SPECIAL_IDS["tutorialStaffId"])
            run_until(lambda: p.money >= CHAPTER2_MONEY_GATE, saving=CHAPTER2_MONEY_GATE, keeping=True)
            dialog(2, 4)
            p.money -= CHAPTER2_MONEY_GATE
            reward(2)
            p.printer_open = True   # every button of the main screen shows from chapter 3 on
        elif i == 3:
            p.wait(MINIGAME_SECONDS[3])
            reward(3)
        elif i == 4:
            dialog(4, 0)
            p.wait(POINTED_TAP_SECONDS * 2)
            first = cfg["challengeData"][0]
            # The story sends the player into the race at once; beaten, the player grows the
            # stall until a pancake earns what the defeat showed, and races again.
            while not p.attempt_race(first):
                grow_for_race(first)
            reward(4)
        elif i == 5:
            dialog(5, 0)
            car = find(cfg["carData"], SPECIAL_IDS["chapter5CarId"])
            # The car shop is pointed at (and everything else dimmed) once the money reaches the
            # gate; the car is bought there at once.
            run_until(lambda: p.money >= CHAPTER5_CAR_HINT_MONEY)
            dimmed_purchase(5, 1, f"the car {car['id']}", car["price"], least=CHAPTER5_CAR_HINT_MONEY)
            own(SPECIAL_IDS["chapter5CarId"])
            dialog(5, 1)
            staff = find(cfg["secData"], SPECIAL_IDS["tutorialStaffId"])
            level = p.staff_level[staff["id"]]
            dimmed_purchase(5, 3, f"upgrading {staff['id']}", staff["priceBase"] + staff["priceAdd"] * level)
            # The poorest player here spent the chapter 4 reward on stall levels, kept the staff
            # member at the level hired in chapter 2 and bought the car with no more than the hint's
            # money.
            dimmed_purchase(5, 3, f"upgrading {staff['id']} from level 1", staff["priceBase"] + staff["priceAdd"],
                            least=CHAPTER5_CAR_HINT_MONEY - car["price"])
            run_until(lambda: staff["priceBase"] + staff["priceAdd"] * p.staff_level[staff["id"]]
                      <= p.money)
            p.buy(("staff", staff))
            reward(5)
        elif i in (6, 9, 13):
            reach_player_level(i)
            for k in DIALOGS_PLAYED.get(i, []):
                dialog(i, k)
            p.wait(MINIGAME_SECONDS[i])
            reward(i)
        elif i in GATE_SETS:
            reach_player_level(i)
            dialog(i, 0)
            for ident in GATE_SETS[i]:
                own(ident)
            reward(i)
        elif i in (8, 11, 12, 14):
            reach_player_level(i)
            dialog(i, 0)
            role = {8: "chapter8HouseId", 11: "chapter11CarId", 12: "chapter12HouseId",
                    14: "chapter14ItemId"}[i]
            own(SPECIAL_IDS[role])
            reward(i)
        elif i in (15, 19):
            own(SPECIAL_IDS[f"chapter{i}ItemId"])
            reward(i)
        elif i == 16:
            own_printer(SPECIAL_IDS["chapter16ItemId"])
            reward(i)
        elif i == 18:
            raise_level(CHAPTER18_TAP_LEVEL)
            reward(i)
        if i >= 4:   # the challenge list is pointed out in chapter 4
            p.optional_challenges()
        rows.append((i, p.t - start, p.t, p.level, p.player_level(), p.money_per_tap(),
                     p.passive(), p.money, p.printer_value() if p.printer_open else 0.0,
                     p.picture_value() if p.printer_open else 0.0))

    try:
        for i in range(CHAPTER_COUNT):
            chapter(i)
    except TimeoutError:
        report.error("pacing", f"the story does not end within {limit // 3600} hours of play "
                     f"(stuck in chapter {len(rows)})")
    return rows, p


def check_rhythm(report, cfg, player, nominal, quiet):
    """The first purchase, the quiet stretches (no story beat and nothing new bought) and the
    payback of the houses and staff the story asks for."""
    events = player.events
    first = next((t for t, what in events if not what.startswith("chapter")), None)
    quiet_spans = []
    for (t0, w0), (t1, w1) in zip(events, events[1:]):
        if t1 - t0 > LONGEST_QUIET_SECONDS:
            quiet_spans.append((t0, t1, w0, w1))
    if not quiet:
        print(f"  first purchase after {first:.0f} s; longest stretch with nothing new: "
              f"{max(t1 - t0 for (t0, _), (t1, _) in zip(events, events[1:])) / 60:.1f} min")
        for t0, t1, w0, w1 in quiet_spans:
            print(f"  quiet from {t0 / 60:.1f} to {t1 / 60:.1f} min ({w0} .. {w1})")
        for ident, (t, payback_s) in player.story_paybacks.items():
            print(f"  {ident}: bought at {t / 60:.1f} min, pays back in {payback_s / 60:.1f} min")
    if not nominal:
        return
    if first is None or first > FIRST_PURCHASE_SECONDS:
        report.error("pacing", f"the first purchase comes after {first or 0:.0f} s, over {FIRST_PURCHASE_SECONDS}")
    for t0, t1, w0, w1 in quiet_spans:
        report.error("pacing", f"nothing new from {t0 / 60:.1f} to {t1 / 60:.1f} minutes ({w0} .. {w1})")
    for table in ("houseData", "secData"):
        for k, row in enumerate(cfg[table]):
            if row["priceBase"] / row["incomeBase"] > STORY_ITEM_PAYBACK_SECONDS:
                report.error(f"{table}[{k}]", f"{row['name']} pays its price back in "
                             f"{row['priceBase'] / row['incomeBase'] / 60:.0f} minutes, over "
                             f"{STORY_ITEM_PAYBACK_SECONDS // 60}: not worth buying")
    for ident, (t, payback_s) in player.story_paybacks.items():
        if payback_s > STORY_ITEM_PAYBACK_SECONDS:
            report.error(ident, f"asked for by the story at {t / 60:.0f} min, pays back in "
                         f"{payback_s / 60:.0f} minutes of the income then, over {STORY_ITEM_PAYBACK_SECONDS // 60}")


def format_amount(v):
    for unit, size in [("亿", 1e8), ("万", 1e4)]:
        if abs(v) >= size:
            return f"{v / size:.1f}{unit}"
    return f"{v:.0f}"


# A race is a real contest when the player, at the money per tap with which it is first won,
# needs between these fractions of the rival's time (the simulated player races on a guess and
# may lose, so a win comes below 1).
RACE_CONTEST = (0.5, 1.0)
FIRST_RACE_CONTEST = (0.6, 1.0)


def check_pacing(report, cfg, tap_rate, quiet):
    rows, player = simulate(cfg, tap_rate, report)
    races, raced = player.races, player.challenge_index
    # The same story played by a player who prints whenever a printed cell pays more than a
    # stall tap: the printer is a side income, so this must not be a shortcut.
    printer_rows, printer_player = simulate(cfg, tap_rate, report, prefer_printer=True)
    if not quiet:
        print(f"pacing at {tap_rate} taps/s (no videos):")
        print("  ch  minutes  total   tapLv  plLv  perTap    perSec    money     perCell  printing")
        for row, printing in zip(rows, printer_rows + [None] * len(rows)):
            i, dt, t, lv, plv, mpt, ps, money, cell, _ = row
            other = f"{printing[1] / 60:8.1f}" if printing else "       -"
            print(f"  {i:2d}  {dt / 60:6.1f}  {t / 60:6.1f}  {lv:5d}  {plv:4d}  "
                  f"{format_amount(mpt):>8}  {format_amount(ps):>8}  {format_amount(money):>8}  "
                  f"{format_amount(cell):>8}  {other}")
        if printer_rows:
            share = player.printer_money / max(1.0, player.earned)
            print(f"  perCell: money a printed cell brings in (its share of the picture's reward and "
                  f"of the piggy bank)")
            print(f"  printing: minutes per chapter of a player who prints whenever a cell pays more "
                  f"than a stall tap; the story ends after {printer_rows[-1][2] / 60:.1f} min")
            print(f"  the story prints {player.printed_cells} cells; the printer pays "
                  f"{format_amount(player.printer_money)}, {100 * share:.2f}% of the money earned")
    if not quiet and races:
        print(f"races at {tap_rate} taps/s (the first time each can be won):")
        print("  race  ch  perTap  player s  rival s")
        for index, ch, mpt, seconds, rival in races:
            print(f"  {index + 1:4d}  {ch:2d}  {format_amount(mpt):>6}  {seconds:8.1f}  {rival:7.1f}")
    if not quiet:
        print("dimmed tutorial purchases (price against the money in hand when the step begins):")
        for chapter, step, what, price, money in player.dimmed:
            print(f"  ch {chapter} step {step}: {what}: {format_amount(price)} of {format_amount(money)}")
    # The races are tuned for the nominal player; slower and faster ones only print them.
    nominal = tap_rate == NOMINAL_TAP_RATE
    if len(rows) == CHAPTER_COUNT:
        check_rhythm(report, cfg, player, nominal, quiet)
    for index, ch, mpt, seconds, rival in races if nominal else []:
        low, high = FIRST_RACE_CONTEST if index == 0 else RACE_CONTEST
        if not low <= seconds / rival <= high:
            report.error(f"challengeData[{index}]", f"won in chapter {ch} in {seconds:.0f} s against the rival's "
                         f"{rival:.0f} s: not a real contest at {format_amount(mpt)} a tap")
    if nominal and len(rows) == CHAPTER_COUNT and raced < len(cfg["challengeData"]):
        report.error(f"challengeData[{raced}]", "cannot be won before the story ends")
    if len(rows) == CHAPTER_COUNT:
        total = rows[-1][2] / 3600
        if not 1.5 <= total <= 5.0:
            report.error("pacing", f"the story takes {total:.1f} h; it should take a few hours")
        for i, dt, *_ in rows:
            if dt > 45 * 60:
                report.error("pacing", f"chapter {i} takes {dt / 60:.0f} minutes, over 45")
        if len(printer_rows) == CHAPTER_COUNT and printer_rows[-1][2] < 0.97 * rows[-1][2]:
            report.error("printData", f"printing instead of tapping the stall ends the story after "
                         f"{printer_rows[-1][2] / 60:.0f} instead of {rows[-1][2] / 60:.0f} minutes; "
                         f"printerReward or pigData pay too much")
        # A picture pays as it is printed, so its share of a cell competes with a stall tap at
        # every moment. The piggy bank's flat payout comes only with the pigFullClick-th cell
        # (minutes of printing): its share is counted by the printing player above, whose story
        # must not end sooner, not cell by cell (early on, where a tap earns less than that
        # share, the story leaves almost no time on the stall to print instead).
        for (i, *_, mpt, _, _, _, picture) in rows:
            if picture > mpt:
                report.error("printData", f"in chapter {i} a printed cell's share of its picture pays "
                             f"{picture:.0f}, more than a stall tap ({mpt:.0f})")
    return rows


# ---------------------------------------------------------------- main

def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--settings", default=DEFAULT_SETTINGS)
    parser.add_argument("--sprites", default=DEFAULT_SPRITES)
    parser.add_argument("--pictures", default=DEFAULT_PICTURES)
    parser.add_argument("--tap-rate", type=float, default=3.0)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args(argv)

    report = Report()
    try:
        with open(args.settings, encoding="utf-8") as f:
            cfg = json.load(f)
    except (OSError, ValueError) as err:
        print(f"{args.settings}: cannot read: {err}")
        return 1
    if check_structure(report, cfg):
        ids = check_ids(report, cfg)
        check_curves(report, cfg)
        check_plot(report, cfg)
        check_items(report, cfg, ids)
        try:
            with open(args.sprites, encoding="utf-8") as f:
                check_sprites(report, cfg, json.load(f))
        except (OSError, ValueError) as err:
            report.error(args.sprites, f"cannot read: {err}")
        try:
            with open(args.pictures, encoding="utf-8") as f:
                check_pictures(report, cfg, json.load(f))
        except (OSError, ValueError) as err:
            report.error(args.pictures, f"cannot read: {err}")
        if not report.errors:
            check_pacing(report, cfg, args.tap_rate, args.quiet)
    for line in report.errors:
        print("error:", line)
    if not args.quiet or report.errors:
        print("FAILED" if report.errors else "all content checks passed")
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
