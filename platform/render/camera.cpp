#include "platform/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"

namespace kh {

Camera* Camera::main() {
  Scene* s = Scene::Active();
  if (!s) return nullptr;
  for (auto& o : s->objects()) {
    if (o->pendingDestroy() || o->tag != "MainCamera" || !o->activeInHierarchy()) continue;
    for (Camera* c : o->GetComponents<Camera>())
      if (c->enabled()) return c;
  }
  return nullptr;
}

// A camera drawing into a texture sees that texture's pixels, not the screen's.
int Camera::pixelWidth() const {
  if (targetWidth > 0) return targetWidth;
  return targetTexture ? targetTexture->width() : Screen::width;
}
int Camera::pixelHeight() const {
  if (targetHeight > 0) return targetHeight;
  return targetTexture ? targetTexture->height() : Screen::height;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
  // Cameras ignore scale.
  const Transform& t = gameObject()->transform();
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::mat4 Camera::projectionMatrix() const {
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane) * flip;
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane) * flip;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return {(c.x / w + 1.0f) * 0.5f, (c.y / h + 1.0f) * 0.5f, c.z};
  }
  float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  float z = c.z != 0.0f ? c.z : 1e-6f;
  return {(c.x / (z * t * aspect()) + 1.0f) * 0.5f, (c.y / (z * t) + 1.0f) * 0.5f, c.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  float nx = screen.x / float(pixelWidth()) * 2.0f - 1.0f;
  float ny = screen.y / float(pixelHeight()) * 2.0f - 1.0f;
  glm::vec3 local;
  if (orthographic) {
    local = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
  } else {
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    local = {nx * t * aspect() * screen.z, ny * t * screen.z, screen.z};
  }
  return glm::vec3(cameraToWorldMatrix() * glm::vec4(local, 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {nearPoint, glm::normalize(gameObject()->transform().forward())};
  glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace kh
