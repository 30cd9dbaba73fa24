// WAV files: a written clip reads back the same; broken files give errors naming the file.
#include "platform/audio/wav.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kh {
namespace {

// Checks writing and reading WAV data, once through a real file and otherwise from bytes built in
// memory. The file goes to the system's temporary folder, with the process id in its name so that
// test runs side by side do not share it. For the in-memory cases Wav lays out the chunks and
// DecodeWav reads them: good input is compared sample by sample, broken input by its error text
// and by the clip staying as it was.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("keyhole_wav_" + std::to_string(::getpid()) + "_" + name);
}

// 2205 frames at 22050 Hz make 0.1 s. The left side climbs from -15000 to 13652 and the right
// falls from 0 to -15428, so both stay in range and swapped channels would show.
AudioClip Tone() {
  AudioClip clip;
  clip.name = "tone";
  clip.sampleRate = 22050;
  clip.channels = 2;
  for (int i = 0; i < 2205; ++i) {
    clip.samples.push_back(std::int16_t(i * 13 - 15000));
    clip.samples.push_back(std::int16_t(-i * 7));
  }
  return clip;
}

TEST(WavTest, WrittenClipReadsBackTheSame) {
  AudioClip clip = Tone();
  auto path = TempPath("tone.wav");
  std::string error;
  ASSERT_TRUE(SaveWav(path.string(), clip, &error)) << error;
  AudioClip back;
  ASSERT_TRUE(LoadWav(path.string(), back, &error)) << error;
  // The name comes from the file name without its extension, not from the clip that was saved.
  EXPECT_EQ(back.name, path.stem().string());
  EXPECT_EQ(back.sampleRate, 22050);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.samples, clip.samples);
  EXPECT_NEAR(back.length(), 0.1f, 1e-6f);
  std::filesystem::remove(path);
}

// A hand-made file: header, a format chunk and a data chunk of the given bytes.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, std::vector<std::uint8_t> data,
                              bool withExtraChunk = false) {
  std::vector<std::uint8_t> out;
  auto put = [&](std::uint32_t v, int n) {
    // Lowest byte first, as WAV stores its numbers: put(16, 4) writes 16, 0, 0, 0.
    for (int i = 0; i < n; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  put(0, 4);  // readers do not rely on the RIFF size
  tag("WAVE");
  if (withExtraChunk) {
    tag("LIST");
    put(3, 4);
    // The chunk says 3 bytes and a fourth pads it to an even length. A reader that trusts the size
    // alone would look for the next tag one byte too early.
    out.insert(out.end(), {1, 2, 3, 0});  // odd size, padded
  }
  tag("fmt ");
  // The size of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  put(16, 4);
  put(format, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * channels * bits / 8, 4);
  put(channels * bits / 8, 2);
  put(bits, 2);
  tag("data");
  put(std::uint32_t(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(WavTest, ReadsOtherSampleFormatsAsSixteenBits) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::int16_t> want;
  };
  // Eight-bit samples are centred on 128 and scaled by 256, so 255 becomes 127 * 256 = 32512. The
  // 24-bit ones keep their upper two bytes, and floats beyond full scale are held at 32767.
  const Case cases[] = {
      {"8-bit unsigned", Wav(1, 1, 8000, 8, {0, 128, 255}), {-32768, 0, 32512}},
      {"24-bit", Wav(1, 1, 8000, 24, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF}), {0x1234, -1}},
      {"32-bit float",
       Wav(3, 1, 8000, 32, {0, 0, 0, 0x3F, 0, 0, 0x80, 0xBF, 0, 0, 0, 0x40}),
       {16384, -32767, 32767}},
      {"skips unknown chunks", Wav(1, 1, 8000, 16, {0x01, 0x00}, true), {1}},
  };
  for (const Case& c : cases) {
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(DecodeWav(c.bytes, "x.wav", clip, &error)) << c.what << ": " << error;
    EXPECT_EQ(clip.samples, c.want) << c.what;
  }
}

TEST(WavTest, BrokenFilesSayWhatIsWrongAndWhere) {
  std::vector<std::uint8_t> good = Wav(1, 1, 8000, 16, {1, 0, 2, 0});
  // The data chunk still announces 4 bytes, but only 2 are left.
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 2);
  // 12 bytes of header and 8 + 16 of format chunk make 36, so this ends just before the data tag.
  std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* mentions;
  };
  const Case cases[] = {
      {"empty", {}, "not a WAV file"},
      {"another format", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAV file"},
      {"compressed samples", Wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format 2"},
      {"odd sample size", Wav(1, 1, 8000, 12, {0, 0}), "12 bits"},
      {"no channels", Wav(1, 0, 8000, 16, {}), "channel count"},
      {"silly rate", Wav(1, 1, 5, 16, {0, 0}), "sample rate"},
      {"cut short", truncated, "truncated"},
      {"no data", noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    AudioClip clip;
    clip.name = "kept";
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, "sounds/tap.wav", clip, &error)) << c.what;
    // Searching backwards from position 0 can match only there, so this asks whether the error
    // starts with the path.
    EXPECT_EQ(error.rfind("sounds/tap.wav: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(clip.name, "kept") << "a failed read leaves the clip alone";
  }
}

TEST(WavTest, MissingFileIsNamed) {
  AudioClip clip;
  std::string error;
  EXPECT_FALSE(LoadWav("/nonexistent/folder/chime.wav", clip, &error));
  EXPECT_NE(error.find("/nonexistent/folder/chime.wav"), std::string::npos) << error;
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  // The folder does not exist, and saving is expected to fail rather than create it.
  EXPECT_FALSE(SaveWav("/nonexistent/folder/chime.wav", Tone(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace kh
