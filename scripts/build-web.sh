#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition with Emscripten into build-web/, installing Debian's emscripten when it
# is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v emcmake >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends emscripten nodejs
fi
# The atom picture's sprites and stars are drawn with Qt, which the web build cannot run: a native
# build makes them. A native build that runs this script names its own in PROTARION_PICTURE_DATA;
# otherwise build/ makes them (configured as scripts/build.sh does, if it is not yet).
picture_data=${PROTARION_PICTURE_DATA:-}
if [ -z "$picture_data" ]; then
  if [ ! -f "$root/build/CMakeCache.txt" ]; then
    "$root/scripts/setup-deps.sh"
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  fi
  cmake --build "$root/build" --parallel 2 --target protarion_picture_data
  picture_data=$root/build/display/tools/picture_data.cpp
fi
# Debian's emcc finds its JavaScript helpers (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root/web" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DPROTARION_PICTURE_DATA="$picture_data" >/dev/null
cmake --build "$root/build-web" --parallel 2
