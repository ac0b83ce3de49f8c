#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the running window costs the processor: starts the window maximised under Xvfb
# (1280 x 1024) with openbox, starts a run at n = 500 or 5000 through the keyboard, waits 3 s,
# then reads the main thread's scheduler statistics (/proc/PID/task/PID/schedstat) over 8 s and
# prints its share of one core on a processor and waiting for one, with the frames made and
# presented per second from the window's statistics lines (PROTARION_STATS=1). Needs a build
# (./scripts/build.sh), Xvfb, openbox and xdotool; measure on an otherwise quiet machine.
#   bench/measure_window_cpu.sh [n ...]          (default: 500 5000)
# PROTARION_FRAME_RATE is passed through to the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
settle=3 span=8

if [ "${1:-}" = --inside ]; then
  shift
  openbox >/dev/null 2>&1 &
  manager=$!
  for n in "$@"; do
    stats=$(mktemp)
    PROTARION_STATS=1 "$root/build/window/protarion" >/dev/null 2>"$stats" &
    program=$!
    window=$(xdotool search --sync --onlyvisible --pid "$program" | tail -1)
    xdotool windowactivate --sync "$window"
    xdotool windowstate --add MAXIMIZED_VERT,MAXIMIZED_HORZ "$window" 2>/dev/null ||
      xdotool windowsize --sync "$window" 100% 100%
    sleep 1
    # The focus starts on "H Brennen"; three Tabs reach the slider, Home and End set 500 and 5000.
    if [ "$n" -le 500 ]; then ends=Home; else ends=End; fi
    xdotool key --delay 50 Tab Tab Tab "$ends" alt+b
    sleep "$settle"
    read -r cpu0 wait0 _ <"/proc/$program/task/$program/schedstat"
    lines0=$(wc -l <"$stats")
    start=$(date +%s%N)
    sleep "$span"
    read -r cpu1 wait1 _ <"/proc/$program/task/$program/schedstat"
    end=$(date +%s%N)
    kill "$program"
    wait "$program" 2>/dev/null || true
    tail -n +"$((lines0 + 1))" "$stats" | awk -v n="$n" -v cpu=$((cpu1 - cpu0)) -v waited=$((wait1 - wait0)) \
        -v span=$((end - start)) '
      /^frames/ { made += $2; shown += $4; seconds++; h = $8 }
      END {
        printf "n = %d: %.1f %% of a core (%.1f %% on a processor + %.1f %% waiting), ", n,
               100 * (cpu + waited) / span, 100 * cpu / span, 100 * waited / span
        if (seconds) printf "%.1f frames made and %.1f presented a second (H at the end: %d)\n",
                            made / seconds, shown / seconds, h
        else printf "no statistics lines\n"
      }'
    rm -f "$stats"
  done
  kill "$manager" 2>/dev/null || true
  exit 0
fi

[ "$#" -gt 0 ] || set -- 500 5000
. "$root/bench/under_xvfb.sh"
rerun_under_xvfb "$@"
