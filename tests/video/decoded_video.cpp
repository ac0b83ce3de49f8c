// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoded_video.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace protarion::testing {

namespace {

// Guards `heard`, which is shared by whoever sets or clears it and by any thread FFmpeg logs from.
// There is one pointer for the whole process, so only one ErrorsHeard can collect at a time.
std::mutex heardLock;
std::vector<std::string>* heard = nullptr;  // where FFmpeg's errors go while a file is read

void HearErrors(void* context, int level, const char* format, va_list arguments) {
  // FFmpeg's levels grow as they get less serious, so this keeps errors and the graver levels
  // below them and drops warnings and chatter.
  if (level > AV_LOG_ERROR) return;
  char line[1024];
  int prefix = 1;
  av_log_format_line(context, level, format, arguments, line, sizeof line, &prefix);
  std::lock_guard<std::mutex> hold(heardLock);
  if (heard != nullptr) heard->push_back(line);
}

// Collects FFmpeg's errors into `errors` while it lives.
class ErrorsHeard {
 public:
  explicit ErrorsHeard(std::vector<std::string>& errors) {
    std::lock_guard<std::mutex> hold(heardLock);
    heard = &errors;
    av_log_set_callback(HearErrors);
  }
  ~ErrorsHeard() {
    std::lock_guard<std::mutex> hold(heardLock);
    // The callback stays installed in FFmpeg. Clearing the pointer under the lock makes later
    // messages fall away instead of reaching a vector that may be gone.
    heard = nullptr;
  }
};

// The first channel of every frame of the file's audio stream, as floats.
void DecodeSound(const std::string& path, DecodedVideo& video) {
  AVFormatContext* container = nullptr;
  if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0) return;
  const AVCodec* decoder = nullptr;
  // Unreadable stream information and a file without a decodable audio stream both end as a
  // negative index. A silent video is no failure here: the sound fields just keep their defaults.
  const int index = avformat_find_stream_info(container, nullptr) >= 0
                        ? av_find_best_stream(container, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0)
                        : -1;
  if (index < 0) {
    avformat_close_input(&container);
    return;
  }
  AVCodecContext* codec = avcodec_alloc_context3(decoder);
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  if (codec != nullptr && avcodec_parameters_to_context(codec, container->streams[index]->codecpar) >= 0) {
    // So that the decoder moves the frames' times past the samples it skips (a codec's delay).
    codec->pkt_timebase = container->streams[index]->time_base;
  }
  if (codec != nullptr && avcodec_open2(codec, decoder, nullptr) >= 0) {
    video.soundCodec = decoder->name;
    video.soundRate = codec->sample_rate;
    const AVRational base = container->streams[index]->time_base;
    bool first = true;
    // Empties the decoder: one packet may yield no frame or several, and the loop ends when the
    // decoder wants more input or has reached its end.
    const auto take = [&] {
      while (avcodec_receive_frame(codec, frame) >= 0) {
        if (first) video.soundStart = frame->best_effort_timestamp * av_q2d(base);
        first = false;
        for (int i = 0; i < frame->nb_samples; ++i) {
          const auto format = AVSampleFormat(frame->format);
          // A planar format keeps the first channel alone in data[0], so samples are adjacent. An
          // interleaved one mixes the channels there: with stereo the step is 2, and samples 0, 2,
          // 4 are the first channel's.
          const int step = av_sample_fmt_is_planar(format) ? 1 : frame->ch_layout.nb_channels;
          if (format == AV_SAMPLE_FMT_FLT || format == AV_SAMPLE_FMT_FLTP) {
            video.sound.push_back(reinterpret_cast<const float*>(frame->data[0])[i * step]);
          } else if (format == AV_SAMPLE_FMT_S16 || format == AV_SAMPLE_FMT_S16P) {
            video.sound.push_back(reinterpret_cast<const int16_t*>(frame->data[0])[i * step] / 32768.0f);
          }
        }
      }
    };
    while (av_read_frame(container, packet) >= 0) {
      if (packet->stream_index == index) {
        // Taken from the packets, not from the decoded samples, so it shows what the container
        // claims. With a time base of 1/48000, a packet at 47104 lasting 1024 ends at 48128, about
        // 1.003 s.
        video.soundEnd = std::max(video.soundEnd, (packet->pts + packet->duration) * av_q2d(base));
        avcodec_send_packet(codec, packet);
      }
      av_packet_unref(packet);
      take();
    }
    // A null packet tells the decoder that the input is over, so the last take() gets the frames
    // it still held back.
    avcodec_send_packet(codec, nullptr);
    take();
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avformat_close_input(&container);
}

}  // namespace

DecodedVideo DecodeVideo(const std::string& path) {
  DecodedVideo video;
  // Lives until the function returns, so errors from the sound pass below are collected too.
  const ErrorsHeard listening(video.errors);
  AVFormatContext* container = nullptr;
  if (avformat_open_input(&container, path.c_str(), nullptr, nullptr) < 0) return video;
  const AVCodec* decoder = nullptr;
  const int index = avformat_find_stream_info(container, nullptr) >= 0
                        ? av_find_best_stream(container, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0)
                        : -1;
  // Stays null without a usable video stream, and the null check below then keeps streams[index]
  // from being reached with a negative index.
  AVCodecContext* codec = index >= 0 ? avcodec_alloc_context3(decoder) : nullptr;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  SwsContext* convert = nullptr;
  if (codec != nullptr && avcodec_parameters_to_context(codec, container->streams[index]->codecpar) >= 0 &&
      avcodec_open2(codec, decoder, nullptr) >= 0) {
    video.opened = true;
    video.codec = decoder->name;
    const AVRational base = container->streams[index]->time_base;
    // Start values that any real timestamp replaces; they are used only once a frame has been
    // decoded.
    int64_t first = INT64_MAX, last = INT64_MIN;
    const auto take = [&] {
      while (avcodec_receive_frame(codec, frame) >= 0) {
        // swscale may write a few pixels past a row's end: the picture gets room to spare.
        QImage picture((frame->width + 63) & ~63, frame->height + 1, QImage::Format_RGB32);
        // Reuses the converter while size and pixel format stay the same and replaces it when they
        // change, so one release at the end is enough.
        convert = sws_getCachedContext(convert, frame->width, frame->height, AVPixelFormat(frame->format),
                                       frame->width, frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr);
        uint8_t* planes[4] = {picture.bits()};
        const int strides[4] = {static_cast<int>(picture.bytesPerLine())};
        sws_scale(convert, frame->data, frame->linesize, 0, frame->height, planes, strides);
        // Cuts the spare room off again: a frame 1198 wide was converted in a picture 1216 wide.
        video.frames.push_back(picture.copy(0, 0, frame->width, frame->height));
        if (frame->format == AV_PIX_FMT_YUV420P) {
          QImage luma(frame->width, frame->height, QImage::Format_Grayscale8);
          for (int y = 0; y < frame->height; ++y) {
            // Copied row by row because the decoder's rows and QImage's rows may be padded to
            // different lengths.
            std::memcpy(luma.scanLine(y), frame->data[0] + ptrdiff_t(y) * frame->linesize[0], size_t(frame->width));
          }
          video.lumas.push_back(luma);
        }
        first = std::min(first, frame->best_effort_timestamp);
        // Adding the duration counts the last frame's showing time: 30 frames of 1/30 s give 1 s,
        // not 29/30.
        last = std::max(last, frame->best_effort_timestamp + frame->pkt_duration);
      }
    };
    while (av_read_frame(container, packet) >= 0) {
      if (packet->stream_index == index) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      take();
    }
    avcodec_send_packet(codec, nullptr);
    take();
    if (!video.frames.empty()) video.seconds = (last - first) * av_q2d(base);
    if (!video.frames.empty()) video.start = first * av_q2d(base);
  }
  sws_freeContext(convert);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  avformat_close_input(&container);
  // The first pass has read its container to the end, so the sound is decoded from the file opened
  // anew.
  if (video.opened) DecodeSound(path, video);
  return video;
}

double LumaPlanePsnr(const QImage& source, const QImage& decodedLuma) {
  const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
  const int width = rgb.width(), height = rgb.height();
  SwsContext* convert = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, AV_PIX_FMT_YUV420P,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
  uint8_t* planes[4] = {};
  int strides[4] = {};
  // On failure the result is 0 dB, which reads as a very poor match rather than a perfect one.
  if (convert == nullptr || av_image_alloc(planes, strides, width, height, AV_PIX_FMT_YUV420P, 64) < 0) {
    sws_freeContext(convert);
    return 0;
  }
  const uint8_t* in[4] = {rgb.constBits()};
  const int inStrides[4] = {int(rgb.bytesPerLine())};
  sws_scale(convert, in, inStrides, 0, height, planes, strides);
  double squares = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // `decodedLuma` must hold one byte per pixel and be at least as large as the source, since
      // the source's size drives the loops.
      const double d = double(planes[0][ptrdiff_t(y) * strides[0] + x]) - decodedLuma.constScanLine(y)[x];
      squares += d * d;
    }
  }
  // av_image_alloc puts all planes in one block, so freeing the first frees them all.
  av_freep(&planes[0]);
  sws_freeContext(convert);
  const double mean = squares / (double(width) * height);
  // Equal planes would divide by zero, hence infinity. A mean squared error of 65.025 gives 10 *
  // log10(1000) = 30 dB.
  return mean == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mean);
}

double LumaPsnr(const QImage& source, const QImage& decoded) {
  // The weights add up to 1, so brightness runs from 0 to 255 and 255 is the peak in the ratio
  // below.
  const auto luma = [](QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); };
  double squares = 0;
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      const double d = luma(source.pixel(x, y)) - luma(decoded.pixel(x, y));
      squares += d * d;
    }
  }
  const double mean = squares / (double(source.width()) * source.height());
  return mean == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace protarion::testing
