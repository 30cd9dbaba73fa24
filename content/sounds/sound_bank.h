// Every sound of the game, synthesised at start-up from short recipes (oscillators, envelopes,
// a one-pole filter, echoes): the effects the sounds controller names, the timer tick, the win,
// fail and unlock sounds, and a gentle background tune that loops without a seam.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace kh {

struct SoundBank {
  std::shared_ptr<AudioClip> button;         // any button press
  std::shared_ptr<AudioClip> itemCollected;  // a found clue reaching its goal slot
  std::shared_ptr<AudioClip> tapCorrect;     // a tap that found a clue
  std::shared_ptr<AudioClip> tapWrong;       // a tap on nothing wanted
  std::shared_ptr<AudioClip> winConfetti;    // the win panel's confetti
  std::shared_ptr<AudioClip> hintBooster;    // the hint collecting its clue
  std::shared_ptr<AudioClip> loadingClues;   // a new clue set being laid out
  std::shared_ptr<AudioClip> timerTick;      // one tick of the last ten seconds (loop it)
  std::shared_ptr<AudioClip> winPanel;       // the win panel's background sound
  std::shared_ptr<AudioClip> failPanel;      // the fail panel's sound
  std::shared_ptr<AudioClip> unlock;         // a new room's lock opening
  std::shared_ptr<AudioClip> music;          // background music, loops seamlessly

  // By clip name ("button", "tapCorrect", "music", ...); null for an unknown name.
  std::shared_ptr<AudioClip> Find(const std::string& name) const;
  std::vector<std::shared_ptr<AudioClip>> All() const;
};

// The game's sounds, made on first use and kept; safe to call from any thread (a second caller
// waits for the first).
const SoundBank& Sounds();
// Makes a fresh set (tests, and measuring the cost of synthesis), with the clips spread over at
// most `threads` threads (0: a few, 1: in order on the calling thread). The samples are the
// same whatever the thread count.
SoundBank SynthesizeSounds(int sampleRate = 44100, int threads = 0);

}  // namespace kh
