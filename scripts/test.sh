#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Protarion and runs every test; then runs them again in two sanitizer builds
# (scripts/sanitizer-build.sh): every test with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, and the tests of what our threads share with
# ThreadSanitizer in build-tsan/. Tests that need a real X display get one from Xvfb.
# Arguments are passed to every ctest run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
run_tests() {
  xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    ctest --test-dir "$1" --output-on-failure --no-tests=error --parallel "$(nproc)" "${@:2}"
}
"$root/scripts/build.sh" test
# Every file names its copyright and licence (REUSE); says which do not and fails otherwise.
(cd "$root" && reuse lint --quiet) || { (cd "$root" && reuse lint); exit 1; }
run_tests "$root/build" "$@"
# Left out of build-asan/, by name (each test's name begins with its folder, "<folder>."):
# - the fuzz runs (version.fuzz_*, sound.fuzz_*): they make their own clang build with the same
#   sanitizers;
# - packaging.configure_without_tests: it configures and builds the project anew with the default
#   compiler, the same run as in build/, using nothing of build-asan/;
# - packaging.debian_package: it packs the build and runs lintian over the package, which checks
#   the package's files, not the code (packaging.install_layout still runs the installed programs);
# - web.page_in_browser: the page is WebAssembly in chromium, the same build-web/ for both stages.
"$root/scripts/sanitizer-build.sh" address
source "$root/scripts/sanitizer-env.sh"
run_tests "$root/build-asan" --exclude-regex '^(version|sound)\.fuzz_|^packaging\.(configure_without_tests|debian_package)$|^web\.page_in_browser$' "$@"
# ThreadSanitizer sees only what is built with it: Debian's Qt and PulseAudio are not, so their
# own locks are invisible and their hand-overs look like races (tsan.supp lists the few our tests
# meet). The tests of our own locks drive them from plain threads, where the tool sees everything;
# any report there fails the test (TSAN_OPTIONS in sanitizer-env.sh).
"$root/scripts/sanitizer-build.sh" thread thread_tests
run_tests "$root/build-tsan" --tests-regex '^threads\.' "$@"
