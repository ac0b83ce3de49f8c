#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from the build as `cpack -G DEB` does, into a temporary folder, and
# checks its name, its control fields, that its binaries keep their version data, and that
# lintian finds no error in it.
#   check_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack failed" >&2
  exit 1
}
deb="$work/protarion_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"); made: $(ls "$work")" >&2; exit 1; }
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = protarion ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = science ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Homepage)" ] || fail "no homepage"
depends=$(field Depends)
for needed in fonts-liberation fonts-urw-base35 libqt6gui6 libqt6multimedia6 libc6; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Stripped, the window still carries its version data.
dpkg-deb -x "$deb" "$work/tree"
readelf -S -W "$work/tree/usr/bin/protarion" | grep -q protarion_version || fail "stripped protarion lost its version data"

lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log" >&2
  fail "lintian reports errors"
}
exit $failed
