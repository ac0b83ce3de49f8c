#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with assistive technology's bus in place, as a desktop with a screen reader has
# it: a private D-Bus session bus, the AT-SPI bus launcher on it (at-spi2-core), and Qt's
# accessibility bridge switched on. Needs an X display; works as root and without any session.
# Everything it starts ends with the command.
set -euo pipefail
if [ -z "${PROTARION_PRIVATE_BUS:-}" ]; then
  # dbus-run-session ends the session bus when the command ends.
  exec dbus-run-session -- env PROTARION_PRIVATE_BUS=1 "$0" "$@"
fi
runtime=$(mktemp -d /tmp/protarion-a11y.XXXXXX)
export XDG_RUNTIME_DIR=$runtime
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "at-spi-bus-launcher not found (Debian package at-spi2-core)" >&2; exit 1; }
"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null; rm -rf "$runtime"' EXIT

address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null
}
for _ in $(seq 100); do
  [ -n "$(address)" ] && break
  kill -0 "$bus" 2>/dev/null || { echo "at-spi-bus-launcher ended" >&2; exit 1; }
  sleep 0.1
done
[ -n "$(address)" ] || { echo "the accessibility bus does not answer" >&2; exit 1; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
