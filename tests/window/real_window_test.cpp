// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a real X window (Xvfb from scripts/test.sh, with openbox to maximise it): what a
// user sees is a maximised window with a black picture area, the gauge column on the right and
// the control bar along the bottom (the last screenshot is kept in the build folder), and what
// the speed keys and the single frame do to the frames it makes. Without a window manager, the
// title and the priority of its threads.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cerrno>
#include <numeric>
#include <vector>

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

class ManagedWindow : public testing::Test {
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

TEST_F(ManagedWindow, OpensMaximisedWithBlackPictureGaugesAndControlBar) {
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

// The program's statistics lines ("frames 20 presented 20 cpu ..."), read as they come.
class StatsLines {
 public:
  explicit StatsLines(QProcess& program) : program_(program) {}

  // The frames made in each line that arrives within the next ms milliseconds.
  std::vector<int> FramesOver(int ms) {
    std::vector<int> frames;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      program_.waitForReadyRead(100);
      pending_ += QString::fromUtf8(program_.readAllStandardError());
      for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
        const QStringList words = pending_.left(end).split(' ');
        if (words.size() > 1 && words[0] == QLatin1String("frames")) frames.push_back(words[1].toInt());
      }
    }
    return frames;
  }

  // Frames a second, from the lines over the next seconds after letting one line pass.
  double Rate(int seconds) {
    FramesOver(1100);
    const std::vector<int> frames = FramesOver(seconds * 1000);
    return frames.empty() ? 0 : std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
  }

 private:
  QProcess& program_;
  QString pending_;
};

void Keys(const QString& keys) {
  QProcess::execute(QStringLiteral("xdotool"),
                    {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// Keys pressed in the real window, whatever control has the focus: the rate halves at each
// Ctrl+-, and "." while paused makes one frame and no more.
TEST_F(ManagedWindow, SlowerKeyHalvesTheFrameRateAndAStepWhilePausedMakesOneFrame) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PROTARION_STATS"), QStringLiteral("1"));
  // Low enough that a frame and its reaction pauses fit in the interval on a slow machine.
  environment.insert(QStringLiteral("PROTARION_FRAME_RATE"), QStringLiteral("8"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(PROTARION_EXECUTABLE), {});
  ASSERT_TRUE(program.waitForStarted());
  StatsLines stats(program);
  ASSERT_FALSE(stats.FramesOver(3000).empty()) << "no statistics lines";

  Keys(QStringLiteral("alt+b"));  // H Brennen
  const double normal = stats.Rate(4);
  Keys(QStringLiteral("ctrl+minus"));
  const double half = stats.Rate(4);
  Keys(QStringLiteral("ctrl+minus"));
  const double quarter = stats.Rate(4);
  EXPECT_NEAR(normal, 8, 8 * 0.25);
  EXPECT_NEAR(half, normal / 2, normal / 2 * 0.25);
  EXPECT_NEAR(quarter, half / 2, half / 2 * 0.25);

  Keys(QStringLiteral("alt+p"));  // Pause
  stats.FramesOver(2500);
  const std::vector<int> paused = stats.FramesOver(1500);
  Keys(QStringLiteral("period"));
  const std::vector<int> stepped = stats.FramesOver(2500);
  Keys(QStringLiteral("period"));
  const std::vector<int> steppedAgain = stats.FramesOver(2500);
  const auto sum = [](const std::vector<int>& frames) {
    return std::accumulate(frames.begin(), frames.end(), 0);
  };
  EXPECT_EQ(sum(paused), 0);
  EXPECT_EQ(sum(stepped), 1);
  EXPECT_EQ(sum(steppedAgain), 1);

  EXPECT_EQ(program.state(), QProcess::Running) << "the program ended on its own";
}

// Every window of the display with its title, one a line.
QString WindowTree() {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
  if (!xwininfo.waitForFinished(20000) || xwininfo.exitCode() != 0) return {};
  return QString::fromUtf8(xwininfo.readAllStandardOutput());
}

// The threads of a process that run above idle priority.
// The threads of a process above idle priority, leaving out the sound thread, which plays at
// normal priority so that other load cannot break up the sound.
std::vector<pid_t> ThreadsAboveIdle(qint64 process) {
  std::vector<pid_t> found;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(process));
  for (const QString& name : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(name + QStringLiteral("/comm")));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sound") continue;
    const pid_t thread = name.toInt();
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (sched_getscheduler(thread) != SCHED_IDLE && !(errno == 0 && nice == 19)) found.push_back(thread);
  }
  return found;
}

// The output of a tool, empty when it fails.
QString Output(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(20000) || tool.exitCode() != 0) return {};
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// The outer size of a window: its client area from xwininfo plus the frame openbox reports.
QSize OuterSize(const QString& window) {
  const QString info = Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
  const QString extents =
      Output(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
  const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("Width: (\\d+)")).match(info);
  const QRegularExpressionMatch height = QRegularExpression(QStringLiteral("Height: (\\d+)")).match(info);
  const QRegularExpressionMatch frame =
      QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
  if (!width.hasMatch() || !height.hasMatch() || !frame.hasMatch()) return {};
  return QSize(width.captured(1).toInt() + frame.captured(1).toInt() + frame.captured(2).toInt(),
               height.captured(1).toInt() + frame.captured(3).toInt() + frame.captured(4).toInt());
}

// Back from maximised under a window manager, the window's outer size is the layout's 1024 x 807.
TEST(RealWindow, UnmaximisedUnderAWindowManagerTheOuterSizeIsTheLayoutBounds) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_SKIP() << "no X display (scripts/test.sh runs this under xvfb-run)";
  QProcess windowManager;
  windowManager.start(QStringLiteral("openbox"), {});
  ASSERT_TRUE(windowManager.waitForStarted()) << "openbox is missing: run scripts/setup-deps.sh";
  QThread::msleep(1000);
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(PROTARION_EXECUTABLE), {});
  ASSERT_TRUE(program.waitForStarted());

  QString window;
  QSize maximised;
  for (int attempt = 0; attempt < 60 && maximised.width() <= 1024; ++attempt) {
    QThread::msleep(500);
    window = Output(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Protarion 1")})
                 .section(QLatin1Char('\n'), 0, 0);
    if (!window.isEmpty()) maximised = OuterSize(window);
  }
  // A double click on the title bar gives the window back its own size.
  Output(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QString::number(maximised.width() / 2), QStringLiteral("8"),
          QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
          QStringLiteral("80"), QStringLiteral("1")});
  // The program runs at idle priority: on a busy machine it may take many seconds to get its turn.
  QSize restored = maximised;
  for (int attempt = 0; attempt < 160 && (restored == maximised || restored != QSize(1024, 807)); ++attempt) {
    QThread::msleep(250);
    restored = OuterSize(window);
  }
  Stop(program);
  Stop(windowManager);
  EXPECT_GT(maximised.width(), 1024) << "the window did not open maximised";
  EXPECT_EQ(restored, QSize(1024, 807));
}

// Without a window manager no one activates the window; the title still gets the version. Every
// thread of the program but the sound thread, the toolkit's among them, runs at idle priority.
TEST(RealWindow, WithoutWindowManagerTitleCarriesTheVersionAndEveryThreadIdles) {
  if (qEnvironmentVariableIsEmpty("DISPLAY"))
    GTEST_SKIP() << "no X display (scripts/test.sh runs this under xvfb-run)";
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(PROTARION_EXECUTABLE), {});
  ASSERT_TRUE(program.waitForStarted());
  bool titled = false;
  for (int attempt = 0; attempt < 60 && !titled; ++attempt) {
    QThread::msleep(500);
    ASSERT_EQ(program.state(), QProcess::Running) << "the program ended on its own";
    titled = WindowTree().contains(QStringLiteral("\"Protarion 1.5.0.0\""));
  }
  const std::vector<pid_t> aboveIdle = ThreadsAboveIdle(program.processId());
  Stop(program);
  EXPECT_TRUE(titled) << WindowTree().toStdString();
  EXPECT_TRUE(aboveIdle.empty()) << aboveIdle.size() << " threads above idle priority, the first "
                                 << (aboveIdle.empty() ? 0 : aboveIdle.front());
}

}  // namespace

int main(int argc, char* argv[]) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
