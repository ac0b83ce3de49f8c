// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and copying what the picture area shows, saving the history, and the palette switch,
// all through the window's menu items and a frame loop that really runs.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <locale>

#include "../video/decoded_video.h"
#include "file_size_limit.h"
#include "form_fixture.h"
#include "glyph_sprites.h"
#include "history.h"
#include "image_control.h"
#include "particle_store.h"
#include "reaction_sounds.h"
#include "save_dialogs.h"

namespace protarion {
namespace {

// Answers the file dialog at once with a set path (or cancels) and records every error box.
struct AnsweringDialogs final : SaveDialogs {
  QString answer;
  int asked = 0;
  QString suggested, filter;
  QString errorTitle;
  QStringList errors;

  void AskSavePath(QWidget*, const QString&, const QString& offered, const QString& offeredFilter,
                   std::function<void(const QString&)> chosen) override {
    ++asked;
    suggested = offered;
    filter = offeredFilter;
    if (!answer.isEmpty()) chosen(answer);
  }
  void ShowError(QWidget*, const QString& title, const QString& message) override {
    errorTitle = title;
    errors << message;
  }
  void WaitUntilErrorsAcknowledged() override {}
  void WaitWhileFinishing(QWidget*, const QString&, std::function<QString()> text, std::function<int()>,
                          std::function<bool()> done) override {
    finishingTexts << text();
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QStringList finishingTexts;  // what the wait showed first, once for each wait
};

class SavingTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    auto owned = std::make_unique<AnsweringDialogs>();
    dialogs = owned.get();
    form->SetSaveDialogs(std::move(owned));
    ASSERT_TRUE(folder.isValid());
  }
  void TearDown() override {
    SetSpeciesPalette(SpeciesPalette::Standard);
    SetCalmStars(false);
    ResetHistory();
    FormTest::TearDown();
  }

  // One thing to do inside the frame loop, once the given number of frames has been made since
  // the step before (0 while paused: no frames come).
  struct Step {
    int frames;
    std::function<void()> act;
  };

  // At n = 500, records into `name` from the second frame of a run for `frames` frames, then
  // takes `atEnd` (stopping the recording, say) and ends the run; returns the frames presented
  // between the start and atEnd, each of which the video must hold.
  uint64_t RecordFrames(const QString& name, int frames, std::function<void()> atEnd = [] {}) {
    form->ScrollBar_n->setValue(500);
    dialogs->answer = PathFor(name);
    uint64_t start = 0, end = 0;
    RunWithSteps({{2, [&] {
                     form->RecordVideo1->trigger();
                     start = FramesMade;
                   }},
                  {frames, [&] {
                     end = FramesMade;
                     atEnd();
                   }}});
    // A recording still going holds every frame up to the run's end, also those the loop made
    // between the last step and seeing the stop.
    if (form->RecordVideo1->text() == "&Aufnahme beenden") end = FramesMade;
    return end - start;
  }

  // Starts a run, takes the steps in turn from inside its frame loop, then ends the run.
  void RunWithSteps(std::vector<Step> steps) {
    size_t next = 0;
    uint64_t framesAtLastStep = FramesMade;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      if (next == steps.size()) {
        StopRequested = true;
      } else if (FramesMade >= framesAtLastStep + steps[next].frames) {
        framesAtLastStep = FramesMade;
        steps[next++].act();
      }
    });
    ticker.start();
    form->Button_H_BrennenClick();
  }

  // The atom image the frame loop presented last.
  static const QImage& LastPresented() { return AtomImages[1 - DrawImageIndex]->GetCanvas().Bitmap(); }

  QString PathFor(const QString& name) const { return QDir(folder.path()).filePath(name); }

  AnsweringDialogs* dialogs = nullptr;
  QTemporaryDir folder;
};

QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

int CountColour(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
  return count;
}

TEST_F(SavingTest, SavedPictureIsWhatThePictureAreaShowsInEitherView) {
  ShowAt(900, 700);
  QImage atoms, paused, chart;
  dialogs->answer = PathFor("atoms.png");
  RunWithSteps({
      {2,
       [&] {
         form->SavePicture1->trigger();
         atoms = LastPresented().copy();
       }},
      {1, [&] { form->Button_Pause->click(); }},
      {0,
       [&] {
         dialogs->answer = PathFor("paused.png");
         form->SavePicture1->trigger();
         paused = LastPresented().copy();
         form->Button_Pause->click();
       }},
      {1, [&] { form->Button_Graph->click(); }},
      // Frames have hidden both atom images; the chart is drawn and saved before anything else
      // can draw on it.
      {2,
       [&] {
         form->Timer1Timer();
         dialogs->answer = PathFor("chart.png");
         form->SavePicture1->trigger();
         chart = form->Image_Verlauf->GetCanvas().Bitmap().copy();
       }},
  });
  // After the run, the chart stays what is shown.
  dialogs->answer = PathFor("after.png");
  form->SavePicture1->trigger();
  form->FinishSaves();
  EXPECT_EQ(Rgb32(QImage(PathFor("after.png"))), Rgb32(form->Image_Verlauf->GetCanvas().Bitmap()));
  EXPECT_EQ(dialogs->errors, QStringList());
  EXPECT_GT(CountColour(atoms, qRgb(255, 0, 0)), 100) << "a frame with H on it";
  EXPECT_EQ(Rgb32(QImage(PathFor("atoms.png"))), Rgb32(atoms));
  EXPECT_EQ(Rgb32(QImage(PathFor("paused.png"))), Rgb32(paused));
  EXPECT_GT(CountColour(chart, qRgb(255, 255, 255)), 100) << "the chart's axes";
  EXPECT_EQ(Rgb32(QImage(PathFor("chart.png"))), Rgb32(chart));
  EXPECT_EQ(QImage(PathFor("chart.png")).size(), form->Image_Verlauf->GetCanvas().Bitmap().size());

  EXPECT_TRUE(dialogs->suggested.endsWith(".png"));
  EXPECT_TRUE(QFileInfo(dialogs->suggested).fileName().startsWith("protarion-20"));
  EXPECT_EQ(dialogs->filter, "PNG (*.png)");
}

// The runner draws the window's chart from the history the window saved: the same pixels.
TEST_F(SavingTest, RunnerChartsTheSavedHistoryAsTheWindowSavedItsChart) {
  ShowAt(900, 700);
  form->ScrollBar_n->setValue(1500);
  RunWithSteps({
      {1, [&] { form->Button_Graph->click(); }},
      // Samples of a running simulation, a few frames apart, then the chart and the history saved.
      {3, [&] { form->Timer1Timer(); }},
      {3, [&] { form->Timer1Timer(); }},
      {3, [&] { form->Timer1Timer(); }},
      {3,
       [&] {
         form->Timer1Timer();
         dialogs->answer = PathFor("chart.png");
         form->SavePicture1->trigger();
         dialogs->answer = PathFor("history.csv");
         form->SaveHistory1->trigger();
       }},
  });
  form->FinishSaves();
  ASSERT_EQ(dialogs->errors, QStringList());
  const QImage saved = Rgb32(QImage(PathFor("chart.png")));
  ASSERT_FALSE(saved.isNull());
  QProcess runner;
  runner.start(PROTARION_SIM_EXECUTABLE,
               {"--history", PathFor("history.csv"), "--atoms", "1500", "--width", QString::number(saved.width() + 2),
                "--height", QString::number(saved.height() + 2), "--chart", PathFor("runner.png")});
  ASSERT_TRUE(runner.waitForFinished(60000));
  EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
  EXPECT_GT(CountColour(saved, qRgb(255, 0, 0)), 100) << "an H curve";
  EXPECT_EQ(Rgb32(QImage(PathFor("runner.png"))), saved);
}

TEST_F(SavingTest, CopyPutsTheShownPictureOnTheClipboard) {
  ShowAt(900, 700);
  QImage shown;
  RunWithSteps({{2, [&] {
                   form->CopyPicture1->trigger();
                   shown = LastPresented().copy();
                 }}});
  EXPECT_EQ(Rgb32(QGuiApplication::clipboard()->image()), Rgb32(shown));
  EXPECT_EQ(dialogs->asked, 0);
}

TEST_F(SavingTest, UnwritableTargetGivesTheMessageAndLeavesNothing) {
  ShowAt(900, 700);
  form->Timer1Timer();  // one sample, so the history can be saved
  QFile blocker(PathFor("not-a-folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  struct Case {
    const char* name;
    QAction* item;
    QString title, path;
  };
  const Case cases[] = {
      {"picture in a missing folder", form->SavePicture1, "Bild speichern", PathFor("missing/picture.png")},
      {"picture under a file", form->SavePicture1, "Bild speichern", PathFor("not-a-folder/picture.png")},
      {"history in a missing folder", form->SaveHistory1, "Verlauf speichern",
       PathFor("missing/history.csv")},
      {"history under a file", form->SaveHistory1, "Verlauf speichern", PathFor("not-a-folder/history.csv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->errors.clear();
    dialogs->answer = c.path;
    c.item->trigger();
    form->FinishSaves();
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_EQ(dialogs->errorTitle, c.title);
    const QStringList lines = dialogs->errors[0].split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Die Datei konnte nicht geschrieben werden:");
    EXPECT_EQ(lines[1], c.path);
    EXPECT_FALSE(lines[2].isEmpty()) << "the system's reason";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"not-a-folder"});
  }
  form->Opt_EnglishClick();
  form->SavePicture1->trigger();
  form->FinishSaves();
  EXPECT_EQ(dialogs->errorTitle, "Save picture");
  EXPECT_TRUE(dialogs->errors.last().startsWith("The file could not be written:\n"));
}

// The chart's drawing serves messages between its steps; a save or a copy chosen there gets the
// chart as a drawing finished it, not the axes without curves.
TEST_F(SavingTest, APictureTakenWhileTheChartIsDrawnIsAFinishedChart) {
  ShowAt(900, 700);
  AtomImages[0]->hide();  // the chart view, as a frame leaves it
  AtomImages[1]->hide();
  H.Count = 2000;
  He4.Count = 400;
  form->Timer1Timer();
  form->Timer1Timer();  // two samples: both curves are lines
  const QImage& chart = form->Image_Verlauf->GetCanvas().Bitmap();
  // Each serving of messages inside the drawing in turn: the hook passes itself on once per serving.
  for (int serving = 1; serving <= 5; ++serving) {
    SCOPED_TRACE(serving);
    const QImage before = chart.copy();
    const QString path = PathFor(QStringLiteral("chart-%1.png").arg(serving));
    dialogs->answer = path;
    int left = serving;
    std::function<void()> hook = [&] {
      if (--left > 0) {
        QMetaObject::invokeMethod(form.get(), hook, Qt::QueuedConnection);
        return;
      }
      form->SavePicture1->trigger();
      form->CopyPicture1->trigger();
    };
    QMetaObject::invokeMethod(form.get(), hook, Qt::QueuedConnection);
    form->Timer1Timer();
    ASSERT_EQ(left, 0) << "the drawing served messages fewer times";
    const QImage after = chart.copy();
    ASSERT_NE(Rgb32(after), Rgb32(before)) << "the drawing changed the chart";
    form->FinishSaves();
    for (const QImage& taken : {QImage(path), QGuiApplication::clipboard()->image()}) {
      const QImage shown = Rgb32(taken);
      EXPECT_TRUE(shown == Rgb32(before) || shown == Rgb32(after)) << "a half-drawn chart";
    }
  }
  H.Count = 0;
  He4.Count = 0;
}

// A fresh account may have no Pictures or Documents folder: the folder last saved to is offered.
TEST_F(SavingTest, WithoutTheStandardFolderTheLastFolderSavedToIsOffered) {
  const QByteArray home = qgetenv("HOME");
  const QByteArray config = qgetenv("XDG_CONFIG_HOME");
  QTemporaryDir freshHome;
  qputenv("HOME", freshHome.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", QDir(freshHome.path()).filePath(".config").toLocal8Bit());
  form->Timer1Timer();  // a sample, so the history can be saved

  form->SavePicture1->trigger();  // cancelled
  EXPECT_EQ(QFileInfo(dialogs->suggested).absolutePath(), freshHome.path());
  dialogs->answer = PathFor("picture.png");
  form->SavePicture1->trigger();
  form->FinishSaves();
  dialogs->answer.clear();
  form->SaveHistory1->trigger();
  EXPECT_EQ(QFileInfo(dialogs->suggested).absolutePath(), folder.path());
  EXPECT_TRUE(QFileInfo(dialogs->suggested)
                  .fileName()
                  .startsWith(QStringLiteral("protarion-history-%1-atoms-20").arg(SeededAtoms)))
      << dialogs->suggested.toStdString();

  qputenv("HOME", home);
  if (config.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", config);
  }
}

// A comma as decimal separator and "." grouping thousands, as a German locale has them.
struct GermanNumpunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(SavingTest, HistoryCsvHoldsEverySampleInPlainDigitsUnderAGermanLocale) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where installed; the C++ and Qt locales are set anyway
  std::locale::global(std::locale(std::locale::classic(), new GermanNumpunct));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  SeedCounts(1500);  // the run the file's name tells
  ResetHistory();
  const int32_t counts[][4] = {{3000, 150, 6, 3}, {2875, 1150, 1234, 0}, {12, 1499, 0, 1001}};
  for (const auto& [h, he4, d, he3] : counts) {
    H.Count = h;
    He4.Count = he4;
    D.Count = d;
    He3.Count = he3;
    form->Timer1Timer();
  }
  dialogs->answer = PathFor("history.csv");
  form->SaveHistory1->trigger();
  form->FinishSaves();
  QFile written(PathFor("history.csv"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "second,H,He4,D,He3\n1,3000,150,6,3\n2,2875,1150,1234,0\n3,12,1499,0,1001\n");
  EXPECT_EQ(dialogs->errors, QStringList());
  EXPECT_TRUE(QFileInfo(dialogs->suggested).fileName().startsWith("protarion-history-1500-atoms-20"));
  EXPECT_TRUE(dialogs->suggested.endsWith(".csv"));

  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  QLocale::setDefault(QLocale::c());
  H.Count = 0;
  He4.Count = 0;
}

TEST_F(SavingTest, SaveHistoryActsOnlyOnceTheRunHasASample) {
  ResetHistory();
  EXPECT_FALSE(form->SaveHistory1->isEnabled()) << "at start-up";
  form->SaveHistory1Click();
  EXPECT_EQ(dialogs->asked, 0);

  form->Timer1Timer();
  EXPECT_TRUE(form->SaveHistory1->isEnabled());
  // A new start empties the history.
  ResetHistory();
  static_cast<RunHost&>(*form).StartSamplingTimer();
  EXPECT_FALSE(form->SaveHistory1->isEnabled());
  EXPECT_TRUE(form->SavePicture1->isEnabled());
  EXPECT_TRUE(form->CopyPicture1->isEnabled());
}

TEST_F(SavingTest, ShortcutsReachTheItems) {
  ShowAt(900, 700);
  form->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(form->SavePicture1->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(form->CopyPicture1->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(form->SaveHistory1->shortcut(), QKeySequence("Ctrl+Shift+S"));
  EXPECT_EQ(form->RecordVideo1->shortcut(), QKeySequence("Ctrl+R"));

  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs->asked, 1);
  EXPECT_TRUE(dialogs->suggested.endsWith(".png"));
  form->Timer1Timer();
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(dialogs->asked, 2);
  EXPECT_TRUE(dialogs->suggested.endsWith(".csv"));
}

// Every frame presented while the recording runs is one video frame, whichever view shows: the
// last of them is the chart as shown; the sign shows meanwhile and no control moves.
TEST_F(SavingTest, ARecordingHoldsEveryFramePresentedMeanwhileInEitherView) {
  ShowAt(900, 700);
  form->ScrollBar_n->setValue(500);  // few atoms: quick frames
  dialogs->answer = PathFor("run.mp4");
  const auto geometries = [this] {
    QList<QRect> all;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
      if (w != form->Label_Aufnahme) all << w->geometry();
    }
    return all;
  };
  const QList<QRect> before = geometries();
  QList<QRect> during;
  uint64_t start = 0, end = 0, alertAt = 0;
  QImage lastAtoms, chart;
  RunWithSteps({
      {2,
       [&] {
         EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
         form->RecordVideo1->trigger();
         start = FramesMade;
         EXPECT_EQ(form->RecordVideo1->text(), "&Aufnahme beenden");
         EXPECT_TRUE(form->Label_Aufnahme->isVisible());
         EXPECT_TRUE(form->Panel_Bild->geometry().contains(form->Label_Aufnahme->geometry()));
         during = geometries();
       }},
      {3,
       [&] {
         form->Button_Pause->click();
         // A sound while paused starts with the next recorded frame: here the alert, as the file
         // is nowhere.
         alertAt = FramesMade;
         WindowSounds().Play("no-such-sound.wav");
       }},
      {0, [&] { form->Button_Pause->click(); }},  // nothing is recorded while paused
      {2, [&] { form->Button_Graph->click(); }},
      {2, [&] { form->Timer1Timer(); }},
      {2,
       [&] {
         form->RecordVideo1->trigger();
         end = FramesMade;
         chart = form->Image_Verlauf->GetCanvas().Bitmap().copy();
         EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
         // An MP4 is encoded once its recording ends.
         EXPECT_EQ(form->Label_Aufnahme->text(), "Video wird fertiggestellt: 0 %");
       }},
  });
  form->FinishRecordings();
  EXPECT_EQ(dialogs->errors, QStringList());
  EXPECT_EQ(during, before);
  EXPECT_TRUE(QFileInfo(dialogs->suggested).fileName().startsWith("protarion-20"));
  EXPECT_TRUE(dialogs->suggested.endsWith(".mp4"));

  const testing::DecodedVideo video = testing::DecodeVideo(PathFor("run.mp4").toStdString());
  ASSERT_EQ(video.frames.size(), end - start);
  EXPECT_EQ(video.frames.back().size(), chart.size());
  EXPECT_NEAR(video.seconds, double(end - start) / 60, 0.01);
  EXPECT_GE(testing::LumaPsnr(chart, video.frames.back()), 25) << "the chart as shown";
  EXPECT_LT(testing::LumaPsnr(chart, video.frames.front()), 20) << "the atoms at first";
  // The sound track: the alert where it was played, whatever the run's reactions played before.
  ASSERT_EQ(video.soundCodec, "aac");
  const auto loud = [&](size_t from) {
    for (size_t i = from; i < video.sound.size(); ++i) {
      if (std::abs(video.sound[i]) > 0.15f) return double(i) / video.soundRate + video.soundStart;
    }
    return -1.0;
  };
  const double alert = double(alertAt - start) / 60;
  const double heard = loud(size_t(std::max(0.0, (alert - 0.004 - video.soundStart) * video.soundRate)));
  EXPECT_NEAR(heard - video.start, alert, 0.003);
}

TEST_F(SavingTest, ARecordingThatCannotStartOrEndsByItselfSaysWhyOnce) {
  ShowAt(900, 700);
  struct Case {
    const char* name;
    QString path;
    QString reason;
  };
  const Case cases[] = {
      {"unknown suffix", PathFor("run.avi"), "the name must end in .mp4, .webm or .gif"},
      {"missing folder", PathFor("missing/run.webm"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->errors.clear();
    dialogs->answer = c.path;
    form->RecordVideo1->trigger();
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_EQ(dialogs->errorTitle, "Video aufnehmen");
    EXPECT_EQ(dialogs->errors[0], "Die Datei konnte nicht geschrieben werden:\n" + c.path + "\n" + c.reason);
    EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
    EXPECT_FALSE(form->Label_Aufnahme->isVisible());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
  }

  // A disk that fills up ends the recording by itself, with one message, and the item is ready
  // for the next one.
  dialogs->errors.clear();
  dialogs->answer = PathFor("full.gif");
  {
    testing::FileSizeLimit limit(16 * 1024);
    ASSERT_TRUE(limit.Active());
    RunWithSteps({{2, [&] { form->RecordVideo1->trigger(); }}, {10, [] {}}});
    form->FinishRecordings();
  }
  EXPECT_EQ(dialogs->errors, QStringList{"Die Datei konnte nicht geschrieben werden:\n" + PathFor("full.gif") +
                                         "\nFile too large"});
  EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
  EXPECT_FALSE(form->Label_Aufnahme->isVisible());
}

// A WebM is encoded once its recording ends, beside the animation: meanwhile the sign says how
// far that is, and the item is free for the next recording.
TEST_F(SavingTest, AnEndedWebMShowsHowFarItsEncodingIsUntilTheFileIsFinished) {
  ShowAt(900, 700);
  const uint64_t recorded = RecordFrames("run.webm", 8, [&] {
    form->RecordVideo1->trigger();
    EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
    EXPECT_TRUE(form->Label_Aufnahme->isVisible());
    EXPECT_EQ(form->Label_Aufnahme->text(), "Video wird fertiggestellt: 0 %");
  });
  QElapsedTimer waited;
  waited.start();
  QStringList shown;
  while (form->Label_Aufnahme->isVisible() && waited.elapsed() < 300000) {
    if (shown.isEmpty() || shown.back() != form->Label_Aufnahme->text()) shown << form->Label_Aufnahme->text();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_FALSE(form->Label_Aufnahme->isVisible()) << "the sign goes when the file is finished";
  int last = -1;
  for (const QString& text : shown) {
    const QRegularExpressionMatch m =
        QRegularExpression("^Video wird fertiggestellt: (\\d+) %(, noch etwa \\d+ s)?$").match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_GE(m.captured(1).toInt(), last);
    last = m.captured(1).toInt();
  }
  EXPECT_EQ(testing::DecodeVideo(PathFor("run.webm").toStdString()).frames.size(), recorded);
  EXPECT_EQ(dialogs->errors, QStringList());
  EXPECT_TRUE(dialogs->finishingTexts.isEmpty()) << "only the way out waits";
}

// A second recording into the file an ended one is still finishing would interleave the two:
// it is refused with its reason, and the first file comes out whole.
TEST_F(SavingTest, ARecordingIntoAFileStillBeingFinishedIsRefused) {
  ShowAt(900, 700);
  const uint64_t recorded = RecordFrames("twice.webm", 6, [&] {
    form->RecordVideo1->trigger();
    form->RecordVideo1->trigger();  // the same name again
    EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
  });
  form->FinishRecordings();
  EXPECT_EQ(dialogs->errors, QStringList{"Die Datei konnte nicht geschrieben werden:\n" + PathFor("twice.webm") +
                                         "\nan earlier recording is still finishing this file"});
  EXPECT_EQ(testing::DecodeVideo(PathFor("twice.webm").toStdString()).frames.size(), recorded);
}

QColor ToColour(Rgb c) { return QColor(c.red, c.green, c.blue); }

TEST_F(SavingTest, PaletteSwitchedMidRunColoursGlyphsLabelsAndGaugesThenComesBack) {
  ShowAt(900, 700);
  EXPECT_TRUE(form->ColourBlind1->isCheckable());
  EXPECT_FALSE(form->ColourBlind1->isChecked());
  const QList<QAction*> viewItems = form->Ansicht1->actions();
  // After a separator: the palettes, the sound level's submenu and the calm stars.
  ASSERT_GE(viewItems.size(), 5);
  EXPECT_TRUE(viewItems[viewItems.size() - 5]->isSeparator());
  EXPECT_EQ(viewItems[viewItems.size() - 4], form->ColourBlind1);
  EXPECT_EQ(viewItems[viewItems.size() - 3], form->Projector1);
  EXPECT_EQ(viewItems[viewItems.size() - 2], form->Ton1->menuAction());
  EXPECT_EQ(viewItems.last(), form->CalmStars1);

  const QColor standardHighlight = form->ProgressBar_D->palette().color(QPalette::Highlight);
  const Rgb vermillion = ColoursOf(SpeciesPalette::ColourBlindSafe, Species::H).proton;
  const QRgb safeH = qRgb(vermillion.red, vermillion.green, vermillion.blue);
  QImage before, on, off;
  RunWithSteps({
      {2, [&] { before = LastPresented().copy(); }},
      {0, [&] { form->ColourBlind1->trigger(); }},
      {2, [&] { on = LastPresented().copy(); }},
      {0,
       [&] {
         for (Species s : AllSpecies) {
           const SpeciesColours& c = ColoursOf(SpeciesPalette::ColourBlindSafe, s);
           QLabel* label =
               std::array{form->Label_H, form->Label_D, form->Label_He3, form->Label_He}[size_t(s)];
           QProgressBar* gauge = std::array{form->ProgressBar_H, form->ProgressBar_D, form->ProgressBar_He3,
                                            form->ProgressBar_He}[size_t(s)];
           EXPECT_EQ(label->palette().color(QPalette::WindowText), ToColour(c.label));
           EXPECT_EQ(gauge->palette().color(QPalette::Highlight), ToColour(*c.gaugeFill));
         }
         EXPECT_EQ(form->Label_3->palette().color(QPalette::WindowText),
                   ToColour(ColoursOf(SpeciesPalette::ColourBlindSafe, Species::He3).label));
         form->ColourBlind1->trigger();
       }},
      {2, [&] { off = LastPresented().copy(); }},
  });
  EXPECT_GT(CountColour(before, qRgb(255, 0, 0)), 100);
  EXPECT_EQ(CountColour(before, safeH), 0);
  EXPECT_EQ(CountColour(on, qRgb(255, 0, 0)), 0);
  EXPECT_GT(CountColour(on, safeH), 100);
  EXPECT_GT(CountColour(off, qRgb(255, 0, 0)), 100);
  EXPECT_EQ(CountColour(off, safeH), 0);
  EXPECT_FALSE(form->ColourBlind1->isChecked());
  EXPECT_EQ(form->Label_H->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(form->Label_D->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(form->ProgressBar_D->palette().color(QPalette::Highlight), standardHighlight);
}

// The projector's colours, then with the colour-blind ones as well: the picture on the light
// background without a black pixel, the gauge column and labels to match, the picture saved as
// shown, and the chart the same as the runner draws it in that palette from the saved history.
TEST_F(SavingTest, ProjectorColoursAreShownSavedAndChartedAsTheRunnerDrawsThem) {
  ShowAt(900, 700);
  form->ScrollBar_n->setValue(1500);
  EXPECT_TRUE(form->Projector1->isCheckable());
  form->Projector1->trigger();
  EXPECT_EQ(ActivePalette, SpeciesPalette::Projector);
  const QRgb background = SceneColoursOf(SpeciesPalette::Projector).background;
  const auto expectColumnIn = [&](SpeciesPalette palette) {
    EXPECT_EQ(form->Panel_Rght->palette().color(QPalette::Window), ToColour(GaugeColumnColour(palette)));
    for (Species s : AllSpecies) {
      QLabel* label = std::array{form->Label_H, form->Label_D, form->Label_He3, form->Label_He}[size_t(s)];
      QProgressBar* gauge =
          std::array{form->ProgressBar_H, form->ProgressBar_D, form->ProgressBar_He3, form->ProgressBar_He}[size_t(s)];
      EXPECT_EQ(label->palette().color(QPalette::WindowText), ToColour(ColoursOf(palette, s).label));
      EXPECT_EQ(gauge->palette().color(QPalette::Highlight), ToColour(*ColoursOf(palette, s).gaugeFill));
    }
  };
  expectColumnIn(SpeciesPalette::Projector);
  // Run alone (as the tests are), the window has made no frame yet: its picture is the background.
  if (FramesMade == 0) {
    const QImage& blank = AtomImages[0]->GetCanvas().Bitmap();
    EXPECT_EQ(CountColour(blank, background), blank.width() * blank.height());
  }
  QImage shown;
  RunWithSteps({
      {2,
       [&] {
         shown = LastPresented().copy();
         dialogs->answer = PathFor("picture.png");
         form->SavePicture1->trigger();
         form->ColourBlind1->trigger();
         form->Button_Graph->click();
       }},
      {3, [&] { form->Timer1Timer(); }},
      {3,
       [&] {
         form->Timer1Timer();
         dialogs->answer = PathFor("chart.png");
         form->SavePicture1->trigger();
         dialogs->answer = PathFor("history.csv");
         form->SaveHistory1->trigger();
       }},
  });
  form->FinishSaves();
  ASSERT_EQ(dialogs->errors, QStringList());
  EXPECT_GT(CountColour(shown, background), shown.width() * shown.height() / 10);
  EXPECT_EQ(CountColour(shown, qRgb(0, 0, 0)), 0) << "no black background or rim";
  EXPECT_EQ(Rgb32(QImage(PathFor("picture.png"))), Rgb32(shown));
  EXPECT_EQ(ActivePalette, SpeciesPalette::ProjectorColourBlind);
  expectColumnIn(SpeciesPalette::ProjectorColourBlind);

  const QImage chart = Rgb32(QImage(PathFor("chart.png")));
  ASSERT_FALSE(chart.isNull());
  EXPECT_GT(CountColour(chart, background), chart.width() * chart.height() / 2);
  QProcess runner;
  runner.start(PROTARION_SIM_EXECUTABLE,
               {"--history", PathFor("history.csv"), "--atoms", "1500", "--width", QString::number(chart.width() + 2),
                "--height", QString::number(chart.height() + 2), "--chart", PathFor("runner.png"), "--palette",
                "projector-colour-blind"});
  ASSERT_TRUE(runner.waitForFinished(60000));
  EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
  EXPECT_EQ(Rgb32(QImage(PathFor("runner.png"))), chart);

  // Without the projector the colour-blind colours stay, on the grey column.
  form->Projector1->trigger();
  EXPECT_EQ(ActivePalette, SpeciesPalette::ColourBlindSafe);
  EXPECT_EQ(form->Panel_Rght->palette().color(QPalette::Window), ToColour(GaugeColumnGrey));
}

// Hears what the window's reactions ask of the speaker.
class CountingSpeaker final : public SoundOutput {
 public:
  explicit CountingSpeaker(std::vector<std::string>& log) : log_(log) {}
  void Play(const QString&) override { log_.push_back("play"); }
  void Stop() override {}
  void Beep() override { log_.push_back("play"); }
  void SetQuiet(bool quiet) override { log_.push_back(quiet ? "quiet" : "loud"); }

 private:
  std::vector<std::string>& log_;
};

// The sound's radio items: one checked at a time, loud at the start; off, the reactions sound
// nothing, and quiet they sound at the quiet level.
TEST_F(SavingTest, TheSoundItemsSetTheLevelOfTheReactions) {
  ShowAt(900, 700);
  form->ScrollBar_n->setValue(3000);
  std::vector<std::string> log;
  WindowSounds().SetOutput(std::make_unique<CountingSpeaker>(log));
  const auto checked = [&] {
    std::vector<bool> items;
    for (QAction* item : form->SoundItems) items.push_back(item->isChecked());
    return items;
  };
  EXPECT_EQ(checked(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(WindowSounds().Level(), SoundLevel::Loud);
  size_t heardOff = 0;
  RunWithSteps({
      {0, [&] { form->SoundItems[2]->trigger(); }},
      {10,
       [&] {
         heardOff = log.size();
         form->SoundItems[1]->trigger();
       }},
      {10, [] {}},
  });
  EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(WindowSounds().Level(), SoundLevel::Quiet);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2), (std::vector<std::string>{"loud", "loud"}))
      << "the speaker is told the level: its own, then off";
  EXPECT_EQ(heardOff, 2u) << "off: no reaction sounded";
  EXPECT_EQ(log[2], "quiet");
  EXPECT_GT(std::count(log.begin() + 3, log.end(), "play"), 0);
  form->SoundItems[0]->trigger();
  EXPECT_EQ(WindowSounds().Level(), SoundLevel::Loud);
  WindowSounds().SetOutput(std::make_unique<StreamSoundOutput>());
}

// A recording carries the sounds at the level the window played them: the alert quiet at a
// quarter of its loud level, and nothing while the sound is off.
TEST_F(SavingTest, ARecordingCarriesTheSoundsAtTheLevelTheyWerePlayed) {
  ShowAt(900, 700);
  form->ScrollBar_n->setValue(500);
  dialogs->answer = PathFor("levels.webm");
  uint64_t start = 0;
  std::array<uint64_t, 3> playedAt{};  // loud, quiet, off
  std::vector<Step> steps = {{2, [&] {
                                form->RecordVideo1->trigger();
                                start = FramesMade;
                              }}};
  for (size_t level : {size_t{0}, size_t{1}, size_t{2}}) {
    steps.push_back({10, [&, level] {
                       form->SoundItems[level]->trigger();
                       playedAt[level] = FramesMade;
                       WindowSounds().Play("no-such-sound.wav");  // the alert: found nowhere
                     }});
  }
  steps.push_back({20, [&] { form->RecordVideo1->trigger(); }});
  RunWithSteps(steps);
  form->FinishRecordings();
  form->SoundItems[0]->trigger();
  ASSERT_EQ(dialogs->errors, QStringList());
  const testing::DecodedVideo video = testing::DecodeVideo(PathFor("levels.webm").toStdString());
  ASSERT_FALSE(video.sound.empty());
  // The loudest sample of the tenth of a second from a frame on.
  const auto peak = [&](uint64_t frame) {
    const double from = double(frame - start) / 60 + video.start - video.soundStart;
    float most = 0;
    for (size_t i = size_t(std::max(0.0, from * video.soundRate)); i < video.sound.size() && i < size_t((from + 0.1) * video.soundRate); ++i)
      most = std::max(most, std::abs(video.sound[i]));
    return most;
  };
  const float loud = peak(playedAt[0]), quiet = peak(playedAt[1]), off = peak(playedAt[2]);
  EXPECT_GT(loud, 0.1f);
  EXPECT_NEAR(quiet / loud, 0.25, 0.05);
  EXPECT_LT(off, 0.01f);
}

// Calm stars: from the frame after the item is checked no reaction draws the yellow star; each
// is drawn in the calm colour instead.
TEST_F(SavingTest, CalmStarsMarkEachReactionWithoutTheYellowFlash) {
  ShowAt(900, 700);
  form->ScrollBar_n->setValue(3000);
  EXPECT_FALSE(form->CalmStars1->isChecked());
  const QRgb calm = SceneColoursOf(SpeciesPalette::Standard).calmStar;
  int yellowBefore = 0, yellowAfter = 0, calmAfter = 0;
  std::vector<Step> steps;
  for (int k = 0; k < 15; ++k) steps.push_back({1, [&] { yellowBefore += CountColour(LastPresented(), qRgb(255, 255, 0)); }});
  steps.push_back({0, [&] { form->CalmStars1->trigger(); }});
  steps.push_back({1, [] {}});  // the frame under way when the item was checked
  for (int k = 0; k < 15; ++k)
    steps.push_back({1, [&] {
                       yellowAfter += CountColour(LastPresented(), qRgb(255, 255, 0));
                       calmAfter += CountColour(LastPresented(), calm);
                     }});
  RunWithSteps(steps);
  EXPECT_TRUE(form->CalmStars1->isChecked());
  EXPECT_TRUE(CalmStars());
  EXPECT_GT(yellowBefore, 0);
  EXPECT_EQ(yellowAfter, 0);
  EXPECT_GT(calmAfter, 0);
}

}  // namespace
}  // namespace protarion
