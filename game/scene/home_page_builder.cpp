#include "game/scene/home_page_builder.h"

#include <algorithm>
#include <cmath>

#include "content/level_template.h"
#include "content/ui_style.h"
#include "game/clues/level.h"
#include "game/clues/level_factory.h"
#include "game/home/home_slot.h"
#include "game/home/homepage_manager.h"
#include "game/home/level_unlock_builder.h"
#include "game/home/level_unlock_system.h"
#include "game/home/portrait_fit.h"
#include "game/hud/ui_controller.h"
#include "game/onboarding/hint_onboarding.h"
#include "game/scene/main_scene.h"
#include "game/scene/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/fx/particle_presets.h"
#include "platform/fx/particle_system.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace kh {
namespace {

using namespace ui_palette;

constexpr int kCards = 5;                 // the next level and the four after it
constexpr float kCardWidth = 920.0f;
constexpr float kCardHeight = 245.0f;
// Derived from the manager's entry shift, so the spacing of the cards follows whenever that shift
// changes.
constexpr float kCardPitch = HomepageManager::kEntryShift + 5.0f;  // one card and the gap
constexpr float kHeaderTop = 40.0f;
// On the 1920-high frame these two leave 1920 - 470 - 300 = 1150 units for the scrolling column.
constexpr float kColumnTop = 470.0f;     // from the page's top: header and banner above
constexpr float kColumnBottom = 300.0f;  // from the page's bottom: Play below

// A rounded card face with a vertical gradient, nine-sliced like the UI's rounded rectangle.
std::shared_ptr<Sprite> GradientCard(const std::string& name, glm::vec4 top, glm::vec4 bottom,
                                     glm::vec4 edge) {
  // The sprite is only a source for nine-slicing: its size need not match a card, but it must stay
  // larger than the two borders together.
  constexpr int n = 96;
  constexpr float radius = 30.0f, line = 5.0f;
  auto tex = std::make_shared<Texture2D>(n, n);
  tex->name = name;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Distance past the straight part of the side, zero in the middle band. At px = 0.5 it is
      // 29.5, at px = 48 it is 0, so a single formula covers both edges and corners.
      float dx = std::max({radius - px, px - (n - radius), 0.0f});
      float dy = std::max({radius - py, py - (n - radius), 0.0f});
      float d = std::sqrt(dx * dx + dy * dy) - radius;  // < 0 inside
      // Coverage of the pixel, which becomes its alpha and smooths the curve over about one pixel.
      // The corner pixel has d of about 11.7 and is fully transparent.
      float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
      // Reaches 1 in the outer five pixels. Along a straight side, the pixel at 4.5 has d = -4.5
      // and is all edge colour, while the one at 5.5 has d = -5.5 and is all gradient.
      float rim = std::clamp(d + line + 0.5f, 0.0f, 1.0f);
      // Row 0 takes the bottom colour and row 95 the top one.
      glm::vec4 c = glm::mix(bottom, top, float(y) / float(n - 1));
      c = glm::mix(c, edge, rim);
      // Channels must lie within 0 to 1, because converting a float outside the byte's range is
      // undefined. The conversion truncates rather than rounds.
      tex->SetPixel(x, y, {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255),
                           std::uint8_t(inside * c.a * 255)});
    }
  tex->Apply();
  // The 34-pixel border holds the whole rounded corner plus 4 pixels of margin, leaving 96 - 68 =
  // 28 pixels in the middle to stretch. A border smaller than the radius would distort the curve.
  return Sprite::Create(tex, name, glm::vec4(radius + 4.0f));
}

// A band with the same vertical gradient, square and without the rim, fading quickly only at its
// foot: its top row is the colour above it.
std::shared_ptr<Sprite> GradientBand(const std::string& name, glm::vec4 top, glm::vec4 bottom) {
  constexpr int n = 96;
  constexpr float border = 34.0f;
  auto tex = std::make_shared<Texture2D>(4, n);
  tex->name = name;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < 4; ++x) {
      const glm::vec4 c = glm::mix(bottom, top, float(y) / float(n - 1));
      tex->SetPixel(x, y, {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255),
                           std::uint8_t(c.a * 255)});
    }
  tex->Apply();
  return Sprite::Create(tex, name, glm::vec4(0.0f, border, 0.0f, 0.0f));
}

// Decoration only: raycasts are turned off, so these images don't take taps meant for controls
// beneath them.
Image* AddSliced(RectTransform* rect, std::shared_ptr<Sprite> sprite, glm::vec4 color = kWhite) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->sprite = std::move(sprite);
  image->type = Image::Type::Sliced;
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// A group lets a whole layer, with its tags and icons, be faded through one alpha. It ignores
// input at any alpha, so a transparent layer lying on top can't swallow taps.
CanvasGroup* AddGroup(RectTransform* rect, float alpha) {
  auto* group = rect->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = alpha;
  group->blocksRaycasts = false;
  group->interactable = false;
  return group;
}

// The one anchor serves as both minimum and maximum, so size is the label's real size and doesn't
// stretch with the parent.
Label* AddText(Scene& s, const std::string& name, Transform* parent, glm::vec2 anchor,
               glm::vec2 pivot, glm::vec2 pos, glm::vec2 size, const std::string& text,
               float fontSize, glm::vec4 color, TextAlignment align) {
  RectTransform* rect = MakeRect(s, name, parent, anchor, anchor, pivot, pos, size);
  Label* label = AddLabel(rect, text, fontSize, color);
  label->alignment = align;
  return label;
}

// Sprites shared by all the cards, so the textures are drawn once rather than once per card.
struct CardArt {
  std::shared_ptr<Sprite> active, notActive, current, locked;
};

const CardArt& Art() {
  // Built on the first call and kept until the program ends, so a palette changed after that has
  // no effect on these sprites.
  static CardArt art = [] {
    const UiPalette& p = Palette();
    CardArt a;
    a.active = GradientCard("card_active", glm::mix(p.panel, kWhite, 0.5f), p.panel, p.primary);
    a.notActive = GradientCard("card_not_active", glm::mix(p.panel, p.panelEdge, 0.25f),
                               glm::mix(p.panel, p.panelEdge, 0.45f), glm::mix(p.panelEdge, p.text, 0.2f));
    a.current = GradientCard("card_new_room", glm::mix(p.gold, kWhite, 0.35f), p.gold, p.goldDark);
    a.locked = GradientCard("card_new_room_locked", glm::mix(p.textMuted, kWhite, 0.25f),
                            p.textMuted, glm::mix(p.textMuted, p.text, 0.4f));
    return a;
  }();
  return art;
}

// One room card: the looks behind (each a canvas group filling the card), then the picture, the
// level badge and the room's name, then the "completed" overlay on top.
homeSlot* MakeCard(Scene& s, const std::string& name, Transform* parent, float y) {
  RectTransform* card =
      MakeRect(s, name, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {kCardWidth, kCardHeight});
  auto* slot = card->gameObject()->AddComponent<homeSlot>();
  const CardArt& art = Art();
  slot->current = art.current;
  slot->locked = art.locked;
  slot->complete = art.active;
  Transform* c = &card->transform();

  RectTransform* notActive = MakeFill(s, "NotActive", c);
  AddSliced(notActive, art.notActive);
  slot->notActive = AddGroup(notActive, 0.0f);

  RectTransform* active = MakeFill(s, "Active", c);
  AddSliced(active, art.active);
  RectTransform* nextTag = MakeRect(s, "NextTag", &active->transform(), {1, 1}, {1, 1}, {1, 0.5f},
                                    {-30, -4}, {190, 64});
  AddSliced(nextTag, UiArt().pill, kInkSoft);
  AddLabel(MakeFill(s, "Text", &nextTag->transform()), "NEXT", 38.0f, kWhite);
  slot->active = AddGroup(active, 0.0f);

  RectTransform* newRoom = MakeFill(s, "NewRoom", c);
  slot->newRoomBg = AddSliced(newRoom, art.locked);
  RectTransform* newTag = MakeRect(s, "NewRoomTag", &newRoom->transform(), {1, 1}, {1, 1},
                                   {1, 0.5f}, {-30, -4}, {280, 64});
  AddSliced(newTag, UiArt().pill, kAccent);
  AddLabel(MakeFill(s, "Text", &newTag->transform()), "NEW ROOM", 38.0f, kWhite);
  AddIcon(MakeRect(s, "Key", &newRoom->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, -24},
                   {96, 96}),
          UiArt().lock);
  slot->newRoom = AddGroup(newRoom, 0.0f);

  // The picture in a white frame, with the level's number on a badge over its corner.
  RectTransform* frame = MakeRect(s, "PictureFrame", c, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {26, 0},
                                  {200, 200});
  AddSliced(frame, UiArt().roundedRect, kWhite);
  RectTransform* pic = MakeFill(s, "Picture", &frame->transform(), 8.0f);
  auto* picture = pic->gameObject()->AddComponent<Image>();
  picture->sprite = UiArt().roundedRect;
  picture->type = Image::Type::Simple;
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  slot->picture.push_back(picture);

  RectTransform* badge = MakeRect(s, "Badge", c, {0, 1}, {0, 1}, {0.5f, 0.5f}, {36, -30}, {96, 96});
  AddDisc(badge, kAccent)->raycastTarget = false;
  slot->lvlText.push_back(AddLabel(MakeFill(s, "Number", &badge->transform()), "1", 46.0f, kWhite));

  slot->titleText.push_back(AddText(s, "Title", c, {0, 0.5f}, {0, 0.5f}, {256, 26}, {600, 80}, "",
                                    60.0f, kInk, TextAlignment::Left));
  Label* levelCaption = AddText(s, "LevelCaption", c, {0, 0.5f}, {0, 0.5f}, {258, -46},
                                {400, 56}, "", 40.0f, Palette().textMuted, TextAlignment::Left);
  slot->levelCaption = levelCaption;
  slot->captionColor = glm::mix(Palette().textMuted, Palette().text, 0.25f);
  slot->newRoomCaptionColor = Palette().text;

  RectTransform* done = MakeFill(s, "Done", c);
  AddSliced(done, UiArt().roundedRect, {Palette().success.r, Palette().success.g, Palette().success.b, 0.30f});
  AddIcon(MakeRect(s, "Tick", &done->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-36, 0},
                   {130, 130}),
          UiArt().checkboxTicked);
  AddText(s, "Caption", &done->transform(), {1, 1}, {1, 0.5f}, {-180, -36}, {300, 56}, "COMPLETED",
          38.0f, Palette().success, TextAlignment::Right);
  slot->Done = AddGroup(done, 0.0f);
  return slot;
}

GameObject* MakeBanner(Scene& s, const std::string& name, Transform* parent, glm::vec4 ribbon,
                       const std::shared_ptr<Sprite>& icon) {
  RectTransform* banner =
      MakeRect(s, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 150});
  // The banners are centred on their parent, so those sharing a parent occupy the same spot.
  AddSliced(banner, UiArt().banner, ribbon);
  // First child the label, second the image: the home page writes the one and lights the other.
  Label* label = AddLabel(MakeRect(s, "Text", &banner->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                   {0, 6}, {-380, -30}),
                          "", 56.0f, kWhite);
  // Names vary in length, so the text may shrink, down to 36. Its box is 900 - 380 = 520 wide,
  // starting 190 from the left, which clears the icon spanning 70 to 170.
  label->autoSize = true;
  label->fontSizeMin = 36.0f;
  label->outlineColor = {0.0f, 0.0f, 0.0f, 0.25f};
  label->outlineWidth = 2.0f;
  Image* image = AddIcon(MakeRect(s, "Icon", &banner->transform(), {0, 0.5f}, {0, 0.5f},
                                  {0.5f, 0.5f}, {120, 8}, {100, 100}),
                         icon);
  // The icon starts invisible through its alpha alone; its object stays active.
  image->color = {1, 1, 1, 0};
  banner->gameObject()->SetActive(false);
  return banner->gameObject();
}

}  // namespace

void AddHomePageToMainScene(MainSceneContext& ctx) {
  Scene& s = *ctx.scene;
  GameObject* holder = MakeFill(s, "Homepage", &ctx.panels->transform())->gameObject();
  auto* home = holder->AddComponent<HomepageManager>();
  home->newMapLevels = MainSceneSettings().newMapLevels;

  RectTransform* page = MakeFill(s, "HomePage", &holder->transform());
  AddPanel(page, kBackground, false);  // also keeps the room behind from taps
  home->HOMEObject = page->gameObject();
  // The page is laid out for the portrait reference screen; a wider window shows it as a column.
  RectTransform* frame = MakeRect(s, "Frame", &page->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  frame->gameObject()->AddComponent<PortraitFit>();
  Transform* p = &frame->transform();

  // The column (made first, so the header and banners draw over it while it slides in): the
  // completed room at the bottom, the next one above it, the later ones higher,
  // like the floors of the hotel.
  RectTransform* view = MakeRect(s, "ScrollView", p, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                 {0, (kColumnBottom - kColumnTop) * 0.5f},
                                 {0, -(kColumnTop + kColumnBottom)});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* viewport = MakeFill(s, "Viewport", &view->transform());
  auto* maskImage = viewport->gameObject()->AddComponent<Image>();
  maskImage->color = {1, 1, 1, 0.002f};
  auto* mask = viewport->gameObject()->AddComponent<Mask>();
  mask->showMaskGraphic = false;
  const float contentHeight = kCardPitch * float(kCards + 1) + 40.0f;
  RectTransform* content = MakeRect(s, "Content", &viewport->transform(), {0, 0}, {1, 0},
                                    {0.5f, 0}, {0, 0}, {0, contentHeight});
  scroll->viewport = viewport;
  scroll->content = content;
  home->homeScrollView = scroll;
  home->homeContent = content;
  home->viewPortMask = mask;
  Transform* col = &content->transform();
  homeSlot* last = MakeCard(s, "CompletedCard", col, 20.0f + kCardHeight * 0.5f);
  // As the scene has it before the page opens: the plain look of a level to play (without the
  // tag that marks the next one).
  if (last->active) {
    last->active->alpha = 1.0f;
    if (Transform* tag = last->active->gameObject()->transform().Find("NextTag"))
      tag->gameObject()->SetActive(false);
  }
  last->gameObject()->SetActive(false);
  home->lastOne = last;
  for (int i = 0; i < kCards; ++i)
    home->homeSlots.push_back(MakeCard(s, "RoomCard" + std::to_string(i), col,
                                       20.0f + kCardHeight * 0.5f + kCardPitch * float(i + 1)));

  // The header: a wash where the hotel's name and banner are, over the top of the column, so a
  // card above the view (the column starts higher and slides down into place) passes under it
  // and not over the name. It reaches the screen's top and sides beyond a fitted column.
  const glm::vec4 sky = glm::mix(Palette().primary, kWhite, 0.55f);
  RectTransform* wash =
      MakeRect(s, "Wash", p, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {8000, kColumnTop});
  AddSliced(wash, GradientBand("home_wash", sky, kBackground));
  AddPanel(MakeRect(s, "Sky", p, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}, {8000, 4000}), sky, false)
      ->raycastTarget = false;

  RectTransform* title = MakeRect(s, "HotelTitle", p, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                                  {0, -kHeaderTop}, {560, 120});
  AddSliced(title, UiArt().pill, kInkSoft);
  home->hotelTitle = AddLabel(MakeFill(s, "Text", &title->transform()), "HOTEL 1", 64.0f, kWhite);

  Button* settings = MakeButton(s, "HomeSettingsButton", p, {1, 1}, {-90, -kHeaderTop - 60},
                                {112, 112}, "", kInkSoft, [] {
                                  if (UIController::instance)
                                    UIController::instance->OnClickSettingsOpen_Homepage();
                                });
  AddMenuIcon(s, MakeRect(s, "Gear", &settings->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                          {0.5f, 0.5f}, {0, 4}, {70, 70}),
              kWhite);

  // The banners: 0 announces an unlocked hotel, 3 names the level of the next one.
  RectTransform* banners = MakeRect(s, "Banners", p, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                    {0, -kHeaderTop - 230}, {900, 150});
  Transform* b = &banners->transform();
  home->unlocksThings.push_back(MakeBanner(s, "UnlockedBanner", b, Palette().gold, UiArt().star));
  home->unlocksThings.push_back(MakeBanner(s, "Banner1", b, kInkSoft, UiArt().star));
  home->unlocksThings.push_back(MakeBanner(s, "Banner2", b, kInkSoft, UiArt().star));
  home->unlocksThings.push_back(MakeBanner(s, "TeaserBanner", b, kAccent, UiArt().star));
  RectTransform* lock =
      MakeRect(s, "HotelLock", b, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-120, 8}, {100, 100});
  AddIcon(lock, UiArt().lock);
  home->lockObject = lock->gameObject();

  RectTransform* confetti = MakeRect(s, "Confetti", p, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                     {0, -820}, {10, 10});
  auto* burst = confetti->gameObject()->AddComponent<ParticleSystem>();
  ConfettiBurst(*burst, 150.0f);
  burst->playOnAwake = true;
  confetti->gameObject()->SetActive(false);
  home->confetti = confetti->gameObject();

  Handle<HomepageManager> h(home);
  MakeButton(s, "PlayButton", p, {0.5f, 0}, {0, 150}, {640, 170}, "PLAY", kGo, [h] {
    if (h) h->On_PlayButtonPress();
  });
  page->gameObject()->SetActive(false);
}

void AddLevelUnlocksToLevels() {
  LevelFactory::SetPart("unlock", [](GameObject& root, const LevelTemplate& t, Level& level) {
    // Levels without a sequence get no unlock system, so code that asks a level for one must
    // accept null.
    if (!t.unlockSequence) return;
    // Stays null when the settings have no "unlock" sound; the system is still added.
    std::shared_ptr<AudioClip> sound;
    auto& sounds = MainSceneSettings().sounds;
    if (auto it = sounds.find("unlock"); it != sounds.end()) sound = it->second;
    AddLevelUnlockSystem(root, *t.unlockSequence, level, sound);
    // Asked for only after the system has been added. The tutorial is looked up when the level is
    // built, not when this callback is registered, and the true argument includes inactive objects
    // in the search.
    if (LevelUnlockSystem* unlock = level.GetLevelUnlockSystem())
      unlock->hintTutorial = root.scene().FindObjectOfType<HintOnboarding>(true);
  });
}

}  // namespace kh
