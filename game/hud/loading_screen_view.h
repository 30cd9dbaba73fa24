// The transitions around a level: an opening when a level has been placed (a full-screen cover
// that clears away) and a closing when the player leaves a won level (the cover comes back and
// the next level is loaded). For now a plain cover that fades; the game controller starts both.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace kh {

class CanvasGroup;
class Image;

class LoadingScreenView : public Component {
 public:
  Handle<Image> bg;                 // the full-screen cover
  Handle<CanvasGroup> canvasGroup;  // the loading screen's own group

  static constexpr float kOpenSeconds = 0.45f;
  static constexpr float kCloseSeconds = 0.75f;

  // Opening: the cover shows over the placed level and fades away.
  void LoadScreen();
  // Closing: the cover fades in over the won level, then the next level is loaded. Started on the
  // game controller's own object, so it runs on even while the view's panels are hidden.
  Routine EffectOnNextLevelLoad();

 private:
  Routine Open();
  void SetCoverAlpha(float alpha);
};

}  // namespace kh
