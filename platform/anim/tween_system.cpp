#include "platform/anim/tween_system.h"

#include "platform/anim/tween.h"
#include "platform/core/time.h"

namespace kh {

// Tweens hold callbacks into the game; none may outlive the engine that ran them.
TweenSystem::~TweenSystem() { Tween::CancelAll(); }

void TweenSystem::AfterLateUpdate(Scene&) { Tween::Tick(Time::deltaTime, Time::unscaledDeltaTime); }

}  // namespace kh
