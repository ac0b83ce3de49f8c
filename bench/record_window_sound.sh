#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a window run sounds like: starts the window under Xvfb against a private sound server with
# a null sink, presses "H Brennen" (the slider starts at n = 3000), records the sink's monitor and
# prints the peak sample of every second of the recording; the window's statistics lines (frames
# and counts each second) are left beside the recording. Needs a build (./scripts/build.sh) and
# xdotool besides the test packages.
#   bench/record_window_sound.sh [seconds] [recording.raw]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# Inside the sound server and the X server: the window, a press of its start button, the recording.
if [ "${1:-}" = --inside ]; then
  seconds=$2 recording=$3
  openbox >/dev/null 2>&1 &
  # The statistics line (frames and counts once a second) goes beside the recording.
  PROTARION_STATS=1 "$root/build/window/protarion" >/dev/null 2>"${recording%.raw}.stats" &
  program=$!
  window=$(xdotool search --sync --onlyvisible --pid "$program" | tail -1)
  sleep 2  # let the window settle after showing maximised
  parec --device="$PROTARION_TEST_SINK.monitor" --raw --format=s16le --rate=22050 --channels=1 \
    --latency-msec=20 >"$recording" &
  recorder=$!
  for _ in $(seq 100); do [ -s "$recording" ] && break; sleep 0.1; done  # recording has begun
  sleep 0.5
  xdotool windowactivate --sync "$window" key alt+b
  sleep "$seconds"
  kill "$recorder"
  pactl list short sink-inputs | sed 's/^/stream open at the end: /'
  import -window root "${recording%.raw}.png" 2>/dev/null || true
  kill "$program"
  exit 0
fi

seconds=${1:-20}
recording=$(realpath -m "${2:-/tmp/protarion-window-run.raw}")
command -v xdotool >/dev/null || { echo "record_window_sound.sh: needs xdotool" >&2; exit 1; }
"$root/tests/sound/with_sound_server.sh" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$seconds" "$recording"

# The first half second is before the start; every line is one second of the run after that.
od -An -v -td2 -w2 "$recording" | awk -v rate=22050 '
  NR > rate / 2 { i = NR - rate / 2 - 1; s = int(i / rate); v = $1 < 0 ? -$1 : $1;
                  if (v > peak[s]) peak[s] = v; if (v > 0) loud[s]++; n = s }
  END { for (s = 0; s <= n; s++) printf "second %2d: peak %5d, non-zero samples %5d\n", s + 1, peak[s], loud[s] }'
