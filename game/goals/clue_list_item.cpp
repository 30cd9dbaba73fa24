#include "game/goals/clue_list_item.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/clues/clue_element.h"
#include "game/core/save_system.h"
#include "game/hint/hint_booster.h"
#include "game/hud/ui_controller.h"
#include "game/interaction/camera_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

constexpr float kTextPadding = 20.0f;     // above and below the label, canvas units
constexpr float kRowDecoration = 24.43f;  // check box margin and the row's bottom rule
constexpr int kHintCost = 25;             // coins
constexpr float kFoundAlpha = 0.35f;
constexpr float kPi = 3.14159265358979f;

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

glm::quat AboutZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

float ClueListItem::HeightForTextHeight(float textHeight) {
  return std::max(textHeight + kTextPadding + kRowDecoration, kMinHeight);
}

void ClueListItem::Awake() {
  if (clueDescText) clueDescText->color = defaultColor;
  _button = gameObject()->GetComponent<Button>();
  _rectTransform = gameObject()->GetComponent<RectTransform>();
  _layoutElement = gameObject()->GetComponent<LayoutElement>();
  if (!_layoutElement) _layoutElement = gameObject()->AddComponent<LayoutElement>();
  ToggleButtonState(false);
  if (_button) {
    Handle<ClueListItem> self(this);
    _button->onClick.Add([self] {
      if (self) self->OnClick();
    });
  }
  if (arrowObject) arrowObject->SetActive(false);
  if (backgroundObject) backgroundObject->SetActive(false);
  if (checkboxImage) checkboxImage->gameObject()->SetActive(true);
  if (gameObject()->activeInHierarchy())
    StartCoroutine(AdjustHeightAfterFrame());
  else
    AdjustHeightToText();
  _animator = gameObject()->GetComponent<Animator>();
}

// A clue can be found before its row is laid out (targets go live while rows still appear one
// by one), and the clue manager only ticks rows that exist at the moment of the find. Such a row
// is ticked here as soon as it sees its clue collected, so it never offers a bought hint for it.
void ClueListItem::Update() {
  if (ticked_ || !connectedClueItem || !connectedClueItem->found) return;
  StartCoroutine(MarkFound());
}

std::string ClueListItem::ClueDescription() const {
  return clueDescText ? clueDescText->text : std::string();
}

void ClueListItem::SetClueDescription(const std::string& text) {
  if (isCollectedClue || !clueDescText) return;
  clueDescText->SetText(text);
  AdjustHeightToText();
}

void ClueListItem::AdjustHeightToText() {
  if (!clueDescText || !_layoutElement) return;
  if (RectTransform* rect = clueDescText->rectTransform())
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  _layoutElement->preferredHeight = HeightForTextHeight(clueDescText->preferredHeight());
}

float ClueListItem::preferredHeight() const {
  return _layoutElement ? _layoutElement->preferredHeight : -1.0f;
}

bool ClueListItem::buttonEnabled() const { return _button && _button->enabled(); }

Routine ClueListItem::AdjustHeightAfterFrame() {
  co_await NextFrame{};
  AdjustHeightToText();
}

void ClueListItem::AppearanceToggleAnim(bool state) {
  if (_animator) _animator->SetTrigger(state ? "SlideUp" : "SlideDown");
}

void ClueListItem::ToggleButtonState(bool state) {
  if (_button) _button->SetEnabled(state);
}

void ClueListItem::ShowTick() {
  if (checkboxImage && checkboxTrueSprite) checkboxImage->sprite = checkboxTrueSprite;
  isUsedForHint = true;
  ticked_ = true;
}

Routine ClueListItem::MarkFound() {
  // Rows are matched to a found clue by object name; a row of another clue that shares the name
  // (a second "Book" in the room) must not be ticked for it, and a ticked row stays as it is.
  if (ticked_) co_return;
  if (connectedClueItem && !connectedClueItem->found) {
    Log::Warning("Row {0} matched a found clue by name but its own clue is not found",
                 gameObject()->name());
    co_return;
  }
  Handle<ClueListItem> self(this);
  ShowTick();
  co_await WaitForSeconds{0.5f};
  if (!self) co_return;
  // Routines cannot run on a hidden row (the set may have been replaced meanwhile): give it
  // its final look at once instead.
  if (!gameObject()->activeInHierarchy()) {
    ShowFoundAtOnce();
    co_return;
  }
  StartCoroutine(SmoothMoveToBottomPosition());
  StartCoroutine(FadeOut());
}

void ClueListItem::ShowFoundAtOnce() {
  ShowTick();
  if (_layoutElement) _layoutElement->ignoreLayout = false;
  transform().SetAsLastSibling();
  CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
  group->alpha = kFoundAlpha;
}

Routine ClueListItem::SmoothMoveToBottomPosition() {
  LayoutElement* element = gameObject()->GetComponent<LayoutElement>();
  if (!element) element = gameObject()->AddComponent<LayoutElement>();
  _layoutElement = element;
  Handle<LayoutElement> layout(element);
  // The found row never passes over the others (a row sliding across them reads as text on
  // text): it fades out where it stands, changes places at the bottom while unseen, and fades
  // in there. The list keeps laying it out all the while, so the rows below move up only while
  // it cannot be seen.
  layout->ignoreLayout = false;
  const float duration = 0.5f, half = duration * 0.5f;
  float elapsed = 0.0f;
  bool moved = false;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    if (!moved && elapsed >= half) {
      transform().SetAsLastSibling();
      moved = true;
    }
    const float u = std::clamp(elapsed / half, 0.0f, 2.0f);
    moveVisibility_ = u <= 1.0f ? 1.0f - Smooth(u) : Smooth(u - 1.0f);
    co_await NextFrame{};
    if (!layout) co_return;
  }
  moveVisibility_ = 1.0f;
  if (layout) layout->ignoreLayout = false;
  transform().SetAsLastSibling();
}

Routine ClueListItem::FadeOut() {
  CanvasGroup* group = gameObject()->GetComponent<CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<CanvasGroup>();
  Handle<CanvasGroup> g(group);
  const float duration = 0.5f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    // The move to the bottom hides the row for a moment on top of the dimming.
    g->alpha = (1.0f - (1.0f - kFoundAlpha) * std::clamp(elapsed / duration, 0.0f, 1.0f)) * moveVisibility_;
    co_await NextFrame{};
    if (!g) co_return;
  }
  g->alpha = kFoundAlpha;
}

void ClueListItem::StopHintLookRoutines() {
  for (Coroutine* c : {&arrowRoutine_, &checkboxRoutine_, &backgroundRoutine_}) {
    if (*c) StopCoroutine(*c);
    *c = {};
  }
}

void ClueListItem::SetHintBoosterVisualState(bool isHintActive, bool isAlternateItem) {
  const bool active = gameObject()->activeInHierarchy();
  if (isHintActive) {
    hintLook_ = true;
    if (arrowObject && active) {
      arrowObject->SetActive(true);
      arrowRoutine_ = StartCoroutine(AnimateArrowActivation());
    }
    if (checkboxImage && active) checkboxRoutine_ = StartCoroutine(AnimateCheckboxFadeOut());
    if (backgroundObject && isAlternateItem && active) {
      backgroundObject->SetActive(true);
      backgroundRoutine_ = StartCoroutine(AnimateBackgroundActivation());
    }
    return;
  }
  hintLook_ = false;
  // A fade still running would hide the check box again after it was restored.
  StopHintLookRoutines();
  if (arrowObject) arrowObject->SetActive(false);
  if (checkboxImage) {
    checkboxImage->gameObject()->SetActive(true);
    checkboxImage->color.a = 1.0f;
  }
  if (backgroundObject) backgroundObject->SetActive(false);
}

Routine ClueListItem::AnimateArrowActivation() {
  if (!arrowObject) co_return;
  Handle<GameObject> arrow = arrowObject;
  arrow->transform().localScale = glm::vec3(0.0f);
  arrow->transform().localRotation = AboutZ(-90.0f);
  const float duration = 0.4f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    const float t = elapsed / duration;
    const float u = 1.0f - t;
    const float s = (1.0f - u * u * u) * (1.0f + 0.1f * u * std::sin(2.0f * kPi * t));
    arrow->transform().localScale = glm::vec3(s);
    arrow->transform().localRotation =
        AboutZ(-90.0f + 90.0f * std::clamp(1.0f - u * u, 0.0f, 1.0f));
    co_await NextFrame{};
    if (!arrow) co_return;
  }
  arrow->transform().localScale = glm::vec3(1.0f);
  arrow->transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

Routine ClueListItem::AnimateCheckboxFadeOut() {
  if (!checkboxImage) co_return;
  Handle<Image> box = checkboxImage;
  const glm::vec4 start = box->color;
  const glm::vec4 end(start.r, start.g, start.b, 0.0f);
  const float duration = 0.3f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    box->color = start + (end - start) * k;
    co_await NextFrame{};
    if (!box) co_return;
  }
  box->gameObject()->SetActive(false);
}

Routine ClueListItem::AnimateBackgroundActivation() {
  if (!backgroundObject) co_return;
  Image* found = backgroundObject->GetComponent<Image>();
  if (!found) co_return;
  Handle<Image> image(found);
  const glm::vec4 start(image->color.r, image->color.g, image->color.b, 0.0f);
  const glm::vec4 end(start.r, start.g, start.b, 1.0f);
  image->color = start;
  const float duration = 0.5f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    const float r = 1.0f - elapsed / duration;
    const float p = std::clamp(1.0f - r * r, 0.0f, 1.0f);
    image->color = start + (end - start) * p;
    co_await NextFrame{};
    if (!image) co_return;
  }
  image->color = end;
}

void ClueListItem::OnClick() {
  HintBooster* booster = HintBooster::Instance;
  if (isUsedForHint || !booster || !booster->isHintActive) return;
  // One focus at a time: a second row tapped while the camera flies would be paid for too.
  if (booster->IsFocusing()) return;
  // A clue already collected (or gone) is not sold as a hint.
  if (!connectedClueItem || connectedClueItem->found) return;
  SaveSystem* save = SaveSystem::instance;
  if (!save) return;
  HintPayment paid = HintPayment::Free;
  if (save->IsHintTutorialDone()) {
    if (save->GetFreeHintsRemaining() > 0) {
      if (UIController::instance)
        UIController::instance->UpdateHintsCounter();
      else
        save->UseFreeHint();
      paid = HintPayment::FreeHint;
    } else if (save->GetSavedCoins() < kHintCost) {
      return;
    } else {
      save->SpendCoin(kHintCost);
      paid = HintPayment::Coins;
    }
  }
  isUsedForHint = true;
  if (auto* camera = scene().FindObjectOfType<CameraController>()) camera->SetEnabled(false);
  booster->StartCoroutine(booster->FocusItem(connectedClueItem, paid));
}

void ClueListItem::SetFoundImmediately() {
  const std::string& name = gameObject()->name();
  Log::Info("Setting found immediately for: {0}", name);
  isCollectedClue = true;
  if (checkboxImage && checkboxTrueSprite) {
    checkboxImage->sprite = checkboxTrueSprite;
    checkboxImage->gameObject()->SetActive(true);
  }
  ticked_ = true;
  if (clueDescText) {
    clueDescText->SetText("");
    Log::Info("Cleared description for: {0}", name);
  }
  isUsedForHint = true;
  ToggleButtonState(false);
  if (arrowObject) arrowObject->SetActive(false);
  if (backgroundObject) backgroundObject->SetActive(false);
  Log::Info("SetFoundImmediately completed for: {0}", name);
}

bool ClueListItem::IsCollectedClue() const {
  if (isCollectedClue) return true;
  return isUsedForHint && clueDescText && clueDescText->text.empty();
}

}  // namespace kh
