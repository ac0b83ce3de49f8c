// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The type in which the simulation forms its sums and products before it rounds them to double:
// long double, with its 64-bit significand. WebAssembly has long double only as binary128 in
// software, four times slower; there the web edition builds with PROTARION_WIDE_REAL_IS_DOUBLE.
// The runs are the same, because every stored position and velocity lies on a grid of multiples
// of 2^-32 within a range where double holds every sum exactly; the web edition's test against
// protarion-sim (tests/web/core_matches_runner.js) checks the identity, counts and particles.
namespace protarion {

#ifdef PROTARION_WIDE_REAL_IS_DOUBLE
using WideReal = double;
#else
using WideReal = long double;
#endif

}  // namespace protarion
