/*
 * Converts between RIFF/WAVE bytes and 16-bit clips. Decoding first walks the chunks, noting the
 * format fields and where the data lies, then checks them and converts sample by sample, so the
 * two chunks may come in either order. Encoding writes a fixed 44-byte header followed by the
 * samples. LoadWav and SaveWav add only the file access around these two, and failures go through
 * one helper that fills the optional message and returns false.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kh {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so the result does not depend on the machine's byte order or on alignment:
// 44 AC 00 00 reads as 44100. The casts come before the shifts, since a top byte shifted as int
// could overflow.
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool Fail(std::string* error, const std::string& source, const std::string& what) {
  if (error) *error = source + ": " + what;
  return false;
}

// Reads one little-endian sample of bits / 8 bytes at p. The caller has already limited bits to 8,
// 16, 24 or 32, and floats to 32, so the default case is 32-bit PCM.
std::int16_t ToInt16(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::uint32_t u = U32(p);
    std::memcpy(&f, &u, sizeof f);
    // NaN would pass through clamp, and lround has no defined result for it. Infinities become
    // silence too, not full scale.
    if (!std::isfinite(f)) f = 0.0f;
    return std::int16_t(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
  }
  switch (bits) {
    case 8:
      // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      return std::int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
    case 16:
      return std::int16_t(U16(p));
    case 24:
      // Little-endian, so the lowest byte comes first and is skipped: 56 34 12 gives 0x1234.
      return std::int16_t(U16(p + 1));  // keep the top 16 of the 24 bits
    default:
      return std::int16_t(U16(p + 2));
  }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v & 0xFF));
  out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, std::uint16_t(v & 0xFFFF));
  Put16(out, std::uint16_t(v >> 16));
}
// The tag must have four characters, which is why the format tag carries a trailing space.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool DecodeWav(const std::vector<std::uint8_t>& bytes, const std::string& source, AudioClip& out,
               std::string* error) {
  const size_t size = bytes.size();
  const std::uint8_t* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return Fail(error, source, "not a WAV file (no RIFF/WAVE header)");

  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = b + pos;
    std::uint32_t chunkSize = U32(chunk + 4);
    size_t body = pos + 8;
    // Compared by subtraction: body is at most size here, so this cannot wrap, whereas adding a
    // huge chunkSize to body could where size_t is 32 bits.
    if (chunkSize > size - body) {
      if (std::memcmp(chunk, "data", 4) == 0)
        return Fail(error, source,
                    "truncated: the data chunk holds " + std::to_string(chunkSize) +
                        " bytes but the file ends after " + std::to_string(size - body));
      return Fail(error, source,
                  "truncated: chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                      "' runs past the end of the file");
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16)
        return Fail(error, source,
                    "format chunk too short (" + std::to_string(chunkSize) + " bytes)");
      const std::uint8_t* f = b + body;
      format = U16(f);
      channels = U16(f + 2);
      rate = U32(f + 4);
      blockAlign = U16(f + 12);
      bits = U16(f + 14);
      if (format == kFormatExtensible) {
        if (chunkSize < 40) return Fail(error, source, "extensible format chunk too short");
        format = U16(f + 24);  // the sub-format GUID starts with the plain format code
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Only the place is kept, as the format may not be known yet. An empty data chunk still sets
      // the pointer, so it decodes to a clip with no samples rather than an error.
      data = b + body;
      dataSize = chunkSize;
    }
    // A 5-byte chunk moves on by 6. If the last chunk lacks its padding byte, pos ends one past
    // size and the loop simply stops.
    pos = body + chunkSize + (chunkSize & 1u);  // chunks are padded to even sizes
  }
  if (!haveFormat) return Fail(error, source, "no format chunk");
  if (!data) return Fail(error, source, "no data chunk");
  bool isFloat = format == kFormatFloat;
  if (format != kFormatPcm && !isFloat)
    return Fail(
        error, source,
        "unsupported sample format " + std::to_string(format) + " (PCM or 32-bit float expected)");
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    return Fail(error, source, "unsupported sample size of " + std::to_string(bits) + " bits");
  if (channels < 1 || channels > 8)
    return Fail(error, source, "bad channel count " + std::to_string(channels));
  if (rate < 1000 || rate > 384000)
    return Fail(error, source, "bad sample rate " + std::to_string(rate));
  const size_t bytesPerSample = bits / 8;
  // Stereo at 24 bits must give 6. With channels and bits already checked, a match also means
  // blockAlign is not zero, which the division below relies on.
  if (blockAlign != channels * bytesPerSample)
    return Fail(error, source,
                "block size " + std::to_string(blockAlign) + " does not match " +
                    std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");

  AudioClip clip;
  clip.name = std::filesystem::path(source).stem().string();
  clip.sampleRate = int(rate);
  clip.channels = channels;
  // 10 bytes of 16-bit stereo hold 2 frames of 4 bytes, and the last 2 bytes are ignored.
  const size_t frames = dataSize / blockAlign;  // a partial last frame is dropped
  clip.samples.resize(frames * channels);
  for (size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = ToInt16(data + i * bytesPerSample, bits, isFloat);
  // Assigned only after every check has passed, so a failed decode leaves the caller's clip as it
  // was.
  out = std::move(clip);
  return true;
}

bool LoadWav(const std::string& path, AudioClip& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path, std::string("cannot open (") + std::strerror(errno) + ")");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(error, path, "read error");
  return DecodeWav(bytes, path, out, error);
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const std::uint16_t channels = std::uint16_t(std::max(1, clip.channels));
  const std::uint32_t rate = std::uint32_t(std::max(1, clip.sampleRate));
  const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes + 1);
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
  // header, then the samples. 100 stereo frames take 400 bytes, so 436 is written and the file is
  // 444 long.
  Put32(out, 36 + dataBytes + (dataBytes & 1u));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4. A reader such as
  // DecodeWav rejects a frame size that disagrees with channels and bits.
  Put32(out, rate * channels * 2);
  Put16(out, std::uint16_t(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // The cast keeps the two's complement bits: -2 is written as FE FF and reads back as -2.
  for (std::int16_t s : clip.samples) Put16(out, std::uint16_t(s));
  return out;
}

bool SaveWav(const std::string& path, const AudioClip& clip, std::string* error) {
  std::vector<std::uint8_t> bytes = EncodeWav(clip);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(error, path, std::string("cannot write (") + std::strerror(errno) + ")");
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes the stream's buffer, so a write that fails only then, on a full disk for
  // example, is still caught by the check below.
  out.close();
  if (!out) return Fail(error, path, "write failed");
  return true;
}

}  // namespace kh
