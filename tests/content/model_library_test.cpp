// The procedural primitives and the model library: meshes are complete (a normal and a colour
// per vertex), their triangles face the way their normals say, they stand on the floor, and the
// cache shares one mesh per model, colours and size.
#include "content/models/model_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <glm/geometric.hpp>

#include "content/models/mesh_builder.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

// Share of triangle area whose winding disagrees with the vertex normals.
float WrongFacingShare(const Mesh& m) {
  double wrong = 0.0, total = 0.0;
  // Stopping at i + 2 leaves out a trailing partial triangle, and an empty index list skips the
  // loop without the unsigned wrap that size() - 2 would give.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    auto a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area. The factor of two is in both sums, so it drops out of
    // the share.
    glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    double area = glm::length(n);
    // Slivers with no real area have no dependable direction, so they count on neither side.
    if (area < 1e-9) continue;
    glm::vec3 vn = m.normals[a] + m.normals[b] + m.normals[c];
    total += area;
    if (glm::dot(n, vn) < 0.0f) wrong += area;
  }
  return total > 0.0 ? float(wrong / total) : 0.0f;
}

// Takes the shape's name so that a failure in a loop over many shapes says which one broke. The
// index check is an ASSERT, so it stops at the first bad index instead of reporting each one.
void ExpectComplete(const Mesh& m, const std::string& what) {
  EXPECT_FALSE(m.positions.empty()) << what;
  EXPECT_EQ(m.normals.size(), m.positions.size()) << what;
  EXPECT_EQ(m.colors.size(), m.positions.size()) << what;
  EXPECT_EQ(m.indices.size() % 3, 0u) << what;
  for (auto i : m.indices) ASSERT_LT(i, m.positions.size()) << what;
}

TEST(MeshBuilder, EveryPrimitiveIsCompleteAndFacesOutwards) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
  };
  const glm::vec4 red(1, 0, 0, 1);
  const Case cases[] = {
      {"box",
       [&](MeshBuilder& b) {
         b.Box({0, 0.5f, 0}, {1, 1, 2}, red);
       }},
      {"rounded box",
       [&](MeshBuilder& b) {
         b.RoundedBox({0, 0.5f, 0}, {1, 1, 2}, 0.2f, red, 3);
       }},
      {"cylinder",
       [&](MeshBuilder& b) {
         b.Cylinder({0, 0, 0}, 0.5f, 1, red, 12);
       }},
      {"cone",
       [&](MeshBuilder& b) {
         b.Cone({0, 0, 0}, 0.5f, 1, red, 12);
       }},
      {"sphere",
       [&](MeshBuilder& b) {
         b.Sphere({0, 1, 0}, {1, 0.5f, 0.7f}, red);
       }},
      {"torus",
       [&](MeshBuilder& b) {
         b.Torus({0, 0, 0}, 1, 0.2f, red);
       }},
      {"lathe",
       [&](MeshBuilder& b) {
         b.Lathe({0, 0, 0}, {{0.3f, 0}, {0.5f, 0.5f}, {0.2f, 1}}, red);
       }},
      {"extrude, concave",
       [&](MeshBuilder& b) {
         b.Extrude({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}, 0, 0.5f, red);
       }},
      {"extrude, clockwise",
       [&](MeshBuilder& b) {
         // This outline runs the other way round from the concave one: the faces must still point
         // outwards, whichever way the caller winds it.
         b.Extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, 0.5f, red);
       }},
      {"mirrored box",
       [&](MeshBuilder& b) {
         // A scale of -1 on one axis turns counter-clockwise triangles clockwise. Unless the
         // builder swaps their order to match, the winding would disagree with the normals.
         b.Scale({-1, 1, 1});
         b.Box({0, 0.5f, 0}, {1, 1, 1}, red);
       }},
      {"rotated cylinder",
       [&](MeshBuilder& b) {
         b.PushAt({1, 0, 0}, 30);
         b.RotateX(90);
         b.Cylinder({0, 0, 0}, 0.2f, 1, red);
         b.Pop();
       }},
  };
  for (const Case& c : cases) {
    Mesh m;
    MeshBuilder b(m);
    c.build(b);
    ExpectComplete(m, c.name);
    EXPECT_LT(WrongFacingShare(m), 1e-4f) << c.name;
    EXPECT_EQ(m.colors[0], red) << c.name;
  }
}

// A simple polygon of n corners splits into n - 2 triangles: five corners give three, hence nine
// indices. The notch at (2, 1) removes a triangle 4 wide and 2 deep, area 4, from the 4 by 3
// rectangle.
TEST(MeshBuilder, TriangulatesAConcaveOutlineIntoItsArea) {
  std::vector<glm::vec2> outline = {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}};  // area 12 - 4 = 8
  auto tris = TriangulatePolygon(outline);
  ASSERT_EQ(tris.size(), 9u);
  float area = 0.0f;
  for (size_t i = 0; i < tris.size(); i += 3) {
    glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
    // This area is signed: a clockwise triangle would subtract, so a sum of 8 also speaks for the
    // winding.
    area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  EXPECT_NEAR(area, 8.0f, 1e-4);
}

TEST(ModelLibrary, EveryModelBuildsStandingOnTheFloor) {
  ASSERT_GE(AllModels().size(), 100u);
  for (const ModelDef& def : AllModels()) {
    SCOPED_TRACE(def.id);
    auto mesh = GetModelMesh(def.id);
    ASSERT_NE(mesh, nullptr);
    ExpectComplete(*mesh, def.id);
    EXPECT_LT(WrongFacingShare(*mesh), 0.02f);
    Bounds b = mesh->bounds();
    EXPECT_GT(b.size().x, 0.0f);
    EXPECT_GT(b.size().z, 0.0f);
    // Models marked pivoted are let off this check; the rest may dip 0.011 below y = 0 at most.
    if (!def.pivoted) {
      EXPECT_GE(b.min().y, -0.011f);  // nothing sinks through the floor
    }
    EXPECT_FALSE(def.colors.empty());
    for (auto& [name, color] : def.colors) EXPECT_TRUE(def.HasColor(name));
    // A misspelt colour name inside a model shows as magenta; none may.
    for (const glm::vec4& c : mesh->colors) ASSERT_FALSE(c == glm::vec4(1, 0, 1, 1));
  }
  EXPECT_EQ(FindModel("no_such_model"), nullptr);
  EXPECT_EQ(GetModelMesh("no_such_model"), nullptr);
}

TEST(ModelLibrary, APatternShowsOnlyOnTheVariantThatSetsIt) {
  // A pattern takes the colour it lies on unless the object gives it one of its own.
  const glm::vec4 marker(0.1f, 0.9f, 0.3f, 1.0f);
  struct Case {
    const char* model;
    const char* pattern;
  } cases[] = {{"mug", "stripe"},        {"book", "label"},          {"slippers", "pompom"},
               {"teddy_bear", "bow"},    {"rubber_duck", "hat"},      {"vase", "band"}};
  auto shows = [&](const Mesh& m) {
    for (const glm::vec4& c : m.colors)
      if (c == marker) return true;
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ASSERT_NE(FindModel(c.model), nullptr);
    EXPECT_TRUE(FindModel(c.model)->HasColor(c.pattern));
    auto plain = GetModelMesh(c.model);
    auto patterned = GetModelMesh(c.model, {{c.pattern, marker}});
    ASSERT_TRUE(plain && patterned);
    EXPECT_FALSE(shows(*plain));
    EXPECT_TRUE(shows(*patterned));
    // Nothing of the default pattern colour shows on a plain one either.
    const glm::vec4 defaultPattern = [&] {
      for (auto& [n, col] : FindModel(c.model)->colors)
        if (n == c.pattern) return col;
      return glm::vec4(0.0f);
    }();
    for (const glm::vec4& col : plain->colors) EXPECT_NE(col, defaultPattern);
  }
}

TEST(ModelLibrary, EveryModelIsListedInTheModelDocument) {
  std::ifstream doc(std::string(KEYHOLE_SOURCE_DIR) + "/docs/content/models.md");
  ASSERT_TRUE(doc.good());
  std::stringstream text;
  text << doc.rdbuf();
  // The backticks and table bars are part of the search, so an id that is only a piece of a longer
  // one does not match.
  for (const ModelDef& def : AllModels())
    EXPECT_NE(text.str().find("| `" + def.id + "` |"), std::string::npos) << def.id;
}

// Meshes are compared by pointer, so equality means the cache handed out the same object. The test
// holds a and red to its end, because an unheld mesh is let go and would be built anew.
TEST(ModelLibrary, CachesOneMeshPerModelColourAndSize) {
  auto a = GetModelMesh("teapot");
  EXPECT_EQ(GetModelMesh("teapot"), a);
  auto red = GetModelMesh("teapot", {{"body", glm::vec4(1, 0, 0, 1)}});
  EXPECT_NE(red, a);
  EXPECT_EQ(GetModelMesh("teapot", {{"body", glm::vec4(1, 0, 0, 1)}}), red);
  bool sawRed = false;
  for (auto& c : red->colors) sawRed = sawRed || c == glm::vec4(1, 0, 0, 1);
  EXPECT_TRUE(sawRed);
  // Sized models follow their size; fixed ones ignore it.
  auto small = GetModelMesh("rug_rect", {}, {2, 0.04f, 1});
  auto big = GetModelMesh("rug_rect", {}, {4, 0.04f, 3});
  EXPECT_NEAR(small->bounds().size().x, 2.0f, 1e-4);
  EXPECT_NEAR(big->bounds().size().z, 3.0f, 1e-4);
  // The teapot is a fixed model, so a size of 5 must lead to the same cached mesh as no size at
  // all.
  EXPECT_EQ(GetModelMesh("teapot", {}, {5, 5, 5}), a);
}

TEST(ModelLibrary, AMeshNobodyHoldsIsLetGo) {
  // Starts from an empty cache so that the count of 1 below can only be the teapot.
  ClearModelCache();
  // A weak_ptr watches the mesh without keeping it alive, so the end of the inner block drops the
  // last reference held here.
  std::weak_ptr<Mesh> gone;
  {
    auto teapot = GetModelMesh("teapot");
    gone = teapot;
    EXPECT_EQ(ModelCacheSize(), 1u);
  }
  EXPECT_TRUE(gone.expired()) << "the cache kept a mesh no room uses";
  EXPECT_EQ(ModelCacheSize(), 0u);
  auto again = GetModelMesh("teapot");  // built anew, the same shape
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->indices.empty());
}

}  // namespace
}  // namespace kh
