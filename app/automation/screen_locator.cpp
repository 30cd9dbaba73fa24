/*
 * Finds named objects and works out which pixel a tap must hit to reach them. FindActive picks the
 * object, then one of the two centre methods projects it to engine pixels, which need no ToEngine
 * call; that flip is for coordinates written in a script.
 */
#include "app/automation/screen_locator.h"

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

// With a height of 1280, script y 100 becomes engine y 1180, and the same flip turns it back.
glm::vec2 ScreenLocator::ToEngine(glm::vec2 script) { return {script.x, float(Screen::height) - script.y}; }

glm::vec2 ScreenLocator::ToScript(glm::vec2 engine) { return {engine.x, float(Screen::height) - engine.y}; }

std::optional<glm::vec2> ScreenLocator::SceneObjectCentre(const GameObject& object) {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  glm::vec3 world = object.transform().position();
  if (auto* collider = object.GetComponent<Collider>(); collider && collider->enabled())
    world = collider->bounds().center;
  else if (auto* renderer = object.GetComponent<Renderer>())
    world = renderer->bounds().center;
  glm::vec3 screen = cam->WorldToScreenPoint(world);
  if (screen.z < 0.0f) return std::nullopt;
  return glm::vec2(screen.x, screen.y);
}

std::optional<glm::vec2> ScreenLocator::UiElementCentre(const GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  // Opposite corners average to the middle even when the rectangle is rotated or scaled.
  glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  // Stays null for an overlay canvas and for a rectangle without a canvas. The root canvas
  // decides; the mode of a nested one is not looked at.
  const Camera* cam = nullptr;
  if (Canvas* canvas = rect->canvas()) {
    Canvas* root = canvas->rootCanvas();
    if (root && root->renderMode != RenderMode::ScreenSpaceOverlay) cam = root->worldCamera;
  }
  return RectTransformUtility::WorldToScreenPoint(cam, centre);
}

GameObject* ScreenLocator::FindActive(Scene& scene, const std::string& name, bool preferButton) {
  GameObject* first = nullptr;
  for (const auto& o : scene.objects()) {
    if (o->pendingDestroy() || !o->activeInHierarchy() || o->name() != name) continue;
    if (!preferButton || o->GetComponent<Button>()) return o.get();
    // Kept as a fallback: when no button has that name, the first plain match is returned.
    if (!first) first = o.get();
  }
  return first;
}

}  // namespace kh
