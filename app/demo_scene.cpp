/*
 * Builds a showcase scene from one shipped level, with a HUD over it filled with fixed sample
 * values. BuildDemoScene loads the level, frames the camera, builds the room, and sorts the clues
 * into found ones, which become icons, and open ones, which become rows. The HUD builders then lay
 * out the canvas from those results, using a few small helpers that create anchored rectangles,
 * images and labels. Two components keep the scene moving afterwards: one holds the spotlight's
 * hole over its clue and the other fades the dimming in. Both work through the material of the
 * Image on their own object, and do nothing without it.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "content/catalogue.h"
#include "content/level_template.h"
#include "content/ui_style.h"
#include "game/goals/goal_icon.h"
#include "platform/core/log.h"
#include "platform/fx/particle_presets.h"
#include "platform/fx/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/icon_baker.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;


// The showcase room: one of the game's own level templates, built as the game builds it.
const char* kDemoRoom = "h1_guest_room";

// On an axis where both anchors are equal, size is the rectangle's own size; where they differ, it
// is added to the span between them, so zero fills the parent and a negative value leaves margins.
// The position places the pivot relative to the anchors.
RectTransform* UiObject(Scene& s, const std::string& name, Transform* parent, vec2 anchorMin, vec2 anchorMax,
                        vec2 pivot, vec2 pos, vec2 size) {
  GameObject* o = s.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* UiObject(Scene& s, const std::string& name, RectTransform* parent, vec2 anchorMin, vec2 anchorMax,
                        vec2 pivot, vec2 pos, vec2 size) {
  return UiObject(s, name, &parent->transform(), anchorMin, anchorMax, pivot, pos, size);
}

// Sliced is the default because panels and pills are stretched to many sizes and must keep their
// corners. Icons and circles pass false and are drawn as a whole.
Image* AddImage(RectTransform* rt, std::shared_ptr<Sprite> sprite, vec4 color, bool sliced = true) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  img->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
  return img;
}

// Labels refuse raycasts, so a press on the text of a clue row reaches the button behind it.
Label* AddLabel(RectTransform* rt, const std::string& text, float size, vec4 color, bool bold,
                TextAlignment align = TextAlignment::Center) {
  auto* l = rt->gameObject()->AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->color = color;
  l->bold = bold;
  l->alignment = align;
  l->raycastTarget = false;
  return l;
}

// The inset is left, bottom, right, top. The size shrinks by the sum of both sides and the centre
// moves by half their difference: {76, 0, 0, 0} gives width -76 and a shift of +38, so the left
// edge moves in by 76 and the right edge stays put.
RectTransform* Stretch(Scene& s, const std::string& name, Transform* parent, vec4 inset = vec4(0.0f)) {
  RectTransform* rt = UiObject(s, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt->SetSizeDelta({-(inset.x + inset.z), -(inset.y + inset.w)});
  rt->SetAnchoredPosition({(inset.x - inset.z) * 0.5f, (inset.y - inset.w) * 0.5f});
  return rt;
}

RectTransform* Stretch(Scene& s, const std::string& name, RectTransform* parent, vec4 inset = vec4(0.0f)) {
  return Stretch(s, name, &parent->transform(), inset);
}

// The shadow is 12 units larger than the pill and sits 8 lower, so it shows 6 at each side and 14
// below, while its top edge hides 2 inside the face. It is created first so that the face covers
// it.
void TopBarPill(Scene& s, RectTransform* p) {
  const UiSprites& art = UiArt();
  RectTransform* shadow = UiObject(s, "Shadow", p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {12, 12});
  AddImage(shadow, art.softShadow, Palette().shadow);
  AddImage(Stretch(s, "Face", p), art.pill, Palette().panel);
}

// The bar spans the canvas less 24 units on either side. The pills are anchored to its left end,
// middle and right end, so a wider canvas only widens the gaps. Their widths add up to 800,
// against a bar of 1032 on a canvas 1080 wide.
void BuildTopBar(Scene& s, Transform* canvas, int level) {
  const UiSprites& art = UiArt();
  const UiPalette& pal = Palette();
  RectTransform* bar = UiObject(s, "TopBar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-48, 116});

  RectTransform* lv = UiObject(s, "Level", bar, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {250, 104});
  TopBarPill(s, lv);
  AddLabel(Stretch(s, "Text", lv), "Level " + std::to_string(level), 46, pal.text, true);

  RectTransform* timer = UiObject(s, "Timer", bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {270, 104});
  TopBarPill(s, timer);
  AddImage(UiObject(s, "Clock", timer, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {84, 84}), art.clock, vec4(1.0f), false);
  AddLabel(Stretch(s, "Text", timer, {76, 0, 0, 0}), "03:45", 50, pal.text, true);

  RectTransform* coins = UiObject(s, "Coins", bar, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {280, 104});
  TopBarPill(s, coins);
  AddImage(UiObject(s, "Coin", coins, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {86, 86}), art.coin, vec4(1.0f), false);
  AddLabel(Stretch(s, "Text", coins, {80, 0, 6, 0}), "1,250", 46, pal.text, true);
}

// The flag chooses the row's tick, colours and button text together.
struct ClueRow {
  std::string text;
  bool found;
};

// The panel at the bottom: goal slots that scroll sideways above the rows of the clue list.
void BuildCluePanel(Scene& s, Transform* canvas, const std::vector<std::shared_ptr<Sprite>>& found,
                    int slots, const std::vector<ClueRow>& rows) {
  const UiSprites& art = UiArt();
  const UiPalette& pal = Palette();
  // The panel's lowest 40 units hang below the canvas edge, which leaves 660 of its 700 visible.
  // BuildHintButton relies on that height.
  RectTransform* panel = UiObject(s, "CluePanel", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, -40}, {0, 700});
  RectTransform* shade = UiObject(s, "Shade", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, 18}, {20, 80});
  AddImage(shade, art.softShadow, pal.shadow);
  AddImage(Stretch(s, "Face", panel), art.panel, vec4(1.0f));

  // Goal slots.
  RectTransform* bar = UiObject(s, "GoalsBar", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-56, 172});
  RectTransform* viewport = Stretch(s, "Viewport", bar, {6, 6, 6, 6});
  AddImage(viewport, art.roundedRect, vec4(1.0f));
  // The mask takes its shape from the image added just above, so that image must stay even though
  // it is not drawn itself.
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  RectTransform* content = UiObject(s, "Content", viewport, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {150.0f * float(slots) + 20.0f, 0});
  auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 14;
  row->padding = {6, 6, 4, 4};
  row->childAlignment = ChildAlignment::MiddleLeft;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  // The scroll component sits on the bar and slides the content sideways inside the viewport,
  // which clips whatever lies beyond it.
  auto* scroll = bar->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->vertical = false;
  for (int i = 0; i < slots; ++i) {
    RectTransform* slot = UiObject(s, "Slot" + std::to_string(i), content, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140});
    auto* le = slot->gameObject()->AddComponent<LayoutElement>();
    le->preferredWidth = 140;
    le->preferredHeight = 140;
    AddImage(slot, art.slot, vec4(1.0f));
    // Icons fill the slots from the left. A slot past the end of the list, or one whose icon is
    // null, gets the question mark instead.
    if (i < int(found.size()) && found[size_t(i)]) {
      Image* img = AddImage(Stretch(s, "Icon", slot, {10, 10, 10, 10}), found[size_t(i)], vec4(1.0f), false);
      img->preserveAspect = true;
    } else {
      AddLabel(Stretch(s, "Question", slot), "?", 70, pal.textMuted, true);
    }
  }

  // Clue rows.
  RectTransform* list = UiObject(s, "ClueList", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {-56, -330});
  // The list is 700 - 330 = 370 units high and ends 65 below the goals bar. Three rows take 3 *
  // 108 + 2 * 14 = 352, so a fourth would not fit without changing these sizes.
  auto* col = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  col->spacing = 14;
  col->childControlWidth = true;
  col->childForceExpandHeight = false;
  col->childAlignment = ChildAlignment::UpperCenter;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ClueRow& c = rows[i];
    RectTransform* r = UiObject(s, "Row" + std::to_string(i), list, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 108});
    r->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 108;
    Image* bg = AddImage(r, art.rowPanel, c.found ? vec4(0.93f, 0.9f, 0.86f, 1.0f) : vec4(1.0f));
    r->gameObject()->AddComponent<Button>()->targetGraphic = bg;
    RectTransform* box = UiObject(s, "Check", r, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {18, 0}, {72, 72});
    AddImage(box, c.found ? art.checkboxTicked : art.checkboxEmpty, vec4(1.0f), false);
    // The left inset clears the checkbox, which ends at 18 + 72 = 90, by 16 units. The right inset
    // clears the hint button, which takes 16 + 126 = 142, by 8. Change them together.
    Label* text = AddLabel(Stretch(s, "Text", r, {106, 0, 150, 0}), c.text, 40, c.found ? pal.textMuted : pal.text,
                           false, TextAlignment::Left);
    // Long clue texts shrink to fit the row, but not below 28.
    text->autoSize = true;
    text->fontSizeMin = 28;
    RectTransform* hint = UiObject(s, "Hint", r, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {126, 74});
    AddImage(hint, art.button, c.found ? vec4(0.8f, 0.76f, 0.7f, 1.0f) : pal.accent);
    // The bottom inset of 6 raises the centred text by 3 units.
    AddLabel(Stretch(s, "Text", hint, {0, 6, 0, 0}), c.found ? "Found" : "Hint", 32, pal.textLight, true);
  }
}

void BuildHintButton(Scene& s, Transform* canvas, int hints) {
  const UiSprites& art = UiArt();
  const UiPalette& pal = Palette();
  // Its bottom edge at 690 stands 30 units above the visible top of the clue panel, so a change to
  // the panel's height must be matched here.
  RectTransform* b = UiObject(s, "HintButton", canvas, {1, 0}, {1, 0}, {1, 0}, {-30, 690}, {156, 156});
  AddImage(UiObject(s, "Shadow", b, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -8}, {16, 16}), art.softShadow, pal.shadow);
  AddImage(Stretch(s, "Face", b), art.circle, pal.primary, false);
  AddImage(Stretch(s, "Bulb", b, {26, 26, 26, 26}), art.hintBulb, vec4(1.0f), false);
  // The badge is centred on a point 16 units in from the button's top right corner, so it
  // overhangs the edge.
  RectTransform* badge = UiObject(s, "Count", b, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {60, 60});
  AddImage(badge, art.circle, pal.accent, false);
  AddLabel(Stretch(s, "Text", badge), std::to_string(hints), 36, pal.textLight, true);
}

// Keeps the spotlight's hole on a room object as the camera moves: the hole's centre is in the
// overlay's canvas units, measured from the overlay's centre.
class SpotlightFollower : public Component {
 public:
  Handle<GameObject> target;

 protected:
  // Runs in LateUpdate so that camera moves made during Update are already in the projection;
  // otherwise the hole could trail the object by a frame.
  void LateUpdate() override {
    auto* img = gameObject()->GetComponent<Image>();
    Camera* cam = Camera::main();
    if (!img || !img->material || !cam || !target) return;
    vec3 screen = cam->WorldToScreenPoint(target->transform().position());
    vec2 local;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    // The null camera suits an overlay canvas, whose rectangles are already in screen space. The
    // local point is measured from the pivot, so the rectangle's centre is subtracted to keep the
    // result right for a pivot that is not central.
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, vec2(screen), nullptr, local))
      img->material->SetVector("_Center", {local.x - rt->rect().center().x, local.y - rt->rect().center().y, 0, 0});
  }
};

// The showcase's little story: confetti at once, then after a moment the hint spotlight dims
// the room around a clue.
class SpotlightFade : public Component {
 public:
  // Times are in seconds on the Time::time clock, not counted from when the component was added;
  // alpha is the opacity at the end of the fade.
  float delay = 2.5f, duration = 0.5f, alpha = 0.72f;

 protected:
  void Update() override {
    auto* img = gameObject()->GetComponent<Image>();
    if (!img || !img->material) return;
    // Clamping holds the overlay clear before the delay and at full strength after the fade. With
    // the defaults, time 2.75 gives k = 0.5, which the smoothstep below keeps at 0.5, for an
    // opacity of 0.36; from 3.0 on it is 0.72.
    float k = std::clamp((float(Time::time) - delay) / duration, 0.0f, 1.0f);
    glm::vec4 c = img->material->GetColor("_Color");
    c.a = alpha * k * k * (3.0f - 2.0f * k);
    img->material->SetColor("_Color", c);
  }
};

// Changes only a first letter from a to z; an empty text, or one starting with a digit or a
// non-ASCII character, comes back as it was.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

// A level that fails to load is not fatal: the error is logged and the HUD is still built over a
// plain background, with empty slots, no clue rows and no spotlight.
void BuildDemoScene(Scene& scene) {
  std::string path = DefaultContentDir() + "/levels/" + kDemoRoom + ".json";
  ContentResult<LevelTemplate> level = LoadLevelTemplate(path);

  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  // Turned to look straight down, which makes world +z the top of the screen; the framing below
  // depends on this.
  camObj->transform().SetLocalEulerAngles({90, 0, 0});
  auto* cam = camObj->AddComponent<Camera>();
  cam->nearClipPlane = 1.0f;
  cam->farClipPlane = 80.0f;
  if (level) cam->pitch = level->cameraPitch;

  BuiltLevel room;
  std::vector<std::shared_ptr<Sprite>> icons;
  std::vector<ClueRow> rows;
  int slots = 8;
  GameObject* spotlightTarget = nullptr;
  if (level) {
    // The panel covers the bottom third of the screen: the view takes in the top of the room
    // and leaves its bottom under the panel, as a player sees it before panning.
    cam->orthographicSize = level->cameraSize + 0.9f;
    // The orthographic size is half the view's height, so placing the camera that far below top
    // puts the view's upper edge there. With zMax 5 and cameraSize 6, the size is 6.9, top is 5.25
    // and the camera's z is -1.65. This must be done before the clues are projected to the screen
    // further down.
    float top = level->zMax + 0.25f;
    camObj->transform().localPosition = {level->cameraPos.x, level->cameraPos.y, top - cam->orthographicSize};
    cam->backgroundColor = level->floorColor;
    room = BuildLevelObjects(scene, *level, nullptr);
    slots = std::max(6, int(level->clues.size()));
    // The first two clues are already found (icons in the slots); the list shows the two
    // nearest the middle of the view, and the first of them gets the hint spotlight.
    std::vector<std::pair<float, const ClueSpec*>> open;
    for (size_t i = 0; i < level->clues.size(); ++i) {
      const ClueSpec& clue = level->clues[i];
      // A clue whose object is not in the built room is passed over, giving neither an icon nor an
      // open row.
      GameObject* o = room.Find(clue.object.name);
      if (!o) continue;
      if (i < 2) {
        // The icon is baked from a separate model, which is destroyed at once so that it never
        // appears in the room. The room's own object is only hidden.
        GameObject* model = BuildClueModel(scene, clue, nullptr);
        icons.push_back(IconBaker::Current().Bake(*model, clue.icon.size, RoomIconView(cam)));
        scene.DestroyImmediate(model);
        o->SetActive(false);
        continue;
      }
      // Distances are in pixels from a point halfway across and 60% up the screen, at (540, 1152)
      // on 1080 by 1920. It is above the true middle because the panel covers the bottom.
      glm::vec2 p = glm::vec2(cam->WorldToScreenPoint(o->transform().position()));
      open.push_back({glm::distance(p, glm::vec2(0.5f, 0.6f) * glm::vec2(Screen::width, Screen::height)), &clue});
    }
    // The pointers refer into level->clues, which must not be altered while this list is in use.
    std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // At most two open rows and one found row are made, which is what the panel's list has room
    // for.
    for (size_t i = 0; i < open.size() && i < 2; ++i) rows.push_back({Capitalised(open[i].second->clueDescription), false});
    if (!level->clues.empty()) rows.push_back({Capitalised(level->clues[0].clueDescription), true});
    if (!open.empty()) spotlightTarget = room.Find(open[0].second->object.name);
  } else {
    Log::Error("Demo: cannot build the showcase room: {0}", level.error());
    camObj->transform().localPosition = {0, 20, 0};
    cam->backgroundColor = Palette().background;
  }

  GameObject* canvasObj = scene.CreateObject("HUD");
  canvasObj->AddComponent<RectTransform>();
  canvasObj->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
  // Sizes in the HUD builders are in units of a 1080 by 1920 canvas: at exactly that resolution a
  // unit is one pixel, and at twice it, two.
  auto* scaler = canvasObj->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  Transform* ct = &canvasObj->transform();

  // The hint spotlight dims the room around the next clue to find.
  RectTransform* overlay = Stretch(scene, "SpotlightOverlay", ct);
  // Added to the canvas before the HUD parts so that they are drawn over the dimming, and closed
  // to raycasts because it covers the whole screen and would otherwise catch their presses.
  auto* dim = overlay->gameObject()->AddComponent<Image>();
  dim->raycastTarget = false;
  auto spot = std::make_shared<Material>("UI/CircleHoleOverlay");
  // Opacity starts at zero and only SpotlightFade raises it, so without a target the overlay stays
  // invisible.
  spot->SetColor("_Color", {0.05f, 0.03f, 0.02f, 0.0f});
  spot->SetFloat("_Radius", 150.0f);
  spot->SetFloat("_Softness", 60.0f);
  // Keeps the hole far outside the canvas until SpotlightFollower first places it.
  spot->SetVector("_Center", {100000, 100000, 0, 0});
  dim->material = spot;
  if (spotlightTarget) {
    overlay->gameObject()->AddComponent<SpotlightFollower>()->target = spotlightTarget;
    overlay->gameObject()->AddComponent<SpotlightFade>();
  }

  BuildTopBar(scene, ct, 3);
  BuildHintButton(scene, ct, 2);
  BuildCluePanel(scene, ct, icons, slots, rows);

  RectTransform* burst = UiObject(scene, "Confetti", ct, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 250}, {10, 10});
  auto* ps = burst->gameObject()->AddComponent<ParticleSystem>();
  ConfettiBurst(*ps, 100.0f);
  // The paper is a plain white texture made in memory, twice as wide as it is high, so the
  // confetti needs no image file.
  auto paper = std::make_shared<Texture2D>(4, 2);
  paper->name = "confetti paper";
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) paper->SetPixel(x, y, {255, 255, 255, 255});
  ps->sprite = Sprite::Create(paper, paper->name);
  ps->playOnAwake = true;
}

}  // namespace kh
