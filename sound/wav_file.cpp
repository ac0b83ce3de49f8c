// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace protarion {
namespace {

// Little-endian reads that fail, rather than run past the end, when too few bytes are left.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Every advance of at_ is checked against this first, so at_ cannot pass the end and the
  // subtraction cannot wrap.
  size_t Left() const { return bytes_.size() - at_; }
  bool Tag(std::string_view& tag) {
    if (Left() < 4) return false;
    // A view into the bytes, not a copy, so it must not outlive them.
    tag = std::string_view(reinterpret_cast<const char*>(bytes_.data() + at_), 4);
    at_ += 4;
    return true;
  }
  bool U16(uint16_t& value) {
    if (Left() < 2) return false;
    // The low byte comes first: 0x22 then 0x56 gives 0x5622, which is 22050.
    value = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return true;
  }
  bool U32(uint32_t& value) {
    uint16_t low = 0, high = 0;
    // With two or three bytes left, the low half is consumed before the read fails, so a caller
    // should give up after a failure.
    if (!U16(low) || !U16(high)) return false;
    value = low | static_cast<uint32_t>(high) << 16;
    return true;
  }
  bool Skip(size_t count) {
    if (Left() < count) return false;
    at_ += count;
    return true;
  }
  // The next count bytes as a reader of their own.
  std::optional<ByteReader> Take(size_t count) {
    if (Left() < count) return std::nullopt;
    ByteReader part(bytes_.subspan(at_, count));
    at_ += count;
    return part;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

struct Format {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
};

std::string Number(uint64_t value) { return std::to_string(value); }

// The format, or why the sound is refused (in refusal).
std::optional<Format> ReadFormat(ByteReader chunk, std::string& refusal) {
  // The chunk is the caller's reader by value, so reading here does not move the caller's. Sixteen
  // bytes are read and any beyond them ignored; byteRate is read only to reach the fields after
  // it.
  uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0, byteRate = 0;
  if (!chunk.U16(tag) || !chunk.U16(channels) || !chunk.U32(rate) || !chunk.U32(byteRate) ||
      !chunk.U16(blockAlign) || !chunk.U16(bits))
    refusal = "the format chunk is too short";
  else if (constexpr uint16_t Pcm = 1; tag != Pcm)
    refusal = "samples not PCM (format " + Number(tag) + ")";
  else if (bits != 16)
    refusal = Number(bits) + "-bit samples, not 16-bit";
  else if (channels < 1 || channels > MaxWavChannels)
    refusal = Number(channels) + " channels, not 1 or 2";
  else if (blockAlign != channels * 2)
    refusal = "frames of " + Number(blockAlign) + " bytes for " + Number(channels) + " channels of 16 bits";
  else if (rate < MinWavRate || rate > MaxWavRate)
    refusal = "sample rate " + Number(rate) + " Hz, outside " + Number(MinWavRate) + " to " +
              Number(MaxWavRate) + " Hz";
  else
    return Format{channels, rate};
  // Each refusing branch above ends here with its reason set.
  return std::nullopt;
}

WavDecoding Refused(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

WavDecoding DecodeWav(std::span<const uint8_t> bytes) {
  if (bytes.size() > MaxWavFileBytes)
    return Refused("a file of more than " + Number(MaxWavFileBytes) + " bytes");
  ByteReader file(bytes);
  std::string_view riff, wave;
  uint32_t riffSize = 0;
  // The RIFF size is often wrong in the wild; the chunks are walked to the end of the bytes.
  if (!file.Tag(riff) || !file.U32(riffSize) || !file.Tag(wave) || riff != "RIFF" || wave != "WAVE")
    return Refused("not a RIFF WAVE file");
  std::optional<Format> format;
  // A chunk header takes 8 bytes, so the two reads below cannot fail, and a shorter tail is
  // ignored.
  while (file.Left() >= 8) {
    std::string_view id;
    uint32_t size = 0;
    file.Tag(id);
    file.U32(size);
    // Checked before Take, so an oversized chunk is refused for its size even when the file ends
    // before it does.
    if (id == "data" && size > MaxWavDataBytes)
      return Refused("a data chunk of " + Number(size) + " bytes, more than " + Number(MaxWavDataBytes));
    std::optional<ByteReader> chunk = file.Take(size);
    if (!chunk) return Refused("the file ends inside a chunk");
    if (id == "fmt ") {
      std::string refusal;
      // A further format chunk ahead of the samples replaces the earlier one.
      format = ReadFormat(*chunk, refusal);
      if (!format) return Refused(std::move(refusal));
    } else if (id == "data") {
      if (!format) return Refused("the samples come before their format");
      // ReadFormat let through only 1 or 2 channels, so the divisor is not zero. Rounding down
      // drops a partial frame: 7 bytes of stereo give 7 / 4 = 1 frame.
      const size_t frames = size / (2u * format->channels);
      // The byte limit alone would let low rates run long: 4194304 bytes of mono at 8000 Hz last
      // about 262 seconds.
      if (frames > size_t{format->sampleRate} * MaxWavSeconds)
        return Refused(Number(frames) + " frames at " + Number(format->sampleRate) + " Hz, longer than " +
                       Number(MaxWavSeconds) + " seconds");
      PcmSound sound{static_cast<int32_t>(format->sampleRate), format->channels, {}};
      sound.samples.resize(frames * format->channels);
      for (int16_t& sample : sound.samples) {
        uint16_t raw = 0;
        // Cannot fail, as the samples were counted from this chunk's own size.
        chunk->U16(raw);
        sample = static_cast<int16_t>(raw);
      }
      // The first data chunk ends the walk; whatever follows it is not looked at.
      return {std::move(sound), {}};
    }
    if (size % 2 == 1) file.Skip(1);  // chunks are padded to even sizes; a missing pad at the end is fine
  }
  return Refused(format ? "no data chunk" : "no format chunk");
}

std::vector<int16_t> MonoAtRate(const PcmSound& sound, int32_t rate) {
  const size_t channels = static_cast<size_t>(sound.channels);
  // No channels counts as no frames, which avoids dividing by zero.
  const size_t frames = channels ? sound.samples.size() / channels : 0;
  std::vector<double> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (size_t c = 0; c < channels; ++c) sum += sound.samples[f * channels + c];
    mono[f] = sum / static_cast<double>(channels);
  }
  // An empty sound must leave here, because frames - 1 below would wrap around.
  if (sound.sampleRate == rate || frames == 0) {
    std::vector<int16_t> out(frames);
    for (size_t f = 0; f < frames; ++f) out[f] = static_cast<int16_t>(std::lround(mono[f]));
    return out;
  }
  const double step = static_cast<double>(sound.sampleRate) / rate;
  // The last output must not lie past the last input frame: 5 frames from 44100 to 22050 Hz have
  // step 2, so floor(4 / 2) + 1 = 3 samples, taken at 0, 2 and 4.
  const auto count = static_cast<size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto left = static_cast<size_t>(at);
    // At the last frame there is no right neighbour, so it stands in for its own.
    const size_t right = std::min(left + 1, frames - 1);
    const double weight = at - static_cast<double>(left);
    // A position of 2.5 lies halfway between frames 2 and 3, so values 100 and 200 give 150. The
    // result lies between its two neighbours and so fits 16 bits.
    out[i] = static_cast<int16_t>(std::lround(mono[left] + (mono[right] - mono[left]) * weight));
  }
  return out;
}

LoadedWav LoadWav(std::span<const uint8_t> bytes, int32_t rate) {
  WavDecoding decoding = DecodeWav(bytes);
  // A refusal is passed on as it is, so the caller sees the decoder's reason.
  if (!decoding.sound) return {std::nullopt, std::move(decoding.refusal)};
  return {MonoAtRate(*decoding.sound, rate), {}};
}

}  // namespace protarion
