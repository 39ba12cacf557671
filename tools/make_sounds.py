#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/sounds/ (mono, 22050 Hz, 16-bit WAV).

Run from anywhere: python3 tools/make_sounds.py
The output is deterministic (noise comes from a fixed linear congruential generator), so
running it again leaves the committed files unchanged. The manifest sounds.json beside the
files is written too, so names and files cannot drift apart.
"""
import json
import math
import os
import struct
import wave

RATE = 22050
NYQUIST_MARGIN = 10000.0  # harmonics above this would fold back as harsh aliases
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


# ----------------------------------------------------------------------------- building blocks

class Noise:
    """White noise in [-1, 1) from a fixed-seed LCG: the same bytes on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(buf, start, samples, wrap=False):
    """Mixes samples in at a start index; wrap=True folds tails into the loop's beginning."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s


def envelope(i, count, attack, release):
    """Linear attack and release in samples, so no note starts or ends with a click."""
    g = 1.0
    if i < attack:
        g = i / attack
    if i > count - release:
        g = min(g, max(0.0, (count - i) / release))
    return g


def tone(freq, seconds, partials=((1.0, 1.0),), decay=None, attack=0.004, release=0.01,
         vibrato=0.0):
    """A note made of harmonic partials (ratio, amplitude), with an optional exponential decay."""
    count = int(seconds * RATE)
    att, rel = max(1, int(attack * RATE)), max(1, int(release * RATE))
    usable = [(r, a) for r, a in partials if freq * r < NYQUIST_MARGIN]
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t))
        phase += 2 * math.pi * f / RATE
        s = sum(a * math.sin(r * phase) for r, a in usable)
        g = envelope(i, count, att, rel)
        if decay:
            g *= math.exp(-t / decay)
        out.append(s * g)
    return out


def sweep(f0, f1, seconds, partials=((1.0, 1.0),), decay=None, attack=0.003, release=0.02):
    """A tone whose pitch glides exponentially from f0 to f1."""
    count = int(seconds * RATE)
    att, rel = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / count)
        phase += 2 * math.pi * f / RATE
        s = sum(a * math.sin(r * phase) for r, a in partials if f * r < NYQUIST_MARGIN)
        g = envelope(i, count, att, rel)
        if decay:
            g *= math.exp(-t / decay)
        out.append(s * g)
    return out


def bell(freq, seconds, decay=0.25, bright=1.0):
    """A chime: slightly inharmonic partials, the high ones dying first."""
    count = int(seconds * RATE)
    parts = [(1.0, 1.0, decay), (2.0, 0.45 * bright, decay * 0.6),
             (3.01, 0.22 * bright, decay * 0.4), (4.17, 0.12 * bright, decay * 0.25)]
    parts = [p for p in parts if freq * p[0] < NYQUIST_MARGIN]
    att, rel = int(0.002 * RATE), int(0.02 * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        s = sum(a * math.exp(-t / d) * math.sin(2 * math.pi * freq * r * t) for r, a, d in parts)
        out.append(s * envelope(i, count, att, rel))
    return out


def noise_burst(seconds, seed, lowpass=0.3, highpass=0.0, shape="decay", decay=0.02):
    """Filtered noise: lowpass and highpass are one-pole coefficients in (0, 1]."""
    count = int(seconds * RATE)
    rnd = Noise(seed)
    low = 0.0
    prev_low = 0.0
    out = []
    for i in range(count):
        t = i / RATE
        low += lowpass * (rnd.next() - low)
        s = low - highpass * prev_low
        prev_low = low
        if shape == "swish":
            g = math.sin(math.pi * i / count) ** 2
        else:
            g = math.exp(-t / decay)
        out.append(s * g * envelope(i, count, 1, max(1, int(0.005 * RATE))))
    return out


def scaled(samples, gain):
    return [s * gain for s in samples]


def normalise(buf, peak):
    top = max(abs(s) for s in buf) or 1.0
    return [s * peak / top for s in buf]


def write_wav(name, buf):
    path = os.path.join(OUT_DIR, name)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in buf)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return os.path.getsize(path)


# ------------------------------------------------------------------------------------- effects

WARM = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.12))
TRIANGLE = ((1.0, 1.0), (3.0, 1 / 9), (5.0, 1 / 25), (7.0, 1 / 49))
# A rounded square: bright enough to cut through, without the buzz of the full series.
SQUARE = ((1.0, 1.0), (3.0, 0.25), (5.0, 0.08), (7.0, 0.03))


def arpeggio(notes, step, seconds, voice):
    buf = buffer(seconds)
    for k, note in enumerate(notes):
        start = int(k * step * RATE)
        add(buf, start, voice(midi(note), seconds - k * step))
    return buf


def effect_click():
    buf = buffer(0.06)
    add(buf, 0, tone(1800, 0.06, ((1.0, 1.0), (0.5, 0.6)), decay=0.012, attack=0.001))
    return buf


def effect_reward():
    return arpeggio([84, 88, 91, 96], 0.08, 0.6, lambda f, s: bell(f, s, decay=0.22))


def effect_cloth():
    return noise_burst(0.25, seed=11, lowpass=0.12, highpass=0.3, shape="swish")


def effect_message():
    buf = buffer(0.32)
    add(buf, 0, bell(midi(81), 0.32, decay=0.12))
    add(buf, int(0.1 * RATE), bell(midi(88), 0.22, decay=0.12))
    return buf


def effect_exp():
    buf = buffer(0.2)
    add(buf, 0, sweep(700, 1600, 0.2, ((1.0, 1.0), (2.0, 0.25)), decay=0.12))
    add(buf, int(0.08 * RATE), scaled(bell(midi(96), 0.12, decay=0.05), 0.3))
    return buf


def effect_close():
    return sweep(900, 350, 0.15, TRIANGLE, decay=0.08)


def effect_challenge():
    buf = buffer(0.5)
    for k, note in enumerate([79, 84, 88]):
        add(buf, int(k * 0.09 * RATE), tone(midi(note), 0.08, SQUARE, decay=0.06, release=0.015))
    add(buf, int(0.27 * RATE), tone(midi(91), 0.23, SQUARE, decay=0.15, release=0.05))
    return buf


def effect_clean():
    buf = buffer(0.3)
    add(buf, 0, scaled(noise_burst(0.18, seed=23, lowpass=0.9, highpass=0.95, shape="swish"), 0.5))
    add(buf, int(0.08 * RATE), bell(2093.0, 0.22, decay=0.07))
    add(buf, int(0.14 * RATE), bell(2637.0, 0.16, decay=0.06))
    return buf


def effect_upgrade():
    return arpeggio([72, 76, 79, 84, 88], 0.06, 0.45,
                    lambda f, s: tone(f, s, TRIANGLE, decay=0.12, release=0.03))


def effect_pot():
    # A cash register: two mechanical ticks, then the drawer bell.
    buf = buffer(0.45)
    add(buf, 0, scaled(noise_burst(0.012, seed=5, lowpass=0.7, decay=0.003), 0.8))
    add(buf, int(0.035 * RATE), scaled(noise_burst(0.012, seed=7, lowpass=0.7, decay=0.003), 0.6))
    add(buf, int(0.07 * RATE), bell(2093.0, 0.38, decay=0.16, bright=1.4))
    add(buf, int(0.07 * RATE), scaled(bell(2637.0 * 1.01, 0.38, decay=0.12), 0.6))
    return buf


def effect_challenge_result():
    buf = arpeggio([72, 79, 84, 88], 0.07, 0.6,
                   lambda f, s: tone(f, s, WARM, decay=0.25, release=0.06))
    return buf


def effect_printer():
    buf = buffer(0.09)
    add(buf, 0, scaled(noise_burst(0.02, seed=31, lowpass=0.4, decay=0.005), 0.7))
    add(buf, int(0.01 * RATE), tone(180, 0.07, SQUARE, decay=0.02, release=0.01))
    return buf


def effect_levelup1():
    buf = buffer(0.45)
    add(buf, 0, sweep(500, 1500, 0.25, ((1.0, 1.0), (2.0, 0.3)), decay=0.3))
    add(buf, int(0.22 * RATE), bell(midi(96), 0.23, decay=0.1))
    return buf


def effect_levelup2():
    return arpeggio([79, 83, 86, 91], 0.07, 0.5, lambda f, s: bell(f, s, decay=0.18))


def effect_levelup3():
    buf = buffer(0.4)
    for k in range(4):
        note = 84 if k % 2 == 0 else 88
        add(buf, int(k * 0.05 * RATE), tone(midi(note), 0.045, TRIANGLE, release=0.01))
    add(buf, int(0.2 * RATE), bell(midi(96), 0.2, decay=0.09))
    return buf


EFFECTS = {
    "click": effect_click,
    "reward": effect_reward,
    "cloth": effect_cloth,
    "message": effect_message,
    "exp": effect_exp,
    "close": effect_close,
    "challenge": effect_challenge,
    "clean": effect_clean,
    "upgrade": effect_upgrade,
    "pot": effect_pot,
    "challengeResult": effect_challenge_result,
    "printer": effect_printer,
    "levelup1": effect_levelup1,
    "levelup2": effect_levelup2,
    "levelup3": effect_levelup3,
}
GROUPS = {"levelup": ["levelup1", "levelup2", "levelup3"]}


# --------------------------------------------------------------------------------------- music

def render_song(beat_samples, melody, chords, melody_voice, bass_pattern, gate, drums):
    """melody: (note or None, beats) per step; chords: (root, third, fifth, beats) in order.

    Every note's tail that runs past the end is folded into the start so the loop is seamless.
    """
    total_beats = sum(b for _, b in melody)
    assert abs(total_beats - sum(c[3] for c in chords)) < 1e-9
    buf = [0.0] * int(total_beats * beat_samples)

    beat = 0.0
    for note, beats in melody:
        if note is not None:
            seconds = beats * beat_samples / RATE
            voice = melody_voice(midi(note), seconds * gate)
            add(buf, int(beat * beat_samples), scaled(voice, 0.34), wrap=True)
        beat += beats

    beat = 0.0
    for root, third, fifth, beats in chords:
        start = beat
        for note, length in bass_pattern(root, fifth, beats):
            seconds = length * beat_samples / RATE
            add(buf, int(start * beat_samples),
                scaled(tone(midi(note), seconds * 0.9, WARM, decay=0.35, release=0.03), 0.3),
                wrap=True)
            start += length
        # Soft chord plucks on the off-beats.
        for k in range(int(beats)):
            start = (beat + k + 0.5) * beat_samples
            for note in (root + 24, third + 24, fifth + 24):
                add(buf, int(start), scaled(tone(midi(note), 0.18, TRIANGLE, decay=0.08), 0.06),
                    wrap=True)
        beat += beats

    rnd_seed = 101
    for k in range(int(total_beats * 2)):
        start = int(k * beat_samples / 2)
        add(buf, start, scaled(noise_burst(0.03, seed=rnd_seed + k, lowpass=0.95, highpass=0.95,
                                           decay=0.008), 0.05 if k % 2 else 0.03), wrap=True)
        if drums and k % 2 == 0:
            add(buf, start, scaled(sweep(130, 45, 0.12, decay=0.05), 0.25), wrap=True)
    return normalise(buf, 0.6)


def song_main():
    # Cheerful, in C major: C G Am F C G Am F-G, 140 beats a minute (9450 samples a beat).
    q, e, h = 1.0, 0.5, 2.0
    melody = [
        (76, q), (79, q), (84, q), (79, q),
        (83, q), (81, e), (79, e), (74, h),
        (84, q), (83, e), (81, e), (76, q), (81, q),
        (77, q), (81, q), (79, q), (76, q),
        (76, e), (77, e), (79, q), (84, q), (88, q),
        (86, q), (83, q), (79, h),
        (81, q), (84, q), (83, e), (81, e), (79, q),
        (77, q), (76, q), (74, q), (79, q),
    ]
    c, g, am, f = (48, 52, 55, 4), (43, 47, 50, 4), (45, 48, 52, 4), (41, 45, 48, 4)
    chords = [c, g, am, f, c, g, am, (41, 45, 48, 2), (43, 47, 50, 2)]

    def oom_pah(root, fifth, beats):
        return [(root if k % 2 == 0 else fifth, 1.0) for k in range(int(beats))]

    return render_song(9450, melody, chords,
                       lambda f, s: tone(f, s, WARM, decay=0.6, release=0.05, vibrato=0.004),
                       oom_pah, gate=0.9, drums=False)


def song_tapping():
    # Bouncy, in G major: G Em C D twice, 192 beats a minute, staccato with octave bass.
    e, q, h = 0.5, 1.0, 2.0
    melody = [
        (79, e), (83, e), (86, e), (83, e), (79, e), (83, e), (86, q),
        (88, e), (86, e), (83, e), (79, e), (76, q), (79, q),
        (84, e), (88, e), (84, e), (79, e), (76, e), (79, e), (84, q),
        (86, e), (84, e), (83, e), (81, e), (78, q), (81, q),
        (83, e), (83, e), (86, e), (86, e), (91, q), (86, q),
        (88, e), (91, e), (88, e), (86, e), (83, q), (79, q),
        (84, e), (86, e), (88, e), (91, e), (88, q), (84, q),
        (81, e), (83, e), (84, e), (81, e), (86, h),
    ]
    g, em, c, d = (43, 47, 50, 4), (40, 43, 47, 4), (36, 40, 43, 4), (38, 42, 45, 4)
    chords = [g, em, c, d, g, em, c, d]

    def octaves(root, fifth, beats):
        return [(root + (12 if k % 2 else 0), 0.5) for k in range(int(beats * 2))]

    return render_song(6890, melody, chords,
                       lambda f, s: tone(f, s, SQUARE, decay=0.25, release=0.02),
                       octaves, gate=0.6, drums=True)


MUSIC = {"main": ("music_main.wav", song_main), "tapping": ("music_tapping.wav", song_tapping)}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    total = 0
    manifest = {"music": {}, "effects": {}, "groups": GROUPS}
    for name, (file, make) in MUSIC.items():
        total += write_wav(file, make())
        manifest["music"][name] = file
    for name, make in EFFECTS.items():
        file = name + ".wav"
        total += write_wav(file, normalise(make(), 0.7))
        manifest["effects"][name] = file
    with open(os.path.join(OUT_DIR, "sounds.json"), "w", encoding="utf-8") as out:
        json.dump(manifest, out, indent=2)
        out.write("\n")
    print("wrote %d sounds, %.0f KB, to %s" % (len(MUSIC) + len(EFFECTS), total / 1024,
                                             os.path.normpath(OUT_DIR)))


if __name__ == "__main__":
    main()
