// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_track.h"

#include <vector>

#include "ffmpeg_reason.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace protarion {

struct AudioTrack::State {
  explicit State(int frameRate) : sound(SampleRate, frameRate) {}
  ~State() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
  }

  SoundTrack sound;
  std::vector<int16_t> pending;  // rendered, not yet encoded
  AVFormatContext* container = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int64_t encoded = 0;  // samples handed to the codec
  int64_t rendered = 0;  // samples of the track: as long as the frames so far
  bool started = false;  // a packet has gone into the file
  bool shiftByDelay = false;  // WebM

  // Hands `count` pending samples (none: the end) to the codec and writes what it gives back.
  bool Send(size_t count, std::string& error) {
    AVFrame* given = nullptr;
    if (count > 0) {
      frame->nb_samples = int(count);
      int status = av_frame_get_buffer(frame, 0);
      if (status >= 0) status = av_frame_make_writable(frame);
      if (status < 0) return Failed(status, error);
      // Both codecs take one channel of floats here (FLTP and FLT are the same for mono).
      auto* out = reinterpret_cast<float*>(frame->data[0]);
      for (size_t i = 0; i < count; ++i) out[i] = float(pending[i]) / 32768.0f;
      pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(count));
      frame->pts = encoded;
      encoded += int64_t(count);
      given = frame;
    }
    int status = avcodec_send_frame(codec, given);
    av_frame_unref(frame);
    if (status < 0) return Failed(status, error);
    while ((status = avcodec_receive_packet(codec, packet)) >= 0) {
      // The codec pads the end to whole codec frames: a packet of padding only is left out, and
      // the last one is said to end with the picture (a decoder still gives its whole frame).
      if (packet->pts >= rendered) {
        av_packet_unref(packet);
        continue;
      }
      packet->duration = std::min(packet->duration, rendered - packet->pts);
      // WebM stores the codec's start-up samples as a delay that players take off the timestamps
      // again; its muxer would otherwise move every stream, the picture too, past the negative
      // start. MP4 keeps them and skips them through its edit list.
      if (shiftByDelay) {
        packet->pts += codec->initial_padding;
        packet->dts += codec->initial_padding;
      }
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      status = av_interleaved_write_frame(container, packet);
      if (status < 0) return Failed(status, error);
      started = true;
    }
    if (status != AVERROR(EAGAIN) && status != AVERROR_EOF) return Failed(status, error);
    return true;
  }

  bool Failed(int status, std::string& error) {
    error = FfmpegReason(status);
    return false;
  }

  void PrepareFrame() {
    frame->format = codec->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
    frame->sample_rate = SampleRate;
  }
};

AudioTrack::AudioTrack() = default;
AudioTrack::~AudioTrack() = default;

bool AudioTrack::CarriedBy(VideoFormat format) { return format != VideoFormat::Gif; }

bool AudioTrack::Open(AVFormatContext* container, VideoFormat format, int frameRate, std::string& error) {
  const char* name = format == VideoFormat::Mp4 ? "aac" : "libopus";
  const AVCodec* encoder = avcodec_find_encoder_by_name(name);
  if (encoder == nullptr) {
    error = std::string("this FFmpeg has no ") + name + " encoder";
    return false;
  }
  state_ = std::make_unique<State>(frameRate);
  State& s = *state_;
  s.container = container;
  s.shiftByDelay = format == VideoFormat::WebM;
  s.stream = avformat_new_stream(container, nullptr);
  s.codec = avcodec_alloc_context3(encoder);
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.stream || !s.codec || !s.frame || !s.packet) return s.Failed(AVERROR(ENOMEM), error);
  // The float format each codec takes; for one channel, planar and packed are the same.
  s.codec->sample_fmt = format == VideoFormat::Mp4 ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT;
  s.codec->sample_rate = SampleRate;
  s.codec->ch_layout = AV_CHANNEL_LAYOUT_MONO;
  s.codec->time_base = AVRational{1, SampleRate};
  s.codec->bit_rate = 64000;  // two short synthetic sounds: far below what the picture takes
  if (container->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int status = avcodec_open2(s.codec, encoder, nullptr);
  if (status >= 0) status = avcodec_parameters_from_context(s.stream->codecpar, s.codec);
  if (status < 0) return s.Failed(status, error);
  s.stream->time_base = s.codec->time_base;
  s.PrepareFrame();
  return true;
}

bool AudioTrack::AddFrame(const FrameSounds& cues, std::string& error) {
  State& s = *state_;
  const size_t before = s.pending.size();
  s.sound.AddFrame(cues, s.pending);
  s.rendered += int64_t(s.pending.size() - before);
  const size_t whole = s.codec->frame_size > 0 ? size_t(s.codec->frame_size) : 1024;
  while (s.pending.size() >= whole) {
    s.PrepareFrame();
    if (!s.Send(whole, error)) return false;
  }
  return true;
}

bool AudioTrack::Started() const { return state_->started; }

bool AudioTrack::Finish(std::string& error) {
  State& s = *state_;
  if (!s.pending.empty()) {
    s.PrepareFrame();
    if (!s.Send(s.pending.size(), error)) return false;
  }
  return s.Send(0, error);
}

}  // namespace protarion
