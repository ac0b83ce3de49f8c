#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's accessibility tree as a screen reader reads it: over AT-SPI, from outside the
process (pyatspi, Debian's python3-pyatspi). Started by with_accessibility_bus.sh on an X display,
with the probe that opens the main window. For German and English: the names, roles and values of
the controls before and during a run, the picture area's description once the counts have
changed, the chart view, and the About panel's grid, a table of two columns only while shown.
Every wait is bounded; the probe is ended whatever happens."""
import subprocess
import sys
import time

import pyatspi

PROBE = sys.argv[1]

LANGUAGES = {
    "german": dict(
        panels=["Steuerung", "Anzahlen"],
        slider="Anzahl H-Atome",
        species=["Wasserstoff", "Deuterium", "Helium-3", "Helium-4"],
        count="Anzahl {}",
        atoms="Atome", chart="Verlauf",
        not_started="Kein Lauf gestartet.", running="Der Lauf läuft.", paused="Der Lauf ist angehalten.",
        sample=("Letzte Messung", "Noch keine Messung"),
        version_item="Protarion Versionsinformationen", grid="Versionsinformationen",
        columns=["Name", "Wert"]),
    "english": dict(
        panels=["Controls", "Counts"],
        slider="Number of H atoms",
        species=["Hydrogen", "Deuterium", "Helium-3", "Helium-4"],
        count="Number of {}",
        atoms="Atoms", chart="History",
        not_started="No run started.", running="A run is going on.", paused="The run is paused.",
        sample=("Latest sample", "No sample yet"),
        version_item="Protarion Version informations", grid="Version information",
        columns=["Name", "Value"]),
}
BUTTONS = ["Exit", "Pause", "H Brennen", "Graph"]  # the captions are the same in both languages


def wait_for(what, probe, timeout=20.0):
    """The first true result of probe() within timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        try:
            result = probe()
        except Exception:  # the tree may be changing under the reader
            result = None
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.1)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def tree(node):
    """Every node below node, depth first, read afresh."""
    node.clear_cache()
    stack = [node]
    while stack:
        current = stack.pop()
        yield current
        stack.extend(child for child in current if child is not None)


def find(app, role, name=None):
    return [n for n in tree(app) if n.getRole() == role and (name is None or n.name == name)]


def one(app, role, name):
    found = find(app, role, name)
    assert len(found) == 1, f"{len(found)} of {pyatspi.Role(role)} {name!r}"
    return found[0]


def value(node):
    return node.queryValue().currentValue


def press(node):
    node.queryAction().doAction(0)


def picture(app, texts, view):
    role = pyatspi.ROLE_ANIMATION if view == "atoms" else pyatspi.ROLE_CHART
    return one(app, role, texts[view])


def check_counts(app, texts, gauges):
    """Each count label labels its gauge and reads the gauge's value; returns the counts."""
    counts = []
    for gauge, species in zip(gauges, texts["species"]):
        labels = [r.getTarget(0) for r in gauge.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        assert len(labels) == 1, f"{species}: {len(labels)} labels"
        label = labels[0]
        assert label.description == texts["count"].format(species), label.description
        assert label.name == str(int(value(gauge))), f"{species}: label {label.name}, gauge {value(gauge)}"
        counts.append(int(value(gauge)))
    return counts


def check_language(language):
    texts = LANGUAGES[language]
    # At idle priority the window would answer only when no other process wants a core.
    probe = subprocess.Popen([PROBE] + (["english"] if language == "english" else []))
    try:
        def started():
            if probe.poll() is not None:
                raise SystemExit(f"the probe ended with status {probe.returncode}")
            return application(probe.pid)
        app = wait_for("the window on the accessibility bus", started)
        wait_for("the picture area", lambda: find(app, pyatspi.ROLE_ANIMATION, texts["atoms"]))

        # The window is the one frame; the control bar and the gauge column are panels in it. A
        # panel told as a frame is taken for an inactive window, and the focus in it goes unspoken.
        windows = [child for child in app if child is not None and child.getRole() == pyatspi.ROLE_FRAME]
        assert [w.name for w in windows] == [w.name for w in app if w is not None], "the window is no frame"
        assert len(find(app, pyatspi.ROLE_FRAME)) == 1, "a frame inside the window"
        for panel in texts["panels"]:
            one(app, pyatspi.ROLE_PANEL, panel)

        # Before a run.
        slider = one(app, pyatspi.ROLE_SCROLL_BAR, texts["slider"])
        assert value(slider) == 3000, value(slider)
        assert slider.description, "the slider has no description"
        for caption in BUTTONS:
            assert one(app, pyatspi.ROLE_PUSH_BUTTON, caption).description, caption
        gauges = [one(app, pyatspi.ROLE_PROGRESS_BAR, species) for species in texts["species"]]
        assert check_counts(app, texts, gauges) == [0, 0, 0, 0]
        description = picture(app, texts, "atoms").description
        assert description.startswith(texts["not_started"]), description
        assert not find(app, pyatspi.ROLE_TABLE), "the About grid is listed while hidden"
        bar = one(app, pyatspi.ROLE_MENU_BAR, "")
        for item in bar:
            assert item.getRole() == pyatspi.ROLE_SEPARATOR or item.name, "an unnamed item in the menu bar"

        # During a run, then paused: the description tells the counts the gauges and labels show.
        press(one(app, pyatspi.ROLE_PUSH_BUTTON, "H Brennen"))
        wait_for("the run", lambda: picture(app, texts, "atoms").description.startswith(texts["running"]))
        wait_for("a change of the counts", lambda: value(gauges[1]) > 0 or value(gauges[0]) < 3000)
        press(one(app, pyatspi.ROLE_PUSH_BUTTON, "Pause"))
        wait_for("the pause", lambda: picture(app, texts, "atoms").description.startswith(texts["paused"]))
        # A frame under way when the pause came is finished; the labels follow within the second.
        def settled():
            counts = check_counts(app, texts, gauges)
            expected = ", ".join(f"{s} {c}" for s, c in zip(texts["species"], counts))
            description = picture(app, texts, "atoms").description
            return counts if description == f"{texts['paused']} {expected}." else None
        assert wait_for("the description to tell the counts", settled) != [0, 0, 0, 0]

        # The chart view renames the picture area and adds the latest sample.
        press(one(app, pyatspi.ROLE_PUSH_BUTTON, "Graph"))
        chart = wait_for("the chart view", lambda: find(app, pyatspi.ROLE_CHART, texts["chart"]))[0]
        assert any(s in chart.description for s in texts["sample"]), chart.description

        # The About panel: its grid is a table of two columns while shown, gone once closed.
        press(one(app, pyatspi.ROLE_MENU_ITEM, texts["version_item"]))
        grid = wait_for("the version grid", lambda: find(app, pyatspi.ROLE_TABLE, texts["grid"]))[0]
        table = grid.queryTable()
        assert (table.nColumns, table.nRows) == (2, 17), (table.nColumns, table.nRows)
        assert [table.getColumnDescription(c) for c in range(2)] == texts["columns"]
        assert table.getAccessibleAt(3, 0).name.startswith("FileVersion")
        press(one(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        wait_for("the grid to go", lambda: not find(app, pyatspi.ROLE_TABLE))
    finally:
        probe.terminate()
        try:
            probe.wait(10)
        except subprocess.TimeoutExpired:
            probe.kill()
            probe.wait(10)
    print(f"{language}: the tree reads as it should")


def main():
    for language in LANGUAGES:
        check_language(language)
    return 0


if __name__ == "__main__":
    sys.exit(main())
