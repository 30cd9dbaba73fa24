// Engine system that advances every tween once per frame, after LateUpdate.
#pragma once

#include "platform/engine.h"

namespace kh {

class TweenSystem : public EngineSystem {
 public:
  ~TweenSystem() override;
  void AfterLateUpdate(Scene& scene) override;
};

}  // namespace kh
