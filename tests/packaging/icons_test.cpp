// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icons made at build time show what the window shows as its icon: the PNG at the
// window's size is the window's icon, and the SVG draws the same picture.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

#include "pictures.h"

namespace {

const QString IconDir = QStringLiteral(PROTARION_ICON_DIR);
const QString IconName = QStringLiteral(PROTARION_APP_ID);

QImage Png(int size) {
  return QImage(IconDir + QStringLiteral("/%1x%1/apps/").arg(size) + IconName + QStringLiteral(".png"))
      .convertToFormat(QImage::Format_ARGB32);
}

// Largest difference in any channel of any pixel, and the mean over all channels.
struct Difference {
  int largest = 0;
  double mean = 0;
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  long sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int channel : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) {
        d.largest = std::max(d.largest, channel);
        sum += channel;
      }
    }
  }
  d.mean = double(sum) / (4.0 * a.width() * a.height());
  return d;
}

TEST(DesktopIcons, PngAtTheWindowSizeIsTheWindowIcon) {
  const QImage window = protarion::ProgramIcon().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage png = Png(window.width());
  ASSERT_EQ(png.size(), window.size());
  EXPECT_EQ(Compare(png, window).largest, 0);
}

TEST(DesktopIcons, SvgDrawsThePicture) {
  QSvgRenderer svg(IconDir + QStringLiteral("/scalable/apps/") + IconName + QStringLiteral(".svg"));
  ASSERT_TRUE(svg.isValid());
  for (int size : {64, 256}) {
    QImage drawn(size, size, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    const QImage png = Png(size);
    ASSERT_EQ(png.size(), drawn.size());
    // Edges of the balls are smoothed differently; shapes, colours and shading must agree.
    const Difference d = Compare(drawn, png);
    EXPECT_LT(d.mean, 0.5) << size;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
