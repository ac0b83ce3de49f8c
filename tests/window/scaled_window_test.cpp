// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the desktop's scale factor: scaled_window_probe opens it on a 1280 x 1024 X screen
// at factor 1 and on a 2560 x 2048 one with QT_SCALE_FACTOR=2, each on an Xvfb of its own. At
// factor 2 every control covers exactly twice its factor-1 rectangle on the screen and shows its
// own rendering there, the world is the same, and the picture area is the factor-1 picture with
// every pixel repeated into a 2 x 2 block. At factor 1 the screen shows the bitmap unchanged.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

namespace {

struct Control {
  QString name;
  QRect rect;
};

struct Probed {
  QString ratio;
  QString world;
  std::vector<Control> controls;
  QStringList mismatches;
  QImage screenBlock;
  QImage bitmapBlock;
};

// An Xvfb of its own, on the first free display number.
class VirtualScreen {
 public:
  explicit VirtualScreen(const QString& size) {
    server_.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
         size + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted()) return;
    while (!server_.canReadLine() && server_.waitForReadyRead(20000)) {
    }
    const QByteArray number = server_.readLine().trimmed();
    if (!number.isEmpty()) display_ = QStringLiteral(":") + QString::fromLatin1(number);
  }
  ~VirtualScreen() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
  const QString& Display() const { return display_; }

 private:
  QProcess server_;
  QString display_;
};

Probed Probe(const QString& screenSize, const QString& factor) {
  Probed probed;
  VirtualScreen screen(screenSize);
  EXPECT_FALSE(screen.Display().isEmpty())
      << "no Xvfb for " << screenSize.toStdString() << ": run scripts/setup-deps.sh";
  if (screen.Display().isEmpty()) return probed;

  QTemporaryDir folder;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                           "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI", "WAYLAND_DISPLAY"}) {
    environment.remove(QLatin1String(name));
  }
  environment.insert(QStringLiteral("DISPLAY"), screen.Display());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), factor);
  QProcess probe;
  probe.setProcessEnvironment(environment);
  probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  probe.start(QStringLiteral(PROBE_EXECUTABLE), {folder.path()});
  EXPECT_TRUE(probe.waitForFinished(120000));
  EXPECT_EQ(probe.exitCode(), 0);

  for (const QString& line :
       QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList words = line.split(' ');
    if (words[0] == QLatin1String("ratio")) probed.ratio = words.mid(1).join(' ');
    if (words[0] == QLatin1String("world")) probed.world = words.mid(1).join(' ');
    if (words[0] == QLatin1String("mismatch")) probed.mismatches.append(words.mid(1).join(' '));
    if (words[0] == QLatin1String("control") && words.size() == 6) {
      probed.controls.push_back(
          {words[1], QRect(words[2].toInt(), words[3].toInt(), words[4].toInt(), words[5].toInt())});
    }
  }
  probed.screenBlock =
      QImage(folder.filePath(QStringLiteral("screen-block.png"))).convertToFormat(QImage::Format_RGB32);
  probed.bitmapBlock =
      QImage(folder.filePath(QStringLiteral("bitmap-block.png"))).convertToFormat(QImage::Format_RGB32);
  return probed;
}

// How many of the block's pixels are not the same as the other block's pixel under it, when that
// one is enlarged by repeating each pixel into a factor x factor square.
long DifferingFromEnlarged(const QImage& block, const QImage& small, int factor) {
  long differing = 0;
  for (int y = 0; y < block.height(); ++y) {
    for (int x = 0; x < block.width(); ++x)
      differing += block.pixel(x, y) != small.pixel(x / factor, y / factor);
  }
  return differing;
}

long DistinctColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return long(colours.size());
}

TEST(ScaledWindow, FactorTwoDoublesEveryControlAndRepeatsEveryPicturePixel) {
  const Probed one = Probe(QStringLiteral("1280x1024"), QStringLiteral("1"));
  const Probed two = Probe(QStringLiteral("2560x2048"), QStringLiteral("2"));
  ASSERT_EQ(one.ratio, "1");
  ASSERT_EQ(two.ratio, "2");
  EXPECT_TRUE(one.mismatches.isEmpty()) << one.mismatches.join(", ").toStdString();
  EXPECT_TRUE(two.mismatches.isEmpty()) << two.mismatches.join(", ").toStdString();
  // The simulation sees the same world.
  EXPECT_EQ(two.world, one.world);

  ASSERT_EQ(two.controls.size(), one.controls.size());
  const auto startButton = std::find_if(one.controls.begin(), one.controls.end(), [](const Control& c) {
    return c.name == QLatin1String("Button_H_Brennen");
  });
  ASSERT_NE(startButton, one.controls.end());
  EXPECT_EQ(startButton->rect.size(), QSize(86, 25));
  for (size_t i = 0; i < one.controls.size(); ++i) {
    const QRect& r = one.controls[i].rect;
    EXPECT_EQ(two.controls[i].name, one.controls[i].name);
    EXPECT_EQ(two.controls[i].rect, QRect(2 * r.x(), 2 * r.y(), 2 * r.width(), 2 * r.height()))
        << one.controls[i].name.toStdString();
  }

  // The block holds the star and pictograms, not just black.
  ASSERT_FALSE(one.bitmapBlock.isNull());
  EXPECT_GT(DistinctColours(one.bitmapBlock), 8);
  EXPECT_EQ(two.bitmapBlock, one.bitmapBlock);
  ASSERT_EQ(one.screenBlock.size(), one.bitmapBlock.size());
  EXPECT_EQ(one.screenBlock, one.bitmapBlock);
  ASSERT_EQ(two.screenBlock.size(), 2 * one.screenBlock.size());
  EXPECT_EQ(DifferingFromEnlarged(two.screenBlock, one.screenBlock, 2), 0);
}

}  // namespace

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
