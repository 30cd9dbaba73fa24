// The developer's frame-rate readout: a small draggable window in a corner of the screen with
// the rate averaged over each half second, green when good, red when poor, yellow when very
// poor. It only measures: it never changes how fast the game runs.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/debug_gui.h"

namespace kh {

class HUDFPS : public Component {
 public:
  GuiRect startRect{10, 10, 75, 50};  // screen pixels; follows the player's drag
  bool updateColor = true;
  bool allowDrag = true;
  float frequency = 0.5f;  // seconds of one reading
  int nbDecimal = 1;       // used clamped to [0, 10]
  int textFontSize = 50;
  float accum = 0.0f;  // sum of the per-frame rates of this interval
  int frames = 0;
  glm::vec4 color{1.0f};
  std::string sFPS;  // empty until the first interval with frames ends

  // The text shown ("45.0 FPS"), empty before the first reading.
  std::string Text() const { return sFPS.empty() ? std::string() : sFPS + " FPS"; }
  // The reading's text and colour for a rate.
  static std::string Format(float rate, int decimals);
  static glm::vec4 ColorFor(float rate);
  // Ends one interval: a reading when it had frames, then counting starts again.
  void TakeReading();

  Routine FPS();
  Coroutine fpsRoutine;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
};

}  // namespace kh
