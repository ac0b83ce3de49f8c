#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition with Emscripten into build-web/ (the preset "web"), installing Debian's
# emscripten when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" web
cd "$root"
# The atom picture's sprites and stars are drawn with Qt, which the web build cannot run: a native
# build makes them. A native build that runs this script names its own in PROTARION_PICTURE_DATA;
# otherwise build/ makes them (the preset "dev", configured if it is not yet).
picture_data=${PROTARION_PICTURE_DATA:-}
if [ -z "$picture_data" ]; then
  if [ ! -f build/CMakeCache.txt ]; then
    "$root/scripts/setup-deps.sh" build test
    cmake --preset dev >/dev/null
  fi
  cmake --build build --parallel 2 --target protarion_picture_data
  picture_data=$root/build/display/tools/picture_data.cpp
fi
# A build-web/ configured from web/ itself, as before the presets, cannot be configured from here.
if grep -qs "^CMAKE_HOME_DIRECTORY:INTERNAL=$root/web\$" build-web/CMakeCache.txt; then
  rm -rf build-web
fi
# The preset "web" sets NODE_PATH, through which Debian's emcc finds its JavaScript helpers (acorn).
cmake --preset web -DPROTARION_PICTURE_DATA="$picture_data" >/dev/null
cmake --build --preset web --parallel 2
