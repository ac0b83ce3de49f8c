// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The flash counter against frames whose flashes are known, then the stars: flashing, and calm
// ones that do not, in the drawing and in the runner's frames.
#include "flash_count.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <set>
#include <string>

#include "atom_drawing.h"
#include "glyph_sprites.h"
#include "reactions.h"
#include "run_sim.h"

namespace protarion {
namespace {

using testing::FlashCount;
using testing::RunSim;

constexpr int Fps = 60;

struct Series {
  const char* what;
  int frames;
  std::function<void(QImage&, int)> paint;  // frame k on a black 400 x 300 picture
  int areaMost, pixelsMost;                 // flashes in the busiest second by each reading
};

QImage Frame(const Series& s, int k) {
  QImage frame(400, 300, QImage::Format_RGB32);
  frame.fill(Qt::black);
  s.paint(frame, k);
  return frame;
}

void Square(QImage& frame, int side, QColor colour) {
  QPainter(&frame).fillRect(0, 0, side, side, colour);
}

TEST(FlashCount, CountsPairsOfOpposingChangesOverAQuarterOfTheField) {
  const Series series[] = {
      {"the whole picture white every other frame", 2 * Fps,
       [](QImage& f, int k) { if (k % 2) f.fill(Qt::white); }, 30, 30},
      {"a square of 170 x 170 (more than a quarter) changing every 10 frames", 2 * Fps,
       [](QImage& f, int k) { if (k / 10 % 2) Square(f, 170, Qt::white); }, 3, 3},
      {"a square of 147 x 147 (less than a quarter) every other frame", 2 * Fps,
       [](QImage& f, int k) { if (k % 2) Square(f, 147, Qt::white); }, 0, 0},
      {"a square of 148 x 148 (more than a quarter) every other frame", 2 * Fps,
       [](QImage& f, int k) { if (k % 2) Square(f, 148, Qt::white); }, 30, 30},
      {"a dim grey (luminance 0.08) every other frame", 2 * Fps,
       [](QImage& f, int k) { if (k % 2) f.fill(QColor(80, 80, 80)); }, 0, 0},
      {"white and light grey, both above 0.8, every other frame", 2 * Fps,
       [](QImage& f, int k) { f.fill(k % 2 ? QColor(255, 255, 255) : QColor(240, 240, 240)); }, 0, 0},
      {"black to white and back over two seconds", 2 * Fps,
       [](QImage& f, int k) { const int v = 255 - std::abs(255 - k * 510 / (2 * Fps)); f.fill(QColor(v, v, v)); }, 1, 1},
      {"a chequerboard inverted every other frame: the same mean", 2 * Fps,
       [](QImage& f, int k) {
         for (int y = 0; y < f.height(); ++y)
           for (int x = 0; x < f.width(); ++x) f.setPixel(x, y, (x + y + k) % 2 ? 0xffffffff : 0xff000000);
       }, 0, 30},
  };
  for (const Series& s : series) {
    SCOPED_TRACE(s.what);
    FlashCount count(Fps);
    for (int k = 0; k < s.frames; ++k) count.Add(Frame(s, k));
    EXPECT_EQ(count.Area().mostInAnySecond, s.areaMost);
    EXPECT_EQ(count.Pixels().mostInAnySecond, s.pixelsMost);
  }
}

// The largest star on an empty picture every fifth frame, as the reactions draw it: twelve flashes a
// second in each background; calm, none, by either reading.
TEST(CalmStars, NeverFlashHoweverLargeAndOften) {
  for (SpeciesPalette palette : AllPalettes) {
    for (bool calm : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(palette)) + (calm ? " calm" : ""));
      AtomDrawing drawing(BuiltPictureData(), PixelOrder::ArgbWord);
      drawing.SetPalette(palette);
      drawing.SetCalmStars(calm);
      FlashCount count(Fps);
      QImage frame(640, 480, QImage::Format_RGB32);
      for (int k = 0; k < 2 * Fps; ++k) {
        drawing.Clear(ViewOf(frame), frame.width(), frame.height());
        if (k % 5 == 0) drawing.DrawStar(ViewOf(frame), 100, -150, He3He3StarSize);
        count.Add(frame);
      }
      EXPECT_EQ(count.Pixels().mostInAnySecond, calm ? 0 : 12);
      EXPECT_EQ(count.Area().mostInAnySecond, calm ? 0 : 12);
    }
  }
}

// The runner's calm stars change frames with a star (unless the particles hide it) and no other:
// what the particles show stays as it was.
TEST(CalmStars, TheRunnerChangesOnlyItsFramesWithStars) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto run = [&](const QString& name, std::vector<std::string> more) {
    std::vector<std::string> args = {"--atoms", "3000", "--frames", "40", "--png", folder.filePath(name).toStdString()};
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(RunSim(args).status, 0);
  };
  const std::string events = folder.filePath(QStringLiteral("events.csv")).toStdString();
  run(QStringLiteral("flashing"), {"--events", events});
  run(QStringLiteral("calm"), {"--calm-stars"});
  QFile file(QString::fromStdString(events));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::set<int> withStars;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.contains(",star,")) withStars.insert(line.split(',')[1].toInt());
  ASSERT_FALSE(withStars.empty());
  int changed = 0;
  for (int frame = 1; frame <= 40; ++frame) {
    const QString name = QStringLiteral("/frame-%1.png").arg(frame, 6, 10, QLatin1Char('0'));
    const QImage flashing(folder.path() + QStringLiteral("/flashing") + name);
    const QImage calm(folder.path() + QStringLiteral("/calm") + name);
    ASSERT_FALSE(flashing.isNull());
    if (!withStars.contains(frame)) EXPECT_EQ(flashing, calm) << "frame " << frame;
    changed += flashing != calm;
  }
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace protarion
