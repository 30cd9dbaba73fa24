// The game's access to the persistent store: level number, coins, free hints, hotel progress, the
// sound and haptics settings and the flags of one-time sequences, each under a fixed key with a
// fixed default. The two settings are also kept in memory, so the many places that test them do
// not read the store. Absent keys read as their defaults; no operation fails.
//
// Every key the game stores (type, default when absent):
//   "LEVEL_NUM"                      int    1       player's current level number
//   "COINS"                          int    100     coin balance
//   "FREE_HINTS"                     int    3 once "HINT_TUTORIAL_DONE" is 1, else 0
//   "HINT_TUTORIAL_DONE"             int    0       the hint tutorial was completed (1 / 0)
//   "PROGRESS"                       float  0       fill of the current hotel map, in [0, 1]
//   "PROGRESS_INDEX"                 int    0       index of the current hotel map
//   "HAPTIC"                         int    1       haptics setting (1 / 0)
//   "SOUND"                          int    1       sound setting (1 / 0): every sound
//   "MUSIC"                          int    1       the background music, under "SOUND" (1 / 0)
//   "EFFECTS"                        int    1       the sound effects, under "SOUND" (1 / 0)
//   "REDUCED_MOTION"                 int    0       shorter camera flights, less confetti (1 / 0)
//   "LARGE_TEXT"                     int    0       every text drawn larger (1 / 0)
//   "LEVEL_UNLOCK_SHOWN_" + level    int    0       that level's unlock sequence was played
//   "CollectedClues_Level_" + level  string ""      indexes of the clues found in that level
//   "ChunkIndex_Level_" + level      int    0       index of the clue set in play in that level
//   "INDEX_KEY"                      never written; deleted when a level is won
//   "_onCoinFeature"                 int    0       count kept by the home page
//   "WIN_REWARD_LEVEL"               int    absent  level whose win reward is in "COINS" already;
//                                                   deleted when the next level is loaded
// Level numbers in keys are decimal without leading zeros ("CollectedClues_Level_12").
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace kh {

class SaveSystem : public Component {
 public:
  static inline SaveSystem* instance = nullptr;

  // In-memory copies of the settings: 1 on, 0 off. They outlive the scene.
  static inline std::int32_t HapticEnabled = 1;
  static inline std::int32_t SoundEnabled = 1;
  static inline std::int32_t MusicEnabled = 1;
  static inline std::int32_t EffectsEnabled = 1;
  static inline std::int32_t ReducedMotion = 0;
  static inline std::int32_t LargeText = 0;
  // How much larger the large-text setting draws every text.
  static constexpr float kLargeTextScale = 1.3f;

  static constexpr const char* HAPTIC_KEY = "HAPTIC";
  static constexpr const char* SOUND_KEY = "SOUND";
  static constexpr const char* MUSIC_KEY = "MUSIC";
  static constexpr const char* EFFECTS_KEY = "EFFECTS";
  static constexpr const char* REDUCED_MOTION_KEY = "REDUCED_MOTION";
  static constexpr const char* LARGE_TEXT_KEY = "LARGE_TEXT";
  static constexpr const char* LEVEL_KEY = "LEVEL_NUM";
  static constexpr const char* COINS_KEY = "COINS";
  static constexpr const char* PROGRESS_KEY = "PROGRESS";
  static constexpr const char* PROGRESS_INDEX = "PROGRESS_INDEX";
  static constexpr const char* FREE_HINTS_KEY = "FREE_HINTS";
  static constexpr const char* HINT_TUTORIAL_DONE_KEY = "HINT_TUTORIAL_DONE";
  static constexpr const char* LEVEL_UNLOCK_SHOWN_PREFIX = "LEVEL_UNLOCK_SHOWN_";
  // Keys written by other components, kept here so the whole table lives in one place.
  static constexpr const char* COLLECTED_CLUES_PREFIX = "CollectedClues_Level_";
  static constexpr const char* CHUNK_INDEX_PREFIX = "ChunkIndex_Level_";
  static constexpr const char* HIGHLIGHTER_INDEX_KEY = "INDEX_KEY";
  static constexpr const char* ON_COIN_FEATURE_KEY = "_onCoinFeature";
  static constexpr const char* WIN_REWARD_LEVEL_KEY = "WIN_REWARD_LEVEL";

  static constexpr std::int32_t kDefaultCoins = 100;
  static constexpr std::int32_t kFreeHintsAfterTutorial = 3;

  static std::string CollectedCluesKey(int levelNumber);
  static std::string ChunkIndexKey(int levelNumber);
  static std::string LevelUnlockShownKey(int levelNumber);

  // Raised with the balance left after coins are spent, and with whether music and effects now
  // sound when a sound switch changes, so the HUD's counter and the sounds follow without the
  // store knowing of them.
  Event<std::int32_t> coinsSpent;
  Event<bool> musicToggled;
  Event<bool> effectsToggled;

  // The player's level number (1-based); 1 until the component wakes.
  std::int32_t currentLevel = 1;
  std::int32_t CurrentLevel() const { return currentLevel; }
  void SetCurrentLevel(std::int32_t value) { currentLevel = value; }

  // Coins.
  std::int32_t GetSavedCoins() const;
  void SaveCoins(std::int32_t value);
  // Spends val coins when the balance covers it and raises coinsSpent; returns whether the coins
  // were spent. A balance too small, or a negative val, changes nothing.
  bool SpendCoin(std::int32_t val);
  // Pays a won level's reward into the balance and flushes the store at once, so a game killed
  // during the coin flight keeps it. A level is paid once until the next level is loaded: a
  // second win of it pays nothing. A game closed (or killed) after the win and before Next
  // starts again at the next level. Returns whether it paid.
  bool CreditWinReward(int levelNumber, std::int32_t reward);
  bool IsWinRewardCredited(int levelNumber) const;

  // Free hints and the hint tutorial.
  bool IsHintTutorialDone() const;
  void MarkHintTutorialDone();
  std::int32_t GetFreeHintsRemaining() const;
  void UseFreeHint();
  void SetFreeHints(std::int32_t value);  // negative values store 0

  // Hotel progress.
  float GetProgress() const;
  void SaveProgress(float value);  // clamped to [0, 1]
  // A stored negative index (a damaged store) reads as 0: the value indexes the hotel maps.
  std::int32_t GetProgressIndex() const;
  void SaveProgressIndex(std::int32_t value);

  // Level number: the only place that advances it; it also closes the won level's reward.
  void IncreaseLevel();

  // Settings. ToggleSound raises musicToggled and effectsToggled, which apply it at once.
  void ToggleHaptic(bool state);
  void ToggleSound(bool state);
  static bool GetHapticState() { return HapticEnabled == 1; }
  static bool GetSoundState() { return SoundEnabled == 1; }
  // Music and effects each have a switch of their own under the sound switch: they sound only
  // while both are on. ToggleMusic applies at once like ToggleSound; ToggleEffects silences the
  // effects still ringing.
  void ToggleMusic(bool state);
  void ToggleEffects(bool state);
  void ToggleReducedMotion(bool state);
  // Every text of the game larger (or back), at once.
  void ToggleLargeText(bool state);
  static void ApplyTextSize();
  static bool GetMusicSwitch() { return MusicEnabled == 1; }
  static bool GetEffectsSwitch() { return EffectsEnabled == 1; }
  static bool GetMusicState() { return GetSoundState() && GetMusicSwitch(); }
  static bool GetEffectsState() { return GetSoundState() && GetEffectsSwitch(); }
  static bool GetReducedMotion() { return ReducedMotion == 1; }
  static bool GetLargeText() { return LargeText == 1; }
  // Raised after any of the settings changed, for what keeps a sound of its own (the timer's
  // tick) or shows a setting.
  static inline Event<> SettingsChanged;

  // One-time unlock sequences.
  bool HasLevelUnlockShown(int levelNumber) const;
  void MarkLevelUnlockShown(int levelNumber);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace kh
