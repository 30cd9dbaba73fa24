/*
 * Takes a snapshot of a scene by searching it afresh on each call, keeping nothing between calls.
 * Movers are totalled over the whole scene, while loose dirt is counted separately for each grime
 * surface, within the room that surface belongs to.
 */
#include "game/ambient/ambient_census.h"

#include "game/ambient/ambient_builder.h"
#include "game/ambient/bird_controller.h"
#include "game/ambient/car_movement.h"
#include "game/ambient/cleaner_robot.h"
#include "game/ambient/clock_hand.h"
#include "game/ambient/curtain_sway.h"
#include "game/ambient/floor_clean_surface.h"
#include "game/ambient/table_fan.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace kh {
namespace {

// Components that are disabled or sit on inactive objects are left out.
template <class T>
int Running(Scene& scene) {
  int n = 0;
  for (T* c : scene.FindObjectsOfType<T>())
    if (c->isActiveAndEnabled()) ++n;
  return n;
}

}  // namespace

AmbientCensus AmbientCensus::Take(Scene& scene) {
  AmbientCensus out;
  out.movers = Running<BirdController>(scene) + Running<CarMovement>(scene) +
               Running<TableFan>(scene) + Running<ClockHand>(scene) +
               Running<CurtainSway>(scene) + Running<CleanerRobot>(scene);
  for (FloorCleanSurface* f : scene.FindObjectsOfType<FloorCleanSurface>()) {
    Floor floor;
    // The builder puts the grime directly under the room's root, so its parent identifies the
    // room.
    Transform* root = f->transform().parent();
    floor.room = root ? root->gameObject()->name() : f->gameObject()->name();
    floor.clean = f->clean;
    // Limiting the count to this room's descendants keeps two loaded rooms from counting each
    // other's dirt. A floor with no parent counts the active pieces of the whole scene.
    for (auto& o : scene.objects())
      if (o->tag == AmbientBuilder::kDirtTag && o->activeInHierarchy() &&
          (!root || o->transform().IsChildOf(root)))
        ++floor.dirtPiecesLeft;
    out.floors.push_back(floor);
  }
  return out;
}

}  // namespace kh
