#!/usr/bin/python3
"""Draws the program's icon, a blue tile with a time sheet on it, once as SVG and as PNG in the
sizes the desktop looks for. The drawing is a list of rounded rectangles on a 64 x 64 grid, so
that both forms come from the same shapes. Run it after changing a shape; its files are kept in
packaging/icons/.

    packaging/make-icon.py
"""
import os
import struct
import zlib

# (x, y, width, height, corner radius, colour), painted in this order.
SHAPES = [
    (2, 2, 60, 60, 11, "#1f5f99"),    # the tile
    (13, 9, 38, 47, 3, "#ffffff"),    # the sheet
    (13, 9, 38, 10, 3, "#2f855a"),    # its header
    (13, 16, 38, 3, 0, "#2f855a"),    # the header's square lower edge
    (18, 24, 28, 2, 0, "#8796a8"),    # rows
    (18, 30, 28, 2, 0, "#8796a8"),
    (18, 36, 28, 2, 0, "#8796a8"),
    (18, 42, 28, 2, 0, "#8796a8"),
    (27, 22, 2, 28, 0, "#8796a8"),    # the names' column
    (36, 44, 10, 8, 1, "#e07b1f"),    # the total
]
SIZES = [16, 32, 48, 64, 128, 256]
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")


def svg():
    rects = "\n".join(
        f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{c}"/>' for x, y, w, h, r, c in SHAPES)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
            f"{rects}\n</svg>\n")


def inside(px, py, shape):
    x, y, w, h, r, _ = shape
    if not (x <= px <= x + w and y <= py <= y + h):
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def png(size):
    """Each pixel is 4 x 4 samples of the shapes, for smooth edges."""
    samples = 4
    scale = 64.0 / size
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    px = (i + (si + 0.5) / samples) * scale
                    py = (j + (sj + 0.5) / samples) * scale
                    colour = None
                    for shape in SHAPES:
                        if inside(px, py, shape):
                            colour = shape[5]
                    if colour:
                        r, g, b = rgb(colour)
                        acc = [acc[0] + r, acc[1] + g, acc[2] + b, acc[3] + 255]
            n = samples * samples
            covered = acc[3] // 255
            row += bytes([acc[0] // covered if covered else 0, acc[1] // covered if covered else 0,
                          acc[2] // covered if covered else 0, acc[3] // n])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    os.makedirs(HERE, exist_ok=True)
    with open(os.path.join(HERE, "varnek-erp.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(HERE, f"varnek-erp-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
