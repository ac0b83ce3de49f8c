// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One video file being written, frame by frame, on the caller's thread. Every frame lasts 1/rate
// of a second. Odd sizes are padded for the 4:2:0 formats (.mp4, .webm) with one black column on
// the right or row at the bottom; a GIF keeps the size. The file is a VideoFile: written under an
// unfinished name, in whole pieces, and given its name by Finish. A picture of another size than the first
// is scaled to it. MP4 and WebM carry the frames' reaction sounds as one audio track as long as
// the picture (AudioTrack); a GIF stays silent. Any failure is said in one line, the reason
// without the file's name, and leaves the encoder refusing further frames; Finish then closes
// what was written so it plays.
#include <QByteArray>
#include <QImage>
#include <memory>
#include <string>

#include "sound_track.h"
#include "video_format.h"
#include "video_recorder.h"

namespace protarion {

class VideoEncoder final : public VideoSink {
 public:
  VideoEncoder();
  ~VideoEncoder();  // finishes the file if Finish was not called
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Creates the file for width x height pictures in the format of `format` (by default the one
  // the name's suffix says). A name with an unknown suffix, a size beyond the codec's limit or a
  // file that cannot be created fails here, with nothing left on the disk.
  bool Open(const std::string& path, int width, int height, int rate, std::string& error,
            EncodingPace pace = EncodingPace::KeepUp, std::optional<VideoFormat> format = std::nullopt);
  bool AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) override;
  bool AddFrame(const QImage& picture, std::string& error) { return AddFrame(picture, {}, error); }
  // Sends what the codecs still hold and writes the file's end (index, duration), waits until it
  // is on the disk and gives it its name. After a failure the file keeps what was written whole
  // before it, or is removed when that is nothing; error then ends by saying which. A video that
  // took no frame is removed too ("nothing was recorded").
  bool Finish(std::string& error) override;

  // The picture as the codec takes it (converted, padded), all planes in one buffer: what a
  // recording keeps until it is encoded (DeferredVideo). One thread may convert while another
  // encodes (AddConvertedFrame); a failed conversion leaves the file as it is.
  bool ConvertFrame(const QImage& picture, QByteArray& planes, std::string& error);
  // Encodes a frame ConvertFrame made, with its sounds.
  bool AddConvertedFrame(const QByteArray& planes, const FrameSounds& sounds, std::string& error);

  int FramesWritten() const;
  // The bytes of the file on the disk, and the picture's packets among them.
  long long BytesCommitted() const;
  int FramesKept() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace protarion
