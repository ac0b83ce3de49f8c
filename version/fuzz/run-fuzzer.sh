#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (if needed) into <build-dir> and, given a target, runs it for a bounded
# time on the seed corpus, the corpus that earlier long runs grew (corpus/<name>, minimised with
# -merge=1) and a working corpus kept in <build-dir>.
#   run-fuzzer.sh <build-dir>                        build only
#   run-fuzzer.sh <build-dir> <target> <seconds>     build, then fuzz
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_version_data fuzz_file_locator >/dev/null
[ $# -ge 3 ] || exit 0
target=$2
seconds=$3
corpus="$build/corpus/$target"
mkdir -p "$corpus"
name=${target#fuzz_}
exec "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  "$corpus" "$here/seeds/$name" "$here/corpus/$name"
