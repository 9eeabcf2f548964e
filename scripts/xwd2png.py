#!/usr/bin/env python3
"""Turns the screen file of Xvfb -fbdir (XWD, 24/32 bits per pixel, ZPixmap)
into a PNG, optionally cut to a rectangle: xwd2png.py IN OUT [X Y W H]."""
import struct
import sys
import zlib


def read_xwd(path, rect=None):
    """The screen's width, height and RGB rows; with rect (x, y, w, h) only
    that part of it."""
    data = open(path, "rb").read()
    header_size = struct.unpack(">I", data[0:4])[0]
    fields = struct.unpack(">25I", data[:100])
    (header_size, version, pixmap_format, depth, width, height, xoffset, byte_order,
     bitmap_unit, bitmap_bit_order, bitmap_pad, bits_per_pixel, bytes_per_line,
     visual_class, red_mask, green_mask, blue_mask, bits_per_rgb, colormap_entries,
     ncolors, window_width, window_height, window_x, window_y, window_bdrwidth) = fields
    if bits_per_pixel != 32 or pixmap_format != 2:
        sys.exit(f"xwd2png: only 32-bit ZPixmap screens, not {bits_per_pixel} bits")
    left, top, columns, lines = 0, 0, width, height
    if rect is not None:
        left, top = max(0, rect[0]), max(0, rect[1])
        columns, lines = max(0, min(rect[2], width - left)), max(0, min(rect[3], height - top))
    offset = header_size + ncolors * 12
    little = byte_order == 0
    plain = little and (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF)
    rows = []
    for y in range(top, top + lines):
        start = offset + y * bytes_per_line + left * 4
        line = data[start: start + columns * 4]
        row = bytearray(3 * columns)
        if plain:  # B, G, R, unused in memory: reorder by slices
            row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            for x in range(columns):
                b0, b1, b2, b3 = line[4 * x: 4 * x + 4]
                value = (b3 << 24 | b2 << 16 | b1 << 8 | b0) if little else (b0 << 24 | b1 << 16 | b2 << 8 | b3)
                row[3 * x: 3 * x + 3] = bytes(((value & red_mask) >> 16, (value & green_mask) >> 8, value & blue_mask))
        rows.append(bytes(row))
    return columns, lines, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    rect = tuple(int(v) for v in sys.argv[3:7]) if len(sys.argv) == 7 else None
    write_png(sys.argv[2], *read_xwd(sys.argv[1], rect))


if __name__ == "__main__":
    main()
