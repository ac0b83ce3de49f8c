#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Protarion into build/ (the preset "dev": Release with debug info).
# Usage: build.sh [PURPOSE]: the packages of scripts/setup-deps.sh to install first, "test" when
# none is given (the tests are part of the build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" "${1:-test}"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --parallel "$(nproc)"
