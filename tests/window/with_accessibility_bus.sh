#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with assistive technology's bus in place, as a desktop with a screen reader has
# it: a private D-Bus session bus, the AT-SPI bus on it (at-spi-bus-launcher of at-spi2-core,
# started by the session bus when first asked for), and Qt's accessibility bridge switched on.
# Needs an X display; works as root and without any session. Everything it starts ends with the
# command: the session bus ends with it, and the accessibility bus with the session bus.
set -euo pipefail
if [ -z "${PROTARION_PRIVATE_BUS:-}" ]; then
  exec dbus-run-session -- env PROTARION_PRIVATE_BUS=1 "$0" "$@"
fi
runtime=$(mktemp -d /tmp/protarion-a11y.XXXXXX)
export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null
}
for _ in $(seq 100); do
  [ -n "$(address)" ] && break
  sleep 0.1
done
[ -n "$(address)" ] || { echo "no accessibility bus: is at-spi2-core installed?" >&2; exit 1; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
