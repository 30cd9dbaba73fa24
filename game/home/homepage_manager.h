// The home page shown between levels. For now a simple panel names the level about to be played
// and offers a Play button, which starts the level (already placed behind the page) by writing
// Loaded. Reached through the generic singleton Instance().
#pragma once

#include "game/core/generic_singleton_class.h"
#include "platform/core/handle.h"

namespace kh {

class GameObject;
class Label;

class HomepageManager : public GenericSingletonClass<HomepageManager> {
 public:
  Handle<GameObject> HOMEObject;  // the whole page; shown on open, hidden after Play
  Handle<Label> levelText;        // names the level about to be played
  int _currLevel = 0;             // the level just completed
  bool played = false;            // set by the first Play press

  // Opens the page for level l, the level about to be played. A scene without a page starts the
  // level at once, so play is never stuck behind a page that does not exist.
  void InitializeHomePage(int l);
  void On_PlayButtonPress();

 private:
  Routine play();
};

}  // namespace kh
