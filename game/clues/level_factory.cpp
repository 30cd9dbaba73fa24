/*
 * Turns a LevelTemplate into a playable room under a root object. BuildLevelObjects makes the
 * objects; Build then adds the Level component with its settings, gives clue objects their
 * ClueElement, and attaches the openable and breakable behaviour by looking objects up by name.
 * Registered parts run last, on the filled Level. A name that is not found does not stop the
 * build: that piece is left out, with a warning only for openables and containers. Prefabs hold a
 * template and run Build on it when a root is supplied.
 */
#include "game/clues/level_factory.h"

#include "game/clues/clue_element.h"
#include "game/clues/level.h"
#include "game/effects/scale_pulse.h"
#include "game/interaction/breakable_object.h"
#include "game/interaction/interactive_object.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_presets.h"
#include "platform/fx/particle_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace kh {

namespace {

// A container's two states: whole, and a short pop down to nothing when it breaks.
std::shared_ptr<AnimatorController> ContainerAnimation(glm::vec3 scale, const ContainerSpec& desc) {
  auto idle = std::make_shared<AnimationClip>();
  idle->name = desc.idleAnimationName;
  idle->curves.push_back({"", "scale", {{0.0f, glm::vec4(scale, 0.0f)}}});
  auto burst = std::make_shared<AnimationClip>();
  burst->name = desc.breakAnimationName;
  burst->length = 0.3f;
  // The keys are absolute, so they start from the container's own scale: an axis at 2 goes to 2.3
  // at 0.1 s and to 0 at 0.3 s, the clip's length.
  burst->curves.push_back({"",
                           "scale",
                           {{0.0f, glm::vec4(scale, 0.0f)},
                            {0.1f, glm::vec4(scale * 1.15f, 0.0f)},
                            {0.3f, glm::vec4(0.0f)}}});
  auto controller = std::make_shared<AnimatorController>();
  controller->states.push_back({desc.idleAnimationName, idle, 1.0f, ""});
  controller->states.push_back({desc.breakAnimationName, burst, 1.0f, ""});
  return controller;
}

// Converts by number, so both Axis enums must give their values in the same order; the Mode cast
// in AddOpenable needs the same.
InteractiveObject::Axis ToAxis(OpenableSpec::Axis a) { return InteractiveObject::Axis(int(a)); }

void AddOpenable(const OpenableSpec& desc, const BuiltLevel& built, const LevelTemplate& level) {
  GameObject* obj = built.Find(desc.object);
  if (!obj) {
    Log::Warning("Level {0}: openable object '{1}' is not in the room", level.name, desc.object);
    return;
  }
  auto* openable = obj->AddComponent<InteractiveObject>();
  openable->mode = InteractiveObject::Mode(int(desc.mode));
  if (GameObject* t = built.Find(desc.target)) openable->target = &t->transform();
  if (GameObject* p = built.Find(desc.pivot)) openable->rotate.pivot = &p->transform();
  openable->slide.axis = ToAxis(desc.slideAxis);
  openable->slide.distance = desc.slideDistance;
  openable->slide.duration = desc.slideDuration;
  openable->slide.ease = desc.slideEase;
  openable->rotate.axis = ToAxis(desc.rotateAxis);
  openable->rotate.angle = desc.rotateAngle;
  openable->rotate.duration = desc.rotateDuration;
  openable->rotate.ease = desc.rotateEase;
  // Only colliders that exist by now are listed; a name without an object or a collider is skipped
  // silently.
  for (const std::string& name : desc.itemColliders)
    if (GameObject* item = built.Find(name))
      if (auto* c = item->GetComponent<Collider>()) openable->itemColliders.push_back(c);
}

void AddContainer(const ContainerSpec& desc, const BuiltLevel& built, const LevelTemplate& level) {
  GameObject* obj = built.Find(desc.object);
  GameObject* clueObj = built.Find(desc.clue);
  ClueElement* clue = clueObj ? clueObj->GetComponent<ClueElement>() : nullptr;
  // Both are needed before anything is attached. The clue must already carry its ClueElement, so
  // Build has to set up the clues before the containers.
  if (!obj || !clue) {
    Log::Warning("Level {0}: container '{1}' or its clue '{2}' is not in the room", level.name,
                 desc.object, desc.clue);
    return;
  }
  auto* box = obj->AddComponent<BreakableObject>();
  box->_clueElement = clue;
  box->jumpForce = desc.jumpForce;
  box->idleAnimationName = desc.idleAnimationName;
  box->breakAnimationName = desc.breakAnimationName;
  if (GameObject* pieces = built.Find(desc.piecesParent)) box->breakablePiecesParent = pieces;
  auto* animator = obj->AddComponent<Animator>();
  animator->controller = ContainerAnimation(obj->transform().localScale, desc);
  box->objectAnimator = animator;
  // The chips lie beside the container in the room, flat on the floor plane.
  GameObject* burst = obj->scene().CreateObject(desc.object + "Burst", obj->transform().parent());
  // The burst is a sibling rather than a child, so the break clip's shrink to 0 does not carry
  // over to its transform; its position is taken from the container and raised by 0.3.
  burst->transform().SetPosition(obj->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
  burst->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* chips = burst->AddComponent<ParticleSystem>();
  SplinterBurst(*chips);
  box->breakBurst = chips;
}

}  // namespace

Level* LevelFactory::Build(GameObject& root, const LevelTemplate& level) {
  Scene& scene = root.scene();
  BuiltLevel built = BuildLevelObjects(scene, level, &root.transform());

  auto* lvl = root.AddComponent<Level>();
  lvl->timer = level.timer;
  lvl->chunkSize = level.chunkSize;
  lvl->freeHints = level.freeHints;
  lvl->hintCost = level.hintCost;
  lvl->progress = level.progress;
  lvl->cameraSize = level.cameraSize;
  lvl->cameraPitch = level.cameraPitch;
  if (built.cameraPoint) lvl->cameraPos = &built.cameraPoint->transform();
  if (built.xMin) lvl->xMin = &built.xMin->transform();
  if (built.xMax) lvl->xMax = &built.xMax->transform();
  if (built.zMin) lvl->zMin = &built.zMin->transform();
  if (built.zMax) lvl->zMax = &built.zMax->transform();

  // Objects and clue specs are matched by index. With 5 objects and 4 specs, the fifth object gets
  // no ClueElement and no place in the list.
  for (size_t i = 0; i < built.clues.size() && i < level.clues.size(); ++i) {
    GameObject* obj = built.clues[i];
    auto* clue = obj->AddComponent<ClueElement>();
    clue->clueDescription = level.clues[i].clueDescription;
    if (Transform* glow = obj->transform().Find("Glow")) clue->glowEffect = glow->gameObject();
    obj->AddComponent<ScalePulse>()->Reset();
    // Template order is the saved-index order.
    lvl->_allCluesList.push_back(clue);
  }
  for (const OpenableSpec& desc : level.openables) AddOpenable(desc, built, level);
  for (const ContainerSpec& desc : level.containers) AddContainer(desc, built, level);
  if (GameObject* target = built.Find(level.interactiveOnboardingTarget))
    lvl->interactiveOnboardingTarget = target;
  for (const std::string& name : level.highlighterOrder)
    if (GameObject* obj = built.Find(name))
      if (auto* clue = obj->GetComponent<ClueElement>()) lvl->highlighterClues.push_back(clue);
  // A part must not call SetPart from here, since adding an entry could reallocate the vector
  // being looped over.
  for (const auto& [name, part] : Parts())
    if (part) part(root, level, *lvl);
  return lvl;
}

std::vector<std::pair<std::string, LevelFactory::Part>>& LevelFactory::Parts() {
  // Created on first use, so SetPart works even from static initialisers that run early.
  static std::vector<std::pair<std::string, Part>> parts;
  return parts;
}

// An existing name is replaced in place and keeps its turn in Build; a new one goes last. Setting
// an empty part switches a name off, because Build skips it.
void LevelFactory::SetPart(const std::string& name, Part part) {
  for (auto& entry : Parts())
    if (entry.first == name) {
      entry.second = std::move(part);
      return;
    }
  Parts().emplace_back(name, std::move(part));
}

LevelPrefab LevelFactory::MakeLevelPrefab(std::shared_ptr<const LevelTemplate> level) {
  LevelPrefab prefab;
  prefab.hasLevelUnlock = level->unlockSequence.has_value();
  prefab.prefab.name = level->name;
  prefab.displayName = level->displayName;
  // The lambda shares ownership of the template, so it stays alive for as long as the prefab's
  // build function and can serve several builds.
  prefab.prefab.build = [level](GameObject& root) { Build(root, *level); };
  return prefab;
}

std::vector<LevelPrefab> LevelFactory::MakeLevelPrefabs(const LevelSet& set) {
  std::vector<LevelPrefab> out;
  // Each template is copied, so the prefabs do not depend on the set staying alive.
  for (const LevelTemplate& t : set.levels) out.push_back(MakeLevelPrefab(std::make_shared<LevelTemplate>(t)));
  return out;
}

}  // namespace kh
