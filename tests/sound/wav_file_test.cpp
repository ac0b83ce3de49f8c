// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace protarion {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, the order RIFF files use: 22050 (0x5622) in four bytes becomes 22 56 00 00.
// Bytes above the requested width are dropped, and a width over 4 would shift past the 32-bit
// value.
void Put(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The size field holds declaredSize whatever the body's length, so a test can make a chunk lie
// about itself. The id must be four characters. No pad byte follows an odd body; the caller
// appends it.
Bytes Chunk(const std::string& id, const Bytes& body, uint32_t declaredSize) {
  Bytes out(id.begin(), id.end());
  Put(out, declaredSize, 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
// The honest form, with the size field matching the body.
Bytes Chunk(const std::string& id, const Bytes& body) {
  return Chunk(id, body, static_cast<uint32_t>(body.size()));
}

// The defaults describe mono 16-bit PCM. blockAlign is not worked out from channels and bits, so a
// valid stereo format must also set it to 4; leaving it at 2 is itself one of the refused cases.
struct Fmt {
  uint32_t tag = 1, channels = 1, rate = 22050, blockAlign = 2, bits = 16;
};
// The order and widths are the file layout, 16 bytes in all. The byte rate is a uint32_t product
// that wraps for the extreme rates, e.g. 0x80000000 * 2 gives 0.
Bytes FmtBody(const Fmt& f) {
  Bytes out;
  Put(out, f.tag, 2);
  Put(out, f.channels, 2);
  Put(out, f.rate, 4);
  Put(out, f.rate * f.blockAlign, 4);
  Put(out, f.blockAlign, 2);
  Put(out, f.bits, 2);
  return out;
}
// Keeps the two's complement bits: -32768 is written as 00 80.
Bytes Samples(const std::vector<int16_t>& samples) {
  Bytes out;
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  return out;
}
// The RIFF size counts the form and all chunks but not its own 8-byte header. A default format
// chunk and eight samples give 4 + 24 + 24 = 52, in a file of 60 bytes.
Bytes Riff(const std::vector<Bytes>& chunks, const std::string& form = "WAVE") {
  Bytes body(form.begin(), form.end());
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}

// Holds both 16-bit extremes and both signs, so a slip in sign or byte order shows. The even count
// also makes four whole stereo frames.
const std::vector<int16_t> Some = {0, 1, -1, 32767, -32768, 1234, -4321, 7};

TEST(DecodeWav, ReadsSixteenBitPcmSampleForSample) {
  struct Case {
    const char* what;
    Bytes file;
    int32_t rate, channels;
    std::vector<int16_t> samples;
  };
  // Exactly at the length limit; the refusal test goes one frame beyond it.
  const std::vector<int16_t> longest(8000 * MaxWavSeconds, 5);
  // The size field says 3, and the pad byte added below is not counted in it. A reader that
  // ignored the padding would look for the next chunk one byte early.
  const Bytes oddChunk = Chunk("LIST", {'a', 'b', 'c'});
  Bytes padded = oddChunk;
  padded.push_back(0);
  const std::vector<Case> cases = {
      {"mono", Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Samples(Some))}), 22050, 1, Some},
      {"stereo at another rate",
       Riff({Chunk("fmt ", FmtBody({.channels = 2, .rate = 44100, .blockAlign = 4})),
             Chunk("data", Samples(Some))}),
       44100, 2, Some},
      {"other chunks skipped, odd ones with their pad byte",
       Riff({padded, Chunk("fmt ", FmtBody({})), Chunk("fact", Bytes(4, 9)), Chunk("data", Samples(Some))}),
       22050, 1, Some},
      {"a longer format chunk",
       Riff({Chunk("fmt ",
                   [] {
                     Bytes b = FmtBody({});
                     // The chunk now declares 18 bytes, so the data chunk is found only by
                     // following the declared size, not by assuming 16.
                     b.insert(b.end(), {0, 0});
                     return b;
                   }()),
             Chunk("data", Samples(Some))}),
       22050, 1, Some},
      {"a last frame cut short is dropped",
       Riff({Chunk("fmt ", FmtBody({.channels = 2, .blockAlign = 4})),
             Chunk("data", Samples({1, 2, 3, 4, 5}))}),
       22050,
       2,
       {1, 2, 3, 4}},
      {"no samples", Riff({Chunk("fmt ", FmtBody({})), Chunk("data", {})}), 22050, 1, {}},
      {"lowest rate", Riff({Chunk("fmt ", FmtBody({.rate = 8000})), Chunk("data", Samples(Some))}), 8000, 1,
       Some},
      {"highest rate", Riff({Chunk("fmt ", FmtBody({.rate = 192000})), Chunk("data", Samples(Some))}), 192000,
       1, Some},
      {"longest sound", Riff({Chunk("fmt ", FmtBody({.rate = 8000})), Chunk("data", Samples(longest))}), 8000,
       1, longest},
      {"a wrong RIFF size",
       [] {
         Bytes b = Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Samples(Some))});
         // Changes the size's low byte from 52 to 255, more than the 60-byte file holds; the
         // decoder must still accept it.
         b[4] = 0xff;
         return b;
       }(),
       22050, 1, Some},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WavDecoding decoding = DecodeWav(c.file);
    const std::optional<PcmSound>& sound = decoding.sound;
    // Stops the whole test at the first refused case, since the lines below dereference the sound.
    ASSERT_TRUE(sound.has_value()) << decoding.refusal;
    EXPECT_EQ(sound->sampleRate, c.rate);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->samples, c.samples);
  }
}

// Each refusal says why: the reason is what the program tells about a refused file.
TEST(DecodeWav, RefusesWhatIsNoReactionSoundOrIsBrokenAndSaysWhy) {
  const Bytes data = Chunk("data", Samples(Some));
  const Bytes fmt = Chunk("fmt ", FmtBody({}));
  // Only the rate varies, so nothing else in the format can cause the refusal.
  const auto withRate = [&](uint32_t rate) { return Riff({Chunk("fmt ", FmtBody({.rate = rate})), data}); };
  struct Case {
    const char* what;
    Bytes file;
    // A part of the refusal text, not necessarily all of it.
    std::string reason;
  };
  // Some cases also fix which check speaks first. The oversized data chunk declares 4194305 bytes
  // but carries 16, and must be refused for its size, not for ending early. A size of 0xfffffff0
  // added to a 32-bit offset of 20 would wrap to 4, back inside the file.
  const std::vector<Case> cases = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"not RIFF",
       [&] {
         Bytes b = Riff({fmt, data});
         b[0] = 'X';
         return b;
       }(),
       "not a RIFF WAVE file"},
      {"not WAVE", Riff({fmt, data}, "AVI "), "not a RIFF WAVE file"},
      {"no format chunk", Riff({data}), "the samples come before their format"},
      {"data before the format", Riff({data, fmt}), "the samples come before their format"},
      {"no data chunk", Riff({fmt}), "no data chunk"},
      {"neither chunk", Riff({}), "no format chunk"},
      {"format chunk too short", Riff({Chunk("fmt ", Bytes(14, 0)), data}), "the format chunk is too short"},
      {"float samples", Riff({Chunk("fmt ", FmtBody({.tag = 3, .bits = 32})), data}), "not PCM (format 3)"},
      {"8-bit samples", Riff({Chunk("fmt ", FmtBody({.blockAlign = 1, .bits = 8})), data}), "8-bit samples"},
      {"24-bit samples", Riff({Chunk("fmt ", FmtBody({.blockAlign = 3, .bits = 24})), data}),
       "24-bit samples"},
      {"no channels", Riff({Chunk("fmt ", FmtBody({.channels = 0})), data}), "0 channels"},
      {"three channels", Riff({Chunk("fmt ", FmtBody({.channels = 3, .blockAlign = 6})), data}),
       "3 channels"},
      {"frame size not the channels' samples", Riff({Chunk("fmt ", FmtBody({.channels = 2})), data}),
       "frames of 2 bytes for 2 channels"},
      {"rate 0", withRate(0), "sample rate 0 Hz"},
      {"rate 1 Hz", withRate(1), "sample rate 1 Hz, outside 8000 to 192000 Hz"},
      {"rate just below the lowest", withRate(7999), "sample rate 7999 Hz"},
      {"rate just above the highest", withRate(192001), "sample rate 192001 Hz"},
      {"rate 2^31, negative as a signed number", withRate(0x80000000u), "sample rate 2147483648 Hz"},
      {"largest rate", withRate(0xffffffffu), "sample rate 4294967295 Hz"},
      {"data chunk larger than a sound file's",
       Riff({fmt, Chunk("data", Samples(Some), MaxWavDataBytes + 1)}), "a data chunk of 4194305 bytes"},
      {"longer than a reaction sound",
       Riff(
           {Chunk("fmt ", FmtBody({.rate = 8000})), Chunk("data", Bytes(2 * (8000 * MaxWavSeconds + 1), 0))}),
       "40001 frames at 8000 Hz, longer than 5 seconds"},
      {"file larger than a sound file", Riff({fmt, Chunk("JUNK", Bytes(MaxWavFileBytes, 0)), data}),
       "a file of more than 8388608 bytes"},
      {"data longer than the file", Riff({fmt, Chunk("data", Samples(Some), 1000)}),
       "the file ends inside a chunk"},
      {"chunk size near 4 GiB", Riff({Chunk("JUNK", {}, 0xfffffff0u), fmt, data}),
       "the file ends inside a chunk"},
      {"format chunk size beyond the end", Riff({Chunk("fmt ", FmtBody({}), 0xffffffffu)}),
       "the file ends inside a chunk"},
  };
  for (const Case& c : cases) {
    const WavDecoding decoding = DecodeWav(c.file);
    EXPECT_FALSE(decoding.sound.has_value()) << c.what;
    EXPECT_NE(decoding.refusal.find(c.reason), std::string::npos) << c.what << ": " << decoding.refusal;
  }
}

// A file cut anywhere before its last sample is refused, and nothing is read past its end (a
// copy exactly as long as the cut keeps a bounds checker able to see any over-read).
TEST(DecodeWav, RefusesEveryTruncationOfAGoodFile) {
  // Cuts run from 0 to 59 bytes. At 36 the format chunk is whole and the data chunk absent; at 59
  // the last sample is halved while the size still declares 16 bytes, unlike the accepted short
  // frame above, whose size is true.
  const Bytes file = Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Samples(Some))});
  for (size_t length = 0; length < file.size(); ++length) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(DecodeWav(cut).sound.has_value()) << length;
  }
}

TEST(MonoAtRate, MixesChannelsAndResamplesLinearly) {
  EXPECT_EQ(MonoAtRate({22050, 1, Some}, 22050), Some);
  // Each pair is averaged: (100 + 300) / 2 = 200, and -5.5 becomes -6, where integer division
  // would give -5. The extreme pairs overflow if summed in 16 bits.
  EXPECT_EQ(MonoAtRate({22050, 2, {100, 300, -5, -6, 32767, 32767, -32768, -32768}}, 22050),
            (std::vector<int16_t>{200, -6, 32767, -32768}));
  // Output falls at source positions 0, 0.5, 1, 1.5 and 2, ending on the last sample: five
  // samples, not six.
  EXPECT_EQ(MonoAtRate({11025, 1, {0, 100, -100}}, 22050), (std::vector<int16_t>{0, 50, 100, 0, -100}));
  // Halving the rate steps two source samples at a time, to positions 0, 2 and 4.
  EXPECT_EQ(MonoAtRate({44100, 1, {0, 10, 20, 30, 40}}, 22050), (std::vector<int16_t>{0, 20, 40}));
  EXPECT_EQ(MonoAtRate({44100, 1, {}}, 22050), std::vector<int16_t>{});
}

TEST(LoadWav, DecodesThenResamplesOrPassesTheRefusalOn) {
  // Both channels are equal, so mixing gives 0, 100, -100, the input of the doubling case above.
  const Bytes stereo = Riff({Chunk("fmt ", FmtBody({.channels = 2, .rate = 11025, .blockAlign = 4})),
                             Chunk("data", Samples({0, 0, 100, 100, -100, -100}))});
  const LoadedWav loaded = LoadWav(stereo, 22050);
  EXPECT_EQ(loaded.samples, (std::vector<int16_t>{0, 50, 100, 0, -100}));
  EXPECT_EQ(loaded.refusal, "");
  const LoadedWav refused =
      LoadWav(Riff({Chunk("fmt ", FmtBody({.rate = 1})), Chunk("data", Samples(Some))}), 22050);
  EXPECT_FALSE(refused.samples.has_value());
  EXPECT_NE(refused.refusal.find("sample rate 1 Hz"), std::string::npos) << refused.refusal;
}

}  // namespace
}  // namespace protarion
