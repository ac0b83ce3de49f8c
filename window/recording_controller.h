// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every recording of the window, from its start to its finished file: the one that takes the
// pictures, and those ended whose files are still being finished beside the animation (a WebM's
// frames are encoded only then). Lives on the window's thread; what the workers tell comes back
// through its event queue. The window only wires its menu item, its sign and its boxes to it.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "video_format.h"
#include "video_recorder.h"

namespace protarion {

// How a recording's file came out.
struct RecordingEnd {
  enum class Kind {
    Written,     // every frame taken is in the file
    FellBehind,  // the encoder could not keep up: the file holds the frames taken until then
    Failed,      // the file could not be written or not be started (why says it)
  };
  QString path;
  Kind kind = Kind::Written;
  QString why;  // one line, for FellBehind and Failed
  // Frames the recording took, all in the file unless it Failed.
  int framesTaken = 0;
};

class RecordingController : public QObject {
  Q_OBJECT
 public:
  // Called on the worker while the frames kept for encoding afterwards are encoded.
  using FinishingProgress = std::function<void(int encoded, int stashed)>;
  // Creates the file that takes the pictures; nothing (and the reason in error) when it cannot.
  using OpenSink = std::function<std::unique_ptr<VideoSink>(
      const QString& path, QSize size, int rate, VideoEncoding encoding, FinishingProgress progress,
      std::string& error)>;

  explicit RecordingController(QObject* parent = nullptr);
  // Ends every recording and waits until its file is finished; no end is told any more.
  ~RecordingController() override;

  // Tests put in files of their own; the real one is a VideoEncoder.
  void SetOpenSink(OpenSink open);

  bool Recording() const { return running_.has_value(); }
  // Starts recording pictures of `size` into `path`: the format follows the suffix, a picture of
  // another size is scaled to it. A recording that cannot start ends at once, told by Ended.
  void Start(const QString& path, QSize size);
  // Hands one picture to the running recording, if any.
  void Take(const QImage& picture);
  // Ends the running recording; its file is finished beside the animation.
  void Stop();
  // Ends the running recording and lets every ended one finish its file.
  void StopAll();
  // The least share encoded of the ended recordings still encoding their frames; nothing when
  // none is.
  std::optional<int> PercentFinishing() const;
  // Waits until every ended recording's file is finished, and tells their ends now.
  void WaitForFiles();

 signals:
  // A recording started or ended, or the share encoded of one being finished grew.
  void Changed();
  // A recording's file is finished, or could not be started; told once for each.
  void Ended(const RecordingEnd& end);

 private:
  struct OneRecording {
    int id;
    QString path;
    std::unique_ptr<VideoRecorder> recorder;
    bool encodedAfterwards;  // its frames are encoded once it ends (a WebM)
    int percentEncoded = 0;
    int framesTaken = 0;
  };

  // Recording number `id` has finished its file, why empty when all went well.
  void Finished(int id, const QString& why);
  void Progressed(int id, int percent);

  OpenSink open_;
  std::optional<OneRecording> running_;
  std::vector<OneRecording> ending_;
  int started_ = 0;
};

// The real file: a VideoEncoder for the suffix's format.
std::unique_ptr<VideoSink> OpenVideoEncoder(const QString& path, QSize size, int rate, VideoEncoding encoding,
                                            RecordingController::FinishingProgress progress, std::string& error);

}  // namespace protarion
