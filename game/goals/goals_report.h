// What the clue panel shows, for the state report: each row (height, ticked, hint look), each
// goal slot (icon, taken, flight stage), the fold of the panel and the hint mode.
#pragma once

#include <nlohmann/json.hpp>

namespace kh {

class Scene;

// {"rows": [...], "slots": [...], "panel": {...}, "hint": {...}}; members without their
// controllers in the scene are left out.
nlohmann::json GoalsReport(Scene& scene);

}  // namespace kh
