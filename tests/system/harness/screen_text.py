# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a part of a picture as a person reads it, with OCR (tesseract):
what finds a label that the window cuts ("BPB-T (Circuit Board Temperat…"),
which its accessible name, always whole, never shows. The part is enlarged
and made grey, and read as it is and with light and dark swapped, each
also rid of its long straight lines; a text read in any of them counts.
Texts are compared without case, blanks and punctuation, and with the
letters it takes for one another (l, I and 1; O and 0) made one.
As a command, for the shell tests: screen_text.py PICTURE X Y W H TEXT...
prints the texts not found whole and fails when there are any."""

import os
import re
import subprocess
import sys
import tempfile

SAME = str.maketrans({"l": "1", "i": "1", "|": "1", "!": "1", "o": "0"})


def comparable(text):
    return re.sub(r"[^0-9a-z]", "", text.lower().translate(SAME))


def without_lines(text_light, out):
    """The picture of light text on dark as dark text on light, without
    its long straight lines (frames, grids, a focus frame's dots), which
    tesseract takes for part of the letters they touch."""
    lines = []
    for n, (join, keep) in enumerate((("5x1", "90x1"), ("1x5", "1x45"))):
        lines.append(f"{out}.lines{n}.png")
        subprocess.run(["convert", text_light, "-morphology", "Close", f"Rectangle:{join}",
                        "-morphology", "Open", f"Rectangle:{keep}", lines[-1]], check=True)
    subprocess.run(["convert", text_light, lines[0], "-compose", "minus_src", "-composite",
                    lines[1], "-compose", "minus_src", "-composite", "-negate", out], check=True)


def read_text(path, crop):
    """The texts that OCR reads in the (x, y, width, height) part of a
    picture: as it is, and with light and dark swapped, for the rows drawn
    light on dark (a selected row, a dark desktop); each also without its
    lines, which a picture with shaded rows may need kept."""
    x, y, w, h = (round(v) for v in crop)
    with tempfile.TemporaryDirectory() as work:
        part = os.path.join(work, "part.png")
        subprocess.run(["convert", path, "-alpha", "off", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        "-colorspace", "Gray", "-filter", "Lanczos", "-resize", "300%", part],
                       check=True)
        negated = os.path.join(work, "negated.png")
        subprocess.run(["convert", part, "-negate", negated], check=True)
        read = []
        for n, text_light in enumerate((negated, part)):
            clean = os.path.join(work, f"clean{n}.png")
            without_lines(text_light, clean)
            for picture in (part if n == 0 else negated, clean):
                read.append(subprocess.run(["tesseract", picture, "-", "--psm", "6"],
                                           check=True, capture_output=True, text=True).stdout)
        return "\n".join(read)


def missing_texts(path, crop, texts):
    """The texts that OCR does not find whole in that part; and what it read."""
    read = read_text(path, crop)
    found = comparable(read)
    return [t for t in texts if comparable(t) not in found], read


if __name__ == "__main__":
    picture, crop, texts = sys.argv[1], [float(v) for v in sys.argv[2:6]], sys.argv[6:]
    missing, read = missing_texts(picture, crop, texts)
    if missing:
        print("not read whole:", missing, "\nread:", read, file=sys.stderr)
        sys.exit(1)
    print(f"read whole: {len(texts)} texts")
