// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The three ways out, each taken from inside a running frame loop and from the idle message loop.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <functional>

#include "form_fixture.h"
#include "save_dialogs.h"
#include "stop_signals.h"

namespace protarion {
namespace {

struct ExitPath {
  const char* name;
  std::function<void(TForm_Main&)> take;
  bool windowCloses;  // FormClose runs (and hides the window) only when the window is closed
};

void PrintTo(const ExitPath& path, std::ostream* out) { *out << path.name; }

const ExitPath ExitPaths[] = {
    {"close box", [](TForm_Main& form) { form.close(); }, true},
    {"File menu exit item", [](TForm_Main& form) { form.Exit1->trigger(); }, true},
    {"exit button", [](TForm_Main& form) { form.Button_Exit->click(); }, false},
    // Through the platform window, as the window manager's close comes.
    {"window manager close", [](TForm_Main& form) { form.windowHandle()->close(); }, true},
    // A shutdown or the session's end.
    {"stop signal",
     [](TForm_Main& form) {
       CloseOnStopSignals(&form);
       std::raise(SIGTERM);
     },
     true},
};

// Chooses a path for every save and notes when the way out shows a failure and waits for the user.
struct RecordingDialogs final : SaveDialogs {
  const TForm_Main* form = nullptr;
  QString path;
  QStringList events;

  QString When() const {
    return TerminationRequested || !form->isVisible() ? " after the window went"
                                                      : " while the window is there";
  }
  void AskSavePath(QWidget*, const QString&, const QString&, const QString&,
                   std::function<void(const QString&)> chosen) override {
    chosen(path);
  }
  void ShowError(QWidget*, const QString&, const QString& message) override {
    events << message.section('\n', 1, 1) + " shown" + When();
  }
  void WaitUntilErrorsAcknowledged() override { events << "acknowledged" + When(); }
  void WaitWhileFinishing(QWidget*, const QString&, std::function<QString()>, std::function<int()>,
                          std::function<bool()> done) override {
    events << "waited for videos" + When();
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
};

class ShutdownTest : public FormTest, public testing::WithParamInterface<ExitPath> {
 protected:
  // Runs the application's message loop as the program does; a watchdog ends it if nothing else does.
  bool RunApplicationLoop() {
    bool timedOut = false;
    QTimer::singleShot(10000, form.get(), [&] {
      timedOut = true;
      StopRequested = true;
      QCoreApplication::exit(1);
    });
    QApplication::exec();
    return !timedOut;
  }
};

TEST_P(ShutdownTest, EndsARunningFrameLoopAfterItsPassThenTheProgram) {
  ShowAt(800, 600);
  std::vector<std::string> events;
  // A frame loop like the animation's, entered from a button's handler.
  QTimer::singleShot(0, form.get(), [&] {
    StopRequested = false;
    while (!StopRequested) ServeMessages();
    events.push_back("frame loop returned");
  });
  QTimer::singleShot(30, form.get(), [&] {
    events.push_back("exit taken");
    GetParam().take(*form);
  });

  ASSERT_TRUE(RunApplicationLoop()) << GetParam().name;
  events.push_back("application loop ended");

  EXPECT_EQ(events,
            (std::vector<std::string>{"exit taken", "frame loop returned", "application loop ended"}));
  EXPECT_TRUE(StopRequested);
  EXPECT_TRUE(TerminationRequested);
  EXPECT_EQ(form->isVisible(), !GetParam().windowCloses);
}

TEST_P(ShutdownTest, EndsTheProgramWithoutARun) {
  ShowAt(800, 600);
  StopRequested = false;
  QTimer::singleShot(0, form.get(), [&] { GetParam().take(*form); });
  ASSERT_TRUE(RunApplicationLoop()) << GetParam().name;
  EXPECT_TRUE(StopRequested);
  EXPECT_TRUE(TerminationRequested);
  EXPECT_EQ(form->isVisible(), !GetParam().windowCloses);
}

TEST_P(ShutdownTest, AFailedSaveStillBeingWrittenIsAcknowledgedBeforeTheWindowGoes) {
  ShowAt(800, 600);
  QTemporaryDir folder;
  auto owned = std::make_unique<RecordingDialogs>();
  RecordingDialogs& dialogs = *owned;
  dialogs.form = form.get();
  dialogs.path = QDir(folder.path()).filePath("missing/picture.png");
  form->SetSaveDialogs(std::move(owned));
  QTimer::singleShot(0, form.get(), [&] {
    form->SavePicture1->trigger();  // the way out comes while it is written or its result still waits
    GetParam().take(*form);
  });
  testing::internal::CaptureStderr();
  const bool ended = RunApplicationLoop();
  const std::string stderrText = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ended) << GetParam().name;
  EXPECT_EQ(dialogs.events, (QStringList{dialogs.path + " shown while the window is there",
                                         "acknowledged while the window is there"}));
  EXPECT_NE(stderrText.find(dialogs.path.toStdString() + ": "), std::string::npos) << stderrText;
}

INSTANTIATE_TEST_SUITE_P(Paths, ShutdownTest, testing::ValuesIn(ExitPaths),
                         [](const testing::TestParamInfo<ExitPath>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST_F(FormTest, PausedFrameLoopEndsAsWell) {
  ShowAt(800, 600);
  form->Button_Pause->click();
  bool loopReturned = false;
  QTimer::singleShot(0, form.get(), [&] {
    StopRequested = false;
    while (!StopRequested) ServeMessages();  // paused: no frames, only messages
    loopReturned = true;
  });
  QTimer::singleShot(30, form.get(), [&] { form->Button_Exit->click(); });
  QTimer::singleShot(10000, form.get(), [&] {
    StopRequested = true;
    QCoreApplication::exit(1);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(loopReturned);
  EXPECT_TRUE(Paused);
  EXPECT_EQ(form->Button_Pause->text(), "&Weiter");
}

}  // namespace
}  // namespace protarion
