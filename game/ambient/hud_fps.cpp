#include "game/ambient/hud_fps.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/time.h"
#include "platform/core/input.h"

namespace kh {

std::string HUDFPS::Format(float rate, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 10), double(rate));
  return buf;
}

glm::vec4 HUDFPS::ColorFor(float rate) {
  if (rate >= 30.0f) return {0.0f, 1.0f, 0.0f, 1.0f};
  if (rate > 10.0f) return {1.0f, 0.0f, 0.0f, 1.0f};
  return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
}

void HUDFPS::OnEnable() {
  // The game keeps its own pacing: the readout measures the frame rate, it does not set it.
  // A readout shown again starts afresh rather than averaging in the time it was hidden.
  accum = 0.0f;
  frames = 0;
  sFPS.clear();
  fpsRoutine = StartCoroutine(FPS());
}

void HUDFPS::OnDisable() {
  if (fpsRoutine) StopCoroutine(fpsRoutine);
  fpsRoutine = {};
}

void HUDFPS::Update() {
  // A frame of no time (the first one, a paused step) has no rate to add.
  if (Time::deltaTime <= 0.0f) return;
  accum += Time::timeScale / Time::deltaTime;
  frames += 1;
}

void HUDFPS::TakeReading() {
  if (frames > 0) {
    float rate = accum / float(frames);
    sFPS = Format(rate, nbDecimal);
    color = ColorFor(rate);
  }
  accum = 0.0f;
  frames = 0;
}

Routine HUDFPS::FPS() {
  while (true) {
    TakeReading();
    co_await WaitForSeconds{frequency};
  }
}

void HUDFPS::OnGUI() {
  DebugGui::SetColor(updateColor ? color : glm::vec4(1.0f));
  std::string text = Text();
  startRect = DebugGui::Window(0, startRect, [&](int) {
    DebugGui::Label({0, 0, startRect.width, startRect.height}, text, glm::vec4(1.0f),
                    float(textFontSize), GuiAlign::Center);
    if (allowDrag) DebugGui::DragWindow({0, 0, float(Screen::width), float(Screen::height)});
  });
  DebugGui::SetColor(glm::vec4(1.0f));
}

}  // namespace kh
