// The model registry and the mesh cache.
#include "content/models/model_library.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "content/models/models_internal.h"
#include "platform/render/mesh.h"

namespace kh {

// Looks in the overrides first, so a colour set there wins even when the model does not list that
// name. Either pointer may be null, and its step is then skipped.
glm::vec4 ModelParams::c(const std::string& name) const {
  if (overrides) {
    auto it = overrides->find(name);
    if (it != overrides->end()) return it->second;
  }
  if (def)
    for (auto& [n, col] : def->colors)
      if (n == name) return col;
  return glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);  // a loud magenta shows a mistyped name at once
}

glm::vec4 ModelParams::Pattern(const std::string& name, const std::string& base) const {
  if (overrides && overrides->count(name)) return overrides->at(name);
  return c(base);
}

bool ModelDef::HasColor(const std::string& name) const {
  return std::any_of(colors.begin(), colors.end(), [&](auto& p) { return p.first == name; });
}

const std::vector<ModelDef>& AllModels() {
  static const std::vector<ModelDef> models = [] {
    std::vector<ModelDef> out;
    models::AddRoomModels(out);
    models::AddFurnitureModels(out);
    models::AddItemModels(out);
    models::AddAmbientModels(out);
    models::AddKitchenAndWearModels(out);
    models::AddDeskAndPlayModels(out);
    const std::pair<const char*, float> surfaces[] = {
        {"bed_double", 0.6f},    {"bed_single", 0.6f},    {"sofa", 0.5f},
        {"armchair", 0.52f},     {"chair", 0.49f},        {"office_chair", 0.5f},
        {"sun_lounger", 0.36f},  {"luggage_cart", 0.22f}, {"stool", 0.76f},
        {"massage_table", 0.79f}};
    // Both passes over the finished list match by id, so an id listed here that no model has is
    // simply ignored.
    for (auto& d : out)
      for (auto& [id, top] : surfaces)
        if (d.id == id) d.colliderTop = top;
    for (auto& d : out) d.pivoted = d.pivoted || d.id == "fan_head" || d.id == "fan_blades";
    // FindModel does a binary search by id, so the list must be sorted with this same comparison.
    // The vector is not changed afterwards, which keeps the pointers FindModel returns valid.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.id < b.id; });
    return out;
  }();
  return models;
}

const ModelDef* FindModel(const std::string& id) {
  auto& all = AllModels();
  auto it = std::lower_bound(all.begin(), all.end(), id,
                             [](const ModelDef& d, const std::string& v) { return d.id < v; });
  return it != all.end() && it->id == id ? &*it : nullptr;
}

namespace {
// Meshes are shared while something uses them: a room's furniture is built once however many
// times it stands in the room, and a model no room uses any more (the last level's) lets go of
// its memory and its GPU buffers.
std::unordered_map<std::string, std::weak_ptr<Mesh>>& Cache() {
  static std::unordered_map<std::string, std::weak_ptr<Mesh>> cache;
  return cache;
}

// The map walks its names in sorted order, so equal colour sets give equal keys. A default passed
// explicitly still makes a different key from one left out.
std::string CacheKey(const std::string& id, const std::map<std::string, glm::vec4>& colors,
                     glm::vec3 size) {
  std::string key = id;
  char buf[96];
  for (auto& [n, c] : colors) {
    std::snprintf(buf, sizeof buf, "|%s=%.4f,%.4f,%.4f,%.4f", n.c_str(), c.r, c.g, c.b, c.a);
    key += buf;
  }
  std::snprintf(buf, sizeof buf, "|s=%.4f,%.4f,%.4f", size.x, size.y, size.z);
  return key + buf;
}
}  // namespace

std::shared_ptr<Mesh> GetModelMesh(const std::string& id,
                                   const std::map<std::string, glm::vec4>& colors, glm::vec3 size) {
  const ModelDef* def = FindModel(id);
  if (!def) return nullptr;
  // A model that is not sized gets 1,1,1 whatever the caller passes, so a stray size cannot split
  // its cache entry. For a sized one only x is tested: 0 in x picks defaultSize, while {2, 0, 3}
  // is taken as it stands.
  glm::vec3 s = def->sized ? (size.x > 0.0f ? size : def->defaultSize) : glm::vec3(1.0f);
  std::string key = CacheKey(id, colors, s);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto kept = it->second.lock()) return kept;
    // The dead entry has to go, because emplace below does not replace an existing key and the new
    // mesh would stay out of the cache.
    cache.erase(it);
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = id;
  MeshBuilder builder(*mesh);
  ModelParams params{def, &colors, s};
  def->build(builder, params);
  mesh->MarkChanged();
  cache.emplace(key, mesh);
  return mesh;
}

// Meshes still held elsewhere live on, but the next request for one builds a second copy.
void ClearModelCache() { Cache().clear(); }
size_t ModelCacheSize() {
  auto& cache = Cache();
  // Expired entries stay in the map until they are asked for again, so they are dropped here
  // before counting.
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  return cache.size();
}

}  // namespace kh
