#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What recording costs the running window: starts the window under Xvfb (1280 x 1024) with
# openbox and a fresh HOME that has a Videos folder, starts a run at the slider's n = 3000 (Alt+B),
# records through the real dialog (Ctrl+R, a typed name, Return) and reads, over SECONDS, the main
# thread's scheduler statistics (on a processor plus waiting for one), the whole process's
# processor time and the frames made a second (PROTARION_STATS=1). Then it stops the recording
# (Ctrl+R) and times the finishing until no thread named "video" is left, with the frames a second
# meanwhile, the size of the kept frames (the nameless files) at the stop, and the peak memory.
# "none" measures a run without a recording over the same span.
# Needs a build (./scripts/build.sh), Xvfb, openbox and xdotool; measure on a quiet machine.
#   bench/measure_recording.sh [SECONDS] [none|mp4|webm|gif ...]   (default: 8 none mp4 webm gif)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

frames_a_second() {  # the statistics lines after line $2 of file $1
  tail -n +"$(($2 + 1))" "$1" | awk '/^frames/ { made += $2; seconds++ } END { if (seconds) printf "%.1f", made / seconds; else printf "-" }'
}

kept_bytes() {  # the bytes on the disk of process $1's open files without a name
  local total=0 fd links blocks unit
  for fd in /proc/"$1"/fd/*; do
    read -r links blocks unit < <(stat -L -c '%h %b %B' "$fd" 2>/dev/null || echo "1 0 0")
    [ "$links" = 0 ] && total=$((total + blocks * unit))
  done
  echo "$total"
}

if [ "${1:-}" = --inside ]; then
  span=$2
  shift 2
  openbox >/dev/null 2>&1 &
  manager=$!
  for format in "$@"; do
    home=$(mktemp -d)
    mkdir "$home/Videos"
    stats=$(mktemp)
    HOME=$home PROTARION_STATS=1 "$root/build/window/protarion" >/dev/null 2>"$stats" &
    program=$!
    window=$(xdotool search --sync --onlyvisible --pid "$program" | tail -1)
    xdotool windowactivate --sync "$window"
    sleep 1
    xdotool key alt+b
    sleep 2
    video="$home/Videos/recording.$format"
    if [ "$format" != none ]; then
      xdotool key ctrl+r
      sleep 1.5
      xdotool key ctrl+a
      xdotool type --delay 5 "$video"
      xdotool key Return
      sleep 1
    fi
    read -r cpu0 wait0 _ <"/proc/$program/task/$program/schedstat"
    ticks0=$(awk '{ print $14 + $15 }' "/proc/$program/stat")
    lines0=$(wc -l <"$stats")
    start=$(date +%s%N)
    # The kept frames' files have no name (no link); their blocks, every half second.
    kept_peak=0
    while [ $(($(date +%s%N) - start)) -lt $((span * 1000000000)) ]; do
      kept=$(kept_bytes "$program")
      [ "$kept" -gt "$kept_peak" ] && kept_peak=$kept
      sleep 0.5
    done
    read -r cpu1 wait1 _ <"/proc/$program/task/$program/schedstat"
    ticks1=$(awk '{ print $14 + $15 }' "/proc/$program/stat")
    end=$(date +%s%N)
    awk -v f="$format" -v cpu=$((cpu1 - cpu0)) -v waited=$((wait1 - wait0)) -v span=$((end - start)) \
        -v ticks=$((ticks1 - ticks0)) -v hz="$(getconf CLK_TCK)" -v fps="$(frames_a_second "$stats" "$lines0")" 'BEGIN {
      printf "%s: main thread %.1f %% of a core (%.1f on a processor + %.1f waiting), %s frames a second, whole process %.0f %% of a core\n",
             f, 100 * (cpu + waited) / span, 100 * cpu / span, 100 * waited / span, fps, 100 * ticks / hz / (span / 1e9)
    }'
    if [ "$format" != none ]; then
      echo "  kept frames at the stop: $((kept_peak / 1048576)) MiB, $((kept_peak / 1048576 / span)) MiB a second of recording"
      lines1=$(wc -l <"$stats")
      stop=$(date +%s%N)
      xdotool key ctrl+r
      tries=0
      while grep -qx video "/proc/$program/task/"*/comm 2>/dev/null && [ "$tries" -lt 6000 ]; do
        sleep 0.1
        tries=$((tries + 1))
      done
      finished=$(date +%s%N)
      echo "  finished $(((finished - stop) / 1000000)) ms after the stop, $(frames_a_second "$stats" "$lines1") frames a second meanwhile; $(stat -c %s "$video") bytes"
    fi
    echo "  peak memory $(awk '/^VmHWM/ { printf "%d MB", $2 / 1024 }' "/proc/$program/status")"
    kill "$program"
    wait "$program" 2>/dev/null || true
    grep -v -e '^frames' -e QStandardPaths -e PulseAudio -e 'no sound' "$stats" || true
    rm -rf "$stats" "$home"
  done
  kill "$manager" 2>/dev/null || true
  exit 0
fi

span=${1:-8}
shift || true
[ "$#" -gt 0 ] || set -- none mp4 webm gif
. "$root/bench/under_xvfb.sh"
rerun_under_xvfb "$span" "$@"
