#include "platform/anim/tween.h"

namespace kh {

float ApplyEase(Ease, float t) { return t; }
Tween::Id Tween::Scale(Transform*, glm::vec3, float, Options) { return 0; }
Tween::Id Tween::Fade(CanvasGroup*, float, float, Options) { return 0; }
Tween::Id Tween::Value(int, int, float, std::function<void(int)>, Options) { return 0; }
void Tween::Cancel(Id) {}
void Tween::CancelAll() {}
bool Tween::IsTweening(Id) { return false; }
void Tween::Tick(float, float) {}
int Tween::Count() { return 0; }

}  // namespace kh
