#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page in Chromium, Firefox and WebKitGTK. WebKitGTK's MiniBrowser opens a window: on an
# X display of its own, so that it takes no focus from the tests that press keys on the test
# command's display.
# Usage: page_in_engines.sh PROTARION_SIM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/with_page.sh" xvfb-run -a -s "-screen 0 1280x1024x24" node "$here/page_in_engines.js" "$1" build-web
