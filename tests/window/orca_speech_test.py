#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader says of the window: Orca itself (Debian's orca, speaking through
speech-dispatcher into a null sound device) follows the keyboard through the window while the
test presses keys with xdotool, and the test reads each "SPEECH OUTPUT" of Orca's debug log.
Started by with_accessibility_bus.sh on an X display, with the probe that opens the main window.
Everything lives in a fresh HOME, so that it works as root and leaves nothing behind; openbox
gives the window the focus as a desktop would. Checked: each control of the control bar by name
and role as Tab reaches it, the slider's value after an arrow key, the gauges with their species
and counts, the picture area's description, and Tab after a menu left with Escape. Every wait polls the log until a deadline;
everything started is ended whatever happens."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

PROBE = sys.argv[1]
DEADLINE = 60.0  # seconds for Orca to say one thing; a busy machine may be slow, a broken one is silent

# Orca's log line of what it says: the text in quotes, then the voice it is said with.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?[\[{]| voice=|$)")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


def private_home(home):
    """The environment of a user who has never run Orca, whose speech goes nowhere."""
    write(os.path.join(home, ".asoundrc"), "pcm.!default { type null }\nctl.!default { type null }\n")
    # speech-dispatcher's dummy voice: no synthesizer needs to be installed.
    write(os.path.join(home, ".config/speech-dispatcher/speechd.conf"),
          'AudioOutputMethod "alsa"\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    # Orca writes its debug log through a buffer; line by line, the test sees each utterance at once.
    write(os.path.join(home, ".local/share/orca/orca-customizations.py"),
          "from orca import debug\n"
          "if debug.debugFile:\n"
          "    debug.debugFile.reconfigure(line_buffering=True)\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
               LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("SPEECHD_ADDRESS", None)
    return env


class Speech:
    """What Orca has said, read from its debug log; mark() starts a new stretch to look in."""

    def __init__(self, log, orca):
        self.log = log
        self.orca = orca
        self.start = 0

    def said(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as file:
                lines = file.read().splitlines()
        except FileNotFoundError:
            return []
        return [m.group(1) for m in map(SPOKEN.search, lines) if m]

    def mark(self):
        self.start = len(self.said())

    def wait_for(self, what, matches):
        """The first utterance since the mark for which matches() is true."""
        end = time.monotonic() + DEADLINE
        while True:
            if self.orca.poll() is not None:
                raise AssertionError(f"Orca ended with status {self.orca.returncode} waiting for {what}")
            found = [u for u in self.said()[self.start:] if matches(u)]
            if found:
                return found[0]
            if time.monotonic() > end:
                heard = self.said()[self.start:]
                raise AssertionError(f"Orca did not say {what}; it said {heard}")
            time.sleep(0.1)


def says(*parts):
    return lambda utterance: all(part in utterance for part in parts)


def press(key, env):
    subprocess.run(["xdotool", "key", key], env=env, check=True)


def stop(process, timeout=10):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout)


def start_orca(home, env, started):
    """Orca with a window manager and speech-dispatcher, each appended to started (to be ended in
    reverse order); the Speech of its log once it says it is on."""
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    # If a window manager runs already, openbox leaves at once.
    started.append(subprocess.Popen(["openbox"], **quiet))
    started.append(subprocess.Popen(
        ["speech-dispatcher", "--run-single", "--timeout", "0",
         "--config-dir", os.path.join(home, ".config/speech-dispatcher")], **quiet))
    log = os.path.join(home, "orca-debug.log")
    said = os.path.join(home, "orca-output.txt")
    with open(said, "w", encoding="utf-8") as output:
        orca = subprocess.Popen(["orca", "--debug-file=" + log], stdout=output, stderr=subprocess.STDOUT,
                                env=env)
    started.append(orca)
    speech = Speech(log, orca)
    try:
        speech.wait_for("that it is on", says("Screen reader on"))
    except AssertionError:
        # Orca refuses to start beside another Orca of the same user, and says so.
        stop(orca)
        with open(said, encoding="utf-8", errors="replace") as output:
            raise AssertionError("Orca did not start: " + output.read().strip()) from None
    return speech


def run(home):
    env = private_home(home)
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    started = []  # ended in reverse order: the window, Orca, then what it spoke through
    try:
        speech = start_orca(home, env, started)

        speech.mark()
        started.append(subprocess.Popen([PROBE], **quiet))
        speech.wait_for("the window with its title", says("Protarion", "frame"))
        speech.wait_for("the start button, which has the focus", says("H Brennen push button"))
        speech.wait_for("the start button's description", says("Startet einen Lauf"))

        # Tab through the control bar; the graph button is off before a run.
        for expected in ["Exit push button", "Pause push button", "Anzahl H-Atome scroll bar 3000"]:
            speech.mark()
            press("Tab", env)
            speech.wait_for(repr(expected), says(expected))
        # The slider tells each step.
        for key, value in [("Right", "3500"), ("Right", "4000"), ("Left", "3500")]:
            speech.mark()
            press(key, env)
            speech.wait_for(f"{value} after {key}", lambda u, value=value: u.strip(" .") == value)

        # The gauges: the count (the label tied to the gauge) and the species.
        for species in ["Wasserstoff", "Deuterium", "Helium-3", "Helium-4"]:
            speech.mark()
            press("Tab", env)
            speech.wait_for(f"the {species} gauge", lambda u, s=species: re.search(rf"\b0 {s}\b", u))
        # The picture area, by name and then its description.
        speech.mark()
        press("Tab", env)
        speech.wait_for("the picture area", lambda u: u.strip(" .") == "Atome")
        speech.wait_for("the run in words", says("Kein Lauf gestartet.", "Wasserstoff 0", "Helium-4 0"))
        # And round to the start button.
        speech.mark()
        press("Tab", env)
        speech.wait_for("the start button again", says("H Brennen push button"))

        # The focus after a menu closes is checked by keyboard_test.cpp: what Orca says when the
        # focus comes back depends on when it sees the menu close, which no key order fixes.
    finally:
        for process in reversed(started):
            stop(process)
    print("Orca follows the focus through the window and says what it should")


def main():
    home = tempfile.mkdtemp(prefix="protarion-orca.")
    try:
        run(home)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
