/*
 * Plays clips for game objects through whichever AudioDevice is current, and supplies a silent
 * device that keeps time instead of making sound. An AudioSource holds one main voice and a list
 * of one-shots, known only by the ids the device returned, with 0 for no voice. SetVolume passes
 * volume and mute on to them, and LateUpdate calls it when the public fields differ from what was
 * last applied. NullAudioDevice stores when each voice ends, compares that with the clock, and
 * moves the end later to make up for pauses.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace kh {

AudioDevice& AudioDevice::Current() {
  // A single object for the whole run, so plays recorded while no device is set can still be read
  // later.
  static NullAudioDevice fallback;
  return current_ ? *current_ : fallback;
}

// ---- NullAudioDevice ----

double NullAudioDevice::Now() const { return paused ? pausedSince_ : Time::unscaledTime; }

const NullAudioDevice::Voice* NullAudioDevice::Find(int voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

int NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  played.push_back({clip.name, volume, loop});
  // Finished voices are forgotten so the list stays short.
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(),
                     [this](const Voice& v) { return !v.held && !paused && Now() >= v.endsAt; }),
      voices_.end());
  Voice v;
  v.id = nextId_++;
  // A 2 s clip started at 10 ends at 12. During a global pause Now() stays at the pause's start,
  // so a voice started then still gets its full length once PauseAll adds the time away.
  v.endsAt = loop ? std::numeric_limits<float>::infinity() : float(Now()) + clip.length();
  v.volume = volume;
  voices_.push_back(v);
  return v.id;
}

void NullAudioDevice::Stop(int voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [voice](const Voice& v) { return v.id == voice; }),
                voices_.end());
}

void NullAudioDevice::SetVolume(int voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice) v.volume = volume;
}

bool NullAudioDevice::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  if (!v) return false;
  // The end time is only corrected on release, so the clock says nothing about a held voice.
  if (v->held) return true;
  return Now() < v->endsAt;
}

float NullAudioDevice::VolumeOf(int voice) const {
  const Voice* v = Find(voice);
  return v && IsPlaying(voice) ? v->volume : -1.0f;
}

int NullAudioDevice::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_)
    if (IsPlaying(v.id)) ++n;
  return n;
}

void NullAudioDevice::PauseAll(bool p) {
  // A repeated call must not move pausedSince_ or add the time away twice.
  if (p == paused) return;
  if (p) {
    pausedSince_ = Time::unscaledTime;
    paused = true;
    return;
  }
  paused = false;
  // The pause did not use up any voice's time.
  float away = float(Time::unscaledTime - pausedSince_);
  // A voice due to end at 12, paused at 10 and resumed at 15, now ends at 17 and still has 2 s
  // left. Held voices are skipped because PauseVoice makes up their whole wait on release.
  for (Voice& v : voices_)
    if (!v.held) v.endsAt += away;
}

void NullAudioDevice::PauseVoice(int voice, bool p) {
  for (Voice& v : voices_) {
    if (v.id != voice || v.held == p) continue;
    if (p) {
      // Holding a finished voice would make IsPlaying report it as playing until it was released.
      if (float(Now()) >= v.endsAt) return;  // already over
      v.held = true;
      v.heldSince = float(Now());
    } else {
      v.held = false;
      v.endsAt += float(Now()) - v.heldSince;
    }
  }
}

// ---- AudioSource ----

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ('{0}')",
                 gameObject() ? gameObject()->name() : "");
    return;
  }
  AudioDevice& device = AudioDevice::Current();
  // The old voice is stopped even when no clip is set, because its id is dropped next. One-shots
  // play on.
  if (voice_) device.Stop(voice_);
  voice_ = 0;
  paused_ = false;
  if (!clip) return;
  voice_ = device.Play(*clip, EffectiveVolume(), loop);
  appliedVolume_ = volume;
  appliedMute_ = mute;
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::StopAll() {
  AudioDevice& device = AudioDevice::Current();
  if (voice_) device.Stop(voice_);
  for (const OneShot& s : oneShots_) device.Stop(s.voice);
  voice_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Only the main voice is held; one-shots are not paused.
  if (!voice_ || paused_) return;
  AudioDevice::Current().PauseVoice(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!voice_ || !paused_) return;
  AudioDevice::Current().PauseVoice(voice_, false);
  paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ('{0}')",
                 gameObject() ? gameObject()->name() : "");
    return;
  }
  AudioDevice& device = AudioDevice::Current();
  // Drops finished one-shots, so the list does not grow with every sound played.
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(),
                     [&device](const OneShot& s) { return !device.IsPlaying(s.voice); }),
      oneShots_.end());
  // The scale is kept so that SetVolume can work out the product again: volume 0.5 and scale 0.8
  // give 0.4, and a later volume of 1 gives 0.8.
  if (int v = device.Play(*oneShot, EffectiveVolume(volumeScale), false))
    oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && !paused_ && AudioDevice::Current().IsPlaying(voice_);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  AudioDevice& device = AudioDevice::Current();
  if (voice_) device.SetVolume(voice_, EffectiveVolume());
  for (const OneShot& s : oneShots_) device.SetVolume(s.voice, EffectiveVolume(s.scale));
  appliedVolume_ = volume;
  appliedMute_ = mute;
}

void AudioSource::SetMute(bool m) {
  mute = m;
  // The volume itself is unchanged; EffectiveVolume turns it into 0 while muted, so unmuting
  // brings back the old loudness.
  SetVolume(volume);
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() {
  if (volume != appliedVolume_ || mute != appliedMute_) SetVolume(volume);
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

}  // namespace kh
