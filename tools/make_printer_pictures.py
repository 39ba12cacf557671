#!/usr/bin/env python3
"""Writes assets/sprites/printer.json: the pictures the picture printer prints, one composed
scene per picture of every printer (printerPic/<printerID>_<n>, n from 1), each a "picture"
sprite of shape and emoji layers on a 500 x 750 sheet.

Usage: tools/make_printer_pictures.py [--check]

With --check nothing is written; the exit status is 1 when the committed file differs from what
this script would write. Standard library only.
"""

import argparse
import json
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sprites", "printer.json")
W, H = 500, 750


# ---------------------------------------------------------------- layer helpers

def num(value):
    """Whole pixels where the value is whole, else one decimal."""
    value = round(value, 1)
    return int(value) if value == int(value) else value


def shape(x, y, w, h, color, color2=None, kind="plain", gradient=None, radius=None, border=None,
          border_color=None, softness=None, opacity=None):
    s = {"type": kind, "color": color}
    if color2:
        s["color2"] = color2
    if gradient:
        s["gradient"] = gradient
    if radius is not None:
        s["radius"] = radius
    if border:
        s["border"] = border
        if border_color:
            s["borderColor"] = border_color
    if softness:
        s["softness"] = softness
    if radius is not None:
        s["radius"] = num(radius)
    layer = {"rect": [num(x), num(y), num(w), num(h)], "shape": s}
    if opacity is not None:
        layer["opacity"] = opacity
    return layer


def sky(top, bottom):
    return shape(0, 0, W, H, top, bottom, gradient="vertical")


def band(y, h, color, color2=None):
    """A full-width strip (ground, sea, a table top)."""
    return shape(0, y, W, h, color, color2, gradient="vertical" if color2 else None)


def hill(cx, top, w, h, color, color2=None, opacity=None):
    """The upper part of a big ellipse whose top is at y = top."""
    return shape(cx - w / 2, top, w, h, color, color2, kind="circle", gradient="vertical" if color2 else None,
                 opacity=opacity)


def disc(cx, cy, d, color, color2=None, gradient=None, softness=None, opacity=None):
    return shape(cx - d / 2, cy - d / 2, d, d, color, color2, kind="circle", gradient=gradient,
                 softness=softness, opacity=opacity)


def glow(cx, cy, d, color):
    return disc(cx, cy, d, color, color[:7] + "00", gradient="radial")


def e(emoji, cx, cy, size, flip=False, opacity=None):
    layer = {"rect": [num(cx - size / 2), num(cy - size / 2), num(size), num(size)], "emoji": emoji}
    if flip:
        layer["flip"] = True
    if opacity is not None:
        layer["opacity"] = opacity
    return layer


def stars(seed, count, top=0, bottom=H * 0.6, colour="#FFFFFF"):
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        d = rng.choice([3, 4, 4, 5, 6, 8])
        out.append(disc(round(rng.uniform(8, W - 8)), round(rng.uniform(top + 8, bottom)), d, colour,
                        opacity=round(rng.uniform(0.45, 1.0), 2)))
    return out


def clouds(*spots):
    """Soft white clouds from (cx, cy, width) triples."""
    out = []
    for cx, cy, w in spots:
        out.append(shape(cx - w / 2, cy - w * 0.18, w, w * 0.36, "#FFFFFF", kind="rounded",
                         radius=w * 0.18, opacity=0.85))
        out.append(disc(cx - w * 0.12, cy - w * 0.16, w * 0.42, "#FFFFFF", opacity=0.85))
    return out


def windows_of(x, y, w, h, rows, cols, lit, seed):
    """A building's lit and dark windows."""
    rng = random.Random(seed)
    out = []
    gw, gh = w / (cols * 2 + 1), h / (rows * 2 + 1)
    for r in range(rows):
        for c in range(cols):
            on = rng.random() < lit
            out.append(shape(round(x + gw * (2 * c + 1)), round(y + gh * (2 * r + 1)), round(gw), round(gh),
                             "#FFE08A" if on else "#2A3350"))
    return out


def checks(x, y, w, h, n, a, b):
    """A checked cloth of n x n squares."""
    out = [shape(x, y, w, h, a)]
    cw, ch = w / n, h / n
    for r in range(n):
        for c in range(n):
            if (r + c) % 2:
                out.append(shape(round(x + c * cw), round(y + r * ch), round(cw) + 1, round(ch) + 1, b))
    return out


# ---------------------------------------------------------------- the pictures

def pets():
    return [
        # A cat asleep on the windowsill, the sun coming in.
        [sky("#F7E3C6", "#EBC9A0"),
         shape(90, 70, 320, 300, "#BFE6FF", "#E9F7FF", kind="rounded", gradient="vertical", radius=18,
               border=14, border_color="#A8794F"),
         shape(243, 70, 14, 300, "#A8794F"), shape(90, 213, 320, 14, "#A8794F"),
         glow(330, 150, 170, "#FFF3A0CC"), e("☀️", 330, 150, 70),
         *clouds((170, 140, 110)),
         shape(40, 370, 420, 40, "#B9855A", "#8F6039", gradient="vertical", kind="rounded", radius=10),
         shape(0, 410, W, 340, "#E8C6A2", "#D6AB80", gradient="vertical"),
         shape(120, 300, 260, 90, "#F6A9C0", "#E7809F", kind="rounded", gradient="vertical", radius=40),
         e("🐈", 250, 290, 190), e("🧶", 415, 335, 70), e("🪴", 75, 310, 110),
         e("🐟", 320, 470, 60, flip=True), shape(180, 520, 140, 30, "#FFFFFF", kind="circle", opacity=0.6),
         e("🥛", 250, 500, 70)],
        # A puppy with its bone on the lawn.
        [sky("#7EC8F2", "#D4F0FF"), *clouds((110, 110, 150), (380, 170, 120)),
         disc(420, 80, 80, "#FFE066"), hill(120, 420, 700, 500, "#8FD16A", "#5FAE45"),
         hill(420, 470, 600, 500, "#7BC45A", "#4E9A38"), e("🌳", 90, 390, 180), e("🏠", 390, 420, 150),
         e("🐕", 250, 560, 230), e("🦴", 390, 660, 90), e("🦋", 120, 250, 60), e("🦋", 330, 300, 44, flip=True),
         e("🌼", 60, 680, 50), e("🌼", 450, 600, 40), e("🌷", 120, 640, 46)],
        # A rabbit among the carrots under a big sun.
        [sky("#FFD9A0", "#FFF4D6"), glow(250, 180, 330, "#FFFFFFAA"), disc(250, 180, 140, "#FFB347", "#FF8C1A",
                                                                           gradient="radial"),
         hill(250, 380, 900, 700, "#A6D86E", "#6BAF3C"),
         shape(0, 560, W, 190, "#8A5A35", "#6B4226", gradient="vertical"),
         *[e("🥕", x, 575, 70) for x in (40, 120, 380, 460)],
         e("🐇", 250, 470, 210), e("🍄", 80, 450, 60), e("🍄", 430, 430, 44, flip=True),
         e("🌿", 180, 700, 60), e("🌿", 330, 700, 60, flip=True), *clouds((90, 90, 120))],
        # A panda with bamboo in a misty grove.
        [sky("#DDF2D8", "#F7FFF2"), hill(100, 250, 400, 500, "#BFE3B4", opacity=0.8),
         hill(420, 200, 420, 500, "#A9D69C", opacity=0.8),
         *[shape(x, 0, 16, H, "#5AA34A", "#3E7F33", gradient="vertical", kind="rounded", radius=8)
           for x in (40, 110, 400, 460)],
         *[e("🎋", x, y, 110, flip=f) for x, y, f in ((60, 150, False), (440, 260, True), (90, 420, True))],
         hill(250, 560, 700, 400, "#7CBF5E", "#5A9E40"), e("🐼", 250, 470, 230),
         e("🎍", 400, 560, 110), e("🍃", 180, 640, 60), e("🍃", 330, 680, 50, flip=True),
         e("🦋", 390, 360, 50)],
    ]


def food():
    return [
        # A bowl of noodles, dumplings and tea under a red lantern.
        [sky("#C0392B", "#8E2A20"), e("🏮", 100, 110, 120), e("🏮", 400, 110, 120),
         shape(0, 420, W, 330, "#A86B3C", "#7A4A26", gradient="vertical"),
         shape(0, 420, W, 16, "#C98A55"), disc(250, 560, 380, "#FFF7EC", "#EDE0CC", gradient="radial"),
         e("🍜", 250, 500, 240), e("🥢", 420, 520, 110), e("🥟", 110, 640, 80), e("🥟", 180, 680, 70),
         e("🍵", 400, 660, 90), e("♨️", 250, 330, 80, opacity=0.7)],
        # A birthday cake, balloons and confetti.
        [sky("#FFD6E8", "#FFF0F6"),
         *[disc(x, y, 14, c) for x, y, c in ((60, 300, "#FF6B9A"), (120, 80, "#6BC5FF"), (440, 260, "#FFD23F"),
                                              (380, 60, "#8AE07A"), (210, 200, "#B58CFF"), (470, 420, "#FF8A3D"))],
         e("🎈", 80, 170, 130), e("🎈", 430, 150, 110, flip=True), e("🎉", 420, 360, 90),
         shape(40, 560, 420, 190, "#F4E1C1", "#E2C699", gradient="vertical", kind="rounded", radius=20),
         disc(250, 560, 330, "#FFFFFF", opacity=0.7), e("🎂", 250, 450, 260), e("🎁", 90, 600, 90),
         e("🍰", 410, 620, 80), e("🥤", 340, 680, 60)],
        # Sushi on a wooden board.
        [sky("#F1E4CF", "#E2CFAF"), disc(390, 160, 200, "#D7263D"), e("🎏", 110, 130, 120),
         shape(0, 380, W, 370, "#3A2E2A", "#241C19", gradient="vertical"),
         shape(40, 450, 420, 180, "#D9A066", "#B47A41", gradient="vertical", kind="rounded", radius=18),
         e("🍣", 130, 520, 120), e("🍣", 250, 530, 120, flip=True), e("🍙", 370, 520, 110),
         e("🍤", 160, 650, 100), e("🍶", 400, 660, 90), e("🥢", 290, 680, 90, flip=True)],
        # The pancake stall downstairs, early in the morning.
        [sky("#FFE7B3", "#FFC98B"), glow(100, 120, 220, "#FFFFFFAA"), disc(100, 120, 90, "#FFF3B0", "#FFB84D", gradient="radial"),
         shape(0, 250, 170, 300, "#C9B8A6", "#B09C88", gradient="vertical"),
         shape(330, 200, 170, 350, "#BFAE9A", "#A59079", gradient="vertical"),
         *windows_of(0, 250, 170, 300, 4, 2, 0.5, 7), *windows_of(330, 200, 170, 350, 5, 2, 0.4, 8),
         band(550, 200, "#8D8D8D", "#6E6E6E"),
         shape(110, 470, 280, 150, "#E8643A", "#C44B24", gradient="vertical", kind="rounded", radius=16),
         shape(90, 440, 320, 40, "#FFFFFF", kind="rounded", radius=12, border=4, border_color="#E8643A"),
         e("🥞", 250, 380, 170), e("🍳", 150, 540, 80), e("🥚", 350, 545, 60),
         e("🛞", 150, 650, 80), e("🛞", 350, 650, 80), e("☕", 440, 690, 60)],
        # A fruit picnic on a checked cloth.
        [sky("#8FD3FF", "#E6F7FF"), *clouds((120, 100, 140), (400, 160, 110)),
         hill(250, 330, 900, 700, "#9BD66B", "#69B53F"),
         *checks(40, 470, 420, 240, 6, "#FFFFFF", "#E94B4B"),
         e("🧺", 250, 470, 170), e("🍉", 110, 560, 100), e("🍇", 390, 560, 90), e("🍓", 170, 660, 70),
         e("🍑", 330, 660, 70), e("🍌", 250, 620, 70), e("🌳", 420, 330, 140), e("🐝", 90, 330, 40)],
    ]


def landscapes():
    return [
        # Sunrise over a mountain lake.
        [sky("#FF9A76", "#FFE3B3"), disc(250, 330, 150, "#FFF1A8", "#FFC65A", gradient="radial"),
         e("🏔️", 110, 330, 240), e("🏔️", 380, 300, 280, flip=True),
         band(420, 330, "#5BA7D8", "#2E6F9E"), disc(250, 470, 150, "#FFF1A8", opacity=0.35),
         *[shape(130 + 40 * i, 500 + 40 * i, 240 - 80 * i, 6, "#FFFFFF", kind="rounded", opacity=0.5)
           for i in range(3)],
         e("⛵", 370, 560, 110), e("🦆", 140, 640, 60), e("🌲", 30, 420, 110), e("🌲", 470, 430, 100, flip=True)],
        # A beach with a palm and a parasol.
        [sky("#4FC3F7", "#B3E5FC"), e("☀️", 400, 100, 110), *clouds((130, 120, 140)),
         band(300, 170, "#1E88E5", "#4FC3F7"),
         *[shape(40 + 90 * i, 330 + 25 * (i % 3), 60, 6, "#FFFFFF", kind="rounded", opacity=0.6) for i in range(5)],
         hill(250, 440, 900, 700, "#FFE0A3", "#F5C46E"),
         e("🌴", 90, 360, 230), e("⛱️", 360, 480, 180), e("🦀", 180, 640, 80), e("🐚", 420, 660, 70),
         e("🪣", 300, 680, 60), e("⛵", 420, 290, 60)],
        # A snowy village at night.
        [sky("#1B2A4A", "#3D5A80"), *stars(31, 26, 0, 330), e("🌙", 400, 90, 90),
         hill(250, 420, 900, 700, "#F4F8FF", "#D5E2F2"),
         e("🏠", 150, 420, 150), e("🏡", 350, 430, 140, flip=True), e("🌲", 40, 450, 120), e("🌲", 470, 470, 110),
         e("⛄", 250, 590, 150), e("❄️", 90, 200, 40), e("❄️", 300, 160, 30), e("❄️", 200, 300, 36),
         e("❄️", 450, 250, 34), glow(150, 440, 120, "#FFD36B88")],
        # An autumn wood with a fox.
        [sky("#FFB56B", "#FFE2B8"), hill(120, 300, 420, 600, "#E07A2E", opacity=0.7),
         hill(400, 260, 420, 600, "#C9541F", opacity=0.7),
         shape(60, 250, 24, 400, "#6B4226"), shape(420, 220, 26, 420, "#6B4226"),
         disc(72, 220, 180, "#E8892F", "#C4601B", gradient="radial"),
         disc(433, 190, 200, "#D9541E", "#B23F13", gradient="radial"),
         band(600, 150, "#B86A2C", "#8A4B1E"), e("🦊", 250, 560, 180), e("🍄", 120, 650, 60),
         *[e("🍁", x, y, s, flip=f) for x, y, s, f in ((200, 120, 50, False), (300, 250, 40, True),
                                                      (150, 380, 44, True), (350, 420, 50, False),
                                                      (460, 660, 46, False), (40, 700, 40, True))],
         e("🍂", 330, 680, 70), e("🐿️", 440, 560, 70, flip=True)],
        # A camel crossing the desert.
        [sky("#8EC9F0", "#FFE9C2"), disc(360, 200, 150, "#FFF3B0", "#FFB84D", gradient="radial"),
         hill(130, 400, 600, 400, "#E0883A", "#C9702A"), hill(420, 450, 600, 400, "#D4772C", "#B8601E"),
         band(580, 170, "#C9702A", "#A8561A"), e("🐫", 250, 500, 220, flip=True),
         e("🌵", 70, 520, 120), e("🌵", 440, 600, 90, flip=True), e("🦂", 120, 680, 50),
         e("🦅", 130, 150, 60)],
        # Sunflowers and a tractor in the countryside.
        [sky("#74C0FC", "#D0EBFF"), *clouds((360, 100, 150), (100, 170, 100)), e("🌞", 90, 80, 90),
         hill(120, 330, 700, 400, "#94D82D", "#74B816"), hill(420, 360, 700, 400, "#82C91E", "#5C940D"),
         e("🏡", 360, 360, 130), e("🌳", 450, 380, 90), e("🚜", 150, 420, 120),
         band(480, 270, "#F08C00", "#D9480F"),
         *[e("🌻", x, y, s) for x, y, s in ((50, 520, 90), (140, 560, 100), (240, 530, 90), (340, 570, 100),
                                           (440, 530, 90), (90, 670, 110), (200, 690, 100), (310, 680, 110),
                                           (420, 690, 100))],
         e("🐝", 280, 460, 40)],
    ]


def stars_of_the_stage():
    def stage(top, bottom, floor):
        return [sky(top, bottom),
                shape(0, 560, W, 190, floor, "#1A1020", gradient="vertical"),
                shape(0, 0, 70, 560, "#B0172F", "#7A0F20", gradient="horizontal"),
                shape(430, 0, 70, 560, "#7A0F20", "#B0172F", gradient="horizontal"),
                shape(0, 0, W, 50, "#B0172F", "#7A0F20", gradient="vertical")]

    def spot(cx, colour):
        return shape(cx - 110, 50, 220, 560, colour, colour[:7] + "00", kind="rounded", gradient="vertical",
                     radius=100, opacity=0.45)

    return [
        # A singer under the spotlight.
        [*stage("#2B1140", "#4A1E66", "#5B2C2C"), spot(250, "#FFF3B0"),
         shape(100, 590, 300, 90, "#FFF3B0", "#FFF3B000", kind="circle", gradient="radial", opacity=0.6),
         e("🎤", 250, 420, 220), e("🎵", 110, 200, 60), e("🎶", 390, 260, 70), e("🎵", 370, 130, 44, flip=True),
         e("⭐", 120, 90, 40), e("⭐", 380, 80, 30), e("🌹", 150, 640, 60), e("🌹", 350, 650, 60, flip=True)],
        # A band: guitar, drums and keys.
        [*stage("#0F1C3F", "#1F3B73", "#2A2A3A"), spot(140, "#9AD0FF"), spot(360, "#FFB0E0"),
         e("🎸", 140, 430, 200), e("🥁", 360, 470, 170), e("🎹", 250, 640, 150), e("🎼", 250, 170, 90),
         e("⚡", 430, 150, 60), e("⚡", 70, 150, 50, flip=True)],
        # The red carpet with flashing cameras.
        [sky("#151515", "#2D2D2D"),
         *[glow(x, y, 120, "#FFFFFF99") for x, y in ((80, 300), (420, 260), (120, 520), (400, 500))],
         *[e("📸", x, y, 70, flip=x > 250) for x, y in ((80, 300), (420, 260), (120, 520), (400, 500))],
         shape(170, 200, 160, 550, "#C81E3A", "#8E1226", gradient="vertical"),
         shape(150, 180, 200, 30, "#E0B040", kind="rounded", radius=10),
         e("👠", 250, 420, 130), e("🌟", 250, 110, 100), e("⭐", 140, 130, 40), e("⭐", 360, 140, 40),
         e("🎬", 250, 650, 90)],
        # The trophy on the podium.
        [sky("#3A2A00", "#7A5A10"), glow(250, 300, 460, "#FFE08ACC"),
         *[disc(x, y, 12, c) for x, y, c in ((80, 120, "#FFD23F"), (420, 100, "#FF6B9A"), (150, 60, "#6BC5FF"),
                                              (360, 200, "#8AE07A"), (60, 260, "#FF8A3D"), (450, 300, "#B58CFF"))],
         shape(150, 520, 200, 230, "#E8E8F0", "#B8B8C8", gradient="vertical"),
         shape(30, 600, 120, 150, "#D0D0DC", "#A0A0B0", gradient="vertical"),
         shape(350, 620, 120, 130, "#D0D0DC", "#A0A0B0", gradient="vertical"),
         e("🏆", 250, 390, 240), e("🥇", 250, 620, 80), e("🥈", 90, 660, 60), e("🥉", 410, 670, 60),
         e("🎉", 80, 400, 80), e("🎊", 420, 400, 80, flip=True)],
        # The runway of a fashion show.
        [sky("#F5E6FF", "#E0C8F5"), shape(200, 220, 100, 530, "#FFFFFF", "#E8E0F0", gradient="vertical"),
         *[disc(x, 720, 90, "#6A4C93", opacity=0.9) for x in (40, 120, 380, 460)],
         *[glow(x, 160, 140, "#FFFFFFCC") for x in (90, 410)],
         e("👗", 250, 380, 200), e("👜", 100, 470, 90), e("💄", 400, 470, 80), e("👒", 250, 180, 110),
         e("💎", 100, 250, 60), e("👠", 400, 280, 80, flip=True), e("✨", 330, 560, 60)],
        # Film night: the screen, popcorn and tickets.
        [sky("#101018", "#20202E"), shape(40, 60, 420, 280, "#DDE6FF", "#AAB8E0", gradient="vertical",
                                          kind="rounded", radius=10, border=8, border_color="#444444"),
         e("🦖", 180, 220, 150), e("🌋", 350, 220, 150),
         *[shape(30 + 90 * i, 420 + 30 * (i % 2), 80, 60, "#8E1B2E", kind="rounded", radius=16) for i in range(5)],
         *[shape(30 + 90 * i, 540 + 30 * ((i + 1) % 2), 80, 60, "#7A1626", kind="rounded", radius=16) for i in range(5)],
         e("🍿", 150, 660, 130), e("🎟️", 350, 660, 110), e("🥤", 260, 690, 70), e("🎬", 440, 380, 60)],
        # A dance party under the mirror ball.
        [sky("#260B3A", "#50177A"),
         *[shape(x - 30, 80, 60, 620, c, c[:7] + "00", kind="rounded", gradient="vertical", radius=30, opacity=0.4)
           for x, c in ((90, "#FF4FD8"), (250, "#4FD8FF"), (410, "#FFE14F"))],
         e("🪩", 250, 110, 130), shape(0, 600, W, 150, "#2E2E48"),
         *checks(0, 600, W, 150, 5, "#FF4FD8", "#4FD8FF")[1:],
         e("💃", 160, 460, 220), e("🕺", 350, 470, 200, flip=True), e("🎶", 70, 260, 60), e("🎵", 440, 280, 60)],
    ]


def night_skies():
    return [
        # A full moon over the city.
        [sky("#0B1638", "#24386B"), *stars(51, 30, 0, 380), glow(360, 130, 220, "#FFF6C8AA"), e("🌕", 360, 130, 120),
         *[shape(x, y, w, H - y, "#141B33") for x, y, w in ((0, 420, 110), (100, 360, 90), (190, 450, 80),
                                                           (270, 330, 100), (370, 400, 130))],
         *windows_of(0, 420, 110, 280, 5, 2, 0.5, 1), *windows_of(100, 360, 90, 340, 6, 2, 0.45, 2),
         *windows_of(270, 330, 100, 370, 6, 2, 0.5, 3), *windows_of(370, 400, 130, 300, 5, 3, 0.4, 4),
         band(700, 50, "#0A0F22")],
        # A rocket climbing through the clouds.
        [sky("#0A0A2A", "#3B2A7A"), *stars(52, 34, 0, 450), e("🚀", 250, 300, 220),
         shape(225, 390, 50, 200, "#FFB347", "#FFB34700", gradient="vertical", kind="rounded", radius=25),
         *clouds((120, 620, 240), (380, 640, 260), (250, 700, 300)), e("🌍", 420, 110, 80, opacity=0.9)],
        # Saturn and the Milky Way.
        [sky("#050514", "#1A1240"),
         shape(-100, 150, 700, 260, "#B58CFF", "#B58CFF00", kind="circle", gradient="radial", opacity=0.5),
         *stars(53, 60, 0, H), e("🪐", 250, 360, 260), e("✨", 90, 140, 60), e("✨", 420, 600, 70),
         e("☄️", 400, 150, 90), e("🌑", 100, 600, 70)],
        # A tent by the campfire and a shooting star.
        [sky("#0E1A3A", "#2A3F6E"), *stars(54, 30, 0, 420), e("☄️", 360, 120, 110),
         hill(250, 440, 900, 700, "#1F3A2B", "#142A1E"), e("🌲", 60, 400, 160), e("🌲", 450, 380, 170, flip=True),
         e("⛺", 200, 520, 200), glow(380, 600, 200, "#FF9A3C99"), e("🔥", 380, 580, 100),
         e("🪵", 380, 640, 70), e("🦉", 60, 330, 50)],
        # A satellite over the earth.
        [sky("#02030F", "#0B1030"), *stars(55, 50, 0, H), glow(250, 620, 520, "#4FA8FF77"),
         e("🌏", 250, 620, 380), e("🛰️", 150, 200, 140), e("🌙", 400, 140, 80), e("⭐", 420, 320, 40)],
        # A flying saucer over a field at night.
        [sky("#0F1B3D", "#2D4A7A"), *stars(56, 30, 0, 400),
         shape(170, 230, 160, 420, "#C8FF9A", "#C8FF9A00", kind="rounded", gradient="vertical", radius=60,
               opacity=0.5),
         e("🛸", 250, 210, 180), hill(250, 560, 900, 600, "#3A6B35", "#24491F"), e("🐄", 250, 560, 140),
         e("🌾", 60, 640, 100), e("🌾", 440, 650, 100, flip=True), e("🏚️", 420, 520, 100)],
        # The northern lights over the snow.
        [sky("#061A2E", "#0E3350"),
         *[shape(-60 + 40 * i, 80 + 50 * i, 620, 120, c, c[:7] + "00", kind="circle", gradient="radial",
                 opacity=0.55) for i, c in enumerate(("#3CF0A0", "#5CE0FF", "#A07CFF"))],
         *stars(57, 24, 0, 300), e("🏔️", 250, 430, 320),
         hill(250, 520, 900, 600, "#EAF4FF", "#C8DAEE"), e("🦌", 130, 580, 130), e("🌲", 420, 560, 120),
         e("❄️", 80, 120, 40)],
        # A swan on a moonlit lake.
        [sky("#151A45", "#3A3F7A"), *stars(58, 28, 0, 360), e("🌙", 130, 120, 110),
         band(400, 350, "#1E2A66", "#0E1540"), disc(130, 470, 90, "#FFF6C8", opacity=0.3),
         *[shape(60 + 30 * i, 480 + 30 * i, 150 - 40 * i, 5, "#FFF6C8", kind="rounded", opacity=0.5) for i in range(3)],
         e("🦢", 300, 520, 170, flip=True), e("🪷", 100, 640, 70), e("🪷", 420, 660, 60, flip=True),
         e("✨", 380, 200, 50)],
    ]


THEMES = {
    "printer_01": pets,
    "printer_02": food,
    "printer_03": landscapes,
    "printer_04": stars_of_the_stage,
    "printer_05": night_skies,
}


def build():
    with open(os.path.join(ROOT, "assets", "settings", "GameSettings.json"), encoding="utf-8") as f:
        printers = json.load(f)["printData"]
    sprites = {}
    for row in printers:
        ident = row["printerID"]
        if ident not in THEMES:
            sys.exit(f"{OUT}: printer {ident!r} has no pictures in tools/make_printer_pictures.py")
        pictures = THEMES[ident]()
        if len(pictures) < row["printPicCount"]:
            sys.exit(f"{OUT}: printer {ident!r} needs {row['printPicCount']} pictures, the script has {len(pictures)}")
        for n, layers in enumerate(pictures[:row["printPicCount"]], start=1):
            sprites[f"printerPic/{ident}_{n}"] = {"picture": {"size": [W, H], "layers": layers}}
    return sprites


def dump(sprites):
    # One picture per line block, layers one per line: readable diffs.
    lines = ["{"]
    names = list(sprites)
    for i, name in enumerate(names):
        picture = sprites[name]["picture"]
        lines.append(f'  {json.dumps(name)}: {{"picture": {{"size": {json.dumps(picture["size"])}, "layers": [')
        for j, layer in enumerate(picture["layers"]):
            comma = "," if j < len(picture["layers"]) - 1 else ""
            lines.append("    " + json.dumps(layer, ensure_ascii=False) + comma)
        lines.append("  ]}}" + ("," if i < len(names) - 1 else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with the committed file")
    args = parser.parse_args()
    text = dump(build())
    if args.check:
        try:
            with open(OUT, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        print(f"{OUT}: {'up to date' if same else 'differs from tools/make_printer_pictures.py'}")
        return 0 if same else 1
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
