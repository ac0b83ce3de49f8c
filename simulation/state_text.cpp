// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state_text.h"

#include <charconv>
#include <cstdio>

#include "particle_store.h"

namespace protarion {

std::string ExactText(double value) {
  char text[32];
#if defined(__cpp_lib_to_chars)
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
  return std::string(text, written.ptr);
#else
  // The web edition's C++ library has no to_chars for doubles; it never leaves the C locale, in
  // which "%.17g" writes the same text.
  return std::string(text, static_cast<size_t>(std::snprintf(text, sizeof text, "%.17g", value)));
#endif
}

std::string StateCsv() {
  std::string csv = "species,slot,x,vx,y,vy\n";
  const char* names[] = {"H", "D", "He3", "He4"};
  for (Species s : AllSpecies) {
    const ParticleTable& t = Table(s);
    for (int32_t k = 1; k <= t.Count; ++k) {
      csv += names[static_cast<int>(s)];
      csv += "," + std::to_string(k) + "," + ExactText(t.X[k]) + "," + ExactText(t.VX[k]) + "," + ExactText(t.Y[k]) +
             "," + ExactText(t.VY[k]) + "\n";
    }
  }
  return csv;
}

}  // namespace protarion
