// The library of named models: room pieces, furniture and the small findable things, each built
// from the procedural primitives with named colour parameters. Built meshes are cached by model,
// colours and size, so a room that repeats a chair builds it once.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kh {

class Mesh;
class MeshBuilder;

struct ModelDef;

// What one build of a model sees: its colours (overrides over the model's defaults) and size.
struct ModelParams {
  const ModelDef* def = nullptr;
  const std::map<std::string, glm::vec4>* overrides = nullptr;
  glm::vec3 size{1.0f};  // only models marked `sized` read it; the others have their own size
  glm::vec4 c(const std::string& name) const;
  // A pattern's colour: its own when the object sets it, else the colour it lies on, so the
  // pattern shows only on the variants that ask for it.
  glm::vec4 Pattern(const std::string& name, const std::string& base) const;
};

struct ModelDef {
  std::string id;
  std::string category;                                   // "room", "furniture", "decor" or "item"
  std::vector<std::pair<std::string, glm::vec4>> colors;  // parameter names with defaults
  std::function<void(MeshBuilder&, const ModelParams&)> build;
  bool collider = true;  // false: the level gives it no collider by default (floors, trims)
  bool sized = false;    // true: the object's `size` field sets its extent (floors, walls, rugs)
  glm::vec3 defaultSize{1.0f};
  // Height of the default collider's top, when lower than the mesh (0 = the mesh's own top): a
  // bed's headboard must not cover the things lying on its duvet.
  float colliderTop = 0.0f;
  // The origin is an axle or a hinge the part turns about (a fan's head), not the floor under it.
  bool pivoted = false;
  bool HasColor(const std::string& name) const;
};

const std::vector<ModelDef>& AllModels();
const ModelDef* FindModel(const std::string& id);

// A shared, cached mesh. Meshes are shared between objects: a component that edits vertices
// must copy the mesh first. The cache keeps a mesh only while something holds it.
std::shared_ptr<Mesh> GetModelMesh(const std::string& id,
                                   const std::map<std::string, glm::vec4>& colors = {},
                                   glm::vec3 size = glm::vec3(0.0f));
void ClearModelCache();
size_t ModelCacheSize();  // meshes still in use

}  // namespace kh
