#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Protarion needs, skipping what is there.
# Usage: setup-deps.sh [PURPOSE...], each of
#   build  compile the program and draw its pictures, sounds and manual pages
#   run    open the window (on X11 or Wayland)
#   test   everything the tests use: test libraries, displays, sound server, screen reader,
#          sanitizers, the Windows linker for the version tests, packaging checks, the web edition
#   web    build the web edition (opening it needs any browser; the tests use chromium)
# Without a purpose: all of them.
set -euo pipefail

declare -A needs=(
  [build]="cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
    fonts-liberation fonts-urw-base35 fonts-dejavu-core
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev liblz4-dev help2man man-db"
  [run]="qt6-qpa-plugins qt6-wayland"
  [test]="libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth imagemagick openbox x11-utils xdotool weston qt6-wayland
    pulseaudio pulseaudio-utils
    dbus at-spi2-core python3-pyatspi orca speech-dispatcher
    clang libclang-rt-14-dev binutils-mingw-w64-x86-64 binutils locales
    desktop-file-utils appstream dpkg-dev lintian reuse
    emscripten nodejs npm chromium firefox-esr webkit2gtk-driver"
  [web]="emscripten nodejs fonts-liberation"
)

purposes=("$@")
[ ${#purposes[@]} -eq 0 ] && purposes=(build run test web)
packages=()
for purpose in "${purposes[@]}"; do
  if [ -z "${needs[$purpose]+set}" ]; then
    echo "setup-deps.sh: no purpose '$purpose' (build, run, test or web)" >&2
    exit 2
  fi
  # shellcheck disable=SC2206 # the lists are words
  packages+=(${needs[$purpose]})
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  # Some Node.js builds (nodesource's nodejs) bring npm themselves and conflict with Debian's npm.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
