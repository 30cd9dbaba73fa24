#include "platform/backends/sdl_gl/gl_util.h"

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace kh::gl {

namespace {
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

void Program::Destroy() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
}

GLint Program::Loc(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint l = glGetUniformLocation(id_, uniform);
  locations_.emplace(uniform, l);
  return l;
}

void Program::Set(const char* u, const glm::mat3& m) {
  glUniformMatrix3fv(Loc(u), 1, GL_FALSE, glm::value_ptr(m));
}
void Program::Set(const char* u, const glm::mat4& m) {
  glUniformMatrix4fv(Loc(u), 1, GL_FALSE, glm::value_ptr(m));
}

GLuint TextureId(const Texture2D& t) {
  if (t.gpuId && t.gpuVersion == t.version()) return t.gpuId;
  bool fresh = t.gpuId == 0;
  if (fresh) glGenTextures(1, &t.gpuId);
  glBindTexture(GL_TEXTURE_2D, t.gpuId);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.pixels().data());
  GLint mag = t.filterLinear ? GL_LINEAR : GL_NEAREST;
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
  if (t.gpuId) glDeleteTextures(1, &t.gpuId);
  t.gpuId = 0;
  t.gpuVersion = 0;
}

void PrepareMesh(const Mesh& m) {
  if (m.gpuVao && m.gpuVersion == m.version()) return;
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
    glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    glm::vec4 c = i < m.colors.size() ? glm::clamp(m.colors[i], 0.0f, 1.0f) : glm::vec4(1.0f);
    glm::vec2 uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0.0f);
    v[i] = {{p.x, p.y, p.z},
            {n.x, n.y, n.z},
            {std::uint8_t(c.r * 255.0f + 0.5f), std::uint8_t(c.g * 255.0f + 0.5f),
             std::uint8_t(c.b * 255.0f + 0.5f), std::uint8_t(c.a * 255.0f + 0.5f)},
            {uv.x, uv.y}};
  }
  // A mesh with a face wound against its normals (an open shell seen from inside, a lathe
  // turned the other way) is drawn with both sides.
  m.gpuCullable = !m.normals.empty();
  for (size_t i = 0; m.gpuCullable && i + 2 < m.indices.size(); i += 3) {
    std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
    glm::vec3 w = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    glm::vec3 n = (a < m.normals.size() ? m.normals[a] : glm::vec3(0.0f)) +
                  (b < m.normals.size() ? m.normals[b] : glm::vec3(0.0f)) +
                  (c < m.normals.size() ? m.normals[c] : glm::vec3(0.0f));
    if (glm::dot(w, n) < 0.0f) m.gpuCullable = false;
  }
  glBindVertexArray(m.gpuVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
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
  if (!m.gpuVao) return;
  glDeleteVertexArrays(1, &m.gpuVao);
  glDeleteBuffers(1, &m.gpuVbo);
  glDeleteBuffers(1, &m.gpuIbo);
  m.gpuVao = m.gpuVbo = m.gpuIbo = 0;
  m.gpuVersion = 0;
}

}  // namespace kh::gl
