// The strict template loader: a good file reads completely, a bad one is refused with a message
// naming the file, the place inside it and what was expected; and the builder turns a template
// into the scene objects the game decorates.
#include "content/level_template.h"

#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {

const char* kGood = R"({
  "name": "test_room", "displayName": "Test Room", "hotel": 2,
  "level": {"timer": 90, "chunkSize": 3, "cameraPos": [1, 20, -1], "cameraSize": 6},
  "bounds": {"xMin": -4, "xMax": 4, "zMin": -7, "zMax": 7},
  "floorColor": "#102030",
  "objects": [
    {"name": "Floor", "model": "floor_tiles", "position": [0, 0, 0], "size": [8, 0.05, 14]},
    {"name": "Table", "model": "coffee_table", "position": [0, 0, 1], "rotation": 90,
     "colors": {"top": "#ff0000"}, "tint": [0.5, 0.5, 0.5]},
    {"name": "Drawer", "model": "chest_lid", "position": [0, 0.5, 0], "parent": "Table", "collider": {"size": [1, 0.1, 1]}}
  ],
  "clues": [
    {"name": "Teapot", "model": "teapot", "position": [0.3, 0.425, 1], "clueDescription": "the blue teapot",
     "glow": {"radius": 0.5}, "icon": {"size": 96}},
    {"name": "Key", "model": "key", "position": [2, 0.03, -2], "rotation": [0, 45, 0], "scale": 1.5,
     "clueDescription": "the gold key", "parent": "Drawer"}
  ],
  "openables": [{"object": "Drawer", "mode": "slide", "axis": "z", "distance": 0.4, "itemColliders": ["Key"]}],
  "containers": [{"object": "Table", "clue": "Teapot", "jumpForce": 4}],
  "unlockSequence": {"lockOverlays": [{"position": [0, 3, 0], "size": [8, 14]}], "lockIconPosition": [0, 3, 0]},
  "ambientMovers": [{"kind": "car", "object": "Table", "waypoints": [[0, 0, 0], [1, 0, 1]]}],
  "highlighterOrder": ["Key", "Teapot"],
  "interactiveOnboardingTarget": "Drawer"
})";

TEST(LevelTemplate, ReadsEveryField) {
  auto r = ParseLevelTemplate(kGood, "good.json");
  ASSERT_TRUE(r.ok()) << r.error();
  const LevelTemplate& t = r.value();
  EXPECT_EQ(t.name, "test_room");
  EXPECT_EQ(t.displayName, "Test Room");
  EXPECT_EQ(t.hotel, 2);
  EXPECT_EQ(t.timer, 90);
  EXPECT_EQ(t.chunkSize, 3);
  EXPECT_EQ(t.cameraPos, glm::vec3(1, 20, -1));
  EXPECT_FLOAT_EQ(t.cameraSize, 6.0f);
  EXPECT_FLOAT_EQ(t.xMin, -4.0f);
  EXPECT_FLOAT_EQ(t.zMax, 7.0f);
  // "#102030" splits into two hex digits per channel, so green is 0x20, or 32 / 255, about 0.125.
  EXPECT_NEAR(t.floorColor.g, 0x20 / 255.0f, 1e-6);
  ASSERT_EQ(t.objects.size(), 3u);
  // A single number for rotation is a turn about y, so 90 becomes (0, 90, 0); Key gives all three
  // angles instead.
  EXPECT_EQ(t.objects[1].transform.rotation, glm::vec3(0, 90, 0));
  // Six hex digits carry no alpha, and the parser fills in 1. The key "top" names a part of the
  // model, separate from the tint on the whole object.
  EXPECT_EQ(t.objects[1].colors.at("top"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(t.objects[2].collider.kind, ColliderSpec::Kind::Box);
  EXPECT_EQ(t.objects[0].collider.kind, ColliderSpec::Kind::None);  // floors take no taps
  ASSERT_EQ(t.clues.size(), 2u);
  EXPECT_EQ(t.clues[0].object.name, "Teapot");
  // A single number for scale applies to all three axes.
  EXPECT_EQ(t.clues[1].object.transform.scale, glm::vec3(1.5f));
  EXPECT_FLOAT_EQ(t.clues[0].glow.radius, 0.5f);
  EXPECT_EQ(t.clues[0].icon.size, 96);
  ASSERT_EQ(t.openables.size(), 1u);
  // The word "slide" in the file selects ToggleSlide, and its "distance" lands in slideDistance.
  EXPECT_EQ(t.openables[0].mode, OpenableSpec::Mode::ToggleSlide);
  EXPECT_FLOAT_EQ(t.openables[0].slideDistance, 0.4f);
  EXPECT_EQ(t.containers[0].jumpForce, 4.0f);
  ASSERT_TRUE(t.unlockSequence.has_value());
  EXPECT_EQ(t.unlockSequence->lockOverlays.size(), 1u);
  EXPECT_EQ(t.ambientMovers[0].waypoints.size(), 2u);
  EXPECT_EQ(t.highlighterOrder, (std::vector<std::string>{"Key", "Teapot"}));
  EXPECT_EQ(t.interactiveOnboardingTarget, "Drawer");
}

// Replaces the first occurrence of `from` in the good file, so each case breaks one thing.
std::string Broken(const std::string& from, const std::string& to) {
  std::string s = kGood;
  auto at = s.find(from);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so can't be used in a
  // function that returns a string. When the text isn't found the good file comes back unchanged,
  // and a case that wants a refusal then fails as well.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(LevelTemplate, RefusesBadFilesWithWhereAndWhat) {
  struct Case {
    // The whole file text after one edit. The parser sees a complete template, so the rest of the
    // good file must still hold up around the broken spot.
    std::string text;
    // Path of the offending value, starting at $ for the root and counting array entries from 0. A
    // syntax error has no such path and gives a line and column instead.
    std::string where;
    std::string what;
  };
  // The edits cover rules that reach across lists. Objects and clues share one set of names, so
  // renaming Table to Teapot is a duplicate, reported on the object. A container's clue and the
  // highlighter order accept clue names only, which is why the existing objects Table and Floor
  // are refused there. Putting Table under Drawer closes the ring Table, Drawer, Table; no single
  // field is at fault, so the place is just $. A description of two spaces counts as empty, and
  // xMax of -5 fails because xMin is -4.
  const Case cases[] = {
      {Broken("\"chunkSize\": 3,", "\"chunkSize\": 3,,"), "bad.json: line 3, column",
       "invalid JSON"},
      {Broken("\"timer\": 90, ", ""), "$.level.timer", "missing required field"},
      {Broken("\"timer\": 90", "\"timer\": \"90\""), "$.level.timer", "expected an integer"},
      {Broken("\"model\": \"teapot\"", "\"model\": \"teapott\""), "$.clues[0].model",
       "unknown model \"teapott\""},
      {Broken("\"name\": \"Key\"", "\"name\": \"Teapot\""), "$.clues[1].name",
       "duplicate clue name \"Teapot\""},
      {Broken("\"name\": \"Table\"", "\"name\": \"Teapot\""), "$.objects[1].name",
       "duplicate object name"},
      {Broken("\"chunkSize\": 3", "\"chunkSize\": 0"), "$.level.chunkSize", "of 1 or more"},
      {Broken("\"parent\": \"Drawer\"}", "\"parent\": \"Shelf\"}"), "$.clues[1].parent",
       "no object or clue named \"Shelf\""},
      {Broken("\"itemColliders\": [\"Key\"]", "\"itemColliders\": [\"Kee\"]"),
       "$.openables[0].itemColliders[0]", "no object or clue named"},
      {Broken("\"clue\": \"Teapot\"", "\"clue\": \"Table\""), "$.containers[0].clue",
       "no clue named \"Table\""},
      {Broken("\"highlighterOrder\": [\"Key\"", "\"highlighterOrder\": [\"Floor\""),
       "$.highlighterOrder[0]", "no clue named"},
      {Broken("\"position\": [0.3, 0.425, 1]", "\"position\": [0.3, 0.425]"), "$.clues[0].position",
       "array of 3 numbers"},
      {Broken("\"#ff0000\"", "\"red\""), "$.objects[1].colors.top", "expected a colour"},
      {Broken("{\"top\": \"#ff0000\"}", "{\"legz\": \"#ff0000\"}"), "$.objects[1].colors.legz",
       "has no colour \"legz\""},
      {Broken("\"tint\":", "\"tnit\":"), "$.objects[1].tnit", "unknown field"},
      {Broken("\"size\": [8, 0.05, 14]", "\"size\": [8, 0, 14]"), "$.objects[0].size", "above 0"},
      {Broken("\"model\": \"coffee_table\", \"position\"",
              "\"model\": \"coffee_table\", \"size\": [1, 1, 1], \"position\""),
       "$.objects[1].size", "fixed size"},
      {Broken("\"xMax\": 4", "\"xMax\": -5"), "$.bounds.xMax", "above xMin"},
      {Broken("\"cameraSize\": 6", "\"cameraSize\": 30"), "$.level.cameraSize", "from 2.5 to 12"},
      {Broken("\"clueDescription\": \"the gold key\"", "\"clueDescription\": \"  \""),
       "$.clues[1].clueDescription", "non-empty"},
      {Broken("\"mode\": \"slide\"", "\"mode\": \"spin\""), "$.openables[0].mode",
       "\"slide\", \"rotate\" or \"breakable\""},
      {Broken("\"name\": \"Key\"", "\"name\": \"zMax\""), "$.clues[1].name", "reserved"},
      {Broken("\"interactiveOnboardingTarget\": \"Drawer\"", "\"interactiveOnboardingTarget\": \"Drawr\""),
       "$.interactiveOnboardingTarget", "no object or clue named \"Drawr\""},
      {Broken("\"interactiveOnboardingTarget\": \"Drawer\"", "\"interactiveOnboardingTarget\": \"Table\""),
       "$.interactiveOnboardingTarget", "is not an openable object"},
      {Broken("\"name\": \"Table\", \"model\"",
              "\"name\": \"Table\", \"parent\": \"Drawer\", \"model\""),
       "$", "form a loop"},
      {Broken("\"kind\": \"car\"", "\"kind\": \"boat\""), "$.ambientMovers[0].kind",
       "\"clock\", \"curtain\" or \"robot\""},
      {Broken("\"kind\": \"car\", \"object\": \"Table\", \"waypoints\": [[0, 0, 0], [1, 0, 1]]",
              "\"kind\": \"robot\", \"object\": \"Table\""),
       "$.ambientMovers[0]", "a robot needs at least one waypoint"},
      {Broken("\"waypoints\": [[0, 0, 0], [1, 0, 1]]", "\"waypoints\": [[0, 0, 0]], \"leftBrush\": \"Brush\""),
       "$.ambientMovers[0].leftBrush", "no object or clue named \"Brush\""},
      {Broken("\"highlighterOrder\"", "\"cleaning\": {\"center\": [0, 0, 0], \"size\": [0, 2]}, \"highlighterOrder\""),
       "$.cleaning.size", "above 0"},
      {Broken("\"highlighterOrder\"",
              "\"cleaning\": {\"center\": [0, 0, 0], \"size\": [2, 2], \"dirtPieces\": [\"Mud\"]}, \"highlighterOrder\""),
       "$.cleaning.dirtPieces[0]", "no object or clue named \"Mud\""},
  };
  for (const Case& c : cases) {
    auto r = ParseLevelTemplate(c.text, "bad.json");
    // A case that parses ends the test here, since there would be no error text for the checks
    // below to read.
    ASSERT_FALSE(r.ok()) << c.what << " / " << c.where;
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the message begins with the file name. The place and the reason may appear anywhere after
    // it.
    EXPECT_EQ(r.error().rfind("bad.json: ", 0), 0u) << r.error();
    EXPECT_NE(r.error().find(c.where), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.what), std::string::npos) << r.error();
  }
}

TEST(LevelTemplate, OpenablesKeepTheSharedFieldsAndTakeAMovementEachWithItsOwnEase) {
  // Each case replaces the Drawer entry and lists the settings expected for both movements. The
  // slide and rotate settings are filled in whichever one "mode" picks, so both sets are checked
  // every time.
  struct Case {
    const char* openable;
    OpenableSpec::Axis slideAxis, rotateAxis;
    float distance, angle, slideDuration, rotateDuration;
    bool slideEased, rotateEased;
    float slideAtHalf, rotateAtHalf;  // the curves' values at t = 0.5
  } cases[] = {
      // Today's flat fields: one axis and duration for both movements, the default ease.
      {R"({"object": "Drawer", "mode": "slide", "axis": "x", "distance": 0.4, "duration": 0.2})",
       OpenableSpec::Axis::X, OpenableSpec::Axis::X, 0.4f, 90.0f, 0.2f, 0.2f, true, true, 0.5f, 0.5f},
      {R"({"object": "Drawer", "mode": "rotate", "ease": false})", OpenableSpec::Axis::Z,
       OpenableSpec::Axis::Y, 0.5f, 90.0f, 0.35f, 0.35f, false, false, 0, 0},
      {R"({"object": "Drawer", "mode": "rotate", "axis": "x", "ease": "outCubic",
           "slide": {"axis": "z", "distance": 0.6, "duration": 0.5, "ease": {"keys": [[0, 0], [1, 1, 1]]}},
           "rotate": {"angle": -110, "duration": 0.6, "ease": {"name": "outBack", "overshoot": 1.2}}})",
       OpenableSpec::Axis::Z, OpenableSpec::Axis::X, 0.6f, -110.0f, 0.5f, 0.6f, true, true,
       0.375f, 1 + 2.2f * -0.125f + 1.2f * 0.25f},
  };
  for (const Case& c : cases) {
    // Here the replacement is meant to be valid. The searched text must equal the whole Drawer
    // entry in the good file, including its itemColliders, so that none of the old fields remain
    // to mix with the new ones.
    auto r = ParseLevelTemplate(Broken(R"({"object": "Drawer", "mode": "slide", "axis": "z", "distance": 0.4, "itemColliders": ["Key"]})",
                                       c.openable),
                                "good.json");
    ASSERT_TRUE(r.ok()) << r.error();
    // Refers into r, so it is valid only until this pass of the loop ends.
    const OpenableSpec& o = r->openables[0];
    SCOPED_TRACE(c.openable);
    EXPECT_EQ(o.slideAxis, c.slideAxis);
    EXPECT_EQ(o.rotateAxis, c.rotateAxis);
    EXPECT_FLOAT_EQ(o.slideDistance, c.distance);
    EXPECT_FLOAT_EQ(o.rotateAngle, c.angle);
    EXPECT_FLOAT_EQ(o.slideDuration, c.slideDuration);
    EXPECT_FLOAT_EQ(o.rotateDuration, c.rotateDuration);
    // These two must stop the test on a mismatch, because the curve checks below dereference the
    // optional eases on the strength of the expected flags.
    ASSERT_EQ(o.slideEase.has_value(), c.slideEased);
    ASSERT_EQ(o.rotateEase.has_value(), c.rotateEased);
    if (c.slideEased) {
      EXPECT_NEAR(o.slideEase->Evaluate(0.5f), c.slideAtHalf, 1e-5f);
    }
    if (c.rotateEased) {
      EXPECT_NEAR(o.rotateEase->Evaluate(0.5f), c.rotateAtHalf, 1e-5f);
    }
  }
}

TEST(LevelTemplate, RefusesABadEaseNamingWhereAndWhat) {
  // The ease field holds one or more raw JSON fields, not always an "ease": the last two cases
  // supply a "slide" or "rotate" block.
  struct Case {
    const char* ease;
    const char* where;
    const char* what;
  } cases[] = {
      {R"("ease": "bouncy")", "$.openables[0].ease", "unknown ease \"bouncy\"; expected one of \"linear\""},
      {R"("ease": {"keys": [[0, 0]]})", "$.openables[0].ease.keys", "at least two keys"},
      {R"("ease": {"keys": [[0, 0], [0, 1]]})", "$.openables[0].ease.keys[1][0]", "must increase"},
      {R"("ease": {"keys": [[0, 0], [1.5, 1]]})", "$.openables[0].ease.keys[1][0]", "from 0 to 1"},
      {R"("ease": {"keys": [[0, 0, 1, 2, 3], [1, 1]]})", "$.openables[0].ease.keys[0]", "expected a key"},
      {R"("ease": {"name": "outBack", "keys": []})", "$.openables[0].ease", "either \"name\" or \"keys\""},
      {R"("ease": 3)", "$.openables[0].ease", "expected an object"},
      {R"("slide": {"angle": 30})", "$.openables[0].slide.angle", "unknown field"},
      {R"("rotate": {"axis": "w"})", "$.openables[0].rotate.axis", "expected \"x\", \"y\" or \"z\""},
  };
  for (const Case& c : cases) {
    // Inserts the fields straight after "distance", with a trailing comma to join them to
    // "itemColliders", which follows in the good file.
    auto r = ParseLevelTemplate(Broken("\"distance\": 0.4,", std::string("\"distance\": 0.4, ") + c.ease + ","), "bad.json");
    ASSERT_FALSE(r.ok()) << c.ease;
    EXPECT_NE(r.error().find(c.where), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.what), std::string::npos) << r.error();
  }
}

// The clue list is present but empty, which is an error of its own. The file also omits the hotel,
// the chunk size, the camera size and the object list, yet the complaint expected is about the
// clues.
TEST(LevelTemplate, RefusesALevelWithoutClues) {
  auto r = ParseLevelTemplate(R"({"name": "empty", "level": {"timer": 60, "cameraPos": [0, 20, 0]},
    "bounds": {"xMin": -1, "xMax": 1, "zMin": -1, "zMax": 1}, "clues": []})",
                              "empty.json");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("empty.json: $.clues: expected at least one clue"), std::string::npos)
      << r.error();
}

TEST(LevelTemplate, ReportsASyntaxErrorWithLineAndColumn) {
  // Goes through the file-reading entry point, while the tests above pass text straight to the
  // parser. The message is searched rather than compared whole, as it may carry the full path
  // before the file name.
  auto r = LoadLevelTemplate(std::string(KEYHOLE_SOURCE_DIR) +
                             "/tests/content/fixtures/broken_syntax.json");
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("broken_syntax.json: line 3, column 25"), std::string::npos)
      << r.error();
  auto missing = LoadLevelTemplate("/no/such/room.json");
  // An unreadable file has no place inside it to report, so the message is the path as given plus
  // the reason.
  EXPECT_EQ(missing.error(), "/no/such/room.json: cannot read the file");
}

TEST(LevelTemplate, BuildsObjectsMarkersAndCluesInOrder) {
  auto r = ParseLevelTemplate(kGood, "good.json");
  ASSERT_TRUE(r.ok()) << r.error();
  Scene scene;
  BuiltLevel built = BuildLevelObjects(scene, r.value(), nullptr);
  ASSERT_NE(built.root, nullptr);
  EXPECT_EQ(built.root->name(), "test_room");
  ASSERT_EQ(built.clues.size(), 2u);
  EXPECT_EQ(built.clues[0]->name(), "Teapot");
  EXPECT_EQ(built.clues[1]->name(), "Key");
  // Key comes from the clue list and Drawer from the object list, so a clue's parent is resolved
  // across both.
  EXPECT_EQ(built.Find("Key")->transform().parent(), &built.Find("Drawer")->transform());

  // The bounds and the camera position become named objects in the scene. Each bound lies on its
  // own axis with the other two coordinates at 0, so xMin of -4 stands at (-4, 0, 0).
  struct Marker {
    GameObject* object;
    const char* name;
    glm::vec3 position;
  };
  for (const Marker& m :
       {Marker{built.xMin, "xMin", {-4, 0, 0}}, Marker{built.xMax, "xMax", {4, 0, 0}},
        Marker{built.zMin, "zMin", {0, 0, -7}}, Marker{built.zMax, "zMax", {0, 0, 7}},
        Marker{built.cameraPoint, "cameraPos", {1, 20, -1}}}) {
    ASSERT_NE(m.object, nullptr) << m.name;
    EXPECT_EQ(m.object->name(), m.name);
    EXPECT_EQ(m.object->transform().position(), m.position) << m.name;
    // Lookup by name must reach the marker itself. A clue sharing the name would compete with it,
    // which fits the parser refusing "zMax" as a reserved name.
    EXPECT_EQ(scene.Find(m.name), m.object);
  }

  GameObject* teapot = built.Find("Teapot");
  ASSERT_NE(teapot->GetComponent<MeshFilter>(), nullptr);
  ASSERT_NE(teapot->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(teapot->GetComponent<MeshRenderer>()->material->shader, "lit");
  EXPECT_EQ(teapot->layer, Layers::Default);
  auto* box = teapot->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  Bounds meshBounds = teapot->GetComponent<MeshFilter>()->mesh->bounds();
  // Without a "collider" in the template the box is fitted to the mesh. Only the height and its
  // centre are compared, because the footprint may be widened for thin models.
  EXPECT_NEAR(box->size.y, meshBounds.size().y, 1e-5);
  EXPECT_NEAR(box->center.y, meshBounds.center.y, 1e-5);

  // Thin things keep a fair footprint; explicit boxes are taken as written; floors have none.
  auto* keyBox = built.Find("Key")->GetComponent<BoxCollider>();
  // The box size is in the clue's local units and Key is scaled by 1.5, so the product is its
  // depth in the scene. A minimum of 0.25 there means at least about 0.167 locally.
  EXPECT_GE(keyBox->size.z * 1.5f, 0.25f - 1e-5f);
  EXPECT_EQ(built.Find("Drawer")->GetComponent<BoxCollider>()->size, glm::vec3(1, 0.1f, 1));
  EXPECT_EQ(built.Find("Floor")->GetComponent<BoxCollider>(), nullptr);
  // The tint [0.5, 0.5, 0.5] has no alpha and becomes opaque. It lands in the material colour, not
  // in the part colour "top".
  EXPECT_EQ(built.Find("Table")->GetComponent<MeshRenderer>()->material->color(),
            glm::vec4(0.5f, 0.5f, 0.5f, 1));

  // Each clue carries its highlight glow, hidden until the clue is highlighted.
  Transform* glow = teapot->transform().Find("Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_FALSE(glow->gameObject()->activeSelf());
  // With no box of its own the glow leaves the clue's box as the one to hit.
  EXPECT_EQ(glow->gameObject()->GetComponent<BoxCollider>(), nullptr);
}

// The icon needs the model by itself at the origin. Key is the telling case: its template puts it
// at (2, 0.03, -2) under Drawer, and both must be dropped while its scale of 1.5 is kept.
TEST(LevelTemplate, BuildsAClueModelAloneForItsIcon) {
  auto r = ParseLevelTemplate(kGood, "good.json");
  ASSERT_TRUE(r.ok()) << r.error();
  Scene scene;
  GameObject* model = BuildClueModel(scene, r.value().clues[1], nullptr);
  EXPECT_EQ(model->name(), "Key");
  EXPECT_EQ(model->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(model->transform().localScale, glm::vec3(1.5f));
  EXPECT_EQ(model->transform().parent(), nullptr);
  EXPECT_NE(model->GetComponent<MeshFilter>(), nullptr);
}

TEST(Catalogue, ReadsTheShippedListAndEveryRoom) {
  auto set = LoadAllLevels(DefaultContentDir());
  // Loading the set parses the real rooms, so a mistake in a shipped template shows up here with
  // its file and place.
  ASSERT_TRUE(set.ok()) << set.error();
  const Catalogue& c = set->catalogue;
  // Each entry is the number of levels in one map, so 7 and 9 make 16, the least number of
  // templates accepted below.
  EXPECT_EQ(c.newMapLevels, (std::vector<int>{7, 9}));
  ASSERT_GE(set->levels.size(), 16u);
  for (int index : c.levelLoopIndices) {
    // Must stop the test before the lookups below index the list. The cast turns a negative index
    // into a huge value, so this one check covers both ends.
    ASSERT_LT(size_t(index), set->levels.size());
    // Replays skip the rooms with a one-time unlock sequence and the tutorial levels.
    EXPECT_FALSE(set->levels[size_t(index)].unlockSequence.has_value()) << index;
    // Indices count from 0, so this keeps the first three templates out of the replay loop.
    EXPECT_GE(index, 3);
  }
  // Level 2's unlock sequence starts the hint tutorial; level 3 teaches openable objects.
  EXPECT_TRUE(set->levels[1].unlockSequence.has_value());
  EXPECT_FALSE(set->levels[2].openables.empty());
  for (const LevelTemplate& level : set->levels) {
    SCOPED_TRACE(level.name);
    EXPECT_GE(level.clues.size(), 10u);
    EXPECT_LE(level.clues.size(), 18u);
    EXPECT_GE(level.chunkSize, 3);
    EXPECT_LE(level.chunkSize, 5);
    // A first-time player gets at least 15 seconds a clue.
    EXPECT_GE(level.timer, 15 * int(level.clues.size()));
  }
  EXPECT_LE(set->levels[0].clues.size(), set->levels.back().clues.size());
}

TEST(Catalogue, RefusesBadCatalogues) {
  struct Case {
    const char* text;
    const char* what;
  };
  // Template indices count from 0, so with a single file the allowed range is 0 to 0 and index 1
  // is refused. Names that climb out with "../" are refused too, as templates must lie inside the
  // catalogue's folder.
  const Case cases[] = {
      {R"({"levelPrefabs": [], "levelLoopIndices": [], "newMapLevels": [1]})",
       "$.levelPrefabs: expected at least one"},
      {R"({"levelPrefabs": ["a.json"], "levelLoopIndices": [1], "newMapLevels": [1]})",
       "$.levelLoopIndices[0]: expected a template index from 0 to 0"},
      {R"({"levelPrefabs": ["a.json"], "levelLoopIndices": [0], "newMapLevels": [0]})",
       "$.newMapLevels[0]: expected a map of 1 level or more"},
      {R"({"levelPrefabs": ["../a.json"], "levelLoopIndices": [0], "newMapLevels": [1]})",
       "$.levelPrefabs[0]: expected a file name inside"},
      {R"({"levelPrefabs": ["a.json"], "newMapLevels": [1]})",
       "$.levelLoopIndices: missing required field"},
      {R"({"levelPrefabs": "a.json", "levelLoopIndices": [0], "newMapLevels": [1]})",
       "$.levelPrefabs: expected an array"},
  };
  for (const Case& c : cases) {
    auto r = ParseCatalogue(c.text, "catalogue.json");
    ASSERT_FALSE(r.ok()) << c.what;
    // File name, place and reason are matched as one run of text, tighter than the level cases,
    // which look for each part separately.
    EXPECT_NE(r.error().find(std::string("catalogue.json: ") + c.what), std::string::npos)
        << r.error();
  }
  auto ok = ParseCatalogue(
      R"({"levelPrefabs": ["a.json", "b.json"], "levelLoopIndices": [1], "newMapLevels": [2]})",
      "/data/levels/catalogue.json");
  ASSERT_TRUE(ok.ok()) << ok.error();
  // Template paths are built from the folder of the catalogue path passed in, here /data/levels/.
  // Nothing is read from disk, so neither file has to exist.
  EXPECT_EQ(ok->TemplatePath(1), "/data/levels/b.json");
  EXPECT_EQ(ok->TemplatePath(2), "");
}

}  // namespace
}  // namespace kh
