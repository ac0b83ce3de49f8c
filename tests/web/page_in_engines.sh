#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the page in Chromium, Firefox and WebKitGTK. WebKitGTK's MiniBrowser needs an X display:
# the test command's, or one of its own under xvfb-run.
# Usage: page_in_engines.sh PROTARION_SIM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
run=(node "$here/page_in_engines.js" "$1" build-web)
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
exec "$here/with_page.sh" "${run[@]}"
