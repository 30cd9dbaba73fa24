#include "platform/fx/particle_system.h"

namespace kh {

glm::vec4 ColorOverLifetime::Evaluate(float) const { return keys.empty() ? glm::vec4(1.0f) : keys.front().color; }

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}
void ParticleSystem::Clear() { particles_.clear(); }
void ParticleSystem::Emit(int) {}
void ParticleSystem::Simulate(float) {}
void ParticleSystem::Awake() {}
void ParticleSystem::LateUpdate() {}
void ParticleSystem::SpawnOne() {}

}  // namespace kh
