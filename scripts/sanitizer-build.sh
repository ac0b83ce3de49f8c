#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Protarion again with one of clang's sanitizers:
#   sanitizer-build.sh address [targets]   AddressSanitizer and UndefinedBehaviorSanitizer into
#                                          build-asan/: any memory error, leak or undefined
#                                          behaviour ends the test that meets it
#   sanitizer-build.sh thread [targets]    ThreadSanitizer into build-tsan/: any data race or lock
#                                          misuse ends the test that meets it
# The compilers and flags are the presets "asan" and "tsan" (CMakePresets.json). scripts/test.sh
# runs the tests of these builds after those of build/; the settings for running them are in
# sanitizer-env.sh. Targets name what to build (all when none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
shift
case $kind in
  address) preset=asan ;;
  thread) preset=tsan ;;
  *) echo "sanitizer-build.sh: address or thread, not '$kind'" >&2; exit 2 ;;
esac
"$root/scripts/setup-deps.sh" build test
# shellcheck source=sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
cd "$root"
cmake --preset "$preset" >/dev/null
# Building runs the test binaries to list their tests; the preset "asan" looks for leaks only when
# the tests run.
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build --preset "$preset" --parallel "$(nproc)" "${targets[@]}"
