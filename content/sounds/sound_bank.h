// Every sound of the game, synthesised at start-up from short recipes (oscillators, envelopes,
// a one-pole filter, echoes): the effects the sounds controller names, the timer tick, the win,
// fail and unlock sounds, and a gentle background tune that loops without a seam. Each clip's
// `level` places it in the mix: effects of a kind equally loud, the music under them.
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
  std::shared_ptr<AudioClip> drawer;         // a drawer, door or lid sliding or swinging
  std::shared_ptr<AudioClip> breakContainer; // a box, vase or crate bursting
  std::shared_ptr<AudioClip> coinCount;      // one coin landing in the balance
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

// Where each clip sits in the mix: the loudness of its strongest tenth of a second (K-weighted,
// LUFS) at full volume, before the master stage. The music is set by its RMS at the music volume
// the game plays it at instead.
struct MixTarget {
  const char* clip;
  const char* kind;  // "effect" or "jingle": clips of a kind are within a few dB of each other
  float momentLufs;
};
const std::vector<MixTarget>& MixTargets();
constexpr float kMusicPlayVolume = 0.1f;     // the sounds controller's music volume
constexpr float kMusicTargetRmsDbfs = -20.0f;  // the music's RMS out of the speakers

}  // namespace kh
