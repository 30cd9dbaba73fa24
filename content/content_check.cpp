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

#include "content/catalogue.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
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

// Whether `holder` legitimately covers `clue`: an openable that lists it or moves it, or its
// container.
bool HeldBy(const LevelTemplate& level, const BuiltLevel& built, GameObject* clue,
            GameObject* holder) {
  const std::string& clueName = clue->name();
  for (auto& c : level.containers)
    if (c.clue == clueName && built.Find(c.object) == holder) return true;
  for (auto& o : level.openables) {
    GameObject* obj = built.Find(o.object);
    GameObject* target = o.target.empty() ? obj : built.Find(o.target);
    bool holderIsPart = holder == obj || holder == target ||
                        (target && holder->transform().IsChildOf(&target->transform()));
    if (!holderIsPart) continue;
    bool lists = std::find(o.itemColliders.begin(), o.itemColliders.end(), clueName) !=
                 o.itemColliders.end();
    bool moves = (target && clue->transform().IsChildOf(&target->transform())) ||
                 (obj && clue->transform().IsChildOf(&obj->transform()));
    if (lists || moves) return true;
  }
  return false;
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
// every clue's tap area grown as in play and the room in its closed pose, no ray straight down
// that passes through the lid or the container may meet the clue first.
void CheckShutInClues(const LevelTemplate& level, const ReferenceScreen& screen,
                      const std::function<void(const std::string&, const std::string&)>& report) {
  Scene scene;
  BuiltLevel built = BuildLevelObjects(scene, level, nullptr);
  for (GameObject* clue : built.clues)
    if (auto* box = clue->GetComponent<BoxCollider>()) box->size *= screen.clueColliderGrowth;
  std::vector<BoxCollider*> colliders = built.root->GetComponentsInChildren<BoxCollider>();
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
        Ray ray{{b.center.x + u * b.extents.x, std::max(level.cameraPos.y, b.max().y + 1.0f),
                 b.center.z + v * b.extents.z},
                {0, -1, 0}};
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
// controller holds it.
View StartView(const LevelTemplate& level, const ReferenceScreen& screen) {
  float aspect = screen.widthPoints / screen.heightPoints;
  View v{level.cameraPos.x, level.cameraPos.z, level.cameraSize * aspect, level.cameraSize};
  auto clamp = [](float p, float lo, float hi, float half) {
    float a = lo + half, b = hi - half;
    if (b < a) return (lo + hi) * 0.5f;
    return std::clamp(p, a, b);
  };
  v.cx = clamp(v.cx, level.xMin, level.xMax, v.halfW);
  v.cz = clamp(v.cz, level.zMin, level.zMax, v.halfH);
  return v;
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

// Whether the camera, held as the game holds it (the open part never shows beyond the markers
// but may reach each of them), can bring the floor point p into the open part at orthographic
// size s. The view looks straight down: screen x is world x, screen up is world z.
bool ReachableInOpenPart(const LevelTemplate& level, const OpenPart& part, int rows, glm::vec2 p,
                         float s, float marginPixels) {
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
  const float cz = clampAxis(p.y - (nearEdge + farEdge) * 0.5f, level.zMin - nearEdge, level.zMax - farEdge);
  const float m = marginPixels * perPixel;
  return p.x >= cx + left + m && p.x <= cx + right - m && p.y >= cz + nearEdge + m &&
         p.y <= cz + farEdge - m;
}

}  // namespace

std::vector<std::string> CheckLevelFairness(const LevelTemplate& level,
                                            const ReferenceScreen& screen,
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
    View view = StartView(level, screen);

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
      if (foot.x < screen.minTapPoints || foot.y < screen.minTapPoints)
        report(n, "tap area " + std::to_string(int(foot.x)) + "x" + std::to_string(int(foot.y)) +
                      " points at the closest zoom, below " +
                      std::to_string(int(screen.minTapPoints)) + "x" +
                      std::to_string(int(screen.minTapPoints)));

      if (std::abs(b.center.x - view.cx) > view.halfW ||
          std::abs(b.center.z - view.cz) > view.halfH)
        report(n, "not in the start view");

      // The HUD and the clue panel cover part of the screen: zoomed in as far as the player
      // may, the clue must come out from under them with room for a finger around it.
      const int rows = std::max(1, level.chunkSize);
      for (const OpenPart& part : openParts) {
        if (!part.open) continue;
        const float margin = screen.minTapPoints * 0.5f * part.screen.y / screen.heightPoints;
        if (!ReachableInOpenPart(level, part, rows, {b.center.x, b.center.z},
                                 screen.closestOrthoSize, margin))
          report(n, "cannot be brought into the open part of a " + part.name +
                        " screen: the HUD and the clue panel cover it at every pan");
      }

      Ray ray{{b.center.x, std::max(level.cameraPos.y, b.max().y + 1.0f), b.center.z}, {0, -1, 0}};
      RaycastHit nearest;
      float best = std::numeric_limits<float>::infinity();
      for (BoxCollider* c : colliders) {
        if (!c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        if (c->gameObject()->layer == Layers::IgnoreRaycast) continue;
        RaycastHit hit;
        if (c->Raycast(ray, std::numeric_limits<float>::infinity(), hit) && hit.distance < best) {
          best = hit.distance;
          nearest = hit;
        }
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
      GameObject* first = nearest.collider ? nearest.collider->gameObject() : nullptr;
      // Decoration without a collider (a parasol's canopy) hides what lies below it just as well.
      for (MeshRenderer* r : renderers) {
        GameObject* go = r->gameObject();
        if (go->GetComponent<Collider>() || go == clue ||
            go->transform().IsChildOf(&clue->transform()))
          continue;
        if (!go->activeInHierarchy() || go->layer == Layers::IgnoreRaycast) continue;
        Bounds rb = r->bounds();
        if (rb.max().y <= b.max().y || rb.min().y >= ray.origin.y) continue;
        if (b.center.x < rb.min().x || b.center.x > rb.max().x || b.center.z < rb.min().z ||
            b.center.z > rb.max().z)
          continue;
        float d = ray.origin.y - rb.max().y;
        if (d < best) {
          best = d;
          first = go;
        }
      }
      if (first != clue && !(first && HeldBy(level, built, clue, first)))
        report(n, first ? "buried under \"" + first->name() +
                              "\": a ray from the camera meets it first"
                        : "not reached by a ray from the camera");
    }
    CheckMovers(level, built, report);
  }
  CheckShutInClues(level, screen, report);
  Scene::SetActive(previous);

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
int CheckLevelSet(std::ostream& out, const ContentResult<LevelSet>& set,
                  const std::vector<OpenPart>& openParts);
}  // namespace

int RunContentCheck(std::ostream& out, const std::string& contentDir,
                    const std::vector<OpenPart>& openParts) {
  return CheckLevelSet(out, LoadAllLevels(contentDir), openParts);
}

int RunContentCheckOfCatalogue(std::ostream& out, const std::string& catalogueFile) {
  return CheckLevelSet(out, LoadLevelsFromCatalogue(catalogueFile), {});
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
    for (auto& p : CheckLevelFairness(level, {}, openParts)) problems.push_back(p);
  }
  for (auto& p : problems) out << p << "\n";
  size_t clues = 0, openables = 0, containers = 0, inside = 0;
  for (auto& l : set->levels) {
    clues += l.clues.size();
    openables += l.openables.size();
    containers += l.containers.size();
    std::set<std::string> held;
    for (auto& c : l.containers) held.insert(c.clue);
    for (auto& o : l.openables)
      for (auto& item : o.itemColliders)
        if (l.FindClue(item)) held.insert(item);
    inside += held.size();
  }
  out << "content check: " << set->levels.size() << " rooms, " << clues << " clues, "
      << openables << " openables, " << containers << " containers, " << inside
      << " clues inside, " << problems.size()
      << (problems.size() == 1 ? " problem\n" : " problems\n");
  return problems.empty() ? 0 : 1;
}

}  // namespace

}  // namespace kh
