// Renders every shipped room at its start view through the window back end and lays the pictures
// out as one contact sheet. It needs a GL context, so it runs only when asked:
//   SDL_VIDEODRIVER=offscreen KEYHOLE_CONTACT_SHEET=docs/content
//     ./build/keyhole_tests --gtest_filter=ContactSheet.*
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/level_template.h"
#include "content/models/model_library.h"
#include "content/ui_style.h"
#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/icon_baker.h"
#include "platform/render/texture.h"

namespace kh {
namespace {

// The camera as the game places it: above cameraPos, looking straight down, held inside the
// markers at the start size.
void BuildStartView(Scene& scene, const LevelTemplate& level, float aspect) {
  BuildLevelObjects(scene, level, nullptr);
  GameObject* camObj = scene.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  float hw = level.cameraSize * aspect, hh = level.cameraSize;
  auto clamp = [](float p, float lo, float hi, float half) {
    return hi - half < lo + half ? (lo + hi) * 0.5f : std::clamp(p, lo + half, hi - half);
  };
  camObj->transform().localPosition = {clamp(level.cameraPos.x, level.xMin, level.xMax, hw),
                                       level.cameraPos.y,
                                       clamp(level.cameraPos.z, level.zMin, level.zMax, hh)};
  camObj->transform().SetLocalEulerAngles({90, 0, 0});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = level.cameraSize;
  cam->pitch = level.cameraPitch;
  cam->nearClipPlane = 1.0f;
  cam->farClipPlane = 60.0f;
  cam->backgroundColor = level.floorColor;
}

TEST(ContactSheet, RendersEveryRoomAtItsStartView) {
  const char* outDir = std::getenv("KEYHOLE_CONTACT_SHEET");
  if (!outDir || !*outDir)
    GTEST_SKIP() << "set KEYHOLE_CONTACT_SHEET to an output folder to render";
  auto set = LoadAllLevels(DefaultContentDir());
  ASSERT_TRUE(set.ok()) << set.error();

  const int w = 324, h = 576;
  Engine engine(std::make_unique<SdlGlBackend>());
  std::string error;
  BackendConfig config;
  config.width = w;
  config.height = h;
  config.vsync = false;
  ASSERT_TRUE(engine.Init(config, &error)) << error;

  const int columns = 4, gap = 6;
  int count = int(set->levels.size());
  int rows = (count + columns - 1) / columns;
  int sheetW = columns * w + (columns + 1) * gap, sheetH = rows * h + (rows + 1) * gap;
  std::vector<unsigned char> sheet(size_t(sheetW) * size_t(sheetH) * 3, 0x2a);
  for (int i = 0; i < count; ++i) {
    const LevelTemplate& level = set->levels[size_t(i)];
    engine.scene().SetBuilder(
        i, [&level, w, h](Scene& s) { BuildStartView(s, level, float(w) / float(h)); });
    engine.scene().LoadNow(i);
    for (int f = 0; f < 2; ++f) engine.RunFrame();
    std::string shot = std::string(outDir) + "/.room_shot.png";  // read back, then removed
    ASSERT_TRUE(engine.backend().Screenshot(shot, &error)) << error;
    int iw = 0, ih = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &iw, &ih, &n, 3);
    ASSERT_NE(px, nullptr);
    int ox = gap + (i % columns) * (w + gap), oy = gap + (i / columns) * (h + gap);
    for (int y = 0; y < std::min(ih, h); ++y)
      std::copy_n(px + size_t(y) * size_t(iw) * 3, size_t(std::min(iw, w)) * 3,
                  &sheet[(size_t(oy + y) * size_t(sheetW) + size_t(ox)) * 3]);
    stbi_image_free(px);
    std::remove(shot.c_str());
  }
  std::string sheetPath = std::string(outDir) + "/contact_sheet.png";
  ASSERT_TRUE(stbi_write_png(sheetPath.c_str(), sheetW, sheetH, 3, sheet.data(), sheetW * 3));

  // The first room with its first clue set highlighted, to judge the glow.
  engine.scene().SetBuilder(count, [&set, w, h](Scene& sc) {
    BuildStartView(sc, set->levels[0], float(w) / float(h));
    for (size_t k = 0; k < 3 && k < set->levels[0].clues.size(); ++k)
      if (GameObject* clue = sc.Find(set->levels[0].clues[k].object.name))
        if (Transform* glow = clue->transform().Find("Glow")) glow->gameObject()->SetActive(true);
  });
  engine.scene().LoadNow(count);
  for (int f = 0; f < 2; ++f) engine.RunFrame();
  ASSERT_TRUE(engine.backend().Screenshot(std::string(outDir) + "/highlight_preview.png", &error)) << error;

  // The clue icons of the first hotel, baked from each clue's own model.
  const int icon = 96;
  std::vector<const ClueSpec*> clues;
  for (int i = 0; i < 7 && i < count; ++i)
    for (auto& c : set->levels[size_t(i)].clues) clues.push_back(&c);
  const int perRow = 16;
  int iconRows = (int(clues.size()) + perRow - 1) / perRow;
  int IW = perRow * icon, IH = iconRows * icon;
  std::vector<unsigned char> icons(size_t(IW) * size_t(IH) * 3, 0xf0);
  Scene& scene = engine.scene();
  for (size_t k = 0; k < clues.size(); ++k) {
    // As the game bakes them: the clue turned as it lies in its room, seen along the room's view.
    GameObject* model = BuildModelObject(scene, clues[k]->object, nullptr);
    IconView view;
    view.viewEuler = {90.0f, 0.0f, 0.0f};
    view.lean = 1.0f / std::tan(glm::radians(set->levels[0].cameraPitch));
    view.padding = 0.08f;
    std::shared_ptr<Sprite> sprite = IconBaker::Current().Bake(*model, icon, view);
    scene.DestroyImmediate(model);
    ASSERT_NE(sprite, nullptr) << clues[k]->object.name;
    const Texture2D& t = *sprite->texture;
    int ox = int(k % perRow) * icon, oy = int(k / perRow) * icon;
    for (int y = 0; y < std::min(icon, t.height()); ++y)
      for (int x = 0; x < std::min(icon, t.width()); ++x) {
        glm::u8vec4 px = t.GetPixel(x, t.height() - 1 - y);
        unsigned char* d = &icons[(size_t(oy + y) * size_t(IW) + size_t(ox + x)) * 3];
        float a = float(px.a) / 255.0f;
        for (int c = 0; c < 3; ++c)
          d[c] = (unsigned char)(float(d[c]) * (1 - a) + float(px[c]) * a);
      }
  }
  std::string iconPath = std::string(outDir) + "/clue_icons.png";
  ASSERT_TRUE(stbi_write_png(iconPath.c_str(), IW, IH, 3, icons.data(), IW * 3));
}

// A close-up of one corner of each hotel's densest room (the most objects), at the closest zoom,
// the view held in the room's far left corner: closeup_hotel1.png, closeup_hotel2.png...
TEST(ContactSheet, DrawsACloseUpOfEachHotelsDensestRoom) {
  const char* outDir = std::getenv("KEYHOLE_CONTACT_SHEET");
  if (!outDir || !*outDir)
    GTEST_SKIP() << "set KEYHOLE_CONTACT_SHEET to an output folder to render";
  auto set = LoadAllLevels(DefaultContentDir());
  ASSERT_TRUE(set.ok()) << set.error();
  std::map<int, const LevelTemplate*> densest;
  for (const LevelTemplate& l : set->levels) {
    const LevelTemplate*& d = densest[l.hotel];
    if (!d || l.objects.size() + l.clues.size() > d->objects.size() + d->clues.size()) d = &l;
  }
  const int w = 540, h = 960;
  Engine engine(std::make_unique<SdlGlBackend>());
  std::string error;
  BackendConfig config;
  config.width = w;
  config.height = h;
  config.vsync = false;
  ASSERT_TRUE(engine.Init(config, &error)) << error;
  int index = 0;
  for (auto& [hotel, level] : densest) {
    LevelTemplate closeUp = *level;
    closeUp.cameraSize = 2.5f;  // the closest zoom
    closeUp.cameraPos.x = closeUp.xMin;
    closeUp.cameraPos.z = closeUp.zMax;  // held in the corner by the bounds
    engine.scene().SetBuilder(index, [closeUp, w, h](Scene& s) {
      BuildStartView(s, closeUp, float(w) / float(h));
    });
    engine.scene().LoadNow(index++);
    for (int f = 0; f < 2; ++f) engine.RunFrame();
    std::string path = std::string(outDir) + "/closeup_hotel" + std::to_string(hotel) + ".png";
    ASSERT_TRUE(engine.backend().Screenshot(path, &error)) << error;
  }
}

// Every findable model (category "item") in the library, in name order, seen as a room at a pitch
// of 60 degrees shows it,
// eight to a row: the picture docs/content/models.md lists from left to right.
TEST(ContactSheet, DrawsEveryFindableModel) {
  const char* outDir = std::getenv("KEYHOLE_CONTACT_SHEET");
  if (!outDir || !*outDir)
    GTEST_SKIP() << "set KEYHOLE_CONTACT_SHEET to an output folder to render";
  Engine engine(std::make_unique<SdlGlBackend>());
  std::string error;
  BackendConfig config;
  config.width = 64;
  config.height = 64;
  config.vsync = false;
  ASSERT_TRUE(engine.Init(config, &error)) << error;
  std::vector<const ModelDef*> items;
  for (const ModelDef& d : AllModels())
    if (d.category == "item") items.push_back(&d);
  const int icon = 96, perRow = 12;
  int rows = (int(items.size()) + perRow - 1) / perRow;
  int W = perRow * icon, H = rows * icon;
  std::vector<unsigned char> out(size_t(W) * size_t(H) * 3, 0xf0);
  IconView view;
  view.viewEuler = {90.0f, 0.0f, 0.0f};
  view.lean = 1.0f / std::tan(glm::radians(60.0f));  // the pitch the rooms are laid out for
  view.padding = 0.08f;
  Scene& scene = engine.scene();
  for (size_t k = 0; k < items.size(); ++k) {
    ObjectSpec placed;
    placed.name = items[k]->id;
    placed.model = items[k]->id;
    placed.transform.rotation = {0.0f, 180.0f, 0.0f};  // its front to the player, as rooms turn it
    GameObject* model = BuildModelObject(scene, placed, nullptr);
    std::shared_ptr<Sprite> sprite = IconBaker::Current().Bake(*model, icon, view);
    scene.DestroyImmediate(model);
    ASSERT_NE(sprite, nullptr) << items[k]->id;
    const Texture2D& t = *sprite->texture;
    int ox = int(k % perRow) * icon, oy = int(k / perRow) * icon;
    for (int y = 0; y < std::min(icon, t.height()); ++y)
      for (int x = 0; x < std::min(icon, t.width()); ++x) {
        glm::u8vec4 px = t.GetPixel(x, t.height() - 1 - y);
        unsigned char* d = &out[(size_t(oy + y) * size_t(W) + size_t(ox + x)) * 3];
        float a = float(px.a) / 255.0f;
        for (int c = 0; c < 3; ++c)
          d[c] = (unsigned char)(float(d[c]) * (1 - a) + float(px[c]) * a);
      }
  }
  std::string path = std::string(outDir) + "/model_sheet.png";
  ASSERT_TRUE(stbi_write_png(path.c_str(), W, H, 3, out.data(), W * 3));
}

// Puts every drawer, door and lid of a built room in its open pose, as a tap would leave it.
void OpenEverything(const LevelTemplate& level, Scene& scene) {
  auto axis = [](OpenableSpec::Axis a) {
    return a == OpenableSpec::Axis::X ? glm::vec3(1, 0, 0)
                                      : a == OpenableSpec::Axis::Y ? glm::vec3(0, 1, 0)
                                                                   : glm::vec3(0, 0, 1);
  };
  for (const OpenableSpec& o : level.openables) {
    GameObject* obj = scene.Find(o.object);
    if (!obj) continue;
    GameObject* target = o.target.empty() ? obj : scene.Find(o.target);
    if (o.mode == OpenableSpec::Mode::ToggleSlide && target) {
      target->transform().localPosition += axis(o.slideAxis) * o.slideDistance;
    } else if (o.mode == OpenableSpec::Mode::ToggleRotate) {
      GameObject* pivot = o.pivot.empty() ? target : scene.Find(o.pivot);
      if (pivot)
        pivot->transform().localRotation =
            pivot->transform().localRotation *
            glm::angleAxis(glm::radians(o.rotateAngle), axis(o.rotateAxis));
    }
  }
}

// A corner of the room of each hotel that has most to open, up close as the player sees it at a
// near zoom, shut and with every drawer, door and lid opened: closeup_<room>.png and
// closeup_<room>_open.png.
TEST(ContactSheet, ClosesInOnTheRoomOfEachHotelWithMostToOpen) {
  const char* outDir = std::getenv("KEYHOLE_CONTACT_SHEET");
  if (!outDir || !*outDir)
    GTEST_SKIP() << "set KEYHOLE_CONTACT_SHEET to an output folder to render";
  auto set = LoadAllLevels(DefaultContentDir());
  ASSERT_TRUE(set.ok()) << set.error();
  const int w = 540, h = 960;
  Engine engine(std::make_unique<SdlGlBackend>());
  std::string error;
  BackendConfig config;
  config.width = w;
  config.height = h;
  config.vsync = false;
  ASSERT_TRUE(engine.Init(config, &error)) << error;
  std::map<int, const LevelTemplate*> most;
  for (const LevelTemplate& level : set->levels) {
    const LevelTemplate*& best = most[level.hotel];
    // Most to open first; of rooms with as much, the fuller.
    auto count = [](const LevelTemplate* l) {
      return std::make_pair(l->openables.size(), l->objects.size() + l->clues.size());
    };
    if (!best || count(&level) > count(best)) best = &level;
  }
  int scene = 0;
  for (auto& [hotel, level] : most) {
    for (bool open : {false, true}) {
      engine.scene().SetBuilder(scene, [level = level, open, w, h](Scene& s) {
        LevelTemplate corner = *level;
        corner.cameraSize = 3.0f;  // near the closest zoom
        // The far left corner, where the cupboards and drawers stand against the walls.
        corner.cameraPos = {corner.xMin, corner.cameraPos.y, corner.zMax};
        BuildStartView(s, corner, float(w) / float(h));
        if (open) OpenEverything(corner, s);
      });
      engine.scene().LoadNow(scene++);
      for (int f = 0; f < 2; ++f) engine.RunFrame();
      std::string path = std::string(outDir) + "/closeup_" + level->name + (open ? "_open" : "") + ".png";
      ASSERT_TRUE(engine.backend().Screenshot(path, &error)) << error;
    }
  }
}

// Every UI sprite on the background colour, for checking the look by eye.
TEST(ContactSheet, DrawsTheUiSprites) {
  const char* outDir = std::getenv("KEYHOLE_CONTACT_SHEET");
  if (!outDir || !*outDir)
    GTEST_SKIP() << "set KEYHOLE_CONTACT_SHEET to an output folder to render";
  auto sprites = UiArt().All();
  const int cell = 176, columns = 7;
  int rows = (int(sprites.size()) + columns - 1) / columns;
  int W = columns * cell, H = rows * cell;
  glm::vec4 bg = Palette().primary;
  std::vector<unsigned char> out(size_t(W) * size_t(H) * 3);
  for (size_t i = 0; i < out.size(); i += 3) {
    out[i] = (unsigned char)(bg.r * 255);
    out[i + 1] = (unsigned char)(bg.g * 255);
    out[i + 2] = (unsigned char)(bg.b * 255);
  }
  for (size_t k = 0; k < sprites.size(); ++k) {
    const Texture2D& t = *sprites[k]->texture;
    int ox = int(k % columns) * cell + (cell - t.width()) / 2,
        oy = int(k / columns) * cell + (cell - t.height()) / 2;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        glm::u8vec4 px = t.GetPixel(x, t.height() - 1 - y);  // texture rows run bottom-up
        unsigned char* d = &out[(size_t(oy + y) * size_t(W) + size_t(ox + x)) * 3];
        float a = float(px.a) / 255.0f;
        for (int c = 0; c < 3; ++c)
          d[c] = (unsigned char)(float(d[c]) * (1 - a) + float(px[c]) * a);
      }
  }
  std::string path = std::string(outDir) + "/ui_sprites.png";
  ASSERT_TRUE(stbi_write_png(path.c_str(), W, H, 3, out.data(), W * 3));
}

}  // namespace
}  // namespace kh
