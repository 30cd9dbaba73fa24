// The scene's end-of-level parts: the win panel with its progress bar and coin flight, the fail
// panel with its time-added panel, and the loading doors over everything.
#pragma once

namespace kh {

class GameObject;
struct MainSceneContext;

// Each returns the object the HUD controller shows and hides (win and fail), or the loading
// screen's cover.
GameObject* BuildWinPanel(MainSceneContext& ctx);
GameObject* BuildFailPanel(MainSceneContext& ctx);
GameObject* BuildLoadingScreen(MainSceneContext& ctx);

}  // namespace kh
