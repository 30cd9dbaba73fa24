// Going to the background (window minimised, focus lost, a phone suspending the game) stops the
// clock and the sound; both go on where they were on return.
#include "tests/app/app_fixture.h"

namespace kh {
namespace {

class BackgroundPause : public testing::AppFixture {};

TEST_F(BackgroundPause, FocusLostStopsTheCountdownAndTheSoundUntilFocusReturns) {
  StartGame();
  auto failures = Play(
      "wait 1.5\n"
      "expect state Gameplay\n"
      "tap 360 300\n"  // the first press starts the countdown
      "wait 2.2\n"
      "expect timer.seconds 88\n"
      "focus lost\n"
      "expect paused true\n"
      "wait 5\n"
      "expect timer.seconds 88\n"
      "expect timer.text 01:28\n"
      "focus gained\n"
      "expect paused false\n"
      "wait 1\n"
      "expect timer.seconds 87\n");
  EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(BackgroundPause, SoundIsHeldWhileInTheBackground) {
  StartGame();
  Play("wait 1.5\nfocus lost\nframes 3");
  EXPECT_TRUE(audio.paused);
  Play("focus gained\nframes 3");
  EXPECT_FALSE(audio.paused);
}

}  // namespace
}  // namespace kh
