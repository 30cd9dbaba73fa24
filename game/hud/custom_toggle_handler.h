// One on/off switch of a settings panel. It shows the setting's state with an on or an off
// picture (and, where it has them, a word and a knob that move with it), and flips the stored
// setting when pressed. Which setting it drives is chosen by the name of its object: "Haptic",
// "Music", "Effects" or "Motion" in the name (case-sensitive) picks that one, anything else the
// sound.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace kh {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;
class Sprite;

class CustomToggleHandler : public Component {
 public:
  enum class Setting { Sound, Haptic, Music, Effects, ReducedMotion, LargeText };

  Handle<Image> targetImage;  // the picture that shows the state
  std::shared_ptr<Sprite> onSprite, offSprite;
  bool isHapticButton = false;  // the toggle controls haptics
  bool isOn = true;             // the state shown
  Event<> EventToggleOn, EventToggleOff;
  Handle<Button> button;

  // What else shows the state, each optional: a word ("ON" / "OFF"), a knob that sits at
  // knobOnX or knobOffX inside its track, and a mark (a strike through the picture) shown only
  // while off. The switch must read without its colours.
  Handle<Label> stateLabel;
  std::string onText = "ON", offText = "OFF";
  Handle<RectTransform> knob;
  float knobOnX = 0.0f, knobOffX = 0.0f;
  float labelShift = 0.0f;  // the word moves to the side the knob left: -shift on, +shift off
  Handle<GameObject> offMark;
  Handle<Image> track;  // tinted by the state as well
  // The whole switch, for the music's and the effects': drawn faint while the sound they are a
  // part of is off. Each keeps its own state for when it comes back, and can still be switched.
  Handle<CanvasGroup> group;
  static constexpr float kSoundOffAlpha = 0.45f;

  Setting setting() const { return setting_; }
  static Setting SettingForName(const std::string& objectName);
  static bool ReadSetting(Setting s);

  void LoadState();
  void UpdateVisuals();
  void OnClickToggle();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void WriteSetting(bool on);
  Setting setting_ = Setting::Sound;
  ListenerId clickListener_ = 0;
  ListenerId settingsListener_ = 0;
};

}  // namespace kh
