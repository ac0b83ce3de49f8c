// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "coverage_source.h"

#include <QFontInfo>

#include "canvas.h"
#include "fonts.h"

namespace protarion {

// Turns drawings on scratch images into sprite data and writes run tables as C++ source.
// CoverageOf collects the runs and the coverage bytes they index, and Runs prints such runs six to
// a line. FaceIsInstalled compares the font Qt really matched with the intended one, so that
// glyphs are not taken from a substitute.
void SourceWriter::Runs(const std::string& name, std::span<const SpriteRun> runs) {
  out_ << "constexpr SpriteRun " << name << "[] = {\n";
  for (size_t k = 0; k < runs.size(); ++k)
    out_ << "{" << runs[k].dy << "," << runs[k].dx0 << "," << runs[k].length << "," << runs[k].first << "},"
         << (k % 6 == 5 ? "\n" : "");
  out_ << "};\n";
}

bool CoverageOf(const QImage& image, int originX, int originY, QRgb colour, CoverageRows& mask,
                const std::string& what, std::string& error) {
  const bool blue = qBlue(colour) != 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width();) {
      // White needs three equal channels, yellow equal red and green with no blue: (90, 90, 0)
      // passes for yellow and fails for white.
      if (qRed(row[x]) != qGreen(row[x]) || qBlue(row[x]) != (blue ? qRed(row[x]) : 0)) {
        error = what + " is not one colour's coverage";
        return false;
      }
      if (qRed(row[x]) == 0) {
        ++x;
        continue;
      }
      if (x == 0 || y == 0 || y == image.height() - 1) {
        error = what + " reaches the edge of its scratch image";
        return false;
      }
      // Taken before the run's pixels are appended, the size is the index of its first coverage
      // byte.
      SpriteRun run{y - originY, x - originX, 0, static_cast<uint32_t>(mask.coverage.size())};
      for (; x < image.width() && qRed(row[x]) != 0; ++x)
        mask.coverage.push_back(static_cast<uint8_t>(qRed(row[x])));
      if (x == image.width()) {
        error = what + " reaches the edge of its scratch image";
        return false;
      }
      // x is now one past the run: with originX 24 and ink at 26 to 28, dx0 is 2 and length is 29
      // - 24 - 2 = 3.
      run.length = x - originX - run.dx0;
      mask.runs.push_back(run);
    }
  }
  return true;
}

bool FaceIsInstalled(const QString& windowsFace, bool bold, int points, const std::string& package,
                     std::string& error) {
  Canvas probe(1, 1);
  probe.SetFontName(windowsFace);
  probe.SetFontBold(bold);
  probe.SetFontSize(points);
  // The face found, without the foundry that names it where several offer one ("[urw]").
  const QString face = QFontInfo(probe.Font()).family().section(QStringLiteral(" ["), 0, 0);
  if (face == LinuxFaceFor(windowsFace)) return true;
  error = "the font face " + LinuxFaceFor(windowsFace).toStdString() + " is missing (" + face.toStdString() +
          " would stand in): install " + package;
  return false;
}

}  // namespace protarion
