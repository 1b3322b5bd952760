#!/usr/bin/env python3
"""Draws the small pictures of the job editor's paneling and position adjustment sub-panels
into install/Image: the paneling kinds, the fraction bar of the paneling offset, the fit buttons,
the 27 anchor radios and the sample job the print-area picture shows at the origin. Plain Python (zlib only), so the pictures can be redrawn anywhere:

    python3 scripts/draw_layout_pictures.py [output folder]
"""
import os
import struct
import sys
import zlib

TRANSPARENT = (0, 0, 0, 0)
GREY = (110, 110, 110, 255)
LIGHT = (200, 200, 200, 255)
JOB = (70, 130, 180, 255)
JOB_ALT = (120, 170, 210, 255)
LED = (210, 40, 40, 255)
AREA = (40, 90, 200, 255)
BLACK = (30, 30, 30, 255)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[TRANSPARENT] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.dot(xx, yy, colour)

    def frame(self, x, y, w, h, colour, dashed=False):
        for xx in range(x, x + w):
            if not dashed or (xx - x) % 3 != 2:
                self.dot(xx, y, colour)
                self.dot(xx, y + h - 1, colour)
        for yy in range(y, y + h):
            if not dashed or (yy - y) % 3 != 2:
                self.dot(x, yy, colour)
                self.dot(x + w - 1, yy, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def arrow(self, x0, y0, x1, y1, colour):
        self.line(x0, y0, x1, y1, colour)
        for (ex, ey, dx, dy) in ((x0, y0, 1, 1), (x1, y1, -1, -1)):
            if y0 == y1:
                self.line(ex, ey, ex + 3 * dx, ey - 3, colour)
                self.line(ex, ey, ex + 3 * dx, ey + 3, colour)
            else:
                self.line(ex, ey, ex - 3, ey + 3 * dy, colour)
                self.line(ex, ey, ex + 3, ey + 3 * dy, colour)

    def save(self, path):
        raw = b''.join(b'\x00' + b''.join(struct.pack('4B', *p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, 'wb') as out:
            out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                      chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def tile(canvas, x, y, w, h, alt=False):
    canvas.fill(x, y, w, h, JOB_ALT if alt else JOB)
    canvas.frame(x, y, w, h, BLACK)


def paneling(kind):
    c = Canvas(40, 30)
    c.frame(0, 0, 40, 30, LIGHT)
    if kind == 'Off':
        tile(c, 12, 8, 16, 14)
        return c
    w, h = 12, 9
    for col in range(3):
        for row in range(3):
            x, y = 2 + col * w, 2 + row * h
            if kind == 'B' and col % 2 == 1:
                y -= h // 2
            if kind == 'C' and row % 2 == 1:
                x -= w // 2
            tile(c, x, y, w, h, (col + row) % 2 == 1)
    c.frame(0, 0, 40, 30, GREY)
    return c


def division_line():
    c = Canvas(12, 28)
    for offset in (0, 1):
        c.line(9 + offset, 1, 1 + offset, 26, BLACK)
    return c


def fit(area, direction):
    colour = LED if area == 'LedArea' else AREA
    c = Canvas(24, 24)
    c.frame(1, 1, 22, 22, colour, dashed=(area == 'LedArea'))
    tile(c, 7, 7, 10, 10)
    if direction in ('Scan', 'Both'):
        c.arrow(3, 12, 20, 12, BLACK)
    if direction in ('Feed', 'Both'):
        c.arrow(12, 3, 12, 20, BLACK)
    return c


ANCHORS = {'L': 0, 'C': 1, 'R': 2, 'T': 0, 'B': 2}


def anchor(group, code):
    h, v = ANCHORS[code[0]], ANCHORS[code[1]]
    c = Canvas(20, 20)
    size = 8
    if group == 'LedOrgLayout':
        # The job's anchor on the LED point (a cross in the middle).
        px = py = 10
        x = px - (0, size // 2, size)[h]
        y = py - (0, size // 2, size)[v]
        tile(c, x, y, size, size)
        c.line(px - 4, py, px + 4, py, LED)
        c.line(px, py - 4, px, py + 4, LED)
        return c
    colour = LED if group == 'LedAreaLayout' else AREA
    c.frame(0, 0, 20, 20, colour, dashed=(group == 'LedAreaLayout'))
    x = (2, 10 - size // 2, 18 - size)[h]
    y = (2, 10 - size // 2, 18 - size)[v]
    tile(c, x, y, size, size)
    return c


def sample_job():
    """A printed page: white sheet with a folded corner, a photo-like picture and lines of text,
    so the print-area picture's box at the origin reads as a job placed there."""
    size = 96
    canvas = Canvas(size, size)
    canvas.fill(0, 0, size, size, (255, 255, 255, 255))
    canvas.frame(0, 0, size, size, GREY)
    fold = 18
    for i in range(fold):
        for x in range(size - fold + i + 1, size):
            canvas.dot(x, i, TRANSPARENT)
        canvas.dot(size - fold + i, i, GREY)
    canvas.line(size - fold, 0, size - fold, fold, GREY)
    canvas.line(size - fold, fold, size - 1, fold, GREY)
    # The picture: sky, sun and a green hill.
    px, py, pw, ph = 10, 22, 76, 44
    canvas.fill(px, py, pw, ph, (150, 200, 240, 255))
    for y in range(ph):
        for x in range(pw):
            if (x - 56) ** 2 + (y - 12) ** 2 <= 49:
                canvas.dot(px + x, py + y, (250, 200, 40, 255))
            if y >= ph - 14 + ((x - 30) ** 2) // 120:
                canvas.dot(px + x, py + y, (70, 160, 80, 255))
    canvas.frame(px, py, pw, ph, GREY)
    for i, width in enumerate((58, 76, 40)):
        canvas.fill(10, 72 + 7 * i, width, 3, LIGHT)
    canvas.fill(10, 8, 44, 5, GREY)
    return canvas


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'install', 'Image')
    os.makedirs(target, exist_ok=True)
    pictures = {'DivisionLine.png': division_line(), 'OmitRect.png': sample_job()}
    for kind in ('Off', 'A', 'B', 'C'):
        pictures['Paneling%s.png' % kind] = paneling(kind)
    for area in ('LedArea', 'PrintArea'):
        for direction in ('Scan', 'Feed', 'Both'):
            pictures['%sFit%s.png' % (area, direction)] = fit(area, direction)
    for group in ('LedAreaLayout', 'LedOrgLayout', 'PrintAreaLayout'):
        for v in 'TCB':
            for h in 'LCR':
                pictures['%s%s%s.png' % (group, h, v)] = anchor(group, h + v)
    for name, canvas in sorted(pictures.items()):
        canvas.save(os.path.join(target, name))
    print('%d pictures in %s' % (len(pictures), os.path.normpath(target)))


if __name__ == '__main__':
    main()
