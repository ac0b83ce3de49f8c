#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Protarion again with one of clang's sanitizers:
#   sanitizer-build.sh address [targets]   AddressSanitizer and UndefinedBehaviorSanitizer into
#                                          build-asan/: any memory error, leak or undefined
#                                          behaviour ends the test that meets it
#   sanitizer-build.sh thread [targets]    ThreadSanitizer into build-tsan/: any data race or lock
#                                          misuse ends the test that meets it
# scripts/test.sh runs the tests of these builds after those of build/; the settings for running
# them are in sanitizer-env.sh. Targets name what to build (all when none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
shift
case $kind in
  address) dir=build-asan flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined" ;;
  thread) dir=build-tsan flags="-fsanitize=thread" ;;
  *) echo "sanitizer-build.sh: address or thread, not '$kind'" >&2; exit 2 ;;
esac
flags="$flags -fno-omit-frame-pointer"
"$root/scripts/setup-deps.sh"
# shellcheck source=sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" "${launcher[@]}" >/dev/null
# Building runs the test binaries to list their tests; leaks are looked for when the tests run.
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
ASAN_OPTIONS=detect_leaks=0 cmake --build "$root/$dir" --parallel "$(nproc)" "${targets[@]}"
