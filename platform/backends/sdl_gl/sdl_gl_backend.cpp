#include "platform/backends/sdl_gl/sdl_gl_backend.h"

namespace kh {

struct SdlGlBackend::Impl {};

SdlGlBackend::SdlGlBackend() = default;
SdlGlBackend::~SdlGlBackend() = default;
bool SdlGlBackend::Init(const BackendConfig&, std::string* error) {
  if (error) *error = "the window back end is not available in this build";
  return false;
}
void SdlGlBackend::Shutdown() {}
void SdlGlBackend::PollEvents(std::vector<InputEvent>&) {}
double SdlGlBackend::Now() { return 0.0; }
void SdlGlBackend::Render(Scene&) {}
bool SdlGlBackend::Screenshot(const std::string&, std::string* error) {
  if (error) *error = "the window back end is not available in this build";
  return false;
}
void SdlGlBackend::WaitForNextFrame(double) {}

}  // namespace kh
