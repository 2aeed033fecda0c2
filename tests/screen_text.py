# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a part of a picture as a person reads it, with OCR (tesseract):
what finds a label that the window cuts ("BPB-T (Circuit Board Temperat…"),
which its accessible name, always whole, never shows. The part is enlarged
and made grey, dark text on light, which tesseract reads best; texts are
compared without case, blanks and punctuation, and with the letters it
takes for one another (l, I and 1; O and 0) made one.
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


def read_text(path, crop):
    """The text that OCR reads in the (x, y, width, height) part of a picture."""
    x, y, w, h = (round(v) for v in crop)
    with tempfile.TemporaryDirectory() as work:
        part = os.path.join(work, "part.png")
        subprocess.run(["convert", path, "-alpha", "off", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        "-colorspace", "Gray", part], check=True)
        mean = float(subprocess.run(["convert", part, "-format", "%[fx:mean]", "info:"],
                                    check=True, capture_output=True, text=True).stdout)
        big = os.path.join(work, "big.png")
        subprocess.run(["convert", part] + (["-negate"] if mean < 0.5 else [])
                       + ["-filter", "Lanczos", "-resize", "300%", big], check=True)
        return subprocess.run(["tesseract", big, "-", "--psm", "6"], check=True,
                              capture_output=True, text=True).stdout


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
