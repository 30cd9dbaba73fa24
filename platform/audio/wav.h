// WAV files to and from audio clips. Reads RIFF/WAVE with PCM samples of 8, 16, 24 or 32 bits or
// 32-bit floats (plain or extensible format), any channel count up to 8, and turns them into the
// clip's 16-bit samples. Writes 16-bit PCM. Errors name the file and what is wrong with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace kh {

// The clip is named after the file (its name without folder or extension).
bool LoadWav(const std::string& path, AudioClip& out, std::string* error);
// `source` names the bytes in error messages (a file name).
bool DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& source, AudioClip& out,
               std::string* error);
bool SaveWav(const std::string& path, const AudioClip& clip, std::string* error);
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace kh
