// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shapes of the atom picture as a C++ source for the drawing core (drawing/):
//   make_picture_data OUTPUT.cpp
// Every glyph and pictogram of both palettes is drawn with the canvas's two ellipses and kept as
// the pixels it paints; every reaction star is drawn as the canvas draws text and kept as the
// coverage of its antialiased "*"; the chart's label glyphs likewise (label_font_source.h). So the
// core's pictures are the canvas's, with no toolkit.
#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "coverage_source.h"
#include "label_font_source.h"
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

// The star of that size as the frame's canvas draws it (bold "Courier", yellow, no background),
// on black, with room around its text cell. Yellow on black is coverage in red and green alike.
bool StarOf(int32_t size, CoverageRows& mask, std::string& error) {
  if (!FaceIsInstalled(QStringLiteral("Courier"), true, size, "fonts-urw-base35", error)) return false;
  Canvas probe(1, 1);
  probe.SetFontName(QStringLiteral("Courier"));
  probe.SetFontBold(true);
  probe.SetFontSize(size);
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
  const std::string what = "the star of size " + std::to_string(size);
  if (!CoverageOf(canvas.Bitmap(), margin, margin, qRgb(255, 255, 0), mask, what, error)) return false;
  if (mask.runs.empty()) {
    error = "the star of size " + std::to_string(size) + " paints nothing";
    return false;
  }
  return true;
}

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
    CoverageRows mask;
    if (!StarOf(size, mask, error)) return false;
    const std::string name = "Star" + std::to_string(size);
    writer.Runs(name + "Runs", mask.runs);
    writer.Numbers<uint8_t>("uint8_t", name + "Coverage", mask.coverage, false);
    stars += "{" + std::to_string(size) + ", " + name + "Runs, " + name + "Coverage},\n";
  }
  std::string labels;
  if (!WriteLabelFont(writer, labels, error)) return false;
  writer.Text() << "constexpr StarData Stars[] = {\n" << stars << "};\n\n"
                << "constexpr PictureData Data{{{\n" << palettes << "}}, Stars, " << labels << "};\n\n"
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
