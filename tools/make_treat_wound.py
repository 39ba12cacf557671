#!/usr/bin/env python3
"""Writes the treat-wound game's look: assets/sprites/treatwound.json (the ward, the girl on the
bed, the close-up of her burned leg, the tool icons), assets/windows/TreatWoundUI.json (the
window: scene, tools and their drop areas, shelf, countdown, video buttons) and
assets/widgets/TreatWoundItem.json (a tool card). The scene is laid out once here, so the
pictures and the nodes laid over them (the skirt over the legs, the bandage over the burn, the
drop areas) stay in register.

Usage: tools/make_treat_wound.py [--check]

With --check nothing is written; the exit status is 1 when a committed file differs from what
this script would write. Standard library only. The labels and lines the game shows live in
assets/texts/treatwound.json.
"""

import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPRITES = os.path.join(ROOT, "assets", "sprites", "treatwound.json")
WINDOW = os.path.join(ROOT, "assets", "windows", "TreatWoundUI.json")
CARD = os.path.join(ROOT, "assets", "widgets", "TreatWoundItem.json")

SKIN = "#F7D2B6"
SKIN_DARK = "#E9B592"

# ---------------------------------------------------------------- tools

# (id, step that takes it, icon emoji, icon colour, drop area). No step takes the ice: it is the
# folk remedy that does not belong on a burn. Step 10 is done with a piece of the scene (the
# meshed skin in the basin), not with a card.
TOOLS = [
    ("scissors", 0, "✂️", "#F6C453", "skirtTarget"),
    ("mask", 1, "😷", "#9ED9C6", "faceTarget"),
    ("drip", 2, "💉", "#9CC7F0", "dripTarget"),
    ("alcohol", 3, "🍶", "#C9D7F2", "woundTarget"),
    ("dermatome", 4, "🪒", "#D7C4F0", "donorTarget"),
    ("gauze", 5, "🧻", "#F3E2A6", "donorTarget"),
    ("mesher", 6, "⚙️", "#C8CED6", "basinTarget"),
    ("saline", 7, "💧", "#A8DCF5", "woundTarget"),
    ("brush", 8, "🪥", "#B9E4B4", "woundTarget"),
    ("iodine", 9, "🧪", "#E8B48C", "woundTarget"),
    ("needle", 11, "🪡", "#F2B8C6", "woundTarget"),
    ("bandage", 12, "🩹", "#F4D0B5", "woundTarget"),
    ("ointment", 13, "🧴", "#F7B7A3", "handTarget"),
    ("ice", -1, "🧊", "#CDEBF7", "woundTarget"),
]
MESHED_SKIN_STEP = 10


# ---------------------------------------------------------------- sprite helpers

def shape(kind, color, color2=None, gradient=None, radius=None, border=None, border_color=None, softness=None):
    s = {"type": kind, "color": color}
    if color2 is not None:
        s["color2"] = color2
    if gradient is not None:
        s["gradient"] = gradient
    if radius is not None:
        s["radius"] = radius
    if border is not None:
        s["border"] = border
        s["borderColor"] = border_color
    if softness is not None:
        s["softness"] = softness
    return s


def layer_shape(rect, s, opacity=None):
    layer = {"rect": rect, "shape": s}
    if opacity is not None:
        layer["opacity"] = opacity
    return layer


def layer_emoji(rect, emoji, flip=False, opacity=None):
    layer = {"rect": rect, "emoji": emoji}
    if flip:
        layer["flip"] = True
    if opacity is not None:
        layer["opacity"] = opacity
    return layer


def picture(size, layers):
    return {"picture": {"size": size, "layers": layers}}


def sprites():
    out = {}
    out["treatwound/bg"] = {"shape": {"type": "plain", "color": "#3C8E9C", "color2": "#1E5A66",
                                      "gradient": "vertical", "size": [64, 64]}}
    out["treatwound/frame"] = {"shape": {"type": "rounded", "color": "#FFFFFF00", "radius": 18, "border": 8,
                                         "borderColor": "#F2FBF8", "size": [400, 400]}}
    out["treatwound/card"] = {"shape": {"type": "rounded", "color": "#FBFDFF", "color2": "#DDE9F4",
                                        "gradient": "vertical", "radius": 16, "border": 3, "borderColor": "#7FA3C4",
                                        "size": [92, 118]}}
    out["treatwound/card_select"] = {"shape": {"type": "rounded", "color": "#FFE36E40", "radius": 18, "border": 5,
                                               "borderColor": "#FFC928", "size": [100, 126]}}
    for tool_id, _, emoji, color, _ in TOOLS:
        out["treatwound/tool_" + tool_id] = {"card": {"emoji": emoji, "color": color, "size": [96, 96]}}

    # The ward.
    out["treatwound/ward_wall"] = {"shape": {"type": "plain", "color": "#E6F5F0", "color2": "#CDE7E0",
                                             "gradient": "vertical", "size": [64, 64]}}
    out["treatwound/ward_floor"] = {"shape": {"type": "plain", "color": "#C3D3DA", "color2": "#A2B7C1",
                                              "gradient": "vertical", "size": [64, 64]}}
    out["treatwound/ward_skirting"] = {"shape": {"type": "plain", "color": "#7FA6B2", "size": [16, 16]}}
    out["treatwound/window"] = picture([170, 140], [
        layer_shape([0, 0, 170, 140], shape("rounded", "#FFFFFF", radius=10)),
        layer_shape([10, 10, 150, 120], shape("rounded", "#8FD0F2", "#D9F1FC", "vertical", radius=6)),
        layer_emoji([22, 22, 56, 40], "☁️"),
        layer_emoji([96, 60, 48, 34], "☁️", opacity=0.8),
        layer_shape([82, 10, 6, 120], shape("plain", "#FFFFFF")),
        layer_shape([10, 67, 150, 6], shape("plain", "#FFFFFF")),
    ])
    out["treatwound/monitor"] = picture([110, 96], [
        layer_shape([0, 0, 110, 80], shape("rounded", "#4A5563", "#2F3843", "vertical", radius=12)),
        layer_shape([8, 8, 94, 64], shape("rounded", "#12352C", radius=6)),
        layer_emoji([36, 16, 40, 40], "💓"),
        layer_shape([48, 80, 14, 16], shape("plain", "#4A5563")),
    ])
    out["treatwound/drip_pole"] = picture([80, 380], [
        layer_shape([36, 6, 8, 374], shape("rounded", "#B9C4CC", "#8E9AA4", "horizontal", radius=4)),
        layer_shape([10, 0, 60, 8], shape("rounded", "#8E9AA4", radius=4)),
        layer_shape([6, 0, 10, 20], shape("rounded", "#8E9AA4", radius=4)),
        layer_shape([64, 0, 10, 20], shape("rounded", "#8E9AA4", radius=4)),
    ])
    out["treatwound/bed"] = picture([660, 230], [
        layer_shape([0, 0, 26, 170], shape("rounded", "#9CB3C3", "#7C94A6", "vertical", radius=10)),
        layer_shape([634, 40, 24, 130], shape("rounded", "#9CB3C3", "#7C94A6", "vertical", radius=10)),
        layer_shape([30, 150, 600, 36], shape("rounded", "#AEBFCB", "#8FA3B2", "vertical", radius=8)),
        layer_shape([30, 100, 600, 58], shape("rounded", "#FFFFFF", "#DCEBF4", "vertical", radius=16)),
        layer_shape([60, 186, 14, 30], shape("plain", "#7C94A6")),
        layer_shape([586, 186, 14, 30], shape("plain", "#7C94A6")),
        layer_shape([52, 206, 30, 24], shape("circle", "#4F5E6A")),
        layer_shape([578, 206, 30, 24], shape("circle", "#4F5E6A")),
    ])
    out["treatwound/pillow"] = {"shape": {"type": "rounded", "color": "#FFFFFF", "color2": "#E4EEF5",
                                          "gradient": "vertical", "radius": 26, "size": [150, 56]}}
    # The girl lying on her back, her head on the pillow: drawn 620 x 200 with its centre at
    # (20, -40) of the ward (so a point (x, y) of the ward is pixel (x + 290, 60 - y)).
    out["treatwound/girl"] = picture([620, 200], [
        layer_shape([140, 95, 196, 70], shape("rounded", "#F9B4C8", "#EE8FAE", "vertical", radius=30)),
        layer_shape([150, 96, 40, 22], shape("rounded", "#FFFFFF", radius=10), opacity=0.7),
        layer_shape([320, 100, 275, 36], shape("rounded", SKIN, SKIN_DARK, "vertical", radius=18)),
        layer_shape([322, 132, 268, 34], shape("rounded", SKIN_DARK, "#DDA582", "vertical", radius=17)),
        layer_shape([583, 94, 32, 44], shape("rounded", "#FFFFFF", "#E3E9EE", "vertical", radius=14)),
        layer_shape([580, 128, 32, 42], shape("rounded", "#FFFFFF", "#E3E9EE", "vertical", radius=14)),
        layer_shape([420, 104, 82, 28], shape("rounded", "#F06B5E", "#F7A08E", "radial", radius=13)),
        layer_shape([432, 108, 12, 12], shape("circle", "#FFF4EC"), opacity=0.85),
        layer_shape([466, 114, 10, 10], shape("circle", "#FFF4EC"), opacity=0.85),
        layer_shape([486, 107, 8, 8], shape("circle", "#FFF4EC"), opacity=0.85),
        layer_shape([160, 108, 150, 26], shape("rounded", SKIN, SKIN_DARK, "vertical", radius=13)),
        layer_shape([298, 104, 36, 34], shape("circle", SKIN, SKIN_DARK, "radial")),
        layer_shape([306, 110, 8, 8], shape("circle", "#EE5A4F")),
        layer_shape([318, 121, 7, 7], shape("circle", "#EE5A4F")),
        layer_emoji([10, 15, 130, 130], "👧"),
    ])
    out["treatwound/skirt"] = picture([300, 84], [
        layer_shape([0, 0, 300, 84], shape("rounded", "#8C7BD8", "#6A58BE", "vertical", radius=30)),
        layer_shape([0, 64, 300, 20], shape("rounded", "#FFFFFF", radius=10), opacity=0.55),
        layer_emoji([30, 14, 30, 30], "🌼"),
        layer_emoji([110, 34, 28, 28], "🌼"),
        layer_emoji([190, 12, 30, 30], "🌼"),
        layer_emoji([250, 36, 26, 26], "🌼"),
    ])
    # What is left of the cut skirt at the top of her thigh, in the close-up.
    out["treatwound/skirt_hem"] = picture([80, 290], [
        layer_shape([0, 0, 80, 290], shape("rounded", "#8C7BD8", "#6A58BE", "horizontal", radius=18)),
        *[layer_shape([66, 8 + i * 28, 20, 20], shape("circle", "#D8ECF7")) for i in range(10)],
        layer_emoji([14, 60, 34, 34], "🌼"),
        layer_emoji([20, 190, 30, 30], "🌼"),
    ])
    out["treatwound/mask"] = picture([70, 56], [
        layer_shape([0, 24, 70, 6], shape("plain", "#5FA58F"), opacity=0.8),
        layer_shape([10, 4, 50, 46], shape("rounded", "#BDF0DE", "#7ED3B6", "vertical", radius=20), opacity=0.9),
        layer_shape([27, 44, 16, 12], shape("rounded", "#5FA58F", radius=5)),
    ])
    out["treatwound/drip_bag"] = picture([70, 280], [
        layer_shape([5, 0, 60, 92], shape("rounded", "#DDF2FF", "#A9D8F5", "vertical", radius=14, border=3,
                                          border_color="#7FB7DC"), opacity=0.95),
        layer_shape([15, 30, 40, 26], shape("rounded", "#FFFFFF", radius=4)),
        layer_shape([27, 92, 16, 22], shape("rounded", "#E8F6FF", radius=5, border=2, border_color="#7FB7DC")),
        layer_shape([33, 114, 4, 166], shape("plain", "#9FCBE6")),
    ])
    out["treatwound/leg_bandage"] = picture([100, 44], [
        layer_shape([0, 0, 100, 44], shape("rounded", "#FFFFFF", "#E8EEF2", "vertical", radius=14)),
        layer_shape([24, 0, 4, 44], shape("plain", "#D5DEE5")),
        layer_shape([50, 0, 4, 44], shape("plain", "#D5DEE5")),
        layer_shape([76, 0, 4, 44], shape("plain", "#D5DEE5")),
    ])
    out["treatwound/ointment"] = {"card": {"emoji": "🧴", "shape": "none", "size": [72, 72]}}

    # The close-up of the leg on the sheet.
    out["treatwound/sheet"] = {"shape": {"type": "plain", "color": "#D8ECF7", "color2": "#B4D6EA",
                                         "gradient": "vertical", "size": [64, 64]}}
    out["treatwound/leg"] = {"shape": {"type": "rounded", "color": SKIN, "color2": SKIN_DARK,
                                       "gradient": "vertical", "radius": 120, "size": [680, 250]}}
    blisters = [[40, 40, 34, 30], [120, 26, 28, 26], [160, 84, 36, 32], [78, 92, 24, 22]]
    out["treatwound/burn"] = picture([240, 150], [
        layer_shape([0, 0, 240, 150], shape("circle", "#D9473F", "#F5A58F", "radial", softness=10)),
        *[layer_shape(b, shape("circle", "#FFF6EE", "#F7D8C8", "radial"), opacity=0.85) for b in blisters],
    ])
    out["treatwound/burn_rinsed"] = picture([240, 150], [
        layer_shape([0, 0, 240, 150], shape("circle", "#DE5A4E", "#F6B09C", "radial", softness=10)),
        layer_shape([60, 30, 30, 12], shape("circle", "#FFFFFF"), opacity=0.6),
        layer_shape([140, 90, 24, 10], shape("circle", "#FFFFFF"), opacity=0.6),
        layer_shape([110, 50, 16, 8], shape("circle", "#FFFFFF"), opacity=0.5),
    ])
    out["treatwound/burn_clean"] = picture([240, 150], [
        layer_shape([0, 0, 240, 150], shape("circle", "#C9302F", "#EE8177", "radial", softness=10)),
        layer_shape([70, 40, 22, 9], shape("circle", "#FFFFFF"), opacity=0.35),
    ])
    mesh = [layer_shape([0, 0, 240, 150], shape("circle", "#F7C7B2", "#EDB199", "radial", softness=4))]
    for row in range(4):
        for column in range(7):
            x = 34 + column * 26 + (13 if row % 2 else 0)
            y = 30 + row * 24
            if ((x - 120) / 110) ** 2 + ((y - 75) / 64) ** 2 < 0.8:
                mesh.append(layer_shape([x, y, 12, 7], shape("circle", "#E48A7C")))
    out["treatwound/burn_grafted"] = picture([240, 150], mesh)
    stitches = []
    for i in range(9):
        x = 36 + i * 20
        stitches.append(layer_shape([x, 6 + abs(4 - i) * 3, 4, 16], shape("rounded", "#3B3B58", radius=2)))
        stitches.append(layer_shape([x, 128 - abs(4 - i) * 3, 4, 16], shape("rounded", "#3B3B58", radius=2)))
    stitches.append(layer_shape([6, 66, 16, 4], shape("rounded", "#3B3B58", radius=2)))
    stitches.append(layer_shape([218, 66, 16, 4], shape("rounded", "#3B3B58", radius=2)))
    out["treatwound/stitches"] = picture([240, 150], stitches)
    out["treatwound/wrap"] = picture([300, 270], [
        layer_shape([0, 0, 300, 270], shape("rounded", "#FFFFFF", "#E9EFF3", "vertical", radius=40)),
        *[layer_shape([18 + i * 46, 0, 5, 270], shape("plain", "#D6DFE6")) for i in range(6)],
        layer_shape([0, 120, 300, 30], shape("plain", "#F1F5F8"), opacity=0.8),
    ])
    # The dermatome's work: a strip of skin taken from the thigh, drawn 340 x 180 with its
    # bottom centre at (-60, -60) of the close-up; the strip lies under the blade's path at
    # local x -126.
    out["treatwound/donor_strip"] = picture([340, 180], [
        layer_shape([14, 0, 60, 180], shape("rounded", "#F4A0A0", "#EC8A8E", "vertical", radius=10)),
        *[layer_shape([26 + (i % 3) * 14, 16 + i * 14, 6, 6], shape("circle", "#E07078")) for i in range(11)],
    ])
    out["treatwound/blade"] = {"card": {"emoji": "🪒", "shape": "none", "size": [100, 100]}}
    out["treatwound/gauze"] = picture([84, 196], [
        layer_shape([0, 0, 84, 196], shape("rounded", "#F7E39A", "#EBCB6A", "vertical", radius=10)),
        *[layer_shape([0, 18 + i * 22, 84, 3], shape("plain", "#D9B450"), opacity=0.7) for i in range(8)],
        *[layer_shape([18 + i * 22, 0, 3, 196], shape("plain", "#D9B450"), opacity=0.7) for i in range(3)],
    ])
    out["treatwound/basin"] = picture([240, 120], [
        layer_shape([0, 10, 240, 110], shape("circle", "#D7DEE4", "#9DA9B3", "vertical")),
        layer_shape([18, 22, 204, 80], shape("circle", "#B9C3CB", "#E6ECF0", "vertical")),
    ])
    out["treatwound/skin_piece"] = {"shape": {"type": "rounded", "color": "#F8D4BC", "color2": "#EDB99C",
                                              "gradient": "vertical", "radius": 12, "size": [120, 40]}}
    meshed = [layer_shape([0, 0, 130, 50], shape("rounded", "#F8D4BC", "#EDB99C", "vertical", radius=12))]
    for row in range(3):
        for column in range(6):
            meshed.append(layer_shape([10 + column * 19 + (9 if row % 2 else 0), 8 + row * 13, 9, 5],
                                      shape("circle", "#D99A86")))
    out["treatwound/meshed_skin"] = picture([130, 50], meshed)
    out["treatwound/alcohol"] = picture([320, 220], [
        layer_shape([10, 20, 300, 190], shape("circle", "#FFFFFF00", radius=None, border=22,
                                               border_color="#C7E6FF"), opacity=0.8),
        layer_emoji([230, 0, 80, 80], "🍶"),
    ])
    out["treatwound/saline"] = picture([240, 240], [
        layer_emoji([140, 0, 90, 90], "🧴"),
        layer_emoji([120, 86, 34, 34], "💧"),
        layer_emoji([86, 120, 30, 30], "💧"),
        layer_emoji([146, 140, 30, 30], "💧"),
        layer_emoji([100, 176, 28, 28], "💧"),
    ])
    out["treatwound/iodine"] = picture([280, 190], [
        layer_shape([20, 30, 240, 150], shape("circle", "#B8642A", "#D9955A00", "radial", softness=8), opacity=0.75),
        layer_emoji([200, 0, 70, 70], "🧪"),
    ])
    out["treatwound/brush"] = {"card": {"emoji": "🪥", "shape": "none", "size": [130, 130]}}
    out["treatwound/needle"] = {"card": {"emoji": "🪡", "shape": "none", "size": [120, 120]}}
    return out


# ---------------------------------------------------------------- template helpers

def node(name, pos=None, size=None, components=None, children=None, active=None, **rect_extra):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    rect = {}
    rect.update({k: v for k, v in rect_extra.items()})
    if pos is not None:
        rect["pos"] = pos
    if size is not None:
        rect["size"] = size
    if rect:
        n["rect"] = rect
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite}
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, color, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color}
    c.update(extra)
    return c


def picture_node(name, sprite, pos, size, active=None, raycast=False, **extra):
    return node(name, pos, size, [image(sprite, raycast, **extra)], active=active)


def area(name, pos, size):
    """A drop area: a rectangle of the scene with nothing drawn."""
    return node(name, pos, size)


SCENE_POS = [0, 190]
SCENE_SIZE = [680, 650]


def ward():
    return node("wound00", components=None, anchor="stretch", children=[
        node("wall", [0, 82.5], [680, 485], [image("treatwound/ward_wall")]),
        node("floor", [0, -242.5], [680, 165], [image("treatwound/ward_floor")]),
        node("skirting", [0, -162], [680, 8], [image("treatwound/ward_skirting")]),
        picture_node("window", "treatwound/window", [190, 210], [170, 140]),
        picture_node("monitor", "treatwound/monitor", [-250, 205], [110, 96]),
        picture_node("dripPole", "treatwound/drip_pole", [-85, 55], [80, 380]),
        picture_node("bed", "treatwound/bed", [5, -125], [660, 230]),
        picture_node("pillow", "treatwound/pillow", [-225, -72], [150, 56]),
        picture_node("girl", "treatwound/girl", [20, -40], [620, 200]),
        picture_node("changqunObj", "treatwound/skirt", [175, -73], [300, 84]),
        picture_node("baozhaObj", "treatwound/leg_bandage", [170, -58], [100, 44], active=False),
        picture_node("yangqizhaoObj", "treatwound/mask", [-215, -45], [70, 56], active=False),
        picture_node("shuyedaiObj", "treatwound/drip_bag", [-70, 85], [70, 280], active=False),
        picture_node("tangshanggaoObj", "treatwound/ointment", [45, -10], [72, 72], active=False),
        area("skirtTarget", [175, -73], [300, 100]),
        area("faceTarget", [-215, -20], [150, 150]),
        area("dripTarget", [-85, 180], [150, 170]),
        area("handTarget", [25, -55], [120, 100]),
    ])


def close_up():
    return node("wound01", active=False, anchor="stretch", children=[
        node("sheet", components=[image("treatwound/sheet")], anchor="stretch"),
        picture_node("leg", "treatwound/leg", [0, 40], [680, 250]),
        picture_node("skirtHem", "treatwound/skirt_hem", [-300, 40], [80, 290]),
        picture_node("shangkouObj", "treatwound/burn", [130, 40], [240, 150]),
        picture_node("shangkou1Obj", "treatwound/burn_rinsed", [130, 40], [240, 150], active=False),
        picture_node("shangkou2Obj", "treatwound/burn_clean", [130, 40], [240, 150], active=False),
        picture_node("shangkou3Obj", "treatwound/burn_grafted", [130, 40], [240, 150], active=False),
        picture_node("fengzhenObj", "treatwound/stitches", [130, 40], [240, 150], active=False),
        picture_node("baozha1Obj", "treatwound/wrap", [130, 40], [300, 270], active=False),
        {"name": "qupiqiObj", "active": False,
         "rect": {"pos": [-60, -60], "size": [340, 180], "pivot": [0.5, 0]},
         "components": [image("treatwound/donor_strip", fillMethod="Vertical", fillOrigin=1)],
         "children": [picture_node("blade", "treatwound/blade", [-126, 170], [100, 100], active=False)]},
        picture_node("youshabuObj", "treatwound/gauze", [-186, 30], [84, 196], active=False),
        picture_node("penObj", "treatwound/basin", [-170, -230], [240, 120], active=False),
        picture_node("piObj", "treatwound/skin_piece", [-170, -228], [120, 40], active=False),
        node("newpiObj", [-170, -228], [130, 50], [
            {"type": "Image", "sprite": "treatwound/meshed_skin"},
            {"type": "TreatWoundSceneItem", "itemID": "meshedSkin", "index": MESHED_SKIN_STEP,
             "targets": ["woundTarget"], "treatWoundUI": "."},
        ], active=False),
        picture_node("jiujingObj", "treatwound/alcohol", [130, 40], [320, 220], active=False),
        picture_node("yanshuiObj", "treatwound/saline", [150, 90], [240, 240], active=False),
        picture_node("kuochuanggongjuObj", "treatwound/brush", [150, 60], [130, 130], active=False),
        picture_node("chongxixiaoduObj", "treatwound/iodine", [130, 45], [280, 190], active=False),
        picture_node("zhenxianObj", "treatwound/needle", [175, 70], [120, 120], active=False),
        area("woundTarget", [130, 40], [300, 200]),
        area("donorTarget", [-186, 30], [150, 220]),
        area("basinTarget", [-170, -230], [260, 140]),
    ])


def video_button(name, x, sprite, method, label, outline):
    return node(name, [x, -552], [320, 92], [
        {"type": "Image", "sprite": sprite},
        {"type": "Button"},
        {"type": "ClickCalls", "onClick": [{"target": ".", "method": method}]},
    ], children=[
        node("videoIcon", [-116, 0], [60, 60], [image("ui/video")]),
        node("label", [34, 0], [220, 60], [text(label, 32, "#FFFFFF", bold=True, outline=True, outlineColor=outline,
                                                 bestFit=True, minFontSize=18)]),
    ])


def window():
    objects = ["wound00", "wound01", "changqunObj", "yangqizhaoObj", "shuyedaiObj", "baozhaObj", "tangshanggaoObj",
               "shangkouObj", "shangkou1Obj", "shangkou2Obj", "shangkou3Obj", "penObj", "piObj", "newpiObj",
               "jiujingObj", "qupiqiObj", "youshabuObj", "yanshuiObj", "kuochuanggongjuObj", "chongxixiaoduObj",
               "zhenxianObj", "fengzhenObj", "baozha1Obj"]
    view = {"wound00": "scene/wound00", "wound01": "scene/wound01"}
    ui = {"type": "TreatWoundUI",
          "tools": [{"index": step, "id": tool_id,
                     "target": ("scene/wound00/" if target in ("skirtTarget", "faceTarget", "dripTarget", "handTarget")
                                else "scene/wound01/") + target}
                    for tool_id, step, _, _, target in TOOLS],
          "timerText": "header/timer/timerText",
          "needText": "scene/needBubble/needText",
          "toolsContent": "shelf/toolsContent"}
    for name in objects:
        ui[name] = view.get(name, name)
    return {
        "// ": "Treat the wound: the girl's burn treated in fifteen steps by dragging each tool onto its place "
               "before the countdown runs out. Laid out by tools/make_treat_wound.py; the tools' labels and the "
               "tips are in assets/texts/treatwound.json.",
        "name": "TreatWoundUI",
        "active": False,
        "rect": {"anchor": "stretch"},
        "components": [ui, {"type": "FaderGroup", "interactable": False}, {"type": "Animator", "states": "window"}],
        "children": [
            node("background", components=[image("treatwound/bg", raycast=True)], anchor="stretch"),
            node("header", [0, 585], [700, 100], [image("story/hud")], children=[
                node("title", [-140, 20], [380, 46], [text("治疗烫伤", 36, "#FFFFFF", bold=True, outline=True,
                                                          outlineColor="#7A3E12")]),
                node("subtitle", [-140, -22], [380, 34], [text("按顺序把对的工具拖到伤处", 22, "#FFE9B8",
                                                              bestFit=True, minFontSize=14)]),
                node("timer", [160, 0], [210, 64], [image("story/pill")], children=[
                    node("clockIcon", [-78, 0], [44, 44], [text("⏱", 28, "#FFFFFF")]),
                    node("timerText", [18, 0], [150, 48], [text("", 28, "#FFE066", bold=True, bestFit=True,
                                                                 minFontSize=16)]),
                ]),
                # Leaves the game unplayed; the chapter list under it stays open.
                node("closeButton", [308, 0], [64, 64], [image("ui/close", raycast=True), {"type": "Button"},
                     {"type": "ClickCalls", "onClick": [{"target": ".", "method": "Leave"}]}]),
            ]),
            # What the wound needs now, in the girl's words, over both views of the scene.
            node("scene", SCENE_POS, SCENE_SIZE, children=[ward(), close_up(), node(
                "needBubble", [0, 282], [660, 66], [image("story/bubble")], children=[
                    node("needText", size=[-32, -10], anchor="stretch",
                         components=[text("", 26, "#5A3A1A", bold=True, bestFit=True, minFontSize=16)])])]),
            node("frame", SCENE_POS, [SCENE_SIZE[0] + 20, SCENE_SIZE[1] + 20], [image("treatwound/frame")]),
            node("shelf", [0, -300], [700, 262], [image("ui/panel_dark")], children=[
                node("toolsContent", [0, 0], [680, 246], [
                    {"type": "GridLayout", "cellSize": [92, 118], "spacing": [5, 10],
                     "constraint": "FixedColumnCount", "constraintCount": 7, "childAlignment": "MiddleCenter"},
                ]),
            ]),
            video_button("addTimeButton", -170, "ui/button_green", "OnAddTimerClick", "加时120秒", "#1E6A22"),
            video_button("tipButton", 170, "ui/button_blue", "OnTip", "下一步提示", "#174E8A"),
        ],
    }


def card():
    return {
        "// ": "A tool card of the treat-wound shelf: the icon is what the player drags; the frame shows while "
               "it is dragged. The label and icon come from the tool it is given.",
        "name": "TreatWoundItem",
        "rect": {"size": [92, 118]},
        "components": [
            {"type": "Image", "sprite": "treatwound/card"},
            {"type": "TreatWoundItem", "icon": "icon", "nameText": "nameText", "selectImage": "selectImage"},
        ],
        "children": [
            node("selectImage", [0, 0], [100, 126], [image("treatwound/card_select")], active=False),
            node("nameText", [0, -40], [88, 30], [text("", 17, "#2E4A62", bold=True, bestFit=True, minFontSize=11)]),
            node("icon", [0, 13], [74, 74], [image("treatwound/tool_scissors")]),
        ],
    }


def dump(value):
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dump_sprites(entries):
    """One sprite a line; a picture's layers one a line."""
    lines = []
    for name, entry in entries.items():
        if "picture" in entry:
            size = entry["picture"]["size"]
            layers = ",\n".join("    " + compact(layer) for layer in entry["picture"]["layers"])
            lines.append(f'  {compact(name)}: {{"picture": {{"size": {compact(size)}, "layers": [\n{layers}\n  ]}}}}')
        else:
            lines.append(f"  {compact(name)}: {compact(entry)}")
    return "{\n" + ",\n".join(lines) + "\n}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = parser.parse_args()
    outputs = {SPRITES: dump_sprites(sprites()), WINDOW: dump(window()), CARD: dump(card())}
    stale = []
    for path, content in outputs.items():
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != content:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(content)
    for path in stale:
        print(f"{os.path.relpath(path, ROOT)}: differs from what tools/make_treat_wound.py writes", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
