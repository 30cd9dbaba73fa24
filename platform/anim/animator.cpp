#include "platform/anim/animator.h"

namespace kh {

glm::vec4 AnimationCurve::Evaluate(float) const { return keys.empty() ? glm::vec4(0.0f) : keys.front().value; }

void Animator::SetTrigger(const std::string& name) { triggers_.push_back(name); }
void Animator::ResetTrigger(const std::string&) {}
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }
bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
void Animator::Play(const std::string& stateName, float normalizedTime) { Enter(stateName, normalizedTime); }
float Animator::normalizedTime() const { return 0.0f; }
bool Animator::HasState(const std::string&) const { return false; }
void Animator::Tick(float) {}
void Animator::OnEnable() {}
void Animator::Update() {}
void Animator::Enter(const std::string& state, float) { current_ = state; }
void Animator::ApplyPose() {}

}  // namespace kh
