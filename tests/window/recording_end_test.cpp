// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How a recording that ended by itself is told: an encoder that fell behind left a file that plays
// with what was recorded, a write that failed did not.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "../video/decoded_video.h"
#include "form_fixture.h"
#include "recording_controller.h"
#include "save_dialogs.h"
#include "small_disk.h"

namespace protarion {
namespace {

// Takes no frame until the test releases it, as an encoder on a machine busy with other work;
// then fails every write, if told to.
class HeldFile final : public VideoSink {
 public:
  struct Log {
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    bool failing = false;
    int frames = 0;
    void Release() {
      {
        std::lock_guard<std::mutex> hold(lock);
        released = true;
      }
      changed.notify_all();
    }
  };
  explicit HeldFile(Log& log) : log_(log) {}
  bool AddFrame(const QImage&, const FrameSounds&, std::string& error) override {
    std::unique_lock<std::mutex> hold(log_.lock);
    log_.changed.wait(hold, [this] { return log_.released; });
    if (log_.failing) {
      error = "No space left on device";
      return false;
    }
    ++log_.frames;
    return true;
  }
  bool Finish(std::string&) override { return true; }

 private:
  Log& log_;
};

struct ToldDialogs final : SaveDialogs {
  QString answer;
  QStringList errors;
  void AskSavePath(QWidget*, const QString&, const QString&, const QString&,
                   std::function<void(const QString&)> chosen) override {
    chosen(answer);
  }
  void ShowError(QWidget*, const QString&, const QString& message) override { errors << message; }
  void WaitUntilErrorsAcknowledged() override {}
  void WaitWhileFinishing(QWidget*, const QString&, std::function<QString()>, std::function<int()>,
                          std::function<bool()>) override {}
};

TEST_F(FormTest, ARecordingThatEndedByItselfSaysWhatItsFileHolds) {
  struct Case {
    const char* name;
    bool failing;
    RecordingEnd::Kind kind;
    QString headline, detail;
  };
  const Case cases[] = {
      {"fell behind", false, RecordingEnd::Kind::FellBehind,
       "Die Aufnahme wurde beendet, weil der Rechner nicht mithalten konnte:",
       "Die Datei enthält, was bis dahin aufgenommen wurde."},
      {"fell behind, then a write failed", true, RecordingEnd::Kind::Failed,
       "Die Datei konnte nicht geschrieben werden:", "No space left on device"},
  };
  QTemporaryDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.reset();  // one window at a time: they share the atom images
    form = std::make_unique<TForm_Main>();
    auto owned = std::make_unique<ToldDialogs>();
    ToldDialogs& dialogs = *owned;
    form->SetSaveDialogs(std::move(owned));
    dialogs.answer = QDir(folder.path()).filePath("slow.mp4");
    HeldFile::Log log;
    log.failing = c.failing;
    form->Recordings().SetOpenSink([&](const QString&, QSize, int, RecordingController::FinishingProgress,
                                       std::string&) {
      return std::make_unique<HeldFile>(log);
    });
    std::vector<RecordingEnd> ends;
    QObject::connect(&form->Recordings(), &RecordingController::Ended,
                     [&](const RecordingEnd& end) { ends.push_back(end); });

    form->RecordVideo1->trigger();
    ASSERT_TRUE(form->Recordings().Recording());
    // One second of frames waits at most (60 at the MP4's rate); more are refused.
    const QImage picture(64, 48, QImage::Format_RGB32);
    for (int k = 0; k < 200; ++k) form->FramePresented(picture);
    log.Release();
    ::testing::internal::CaptureStderr();
    form->FinishRecordings();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].kind, c.kind);
    EXPECT_GE(ends[0].framesTaken, 60);
    EXPECT_LE(ends[0].framesTaken, 61);
    if (!c.failing) {
      EXPECT_EQ(log.frames, ends[0].framesTaken) << "every frame taken is in the file";
    }
    EXPECT_EQ(dialogs.errors, QStringList{c.headline + "\n" + dialogs.answer + "\n" + c.detail});
    EXPECT_NE(stderrText.find(c.headline.toStdString()), std::string::npos) << stderrText;
    EXPECT_EQ(form->RecordVideo1->text(), "Video &aufnehmen…");
    EXPECT_FALSE(form->Label_Aufnahme->isVisible());
  }
}

// A recording that took no frame (started while paused, stopped at once) leaves no file under
// any name, and says so once.
TEST_F(FormTest, ARecordingOfNoFrameSaysNothingWasRecordedAndLeavesNoFile) {
  // The disk's reserve does not come into it.
  qputenv("PROTARION_RECORDING_RESERVE", "0");
  for (const char* name : {"empty.mp4", "empty.webm", "empty.gif"}) {
    SCOPED_TRACE(name);
    QTemporaryDir folder;
    form.reset();
    form = std::make_unique<TForm_Main>();
    auto owned = std::make_unique<ToldDialogs>();
    ToldDialogs& dialogs = *owned;
    form->SetSaveDialogs(std::move(owned));
    dialogs.answer = QDir(folder.path()).filePath(name);
    std::vector<RecordingEnd> ends;
    QObject::connect(&form->Recordings(), &RecordingController::Ended,
                     [&](const RecordingEnd& end) { ends.push_back(end); });
    form->RecordVideo1->trigger();
    ASSERT_TRUE(form->Recordings().Recording());
    form->RecordVideo1->trigger();
    ::testing::internal::CaptureStderr();
    form->FinishRecordings();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].kind, RecordingEnd::Kind::Nothing);
    EXPECT_EQ(dialogs.errors,
              QStringList{"Es wurde nichts aufgenommen\n" + dialogs.answer + "\nEs wurde keine Datei angelegt."});
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
  }
  qunsetenv("PROTARION_RECORDING_RESERVE");
}

// While one recording still finishes its file, another may start under any other name, also one
// that does not exist yet either; the same name is refused.
TEST_F(FormTest, ASecondRecordingStartsWhileTheFirstFinishesItsFile) {
  auto owned = std::make_unique<ToldDialogs>();
  ToldDialogs& dialogs = *owned;
  form->SetSaveDialogs(std::move(owned));
  QTemporaryDir folder;
  HeldFile::Log log;
  form->Recordings().SetOpenSink([&](const QString&, QSize, int, RecordingController::FinishingProgress,
                                     std::string&) { return std::make_unique<HeldFile>(log); });
  std::vector<RecordingEnd> ends;
  QObject::connect(&form->Recordings(), &RecordingController::Ended,
                   [&](const RecordingEnd& end) { ends.push_back(end); });
  const QImage picture(64, 48, QImage::Format_RGB32);
  dialogs.answer = QDir(folder.path()).filePath("first.mp4");
  form->RecordVideo1->trigger();
  form->FramePresented(picture);
  form->RecordVideo1->trigger();  // the first ends; its frame waits for the held file
  ASSERT_FALSE(form->Recordings().Recording());
  dialogs.answer = QDir(folder.path()).filePath("second.webm");
  form->RecordVideo1->trigger();
  EXPECT_TRUE(form->Recordings().Recording());
  form->RecordVideo1->trigger();
  // A name spelt otherwise is the same file.
  dialogs.answer = QDir(folder.path()).filePath("./first.mp4");
  form->RecordVideo1->trigger();
  EXPECT_FALSE(form->Recordings().Recording());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].why, "an earlier recording is still finishing this file");
  log.Release();
  form->FinishRecordings();
}

// The window recording onto a disk that another program fills: the recording ends by itself, one
// box and one line say why and what the file holds, and the file decodes without an error.
TEST_F(FormTest, ARecordingOntoADiskFilledFromOutsideKeepsAFileThatDecodes) {
  for (const char* name : {"clip.mp4", "clip.webm", "clip.gif"}) {
    SCOPED_TRACE(name);
    const testing::SmallDisk disk;
    if (!disk.Why().empty()) GTEST_SKIP() << disk.Why();
    qputenv("PROTARION_RECORDING_RESERVE", "0");
    form.reset();
    form = std::make_unique<TForm_Main>();
    auto owned = std::make_unique<ToldDialogs>();
    ToldDialogs& dialogs = *owned;
    form->SetSaveDialogs(std::move(owned));
    const QString path = QString::fromStdString(disk.At(name));
    const std::string unfinished = disk.At(std::filesystem::path(name).stem().string() + ".unfinished" +
                                           std::filesystem::path(name).extension().string());
    ::testing::internal::CaptureStderr();
    form->Recordings().Start(path, QSize(96, 72));
    ASSERT_TRUE(form->Recordings().Recording());
    QImage picture(96, 72, QImage::Format_RGB32);
    const auto present = [&](int k) {
      picture.fill(QColor::fromHsv(k * 7 % 360, 255, 255));
      form->FramePresented(picture);
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    int k = 0;
    while (form->Recordings().Recording() && !std::filesystem::exists(unfinished) && k < 20000) present(k++);
    ASSERT_TRUE(disk.Fill());
    while (form->Recordings().Recording() && k < 40000) present(k++);
    form->FinishRecordings();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(path)) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[0].contains("nearly full") || dialogs.errors[0].contains("the file holds") ||
                dialogs.errors[0].contains("nicht mithalten"))
        << dialogs.errors[0].toStdString();
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
    EXPECT_EQ(disk.Entries(), (std::vector<std::string>{name, testing::SmallDisk::OtherProgram}));
    const testing::DecodedVideo decoded = testing::DecodeVideo(path.toStdString());
    EXPECT_GE(decoded.frames.size(), 1u);
    EXPECT_EQ(decoded.errors, std::vector<std::string>{});
    form.reset();
    qunsetenv("PROTARION_RECORDING_RESERVE");
  }
}

}  // namespace
}  // namespace protarion
