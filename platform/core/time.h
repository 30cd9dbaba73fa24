// Engine time: scaled and unscaled frame time, time scale and the target frame rate. The engine
// advances it once per frame; everything else only reads it.
#pragma once

namespace kh {

struct Time {
  static inline float deltaTime = 0.0f;          // scaled seconds of this frame
  static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  static inline double time = 0.0;               // scaled seconds since start
  static inline double unscaledTime = 0.0;       // real seconds since start
  static inline float timeScale = 1.0f;
  static inline long frameCount = 0;
  static inline int targetFrameRate = -1;  // -1: as fast as the back end goes
  // Longest frame the game sees; a stall (debugger, window drag) does not jump the clocks.
  static inline float maximumDeltaTime = 1.0f / 3.0f;

  static void Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    targetFrameRate = -1;
  }
  // Called by the engine at the start of a frame with the real time that passed.
  static void Advance(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    if (realSeconds > maximumDeltaTime) realSeconds = maximumDeltaTime;
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
  }
};

}  // namespace kh
