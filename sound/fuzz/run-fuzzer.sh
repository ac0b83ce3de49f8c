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
. "$here/../../scripts/fuzz-run.sh"
build=$1
fuzz_build "$here" "$build" fuzz_wav_load fuzz_seeds
[ $# -ge 2 ] || exit 0
fuzz_run "$build/fuzz_wav_load" "$2" "$build/corpus" "$build/seeds" "$here/corpus"
