// The game's UI look: one palette and a set of sprites drawn at start-up with anti-aliased
// signed-distance shapes on the CPU, in one soft, rounded, casual style. Shapes meant to be
// tinted by an image's colour (rounded rectangles, pills, buttons) are drawn white; icons carry
// their own colours. Nine-slice sprites have their borders set so they stretch to any size.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace kh {

class Sprite;

struct UiPalette {
  glm::vec4 background;  // behind panels
  glm::vec4 panel;       // cream panel face
  glm::vec4 panelEdge;   // panel outline
  glm::vec4 primary;     // teal: main buttons, selected rows
  glm::vec4 primaryDark;
  glm::vec4 accent;  // coral: hints, badges
  glm::vec4 accentDark;
  glm::vec4 success;  // ticks, "found"
  glm::vec4 danger;   // timer running out, fail
  glm::vec4 gold;     // coins, stars
  glm::vec4 goldDark;
  glm::vec4 text;       // dark brown body text
  glm::vec4 textLight;  // on coloured buttons
  glm::vec4 textMuted;  // found rows, captions
  glm::vec4 shadow;     // soft drop shadows
  glm::vec4 dim;        // overlays behind panels
};
const UiPalette& Palette();

struct UiSprites {
  // Tintable (white) nine-slice shapes.
  std::shared_ptr<Sprite> roundedRect;   // radius 24 px, borders 28
  std::shared_ptr<Sprite> roundedFrame;  // outline only, 6 px line
  std::shared_ptr<Sprite> pill;          // fully rounded ends
  std::shared_ptr<Sprite> button;        // face with a darker lip underneath
  std::shared_ptr<Sprite> softShadow;    // black, soft edges, for under panels and buttons
  // Coloured nine-slice panels.
  std::shared_ptr<Sprite> panel;     // cream gradient with an outline and a top sheen
  std::shared_ptr<Sprite> rowPanel;  // a clue-list row
  std::shared_ptr<Sprite> slot;      // a goal slot: inset circle-cornered square
  std::shared_ptr<Sprite> banner;    // ribbon banner for titles
  // Shapes and icons (128 × 128 unless noted).
  std::shared_ptr<Sprite> circle;  // white disc, tintable
  std::shared_ptr<Sprite> checkboxEmpty;
  std::shared_ptr<Sprite> checkboxTicked;
  std::shared_ptr<Sprite> coin;
  std::shared_ptr<Sprite> hintBulb;
  std::shared_ptr<Sprite> heart;
  std::shared_ptr<Sprite> clock;
  std::shared_ptr<Sprite> star;
  std::shared_ptr<Sprite> arrow;    // pointing right, white
  std::shared_ptr<Sprite> chevron;  // pointing down, white (the fold control)
  std::shared_ptr<Sprite> lock;
  std::shared_ptr<Sprite> lockOpen;
  std::shared_ptr<Sprite> gear;   // settings
  std::shared_ptr<Sprite> cross;  // close, wrong tap
  std::shared_ptr<Sprite> plus;   // buy more
  std::shared_ptr<Sprite> soundOn;
  std::shared_ptr<Sprite> soundOff;
  std::shared_ptr<Sprite> vibration;
  std::shared_ptr<Sprite> music;   // a pair of notes, white
  std::shared_ptr<Sprite> motion;  // a ball with speed lines, white
  std::shared_ptr<Sprite> bell;    // the sound effects, white
  std::shared_ptr<Sprite> glow;  // radial soft glow, white
  std::shared_ptr<Sprite> hand;  // pointing hand for the tutorials, fingertip at the top

  std::shared_ptr<Sprite> Find(const std::string& name) const;  // by sprite name
  std::vector<std::shared_ptr<Sprite>> All() const;
};

// Drawn on first use and kept; safe to call from any thread (a second caller waits for the first).
const UiSprites& UiArt();
// Draws a fresh set with the sprites spread over at most `threads` threads (0: a few, 1: in order on
// the calling thread). The pixels are the same whatever the thread count.
UiSprites DrawUiSprites(int threads = 0);

// The UI font (Quicksand), by weight: "Regular", "Medium" or "Bold".
std::string UiFontPath(const std::string& weight = "Bold");

}  // namespace kh
