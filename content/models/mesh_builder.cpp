// Procedural primitives. Winding: the cross product of a triangle's first two edges points out of
// the solid, as the mesh's own normal recalculation assumes.
#include "content/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "platform/render/mesh.h"

namespace kh {
namespace {
// Appends simple solids and flat shapes to a Mesh, adding to what it already holds. Shape methods
// work out points and normals in local space and pass them to Vertex, which applies the current
// matrix and returns an index; Triangle and Quad then join those indices into faces. The matrix
// acts at the moment a vertex is added, so transforms must be set before the shape they place. The
// normal matrix and the mirrored flag derive from the matrix and must be refreshed whenever its
// rotation or scale changes. Round shapes rely on Ring's direction of turn, and Extrude on
// TriangulatePolygon for its two flat faces.
constexpr float kPi = 3.14159265358979f;

// Growing angles run from +x to -z, counter-clockwise seen from above. The minus sign matters:
// with +sin the index order used by the round shapes would turn their faces inside out.
glm::vec3 Ring(float angle) { return {std::cos(angle), 0.0f, -std::sin(angle)}; }
}  // namespace

// Each byte is divided by 255 with no conversion to linear light, and bits above the lowest 24 are
// ignored: 0xFF8000 gives about (1, 0.502, 0).
glm::vec4 Rgb(unsigned hex, float alpha) {
  return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f,
          float(hex & 0xff) / 255.0f, alpha};
}

MeshBuilder::MeshBuilder(Mesh& mesh) : mesh_(mesh) {
  // Vertex appends one colour per position, so existing positions without colours are filled with
  // white first. With 8 positions and no colours, the next colour would otherwise land at index 0
  // instead of 8.
  if (mesh_.colors.size() < mesh_.positions.size())
    mesh_.colors.resize(mesh_.positions.size(), glm::vec4(1.0f));
}

void MeshBuilder::Push() { stack_.push_back(matrix_); }
void MeshBuilder::Pop() {
  // A Pop without a matching Push leaves the current matrix as it is.
  if (stack_.empty()) return;
  matrix_ = stack_.back();
  stack_.pop_back();
  // Only the matrix is stacked, so the normal matrix and the mirrored flag have to be derived
  // again from the restored one.
  UpdateNormalMatrix();
}
// Moves along the current local axes: after Scale by 2, a step of 1 covers 2 units. The upper 3x3
// part stays the same, so the normal matrix needs no update.
void MeshBuilder::Translate(const glm::vec3& t) { matrix_ = glm::translate(matrix_, t); }
void MeshBuilder::RotateX(float d) {
  matrix_ = glm::rotate(matrix_, glm::radians(d), glm::vec3(1, 0, 0));
  UpdateNormalMatrix();
}
void MeshBuilder::RotateY(float d) {
  matrix_ = glm::rotate(matrix_, glm::radians(d), glm::vec3(0, 1, 0));
  UpdateNormalMatrix();
}
void MeshBuilder::RotateZ(float d) {
  matrix_ = glm::rotate(matrix_, glm::radians(d), glm::vec3(0, 0, 1));
  UpdateNormalMatrix();
}
void MeshBuilder::Scale(const glm::vec3& s) {
  matrix_ = glm::scale(matrix_, s);
  UpdateNormalMatrix();
}
// The turn comes after the move, so the shape spins about its new place: with t = (1, 0, 0) and a
// yaw of 90, local (1, 0, 0) lands at (1, 0, -1).
void MeshBuilder::PushAt(const glm::vec3& t, float yaw) {
  Push();
  Translate(t);
  if (yaw != 0.0f) RotateY(yaw);
}
void MeshBuilder::UpdateNormalMatrix() {
  glm::mat3 m(matrix_);
  // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2, 1, 1),
  // the normal (1, 1, 0) becomes (0.5, 1, 0) before Vertex normalises it. The matrix must be
  // invertible, so no scale factor may be zero.
  normalMatrix_ = glm::transpose(glm::inverse(m));
  // An odd number of negative scale factors gives a negative determinant; two of them amount to a
  // rotation and keep the winding.
  mirrored_ = glm::determinant(m) < 0.0f;
}

// Grows positions, normals, colours and uvs together, so one index addresses all four. The uv is a
// constant zero.
std::uint32_t MeshBuilder::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& c) {
  auto index = std::uint32_t(mesh_.positions.size());
  mesh_.positions.push_back(glm::vec3(matrix_ * glm::vec4(p, 1.0f)));
  glm::vec3 wn = normalMatrix_ * n;
  float len = glm::length(wn);
  // Scaling changes a normal's length, so it is normalised again; a zero normal becomes straight
  // up instead of being divided by zero.
  mesh_.normals.push_back(len > 0.0f ? wn / len : glm::vec3(0, 1, 0));
  mesh_.colors.push_back(c);
  mesh_.uvs.push_back(glm::vec2(0.0f));
  return index;
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Mirroring reverses the apparent winding; swapping two corners here restores it, so shape
  // methods can ignore the matrix.
  if (mirrored_) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Corners must follow the outline in order, since the split runs along the diagonal from a to c.
void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

// Six faces with four vertices of their own, 24 in all, because corners shared between faces could
// not carry flat normals.
void MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
  glm::vec3 h = size * 0.5f;
  for (int k = 0; k < 3; ++k) {
    for (int s = -1; s <= 1; s += 2) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[k] = float(s);
      int ua = (k + 1) % 3, va = (k + 2) % 3;
      // Taking the axes in cyclic order makes u cross v point along +k; swapping them for the
      // negative side turns the face outwards there too.
      if (s < 0) std::swap(ua, va);
      u[ua] = h[ua];
      v[va] = h[va];
      glm::vec3 c = center + n * h[k];
      auto a = Vertex(c - u - v, n, color), b = Vertex(c + u - v, n, color),
           cc = Vertex(c + u + v, n, color), d = Vertex(c - u + v, n, color);
      Quad(a, b, cc, d);
    }
  }
}

void MeshBuilder::Panel(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color) {
  // The top face of a box, wound the same way.
  glm::vec3 n(0, 1, 0), u(0, 0, size.y * 0.5f), v(size.x * 0.5f, 0, 0);
  auto a = Vertex(center - u - v, n, color), b = Vertex(center + u - v, n, color),
       c = Vertex(center + u + v, n, color), d = Vertex(center - u + v, n, color);
  Quad(a, b, c, d);
}

void MeshBuilder::RoundedBox(const glm::vec3& center, const glm::vec3& size, float radius,
                             const glm::vec4& color, int segments) {
  glm::vec3 h = size * 0.5f;
  // A radius above half the smallest side would make the inner core negative in size.
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  // With no radius a grid point coincides with its core point, and normalising their difference
  // would fail; with no segments the angle step would divide by zero.
  if (r <= 1e-5f || segments < 1) {
    Box(center, size, color);
    return;
  }
  // Half extents of the inner box whose surface, pushed out by r, forms the rounded one.
  glm::vec3 core = h - glm::vec3(r);
  // Grid values along each axis: the rounded band in even angle steps, the flat middle as one cell.
  auto axisValues = [&](int axis) {
    std::vector<float> vals;
    for (int i = segments; i >= 0; --i)
      vals.push_back(-(core[axis] + r * std::tan(0.25f * kPi * float(i) / float(segments))));
    for (int i = 0; i <= segments; ++i)
      vals.push_back(core[axis] + r * std::tan(0.25f * kPi * float(i) / float(segments)));
    return vals;
  };
  for (int k = 0; k < 3; ++k) {
    for (int s = -1; s <= 1; s += 2) {
      int ua = (k + 1) % 3, va = (k + 2) % 3;
      if (s < 0) std::swap(ua, va);
      std::vector<float> us = axisValues(ua), vs = axisValues(va);
      auto base = std::uint32_t(mesh_.positions.size());
      for (float vv : vs) {
        for (float uu : us) {
          glm::vec3 q(0.0f);
          q[k] = float(s) * h[k];
          q[ua] = uu;
          q[va] = vv;
          // The grid point on the sharp box is pulled to distance r from its nearest core point.
          // Faces meeting at an edge start from the same points there, so positions and normals
          // agree and no seam shows.
          glm::vec3 cp = glm::clamp(q, -core, core);
          glm::vec3 dir = glm::normalize(q - cp);
          Vertex(center + cp + dir * r, dir, color);
        }
      }
      auto nu = std::uint32_t(us.size());
      for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (std::uint32_t i = 0; i + 1 < nu; ++i)
          Quad(base + j * nu + i, base + j * nu + i + 1, base + (j + 1) * nu + i + 1,
               base + (j + 1) * nu + i);
    }
  }
}

void MeshBuilder::Cylinder(const glm::vec3& base, float radius, float height,
                           const glm::vec4& color, int segments, float topRadius, bool caps) {
  float rt = topRadius < 0.0f ? radius : topRadius;
  segments = std::max(segments, 3);
  // Tilts the side normals to match the taper: radius 1, top 0 and height 1 give slope 1, so
  // normals point 45 degrees upwards. The minimum height only guards this division.
  float slope = (radius - rt) / std::max(height, 1e-6f);
  std::uint32_t first = 0;
  // The last column repeats the first one's position, so the index arithmetic below needs no
  // wrap-around.
  for (int i = 0; i <= segments; ++i) {
    glm::vec3 d = Ring(2.0f * kPi * float(i) / float(segments));
    glm::vec3 n = glm::normalize(d + glm::vec3(0, slope, 0));
    auto b = Vertex(base + d * radius, n, color);
    Vertex(base + d * rt + glm::vec3(0, height, 0), n, color);
    if (i == 0) first = b;
  }
  for (int i = 0; i < segments; ++i) {
    // Bottom and top vertices alternate, so column i starts at first + 2 * i.
    std::uint32_t b0 = first + std::uint32_t(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    Quad(b0, b1, t1, t0);
  }
  if (!caps) return;
  // Caps get their own rim vertices, as the side's normals would shade them as if they were round.
  auto cap = [&](float y, float r, bool up) {
    // A rim shrunk to a point, such as a cone's tip, needs no cap.
    if (r <= 1e-6f) return;
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    auto c = Vertex(base + glm::vec3(0, y, 0), n, color);
    for (int i = 0; i <= segments; ++i)
      Vertex(base + Ring(2.0f * kPi * float(i) / float(segments)) * r + glm::vec3(0, y, 0), n,
             color);
    for (int i = 0; i < segments; ++i) {
      std::uint32_t p0 = c + 1 + std::uint32_t(i), p1 = p0 + 1;
      if (up)
        Triangle(c, p0, p1);
      else
        Triangle(c, p1, p0);
    }
  };
  cap(0.0f, radius, false);
  cap(height, rt, true);
}

void MeshBuilder::Cone(const glm::vec3& base, float radius, float height, const glm::vec4& color,
                       int segments) {
  Cylinder(base, radius, height, color, segments, 0.0f, true);
}

void MeshBuilder::Sphere(const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color,
                         int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  auto base = std::uint32_t(mesh_.positions.size());
  // On an ellipsoid the normal follows p / radii², not p itself, so flattened shapes are lit
  // correctly. All three radii must be nonzero.
  glm::vec3 inv2 = 1.0f / (radii * radii);
  for (int j = 0; j <= rings; ++j) {
    float phi = -0.5f * kPi + kPi * float(j) / float(rings);
    for (int i = 0; i <= segments; ++i) {
      glm::vec3 d = Ring(2.0f * kPi * float(i) / float(segments)) * std::cos(phi);
      d.y = std::sin(phi);
      glm::vec3 p = d * radii;
      Vertex(center + p, glm::normalize(p * inv2 + glm::vec3(0, 1e-7f, 0)), color);
    }
  }
  auto nu = std::uint32_t(segments + 1);
  for (std::uint32_t j = 0; j < std::uint32_t(rings); ++j)
    for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i) {
      std::uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
      // At a pole one edge of the cell shrinks to a point, so one of the quad's two triangles
      // would have no area. The bottom row drops a, b, c and the top row drops a, c, d.
      if (j == 0)
        Triangle(a, c, d);  // bottom pole: one triangle per cell
      else if (j + 1 == std::uint32_t(rings))
        Triangle(a, b, c);
      else
        Quad(a, b, c, d);
    }
}

void MeshBuilder::Torus(const glm::vec3& center, float R, float r, const glm::vec4& color,
                        int segments, int sides) {
  // psi goes round the tube and the inner loop round the ring; both repeat their first position at
  // the end. Unlike in Cylinder, the counts are not raised to a minimum, so callers must pass at
  // least 3 of each.
  auto base = std::uint32_t(mesh_.positions.size());
  for (int j = 0; j <= sides; ++j) {
    float psi = 2.0f * kPi * float(j) / float(sides);
    for (int i = 0; i <= segments; ++i) {
      glm::vec3 d = Ring(2.0f * kPi * float(i) / float(segments));
      glm::vec3 n = d * std::cos(psi) + glm::vec3(0, std::sin(psi), 0);
      Vertex(center + d * R + n * r, n, color);
    }
  }
  auto nu = std::uint32_t(segments + 1);
  for (std::uint32_t j = 0; j < std::uint32_t(sides); ++j)
    for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i) {
      std::uint32_t a = base + j * nu + i;
      Quad(a, a + 1, a + nu + 1, a + nu);
    }
}

void MeshBuilder::Lathe(const glm::vec3& base, const std::vector<glm::vec2>& profile,
                        const glm::vec4& color, int segments, bool capTop) {
  if (profile.size() < 2) return;
  segments = std::max(segments, 3);
  size_t rows = profile.size();
  // Profile normals from the neighbouring points: smooth shading along the outline.
  std::vector<glm::vec2> pn(rows);
  for (size_t k = 0; k < rows; ++k) {
    // Each normal comes from the line between the two neighbours, or from the single edge at
    // either end. Listing a point twice gives each copy the direction of one side, which makes a
    // hard crease there.
    glm::vec2 a = profile[k == 0 ? 0 : k - 1], b = profile[k + 1 < rows ? k + 1 : k];
    glm::vec2 t = b - a;
    // From (2, 0) to (1, 1) the direction is (-1, 1) and the normal (1, 1), out and up. Where a
    // profile turns back down, as inside a cup, normals and winding both face the axis.
    glm::vec2 n(t.y, -t.x);  // outward for a profile going upwards
    float len = glm::length(n);
    pn[k] = len > 0.0f ? n / len : glm::vec2(1, 0);
  }
  auto first = std::uint32_t(mesh_.positions.size());
  for (size_t k = 0; k < rows; ++k)
    for (int i = 0; i <= segments; ++i) {
      glm::vec3 d = Ring(2.0f * kPi * float(i) / float(segments));
      glm::vec3 n = d * pn[k].x + glm::vec3(0, pn[k].y, 0);
      Vertex(base + d * profile[k].x + glm::vec3(0, profile[k].y, 0), n, color);
    }
  auto nu = std::uint32_t(segments + 1);
  for (std::uint32_t k = 0; k + 1 < rows; ++k)
    for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i) {
      std::uint32_t a = first + k * nu + i;
      Quad(a, a + 1, a + nu + 1, a + nu);
    }
  auto cap = [&](const glm::vec2& p, bool up) {
    if (p.x <= 1e-6f) return;
    glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    auto c = Vertex(base + glm::vec3(0, p.y, 0), n, color);
    for (int i = 0; i <= segments; ++i)
      Vertex(base + Ring(2.0f * kPi * float(i) / float(segments)) * p.x + glm::vec3(0, p.y, 0), n,
             color);
    for (int i = 0; i < segments; ++i) {
      std::uint32_t p0 = c + 1 + std::uint32_t(i), p1 = p0 + 1;
      if (up)
        Triangle(c, p0, p1);
      else
        Triangle(c, p1, p0);
    }
  };
  cap(profile.front(), false);
  if (capTop) cap(profile.back(), true);
}

void MeshBuilder::Extrude(const std::vector<glm::vec2>& given, float y0, float height,
                          const glm::vec4& color) {
  if (given.size() < 3) return;
  // Accept either winding: a clockwise outline is turned round first.
  float area = 0.0f;
  for (size_t i = 0; i < given.size(); ++i) {
    glm::vec2 a = given[i], b = given[(i + 1) % given.size()];
    // Sums to twice the signed area, positive when the outline is counter-clockwise with x and z
    // taken as x and y.
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<glm::vec2> outline = given;
  // TriangulatePolygon clips only corners that turn counter-clockwise, and the side normals below
  // assume the same order.
  if (area < 0.0f) std::reverse(outline.begin(), outline.end());
  std::vector<std::uint32_t> tris = TriangulatePolygon(outline);
  auto top = std::uint32_t(mesh_.positions.size());
  for (auto& p : outline) Vertex({p.x, y0 + height, p.y}, {0, 1, 0}, color);
  auto bottom = std::uint32_t(mesh_.positions.size());
  // Same order as the top vertices, so one triangle list serves both faces.
  for (auto& p : outline) Vertex({p.x, y0, p.y}, {0, -1, 0}, color);
  // Counter-clockwise in (x, z) faces down in a right-handed frame, so the top is wound reversed.
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    Triangle(top + tris[t], top + tris[t + 2], top + tris[t + 1]);
    Triangle(bottom + tris[t], bottom + tris[t + 1], bottom + tris[t + 2]);
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    // The modulo closes the outline, so callers should not repeat the first point; that would add
    // an edge of zero length.
    glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    glm::vec2 e = b - a;
    // The inside lies to the left of each edge, so this points outwards: edge (1, 0) gives (0, 0,
    // -1).
    glm::vec3 n = glm::normalize(glm::vec3(e.y, 0.0f, -e.x));
    auto b0 = Vertex({a.x, y0, a.y}, n, color), b1 = Vertex({b.x, y0, b.y}, n, color),
         t1 = Vertex({b.x, y0 + height, b.y}, n, color),
         t0 = Vertex({a.x, y0 + height, a.y}, n, color);
    Quad(b0, t0, t1, b1);
  }
}

void MeshBuilder::Disc(const glm::vec3& center, float radius, const glm::vec4& color,
                       int segments) {
  auto c = Vertex(center, {0, 1, 0}, color);
  for (int i = 0; i <= segments; ++i)
    Vertex(center + Ring(2.0f * kPi * float(i) / float(segments)) * radius, {0, 1, 0}, color);
  // A fan around the centre that faces up only; the repeated rim point closes it.
  for (int i = 0; i < segments; ++i)
    Triangle(c, c + 1 + std::uint32_t(i), c + 2 + std::uint32_t(i));
}

std::vector<std::uint32_t> TriangulatePolygon(const std::vector<glm::vec2>& pts) {
  std::vector<std::uint32_t> out;
  std::vector<std::uint32_t> idx(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) idx[i] = std::uint32_t(i);
  // Twice the signed area of a, b, c: positive for a left turn, zero when the points lie on one
  // line.
  auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  auto inside = [&](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Points on the border count as inside, so a corner touching a candidate ear blocks it.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  size_t guard = 0;
  // Each useful pass removes one corner, so n - 3 passes are enough; the guard is a looser upper
  // bound.
  while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      std::uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                    ic = idx[(i + 1) % idx.size()];
      glm::vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      // Corners on a straight line are skipped as well, as they would give triangles without area.
      if (cross(a, b, c) <= 0) continue;  // reflex corner
      bool ear = true;
      for (std::uint32_t j : idx)
        if (j != ia && j != ib && j != ic && inside(pts[j], a, b, c)) {
          ear = false;
          break;
        }
      if (!ear) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + std::ptrdiff_t(i));
      clipped = true;
      // The erase shifts the remaining corners, so the search starts over. A square yields (3, 0,
      // 1) first and then (1, 2, 3).
      break;
    }
    if (!clipped) break;  // not simple or wound the other way: give what we have
  }
  // Fewer than three points give an empty list, and a search that stopped early returns just the
  // ears found so far.
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace kh
