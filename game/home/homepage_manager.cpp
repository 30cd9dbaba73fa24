/*
 * Fills the home page for the level about to be played, animates its entry and closes it on Play.
 * InitializeHomePage stores l - 1 in _currLevel, and the cards, the banner and the hotel title are
 * all worked out from that number. Texts and looks are set at once, while room pictures queue in
 * pendingPictures_ and are drawn by a routine over later frames. The entry animation reads the
 * look the first card was given, so the cards are filled before it starts. Routines and callbacks
 * check their handles again after a wait, because a card or the page may be gone by then.
 */
#include "game/home/homepage_manager.h"

#include <algorithm>
#include <limits>

#include "game/effects/motion_preference.h"
#include "game/core/main_controller.h"
#include "game/feedback/sounds_controller.h"
#include "game/home/home_rooms.h"
#include "game/home/home_slot.h"
#include "game/home/room_pictures.h"
#include "platform/anim/tween.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

constexpr const char* kUnlockedText = "NEW HOTEL UNLOCKED!";

// The banner's label is its first child, its image the second.
void ShowBanner(GameObject& banner, const std::string& text) {
  // A banner with fewer children is still shown, just without the missing label or image being
  // touched.
  const auto& children = banner.transform().children();
  if (!children.empty())
    if (auto* label = children[0]->gameObject()->GetComponent<Label>()) label->text = text;
  if (children.size() > 1)
    if (auto* image = children[1]->gameObject()->GetComponent<Image>())
      image->color = {1.0f, 1.0f, 1.0f, 1.0f};
  banner.SetActive(true);
}

Transform* GroupTransform(const Handle<CanvasGroup>& group) {
  return group ? &group->gameObject()->transform() : nullptr;
}

void SetAlpha(const Handle<CanvasGroup>& group, float alpha) {
  if (group) group->alpha = alpha;
}

}  // namespace

// ---- Banners ----

HotelBanner HomepageManager::BannerFor(int l, const std::vector<int>& newMapLevels) {
  // Each hotel after the first opens at the level after all rooms of the maps before it.
  long long opens = 1;
  // The last map is left out because no hotel follows it. With maps of 7, 9 and 5 rooms, opens
  // becomes 8 and then 17: level 8 returns Unlocked on the first pass, level 9 goes on to the
  // teaser for 17, and level 18 leaves the loop with no banner.
  for (size_t i = 0; i + 1 < newMapLevels.size(); ++i) {
    opens += std::max(newMapLevels[i], 0);
    // The sum is kept in long long and tested before it is narrowed to int for b.level.
    if (opens > std::numeric_limits<int>::max()) break;
    HotelBanner b;
    b.level = int(opens);
    if (l < opens) {
      b.kind = HotelBanner::Kind::Teaser;
      b.text = "Level " + std::to_string(opens) + " - New Hotel";
      return b;
    }
    if (l == opens) {
      b.kind = HotelBanner::Kind::Unlocked;
      b.text = kUnlockedText;
      return b;
    }
  }
  return {};
}

// Keeps a running total of rooms, which is the last level of each hotel in turn. With maps of 7
// and 9 rooms, level 7 gives hotel 1, level 8 gives 2, and level 20 runs off the end and also
// gives 2. An empty list gives 1.
int HomepageManager::HotelOf(int l, const std::vector<int>& newMapLevels) {
  long long last = 0;
  for (size_t i = 0; i < newMapLevels.size(); ++i) {
    last += std::max(newMapLevels[i], 0);
    if (l <= last) return int(i) + 1;
  }
  return std::max(int(newMapLevels.size()), 1);
}

void HomepageManager::setUnlockThing() {
  banner_ = BannerFor(_currLevel + 1, newMapLevels);
  auto banner = [this](int index) -> GameObject* {
    // A scene may list fewer banners than the indices used here; a missing one is skipped.
    if (index >= int(unlocksThings.size())) return nullptr;
    return unlocksThings[size_t(index)].get();
  };
  switch (banner_.kind) {
    case HotelBanner::Kind::Unlocked:
      if (GameObject* b = banner(kUnlockedBanner)) ShowBanner(*b, banner_.text);
      if (lockObject) lockObject->SetActive(false);
      break;
    case HotelBanner::Kind::Teaser:
      if (GameObject* b = banner(kTeaserBanner)) ShowBanner(*b, banner_.text);
      break;
    case HotelBanner::Kind::None:
      // Hides the parent rather than the banner itself, so everything else under that parent
      // disappears too.
      if (GameObject* b = banner(kUnlockedBanner))
        if (Transform* parent = b->transform().parent()) parent->gameObject()->SetActive(false);
      break;
  }
  if (hotelTitle)
    hotelTitle->text = "HOTEL " + std::to_string(HotelOf(_currLevel + 1, newMapLevels));
}

// ---- Cards ----

void HomepageManager::ShowRoom(homeSlot& card, int levelNumber, bool reached) {
  // The title is written now and the picture later: the null sprite leaves the card's present
  // picture in place until TakeRoomPictures reaches the entry. The current HomeRooms is stored
  // with the prefab pointer so that the pointer's validity can be checked then.
  HomeRooms::Room room;
  if (HomeRooms::current) room = HomeRooms::current->RoomForLevel(levelNumber);
  card.SetRoom(room.title, nullptr, reached);
  if (room.prefab) pendingPictures_.push_back({&card, room.prefab, reached, HomeRooms::current});
}

Routine HomepageManager::TakeRoomPictures() {
  // A picture costs a room built and drawn: one a frame, so the page never stalls a frame.
  while (!pendingPictures_.empty()) {
    // Copied out before the erase, which would invalidate a reference to the front entry. The
    // queue is tested afresh after each frame, so cards added during the wait are still served.
    PendingPicture next = pendingPictures_.front();
    pendingPictures_.erase(pendingPictures_.begin());
    // The prefab belongs to the HomeRooms that was current when the entry was queued. If another
    // has taken its place, the entry is dropped without touching the pointer.
    if (next.card && HomeRooms::current == next.owner) {
      if (auto picture = RoomPictures::For(scene(), *next.prefab))
        next.card->SetRoom(next.card->title(), picture, next.reached);
    }
    co_await NextFrame{};
  }
}

// Card i stands for level onLvl + 1 + i: after level 4, the cards show 5, 6, 7 and so on.
void HomepageManager::setHomeSlot(int onLvl) {
  for (size_t i = 0; i < homeSlots.size(); ++i) {
    homeSlot* card = homeSlots[i].get();
    if (!card) continue;
    // A damaged store may hold a level number near the top of int: no card counts past it.
    const long long wide = (long long)onLvl + 1 + (long long)i;
    card->gameObject()->SetActive(wide <= std::numeric_limits<int>::max());
    if (wide > std::numeric_limits<int>::max()) continue;
    const int level = int(wide);
    // The template index of level `level` is level - 1.
    const bool lock = HomeRooms::current && HomeRooms::current->IsLockLevel(level - 1);
    int state = homeSlot::kActive;
    bool isActiveLevel = false;
    // Opening a new room outranks the card's position, so even the first card takes the new-room
    // look; isActiveLevel then tells the next level from a later one.
    if (lock) {
      state = homeSlot::kNewRoom;
      isActiveLevel = i == 0;
    } else if (i > 0) {
      state = homeSlot::kNotActive;
    }
    card->setLevelAndState(level, state, isActiveLevel);
    ShowRoom(*card, level, i == 0);
  }
}

// ---- Opening ----

void HomepageManager::InitializeHomePage(int l) {
  // Without a page object the level starts directly, but only from None, so a level already under
  // way keeps its state.
  _currLevel = l - 1;
  if (!HOMEObject) {
    if (MainController::instance && MainController::CurrentState() == GameState::None)
      MainController::instance->SetActionType(GameState::Loaded);
    return;
  }
  HOMEObject->SetActive(true);
  setHomeSlot(_currLevel);
  setUnlockThing();
  StartCoroutine(NextAnimation());
  StartCoroutine(viewPortChange());
  StartCoroutine(TakeRoomPictures());
}

// Shifts the column and prepares the completed card, holds for 1.5 seconds, then starts tweens
// that wait another 0.5. The entry ends in the shrink's callback when there is a completed card,
// and after a fixed wait otherwise; both ways clear entryAnimating_.
Routine HomepageManager::NextAnimation() {
  entryAnimating_ = true;
  // Free movement lets the column stand outside its normal bounds during the slide; Elastic is
  // restored at the end.
  if (homeScrollView) homeScrollView->movementType = ScrollRect::MovementType::Unrestricted;
  glm::vec2 origin{0.0f};
  if (homeContent) {
    origin = homeContent->anchoredPosition();
    homeContent->SetAnchoredPosition(origin + glm::vec2(0.0f, kEntryShift));
  }
  // The card of the level just completed; none before the first level (the page opened from
  // its pause panel), which would show a level 0 done.
  const Handle<homeSlot> done = _currLevel >= 1 ? lastOne : Handle<homeSlot>{};
  if (lastOne && !done) lastOne->gameObject()->SetActive(false);
  if (done) {
    done->gameObject()->SetActive(true);
    done->SetForLevelComplete(_currLevel);
    ShowRoom(*done, _currLevel, true);
  }
  co_await WaitForSeconds{1.5f};

  if (viewPortMask) viewPortMask->SetEnabled(true);
  Tween::Options delayed;
  delayed.delay = 0.5f;
  if (!homeSlots.empty() && homeSlots[0]) {
    homeSlot& next = *homeSlots[0];
    // A new-room card only scales to full size. A normal one cross-fades from the later-level look
    // to the active look, which starts transparent and at 0.85 scale.
    if (next.hardLevel) {
      Tween::Scale(GroupTransform(next.newRoom), glm::vec3(1.0f), 0.4f, delayed);
    } else {
      SetAlpha(next.active, 0.0f);
      SetAlpha(next.notActive, 1.0f);
      if (Transform* t = GroupTransform(next.active)) t->localScale = glm::vec3(0.85f);
      Tween::Scale(GroupTransform(next.active), glm::vec3(1.0f), 0.4f, delayed);
      Tween::Scale(GroupTransform(next.notActive), glm::vec3(1.0f), 0.4f, delayed);
      Tween::Fade(next.notActive.get(), 0.0f, 0.4f, delayed);
      Tween::Fade(next.active.get(), 1.0f, 0.4f, delayed);
    }
  }
  if (done) {
    // The completed level may have worn either look, so both are faded out beneath the overlay.
    Tween::Fade(done->active.get(), 0.0f, 0.4f, delayed);
    Tween::Fade(done->newRoom.get(), 0.0f, 0.4f, delayed);
    Tween::Fade(done->Done.get(), 1.0f, 0.4f, delayed);
  }
  if (homeContent) StartCoroutine(MoveToAnchorPos(homeContent, origin, 0.5f, 0.5f));
  if (done) {
    Tween::Scale(GroupTransform(done->active), glm::vec3(0.85f), 0.45f, delayed);
    Tween::Options last = delayed;
    // The callback runs later, when the page may already be destroyed, so it holds a checked
    // handle instead of a bare this.
    Handle<HomepageManager> self(this);
    last.onComplete = [self] {
      if (!self) return;
      if (self->homeScrollView) {
        // The slide was the page's own doing: no fling may carry on from it.
        self->homeScrollView->StopMovement();
        self->homeScrollView->movementType = ScrollRect::MovementType::Elastic;
      }
      if (self->confetti) MotionPreference::ShowConfetti(self->confetti.get());
      self->entryAnimating_ = false;
    };
    // If no tween starts, the callback is run by hand; otherwise entryAnimating_ would stay true
    // and the column unrestricted.
    if (!Tween::Scale(&done->gameObject()->transform(), glm::vec3(0.8f), 0.45f, last))
      last.onComplete();
  } else {
    // No card shrinks: the page settles once the column has slid back, and celebrates only a
    // level completed.
    co_await WaitForSeconds{1.0f};
    if (homeScrollView) {
      homeScrollView->StopMovement();
      homeScrollView->movementType = ScrollRect::MovementType::Elastic;
    }
    if (confetti && _currLevel >= 1) MotionPreference::ShowConfetti(confetti.get());
    entryAnimating_ = false;
  }
}

// The start is read after the delay, so the slide leaves from wherever the rectangle stands then.
// Over 0.5 seconds, a column 265 units away is 132.5 away after 0.25.
Routine HomepageManager::MoveToAnchorPos(Handle<RectTransform> rect, glm::vec2 targetPos,
                                         float duration, float delay) {
  if (delay > 0.0f) co_await WaitForSeconds{delay};
  if (!rect) co_return;
  const glm::vec2 start = rect->anchoredPosition();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    rect->SetAnchoredPosition(start + (targetPos - start) * k);
    co_await NextFrame{};
    if (!rect) co_return;
  }
  // Lands exactly on the target, also when duration is zero and the loop never runs.
  rect->SetAnchoredPosition(targetPos);
  if (homeScrollView) homeScrollView->StopMovement();
}

// The mask stays off during the opening hold; NextAnimation turns it back on.
Routine HomepageManager::viewPortChange() {
  if (viewPortMask) viewPortMask->SetEnabled(false);
  co_await WaitForSeconds{1.0f};
}

// ---- Play ----

void HomepageManager::On_PlayButtonPress() {
  // The closing routine starts on the first press only, while the button sound is requested on
  // every press.
  if (!played) {
    played = true;
    StartCoroutine(play());
  }
  // Play starts a level not yet under way: a second press, or a developer key that already
  // ended the level, must not send a level in play back to Loaded.
  if (MainController::instance && MainController::CurrentState() == GameState::None)
    MainController::instance->SetActionType(GameState::Loaded);
  if (SoundsController::instance)
    SoundsController::instance->PlaySound(SoundsController::instance->button);
}

// The page stays up for a quarter second after the press, although Loaded is written without
// waiting for it.
Routine HomepageManager::play() {
  co_await WaitForSeconds{0.25f};
  if (HOMEObject) HOMEObject->SetActive(false);
  if (viewPortMask) viewPortMask->SetEnabled(true);
}

// The flag is used up by the call, so repeated calls add one to the stored count, not several. A
// missing count starts from 0.
void HomepageManager::incrementCoin() {
  if (!onCoinLevel) return;
  onCoinLevel = false;
  PlayerPrefs::SetInt("_onCoinFeature", PlayerPrefs::GetInt("_onCoinFeature", 0) + 1);
}

}  // namespace kh
