// keyhole_demo: opens the showcase scene in a window (or offscreen with
// SDL_VIDEODRIVER=offscreen), runs it for a number of frames and can write a screenshot.
//   keyhole_demo [--frames N] [--screenshot out.png] [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/demo_scene.h"
#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/standard_systems.h"

// Parses the options, starts an engine on the SDL/OpenGL back end, loads the demo scene and runs
// frames until the limit is reached or RunFrame returns false. The screenshot, if asked for, is
// taken after the loop while the engine still exists. The exit status is 2 for bad arguments, 1
// when start-up or the screenshot fails, and 0 otherwise.
int main(int argc, char** argv) {
  int frames = -1;
  std::string shot;
  kh::BackendConfig config;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last without its value fails this test and ends in the unknown-option
    // branch.
    bool more = i + 1 < argc;
    if (a == "--frames" && more) {
      frames = std::atoi(argv[++i]);
    } else if (a == "--screenshot" && more) {
      shot = argv[++i];
    } else if (a == "--size" && more) {
      // Both numbers must convert: "800" alone fills only the width, returns 1 and is refused.
      if (std::sscanf(argv[++i], "%dx%d", &config.width, &config.height) != 2) {
        std::fprintf(stderr, "keyhole_demo: --size wants WIDTHxHEIGHT, got '%s'\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "keyhole_demo: unknown option '%s'\nusage: keyhole_demo [--frames N] [--screenshot out.png] [--size WxH]\n", a.c_str());
      return 2;
    }
  }
  kh::Engine engine(std::make_unique<kh::SdlGlBackend>());
  std::string error;
  if (!engine.Init(config, &error)) {
    std::fprintf(stderr, "keyhole_demo: %s\n", error.c_str());
    return 1;
  }
  kh::InstallStandardSystems(engine);
  kh::Time::targetFrameRate = 60;
  engine.scene().SetBuilder(0, kh::BuildDemoScene);
  engine.scene().LoadNow(0);
  // A negative count, the default, means no limit; 0 runs no frame at all.
  for (int f = 0; frames < 0 || f < frames; ++f)
    if (!engine.RunFrame()) break;
  if (!shot.empty()) {
    if (!engine.backend().Screenshot(shot, &error)) {
      std::fprintf(stderr, "keyhole_demo: %s\n", error.c_str());
      return 1;
    }
    std::printf("wrote %s\n", shot.c_str());
  }
  return 0;
}
