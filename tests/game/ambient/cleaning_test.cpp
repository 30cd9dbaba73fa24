// The cleaning robots: the floor painted clean around the paint ray, the share that cleans the
// rest at once, the drive along waypoints, the dirt pieces picked up, and the cleaning kept for
// the level's life.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ambient/cleaner_robot.h"
#include "game/ambient/cleaner_robot_painter.h"
#include "game/ambient/dirt_cleaner_robot.h"
#include "game/ambient/floor_clean_surface.h"
#include "platform/backends/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

// A floor of (n + 1) x (n + 1) vertices over a square of `size` units, centred at the origin.
std::shared_ptr<Mesh> Grid(int n, float size) {
  // Vertices are stored row by row, so the one at column x of row z has index z * (n + 1) + x. The
  // mesh holds positions only, with no triangles, normals or colours.
  auto mesh = std::make_shared<Mesh>();
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      mesh->positions.push_back({(float(x) / float(n) - 0.5f) * size, 0.0f,
                                 (float(z) / float(n) - 0.5f) * size});
  return mesh;
}

// Runs each test on an engine with the headless backend, already one frame in. Tests build their
// scene partly through the helpers and step it by counted frames.
class CleaningTest : public ::testing::Test {
 protected:
  CleaningTest() : engine(std::make_unique<HeadlessBackend>()) {
    engine.Init(BackendConfig{}, nullptr);
    engine.RunFrame();
  }
  ~CleaningTest() override {
    engine.scene().Clear();
    // Time is static and outlives the engine, so a timeScale changed by one test would carry over
    // into the next.
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  // Takes a frame as 1/60 second: Seconds(3.5f) runs 210 frames.
  void Seconds(float s) { Frames(int(std::lround(s * 60.0f))); }
  // The default minClean of 2 is above the largest possible share, 1, so the floor does not finish
  // itself unless a test asks for a lower value.
  FloorCleanSurface* Floor(int n = 10, float size = 4.0f, float minClean = 2.0f) {
    GameObject* obj = engine.scene().CreateObject("Floor");
    obj->AddComponent<MeshFilter>()->mesh = Grid(n, size);
    auto* box = obj->AddComponent<BoxCollider>();
    box->size = {size, 0.02f, size};
    auto* floor = obj->AddComponent<FloorCleanSurface>();
    floor->minClean = minClean;
    floor->StartGame();
    return floor;
  }
  Handle<Transform> Marker(glm::vec3 at) {
    GameObject* m = engine.scene().CreateObject("Waypoint");
    m->transform().localPosition = at;
    return &m->transform();
  }
  static int CleanCount(const FloorCleanSurface& f) {
    int n = 0;
    for (auto& c : f.colors) n += c == FloorCleanSurface::kClean;
    return n;
  }
  Engine engine;
};

TEST_F(CleaningTest, AVertexInsideTheRadiusIsFullyCleanInOneStep) {
  FloorCleanSurface* floor = Floor();
  floor->cleaningRadius = 0.41f;  // the grid's step is 0.4: the four neighbours just inside
  floor->ColorVertices({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(CleanCount(*floor), 5);
  // Index 60 is row 5, column 5 of the 11 by 11 vertices: the origin. 61 lies 0.4 away and 62 lies
  // 0.8 away; the diagonal neighbours, at about 0.57, are also outside the radius of 0.41.
  EXPECT_EQ(floor->mesh->colors[60], FloorCleanSurface::kClean) << "the centre vertex";
  EXPECT_EQ(floor->mesh->colors[61], FloorCleanSurface::kClean) << "one at the rim";
  EXPECT_EQ(floor->mesh->colors[62], FloorCleanSurface::kDirty);
  EXPECT_NEAR(floor->clean, 5.0f / 121.0f, 1e-6);
}

TEST_F(CleaningTest, TheShareAtWhichTheRestIsCleanedAtOnce) {
  // One step cleans 5 / 121 = 0.041 of the floor. That reaches the thresholds 0 and 0.04 but not
  // 0.05, and 1.5 is beyond any share.
  struct Case {
    float minClean;
    bool allClean;
  } cases[] = {{0.0f, true}, {0.04f, true}, {0.05f, false}, {1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minClean);
    FloorCleanSurface* floor = Floor(10, 4.0f, c.minClean);
    floor->cleaningRadius = 0.41f;
    floor->ColorVertices({0, 0, 0});  // 5 of 121 vertices: 0.041
    EXPECT_EQ(CleanCount(*floor) == 121, c.allClean);
    EXPECT_EQ(floor->clean == 1.0f, c.allClean);
  }
}

TEST_F(CleaningTest, PaintingNeverWritesIntoAMeshSharedWithOthers) {
  auto shared = Grid(4, 2.0f);
  GameObject* a = engine.scene().CreateObject("FloorA");
  a->AddComponent<MeshFilter>()->mesh = shared;
  GameObject* b = engine.scene().CreateObject("FloorB");
  b->AddComponent<MeshFilter>()->mesh = shared;
  auto* floor = a->AddComponent<FloorCleanSurface>();
  // The test does not call StartGame: painting alone must give the floor a mesh of its own before
  // colours are written. The radius of 5 covers the whole 2 by 2 grid, so all 25 vertices turn
  // clean.
  floor->cleaningRadius = 5.0f;
  floor->ColorVertices({0, 0, 0});
  EXPECT_TRUE(shared->colors.empty()) << "the other floor keeps its own look";
  EXPECT_EQ(b->GetComponent<MeshFilter>()->mesh, shared);
  EXPECT_NE(a->GetComponent<MeshFilter>()->mesh, shared);
  EXPECT_EQ(CleanCount(*floor), 25);
}

TEST_F(CleaningTest, CleaningIsKeptWhenTheFloorIsHiddenAndShownAgain) {
  FloorCleanSurface* floor = Floor();
  floor->cleaningRadius = 1.0f;
  floor->ColorVertices({0, 0, 0});
  int cleaned = CleanCount(*floor);
  ASSERT_GT(cleaned, 0);
  // Hiding and showing must not act as a restart; StartGame is the one call here that wipes the
  // cleaning.
  floor->gameObject()->SetActive(false);
  floor->gameObject()->SetActive(true);
  EXPECT_EQ(CleanCount(*floor), cleaned);
  floor->StartGame();
  EXPECT_EQ(CleanCount(*floor), 0) << "a fresh start is still there for whoever asks";
}

TEST_F(CleaningTest, ARepeatedStepOverCleanFloorLeavesTheMeshAlone) {
  FloorCleanSurface* floor = Floor();
  floor->cleaningRadius = 0.5f;
  floor->ColorVertices({0, 0, 0});
  // The version shows whether the mesh was touched: painting the same spot again changes no
  // vertex, so it must stay as it is.
  std::uint64_t version = floor->mesh->version();
  floor->ColorVertices({0, 0, 0});
  EXPECT_EQ(floor->mesh->version(), version) << "nothing to upload, nothing to redraw";
}

TEST_F(CleaningTest, ARobotWithoutLoopStopsAtItsLastWaypointFacingItsWay) {
  GameObject* obj = engine.scene().CreateObject("Robot");
  auto* robot = obj->AddComponent<CleanerRobot>();
  robot->loopPath = false;
  // The last leg runs from (0, 0, 1) to (1, 3, 1), so along +x once height is left out. The robot
  // ends facing that way with y still exactly 0.
  robot->SetWaypoints({Marker({0, 0, 1}), Marker({1, 3, 1})}, true);  // heights are ignored
  Seconds(3.0f);
  EXPECT_FALSE(robot->isMoving());
  EXPECT_NEAR(obj->transform().position().x, 1.0f, 0.05f);
  EXPECT_EQ(obj->transform().position().y, 0.0f);
  glm::vec3 f = obj->transform().forward();
  EXPECT_GT(f.x, 0.9f) << "it faces +x, the way of its last leg";
  glm::vec3 at = obj->transform().position();
  Seconds(1.0f);
  EXPECT_EQ(obj->transform().position(), at);
}

TEST_F(CleaningTest, TheRobotDrivesOnGameTimeAndWaitsInTheBackground) {
  GameObject* obj = engine.scene().CreateObject("Robot");
  auto* robot = obj->AddComponent<CleanerRobot>();
  robot->moveSpeed = 1.0f;
  // The target is 10 units off so that the robot is still under way at the end: 1 s at half time
  // scale gives 0.5, 2 s paused add nothing, and 1 s at full scale brings it to 1.5.
  robot->SetWaypoints({Marker({10, 0, 0})}, true);
  Time::timeScale = 0.5f;
  Seconds(1.0f);
  EXPECT_NEAR(obj->transform().position().x, 0.5f, 1e-3f);
  Time::timeScale = 1.0f;
  engine.SetPaused(true);
  Seconds(2.0f);
  EXPECT_NEAR(obj->transform().position().x, 0.5f, 1e-3f);
  engine.SetPaused(false);
  Seconds(1.0f);
  EXPECT_NEAR(obj->transform().position().x, 1.5f, 0.02f);
}

TEST_F(CleaningTest, AWaypointRightAboveTheRobotCountsAsReached) {
  auto* robot = engine.scene().CreateObject("Robot")->AddComponent<CleanerRobot>();
  // With height left out, the distance to the first waypoint is 0, which gives no direction to
  // drive in. One frame must move on to index 1 instead of getting stuck.
  robot->SetWaypoints({Marker({0, 2, 0}), Marker({2, 0, 0})}, true);
  engine.RunFrame();
  EXPECT_EQ(robot->_currentWaypointIndex, 1);
}

TEST_F(CleaningTest, AnEmptyPathWithResetStopsTheRobot) {
  auto* robot = engine.scene().CreateObject("Robot")->AddComponent<CleanerRobot>();
  robot->SetWaypoints({Marker({5, 0, 0})}, true);
  EXPECT_TRUE(robot->isMoving());
  robot->SetWaypoints({}, true);
  EXPECT_FALSE(robot->isMoving());
  robot->SetWaypoints({Marker({5, 0, 0})}, false);
  EXPECT_FALSE(robot->isMoving()) << "without reset the flag stays";
}

TEST_F(CleaningTest, ThePainterCleansTheFloorUnderTheRobotAsItDrives) {
  FloorCleanSurface* floor = Floor(20, 4.0f);
  floor->cleaningRadius = 0.25f;
  GameObject* obj = engine.scene().CreateObject("Robot");
  obj->transform().localPosition = {-1.5f, 0.05f, 0.0f};
  auto* robot = obj->AddComponent<CleanerRobot>();
  robot->moveSpeed = 1.0f;
  robot->loopPath = false;
  robot->SetWaypoints({Marker({1.5f, 0, 0})}, true);
  auto* painter = obj->AddComponent<CleanerRobotPainter>();
  painter->cleanSurface = floor;
  // The ray is a child of the robot, so the painted spot travels with it.
  GameObject* ray = engine.scene().CreateObject("Ray", &obj->transform());
  ray->transform().localPosition = {0, 0.5f, 0};
  painter->rayPos = &ray->transform();
  Seconds(3.5f);
  // A strip along z = 0 from x = -1.5 to 1.5, half a unit wide.
  auto colorAt = [&](float x, float z) {
    // Turns a position into a vertex index: steps of 0.2 from -2, 21 vertices to a row. For (-1.4,
    // 0) that is column 3 of row 10, index 213.
    int ix = int(std::lround((x + 2.0f) / 0.2f)), iz = int(std::lround((z + 2.0f) / 0.2f));
    return floor->colors[size_t(iz * 21 + ix)];
  };
  EXPECT_EQ(colorAt(-1.4f, 0.0f), FloorCleanSurface::kClean);
  EXPECT_EQ(colorAt(1.4f, 0.2f), FloorCleanSurface::kClean);
  EXPECT_EQ(colorAt(0.0f, 1.0f), FloorCleanSurface::kDirty);
  EXPECT_EQ(colorAt(-1.8f, 0.0f), FloorCleanSurface::kDirty);
  EXPECT_GT(floor->clean, 0.1f);
}

// Dirt pieces centred 0.19 along x and z from the robot are under it; 0.21 along one axis is
// not, unless the downward ray meets the piece.
TEST_F(CleaningTest, TheDirtUnderTheRobotIsPickedUp) {
  struct Case {
    glm::vec3 offset;
    // A box 0.5 wide centred 0.21 away spans -0.04 to 0.46 along x, so it lies under the robot's
    // middle.
    glm::vec3 size;
    bool hidden;
  } cases[] = {{{0.19f, -0.05f, 0.19f}, {0.05f, 0.02f, 0.05f}, true},
               {{0.21f, -0.05f, 0.0f}, {0.05f, 0.02f, 0.05f}, false},
               {{0.21f, -0.05f, 0.0f}, {0.5f, 0.02f, 0.05f}, true},  // reaches under the robot
               {{0.0f, -0.85f, 0.0f}, {0.05f, 0.02f, 0.05f}, false},  // too far below
               {{0.0f, 0.25f, 0.0f}, {0.05f, 0.02f, 0.05f}, false}};  // above the robot
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << " " << c.size.x);
    GameObject* piece = engine.scene().CreateObject("Crumbs");
    piece->tag = "Dirt Piece";
    piece->transform().localPosition = glm::vec3(10, 1, 0) + c.offset;
    piece->AddComponent<BoxCollider>()->size = c.size;
    GameObject* robot = engine.scene().CreateObject("Robot");
    robot->transform().localPosition = {10, 1, 0};
    auto* remover = robot->AddComponent<DirtCleanerRobot>();
    Frames(3);
    EXPECT_EQ(!piece->activeSelf(), c.hidden);
    EXPECT_EQ(remover->piecesCleaned, c.hidden ? 1 : 0);
    engine.scene().Destroy(piece);
    engine.scene().Destroy(robot);
    // A frame runs after both are destroyed, since the next case uses the same spot.
    engine.RunFrame();
  }
}

TEST_F(CleaningTest, AChildOfATaggedPieceHidesItsParent) {
  GameObject* parent = engine.scene().CreateObject("Pile");
  parent->tag = "Dirt Piece";
  GameObject* bit = engine.scene().CreateObject("Bit", &parent->transform());
  // The collider is on the child and the tag on the parent, so the remover must look up from the
  // object it meets and hide the tagged parent, not just the bit.
  bit->AddComponent<BoxCollider>()->size = glm::vec3(0.05f);
  auto* remover = engine.scene().CreateObject("Robot")->AddComponent<DirtCleanerRobot>();
  EXPECT_TRUE(remover->IsTaggedAsDirt(bit));
  Frames(3);
  EXPECT_FALSE(parent->activeSelf());
}

}  // namespace
}  // namespace kh
