#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition with Emscripten into build-web/ (the preset "web"), installing Debian's
# emscripten when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" web
cd "$root"
# The atom picture's sprites and stars are drawn with Qt, which the web build cannot run, and the
# page's captions, texts, colours and layout are the window's: a native build makes both. A native
# build that runs this script names itself in PROTARION_NATIVE_BUILD; otherwise build/ makes them
# (the preset "dev", configured if it is not yet).
native=${PROTARION_NATIVE_BUILD:-}
if [ -z "$native" ]; then
  if [ ! -f build/CMakeCache.txt ]; then
    "$root/scripts/setup-deps.sh" build test
    cmake --preset dev >/dev/null
  fi
  cmake --build build --parallel 2 --target protarion_picture_data protarion_page_table
  native=$root/build
fi
# A build-web/ configured from web/ itself, as before the presets, cannot be configured from here.
if grep -qs "^CMAKE_HOME_DIRECTORY:INTERNAL=$root/web\$" build-web/CMakeCache.txt; then
  rm -rf build-web
fi
# The preset "web" sets NODE_PATH, through which Debian's emcc finds its JavaScript helpers (acorn).
cmake --preset web -DPROTARION_PICTURE_DATA="$native/display/tools/picture_data.cpp" \
  -DPROTARION_PAGE_TABLE="$native/window/tools/page_table.json" >/dev/null
cmake --build --preset web --parallel 2
