/*
 * Turns a template's cleaning and mover specs into components on a room that is already built. It
 * indexes the room's objects by name, lays the grime and marks the dirt pieces, then equips each
 * mover, handing the grime surface to the robots that paint on it. The level factory runs this as
 * one of its parts once it has been registered there. The grime, the loose dirt and the robots'
 * masks share one layer, so a change to it must reach all three. A dirt piece or mover whose name
 * is not in the room is logged and skipped, and the rest goes ahead.
 */
#include "game/ambient/ambient_builder.h"

#include <map>

#include "content/level_template.h"
#include "game/clues/level_factory.h"
#include "game/ambient/bird_controller.h"
#include "game/ambient/car_movement.h"
#include "game/ambient/cleaner_robot.h"
#include "game/ambient/cleaner_robot_painter.h"
#include "game/ambient/clock_hand.h"
#include "game/ambient/curtain_sway.h"
#include "game/ambient/dirt_cleaner_robot.h"
#include "game/ambient/floor_clean_surface.h"
#include "game/ambient/table_fan.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

// A mask holds one bit per layer, so the layer number is shifted into place: a layer numbered 3,
// say, would give 8.
constexpr int kDirtMask = 1 << Layers::IgnoreRaycast;

// The room's objects by name (names are unique in a template), found under the level's root.
struct Room {
  GameObject* root = nullptr;  // the room's own root, named after the template
  std::map<std::string, GameObject*> objects;
  // Gives null for an unknown name, so callers check before use.
  GameObject* Find(const std::string& name) const {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : it->second;
  }
};

// Walks depth first and leaves out the starting object itself. The first object met under a name
// keeps it, since emplace ignores a key already present. Objects created later, such as waypoint
// markers and the grime, are not in the map.
void Collect(Transform& t, Room& room) {
  for (Transform* child : t.children()) {
    room.objects.emplace(child->gameObject()->name(), child->gameObject());
    Collect(*child, room);
  }
}

// An empty or unknown name gives null without a warning, and the component is then handed null for
// that part.
Transform* Part(const Room& built, const std::string& name) {
  GameObject* o = name.empty() ? nullptr : built.Find(name);
  return o ? &o->transform() : nullptr;
}

// Markers for a route, under the level root so they move with the room.
std::vector<Handle<Transform>> Route(const Room& built, const AmbientMoverSpec& m) {
  std::vector<Handle<Transform>> out;
  for (size_t i = 0; i < m.waypoints.size(); ++i) {
    // Parented to the room, not the mover: a marker under the mover would travel along with it.
    // The index keeps the names apart, so a mover called Car gets CarWaypoint0, CarWaypoint1 and
    // so on.
    GameObject* marker = built.root->scene().CreateObject(
        m.object + "Waypoint" + std::to_string(i), &built.root->transform());
    marker->transform().localPosition = m.waypoints[i];
    out.push_back(&marker->transform());
  }
  return out;
}

// What moves casts no shadow: a moving shadow would have the whole room's shadows drawn again,
// and the picture redrawn with them, every frame; without, only the few pixels around a mover
// are drawn again.
void NoShadows(GameObject* part) {
  if (!part) return;
  for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>(true)) r->castShadows = false;
}

// The grime: a grid of vertices over the floor, blended just above it, with a thin collider
// the robots' paint rays meet (on a layer taps never reach).
FloorCleanSurface* AddDirtyFloor(const Room& built, const CleaningSpec& c) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "floor grime";
  int nx = c.cells.x, nz = c.cells.y;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x) {
      // Centred on the object's origin, so placing the object at the spec's centre is enough. With
      // 4 cells over a width of 8, x runs from -4 to 4 in steps of 2.
      mesh->positions.push_back({(float(x) / float(nx) - 0.5f) * c.size.x, 0.0f,
                                 (float(z) / float(nz) - 0.5f) * c.size.y});
      mesh->normals.push_back({0, 1, 0});
    }
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      // Each grid row has one vertex more than it has cells. With nx = 2 a row holds 3, so the
      // first cell gives triangles 0, 3, 1 and 1, 3, 4, wound to face up like the normals.
      auto i = std::uint32_t(z * (nx + 1) + x);
      auto row = std::uint32_t(nx + 1);
      mesh->indices.insert(mesh->indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  GameObject* obj = built.root->scene().CreateObject("FloorGrime", &built.root->transform());
  obj->layer = Layers::IgnoreRaycast;
  obj->transform().localPosition = c.center;
  obj->AddComponent<MeshFilter>()->mesh = mesh;
  auto* renderer = obj->AddComponent<MeshRenderer>();
  renderer->material = std::make_shared<Material>("floor_dirt");
  renderer->material->SetColor(c.color);
  renderer->material->renderQueue = 3000;
  renderer->material->twoSided = true;
  renderer->castShadows = false;
  auto* box = obj->AddComponent<BoxCollider>();
  box->size = {c.size.x, 0.02f, c.size.y};
  auto* floor = obj->AddComponent<FloorCleanSurface>();
  floor->minClean = c.minClean;
  floor->cleaningRadius = c.cleaningRadius;
  return floor;
}

void AddDirtPieces(const Room& built, const CleaningSpec& c, const LevelTemplate& level) {
  for (const std::string& name : c.dirtPieces) {
    GameObject* piece = built.Find(name);
    if (!piece) {
      Log::Warning("Level {0}: dirt piece '{1}' is not in the room", level.name, name);
      continue;
    }
    // The robots' remover is given this same tag, and the census counts the remaining pieces by
    // it.
    piece->tag = AmbientBuilder::kDirtTag;
    NoShadows(piece);
    piece->layer = Layers::IgnoreRaycast;
    // A piece built without a collider gets a small flat box, so that physics queries have
    // something to meet.
    if (auto* col = piece->GetComponent<Collider>()) col->gameObject()->layer = Layers::IgnoreRaycast;
    else piece->AddComponent<BoxCollider>()->size = {0.3f, 0.05f, 0.3f};
  }
}

void AddMover(const Room& built, const AmbientMoverSpec& m, const LevelTemplate& level,
              FloorCleanSurface* floor) {
  GameObject* obj = built.Find(m.object);
  if (!obj) {
    Log::Warning("Level {0}: mover '{1}' is not in the room", level.name, m.object);
    return;
  }
  using Kind = AmbientMoverSpec::Kind;
  // Only the head and blades of a fan move, so its stand keeps its shadow. Other movers lose the
  // shadows of the whole object.
  if (m.kind == Kind::TableFan) {
    NoShadows(m.head.empty() ? nullptr : built.Find(m.head));
    NoShadows(m.blades.empty() ? nullptr : built.Find(m.blades));
  } else {
    NoShadows(obj);
  }
  switch (m.kind) {
    case Kind::Bird: {
      auto* bird = obj->AddComponent<BirdController>();
      bird->targetPosition = m.targetPosition;
      bird->flightSpeed = m.flightSpeed;
      bird->idleTime = m.idleTime;
      break;
    }
    case Kind::Car: {
      auto* car = obj->AddComponent<CarMovement>();
      car->waypoints = Route(built, m);
      car->moveSpeed = m.moveSpeed;
      car->loopPath = m.loopPath;
      break;
    }
    case Kind::TableFan: {
      auto* fan = obj->AddComponent<TableFan>();
      fan->fanBody = Part(built, m.head);
      fan->fanBlades = Part(built, m.blades);
      fan->bladeRotationSpeed = m.bladeSpeed;
      fan->oscillationSpeed = m.swingSpeed;
      break;
    }
    case Kind::Clock: {
      auto* hand = obj->AddComponent<ClockHand>();
      hand->tickInterval = m.tickInterval;
      hand->degreesPerTick = m.degreesPerTick;
      break;
    }
    case Kind::Curtain: {
      auto* curtain = obj->AddComponent<CurtainSway>();
      curtain->swayAngle = m.swayAngle;
      curtain->swayPeriod = m.swayPeriod;
      break;
    }
    case Kind::Robot: {
      auto* robot = obj->AddComponent<CleanerRobot>();
      robot->SetWaypoints(Route(built, m), true);
      robot->moveSpeed = m.moveSpeed;
      robot->loopPath = m.loopPath;
      robot->turnSpeed = 5.0f;
      robot->leftCleanerRotator = Part(built, m.leftBrush);
      robot->rightCleanerRotator = Part(built, m.rightBrush);
      // Without a cleaning spec there is no grime to paint, so the robot still drives and gets its
      // remover but no painter.
      if (floor) {
        auto* painter = obj->AddComponent<CleanerRobotPainter>();
        painter->cleanSurface = floor;
        painter->raycastMask = kDirtMask;
        // A child of the robot, so the ray's start follows it, half a unit above the robot's own
        // origin.
        GameObject* ray = built.root->scene().CreateObject("PaintRay", &obj->transform());
        ray->transform().localPosition = {0.0f, 0.5f, 0.0f};
        painter->rayPos = &ray->transform();
      }
      auto* remover = obj->AddComponent<DirtCleanerRobot>();
      remover->dirtLayerMask = kDirtMask;
      remover->dirtTag = AmbientBuilder::kDirtTag;
      break;
    }
  }
}

}  // namespace

void AmbientBuilder::Build(GameObject& root, const LevelTemplate& level) {
  Room built;
  // The given root may be the room itself or an object holding it; if neither matches the level's
  // name, the given root serves as the room.
  Transform* own = root.name() == level.name ? &root.transform() : root.transform().Find(level.name);
  built.root = own ? own->gameObject() : &root;
  Collect(built.root->transform(), built);
  FloorCleanSurface* floor = nullptr;
  if (level.cleaning) {
    floor = AddDirtyFloor(built, *level.cleaning);
    AddDirtPieces(built, *level.cleaning, level);
  }
  // Movers come after the floor because a robot's painter takes the surface pointer, which stays
  // null when the level has no cleaning spec.
  for (const AmbientMoverSpec& m : level.ambientMovers) AddMover(built, m, level, floor);
}

void AmbientBuilder::Register() {
  LevelFactory::SetPart("ambient", [](GameObject& root, const LevelTemplate& level, Level&) {
    Build(root, level);
  });
}

}  // namespace kh
