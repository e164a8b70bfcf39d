"""What an X server shows, read from `xwd -root` on standard input.

    screen_pixels.py find PICTURE [FIRST_ROW ROWS]
prints where the picture's rows FIRST_ROW to FIRST_ROW + ROWS (all by
default) lie on the screen, exactly, as "x y" of the picture's top-left
corner, or exits 1 when they are nowhere. PICTURE is a binary PPM or an
8-bit Windows bitmap.

    screen_pixels.py count RRGGBB [X Y WIDTH HEIGHT]
prints about how many pixels have that colour, on the screen or in the area.

    screen_pixels.py look X Y WIDTH HEIGHT INSET MIN_WIDTH [RRGGBB ...]
prints, for the area, how many marks at least MIN_WIDTH columns wide stand
on the ground of its inside (the area less INSET pixels all round), then
how many of the whole area's pixels have each colour.

    screen_pixels.py box RRGGBB
prints the smallest rectangle that holds every pixel of that colour, as
"x y width height", or exits 1 when there is none.

    screen_pixels.py marks X Y WIDTH HEIGHT
prints how many marks stand apart on the area's ground (its commonest
colour): runs of columns that hold a pixel far from it, a column of none
between two marks.

    screen_pixels.py png OUT [X Y WIDTH HEIGHT]
saves the area as a PNG picture, for a person to look at."""

from collections import Counter

import struct
import sys
import zlib


def read_xwd(data):
    """The screen's rows as RGB bytes, from a ZPixmap dump of 32-bit pixels."""
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits, stride = header[7], header[11], header[12]
    red_mask, colors = header[14], header[19]
    # Some servers say 24 bits for a pixel that takes a 32-bit word.
    if bits not in (24, 32) or stride < 4 * width or red_mask != 0xFF0000:
        sys.exit(f"unexpected screen format: {bits} bits, red mask {red_mask:#x}")
    pixels = data[header_size + 12 * colors:]
    # Little-endian words of 0x00RRGGBB are the bytes B, G, R, 0.
    r, g, b = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = []
    for y in range(height):
        word_row = pixels[y * stride:y * stride + 4 * width]
        row = bytearray(3 * width)
        row[0::3], row[1::3], row[2::3] = word_row[r::4], word_row[g::4], word_row[b::4]
        rows.append(bytes(row))
    return width, height, rows


def read_ppm(data):
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P6" and fields[3] == b"255"
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    return width, height, [pixels[y * 3 * width:(y + 1) * 3 * width] for y in range(height)]


def read_bmp(data):
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height, _, bits = struct.unpack_from("<IiiHH", data, 14)
    assert bits == 8
    palette = data[14 + header_size:offset]
    stride = (width + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        source = height - 1 - y if height > 0 else y  # bottom-up unless negative
        indices = data[offset + source * stride:offset + source * stride + width]
        # Palette entries are B, G, R, 0.
        rows.append(b"".join(bytes((palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]))
                             for i in indices))
    return width, abs(height), rows


def find(screen_rows, picture_rows):
    first = picture_rows[0]
    for y in range(len(screen_rows) - len(picture_rows) + 1):
        at = screen_rows[y].find(first)
        while at >= 0:
            if at % 3 == 0 and all(screen_rows[y + i][at:at + len(row)] == row
                                   for i, row in enumerate(picture_rows)):
                return at // 3, y
            at = screen_rows[y].find(first, at + 1)
    return None


def marks(screen_rows, x, y, width, height, min_width=1):
    area = [screen_rows[row][3 * x:3 * (x + width)] for row in range(y, y + height)]
    ground = Counter(row[3 * i:3 * i + 3] for row in area for i in range(width)).most_common(1)[0][0]
    def far(pixel):
        return sum(abs(a - b) for a, b in zip(pixel, ground)) > 96
    inked = [any(far(row[3 * i:3 * i + 3]) for row in area) for i in range(width)]
    runs, run = [], 0
    for ink in inked + [False]:
        if ink:
            run += 1
        elif run:
            runs.append(run)
            run = 0
    return sum(1 for run in runs if run >= min_width)


def box(screen_rows, color):
    xs, ys = [], []
    for y, row in enumerate(screen_rows):
        at = row.find(color)
        columns = []
        while at >= 0:
            if at % 3 == 0:
                columns.append(at // 3)
            at = row.find(color, at + 1)
        if columns:
            xs += (columns[0], columns[-1])
            ys.append(y)
    if not ys:
        return None
    return min(xs), ys[0], max(xs) - min(xs) + 1, ys[-1] - ys[0] + 1


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0)  # 8-bit RGB
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows))  # each row unfiltered
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) +
                   chunk(b"IEND", b""))


def main():
    command = sys.argv[1:2]
    if command == ["find"] and len(sys.argv) in (3, 5):
        with open(sys.argv[2], "rb") as file:
            data = file.read()
        _, _, rows = read_bmp(data) if data[:2] == b"BM" else read_ppm(data)
        first_row = 0
        if len(sys.argv) == 5:
            first_row, count = int(sys.argv[3]), int(sys.argv[4])
            rows = rows[first_row:first_row + count]
        _, _, screen = read_xwd(sys.stdin.buffer.read())
        place = find(screen, rows)
        if place is None:
            sys.exit(1)
        print(place[0], place[1] - first_row)
    elif command == ["count"] and len(sys.argv) in (3, 7):
        color = bytes.fromhex(sys.argv[2])
        _, _, screen = read_xwd(sys.stdin.buffer.read())
        if len(sys.argv) == 7:
            x, y, width, height = (int(value) for value in sys.argv[3:7])
            screen = [row[3 * x:3 * (x + width)] for row in screen[y:y + height]]
        print(sum(row.count(color) for row in screen))  # a run like 'RGBRGB' seen off by a byte is rare
    elif command == ["look"] and len(sys.argv) >= 8:
        x, y, width, height, inset, min_width = (int(value) for value in sys.argv[2:8])
        _, _, screen = read_xwd(sys.stdin.buffer.read())
        area = [row[3 * x:3 * (x + width)] for row in screen[y:y + height]]
        print(marks(screen, x + inset, y + inset, width - 2 * inset, height - 2 * inset, min_width),
              *(sum(row[i:i + 3] == color for row in area for i in range(0, 3 * width, 3))
                for color in map(bytes.fromhex, sys.argv[8:])))
    elif command == ["box"] and len(sys.argv) == 3:
        _, _, screen = read_xwd(sys.stdin.buffer.read())
        place = box(screen, bytes.fromhex(sys.argv[2]))
        if place is None:
            sys.exit(1)
        print(*place)
    elif command == ["marks"] and len(sys.argv) == 6:
        x, y, width, height = (int(value) for value in sys.argv[2:6])
        _, _, screen = read_xwd(sys.stdin.buffer.read())
        print(marks(screen, x, y, width, height))
    elif command == ["png"] and len(sys.argv) in (3, 7):
        _, _, screen = read_xwd(sys.stdin.buffer.read())
        if len(sys.argv) == 3:
            write_png(sys.argv[2], screen)
        else:
            x, y, width, height = (int(value) for value in sys.argv[3:7])
            write_png(sys.argv[2], [row[3 * x:3 * (x + width)] for row in screen[y:y + height]])
    else:
        sys.exit(__doc__)


main()
