// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_encoder.h"

#include <cstdio>
#include <cstring>

#include "frame_stash.h"
#include "gif_palette.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace protarion {
namespace {

std::string Reason(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct Settings {
  const char* muxer;
  const char* encoder;
  AVPixelFormat pixels;
};

Settings SettingsOf(VideoFormat format) {
  switch (format) {
    case VideoFormat::Mp4:
      return {"mp4", "libx264", AV_PIX_FMT_YUV420P};
    case VideoFormat::WebM:
      return {"webm", "libvpx-vp9", AV_PIX_FMT_YUV420P};
    case VideoFormat::Gif:
      break;
  }
  return {"gif", "gif", AV_PIX_FMT_PAL8};
}

// The fastest settings of each codec (bench/video_bench.cpp): the worker has 16.7 ms a frame at
// 60 frames a second. H.264 "ultrafast" costs a third of "veryfast"'s processor time; CRF 18
// keeps the pictograms' edges even in the runner's smallest, most crowded pictures. Thousands of
// small moving discs are close to noise for a codec, so the size follows the quality closely: at
// a 1198 x 898 run VP9 at CRF 40 takes 8.9 MB a second of video where CRF 24 took 19, costs a
// sixth less, and side by side the frames look the same.
void TuneCodec(VideoFormat format, AVCodecContext* codec) {
  if (format == VideoFormat::Mp4) {
    av_opt_set(codec->priv_data, "preset", "ultrafast", 0);
    av_opt_set(codec->priv_data, "crf", "18", 0);
    av_opt_set(codec->priv_data, "profile", "high", 0);
  } else if (format == VideoFormat::WebM) {
    av_opt_set(codec->priv_data, "deadline", "realtime", 0);
    av_opt_set(codec->priv_data, "cpu-used", "8", 0);
    av_opt_set(codec->priv_data, "row-mt", "1", 0);
    av_opt_set(codec->priv_data, "tile-columns", "2", 0);
    codec->thread_count = 0;  // as many as there are cores
    av_opt_set(codec->priv_data, "crf", "40", 0);
    codec->bit_rate = 0;
  }
  if (format != VideoFormat::Gif) {
    // What swscale's conversion makes: BT.601 coefficients, limited range.
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_range = AVCOL_RANGE_MPEG;
  }
}

}  // namespace

struct VideoEncoder::State {
  VideoFormat format = VideoFormat::Mp4;
  int width = 0;
  int height = 0;
  AVFormatContext* container = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* convert = nullptr;
  std::unique_ptr<GifPalette> palette;
  std::unique_ptr<FrameStash> stash;  // encoding after recording: the frames until Finish
  FinishingProgress progress;
  int frames = 0;
  bool finished = false;
  std::string failure;    // the first error; once set, no more frames are taken
  bool stopped = false;   // the codec or the file failed: nothing more goes to them

  ~State() {
    sws_freeContext(convert);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (container != nullptr && container->pb != nullptr) avio_closep(&container->pb);
    avformat_free_context(container);
  }

  bool Fail(const std::string& why, std::string& error) {
    if (failure.empty()) failure = why;
    error = failure;
    return false;
  }

  // Hands the frame (nullptr: the end) to the codec and writes every packet it gives back.
  bool Send(const AVFrame* picture, std::string& error) {
    int status = avcodec_send_frame(codec, picture);
    if (status < 0) return Stop(Reason(status), error);
    while ((status = avcodec_receive_packet(codec, packet)) >= 0) {
      if (packet->duration == 0) packet->duration = 1;
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      status = av_interleaved_write_frame(container, packet);
      if (status < 0) return Stop(Reason(status), error);
    }
    if (status != AVERROR(EAGAIN) && status != AVERROR_EOF) return Stop(Reason(status), error);
    return true;
  }

  bool Stop(const std::string& why, std::string& error) {
    stopped = true;
    return Fail(why, error);
  }

  // The frame's planes as one packed buffer, and back.
  QByteArray PackedFrame() const {
    QByteArray packed(av_image_get_buffer_size(codec->pix_fmt, frame->width, frame->height, 1), Qt::Uninitialized);
    av_image_copy_to_buffer(reinterpret_cast<uint8_t*>(packed.data()), int(packed.size()), frame->data,
                            frame->linesize, codec->pix_fmt, frame->width, frame->height, 1);
    return packed;
  }
  bool UnpackFrame(const QByteArray& packed) {
    if (packed.size() != av_image_get_buffer_size(codec->pix_fmt, frame->width, frame->height, 1)) return false;
    const uint8_t* planes[4] = {};
    int strides[4] = {};
    av_image_fill_arrays(const_cast<uint8_t**>(planes), strides, reinterpret_cast<const uint8_t*>(packed.constData()),
                         codec->pix_fmt, frame->width, frame->height, 1);
    av_image_copy(frame->data, frame->linesize, planes, strides, codec->pix_fmt, frame->width, frame->height);
    return true;
  }

  // Encodes the stashed frames into the file, in order, telling the progress after each.
  void EncodeStashed() {
    std::string why;
    if (!stash->Rewind(why)) {
      Stop(why, why);
      return;
    }
    const int total = stash->Count();
    QByteArray packed;
    for (int k = 0; k < total; ++k) {
      if (!stash->Take(packed, why)) {
        Stop(why, why);
        return;
      }
      const int status = av_frame_make_writable(frame);
      if (status < 0 || !UnpackFrame(packed)) {
        Stop(status < 0 ? Reason(status) : "a stashed frame has the wrong size", why);
        return;
      }
      frame->pts = k;
      if (!Send(frame, why)) return;
      if (progress) progress(k + 1, total);
    }
  }

  void PadEdges() {
    // The 4:2:0 codecs take even sizes only; the extra luma column or row is black.
    uint8_t* luma = frame->data[0];
    if (width < frame->width) {
      for (int y = 0; y < frame->height; ++y) luma[static_cast<ptrdiff_t>(y) * frame->linesize[0] + width] = 16;
    }
    if (height < frame->height) std::memset(luma + static_cast<ptrdiff_t>(height) * frame->linesize[0], 16, frame->width);
  }
};

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
  std::string ignored;
  if (state_ && !state_->finished) Finish(ignored);
}

int VideoEncoder::FramesWritten() const { return state_ ? state_->frames : 0; }

bool VideoEncoder::Open(const std::string& path, int width, int height, int rate, std::string& error,
                        VideoEncoding encoding, FinishingProgress progress) {
  // FFmpeg's own log would add lines of its own to every run; failures are told by the caller.
  av_log_set_level(AV_LOG_QUIET);
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.width = width;
  s.height = height;
  const std::optional<VideoFormat> format = VideoFormatOf(path);
  if (!format) {
    error = UnknownVideoSuffixReason;
    state_.reset();
    return false;
  }
  s.format = *format;
  const Settings settings = SettingsOf(s.format);
  const AVCodec* encoder = avcodec_find_encoder_by_name(settings.encoder);
  if (encoder == nullptr) {
    error = std::string("this FFmpeg has no ") + settings.encoder + " encoder";
    state_.reset();
    return false;
  }
  const bool fourTwoZero = settings.pixels == AV_PIX_FMT_YUV420P;
  int status = avformat_alloc_output_context2(&s.container, nullptr, settings.muxer, path.c_str());
  if (status >= 0) {
    s.stream = avformat_new_stream(s.container, nullptr);
    s.codec = avcodec_alloc_context3(encoder);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
  }
  if (status < 0 || !s.stream || !s.codec || !s.frame || !s.packet) {
    error = Reason(status < 0 ? status : AVERROR(ENOMEM));
    state_.reset();
    return false;
  }
  s.codec->width = fourTwoZero ? (width + 1) & ~1 : width;
  s.codec->height = fourTwoZero ? (height + 1) & ~1 : height;
  s.codec->pix_fmt = settings.pixels;
  s.codec->time_base = AVRational{1, rate};
  s.codec->framerate = AVRational{rate, 1};
  s.codec->gop_size = rate;  // a key frame each second, where a player can start
  if (s.container->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  TuneCodec(s.format, s.codec);
  status = avcodec_open2(s.codec, encoder, nullptr);
  if (status >= 0) status = avcodec_parameters_from_context(s.stream->codecpar, s.codec);
  s.stream->time_base = s.codec->time_base;
  s.stream->avg_frame_rate = s.codec->framerate;
  s.frame->format = s.codec->pix_fmt;
  s.frame->width = s.codec->width;
  s.frame->height = s.codec->height;
  if (status >= 0) status = av_frame_get_buffer(s.frame, 0);
  if (status < 0) {
    error = Reason(status);
    state_.reset();
    return false;
  }
  if (fourTwoZero) {
    s.convert = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
  }
  if (encoding == VideoEncoding::AfterRecording) {
    const size_t slash = path.find_last_of('/');
    s.stash = std::make_unique<FrameStash>();
    s.progress = std::move(progress);
    if (!s.stash->Open(slash == std::string::npos ? "." : path.substr(0, slash + 1), error)) {
      state_.reset();
      return false;
    }
  }
  status = avio_open(&s.container->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (status < 0) {
    error = Reason(status);
    state_.reset();
    return false;
  }
  AVDictionary* options = nullptr;
  // A fragment for every frame keeps all that was written playable, up to the frame before, when
  // the disk fills or the process dies: a plain MP4 holds its index only at the end. It costs
  // about a hundred bytes a frame.
  if (s.format == VideoFormat::Mp4) {
    av_dict_set(&options, "movflags", "frag_every_frame+empty_moov+default_base_moof", 0);
  }
  status = avformat_write_header(s.container, &options);
  av_dict_free(&options);
  if (status < 0) {
    error = Reason(status);
    state_.reset();
    std::remove(path.c_str());
    return false;
  }
  return true;
}

bool VideoEncoder::AddFrame(const QImage& picture, std::string& error) {
  State& s = *state_;
  if (!s.failure.empty() || s.finished) return s.Fail("the recording has ended", error);
  QImage rgb = picture.size() == QSize(s.width, s.height)
                   ? picture
                   : picture.scaled(s.width, s.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (rgb.format() != QImage::Format_RGB32 && rgb.format() != QImage::Format_ARGB32) {
    rgb = rgb.convertToFormat(QImage::Format_RGB32);
  }
  const int status = av_frame_make_writable(s.frame);
  if (status < 0) return s.Stop(Reason(status), error);
  if (s.convert != nullptr) {
    const uint8_t* planes[1] = {rgb.constBits()};
    const int strides[1] = {static_cast<int>(rgb.bytesPerLine())};
    sws_scale(s.convert, planes, strides, 0, s.height, s.frame->data, s.frame->linesize);
    s.PadEdges();
  } else {
    if (!s.palette) s.palette = std::make_unique<GifPalette>(rgb);
    s.palette->Map(rgb, s.frame->data[0], s.frame->linesize[0]);
    std::memcpy(s.frame->data[1], s.palette->Colours().data(), AVPALETTE_SIZE);
  }
  if (s.stash) {
    if (!s.stash->Put(s.PackedFrame(), error)) return s.Fail(error, error);
  } else {
    s.frame->pts = s.frames;
    if (!s.Send(s.frame, error)) return false;
  }
  ++s.frames;
  return true;
}

bool VideoEncoder::Finish(std::string& error) {
  State& s = *state_;
  if (s.finished) return s.failure.empty();
  s.finished = true;
  // Stashed frames are encoded even after the stash's own failure (a full disk): those it holds.
  if (s.stash) s.EncodeStashed();
  std::string ignored;
  if (!s.stopped) s.Send(nullptr, ignored);
  // The end is written even after a failure: a file cut short by a full disk then still has as
  // much of its end as fits.
  int status = av_write_trailer(s.container);
  if (status < 0) s.Fail(Reason(status), ignored);
  status = avio_closep(&s.container->pb);
  if (status < 0) s.Fail(Reason(status), ignored);
  if (s.failure.empty()) return true;
  error = s.failure;
  return false;
}

}  // namespace protarion
