// Procedural mesh primitives appended into one kh::Mesh under a transform stack, so a piece of
// furniture is one mesh (one draw) built from boxes, rounded boxes, cylinders, cones, spheres,
// tori, lathed profiles and extruded outlines. Every primitive gets normals and a vertex colour.
// Model space: y up, the object stands on y = 0, its front faces +z; units are metres.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace kh {

class Mesh;

class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh);

  // Transform stack: primitives are placed through the current matrix.
  void Push();
  void Pop();
  void Translate(const glm::vec3& t);
  void RotateX(float degrees);
  void RotateY(float degrees);
  void RotateZ(float degrees);
  void Scale(const glm::vec3& s);
  // Push + translate (+ rotate about y) in one call; pair with Pop().
  void PushAt(const glm::vec3& t, float yawDegrees = 0.0f);

  // A box around `center` (flat faces).
  void Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
  // A box with every edge rounded by `radius` (clamped to half the smallest side).
  void RoundedBox(const glm::vec3& center, const glm::vec3& size, float radius,
                  const glm::vec4& color, int segments = 2);
  // An upright cylinder standing on `base`; a topRadius below 0 means the same as radius.
  void Cylinder(const glm::vec3& base, float radius, float height, const glm::vec4& color,
                int segments = 16, float topRadius = -1.0f, bool caps = true);
  void Cone(const glm::vec3& base, float radius, float height, const glm::vec4& color,
            int segments = 16);
  // An ellipsoid with the given radii (a sphere when all three are equal).
  void Sphere(const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color,
              int rings = 8, int segments = 14);
  void Sphere(const glm::vec3& center, float radius, const glm::vec4& color, int rings = 8,
              int segments = 14) {
    Sphere(center, glm::vec3(radius), color, rings, segments);
  }
  // A ring lying flat (in x-z) around `center`.
  void Torus(const glm::vec3& center, float majorRadius, float minorRadius, const glm::vec4& color,
             int segments = 18, int sides = 8);
  // Turns a profile of (radius, height) points, bottom to top, about the y axis through `base`.
  // A first or last point with radius > 0 gets a flat cap.
  void Lathe(const glm::vec3& base, const std::vector<glm::vec2>& profile, const glm::vec4& color,
             int segments = 16, bool capTop = true);
  // An open bowl (cups, basins, fountains): a lathe without its top cap.
  void Bowl(const glm::vec3& base, const std::vector<glm::vec2>& profile, const glm::vec4& color,
            int segments = 16) {
    Lathe(base, profile, color, segments, false);
  }
  // Extrudes a simple polygon given as (x, z) points, counter-clockwise seen from above, from
  // y0 up by `height`.
  void Extrude(const std::vector<glm::vec2>& outline, float y0, float height,
               const glm::vec4& color);
  // A flat rectangle facing up, `size` across x and z: the top of something too thin for its
  // sides to show from above (floor tiles, planks), for a sixth of a box's triangles.
  void Panel(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color);
  // A flat disc facing up (a rug, a plate's inside, a glow).
  void Disc(const glm::vec3& center, float radius, const glm::vec4& color, int segments = 20);

 private:
  std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& c);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

  Mesh& mesh_;
  glm::mat4 matrix_{1.0f};
  glm::mat3 normalMatrix_{1.0f};
  bool mirrored_ = false;  // the matrix flips handedness: triangles are wound the other way
  std::vector<glm::mat4> stack_;
  void UpdateNormalMatrix();
};

// Ear-clipping triangulation of a simple polygon (counter-clockwise in its own x-y); returns
// index triples into `outline`.
std::vector<std::uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& outline);

// An sRGB colour written as 0xRRGGBB.
glm::vec4 Rgb(unsigned hex, float alpha = 1.0f);

}  // namespace kh
