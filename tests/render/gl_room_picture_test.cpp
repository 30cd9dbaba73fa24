// The home page's room pictures drawn by the window back end: the square of the room's start
// view (not the whole room fitted in), the right way round, taken without waking the room, and
// kept for the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/clues/level.h"
#include "game/home/room_pictures.h"
#include "platform/backends/sdl_gl/sdl_gl_backend.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "tests/render/render_test_support.h"

namespace kh {
namespace {

std::shared_ptr<Mesh> Square(glm::vec4 color, float half) {
  auto m = std::make_shared<Mesh>();
  m->positions = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
  m->normals.assign(4, {0, 1, 0});
  m->colors.assign(4, color);
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

void AddSquare(GameObject& root, const std::string& name, glm::vec3 at, glm::vec4 color, float half) {
  GameObject* o = root.scene().CreateObject(name, &root.transform());
  o->transform().localPosition = at;
  o->AddComponent<MeshFilter>()->mesh = Square(color, half);
  o->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("unlit");
}

// Red floor left of x = 1, blue right of it, the camera point above x = 1, and a green square far
// outside the start view that a picture framed to the whole room would show.
Prefab TwoToneRoom(const std::string& name) {
  return Prefab{name, [](GameObject& root) {
                  AddSquare(root, "Left", {-3.0f, 0, 0}, {1, 0, 0, 1}, 4.0f);
                  AddSquare(root, "Right", {5.0f, 0, 0}, {0, 0, 1, 1}, 4.0f);
                  AddSquare(root, "FarAway", {30.0f, 0, 0}, {0, 1, 0, 1}, 1.0f);
                  auto* level = root.AddComponent<Level>();
                  level->cameraSize = 4.0f;
                  GameObject* cam = root.scene().CreateObject("cameraPos", &root.transform());
                  cam->transform().localPosition = {1.0f, 20.0f, 0.0f};
                  level->cameraPos = &cam->transform();
                }};
}

class GlRoomPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KH_LEAK_CHECK_PAUSE();
    RoomPictures::Clear();
    engine_ = std::make_unique<Engine>(std::make_unique<SdlGlBackend>());
    std::string error;
    if (!render_test::InitOffscreen(*engine_, 90, 160, &error)) {
      engine_.reset();
      GTEST_SKIP() << "no OpenGL ES 3 context can be made here, so nothing is drawn: " << error;
    }
  }
  void TearDown() override {
    RoomPictures::Clear();
    engine_.reset();
    KH_LEAK_CHECK_RESUME();
  }
  std::unique_ptr<Engine> engine_;
};

TEST_F(GlRoomPictureTest, ShowsTheStartViewTheRightWayRound) {
  Prefab room = TwoToneRoom("TwoTone");
  std::shared_ptr<Sprite> picture = RoomPictures::For(engine_->scene(), room);
  ASSERT_TRUE(picture && picture->texture);
  const Texture2D& t = *picture->texture;
  ASSERT_EQ(t.width(), RoomPictures::kPixels);
  const int n = t.width(), mid = n / 2;
  // World x = 1 is the middle; red on the left, blue on the right, nothing of the far square.
  EXPECT_EQ(t.GetPixel(n / 8, mid), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(t.GetPixel(n - n / 8, mid), glm::u8vec4(0, 0, 255, 255));
  for (int y = 0; y < n; y += 7)
    for (int x = 0; x < n; x += 7) ASSERT_NE(t.GetPixel(x, y).g, 255) << x << "," << y;

  // Kept for the run: the same picture again, with no room built for it.
  EXPECT_EQ(RoomPictures::For(engine_->scene(), room), picture);
}

TEST_F(GlRoomPictureTest, TheRoomBuiltForThePictureNeverWakesAndIsGone) {
  Prefab room = TwoToneRoom("Quiet");
  ASSERT_TRUE(RoomPictures::For(engine_->scene(), room));
  EXPECT_EQ(engine_->scene().FindObjectOfType<Level>(true) == nullptr ||
                !engine_->scene().FindObjectOfType<Level>(true)->awoken(),
            true);
  engine_->RunFrame();
  EXPECT_EQ(engine_->scene().FindObjectOfType<Level>(true), nullptr);
}

}  // namespace
}  // namespace kh
