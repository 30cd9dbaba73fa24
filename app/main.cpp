// keyhole: the game's one executable.
#include "platform/backends/headless/headless_backend.h"
#include "platform/engine.h"

int main() {
  kh::Engine engine(std::make_unique<kh::HeadlessBackend>());
  std::string error;
  if (!engine.Init({}, &error)) return 2;
  for (int i = 0; i < 10; ++i) engine.RunFrame();
  return 0;
}
