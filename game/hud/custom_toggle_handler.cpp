/*
 * Runs an on/off switch for one stored setting, chosen by the name of its game object. Awake fixes
 * the setting, Start loads and draws its value, and a click flips isOn, redraws, raises an event
 * and then writes through SaveSystem. While enabled, the switch also reloads whenever
 * SettingsChanged is raised, so the stored value replaces its own copy.
 */
#include "game/hud/custom_toggle_handler.h"

#include "game/core/save_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "content/ui_style.h"

namespace kh {

// The search is case-sensitive and the first match wins, so the order of the tests matters.
// "MusicToggle" gives Music; a name with none of the words gives Sound.
CustomToggleHandler::Setting CustomToggleHandler::SettingForName(const std::string& name) {
  auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
  if (has("Haptic")) return Setting::Haptic;
  if (has("Music")) return Setting::Music;
  if (has("Effects")) return Setting::Effects;
  if (has("Motion")) return Setting::ReducedMotion;
  if (has("LargeText")) return Setting::LargeText;
  return Setting::Sound;
}

bool CustomToggleHandler::ReadSetting(Setting s) {
  switch (s) {
    case Setting::Haptic: return SaveSystem::GetHapticState();
    case Setting::Music: return SaveSystem::GetMusicSwitch();
    case Setting::Effects: return SaveSystem::GetEffectsSwitch();
    case Setting::ReducedMotion: return SaveSystem::GetReducedMotion();
    case Setting::LargeText: return SaveSystem::GetLargeText();
    case Setting::Sound: break;
  }
  return SaveSystem::GetSoundState();
}

void CustomToggleHandler::Awake() {
  button = gameObject()->GetComponent<Button>();
  setting_ = SettingForName(gameObject()->name());
  // Only ever sets the flag, so a true value given by a caller beforehand survives.
  if (setting_ == Setting::Haptic) isHapticButton = true;
}

void CustomToggleHandler::OnEnable() {
  if (button) clickListener_ = button->onClick.Add([this] { OnClickToggle(); });
  // The same setting may show on two panels (the level's and the home page's): both follow it.
  // The music's and the effects' switches follow the sound's too.
  settingsListener_ = SaveSystem::SettingsChanged.Add([this] {
    LoadState();
    UpdateVisuals();
  });
  // On the first enable Start does the loading. On a later one the state must be read again, since
  // changes made while the switch was disabled were not heard.
  if (started()) {
    LoadState();
    UpdateVisuals();
  }
}

// Both listeners capture this, so they are removed here and added again by the next OnEnable.
void CustomToggleHandler::OnDisable() {
  if (button) button->onClick.Remove(clickListener_);
  SaveSystem::SettingsChanged.Remove(settingsListener_);
}

void CustomToggleHandler::Start() {
  LoadState();
  UpdateVisuals();
}

void CustomToggleHandler::LoadState() {
  // isHapticButton is a field a caller may set after creation; it wins over the name.
  isOn = ReadSetting(isHapticButton ? Setting::Haptic : setting_);
}

void CustomToggleHandler::UpdateVisuals() {
  if (targetImage) targetImage->sprite = isOn ? onSprite : offSprite;
  if (stateLabel) {
    stateLabel->text = isOn ? onText : offText;
    // The label changes sides with the state: a labelShift of 20 puts it at -20 when on and 20
    // when off, with its height kept.
    if (auto* rect = stateLabel->gameObject()->GetComponent<RectTransform>())
      rect->SetAnchoredPosition({isOn ? -labelShift : labelShift, rect->anchoredPosition().y});
  }
  if (knob) {
    glm::vec2 p = knob->anchoredPosition();
    knob->SetAnchoredPosition({isOn ? knobOnX : knobOffX, p.y});
  }
  if (offMark) offMark->SetActive(!isOn);
  if (track) track->color = isOn ? Palette().success : Palette().textMuted;
  // Music and effects switches are dimmed while the sound is off, but still show their own on or
  // off state.
  const bool partOfSound = setting_ == Setting::Music || setting_ == Setting::Effects;
  const bool soundOff = partOfSound && !isHapticButton && !SaveSystem::GetSoundState();
  if (group) group->alpha = soundOff ? kSoundOffAlpha : 1.0f;
}

void CustomToggleHandler::OnClickToggle() {
  // Listeners of the two events run before the write, so reading the setting from SaveSystem there
  // still gives the old value.
  isOn = !isOn;
  UpdateVisuals();
  if (isOn)
    EventToggleOn.Raise();
  else
    EventToggleOff.Raise();
  WriteSetting(isOn);
}

void CustomToggleHandler::WriteSetting(bool on) {
  SaveSystem* save = SaveSystem::instance;
  if (!save) return;
  // Makes the same choice as LoadState, so the switch writes the setting it reads.
  switch (isHapticButton ? Setting::Haptic : setting_) {
    case Setting::Haptic: save->ToggleHaptic(on); break;
    case Setting::Music: save->ToggleMusic(on); break;
    case Setting::Effects: save->ToggleEffects(on); break;
    case Setting::ReducedMotion: save->ToggleReducedMotion(on); break;
    case Setting::LargeText: save->ToggleLargeText(on); break;
    case Setting::Sound: save->ToggleSound(on); break;
  }
}

}  // namespace kh
