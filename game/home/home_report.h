// What the home page and the unlock sequence show, for the state report.
#pragma once

#include <nlohmann/json.hpp>

namespace kh {

class Scene;

// {"shown", "banner" (text or null), "cards": [{"level", "look", "title"}...]} in column order:
// the completed card first (while it shows), then the next level and the ones after it.
nlohmann::json HomeReport(Scene& scene);
// {"running", "stage" (a short word, null when none)}.
nlohmann::json UnlockReport(Scene& scene);

}  // namespace kh
