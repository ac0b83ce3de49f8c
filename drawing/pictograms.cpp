// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictograms.h"

#include <cmath>

namespace protarion {
namespace {

constexpr std::array<PictogramPart, 1> HParts{{{Glyph::ProtonH, 0, 0}}};
constexpr std::array<PictogramPart, 2> DParts{{{Glyph::ProtonD, -2, -4}, {Glyph::Neutron, 2, 4}}};
constexpr std::array<PictogramPart, 3> He3Parts{
    {{Glyph::ProtonHe, 4, -6}, {Glyph::ProtonHe, -4, -6}, {Glyph::Neutron, 1, 4}}};
constexpr std::array<PictogramPart, 4> He4Parts{
    {{Glyph::ProtonHe, -7, -5}, {Glyph::ProtonHe, 0, -5}, {Glyph::Neutron, -5, 3}, {Glyph::Neutron, 3, 4}}};

}  // namespace

std::span<const PictogramPart> PictogramOf(Species species) {
  switch (species) {
    case Species::H:
      return HParts;
    case Species::D:
      return DParts;
    case Species::He3:
      return He3Parts;
    case Species::He4:
      return He4Parts;
  }
  return {};
}

int32_t GlyphCentre(double coordinate, int offset) {
  // Equal to rounding the exact sum (as a 64-bit significand holds it) half to even, so that
  // 0.49999999999999994 + 3 stays below 3.5 and lands on 3; done without long doubles because
  // this runs for every glyph of every frame. The rest is exact: coordinate and its nearest
  // integer are within half a unit of each other.
  const double nearest = std::rint(coordinate);
  const double rest = coordinate - nearest;
  int64_t centre = static_cast<int64_t>(nearest) + offset;
  // Only an exact half can round differently once the offset is added: then the sum lies
  // halfway between centre and its neighbour on the side of rest, and the even one wins.
  if ((rest == 0.5 || rest == -0.5) && centre % 2 != 0) centre += rest > 0 ? 1 : -1;
  return static_cast<int32_t>(centre);
}

bool RoundsAsAWhole(double coordinate) {
  return std::abs(coordinate) < 1e9 && std::abs(coordinate - std::rint(coordinate)) != 0.5;
}

}  // namespace protarion
