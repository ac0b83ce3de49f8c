#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader says of the web page: Orca itself (speech logged, not played, as in
tests/window/orca_speech_test.py, whose helpers this uses) follows the keyboard through the page
in Chromium and in Firefox, each in a window of its own on the X display, while the test presses
keys with xdotool. Checked: the start button, which has the focus at the start; the slider's
steps; the gauges with count, species and percentage; the picture area's description; the menu
items by their captions; About's OK with the focus; and that a running run is not told every
second.
Started by with_accessibility_bus.sh.
Usage: orca_speech.py PAGE [chromium|firefox...]"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from orca_speech_test import private_home, press, says, start_orca, stop  # noqa: E402

PAGE = os.path.abspath(sys.argv[1])
ENGINES = sys.argv[2:] or ["chromium", "firefox"]
AS_ROOT = os.getuid() == 0
# The gauges' counts are those of a paused run: a running one would change under the words.
QUERY = "?atoms=500&world=200x150&seed=3&start&frames=5"
# Firefox's first start shows nothing but the page with these.
FIREFOX_PREFS = """user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("accessibility.force_disabled", 0);
user_pref("browser.startup.page", 0);
user_pref("browser.startup.homepage", "about:blank");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("browser.newtabpage.enabled", false);
"""


def browser_command(engine, home):
    url = "file://" + PAGE + QUERY
    if engine == "chromium":
        return ["chromium", *(["--no-sandbox"] if AS_ROOT else []), "--user-data-dir=" + os.path.join(home, "chromium"),
                "--force-renderer-accessibility", "--no-first-run", "--disable-gpu", "--disable-sync",
                "--disable-background-networking", "--window-size=1100,800", url]
    profile = os.path.join(home, "firefox")
    os.makedirs(profile, exist_ok=True)
    with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
        prefs.write(FIREFOX_PREFS)
    return ["firefox-esr", "--no-remote", "--profile", profile, "--width", "1100", "--height", "800", url]


def check_page(engine, speech, env):
    access = ("alt+shift+" if engine == "firefox" else "alt+") + "{}"
    # Firefox tells Orca the loaded document rather than the focus the page gave meanwhile; that the
    # focus is on the start button shows in where Shift+Tab goes from it.
    if engine == "chromium":
        speech.wait_for("the start button, which has the focus", says("H Brennen", "button"))
    # The run pauses itself after its fifth frame; the page tells that change of state.
    speech.wait_for("the paused run", says("Der Lauf ist angehalten."))

    # Backwards from the start button (the pause button, the gauges) to the picture area: the
    # gauges with count, species and percentage, the picture area with the run in words.
    walk_start = len(speech.said())
    for _ in range(8):
        speech.mark()
        press("shift+Tab", env)
        # A gauge is told with its count and species; Orca's own "5 percent." updates of a bar's
        # value come at any time and are not the next control.
        control = speech.wait_for("the next control",
                                  lambda u: re.search(r"\d+ \S+ \d+ percent|image|button", u))
        if "image" in control:
            break
    said = speech.said()[walk_start:]
    assert "image" in control, f"Shift+Tab did not reach the picture area: {said}"
    for species in ["Helium-4", "Helium-3", "Deuterium", "Wasserstoff"]:
        assert any(re.search(rf"\b\d+ {species} \d+ percent", u) for u in said), f"the {species} gauge: {said}"
    speech.wait_for("the run in words", says("Der Lauf ist angehalten.", "Wasserstoff", "Helium-4"))

    # Orca's browse mode, on the picture area, takes Alt+Shift+letter for its own lists; the gauge
    # puts it in focus mode, where the keys are the page's.
    speech.mark()
    press("Tab", env)
    speech.wait_for("the Wasserstoff gauge again", says("Wasserstoff", "percent"))
    speech.wait_for("focus mode on the gauge", says("Focus mode"))

    # The access key opens the Help menu on its item, read as its caption; Return opens About (the
    # item's letter is checked in web.page_in_engines: Orca may take a letter for its own).
    speech.mark()
    press(access.format("h"), env)
    speech.wait_for("the About item", says("Protarion Versionsinformationen"))
    assert not any("&" in u for u in speech.said()[speech.start:]), "a caption is read with its mark"
    speech.mark()
    press("Return", env)
    speech.wait_for("About's OK", says("OK", "button"))
    press("Escape", env)

    # A running run: told when it goes on, not with every count.
    speech.mark()
    press(access.format("w"), env)
    speech.wait_for("the run going on", says("Der Lauf läuft."))
    time.sleep(4)
    told = [u for u in speech.said()[speech.start:] if "Der Lauf läuft." in u]
    assert len(told) <= 2, f"the running run is told again and again: {told}"

    # Forwards to the slider, which tells each step.
    # The access key went to the pause button, as the desktop's does.
    for name in ["H Brennen", "Graph"]:
        speech.mark()
        press("Tab", env)
        speech.wait_for(f"{name} on the way to the slider", says(name))
    speech.mark()
    press("Tab", env)
    speech.wait_for("the slider", says("Anzahl H-Atome", "500"))
    # Orca reads a page in its browse mode, where the arrows are its own; on a slider it goes over to
    # focus mode, where they are the slider's.
    speech.wait_for("focus mode on the slider", says("Focus mode"))
    for key, value in [("Right", "1000"), ("Right", "1500"), ("Left", "1000")]:
        speech.mark()
        press(key, env)
        speech.wait_for(f"{value} after {key}", lambda u, value=value: u.strip(" .") == value)


def run_engine(engine, home):
    env = private_home(home)
    # Orca tells a bar's value whenever the page refreshes the gauges, and in Firefox that can cut
    # off what it says of the control that just took the focus; what is checked here is the focus.
    with open(os.path.join(home, ".local/share/orca/orca-customizations.py"), "a", encoding="utf-8") as f:
        f.write("from orca import settings\nsettings.speakProgressBarUpdates = False\n")
    env["GNOME_ACCESSIBILITY"] = "1"
    env["MOZ_CRASHREPORTER_DISABLE"] = "1"
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    started = []  # ended in reverse order: the browser, Orca, then what it spoke through
    try:
        speech = start_orca(home, env, started)
        speech.mark()
        started.append(subprocess.Popen(browser_command(engine, home), **quiet))
        try:
            check_page(engine, speech, env)
        except AssertionError:
            print(f"{engine}: Orca said all along: {speech.said()}")
            raise
    finally:
        for process in reversed(started):
            stop(process)
    print(f"{engine}: Orca follows the focus through the page and says what it should")


def main():
    failed = False
    for engine in ENGINES:
        home = tempfile.mkdtemp(prefix=f"protarion-orca-{engine}.")
        try:
            run_engine(engine, home)
        except AssertionError as error:
            failed = True
            print(f"FAILED: {engine}: {error}")
        finally:
            shutil.rmtree(home, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
