// The home page of the game's scene (the column of room cards, the hotel banners, Play and the
// settings button, with the page's own settings panel) and the unlock sequence every level built
// from a template with one gets.
#pragma once

namespace kh {

struct MainSceneContext;

void AddHomePageToMainScene(MainSceneContext& ctx);
// Levels built from now on get their unlock sequence (with the scene's unlock sound).
void AddLevelUnlocksToLevels();

}  // namespace kh
