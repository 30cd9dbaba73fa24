/*
 * Takes two JSON snapshots of the scene, one of the home page and one of the unlock sequence, by
 * reading the live components. Each starts from defaults that stand when nothing is found, so its
 * basic keys are there in every case.
 */
#include "game/home/home_report.h"

#include "game/home/home_slot.h"
#include "game/home/homepage_manager.h"
#include "game/home/level_unlock_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace kh {
namespace {

nlohmann::json Card(const homeSlot& card) {
  return {{"level", card.level()}, {"look", card.LookName()}, {"title", card.title()}};
}

}  // namespace

nlohmann::json HomeReport(Scene& scene) {
  nlohmann::json home = {{"shown", false}, {"banner", nullptr}, {"cards", nlohmann::json::array()}};
  HomepageManager* page = scene.FindObjectOfType<HomepageManager>(true);
  if (!page) return home;
  const bool shown = page->HOMEObject && page->HOMEObject->activeInHierarchy();
  home["shown"] = shown;
  if (!shown) return home;
  if (page->banner().kind != HotelBanner::Kind::None) home["banner"] = page->banner().text;
  // Cards are added in reading order, completed one first; a card whose object is inactive is left
  // out.
  if (page->lastOne && page->lastOne->gameObject()->activeInHierarchy())
    home["cards"].push_back(Card(*page->lastOne));
  for (const Handle<homeSlot>& card : page->homeSlots)
    if (card && card->gameObject()->activeInHierarchy()) home["cards"].push_back(Card(*card));
  // Present only while the page is shown, since both early returns come before it.
  home["entryAnimation"] = page->entryAnimating();
  return home;
}

nlohmann::json UnlockReport(Scene& scene) {
  nlohmann::json unlock = {{"running", false}, {"stage", nullptr}};
  // The first system with a stage under way is reported and the others are not looked at.
  for (LevelUnlockSystem* system : scene.FindObjectsOfType<LevelUnlockSystem>(true)) {
    if (system->stage().empty()) continue;
    unlock["running"] = true;
    unlock["stage"] = system->stage();
    break;
  }
  return unlock;
}

}  // namespace kh
