// What the pixel tests of the window back end share: an offscreen window, pictures read back
// from screenshots, environment switches held for a test, UI rectangles on an overlay canvas,
// and leaving the GL driver's own allocations out of the leak check.
#pragma once

#include <unistd.h>

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/backend.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The GL driver keeps (and, as it unloads, loses track of) allocations of its own; they are not
// the engine's, so what these tests allocate is left out of the leak check.
#define KH_LEAK_CHECK_PAUSE() __lsan_disable()
#define KH_LEAK_CHECK_RESUME() __lsan_enable()
// The leak check of a process that opens the GL driver is run before the driver starts, once: at
// the process's exit the driver's worker threads may be going away, and the checker, which stops
// and reads every thread, can crash on one that vanishes under it ("Tracer caught signal 11"), a
// failure of the checker and not a leak. The engine's own code is leak-checked by every test that
// runs without a window.
#define KH_LEAK_CHECK_BEFORE_THE_DRIVER() \
  do {                                    \
    static bool checked = false;          \
    if (!checked) __lsan_do_leak_check(); \
    checked = true;                       \
  } while (false)
#else
#define KH_LEAK_CHECK_BEFORE_THE_DRIVER()
#define KH_LEAK_CHECK_PAUSE()
#define KH_LEAK_CHECK_RESUME()
#endif

namespace kh::render_test {

// A canvas drawn over everything, in screen pixels.
inline GameObject* OverlayCanvas(Scene& s, const char* name = "Canvas") {
  GameObject* o = s.CreateObject(name);
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
  return o;
}

// A rectangle of `size` pixels whose `pivot` (0..1 across it) lies `pos` pixels from its
// parent's bottom-left corner.
inline RectTransform* UiRect(Scene& s, Transform* parent, glm::vec2 pos, glm::vec2 size, glm::vec2 pivot) {
  GameObject* o = s.CreateObject("Element", parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // top row first
  // (x, y) in screen pixels from the bottom-left.
  glm::ivec4 At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec4(-1);  // no picture there
    const unsigned char* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// The last frame as the back end's screenshot writes it. Tests run in parallel processes: each
// writes its own file.
inline Picture Screenshot(Backend& backend, const std::string& tag) {
  std::string path = ::testing::TempDir() + "keyhole_" + tag + "_" + std::to_string(::getpid()) + ".png";
  std::string error;
  EXPECT_TRUE(backend.Screenshot(path, &error)) << error;
  Picture p;
  int n = 0;
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
  if (!data) return p;
  p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
  stbi_image_free(data);
  std::remove(path.c_str());
  return p;
}

// Opens the engine's window offscreen (never on a desktop) at width x height, without vsync.
inline bool InitOffscreen(Engine& engine, int width, int height, std::string* error) {
  KH_LEAK_CHECK_BEFORE_THE_DRIVER();
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  BackendConfig config;
  config.width = width;
  config.height = height;
  config.vsync = false;
  return engine.Init(config, error);
}

// Sets an environment variable for the holder's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace kh::render_test
