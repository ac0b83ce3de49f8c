// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_palette.h"

#include <algorithm>
#include <numeric>

namespace protarion {
namespace {

// The constructor counts the first picture's colours by 15-bit key, fills the palette from the
// commonest keys and a colour cube, then works out the nearest entry for each possible key. Map
// only reads that table, so indices for later pictures still match Colours().
constexpr int CubeLevels = 4;
constexpr int CubeSize = CubeLevels * CubeLevels * CubeLevels;
constexpr int FrequentColours = 256 - CubeSize;

// Five bits a channel, red highest, alpha ignored: (255, 128, 0) gives 31 << 10 | 16 << 5 | 0 =
// 32256, so keys stay below 32768.
int Key(QRgb c) { return (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3); }

// The middle of a five-bit cell, so that 0 stays 0 and 31 becomes 255.
int Expand(int five) { return five << 3 | five >> 2; }

uint32_t Opaque(int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

}  // namespace

GifPalette::GifPalette(const QImage& first) : nearest_(32768) {
  colours_.fill(Opaque(0, 0, 0));  // entries left over stay opaque: GIF would take a clear one as transparent
  std::vector<uint32_t> counts(32768, 0);
  const QImage rgb = first.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) ++counts[Key(row[x])];
  }
  std::vector<int> keys(32768);
  std::iota(keys.begin(), keys.end(), 0);
  // Stable, so equally common colours stay in key order and the same picture gives the same
  // palette.
  std::stable_sort(keys.begin(), keys.end(), [&](int a, int b) { return counts[a] > counts[b]; });
  int used = 0;
  for (int k = 0; k < FrequentColours && counts[keys[k]] > 0; ++k) {
    colours_[used++] = Opaque(Expand(keys[k] >> 10), Expand(keys[k] >> 5 & 31), Expand(keys[k] & 31));
  }
  // The cube follows the last frequent colour: with 10 of those it fills entries 10 to 73. Steps
  // of 85 reach 255 exactly.
  for (int r = 0; r < CubeLevels; ++r)
    for (int g = 0; g < CubeLevels; ++g)
      for (int b = 0; b < CubeLevels; ++b) colours_[used++] = Opaque(r * 85, g * 85, b * 85);
  for (int key = 0; key < 32768; ++key) {
    const int r = Expand(key >> 10), g = Expand(key >> 5 & 31), b = Expand(key & 31);
    int best = 0;
    int bestDistance = INT32_MAX;
    // Stops at used, so the black filler entries are never chosen.
    for (int i = 0; i < used; ++i) {
      const int dr = r - int(colours_[i] >> 16 & 255), dg = g - int(colours_[i] >> 8 & 255),
                db = b - int(colours_[i] & 255);
      // Green weighs most and blue least, as the eye sees them.
      const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      // On a tie the earlier entry wins, a frequent colour before its equal in the cube.
      if (distance < bestDistance) bestDistance = distance, best = i;
    }
    nearest_[key] = static_cast<uint8_t>(best);
  }
}

void GifPalette::Map(const QImage& picture, uint8_t* indices, int pitch) const {
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    // Widened before multiplying, so a large picture's offset cannot overflow an int.
    uint8_t* out = indices + static_cast<ptrdiff_t>(y) * pitch;
    for (int x = 0; x < picture.width(); ++x) out[x] = nearest_[Key(row[x])];
  }
}

}  // namespace protarion
