// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's chart picture, pixel for pixel, against pictures kept from the toolkit's drawing of
// it: sizes from the smallest bitmap to a large window, histories from one sample to more than
// the history's slots, counts above the y axis, both palettes. A picture that differs is written
// beside the test binary for a look (chart_NAME.actual.png). Each picture's history is kept beside
// it as the window saves it (chart_NAME.csv), and cases.txt lists them (name, width, height, the
// slider, palette 0 or 1), so that protarion-sim --history and the web edition's chart are checked
// against the same pictures. PROTARION_KEEP_CHART_PICTURES=1 writes them all anew.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <cmath>
#include <string>

#include "canvas.h"
#include "glyph_sprites.h"
#include "history.h"
#include "history_csv.h"
#include "history_chart.h"
#include "pictograms.h"

namespace protarion {
namespace {

struct ChartCase {
  const char* name;
  int width, height, yMax, samples;
  SpeciesPalette palette;
};

// A run's shape without a run: H falls and wobbles, He4 rises, both past yMax at the start.
void FillHistory(int samples, int yMax) {
  ResetHistory();
  for (int k = 1; k <= samples; ++k) {
    HistoryCount = k - 1;
    const double t = static_cast<double>(k) / samples;
    const double h = yMax * (1.15 * std::exp(-3 * t) + 0.05 * std::sin(k * 0.7));
    const double he4 = yMax * (0.05 + 0.4 * (1 - std::exp(-2 * t)) + 0.02 * std::cos(k * 1.3));
    // RecordSample reads the counts of the tables; write the slots as it would.
    if (static_cast<size_t>(k) >= HistoryH.size()) {
      HistoryH.resize(k + 1);
      HistoryHe4.resize(k + 1);
      HistoryD.resize(k + 1);
      HistoryHe3.resize(k + 1);
    }
    HistoryH[k] = static_cast<int32_t>(std::lround(h));
    HistoryHe4[k] = static_cast<int32_t>(std::lround(he4));
    // The chart leaves D and He3 out; the saved history has them.
    HistoryD[k] = k % 7;
    HistoryHe3[k] = k % 5;
  }
  HistoryCount = samples;
}

const ChartCase Cases[] = {
    {"window_3000", 762, 642, 3000, 120, SpeciesPalette::Standard},
    {"window_3000_colour_blind", 762, 642, 3000, 120, SpeciesPalette::ColourBlindSafe},
    {"one_sample", 700, 600, 3000, 1, SpeciesPalette::Standard},
    {"two_samples", 700, 600, 3000, 2, SpeciesPalette::ColourBlindSafe},
    {"seventeen", 700, 600, 500, 17, SpeciesPalette::Standard},
    {"odd_slider", 640, 480, 2751, 400, SpeciesPalette::Standard},
    {"long_run", 1500, 900, 5000, 3601, SpeciesPalette::ColourBlindSafe},
    {"past_the_slots", 1200, 700, 5000, 10900, SpeciesPalette::Standard},
    {"small", 200, 120, 1000, 60, SpeciesPalette::ColourBlindSafe},
    {"narrower_than_margins", 80, 40, 3000, 30, SpeciesPalette::Standard},
    {"one_pixel", 1, 1, 3000, 5, SpeciesPalette::Standard},
};

const bool Keeping = qEnvironmentVariableIsSet("PROTARION_KEEP_CHART_PICTURES");

QString KeptFile(const QString& name) { return QStringLiteral(CHART_PICTURES_DIR "/") + name; }

// Writes text in keep mode; otherwise expects the kept file to hold it.
void ExpectKeptText(const QString& name, const std::string& text) {
  QFile file(KeptFile(name));
  if (Keeping) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(text.data(), static_cast<qint64>(text.size()));
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  EXPECT_EQ(file.readAll().toStdString(), text) << name.toStdString() << " is not what the test draws";
}

TEST(ChartPictureCases, AreListedForTheOtherDrawers) {
  std::string list;
  for (const ChartCase& c : Cases) {
    list += std::string(c.name) + " " + std::to_string(c.width) + " " + std::to_string(c.height) + " " +
            std::to_string(c.yMax) + " " + (c.palette == SpeciesPalette::Standard ? "0" : "1") + "\n";
  }
  ExpectKeptText(QStringLiteral("cases.txt"), list);
}

class ChartPictures : public testing::TestWithParam<ChartCase> {
 protected:
  void TearDown() override {
    ResetHistory();
    SetSpeciesPalette(SpeciesPalette::Standard);
  }
};

TEST_P(ChartPictures, AreTheKeptPictures) {
  const ChartCase& c = GetParam();
  SetSpeciesPalette(c.palette);
  FillHistory(c.samples, c.yMax);
  ExpectKeptText(QStringLiteral("chart_%1.csv").arg(QLatin1String(c.name)), HistoryCsv());
  Canvas chart(c.width, c.height);
  DrawHistoryChart(chart, c.yMax);
  const QImage drawn = chart.Bitmap().convertToFormat(QImage::Format_RGB32);

  const QString kept = KeptFile(QStringLiteral("chart_%1.png").arg(QLatin1String(c.name)));
  const QString actual =
      QDir::current().filePath(QStringLiteral("chart_%1.actual.png").arg(QLatin1String(c.name)));
  if (Keeping) {
    ASSERT_TRUE(drawn.save(kept)) << kept.toStdString();
    return;
  }
  const QImage expected = QImage(kept).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(expected.isNull()) << "cannot read " << kept.toStdString();
  ASSERT_EQ(drawn.size(), expected.size());
  int differing = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y);
  if (differing != 0) drawn.save(actual);
  EXPECT_EQ(differing, 0) << "pixels differ; see " << actual.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kept, ChartPictures, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<ChartCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace protarion
