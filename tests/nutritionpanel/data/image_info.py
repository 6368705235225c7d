#!/usr/bin/env python3
"""Reads image files with Pillow, a decoder other than the program's writers, and prints one
line per file: width, height, bits per pixel, horizontal and vertical dpi (0 when the format has
none) and the number of black pixels."""
import struct
import sys

from PIL import Image


def bits_per_pixel(path, image):
    with open(path, "rb") as f:
        head = f.read(32)
    if head.startswith(b"\x89PNG"):
        return head[24]
    if head.startswith(b"BM"):
        return struct.unpack_from("<H", head, 28)[0]
    if head.startswith(b"GIF8"):
        return (head[10] & 7) + 1
    if head[:2] in (b"II", b"MM"):
        bits = image.tag_v2.get(258, 1)
        return bits[0] if isinstance(bits, tuple) else bits
    return -1


for path in sys.argv[1:]:
    with Image.open(path) as image:
        image.load()
        dpi = image.info.get("dpi", (0, 0))
        grey = image.convert("L")
        black = sum(grey.histogram()[:128])
        print(image.size[0], image.size[1], bits_per_pixel(path, image), round(float(dpi[0])),
              round(float(dpi[1])), black)
