#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the project with BUILD_TESTING=OFF while GoogleTest and Google Benchmark are
# unfindable, and checks that no test, fuzz run or benchmark is configured and that the
# mingw tools were not looked for (clang is only used by the fuzz runs' own build).
#   check_configure_without_tests.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$work" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log" >&2
  echo "FAIL: configuring without tests failed" >&2
  exit 1
}
failed=0
tests=$(cd "$work" && ctest -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || { echo "FAIL: $tests tests configured" >&2; failed=1; }
if grep -E '^(MINGW_|GTest_DIR|benchmark_DIR)' "$work/CMakeCache.txt" >&2; then
  echo "FAIL: looked for a tool that only the tests need" >&2
  failed=1
fi
if cmake --build "$work" --target help | grep -E 'bench|_tests|test_window|fuzz' >&2; then
  echo "FAIL: test or benchmark targets configured" >&2
  failed=1
fi
exit $failed
