#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Protarion needs to build, run and test, skipping what is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  fonts-liberation fonts-urw-base35 fonts-dejavu-core
  xvfb xauth imagemagick openbox x11-utils xdotool weston qt6-wayland
  pulseaudio pulseaudio-utils
  dbus at-spi2-core python3-pyatspi orca speech-dispatcher
  clang libclang-rt-14-dev
  binutils-mingw-w64-x86-64 binutils
  locales
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev liblz4-dev
  help2man man-db desktop-file-utils appstream dpkg-dev lintian reuse
  emscripten nodejs npm chromium
)

missing=()
for p in "${packages[@]}"; do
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
