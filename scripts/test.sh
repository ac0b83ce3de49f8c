#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Protarion and runs every test; then builds it again with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs a part of the tests there too (below).
# Tests that need a real X display get one from Xvfb.
# Arguments are passed to both ctest runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_tests() {
  xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" "${@:2}"
}
"$root/scripts/build.sh"
run_tests "$root/build" "$@"
# The sanitizer build covers the Qt-free suites (simulation, version reader), the runner and the
# random-input test of the window; the whole suite there would double the test command's time.
asan_targets=(simulation_tests version_reader_tests cli_tests cli_chart_tests test_window_random protarion-sim)
asan_tests='simulation|version_reader|ReadFile|Hostile|Executable|Windres|VersionData|DescribeFileType|cli|Sim|Png|Chart|Output|RandomInput|protarion_sim|Motion|Random|Close|Reaction|Seed|Delay|History|Reseed'
"$root/scripts/sanitizer-build.sh" "${asan_targets[@]}"
source "$root/scripts/sanitizer-env.sh"
run_tests "$root/build-asan" --tests-regex "$asan_tests" --exclude-regex 'fuzz' "$@"
