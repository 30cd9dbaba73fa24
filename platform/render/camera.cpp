/*
 * Maps points between world, camera, viewport and pixel space for a camera whose pitch is a shear,
 * not a rotation. cameraToWorldMatrix is the root: worldToCameraMatrix inverts it and the point
 * conversions go through one or the other, so projecting and picking agree on the lean. Nothing is
 * kept between calls here, so a changed field counts at the next one.
 */
#include "platform/render/camera.h"

#include <algorithm>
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

namespace {
// The pitch as a shear of the world before the camera sees it: z += lean * y. The floor stays put
// and depth along the camera's axis stays height, so the depth test still keeps the highest
// surface on each line of sight.
glm::mat4 Shear(float lean) {
  glm::mat4 m(1.0f);
  // glm indexes the column first, so this is the z row of the y column.
  m[1][2] = lean;
  return m;
}
}  // namespace

float HeightLeanAt(float pitchDegrees) {
  // The clamp keeps the tangent above zero: 45 degrees leans by 1, 20 by about 2.75. At 90 the
  // exact 0 lets cameraToWorldMatrix skip the shear.
  float p = std::clamp(pitchDegrees, 20.0f, 90.0f);
  return p >= 90.0f ? 0.0f : 1.0f / std::tan(glm::radians(p));
}

float Camera::heightLean() const { return HeightLeanAt(pitch); }

glm::mat4 Camera::cameraToWorldMatrix() const {
  // Cameras ignore scale.
  const Transform& t = gameObject()->transform();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  float lean = heightLean();
  // The negative shear is the inverse of Shear(lean), so inverting this matrix shears the world
  // first and then undoes the camera's pose. At 45 degrees a point 2 high is seen as if its z were
  // 2 greater.
  return lean == 0.0f ? m : Shear(-lean) * m;
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::vec3 Camera::viewDirection() const {
  // The 0 in w leaves out the translation. The shear stretches the axis, hence the normalize:
  // straight down at lean 1 becomes (0, -1, 1) before it.
  return glm::normalize(glm::vec3(cameraToWorldMatrix() * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
}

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
  // Avoids dividing by zero in the camera's own plane. A point behind the camera comes out
  // mirrored, told by its negative z.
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
  if (orthographic) return {nearPoint, viewDirection()};
  // Perspective rays fan out, so a second point one unit deeper on the same pixel gives the
  // direction.
  glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace kh
