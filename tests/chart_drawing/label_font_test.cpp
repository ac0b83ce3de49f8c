// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_font.h"

#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"

namespace protarion {
namespace {

// The chart's labels as the canvas writes them: bold "Arial Narrow", 15 points, white, no
// background.
Canvas LabelCanvas(int width, int height) {
  Canvas canvas(width, height);
  canvas.SetFontName(QStringLiteral("Arial Narrow"));
  canvas.SetFontBold(true);
  canvas.SetFontSize(15);
  canvas.SetFontColor(QColor(255, 255, 255));
  canvas.SetBrushStyle(BrushStyle::Clear);
  return canvas;
}

// A background of many colours, so the blending shows, the same for both pictures.
void Speckle(QImage& image, uint32_t seed) {
  std::mt19937 random(seed);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, 0xff000000u | (random() & 0xffffffu));
}

class LabelFontTest : public testing::Test {
 protected:
  const LabelFont font_{BuiltPictureData().labels};
};

// Every label the chart can write up to 21600 (x axes of six hours, y axes up to 5000 and
// beyond), at pen positions left of, on and right of the image's edge, over a speckled
// background; and the words and signs the formatting can give.
TEST_F(LabelFontTest, EveryLabelIsTheCanvassText) {
  std::vector<std::string> texts = {"NAN", "INF", "-INF", "-1", "2.5", "-1234.57", "0.25", "11111", "1.11"};
  for (int n = 0; n <= 21600; ++n) texts.push_back(std::to_string(n));
  const int xs[] = {-9, 0, 5, 130};
  int failing = 0;
  Canvas canvas = LabelCanvas(200, 40);
  QImage drawn(200, 40, QImage::Format_RGB32);
  for (size_t k = 0; k < texts.size(); ++k) {
    const QString text = QString::fromStdString(texts[k]);
    ASSERT_EQ(font_.Width(texts[k]), canvas.TextWidth(text)) << texts[k];
    const int x = xs[k % 4];
    const int y = static_cast<int>(k % 3) * 9 - 4;
    Speckle(canvas.Bitmap(), static_cast<uint32_t>(k));
    Speckle(drawn, static_cast<uint32_t>(k));
    canvas.TextOut(x, y, text);
    font_.Draw({reinterpret_cast<uint32_t*>(drawn.bits()), drawn.bytesPerLine() / 4, 200, 40}, x, y, texts[k],
               0xffffffffu);
    if (drawn != canvas.Bitmap() && ++failing <= 5)
      ADD_FAILURE() << "'" << texts[k] << "' at (" << x << ", " << y << ") differs";
  }
  EXPECT_EQ(font_.Height(), canvas.TextHeight(QStringLiteral("0")));
}

TEST_F(LabelFontTest, CharactersWithoutAGlyphTakeNoRoom) {
  EXPECT_EQ(font_.Width("12"), font_.Width("1x2"));
  EXPECT_EQ(font_.Width(""), 0);
  EXPECT_EQ(font_.Width(std::string("1\0", 2)), font_.Width("1"));
}

}  // namespace
}  // namespace protarion
