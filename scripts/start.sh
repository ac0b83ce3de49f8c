#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Protarion and opens its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "start.sh: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); run it under Xvfb instead: xvfb-run ./scripts/start.sh" >&2
  exit 1
fi
# Only what the window needs: a build/ made without the tests, unless it already has them (the
# preset "dev" turns them on again for scripts/build.sh and scripts/test.sh).
"$root/scripts/setup-deps.sh" build run
cd "$root"
if ! grep -qs '^BUILD_TESTING:BOOL=ON$' build/CMakeCache.txt; then
  cmake --preset dev -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build --preset dev --parallel "$(nproc)" --target protarion
exec "$root/build/window/protarion"
