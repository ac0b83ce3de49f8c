// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour-vision arithmetic for checking palettes: simulated colour blindness (Machado, Oliveira
// and Fernandes 2009, severity 1, applied to linear RGB), CIEDE2000 colour difference on CIELAB
// (D65), and the WCAG contrast ratio.
#include <array>
#include <string_view>

#include "palette_colours.h"

namespace protarion::testing {

enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Deficiency, 4> AllVisions{Deficiency::None, Deficiency::Protanopia,
                                                      Deficiency::Deuteranopia, Deficiency::Tritanopia};
std::string_view NameOf(Deficiency deficiency);

// Linear-light RGB, each channel 0..1.
struct LinearRgb {
  double r, g, b;
};
struct Lab {
  double L, a, b;
};

LinearRgb Linear(Rgb colour);
// What an eye with the deficiency sees of the colour, clamped to the displayable range.
LinearRgb Simulate(Deficiency deficiency, Rgb colour);
Lab ToLab(const LinearRgb& colour);
double Ciede2000(const Lab& first, const Lab& second);
// Relative luminance and the contrast ratio (1 to 21) of two colours.
double Luminance(const LinearRgb& colour);
double ContrastRatio(const LinearRgb& first, const LinearRgb& second);

}  // namespace protarion::testing
