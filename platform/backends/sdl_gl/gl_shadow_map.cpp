// The key light's shadow map: the depths of every shadow caster seen from the light, fitted to
// the box round them all. When casters change while that box stays the same (a found clue leaves
// the room, a drawer slides open), only the part of the map under what changed is drawn again:
// the light's view is the same, so every other texel would come out as it is.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/sdl_gl/gl_renderer.h"
#include "platform/backends/sdl_gl/gl_renderer_internal.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

// Above this share of the map, drawing it all costs no more than drawing the part again.
constexpr double kMostPatchedShadow = 0.5;

// What the depths a caster leaves in the map depend on.
std::uint64_t CasterLook(const MeshRenderer& r) {
  FrameHasher h;
  const Mesh* mesh = r.gameObject()->GetComponent<MeshFilter>()->mesh.get();
  h.Add(mesh);
  h.Add(mesh->version());
  h.Add(r.gameObject()->transform().localToWorldMatrix());
  return h.h;
}

bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

}  // namespace

glm::ivec4 GlRenderer::ShadowTexels(const Bounds& b) const {
  // The box's corners seen from the light, with a texel to spare on every side.
  glm::vec2 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = b.Corner(i);
    glm::vec4 p = lightViewProjection_ * glm::vec4(c, 1.0f);
    glm::vec2 t = (glm::vec2(p) / p.w * 0.5f + 0.5f) * float(shadowAllocated_);
    mn = glm::min(mn, t);
    mx = glm::max(mx, t);
  }
  const float size = float(shadowAllocated_);
  mn = glm::clamp(glm::floor(mn) - 1.0f, glm::vec2(0.0f), glm::vec2(size));
  mx = glm::clamp(glm::ceil(mx) + 1.0f, glm::vec2(0.0f), glm::vec2(size));
  return glm::ivec4(int(mn.x), int(mn.y), int(mx.x), int(mx.y));
}

void GlRenderer::RenderShadowMap(const DrawList& list) {
  std::vector<MeshRenderer*> casters;
  Bounds box;
  for (MeshRenderer* r : list.meshes) {
    if (!CastsShadow(*r)) continue;
    if (casters.empty())
      box = r->bounds();
    else
      box.Encapsulate(r->bounds());
    casters.push_back(r);
  }
  if (casters.empty()) {
    shadowsValid_ = false;
    shadowCasters_.clear();
    return;
  }
  if (shadowPatches && shadowsValid_ && shadowAllocated_ == shadowMapSize &&
      !shadowCasters_.empty() && box.center == shadowFit_.center &&
      box.extents == shadowFit_.extents && PatchShadowMap(casters))
    return;
  shadowsValid_ = false;
  if (shadowAllocated_ != shadowMapSize) {
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize, shadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowAllocated_ = shadowMapSize;
  }
  // Fit an orthographic light view around the casters.
  glm::vec3 center = box.center;
  float radius = std::max(glm::length(box.extents), 0.01f);
  glm::vec3 up = std::abs(lightDirection.z) > 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  glm::mat4 view = glm::lookAt(center + lightDirection * radius * 2.0f, center, up);
  glm::vec3 mn(1e30f), mx(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c = box.Corner(i);
    glm::vec3 v = glm::vec3(view * glm::vec4(c, 1.0f));
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  glm::mat4 proj = glm::ortho(mn.x, mx.x, mn.y, mx.y, -mx.z - 0.1f, -mn.z + 0.1f);
  lightViewProjection_ = proj * view;
  glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  shadowMatrix_ = bias * lightViewProjection_;
  shadowFit_ = box;

  DrawShadowCasters(casters, glm::ivec4(0, 0, shadowMapSize, shadowMapSize));
  shadowCasters_.clear();
  for (MeshRenderer* r : casters) shadowCasters_[r] = {CasterLook(*r), r->bounds()};
  stats_.shadowTexels = shadowMapSize * shadowMapSize;
  shadowsValid_ = true;
}

bool GlRenderer::PatchShadowMap(const std::vector<MeshRenderer*>& casters) {
  // Where the casters that came, went or changed lie in the map, then where it was: a caster
  // whose shadow counts wherever it is (steadyShadow) stood elsewhere in the map than it does
  // now, so the map is drawn whole when one lies in the part drawn again.
  glm::ivec4 part(0);
  bool any = false;
  auto add = [&](const glm::ivec4& texels) {
    if (texels.z <= texels.x || texels.w <= texels.y) return;
    part = any ? UnionBox(part, texels) : texels;
    any = true;
  };
  std::unordered_map<const MeshRenderer*, ShadowCaster> next;
  next.reserve(casters.size());
  for (MeshRenderer* r : casters) {
    const ShadowCaster now{CasterLook(*r), r->bounds()};
    auto it = shadowCasters_.find(r);
    if (it == shadowCasters_.end()) {
      add(ShadowTexels(now.world));
    } else if (it->second.look != now.look) {
      add(ShadowTexels(it->second.world));
      add(ShadowTexels(now.world));
    }
    next[r] = now;
  }
  for (const auto& [r, was] : shadowCasters_)
    if (!next.count(r)) add(ShadowTexels(was.world));
  if (!any) {
    shadowCasters_.swap(next);
    return true;  // nothing that throws a shadow changed where it does
  }
  const double size = double(shadowAllocated_);
  if (double(part.z - part.x) * double(part.w - part.y) > kMostPatchedShadow * size * size)
    return false;
  std::vector<MeshRenderer*> under;
  for (MeshRenderer* r : casters) {
    const glm::ivec4 texels = ShadowTexels(r->bounds());
    if (!Overlap(texels, part)) continue;
    if (r->steadyShadow) return false;
    under.push_back(r);
  }
  DrawShadowCasters(under, part);
  shadowCasters_.swap(next);
  stats_.shadowTexels = (part.z - part.x) * (part.w - part.y);
  return true;
}

void GlRenderer::DrawShadowCasters(const std::vector<MeshRenderer*>& casters, glm::ivec4 texels) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowMapSize, shadowMapSize);
  const bool whole = texels == glm::ivec4(0, 0, shadowMapSize, shadowMapSize);
  if (!whole) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(texels.x, texels.y, texels.z - texels.x, texels.w - texels.y);
  }
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  depth_.Set("uViewProjection", lightViewProjection_);
  for (MeshRenderer* r : casters) {
    auto* f = r->gameObject()->GetComponent<MeshFilter>();
    gl::PrepareMesh(*f->mesh);
    depth_.Set("uModel", r->gameObject()->transform().localToWorldMatrix());
    glBindVertexArray(f->mesh->gpuVao);
    glDrawElements(GL_TRIANGLES, GLsizei(f->mesh->indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  if (!whole) glDisable(GL_SCISSOR_TEST);
}

}  // namespace kh
