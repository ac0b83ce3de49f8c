// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The searches for the pair that reacts in the H + H and the D + H passes. Both meet the close
// pairs in ascending slot order (i, then j) and give each one its acceptance test until one
// passes, so the draws made, and with them the whole run, do not depend on the search used.
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "particle_store.h"
#include "wide_real.h"

namespace protarion {

struct SlotPair {
  int32_t i = 0;
  int32_t j = 0;
  friend bool operator==(const SlotPair&, const SlotPair&) = default;
  friend auto operator<=>(const SlotPair&, const SlotPair&) = default;
};

// Makes the acceptance draw for the close pair (i, j) and says whether it reacts.
using PairAcceptance = std::function<bool(int32_t i, int32_t j)>;

// Two H are close when they are less than half a pixel apart on x and on y; a D and an H when
// less than one pixel. Differences are formed at 64-bit significand: H 0.5 - 2^-60 apart are
// close, though in double arithmetic they would not be.
inline bool CloseWithin(double xi, double yi, double xj, double yj, WideReal limit) {
  if (std::fabs(static_cast<WideReal>(xi) - xj) >= limit) return false;
  if (std::fabs(static_cast<WideReal>(yi) - yj) >= limit) return false;
  return true;
}
inline constexpr WideReal HHLimit = 0.5;
inline constexpr WideReal DHLimit = 1.0;

// H i = 1..Count-1 against H j = i+1..Count. The plain scan is the reference.
std::optional<SlotPair> FirstAcceptedHHPairPlain(const ParticleTable& h, const PairAcceptance& accept);
std::optional<SlotPair> FirstAcceptedHHPair(const ParticleTable& h, const PairAcceptance& accept);

// D i = 1..dCount against H j = 1..h.Count.
std::optional<SlotPair> FirstAcceptedDHPairPlain(const ParticleTable& d, int32_t dCount,
                                                 const ParticleTable& h, const PairAcceptance& accept);
std::optional<SlotPair> FirstAcceptedDHPair(const ParticleTable& d, int32_t dCount, const ParticleTable& h,
                                            const PairAcceptance& accept);

}  // namespace protarion
