#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program natively on Wayland, as GNOME and KDE sessions run it: a weston compositor (its X11
# backend in the test command's X display, so that keys can be typed into it) with
# QT_QPA_PLATFORM=wayland. The window must come up titled with the version, make frames once
# Alt+B starts a run, and end cleanly on SIGTERM. Every wait is for a condition, with a deadline
# that only a broken program reaches.
# Usage: wayland_window_test.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
# An X display of its own: on the test command's shared one, a window of a test running beside
# this one can take the X focus, and the keys meant for weston then go there.
if [ -z "${PROTARION_OWN_X_DISPLAY:-}" ]; then
  PROTARION_OWN_X_DISPLAY=1 exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d /tmp/protarion-wayland.XXXXXX)
chmod 700 "$work"
compositor=
window=
cleanup() {
  [ -n "$window" ] && kill -KILL "$window" 2>/dev/null
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $1" >&2
  echo "X focus: $(xdotool getwindowfocus getwindowclassname 2>/dev/null || echo none)" >&2
  echo "--- program's stderr (last lines)" >&2
  tail -n 20 "$work/program.log" >&2 || true
  exit 1
}
# Waits up to 120 s for a command to succeed.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}

export XDG_RUNTIME_DIR=$work
# The compositor logs the requests it receives: the window's title comes from there. Its kiosk
# shell has no panel or launcher a click could hit, and gives the window the keyboard at once.
WAYLAND_DEBUG=server weston --no-config --shell=kiosk-shell.so --backend=x11-backend.so --use-pixman \
  --socket=protarion-test --width=1024 --height=807 --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
wait_for "weston did not start" test -S "$work/protarion-test"

# In the sanitizer build, Qt's Wayland plugin leaves blocks of libwayland-client and of a module
# unloaded before the leak report, which no suppression can name: leaks are checked by every
# other window test, not by this one.
leak_check=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
WAYLAND_DISPLAY=protarion-test QT_QPA_PLATFORM=wayland PROTARION_STATS=1 PROTARION_NORMAL_PRIORITY=1 \
  ASAN_OPTIONS=$leak_check "$program" 2>"$work/program.log" &
window=$!
titled() { grep -qF "set_title(\"Protarion $version\")" "$work/weston.log"; }
wait_for "no window titled \"Protarion $version\"" titled
wait_for "no statistics lines" grep -q '^frames ' "$work/program.log"

# Keys reach the window through weston's own X11 window while it has the X focus. weston takes
# the keyboard from its window on every FocusOut and gives it back on a FocusIn, so the FocusIn
# must come last: the pointer stays off weston's window (else the focus's move from the pointer
# root also sends weston a FocusOut, which can arrive after the FocusIn and leave the window
# without a keyboard for good), and each try moves the X focus to the root and back, so that a
# FocusIn is the last event weston sees.
weston_window=$(xdotool search --class 'Weston Compositor' | head -n 1)
[ -n "$weston_window" ] || fail "no weston window on the X display"
root_window=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdotool mousemove 1279 1023
running() { awk '$1 == "frames" && $2 > 0 { found = 1 } END { exit !found }' "$work/program.log"; }
# Pressed again until frames come: a key typed before the window has the focus is lost.
for _ in $(seq 60); do
  running && break
  xdotool windowfocus "$root_window"
  xdotool windowfocus --sync "$weston_window"
  xdotool key alt+b
  for _ in $(seq 20); do
    running && break
    sleep 0.1
  done
done
running || fail "Alt+B started no run: no frames made"

kill -TERM "$window"
for _ in $(seq 600); do
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$window" 2>/dev/null && fail "still running 60 s after SIGTERM"
status=0
wait "$window" || status=$?
window=
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
echo "Wayland: titled \"Protarion $version\", frames made, ended with status 0 on SIGTERM"
