/*
 * Reads and writes the player's persistent values through PlayerPrefs and mirrors the level number
 * and the settings in memory. Awake has to run first: it loads those mirrors, repairs a bad level
 * number and moves past a level whose win was already paid. Coins, hints and hotel progress are
 * not mirrored, so their getters go to the store on every call. Setting changes go to memory, then
 * the store, then the events, so a listener that reads the state sees the new value. Only the win
 * reward forces a flush here.
 */
#include "game/core/save_system.h"

#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace kh {

std::string SaveSystem::CollectedCluesKey(int levelNumber) {
  return COLLECTED_CLUES_PREFIX + std::to_string(levelNumber);
}
std::string SaveSystem::ChunkIndexKey(int levelNumber) {
  return CHUNK_INDEX_PREFIX + std::to_string(levelNumber);
}
std::string SaveSystem::LevelUnlockShownKey(int levelNumber) {
  return LEVEL_UNLOCK_SHOWN_PREFIX + std::to_string(levelNumber);
}

void SaveSystem::Awake() {
  instance = this;
  currentLevel = PlayerPrefs::GetInt(LEVEL_KEY, 1);
  if (currentLevel < 1) {
    // A damaged store: level numbers start at 1, and every per-level key is built from this one.
    Log::Error("Stored {0} is {1}, not a level number; playing level 1", LEVEL_KEY, currentLevel);
    // Corrected in memory only; the stored value stays as it was until IncreaseLevel writes the
    // next number.
    currentLevel = 1;
  }
  if (IsWinRewardCredited(currentLevel)) {
    // The last game closed after this level was won and paid, before Next: the win stands, and
    // play goes on with the level after it (replaying it would pay nothing).
    Log::Info("Level {0} was won when the game last closed; going on with the next level",
              currentLevel);
    // With level 7 stored and 7 marked as paid, this stores 8 and deletes the marker, so the next
    // start does not skip another level.
    IncreaseLevel();
  }
  HapticEnabled = PlayerPrefs::GetInt(HAPTIC_KEY, 1);
  SoundEnabled = PlayerPrefs::GetInt(SOUND_KEY, 1);
  // Anything but 0 reads as on for the switches that default on, and only 1 as on for reduced
  // motion, so a damaged value falls back to the default look and sound.
  MusicEnabled = PlayerPrefs::GetInt(MUSIC_KEY, 1) == 0 ? 0 : 1;
  EffectsEnabled = PlayerPrefs::GetInt(EFFECTS_KEY, 1) == 0 ? 0 : 1;
  ReducedMotion = PlayerPrefs::GetInt(REDUCED_MOTION_KEY, 0) == 1 ? 1 : 0;
  LargeText = PlayerPrefs::GetInt(LARGE_TEXT_KEY, 0) == 1 ? 1 : 0;
  ApplyTextSize();
}

void SaveSystem::OnDestroy() {
  // A newer instance may already have taken the pointer, and it must not be cleared by the old one
  // going away.
  if (instance == this) instance = nullptr;
}

std::int32_t SaveSystem::GetSavedCoins() const {
  return PlayerPrefs::GetInt(COINS_KEY, kDefaultCoins);
}

void SaveSystem::SaveCoins(std::int32_t value) { PlayerPrefs::SetInt(COINS_KEY, value); }

bool SaveSystem::SpendCoin(std::int32_t val) {
  // Subtracting a negative amount would add coins: a balance of 100 minus -5 would give 105.
  if (val < 0) {
    Log::Error("SpendCoin refused a negative amount ({0})", val);
    return false;
  }
  std::int32_t balance = GetSavedCoins();
  if (balance < val) return false;
  std::int32_t left = balance - val;
  SaveCoins(left);
  coinsSpent.Raise(left);
  return true;
}

bool SaveSystem::IsWinRewardCredited(int levelNumber) const {
  // The key check keeps an absent marker, which would read as 0, from matching a level number of
  // 0.
  return PlayerPrefs::HasKey(WIN_REWARD_LEVEL_KEY) &&
         PlayerPrefs::GetInt(WIN_REWARD_LEVEL_KEY, 0) == levelNumber;
}

bool SaveSystem::CreditWinReward(int levelNumber, std::int32_t reward) {
  if (reward < 0) {
    Log::Error("A win reward cannot be negative ({0}); nothing was paid", reward);
    return false;
  }
  if (IsWinRewardCredited(levelNumber)) return false;
  // Summed in 64 bits so a nearly full balance cannot overflow: 2147483600 plus 100 is capped at
  // 2147483647 instead of wrapping negative.
  const std::int64_t sum = std::int64_t(GetSavedCoins()) + reward;
  SaveCoins(std::int32_t(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
  // The marker is set before the flush, so the coins and the record that they were paid are saved
  // together.
  PlayerPrefs::SetInt(WIN_REWARD_LEVEL_KEY, levelNumber);
  PlayerPrefs::Save();
  return true;
}

bool SaveSystem::IsHintTutorialDone() const {
  return PlayerPrefs::GetInt(HINT_TUTORIAL_DONE_KEY, 0) == 1;
}

void SaveSystem::MarkHintTutorialDone() { PlayerPrefs::SetInt(HINT_TUTORIAL_DONE_KEY, 1); }

std::int32_t SaveSystem::GetFreeHintsRemaining() const {
  // The default applies only until a count is stored. After the tutorial the first use reads 3 and
  // stores 2, and from then on the stored count decides.
  return PlayerPrefs::GetInt(FREE_HINTS_KEY, IsHintTutorialDone() ? kFreeHintsAfterTutorial : 0);
}

void SaveSystem::UseFreeHint() {
  std::int32_t left = GetFreeHintsRemaining();
  // At zero nothing is written, so a call before the tutorial leaves the key absent and the three
  // hints still appear afterwards.
  if (left > 0) PlayerPrefs::SetInt(FREE_HINTS_KEY, left - 1);
}

void SaveSystem::SetFreeHints(std::int32_t value) {
  PlayerPrefs::SetInt(FREE_HINTS_KEY, std::max(0, value));
}

float SaveSystem::GetProgress() const { return PlayerPrefs::GetFloat(PROGRESS_KEY, 0.0f); }

void SaveSystem::SaveProgress(float value) {
  // Clamping would let NaN through, because its comparisons with NaN are all false.
  if (std::isnan(value)) value = 0.0f;
  PlayerPrefs::SetFloat(PROGRESS_KEY, std::clamp(value, 0.0f, 1.0f));
}

std::int32_t SaveSystem::GetProgressIndex() const {
  std::int32_t index = PlayerPrefs::GetInt(PROGRESS_INDEX, 0);
  if (index < 0) {
    Log::Error("Stored {0} is {1}; reading it as 0", PROGRESS_INDEX, index);
    return 0;
  }
  return index;
}

void SaveSystem::SaveProgressIndex(std::int32_t value) {
  PlayerPrefs::SetInt(PROGRESS_INDEX, value);
}

void SaveSystem::IncreaseLevel() {
  // A stored level number can be anything; the count stops at the last one rather than wrap.
  if (currentLevel == std::numeric_limits<std::int32_t>::max()) {
    Log::Error("Level {0} is the last level number; staying on it", currentLevel);
    return;
  }
  currentLevel += 1;
  PlayerPrefs::SetInt(LEVEL_KEY, currentLevel);
  // The marker holds a single level, so removing it lets the new level pay its own reward.
  PlayerPrefs::DeleteKey(WIN_REWARD_LEVEL_KEY);
}

void SaveSystem::ToggleHaptic(bool state) {
  HapticEnabled = state ? 1 : 0;
  PlayerPrefs::SetInt(HAPTIC_KEY, HapticEnabled);
  SettingsChanged.Raise();
}

void SaveSystem::ToggleSound(bool state) {
  SoundEnabled = state ? 1 : 0;
  PlayerPrefs::SetInt(SOUND_KEY, SoundEnabled);
  // The music and effects switches keep their own values; listeners get the combined state.
  // Turning sound on while music is off still raises false for music.
  musicToggled.Raise(GetMusicState());
  effectsToggled.Raise(GetEffectsState());
  SettingsChanged.Raise();
}

void SaveSystem::ToggleMusic(bool state) {
  MusicEnabled = state ? 1 : 0;
  PlayerPrefs::SetInt(MUSIC_KEY, MusicEnabled);
  // While sound is off this raises false even when music is being switched on.
  musicToggled.Raise(GetMusicState());
  SettingsChanged.Raise();
}

void SaveSystem::ToggleEffects(bool state) {
  EffectsEnabled = state ? 1 : 0;
  PlayerPrefs::SetInt(EFFECTS_KEY, EffectsEnabled);
  effectsToggled.Raise(GetEffectsState());
  SettingsChanged.Raise();
}

// The scale is one static value shared by the labels, so it is set both at startup and on a
// toggle.
void SaveSystem::ApplyTextSize() { Label::textScale = LargeText == 1 ? kLargeTextScale : 1.0f; }

void SaveSystem::ToggleLargeText(bool state) {
  LargeText = state ? 1 : 0;
  PlayerPrefs::SetInt(LARGE_TEXT_KEY, LargeText);
  ApplyTextSize();
  SettingsChanged.Raise();
}

void SaveSystem::ToggleReducedMotion(bool state) {
  ReducedMotion = state ? 1 : 0;
  PlayerPrefs::SetInt(REDUCED_MOTION_KEY, ReducedMotion);
  SettingsChanged.Raise();
}

bool SaveSystem::HasLevelUnlockShown(int levelNumber) const {
  return PlayerPrefs::GetInt(LevelUnlockShownKey(levelNumber), 0) == 1;
}

void SaveSystem::MarkLevelUnlockShown(int levelNumber) {
  PlayerPrefs::SetInt(LevelUnlockShownKey(levelNumber), 1);
}

}  // namespace kh
