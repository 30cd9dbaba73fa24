// Frame cost of the showcase scene drawn offscreen at 720 x 1280 through the window back end:
// the game-side part of a frame (input, updates, routines, layout, particles), the drawing, and
// the process's peak memory. Prints its figures; run it with no display (it sets
// SDL_VIDEODRIVER=offscreen unless the variable is set).
//   keyhole_render_bench [frames]
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo_scene.h"
#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/standard_systems.h"

namespace {

struct Figures {
  double mean = 0, median = 0, p95 = 0, worst = 0;
};

Figures Summarise(std::vector<double> ms) {
  Figures f;
  if (ms.empty()) return f;
  std::sort(ms.begin(), ms.end());
  for (double v : ms) f.mean += v;
  f.mean /= double(ms.size());
  f.median = ms[ms.size() / 2];
  f.p95 = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  f.worst = ms.back();
  return f;
}

// Beats the hint button like a pulse: the UI changes every frame, the room does not.
class Beat : public kh::Component {
 protected:
  void Update() override {
    float s = 1.0f + 0.05f * std::sin(float(kh::Time::frameCount) * 0.3f);
    transform().localScale = glm::vec3(s);
  }
};

// Pans the camera every frame, as a dragging finger does, round an ellipse: `speed` scales how
// far it goes each frame (1: about 3 pixels, a slow drag). The 3D picture slides; only the strips
// that come into view are drawn.
class Pan : public kh::Component {
 public:
  float speed = 1.0f;

 protected:
  void Update() override {
    phase_ += 0.05f * speed;
    transform().localPosition.x = start_.x + 0.8f * std::sin(phase_);
    transform().localPosition.z = start_.z + 0.5f * std::cos(phase_ * 0.7f);
  }
  void Start() override { start_ = transform().localPosition; }

 private:
  glm::vec3 start_{0.0f};
  float phase_ = 0.0f;
};

// Zooms in and out as a pinch does: every frame the whole 3D picture is drawn again, smaller,
// and stretched.
class Zoom : public kh::Component {
 protected:
  void Update() override {
    auto* cam = gameObject()->GetComponent<kh::Camera>();
    if (base_ == 0.0f) base_ = cam->orthographicSize;
    cam->orthographicSize = base_ * (1.0f + 0.1f * std::sin(float(kh::Time::frameCount) * 0.07f));
  }

 private:
  float base_ = 0.0f;
};

void Print(const char* what, const Figures& f) {
  std::printf("  %-10s mean %6.2f ms   median %6.2f ms   p95 %6.2f ms   worst %6.2f ms\n", what, f.mean,
              f.median, f.p95, f.worst);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto backend = std::make_unique<kh::SdlGlBackend>();
  kh::SdlGlBackend* gl = backend.get();
  kh::Engine engine(std::move(backend));
  kh::BackendConfig config;
  config.vsync = false;
  std::string error;
  if (!engine.Init(config, &error)) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  kh::InstallStandardSystems(engine);
  kh::Time::targetFrameRate = -1;
  gl->SetWaitForGpu(true);
  engine.scene().SetBuilder(0, kh::BuildDemoScene);
  engine.scene().LoadNow(0);
  // Let the showcase settle: uploads and glyph atlases, the confetti and the spotlight's fade.
  while (kh::Time::time < 4.0) engine.RunFrame();

  auto measure = [&](const char* title) {
    std::vector<double> total, render, game;
    int drawCalls = 0, triangles = 0;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
      auto t0 = Clock::now();
      engine.RunFrame();
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      double r = gl->lastFrameStats().renderSeconds * 1000.0;
      total.push_back(ms);
      render.push_back(r);
      game.push_back(ms - r);
      drawCalls = std::max(drawCalls, gl->lastFrameStats().drawCalls);
      triangles = std::max(triangles, gl->lastFrameStats().triangles);
    }
    std::printf("%s, %dx%d offscreen, %d frames (GPU work finished inside each frame)\n", title,
                kh::Screen::width, kh::Screen::height, frames);
    Print("frame", Summarise(total));
    Print("game side", Summarise(game));
    Print("rendering", Summarise(render));
    std::printf("  up to %d draw calls, %d triangles per frame\n", drawCalls, triangles);
  };
  measure("showcase scene settled (nothing moves: the frame is reused)");
  kh::GameObject* button = engine.scene().Find("HintButton");
  button->AddComponent<Beat>();
  measure("showcase scene, UI animating (the room's picture is reused, the UI drawn)");
  kh::GameObject* camera = kh::Camera::main()->gameObject();
  auto* pan = camera->AddComponent<Pan>();
  for (int i = 0; i < 5; ++i) engine.RunFrame();
  measure("showcase scene, camera panning slowly (~3 px a frame: the picture slides, strips drawn)");
  pan->speed = 8.0f;
  measure("showcase scene, camera panning fast (~25 px a frame)");
  pan->SetEnabled(false);
  {
    // Once the camera stops, the picture is antialiased again, one band a frame.
    std::vector<double> refining;
    int stops = 20;
    for (int i = 0; i < stops; ++i) {
      pan->SetEnabled(true);
      for (int k = 0; k < 3; ++k) engine.RunFrame();
      pan->SetEnabled(false);
      // The first still frames wait in case the camera moves on; then a band a frame.
      bool began = false;
      for (int k = 0; k < 100; ++k) {
        engine.RunFrame();
        const bool band = gl->lastFrameStats().layer == kh::SdlGlBackend::FrameStats::Layer::Refined;
        if (!band && began) break;
        began = began || band;
        if (band) refining.push_back(gl->lastFrameStats().renderSeconds * 1000.0);
      }
    }
    std::printf("showcase scene, the frames after a pan stops that antialias it again (%d stops, %.0f frames each)\n",
                stops, double(refining.size()) / stops);
    Print("rendering", Summarise(refining));
  }
  camera->AddComponent<Zoom>();
  for (int i = 0; i < 5; ++i) engine.RunFrame();
  measure("showcase scene, camera zooming (the whole 3D picture drawn each frame)");
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory %.1f MB (max resident set)\n", double(usage.ru_maxrss) / 1024.0);
  return 0;
}
