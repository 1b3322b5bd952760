#!/usr/bin/env python3
"""Writes the installation's pictures (install/Image) and notification sounds (install/Sound).

Everything is drawn here from simple shapes and tones, so the files are our own. Run again after
changing a drawing; the output is deterministic.
"""
import math
import os
import sqlite3
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRODUCT = "LumoraStellar"
VENDORS = ("Talvor", "Hollin")


def kelp_pixel(x, y, w, h):
    """Sea-green background with swaying kelp fronds and a sandy floor."""
    t = y / max(1, h - 1)
    r, g, b = int(10 + 20 * t), int(60 + 70 * (1 - t)), int(110 + 80 * (1 - t))
    for i, base in enumerate((0.2, 0.45, 0.7, 0.9)):
        cx = base * w + math.sin(y / max(4.0, h / 6.0) + i) * w * 0.04
        if abs(x - cx) < max(1.0, w * 0.025) and y > h * (0.15 + 0.1 * i % 0.3):
            r, g, b = 40, 150 + 20 * i, 60
    if y > h * 0.88:
        r, g, b = 200, 180, 120
    return r, g, b


def png(path, w, h, pixel):
    rows = b"".join(
        b"\0" + bytes(c for x in range(w) for c in pixel(x, y, w, h)) for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(data)


def gif(path, w, h, pixel):
    """A GIF with a 128-colour palette, coded with a clear code every 126 pixels so that every
    code stays 8 bits wide (no dictionary needed)."""
    palette = []
    index = {}
    pixels = []
    for y in range(h):
        for x in range(w):
            r, g, b = (c // 32 * 32 for c in pixel(x, y, w, h))
            key = (r, g, b)
            if key not in index:
                if len(palette) == 128:
                    key = min(palette, key=lambda p: sum((p[i] - key[i]) ** 2 for i in range(3)))
                else:
                    index[key] = len(palette)
                    palette.append(key)
            pixels.append(index[key])
    palette += [(0, 0, 0)] * (128 - len(palette))
    clear, end = 128, 129
    codes = []
    for start in range(0, len(pixels), 126):
        codes.append(clear)
        codes.extend(pixels[start:start + 126])
    codes.append(end)
    stream = bytes(codes)
    blocks = b"".join(bytes([len(stream[i:i + 255])]) + stream[i:i + 255]
                      for i in range(0, len(stream), 255))
    data = (b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF6, 0, 0)
            + bytes(c for p in palette for c in p)
            + b"," + struct.pack("<HHHHB", 0, 0, w, h, 0) + bytes([7]) + blocks + b"\0;")
    with open(path, "wb") as out:
        out.write(data)


def printer_pixel(x, y, w, h):
    """A wide-format printer on its stand: grey body, dark slot, a sheet of paper, two legs."""
    u, v = x / max(1, w - 1), y / max(1, h - 1)
    if 0.05 <= u <= 0.95 and 0.25 <= v <= 0.6:
        if 0.15 <= u <= 0.85 and 0.48 <= v <= 0.53:
            return 40, 40, 48
        return 150, 156, 164
    if 0.2 <= u <= 0.8 and 0.53 < v <= 0.75:
        return 250, 250, 245
    if (0.12 <= u <= 0.17 or 0.83 <= u <= 0.88) and 0.6 < v <= 0.95:
        return 90, 94, 100
    return 230, 236, 242


def models():
    """The (code, sub code) of every model in the profile database."""
    with sqlite3.connect(os.path.join(ROOT, "install", "Profile", "Profile.mdb")) as db:
        return sorted(db.execute("SELECT DISTINCT ModelCode, ModelSubCode FROM Model"))


def jpeg(path, w, h, pixel):
    """A baseline JPEG of 8 x 8 blocks of one colour each (the drawing sampled at each block's
    centre), so every block is its DC coefficient alone and small Huffman tables suffice."""
    def segment(marker, data):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(data) + 2) + data

    out = b"\xff\xd8" + segment(0xE0, b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0")
    out += segment(0xDB, b"\0" + b"\x01" * 64)  # quantisation: all ones
    out += segment(0xC0, struct.pack(">BHHB", 8, h, w, 3)
                   + b"".join(bytes([c, 0x11, 0]) for c in (1, 2, 3)))
    # DC: the twelve size categories, four bits each; AC: only end-of-block ("00").
    dc_counts = bytes([0, 0, 0, 12] + [0] * 12)
    out += segment(0xC4, b"\x00" + dc_counts + bytes(range(12)))
    out += segment(0xC4, b"\x10" + bytes([0, 2] + [0] * 14) + b"\x00\x01")
    out += segment(0xDA, b"\x03" + b"".join(bytes([c, 0]) for c in (1, 2, 3)) + b"\x00\x3f\x00")
    bits = []
    previous = [0, 0, 0]
    for by in range((h + 7) // 8):
        for bx in range((w + 7) // 8):
            r, g, b = pixel(min(w - 1, bx * 8 + 4), min(h - 1, by * 8 + 4), w, h)
            ycc = (0.299 * r + 0.587 * g + 0.114 * b,
                   128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                   128 + 0.5 * r - 0.418688 * g - 0.081312 * b)
            for i, value in enumerate(ycc):
                dc = int(round(8 * (value - 128)))
                diff, previous[i] = dc - previous[i], dc
                size = abs(diff).bit_length()
                bits += [int(c) for c in format(size, "04b")]
                if size:
                    word = diff if diff > 0 else diff + (1 << size) - 1
                    bits += [int(c) for c in format(word, "0%db" % size)]
                bits += [0, 0]
    bits += [1] * (-len(bits) % 8)
    data = bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))
    out += data.replace(b"\xff", b"\xff\x00") + b"\xff\xd9"
    with open(path, "wb") as f:
        f.write(out)


def wav(path, notes, rate=22050):
    """Mono 16-bit tones: each note is (frequency in Hz, seconds), with a soft fade in and out."""
    samples = []
    for freq, seconds in notes:
        n = int(rate * seconds)
        for i in range(n):
            fade = min(1.0, i / (rate * 0.01), (n - i) / (rate * 0.05))
            value = 0.35 * fade * math.sin(2 * math.pi * freq * i / rate) if freq else 0.0
            samples.append(int(value * 32767))
    data = struct.pack("<%dh" % len(samples), *samples)
    header = (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt "
              + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
              + b"data" + struct.pack("<I", len(data)))
    with open(path, "wb") as out:
        out.write(header + data)


def main():
    image = os.path.join(ROOT, "install", "Image")
    sound = os.path.join(ROOT, "install", "Sound")
    os.makedirs(image, exist_ok=True)
    os.makedirs(sound, exist_ok=True)
    png(os.path.join(image, PRODUCT + " Icon.png"), 32, 32, kelp_pixel)
    png(os.path.join(image, PRODUCT + "Logo.png"), 160, 48, kelp_pixel)
    gif(os.path.join(image, PRODUCT + "Startup.gif"), 320, 200, kelp_pixel)
    # The start window shows the picture of the vendor edition, the main window its logo.
    for vendor in VENDORS:
        gif(os.path.join(image, vendor + "Startup.gif"), 320, 200, kelp_pixel)
        png(os.path.join(image, vendor + "Logo.png"), 160, 48, kelp_pixel)
    gif(os.path.join(image, PRODUCT + "Version.gif"), 240, 80, kelp_pixel)
    # The version dialog shows the picture of the vendor edition too.
    for vendor in VENDORS:
        gif(os.path.join(image, vendor + "Version.gif"), 240, 80, kelp_pixel)
    # Every model the registration can offer: its picture and its window icon.
    for code, sub in models():
        jpeg(os.path.join(image, "Model%s%s.jpg" % (code, sub)), 160, 120, printer_pixel)
        png(os.path.join(image, "ModelIcon%s%s.png" % (code, sub)), 32, 32, printer_pixel)
    wav(os.path.join(sound, "notify.wav"), [(880, 0.12)])
    wav(os.path.join(sound, "chimes.wav"), [(659, 0.15), (784, 0.15), (988, 0.25)])
    wav(os.path.join(sound, "ding.wav"), [(1047, 0.3)])
    wav(os.path.join(sound, "chord.wav"), [(440, 0.1), (0, 0.05), (440, 0.1), (0, 0.05), (330, 0.3)])
    wav(os.path.join(sound, "tada.wav"), [(523, 0.12), (659, 0.12), (784, 0.12), (1047, 0.35)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
