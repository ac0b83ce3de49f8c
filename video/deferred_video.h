// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video encoded after the recording, for a codec too slow to keep the window's pace: each
// picture is converted as for the codec and kept losslessly (FrameStash), its sounds in memory;
// Finish feeds them to the encoder unchanged, so the file is the one a live encoding would make.
// Until then the file is written under a name of its own beside the video, "NAME.unfinished.EXT",
// and renamed to the video's name once its end is written: a finishing cut short by a kill never
// leaves a file that does not play under the video's name.
#include <QImage>
#include <functional>
#include <map>
#include <string>

#include "frame_stash.h"
#include "video_encoder.h"
#include "video_recorder.h"

namespace protarion {

class DeferredVideo final : public VideoSink {
 public:
  // Called on Finish's thread after each kept frame is encoded, with the seconds the rest will
  // take at the pace so far.
  using Progress = std::function<void(int encoded, int kept, double secondsLeft)>;

  explicit DeferredVideo(Progress progress = {}) : progress_(std::move(progress)) {}

  // As VideoEncoder::Open; the frames are kept in a nameless file in the video's folder.
  bool Open(const std::string& path, int width, int height, int rate, std::string& error);
  // Keeps the picture. A failed write (a full disk) ends the recording; the frames kept are
  // still encoded.
  bool AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) override;
  // Encodes the kept frames, finishes the file and gives it the video's name.
  bool Finish(std::string& error) override;

 private:
  bool EncodeKept(std::string& error);

  Progress progress_;
  std::string path_;
  std::string unfinished_;  // where the file is written until it is finished
  VideoEncoder encoder_;
  FrameStash stash_;
  std::map<int, FrameSounds> sounds_;  // by frame, only frames that have some
  bool finished_ = false;
  std::string error_;  // the first failure, told by Finish too
};

// The name a video is written under until it is finished: "clip.webm" becomes
// "clip.unfinished.webm" in the same folder.
std::string UnfinishedName(const std::string& path);

}  // namespace protarion
