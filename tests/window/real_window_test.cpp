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
#include <deque>
#include <functional>
#include <optional>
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

// One of the program's statistics lines ("frames 20 presented 20 cpu ... aim 8").
struct StatsLine {
  int frames = 0;
  QString aim;
};

// The statistics lines, read as they come.
class StatsLines {
 public:
  explicit StatsLines(QProcess& program) : program_(program) {}

  // The next line, waiting at most ms milliseconds for it.
  std::optional<StatsLine> Next(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (lines_.empty() && clock.elapsed() < ms && program_.state() == QProcess::Running) {
      program_.waitForReadyRead(100);
      pending_ += QString::fromUtf8(program_.readAllStandardError());
      for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
        const QStringList words = pending_.left(end).split(' ');
        if (words.size() == 16 && words[0] == QLatin1String("frames"))
          lines_.push_back({.frames = words[1].toInt(), .aim = words[15]});
      }
    }
    if (lines_.empty()) return std::nullopt;
    const StatsLine line = lines_.front();
    lines_.pop_front();
    return line;
  }

  // Reads lines until one is as wanted, for at most ms milliseconds; false when none came.
  bool Until(const std::function<bool(const StatsLine&)>& wanted, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      const std::optional<StatsLine> line = Next(int(std::max<qint64>(ms - clock.elapsed(), 0)));
      if (!line) return false;
      if (wanted(*line)) return true;
    }
    return false;
  }

  // The frames of the lines that arrive within the next ms milliseconds.
  int FramesOver(int ms) {
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    while (const std::optional<StatsLine> line = Next(int(std::max<qint64>(ms - clock.elapsed(), 0))))
      frames += line->frames;
    return frames;
  }

 private:
  QProcess& program_;
  QString pending_;
  std::deque<StatsLine> lines_;
};

void Keys(const QString& keys) {
  QProcess::execute(QStringLiteral("xdotool"),
                    {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

// Keys pressed in the real window, whatever control has the focus: each Ctrl+- halves the rate the
// pace aims at, and "." while paused makes one frame and no more. Only what the program did is
// checked, never how fast a busy machine let it go: a second's frames never pass its aim (load can
// only lower them), and the waits are for lines that say so.
TEST_F(ManagedWindow, SlowerKeyHalvesTheFrameRateAndAStepWhilePausedMakesOneFrame) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("PROTARION_STATS"), QStringLiteral("1"));
  environment.insert(QStringLiteral("PROTARION_FRAME_RATE"), QStringLiteral("8"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(PROTARION_EXECUTABLE), {});
  ASSERT_TRUE(program.waitForStarted());
  StatsLines stats(program);
  constexpr int Patience = 60000;  // for a line that must come, however busy the machine
  ASSERT_TRUE(stats.Next(Patience)) << "no statistics lines";

  Keys(QStringLiteral("alt+b"));  // H Brennen
  for (const int aim : {8, 4, 2}) {
    if (aim != 8) Keys(QStringLiteral("ctrl+minus"));
    const QString aimed = QString::number(aim);
    ASSERT_TRUE(stats.Until([&](const StatsLine& l) { return l.aim == aimed && l.frames > 0; }, Patience))
        << "no frames at the aim " << aim;
    // The line that told the new aim may still hold frames of the old one; the next do not.
    for (int second = 0; second < 2; ++second) {
      const std::optional<StatsLine> line = stats.Next(Patience);
      ASSERT_TRUE(line);
      EXPECT_EQ(line->aim, aimed);
      EXPECT_LE(line->frames, aim * 3 / 2 + 1) << "more frames than the aim " << aim;
    }
  }

  Keys(QStringLiteral("alt+p"));  // Pause: then whole seconds without a frame
  int stillSeconds = 0;
  ASSERT_TRUE(stats.Until(
      [&](const StatsLine& l) {
        stillSeconds = l.frames == 0 ? stillSeconds + 1 : 0;
        return stillSeconds == 2;
      },
      Patience))
      << "the run did not pause";
  for (int step = 0; step < 2; ++step) {
    Keys(QStringLiteral("period"));
    int frames = 0;
    ASSERT_TRUE(stats.Until(
        [&](const StatsLine& l) {
          frames = l.frames;
          return l.frames > 0;
        },
        Patience))
        << "no frame for the step";
    EXPECT_EQ(frames, 1) << "step " << step;
    EXPECT_EQ(stats.FramesOver(2500), 0) << "frames after step " << step;
  }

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
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("PROTARION_NORMAL_PRIORITY"));  // which the other tests run with
  program.setProcessEnvironment(environment);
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
