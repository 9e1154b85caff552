#!/usr/bin/env python3
"""Draws the demo game's UI pictures and writes them as packed image sets.

ui_common.gis (text form) with its texture ui_common.png holds the system dialogs: the dialog
plate, the yes/no/ok/cancel buttons in their normal, hovered and pressed looks, and the help
balloon frame. ui_avgmain.gis and ui_iconpool.gis are empty sets, so that every UI set the
engine loads at start exists.

usage: make_demo_ui.py OUT_FOLDER   (the demo keeps its output in demo/packed/uigis)
"""
import os
import struct
import sys
import zlib


def argb(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, (value >> 24) & 0xFF)


def plate(width, height, fill, border, thickness):
    """Rows of RGBA tuples: a filled rectangle with a border."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            edge = x < thickness or y < thickness or x >= width - thickness or y >= height - thickness
            row.append(argb(border if edge else fill))
        rows.append(row)
    return rows


def write_png(path, rows):
    height = len(rows)
    width = len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def text_string(name, value):
    return '1a\t%s\t%d\t"%s"' % (name, len(value), value)


def write_set(path, texture, texture_size, pictures):
    """pictures: (name, width, height, x) with each picture's one frame at x in the texture."""
    lines = ["TGIMGSET\t100", "0b\tm_EconomyMode\t0"]
    if texture:
        lines += ["20\tm_CrammedImageArray\t\t1\t{", text_string("m_FileName", texture),
                  "05\tm_ImageWidth\t%d" % texture_size[0], "05\tm_ImageHeight\t%d" % texture_size[1],
                  "05\tm_Count\t0", "06\tm_PreserveFlag\t0", "21\t}"]
    else:
        lines += ["20\tm_CrammedImageArray\t\t0\t{", "21\t}"]
    lines.append("20\tm_OriginImageArray\t\t%d\t{" % len(pictures))
    for name, width, height, x in pictures:
        lines += [text_string("m_FileName", name), "05\tm_PatternCount\t1",
                  "05\tm_ImageWidth\t%d" % width, "05\tm_ImageHeight\t%d" % height,
                  "06\tm_PreserveFlag\t0", "20\tm_PatternArray\t\t1\t{",
                  "05\tm_Left\t0", "05\tm_Top\t0", "05\tm_Width\t%d" % width,
                  "05\tm_Height\t%d" % height, "05\tm_CrammedImageIndex\t0",
                  "05\tm_CrammedOffsetLeft\t0", "05\tm_CrammedOffsetTop\t0",
                  "05\tm_CrammedLeft\t%d" % x, "05\tm_CrammedTop\t0",
                  "05\tm_CrammedWidth\t%d" % width, "05\tm_CrammedHeight\t%d" % height,
                  "09\tm_CenterPosX\t0.000000", "09\tm_CenterPosY\t0.000000",
                  "06\tm_NoCutoffFlag\t0", "06\tm_Selected\t0", "21\t}"]
    lines.append("21\t}")
    with open(path, "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


# Dialog plate, buttons (normal, hovered, pressed) and the balloon frame.
DIALOG = ("dlg_base.png", plate(400, 200, 0xFF1C2A4A, 0xFF8090C0, 4))
BUTTON_LOOKS = {
    "btn_yes": (0xFF2E7D32, 0xFF43A047, 0xFF1B5E20),
    "btn_no": (0xFFB71C1C, 0xFFE53935, 0xFF7F0000),
    "btn_ok": (0xFF1565C0, 0xFF1E88E5, 0xFF0D47A1),
    "btn_cancel": (0xFF616161, 0xFF9E9E9E, 0xFF424242),
}
TIP = ("tip_frame.png", plate(64, 64, 0xE0202020, 0xFFC0C0C0, 2))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    pictures = [DIALOG]
    for name, (normal, over, on) in BUTTON_LOOKS.items():
        pictures.append((name + "_off.png", plate(100, 40, normal, 0xFFFFFFFF, 2)))
        pictures.append((name + "_over.png", plate(100, 40, over, 0xFFFFFFFF, 2)))
        pictures.append((name + "_on.png", plate(100, 40, on, 0xFFFFFFFF, 2)))
    pictures.append(TIP)

    height = max(len(rows) for _, rows in pictures)
    texture = [[(0, 0, 0, 0)] * 0 for _ in range(height)]
    placed = []
    x = 0
    for name, rows in pictures:
        width = len(rows[0])
        for y in range(height):
            texture[y].extend(rows[y] if y < len(rows) else [(0, 0, 0, 0)] * width)
        placed.append((name, width, len(rows), x))
        x += width
    write_png(os.path.join(out, "ui_common.png"), texture)
    write_set(os.path.join(out, "ui_common.gis"), "ui_common.png", (x, height), placed)
    for empty in ("ui_avgmain.gis", "ui_iconpool.gis"):
        write_set(os.path.join(out, empty), None, None, [])


if __name__ == "__main__":
    main()
