// The orthographic scene camera (a perspective mode exists for completeness). The camera looks
// along its local +z with local +y up the screen; screen points are pixels from the bottom-left,
// and their z is the distance in front of the camera.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/physics/ray.h"

namespace kh {

class RenderTexture;

// World z that a camera at this pitch moves a point per unit of its height (0 at 90 degrees, the
// view straight down; pitches are held between 20 and 90).
float HeightLeanAt(float pitchDegrees);

class Camera : public Component {
 public:
  // The first active, enabled camera tagged "MainCamera".
  static Camera* main();

  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the visible height in world units
  // Degrees between the line of sight and the floor, for a camera looking straight down: 90 sees
  // only the tops of things. Below 90 the sight leans towards +z (up the screen) and the fronts of
  // things show, as through a tilted camera; but the floor (y = 0) keeps its place on screen,
  // so pan, zoom and the bounds measured on the floor hold at every pitch. Heights slide up the
  // screen by 1 / tan(pitch) of themselves.
  float pitch = 90.0f;
  float fieldOfView = 60.0f;      // degrees, vertical, perspective only
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.2f, 0.2f, 0.25f, 1.0f};
  bool clearColor = true;  // false: draw over what is there (overlay cameras)
  int depth = 0;           // cameras draw in increasing depth
  int cullingMask = ~0;    // layers drawn
  RenderTexture* targetTexture = nullptr;
  // Pixel size when rendering into a texture; 0 uses the screen.
  int targetWidth = 0;
  int targetHeight = 0;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

  // Camera space here is x right, y up, z forward (into the screen).
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 cameraToWorldMatrix() const;
  // To GL clip space (which looks along -z), so it includes the flip of z.
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
  // World z moved per unit of height by the pitch (0 at 90 degrees).
  float heightLean() const;
  // The line of sight in the world: the way a ray through any screen point runs (orthographic).
  glm::vec3 viewDirection() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
};

}  // namespace kh
