// The window back end: SDL2 window and input, an OpenGL ES 3.0 context (offscreen through EGL
// when SDL_VIDEODRIVER=offscreen, with no display at all), the GL renderer, Dear ImGui for
// developer overlays and PNG screenshots.
// Done: portrait window (resizable, high-DPI drawable pixels), mouse, wheel, touch (SDL's
// touch-made mouse events dropped), keys, focus and resize events, real-time clock with frame
// pacing, a 3D picture kept between frames while nothing in it changes and slid along while the
// camera pans, drawn at 70 % size while other things move (KEYHOLE_MOTION_SCALE=1 keeps full
// size) and 4x multisampled once it holds still (KEYHOLE_MSAA=0 turns that off), a frame in
// which nothing changed is not drawn again (KEYHOLE_REUSE_FRAMES=0 draws every frame), small
// things moving over a still room are drawn again alone (KEYHOLE_PATCH=0 redraws it all),
// over the room behind them kept apart (KEYHOLE_BACKDROP=0 draws all under them again), the
// shadow map drawn again only under the casters that changed (KEYHOLE_SHADOW_PATCH=0 draws it all),
// a pan over them sliding the picture with them standing still (KEYHOLE_SLIDE_MOVERS=0 scales it),
// a zooming camera shown by scaling the kept picture (KEYHOLE_SCALE=0 redraws it all),
// rectangular masks clipping by the scissor (KEYHOLE_SCISSOR_MASKS=0 draws them into the stencil),
// a spotlight's dim shaded only round its hole (KEYHOLE_PLAIN_DIM=0 shades all of it),
// screenshots of the last frame, a line a frame of what it drew and cost (KEYHOLE_FRAME_LOG=FILE).
// Not done: text input, gamepads, multiple windows.
#include "platform/backends/sdl_gl/sdl_gl_backend.h"

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/sdl_gl/gl_icon_baker.h"
#include "platform/backends/sdl_gl/gl_renderer.h"
#include "platform/backends/sdl_gl/imgui_debug_gui.h"
#include "platform/backends/sdl_gl/sdl_input.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/debug_gui.h"

namespace kh {

namespace {
constexpr float kGuiFontSize = 32.0f;
const char* kGuiFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
}  // namespace

struct SdlGlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool sdlStarted = false;
  bool imguiStarted = false;
  GlRenderer renderer;
  std::unique_ptr<GlIconBaker> baker;
  std::unique_ptr<ImGuiDebugGui> gui;
  PixelMapping mapping;
  int samples = 4;
  double fixedStep = 0.0;
  // The scene is drawn into our own target so the last frame can always be read back.
  GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
  GLuint resolveFbo = 0, resolveColor = 0;
  int bandHeight = 0;
  int bands = 32;  // an antialiasing sweep's bands at their tallest: a 32nd of the picture each
  GLuint layerFbo = 0, layerTexture = 0, layerDepth = 0;
  float motionScale = 0.7f;
  int motionWidth = 0, motionHeight = 0;
  GLuint frameFbo = 0, frameColor = 0, frameStencil = 0;
  int targetWidth = 0, targetHeight = 0;
  bool haveFrame = false;
  Uint64 startCounter = 0;
  double nextFrameDue = 0.0;
  bool waitForGpu = false;
  bool offscreen = false;
  bool fitted = false;  // the window was made smaller than asked, to fit the display
  bool reuseFrames = true;
  bool lastGuiEmpty = false;
  FrameStats stats;
  // KEYHOLE_FRAME_LOG: a line a frame, for measuring a run frame by frame.
  std::FILE* frameLog = nullptr;
  long loggedFrames = 0;
  double loggedCpuMs = 0.0;

  void UpdateMapping() {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    mapping.drawableWidth = std::max(dw, 1);
    mapping.drawableHeight = std::max(dh, 1);
    mapping.scaleX = float(mapping.drawableWidth) / float(std::max(ww, 1));
    mapping.scaleY = float(mapping.drawableHeight) / float(std::max(wh, 1));
  }

  void LogFrame() {
    // The process's processor time since the last line: the game's update, the drawing and the
    // rasteriser's threads (whose work may finish in the next frame when it is not waited for).
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    const double cpuMs = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    static const char* const kLayers[] = {"reused", "scrolled", "redrawn", "refined", "patched", "scaled"};
    const double spent = loggedFrames == 0 ? 0.0 : cpuMs - loggedCpuMs;
    std::fprintf(frameLog, "%ld,%s,%d,%d,%d,%d,%d,%.3f,%.3f\n", loggedFrames, kLayers[int(stats.layer)],
                 int(stats.drawn), int(stats.band), int(stats.wholeAtRest), stats.drawCalls, stats.triangles,
                 stats.renderSeconds * 1e3, spent);
    ++loggedFrames;
    loggedCpuMs = cpuMs;
  }

  void FreeTargets() {
    GLuint fbos[4] = {msaaFbo, resolveFbo, layerFbo, frameFbo};
    GLuint rbs[6] = {msaaColor, msaaDepth, resolveColor, layerDepth, frameColor, frameStencil};
    glDeleteFramebuffers(4, fbos);
    glDeleteRenderbuffers(6, rbs);
    if (layerTexture) glDeleteTextures(1, &layerTexture);
    msaaFbo = msaaColor = msaaDepth = resolveFbo = resolveColor = 0;
    layerFbo = layerTexture = layerDepth = 0;
    frameFbo = frameColor = frameStencil = 0;
  }

  void EnsureTargets(int w, int h) {
    if (w == targetWidth && h == targetHeight && frameFbo) return;
    FreeTargets();
    // depthFormat 0: colour only.
    auto make = [&](GLuint& fbo, GLuint& color, GLuint* depth, GLenum depthFormat, int s, int w, int h) {
      glGenFramebuffers(1, &fbo);
      glGenRenderbuffers(1, &color);
      glBindRenderbuffer(GL_RENDERBUFFER, color);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
      if (!depth) return;
      glGenRenderbuffers(1, depth);
      glBindRenderbuffer(GL_RENDERBUFFER, *depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, depthFormat, w, h);
      GLenum attachment = depthFormat == GL_STENCIL_INDEX8 ? GL_STENCIL_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, *depth);
    };
    // The finished picture needs a stencil for UI masks and no depth; the 3D layer both.
    make(frameFbo, frameColor, &frameStencil, GL_STENCIL_INDEX8, 0, w, h);
    // The 3D layer's colour is a texture: while the camera zooms, the frame samples it scaled.
    // Its rows and columns wrap as the ring's do.
    glGenTextures(1, &layerTexture);
    glBindTexture(GL_TEXTURE_2D, layerTexture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &layerFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture, 0);
    glGenRenderbuffers(1, &layerDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, layerDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, layerDepth);
    // Antialiasing goes band by band, at most a 32nd of the picture a frame: a multisampled
    // picture of the whole screen would cost 32 times the memory, and one frame would pay for
    // all of it. Part of a band's cost does not shrink with its rows (every mesh reaching it is
    // set up whole, then the resolve and the copies): sixteen bands cost 4 - 5 ms a frame, 32
    // about 2.7 and a sweep a quarter more in all, 48 about 2.3 and half as much again.
    bandHeight = std::max(1, (h + bands - 1) / bands);
    if (samples > 1) {
      make(msaaFbo, msaaColor, &msaaDepth, GL_DEPTH24_STENCIL8, samples, w, bandHeight);
      make(resolveFbo, resolveColor, nullptr, 0, 0, w, bandHeight);
    }
    motionWidth = std::max(1, int(float(w) * motionScale + 0.5f));
    motionHeight = std::max(1, int(float(h) * motionScale + 0.5f));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetWidth = w;
    targetHeight = h;
    haveFrame = false;
    renderer.InvalidateCaches();
  }
};

SdlGlBackend::SdlGlBackend() : impl_(std::make_unique<Impl>()) {}
SdlGlBackend::~SdlGlBackend() { Shutdown(); }

bool SdlGlBackend::Init(const BackendConfig& config, std::string* error) {
  Impl& m = *impl_;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Shutdown();
    return false;
  };
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // With no GPU, Mesa's software rasteriser runs a thread per core by default. Our frames are
  // mostly small pieces (strips, patches, one scaled picture), and each piece wakes and waits
  // for every thread: on a 15-core machine a minute of play cost about twice the processor time
  // of four threads, for frames a few milliseconds quicker. A value set by the player wins;
  // GPU drivers ignore it.
  if (!std::getenv("LP_NUM_THREADS")) {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    setenv("LP_NUM_THREADS", std::to_string(std::min(cores, 4u)).c_str(), 0);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    return fail(std::string("cannot start SDL video (") + SDL_GetError() +
                "); with no display, run with SDL_VIDEODRIVER=offscreen");
  m.sdlStarted = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  m.offscreen = driver && std::string(driver) == "offscreen";
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Everything is drawn into targets of our own and copied to the window at the end: its
  // surface needs no depth or stencil.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = std::max(config.width, 1), height = std::max(config.height, 1);
  SDL_Rect usable;
  if (config.fitDisplay && !m.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const glm::ivec2 fitted = FitWindowToDisplay({width, height}, {usable.w, usable.h});
    m.fitted = fitted != glm::ivec2(width, height);
    width = fitted.x;
    height = fitted.y;
  }
  m.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, flags);
  if (!m.window)
    return fail(std::string("cannot create the game window (") + SDL_GetError() +
                "); with no display, run with SDL_VIDEODRIVER=offscreen");
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context)
    return fail(std::string("cannot create an OpenGL ES 3.0 context (") + SDL_GetError() +
                "); with no display, run with SDL_VIDEODRIVER=offscreen");
  SDL_GL_MakeCurrent(m.window, m.context);
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  if (const char* msaa = std::getenv("KEYHOLE_MSAA")) m.samples = std::max(0, std::atoi(msaa));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  m.samples = std::min(m.samples, int(maxSamples));
  if (m.samples == 1) m.samples = 0;
  if (const char* reuse = std::getenv("KEYHOLE_REUSE_FRAMES")) m.reuseFrames = std::atoi(reuse) != 0;
  if (const char* patch = std::getenv("KEYHOLE_PATCH")) m.renderer.patchMovers = std::atoi(patch) != 0;
  if (const char* backdrop = std::getenv("KEYHOLE_BACKDROP")) m.renderer.backdropPatches = std::atoi(backdrop) != 0;
  if (const char* slide = std::getenv("KEYHOLE_SLIDE_MOVERS")) m.renderer.slideOverMovers = std::atoi(slide) != 0;
  if (const char* shadows = std::getenv("KEYHOLE_SHADOW_PATCH")) m.renderer.shadowPatches = std::atoi(shadows) != 0;
  if (const char* scale = std::getenv("KEYHOLE_SCALE")) m.renderer.scaleInMotion = std::atoi(scale) != 0;
  if (const char* scissor = std::getenv("KEYHOLE_SCISSOR_MASKS")) m.renderer.scissorMasks = std::atoi(scissor) != 0;
  if (const char* plain = std::getenv("KEYHOLE_PLAIN_DIM")) m.renderer.plainDim = std::atoi(plain) != 0;
  if (const char* delay = std::getenv("KEYHOLE_REFINE_DELAY"))
    m.renderer.refineDelayFrames = std::clamp(std::atoi(delay), 0, 120);
  if (const char* movers = std::getenv("KEYHOLE_MOVER_FRAMES"))
    m.renderer.moverFrameInterval = std::clamp(std::atoi(movers), 1, 4);
  if (const char* bands = std::getenv("KEYHOLE_BANDS")) m.bands = std::clamp(std::atoi(bands), 4, 64);
  if (const char* path = std::getenv("KEYHOLE_FRAME_LOG"); path && *path) {
    m.frameLog = std::fopen(path, "w");
    if (!m.frameLog) Log::Warning("Frame log: cannot write '{0}'; frames are not logged", path);
    else std::fputs("frame,layer,drawn,band,whole_at_rest,draw_calls,triangles,render_ms,cpu_ms\n", m.frameLog);
  }
  if (const char* scale = std::getenv("KEYHOLE_MOTION_SCALE")) m.motionScale = std::clamp(float(std::atof(scale)), 0.25f, 1.0f);

  std::string why;
  if (!m.renderer.Init(&why)) return fail("renderer: " + why);
  m.UpdateMapping();
  Screen::width = m.mapping.drawableWidth;
  Screen::height = m.mapping.drawableHeight;
  float ddpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m.window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
    Screen::dpi = ddpi * m.mapping.scaleX;

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  ImFont* font = nullptr;
  if (SDL_RWops* f = SDL_RWFromFile(kGuiFont, "rb")) {
    SDL_RWclose(f);
    font = io.Fonts->AddFontFromFileTTF(kGuiFont, kGuiFontSize);
  } else {
    Log::Warning("Debug GUI: font '{0}' not found, using the built-in one", kGuiFont);
  }
  io.Fonts->Build();  // the GUI's frames need the atlas; its texture waits until they draw
  ImGui_ImplSDL2_InitForOpenGL(m.window, m.context);
  ImGui_ImplOpenGL3_Init("#version 300 es");
  m.imguiStarted = true;
  m.gui = std::make_unique<ImGuiDebugGui>(font, font ? kGuiFontSize : 13.0f);
  DebugGui::SetBackend(m.gui.get());
  m.baker = std::make_unique<GlIconBaker>(m.renderer);
  IconBaker::SetCurrent(m.baker.get());

  m.startCounter = SDL_GetPerformanceCounter();
  m.nextFrameDue = 0.0;
  return true;
}

void SdlGlBackend::Shutdown() {
  Impl& m = *impl_;
  if (m.baker && &IconBaker::Current() == m.baker.get()) IconBaker::SetCurrent(nullptr);
  if (m.gui && DebugGui::backend() == m.gui.get()) DebugGui::SetBackend(nullptr);
  if (m.context) {
    m.baker.reset();
    m.FreeTargets();
    m.renderer.Shutdown();
  }
  if (m.imguiStarted) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    m.imguiStarted = false;
  }
  m.gui.reset();
  if (m.context) SDL_GL_DeleteContext(m.context);
  m.context = nullptr;
  if (m.window) SDL_DestroyWindow(m.window);
  m.window = nullptr;
  if (m.sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  m.sdlStarted = false;
  if (m.frameLog) std::fclose(m.frameLog);
  m.frameLog = nullptr;
}

void SdlGlBackend::PollEvents(std::vector<InputEvent>& out) {
  Impl& m = *impl_;
  if (!m.window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (m.imguiStarted) ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.UpdateMapping();
    TranslateSdlEvent(e, m.mapping, out);
  }
}

double SdlGlBackend::Now() {
  return double(SDL_GetPerformanceCounter() - impl_->startCounter) / double(SDL_GetPerformanceFrequency());
}

void SdlGlBackend::Render(Scene& scene) {
  Impl& m = *impl_;
  if (!m.window) return;
  double started = Now();
  int w = m.mapping.drawableWidth, h = m.mapping.drawableHeight;
  m.EnsureTargets(w, h);
  // Developer overlays first (they only record draw lists), so a frame whose GUI is empty, now
  // and last time, may be reused whole when nothing else changed.
  // The GUI's GL side (its shader, its font texture) is made the first time it draws anything:
  // a game without developer windows never pays for it.
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  scene.OnGUI();
  ImGui::Render();
  ImDrawData* gui = ImGui::GetDrawData();
  bool guiEmpty = !gui || gui->TotalVtxCount == 0;
  if (!guiEmpty) ImGui_ImplOpenGL3_NewFrame();

  GlRenderer::FrameTargets targets;
  targets.multisampleFbo = m.samples > 1 ? m.msaaFbo : 0;
  targets.resolveFbo = m.resolveFbo;
  targets.bandHeight = m.bandHeight;
  targets.motionWidth = m.motionWidth;
  targets.motionHeight = m.motionHeight;
  targets.layerFbo = m.layerFbo;
  targets.layerTexture = m.layerTexture;
  targets.frameFbo = m.frameFbo;
  targets.width = w;
  targets.height = h;
  m.stats.drawn = m.renderer.RenderFrame(scene, targets, m.reuseFrames && guiEmpty && m.lastGuiEmpty);
  m.lastGuiEmpty = guiEmpty;
  if (!guiEmpty) {
    glBindFramebuffer(GL_FRAMEBUFFER, m.frameFbo);
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(gui);
  }

  // Offscreen nobody looks at the window, so the picture stays in our target.
  if (!m.offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(m.window);
  }
  if (m.waitForGpu) glFinish();
  else if (m.offscreen) glFlush();  // a window's swap flushes; offscreen, queued work would pile up
  m.haveFrame = true;
  m.stats.renderSeconds = Now() - started;
  m.stats.drawCalls = m.renderer.stats().drawCalls;
  m.stats.triangles = m.renderer.stats().triangles;
  m.stats.shadowTexels = m.renderer.stats().shadowTexels;
  m.stats.scissorMasks = m.renderer.stats().scissorMasks;
  m.stats.wholeAtRest = m.renderer.stats().wholeAtRest;
  m.stats.band = m.renderer.stats().band;
  using Layer = FrameStats::Layer;
  switch (m.renderer.layerWork()) {
    case GlRenderer::LayerWork::Reused: m.stats.layer = Layer::Reused; break;
    case GlRenderer::LayerWork::Scrolled: m.stats.layer = Layer::Scrolled; break;
    case GlRenderer::LayerWork::Redrawn: m.stats.layer = Layer::Redrawn; break;
    case GlRenderer::LayerWork::Refined: m.stats.layer = Layer::Refined; break;
    case GlRenderer::LayerWork::Patched: m.stats.layer = Layer::Patched; break;
    case GlRenderer::LayerWork::Scaled: m.stats.layer = Layer::Scaled; break;
  }
  if (m.frameLog) m.LogFrame();
}

const SdlGlBackend::FrameStats& SdlGlBackend::lastFrameStats() const { return impl_->stats; }

bool SdlGlBackend::FittedWindowSize(int* width, int* height) const {
  if (!impl_->fitted || !impl_->window) return false;
  SDL_GetWindowSize(impl_->window, width, height);
  return true;
}

glm::ivec2 FitWindowToDisplay(glm::ivec2 asked, glm::ivec2 usable) {
  // A window that fits is left as asked, even one the display just holds (a screen made for it).
  if (asked.x <= usable.x && asked.y <= usable.y) return asked;
  // Else room is left for the window's frame and title, which the usable area does not take off.
  constexpr int kFrameMargin = 64;
  const float room = std::min(float(usable.x - kFrameMargin) / float(std::max(asked.x, 1)),
                              float(usable.y - kFrameMargin) / float(std::max(asked.y, 1)));
  // Never below the smallest window the screen lays out for: 480 x 640, or 640 x 480.
  const float shortSide = float(std::max(std::min(asked.x, asked.y), 1));
  const float longSide = float(std::max(asked.x, asked.y));
  const float least = std::min(1.0f, std::max(480.0f / shortSide, 640.0f / longSide));
  const float k = std::max(room, least);
  return {int(std::lround(float(asked.x) * k)), int(std::lround(float(asked.y) * k))};
}

void SdlGlBackend::SetWaitForGpu(bool wait) { impl_->waitForGpu = wait; }
void SdlGlBackend::SetRefineDelay(int frames) { impl_->renderer.refineDelayFrames = std::max(0, frames); }
void SdlGlBackend::SetFixedStep(double seconds) { impl_->fixedStep = std::max(0.0, seconds); }
double SdlGlBackend::FixedStep() const { return impl_->fixedStep; }

void SdlGlBackend::SetLayerPatching(bool on) { impl_->renderer.patchMovers = on; }
void SdlGlBackend::SetBackdropPatching(bool on) { impl_->renderer.backdropPatches = on; }
void SdlGlBackend::SetShadowPatching(bool on) { impl_->renderer.shadowPatches = on; }
void SdlGlBackend::SetSlideOverMovers(bool on) { impl_->renderer.slideOverMovers = on; }
void SdlGlBackend::SetLayerScaling(bool on) { impl_->renderer.scaleInMotion = on; }
void SdlGlBackend::SetMoverFrameInterval(int frames) { impl_->renderer.moverFrameInterval = std::max(frames, 1); }

bool SdlGlBackend::Screenshot(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  if (!m.window || !m.haveFrame) {
    if (error) *error = "no frame has been drawn yet to write " + path;
    return false;
  }
  int w = m.targetWidth, h = m.targetHeight;
  std::vector<std::uint8_t> pixels(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frameFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up, PNG rows top-down; the picture is opaque.
  std::vector<std::uint8_t> flipped(pixels.size());
  size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::copy_n(&pixels[size_t(h - 1 - y) * row], row, &flipped[size_t(y) * row]);
    for (size_t x = 3; x < row; x += 4) flipped[size_t(y) * row + x] = 255;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), int(row))) {
    if (error) *error = "cannot write the screenshot " + path;
    return false;
  }
  return true;
}

void SdlGlBackend::WaitForNextFrame(double frameSeconds) {
  Impl& m = *impl_;
  double now = Now();
  if (m.nextFrameDue <= 0.0 || now - m.nextFrameDue > frameSeconds) m.nextFrameDue = now;
  m.nextFrameDue += frameSeconds;
  double wait = m.nextFrameDue - now;
  if (wait > 0.0) SDL_Delay(Uint32(wait * 1000.0));
}

}  // namespace kh
