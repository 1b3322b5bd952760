#!/usr/bin/env python3
"""Draws the pictures of the tile edit pane's overlap side boxes and print-order buttons into
install/Image: a tile with a band on one side, and a 3 x 2 tile grid with the first tile filled
and the path to the last one; each also as the "Sel" picture shown while chosen. Plain Python
(zlib only):

    python3 scripts/draw_tile_pictures.py [output folder]
"""
import struct, zlib, sys, os
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "install", "Image")
def png(path, w, h, px):
    raw = b''.join(b'\x00' + b''.join(struct.pack('BBBB', *px[y][x]) for x in range(w)) for y in range(h))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(os.path.join(out, path), 'wb').write(data)
def canvas(w, h):
    return [[(0, 0, 0, 0) for _ in range(w)] for _ in range(h)]
def rect(px, x, y, w, h, c):
    for j in range(y, y + h):
        for i in range(x, x + w):
            if 0 <= j < len(px) and 0 <= i < len(px[0]):
                px[j][i] = c
def outline(px, x, y, w, h, c):
    rect(px, x, y, w, 1, c); rect(px, x, y + h - 1, w, 1, c)
    rect(px, x, y, 1, h, c); rect(px, x + w - 1, y, 1, h, c)
def line(px, x0, y0, x1, y1, c, t=1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for k in range(n + 1):
        x = round(x0 + (x1 - x0) * k / n); y = round(y0 + (y1 - y0) * k / n)
        rect(px, x - t // 2, y - t // 2, t, t, c)
GRAY = (200, 200, 200, 255); DARK = (70, 70, 70, 255)
DIM = (120, 150, 190, 255); BLUE = (20, 90, 230, 255); RED = (220, 40, 40, 255)
# Overlap sides: a tile with a band on one side.
for side in ('Top', 'Bottom', 'Left', 'Right'):
    for sel in (False, True):
        w = h = 24
        px = canvas(w, h)
        rect(px, 4, 4, 16, 16, GRAY); outline(px, 4, 4, 16, 16, DARK)
        band = BLUE if sel else DIM
        x, y, bw, bh = {'Top': (2, 1, 20, 5), 'Bottom': (2, 18, 20, 5),
                        'Left': (1, 2, 5, 20), 'Right': (18, 2, 5, 20)}[side]
        rect(px, x, y, bw, bh, band)
        png('Overlap%s%s.png' % (side, 'Sel' if sel else ''), w, h, px)
# Print orders: a 3 x 2 grid, the first tile filled, a path to the last tile.
cells = lambda c, r: (3 + c * 11 + 5, 3 + r * 12 + 6)
orders = {'RBLT': ((2, 1), (0, 0)), 'LBRT': ((0, 1), (2, 0)),
          'RTLB': ((2, 0), (0, 1)), 'LTRB': ((0, 0), (2, 1))}
for name, (start, end) in orders.items():
    for sel in (False, True):
        w, h = 40, 30
        px = canvas(w, h)
        rect(px, 3, 3, 33, 24, GRAY)
        for c in range(4):
            rect(px, 3 + c * 11, 3, 1, 24, DARK)
        for r in range(3):
            rect(px, 3, 3 + r * 12, 34, 1, DARK)
        accent = BLUE if sel else DIM
        rect(px, 4 + start[0] * 11, 4 + start[1] * 12, 10, 11, accent)
        # Along the start row first, then to the end row, as the tiles are printed.
        sx, sy = cells(*start); ex, ey = cells(*end)
        arrow = RED if sel else DARK
        line(px, sx, sy, ex, sy, arrow, 2)
        line(px, ex, sy, ex, ey, arrow, 2)
        dy = -1 if ey < sy else 1
        for k in range(4):
            rect(px, ex - k, ey - dy * k, 2 * k + 1, 1, arrow)
        png('PrintOrder%s%s.png' % (name, 'Sel' if sel else ''), w, h, px)
