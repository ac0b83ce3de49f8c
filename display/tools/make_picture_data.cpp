// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shapes of the atom picture as a C++ source for the drawing core (drawing/):
//   make_picture_data OUTPUT.cpp
// Every glyph and pictogram of both palettes is drawn with the canvas's two ellipses and kept as
// the pixels it paints; every reaction star is drawn as the canvas draws text and kept as the
// coverage of its antialiased "*". So the core's pictures are the canvas's, with no toolkit.
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "fonts.h"
#include "glyphs.h"
#include "picture_data.h"
#include "pixel_sprite.h"
#include "reactions.h"

namespace protarion {
namespace {

// Large enough for every glyph and pictogram around a centre in the middle.
constexpr int ScratchSize = 40;
constexpr int ScratchCentre = ScratchSize / 2;

using Drawing = std::function<void(Canvas& scratch, int32_t x, int32_t y)>;

ConstPixelView ViewOf(const QImage& image) {
  return {reinterpret_cast<const uint32_t*>(image.constBits()), image.bytesPerLine() / qsizetype{sizeof(QRgb)},
          image.width(), image.height()};
}

QImage RenderOn(const Drawing& draw, QColor background) {
  Canvas scratch(ScratchSize, ScratchSize);
  scratch.Bitmap().fill(background);
  draw(scratch, ScratchCentre, ScratchCentre);
  return scratch.Bitmap();
}

// The pixels the drawing paints: the same on black and on white.
PixelSprite SpriteOf(const Drawing& draw) {
  const QImage onBlack = RenderOn(draw, Qt::black);
  const QImage onWhite = RenderOn(draw, Qt::white);
  return PixelSprite(ViewOf(onBlack), ViewOf(onWhite), ScratchCentre, ScratchCentre);
}

// What a star's data holds before it is written.
struct StarMaskRows {
  std::vector<SpriteRun> runs;
  std::vector<uint8_t> coverage;
};

// The star of that size as the frame's canvas draws it (bold "Courier", yellow, no background),
// on black, with room around its text cell. Yellow on black is coverage in red and green alike.
bool StarOf(int32_t size, StarMaskRows& mask, std::string& error) {
  Canvas probe(1, 1);
  probe.SetFontName(QStringLiteral("Courier"));
  probe.SetFontBold(true);
  probe.SetFontSize(size);
  // The face found, without the foundry that names it where several offer one ("[urw]").
  const QString face = QFontInfo(probe.Font()).family().section(QStringLiteral(" ["), 0, 0);
  if (face != LinuxFaceFor(QStringLiteral("Courier"))) {
    error = "the font face " + LinuxFaceFor(QStringLiteral("Courier")).toStdString() + " is missing (" +
            face.toStdString() + " would stand in): install fonts-urw-base35";
    return false;
  }
  const QString star = QStringLiteral("*");
  const int margin = PointsToPixels(size);
  Canvas canvas(probe.TextWidth(star) + 2 * margin, probe.TextHeight(star) + 2 * margin);
  canvas.Bitmap().fill(Qt::black);
  canvas.SetFontName(probe.FontName());
  canvas.SetFontBold(true);
  canvas.SetFontSize(size);
  canvas.SetFontColor(QColor(255, 255, 0));
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.TextOut(margin, margin, star);
  const QImage& image = canvas.Bitmap();
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width();) {
      if (qRed(row[x]) != qGreen(row[x]) || qBlue(row[x]) != 0) {
        error = "the star of size " + std::to_string(size) + " is not one colour's coverage";
        return false;
      }
      if (qRed(row[x]) == 0) {
        ++x;
        continue;
      }
      if (x == 0 || y == 0 || y == image.height() - 1) {
        error = "the star of size " + std::to_string(size) + " reaches the edge of its scratch image";
        return false;
      }
      SpriteRun run{y - margin, x - margin, 0, static_cast<uint32_t>(mask.coverage.size())};
      for (; x < image.width() && qRed(row[x]) != 0; ++x) mask.coverage.push_back(static_cast<uint8_t>(qRed(row[x])));
      if (x == image.width()) {
        error = "the star of size " + std::to_string(size) + " reaches the edge of its scratch image";
        return false;
      }
      run.length = x - margin - run.dx0;
      mask.runs.push_back(run);
    }
  }
  if (mask.runs.empty()) {
    error = "the star of size " + std::to_string(size) + " paints nothing";
    return false;
  }
  return true;
}

// Writes C++ arrays of numbers, a few to a line.
class SourceWriter {
 public:
  void Runs(const std::string& name, std::span<const SpriteRun> runs) {
    out_ << "constexpr SpriteRun " << name << "[] = {\n";
    for (size_t k = 0; k < runs.size(); ++k)
      out_ << "{" << runs[k].dy << "," << runs[k].dx0 << "," << runs[k].length << "," << runs[k].first << "},"
           << (k % 6 == 5 ? "\n" : "");
    out_ << "};\n";
  }

  template <typename Number>
  void Numbers(const std::string& type, const std::string& name, std::span<const Number> numbers, bool hex) {
    out_ << "constexpr " << type << " " << name << "[] = {\n";
    for (size_t k = 0; k < numbers.size(); ++k) {
      if (hex)
        out_ << "0x" << std::hex << numbers[k] << std::dec << "u,";
      else
        out_ << unsigned{numbers[k]} << ",";
      if (k % 16 == 15) out_ << "\n";
    }
    out_ << "};\n";
  }

  std::ostringstream& Text() { return out_; }

 private:
  std::ostringstream out_;
};

// A sprite's arrays, and the SpriteData naming them.
std::string WriteSprite(SourceWriter& writer, const PixelSprite& sprite, const std::string& name) {
  writer.Runs(name + "Runs", sprite.Runs());
  writer.Numbers<uint32_t>("uint32_t", name + "Pixels", sprite.Pixels(), true);
  return "{" + name + "Runs, " + name + "Pixels}";
}

bool WriteSource(const std::string& path, std::string& error) {
  SourceWriter writer;
  writer.Text() << "// Made by make_picture_data from the desktop's drawing of glyphs and stars.\n"
                << "#include \"picture_data.h\"\n\nnamespace protarion {\nnamespace {\n\n";
  std::string palettes;
  for (SpeciesPalette palette : AllPalettes) {
    palettes += "{{";
    for (Species species : AllSpecies) {
      const std::string name =
          "P" + std::to_string(static_cast<int>(palette)) + "S" + std::to_string(static_cast<int>(species));
      const auto pictogram = [palette, species](Canvas& scratch, int32_t x, int32_t y) {
        for (const PictogramPart& part : PictogramOf(species))
          DrawGlyph(scratch, StyleFor(palette, species, part.glyph), x + part.dx, y + part.dy);
      };
      palettes += "{" + WriteSprite(writer, SpriteOf(pictogram), name + "Pictogram") + ", {{";
      for (Glyph glyph : AllGlyphs) {
        const GlyphStyle style = StyleFor(palette, species, glyph);
        const auto ball = [&style](Canvas& scratch, int32_t x, int32_t y) { DrawGlyph(scratch, style, x, y); };
        palettes += WriteSprite(writer, SpriteOf(ball), name + "Glyph" + std::to_string(static_cast<int>(glyph))) + ", ";
      }
      palettes += "}}},\n";
    }
    palettes += "}},\n";
  }
  std::string stars;
  for (int32_t size : ReactionStarSizes) {
    StarMaskRows mask;
    if (!StarOf(size, mask, error)) return false;
    const std::string name = "Star" + std::to_string(size);
    writer.Runs(name + "Runs", mask.runs);
    writer.Numbers<uint8_t>("uint8_t", name + "Coverage", mask.coverage, false);
    stars += "{" + std::to_string(size) + ", " + name + "Runs, " + name + "Coverage},\n";
  }
  writer.Text() << "constexpr StarData Stars[] = {\n" << stars << "};\n\n"
                << "constexpr PictureData Data{{{\n" << palettes << "}}, Stars};\n\n"
                << "}  // namespace\n\nconst PictureData& BuiltPictureData() { return Data; }\n\n"
                << "}  // namespace protarion\n";
  // Written beside the target and renamed, so that a build stopped midway leaves no half file.
  const std::string partial = path + ".partial";
  std::ofstream file(partial, std::ios::binary);
  file << writer.Text().str();
  file.close();
  if (!file || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace
}  // namespace protarion

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_picture_data OUTPUT.cpp\n");
    return 2;
  }
  // Drawing needs the toolkit's fonts, never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string error;
  if (!protarion::WriteSource(argv[1], error)) {
    std::fprintf(stderr, "make_picture_data: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
