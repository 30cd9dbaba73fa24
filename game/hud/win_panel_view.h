// The level-complete sequence, played when the level is won: a pause, the HUD sliding up and the
// clue panel down out of view, confetti and its sound, the panel fading in with the coin balance,
// the hotel progress bar filling from the old to the new share of the current map (saved as it
// starts), then the coin reward flying into the balance. The panel's root stays active through
// the level to hear the win; what the player sees starts hidden.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"

namespace kh {

class CanvasGroup;
class CoinAnimator;
class GameObject;
class Image;
class Label;
class ParticleSystem;
class RectTransform;
class ScalePulse;

class WinPanelView : public Component {
 public:
  // The sequence's pauses, in seconds of game time.
  static constexpr float kStartPause = 1.85f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kConfettiPause = 1.25f;
  static constexpr float kFadeSeconds = 0.35f;
  static constexpr float kAfterFade = kFadeSeconds - 0.2f;
  static constexpr float kProgressSeconds = 0.6f;
  static constexpr float kBeforeCoins = 1.1f;
  // From the win to the coin burst: 5.2 s.
  static constexpr float kCoinsStart =
      kStartPause + kSlideSeconds + kConfettiPause + kFadeSeconds + kAfterFade + kBeforeCoins;

  Handle<CanvasGroup> mainBgPanel;
  Handle<CoinAnimator> coinAnimator;
  Handle<GameObject> panelContainer;
  Handle<Image> progressBar;
  Handle<Label> progressText;
  Handle<ParticleSystem> winConfetti;
  Handle<RectTransform> hud;
  Handle<RectTransform> cluePanel;
  std::vector<int> newMapLevels;
  Handle<Label> coinText;
  Handle<Label> levelText;             // optional: "LEVEL 3" on the card
  Handle<ScalePulse> nextButtonPulse;  // optional: invites the press once the coins are in
  // How far at least the HUD and the clue panel slide, in canvas units. Each slides further
  // when what it shows reaches further into the screen, so that all of it leaves the view
  // whatever the window's shape.
  float hudSlide = 250.0f;
  float cluePanelSlide = -800.0f;

  // The progress of one win through the hotel maps.
  struct Progress {
    int index = 0;           // the map the won level counts in
    float from = 0.0f;       // the bar's share before the win
    float to = 0.0f;         // and after it
    bool saveIndex = false;  // `index` differs from the saved one (a new map, a mended index)
  };
  // From the saved map index and share and the number of the level just won. Past the last map
  // the bar holds full on the last map; a damaged index reads as the last map.
  static Progress ComputeProgress(const std::vector<int>& newMapLevels, int index, float progress,
                                  int levelNumber);
  // How far `root` must move up (or down) for everything it draws to leave its canvas, in the
  // root's own units, plus a small margin; 0 when it draws nothing.
  static float DistanceOffScreen(const RectTransform& root, bool up);
  // A share as a whole percentage, "60%"; half-way values round to the even neighbour.
  static std::string Percentage(float value);

  Routine ShowLevelCompleteView();
  Routine AnimateProgress(float from, float to, float duration);
  Routine PlayPanelsSliding();
  Routine MovePanelSmooth(Handle<RectTransform> panelRt, float yPosOffset, float dur);

  // What the sequence is doing, for the report: empty before the win, then "pause", "slide",
  // "confetti", "fade", "progress", "coins" and "done".
  const std::string& stage() const { return stage_; }
  float progressFrom() const { return progressFrom_; }
  float progressTo() const { return progressTo_; }
  float progressShown() const;
  std::optional<int> rewardShown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  void ShowProgress(float value);
  ListenerId stateListener_ = 0;
  bool shown_ = false;
  std::string stage_;
  float progressFrom_ = 0.0f;
  float progressTo_ = 0.0f;
};

}  // namespace kh
