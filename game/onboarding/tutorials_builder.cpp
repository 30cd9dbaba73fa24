#include "game/onboarding/tutorials_builder.h"

#include <memory>

#include "game/clues/clue_manager.h"
#include "game/effects/scale_pulse.h"
#include "game/goals/clue_panel_builder.h"
#include "game/hint/hint_booster.h"
#include "game/onboarding/hint_onboarding.h"
#include "game/onboarding/interactable_object_onboarding.h"
#include "game/onboarding/on_boarding.h"
#include "game/scene/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

using namespace ui_palette;

// The hand sprite's fingertip, as a share of its width and height from the bottom-left: the
// hand's rectangle pivots there, so placing the hand places the fingertip.
constexpr glm::vec2 kFingertip{0.42f, 0.94f};
constexpr float kHandSize = 210.0f;
constexpr glm::vec4 kVeil{0.05f, 0.04f, 0.08f, 0.72f};
const glm::vec4 kFrame = Palette().gold;

// The anchor and position given are those of the fingertip, not of the sprite's middle. At 210
// units the pivot lies 88.2 from the left and 197.4 from the bottom, so only 12.6 units of the
// rectangle rise above the point shown.
RectTransform* MakeHand(Scene& s, const std::string& name, Transform* parent, glm::vec2 anchor,
                        glm::vec2 position) {
  RectTransform* hand =
      MakeRect(s, name, parent, anchor, anchor, kFingertip, position, {kHandSize, kHandSize});
  // The hand lies right over its target, so it must not take the tap meant for what is beneath.
  AddIcon(hand, UiArt().hand)->raycastTarget = false;
  // A slow pulse about the fingertip, like a finger pressing.
  auto* pulse = hand->gameObject()->AddComponent<ScalePulse>();
  pulse->scaleMultiplier = 0.88f;
  pulse->duration = 1.1f;
  return hand;
}

// Slicing keeps the corners unstretched at any size of rectangle. The frame lets taps through by
// default; a caller that wants it to block has to turn that on afterwards.
Image* AddFrame(RectTransform* rect, glm::vec4 color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = UiArt().roundedFrame;
  image->type = Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

Label* AddText(Scene& s, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
               glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color,
               bool bold) {
  Label* label =
      AddLabel(MakeRect(s, "Text", parent, anchorMin, anchorMax, {0.5f, 0.5f}, pos, size), text,
               fontSize, color, bold);
  label->raycastTarget = false;
  label->wrap = true;
  return label;
}

// ---- Level 1 ----

void BuildFirstLevelTutorial(Scene& s, RectTransform& canvas, RectTransform* panelArea,
                             OnBoarding& tutorial) {
  RectTransform* root = MakeFill(s, "FirstLevelTutorial", &canvas.transform());
  Transform* r = &root->transform();
  const float panelTop = panelArea ? panelArea->rect().height : kCluePanelHeight;

  // The room and the HUD go dark; the clue panel stays bright under its frame. The overlay
  // itself darkens what lies above the panel, its three pieces what lies below it and beside it
  // (nothing on a portrait screen, where the panel spans the bottom; most of a landscape one).
  RectTransform* overlay = MakeRect(s, "TutorialOverlay", r, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                    {0, panelTop * 0.5f}, {0, -panelTop});
  Image* veil = AddPanel(overlay, kVeil, false);
  veil->raycastTarget = true;
  for (const char* side : {"Below", "Left", "Right"})
    AddPanel(MakeRect(s, side, &overlay->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                      {0, 0}, {0, 0}),
             kVeil, false)
        ->raycastTarget = true;
  overlay->gameObject()->SetActive(false);
  tutorial.overlay = veil;

  // The frame around the list rows; it also keeps the panel from taking taps before Continue.
  RectTransform* mask = MakeRect(s, "ClueMask", r, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
                                 {0, (panelTop - kGoalsDisplayHeight) * 0.5f},
                                 {1060, panelTop - kGoalsDisplayHeight - 14});
  Image* maskImage = AddFrame(mask, kFrame);
  maskImage->raycastTarget = true;
  mask->gameObject()->SetActive(false);
  tutorial.clueMask = maskImage;

  // The goals bar, framed and named, until Continue.
  RectTransform* goals =
      MakeRect(s, "GoalsHighlight", r, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
               {0, panelTop - kGoalsDisplayHeight * 0.5f}, {1060, kGoalsDisplayHeight + 10});
  AddFrame(goals, kWhite);
  RectTransform* goalsTag =
      MakeRect(s, "Tag", &goals->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 10}, {560, 70});
  AddPanel(goalsTag, kInkSoft)->raycastTarget = false;
  AddText(s, &goalsTag->transform(), {0, 0}, {1, 1}, {0, 0}, {-20, 0}, "Found objects land here",
          36.0f, kWhite, true);
  tutorial.highlightedGoalElement = goals->gameObject();

  // The list's first row, framed; it follows the row once the list is laid out.
  RectTransform* clueMark = MakeRect(s, "FirstClueHighlight", r, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, -10000}, {1000, 130});
  AddFrame(clueMark, kFrame);
  tutorial.highlightedClue = clueMark->gameObject();

  // The instruction panel, in the room's middle first, under the top bar after Continue (the
  // screen's layout moves both places and the button to fit the window).
  MakeRect(s, "InstructionStart", r, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -640}, {900, 300});
  RectTransform* place =
      MakeRect(s, "InstructionPlace", r, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -400}, {900, 300});
  tutorial.targetInstrPos = place;
  RectTransform* panel =
      MakeRect(s, "InstructionPanel", r, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -640}, {900, 300});
  AddCard(panel)->raycastTarget = true;
  panel->gameObject()->AddComponent<CanvasGroup>();
  Transform* p = &panel->transform();
  AddText(s, p, {0, 1}, {1, 1}, {0, -62}, {-60, 80}, "FIND THE HIDDEN OBJECTS", 56.0f, kInk, true);
  AddText(s, p, {0, 0}, {1, 1}, {0, -30}, {-90, -140},
          "Each line of the list names an object in this room. Tap the object to collect it.",
          40.0f, kInk, false);
  tutorial.instrPanel = panel;

  OnBoarding* target = &tutorial;
  Button* next = MakeButton(s, "ContinueButton", r, {0.5f, 1}, {0, -1060}, {460, 140}, "CONTINUE",
                            kGo, [h = Handle<OnBoarding>(target)] {
                              if (h) h->OnContinueButtonClicked();
                            });
  tutorial.continueButton = next->gameObject()->AddComponent<CanvasGroup>();

  // The fingertip on the middle of the screen, where the camera brings the first clue.
  RectTransform* hand = MakeHand(s, "PointingHand", r, {0.5f, 0.5f}, {0, 0});
  hand->gameObject()->SetActive(false);
  tutorial.itemPointingHand = hand;
  tutorial.tutorialLayer = root->gameObject();
  // The parts of the clue panel the overlay and the frames keep to (they follow its layout).
  if (panelArea) {
    auto part = [&](const char* path) -> RectTransform* {
      Transform* t = panelArea->transform().Find(path);
      return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
    };
    tutorial.cluePanel = part("CluePanel");
    tutorial.clueList = part("CluePanel/ClueList");
    tutorial.goalsDisplay = part("CluePanel/GoalsDisplay");
  }
  root->gameObject()->SetActive(false);
}

// ---- The hint tutorial ----

void BuildHintTutorial(Scene& s, RectTransform& canvas, Button* realHint,
                       HintOnboarding& tutorial) {
  RectTransform* holder = MakeFill(s, "HintTutorial", &canvas.transform());
  RectTransform* layer = MakeFill(s, "Layer", &holder->transform());
  auto* group = layer->gameObject()->AddComponent<CanvasGroup>();
  tutorial.canvasGroup = group;
  Image* veil = AddPanel(MakeFill(s, "Veil", &layer->transform()), kVeil, false);
  veil->raycastTarget = true;

  const glm::vec2 size = realHint
                             ? realHint->gameObject()->GetComponent<RectTransform>()->sizeDelta()
                             : glm::vec2(164.0f);
  HintOnboarding* target = &tutorial;
  Button* copy = MakeButton(s, "HintTutorialButton", &layer->transform(), {1, 1}, {-128, -456},
                            size, "", kAccent, [h = Handle<HintOnboarding>(target)] {
                              if (h) h->OnHintBoosterClicked();
                            });
  if (auto* image = copy->gameObject()->GetComponent<Image>()) {
    image->sprite = CircleSprite();
    image->type = Image::Type::Simple;
  }
  AddIcon(MakeRect(s, "Bulb", &copy->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6},
                   size * 0.72f),
          UiArt().hintBulb)
      ->raycastTarget = false;
  RectTransform* ring = MakeRect(s, "Ring", &copy->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, 0}, size + glm::vec2(36.0f));
  AddFrame(ring, kFrame);
  tutorial.overlayHintBtn = copy->gameObject()->GetComponent<RectTransform>();
  if (realHint) tutorial.realHintBtn = realHint->gameObject()->GetComponent<RectTransform>();

  // The hand points up at the copy from below; the bubble says what it does.
  MakeHand(s, "Hand", &copy->transform(), {0.5f, 0}, {-10, -20});
  RectTransform* bubble = MakeRect(s, "Bubble", &copy->transform(), {0.5f, 0}, {0.5f, 0}, {1, 1},
                                   {-40, -260}, {700, 230});
  AddCard(bubble)->raycastTarget = false;
  Transform* b = &bubble->transform();
  AddText(s, b, {0, 1}, {1, 1}, {0, -52}, {-50, 70}, "NEED A HINT?", 50.0f, kInk, true);
  AddText(s, b, {0, 0}, {1, 1}, {0, -28}, {-70, -110},
          "Tap the bulb, then a line of the list. This one is free!", 38.0f, kInkSoft, false);

  // The guide over the hint mode's rows: a hand on the row to pick.
  RectTransform* guide = MakeHand(s, "HintTapGuide", &holder->transform(), {0.5f, 0.5f}, {0, 0});
  guide->gameObject()->SetActive(false);
  tutorial.clueGuideTap = guide->gameObject();
  layer->gameObject()->SetActive(false);
}

// ---- Level 3 ----

void BuildObjectTutorial(Scene& s, RectTransform& canvas, InteractableObjectOnboarding& tutorial) {
  RectTransform* root = MakeFill(s, "ObjectTutorial", &canvas.transform());
  RectTransform* dim = MakeFill(s, "Spotlight", &root->transform());
  auto* overlay = dim->gameObject()->AddComponent<Image>();
  auto material = std::make_shared<Material>("UI/CircleHoleOverlayNormalized");
  material->renderQueue = 3000;
  material->SetColor("_Color", glm::vec4(0.02f, 0.02f, 0.06f, 0.8f));
  material->SetVector("_Center", glm::vec4(0.5f, 0.5f, 0.0f, 0.0f));
  material->SetFloat("_Radius", tutorial.spotlightRadius);
  material->SetFloat("_Softness", tutorial.spotlightSoftness);
  overlay->material = material;
  overlay->color = glm::vec4(0.0f);
  overlay->raycastTarget = false;
  dim->gameObject()->SetActive(false);
  tutorial.spotlightOverlay = overlay;
  tutorial.hudCanvas = &canvas;

  // The hand's fingertip sits on the middle of the screen, where the camera brings the object;
  // the caption above says what to do.
  RectTransform* hand = MakeHand(s, "ObjectHand", &root->transform(), {0.5f, 0.5f}, {0, 0});
  hand->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  RectTransform* caption = MakeRect(s, "Caption", &hand->transform(), {0.5f, 1}, {0.5f, 1},
                                    {0.5f, 0}, {0, 260}, {820, 200});
  AddCard(caption)->raycastTarget = false;
  Transform* c = &caption->transform();
  AddText(s, c, {0, 1}, {1, 1}, {0, -50}, {-50, 70}, "SOME THINGS OPEN!", 50.0f, kInk, true);
  AddText(s, c, {0, 0}, {1, 1}, {0, -26}, {-70, -100}, "Tap it to look inside.", 40.0f, kInkSoft,
          false);
  hand->gameObject()->SetActive(false);
  tutorial.pointingHand = hand;
}

}  // namespace

GameObject* BuildTutorials(Scene& s, RectTransform& canvasRoot, RectTransform* cluePanelArea,
                           Button* hintButton) {
  s.BeginBatch();
  GameObject* host = s.CreateObject("Tutorials");
  auto* first = host->AddComponent<OnBoarding>();
  auto* hint = host->AddComponent<HintOnboarding>();
  auto* object = host->AddComponent<InteractableObjectOnboarding>();
  first->SetEnabled(false);
  hint->SetEnabled(false);
  object->SetEnabled(false);

  BuildObjectTutorial(s, canvasRoot, *object);
  BuildFirstLevelTutorial(s, canvasRoot, cluePanelArea, *first);
  BuildHintTutorial(s, canvasRoot, hintButton, *hint);
  hint->cluePanel = cluePanelArea;
  hint->_hintBooster = s.FindObjectOfType<HintBooster>(true);

  // The list dims a little under the first level's tutorial, until the first find.
  if (auto* manager = s.FindObjectOfType<ClueManager>(true); manager && manager->clueItemsParent)
    if (RectTransform* list = manager->clueItemsParent->parentRect()) {
      auto* group = list->gameObject()->AddComponent<CanvasGroup>();
      group->alpha = 0.6f;
      group->SetEnabled(false);
      first->itemsListCanvaGroup = group;
    }
  s.EndBatch();
  return hint->canvasGroup ? hint->canvasGroup->gameObject() : nullptr;
}

}  // namespace kh
