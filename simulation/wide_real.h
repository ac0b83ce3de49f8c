// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The type in which the simulation forms its sums, products and differences before a result is
// stored as double: a 64-bit significand (long double on x86).
//
// The web edition's build defines PROTARION_WIDE_REAL_IS_DOUBLE. WebAssembly's long double is
// binary128 in software, ten times slower, and it never changes a result: every value a run
// stores is a multiple of 2^-32 (whole positions, RandomReal() = k / 2^32 times whole numbers)
// and small enough that these sums stay exact in double as well. tests/web compares the web
// edition's runs with protarion-sim's frame by frame to hold it to that.
namespace protarion {

#ifdef PROTARION_WIDE_REAL_IS_DOUBLE
using WideReal = double;
#else
using WideReal = long double;
#endif

}  // namespace protarion
