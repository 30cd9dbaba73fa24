/*
 * Takes a JSON snapshot of the clue panel by reading the live objects. GoalsReport walks the clue
 * manager's rows and goal elements, turning each into an object through Row and Slot, then adds
 * the fold and the hint mode from their own controllers. The three sources are looked up
 * separately, so a missing one drops just its own keys. Null handles are skipped, so an array can
 * be shorter than the manager's list.
 */
#include "game/goals/goals_report.h"

#include "game/clues/clue_element.h"
#include "game/clues/clue_manager.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/panel_minimize_controller.h"
#include "game/hint/hint_booster.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace kh {

namespace {

using json = nlohmann::json;

const char* FlightName(ClueCanvasGoalImage::Flight f) {
  switch (f) {
    case ClueCanvasGoalImage::Flight::None: return "none";
    case ClueCanvasGoalImage::Flight::Growing: return "growing";
    case ClueCanvasGoalImage::Flight::Confetti: return "confetti";
    case ClueCanvasGoalImage::Flight::Flying: return "flying";
    case ClueCanvasGoalImage::Flight::Landed: return "landed";
  }
  // Reached only by a value outside the listed stages.
  return "none";
}

json Row(const ClueListItem& row) {
  const GameObject& o = *row.gameObject();
  // A row without a CanvasGroup counts as fully opaque and reports alpha 1.
  const CanvasGroup* group = o.GetComponent<CanvasGroup>();
  return {{"name", o.name()},
          {"text", row.ClueDescription()},
          {"clue", row.connectedClueItem ? json(row.connectedClueItem->gameObject()->name()) : json(nullptr)},
          {"active", o.activeInHierarchy()},
          {"height", row.preferredHeight()},
          {"ticked", row.ticked()},
          {"usedForHint", row.isUsedForHint},
          {"collected", row.IsCollectedClue()},
          {"hintLook", row.hintLook()},
          {"hintButton", row.buttonEnabled()},
          {"alpha", group ? group->alpha : 1.0f}};
}

json Slot(const ClueCanvasGoalImage& slot) {
  json icon = nullptr;
  // Three outcomes: null when the icon is missing or its object is switched off, "none" when it is
  // on but has no sprite, otherwise the sprite's name, with "sprite" used for an empty name.
  if (slot.icon && slot.icon->gameObject()->activeSelf())
    icon = slot.icon->sprite ? json(slot.icon->sprite->name.empty() ? "sprite" : slot.icon->sprite->name) : json("none");
  return {{"isTaken", slot.isTaken},
          {"icon", icon},
          {"questionMark", slot.qsMarkHolder && slot.qsMarkHolder->activeSelf()},
          {"clue", slot.achievedClue() ? json(slot.achievedClue()->gameObject()->name()) : json(nullptr)},
          {"flight", FlightName(slot.flight())}};
}

}  // namespace

json GoalsReport(Scene& scene) {
  json r = json::object();
  if (ClueManager* manager = ClueManager::Instance) {
    json rows = json::array();
    for (const Handle<ClueListItem>& row : manager->CluesList())
      if (row) rows.push_back(Row(*row));
    r["rows"] = rows;
    json slots = json::array();
    for (const Handle<GameObject>& g : manager->goalElements())
      if (g)
        if (auto* slot = g->GetComponent<ClueCanvasGoalImage>()) slots.push_back(Slot(*slot));
    r["slots"] = slots;
  }
  if (auto* fold = scene.FindObjectOfType<PanelMinimizeController>(true)) {
    const float y = fold->panelRect ? fold->panelRect->anchoredPosition().y : 0.0f;
    // The folded flag flips as soon as the panel is toggled, while y follows over the animation.
    // Exact comparison works because the animation ends by setting the resting position itself,
    // not a value near it.
    r["panel"] = {{"folded", fold->isMinimized},
                  {"y", y},
                  {"restingFolded", fold->panelRect && y == fold->minimizedPanelYpos},
                  {"restingUnfolded", fold->panelRect && y == fold->originalAnchoredPosition.y}};
  }
  if (HintBooster* hint = HintBooster::Instance) r["hint"] = {{"active", hint->isHintActive}, {"focusing", hint->IsFocusing()}};
  return r;
}

}  // namespace kh
