#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz target and its seeds (if needed) into <build-dir> and, given a time, runs it for
# that long on the seeds, the kept inputs of past findings (corpus/) and of earlier long runs
# (corpus/grown/, minimised with -merge=1), and a working corpus kept in <build-dir>.
#   run-fuzzer.sh <build-dir>              build only
#   run-fuzzer.sh <build-dir> <seconds>    build, then fuzz
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_wav_load fuzz_seeds >/dev/null
[ $# -ge 2 ] || exit 0
seconds=$2
corpus="$build/corpus"
mkdir -p "$corpus"
exec "$build/fuzz_wav_load" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  "$corpus" "$build/seeds" "$here/corpus"
