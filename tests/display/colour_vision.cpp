// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_vision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace protarion::testing {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr Matrix Identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// In this matrix and the two below, row i gives output channel i from linear red, green and blue.
// Each row sums to 1 within rounding, so greys stay as they are; a changed coefficient that breaks
// the sum tints them.
constexpr Matrix Protan{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deutan{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix Tritan{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

const Matrix& MatrixOf(Deficiency deficiency) {
  switch (deficiency) {
    case Deficiency::Protanopia:
      return Protan;
    case Deficiency::Deuteranopia:
      return Deutan;
    case Deficiency::Tritanopia:
      return Tritan;
    case Deficiency::None:
      break;
  }
  return Identity;
}

// Undoes the sRGB transfer curve: values up to 10 (10/255 = 0.0392) take the straight segment near
// black, larger ones the power curve. 255 gives 1 and 128 about 0.216.
double LinearChannel(uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

std::string_view NameOf(Deficiency deficiency) {
  switch (deficiency) {
    case Deficiency::Protanopia:
      return "protanopia";
    case Deficiency::Deuteranopia:
      return "deuteranopia";
    case Deficiency::Tritanopia:
      return "tritanopia";
    case Deficiency::None:
      break;
  }
  return "normal vision";
}

LinearRgb Linear(Rgb colour) {
  return {LinearChannel(colour.red), LinearChannel(colour.green), LinearChannel(colour.blue)};
}

LinearRgb Simulate(Deficiency deficiency, Rgb colour) {
  const LinearRgb c = Linear(colour);
  const Matrix& m = MatrixOf(deficiency);
  // Negative coefficients and ones above 1 push saturated colours out of range: pure red under
  // Protan gives -0.003882 for blue, clamped to 0.
  const auto row = [&](int i) { return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0, 1.0); };
  return {row(0), row(1), row(2)};
}

Lab ToLab(const LinearRgb& c) {
  // Dividing by the D65 white point brings white to about 1 on all three axes, hence L near 100
  // and a and b near 0. The y row already sums to 1 and needs no divisor.
  const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
  const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
  const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
  constexpr double delta = 6.0 / 29.0;
  const auto f = [](double t) {
    // The branches meet at delta cubed, where both give 6/29. Black takes the linear one: f(0) =
    // 4/29, so L is 116 * 4/29 - 16 = 0.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Ciede2000(const Lab& first, const Lab& second) {
  const double c1 = std::hypot(first.a, first.b);
  const double c2 = std::hypot(second.a, second.b);
  const auto pow7 = [](double v) { return std::pow(v, 7); };
  const double cMean = (c1 + c2) / 2;
  // Falls from 0.5 for greys towards 0 for strong colours, so a is stretched at low chroma. The
  // 25^7 keeps the denominator above zero for two greys.
  const double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1p = std::hypot(a1, first.b);
  const double c2p = std::hypot(a2, second.b);
  const auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(first.b, a1);
  const double h2 = hue(second.b, a2);
  // A grey has no hue and hue() gives 0 for it, so dh stays 0 and the sum in hMean is the other
  // colour's hue.
  const bool achromatic = c1p * c2p == 0;

  double dh = 0;
  if (!achromatic) {
    dh = h2 - h1;
    // The shorter way round the circle: from 350 to 10 degrees, -340 becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = second.L - first.L;
  const double dC = c2p - c1p;
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

  const double lMean = (first.L + second.L) / 2;
  const double cpMean = (c1p + c2p) / 2;
  double hMean = h1 + h2;
  if (!achromatic) {
    // The mean must lie on the shorter arc too: for 300 and 20 the plain mean is 160, on the far
    // side, so (320 + 360) / 2 = 340 is taken.
    if (std::abs(h1 - h2) <= 180)
      hMean = (h1 + h2) / 2;
    else
      hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double rc = 2 * std::sqrt(pow7(cpMean) / (pow7(cpMean) + pow7(25)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cpMean;
  const double sh = 1 + 0.015 * cpMean * t;
  // Couples the chroma and hue differences, mainly near hue 275 at high chroma. Swapping the two
  // colours flips dC and dH together, so the result does not depend on their order.
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dC / sc) * (dH / sh));
}

double Luminance(const LinearRgb& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

double ContrastRatio(const LinearRgb& first, const LinearRgb& second) {
  // The 0.05 keeps black from dividing by zero and sets the upper end: 1.05 / 0.05 = 21 for white
  // on black.
  const double a = Luminance(first) + 0.05;
  const double b = Luminance(second) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

}  // namespace protarion::testing
