#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Protarion and runs every test. Tests that need a real X display get one from Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
cd "$root/build"
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
  ctest --output-on-failure --parallel "$(nproc)" "$@"
