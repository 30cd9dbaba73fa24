// A bot that plays like a person, through the same input events a finger makes: it reads the
// clue list, pans and zooms the camera until a listed clue is in view, taps it, presses Play on
// the home page and Next on the win panel. It never calls into the game to find a clue.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/input.h"

namespace kh {

class Engine;

class AutoplayBot {
 public:
  struct Settings {
    int levelsToWin = 1;
    // Called at the moments worth a picture ("level-1-start", "level-1-found-3", "level-1-won").
    std::function<void(const std::string& moment)> onMoment;
  };

  explicit AutoplayBot(Settings settings);
  // Looks at the game and injects this frame's input.
  void BeforeFrame(Engine& engine);
  // The bot won the levels it was asked to and the last win was paid out.
  bool done() const { return done_; }
  int levelsWon() const { return levelsWon_; }
  int cluesTapped() const { return cluesTapped_; }

 private:
  enum class Phase { Idle, Busy };
  void Decide(Engine& engine);
  void PlayLevel(Engine& engine);
  void QueueTap(glm::vec2 at);
  void QueueDrag(glm::vec2 from, glm::vec2 to, int frames);
  void QueueWheel(float delta);
  void Rest(int frames);

  Settings settings_;
  std::vector<std::vector<InputEvent>> queue_;  // input of the coming frames
  size_t next_ = 0;
  int rest_ = 0;
  int levelsWon_ = 0;
  int cluesTapped_ = 0;
  int lastLoad_ = -1;
  bool wonThisLoad_ = false;
  bool done_ = false;
  std::string lastTarget_;
  int triesOnTarget_ = 0;
};

}  // namespace kh
