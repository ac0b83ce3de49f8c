// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the build-time drawing tool shares between its parts: writing C++ arrays, reading a
// drawing's coverage off a scratch image, and making sure a font face is the one meant.
#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "picture_data.h"

namespace protarion {

// Writes C++ arrays of numbers, a few to a line.
class SourceWriter {
 public:
  void Runs(const std::string& name, std::span<const SpriteRun> runs);

  template <typename Number>
  void Numbers(const std::string& type, const std::string& name, std::span<const Number> numbers, bool hex) {
    out_ << "constexpr " << type << " " << name << "[] = {\n";
    for (size_t k = 0; k < numbers.size(); ++k) {
      if (hex)
        out_ << "0x" << std::hex << numbers[k] << std::dec << "u,";
      else
        out_ << +numbers[k] << ",";
      if (k % 16 == 15) out_ << "\n";
    }
    out_ << "};\n";
  }

  std::ostringstream& Text() { return out_; }

 private:
  std::ostringstream out_;
};

// A mask's data before it is written.
struct CoverageRows {
  std::vector<SpriteRun> runs;
  std::vector<uint8_t> coverage;
};

// The coverage of a drawing in `colour` (white or yellow) on black, as runs around (originX,
// originY). Fails, naming `what`, if a pixel is not that colour's coverage or the drawing
// reaches the image's edge, where it may have been cut off.
bool CoverageOf(const QImage& image, int originX, int originY, QRgb colour, CoverageRows& mask,
                const std::string& what, std::string& error);

// Whether the Windows face resolves to the installed face meant for it; if not, says which
// package to install.
bool FaceIsInstalled(const QString& windowsFace, bool bold, int points, const std::string& package,
                     std::string& error);

}  // namespace protarion
