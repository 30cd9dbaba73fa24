// GL ES 3 utilities of the window back end: shader programs with cached uniform locations, and the
// upload of textures and meshes when their version changes. GL types stay inside sdl_gl/.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kh {
class Texture2D;
class Mesh;
}  // namespace kh

namespace kh::gl {

class Program {
 public:
  // Compiles and links; false with the compiler's log, naming the program, on failure.
  bool Build(const std::string& name, const char* vertex, const char* fragment, std::string* error);
  void Destroy();
  void Use() const { glUseProgram(id_); }
  bool Linked() const { return id_ != 0; }
  GLint Loc(const char* uniform);
  void Set(const char* u, int v) { glUniform1i(Loc(u), v); }
  void Set(const char* u, float v) { glUniform1f(Loc(u), v); }
  void Set(const char* u, glm::vec2 v) { glUniform2f(Loc(u), v.x, v.y); }
  void Set(const char* u, glm::vec3 v) { glUniform3f(Loc(u), v.x, v.y, v.z); }
  void Set(const char* u, glm::vec4 v) { glUniform4f(Loc(u), v.x, v.y, v.z, v.w); }
  void Set(const char* u, const glm::mat3& m);
  void Set(const char* u, const glm::mat4& m);
  const std::string& name() const { return name_; }

 private:
  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
};

// Each renderer (GL context) has its own generation; handles stored in meshes and textures by
// an earlier one (a cached model outliving its window) are treated as absent, never used.
std::uint64_t Generation();
void BeginGeneration();
void EndGeneration();

// Back-face culling of closed, outward-wound meshes (KEYHOLE_CULL=1). Off by default: the
// room models are mostly open shapes, so it buys little.
bool CullingEnabled();

// The GL texture of t, uploaded again when t.version() moved on.
GLuint TextureId(const Texture2D& t);
void ReleaseTexture(const Texture2D& t);
// Uploads the mesh's buffers when its version moved on; the layout is position, normal,
// colour, uv at attribute locations 0..3.
void PrepareMesh(const Mesh& m);
void ReleaseMesh(const Mesh& m);

}  // namespace kh::gl
