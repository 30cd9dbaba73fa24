// Registration of the model groups; each group lives in its own source file.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/models/mesh_builder.h"
#include "content/models/model_library.h"

namespace kh::models {

void AddRoomModels(std::vector<ModelDef>& out);
void AddFurnitureModels(std::vector<ModelDef>& out);
void AddItemModels(std::vector<ModelDef>& out);
void AddAmbientModels(std::vector<ModelDef>& out);
void AddKitchenAndWearModels(std::vector<ModelDef>& out);
void AddDeskAndPlayModels(std::vector<ModelDef>& out);

using V3 = glm::vec3;
using Colors = std::vector<std::pair<std::string, glm::vec4>>;
using Build = std::function<void(MeshBuilder&, const ModelParams&)>;
inline constexpr float kTau = 6.2831853f;

// A findable thing: its id, its named colours and how it is built.
inline ModelDef Item(const char* id, Colors colors, Build build) {
  ModelDef d;
  d.id = id;
  d.category = "item";
  d.colors = std::move(colors);
  d.build = std::move(build);
  return d;
}

// Darker or lighter shade of a colour (factor 1 = the same).
inline glm::vec4 Shade(const glm::vec4& c, float f) {
  return {glm::min(glm::vec3(c) * f, glm::vec3(1.0f)), c.a};
}

}  // namespace kh::models
