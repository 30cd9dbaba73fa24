// Sound recipes. Everything is drawn into a mono float buffer, lightly widened to stereo and
// written as 16-bit PCM. Notes are equal-tempered from A4 = 440 Hz.
#include "content/sounds/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/parallel_jobs.h"
#include "platform/audio/loudness.h"
#include "platform/audio/software_mixer.h"

namespace kh {
namespace {
constexpr float kTau = 6.28318530718f;

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

enum class Wave { Sine, Triangle, Square, Soft };  // Soft: sine with a touch of its octave

struct Buffer {
  int rate;
  std::vector<float> s;
  bool wrap = false;  // tails past the end fold back to the start (seamless loops)
  Buffer(int r, float seconds) : rate(r), s(size_t(float(r) * seconds), 0.0f) {}
  void Add(long i, float v) {
    if (i < 0) return;
    if (size_t(i) >= s.size()) {
      if (!wrap) return;
      i %= long(s.size());
    }
    s[size_t(i)] += v;
  }
};

// A sine table keeps synthesis cheap: the whole bank is made at start-up.
const std::vector<float> kSineTable = [] {
  std::vector<float> t(4097);
  for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(kTau * float(i) / 4096.0f);
  return t;
}();

// Sine of a phase in [0, 1).
inline float SinUnit(float p) {
  float x = p * 4096.0f;
  auto i = size_t(x);
  float f = x - float(i);
  return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}
inline float FastSin(float p) { return SinUnit(p - std::floor(p)); }

// An oscillator at a phase in [0, 1).
inline float Osc(Wave w, float p) {
  switch (w) {
    case Wave::Sine:
      return SinUnit(p);
    case Wave::Triangle:
      return 4.0f * std::abs(p - 0.5f) - 1.0f;
    case Wave::Square:
      return std::tanh(4.0f * SinUnit(p)) * 0.8f;
    case Wave::Soft: {
      float p2 = p * 2.0f;
      return SinUnit(p) * 0.8f + SinUnit(p2 >= 1.0f ? p2 - 1.0f : p2) * 0.2f;
    }
  }
  return 0.0f;
}

struct NoteSpec {
  float start = 0.0f;    // seconds
  float freq = 440.0f;   // Hz at the start
  float freqEnd = 0.0f;  // Hz at the end (0 = no sweep)
  float length = 0.2f;   // seconds until the release starts
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 0.0f;  // exponential decay rate per second during the note (0 = sustain)
  float release = 0.05f;
  float vibrato = 0.0f;  // depth in semitones at 5.5 Hz
};

void Note(Buffer& b, const NoteSpec& n) {
  long first = long(n.start * float(b.rate));
  long count = long((n.length + n.release) * float(b.rate));
  const float invRate = 1.0f / float(b.rate);
  const float invAttack = 1.0f / std::max(n.attack, 1e-4f);
  const float invRelease = 1.0f / std::max(n.release, 1e-4f);
  const float decayStep = std::exp(-n.decay * invRate);
  const float sweep = n.freqEnd > 0.0f ? std::log(n.freqEnd / n.freq) / n.length : 0.0f;
  const bool bends = sweep != 0.0f || n.vibrato > 0.0f;
  float phase = 0.0f, decayed = 1.0f, inc = n.freq * invRate;
  for (long k = 0; k < count; ++k) {
    float t = float(k) * invRate;
    if (bends) {
      float f = sweep != 0.0f ? n.freq * std::exp(sweep * std::min(t, n.length)) : n.freq;
      if (n.vibrato > 0.0f)
        f *= 1.0f + 0.0578f * n.vibrato * FastSin(5.5f * t);  // 2^(x/12) ~ 1 + 0.0578x
      inc = f * invRate;
    }
    phase += inc;
    if (phase >= 1.0f) phase -= 1.0f;
    float env = t < n.attack ? t * invAttack : 1.0f;
    if (n.decay > 0.0f) {
      env *= decayed;
      decayed *= decayStep;
    }
    if (t > n.length) env *= std::max(0.0f, 1.0f - (t - n.length) * invRelease);
    b.Add(first + k, Osc(n.wave, phase) * env * n.amp);
  }
}

// Deterministic noise (a fixed linear congruential sequence), so every build sounds the same.
struct Noise {
  std::uint32_t state = 0x12345678u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;
  }
};

// A burst of noise through a one-pole low-pass whose cut-off sweeps from `fromHz` to `toHz`.
void NoiseBurst(Buffer& b, Noise& rng, float start, float length, float amp, float fromHz,
                float toHz, float decay) {
  long first = long(start * float(b.rate));
  long count = long(length * float(b.rate));
  float y = 0.0f;
  for (long k = 0; k < count; ++k) {
    float t = float(k) / float(b.rate);
    float fc = fromHz * std::pow(toHz / fromHz, t / length);
    float a = 1.0f - std::exp(-kTau * fc / float(b.rate));
    y += a * (rng.Next() - y);
    float env = std::min(1.0f, t / 0.003f) * std::exp(-decay * t) * (1.0f - t / length);
    b.Add(first + k, y * env * amp);
  }
}

// A feedback echo; with a wrapping buffer the echoes run round the loop point (a few passes let
// the circular delay line settle).
void Echo(Buffer& b, float delaySeconds, float feedback, float mix) {
  size_t n = b.s.size(), d = size_t(delaySeconds * float(b.rate));
  if (d == 0 || d >= n) return;
  std::vector<float> wet(n, 0.0f);
  int passes = b.wrap ? 3 : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (size_t i = 0; i < n; ++i) {
      if (i < d && !b.wrap) continue;
      size_t j = i >= d ? i - d : i + n - d;
      wet[i] = feedback * (b.s[j] + wet[j]);
    }
  for (size_t i = 0; i < n; ++i) b.s[i] += wet[i] * mix;
}

void LowPass(Buffer& b, float hz) {
  float a = 1.0f - std::exp(-kTau * hz / float(b.rate));
  float y = b.wrap && !b.s.empty() ? b.s.back() : 0.0f;
  for (float& v : b.s) v = y += a * (v - y);
}

std::shared_ptr<AudioClip> Finish(Buffer& b, const char* name, float peak = 0.8f) {
  float m = 0.0f;
  for (float v : b.s) m = std::max(m, std::abs(v));
  float g = m > 0.0f ? peak / m : 0.0f;
  if (!b.wrap) {  // fade the last 5 ms so nothing clicks when a clip ends
    size_t fade = std::min(b.s.size(), size_t(b.rate / 200));
    for (size_t i = 0; i < fade; ++i) b.s[b.s.size() - 1 - i] *= float(i) / float(fade);
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = b.rate;
  clip->channels = 2;
  clip->samples.resize(b.s.size() * 2);
  // A few samples of delay on the right channel gives a little width without a mono collapse.
  const size_t widen = size_t(b.rate / 4000);
  for (size_t i = 0; i < b.s.size(); ++i) {
    size_t r = i >= widen ? i - widen : (b.wrap ? i + b.s.size() - widen : i);
    float left = std::clamp(b.s[i] * g, -1.0f, 1.0f);
    float right = std::clamp((b.wrap || i >= widen ? b.s[r] : 0.0f) * g, -1.0f, 1.0f);
    clip->samples[2 * i] = std::int16_t(left * 32767.0f + (left < 0.0f ? -0.5f : 0.5f));
    clip->samples[2 * i + 1] = std::int16_t(right * 32767.0f + (right < 0.0f ? -0.5f : 0.5f));
  }
  return clip;
}

std::shared_ptr<AudioClip> MakeButton(int rate) {
  Buffer b(rate, 0.09f);
  Note(b, {0.0f, 900.0f, 620.0f, 0.05f, 0.7f, Wave::Sine, 0.002f, 30.0f, 0.03f});
  Note(b, {0.0f, 1800.0f, 1240.0f, 0.03f, 0.12f, Wave::Sine, 0.001f, 60.0f, 0.02f});
  return Finish(b, "button", 0.6f);
}

std::shared_ptr<AudioClip> MakeTapCorrect(int rate) {
  Buffer b(rate, 0.32f);
  Note(b, {0.0f, Midi(83), 0, 0.08f, 0.5f, Wave::Triangle, 0.002f, 18.0f, 0.05f});
  Note(b, {0.07f, Midi(88), 0, 0.16f, 0.55f, Wave::Triangle, 0.002f, 12.0f, 0.08f});
  Note(b, {0.07f, Midi(100), 0, 0.1f, 0.1f, Wave::Sine, 0.002f, 20.0f, 0.05f});
  return Finish(b, "tapCorrect", 0.7f);
}

std::shared_ptr<AudioClip> MakeTapWrong(int rate) {
  Buffer b(rate, 0.26f);
  Note(b, {0.0f, 240.0f, 150.0f, 0.18f, 0.6f, Wave::Square, 0.004f, 10.0f, 0.06f});
  Note(b, {0.0f, 120.0f, 80.0f, 0.18f, 0.4f, Wave::Sine, 0.004f, 8.0f, 0.06f});
  LowPass(b, 1400.0f);
  return Finish(b, "tapWrong", 0.6f);
}

std::shared_ptr<AudioClip> MakeItemCollected(int rate) {
  Buffer b(rate, 0.6f);
  const float notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    Note(b,
         {0.05f * float(i), Midi(notes[i]), 0, 0.12f, 0.45f, Wave::Triangle, 0.002f, 10.0f, 0.12f});
    Note(b, {0.05f * float(i), Midi(notes[i] + 12), 0, 0.08f, 0.08f, Wave::Sine, 0.002f, 16.0f,
             0.08f});
  }
  Echo(b, 0.09f, 0.3f, 0.3f);
  return Finish(b, "itemCollected", 0.7f);
}

std::shared_ptr<AudioClip> MakeWinConfetti(int rate) {
  Buffer b(rate, 1.4f);
  Noise rng;
  const float pops[] = {0.0f, 0.07f, 0.16f, 0.22f, 0.31f, 0.4f};
  for (float p : pops) NoiseBurst(b, rng, p, 0.09f, 0.7f, 6000.0f, 900.0f, 35.0f);
  const float chord[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i)
    Note(b, {0.15f + 0.06f * float(i), Midi(chord[i]), 0, 0.5f, 0.25f, Wave::Triangle, 0.01f, 3.0f,
             0.4f});
  Echo(b, 0.11f, 0.35f, 0.25f);
  return Finish(b, "winConfetti", 0.75f);
}

std::shared_ptr<AudioClip> MakeHintBooster(int rate) {
  Buffer b(rate, 0.9f);
  Noise rng;
  NoiseBurst(b, rng, 0.0f, 0.5f, 0.35f, 400.0f, 5000.0f, 2.0f);
  Note(b, {0.0f, Midi(76), Midi(88), 0.45f, 0.3f, Wave::Sine, 0.05f, 0.0f, 0.2f});
  Note(b, {0.45f, Midi(91), 0, 0.15f, 0.4f, Wave::Triangle, 0.003f, 6.0f, 0.25f});
  Note(b, {0.45f, Midi(96), 0, 0.15f, 0.2f, Wave::Sine, 0.003f, 6.0f, 0.25f});
  Echo(b, 0.12f, 0.3f, 0.3f);
  return Finish(b, "hintBooster", 0.7f);
}

std::shared_ptr<AudioClip> MakeLoadingClues(int rate) {
  Buffer b(rate, 0.4f);
  Note(b, {0.0f, 420.0f, 840.0f, 0.2f, 0.5f, Wave::Soft, 0.04f, 0.0f, 0.15f});
  Note(b, {0.12f, Midi(79), 0, 0.12f, 0.25f, Wave::Triangle, 0.004f, 10.0f, 0.1f});
  return Finish(b, "loadingClues", 0.6f);
}

std::shared_ptr<AudioClip> MakeTimerTick(int rate) {
  // One second long with the tick at the start, so looping it ticks once a second.
  Buffer b(rate, 1.0f);
  Noise rng;
  Note(b, {0.0f, 1900.0f, 1500.0f, 0.02f, 0.6f, Wave::Sine, 0.0005f, 90.0f, 0.02f});
  NoiseBurst(b, rng, 0.0f, 0.02f, 0.25f, 4000.0f, 2000.0f, 120.0f);
  return Finish(b, "timerTick", 0.5f);
}

std::shared_ptr<AudioClip> MakeWinPanel(int rate) {
  Buffer b(rate, 1.8f);
  const float melody[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    Note(b,
         {0.13f * float(i), Midi(melody[i]), 0, 0.12f, 0.45f, Wave::Triangle, 0.004f, 4.0f, 0.08f});
  const float chord[] = {60, 67, 72, 76, 79};
  for (float n : chord) Note(b, {0.52f, Midi(n), 0, 0.7f, 0.2f, Wave::Soft, 0.02f, 1.5f, 0.5f});
  Echo(b, 0.15f, 0.3f, 0.2f);
  return Finish(b, "winPanel", 0.7f);
}

std::shared_ptr<AudioClip> MakeFailPanel(int rate) {
  Buffer b(rate, 1.6f);
  const float notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i)
    Note(b, {0.28f * float(i), Midi(notes[i]), 0, 0.22f, 0.4f, Wave::Triangle, 0.01f, 1.5f, 0.06f});
  Note(b, {0.84f, Midi(64), Midi(62), 0.5f, 0.45f, Wave::Triangle, 0.01f, 1.2f, 0.2f, 0.25f});
  LowPass(b, 2500.0f);
  return Finish(b, "failPanel", 0.6f);
}

std::shared_ptr<AudioClip> MakeUnlock(int rate) {
  Buffer b(rate, 1.3f);
  Noise rng;
  NoiseBurst(b, rng, 0.0f, 0.03f, 0.6f, 3000.0f, 1500.0f, 80.0f);  // the key turns
  Note(b, {0.0f, 700.0f, 500.0f, 0.03f, 0.4f, Wave::Square, 0.001f, 50.0f, 0.02f});
  NoiseBurst(b, rng, 0.12f, 0.04f, 0.6f, 2500.0f, 1200.0f, 70.0f);  // the shackle springs
  Note(b, {0.12f, 520.0f, 380.0f, 0.04f, 0.4f, Wave::Square, 0.001f, 40.0f, 0.02f});
  const float chord[] = {74, 78, 81, 86};
  for (int i = 0; i < 4; ++i)
    Note(b, {0.25f + 0.05f * float(i), Midi(chord[i]), 0, 0.45f, 0.3f, Wave::Triangle, 0.005f, 3.0f,
             0.35f});
  Echo(b, 0.13f, 0.3f, 0.25f);
  return Finish(b, "unlock", 0.7f);
}

std::shared_ptr<AudioClip> MakeDrawer(int rate) {
  // Wood sliding on wood (a band of noise whose pitch rises with the speed), then the stop.
  Buffer b(rate, 0.34f);
  Noise rng;
  NoiseBurst(b, rng, 0.0f, 0.2f, 0.5f, 260.0f, 900.0f, 4.0f);
  NoiseBurst(b, rng, 0.03f, 0.14f, 0.25f, 1800.0f, 1200.0f, 8.0f);
  Note(b, {0.19f, 130.0f, 72.0f, 0.05f, 0.9f, Wave::Sine, 0.001f, 40.0f, 0.08f});
  NoiseBurst(b, rng, 0.19f, 0.03f, 0.5f, 2500.0f, 700.0f, 90.0f);
  LowPass(b, 2600.0f);
  return Finish(b, "drawer", 0.75f);
}

std::shared_ptr<AudioClip> MakeBreakContainer(int rate) {
  // A crack, a dull thump, and pieces falling after it, each a little quieter.
  Buffer b(rate, 0.62f);
  Noise rng;
  NoiseBurst(b, rng, 0.0f, 0.07f, 0.9f, 7000.0f, 1400.0f, 30.0f);
  Note(b, {0.0f, 95.0f, 55.0f, 0.08f, 0.8f, Wave::Sine, 0.001f, 25.0f, 0.06f});
  const float pieces[][2] = {{0.09f, 3200}, {0.14f, 2400}, {0.2f, 4100}, {0.27f, 2900},
                             {0.33f, 3600}, {0.41f, 2200}, {0.48f, 3900}};
  float amp = 0.55f;
  for (auto& p : pieces) {
    NoiseBurst(b, rng, p[0], 0.025f, amp, p[1], p[1] * 0.5f, 120.0f);
    Note(b, {p[0], p[1] * 0.37f, 0, 0.01f, amp * 0.3f, Wave::Triangle, 0.0005f, 80.0f, 0.02f});
    amp *= 0.8f;
  }
  return Finish(b, "breakContainer", 0.75f);
}

std::shared_ptr<AudioClip> MakeCoinCount(int rate) {
  // A small bell: two partials that do not make a chord, so it rings like metal.
  Buffer b(rate, 0.16f);
  Note(b, {0.0f, 2637.0f, 0, 0.02f, 0.5f, Wave::Sine, 0.0008f, 28.0f, 0.12f});
  Note(b, {0.0f, 2637.0f * 2.76f, 0, 0.015f, 0.18f, Wave::Sine, 0.0005f, 45.0f, 0.08f});
  Note(b, {0.0f, 1318.5f, 0, 0.02f, 0.2f, Wave::Sine, 0.0008f, 30.0f, 0.1f});
  return Finish(b, "coinCount", 0.7f);
}

// Eight bars at 96 beats a minute in C major (C, Am, F, G twice), a soft pad, a walking bass and
// a plucked pentatonic tune. The buffer wraps, so notes and echoes that ring past the last beat
// sound again under the first: the loop has no seam.
std::shared_ptr<AudioClip> MakeMusic(int rate) {
  const float beat = 60.0f / 96.0f;
  const int bars = 8;
  Buffer b(rate, beat * 4.0f * float(bars));
  b.wrap = true;
  const float roots[] = {48, 45, 41, 43};  // C2.. A1, F1, G1
  const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  // Pad and bass repeat every four bars: render them once into a four-bar loop and lay it twice.
  Buffer accompaniment(rate, beat * 16.0f);
  accompaniment.wrap = true;
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = float(bar) * 4.0f * beat;
    for (float n : chords[bar])
      Note(accompaniment,
           {t0, Midi(n), 0, 4.0f * beat - 0.2f, 0.09f, Wave::Soft, 0.35f, 0.15f, 0.5f});
    const float walk[] = {0, 7, 12, 7};
    for (int k = 0; k < 4; ++k)
      Note(accompaniment, {t0 + float(k) * beat, Midi(roots[bar] + walk[k]), 0, beat * 0.8f, 0.22f,
                           Wave::Triangle, 0.01f, 2.5f, 0.1f});
  }
  for (size_t i = 0; i < b.s.size(); ++i) b.s[i] += accompaniment.s[i % accompaniment.s.size()];
  // The tune: pairs of (beat offset, note), two four-bar phrases; the second answers the first.
  const float tune[][2] = {{0, 76},  {1, 79},  {2, 81},  {3, 79},  {4, 76},  {5.5f, 74},  {6, 72},
                           {8, 72},  {9, 74},  {10, 76}, {11, 72}, {12, 74}, {13, 71},    {14, 67},
                           {16, 76}, {17, 79}, {18, 81}, {19, 84}, {20, 81}, {21.5f, 79}, {22, 76},
                           {24, 74}, {25, 76}, {26, 74}, {27, 71}, {28, 72}, {30, 67}};
  for (auto& n : tune)
    Note(b, {n[0] * beat, Midi(n[1]), 0, beat * 0.6f, 0.2f, Wave::Triangle, 0.006f, 3.0f, 0.25f});
  Noise rng;
  for (int k = 0; k < bars * 8; ++k)  // a quiet shaker on the off-beats
    if (k % 2) NoiseBurst(b, rng, float(k) * beat * 0.5f, 0.05f, 0.05f, 7000.0f, 5000.0f, 60.0f);
  Echo(b, beat * 0.75f, 0.35f, 0.22f);
  LowPass(b, 5000.0f);
  return Finish(b, "music", 0.7f);
}
}  // namespace

std::shared_ptr<AudioClip> SoundBank::Find(const std::string& name) const {
  for (auto& c : All())
    if (c && c->name == name) return c;
  return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> SoundBank::All() const {
  return {button,    itemCollected, tapCorrect, tapWrong, winConfetti,    hintBooster, loadingClues,
          timerTick, winPanel,      failPanel,  unlock,   drawer,         breakContainer,
          coinCount, music};
}

const std::vector<MixTarget>& MixTargets() {
  // Effects answer the finger and sit clearly over the music; the tick and the coins repeat
  // quickly and sit a little lower, the jingles mark the end of a level.
  static const std::vector<MixTarget> targets = {
      {"tapCorrect", "effect", -8.0f},    {"tapWrong", "effect", -9.0f},
      {"itemCollected", "effect", -8.0f}, {"hintBooster", "effect", -8.0f},
      {"loadingClues", "effect", -9.0f},  {"button", "effect", -10.0f},
      {"drawer", "effect", -9.0f},        {"breakContainer", "effect", -8.0f},
      {"coinCount", "effect", -11.0f},    {"timerTick", "effect", -11.0f},
      {"winConfetti", "jingle", -9.0f},   {"winPanel", "jingle", -9.0f},
      {"failPanel", "jingle", -10.0f},    {"unlock", "jingle", -9.0f},
  };
  return targets;
}

namespace {
std::vector<float> AsFloat(const AudioClip& c) {
  std::vector<float> f(c.samples.size());
  for (size_t i = 0; i < f.size(); ++i) f[i] = float(c.samples[i]) / 32768.0f;
  return f;
}

// Sets each clip's trim from its measured loudness, so a change to a recipe keeps its place.
void PlaceInMix(SoundBank& s) {
  for (const MixTarget& t : MixTargets()) {
    std::shared_ptr<AudioClip> clip = s.Find(t.clip);
    if (!clip) continue;
    double now = LoudestMomentLufs(AsFloat(*clip), clip->sampleRate);
    clip->level = float(std::pow(10.0, (double(t.momentLufs) - now) / 20.0));
  }
  if (s.music) {
    AudioLevels l = MeasureLevels(s.music->samples, s.music->sampleRate);
    double played = ToDbfs(double(kMusicPlayVolume) * double(MasterSettings{}.level));
    s.music->level = float(std::pow(10.0, (double(kMusicTargetRmsDbfs) - l.rmsDbfs - played) / 20.0));
  }
}
}  // namespace

SoundBank SynthesizeSounds(int rate, int threads) {
  SoundBank s;
  // Every clip is its own recipe with its own noise generator: they are made side by side.
  auto clip = [rate](std::shared_ptr<AudioClip>& out, std::shared_ptr<AudioClip> (*make)(int)) {
    return [rate, &out, make] { out = make(rate); };
  };
  // The longest first, so no thread is left with it at the end.
  RunInParallel({clip(s.music, MakeMusic), clip(s.winPanel, MakeWinPanel),
                 clip(s.failPanel, MakeFailPanel), clip(s.winConfetti, MakeWinConfetti),
                 clip(s.unlock, MakeUnlock), clip(s.timerTick, MakeTimerTick),
                 clip(s.hintBooster, MakeHintBooster), clip(s.itemCollected, MakeItemCollected),
                 clip(s.loadingClues, MakeLoadingClues), clip(s.tapCorrect, MakeTapCorrect),
                 clip(s.tapWrong, MakeTapWrong), clip(s.button, MakeButton),
                 clip(s.drawer, MakeDrawer), clip(s.breakContainer, MakeBreakContainer),
                 clip(s.coinCount, MakeCoinCount)},
                threads);
  PlaceInMix(s);
  return s;
}

const SoundBank& Sounds() {
  // Made once; a thread that asks while another makes it waits (start-up makes it on a worker).
  static const SoundBank bank = SynthesizeSounds();
  return bank;
}

}  // namespace kh
