// `keyhole --render-audio`: a bot run recorded as a player hears it, written as a WAV file with a
// summary of its levels; the same run twice gives the same sound, and it never clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/wav.h"
#include "tests/app/keyhole_run.h"

namespace kh {
namespace {

using testing::KeyholeRun;

TEST(RenderAudio, RecordsTheBotsRunWithItsLevels) {
  KeyholeRun run;
  // The bot's first finds of level 1, with the music faded in.
  auto r = run.Run({"--render-audio", run.Path("a.wav"), "--render-audio-picture", run.Path("a.png"),
                    "--frames", "420"},
                   "", false);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("recorded 7.0 s of sound"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("LUFS integrated"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" 0 clipped samples"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("RMS per second (dBFS):"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(run.Path("a.png")));

  AudioClip clip;
  std::string why;
  ASSERT_TRUE(LoadWav(run.Path("a.wav"), clip, &why)) << why;
  EXPECT_EQ(clip.sampleRate, 44100);
  // 1/60 s of sound per frame, exactly; the first frame takes no time.
  EXPECT_EQ(clip.samples.size(), size_t(419 * 735 * 2));
  int peak = 0;
  for (auto s : clip.samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 3000) << "the music and the finds are there";

  // The run is fixed: recording it again gives the same samples.
  auto again = run.Run({"--render-audio", run.Path("b.wav"), "--frames", "420"}, "", false);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  std::ifstream a(run.Path("a.wav"), std::ios::binary), b(run.Path("b.wav"), std::ios::binary);
  EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b)));
}

TEST(RenderAudio, AFileThatCannotBeWrittenIsAnErrorAndThePictureNeedsTheRecording) {
  KeyholeRun run;
  auto r = run.Run({"--render-audio", run.Path("no/such/folder/a.wav"), "--frames", "30"}, "", false);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("no/such/folder/a.wav"), std::string::npos) << r.err;
  auto p = run.Run({"--render-audio-picture", run.Path("a.png"), "--headless", "--frames", "3"});
  EXPECT_EQ(p.exitCode, 2);
  EXPECT_NE(p.err.find("--render-audio"), std::string::npos) << p.err;
}

}  // namespace
}  // namespace kh
