// The content check builds each room in a scene of its own and casts rays against the room's own
// colliders, so it neither needs nor disturbs a running game.
#include "content/content_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "content/catalogue.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The horizontal sides of a box collider as the player sees it from above.
glm::vec2 Footprint(const BoxCollider& box) {
  glm::mat4 m = box.gameObject()->transform().localToWorldMatrix();
  glm::vec3 edges[3];
  for (int i = 0; i < 3; ++i) {
    glm::vec3 axis(0.0f);
    axis[i] = box.size[i];
    edges[i] = glm::vec3(m * glm::vec4(axis, 0.0f));
  }
  // The two edges lying most flat span the footprint.
  std::sort(std::begin(edges), std::end(edges), [](const glm::vec3& a, const glm::vec3& b) {
    return std::abs(a.y) / (glm::length(a) + 1e-9f) < std::abs(b.y) / (glm::length(b) + 1e-9f);
  });
  return {glm::length(glm::vec2(edges[0].x, edges[0].z)),
          glm::length(glm::vec2(edges[1].x, edges[1].z))};
}

// The colliders that shut a clue in: its container, or the parts of an openable that lists it or
// carries it (the moving part and everything under it, the pressed object).
std::vector<BoxCollider*> ShuttersOf(const LevelTemplate& level, const BuiltLevel& built,
                                     GameObject* clue) {
  std::vector<BoxCollider*> out;
  auto addAll = [&](GameObject* g) {
    if (!g) return;
    for (BoxCollider* c : g->GetComponentsInChildren<BoxCollider>())
      if (c->gameObject() != clue && !c->gameObject()->transform().IsChildOf(&clue->transform()))
        out.push_back(c);
  };
  const std::string& clueName = clue->name();
  for (auto& c : level.containers)
    if (c.clue == clueName) addAll(built.Find(c.object));
  for (auto& o : level.openables) {
    GameObject* obj = built.Find(o.object);
    GameObject* target = o.target.empty() ? obj : built.Find(o.target);
    bool lists = std::find(o.itemColliders.begin(), o.itemColliders.end(), clueName) !=
                 o.itemColliders.end();
    bool moves = (target && clue->transform().IsChildOf(&target->transform())) ||
                 (obj && clue->transform().IsChildOf(&obj->transform()));
    if (!lists && !moves) continue;
    addAll(obj);
    if (target != obj) addAll(target);
  }
  return out;
}

// A clue shut in a closed lid or an unbroken container must not be reachable through it: with
// every clue's tap area grown as in play and the room in its closed pose, no ray of the room's
// camera that passes through the lid or the container may meet the clue first.
void CheckShutInClues(const LevelTemplate& level, const ReferenceScreen& screen,
                      const std::function<void(const std::string&, const std::string&)>& report) {
  Scene scene;
  BuiltLevel built = BuildLevelObjects(scene, level, nullptr);
  for (GameObject* clue : built.clues)
    if (auto* box = clue->GetComponent<BoxCollider>()) box->size *= screen.clueColliderGrowth;
  std::vector<BoxCollider*> colliders = built.root->GetComponentsInChildren<BoxCollider>();
  const glm::vec3 sight = glm::normalize(glm::vec3(0.0f, -1.0f, HeightLeanAt(level.cameraPitch)));
  for (GameObject* clue : built.clues) {
    auto* area = clue->GetComponent<BoxCollider>();
    if (!area) continue;
    std::vector<BoxCollider*> shutters = ShuttersOf(level, built, clue);
    if (shutters.empty()) continue;
    const Bounds b = area->bounds();
    constexpr int kGrid = 9;
    std::string through;
    for (int i = 0; i < kGrid && through.empty(); ++i)
      for (int j = 0; j < kGrid && through.empty(); ++j) {
        float u = (float(i) + 0.5f) / kGrid * 2.0f - 1.0f, v = (float(j) + 0.5f) / kGrid * 2.0f - 1.0f;
        // Along the room's own line of sight, onto this point of the grown area's top.
        const glm::vec3 top{b.center.x + u * b.extents.x, b.max().y, b.center.z + v * b.extents.z};
        const float rise = std::max(level.cameraPos.y, b.max().y + 1.0f) - b.max().y;
        Ray ray{top - sight * (rise / -sight.y), sight};
        float nearest = std::numeric_limits<float>::infinity();
        Collider* first = nullptr;
        for (BoxCollider* c : colliders) {
          if (!c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
          if (c->gameObject()->layer == Layers::IgnoreRaycast) continue;
          RaycastHit hit;
          if (c->Raycast(ray, std::numeric_limits<float>::infinity(), hit) && hit.distance < nearest) {
            nearest = hit.distance;
            first = c;
          }
        }
        if (first != area) continue;
        for (BoxCollider* s : shutters) {
          RaycastHit hit;
          if (s->Raycast(ray, std::numeric_limits<float>::infinity(), hit)) {
            through = s->gameObject()->name();
            break;
          }
        }
      }
    if (!through.empty())
      report(clue->name(), "reachable through the closed \"" + through +
                               "\": its grown tap area reaches past it; lower or shrink the clue");
  }
}

struct View {
  float cx, cz, halfW, halfH;
};

// Where the camera settles at the start: at cameraPos, held inside the markers as the camera
// controller holds it (a pitched view may reach topReach past the top marker, so the highest
// clue by the far wall comes into view).
View StartView(const LevelTemplate& level, const ReferenceScreen& screen, float topReach) {
  float aspect = screen.widthPoints / screen.heightPoints;
  View v{level.cameraPos.x, level.cameraPos.z, level.cameraSize * aspect, level.cameraSize};
  auto clamp = [](float p, float lo, float hi, float half) {
    float a = lo + half, b = hi - half;
    if (b < a) return (lo + hi) * 0.5f;
    return std::clamp(p, a, b);
  };
  v.cx = clamp(v.cx, level.xMin, level.xMax, v.halfW);
  v.cz = clamp(v.cz, level.zMin, level.zMax + topReach, v.halfH);
  return v;
}

// A clue's share of its own picture hidden by things in front at which it counts as partly
// covered, and the longest side (world units, at scale) that splits small, middling and large.
constexpr float kPartlyCovered = 0.15f;
constexpr float kSmallClue = 0.3f;
constexpr float kLargeClue = 0.6f;
// Screen points between samples when a clue's picture is measured.
constexpr float kSamplePoints = 2.0f;

float LeanOf(const LevelTemplate& level) { return HeightLeanAt(level.cameraPitch); }

// Distance along the ray to a box given in some object's space (inv takes world to it), or
// infinity. The ray's parameter is kept through the transform, so it stays a world distance.
float HitBox(const glm::mat4& inv, glm::vec3 center, glm::vec3 half, const Ray& ray) {
  glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.0f)) - center;
  glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
  float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-9f) {
      if (o[a] < -half[a] || o[a] > half[a]) return std::numeric_limits<float>::infinity();
      continue;
    }
    float u = (-half[a] - o[a]) / d[a], v = (half[a] - o[a]) / d[a];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return std::numeric_limits<float>::infinity();
  }
  return t0;
}

struct Solid {
  glm::mat4 inv;  // world to the solid's own space
  glm::vec3 center, half;  // its box there (for a mesh, the box around it)
  GameObject* object;
  const Mesh* mesh = nullptr;  // decoration is met on its triangles: a drawer is open at the top
};

// The nearest of a mesh's triangles the ray meets (in the mesh's own space, where the ray keeps
// its parameter), or infinity.
float HitTriangles(const Mesh& mesh, const glm::mat4& inv, const Ray& ray) {
  const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 &a = mesh.positions[mesh.indices[i]], &b = mesh.positions[mesh.indices[i + 1]],
                    &c = mesh.positions[mesh.indices[i + 2]];
    const glm::vec3 e1 = b - a, e2 = c - a, pv = glm::cross(d, e2);
    const float det = glm::dot(e1, pv);
    if (std::abs(det) < 1e-12f) continue;
    const glm::vec3 tv = o - a;
    const float u = glm::dot(tv, pv) / det;
    if (u < 0.0f || u > 1.0f) continue;
    const glm::vec3 qv = glm::cross(tv, e1);
    const float v = glm::dot(d, qv) / det;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float t = glm::dot(e2, qv) / det;
    if (t > 0.0f && t < best) best = t;
  }
  return best;
}

float HitSolid(const Solid& s, const Ray& ray) {
  float box = HitBox(s.inv, s.center, s.half, ray);
  if (!s.mesh || box == std::numeric_limits<float>::infinity()) return box;
  return HitTriangles(*s.mesh, s.inv, ray);
}

// The rectangle a box covers on the floor-aligned screen of a pitched view (x, z + lean * y).
glm::vec4 ShownRect(const Bounds& b, float lean) {
  return {b.min().x, b.min().z + lean * b.min().y, b.max().x, b.max().z + lean * b.max().y};
}
bool Overlaps(const glm::vec4& a, const glm::vec4& b) {
  return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

struct ScreenMeasure {
  int tapSamples = 0;          // samples where a tap finds the clue (its grown box comes first)
  int ownSamples = 0;          // samples where the clue itself shows
  float coveredShare = 0.0f;   // of the clue's own picture, the share something hides
  float tapSide = 0.0f;        // width of the widest disc of tap samples, in points
  GameObject* mainBlocker = nullptr;  // what most often stands in front of it
};

// Casts the camera's rays over the clue's picture at the closest zoom: against the clue's grown
// tap box, its own box, and everything else of the room (colliders, and decoration that has
// none), so a clue half under a newspaper or behind a vase is measured as the player sees it.
ScreenMeasure MeasureOnScreen(const BoxCollider& box, GameObject* clue,
                              const std::vector<BoxCollider*>& colliders,
                              const std::vector<MeshRenderer*>& renderers, float lean,
                              const ReferenceScreen& screen, const GameObject* openBody = nullptr) {
  ScreenMeasure m;
  const glm::mat4 clueInv = glm::inverse(clue->transform().localToWorldMatrix());
  const glm::vec3 ownHalf = box.size * 0.5f, tapHalf = ownHalf * screen.clueColliderGrowth;
  Bounds grown = box.bounds();
  grown.extents *= screen.clueColliderGrowth;
  const glm::vec4 rect = ShownRect(grown, lean);

  std::vector<Solid> solids;
  auto isClue = [&](GameObject* go) { return go == clue || go->transform().IsChildOf(&clue->transform()); };
  for (BoxCollider* c : colliders) {
    GameObject* go = c->gameObject();
    if (c == &box || isClue(go) || !c->enabled() || !go->activeInHierarchy()) continue;
    // An open chest's body lets the taps through to the things its lid kept.
    if (go == openBody) continue;
    if (go->layer == Layers::IgnoreRaycast) continue;
    if (!Overlaps(ShownRect(c->bounds(), lean), rect)) continue;
    solids.push_back({glm::inverse(go->transform().localToWorldMatrix()), c->center, c->size * 0.5f, go});
  }
  for (MeshRenderer* r : renderers) {
    GameObject* go = r->gameObject();
    if (go->GetComponent<Collider>() || isClue(go) || !go->activeInHierarchy()) continue;
    if (go->layer == Layers::IgnoreRaycast) continue;
    // Decoration without a collider (a parasol's canopy) hides what lies below it; a floor or a
    // rug the clue lies on does not.
    Bounds rb = r->bounds();
    if (rb.max().y <= box.bounds().max().y) continue;
    if (!Overlaps(ShownRect(rb, lean), rect)) continue;
    auto* filter = go->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) continue;
    const Bounds local = filter->mesh->bounds();
    solids.push_back({glm::inverse(go->transform().localToWorldMatrix()), local.center,
                      local.extents + glm::vec3(1e-4f), go, filter->mesh.get()});
  }

  const float pointsPerUnit = screen.heightPoints / (2.0f * screen.closestOrthoSize);
  const float step = kSamplePoints / pointsPerUnit;
  const int nx = std::max(1, int(std::ceil((rect.z - rect.x) / step)));
  const int ny = std::max(1, int(std::ceil((rect.w - rect.y) / step)));
  const glm::vec3 dir = glm::normalize(glm::vec3(0.0f, -1.0f, lean));
  const float height = grown.max().y + 50.0f;
  std::vector<int> square(size_t(nx) * size_t(ny), 0);
  std::map<GameObject*, int> blockers;
  int ownTotal = 0, ownHidden = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      float sx = rect.x + (float(i) + 0.5f) * step, sz = rect.y + (float(j) + 0.5f) * step;
      Ray ray{{sx, height, sz - lean * height}, dir};
      float front = std::numeric_limits<float>::infinity();
      GameObject* first = nullptr;
      for (const Solid& so : solids) {
        float t = HitSolid(so, ray);
        if (t < front) {
          front = t;
          first = so.object;
        }
      }
      float tap = HitBox(clueInv, box.center, tapHalf, ray);
      float own = HitBox(clueInv, box.center, ownHalf, ray);
      bool tappable = tap < std::numeric_limits<float>::infinity() && tap < front;
      if (own < std::numeric_limits<float>::infinity()) {
        ++ownTotal;
        if (own < front) ++m.ownSamples;
        else ++ownHidden;
      }
      bool ownHiddenHere = own < std::numeric_limits<float>::infinity() && own >= front;
      if (first && (ownHiddenHere || (tap < std::numeric_limits<float>::infinity() && !tappable)))
        ++blockers[first];
      if (tappable) {
        ++m.tapSamples;
        square[size_t(j) * size_t(nx) + size_t(i)] = 1;
      }
    }
  // The widest disc of tap samples: a finger's width fits there whichever way the thing is
  // turned. Its radius at a sample is the distance to the nearest sample (or the picture's edge)
  // where a tap would not find the clue.
  auto tapAt = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < nx && j < ny && square[size_t(j) * size_t(nx) + size_t(i)];
  };
  std::vector<glm::vec2> edge;
  for (int j = -1; j <= ny; ++j)
    for (int i = -1; i <= nx; ++i)
      if (!tapAt(i, j) &&
          (tapAt(i - 1, j) || tapAt(i + 1, j) || tapAt(i, j - 1) || tapAt(i, j + 1)))
        edge.push_back({float(i), float(j)});
  float widest = 0.0f;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      if (!tapAt(i, j)) continue;
      float nearest = std::numeric_limits<float>::infinity();
      for (const glm::vec2& e : edge)
        nearest = std::min(nearest, glm::distance(e, glm::vec2(float(i), float(j))));
      widest = std::max(widest, nearest - 0.5f);
    }
  m.tapSide = 2.0f * widest * kSamplePoints;
  m.coveredShare = ownTotal > 0 ? float(ownHidden) / float(ownTotal) : 0.0f;
  int most = 0;
  for (auto& [go, count] : blockers)
    if (count > most) {
      most = count;
      m.mainBlocker = go;
    }
  return m;
}

// What legitimately hides a clue until the player acts: a breakable container, or an openable
// (a lid, a drawer, a door) that lists it or carries it.
struct Holder {
  enum Kind { None, Openable, Container } kind = None;
  const OpenableSpec* openable = nullptr;
  const ContainerSpec* container = nullptr;
  GameObject* body = nullptr;  // what the lid or door hangs on, when it lists the clue
};

Holder HolderOf(const LevelTemplate& level, const BuiltLevel& built, GameObject* clue) {
  Holder h;
  const std::string& clueName = clue->name();
  for (auto& c : level.containers)
    if (c.clue == clueName) {
      h.kind = Holder::Container;
      h.container = &c;
      return h;
    }
  for (auto& o : level.openables) {
    GameObject* obj = built.Find(o.object);
    GameObject* target = o.target.empty() ? obj : built.Find(o.target);
    bool lists = std::find(o.itemColliders.begin(), o.itemColliders.end(), clueName) !=
                 o.itemColliders.end();
    bool moves = (target && clue->transform().IsChildOf(&target->transform())) ||
                 (obj && clue->transform().IsChildOf(&obj->transform()));
    if (lists || moves) {
      h.kind = Holder::Openable;
      h.openable = &o;
      if (lists && obj && obj->transform().parent()) h.body = obj->transform().parent()->gameObject();
      return h;
    }
  }
  return h;
}

glm::vec3 AxisOf(OpenableSpec::Axis a) {
  return a == OpenableSpec::Axis::X ? glm::vec3(1, 0, 0)
                                    : a == OpenableSpec::Axis::Y ? glm::vec3(0, 1, 0)
                                                                 : glm::vec3(0, 0, 1);
}

// Puts the holder in its opened state for as long as it lives: the lid swung, the drawer out,
// the container gone.
class OpenedHolder {
 public:
  OpenedHolder(const LevelTemplate&, const BuiltLevel& built, const Holder& h) {
    if (h.kind == Holder::Container) {
      hide_ = built.Find(h.container->object);
    } else if (h.kind == Holder::Openable) {
      const OpenableSpec& o = *h.openable;
      GameObject* obj = built.Find(o.object);
      GameObject* target = o.target.empty() ? obj : built.Find(o.target);
      if (o.mode == OpenableSpec::Mode::Breakable) {
        hide_ = obj;
      } else if (o.mode == OpenableSpec::Mode::ToggleSlide && target) {
        moved_ = &target->transform();
        position_ = moved_->localPosition;
        rotation_ = moved_->localRotation;
        moved_->localPosition += AxisOf(o.slideAxis) * o.slideDistance;
      } else if (o.mode == OpenableSpec::Mode::ToggleRotate) {
        GameObject* pivot = o.pivot.empty() ? target : built.Find(o.pivot);
        if (pivot) {
          moved_ = &pivot->transform();
          position_ = moved_->localPosition;
          rotation_ = moved_->localRotation;
          moved_->localRotation =
              rotation_ * glm::angleAxis(glm::radians(o.rotateAngle), AxisOf(o.rotateAxis));
        }
      }
    }
    if (hide_ && hide_->activeSelf()) hide_->SetActive(false);
    else hide_ = nullptr;
  }
  ~OpenedHolder() {
    if (hide_) hide_->SetActive(true);
    if (moved_) {
      moved_->localPosition = position_;
      moved_->localRotation = rotation_;
    }
  }
  OpenedHolder(const OpenedHolder&) = delete;
  OpenedHolder& operator=(const OpenedHolder&) = delete;

 private:
  GameObject* hide_ = nullptr;
  Transform* moved_ = nullptr;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
// Whether the camera, held as the game holds it (the open part never shows beyond the markers
// but may reach each of them, and past the far one by farReach), can bring the point p of the
// floor-aligned screen (x, z + lean * y) into the open part at orthographic size s.
bool ReachableInOpenPart(const LevelTemplate& level, const OpenPart& part, int rows, glm::vec2 p,
                         float s, float marginPixels, float farReach) {
  const glm::vec4 o = part.open(rows);
  if (o.z <= 2 * marginPixels || o.w <= 2 * marginPixels) return false;
  const float perPixel = 2.0f * s / part.screen.y;
  // The open part relative to the camera, in world units.
  const float left = (o.x - part.screen.x * 0.5f) * perPixel;
  const float right = (o.x + o.z - part.screen.x * 0.5f) * perPixel;
  const float nearEdge = (o.y - part.screen.y * 0.5f) * perPixel;
  const float farEdge = (o.y + o.w - part.screen.y * 0.5f) * perPixel;
  auto clampAxis = [](float v, float lo, float hi) {
    if (hi < lo) lo = hi = (lo + hi) * 0.5f;
    return std::clamp(v, lo, hi);
  };
  // Aim the open part's middle at the point, then hold the camera inside its range.
  const float cx = clampAxis(p.x - (left + right) * 0.5f, level.xMin - left, level.xMax - right);
  const float cz = clampAxis(p.y - (nearEdge + farEdge) * 0.5f, level.zMin - nearEdge,
                             level.zMax + farReach - farEdge);
  const float m = marginPixels * perPixel;
  return p.x >= cx + left + m && p.x <= cx + right - m && p.y >= cz + nearEdge + m &&
         p.y <= cz + farEdge - m;
}

// The room's picture of a mover at rest: the box around its renderers and its children's.
std::optional<Bounds> MoverBounds(GameObject& mover) {
  std::optional<Bounds> out;
  for (MeshRenderer* r : mover.GetComponentsInChildren<MeshRenderer>()) {
    Bounds b = r->bounds();
    if (out) out->Encapsulate(b);
    else out = b;
  }
  return out;
}

bool OverlapsFromAbove(const Bounds& a, const Bounds& b) {
  return a.min().x < b.max().x && a.max().x > b.min().x && a.min().z < b.max().z &&
         a.max().z > b.min().z;
}

// Movers must leave every clue in sight where they rest (a bird's two spots, a fan's whole
// sweep, a robot where it starts) and must never take a tap; a robot's route stays in the room.
void CheckMovers(const LevelTemplate& level, const BuiltLevel& built,
                 const std::function<void(const std::string&, const std::string&)>& report) {
  using Kind = AmbientMoverSpec::Kind;
  for (const AmbientMoverSpec& m : level.ambientMovers) {
    GameObject* obj = built.Find(m.object);
    if (!obj) continue;
    // The parts that move: a fan's head and blades (its base stands still), else the mover.
    std::vector<GameObject*> moving;
    if (m.kind == Kind::TableFan) {
      for (const std::string& part : {m.head, m.blades})
        if (GameObject* p = part.empty() ? nullptr : built.Find(part)) moving.push_back(p);
    } else {
      moving.push_back(obj);
    }
    for (GameObject* part : moving)
      for (Collider* c : part->GetComponentsInChildren<Collider>())
        if (c->gameObject()->layer != Layers::IgnoreRaycast) {
          report(c->gameObject()->name(),
                 "a moving part with a collider takes taps meant for the clues; give it none");
          break;
        }
    std::optional<Bounds> rest = MoverBounds(*obj);
    if (!rest) continue;
    std::vector<Bounds> spots{*rest};
    if (m.kind == Kind::Bird) {
      Transform* parent = obj->transform().parent();
      glm::vec3 there = parent ? parent->TransformPoint(m.targetPosition) : m.targetPosition;
      Bounds away = *rest;
      away.center += there - obj->transform().position();
      spots.push_back(away);
    }
    if (m.kind == Kind::TableFan) {
      // Blades sweep a disc about their axle: the box around that disc.
      GameObject* blades = m.blades.empty() ? nullptr : built.Find(m.blades);
      if (blades) {
        glm::vec3 axle = blades->transform().position();
        Bounds b = *MoverBounds(*blades);
        float r = 0.0f;
        for (float x : {b.min().x, b.max().x})
          for (float z : {b.min().z, b.max().z})
            r = std::max(r, glm::length(glm::vec2(x - axle.x, z - axle.z)));
        Bounds sweep = b;
        sweep.center.x = axle.x, sweep.center.z = axle.z;
        sweep.extents.x = sweep.extents.z = r;
        spots.push_back(sweep);
      }
    }
    for (GameObject* clue : built.clues) {
      auto* box = clue->GetComponent<BoxCollider>();
      if (!box) continue;
      Bounds cb = box->bounds();
      for (const Bounds& spot : spots)
        if (spot.max().y > cb.max().y && OverlapsFromAbove(spot, cb)) {
          report(m.object, "covers the clue " + clue->name() + " at the start view");
          break;
        }
    }
    if (m.kind == Kind::Robot) {
      float rx = rest->extents.x, rz = rest->extents.z;
      for (size_t i = 0; i < m.waypoints.size(); ++i) {
        glm::vec3 w = built.root->transform().TransformPoint(m.waypoints[i]);
        if (w.x - rx < level.xMin || w.x + rx > level.xMax || w.z - rz < level.zMin ||
            w.z + rz > level.zMax)
          report(m.object, "its route leaves the room at waypoint " + std::to_string(i) + " (x " +
                               std::to_string(w.x) + ", z " + std::to_string(w.z) + ")");
      }
    }
  }
}

}  // namespace

std::vector<std::string> CheckLevelFairness(const LevelTemplate& level,
                                            const ReferenceScreen& screen, RoomSummary* summary,
                                            const std::vector<OpenPart>& openParts) {
  std::vector<std::string> problems;
  const std::string file = level.sourcePath.empty() ? level.name : level.sourcePath;
  auto report = [&](const std::string& who, const std::string& what) {
    problems.push_back(file + ": " + who + ": " + what);
  };

  // Names and descriptions: the loader refuses duplicates and blanks in files, but templates can
  // also be made in code, and two clues read alike are just as unfair.
  std::set<std::string> names;
  std::map<std::string, std::string> descriptions;
  for (auto& c : level.clues) {
    const std::string& n = c.object.name;
    if (n.empty())
      report("(unnamed clue)", "clue has no name");
    else if (!names.insert(n).second)
      report(n, "duplicate clue name");
    std::string d = Lower(c.clueDescription);
    if (d.empty())
      report(n, "clue has no description");
    else if (auto [it, fresh] = descriptions.emplace(d, n); !fresh)
      report(n, "description \"" + c.clueDescription + "\" is the same as that of " + it->second);
  }

  // A description names one thing: when another object of the room is built from the same model
  // (two teapots, or a teapot among the decoration), it must also say where the clue is.
  static const char* const kPlaceWords[] = {" on ",     " in ",      " under ",   " by ",
                                            " beside ", " next to ", " near ",    " inside ",
                                            " behind ", " at ",      " between ", " of the "};
  for (auto& c : level.clues) {
    std::string twin;
    for (auto& o : level.objects)
      if (o.model == c.object.model) twin = o.name;
    for (auto& other : level.clues)
      if (&other != &c && other.object.model == c.object.model) twin = other.object.name;
    if (twin.empty()) continue;
    std::string d = " " + Lower(c.clueDescription) + " ";
    bool placed = false;
    for (const char* w : kPlaceWords) placed = placed || d.find(w) != std::string::npos;
    if (!placed)
      report(c.object.name, "\"" + c.clueDescription + "\" could also mean " + twin +
                                " (same model); say where it is");
  }

  Scene* previous = Scene::Active();
  {
    Scene scene;  // a private scene: built, measured, destroyed
    BuiltLevel built = BuildLevelObjects(scene, level, nullptr);
    std::vector<BoxCollider*> colliders = built.root->GetComponentsInChildren<BoxCollider>();
    std::vector<MeshRenderer*> renderers = built.root->GetComponentsInChildren<MeshRenderer>();
    float pointsPerUnit = screen.heightPoints / (2.0f * screen.closestOrthoSize);
    const float lean = LeanOf(level);
    float raisedTop = 0.0f;
    for (GameObject* c : built.clues)
      if (auto* b = c->GetComponent<BoxCollider>()) raisedTop = std::max(raisedTop, b->bounds().max().y);
    View view = StartView(level, screen, lean * raisedTop);
    std::set<std::string> models;
    for (auto& o : level.objects) models.insert(o.model);
    for (auto& c : level.clues) models.insert(c.object.model);
    if (summary) {
      *summary = RoomSummary{};
      summary->objects = int(level.objects.size() + level.clues.size());
      summary->clues = int(level.clues.size());
      summary->distinctModels = int(models.size());
    }

    for (size_t i = 0; i < built.clues.size(); ++i) {
      GameObject* clue = built.clues[i];
      const std::string& n = clue->name();
      auto* box = clue->GetComponent<BoxCollider>();
      if (!box) {
        report(n, "clue has no collider, so it can never be tapped");
        continue;
      }
      if (!clue->activeInHierarchy()) report(n, "clue is inactive at the start of the level");
      Bounds b = box->bounds();

      if (b.min().x < level.xMin || b.max().x > level.xMax || b.min().z < level.zMin ||
          b.max().z > level.zMax)
        report(n, "outside the camera bounds (x " + std::to_string(b.center.x) + ", z " +
                      std::to_string(b.center.z) + ")");

      glm::vec2 foot = Footprint(*box) * screen.clueColliderGrowth * pointsPerUnit;
      const bool tooSmall = foot.x < screen.minTapPoints || foot.y < screen.minTapPoints;
      if (tooSmall)
        report(n, "tap area " + std::to_string(int(foot.x)) + "x" + std::to_string(int(foot.y)) +
                      " points at the closest zoom, below " +
                      std::to_string(int(screen.minTapPoints)) + "x" +
                      std::to_string(int(screen.minTapPoints)));

      // Where it shows on screen: a pitched view lifts raised things up the screen.
      const float shownZ = b.center.z + lean * b.center.y;
      if (std::abs(b.center.x - view.cx) > view.halfW || std::abs(shownZ - view.cz) > view.halfH)
        report(n, "not in the start view");

      // The HUD and the clue panel cover part of the screen: zoomed in as far as the player
      // may, the clue must come out from under them with room for a finger around it.
      const int rows = std::max(1, level.chunkSize);
      for (const OpenPart& part : openParts) {
        if (!part.open) continue;
        const float margin = screen.minTapPoints * 0.5f * part.screen.y / screen.heightPoints;
        if (!ReachableInOpenPart(level, part, rows, {b.center.x, shownZ}, screen.closestOrthoSize,
                                 margin, lean * raisedTop))
          report(n, "cannot be brought into the open part of a " + part.name +
                        " screen: the HUD and the clue panel cover it at every pan");
      }

      // Clues grow their tap boxes when play starts; a grown neighbour standing taller over this
      // clue's centre would take the tap.
      for (GameObject* other : built.clues) {
        auto* ob = other == clue ? nullptr : other->GetComponent<BoxCollider>();
        if (!ob) continue;
        Bounds grown = ob->bounds();
        grown.extents *= screen.clueColliderGrowth;
        if (grown.max().y <= b.max().y) continue;
        if (std::abs(b.center.x - grown.center.x) < grown.extents.x &&
            std::abs(b.center.z - grown.center.z) < grown.extents.z)
          report(n, "under the grown tap area of " + other->name() + "; move them apart");
      }

      const Holder holder = HolderOf(level, built, clue);
      ScreenMeasure seen;
      if (holder.kind != Holder::None) {
        // Open, it must be as fair as any other clue (shut, CheckShutInClues sees that no tap
        // reaches it through the lid).
        OpenedHolder opened(level, built, holder);
        seen = MeasureOnScreen(*box, clue, colliders, renderers, lean, screen, holder.body);
      } else {
        seen = MeasureOnScreen(*box, clue, colliders, renderers, lean, screen);
      }

      const int side = int(seen.tapSide);
      const std::string by = seen.mainBlocker ? " (covered by \"" + seen.mainBlocker->name() + "\")" : "";
      if (seen.tapSamples == 0) {
        report(n, seen.mainBlocker ? "buried under \"" + seen.mainBlocker->name() +
                                         "\": a ray from the camera meets it first"
                                   : "not reached by a ray from the camera");
      } else if (seen.ownSamples == 0) {
        report(n, "hidden whole under \"" + (seen.mainBlocker ? seen.mainBlocker->name() : "?") +
                      "\": none of it shows, though a tap there would find it");
      } else if (!tooSmall && seen.tapSide + kSamplePoints < screen.minTapPoints) {
        // (One sample's width of slack: the disc is found on a grid.)
        report(n, "visible tap area only " + std::to_string(side) +
                      " points across at the closest zoom, below " +
                      std::to_string(int(screen.minTapPoints)) + by);
      }
      if (summary) {
        if (seen.coveredShare >= kPartlyCovered) ++summary->partlyCovered;
        float longest = std::max(foot.x, foot.y) / (screen.clueColliderGrowth * pointsPerUnit);
        if (longest < kSmallClue)
          ++summary->small;
        else if (longest < kLargeClue)
          ++summary->middling;
        else
          ++summary->large;
        if (summary->smallestClue.empty() || seen.tapSide < summary->smallestTapPoints) {
          summary->smallestTapPoints = seen.tapSide;
          summary->smallestClue = n;
        }
      }
    }
    CheckMovers(level, built, report);
  }
  CheckShutInClues(level, screen, report);
  Scene::SetActive(previous);

  // Two clues of one model whose looks differ only in colour have icons told apart by colour
  // alone: a player who cannot see that difference cannot tell the goal slots apart.
  for (size_t i = 0; i < level.clues.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      const ObjectSpec& a = level.clues[i].object;
      const ObjectSpec& b = level.clues[j].object;
      if (a.model != b.model || a.size != b.size || a.transform.scale != b.transform.scale) continue;
      if (a.colors == b.colors && a.tint == b.tint) continue;  // the same look: the place tells them apart
      report(a.name, "its icon differs from " + b.name + "'s only by colour; give one another model or size");
    }

  // The opening tutorial has the player open this object: something must be inside to find.
  if (!level.interactiveOnboardingTarget.empty()) {
    bool holdsClue = false;
    for (const OpenableSpec& o : level.openables)
      if (o.object == level.interactiveOnboardingTarget)
        for (const std::string& item : o.itemColliders) holdsClue = holdsClue || level.FindClue(item);
    if (!holdsClue)
      report(level.interactiveOnboardingTarget,
             "the opening tutorial has it opened, but no clue is listed among its itemColliders");
  }
  return problems;
}

namespace {
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::string w;
  for (char ch : Lower(text) + " ") {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      w += ch;
    } else if (!w.empty()) {
      words.insert(w);
      w.clear();
    }
  }
  return words;
}

// Rooms with at least this many clues must mix their sizes.
constexpr int kSizeMixFrom = 4;

std::string Points(float p) { return std::to_string(int(std::floor(p))); }

int CheckLevelSet(std::ostream& out, const ContentResult<LevelSet>& set,
                  const std::vector<OpenPart>& openParts);
}  // namespace

std::vector<std::string> CheckVariety(const std::vector<LevelTemplate>& rooms) {
  std::vector<std::string> problems;
  struct Use {
    const LevelTemplate* room;
    const ClueSpec* clue;
  };
  std::map<std::string, std::vector<Use>> byModel;
  for (const LevelTemplate& room : rooms)
    for (const ClueSpec& clue : room.clues) byModel[clue.object.model].push_back({&room, &clue});
  auto fileOf = [](const LevelTemplate& r) { return r.sourcePath.empty() ? r.name : r.sourcePath; };
  for (auto& [model, uses] : byModel) {
    std::vector<std::string> roomNames;
    for (const Use& u : uses)
      if (std::find(roomNames.begin(), roomNames.end(), u.room->name) == roomNames.end())
        roomNames.push_back(u.room->name);
    // Two rooms of one hotel: the second must look different and say so.
    // One line per clue, against the first earlier room it clashes with.
    for (size_t b = 1; b < uses.size(); ++b)
      for (size_t a = 0; a < b; ++a) {
        const Use &first = uses[a], &second = uses[b];
        if (first.room == second.room || first.room->hotel != second.room->hotel) continue;
        const ObjectSpec &x = first.clue->object, &y = second.clue->object;
        bool sameLook = x.colors == y.colors && x.tint == y.tint;
        std::set<std::string> wx = Words(first.clue->clueDescription),
                              wy = Words(second.clue->clueDescription);
        bool named = std::any_of(wy.begin(), wy.end(), [&](auto& w) { return !wx.count(w); });
        std::string where = fileOf(*second.room) + ": " + y.name + ": the " + model +
                            " model is also a clue in " + first.room->name + " (hotel " +
                            std::to_string(first.room->hotel) + ")";
        if (sameLook)
          problems.push_back(where + " with the same look; give it another colour, pattern or "
                                     "shape and name it in the description");
        else if (!named)
          problems.push_back(where + "; the description \"" + second.clue->clueDescription +
                             "\" must name what tells it from \"" +
                             first.clue->clueDescription + "\"");
        if (sameLook || !named) break;
      }
    if (roomNames.size() > 3) {
      std::string list;
      for (auto& r : roomNames) list += (list.empty() ? "" : ", ") + r;
      const Use& last = uses.back();
      problems.push_back(fileOf(*last.room) + ": " + last.clue->object.name + ": the " + model +
                         " model is a clue in " + std::to_string(roomNames.size()) + " rooms (" +
                         list + "); at most 3");
    }
  }
  return problems;
}

std::vector<std::string> CheckSizeMix(const LevelTemplate& level, const RoomSummary& s) {
  int kinds = (s.small > 0) + (s.middling > 0) + (s.large > 0);
  // A handful of clues need not span the sizes; a room to search does.
  if (s.clues < kSizeMixFrom || kinds > 1) return {};
  const char* size = s.small ? "small" : s.middling ? "middling" : "large";
  return {(level.sourcePath.empty() ? level.name : level.sourcePath) + ": all " +
          std::to_string(s.clues) + " clues are " + size +
          "; mix large, middling and small ones"};
}

RoomSummary SummarizeLevel(const LevelTemplate& level) {
  RoomSummary r;
  r.objects = int(level.objects.size() + level.clues.size());
  r.clues = int(level.clues.size());
  r.openables = int(level.openables.size());
  r.containers = int(level.containers.size());
  // Whether `name` is `ancestor` or lies somewhere under it in the template's parenting.
  auto under = [&](std::string name, const std::string& ancestor) {
    for (size_t guard = 0; !name.empty() && guard <= level.objects.size(); ++guard) {
      if (name == ancestor) return true;
      const ObjectSpec* o = level.FindObject(name);
      name = o ? o->parent : std::string();
    }
    return false;
  };
  auto holds = [&](const OpenableSpec& o, const std::string& clue) {
    if (std::find(o.itemColliders.begin(), o.itemColliders.end(), clue) != o.itemColliders.end())
      return true;
    const std::string& moving = o.target.empty() ? o.object : o.target;
    return under(clue, moving);
  };
  for (const OpenableSpec& o : level.openables) {
    bool any = false;
    for (const ClueSpec& c : level.clues) any = any || holds(o, c.object.name);
    if (!any) ++r.emptyOpenables;
  }
  for (const ClueSpec& c : level.clues) {
    bool inside = false;
    for (const ContainerSpec& box : level.containers) inside = inside || box.clue == c.object.name;
    for (const OpenableSpec& o : level.openables) inside = inside || holds(o, c.object.name);
    if (inside) ++r.cluesInside;
  }
  return r;
}

std::string SummaryLine(const LevelTemplate& level, const RoomSummary& s) {
  std::string line = level.name + ": " + std::to_string(s.objects) + " objects, " +
                     std::to_string(s.clues) + " clues (" + std::to_string(s.partlyCovered) +
                     " partly covered; " + std::to_string(s.small) + " small, " +
                     std::to_string(s.middling) + " middling, " + std::to_string(s.large) +
                     " large), " + std::to_string(s.distinctModels) + " distinct models";
  if (!s.smallestClue.empty())
    line += ", smallest visible tap area " + Points(s.smallestTapPoints) + " pt across (" +
            s.smallestClue + ")";
  line += ", " + std::to_string(s.openables) + " openables (" + std::to_string(s.emptyOpenables) +
          " empty), " + std::to_string(s.containers) + " containers, " +
          std::to_string(s.cluesInside) + " clues inside";
  return line;
}

int RunContentCheck(std::ostream& out, const std::string& contentDir,
                    const std::vector<OpenPart>& openParts) {
  return CheckLevelSet(out, LoadAllLevels(contentDir), openParts);
}

int RunContentCheckOfCatalogue(std::ostream& out, const std::string& catalogueFile,
                               const std::vector<OpenPart>& openParts) {
  return CheckLevelSet(out, LoadLevelsFromCatalogue(catalogueFile), openParts);
}

namespace {
int CheckLevelSet(std::ostream& out, const ContentResult<LevelSet>& set,
                  const std::vector<OpenPart>& openParts) {
  if (!set) {
    out << set.error() << "\n";
    out << "content check: 1 problem\n";
    return 1;
  }
  std::vector<std::string> problems;
  const Catalogue& cat = set->catalogue;
  int mapped = 0;
  for (int m : cat.newMapLevels) mapped += m;
  if (mapped > int(set->levels.size()))
    problems.push_back(cat.sourcePath + ": newMapLevels holds " + std::to_string(mapped) +
                       " rooms but levelPrefabs only " + std::to_string(set->levels.size()));
  if (cat.levelLoopIndices.empty())
    problems.push_back(
        cat.sourcePath +
        ": levelLoopIndices is empty, so there is nothing to play after the last template");
  std::set<std::string> roomNames;
  std::vector<std::string> summaries;
  RoomSummary total;
  int roomsWithOpenables = 0, roomsWithContainers = 0;
  int levelIndex = 0, hotel = 1, left = cat.newMapLevels.empty() ? 0 : cat.newMapLevels[0];
  for (const LevelTemplate& level : set->levels) {
    if (!roomNames.insert(level.name).second)
      problems.push_back(level.sourcePath + ": room name \"" + level.name +
                         "\" is used by another template");
    while (left == 0 && hotel < int(cat.newMapLevels.size()))
      left = cat.newMapLevels[size_t(hotel++)];
    if (left > 0 && level.hotel != hotel)
      problems.push_back(level.sourcePath + ": belongs to hotel " + std::to_string(level.hotel) +
                         " but level " + std::to_string(levelIndex + 1) + " is in hotel " +
                         std::to_string(hotel));
    --left;
    ++levelIndex;
    RoomSummary summary;
    for (auto& p : CheckLevelFairness(level, {}, &summary, openParts)) problems.push_back(p);
    RoomSummary held = SummarizeLevel(level);
    summary.openables = held.openables;
    summary.emptyOpenables = held.emptyOpenables;
    summary.containers = held.containers;
    summary.cluesInside = held.cluesInside;
    total.clues += held.clues;
    total.openables += held.openables;
    total.containers += held.containers;
    total.cluesInside += held.cluesInside;
    roomsWithOpenables += held.openables > 0;
    roomsWithContainers += held.containers > 0;
    for (auto& p : CheckSizeMix(level, summary)) problems.push_back(p);
    summaries.push_back(SummaryLine(level, summary));
  }
  for (auto& p : CheckVariety(set->levels)) problems.push_back(p);
  for (auto& line : summaries) out << line << "\n";
  for (auto& p : problems) out << p << "\n";
  int insidePercent = total.clues ? (100 * total.cluesInside + total.clues / 2) / total.clues : 0;
  out << "content check: " << set->levels.size() << " rooms, " << total.clues << " clues, "
      << total.openables << " openables in " << roomsWithOpenables << " rooms, "
      << total.containers << " containers in " << roomsWithContainers << " rooms, "
      << total.cluesInside << " clues inside (" << insidePercent << " %), " << problems.size()
      << (problems.size() == 1 ? " problem\n" : " problems\n");
  return problems.empty() ? 0 : 1;
}

}  // namespace

}  // namespace kh
