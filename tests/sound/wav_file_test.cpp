#include "wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace protarion {
namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Chunk(const std::string& id, const Bytes& body, uint32_t declaredSize) {
  Bytes out(id.begin(), id.end());
  Put(out, declaredSize, 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
Bytes Chunk(const std::string& id, const Bytes& body) {
  return Chunk(id, body, static_cast<uint32_t>(body.size()));
}

struct Fmt {
  uint32_t tag = 1, channels = 1, rate = 22050, blockAlign = 2, bits = 16;
};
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
Bytes Samples(const std::vector<int16_t>& samples) {
  Bytes out;
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  return out;
}
Bytes Riff(const std::vector<Bytes>& chunks, const std::string& form = "WAVE") {
  Bytes body(form.begin(), form.end());
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}

const std::vector<int16_t> Some = {0, 1, -1, 32767, -32768, 1234, -4321, 7};

TEST(DecodeWav, ReadsSixteenBitPcmSampleForSample) {
  struct Case {
    const char* what;
    Bytes file;
    int32_t rate, channels;
    std::vector<int16_t> samples;
  };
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
      {"a wrong RIFF size",
       [] {
         Bytes b = Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Samples(Some))});
         b[4] = 0xff;
         return b;
       }(),
       22050, 1, Some},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<PcmSound> sound = DecodeWav(c.file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->sampleRate, c.rate);
    EXPECT_EQ(sound->channels, c.channels);
    EXPECT_EQ(sound->samples, c.samples);
  }
}

TEST(DecodeWav, RefusesWhatIsNotSixteenBitPcmOrIsBroken) {
  const Bytes data = Chunk("data", Samples(Some));
  const Bytes fmt = Chunk("fmt ", FmtBody({}));
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"not RIFF",
       [&] {
         Bytes b = Riff({fmt, data});
         b[0] = 'X';
         return b;
       }()},
      {"not WAVE", Riff({fmt, data}, "AVI ")},
      {"no format chunk", Riff({data})},
      {"data before the format", Riff({data, fmt})},
      {"no data chunk", Riff({fmt})},
      {"format chunk too short", Riff({Chunk("fmt ", Bytes(14, 0)), data})},
      {"float samples", Riff({Chunk("fmt ", FmtBody({.tag = 3, .bits = 32})), data})},
      {"8-bit samples", Riff({Chunk("fmt ", FmtBody({.blockAlign = 1, .bits = 8})), data})},
      {"24-bit samples", Riff({Chunk("fmt ", FmtBody({.blockAlign = 3, .bits = 24})), data})},
      {"no channels", Riff({Chunk("fmt ", FmtBody({.channels = 0})), data})},
      {"frame size not the channels' samples", Riff({Chunk("fmt ", FmtBody({.channels = 2})), data})},
      {"rate 0", Riff({Chunk("fmt ", FmtBody({.rate = 0})), data})},
      {"data longer than the file", Riff({fmt, Chunk("data", Samples(Some), 1000)})},
      {"chunk size near 4 GiB", Riff({Chunk("JUNK", {}, 0xfffffff0u), fmt, data})},
      {"format chunk size beyond the end", Riff({Chunk("fmt ", FmtBody({}), 0xffffffffu)})},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(DecodeWav(bytes).has_value()) << what;
}

// A file cut anywhere before its last sample is refused, and nothing is read past its end (a
// copy exactly as long as the cut keeps a bounds checker able to see any over-read).
TEST(DecodeWav, RefusesEveryTruncationOfAGoodFile) {
  const Bytes file = Riff({Chunk("fmt ", FmtBody({})), Chunk("data", Samples(Some))});
  for (size_t length = 0; length < file.size(); ++length) {
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(DecodeWav(cut).has_value()) << length;
  }
}

TEST(MonoAtRate, MixesChannelsAndResamplesLinearly) {
  EXPECT_EQ(MonoAtRate({22050, 1, Some}, 22050), Some);
  EXPECT_EQ(MonoAtRate({22050, 2, {100, 300, -5, -6, 32767, 32767, -32768, -32768}}, 22050),
            (std::vector<int16_t>{200, -6, 32767, -32768}));
  EXPECT_EQ(MonoAtRate({11025, 1, {0, 100, -100}}, 22050), (std::vector<int16_t>{0, 50, 100, 0, -100}));
  EXPECT_EQ(MonoAtRate({44100, 1, {0, 10, 20, 30, 40}}, 22050), (std::vector<int16_t>{0, 20, 40}));
  EXPECT_EQ(MonoAtRate({44100, 1, {}}, 22050), std::vector<int16_t>{});
}

}  // namespace
}  // namespace protarion
