/*
 * Builds the clue panel and the hint mode in code, as trees of objects under the scene's canvas,
 * and hands them to the clue manager. AddCluePanelToMainScene sets the order: BuildCluePanel makes
 * the tree and returns its parts in a CluePanel, BuildHintMode takes parts from that struct, and
 * ConnectClueManager gives the manager the list and goal parents with the templates for rows and
 * goal slots. The templates are functions that fill an empty root object, so rows, slots, flying
 * goals and trails are made later from them. Object names, component order and sibling order
 * matter here, since animation curves find children by name and later siblings draw on top.
 */
#include "game/goals/clue_panel_builder.h"

#include <memory>

#include "game/effects/motion_preference.h"
#include "game/clues/clue_manager.h"
#include "game/goals/clue_canvas_goal_image.h"
#include "game/goals/clue_list_caption.h"
#include "game/goals/clue_list_item.h"
#include "game/goals/goals_slot_view.h"
#include "game/goals/panel_art.h"
#include "game/goals/panel_minimize_controller.h"
#include "game/hint/hint_booster.h"
#include "game/scene/main_scene.h"
#include "game/scene/ui_kit.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/fx/particle_system.h"
#include "platform/fx/trail_renderer.h"
#include "platform/render/mesh.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {

namespace {

namespace palette {
constexpr glm::vec4 kPanel{1.0f, 0.985f, 0.962f, 1.0f};
constexpr glm::vec4 kPanelShadow{0.22f, 0.16f, 0.32f, 0.12f};
constexpr glm::vec4 kTray{0.945f, 0.925f, 0.965f, 1.0f};
// Shared by the clue counter, the fold button, the hint banner and one confetti colour, so a
// change here shows in all four.
constexpr glm::vec4 kPlum{0.37f, 0.26f, 0.56f, 1.0f};
constexpr glm::vec4 kSlotWell{0.9f, 0.875f, 0.95f, 1.0f};
constexpr glm::vec4 kQuestion{0.66f, 0.6f, 0.78f, 1.0f};
constexpr glm::vec4 kRowShadow{0.25f, 0.18f, 0.35f, 0.12f};
constexpr glm::vec4 kHighlight{1.0f, 0.9f, 0.56f, 1.0f};
constexpr glm::vec4 kRowText{0.24f, 0.19f, 0.33f, 1.0f};
// The same colour as kPanel at 55%, so the goals under the veil fade towards the sheet instead of
// darkening. The plum counter's red of 0.37 becomes 0.55 * 1.0 + 0.45 * 0.37, about 0.72.
constexpr glm::vec4 kVeil{1.0f, 0.985f, 0.962f, 0.55f};
constexpr glm::vec4 kPink{0.96f, 0.45f, 0.62f, 1.0f};
constexpr glm::vec4 kSky{0.35f, 0.66f, 0.96f, 1.0f};
}  // namespace palette

// Keys are four-component whatever the property is: positions and scales use the separate
// components, while an alpha key repeats one number in all four.
AnimationCurve Curve(std::string path, std::string property,
                     std::vector<AnimationCurve::Key> keys) {
  AnimationCurve c;
  c.path = std::move(path);
  c.property = std::move(property);
  c.keys = std::move(keys);
  return c;
}

// The length is given by the caller and not worked out from the keys, so the two have to be
// changed together: RowSlideUp is 0.32 long because its last position key is at 0.32.
std::shared_ptr<AnimationClip> Clip(std::string name, float length,
                                    std::vector<AnimationCurve> curves) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->curves = std::move(curves);
  return clip;
}

// Rows rise into place and fade in; leaving, they drift left and fade out. The motion is on the
// row's "Content" child, so the list's layout keeps the row itself where it belongs.
std::shared_ptr<AnimatorController> RowAnimator() {
  // Built on the first call and then shared by all rows, so a change made to the controller
  // through one row would reach the others.
  static std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back(
        {"Hidden",
         Clip("RowHidden", 0.0f,
              {Curve("Content", "alpha", {{0.0f, glm::vec4(0.0f)}}),
               Curve("Content", "anchoredPosition", {{0.0f, glm::vec4(0, -48, 0, 0)}})}),
         1.0f, ""});
    // The row is fully opaque at 0.22 while it still climbs until 0.32, so the text can be read
    // before the motion ends. The first keys repeat the Hidden pose, alpha 0 and 48 units low,
    // which lets a hidden row start without a jump.
    c->states.push_back(
        {"SlideUp",
         Clip("RowSlideUp", 0.32f,
              {Curve("Content", "alpha", {{0.0f, glm::vec4(0.0f)}, {0.22f, glm::vec4(1.0f)}}),
               Curve("Content", "anchoredPosition",
                     {{0.0f, glm::vec4(0, -48, 0, 0)}, {0.32f, glm::vec4(0.0f)}})}),
         1.0f, ""});
    // Ends at alpha 0 and 160 units to the left. It begins from the resting pose that SlideUp ends
    // in.
    c->states.push_back(
        {"SlideDown",
         Clip("RowSlideDown", 0.3f,
              {Curve("Content", "alpha", {{0.0f, glm::vec4(1.0f)}, {0.3f, glm::vec4(0.0f)}}),
               Curve("Content", "anchoredPosition",
                     {{0.0f, glm::vec4(0.0f)}, {0.3f, glm::vec4(-160, 0, 0, 0)}})}),
         1.0f, ""});
    c->transitions.push_back({"", "SlideUp", "SlideUp", "", true});
    c->transitions.push_back({"", "SlideDown", "SlideDown", "", true});
    return c;
  }();
  return controller;
}

// The hint banner drops in from above the panel and fades; closing fades it out.
std::shared_ptr<AnimatorController> HintBannerAnimator() {
  // One shared controller, built on first use, as for the rows.
  static std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({"Idle", Clip("HintIdle", 0.0f, {}), 1.0f, ""});
    // The banner stays in its place and grows from 90% to full size while its alpha rises, both
    // over 0.25. Close runs on alpha alone and leaves the scale as it is.
    c->states.push_back(
        {"Open",
         Clip("HintOpen", 0.25f,
              {Curve("", "alpha", {{0.0f, glm::vec4(0.0f)}, {0.25f, glm::vec4(1.0f)}}),
               Curve("", "scale",
                     {{0.0f, glm::vec4(0.9f, 0.9f, 1, 0)}, {0.25f, glm::vec4(1, 1, 1, 0)}})}),
         1.0f, ""});
    c->states.push_back(
        {"Close",
         Clip("HintClose", 0.15f,
              {Curve("", "alpha", {{0.0f, glm::vec4(1.0f)}, {0.15f, glm::vec4(0.0f)}})}),
         1.0f, ""});
    c->transitions.push_back({"", "Open", "Open", "", true});
    c->transitions.push_back({"", "Close", "Close", "", true});
    return c;
  }();
  return controller;
}

// Sets up a single burst at time 0. The longest particle life, 1.1, fits inside the duration of
// 1.2, so no piece outlives the effect. As playOnAwake is on, the object that holds the system has
// to be kept inactive until the burst is wanted.
void ConfettiBurst(ParticleSystem& p) {
  p.playOnAwake = true;
  p.duration = 1.2f;
  p.startLifetimeMin = 0.7f, p.startLifetimeMax = 1.1f;
  p.startSpeedMin = 700.0f, p.startSpeedMax = 1500.0f;
  p.startSizeMin = 22.0f, p.startSizeMax = 36.0f;
  p.startRotationMin = 0.0f, p.startRotationMax = 360.0f;
  p.angularVelocityMin = -420.0f, p.angularVelocityMax = 420.0f;
  p.startColors = {ui_palette::kAccent, ui_palette::kCoin, ui_palette::kGo,
                   palette::kPlum,      palette::kPink,    palette::kSky};
  p.gravityModifier = 160.0f;
  p.drag = 2.2f;
  p.simulationSpace = ParticleSystem::Space::Local;
  // The count of 90 goes through MotionPreference each time a flying goal is made from its
  // template, so the preference is read then and not once at startup.
  p.bursts = {{0.0f, MotionPreference::ConfettiCount(90)}};
  p.shape = ParticleSystem::Shape::Circle;
  p.shapeRadius = 30.0f;
  // Key times are shares of a particle's life: a piece that lives 1.0 s keeps its full colour for
  // 0.7 s and fades out in the last 0.3 s.
  p.colorOverLifetime.keys = {
      {0.0f, glm::vec4(1.0f)}, {0.7f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  p.sizeOverLifetimeEnd = 0.6f;
  p.sprite = ConfettiSprite();
}

// A smaller and shorter relative of ConfettiBurst: one burst of a fixed 22 particles with no
// gravity set, shrinking to 30% of their size. It too plays as soon as its object becomes active.
void SparkleBurst(ParticleSystem& p) {
  p.playOnAwake = true;
  p.duration = 0.7f;
  p.startLifetimeMin = 0.4f, p.startLifetimeMax = 0.7f;
  p.startSpeedMin = 160.0f, p.startSpeedMax = 340.0f;
  p.startSizeMin = 28.0f, p.startSizeMax = 46.0f;
  p.startRotationMin = 0.0f, p.startRotationMax = 45.0f;
  p.angularVelocityMin = -90.0f, p.angularVelocityMax = 90.0f;
  p.startColors = {ui_palette::kCoin, glm::vec4(1.0f, 0.62f, 0.25f, 1.0f),
                   glm::vec4(1.0f, 0.95f, 0.7f, 1.0f)};
  p.simulationSpace = ParticleSystem::Space::Local;
  p.bursts = {{0.0f, 22}};
  p.shape = ParticleSystem::Shape::Circle;
  p.shapeRadius = 30.0f;
  p.drag = 2.5f;
  p.colorOverLifetime.keys = {
      {0.0f, glm::vec4(1.0f)}, {0.6f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
  p.sizeOverLifetimeEnd = 0.3f;
  p.sprite = SparkleSprite();
}

// Wires the panel into the scene's clue manager once every object of the scene exists, so the
// clue manager may be made before or after the panel.
class CluePanelConnector : public Component {
 public:
  // Filled in after AddComponent has returned, so it may be read in Start but not yet in Awake.
  CluePanel panel;

 protected:
  void Start() override { ConnectClueManager(scene(), panel); }
};

// A see-through piece: its alpha is carried by a canvas group, so it is the same whether the
// renderer takes an image's own alpha or only its groups'.
Image* AddTranslucent(RectTransform* rect, glm::vec4 color, bool rounded) {
  // Splits the colour in two: the image gets the RGB at full opacity and the group gets the alpha,
  // 0.12 for kRowShadow. To fade such a piece later, change the group. The group also dims
  // whatever is put under this rect.
  Image* image = AddPanel(rect, glm::vec4(glm::vec3(color), 1.0f), rounded);
  rect->gameObject()->AddComponent<CanvasGroup>()->alpha = color.a;
  return image;
}

// The sprite may be null, as for goal icons whose picture is not known when the template runs. The
// image ignores pointers, so a tap on a checkbox or a hint pointer falls through to the card
// behind it.
Image* AddSprite(RectTransform* rect, std::shared_ptr<Sprite> sprite, glm::vec4 color) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

}  // namespace

// The root holds what the list and the input need (layout size, button, animator, ClueListItem),
// and all that is drawn sits under "Content". That split lets the animation move the look of a row
// without disturbing the layout.
Prefab ClueRowTemplate() {
  return {"ClueRow", [](GameObject& root) {
            Scene& s = root.scene();
            auto* rect = root.AddComponent<RectTransform>();
            rect->SetAnchors({0, 1}, {1, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({0, ClueListItem::kMinHeight});
            // A starting height only. The list's layout group controls child heights and reads
            // this value, so ClueListItem can make a row taller for a long description by raising
            // it.
            root.AddComponent<LayoutElement>()->preferredHeight = ClueListItem::kMinHeight;

            RectTransform* content = MakeFill(s, "Content", &root.transform());
            // The name "Content" and this CanvasGroup are what RowAnimator's curves drive. If the
            // child is renamed the curves find no target, and without the group there is no alpha
            // to animate.
            content->gameObject()->AddComponent<CanvasGroup>();
            RectTransform* shadow = MakeRect(s, "Shadow", &content->transform(), {0, 0}, {1, 1},
                                             {0.5f, 0.5f}, {0, -3}, {0, 0});
            AddTranslucent(shadow, palette::kRowShadow, true)->raycastTarget = false;
            RectTransform* card = MakeFill(s, "Card", &content->transform());
            Image* cardImage = AddPanel(card, ui_palette::kWhite);
            RectTransform* highlight = MakeFill(s, "Highlight", &content->transform(), 3.0f);
            AddPanel(highlight, palette::kHighlight)->raycastTarget = false;

            RectTransform* box = MakeRect(s, "Checkbox", &content->transform(), {0, 0.5f},
                                          {0, 0.5f}, {0.5f, 0.5f}, {50, 0}, {52, 52});
            Image* boxImage = AddSprite(box, CheckboxEmptySprite(), ui_palette::kWhite);

            // Inset to clear both neighbours: the text starts 96 units from the left (91 + 5),
            // past the checkbox that ends at 50 + 26 = 76, and stops 86 from the right (91 - 5),
            // before the pointer that begins 74 from that edge.
            RectTransform* text = MakeRect(s, "Description", &content->transform(), {0, 0}, {1, 1},
                                           {0.5f, 0.5f}, {5, 0}, {-182, -8});
            auto* label = text->gameObject()->AddComponent<Label>();
            label->fontSize = 36.0f;
            label->bold = false;
            label->alignment = TextAlignment::Left;
            label->wrap = true;
            label->raycastTarget = false;

            RectTransform* pointer = MakeRect(s, "HintPointer", &content->transform(), {1, 0.5f},
                                              {1, 0.5f}, {0.5f, 0.5f}, {-46, 0}, {56, 56});
            AddSprite(pointer, HintPointerSprite(), ui_palette::kAccent);

            // ClueListItem has private handles for a button, a layout element, a rect and an
            // animator, which cannot be set from here. All four are therefore on the root before
            // the item is added. The card is the target graphic because it is the piece of the row
            // left to take taps.
            auto* button = root.AddComponent<Button>();
            button->targetGraphic = cardImage;
            root.AddComponent<Animator>()->controller = RowAnimator();

            auto* item = root.AddComponent<ClueListItem>();
            item->clueDescText = label;
            item->checkboxImage = boxImage;
            item->defaultColor = palette::kRowText;
            item->checkboxTrueSprite = CheckboxTickedSprite();
            item->arrowObject = pointer->gameObject();
            item->backgroundObject = highlight->gameObject();
          }};
}

// The picture that travels to a goal slot. The icon is made after the confetti and so draws over
// it, and its sprite is left empty for whoever launches the goal.
Prefab FlyingGoalTemplate() {
  return {"FlyingGoal", [](GameObject& root) {
            Scene& s = root.scene();
            auto* rect = root.AddComponent<RectTransform>();
            rect->SetSizeDelta({92, 92});
            RectTransform* confetti = MakeRect(s, "Confetti", &root.transform(), {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
            ConfettiBurst(*confetti->gameObject()->AddComponent<ParticleSystem>());
            // Kept off because the system plays on awake: switching the object on is what fires
            // the confetti.
            confetti->gameObject()->SetActive(false);
            RectTransform* icon = MakeFill(s, "Icon", &root.transform());
            AddSprite(icon, nullptr, ui_palette::kWhite);
          }};
}

// The trail narrows from 0.32 to nothing and its alpha drops from 0.95 to 0 along its length, so
// the tail has no visible end. A point lasts 0.35 s, which makes a faster flight leave a longer
// trail.
Prefab GoalTrailTemplate() {
  return {"GoalTrail", [](GameObject& root) {
            auto* trail = root.AddComponent<TrailRenderer>();
            trail->time = 0.35f;
            trail->startWidth = 0.32f;
            trail->endWidth = 0.0f;
            trail->startColor = glm::vec4(1.0f, 0.87f, 0.45f, 0.95f);
            trail->endColor = glm::vec4(1.0f, 0.55f, 0.3f, 0.0f);
            trail->minVertexDistance = 0.03f;
          }};
}

// A slot starts in its unknown state: the question mark shows, and the icon, which has no sprite
// yet, is off. ClueCanvasGoalImage receives both, along with the sparkle, so it can change the
// slot over when the goal is collected.
Prefab GoalSlotTemplate() {
  return {
      "GoalSlot", [](GameObject& root) {
        Scene& s = root.scene();
        auto* rect = root.AddComponent<RectTransform>();
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({112, 112});
        // The slot row does not stretch its children, so this preferred size of 112 decides how
        // much room a slot takes.
        auto* layout = root.AddComponent<LayoutElement>();
        layout->preferredWidth = 112;
        layout->preferredHeight = 112;
        AddPanel(MakeFill(s, "Frame", &root.transform()), ui_palette::kWhite)->raycastTarget =
            false;
        AddPanel(MakeFill(s, "Well", &root.transform(), 7.0f), palette::kSlotWell)->raycastTarget =
            false;
        RectTransform* question = MakeFill(s, "QuestionMark", &root.transform());
        AddLabel(question, "?", 60.0f, palette::kQuestion, true);
        RectTransform* icon = MakeRect(s, "Icon", &root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0, 0}, {92, 92});
        Image* iconImage = AddSprite(icon, nullptr, ui_palette::kWhite);
        icon->gameObject()->SetActive(false);
        RectTransform* sparkle = MakeRect(s, "Sparkle", &root.transform(), {0.5f, 0.5f},
                                          {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        SparkleBurst(*sparkle->gameObject()->AddComponent<ParticleSystem>());
        // Off until the goal is collected, as the burst plays on activation.
        sparkle->gameObject()->SetActive(false);

        auto* slot = root.AddComponent<ClueCanvasGoalImage>();
        // The two templates are stored, not run: no flying goal or trail exists until one is made
        // from them.
        slot->goalSlotImage = FlyingGoalTemplate();
        slot->trailPrefab = GoalTrailTemplate();
        slot->icon = iconImage;
        slot->qsMarkHolder = question->gameObject();
        slot->collectionSparkle = sparkle->gameObject();
      }};
}

// Objects are made from back to front: shadow, sheet, goals display, rule, clue list. BeginBatch
// and EndBatch must stay paired, so an early return added between them would have to close the
// batch first.
CluePanel BuildCluePanel(Scene& s, RectTransform& area) {
  CluePanel out;
  s.BeginBatch();
  RectTransform* panel = MakeRect(s, "CluePanel", &area.transform(), {0, 0}, {1, 0}, {0.5f, 0},
                                  {0, 0}, {0, kCluePanelHeight});
  out.panel = panel;
  // Both the shadow and the sheet run past the bottom edge, so only the top corners are round,
  // and a little past the sides, so the sheet is solid from one edge of the screen to the other
  // (its soft rim off the screen): the room is never drawn under it.
  RectTransform* shadow =
      MakeRect(s, "Shadow", &panel->transform(), {0, 0}, {1, 1}, {0.5f, 1}, {0, 6}, {12, 60});
  AddTranslucent(shadow, palette::kPanelShadow, true)->raycastTarget = false;
  RectTransform* sheet =
      MakeRect(s, "Sheet", &panel->transform(), {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {12, 60});
  AddPanel(sheet, palette::kPanel);  // takes taps, so none reach the room through the panel

  RectTransform* goals = MakeRect(s, "GoalsDisplay", &panel->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                  {0, 0}, {0, kGoalsDisplayHeight});
  out.goalsDisplay = goals;

  RectTransform* pill = MakeRect(s, "ClueCounter", &goals->transform(), {0, 0.5f}, {0, 0.5f},
                                 {0, 0.5f}, {28, -4}, {148, 88});
  AddPanel(pill, palette::kPlum)->raycastTarget = false;
  out.counter =
      AddLabel(MakeFill(s, "Text", &pill->transform()), "0/0", 40.0f, ui_palette::kWhite, true);

  // The offsets leave 192 units on the left for the counter and 136 on the right for the fold
  // button. Centred, the width cut of 328 would take 164 from each side; the shift of (192 - 136)
  // / 2 = 28 turns that into 192 and 136. The counter ends at 28 + 148 = 176, and the button
  // begins 68 + 48 = 116 from the right edge.
  RectTransform* tray = MakeRect(s, "GoalsBar", &goals->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                 {(192.0f - 136.0f) * 0.5f, -4}, {-(192.0f + 136.0f), -48});
  AddPanel(tray, palette::kTray);
  tray->gameObject()->AddComponent<Mask>();
  // Starts with no width at the tray's left edge and is widened by the size fitter. Three slots
  // give 12 + 3 * 112 + 2 * 12 + 12 = 384 units, and the bar can scroll once that exceeds the
  // tray's width.
  RectTransform* slots =
      MakeRect(s, "Slots", &tray->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  auto* row = slots->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->padding = glm::vec4(12, 12, 0, 0);
  row->spacing = 12.0f;
  row->childAlignment = ChildAlignment::MiddleLeft;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  slots->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
      ContentSizeFitter::Fit::PreferredSize;
  auto* bar = tray->gameObject()->AddComponent<ScrollRect>();
  bar->content = slots;
  bar->viewport = tray;
  bar->vertical = false;
  bar->movementType = ScrollRect::MovementType::Clamped;
  out.goalsContent = slots;
  out.goalsBar = tray->gameObject()->AddComponent<GoalsSlotView>();
  out.goalsBar->scrollRect = bar;
  out.goalsBar->content = slots;

  // No click handler is passed here; the button goes to PanelMinimizeController below and, in hint
  // mode, to HintBooster as well.
  out.foldButton = MakeButton(s, "FoldButton", &goals->transform(), {1, 0.5f}, {-68, -4}, {96, 96},
                              "", palette::kPlum, nullptr);
  // Simple type draws the circle sprite whole instead of slicing it like a panel. It stays round
  // because the button is square, 96 by 96.
  if (auto* image = out.foldButton->gameObject()->GetComponent<Image>()) {
    image->sprite = CircleSprite();
    image->type = Image::Type::Simple;
  }
  RectTransform* chevron = MakeRect(s, "Arrow", &out.foldButton->transform(), {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Image* arrow = AddSprite(chevron, ChevronSprite(), ui_palette::kWhite);

  // Made last in the goals display, so when switched on it covers the counter, the goals bar and
  // the fold button. Unlike the shadows it keeps its raycast target, so it stops taps on them too.
  // BuildHintMode passes it on to HintBooster.
  RectTransform* veil = MakeFill(s, "GoalsVeil", &goals->transform());
  AddTranslucent(veil, palette::kVeil, false);
  veil->gameObject()->SetActive(false);
  out.itemSlotOverlay = veil->gameObject();

  RectTransform* rule = MakeRect(s, "Rule", &panel->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                 {0, -kGoalsDisplayHeight}, {-56, 3});
  AddPanel(rule, palette::kTray, false)->raycastTarget = false;

  // Hung from the top: it begins 8 units below the goals display and ends 10 above the panel's
  // bottom edge, which is why the height cut is the offset plus 10. The sides are inset by 24
  // each.
  RectTransform* list =
      MakeRect(s, "ClueList", &panel->transform(), {0, 0}, {1, 1}, {0.5f, 1},
               {0, -(kGoalsDisplayHeight + 8)}, {-48, -(kGoalsDisplayHeight + 8 + 10)});
  // A mask takes its shape from a graphic on the same object, so this image has to exist although
  // it is transparent and the mask is told not to show it.
  auto* listMask = list->gameObject()->AddComponent<Image>();
  listMask->color = glm::vec4(1, 1, 1, 0);
  list->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  // Pinned to the top edge with no height of its own, so it grows downwards as rows are added. Two
  // rows of the least height give 6 + 2 * 77.31 + 10 + 8 = 178.62 units.
  RectTransform* rows =
      MakeRect(s, "Rows", &list->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* column = rows->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->padding = glm::vec4(4, 4, 6, 8);
  column->spacing = 10.0f;
  column->childControlWidth = true;
  // Lets the group apply each row's preferred height. Without it a row that had measured a long
  // description would not be given the extra space.
  column->childControlHeight = true;
  column->childForceExpandWidth = true;
  column->childForceExpandHeight = false;
  rows->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::Fit::PreferredSize;
  // Between two sets the empty list says that more clues are coming.
  RectTransform* caption = MakeFill(s, "NextClues", &list->transform());
  Label* captionText = AddLabel(caption, "More clues on the way...", 38.0f, palette::kQuestion, true);
  captionText->raycastTarget = false;
  // The caption hangs beside the rows, not among them, so it is neither stacked as a row nor
  // scrolled.
  caption->gameObject()->SetActive(false);
  // Sits on the list and not on the caption it switches, because a component on an inactive object
  // gets no updates and could not turn itself back on.
  auto* captionView = list->gameObject()->AddComponent<ClueListCaption>();
  captionView->rows = rows;
  captionView->caption = caption->gameObject();
  auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
  scroll->content = rows;
  scroll->viewport = list;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  out.listScroll = scroll;
  out.listContent = rows;

  // Added at the end because it needs the goals display, the fold button and its arrow to exist.
  auto* minimize = panel->gameObject()->AddComponent<PanelMinimizeController>();
  minimize->panelRect = panel;
  minimize->goalsDisplayPanel = goals;
  minimize->minimizeButton = out.foldButton;
  minimize->buttonIcon = arrow;
  out.minimize = minimize;
  s.EndBatch();
  return out;
}

// Adds the dim, the banner with its close button and the HintBooster that runs them. It needs a
// finished CluePanel, both for the parts it hands on and for finding the panel's place among the
// canvas children.
HintBooster* BuildHintMode(Scene& s, RectTransform& canvasRoot, const CluePanel& panel,
                           Button* hintButton) {
  s.BeginBatch();
  // The dim sits just under the clue panel: the room darkens, the rows stay bright and tappable.
  Transform* panelBranch = panel.panel ? &panel.panel->transform() : nullptr;
  // Climbs from the panel to its ancestor directly under the canvas, because sibling order is
  // compared only between children of one parent. If the panel sits in an area object, the area is
  // what the dim must go under.
  while (panelBranch && panelBranch->parent() && panelBranch->parent() != &canvasRoot.transform())
    panelBranch = panelBranch->parent();
  // Taken before the dim is created. With the branch at index 3, the dim is put at 3 and the
  // branch moves to 4, so it draws over the dim. If there is no panel, or it lies outside this
  // canvas, the count of children is the index the dim gets anyway as the newest child.
  const int panelIndex = panelBranch && panelBranch->parent() ? panelBranch->GetSiblingIndex()
                                                              : canvasRoot.transform().childCount();

  RectTransform* dim = MakeFill(s, "HintSpotlight", &canvasRoot.transform());
  auto* overlay = dim->gameObject()->AddComponent<Image>();
  // A material of its own, so moving the hole or changing its radius affects no other graphic.
  auto material = std::make_shared<Material>("UI/CircleHoleOverlay");
  material->renderQueue = 3000;
  material->SetColor("_Color", glm::vec4(0, 0, 0, 0.75f));
  // The hole begins far outside the screen, so the dim is unbroken until a centre is set.
  material->SetVector("_Center", glm::vec4(100000.0f, 100000.0f, 0, 0));
  material->SetFloat("_Radius", 180.0f);
  material->SetFloat("_Softness", 30.0f);
  overlay->material = material;
  dim->transform().SetSiblingIndex(panelIndex);

  // Anchored to the bottom of the canvas, 26 units above the panel's full height, and made after
  // the dim was placed, so it is drawn over it.
  RectTransform* banner = MakeRect(s, "HintBanner", &canvasRoot.transform(), {0, 0}, {1, 0},
                                   {0.5f, 0}, {0, kCluePanelHeight + 26}, {-72, 124});
  AddPanel(banner, palette::kPlum);
  // The alpha curves of HintBannerAnimator need this group on the same object as the animator.
  banner->gameObject()->AddComponent<CanvasGroup>();
  banner->gameObject()->AddComponent<Animator>()->controller = HintBannerAnimator();
  // Shifted left to make room for the close button: the text area ends 70 + 50 = 120 units from
  // the right, and the button begins 66 + 42 = 108 from it.
  RectTransform* caption = MakeRect(s, "Caption", &banner->transform(), {0, 0}, {1, 1},
                                    {0.5f, 0.5f}, {-50, 0}, {-140, 0});
  AddLabel(caption, "Tap a clue to reveal it", 42.0f, ui_palette::kWhite, true);

  // The booster gets an object of its own that stays active, since the banner and the dim are both
  // switched off below.
  GameObject* host = s.CreateObject("HintBooster", &canvasRoot.transform());
  auto* booster = host->AddComponent<HintBooster>();
  // The close button's handler keeps a handle instead of a raw pointer, so a click that comes
  // after the booster is destroyed does nothing. The booster must be made before the button for
  // this capture.
  Handle<HintBooster> hint(booster);
  Button* close = MakeButton(s, "HintClose", &banner->transform(), {1, 0.5f}, {-66, 0}, {84, 84},
                             "", ui_palette::kAccent, [hint] {
                               if (hint) hint->On_ClickHintCloseButton();
                             });
  if (auto* image = close->gameObject()->GetComponent<Image>()) {
    image->sprite = CircleSprite();
    image->type = Image::Type::Simple;
  }
  // Two bars turned 45 degrees either way form the cross. They ignore pointers, so taps on them
  // reach the button.
  for (float angle : {45.0f, -45.0f}) {
    RectTransform* stroke = MakeRect(s, "Stroke", &close->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0, 0}, {44, 9});
    stroke->transform().SetLocalEulerAngles({0, 0, angle});
    AddPanel(stroke, ui_palette::kWhite)->raycastTarget = false;
  }
  banner->gameObject()->SetActive(false);
  dim->gameObject()->SetActive(false);

  // Mind the names: hintOverlay is the banner, while the dim with the hole goes in as
  // spotlightOverlay.
  booster->hintOverlay = banner->gameObject();
  booster->hintButton = hintButton;
  booster->itemSlotOverlay = panel.itemSlotOverlay;
  booster->minimizeButton = panel.foldButton;
  booster->hudCanvas = &canvasRoot;
  booster->spotlightOverlay = overlay;
  s.EndBatch();
  return booster;
}

// May be called repeatedly. The search includes inactive objects, and a missing manager is no
// error, since CluePanelConnector tries again at Start.
void ConnectClueManager(Scene& scene, const CluePanel& panel) {
  ClueManager* manager = scene.FindObjectOfType<ClueManager>(true);
  // A row template already in place means the manager is connected or was set up elsewhere, and
  // then none of its fields are touched. The first panel to connect therefore wins.
  if (!manager || manager->clueItemPrefab) return;
  manager->clueItemPrefab = ClueRowTemplate();
  manager->goalElementPrefab = GoalSlotTemplate();
  manager->clueItemsParent = panel.listContent;
  manager->goalsParent = panel.goalsContent;
  manager->_goalsSlotView = panel.goalsBar;
  // A counter label the manager already has is kept, even when everything else is taken from this
  // panel.
  if (!manager->clueCounterText) manager->clueCounterText = panel.counter;
}

// Does nothing without a scene or a canvas. Without a separate area for the panel, it is put
// straight under the canvas root.
void AddCluePanelToMainScene(MainSceneContext& context) {
  if (!context.scene || !context.canvasRoot) return;
  Scene& scene = *context.scene;
  RectTransform& area = context.cluePanelArea ? *context.cluePanelArea : *context.canvasRoot;
  CluePanel panel = BuildCluePanel(scene, area);
  BuildHintMode(scene, *context.canvasRoot, panel, context.hintButton);
  // Connects at once if the manager already exists. The connector added next covers a manager made
  // later, and its call returns early when this one has succeeded.
  ConnectClueManager(scene, panel);
  panel.panel->gameObject()->AddComponent<CluePanelConnector>()->panel = panel;
}

}  // namespace kh
