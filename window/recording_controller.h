// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every recording of the window, from its start to its finished file: the one that takes the
// pictures with the reaction sounds of their frames, and those ended whose files are still being
// finished beside the animation (an MP4's or WebM's frames are encoded only then). Lives on the window's thread; what the workers tell comes back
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

#include "deferred_video.h"
#include "sound_track.h"
#include "video_recorder.h"

namespace protarion {

// How a recording's file came out.
struct RecordingEnd {
  enum class Kind {
    Written,     // every frame taken is in the file
    FellBehind,  // the encoder could not keep up: the file holds the frames taken until then
    OutOfRoom,   // the disk's reserve was reached: the file holds the frames taken until then
    Failed,      // the file could not be written or not be started (why says it, and what is left)
    Nothing,     // no frame was taken, and no file is left
  };
  QString path;
  Kind kind = Kind::Written;
  QString why;  // one line, for FellBehind, OutOfRoom and Failed
  // Frames the recording took, all in the file unless it Failed.
  int framesTaken = 0;
};

class RecordingController : public QObject {
  Q_OBJECT
 public:
  // Called on the worker while the frames kept for encoding afterwards are encoded.
  using FinishingProgress = DeferredVideo::Progress;
  // Creates the file that takes the pictures; nothing (and the reason in error) when it cannot.
  using OpenSink = std::function<std::unique_ptr<VideoSink>(const QString& path, QSize size, int rate,
                                                            FinishingProgress progress, std::string& error)>;
  // How far an ended recording's file is.
  struct Finishing {
    int percent = 0;        // the share of its frames encoded
    int secondsLeft = -1;   // about how long the rest takes; -1 before the first frame is encoded
  };

  explicit RecordingController(QObject* parent = nullptr);
  // Ends every recording and waits until its file is finished; no end is told any more.
  ~RecordingController() override;

  // Tests put in files of their own; the real one is OpenVideoEncoder.
  void SetOpenSink(OpenSink open);

  bool Recording() const { return running_.has_value(); }
  // Starts recording pictures of `size` into `path`: the format follows the suffix, a picture of
  // another size is scaled to it. A recording that cannot start ends at once, told by Ended.
  void Start(const QString& path, QSize size);
  // A reaction sound was played (or stopped): it goes with the next picture taken.
  void Hear(const SoundCue& cue);
  // Hands one picture to the running recording, if any, with the sounds heard since the last one.
  void Take(const QImage& picture);
  // Ends the running recording; its file is finished beside the animation.
  void Stop();
  // Ends the running recording and lets every ended one finish its file.
  void StopAll();
  // The least advanced of the ended recordings still encoding their frames; nothing when none is.
  std::optional<Finishing> LeastFinished() const;
  // Waits until every ended recording's file is finished, and tells their ends now.
  void WaitForFiles();

 signals:
  // A recording started or ended, or one being finished got further.
  void Changed();
  // A recording's file is finished, or could not be started; told once for each.
  void Ended(const RecordingEnd& end);

 private:
  struct OneRecording {
    int id;
    QString path;
    std::unique_ptr<VideoRecorder> recorder;
    bool encodedAfterwards;  // its frames are encoded once it ends (an MP4 or WebM)
    Finishing finishing{};
    int framesTaken = 0;
  };

  // Recording number `id` has finished its file, why empty when all went well.
  void Finished(int id, const QString& why);
  void Progressed(int id, Finishing finishing);

  OpenSink open_;
  std::optional<OneRecording> running_;
  // The sounds heard since the running recording took its last picture.
  FrameSounds sounds_;
  std::vector<OneRecording> ending_;
  int started_ = 0;
};

// The real file for the suffix's format, as the window records it (OpenWindowVideo).
std::unique_ptr<VideoSink> OpenVideoEncoder(const QString& path, QSize size, int rate,
                                            RecordingController::FinishingProgress progress, std::string& error);

}  // namespace protarion
