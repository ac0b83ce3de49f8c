// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A second way out taken while the first one waits, with the window's own boxes, answered from
// timers: for every pair of ways out, while the first waits for the user to acknowledge a failed
// save, and while it waits for a WebM being finished.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>

#include "../video/decoded_video.h"
#include "form_fixture.h"
#include "recording_controller.h"
#include "save_dialogs.h"
#include "stop_signals.h"

namespace protarion {
namespace {

struct WayOut {
  std::string name;
  std::function<void(TForm_Main&)> take;
  int signal = 0;  // the stop signal it raises, if it is one
  bool closesWindow = true;
};

WayOut StopSignal(int number, const char* name) {
  return {name, [number](TForm_Main&) { std::raise(number); }, number, true};
}

const WayOut CloseBox{"close box", [](TForm_Main& form) { form.close(); }};
const WayOut MenuExit{"File menu exit item", [](TForm_Main& form) { form.Exit1->trigger(); }};
const WayOut ExitButton{"exit button", [](TForm_Main& form) { form.Button_Exit->click(); }, 0, false};
// Through the platform window, as the window manager's close comes.
const WayOut WindowManagerClose{"window manager close", [](TForm_Main& form) { form.windowHandle()->close(); }};

enum class Wait { ErrorBox, ProgressBox };

struct Pair {
  WayOut first, second;
  Wait wait;
};

void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.first.name << " then " << pair.second.name; }

std::vector<Pair> EveryPair() {
  const std::vector<WayOut> ways{CloseBox, MenuExit, ExitButton, WindowManagerClose, StopSignal(SIGTERM, "SIGTERM")};
  std::vector<Pair> pairs;
  for (const Wait wait : {Wait::ErrorBox, Wait::ProgressBox}) {
    for (const WayOut& first : ways) {
      for (const WayOut& second : ways) {
        // The same signal again ends the program at once (a test of its own below); another one
        // joins the wait.
        pairs.push_back({first, second.signal == first.signal && first.signal != 0 ? StopSignal(SIGHUP, "SIGHUP") : second,
                         wait});
      }
    }
  }
  return pairs;
}

// The window's own boxes; only the file dialog is answered at once with a set path.
class RealBoxes final : public SaveDialogs {
 public:
  QString answer;

  void AskSavePath(QWidget*, const QString&, const QString&, const QString&,
                   std::function<void(const QString&)> chosen) override {
    chosen(answer);
  }
  void ShowError(QWidget* parent, const QString& title, const QString& message) override {
    real_->ShowError(parent, title, message);
  }
  void WaitUntilErrorsAcknowledged() override { real_->WaitUntilErrorsAcknowledged(); }
  void WaitWhileFinishing(QWidget* parent, const QString& title, std::function<QString()> text,
                          std::function<int()> percent, std::function<bool()> done) override {
    real_->WaitWhileFinishing(parent, title, std::move(text), std::move(percent), std::move(done));
  }

 private:
  std::unique_ptr<SaveDialogs> real_ = MakeWindowSaveDialogs();
};

// Holds the encoding of a WebM's kept frames back, letting through as many as the test allows.
class Gate {
 public:
  void Pass() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return open_ || allowed_ > 0; });
    if (!open_) --allowed_;
  }
  void Allow(int frames) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      allowed_ += frames;
    }
    changed_.notify_all();
  }
  void Open() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      open_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int allowed_ = 0;
  bool open_ = false;
};

// Steps taken in turn, each once its condition holds. The timer fires in whichever event loop
// runs, the way out's nested ones too; a step that takes a way out posts it, since Qt sends a
// timer no event while the handler of its last one runs.
class Script {
 public:
  struct Step {
    const char* name;
    std::function<bool()> ready;
    std::function<void()> act;
  };

  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (next_ < steps_.size() && steps_[next_].ready()) steps_[next_++].act();
    });
    timer_.start(5);
  }
  // The step not reached, if any.
  std::string Waiting() const { return next_ < steps_.size() ? steps_[next_].name : ""; }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  QTimer timer_;
};

template <class Box>
Box* ShownBox() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<Box*>(window); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// The application's message loop and one nested inside it: a box's.
bool InNestedWait() { return QThread::currentThread()->loopLevel() >= 2; }

// Counts the stop signals the window has taken from its socket.
class SignalsSeen final : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::SockAct) ++count;
    return false;
  }
};

class WayOutTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    auto owned = std::make_unique<RealBoxes>();
    boxes = owned.get();
    form->SetSaveDialogs(std::move(owned));
    form->Recordings().SetOpenSink([this](const QString& path, QSize size, int rate,
                                          RecordingController::FinishingProgress progress, std::string& error) {
      return OpenVideoEncoder(
          path, size, rate,
          [this, progress](int encoded, int kept, double secondsLeft) {
            gate.Pass();
            progress(encoded, kept, secondsLeft);
          },
          error);
    });
    QObject::connect(&form->Recordings(), &RecordingController::Ended,
                     [this](const RecordingEnd& end) { ended.push_back(end); });
    CloseOnStopSignals(form.get());
    auto* notifier = form->findChild<QSocketNotifier*>();
    ASSERT_NE(notifier, nullptr);
    notifier->installEventFilter(&signalsSeen);
  }
  void TearDown() override {
    gate.Open();  // a failed test must not leave the encoding waiting
    FormTest::TearDown();
  }

  // Runs the application's message loop as the program does; a watchdog ends it if nothing else
  // does, far beyond what a busy machine takes (a test at idle priority beside two busy loops
  // takes half a minute). False when the watchdog had to.
  bool RunApplicationLoop() {
    bool timedOut = false;
    QTimer::singleShot(600000, form.get(), [&] {
      timedOut = true;
      gate.Open();
      if (auto* box = ShownBox<QMessageBox>()) box->done(QMessageBox::Ok);
      StopRequested = true;
      QCoreApplication::exit(1);
    });
    QApplication::exec();
    return !timedOut;
  }

  // Takes the way out after the current event, from the event loop: it may wait in loops of its
  // own. Taken, for a stop signal, once the window has read it.
  std::function<bool()> TakeLater(const WayOut& way) {
    auto taken = std::make_shared<bool>(false);
    const int signalsBefore = signalsSeen.count;
    QTimer::singleShot(0, form.get(), [this, way, taken] {
      way.take(*form);
      *taken = way.signal == 0;
    });
    return [this, taken, way, signalsBefore] { return *taken || (way.signal != 0 && signalsSeen.count > signalsBefore); };
  }

  QString PathFor(const QString& name) const { return QDir(folder.path()).filePath(name); }

  QTemporaryDir folder;
  RealBoxes* boxes = nullptr;
  Gate gate;
  SignalsSeen signalsSeen;
  std::vector<RecordingEnd> ended;
};

class WayOutPairTest : public WayOutTest, public ::testing::WithParamInterface<Pair> {};

// The first way out is taken from inside a running frame loop, once a save has failed or a WebM
// has recorded a few frames; the second once the first waits in its box. The box stays (and the
// progress goes on counting) until the user acknowledges it or the file is finished; then the
// program ends, the window as the first way out leaves it.
TEST_P(WayOutPairTest, TheSecondWayOutJoinsTheWaitOfTheFirst) {
  const Pair& pair = GetParam();
  ShowAt(480, 360);
  form->ScrollBar_n->setValue(500);
  const bool video = pair.wait == Wait::ProgressBox;
  boxes->answer = video ? PathFor("run.webm") : PathFor("missing/picture.png");
  const uint64_t framesBefore = FramesMade;
  uint64_t framesAtStart = 0;
  std::function<bool()> firstTaken, secondTaken;
  QString firstPercent;
  const auto shownText = [] { return ShownBox<QProgressDialog>()->labelText(); };
  std::vector<Script::Step> steps{
      {"a run", [&] { return FramesMade >= framesBefore + 2; },
       [&] {
         (video ? form->RecordVideo1 : form->SavePicture1)->trigger();
         framesAtStart = FramesMade;
       }},
      // Each frame presented from now on is recorded.
      {"frames recorded", [&] { return !video || FramesMade >= framesAtStart + 3; },
       [&] { firstTaken = TakeLater(pair.first); }},
      {"the first way out waiting in its box",
       [&] { return InNestedWait() && (video ? ShownBox<QProgressDialog>() != nullptr : ShownBox<QMessageBox>() != nullptr); },
       [&] {
         if (video) {
           EXPECT_EQ(ShownBox<QProgressDialog>()->windowTitle(), "Video aufnehmen");
           firstPercent = shownText();
           EXPECT_EQ(firstPercent, "Video wird fertiggestellt: 0 %");
         }
         secondTaken = TakeLater(pair.second);
       }},
      {"the second way out taken", [&] { return secondTaken(); },
       [&] {
         EXPECT_TRUE(InNestedWait()) << "the first way out still waits";
         EXPECT_TRUE(form->isVisible()) << "the window stays while its box waits";
         if (video) {
           EXPECT_NE(ShownBox<QProgressDialog>(), nullptr);
           gate.Allow(1);
         } else {
           QMessageBox* box = ShownBox<QMessageBox>();
           EXPECT_NE(box, nullptr);
           if (box != nullptr) box->button(QMessageBox::Ok)->click();
         }
       }},
  };
  if (video) {
    steps.push_back({"the box counting on", [&] { return ShownBox<QProgressDialog>() && shownText() != firstPercent; },
                     [&] {
                       EXPECT_TRUE(InNestedWait());
                       gate.Open();
                     }});
  }
  Script script(std::move(steps));
  QTimer::singleShot(0, form.get(), [&] { form->Button_H_BrennenClick(); });

  ::testing::internal::CaptureStderr();
  const bool ended = RunApplicationLoop();
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ended) << "waiting for " << script.Waiting();
  EXPECT_EQ(script.Waiting(), "");
  EXPECT_TRUE(TerminationRequested);
  EXPECT_EQ(form->isVisible(), !pair.first.closesWindow);
  EXPECT_EQ(ShownBox<QMessageBox>(), nullptr);
  EXPECT_EQ(ShownBox<QProgressDialog>(), nullptr);
  if (video) {
    ASSERT_EQ(this->ended.size(), 1u);
    EXPECT_EQ(this->ended[0].kind, RecordingEnd::Kind::Written);
    EXPECT_GE(this->ended[0].framesTaken, 3);
    EXPECT_EQ(testing::DecodeVideo(boxes->answer.toStdString()).frames.size(), size_t(this->ended[0].framesTaken));
    EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
    EXPECT_FALSE(form->Label_Aufnahme->isVisible());
    EXPECT_EQ(stderrText.find("protarion:"), std::string::npos) << stderrText;
  } else {
    EXPECT_NE(stderrText.find(boxes->answer.toStdString() + ": "), std::string::npos) << stderrText;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, WayOutPairTest, ::testing::ValuesIn(EveryPair()),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                           std::string name = info.param.first.name + " then " + info.param.second.name +
                                              (info.param.wait == Wait::ErrorBox ? " error box" : " progress box");
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// For a user who will not wait: the same stop signal a second time ends the program at once,
// also while the way out waits for the user.
TEST_F(WayOutTest, TheSameStopSignalASecondTimeEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ShowAt(480, 360);
        boxes->ShowError(form.get(), "Bild speichern", "a failure");
        Script script({{"the way out waiting in the box", [] { return InNestedWait(); }, [] { std::raise(SIGTERM); }}});
        std::raise(SIGTERM);
        QApplication::exec();
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace protarion
