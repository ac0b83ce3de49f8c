// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_encoder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "audio_track.h"
#include "encoding_cores.h"
#include "ffmpeg_reason.h"
#include "gif_palette.h"
#include "video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace protarion {
namespace {

struct Settings {
  const char* muxer;
  const char* encoder;
  AVPixelFormat pixels;
};

// A WebM kept for finishing is VP8: VP9 costs twice the processor time a frame that finishing
// within the recording's length allows (TuneCodec).
Settings SettingsOf(VideoFormat format, EncodingPace pace) {
  switch (format) {
    case VideoFormat::Mp4:
      return {"mp4", "libx264", AV_PIX_FMT_YUV420P};
    case VideoFormat::WebM:
      return {"webm", pace == EncodingPace::Finishing ? "libvpx" : "libvpx-vp9", AV_PIX_FMT_YUV420P};
    case VideoFormat::Gif:
      break;
  }
  return {"gif", "gif", AV_PIX_FMT_PAL8};
}

// Thousands of small moving discs are close to noise for a codec, so the size follows the quality
// closely and the slower settings buy most (bench/video_bench.cpp, BM_VideoSize; luma PSNR on the
// codec's plane, at 1198 x 898 and 3000 H; processor time a frame, all threads).
// - As the frames come, the worker has 16.7 ms a frame at 60 frames a second: H.264 "ultrafast"
//   at CRF 18, 14 MB a second of video at 34.4 dB for 21 ms, is all that keeps up.
// - The window's recordings are encoded on one processor while they go on and on all of them once
//   they end (DeferredVideo); on two processors the finishing then takes no longer than the
//   recording when a frame costs at most about 60 ms: "veryfast" with subpixel refinement 1, one
//   B-frame and no lookahead (the macroblock tree buys nothing on this picture and its lookahead
//   costs time) at CRF 16 gives 9.6 MB at 34.5 dB for 55-62 ms. "veryfast" itself at CRF 17:
//   9.2 MB at 34.7 dB for 78 ms; "superfast" with the inter partitions back, CRF 16, one B-frame:
//   10.0 MB at 34.6 dB for 58 ms; "ultrafast" with CABAC and the 8x8 partitions, CRF 18: 10.9 MB
//   at 34.9 dB for 52 ms.
// - The runner keeps no pace: "slow" at CRF 19, 6.7 MB at 35.1 dB.
// VP9 at CRF 40 takes 8.9 MB a second of video (32.2 dB) where CRF 24 took 19, and side by side
// the frames look the same. It costs 110-125 ms a frame at libvpx's fastest real-time speed, twice
// what finishing within the recording allows: CRF 50 (4.4 MB, 28.1 dB) still costs 89 ms, and
// AV1 (SVT-AV1's fastest preset) 240 ms. So the window's WebM is VP8 at its fastest real-time
// speed. VP8 packs a frame's bits on one thread, so its finishing uses about 1.3 processors and
// fewer bits are what makes it quicker: at CRF 45, 8.3 MB at 30.9 dB for 42 ms, the rest of a 9 s
// recording at n = 3000 took 8.0 s on an idle 2-core machine (bench/measure_recording.sh); at
// CRF 40, 10.8 MB at 32.6 dB for 48 ms, 8.6-10.0 s; VP9 about 17 s. The runner keeps VP9.
void TuneCodec(VideoFormat format, EncodingPace pace, AVCodecContext* codec) {
  if (format == VideoFormat::Mp4) {
    struct X264 {
      const char* preset;
      const char* crf;
      const char* params;
    };
    const X264 setting = pace == EncodingPace::Unhurried ? X264{"slow", "19", ""}
                         : pace == EncodingPace::Finishing
                             ? X264{"veryfast", "16", "subme=1:bframes=1:mbtree=0:rc-lookahead=0"}
                             : X264{"ultrafast", "18", ""};
    av_opt_set(codec->priv_data, "preset", setting.preset, 0);
    av_opt_set(codec->priv_data, "crf", setting.crf, 0);
    av_opt_set(codec->priv_data, "profile", "high", 0);
    av_opt_set(codec->priv_data, "x264-params", setting.params, 0);
  } else if (format == VideoFormat::WebM && pace == EncodingPace::Finishing) {
    av_opt_set(codec->priv_data, "deadline", "realtime", 0);
    av_opt_set(codec->priv_data, "cpu-used", "16", 0);
    av_opt_set(codec->priv_data, "crf", "45", 0);
    // VP8's constant quality is bounded by a bit rate: one high enough never to bind.
    codec->bit_rate = 200'000'000;
  } else if (format == VideoFormat::WebM) {
    av_opt_set(codec->priv_data, "deadline", "realtime", 0);
    av_opt_set(codec->priv_data, "cpu-used", "8", 0);
    av_opt_set(codec->priv_data, "row-mt", "1", 0);
    av_opt_set(codec->priv_data, "tile-columns", "2", 0);
    codec->thread_count = 0;  // as many as there are cores
    av_opt_set(codec->priv_data, "crf", "40", 0);
    codec->bit_rate = 0;
  }
  if (pace == EncodingPace::Finishing) {
    // The encoder is opened confined to one processor (EncodingCores), where the codecs would
    // count one and start threads for one: they get the threads they take on all processors,
    // which the encoding may use once the recording ends.
    const int processors = UsableProcessors();
    codec->thread_count = format == VideoFormat::Mp4 ? std::max(1, processors * 3 / 2) : processors;
  }
  if (format != VideoFormat::Gif) {
    // What swscale's conversion makes: BT.601 coefficients, limited range.
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_range = AVCOL_RANGE_MPEG;
  }
}

}  // namespace

struct VideoEncoder::State {
  VideoFile file;  // first in, last out: the container writes into it until it is freed
  VideoFormat format = VideoFormat::Mp4;
  int rate = 0;
  int width = 0;
  int height = 0;
  AVFormatContext* container = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVFrame* kept = nullptr;  // where ConvertFrame converts
  AVPacket* packet = nullptr;
  SwsContext* convert = nullptr;
  std::unique_ptr<GifPalette> palette;
  std::unique_ptr<AudioTrack> audio;  // MP4 and WebM
  int frames = 0;
  int packets = 0;      // the picture's packets handed to the container
  int keptPackets = 0;  // those on the disk as a whole
  bool pictureStarted = false;  // the codec has given its first packet
  bool finished = false;
  std::string failure;    // the first error; once set, no more frames are taken
  bool stopped = false;   // the codec or the file failed: nothing more goes to them

  ~State() {
    sws_freeContext(convert);
    av_packet_free(&packet);
    av_frame_free(&frame);
    av_frame_free(&kept);
    avcodec_free_context(&codec);
    audio.reset();
    if (container != nullptr) container->pb = nullptr;  // the file's own
    avformat_free_context(container);
  }

  bool Fail(const std::string& why, std::string& error) {
    if (failure.empty()) failure = why;
    error = failure;
    return false;
  }

  bool Stop(const std::string& why, std::string& error) {
    stopped = true;
    return Fail(why, error);
  }

  // Hands the frame (nullptr: the end) to the codec and writes every packet it gives back.
  bool Send(const AVFrame* picture, std::string& error) {
    int status = avcodec_send_frame(codec, picture);
    if (status < 0) return Stop(FfmpegReason(status), error);
    while ((status = avcodec_receive_packet(codec, packet)) >= 0) {
      if (packet->duration == 0) packet->duration = 1;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      status = av_interleaved_write_frame(container, packet);
      if (status < 0) return Stop(FfmpegReason(status), error);
      pictureStarted = true;
      ++packets;
    }
    if (status != AVERROR(EAGAIN) && status != AVERROR_EOF) return Stop(FfmpegReason(status), error);
    return true;
  }

  // The picture into `target` (`frame`, or `kept` for ConvertFrame), as the codec takes it.
  // Touches nothing the encoding of another frame uses, so frames can be converted on one thread
  // while kept ones are encoded on another.
  bool Convert(const QImage& picture, AVFrame* target, std::string& error) {
    QImage rgb = picture.size() == QSize(width, height)
                     ? picture
                     : picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (rgb.format() != QImage::Format_RGB32 && rgb.format() != QImage::Format_ARGB32) {
      rgb = rgb.convertToFormat(QImage::Format_RGB32);
    }
    const int status = av_frame_make_writable(target);
    if (status < 0) {
      error = FfmpegReason(status);
      return false;
    }
    if (convert == nullptr) {
      if (!palette) palette = std::make_unique<GifPalette>(rgb);
      palette->Map(rgb, target->data[0], target->linesize[0]);
      std::memcpy(target->data[1], palette->Colours().data(), AVPALETTE_SIZE);
      return true;
    }
    // swscale reads four planes and four strides, whatever the format uses.
    const uint8_t* planes[4] = {rgb.constBits()};
    const int strides[4] = {static_cast<int>(rgb.bytesPerLine())};
    if (sws_scale(convert, planes, strides, 0, height, target->data, target->linesize) != height) {
      error = "the picture could not be converted for the codec";
      return false;
    }
    PadEdges(target);
    return true;
  }

  bool Encode(const FrameSounds& sounds, std::string& error) {
    frame->pts = frames;
    if (!Send(frame, error)) return false;
    if (audio && !audio->AddFrame(sounds, error)) return Stop(error, error);
    ++frames;
    switch (format) {
      case VideoFormat::Mp4:
        return CutFragment(error);
      case VideoFormat::WebM:
        return frames % rate != 0 || CutFragment(error);
      case VideoFormat::Gif:
        return Commit(error);
    }
    return true;
  }

  // An MP4 is cut into a fragment after every frame, a WebM into a cluster every second, and each
  // goes to the disk whole (VideoFile), so that what was written up to it plays when the disk
  // fills or the process dies. An MP4's first cut writes the index of the tracks, whose edit lists
  // tell players where each starts (past AAC's start-up samples and H.264's reordering delay): it
  // waits for the first packet of both codecs, which hold a few frames at first.
  bool CutFragment(std::string& error) {
    if (!pictureStarted || (audio && !audio->Started())) return true;
    int status = av_interleaved_write_frame(container, nullptr);
    if (status >= 0) status = av_write_frame(container, nullptr);
    if (status < 0) return Stop(FfmpegReason(status), error);
    return Commit(error);
  }

  // `ended`: after the container's end, which writes every packet it holds.
  bool Commit(std::string& error, bool ended = false) {
    // The GIF muxer writes a frame once the next one comes, when it knows its duration. An MP4
    // that is cut after its first frame shows none (no duration is known for it yet): it is
    // counted from the second. The file takes a name only once it holds a frame.
    const int kept = ended                        ? packets
                     : format == VideoFormat::Gif ? std::max(0, packets - 1)
                     : format == VideoFormat::Mp4 && packets < 2 ? 0
                                                  : packets;
    std::string why;
    if (!file.Commit(why, kept > 0)) return Stop(why, error);
    keptPackets = kept;
    return true;
  }

  // Ends the file after its last frame, or, after a failure, as its last whole commit left it; it
  // takes the video's name when it holds a frame. What the failure message adds says which.
  std::string Close() {
    std::string why;
    // Also after a failure: the container lets go of the packets it holds only here. A file that
    // failed refuses what it writes and keeps its last whole commit; after the codec's failure
    // the file is as the container sees it, and its end completes it.
    const int status = av_write_trailer(container);
    // A container without a frame has no end worth keeping (a GIF's cannot even be written).
    if (frames == 0 && failure.empty()) return "nothing was recorded";
    if (failure.empty() && status < 0) Fail(FfmpegReason(status), why);
    if (status >= 0) Commit(why, true);
    if (keptPackets == 0) {
      return failure.empty() ? "nothing was recorded" : failure + "; nothing could be kept, so no file is left";
    }
    if (!file.Keep(why)) return failure.empty() ? why : failure + "; " + why;
    if (failure.empty()) return {};
    const double seconds = double(keptPackets) / rate;
    char kept[128];
    std::snprintf(kept, sizeof kept, "; the file holds the first %d frames (%.1f s), all that were encoded before",
                  keptPackets, seconds);
    return failure + kept;
  }

  int PackedSize() const { return av_image_get_buffer_size(codec->pix_fmt, codec->width, codec->height, 1); }

  void PadEdges(AVFrame* target) const {
    // The 4:2:0 codecs take even sizes only; the extra luma column or row is black.
    uint8_t* luma = target->data[0];
    const ptrdiff_t stride = target->linesize[0];
    if (width < target->width) {
      for (int y = 0; y < target->height; ++y) luma[y * stride + width] = 16;
    }
    if (height < target->height) std::memset(luma + height * stride, 16, target->width);
  }

  bool OpenCodec(const AVCodec* encoder, EncodingPace pace, int rate, std::string& error) {
    const bool fourTwoZero = codec->pix_fmt == AV_PIX_FMT_YUV420P;
    codec->width = fourTwoZero ? (width + 1) & ~1 : width;
    codec->height = fourTwoZero ? (height + 1) & ~1 : height;
    codec->time_base = AVRational{1, rate};
    codec->framerate = AVRational{rate, 1};
    codec->gop_size = rate;  // a key frame each second, where a player can start
    if (container->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    TuneCodec(format, pace, codec);
    int status = avcodec_open2(codec, encoder, nullptr);
    if (status >= 0) status = avcodec_parameters_from_context(stream->codecpar, codec);
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    for (AVFrame* picture : {frame, kept}) {
      picture->format = codec->pix_fmt;
      picture->width = codec->width;
      picture->height = codec->height;
      if (status >= 0) status = av_frame_get_buffer(picture, 0);
    }
    if (status < 0) {
      error = FfmpegReason(status);
      return false;
    }
    if (fourTwoZero) {
      convert = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
      if (convert == nullptr) {
        error = "the pictures cannot be converted for the codec (" + FfmpegReason(AVERROR(EINVAL)) + ")";
        return false;
      }
    }
    return true;
  }
};

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
  std::string ignored;
  if (state_ && !state_->finished) Finish(ignored);
}

int VideoEncoder::FramesWritten() const { return state_ ? state_->frames : 0; }

bool VideoEncoder::Open(const std::string& path, int width, int height, int rate, std::string& error,
                        EncodingPace pace, std::optional<VideoFormat> format) {
  // FFmpeg's own messages come with the failure they explain, never as lines of their own.
  CaptureFfmpegLog();
  ForgetFfmpegMessage();
  if (!format) format = VideoFormatOf(path);
  if (!format) {
    error = UnknownVideoSuffixReason;
    return false;
  }
  if (const std::string tooLarge = VideoSizeRefusal(*format, width, height); !tooLarge.empty()) {
    error = tooLarge;
    return false;
  }
  const Settings settings = SettingsOf(*format, pace);
  const AVCodec* encoder = avcodec_find_encoder_by_name(settings.encoder);
  if (encoder == nullptr) {
    error = std::string("this FFmpeg has no ") + settings.encoder + " encoder";
    return false;
  }
  auto state = std::make_unique<State>();
  State& s = *state;
  s.format = *format;
  s.rate = rate;
  s.width = width;
  s.height = height;
  int status = avformat_alloc_output_context2(&s.container, nullptr, settings.muxer, path.c_str());
  if (status >= 0) {
    s.stream = avformat_new_stream(s.container, nullptr);
    s.codec = avcodec_alloc_context3(encoder);
    s.frame = av_frame_alloc();
    s.kept = av_frame_alloc();
    s.packet = av_packet_alloc();
  }
  if (status < 0 || !s.stream || !s.codec || !s.frame || !s.kept || !s.packet) {
    error = FfmpegReason(status < 0 ? status : AVERROR(ENOMEM));
    return false;
  }
  s.codec->pix_fmt = settings.pixels;
  if (!s.OpenCodec(encoder, pace, rate, error)) return false;
  if (AudioTrack::CarriedBy(s.format)) {
    s.audio = std::make_unique<AudioTrack>();
    if (!s.audio->Open(s.container, s.format, rate, error)) return false;
  }
  if (!s.file.Create(path, error)) return false;
  s.container->pb = s.file.Io();
  s.container->flags |= AVFMT_FLAG_CUSTOM_IO;
  AVDictionary* options = nullptr;
  // A fragment for every frame (CutFragment) keeps all that was written playable, up to the frame
  // before, when the disk fills or the process dies: a plain MP4 holds its index only at the end.
  // It costs about a hundred bytes a frame.
  if (s.format == VideoFormat::Mp4) {
    av_dict_set(&options, "movflags", "frag_custom+empty_moov+delay_moov+default_base_moof", 0);
    av_dict_set(&options, "use_editlist", "1", 0);
  }
  status = avformat_write_header(s.container, &options);
  av_dict_free(&options);
  if (status < 0) {
    error = FfmpegReason(status);
    return false;
  }
  state_ = std::move(state);
  return true;
}

bool VideoEncoder::AddFrame(const QImage& picture, const FrameSounds& sounds, std::string& error) {
  State& s = *state_;
  if (!s.failure.empty() || s.finished) return s.Fail("the recording has ended", error);
  if (!s.Convert(picture, s.frame, error)) return s.Stop(error, error);
  return s.Encode(sounds, error);
}

bool VideoEncoder::ConvertFrame(const QImage& picture, QByteArray& planes, std::string& error) {
  State& s = *state_;
  if (!s.Convert(picture, s.kept, error)) return false;
  planes.resize(s.PackedSize());
  const int status = av_image_copy_to_buffer(reinterpret_cast<uint8_t*>(planes.data()), int(planes.size()),
                                             s.kept->data, s.kept->linesize, s.codec->pix_fmt, s.kept->width,
                                             s.kept->height, 1);
  if (status < 0) error = FfmpegReason(status);
  return status >= 0;
}

bool VideoEncoder::AddConvertedFrame(const QByteArray& planes, const FrameSounds& sounds, std::string& error) {
  State& s = *state_;
  if (!s.failure.empty() || s.finished) return s.Fail("the recording has ended", error);
  if (planes.size() != s.PackedSize()) return s.Stop("a kept frame has the wrong size", error);
  int status = av_frame_make_writable(s.frame);
  const uint8_t* source[4] = {};
  int strides[4] = {};
  if (status >= 0) {
    status = av_image_fill_arrays(const_cast<uint8_t**>(source), strides,
                                  reinterpret_cast<const uint8_t*>(planes.constData()), s.codec->pix_fmt,
                                  s.frame->width, s.frame->height, 1);
  }
  if (status < 0) return s.Stop(FfmpegReason(status), error);
  av_image_copy(s.frame->data, s.frame->linesize, source, strides, s.codec->pix_fmt, s.frame->width, s.frame->height);
  return s.Encode(sounds, error);
}

bool VideoEncoder::Finish(std::string& error) {
  State& s = *state_;
  if (s.finished) return s.failure.empty();
  s.finished = true;
  std::string ignored;
  if (!s.stopped && s.Send(nullptr, ignored) && s.audio) {
    if (!s.audio->Finish(ignored)) s.Stop(ignored, ignored);
  }
  const std::string why = s.Close();
  if (why.empty()) return true;
  error = why;
  return false;
}

long long VideoEncoder::BytesCommitted() const { return state_ ? state_->file.Committed() : 0; }

int VideoEncoder::FramesKept() const { return state_ ? state_->keptPackets : 0; }

}  // namespace protarion
