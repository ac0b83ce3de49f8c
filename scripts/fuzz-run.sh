# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the fuzz runners (version/fuzz, sound/fuzz): the clang build of a fuzz folder and one
# bounded libFuzzer run, with the limits every target shares.

# fuzz_build SOURCE-DIR BUILD-DIR TARGET...
fuzz_build() {
  local source=$1 build=$2
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target "$@" >/dev/null
}

# fuzz_run BINARY SECONDS WORKING-CORPUS [CORPUS...]: new inputs go into the working corpus.
fuzz_run() {
  local binary=$1 seconds=$2
  shift 2
  mkdir -p "$1"
  exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 "$@"
}
