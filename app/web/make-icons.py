#!/usr/bin/env python3
"""Draws the home-screen icons from the game's own menu art: the night road with its dashed sun-yellow
centre line and a coral car door swung open into the lane, in the colours of content's UiPalette.h.

    make-icons.py UiPalette.h OUT-DIR
"""
import re
import struct
import sys
import zlib


def palette(header):
    colours = {}
    for name, values in re.findall(r"(k\w+) = engine::render::Rgba\(([\d, ]+)\)", open(header).read()):
        colours[name] = tuple(int(v) for v in values.split(",")[:3])
    return colours


def draw(size, c):
    night, road, edge, sun, door = c["kNight"], c["kPanel"], c["kPanelLight"], c["kSun"], c["kCoral"]
    px = [[night] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(max(0, int(y0 * size)), min(size, int(y1 * size))):
            for x in range(max(0, int(x0 * size)), min(size, int(x1 * size))):
                px[y][x] = colour

    rect(0.22, 0.0, 0.78, 1.0, edge)
    rect(0.25, 0.0, 0.75, 1.0, road)
    for i in range(4):
        rect(0.47, 0.06 + i * 0.26, 0.53, 0.20 + i * 0.26, sun)
    # A parked car's door opening into the lane, the hazard the game is named for.
    rect(0.05, 0.40, 0.22, 0.72, door)
    for y in range(int(0.40 * size), int(0.72 * size)):
        t = (y / size - 0.40) / 0.32
        for x in range(int(0.22 * size), int((0.22 + 0.16 * (1 - abs(t - 0.5))) * size)):
            px[y][x] = door
    return px


def write_png(path, px):
    size = len(px)
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    colours = palette(sys.argv[1])
    for size in (192, 512):
        write_png(f"{sys.argv[2]}/icon-{size}.png", draw(size, colours))


if __name__ == "__main__":
    main()
