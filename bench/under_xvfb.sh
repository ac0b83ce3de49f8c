# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window measurements: checks for the tools, prints the load average (a figure
# taken on a busy machine means little) and runs the calling script again with --inside and the
# given arguments on a private Xvfb screen of 1280 x 1024.
rerun_under_xvfb() {
  local tool
  for tool in Xvfb openbox xdotool xvfb-run; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0"): needs $tool" >&2; exit 1; }
  done
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$@"
}
