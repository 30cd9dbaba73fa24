// A sound in memory: 16-bit interleaved PCM. Clips are synthesised from recipes at start-up or
// loaded from WAV files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kh {

// A clip owned by a shared_ptr may be played straight from its samples (the mixer keeps the clip
// alive meanwhile instead of keeping a copy), so once such a clip has been played its samples are
// not changed in place: a different sound is a new clip.
struct AudioClip : std::enable_shared_from_this<AudioClip> {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;  // frames × channels
  // The clip's own trim in the mix, multiplied into every volume it is played at: the samples use
  // the whole 16-bit range, and this sets how loud the clip sounds beside the others. May be above 1
  // (the music plays at a low volume).
  float level = 1.0f;
  float length() const {
    return channels > 0 && sampleRate > 0 ? float(samples.size()) / float(channels * sampleRate)
                                          : 0.0f;
  }
  // Back-end handle (a mixer chunk), made on first play.
  mutable void* deviceHandle = nullptr;
};

}  // namespace kh
