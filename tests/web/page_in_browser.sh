#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page in headless chromium against the given protarion-sim.
# Usage: page_in_browser.sh PROTARION_SIM SCREENSHOT_FOLDER PAGE_TABLE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/with_page.sh" node "$here/page_in_browser.js" "$1" build-web/protarion.html "$2" "$3"
