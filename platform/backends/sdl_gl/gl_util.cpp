/*
 * Builds shader programs and keeps GL copies of textures and meshes in step with their CPU data.
 * The GL handles sit in the texture or mesh itself, tagged with the generation that made them and
 * the version uploaded. TextureId and PrepareMesh compare both tags first, so they cost little
 * when nothing changed and otherwise create or refill the GL objects. BeginGeneration has to come
 * before the first upload, because generation 0 stands for no live renderer and nothing is deleted
 * under it. Everything that touches GL needs the context current.
 */
#include "platform/backends/sdl_gl/gl_util.h"

#include <unordered_map>
#include <utility>
#include <cstdlib>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace kh::gl {

namespace {
// Returns 0 on failure with the shader already deleted, so the caller has nothing to free. The log
// is cut to fit 2048 bytes.
GLuint Compile(GLenum kind, const char* source, const std::string& name, std::string* error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error)
      *error = "shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

bool Program::Build(const std::string& name, const char* vertex, const char* fragment,
                    std::string* error) {
  name_ = name;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // GL keeps an attached shader alive until its program goes, so deleting here only hands
  // ownership to the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    if (error) *error = "shader '" + name + "' does not link: " + log;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

// The cached locations go too, since they belong to one linked program and another link may number
// its uniforms differently.
void Program::Destroy() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
}

GLint Program::Loc(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint l = glGetUniformLocation(id_, uniform);
  // A missing uniform is cached as -1 as well, so GL is asked once per name; glUniform calls
  // ignore -1. The Set overloads write to the program in use, so Use() comes first.
  locations_.emplace(uniform, l);
  return l;
}

void Program::Set(const char* u, const glm::mat3& m) {
  glUniformMatrix3fv(Loc(u), 1, GL_FALSE, glm::value_ptr(m));
}
void Program::Set(const char* u, const glm::mat4& m) {
  glUniformMatrix4fv(Loc(u), 1, GL_FALSE, glm::value_ptr(m));
}

namespace {
// nextGeneration only counts up, so a new renderer never gets the number of an earlier one and
// cannot mistake old handles for its own.
std::uint64_t generation = 0, nextGeneration = 1;
}  // namespace

std::uint64_t Generation() { return generation; }

bool CullingEnabled() {
  // The environment is read on the first call only; unset or non-numeric text counts as off.
  static const bool enabled = [] {
    const char* v = std::getenv("KEYHOLE_CULL");
    return v && std::atoi(v) != 0;
  }();
  return enabled;
}
void BeginGeneration() { generation = nextGeneration++; }
void EndGeneration() { generation = 0; }

GLuint TextureId(const Texture2D& t) {
  // Handles of another generation are forgotten, not deleted: in this context the same number may
  // name a different texture.
  if (t.gpuOwner != generation) {
    t.gpuId = 0;
    t.gpuVersion = 0;
  }
  if (t.gpuId && t.gpuVersion == t.version()) return t.gpuId;
  // A changed texture keeps its GL name, and glTexImage2D replaces the storage, so its size may
  // change too.
  bool fresh = t.gpuId == 0;
  if (fresh) glGenTextures(1, &t.gpuId);
  t.gpuOwner = generation;
  glBindTexture(GL_TEXTURE_2D, t.gpuId);
  // Rows are tightly packed. With GL's default alignment of 4, a 5-pixel Alpha8 row would be read
  // as 8 bytes and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t.format() == Texture2D::Format::Alpha8) {
    // One channel, read as the alpha of white.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE, t.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
  }
  GLint mag = t.filterLinear ? GL_LINEAR : GL_NEAREST;
  // Filters are set only along with an upload, so a changed filterLinear or mipmaps shows once the
  // version moves on.
  GLint min = t.filterLinear ? (t.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                             : (t.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.gpuVersion = t.version();
  return t.gpuId;
}

void ReleaseTexture(const Texture2D& t) {
  if (t.gpuId && t.gpuOwner == generation && generation) glDeleteTextures(1, &t.gpuId);
  t.gpuId = 0;
  t.gpuVersion = 0;
}

namespace {
// Back faces may be skipped only on a mesh that is closed (every edge, welded by position, is
// shared by an even number of triangles: an open bowl or tube has a rim) and wound outwards
// (every face agrees with its normals). Anything else keeps both sides.
bool IsClosedAndOutward(const Mesh& m) {
  if (m.normals.empty() || m.indices.empty()) return false;
  // Welds vertices split for their normals or uvs by rounding positions to 1/4096: 0.5 becomes
  // 2048. Each axis keeps 21 bits, so coordinates 512 units apart share a key.
  auto key = [&](std::uint32_t i) {
    glm::ivec3 q = glm::ivec3(glm::round(m.positions[i] * 4096.0f));
    return (std::uint64_t(std::uint32_t(q.x) & 0x1fffff) << 42) ^ (std::uint64_t(std::uint32_t(q.y) & 0x1fffff) << 21) ^
           std::uint64_t(std::uint32_t(q.z) & 0x1fffff);
  };
  std::unordered_map<std::uint64_t, int> edges;
  edges.reserve(m.indices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    std::uint32_t t[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
    for (std::uint32_t v : t)
      if (v >= m.positions.size() || v >= m.normals.size()) return false;
    glm::vec3 w = glm::cross(m.positions[t[1]] - m.positions[t[0]], m.positions[t[2]] - m.positions[t[0]]);
    // The cross product follows the winding; a negative dot with the summed normals means the face
    // is wound inwards. A zero-area face gives 0 and passes.
    if (glm::dot(w, m.normals[t[0]] + m.normals[t[1]] + m.normals[t[2]]) < 0.0f) return false;
    for (int e = 0; e < 3; ++e) {
      std::uint64_t a = key(t[e]), b = key(t[(e + 1) % 3]);
      if (a == b) continue;  // a degenerate edge closes nothing
      // Neighbouring triangles usually run along a shared edge in opposite directions, so the ends
      // are sorted to count both as one edge.
      if (a > b) std::swap(a, b);
      edges[a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2))]++;
    }
  }
  // A closed tetrahedron has 6 edges counted twice each; without one face, three of them count 1
  // and the mesh is rejected.
  for (auto& [edge, count] : edges)
    if (count % 2) return false;
  return true;
}
}  // namespace

void PrepareMesh(const Mesh& m) {
  if (m.gpuOwner != generation) {
    m.gpuVao = m.gpuVbo = m.gpuIbo = 0;
    m.gpuVersion = 0;
  }
  if (m.gpuVao && m.gpuVersion == m.version()) return;
  m.gpuOwner = generation;
  if (!m.gpuVao) {
    glGenVertexArrays(1, &m.gpuVao);
    glGenBuffers(1, &m.gpuVbo);
    glGenBuffers(1, &m.gpuIbo);
  }
  // Interleaved: position 3, normal 3, colour 4 (bytes), uv 2.
  struct Vertex {
    float p[3];
    float n[3];
    std::uint8_t c[4];
    float uv[2];
  };
  std::vector<Vertex> v(m.positions.size());
  for (size_t i = 0; i < v.size(); ++i) {
    glm::vec3 p = m.positions[i];
    // Missing attributes get defaults: normal up, white, uv 0. Clamped colours round to bytes, so
    // 0.5 becomes 128.
    glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    glm::vec4 c = i < m.colors.size() ? glm::clamp(m.colors[i], 0.0f, 1.0f) : glm::vec4(1.0f);
    glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
    v[i] = {{p.x, p.y, p.z},
            {n.x, n.y, n.z},
            {std::uint8_t(c.r * 255.0f + 0.5f), std::uint8_t(c.g * 255.0f + 0.5f),
             std::uint8_t(c.b * 255.0f + 0.5f), std::uint8_t(c.a * 255.0f + 0.5f)},
            {uv.x, uv.y}};
  }
  // The switch is tested first, so the edge count is skipped while culling is off.
  m.gpuCullable = CullingEnabled() && IsClosedAndOutward(m);
  glBindVertexArray(m.gpuVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  // The index buffer binding is recorded in the vertex array, so it must be bound while gpuVao is;
  // unbinding the array at the end keeps later binds out of this mesh.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  auto stride = GLsizei(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, p));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, n));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(Vertex, c));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
  glBindVertexArray(0);
  m.gpuVersion = m.version();
}

void ReleaseMesh(const Mesh& m) {
  // Handles of another generation are left in place here; PrepareMesh drops them at its next call.
  if (!m.gpuVao || m.gpuOwner != generation || !generation) return;
  glDeleteVertexArrays(1, &m.gpuVao);
  glDeleteBuffers(1, &m.gpuVbo);
  glDeleteBuffers(1, &m.gpuIbo);
  m.gpuVao = m.gpuVbo = m.gpuIbo = 0;
  m.gpuVersion = 0;
}

}  // namespace kh::gl
