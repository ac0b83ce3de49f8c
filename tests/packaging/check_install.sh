#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary DESTDIR under an unusual prefix and checks what a user and
# the desktop get: the files laid out, the desktop entry and metainfo valid, manual pages that
# format cleanly, and both programs working from another folder.
#   check_install.sh BUILD_DIR SOUND_PROBE APP_ID VERSION
set -euo pipefail
build=$1 probe=$2 id=$3 version=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/protarion-test
root=$work/dest$prefix
DESTDIR=$work/dest cmake --install "$build" --prefix "$prefix" >/dev/null
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

# Every file in its place, and nothing else.
expected=(
  bin/protarion
  bin/protarion-sim
  share/protarion/H-H.wav
  share/protarion/He3-He.wav
  share/protarion/web/protarion.html
  share/protarion/web/strict/protarion.html
  share/protarion/web/strict/protarion.css
  share/protarion/web/strict/protarion.js
  share/protarion/web/strict/protarion-worker.js
  share/protarion/web/strict/protarion_page.wasm
  share/protarion/web/strict/protarion-icon.svg
  share/protarion/web/strict/LiberationSans-Regular.ttf
  share/protarion/web/strict/LiberationSans-Bold.ttf
  share/protarion/web/strict/LiberationSansNarrow-Bold.ttf
  share/protarion/web/strict/fonts-licence.txt
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/man/man1/protarion.1.gz
  share/man/man1/protarion-sim.1.gz
  share/doc/protarion/README.md
  share/doc/protarion/LICENSE
  share/doc/protarion/copyright
  share/doc/protarion/changelog.gz
)
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "installed files differ from the expected layout (< expected, > installed)"

# Each PNG icon is as large as the folder it is in says.
for png in "$root"/share/icons/hicolor/*x*/apps/"$id".png; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  size=$(identify -format '%wx%h' "$png")
  [ "$size" = "$folder" ] || fail "$png is $size"
done
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

# Relocatable: no run path pointing into the build tree or anywhere else.
for program in protarion protarion-sim; do
  if readelf -d "$root/bin/$program" | grep -qE 'RPATH|RUNPATH'; then fail "$program carries a run path"; fi
done

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry invalid"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "desktop entry names another icon"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "metainfo invalid: $(appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml")"
grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" || fail "metainfo misses release $version"

# The installed README is the user's: no build commands or build-tree paths, and it points at
# the manual pages.
readme=$root/share/doc/protarion/README.md
if grep -nE 'scripts/|build/|cmake|apt-get' "$readme"; then fail "the installed README is written for developers"; fi
grep -q 'man protarion-sim' "$readme" || fail "the installed README does not point at the manual pages"

# The manual pages format without a single warning, and the runner's page lists every option.
for page in "$root"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
sim_page=$(zcat "$root/share/man/man1/protarion-sim.1.gz")
for option in $("$root/bin/protarion-sim" --help | grep -E '^ +-' | grep -oE -- '--[a-z][a-z-]*'); do
  grep -qF -- "${option//-/\\-}" <<<"$sim_page" || fail "protarion-sim.1 does not describe $option"
done

# Both programs run from an unrelated folder; the window's sound lookup, run from beside the
# installed window, finds the installed sounds, and a copy away from the installation finds
# them through the desktop's data folders.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere/loose"
cd "$elsewhere"
answer=$("$root/bin/protarion-sim" --version) || fail "installed protarion-sim --version failed"
[ "$answer" = "protarion-sim $version" ] || fail "installed protarion-sim --version says '$answer'"
cp "$probe" "$root/bin/" && cp "$probe" "$elsewhere/loose/"
sounds=$(printf '%s\n' "$root/share/protarion/H-H.wav" "$root/share/protarion/He3-He.wav")
found=$("$root/bin/$(basename "$probe")")
[ "$found" = "$sounds" ] || fail "installed lookup found '$found'"
found=$(XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$root/share "$elsewhere/loose/$(basename "$probe")")
[ "$found" = "$sounds" ] || fail "lookup through the data folders found '$found'"

exit $failed
