// A bot that plays like a person, through the same input events a finger makes: it reads the
// rows of the clue list, pans (drags) and zooms (wheel) until the object a row names is in view
// and not under the HUD, taps it, presses Play on the home page, Continue on a tutorial, a row
// in the hint mode and Next on the win panel. What it taps is found by the row's name, which is
// the object's name, the way a player recognises the described object.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/input.h"

namespace kh {

class Button;
class Camera;
class Engine;
class GameObject;

class AutoplayBot {
 public:
  struct Settings {
    int levelsToWin = 1;
    // Called at the moments worth a picture: "level-1-start", "level-1-found-3", "level-1-won".
    std::function<void(const std::string& moment)> onMoment;
  };

  explicit AutoplayBot(Settings settings);
  // Looks at the screen and injects this frame's input.
  void BeforeFrame(Engine& engine);
  // The bot won the levels it was asked to, and the last win panel offers Next.
  bool done() const { return done_; }
  int levelsWon() const { return levelsWon_; }
  int cluesFound() const { return cluesFound_; }

 private:
  void Decide(Engine& engine);
  bool HandleWin(Engine& engine);
  bool HandleFail(Engine& engine);
  bool HandleHomePage(Engine& engine);
  bool HandleTutorial(Engine& engine);
  bool HandleHintMode(Engine& engine);
  bool HandlePrompt(Engine& engine);
  bool HuntClue(Engine& engine);
  // A button the player could press now: active, interactable, on screen and on top.
  static bool Pressable(const Button& button);
  static Button* FindPressable(GameObject* root, const std::vector<std::string>& preferred);
  // A screen point (engine pixels) on the room, inside the screen and under no UI.
  static bool OnOpenRoom(glm::vec2 engine);
  // Engine pixels of the middle of the room's open part of the screen.
  static glm::vec2 OpenRoomMiddle();
  // A screen point on the object that a tap reaches and no UI covers, if there is one.
  static std::optional<glm::vec2> OpenPointOn(const Camera& cam, const GameObject& object);
  void Press(Button& button);
  void QueueTap(glm::vec2 at);
  void QueueDrag(glm::vec2 from, glm::vec2 to, int frames);
  // Turns the wheel with the cursor at `at`: the view zooms about what is under the cursor.
  void QueueWheel(float delta, glm::vec2 at);
  void Moment(const std::string& what);

  Settings settings_;
  std::vector<std::vector<InputEvent>> queue_;  // input of the coming frames
  size_t next_ = 0;
  int rest_ = 0;
  int levelsWon_ = 0;
  int cluesFound_ = 0;
  int counter_ = 0;  // the clue counter when last looked at
  int load_ = -1;  // the scene load being played
  int level_ = 0;
  bool counted_ = false;  // this load's win was counted
  int waitedForCoins_ = 0;  // looks at the win panel while its coins still fly
  bool started_ = false;  // this load's start was pictured
  bool done_ = false;
  // The clue being hunted, and how hard it has been tried.
  std::string target_;
  int taps_ = 0;
  int pans_ = 0;
  int zooms_ = 0;
  int zoomOuts_ = 0;
  std::optional<glm::vec2> lastAt_;  // the clue's screen point before the last drag
  std::vector<std::string> givenUp_;
};

}  // namespace kh
