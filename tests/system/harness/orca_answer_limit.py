# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca's own script, run with a longer limit for an answer over AT-SPI.
Orca's libatspi takes a peer that has not answered within 0.8 s for hung:
until that peer answers a ping, every call to it fails at once, and Orca
drops the focus events of a program that it then cannot find on the
desktop, saying nothing. A machine that runs the tests beside other work
can keep the program or the registry from answering that long.
Usage: orca_answer_limit.py MILLISECONDS ORCA [ARGUMENT...]"""

import runpy
import sys

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

limit, orca = int(sys.argv[1]), sys.argv[2]
# libatspi's longer limit for a peer in its first 15 s stays as it is.
Atspi.set_timeout(limit, 15000)
sys.argv = sys.argv[2:]
runpy.run_path(orca, run_name="__main__")
