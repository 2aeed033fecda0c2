# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""The screen reader itself beside the program: Orca started with settings
of its own in a private home, what it speaks read back from its debug log
(no sound device needed), and one walk through the program by keys with
what Orca must say at each step, the same on every desktop. A desktop's
test gives the walk its keys (`press`, `type_text`) and the program's
AT-SPI application (for the rows of the Details windows, which the other
tests check).
"""

import os
import re
import shutil
import subprocess
import sys
import threading
import tty
import time

from orca_answer_limit import set_answer_limit
from program_test_support import (BAD_LINE, BAD_ROW, DETAILS_REFUSAL_LEAD, check, fail, pump, read_sample,
                                  threads, wait_until, walk)

TITLE = os.environ["KORIVA_WINDOW_TITLE"]
SAMPLE_LINE, SAMPLE = read_sample()
# A frame of 14 hex characters.
SHORT_LINE = SAMPLE_LINE[-16:-2]
BAD_GROUP = BAD_ROW[1]

# Role words as Orca 43 and 48 say them.
BUTTON = r"(push )?button"
WINDOW = r"(frame|window)"


def box(title):
    """An information box by its title, as Orca 43 and 48 say it."""
    return rf"(alert {re.escape(title)}|{re.escape(title)} (alert|dialog))"


def table_of(rows, name):
    # Orca 48 says the table's name again after its size.
    return rf"table with {rows} rows?,?( and)? 2 columns( {re.escape(name)})?"


def spoken_row(label, value):
    """A row's cells; Orca 48 says of a cell that is not selected so."""
    return [rf"(not selected )?{re.escape(text)}" for text in (label, value)]


def exact(text):
    return re.escape(text)


class Orca:
    """Orca, started as `command` (its desktop's way, with --debug-file
    added, and its script run by orca_answer_limit.py, with a longer limit
    for an answer) by start(command, environment), in a
    home of its own inside `folder`, where its log is kept; returns once it
    listens for focus changes. Without a sound device its speech server
    does not start: Orca then logs what it would say all the same, but
    for its own "Screen reader on"."""

    def __init__(self, command, start, folder):
        self.home = os.path.join(folder, "orca-home")
        shutil.rmtree(self.home, ignore_errors=True)
        env = dict(os.environ, HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        # Its speech server's socket goes there; a desktop session has one.
        if "XDG_RUNTIME_DIR" not in env:
            env["XDG_RUNTIME_DIR"] = os.path.join(self.home, "runtime")
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        # Orca writes its log through Python's buffer, which a file holds
        # back by the 8 KiB and a terminal only by the line: it writes to a
        # pseudo-terminal, read here as it comes and kept in a file.
        self.lines = []
        self.lock = threading.Lock()
        master, slave = os.openpty()
        tty.setraw(slave)
        self.terminal = slave
        self.log_path = os.path.join(folder, "orca-debug.log")
        log = open(self.log_path, "w", encoding="utf-8")
        threading.Thread(target=self.read_log, args=(master, log), daemon=True).start()
        script = shutil.which(command[0])
        check(script is not None, f"no {command[0]} to start")
        limited = [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                "orca_answer_limit.py"),
                   script, *command[1:]]
        self.process = start(limited + ["--debug-file", os.ttyname(slave)], env)
        self.read = 0
        wait_until(60, f"Orca to listen for focus changes (its log: {log.name})",
                   lambda: any(LISTENING.search(line) for line in self.copy()),
                   why=lambda: f"its threads: {threads(self.process.pid)}")
        # Started with --replace, Orca 48 leaves its 2 s alarm for other
        # Orcas armed (Orca 43 disarms it as it starts). Its handler writes
        # to the log, and one that comes while Orca writes there breaks off
        # the event Orca was handling ("reentrant call"; once the window's
        # title went unsaid): the walk starts once it has come.
        if "--replace" in command and self.version() >= 48:
            wait_until(30, "Orca 48's alarm of --replace",
                       lambda: any("INFO: Timeout cleaning up" in line for line in self.copy()))

    def version(self):
        """Orca's major version, as its log tells it."""
        told = (VERSION.search(line) for line in self.copy())
        version = next((int(found.group(1)) for found in told if found), None)
        check(version is not None, f"Orca's log does not tell its version ({self.log_path})")
        return version

    def read_log(self, master, log):
        rest = b""
        while True:
            try:
                data = os.read(master, 65536)
            except OSError:
                return
            if not data:
                return
            *whole, rest = (rest + data).split(b"\n")
            text = [line.decode("utf-8", "replace").rstrip("\r") for line in whole]
            log.write("".join(line + "\n" for line in text))
            log.flush()
            with self.lock:
                self.lines += text

    def copy(self):
        with self.lock:
            return list(self.lines)

    def line_count(self):
        with self.lock:
            return len(self.lines)

    def account(self, since):
        """What Orca's log tells of the program's focus events from line
        `since` on, and of the events it left out and why: where a silent
        step went. The last 30 of them."""
        told = [line.split(" - ", 1)[-1] for line in self.copy()[since:] if ACCOUNT.search(line)]
        return told[-30:]

    def took_for_dead(self, since, program):
        """Where, from line `since` of its log on, Orca last marked an
        object of `program` that gained the focus as one that has died:
        the line after, or None."""
        dead = re.compile(rf"object:state-changed:focused for \[DEAD\] in {re.escape(program)} "
                          r"\([^)]*\) \(1, 0, ")
        lines = self.copy()
        return next((i + 1 for i in reversed(range(since, len(lines))) if dead.search(lines[i])), None)

    def skipped_focus(self, since, program, source):
        """Whether, from line `since` of its log on, Orca skipped the focus
        that `program`'s object `source` (as the log names it) gained,
        because a later event of that object came before Orca got to it."""
        skipped = re.compile(rf"object:state-changed:focused for {re.escape(source)} in "
                             rf"{re.escape(program)} \([^)]*\) \(1, 0, .*\) obsoleted by ")
        return any(skipped.search(line) for line in self.copy()[since:])

    def forgot_the_dead(self, since):
        """Whether, from line `since` of its log on, Orca 48 has emptied its
        list of objects that died (every 60 s, or when the program that
        has the focus tells of a change of children)."""
        return any("AXObject: Clearing local cache" in line for line in self.copy()[since:])

    def working(self, since):
        """Whether, from line `since` of its log on, Orca has taken up an
        event or a key, and the number of lines read."""
        lines = self.copy()
        return any(WORK.search(line) for line in lines[since:]), len(lines)

    def utterances(self):
        """What Orca has spoken since the last call, in order."""
        said = spoken(self.copy())
        new = said[self.read:]
        self.read = len(said)
        return new


VERSION = re.compile(r"(?:Orca version|Launching version) (\d+)\.")
LISTENING = re.compile(r"listener for: object:state-changed:focused", re.IGNORECASE)
# Orca's libatspi takes a peer that has not answered within its limit for
# hung, and Orca then the program for one outside the desktop, whose focus
# it drops. Orca 48's floods of events of a kind that it thins out, as a
# window opens, are left out: they filled the whole account of a silence.
ACCOUNT = re.compile(r"EVENT MANAGER: object:state-changed:focused for .*\)$"
                     r"|Ignoring(?!.*due to multiple instances)|lacks"
                     r"|obsoleted by|did not update|appears to be hung"
                     r"|not in the accessible desktop|unknown to AT-SPI2")
# Orca taking up an event of the program or a key, in both versions' logs.
WORK = re.compile(r"EVENT MANAGER: Dequeued |^vvvvv PROCESS ATSPI_KEY")
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(voice=\S+\s*)?(\{.*)?$", re.DOTALL)


def spoken(lines):
    """The texts of the speech entries of Orca's debug log. A text of
    several lines goes on in indented lines; one not yet whole is left
    out."""
    said = []
    for i, line in enumerate(lines):
        at = line.find("SPEECH OUTPUT: '")
        if at < 0:
            continue
        entry = [line[at:]]
        for more in lines[i + 1:]:
            if not more.startswith(" "):
                break
            entry.append(more.strip())
        for end in range(1, len(entry) + 1):
            found = SPOKEN.match("\n".join(entry[:end]))
            if found:
                said.append(found.group(1))
                break
    return said


# What Orca says as a key's echo, besides a character.
ECHOED_KEYS = {"left shift", "right shift", "shift", "left control", "right control", "left alt",
               "right alt", "alt", "tab", "space", "return", "enter", "escape", "up", "down",
               "left", "right", "home", "end", "backspace", "delete"}


def is_echo(text):
    """A key's or a character's echo, left out of what a step says."""
    text = text.strip()
    return len(text) == 1 or text.lower() in ECHOED_KEYS


def clean(text):
    return text.strip().rstrip(".").strip()


def heard(expected, said):
    """Where the patterns of `expected` are matched, in order, by whole
    utterances of `said` (others may come between): the index after the
    last, or None."""
    at = 0
    for pattern in expected:
        regex = re.compile(pattern + r"\.?", re.DOTALL)
        while at < len(said) and not regex.fullmatch(clean(said[at])):
            at += 1
        if at == len(said):
            return None
        at += 1
    return at


def listen(orca, expected, what, seconds=15, why=None, unless=None):
    """What Orca speaks until it has said `expected` in order and then
    nothing for a moment; fails with all it said and what why() tells,
    otherwise, but returns None where unless(all it said) is true. It
    waits `seconds` from its start or from the last event or key that Orca
    took up, whichever is later, and at most four times `seconds`."""
    said = []
    start = time.monotonic()
    end = start + seconds
    seen = orca.line_count()
    while time.monotonic() < end:
        pump(0.2)
        said += [s for s in orca.utterances() if not is_echo(s)]
        if heard(expected, said) is not None:
            break
        # With every CPU busy Orca ran up to 10 s behind the keys, taking up
        # the events of each typed character: the limit counts from the
        # last event or key it took up, up to four times as long.
        worked, seen = orca.working(seen)
        if worked:
            end = min(max(end, time.monotonic() + seconds), start + 4 * seconds)
    else:
        if unless and unless(said):
            return None
        fail(f"{what}: Orca did not say {expected} in that order; it said {said}"
             + (f"; {why()}" if why else "") + f" (its log: {orca.log_path})")
    # The rest of what this step makes it say.
    quiet = time.monotonic()
    while time.monotonic() - quiet < 0.8:
        pump(0.2)
        more = [s for s in orca.utterances() if not is_echo(s)]
        if more:
            said += more
            quiet = time.monotonic()
    return said


ERROR_WORDS = re.compile(r"error|invalid|check your|fail|cannot|can.t|unable", re.IGNORECASE)


def details_row(app, title):
    """The first row of a Details window as the AT-SPI bus holds it."""
    def first_row():
        for obj in walk(app):
            if obj.getRoleName() == "dialog" and obj.name == title:
                for cell in walk(obj):
                    if cell.getRoleName() == "table":
                        t = cell.queryTable()
                        if t.nRows:
                            return t.getAccessibleAt(0, 0).name, t.getAccessibleAt(0, 1).name
        return None
    return wait_until(10, f"the {title} window on the bus", first_row)


def information_boxes(step, press, menu_by_alt):
    """About and How to Use, each opened from the menu bar, by Alt and the
    arrows or, where Alt alone does not reach the menu bar, by its access
    key, and closed with Return, back on the button that had the focus."""
    version = re.escape("Version " + os.environ["KORIVA_VERSION"])
    about, how_to_use = (("alt", "Return"), ("alt", "Right", "Return")) if menu_by_alt \
        else (("alt+a",), ("alt+h",))
    step(f"About by {'+'.join(about)}", [box("About"), f".*{version}.*"],
         lambda: press(*about))
    step("About: Return", [exact("Data3 Details") + " " + BUTTON], lambda: press("Return"))
    step(f"How to Use by {'+'.join(how_to_use)}",
         [box("How to Use"), r"1\. Enter the KORIVA decoded message in the input field.*"],
         lambda: press(*how_to_use))
    step("How to Use: Return", [exact("Data3 Details") + " " + BUTTON], lambda: press("Return"))


def run_walk(orca, app, press, type_text, transcript, menu_by_alt=True):
    """The walk, step by step: keys, then what Orca must say. Writes what
    it said at each step to `transcript`, a line a step, and returns it as
    (step, utterances). Without menu_by_alt, where Alt alone does not
    reach the menu bar, the information boxes open by their access keys."""
    # The walk's own checks ask the program over AT-SPI too.
    set_answer_limit()
    steps = []

    def silence(since):
        # Whether the key that Orca said nothing after reached the program:
        # what of it says it has the focus (a table's current cell says so
        # too), what the result table holds (whether a Decode ran), what has
        # the display's, and what Orca's log tells of focus events from its
        # line `since` on.
        import pyatspi
        objects = list(walk(app))
        focused = [f"{o.getRoleName()} {o.name!r}" for o in objects
                   if o.getState().contains(pyatspi.STATE_FOCUSED)]
        where = f"focused: {', '.join(focused) or 'nothing of the program'}"
        results = [o.queryTable() for o in objects
                   if o.getRoleName() == "table" and o.name == "Decoded telemetry"]
        if results:
            rows = results[0].nRows
            first = results[0].getAccessibleAt(0, 0).name if rows else None
            where += f", rows in the result table: {rows} (the first {first!r})"
        if os.environ.get("DISPLAY"):
            try:
                window = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                                        capture_output=True, text=True, timeout=10)
                x_focus = window.stdout.strip() or window.stderr.strip()
            except (OSError, subprocess.TimeoutExpired) as error:
                x_focus = str(error)
            where += f", the X input focus on {x_focus!r}"
        where += (f"; threads of Orca: {threads(orca.process.pid)}"
                  f"; of the program: {threads(app.get_process_id())}")
        return f"{where}; its log on focus since the key: {orca.account(since)}"

    def record(what, said):
        steps.append((what, said))
        print(f"  {what}: {' | '.join(said)}")

    def step(what, expected, action=None):
        since = orca.line_count()
        if action:
            action()
        said = listen(orca, expected, what, why=lambda: silence(since))
        record(what, said)
        return said

    def again(what, expected, redo, since=None, only_if=None, then=None):
        # Orca 48 holds objects that died by Python's hash, which a new
        # object can take over: it then ignores that object's events and
        # says nothing (a cell reached by End, a Details window, about once
        # in a dozen runs in GNOME Shell 48). A user does it once more, and
        # so does the test, saying so; where only_if(line of Orca's log
        # since the key, what it said) tells a silence that Orca's log
        # shows the cause of, only then, and saying `then` (or `expected`).
        since = orca.line_count() if since is None else since

        def known(said):
            record(what, said)
            return only_if is None or only_if(since, said)

        said = listen(orca, expected, what, seconds=15 if only_if else 8,
                      why=lambda: silence(since), unless=known)
        if said is None:
            print(f"  {what}: Orca did not say {expected}; once more")
            what += " (once more)"
            since = orca.line_count()
            redo()
            said = listen(orca, then or expected, what, why=lambda: silence(since))
        record(what, said)

    def move(what, expected, key, back):
        # Once more is a row back and the key again: the key alone on the
        # row it reached moves nothing.
        press(key)
        again(what, expected, lambda: press(back, key))

    # Start: the window by its title, and the field by its label. Orca 48
    # may take the field, as the program starts, for an object of GNOME
    # Shell's that has just died, and its log then marks the field's focus
    # event dead. It keeps the field for dead until it empties its list of
    # dead objects: only then, and once that is done, is the field reached
    # once more, from the button beside it.
    title, label = exact(TITLE) + " " + WINDOW, exact("Enter HEX Value:") + " text"

    def once_forgotten():
        dead = orca.took_for_dead(0, app.name)
        wait_until(75, "Orca to empty its list of dead objects", lambda: orca.forgot_the_dead(dead))
        press("Tab", "shift+Tab")

    again("start", [title, label], once_forgotten, since=0,
          only_if=lambda since, said: heard([title], said) is not None
          and orca.took_for_dead(since, app.name) is not None, then=[label])

    field = next(o for o in walk(app) if o.getRoleName() == "text")

    def decode(line):
        # Keys wait for Orca's key listener, which its debug log slows
        # down: a lost or late key is typed again, as a user would.
        for _ in range(3):
            press("ctrl+a")
            type_text(line)
            if wait_until(3, "the line in the field",
                          lambda: field.queryText().getText(0, -1) == line, fail_after=False):
                break
        check(field.queryText().getText(0, -1) == line,
              f"the field holds {field.queryText().getText(0, -1)!r}, not {line!r}")
        press("Tab", "space")

    step("typing, then Decode", [exact("Decode") + " " + BUTTON,
                                 exact(f"{len(SAMPLE)} rows decoded")],
         lambda: decode(SAMPLE_LINE))
    # Qt tells of the table's focus and, a moment later, of its loss to the
    # current cell. Where both wait in Orca 48's queue, it skips the first
    # and says the row without the table (on a busy machine, and each time
    # the table is entered again by Tab): only where its log shows that
    # may the table's name and size be left out.
    since = orca.line_count()
    press("Tab")
    first_row = spoken_row(*SAMPLE[0])
    seen = []

    def skipped(said):
        seen[:] = said
        return heard(first_row, said) is not None \
            and orca.skipped_focus(since, app.name, f"[table: {'Decoded telemetry'!r}]")

    said = listen(orca, [exact("Decoded telemetry"), table_of(len(SAMPLE), "Decoded telemetry"), *first_row],
                  "Tab into the table", why=lambda: silence(since), unless=skipped)
    if said is None:
        print("  Tab into the table: Orca skipped the table's focus for its loss to the cell")
    record("Tab into the table", said or seen)
    step("Down", spoken_row(*SAMPLE[1]), lambda: press("Down"))
    move("End", spoken_row(*SAMPLE[-1]), "End", "Up")
    move("Home", spoken_row(*SAMPLE[0]), "Home", "Down")
    copied = step("Ctrl+C in the table", [], lambda: press("ctrl+c"))
    wrong = [s for s in copied if ERROR_WORDS.search(s)]
    check(not wrong, f"after Ctrl+C Orca said what sounds like an error: {wrong}")

    for n in (1, 2, 3):
        title = f"Data{n} Details"
        step(f"Tab to {title}", [exact(title) + " " + BUTTON], lambda: press("Tab"))
        press("Return")
        first = details_row(app, title)
        # Its title, then the table by its name and size, and its first
        # row. Orca 48 may leave out the table when the key that opened
        # the window reaches it after the window (seen once in GNOME Shell
        # 48): the title and the row are what every run must say. Once
        # more means closed and opened again.
        again(f"{title} opened", [exact(f"{title} dialog"), *spoken_row(*first)],
              lambda: press("Escape", "Return"))
        step(f"{title}: Escape", [exact(title) + " " + BUTTON], lambda: press("Escape"))

    # The information boxes from the menu bar; Return closes them.
    information_boxes(step, press, menu_by_alt)
    # Errors: back in the field, a group that is not hex, Details on it,
    # then a line too short.
    press("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    step("back to the field", [exact("Enter HEX Value:") + " text"], lambda: press("shift+Tab"))
    step("a bad group, Decode", [exact(BAD_GROUP)], lambda: decode(BAD_LINE))
    step("Details on it", [exact("Data1 Details") + " " + BUTTON,
                           exact(DETAILS_REFUSAL_LEAD + BAD_GROUP)],
         lambda: press("Tab", "Tab", "space"))
    press("shift+Tab", "shift+Tab")
    step("back to the field again", [exact("Enter HEX Value:") + " text"],
         lambda: press("shift+Tab"))
    step("a short line, Decode", [exact("Check your HEX")], lambda: decode(SHORT_LINE))

    with open(transcript, "w", encoding="utf-8") as f:
        for what, said in steps:
            line = " | ".join(said).replace("\n", " / ")
            f.write(f"{what}\t{line}\n")
    return steps
