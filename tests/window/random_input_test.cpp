// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window driven by a seeded random sequence of what a user can do: clicks on every
// button, menu item and part of the slider, keys (the window's shortcuts, F11 and Escape, the
// About panel's), resizes from nothing to 3000 x 2000, the About panel, the graph toggle, saving
// through dialogs that answer at once (into a folder, into one that does not exist, or not at
// all), starts inside running frames and reaction pauses, pauses, and at the end one of the three
// exit paths. After every event the window's state must still hang together, no more than one
// sound stream may exist, and no save may have left a temporary file behind.
//
// Each event is one queued call, so the events reach the window the way a user's do: between
// frames and inside the reaction pauses of a running start, or from the idle event loop.
// PROTARION_RANDOM_SEED (first seed), PROTARION_RANDOM_SEEDS (how many, one after the other) and
// PROTARION_RANDOM_EVENTS (per seed) set the sequence; a failure names the seed and the event.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "atom_view.h"
#include "canvas.h"
#include "form_main.h"
#include "image_control.h"
#include "particle_store.h"
#include "run_state.h"
#include "save_dialogs.h"
#include "termination.h"

// Under AddressSanitizer, its report ends with where the sequence was.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROTARION_HAS_SANITIZER_HOOK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(PROTARION_HAS_SANITIZER_HOOK)
#define PROTARION_HAS_SANITIZER_HOOK 1
#endif
#ifdef PROTARION_HAS_SANITIZER_HOOK
#include <sanitizer/common_interface_defs.h>
#endif

namespace protarion {
namespace {

uint64_t Setting(const char* name, uint64_t byDefault) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : byDefault;
}

// Where the sequence is, for the message of a crash: written before each event.
volatile uint64_t currentSeed = 0;
volatile uint64_t currentEvent = 0;

void SayWhere() {
  char line[96];
  const int length = std::snprintf(line, sizeof line, "random input: seed %llu, event %llu\n",
                                   static_cast<unsigned long long>(currentSeed),
                                   static_cast<unsigned long long>(currentEvent));
  if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(length));
}

void SayWhereAndDie(int signal) {
  SayWhere();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Watches the window's resize and paint handling: neither serves messages, so no user event may
// arrive inside them, and a paint never runs inside another. (The window resizes itself inside
// its own resize handling to keep its minimum size; that nesting is expected.)
class HandlerWatch final : public QObject {
 public:
  bool paintInsidePaint = false;
  bool Busy() const { return resizing_ + painting_ > 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool paint = event->type() == QEvent::Paint;
    if (!paint && event->type() != QEvent::Resize) return false;
    if (paint && painting_ > 0) paintInsidePaint = true;
    int& depth = paint ? painting_ : resizing_;
    ++depth;
    watched->event(event);
    --depth;
    return true;
  }

 private:
  int resizing_ = 0;
  int painting_ = 0;
};

// The file dialog answers at once, by turns with a file in the folder, one in a folder that does
// not exist (the write fails) and no answer; failures are only counted. Every other recording is
// a WebM, which is encoded after it ends, so stops, starts and ways out meet one being finished.
class AnsweringDialogs final : public SaveDialogs {
 public:
  explicit AnsweringDialogs(QString folder) : folder_(std::move(folder)) {}
  int errors = 0;
  int answered = 0;

  void AskSavePath(QWidget*, const QString&, const QString& suggested, const QString&,
                   std::function<void(const QString&)> chosen) override {
    QString name = QFileInfo(suggested).fileName();
    if (name.endsWith(QLatin1String(".mp4")) && recordings_++ % 2 == 1) {
      name.replace(QLatin1String(".mp4"), QLatin1String(".webm"));
    }
    switch (asked_++ % 3) {
      case 0:
        ++answered;
        chosen(QDir(folder_).filePath(name));
        break;
      case 1:
        ++answered;
        chosen(QDir(folder_).filePath(QStringLiteral("missing/") + name));
        break;
      default:
        break;
    }
  }
  void ShowError(QWidget*, const QString&, const QString&) override { ++errors; }
  void WaitUntilErrorsAcknowledged() override {}
  void WaitWhileFinishing(QWidget*, const QString&, std::function<QString()>, std::function<int()>,
                          std::function<bool()> done) override {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

 private:
  const QString folder_;
  int asked_ = 0;
  int recordings_ = 0;
};

// The threads named "sound": the sound streams' (Qt names a thread after its object name).
int SoundThreads() {
  int count = 0;
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sound") ++count;
  }
  return count;
}

// A thread that the audio system starts from the stream's thread carries the name "sound" until it
// names itself, and an ended thread's task stays listed while it unwinds: on a busy machine such a
// passing thread is counted now and then. A second stream that really exists stays, so the count is
// taken again until it settles or 10 s pass.
int SettledSoundThreads() {
  int count = SoundThreads();
  for (int tries = 0; count > 1 && tries < 1000; ++tries) {
    usleep(10'000);
    count = SoundThreads();
  }
  return count;
}

class RandomUser {
 public:
  RandomUser(TForm_Main& form, const HandlerWatch& watch, const QString& saveFolder, uint64_t seed,
             uint64_t events)
      : form_(form), watch_(watch), saveFolder_(saveFolder), seed_(seed), events_(events), random_(seed) {
    for (QAction* item : form.MainMenu1->actions()) CollectMenuItems(item);
  }

  std::string failure;  // empty while every check holds

  // Fails if a save left anything but the files it was asked for.
  void CheckNoTemporaryFile() {
    for (const QString& name : QDir(saveFolder_).entryList(QDir::Files | QDir::Hidden)) {
      // Pictures, histories and recordings (a recording is written in place, as it goes).
      const bool asked = name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".csv")) ||
                         name.endsWith(QLatin1String(".mp4")) || name.endsWith(QLatin1String(".webm"));
      if (!asked)
        Fail("a save left " + name.toStdString());
    }
  }

  // Queues the first event; the application's event loop then carries the sequence to its end.
  void Start() {
    QTimer::singleShot(0, &form_, [this] { Step(); });
  }

 private:
  void CollectMenuItems(QAction* item) {
    if (item->menu() != nullptr) {
      for (QAction* inner : item->menu()->actions()) CollectMenuItems(inner);
    } else if (!item->isSeparator() && item != form_.Exit1 && !item->text().isEmpty()) {
      menuItems_.push_back(item);
    }
  }

  int Draw(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

  void Step() {
    if (done_) return;
    ++event_;
    currentSeed = seed_;
    currentEvent = event_;
    if (watch_.Busy()) Fail("a user event arrived inside a resize or paint");
    if (event_ >= events_ || !failure.empty()) {
      done_ = true;
      Exit();
      return;
    }
    QTimer::singleShot(0, &form_, [this] { Step(); });  // comes while this event's work goes on
    Act();
    Check();
  }

  // What a user can do, by weight. Draws the same numbers whatever the window's state, so that a
  // seed always means the same sequence.
  void Act() {
    const int what = Draw(100);
    const int a = Draw(1 << 16);
    const int b = Draw(1 << 16);
    if (what < 8) {
      Click(form_.Button_H_Brennen);
    } else if (what < 16) {
      Click(form_.Button_Pause);
    } else if (what < 22) {
      Click(form_.Button_Graph);
    } else if (what < 26) {
      Click(form_.Button_About_OK);
    } else if (what < 36) {
      QAction* item = menuItems_[static_cast<size_t>(a) % menuItems_.size()];
      if (item->isEnabled()) item->trigger();
    } else if (what < 56) {
      OnSlider(what, a, b);
    } else if (what < 78) {
      PressKey(a, b);
    } else if (what < 90) {
      Resize(a, b);
    } else {
      // The user waits a moment: the frames and the timer run on.
      QTest::qWait(a % 5);
    }
  }

  static bool Reachable(QWidget* widget) {
    return widget->isEnabled() && widget->isVisible() && !widget->visibleRegion().isEmpty();
  }

  void Click(QPushButton* button) {
    if (Reachable(button)) QTest::mouseClick(button, Qt::LeftButton);
  }

  // A click, or a drag, anywhere on the slider: its arrows, its track on either side of the thumb,
  // or the thumb itself.
  void OnSlider(int what, int a, int b) {
    QScrollBar* slider = form_.ScrollBar_n;
    if (!Reachable(slider)) return;
    const QPoint at(a % std::max(1, slider->width()), b % std::max(1, slider->height()));
    if (what % 3 != 0) {
      QTest::mouseClick(slider, Qt::LeftButton, {}, at);
      return;
    }
    QTest::mousePress(slider, Qt::LeftButton, {}, at);
    QTest::mouseMove(slider, QPoint(b % std::max(1, slider->width()), at.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(b % std::max(1, slider->width()), at.y()));
  }

  void PressKey(int a, int b) {
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
    };
    // The buttons' access keys but the exit button's, and the View menu's (Alt+A opens it; the keys
    // that follow then go to the open menu). The File menu's is left out, as Enter in it would exit.
    // Then the window's shortcuts: saving and copying, the speeds and the single frame.
    static const Key keys[] = {
        {Qt::Key_Space, {}},
        {Qt::Key_Return, {}},
        {Qt::Key_Enter, {}},
        {Qt::Key_Tab, {}},
        {Qt::Key_Backtab, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_PageUp, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_F11, {}},
        {Qt::Key_Escape, {}},
        {Qt::Key_B, Qt::AltModifier},
        {Qt::Key_P, Qt::AltModifier},
        {Qt::Key_W, Qt::AltModifier},
        {Qt::Key_G, Qt::AltModifier},
        {Qt::Key_A, Qt::AltModifier},
        {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_0, Qt::ControlModifier},
        {Qt::Key_Plus, Qt::ControlModifier},
        {Qt::Key_Equal, Qt::ControlModifier},
        {Qt::Key_Minus, Qt::ControlModifier},
        {Qt::Key_Period, {}},
    };
    const Key& key = keys[static_cast<size_t>(a) % std::size(keys)];
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form_;
    // While the About panel shows, half the keys go to its grid or its button.
    if (form_.Panel_About->isVisible() && b % 4 < 2) {
      target = b % 4 == 0 ? static_cast<QWidget*>(form_.StringGrid_VersionsInfo) : form_.Button_About_OK;
      target->setFocus();
    }
    // Space or Enter on the focused exit button is an exit path, kept for the end.
    const bool pressesExit =
        target == form_.Button_Exit && key.modifiers == Qt::NoModifier &&
        (key.key == Qt::Key_Space || key.key == Qt::Key_Return || key.key == Qt::Key_Enter);
    if (pressesExit || !target->isVisible()) return;
    QTest::keyClick(target, key.key, key.modifiers, b % 2);
  }

  void Resize(int a, int b) {
    // Now and then the extremes: nothing at all, or far beyond the screen.
    const int width = a % 7 == 0 ? 0 : a % 7 == 1 ? 3000 : a % 3001;
    const int height = b % 7 == 0 ? 0 : b % 7 == 1 ? 2000 : b % 2001;
    form_.resize(width, height);
  }

  void Exit() {
    switch (Draw(3)) {
      case 0:
        QTest::mouseClick(form_.Button_Exit, Qt::LeftButton);
        break;
      case 1:
        form_.Exit1->trigger();
        break;
      default:
        form_.close();
        break;
    }
  }

  void Fail(const std::string& what) {
    if (failure.empty()) {
      failure = "seed " + std::to_string(seed_) + ", event " + std::to_string(event_) + ": " + what;
    }
  }

  void Check() {
    for (Species s : AllSpecies) {
      const int32_t count = Table(s).Count;
      if (count < 0 || count > TableCapacity) Fail("a count of " + std::to_string(count));
    }
    const QSize picture = form_.Panel_Bild->size();
    const QSize world(std::max(1, picture.width()), std::max(1, picture.height()));
    if (QSize(WorldWidth, WorldHeight) != world) Fail("the world does not follow the picture area");
    const QSize bitmap(std::max(1, world.width() - 2), std::max(1, world.height() - 2));
    const QRect images(1, 1, std::max(0, picture.width() - 2), std::max(0, picture.height() - 2));
    for (ImageControl* image : {AtomImages[0], AtomImages[1], form_.Image_Verlauf}) {
      if (image->GetCanvas().Bitmap().size() != bitmap) Fail("a bitmap does not follow the picture area");
      if (image->geometry() != images) Fail("an image does not fill the picture area");
    }
    for (QProgressBar* gauge :
         {form_.ProgressBar_H, form_.ProgressBar_D, form_.ProgressBar_He3, form_.ProgressBar_He}) {
      if (gauge->value() < gauge->minimum() || gauge->value() > gauge->maximum())
        Fail("a gauge out of range");
    }
    if ((form_.Button_Pause->text() == QLatin1String("&Weiter")) != Paused) Fail("the pause caption");
    if (const int streams = SettledSoundThreads(); streams > 1) Fail(std::to_string(streams) + " sound streams");
    // Every tenth event the writes are waited for, so that those in between overlap the frames.
    if (event_ % 10 == 0) {
      form_.FinishSaves();
      CheckNoTemporaryFile();
    }
  }


  TForm_Main& form_;
  const HandlerWatch& watch_;
  const QString saveFolder_;
  const uint64_t seed_;
  const uint64_t events_;
  std::mt19937_64 random_;
  std::vector<QAction*> menuItems_;
  uint64_t event_ = 0;
  bool done_ = false;
};

TEST(RandomInput, TheWindowHoldsTogetherUnderASeededRandomUser) {
  const uint64_t firstSeed = Setting("PROTARION_RANDOM_SEED", 20261216);
  const uint64_t seeds = Setting("PROTARION_RANDOM_SEEDS", 1);
  const uint64_t events = Setting("PROTARION_RANDOM_EVENTS", 2000);
#ifdef PROTARION_HAS_SANITIZER_HOOK
  __sanitizer_set_death_callback(SayWhere);
#endif
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signal, SayWhereAndDie);
  // The reactions' sounds are looked up in the current folder first.
  ASSERT_TRUE(QDir::setCurrent(QStringLiteral(PROTARION_SOUND_DIR)));

  for (uint64_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    StopRequested = false;
    Paused = false;
    DrawImageIndex = 0;
    TerminationRequested = false;
    TForm_Main form;
    QTemporaryDir saveFolder;
    ASSERT_TRUE(saveFolder.isValid());
    auto dialogs = std::make_unique<AnsweringDialogs>(saveFolder.path());
    const AnsweringDialogs& answers = *dialogs;
    form.SetSaveDialogs(std::move(dialogs));
    HandlerWatch watch;
    form.installEventFilter(&watch);
    for (QWidget* image : {static_cast<QWidget*>(form.AtomImageView), static_cast<QWidget*>(form.Image_Verlauf)})
      image->installEventFilter(&watch);
    form.show();
    RandomUser user(form, watch, saveFolder.path(), seed, events);
    user.Start();
    QApplication::exec();
    EXPECT_TRUE(user.failure.empty()) << user.failure;
    EXPECT_FALSE(watch.paintInsidePaint) << "seed " << seed << ": a paint ran inside another";
    EXPECT_TRUE(TerminationRequested) << "seed " << seed << ": the exit path did not end the program";
    user.CheckNoTemporaryFile();
    EXPECT_TRUE(user.failure.empty()) << user.failure;
    for (QWidget* image : {static_cast<QWidget*>(form.AtomImageView), static_cast<QWidget*>(form.Image_Verlauf)})
      image->removeEventFilter(&watch);
    form.removeEventFilter(&watch);
    std::printf("seed %llu: %llu events, %d saves asked for, %d failures shown\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(events),
                answers.answered, answers.errors);
  }
}

}  // namespace
}  // namespace protarion
