// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_font_source.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <map>
#include <vector>

#include "canvas.h"

namespace protarion {
namespace {

// Everything a label can hold: digits, a sign, a point, the words for what is no number, and the
// letters of the series chart's titles and legend ("Frame", "He4", "N=500").
constexpr char LabelCharacters[] = "0123456789-.NAIFHrame=";
constexpr int Positions = 64;  // a pixel's 64ths, as the toolkit keeps text positions
// Blank pixels around a glyph, and its origin in the scratch image; ink that overhangs the advance
// needs the room, since CoverageOf refuses ink at the edge.
constexpr int Margin = 24;

// Rounds to the nearest 64th: 7.3 pixels are 467.2 and become 467.
int32_t InSixtyFourths(qreal advance) { return static_cast<int32_t>(std::lround(advance * Positions)); }

}  // namespace

// Draws each character at 64 sub-pixel offsets and writes the distinct glyphs, then the lookup
// tables. On failure initializer is left unchanged, but the writer may already hold some glyph
// arrays.
bool WriteLabelFont(SourceWriter& writer, std::string& initializer, std::string& error) {
  const QString face = QStringLiteral("Arial Narrow");
  constexpr int Points = 15;
  if (!FaceIsInstalled(face, true, Points, "fonts-liberation", error)) return false;
  Canvas probe(1, 1);
  probe.SetFontName(face);
  probe.SetFontBold(true);
  probe.SetFontSize(Points);
  const QFont font = probe.Font();
  const QFontMetrics metrics(font);
  const QFontMetricsF exact(font);
  const std::string characters = LabelCharacters;
  const auto count = static_cast<int>(characters.size());

  // In pairs the first character chooses the row. If a pair measures 15.5 pixels and its second
  // character 8, the second starts at 7.5, stored as 480.
  std::vector<int32_t> advances, pairs;
  for (char c : characters) advances.push_back(InSixtyFourths(exact.horizontalAdvance(QChar(c))));
  // Where the next glyph starts, kerning included.
  for (char first : characters)
    for (char second : characters)
      pairs.push_back(InSixtyFourths(exact.horizontalAdvance(QString(QChar(first)) + QChar(second)) -
                                     exact.horizontalAdvance(QChar(second))));

  // Equal glyphs (the toolkit keeps fewer positions than 64) are written once.
  std::map<std::vector<int32_t>, uint16_t> seen;
  // Filled in loop order, so character k at a given position is found at k * 64 + position.
  std::vector<uint16_t> glyphOf;
  std::string glyphs;
  for (int k = 0; k < count; ++k) {
    for (int position = 0; position < Positions; ++position) {
      QImage scratch(advances[k] / Positions + 2 * Margin, metrics.height() + 2 * Margin,
                     QImage::Format_RGB32);
      scratch.fill(Qt::black);
      QPainter painter(&scratch);
      painter.setFont(font);
      painter.setPen(QColor(255, 255, 255));
      // The baseline lies one ascent below the margin, so a run's dy counts from the top of the
      // text line.
      painter.drawText(QPointF(Margin + position / qreal(Positions), Margin + metrics.ascent()),
                       QString(QChar(characters[k])));
      painter.end();
      CoverageRows mask;
      const std::string what = std::string("the label glyph '") + characters[k] + "'";
      if (!CoverageOf(scratch, Margin, Margin, qRgb(255, 255, 255), mask, what, error)) return false;
      std::vector<int32_t> key(mask.coverage.begin(), mask.coverage.end());
      // Placement joins the key so that equal coverage in differently placed runs stays apart;
      // first is left out because the run lengths determine it.
      for (const SpriteRun& run : mask.runs) key.insert(key.end(), {-run.dy, -run.dx0, -run.length});
      // The size is read before the insertion, so new glyphs are numbered 0, 1, 2 without gaps,
      // matching the order of the rows in glyphs.
      auto [entry, added] = seen.emplace(std::move(key), static_cast<uint16_t>(seen.size()));
      glyphOf.push_back(entry->second);
      if (!added) continue;
      const std::string name = "LabelGlyph" + std::to_string(entry->second);
      writer.Runs(name + "Runs", mask.runs);
      writer.Numbers<uint8_t>("uint8_t", name + "Coverage", mask.coverage, false);
      glyphs += "{0, " + name + "Runs, " + name + "Coverage},\n";
    }
  }
  writer.Numbers<int32_t>("int32_t", "LabelAdvances", advances, false);
  writer.Numbers<int32_t>("int32_t", "LabelPairAdvances", pairs, false);
  writer.Numbers<uint16_t>("uint16_t", "LabelGlyphOfPosition", glyphOf, false);
  // The rows wait until here because they name the run and coverage arrays, which must be declared
  // before them.
  writer.Text() << "constexpr StarData LabelGlyphs[] = {\n" << glyphs << "};\n\n";
  initializer = "{\"" + characters + "\", " + std::to_string(metrics.ascent()) + ", " +
                std::to_string(metrics.height()) +
                ", LabelAdvances, LabelPairAdvances, LabelGlyphOfPosition, LabelGlyphs}";
  return true;
}

}  // namespace protarion
