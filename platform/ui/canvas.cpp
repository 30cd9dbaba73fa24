// Canvas sizing and placement for the current screen, and the reference-resolution scaler.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/render/camera.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_lookup.h"

namespace kh {

void Canvas::Awake() {
  // Must come before UpdateCanvas, which returns early on an object without a RectTransform.
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  UpdateCanvas();
}

void Canvas::OnEnable() {
  if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}
void Canvas::OnDisable() { Unregister(); }
void Canvas::OnDestroy() { Unregister(); }
void Canvas::Unregister() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (ui_lookup::Exact<Canvas>(t->gameObject())) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Doesn't stop at the first canvas found: each higher one replaces it, so the topmost wins.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = ui_lookup::Exact<Canvas>(t->gameObject())) root = c;
  return root;
}

Canvas* Canvas::sortingCanvas() {
  if (overrideSorting) return this;
  // The nearest overriding ancestor wins, even over one closer to the root.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = ui_lookup::Exact<Canvas>(t->gameObject()))
      if (c->overrideSorting) return c;
  return rootCanvas();
}

Camera* Canvas::eventCamera() {
  // Mode and camera come from the root; a nested canvas's own settings have no effect here.
  Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->cameraWatch_.Check(root->worldCamera);
    case RenderMode::WorldSpace: {
      Camera* cam = root->cameraWatch_.Check(root->worldCamera);
      return cam ? cam : Camera::main();
    }
  }
  return nullptr;
}

void Canvas::UpdateCanvas() {
  auto* rt = ui_lookup::Exact<RectTransform>(gameObject());
  if (!rt) return;
  if (!isRootCanvas()) {
    // A nested canvas takes the factor its root last computed, so the root has to be updated
    // first. Its rectangle is left alone.
    scaleFactor_ = rootCanvas()->scaleFactor_;
    return;
  }
  if (renderMode == RenderMode::WorldSpace) {
    cameraWatch_.Check(worldCamera);
    return;
  }
  Camera* cam = cameraWatch_.Check(worldCamera);
  // From here on a null cam means overlay placement, which also covers camera mode without a
  // camera.
  if (renderMode != RenderMode::ScreenSpaceCamera) cam = nullptr;
  // At least one pixel each way, since h is a divisor below.
  int w = std::max(1, cam ? cam->pixelWidth() : Screen::width);
  int h = std::max(1, cam ? cam->pixelHeight() : Screen::height);
  auto* scaler = ui_lookup::Exact<CanvasScaler>(gameObject());
  scaleFactor_ = scaler ? scaler->ScaleFor(w, h) : 1.0f;

  Transform& t = transform();
  if (!cam) {
    // World units are screen pixels with the origin at the bottom-left.
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The pivot is centred below, so the position is the screen's middle: (540, 960) on a 1080 by
    // 1920 screen puts the bottom-left corner at the origin.
    t.SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    t.localScale = glm::vec3(scaleFactor_);
  } else {
    const Transform& ct = cam->transform();
    float d = planeDistance;
    // Height of the camera's view at distance d, in world units. A perspective camera with a 60
    // degree field of view sees 2 * 100 * tan(30°), about 115.5, at distance 100.
    float worldHeight = cam->orthographic
                            ? 2.0f * cam->orthographicSize
                            : 2.0f * d * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    t.SetRotation(ct.rotation());
    // Through the screen's centre at distance d: with a pitched camera that is not straight
    // along its axis.
    t.SetPosition(cam->ScreenToWorldPoint(
        {float(cam->pixelWidth()) * 0.5f, float(cam->pixelHeight()) * 0.5f, d}));
    // World units per pixel times pixels per canvas unit. With a view 10 high, 1920 pixels and a
    // factor of 2, the canvas is 960 units high and each unit is 20/1920, which makes 10 again.
    t.localScale = glm::vec3(worldHeight / float(h) * scaleFactor_);
  }
  glm::vec2 size{float(w) / scaleFactor_, float(h) / scaleFactor_};
  // Both placements above put the pivot at the screen's centre, so any other pivot would shift the
  // canvas off the view.
  if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
  rt->Set(glm::vec2(0.5f), glm::vec2(0.5f), size, rt->anchoredPosition());
}

void Canvas::ForceUpdateCanvases() {
  // A copy, so that a canvas enabled or disabled during an update can't invalidate the loop.
  // Layout is rebuilt last because it works within the sizes set here.
  std::vector<Canvas*> canvases = all_;
  for (Canvas* c : canvases)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateCanvas();
  LayoutRebuilder::RebuildAll();
}

void CanvasScaler::Awake() {
  // The canvas may have been sized before this scaler existed, with a factor of 1.
  if (Canvas* c = ui_lookup::Exact<Canvas>(gameObject())) c->UpdateCanvas();
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  // The logarithms below need positive ratios; 1 leaves canvas units equal to pixels.
  if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0)
    return 1.0f;
  // Blending in log space makes a screen twice as wide and half as tall come out at 1.
  float logW = std::log2(float(screenWidth) / referenceResolution.x);
  float logH = std::log2(float(screenHeight) / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 2160 by 1920 screen against 1080 by 1920 gives logW 1 and logH 0: the factor is 2 at match
  // 0, about 1.41 at 0.5 and 1 at match 1.
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace kh
