#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshot shown by software centres (packaging/screenshots/main-window.png): builds
# Protarion, opens the real window maximised on a virtual 1280 x 720 screen with a window
# manager, starts a run with the slider's 3000 H atoms and photographs the screen a few seconds
# into it.
#   ./scripts/make-screenshot.sh [OUTPUT.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/packaging/screenshots/main-window.png}")
"$root/scripts/build.sh"
mkdir -p "$(dirname "$out")"

export PROTARION=$root/build/window/protarion OUT=$out
xvfb-run --auto-servernum --server-args="-screen 0 1280x720x24" bash -c '
  set -euo pipefail
  openbox >/dev/null 2>&1 &
  wm=$!
  "$PROTARION" >/dev/null 2>&1 &
  app=$!
  trap "kill $app $wm 2>/dev/null || true" EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Protarion")
  sleep 2
  xdotool windowactivate --sync "$window"
  xdotool key --window "$window" alt+b   # "H &Brennen"
  sleep 6
  import -window root "$OUT"
'
echo "wrote $out"
