#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition (a no-op when it is current) and compares its chart with the
# given protarion-sim's. Usage: chart_matches_runner.sh PROTARION_SIM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/scripts/build-web.sh" >/dev/null
# Node 20's fetch would make the generated loader fetch the .wasm instead of reading the file.
node --no-experimental-fetch "$here/chart_matches_runner.js" "$1" "$root/build-web/protarion_core.js" \
  "$root/tests/chart/pictures"
