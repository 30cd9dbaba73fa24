// Frame costs of the effects layer: a full confetti burst, a clue list's worth of animated rows,
// and a flight of coin tweens.
#include <benchmark/benchmark.h>

#include "platform/anim/animation_builders.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/fx/particle_presets.h"
#include "platform/fx/particle_system.h"
#include "platform/ui/rect_transform.h"

namespace kh {
namespace {

// The seed makes the burst the same from run to run. Lifetimes of a million seconds keep particles
// from expiring, so the last iteration works on as many as the first. The zero-length step keeps
// the first update out of the timing.
void BM_ConfettiFrame(benchmark::State& state) {
  Scene scene;
  Random::Seed(1);
  auto* ps = scene.CreateObject("confetti")->AddComponent<ParticleSystem>();
  ConfettiBurst(*ps);
  ps->maxParticles = int(state.range(0));
  ps->bursts = {{0.0f, int(state.range(0))}};
  ps->startLifetimeMin = ps->startLifetimeMax = 1e6f;
  ps->Play();
  ps->Simulate(0.0f);
  for (auto _ : state) ps->Simulate(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConfettiFrame)->Arg(200)->Arg(2000);

void BM_AnimatedRowsFrame(benchmark::State& state) {
  Scene scene;
  auto controller = SlideInOutController({0, -120}, {0, 0}, 0.4f, "SlideUp", "SlideDown");
  std::vector<Animator*> rows;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* row = scene.CreateObject("row");
    row->AddComponent<RectTransform>();
    auto* a = row->AddComponent<Animator>();
    a->controller = controller;
    a->Play("SlideUp");
    rows.push_back(a);
  }
  float t = 0.0f;
  for (auto _ : state) {
    for (Animator* a : rows) a->Tick(1.0f / 60.0f);
    t += 1.0f / 60.0f;
    // Starts the slide again about every 30 frames at 1/60 s, so the loop does not end up timing
    // rows that have come to rest. The restarts are part of the measured time.
    if (t > 0.5f) {
      for (Animator* a : rows) a->Play("SlideUp");
      t = 0.0f;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedRowsFrame)->Arg(20)->Arg(200);

void BM_CoinTweensFrame(benchmark::State& state) {
  Scene scene;
  std::vector<GameObject*> coins;
  for (int i = 0; i < state.range(0); ++i) coins.push_back(scene.CreateObject("coin"));
  for (auto _ : state) {
    // Rebuilding the tweens is left out of the timing, so each measured tick works on a fresh set,
    // long enough that none finishes.
    state.PauseTiming();
    Tween::CancelAll();
    for (GameObject* c : coins) Tween::Scale(&c->transform(), glm::vec3(2.0f), 1e6f);
    state.ResumeTiming();
    Tween::Tick(1.0f / 60.0f, 1.0f / 60.0f);
  }
  // The tween list is shared state and was given pointers into this scene, so it is emptied before
  // the scene goes.
  Tween::CancelAll();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoinTweensFrame)->Arg(20)->Arg(1000);

}  // namespace
}  // namespace kh

BENCHMARK_MAIN();
