#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/fx/particle_presets.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/icon_baker.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

vec4 Rgb(int hex, float a = 1.0f) {
  return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, a};
}

// --- a few primitives, enough for a showcase room ------------------------------------------

void AddQuad(Mesh& m, vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, vec4 col) {
  auto base = std::uint32_t(m.positions.size());
  for (vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(col);
    m.uvs.push_back(vec2(0.0f));
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

void AddBox(Mesh& m, vec3 center, vec3 size, vec4 col) {
  vec3 h = size * 0.5f, c = center;
  auto P = [&](float x, float y, float z) { return c + vec3(x * h.x, y * h.y, z * h.z); };
  AddQuad(m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), {0, 1, 0}, col);
  AddQuad(m, P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), {0, -1, 0}, col);
  AddQuad(m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), {0, 0, -1}, col);
  AddQuad(m, P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), {0, 0, 1}, col);
  AddQuad(m, P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), {-1, 0, 0}, col);
  AddQuad(m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), {1, 0, 0}, col);
}

void AddCylinder(Mesh& m, vec3 base, float r, float height, vec4 col, int seg = 24, float topR = -1.0f) {
  if (topR < 0.0f) topR = r;
  for (int i = 0; i < seg; ++i) {
    float a0 = 6.2831853f * float(i) / float(seg), a1 = 6.2831853f * float(i + 1) / float(seg);
    vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    float slope = (r - topR) / std::max(height, 1e-4f);
    vec3 n0 = glm::normalize(d0 + vec3(0, slope, 0)), n1 = glm::normalize(d1 + vec3(0, slope, 0));
    auto b = std::uint32_t(m.positions.size());
    vec3 p[4] = {base + d0 * r, base + d0 * topR + vec3(0, height, 0), base + d1 * topR + vec3(0, height, 0), base + d1 * r};
    vec3 n[4] = {n0, n0, n1, n1};
    for (int k = 0; k < 4; ++k) {
      m.positions.push_back(p[k]);
      m.normals.push_back(n[k]);
      m.colors.push_back(col);
      m.uvs.push_back(vec2(0.0f));
    }
    for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(b + k);
    // Top cap.
    vec3 top = base + vec3(0, height, 0);
    auto t = std::uint32_t(m.positions.size());
    for (vec3 q : {top, p[2], p[1]}) {
      m.positions.push_back(q);
      m.normals.push_back({0, 1, 0});
      m.colors.push_back(col);
      m.uvs.push_back(vec2(0.0f));
    }
    for (std::uint32_t k : {0u, 1u, 2u}) m.indices.push_back(t + k);
  }
}

void AddSphere(Mesh& m, vec3 c, vec3 radii, vec4 col, int rings = 10, int seg = 18) {
  auto base = std::uint32_t(m.positions.size());
  for (int j = 0; j <= rings; ++j) {
    float v = 3.14159265f * float(j) / float(rings);
    for (int i = 0; i <= seg; ++i) {
      float u = 6.2831853f * float(i) / float(seg);
      vec3 d(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
      m.positions.push_back(c + d * radii);
      m.normals.push_back(glm::normalize(d / radii));
      m.colors.push_back(col);
      m.uvs.push_back(vec2(0.0f));
    }
  }
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < seg; ++i) {
      std::uint32_t a = base + std::uint32_t(j * (seg + 1) + i), b = a + std::uint32_t(seg + 1);
      for (std::uint32_t k : {a, a + 1, b, a + 1, b + 1, b}) m.indices.push_back(k);
    }
}

void AddSphere(Mesh& m, vec3 c, float r, vec4 col, int rings = 10, int seg = 18) {
  AddSphere(m, c, vec3(r), col, rings, seg);
}

// Rounded box from above: a box body with a slightly smaller, lighter cushion on top.
void AddCushion(Mesh& m, vec3 c, vec3 size, vec4 col) {
  AddBox(m, c, size * vec3(0.92f, 1.0f, 0.92f), col);
  AddBox(m, c, size * vec3(1.0f, 0.8f, 0.86f), col * vec4(0.96f, 0.96f, 0.96f, 1));
  AddBox(m, c, size * vec3(0.86f, 0.8f, 1.0f), col * vec4(0.96f, 0.96f, 0.96f, 1));
}

std::shared_ptr<Material> LitMaterial() {
  static std::shared_ptr<Material> m = std::make_shared<Material>("lit");
  return m;
}

GameObject* Piece(Scene& s, const std::string& name, Transform* parent, vec3 pos, float yaw,
                  const std::function<void(Mesh&)>& build) {
  GameObject* o = s.CreateObject(name, parent);
  o->transform().localPosition = pos;
  o->transform().SetLocalEulerAngles({0, yaw, 0});
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  build(*mesh);
  mesh->MarkChanged();
  o->AddComponent<MeshFilter>()->mesh = mesh;
  o->AddComponent<MeshRenderer>()->material = LitMaterial();
  return o;
}

void BuildRoom(Scene& s, Transform* room) {
  const vec4 plankA = Rgb(0xC99A6B), plankB = Rgb(0xBD8C5E), plankC = Rgb(0xD2A677);
  Piece(s, "Floor", room, {0, 0, 0}, 0, [&](Mesh& m) {
    const vec4 planks[3] = {plankA, plankB, plankC};
    for (int i = 0; i < 18; ++i) {
      float x = -4.5f + 0.25f + 0.5f * float(i);
      float offset = (i % 3) * 1.3f;
      // Staggered board joints.
      for (float z = -8.0f - offset; z < 8.0f; z += 4.0f) {
        float z0 = std::max(z, -8.0f), z1 = std::min(z + 4.0f, 8.0f);
        if (z1 - z0 < 0.05f) continue;
        AddBox(m, {x, -0.05f, (z0 + z1) * 0.5f}, {0.49f, 0.1f, z1 - z0 - 0.02f}, planks[(i + int(z + 20)) % 3]);
      }
    }
  });
  const vec4 wall = Rgb(0xF3E3CF), wallTop = Rgb(0xFFF6EA), skirting = Rgb(0xE2C9AE);
  Piece(s, "Walls", room, {0, 0, 0}, 0, [&](Mesh& m) {
    AddBox(m, {0, 1.1f, 8.2f}, {9.8f, 2.2f, 0.4f}, wall);
    AddBox(m, {0, 2.25f, 8.2f}, {9.9f, 0.1f, 0.5f}, wallTop);
    AddBox(m, {-4.7f, 1.1f, 0}, {0.4f, 2.2f, 16.8f}, wall);
    AddBox(m, {-4.7f, 2.25f, 0}, {0.5f, 0.1f, 16.9f}, wallTop);
    AddBox(m, {4.7f, 1.1f, 0}, {0.4f, 2.2f, 16.8f}, wall);
    AddBox(m, {4.7f, 2.25f, 0}, {0.5f, 0.1f, 16.9f}, wallTop);
    AddBox(m, {0, 0.08f, 7.97f}, {9.0f, 0.16f, 0.06f}, skirting);
    AddBox(m, {-4.47f, 0.08f, 0}, {0.06f, 0.16f, 16.0f}, skirting);
    AddBox(m, {4.47f, 0.08f, 0}, {0.06f, 0.16f, 16.0f}, skirting);
    // A window in the top wall.
    AddBox(m, {1.6f, 1.4f, 8.0f}, {2.2f, 1.2f, 0.05f}, Rgb(0xAFD8EE));
    AddBox(m, {1.6f, 0.76f, 7.92f}, {2.4f, 0.08f, 0.2f}, wallTop);
  });
  Piece(s, "Rug", room, {0.3f, 0, 0.6f}, 0, [&](Mesh& m) {
    AddBox(m, {0, 0.012f, 0}, {4.4f, 0.024f, 3.2f}, Rgb(0xE9D3B0));
    AddBox(m, {0, 0.02f, 0}, {4.0f, 0.03f, 2.8f}, Rgb(0x4E9C9A));
    AddBox(m, {0, 0.03f, 0}, {3.2f, 0.03f, 2.0f}, Rgb(0x5FB3AE));
  });
  Piece(s, "Bed", room, {-2.3f, 0, 4.9f}, 0, [&](Mesh& m) {
    AddBox(m, {0, 0.3f, 0}, {3.0f, 0.6f, 4.0f}, Rgb(0x8E5E3D));
    AddBox(m, {0, 0.6f, 1.85f}, {3.1f, 1.2f, 0.3f}, Rgb(0x7A4E31));
    AddCushion(m, {0, 0.75f, -0.1f}, {2.8f, 0.35f, 3.6f}, Rgb(0xFBF4EA));
    AddCushion(m, {0, 0.9f, -0.55f}, {2.9f, 0.22f, 2.6f}, Rgb(0xEE7C6B));
    AddCushion(m, {-0.68f, 1.0f, 1.3f}, {1.1f, 0.25f, 0.6f}, Rgb(0xFFFFFF));
    AddCushion(m, {0.68f, 1.0f, 1.3f}, {1.1f, 0.25f, 0.6f}, Rgb(0xFFFFFF));
  });
  Piece(s, "Nightstand", room, {0.25f, 0, 6.9f}, 0, [&](Mesh& m) {
    AddBox(m, {0, 0.35f, 0}, {1.0f, 0.7f, 0.8f}, Rgb(0xA8734B));
    AddBox(m, {0, 0.72f, 0}, {1.06f, 0.05f, 0.86f}, Rgb(0xB9835A));
    AddCylinder(m, {0.1f, 0.74f, 0.05f}, 0.16f, 0.35f, Rgb(0x6D8FA8), 16);
    AddCylinder(m, {0.1f, 1.09f, 0.05f}, 0.38f, 0.3f, Rgb(0xFFE7B8), 20, 0.26f);
  });
  Piece(s, "Sofa", room, {1.4f, 0, -2.6f}, 0, [&](Mesh& m) {
    AddBox(m, {0, 0.25f, 0}, {3.4f, 0.5f, 1.3f}, Rgb(0xE0A33C));
    AddCushion(m, {0, 0.85f, -0.5f}, {3.4f, 0.9f, 0.34f}, Rgb(0xF0B44A));
    AddCushion(m, {-1.55f, 0.7f, 0}, {0.34f, 0.5f, 1.3f}, Rgb(0xF0B44A));
    AddCushion(m, {1.55f, 0.7f, 0}, {0.34f, 0.5f, 1.3f}, Rgb(0xF0B44A));
    AddCushion(m, {-0.7f, 0.58f, 0.1f}, {1.35f, 0.18f, 0.95f}, Rgb(0xF6C464));
    AddCushion(m, {0.7f, 0.58f, 0.1f}, {1.35f, 0.18f, 0.95f}, Rgb(0xF6C464));
  });
  Piece(s, "CoffeeTable", room, {0.5f, 0, 0.6f}, 0, [&](Mesh& m) {
    AddCylinder(m, {0, 0, 0}, 0.12f, 0.45f, Rgb(0x6B4A34), 12);
    AddCylinder(m, {0, 0.45f, 0}, 0.85f, 0.08f, Rgb(0xC58D5A), 32);
    AddCylinder(m, {0, 0.53f, 0}, 0.8f, 0.01f, Rgb(0xD39A66), 32);
  });
  Piece(s, "Armchair", room, {-2.6f, 0, 0.4f}, 90, [&](Mesh& m) {
    AddBox(m, {0, 0.25f, 0}, {1.3f, 0.5f, 1.2f}, Rgb(0x5C7FB8));
    AddCushion(m, {0, 0.8f, -0.48f}, {1.3f, 0.8f, 0.28f}, Rgb(0x6A8FCB));
    AddCushion(m, {-0.55f, 0.65f, 0}, {0.24f, 0.4f, 1.2f}, Rgb(0x6A8FCB));
    AddCushion(m, {0.55f, 0.65f, 0}, {0.24f, 0.4f, 1.2f}, Rgb(0x6A8FCB));
    AddCushion(m, {0, 0.55f, 0.1f}, {0.9f, 0.14f, 0.85f}, Rgb(0x7C9FD6));
  });
  Piece(s, "Bookshelf", room, {3.7f, 0, 3.2f}, -90, [&](Mesh& m) {
    AddBox(m, {0, 0.9f, 0}, {2.6f, 1.8f, 0.7f}, Rgb(0x9C6A45));
    const int bookColors[] = {0xE45B5B, 0x3E7CC2, 0xF2C14E, 0x5BAF74, 0x9A6BC7, 0xEF8A4C, 0x2F9C95};
    float x = -1.15f;
    for (int i = 0; i < 13 && x < 1.1f; ++i) {
      float w = 0.12f + 0.05f * float(i % 3);
      AddBox(m, {x + w * 0.5f, 1.85f + 0.06f * float(i % 2), 0.05f}, {w - 0.02f, 0.1f + 0.12f * float(i % 2), 0.5f},
             Rgb(bookColors[i % 7]));
      x += w;
    }
  });
  Piece(s, "Plant", room, {-3.7f, 0, -5.4f}, 0, [&](Mesh& m) {
    AddCylinder(m, {0, 0, 0}, 0.42f, 0.7f, Rgb(0xC8653F), 20, 0.5f);
    AddCylinder(m, {0, 0.7f, 0}, 0.46f, 0.06f, Rgb(0xB35A38), 20);
    AddSphere(m, {0, 1.25f, 0}, {0.62f, 0.5f, 0.62f}, Rgb(0x4F9E4F));
    AddSphere(m, {0.35f, 1.55f, 0.2f}, {0.4f, 0.35f, 0.4f}, Rgb(0x62B45E));
    AddSphere(m, {-0.3f, 1.5f, -0.25f}, {0.38f, 0.34f, 0.38f}, Rgb(0x57A955));
  });
  Piece(s, "Desk", room, {2.9f, 0, -5.9f}, 0, [&](Mesh& m) {
    AddBox(m, {0, 0.74f, 0}, {2.2f, 0.08f, 1.0f}, Rgb(0xF2EEE6));
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-0.42f, 0.42f}) AddBox(m, {sx, 0.36f, sz}, {0.08f, 0.72f, 0.08f}, Rgb(0x7B6A5C));
    AddBox(m, {-0.5f, 0.8f, 0.1f}, {0.6f, 0.05f, 0.44f}, Rgb(0x4A5A6A));
    AddBox(m, {-0.5f, 0.83f, 0.1f}, {0.56f, 0.02f, 0.4f}, Rgb(0x8FB7D6));
  });
}

// The things a player hunts for, small and bright against the furniture.
struct Findable {
  const char* name;
  vec3 position;
  std::function<void(Mesh&)> build;
};

std::vector<GameObject*> BuildFindables(Scene& s, Transform* room) {
  std::vector<Findable> items = {
      {"Apple", {0.35f, 0.54f, 0.75f}, [](Mesh& m) {
         AddSphere(m, {0, 0.17f, 0}, {0.2f, 0.18f, 0.2f}, Rgb(0xE23B3B));
         AddCylinder(m, {0, 0.33f, 0}, 0.02f, 0.1f, Rgb(0x5A3A22), 6);
         AddSphere(m, {0.07f, 0.4f, 0}, {0.08f, 0.02f, 0.04f}, Rgb(0x58B04E), 4, 8);
       }},
      {"Alarm clock", {0.15f, 0.74f, 6.75f}, [](Mesh& m) {
         AddCylinder(m, {0, 0, 0}, 0.2f, 0.12f, Rgb(0x3FA7D6), 20);
         AddCylinder(m, {0, 0.12f, 0}, 0.16f, 0.02f, Rgb(0xFFFFFF), 20);
         AddSphere(m, {-0.14f, 0.14f, 0.14f}, 0.07f, Rgb(0xF2C14E), 6, 10);
         AddSphere(m, {0.14f, 0.14f, 0.14f}, 0.07f, Rgb(0xF2C14E), 6, 10);
       }},
      {"Teddy bear", {-2.8f, 1.05f, 4.2f}, [](Mesh& m) {
         AddSphere(m, {0, 0.18f, 0}, {0.26f, 0.22f, 0.3f}, Rgb(0xB07A4F));
         AddSphere(m, {0, 0.3f, 0.3f}, 0.17f, Rgb(0xC08A5E));
         AddSphere(m, {-0.13f, 0.42f, 0.33f}, 0.06f, Rgb(0x8A5A38), 6, 10);
         AddSphere(m, {0.13f, 0.42f, 0.33f}, 0.06f, Rgb(0x8A5A38), 6, 10);
       }},
      {"Rubber duck", {-1.2f, 0.04f, -1.4f}, [](Mesh& m) {
         AddSphere(m, {0, 0.13f, 0}, {0.2f, 0.13f, 0.24f}, Rgb(0xFFD23F));
         AddSphere(m, {0, 0.28f, 0.12f}, 0.1f, Rgb(0xFFD23F));
         AddSphere(m, {0, 0.27f, 0.23f}, {0.05f, 0.025f, 0.05f}, Rgb(0xF28C28), 4, 8);
       }},
      {"Blue mug", {3.25f, 0.78f, -5.75f}, [](Mesh& m) {
         AddCylinder(m, {0, 0, 0}, 0.13f, 0.24f, Rgb(0x3E63C2), 16);
         AddCylinder(m, {0, 0.235f, 0}, 0.11f, 0.01f, Rgb(0x4A2E1E), 16);
         AddBox(m, {0.16f, 0.12f, 0}, {0.06f, 0.14f, 0.04f}, Rgb(0x3E63C2));
       }},
  };
  std::vector<GameObject*> out;
  for (auto& f : items) out.push_back(Piece(s, f.name, room, f.position, 20.0f, f.build));
  return out;
}

// --- UI art, drawn here rather than loaded -------------------------------------------------

// A white rounded rectangle with a one-pixel soft edge, nine-sliced at its corners.
std::shared_ptr<Sprite> RoundedSprite(int radius) {
  int n = radius * 2 + 4;
  auto t = std::make_shared<Texture2D>(n, n);
  t->name = "rounded " + std::to_string(radius);
  float c = float(n) * 0.5f, inner = c - float(radius) - 0.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float px = std::abs(float(x) + 0.5f - c) - inner, py = std::abs(float(y) + 0.5f - c) - inner;
      float d = std::sqrt(std::max(px, 0.0f) * std::max(px, 0.0f) + std::max(py, 0.0f) * std::max(py, 0.0f)) +
                std::min(std::max(px, py), 0.0f) - float(radius) + 2.0f;
      float a = std::clamp(0.5f - d, 0.0f, 1.0f);
      t->SetPixel(x, y, {255, 255, 255, std::uint8_t(a * 255.0f + 0.5f)});
    }
  float b = float(radius) + 2.0f;
  return Sprite::Create(t, t->name, {b, b, b, b});
}

std::shared_ptr<Sprite> CircleSprite(int radius) {
  int n = radius * 2;
  auto t = std::make_shared<Texture2D>(n, n);
  t->name = "circle " + std::to_string(radius);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = float(x) + 0.5f - float(radius), dy = float(y) + 0.5f - float(radius);
      float a = std::clamp(float(radius) - 1.0f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      t->SetPixel(x, y, {255, 255, 255, std::uint8_t(a * 255.0f + 0.5f)});
    }
  return Sprite::Create(t, t->name);
}

struct UiArt {
  std::shared_ptr<Sprite> panel = RoundedSprite(40);
  std::shared_ptr<Sprite> pill = RoundedSprite(28);
  std::shared_ptr<Sprite> tile = RoundedSprite(22);
  std::shared_ptr<Sprite> circle = CircleSprite(48);
};

RectTransform* UiObject(Scene& s, const std::string& name, Transform* parent, vec2 anchorMin, vec2 anchorMax,
                        vec2 pivot, vec2 pos, vec2 size) {
  GameObject* o = s.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* UiObject(Scene& s, const std::string& name, RectTransform* parent, vec2 anchorMin, vec2 anchorMax,
                        vec2 pivot, vec2 pos, vec2 size) {
  return UiObject(s, name, &parent->transform(), anchorMin, anchorMax, pivot, pos, size);
}

Image* AddImage(RectTransform* rt, std::shared_ptr<Sprite> sprite, vec4 color, bool sliced = true) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  img->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
  return img;
}

Label* AddLabel(RectTransform* rt, const std::string& text, float size, vec4 color, bool bold,
                TextAlignment align = TextAlignment::Center) {
  auto* l = rt->gameObject()->AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->color = color;
  l->bold = bold;
  l->alignment = align;
  l->raycastTarget = false;
  return l;
}

RectTransform* Stretch(Scene& s, const std::string& name, Transform* parent, vec4 inset = vec4(0.0f)) {
  RectTransform* rt = UiObject(s, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt->SetSizeDelta({-(inset.x + inset.z), -(inset.y + inset.w)});
  rt->SetAnchoredPosition({(inset.x - inset.z) * 0.5f, (inset.y - inset.w) * 0.5f});
  return rt;
}

RectTransform* Stretch(Scene& s, const std::string& name, RectTransform* parent, vec4 inset = vec4(0.0f)) {
  return Stretch(s, name, &parent->transform(), inset);
}

const vec4 kInk = Rgb(0x4A3426);        // warm dark brown text
const vec4 kCream = Rgb(0xFFF8EE);
const vec4 kAccent = Rgb(0xFF8A3D);     // orange buttons
const vec4 kTeal = Rgb(0x2FA39A);

void BuildTopBar(Scene& s, Transform* canvas, const UiArt& art) {
  RectTransform* bar = UiObject(s, "TopBar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-48, 116});
  auto pill = [&](const std::string& name, vec2 anchor, vec2 pivot, float x, float width) {
    RectTransform* p = UiObject(s, name, bar, anchor, anchor, pivot, {x, 0}, {width, 104});
    RectTransform* shadow = UiObject(s, "Shadow", p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -7}, {0, 0});
    AddImage(shadow, art.pill, Rgb(0x5A3A22, 0.22f));
    AddImage(Stretch(s, "Face", p), art.pill, kCream);
    return p;
  };
  RectTransform* level = pill("Level", {0, 0.5f}, {0, 0.5f}, 0, 250);
  AddLabel(Stretch(s, "Text", level), "Level 3", 46, kInk, true);

  RectTransform* timer = pill("Timer", {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 260);
  RectTransform* clock = UiObject(s, "Clock", timer, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {76, 76});
  AddImage(clock, art.circle, kTeal, false);
  RectTransform* hand = UiObject(s, "Hand", clock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {8, 26});
  AddImage(hand, nullptr, kCream, false);
  RectTransform* hand2 = UiObject(s, "Hand2", clock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {22, 8});
  AddImage(hand2, nullptr, kCream, false);
  AddLabel(Stretch(s, "Text", timer, {70, 0, 0, 0}), "01:45", 50, kInk, true);

  RectTransform* coins = pill("Coins", {1, 0.5f}, {1, 0.5f}, 0, 270);
  RectTransform* coin = UiObject(s, "Coin", coins, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {76, 76});
  AddImage(coin, art.circle, Rgb(0xF5B82E), false);
  RectTransform* inner = UiObject(s, "Inner", coin, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  AddImage(inner, art.circle, Rgb(0xFFD766), false);
  AddLabel(Stretch(s, "Text", coins, {76, 0, 6, 0}), "1,250", 46, kInk, true);
}

// The panel at the bottom: goal slots that scroll sideways over the list of clue rows.
void BuildCluePanel(Scene& s, Transform* canvas, const UiArt& art, const std::vector<std::shared_ptr<Sprite>>& icons,
                    const std::vector<std::string>& names) {
  RectTransform* panel = UiObject(s, "CluePanel", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, -40}, {0, 700});
  RectTransform* shade = UiObject(s, "Shade", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {0, 0});
  AddImage(shade, art.panel, Rgb(0x3A2416, 0.25f));
  AddImage(Stretch(s, "Face", panel), art.panel, kCream);

  // Goal slots.
  RectTransform* bar = UiObject(s, "GoalsBar", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -26}, {-52, 176});
  AddImage(bar, art.tile, Rgb(0xF1E1CB));
  RectTransform* viewport = Stretch(s, "Viewport", bar, {14, 14, 14, 14});
  AddImage(viewport, art.tile, vec4(1.0f));
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  RectTransform* content = UiObject(s, "Content", viewport, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1400, 0});
  auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 16;
  row->padding = {8, 8, 4, 4};
  row->childAlignment = ChildAlignment::MiddleLeft;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  auto* scroll = bar->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->vertical = false;
  for (int i = 0; i < 9; ++i) {
    RectTransform* slot = UiObject(s, "Slot" + std::to_string(i), content, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {138, 138});
    auto* le = slot->gameObject()->AddComponent<LayoutElement>();
    le->preferredWidth = 138;
    le->preferredHeight = 138;
    bool filled = i < 2 && i < int(icons.size()) && icons[size_t(i)];
    AddImage(slot, art.tile, filled ? Rgb(0xFFFFFF) : Rgb(0xE6D2B8));
    if (filled) {
      RectTransform* icon = Stretch(s, "Icon", slot, {8, 8, 8, 8});
      Image* img = AddImage(icon, icons[size_t(i)], vec4(1.0f), false);
      img->preserveAspect = true;
    } else {
      AddLabel(Stretch(s, "Question", slot), "?", 72, Rgb(0xB8996F), true);
    }
  }

  // Clue rows.
  RectTransform* list = UiObject(s, "ClueList", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {-52, -328});
  auto* col = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  col->spacing = 16;
  col->childControlWidth = true;
  col->childForceExpandHeight = false;
  col->childAlignment = ChildAlignment::UpperCenter;
  struct RowDef {
    std::string text;
    bool found;
  };
  std::vector<RowDef> rows = {{"A <b>crisp red apple</b> for a snack", false},
                              {"Something that rings every morning", false},
                              {"A soft friend waiting on the bed", true}};
  for (size_t i = 0; i < rows.size(); ++i) {
    RectTransform* r = UiObject(s, "Row" + std::to_string(i), list, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 104});
    auto* le = r->gameObject()->AddComponent<LayoutElement>();
    le->preferredHeight = 104;
    Image* bg = AddImage(r, art.tile, rows[i].found ? Rgb(0xEFE4D4) : Rgb(0xFFFFFF));
    auto* button = r->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    RectTransform* dot = UiObject(s, "Badge", r, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {64, 64});
    AddImage(dot, art.circle, rows[i].found ? Rgb(0x5BB56E) : Rgb(0xFFE2C4), false);
    if (rows[i].found) {
      // A tick drawn from two rounded bars.
      RectTransform* shortBar = UiObject(s, "TickShort", dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-9, -2}, {10, 24});
      AddImage(shortBar, art.pill, kCream)->gameObject()->transform().SetLocalEulerAngles({0, 0, 45});
      RectTransform* longBar = UiObject(s, "TickLong", dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 3}, {10, 40});
      AddImage(longBar, art.pill, kCream)->gameObject()->transform().SetLocalEulerAngles({0, 0, -40});
    } else {
      AddLabel(Stretch(s, "Mark", dot), std::to_string(i + 1), 38, Rgb(0xD8772F), true);
    }
    Label* text = AddLabel(Stretch(s, "Text", r, {104, 0, 150, 0}), rows[i].text, 40,
                           rows[i].found ? Rgb(0x4A3426, 0.45f) : kInk, false, TextAlignment::Left);
    text->autoSize = true;
    text->fontSizeMin = 28;
    RectTransform* hint = UiObject(s, "Find", r, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {124, 72});
    AddImage(hint, art.pill, rows[i].found ? Rgb(0xCBBBA6) : kAccent);
    AddLabel(Stretch(s, "Text", hint), rows[i].found ? "Got it" : "Hint", 34, kCream, true);
  }
  (void)names;
}

void BuildHintButton(Scene& s, Transform* canvas, const UiArt& art) {
  RectTransform* b = UiObject(s, "HintButton", canvas, {1, 0}, {1, 0}, {1, 0}, {-34, 690}, {150, 150});
  RectTransform* shadow = UiObject(s, "Shadow", b, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {0, 0});
  AddImage(shadow, art.circle, Rgb(0x3A2416, 0.25f), false);
  AddImage(Stretch(s, "Face", b), art.circle, kAccent, false);
  RectTransform* glass = UiObject(s, "Lens", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-6, 8}, {70, 70});
  AddImage(glass, art.circle, kCream, false);
  RectTransform* lensIn = UiObject(s, "LensIn", glass, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
  AddImage(lensIn, art.circle, Rgb(0xFFB57A), false);
  RectTransform* handle = UiObject(s, "Handle", b, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {28, -30}, {16, 44});
  AddImage(handle, art.pill, kCream)->gameObject()->transform().SetLocalEulerAngles({0, 0, 45});
  RectTransform* badge = UiObject(s, "Count", b, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-14, -14}, {58, 58});
  AddImage(badge, art.circle, Rgb(0xE84E4E), false);
  AddLabel(Stretch(s, "Text", badge), "2", 36, kCream, true);
}

// Keeps the spotlight's hole on a room object as the camera moves: the hole's centre is in the
// overlay's canvas units, measured from the overlay's centre.
class SpotlightFollower : public Component {
 public:
  Handle<GameObject> target;

 protected:
  void LateUpdate() override {
    auto* img = gameObject()->GetComponent<Image>();
    Camera* cam = Camera::main();
    if (!img || !img->material || !cam || !target) return;
    vec3 screen = cam->WorldToScreenPoint(target->transform().position());
    vec2 local;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, vec2(screen), nullptr, local))
      img->material->SetVector("_Center", {local.x - rt->rect().center().x, local.y - rt->rect().center().y, 0, 0});
  }
};

// The showcase's little story: confetti at once, then after a moment the hint spotlight dims
// the room around the apple.
class SpotlightFade : public Component {
 public:
  float delay = 2.5f, duration = 0.5f, alpha = 0.72f;

 protected:
  void Update() override {
    auto* img = gameObject()->GetComponent<Image>();
    if (!img || !img->material) return;
    float k = std::clamp((float(Time::time) - delay) / duration, 0.0f, 1.0f);
    glm::vec4 c = img->material->GetColor("_Color");
    c.a = alpha * k * k * (3.0f - 2.0f * k);
    img->material->SetColor("_Color", c);
  }
};

}  // namespace

void BuildDemoScene(Scene& scene) {
  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform().localPosition = {0.3f, 30.0f, -0.6f};
  camObj->transform().SetLocalEulerAngles({90, 0, 0});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 8.6f;
  cam->nearClipPlane = 1.0f;
  cam->farClipPlane = 60.0f;
  cam->backgroundColor = Rgb(0x3B2A22);

  GameObject* room = scene.CreateObject("Room");
  BuildRoom(scene, &room->transform());
  std::vector<GameObject*> findables = BuildFindables(scene, &room->transform());

  std::vector<std::shared_ptr<Sprite>> icons;
  std::vector<std::string> names;
  for (GameObject* f : findables) {
    icons.push_back(IconBaker::Current().Bake(*f, 128));
    names.push_back(f->name());
  }

  UiArt art;
  GameObject* canvasObj = scene.CreateObject("HUD");
  canvasObj->AddComponent<RectTransform>();
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  auto* scaler = canvasObj->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  Transform* ct = &canvasObj->transform();

  // The hint spotlight dims the room around the apple on the table.
  RectTransform* overlay = Stretch(scene, "SpotlightOverlay", ct);
  auto* dim = overlay->gameObject()->AddComponent<Image>();
  dim->raycastTarget = false;
  auto spot = std::make_shared<Material>("UI/CircleHoleOverlay");
  spot->SetColor("_Color", {0.05f, 0.03f, 0.02f, 0.72f});
  spot->SetFloat("_Radius", 130.0f);
  spot->SetFloat("_Softness", 60.0f);
  spot->SetVector("_Center", {0, 0, 0, 0});
  dim->material = spot;
  overlay->gameObject()->AddComponent<SpotlightFollower>()->target = findables[0];
  overlay->gameObject()->AddComponent<SpotlightFade>();

  BuildTopBar(scene, ct, art);
  BuildHintButton(scene, ct, art);
  BuildCluePanel(scene, ct, art, icons, names);

  RectTransform* burst = UiObject(scene, "Confetti", ct, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {10, 10});
  auto* ps = burst->gameObject()->AddComponent<ParticleSystem>();
  ConfettiBurst(*ps, 100.0f);
  auto paper = std::make_shared<Texture2D>(4, 2);
  paper->name = "confetti paper";
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) paper->SetPixel(x, y, {255, 255, 255, 255});
  ps->sprite = Sprite::Create(paper, paper->name);
  ps->playOnAwake = true;
}

}  // namespace kh
