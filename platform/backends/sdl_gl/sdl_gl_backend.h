// The window back end: an SDL2 window with an OpenGL ES 3.0 context (or, with
// SDL_VIDEODRIVER=offscreen, an EGL surface and no display at all), SDL input including touch,
// SDL2_mixer sound and Dear ImGui for developer overlays.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/backend.h"

namespace kh {

// A window of `asked` size (screen units) made to fit a display whose usable area is `usable`,
// with room for its frame: scaled down, its shape kept, where it would not fit; never below the
// smallest window the screen lays out for; as asked where it fits.
glm::ivec2 FitWindowToDisplay(glm::ivec2 asked, glm::ivec2 usable);

class SdlGlBackend : public Backend {
 public:
  SdlGlBackend();
  ~SdlGlBackend() override;
  bool Init(const BackendConfig& config, std::string* error) override;
  bool FittedWindowSize(int* width, int* height) const override;
  void Shutdown() override;
  void PollEvents(std::vector<InputEvent>& out) override;
  double Now() override;
  double FixedStep() const override;
  void Render(Scene& scene) override;
  bool Screenshot(const std::string& path, std::string* error) override;
  void WaitForNextFrame(double frameSeconds) override;
  const char* name() const override { return "sdl_gl"; }
  bool drawsPixels() const override { return true; }

  // What the last Render cost; with waitForGpu the GPU's work is finished inside Render, so
  // renderSeconds is the whole price of drawing (benchmarks), not just issuing commands.
  struct FrameStats {
    double renderSeconds = 0.0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowTexels = 0;  // of the shadow map, drawn again (0: it stood as it was)
    int scissorMasks = 0;  // masks that clipped by the scissor, not the stencil
    bool drawn = false;  // false: nothing changed, and the last frame stands as it was
    bool wholeAtRest = false;  // the room drawn whole and sharp in one go as the camera came to rest
    bool band = false;  // a band of the room antialiased (in a refined or a patched frame)
    // What became of the 3D picture: kept as it was, slid along with a pan (only the strips
    // that came into view drawn), drawn again, or drawn again at its best once still.
    enum class Layer { Reused, Scrolled, Redrawn, Refined, Patched, Scaled } layer = Layer::Reused;
  };
  const FrameStats& lastFrameStats() const;
  void SetWaitForGpu(bool wait);
  // Whether small changes over a still room are drawn again alone (on by default;
  // KEYHOLE_PATCH=0 turns it off): off, any change redraws the whole layer.
  void SetLayerPatching(bool on);
  // Whether a patch starts from the room behind the movers, kept apart, and draws only them
  // again (on by default; KEYHOLE_BACKDROP=0 turns it off): off, all under a patch is drawn.
  void SetBackdropPatching(bool on);
  // Whether shadow casters changing inside the box round them all draw only the part of the
  // shadow map under them again (on by default; KEYHOLE_SHADOW_PATCH=0 turns it off).
  void SetShadowPatching(bool on);
  // Whether a pan over things moving on their own slides the picture with them standing still
  // on it until the camera rests (on by default; KEYHOLE_SLIDE_MOVERS=0 turns it off): off, such
  // a pan shows the kept picture scaled.
  void SetSlideOverMovers(bool on);
  // Whether a moving camera is shown by scaling the kept picture (on by default;
  // KEYHOLE_SCALE=0 turns it off): off, a zoom redraws the whole layer every frame.
  void SetLayerScaling(bool on);
  // Things moving on their own over a still room, with nothing else changing, are drawn every
  // this many frames (2 by default; KEYHOLE_MOVER_FRAMES=1 draws them every frame).
  void SetMoverFrameInterval(int frames);
  // Frames the picture holds still after the camera moved before it is antialiased (10 by
  // default; KEYHOLE_REFINE_DELAY=0 starts at the first still frame).
  void SetRefineDelay(int frames);
  // Each frame counts as this many seconds of play whatever it took (0, the default: the time it
  // took). Measures use it so that the game plays on as it would at 60 frames a second while
  // frames are drawn as fast as they can be.
  void SetFixedStep(double seconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kh
