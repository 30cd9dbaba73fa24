/*
 * Sums the playing voices into interleaved stereo floats, then runs level, limiter and knee over
 * the sum. Play finds or builds a sample source, puts it in a free voice slot and hands back an
 * id; the control calls look that id up again, and an id whose slot was cleared finds nothing.
 * Mixing advances each voice's position and gain and marks one that ran out as done, while Play
 * and Stop clear such slots and drop unused sources. The private helpers take no lock themselves:
 * the caller must already hold mutex_.
 */
#include "platform/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

namespace kh {

namespace {
// A volume change is spread over this long, so a fade set once a frame does not step audibly.
constexpr float kGainRampSeconds = 0.004f;
constexpr int kSlotStep = 16;
}  // namespace

// Samples stay 16-bit here and are scaled to float while mixing. data points either into the
// borrowed clip or into own, so whichever backs it must live as long as the source.
struct SoftwareMixer::Source {
  const AudioClip* owner = nullptr;
  const std::int16_t* data = nullptr;
  size_t count = 0;  // samples, all channels
  int channels = 1;
  int rate = 44100;
  std::shared_ptr<const AudioClip> borrowed;  // a shared clip is read in place and kept alive
  std::vector<std::int16_t> own;              // else a copy
  size_t frames() const { return channels > 0 ? count / size_t(channels) : 0; }
};

SoftwareMixer::SoftwareMixer(int sampleRate, int maxVoices)
    : rate_(std::max(sampleRate, 1)), maxVoices_(std::max(maxVoices, 1)) {
  voices_.resize(size_t(std::min(maxVoices_, 32)));
}

SoftwareMixer::~SoftwareMixer() = default;

void SoftwareMixer::SetMaster(const MasterSettings& m) {
  std::lock_guard lock(mutex_);
  master_ = m;
}

MasterSettings SoftwareMixer::master() const {
  std::lock_guard lock(mutex_);
  return master_;
}

float SoftwareMixer::Knee(float x, const MasterSettings& m) {
  float a = std::abs(x);
  if (a <= m.knee) return x;
  // With the default settings 1.0 bends to about 0.91: room is 0.25, tanh(0.3 / 0.25) is about
  // 0.83, and 0.7 + 0.25 * 0.83 gives 0.91. The slope is 1 at the knee, so the two parts join
  // without a corner. The floor on room avoids a division by zero when knee and ceiling are equal.
  float room = std::max(m.ceiling - m.knee, 1e-4f);
  float bent = m.knee + room * std::tanh((a - m.knee) / room);
  return x < 0.0f ? -bent : bent;
}

std::shared_ptr<const SoftwareMixer::Source> SoftwareMixer::SourceFor(const AudioClip& clip) {
  for (auto& s : sources_)
    if (s->owner == &clip && (s->borrowed ? s->data == clip.samples.data() : true) &&
        s->count == clip.samples.size() && s->channels == std::min(clip.channels, 2) &&
        s->rate == clip.sampleRate)
      return s;
  auto s = std::make_shared<Source>();
  s->owner = &clip;
  s->rate = clip.sampleRate;
  // Null when no shared_ptr owns the clip; its samples are then copied, since nothing here could
  // keep them alive.
  s->borrowed = clip.weak_from_this().lock();
  if (clip.channels <= 2) {
    s->channels = clip.channels;
    if (s->borrowed) {
      s->data = clip.samples.data();
    } else {
      s->own = clip.samples;
      s->data = s->own.data();
    }
    s->count = clip.samples.size();
  } else {  // more than stereo: keep the first two channels
    s->channels = 2;
    // Whole frames only: 14 samples of 6 channels give 2 frames, and the last 2 samples are left
    // out.
    size_t frames = clip.samples.size() / size_t(clip.channels);
    s->own.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
      s->own[2 * f] = clip.samples[f * size_t(clip.channels)];
      s->own[2 * f + 1] = clip.samples[f * size_t(clip.channels) + 1];
    }
    s->data = s->own.data();
    s->count = s->own.size();
    s->borrowed.reset();
  }
  sources_.push_back(s);
  return s;
}

void SoftwareMixer::ReleaseFinished() {
  // Voices are cleared first, because each one holds a reference that would keep its source's
  // count above 1 in the sweep below.
  for (Voice& v : voices_)
    if (v.id && v.done) v = Voice{};
  // A source no voice plays is let go, and with it a shared clip.
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [](const std::shared_ptr<const Source>& s) {
                                  return s.use_count() == 1;
                                }),
                 sources_.end());
}

int SoftwareMixer::Play(const AudioClip& clip, float volume, bool loop) {
  if (clip.samples.empty() || clip.channels < 1 || clip.sampleRate < 1) return 0;
  std::lock_guard lock(mutex_);
  ReleaseFinished();
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.id; });
  if (free == voices_.end()) {
    if (int(voices_.size()) >= maxVoices_) return 0;  // every slot busy: the sound is dropped
    size_t at = voices_.size();
    // Grows by 16 at most and stops at the limit: 32 slots with a limit of 40 become 40. Resizing
    // invalidates iterators, so the first new slot is reached again through its index.
    voices_.resize(std::min(size_t(maxVoices_), voices_.size() + kSlotStep));
    free = voices_.begin() + long(at);
  }
  Voice& v = *free;
  v = Voice{};
  v.id = nextId_++;
  v.source = SourceFor(clip);
  // A stereo clip holding a single sample passes the check at the top yet has no whole frame. The
  // slot is given back, as the mixing loop needs at least one frame to read.
  if (v.source->frames() == 0) {
    v = Voice{};
    return 0;
  }
  // A 22050 Hz clip on a 44100 Hz mixer steps 0.5, so each clip frame spans two output frames.
  v.step = double(v.source->rate) / double(rate_);
  v.trim = std::max(clip.level, 0.0f);
  // Gain starts at its target, so a new voice does not fade in; only later SetVolume calls glide.
  v.gain = v.target = std::clamp(volume, 0.0f, 1.0f) * v.trim;
  v.loop = loop;
  return v.id;
}

SoftwareMixer::Voice* SoftwareMixer::Find(int voice) {
  // Free slots have id 0, so without this check a failed Play's 0 would match one of them.
  if (voice <= 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(int voice) const {
  return const_cast<SoftwareMixer*>(this)->Find(voice);
}

void SoftwareMixer::Stop(int voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) *v = Voice{};
  ReleaseFinished();
}

void SoftwareMixer::SetVolume(int voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->target = std::clamp(volume, 0.0f, 1.0f) * v->trim;
}

bool SoftwareMixer::IsPlaying(int voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  // A held voice, or any voice during PauseAll, still counts as playing; one that ran out does
  // not, even before its slot is cleared.
  return v && !v->done;
}

void SoftwareMixer::PauseAll(bool paused) {
  std::lock_guard lock(mutex_);
  pausedAll_ = paused;
}

void SoftwareMixer::PauseVoice(int voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->held = paused;
}

int SoftwareMixer::voiceSlots() const {
  std::lock_guard lock(mutex_);
  return int(voices_.size());
}

int SoftwareMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [](const Voice& v) { return v.id && !v.done; }));
}

void SoftwareMixer::MixFloat(float* out, int frames) {
  std::lock_guard lock(mutex_);
  std::fill(out, out + 2 * size_t(std::max(frames, 0)), 0.0f);
  // While paused, the output is silence and neither positions nor the envelope move, so mixing
  // resumes where it stopped.
  if (frames <= 0 || pausedAll_) return;
  const float rampFrames = std::max(1.0f, kGainRampSeconds * float(rate_));
  for (Voice& v : voices_) {
    if (!v.id || v.done || v.held) continue;
    const Source& s = *v.source;
    const size_t n = s.frames();
    const int ch = s.channels;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= double(n)) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        // Keeps the fraction so the loop's pitch stays even: with 100 frames, position 100.5
        // becomes 0.5. It also handles a step longer than the whole clip.
        v.position = std::fmod(v.position, double(n));
      }
      size_t i = size_t(v.position);
      float frac = float(v.position - double(i));
      // The neighbour to blend with: past the last frame a loop takes frame 0, while a one-shot
      // repeats its last frame rather than read beyond the data.
      size_t j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
      float l0 = float(s.data[i * size_t(ch)]), l1 = float(s.data[j * size_t(ch)]);
      float left = (l0 + (l1 - l0) * frac) * (1.0f / 32768.0f);
      float right = left;
      if (ch == 2) {
        float r0 = float(s.data[i * 2 + 1]), r1 = float(s.data[j * 2 + 1]);
        right = (r0 + (r1 - r0) * frac) * (1.0f / 32768.0f);
      }
      if (v.gain != v.target) {
        // Full scale of gain in kGainRampSeconds, scaled by the trim so loud clips glide as long.
        float rampStep = std::max(v.trim, 1e-3f) / rampFrames;
        float d = v.target - v.gain;
        // Lands exactly on the target once within one step, so the gain cannot swing around it. At
        // 44100 Hz the ramp is about 176 frames.
        v.gain = std::abs(d) <= rampStep ? v.target : v.gain + (d > 0 ? rampStep : -rampStep);
      }
      out[2 * f] += left * v.gain;
      out[2 * f + 1] += right * v.gain;
      v.position += v.step;
    }
  }
  // The master stage: level, a limiter that follows the sum's envelope, then the knee.
  const MasterSettings& m = master_;
  // One-pole smoothing factors: after the set time the envelope has covered about 63% of a jump.
  // At 44100 Hz the default attack is 88 frames, a factor of about 0.011.
  const float attack = 1.0f - std::exp(-1.0f / std::max(1.0f, m.attack * float(rate_)));
  const float release = 1.0f - std::exp(-1.0f / std::max(1.0f, m.release * float(rate_)));
  for (int f = 0; f < frames; ++f) {
    float l = out[2 * f] * m.level, r = out[2 * f + 1] * m.level;
    float peak = std::max(std::abs(l), std::abs(r));
    envelope_ += (peak - envelope_) * (peak > envelope_ ? attack : release);
    // An envelope of 1.4 with threshold 0.7 halves both channels alike, which keeps the stereo
    // balance. The envelope lags behind a sudden peak, and the knee bends what gets through
    // meanwhile.
    float gain = envelope_ > m.threshold ? m.threshold / envelope_ : 1.0f;
    out[2 * f] = Knee(l * gain, m);
    out[2 * f + 1] = Knee(r * gain, m);
  }
}

void SoftwareMixer::Mix(std::int16_t* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  // The buffer only grows, so once it fits the largest request, later calls do not allocate.
  if (scratch_.size() < size_t(frames) * 2) scratch_.resize(size_t(frames) * 2);
  // scratch_ is only touched here, and Mix is called from one thread at a time.
  MixFloat(scratch_.data(), frames);
  auto to16 = [](float x) {
    return std::int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
  };
  for (int f = 0; f < frames; ++f) {
    float l = scratch_[2 * size_t(f)], r = scratch_[2 * size_t(f) + 1];
    std::int16_t* o = out + size_t(f) * size_t(channels);
    if (channels == 1) {
      o[0] = to16(0.5f * (l + r));
      continue;
    }
    o[0] = to16(l);
    o[1] = to16(r);
    for (int c = 2; c < channels; ++c) o[c] = 0;
  }
}

}  // namespace kh
