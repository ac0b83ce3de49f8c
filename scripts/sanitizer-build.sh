#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Protarion a second time into build-asan/, with clang's AddressSanitizer
# and UndefinedBehaviorSanitizer: any memory error, leak or undefined behaviour ends the test
# that meets it. scripts/test.sh runs the tests of this build after those of build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
# shellcheck source=sanitizer-env.sh
source "$root/scripts/sanitizer-env.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" "${launcher[@]}" >/dev/null
# Building runs the test binaries to list their tests; leaks are looked for when the tests run.
# Arguments name the targets to build (all when none).
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
ASAN_OPTIONS=detect_leaks=0 cmake --build "$root/build-asan" --parallel "$(nproc)" "${targets[@]}"
