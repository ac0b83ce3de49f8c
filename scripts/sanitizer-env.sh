# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizers' settings for build-asan/ and build-tsan/, sourced by the scripts that build and
# test them.
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
# Leaks are reported at exit; what Qt and the libraries under it keep until then is listed,
# library by library, in lsan.supp. Nothing of ours is suppressed.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# The runner's tests cap the address space and expect a picture too large for the memory to come
# back as a failed (null) allocation; ASan would end the test there instead.
export ASAN_OPTIONS="allocator_may_return_null=1"
# The first report ends the test with a failure; what Qt does inside itself, where the tool cannot
# see its locks, is listed in tsan.supp.
export TSAN_OPTIONS="suppressions=$root/scripts/tsan.supp:halt_on_error=1:exitcode=66:second_deadlock_stack=1"
