#include "app/report.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/automation/screen_locator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/render/camera.h"

namespace kh {
namespace {

nlohmann::json Vec3(const glm::vec3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

void AddCamera(nlohmann::json& r) {
  Camera* cam = Camera::main();
  if (!cam) return;
  r["camera"] = {{"position", Vec3(cam->transform().position())}, {"orthoSize", cam->orthographicSize}};
}

}  // namespace

nlohmann::json Report::Build(Engine& engine) {
  nlohmann::json r;
  r["frame"] = engine.frame();
  r["time"] = Time::time;
  r["paused"] = engine.paused();
  r["screen"] = {{"width", Screen::width}, {"height", Screen::height}};
  AddCamera(r);
  return r;
}

bool Report::Write(const nlohmann::json& report, const std::string& file, std::string* error) {
  std::string text = report.dump(2) + "\n";
  if (file.empty() || file == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  out.close();
  if (!out) {
    if (error) *error = "cannot write the report " + file + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace kh
