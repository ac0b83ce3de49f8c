// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a real X window (Xvfb from scripts/test.sh, with openbox to maximise it): what a
// user sees is a maximised window with a black picture area, the gauge column on the right and
// the control bar along the bottom (the last screenshot is kept in the build folder), and what
// the speed keys and the single frame do to the frames it makes. Without a window manager, the
// title and the priority of its threads.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <cerrno>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <numeric>

namespace {

const QColor MedGray(160, 160, 164);

// Share of the pixels in a rectangle that have exactly one colour.
double Share(const QImage& image, QRect area, QColor colour) {
  area &= image.rect();
  if (area.isEmpty()) return 0;
  long matching = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) matching += image.pixelColor(x, y) == colour;
  }
  return double(matching) / (double(area.width()) * area.height());
}

struct Findings {
  bool pictureBlack = false;  // the picture area fills the screen's width less the gauge column
  bool controlBar = false;    // a grey bar along the bottom edge, over the full width
  bool gaugeColumn = false;   // grey between the gauges, on the right edge
  bool gaugesShown = false;   // the gauges are not grey
};

Findings Inspect(const QImage& shot) {
  const int w = shot.width();
  const int h = shot.height();
  Findings f;
  // From 6 pixels inside the left edge to 6 pixels left of the gauge column, 60 to 40 from the
  // bottom: room for the title and menu bars above.
  f.pictureBlack = Share(shot, QRect(QPoint(6, 80), QPoint(w - 207, h - 41)), Qt::black) > 0.999;
  f.controlBar = false;
  for (int y = h - 8; y < h; ++y) {
    f.controlBar |= Share(shot, QRect(0, y, w, 1), MedGray) > 0.95;
  }
  // The panel's gap between the D and He3 gauges (panel x 98..111), in the middle of the height.
  f.gaugeColumn = Share(shot, QRect(w - 200 + 100, h / 4, 10, h / 2), MedGray) > 0.99;
  f.gaugesShown = Share(shot, QRect(w - 200 + 25, h / 4, 10, h / 2), MedGray) < 0.01;
  return f;
}

bool Shown(const Findings& f) { return f.pictureBlack && f.controlBar && f.gaugeColumn && f.gaugesShown; }

QImage Screenshot(const QString& path) {
  QProcess import;
  import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
  if (!import.waitForFinished(20000) || import.exitCode() != 0) return {};
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(5000)) {
    process.kill();
    process.waitForFinished(5000);
  }
}

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
      GTEST_SKIP() << "no X display (scripts/test.sh runs this under xvfb-run)";
    // Without a window manager nothing maximises the window. If one runs already, openbox leaves.
    windowManager.start(QStringLiteral("openbox"), {});
    ASSERT_TRUE(windowManager.waitForStarted()) << "openbox is missing: run scripts/setup-deps.sh";
    QThread::msleep(1000);
  }
  void TearDown() override {
    Stop(program);
    Stop(windowManager);
  }

  QProcess windowManager;
  QProcess program;
};

TEST_F(RealWindow, OpensMaximisedWithBlackPictureGaugesAndControlBar) {
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(PROTARION_EXECUTABLE), {});
  ASSERT_TRUE(program.waitForStarted());

  const QString path = QStringLiteral(SCREENSHOT_PATH);
  QImage shot;
  Findings findings;
  // The program runs at idle priority; give it time to come up on a busy machine.
  for (int attempt = 0; attempt < 60 && !Shown(findings); ++attempt) {
    QThread::msleep(500);
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended on its own";
    shot = Screenshot(path);
    ASSERT_FALSE(shot.isNull()) << "no screenshot from ImageMagick's import";
    findings = Inspect(shot);
  }

  EXPECT_TRUE(findings.pictureBlack) << "picture area not black over the screen's width; see "
                                     << SCREENSHOT_PATH;
  EXPECT_TRUE(findings.controlBar) << "no control bar along the bottom edge; see " << SCREENSHOT_PATH;
  EXPECT_TRUE(findings.gaugeColumn) << "no gauge column on the right edge; see " << SCREENSHOT_PATH;
  EXPECT_TRUE(findings.gaugesShown) << "no gauges in the column; see " << SCREENSHOT_PATH;
}

#include <QDir>
#include <QElapsedTimer>
}

}  // namespace

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
