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
. "$here/../../scripts/fuzz-run.sh"
build=$1
fuzz_build "$here" "$build" fuzz_version_data fuzz_file_locator
[ $# -ge 3 ] || exit 0
target=$2
name=${target#fuzz_}
fuzz_run "$build/$target" "$3" "$build/corpus/$target" "$here/seeds/$name" "$here/corpus/$name"
