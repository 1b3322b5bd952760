#!/usr/bin/env python3
"""Makes the small inputs of the RIP engine tests and benchmark in tests/fixtures/rip.

    python3 scripts/make-rip-fixtures.py

PostScript and EPS are written as text, the CMYK TIFF byte by byte (uncompressed, so the ink
values the tests compare are exact), the PDFs and the JPEG by Ghostscript (gs, with -dSAFER)
from PostScript this script writes. Running it again gives the same files apart from the
time stamps Ghostscript puts into PDFs.
"""
import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'tests', 'fixtures', 'rip')


def write(name, data):
    mode = 'wb' if isinstance(data, bytes) else 'w'
    with open(os.path.join(OUT, name), mode) as f:
        f.write(data)


def gs(device, source, target, *extra):
    with tempfile.NamedTemporaryFile('w', suffix='.ps', delete=False) as ps:
        ps.write(source)
    try:
        subprocess.run(['gs', '-dSAFER', '-dBATCH', '-dNOPAUSE', '-dQUIET',
                        '-sDEVICE=' + device, *extra,
                        '-sOutputFile=' + os.path.join(OUT, target), ps.name], check=True)
    finally:
        os.unlink(ps.name)


# Two pages of 144 x 108 points (2 x 1.5 inches): an RGB red block on page 1, a CMYK cyan
# block and a gray bar on page 2.
TWO_PAGES = """%!PS-Adobe-3.0
%%Title: Two pages
%%Creator: (make-rip-fixtures)
%%Pages: 2
%%EndComments
<< /PageSize [144 108] >> setpagedevice
1 0 0 setrgbcolor 18 18 72 36 rectfill showpage
0 setgray 0 0 144 10 rectfill
1 0 0 0 setcmykcolor 72 36 54 54 rectfill showpage
"""

# One page of 144 x 108 points with a half-tone patch of each ink and a patch of all four: an
# input whose every plate a tone curve moves.
MID_TONES = """%!PS-Adobe-3.0
%%Title: Mid-tones
%%Creator: (make-rip-fixtures)
%%Pages: 1
%%EndComments
<< /PageSize [144 108] >> setpagedevice
0.5 0 0 0 setcmykcolor 0 54 72 54 rectfill
0 0.5 0 0 setcmykcolor 72 54 72 54 rectfill
0 0 0.5 0 setcmykcolor 0 0 72 54 rectfill
0 0 0 0.5 setcmykcolor 72 0 72 54 rectfill
0.4 0.4 0.4 0.4 setcmykcolor 36 27 72 54 rectfill showpage
"""

# One page of 144 x 108 points: a flat red patch drawn in CMYK (M and Y full) on a page that also
# holds a half-tone cyan band and a black bar, for the colour replacement run.
RED_PATCH = """%!PS-Adobe-3.0
%%Title: Red patch
%%Creator: (make-rip-fixtures)
%%Pages: 1
%%EndComments
<< /PageSize [144 108] >> setpagedevice
0.5 0 0 0 setcmykcolor 0 72 144 36 rectfill
0 0 0 1 setcmykcolor 0 0 144 12 rectfill
0 1 1 0 setcmykcolor 36 24 72 36 rectfill showpage
"""

EPS = """%!PS-Adobe-3.0 EPSF-3.0
%%BoundingBox: 0 0 72 48
%%Title: (Drawing)
%%Creator: (make-rip-fixtures)
%%Pages: 1
%%EndComments
0 1 0 0 setcmykcolor 0 0 36 48 rectfill
0 0 0 1 setcmykcolor 36 0 36 24 rectfill
showpage
%%EOF
"""

# A small RGB picture for the JPEG fixture: green left half, blue right half.
PHOTO = """%!PS
<< /PageSize [48 32] >> setpagedevice
0 0.8 0 setrgbcolor 0 0 24 32 rectfill
0 0 0.8 setrgbcolor 24 0 24 32 rectfill showpage
"""

# One page of 144 x 72 points (2 x 1 inches) in four quarters of one full ink each: cyan top
# left, magenta top right, yellow bottom left, black bottom right. Every turn and mirror of it
# puts a different ink into each corner, so the preview and the print can be compared by them.
CORNERS = """%!PS-Adobe-3.0
%%Title: Corners
%%Creator: (make-rip-fixtures)
%%Pages: 1
%%EndComments
<< /PageSize [144 72] >> setpagedevice
1 0 0 0 setcmykcolor 0 36 72 36 rectfill
0 1 0 0 setcmykcolor 72 36 72 36 rectfill
0 0 1 0 setcmykcolor 0 0 72 36 rectfill
0 0 0 1 setcmykcolor 72 0 72 36 rectfill
showpage
"""


def twenty_pages():
    pages = ['%!PS-Adobe-3.0\n%%Title: (Twenty pages)\n%%Pages: 20\n%%EndComments\n'
             '<< /PageSize [595 842] >> setpagedevice\n/Helvetica findfont 24 scalefont setfont\n']
    for n in range(1, 21):
        pages.append('%d 20 div 0.5 0.2 0 setcmykcolor 50 50 495 300 rectfill\n' % n)
        pages.append('0 setgray 60 %d moveto (Page %d) show\n' % (400 + n * 10, n))
        pages.append('0 0 1 setrgbcolor 100 600 moveto 495 800 lineto 3 setlinewidth stroke\n'
                     'showpage\n')
    return ''.join(pages)


def cmyk_tiff(width, height, pixel):
    """Uncompressed 8-bit CMYK TIFF, little-endian, one strip, 72 dpi."""
    data = bytearray()
    for y in range(height):
        for x in range(width):
            data += bytes(pixel(x, y))
    entries = []
    offset_data = 8
    ifd_offset = offset_data + len(data)
    n = 12
    extra = ifd_offset + 2 + n * 12 + 4  # rationals and bits per sample after the directory
    bits_off = extra
    xres_off = extra + 8
    yres_off = extra + 16

    def entry(tag, typ, count, value):
        entries.append(struct.pack('<HHII', tag, typ, count, value))
    entry(256, 4, 1, width)
    entry(257, 4, 1, height)
    entry(258, 3, 4, bits_off)
    entry(259, 3, 1, 1)
    entry(262, 3, 1, 5)
    entry(273, 4, 1, offset_data)
    entry(277, 3, 1, 4)
    entry(278, 4, 1, height)
    entry(279, 4, 1, len(data))
    entry(282, 5, 1, xres_off)
    entry(283, 5, 1, yres_off)
    entry(296, 3, 1, 2)
    tail = struct.pack('<HHHH', 8, 8, 8, 8) + struct.pack('<II', 72, 1) * 2
    return (b'II*\x00' + struct.pack('<I', ifd_offset) + bytes(data) + struct.pack('<H', n)
            + b''.join(entries) + struct.pack('<I', 0) + tail)


def marker(x, y):
    """40 x 20: cyan left half, magenta right half, a black block in the top-left corner."""
    if x < 8 and y < 6:
        return (0, 0, 0, 255)
    return (255, 0, 0, 0) if x < 20 else (0, 255, 0, 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    write('drawing.eps', EPS)
    write('cmyk.tif', cmyk_tiff(40, 20, marker))
    gs('pdfwrite', TWO_PAGES, 'two-pages.pdf')
    gs('pdfwrite', MID_TONES, 'mid-tones.pdf')
    gs('pdfwrite', RED_PATCH, 'red-patch.pdf')
    gs('pdfwrite', CORNERS, 'corners.pdf')
    gs('jpeg', PHOTO, 'photo.jpg', '-r72', '-dJPEGQ=95')
    gs('pdfwrite', twenty_pages(), 'twenty-pages.pdf')
    with open(os.path.join(OUT, 'two-pages.pdf'), 'rb') as f:
        write('truncated.pdf', f.read()[:400])
    write('loop.ps', '%!PS\n%%Title: (Endless)\n{ 1 pop } loop\n')
    write('file-access.ps', '%!PS\n(/tmp/kelp-vex-hostile) (w) file (x) writestring\nshowpage\n')


if __name__ == '__main__':
    main()
