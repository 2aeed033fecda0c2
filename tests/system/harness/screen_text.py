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

# One thread in each convert and tesseract: their OpenMP threads, one a CPU,
# wait for each other by spinning, and with every CPU busy a reading took
# 469 s instead of 5 (10 s with one thread). What does not depend on the
# rest runs side by side instead.
ONE_THREAD = dict(os.environ, OMP_THREAD_LIMIT="1")


def side_by_side(commands):
    """Runs the commands at once; their outputs, in order."""
    processes = [subprocess.Popen(c, env=ONE_THREAD, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True) for c in commands]
    outputs = []
    for process in processes:
        out, err = process.communicate()
        if process.returncode:
            raise subprocess.CalledProcessError(process.returncode, process.args, out, err)
        outputs.append(out)
    return outputs


def comparable(text):
    return re.sub(r"[^0-9a-z]", "", text.lower().translate(SAME))


def without_lines(pictures):
    """Each picture of light text on dark as dark text on light, without
    its long straight lines (frames, grids, a focus frame's dots), which
    tesseract takes for part of the letters they touch."""
    lines, removals, out = [], [], []
    for text_light in pictures:
        drawn = []
        for n, (join, keep) in enumerate((("5x1", "90x1"), ("1x5", "1x45"))):
            drawn.append(f"{text_light}.lines{n}.png")
            lines.append(["convert", text_light, "-morphology", "Close", f"Rectangle:{join}",
                          "-morphology", "Open", f"Rectangle:{keep}", drawn[-1]])
        out.append(f"{text_light}.clean.png")
        removals.append(["convert", text_light, drawn[0], "-compose", "minus_src", "-composite",
                         drawn[1], "-compose", "minus_src", "-composite", "-negate", out[-1]])
    side_by_side(lines)
    side_by_side(removals)
    return out


def read_text(path, crop):
    """The texts that OCR reads in the (x, y, width, height) part of a
    picture: as it is, and with light and dark swapped, for the rows drawn
    light on dark (a selected row, a dark desktop); each also without its
    lines, which a picture with shaded rows may need kept."""
    x, y, w, h = (round(v) for v in crop)
    with tempfile.TemporaryDirectory() as work:
        part = os.path.join(work, "part.png")
        side_by_side([["convert", path, "-alpha", "off", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                       "-colorspace", "Gray", "-filter", "Lanczos", "-resize", "300%", part]])
        negated = os.path.join(work, "negated.png")
        side_by_side([["convert", part, "-negate", negated]])
        # Each shading beside its own without lines: lines are taken out of
        # light text, and the result is swapped back.
        from_negated, from_part = without_lines([negated, part])
        return "\n".join(side_by_side(
            [["tesseract", picture, "-", "--psm", "6"]
             for picture in (part, from_negated, negated, from_part)]))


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
