// Level templates as data: what a room file holds once parsed, the strict loader that refuses a
// bad file with one message naming the file, the place inside it and what was expected, and the
// builder that turns a template into scene objects (meshes, materials, colliders, markers).
//
// The game's components (Level, ClueElement, InteractiveObject, BreakableObject, ...) are not
// made here: the game adds them on top of the objects BuildLevelObjects returns, reading the
// settings below. Every optional block for a later component stands alone, so adding one touches
// no other.
#pragma once

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/easing_curve.h"

namespace kh {

class GameObject;
class Scene;
class Transform;

// A value or the reason there is none. Error texts read "file: $.path.inside: what was expected".
template <class T>
class ContentResult {
 public:
  ContentResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  static ContentResult Fail(std::string message) {
    ContentResult r;
    r.error_ = std::move(message);
    return r;
  }
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }
  const T& operator*() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  ContentResult() = default;
  std::optional<T> value_;
  std::string error_;
};

// Position, Euler rotation in degrees (applied as the engine's SetLocalEulerAngles) and scale,
// relative to the object's parent (the level root unless `parent` names another object).
struct ObjectTransform {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};
};

// The tap and ray-cast shape. By default a box around the model's mesh bounds; "none" gives the
// object no collider (decoration the player can never hit, such as the floor's trim).
struct ColliderSpec {
  enum class Kind { FromModel, Box, None };
  Kind kind = Kind::FromModel;
  glm::vec3 center{0.0f};  // local, Box only
  glm::vec3 size{1.0f};    // local, Box only
};

// One object of the room: furniture, decoration, or (inside ClueSpec) a findable thing.
struct ObjectSpec {
  std::string name;   // unique within the template
  std::string model;  // id in the model library (content/models/model_library.h)
  ObjectTransform transform;
  glm::vec3 size{0.0f};  // extent of a sized model (floors, walls, rugs, counters); 0 = its default
  // Model colour parameters by name ("body", "accent", ...); unnamed ones keep the model's own.
  std::map<std::string, glm::vec4> colors;
  glm::vec4 tint{1.0f};  // the material's _Color, multiplied with the vertex colours
  ColliderSpec collider;
  std::string parent;  // name of another object of the template; empty = the level root
  bool active = true;
};

// The glow shown while a clue is highlighted (the clue element's glowEffect): a soft disc under
// the object, built as an inactive child named "Glow".
struct GlowSpec {
  glm::vec4 color{1.0f, 0.92f, 0.45f, 0.85f};
  float radius = 0.0f;  // world units; 0 = from the model's footprint
};

// How the clue's icon is rendered from its own model: a three-quarter view on a transparent
// background.
struct IconSpec {
  glm::vec3 viewEuler{35.0f, -30.0f, 0.0f};  // camera rotation around the model, degrees
  float padding = 0.12f;                     // share of the picture left free at each side
  int size = 128;                            // pixels, square
};

struct ClueSpec {
  ObjectSpec object;  // object.name is the clue's identity (the list row carries the same name)
  std::string clueDescription;
  GlowSpec glow;
  IconSpec icon;
};

// An openable drawer, door or lid (the game's InteractiveObject). Modes and axes keep the game's
// numbering: ToggleSlide 0, ToggleRotate 1, Breakable 2; X 0, Y 1, Z 2. The slide and the swing
// each have their own axis, reach, duration and ease; an empty ease means linear timing.
struct OpenableSpec {
  enum class Mode { ToggleSlide = 0, ToggleRotate = 1, Breakable = 2 };
  enum class Axis { X = 0, Y = 1, Z = 2 };
  std::string object;  // the object carrying the component (holds the collider that is pressed)
  Mode mode = Mode::ToggleSlide;
  std::string target;  // moving part; empty = `object`
  Axis slideAxis = Axis::Z;
  float slideDistance = 0.5f;
  float slideDuration = 0.35f;
  std::optional<EasingCurve> slideEase = EasingCurve();
  std::string pivot;  // rotated part; empty = target
  Axis rotateAxis = Axis::Y;
  float rotateAngle = 90.0f;
  float rotateDuration = 0.35f;
  std::optional<EasingCurve> rotateEase = EasingCurve();
  std::vector<std::string> itemColliders;  // objects (usually clues) whose colliders pause
};

// A breakable container hiding one clue (the game's BreakableObject).
struct ContainerSpec {
  std::string object;  // the container
  std::string clue;    // name of the clue hidden inside
  float jumpForce = 3.0f;
  std::string idleAnimationName = "Idle";
  std::string breakAnimationName = "Break";
  std::string piecesParent;  // optional object hidden at start
};

// The one-time cinematic of a level that opens a new room (the game's LevelUnlockSystem).
struct UnlockSequenceSpec {
  struct Overlay {
    glm::vec3 position{0.0f};  // centre on the floor, world units of the level root
    glm::vec2 size{1.0f};      // x and z extent
  };
  std::vector<Overlay> lockOverlays;
  glm::vec3 lockIconPosition{0.0f};
  std::string unlockText = "NEW ROOM UNLOCKED!";
  glm::vec3 unlockTextPosition{0.0f};
  glm::vec3 confettiPosition{0.0f};
  std::optional<glm::vec3> cameraPos;  // where the camera flies to frame the room
};

// Decorative movers: a bird or a fish going back and forth (BirdController), a car driving its
// waypoints (CarMovement), a fan (TableFan: a swinging head, spinning blades; a ceiling fan has
// blades only), a clock's hand (ClockHand), a curtain stirring (CurtainSway) and a robot
// vacuum cleaner (CleanerRobot, which also cleans the room's dirty floor).
struct AmbientMoverSpec {
  enum class Kind { Bird, Car, TableFan, Clock, Curtain, Robot };
  Kind kind = Kind::Bird;
  std::string object;
  // Bird: the second spot in local coordinates.
  glm::vec3 targetPosition{10.0f, 0.0f, 0.0f};
  float flightSpeed = 5.0f;
  float idleTime = 2.0f;
  // Car and robot: waypoints in level coordinates, driven in order.
  std::vector<glm::vec3> waypoints;
  float moveSpeed = 2.5f;
  bool loopPath = true;
  // Fan: the swinging head and the spinning blades (object names); both optional.
  std::string head;
  std::string blades;
  float bladeSpeed = 720.0f;   // degrees per second
  float swingSpeed = 30.0f;    // degrees per second, the head's swing
  // Robot: its two side brushes (object names, optional).
  std::string leftBrush, rightBrush;
  // Clock: one step of the hand every tickInterval seconds, by degreesPerTick.
  float tickInterval = 1.0f;
  float degreesPerTick = 6.0f;
  // Curtain: the largest turn about its hinge (degrees) and the time of one sway (seconds).
  float swayAngle = 8.0f;
  float swayPeriod = 4.0f;
};

// A dirty floor that robots clean (FloorCleanSurface), drawn as grime over the room's floor,
// and the loose dirt pieces they pick up (DirtCleanerRobot).
struct CleaningSpec {
  glm::vec3 center{0.0f};       // level coordinates; y just above the floor
  glm::vec2 size{1.0f};         // x and z extent
  glm::ivec2 cells{24, 40};     // grid of the grime's vertices, x and z
  float minClean = 0.97f;       // share at which the whole floor turns clean at once
  float cleaningRadius = 0.3f;  // world units of one painting step
  glm::vec4 color{0.36f, 0.27f, 0.18f, 0.8f};  // the grime, alpha its strongest cover
  std::vector<std::string> dirtPieces;         // objects of the room the robots pick up
};

struct LevelTemplate {
  std::string sourcePath;   // the file it was read from
  std::string name;         // room id, e.g. "h1_lobby"
  std::string displayName;  // e.g. "Lobby", for room cards
  int hotel = 1;            // 1-based hotel map the room belongs to

  // The Level component's settings.
  int timer = 120;  // seconds
  int chunkSize = 4;
  int freeHints = 3;
  int hintCost = 25;
  int progress = 0;
  glm::vec3 cameraPos{0.0f, 20.0f, 0.0f};  // start point of the camera (y is its height)
  float cameraSize = 5.35f;                // orthographic size at the start view
  // Degrees between the line of sight and the floor (90 = straight down). At 60 things show their
  // fronts and read as themselves, while little hides behind them; a room keeps its near wall
  // low, as a tall one leans over what stands behind it.
  float cameraPitch = 60.0f;

  // World x of xMin/xMax and world z of zMin/zMax: the area the view may show.
  float xMin = -5.0f, xMax = 5.0f, zMin = -8.0f, zMax = 8.0f;

  glm::vec4 floorColor{0.85f, 0.8f, 0.72f, 1.0f};  // the camera's clear colour around the room

  std::vector<ObjectSpec> objects;  // furniture and decoration, in file order
  std::vector<ClueSpec> clues;      // in template order (= the Level's _allCluesList order)

  // Optional blocks for later components; empty when the file has none.
  std::vector<OpenableSpec> openables;
  std::vector<ContainerSpec> containers;
  std::optional<UnlockSequenceSpec> unlockSequence;
  std::vector<AmbientMoverSpec> ambientMovers;
  std::optional<CleaningSpec> cleaning;
  std::vector<std::string> highlighterOrder;  // clue names for the sequence highlighter
  // The openable object the opening tutorial points at (an object of `openables`); empty: none
  // named, the tutorial takes the first openable of the room.
  std::string interactiveOnboardingTarget;

  const ClueSpec* FindClue(const std::string& clueName) const;
  const ObjectSpec* FindObject(const std::string& objectName) const;  // objects and clues
};

// Reads and checks one template. Never returns half a level.
ContentResult<LevelTemplate> LoadLevelTemplate(const std::string& path);
// The same from text already in memory (`sourceName` stands for the file in messages).
ContentResult<LevelTemplate> ParseLevelTemplate(const std::string& text,
                                                const std::string& sourceName);

// What BuildLevelObjects made. Pointers are owned by the scene and stay valid until it unloads.
struct BuiltLevel {
  GameObject* root = nullptr;
  std::map<std::string, GameObject*> objects;  // every named object: furniture, clues, markers
  std::vector<GameObject*> clues;              // in template order
  GameObject* cameraPoint = nullptr;           // named "cameraPos"
  GameObject* xMin = nullptr;
  GameObject* xMax = nullptr;
  GameObject* zMin = nullptr;
  GameObject* zMax = nullptr;
  GameObject* Find(const std::string& objectName) const;
};

// Builds the room under `parent` (or at the scene root): a root named after the template holding
// every object with MeshFilter, MeshRenderer, Material ("lit") and, unless the collider is "none",
// a BoxCollider on the Default layer; clues in template order, each with an inactive "Glow" child;
// the camera point and the four markers "xMin", "xMax", "zMin", "zMax" (plain objects without
// components). Wrap the call in Scene::BeginBatch/EndBatch if components added afterwards must
// wake only once the whole room exists.
BuiltLevel BuildLevelObjects(Scene& scene, const LevelTemplate& level, Transform* parent);

// Builds one object's model alone (mesh, material, collider as in the level) under `parent`,
// at the object's local transform. Used for clue icons: pass a clue's `object` and an empty parent
// in a scene the icon baker renders.
GameObject* BuildModelObject(Scene& scene, const ObjectSpec& desc, Transform* parent);
// The clue's model alone, reset to the origin with no rotation but its own scale, for icons.
GameObject* BuildClueModel(Scene& scene, const ClueSpec& clue, Transform* parent);

}  // namespace kh
