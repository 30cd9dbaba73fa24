#include "platform/backends/sdl_gl/gl_icon_baker.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/backends/sdl_gl/gl_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace kh {

namespace {
// Rendered at twice the size and filtered down on the CPU: smooth edges without multisampling.
constexpr int kSupersample = GlIconBaker::kSupersample;

// Renderers switched off still count: a clue shut in a container is hidden in the room, but its
// icon shows it all the same. Inactive children (a clue's glow) are left out.
void Collect(GameObject& o, std::vector<MeshRenderer*>& out) {
  for (MeshRenderer* r : o.GetComponents<MeshRenderer>()) {
    auto* f = o.GetComponent<MeshFilter>();
    if (f && f->mesh && !f->mesh->indices.empty()) out.push_back(r);
  }
  for (Transform* child : o.transform().children())
    if (child->gameObject()->activeSelf()) Collect(*child->gameObject(), out);
}
}  // namespace

GlIconBaker::~GlIconBaker() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

std::shared_ptr<Sprite> GlIconBaker::Bake(GameObject& model, int sizePixels, const IconView& iv) {
  sizePixels = std::clamp(sizePixels, 8, 1024);
  std::vector<MeshRenderer*> renderers;
  Collect(model, renderers);
  if (renderers.empty()) {
    Log::Warning("IconBaker: '{0}' has no mesh to draw", model.name());
    return nullptr;
  }
  // The icon camera is placed like a scene camera (looking along its +z, x to the right of the
  // picture), so an icon is never the mirror image of what the room shows.
  Bounds box = renderers[0]->bounds();
  for (MeshRenderer* r : renderers) box.Encapsulate(r->bounds());
  float reach = std::max(glm::length(box.extents), 0.01f);
  glm::quat q = Transform::FromEuler(iv.viewEuler);
  glm::vec3 forward = q * glm::vec3(0, 0, 1);
  glm::vec3 eye = box.center - forward * reach * 4.0f;
  glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(q));
  if (iv.heightLean != 0.0f) {
    // As a pitched scene camera sees the world: z += lean * y first.
    glm::mat4 shear(1.0f);
    shear[1][2] = iv.heightLean;
    view = view * shear;
  }
  if (iv.lean != 0.0f) {
    // The scene camera's pitch, as a shear about the model's own base.
    glm::mat4 shear(1.0f);
    shear[1][2] = iv.lean;
    view = view * glm::translate(glm::mat4(1.0f), {0.0f, box.min().y, 0.0f}) * shear *
           glm::translate(glm::mat4(1.0f), {0.0f, -box.min().y, 0.0f});
  }
  // Frame the vertices themselves, so the icon is as large as the square allows.
  glm::vec3 mn(1e30f), mx(-1e30f);
  for (MeshRenderer* r : renderers) {
    glm::mat4 m = view * r->gameObject()->transform().localToWorldMatrix();
    for (const glm::vec3& p : r->gameObject()->GetComponent<MeshFilter>()->mesh->positions) {
      glm::vec3 v = glm::vec3(m * glm::vec4(p, 1.0f));
      mn = glm::min(mn, v);
      mx = glm::max(mx, v);
    }
  }
  glm::vec2 mid = (glm::vec2(mn) + glm::vec2(mx)) * 0.5f;
  float fill = std::max(1.0f - 2.0f * std::clamp(iv.padding, 0.0f, 0.45f), 0.1f);
  float half = std::max(mx.x - mn.x, mx.y - mn.y) * 0.5f / fill + 1e-4f;
  if (iv.fixedFrame) {
    mid = glm::vec2(view * glm::vec4(iv.frameCentre, 1.0f));
    half = std::max(iv.frameHalfSize, 1e-3f);
  }
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  glm::mat4 proj = glm::ortho(mid.x - half, mid.x + half, mid.y - half, mid.y + half,
                              std::max(mn.z - 1.0f, 0.001f), mx.z + 1.0f) * flip;

  int n = sizePixels * kSupersample;
  if (allocated_ != n) {
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    if (!color_) glGenRenderbuffers(1, &color_);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, n, n);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, n, n);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    allocated_ = n;
  }
  GLint previousFbo = 0, vp[4];
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  glGetIntegerv(GL_VIEWPORT, vp);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, n, n);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  renderer_.DrawMeshesForIcon(renderers, proj * view);
  std::vector<std::uint8_t> big(size_t(n) * size_t(n) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, n, n, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
  glViewport(vp[0], vp[1], vp[2], vp[3]);

  auto tex = std::make_shared<Texture2D>(sizePixels, sizePixels);
  tex->name = model.name() + " icon";
  GlIconBaker::Downsample(big.data(), n, *tex);
  tex->Apply();
  return Sprite::Create(tex, model.name() + " icon");
}

void GlIconBaker::Downsample(const std::uint8_t* big, int bigSize, Texture2D& icon) {
  // Averaged in premultiplied form, so the transparent surroundings do not darken the rim. Most
  // of an icon is empty background: a block with no alpha at all is left transparent at once.
  const int sizePixels = icon.width(), n = bigSize;
  std::uint8_t* out = icon.pixels().data();
  const size_t row = size_t(n) * 4;
  for (int y = 0; y < sizePixels; ++y)
    for (int x = 0; x < sizePixels; ++x, out += 4) {
      const std::uint8_t* block =
          &big[size_t(y * kSupersample) * row + size_t(x * kSupersample) * 4];
      bool empty = true;
      for (int j = 0; j < kSupersample && empty; ++j)
        for (int i = 0; i < kSupersample; ++i)
          if (block[size_t(j) * row + size_t(i) * 4 + 3]) {
            empty = false;
            break;
          }
      if (empty) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < kSupersample; ++j)
        for (int i = 0; i < kSupersample; ++i) {
          const std::uint8_t* p = block + size_t(j) * row + size_t(i) * 4;
          float pa = p[3] / 255.0f;
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
      out[0] = std::uint8_t(std::min(255.0f, r / a + 0.5f));
      out[1] = std::uint8_t(std::min(255.0f, g / a + 0.5f));
      out[2] = std::uint8_t(std::min(255.0f, b / a + 0.5f));
      out[3] =
          std::uint8_t(std::min(255.0f, a / float(kSupersample * kSupersample) * 255.0f + 0.5f));
    }
}

}  // namespace kh
