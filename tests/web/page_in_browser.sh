#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition (a no-op when it is current), installs the test's one npm package when
# it is missing, and runs the page in headless chromium against the given protarion-sim.
# Usage: page_in_browser.sh PROTARION_SIM SCREENSHOT_FOLDER PAGE_TABLE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$root/scripts/build-web.sh" >/dev/null
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
node "$here/page_in_browser.js" "$1" "$root/build-web/protarion.html" "$2" "$3"
