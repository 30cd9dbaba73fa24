// Loading level templates strictly, and building their scene objects.
#include "content/level_template.h"

#include <algorithm>
#include <functional>
#include <set>

#include "content/json_reader.h"
#include "content/models/mesh_builder.h"
#include "content/models/model_library.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"

namespace kh {
namespace {
using content_json::Node;
using content_json::ReadError;

// BuildLevelObjects files its camera markers under these names in the same map as the objects, so
// an object using one of them would lose its entry there.
const char* const kReservedNames[] = {"xMin", "xMax", "zMin", "zMax", "cameraPos"};

// Reads the fields that objects and clues share. The three extra keys allowed for a clue are only
// let through here; ReadClue reads them afterwards from the same node.
ObjectSpec ReadObject(const Node& n, bool isClue) {
  if (isClue)
    n.OnlyKeys({"name", "model", "position", "rotation", "scale", "size", "colors", "tint",
                "collider", "parent", "active", "clueDescription", "glow", "icon"});
  else
    n.OnlyKeys({"name", "model", "position", "rotation", "scale", "size", "colors", "tint",
                "collider", "parent", "active"});
  ObjectSpec o;
  o.name = n.Field("name").NonEmptyString();
  Node model = n.Field("model");
  o.model = model.NonEmptyString();
  const ModelDef* def = FindModel(o.model);
  // Fail does not return, so def can be used without a null test from here on. The size, colors
  // and collider fields below are judged against it, which is why the model is looked up this
  // early.
  if (!def) model.Fail("unknown model \"" + o.model + "\"");
  o.transform.position = n.Field("position").Vec3();
  if (n.Has("rotation")) {
    Node r = n.Field("rotation");
    // A single number is a turn about the vertical axis, the common case in a room.
    o.transform.rotation = r.json().is_number() ? glm::vec3(0, r.Float(), 0) : r.Vec3();
  }
  if (n.Has("scale")) {
    Node s = n.Field("scale");
    o.transform.scale = s.Vec3OrScalar();
    // AddCollider divides by the x and z scale, so a zero must not get past this point.
    if (o.transform.scale.x <= 0 || o.transform.scale.y <= 0 || o.transform.scale.z <= 0)
      s.Fail("expected a scale above 0 on every axis");
  }
  if (n.Has("size")) {
    Node s = n.Field("size");
    if (!def->sized) s.Fail("model \"" + o.model + "\" has a fixed size; use scale instead");
    o.size = s.Vec3();
    if (o.size.x <= 0 || o.size.y <= 0 || o.size.z <= 0)
      s.Fail("expected a size above 0 on every axis");
  }
  if (n.Has("colors")) {
    Node cs = n.Field("colors");
    cs.ExpectObject();
    // The colour names depend on the model, so they are checked against its definition instead of
    // a fixed OnlyKeys list. The node is built by hand with the key in its path, as in
    // "$.objects[0].colors.leg", so a bad colour value is reported at that entry.
    for (auto it = cs.json().begin(); it != cs.json().end(); ++it) {
      Node c(it.value(), cs.path() + "." + it.key());
      if (!def->HasColor(it.key())) {
        std::string names;
        for (auto& [nm, col] : def->colors) names += (names.empty() ? "" : ", ") + nm;
        c.Fail("model \"" + o.model + "\" has no colour \"" + it.key() + "\" (it has: " + names +
               ")");
      }
      o.colors[it.key()] = c.Color();
    }
  }
  if (n.Has("tint")) o.tint = n.Field("tint").Color();
  // The model decides whether there is a collider unless the file says otherwise. An explicit
  // "model" therefore gives a collider even to a model whose definition has none by default.
  o.collider.kind = def->collider ? ColliderSpec::Kind::FromModel : ColliderSpec::Kind::None;
  if (n.Has("collider")) {
    Node c = n.Field("collider");
    if (c.json().is_string()) {
      std::string k = c.String();
      if (k == "model")
        o.collider.kind = ColliderSpec::Kind::FromModel;
      else if (k == "none")
        o.collider.kind = ColliderSpec::Kind::None;
      else
        c.Fail("expected \"model\", \"none\" or {\"center\": [x, y, z], \"size\": [x, y, z]}");
    } else {
      // Anything that is not a string ends up here, and OnlyKeys turns away numbers and arrays
      // because it requires an object. The center may be left out and is then the object's origin;
      // the size is required.
      c.OnlyKeys({"center", "size"});
      o.collider.kind = ColliderSpec::Kind::Box;
      o.collider.center = c.Vec3("center", glm::vec3(0.0f));
      o.collider.size = c.Field("size").Vec3();
      if (o.collider.size.x <= 0 || o.collider.size.y <= 0 || o.collider.size.z <= 0)
        c.Field("size").Fail("expected a size above 0 on every axis");
    }
  }
  // The name is stored unchecked, since the parent may come later in the file; CheckReferences
  // resolves it. An empty string means no parent.
  o.parent = n.String("parent", "");
  o.active = n.Bool("active", true);
  return o;
}

ClueSpec ReadClue(const Node& n) {
  ClueSpec c;
  // This call must come first: it runs the key check that covers the clue's own fields as well.
  c.object = ReadObject(n, true);
  c.clueDescription = n.Field("clueDescription").NonEmptyString();
  if (n.Has("glow")) {
    Node g = n.Field("glow");
    g.OnlyKeys({"color", "radius"});
    if (g.Has("color")) c.glow.color = g.Field("color").Color();
    // A radius of 0, also the result of leaving it out, tells AddGlow to work one out from the
    // mesh. A negative value can only come from the file, so the Field call in the next check
    // finds its key.
    c.glow.radius = g.Float("radius", 0.0f);
    if (c.glow.radius < 0) g.Field("radius").Fail("expected a radius of 0 or more");
  }
  if (n.Has("icon")) {
    Node i = n.Field("icon");
    i.OnlyKeys({"viewEuler", "padding", "size"});
    // Passing the current member as the fallback keeps the default that the spec was constructed
    // with. The other readers below use the same pattern, so those defaults are changed in the
    // spec types and not here.
    c.icon.viewEuler = i.Vec3("viewEuler", c.icon.viewEuler);
    c.icon.padding = i.Float("padding", c.icon.padding);
    c.icon.size = i.Int("size", c.icon.size);
    if (c.icon.padding < 0 || c.icon.padding >= 0.5f)
      i.Field("padding").Fail("expected a padding in [0, 0.5)");
    if (c.icon.size < 16 || c.icon.size > 1024)
      i.Field("size").Fail("expected an icon size from 16 to 1024 pixels");
  }
  return c;
}

OpenableSpec::Axis ReadAxis(const Node& n) {
  std::string a = n.String();
  if (a == "x" || a == "X") return OpenableSpec::Axis::X;
  if (a == "y" || a == "Y") return OpenableSpec::Axis::Y;
  if (a == "z" || a == "Z") return OpenableSpec::Axis::Z;
  n.Fail("expected \"x\", \"y\" or \"z\"");
}

// An ease: a name ("smooth", "outBack", ...), {"name", "overshoot"}, {"keys": [[t, v], [t, v,
// slope], [t, v, inSlope, outSlope], ...]}, or false for linear timing.
std::optional<EasingCurve> ReadEase(const Node& n) {
  const nlohmann::json& j = n.json();
  // A plain true gives the default-constructed curve, and false gives no curve at all.
  if (j.is_boolean()) {
    if (j.get<bool>()) return EasingCurve();
    return std::nullopt;
  }
  // Shared by the plain string and the object form. The node holding the name is passed in so that
  // an unknown ease is reported at the string itself, either the ease value or its "name" field.
  auto named = [&](const Node& nameNode, float overshoot) {
    EasingCurve c;
    if (!EasingCurve::FromName(nameNode.String(), overshoot, c)) {
      std::string list;
      for (const std::string& name : EasingCurve::Names()) list += (list.empty() ? "\"" : ", \"") + name + "\"";
      nameNode.Fail("unknown ease \"" + nameNode.String() + "\"; expected one of " + list +
                    ", an object with \"keys\", or false");
    }
    return c;
  };
  if (j.is_string()) return named(n, EasingCurve::kDefaultOvershoot);
  n.ExpectObject();
  n.OnlyKeys({"name", "overshoot", "keys"});
  // The two sides are equal when both keys are present or both are missing, so this one test
  // refuses both cases.
  if (n.Has("name") == n.Has("keys")) n.Fail("expected either \"name\" or \"keys\"");
  if (n.Has("name")) return named(n.Field("name"), n.Float("overshoot", EasingCurve::kDefaultOvershoot));
  // Reached only for the "keys" form, where an overshoot would have no effect, so it is refused
  // instead of being ignored.
  if (n.Has("overshoot")) n.Field("overshoot").Fail("an overshoot goes with a named ease");
  std::vector<EasingCurve::Key> keys;
  // Items returns a vector whose nodes carry their own paths and point into the JSON tree, so the
  // loop does not depend on the temporary node from Field.
  for (const Node& k : n.Field("keys").Items()) {
    std::vector<Node> v = k.Items();
    if (v.size() < 2 || v.size() > 4)
      k.Fail("expected a key [time, value], [time, value, slope] or [time, value, inSlope, outSlope]");
    // A key of two numbers keeps both slopes at 0. With [0.5, 1, 2] the arriving and leaving
    // slopes are both 2, and with [0.5, 1, 2, -1] they are 2 and -1.
    EasingCurve::Key key{v[0].Float(), v[1].Float(), 0.0f, 0.0f};
    if (v.size() == 3) key.inSlope = key.outSlope = v[2].Float();
    if (v.size() == 4) key.inSlope = v[2].Float(), key.outSlope = v[3].Float();
    if (key.time < 0.0f || key.time > 1.0f) v[0].Fail("expected a key time from 0 to 1");
    // Times must rise strictly, so 0, 0.5, 0.5 is refused and no two keys share a time. This loop
    // does not ask for the first key to sit at 0 or the last at 1.
    if (!keys.empty() && key.time <= keys.back().time) v[0].Fail("key times must increase");
    keys.push_back(key);
  }
  if (keys.size() < 2) n.Field("keys").Fail("expected at least two keys");
  return EasingCurve::FromKeys(std::move(keys));
}

// Zero or less ends the movement in its first frame, at the end pose.
float ReadDuration(const Node& n, const char* key, float fallback) { return n.Float(key, fallback); }

// Reads the settings for both movements whatever the mode is, so slide values in a "rotate" entry
// are still checked and stored. Object names are collected here and looked up later by
// CheckReferences.
OpenableSpec ReadOpenable(const Node& n) {
  n.OnlyKeys({"object", "mode", "target", "axis", "distance", "angle", "duration", "ease",
              "pivot", "itemColliders", "slide", "rotate"});
  OpenableSpec o;
  o.object = n.Field("object").NonEmptyString();
  std::string mode = n.Field("mode").String();
  if (mode == "slide")
    o.mode = OpenableSpec::Mode::ToggleSlide;
  else if (mode == "rotate")
    o.mode = OpenableSpec::Mode::ToggleRotate;
  else if (mode == "breakable")
    o.mode = OpenableSpec::Mode::Breakable;
  else
    n.Field("mode").Fail("expected \"slide\", \"rotate\" or \"breakable\"");
  o.target = n.String("target", "");
  o.pivot = n.String("pivot", "");
  // The flat fields set the slide and the swing alike; a "slide" or "rotate" block then sets
  // its own movement apart.
  if (n.Has("axis")) {
    auto axis = ReadAxis(n.Field("axis"));
    o.slideAxis = o.rotateAxis = axis;
  }
  o.slideDistance = n.Float("distance", o.slideDistance);
  o.rotateAngle = n.Float("angle", o.rotateAngle);
  // With "duration": 1 and "slide": {"duration": 0.2}, both durations start at 1, then the slide
  // block lowers its own to 0.2 and the swing stays at 1. Without either field both are 0.35.
  float d = ReadDuration(n, "duration", 0.35f);
  o.slideDuration = o.rotateDuration = d;
  // An ease of false stores an empty optional, which replaces the default curve; leaving the field
  // out keeps that default.
  if (n.Has("ease")) o.slideEase = o.rotateEase = ReadEase(n.Field("ease"));
  if (n.Has("slide")) {
    Node s = n.Field("slide");
    s.ExpectObject();
    s.OnlyKeys({"axis", "distance", "duration", "ease"});
    if (s.Has("axis")) o.slideAxis = ReadAxis(s.Field("axis"));
    // The fallback is the value just taken from the flat fields, so the flat reads must stay above
    // the two blocks.
    o.slideDistance = s.Float("distance", o.slideDistance);
    o.slideDuration = ReadDuration(s, "duration", o.slideDuration);
    if (s.Has("ease")) o.slideEase = ReadEase(s.Field("ease"));
  }
  if (n.Has("rotate")) {
    Node r = n.Field("rotate");
    r.ExpectObject();
    r.OnlyKeys({"pivot", "axis", "angle", "duration", "ease"});
    if (r.Has("pivot")) {
      // The pivot has a single slot with no separate value per movement, so giving it twice is an
      // error and neither place wins. The outer key counts as given even when it holds an empty
      // string.
      if (n.Has("pivot")) r.Field("pivot").Fail("the pivot is already given outside \"rotate\"");
      o.pivot = r.Field("pivot").NonEmptyString();
    }
    if (r.Has("axis")) o.rotateAxis = ReadAxis(r.Field("axis"));
    o.rotateAngle = r.Float("angle", o.rotateAngle);
    o.rotateDuration = ReadDuration(r, "duration", o.rotateDuration);
    if (r.Has("ease")) o.rotateEase = ReadEase(r.Field("ease"));
  }
  if (n.Has("itemColliders"))
    for (auto& i : n.Field("itemColliders").Items()) o.itemColliders.push_back(i.NonEmptyString());
  return o;
}

// The object and clue are plain names at this stage. CheckReferences later makes sure that they
// exist, that the container is not itself a clue, and that no clue sits in two containers.
ContainerSpec ReadContainer(const Node& n) {
  n.OnlyKeys(
      {"object", "clue", "jumpForce", "idleAnimationName", "breakAnimationName", "piecesParent"});
  ContainerSpec c;
  c.object = n.Field("object").NonEmptyString();
  c.clue = n.Field("clue").NonEmptyString();
  c.jumpForce = n.Float("jumpForce", c.jumpForce);
  c.idleAnimationName = n.String("idleAnimationName", c.idleAnimationName);
  c.breakAnimationName = n.String("breakAnimationName", c.breakAnimationName);
  c.piecesParent = n.String("piecesParent", "");
  return c;
}

UnlockSequenceSpec ReadUnlock(const Node& n) {
  n.OnlyKeys({"lockOverlays", "lockIconPosition", "unlockText", "unlockTextPosition",
              "confettiPosition", "cameraPos"});
  UnlockSequenceSpec u;
  // The list itself is required but may be empty, in which case no overlays are stored.
  for (auto& o : n.Field("lockOverlays").Items()) {
    o.OnlyKeys({"position", "size"});
    u.lockOverlays.push_back({o.Field("position").Vec3(), o.Field("size").Vec2()});
  }
  // Must be read before the text and confetti positions, which fall back to it when they are left
  // out.
  u.lockIconPosition = n.Field("lockIconPosition").Vec3();
  u.unlockText = n.String("unlockText", u.unlockText);
  u.unlockTextPosition = n.Vec3("unlockTextPosition", u.lockIconPosition);
  u.confettiPosition = n.Vec3("confettiPosition", u.lockIconPosition);
  if (n.Has("cameraPos")) u.cameraPos = n.Field("cameraPos").Vec3();
  return u;
}

// One key list serves the six kinds, so a field meant for another kind is accepted, stored and
// still range-checked: a clock with a flightSpeed of 0 is refused. What depends on the kind here
// is the waypoint rule for cars and robots.
AmbientMoverSpec ReadMover(const Node& n) {
  n.OnlyKeys({"kind", "object", "targetPosition", "flightSpeed", "idleTime", "waypoints",
              "moveSpeed", "loopPath", "head", "blades", "bladeSpeed", "swingSpeed", "leftBrush",
              "rightBrush", "tickInterval", "degreesPerTick", "swayAngle", "swayPeriod"});
  using Kind = AmbientMoverSpec::Kind;
  // A new kind needs an entry here and a mention in the error text below, which is written out
  // separately.
  static const std::pair<const char*, Kind> kKinds[] = {
      {"bird", Kind::Bird},   {"car", Kind::Car},         {"tableFan", Kind::TableFan},
      {"clock", Kind::Clock}, {"curtain", Kind::Curtain}, {"robot", Kind::Robot}};
  AmbientMoverSpec m;
  std::string kind = n.Field("kind").String();
  bool known = false;
  for (auto& [name, k] : kKinds)
    if (kind == name) {
      m.kind = k;
      known = true;
    }
  if (!known)
    n.Field("kind").Fail(
        "expected \"bird\", \"car\", \"tableFan\", \"clock\", \"curtain\" or \"robot\"");
  m.object = n.Field("object").NonEmptyString();
  m.targetPosition = n.Vec3("targetPosition", m.targetPosition);
  m.flightSpeed = n.Float("flightSpeed", m.flightSpeed);
  if (m.flightSpeed <= 0.0f) n.Field("flightSpeed").Fail("expected a speed above 0");
  m.idleTime = n.Float("idleTime", m.idleTime);
  if (n.Has("waypoints"))
    for (auto& w : n.Field("waypoints").Items()) m.waypoints.push_back(w.Vec3());
  // An empty "waypoints" array is refused just like a missing one. The failure is reported on the
  // whole mover, because the field may not be there to point at.
  if ((m.kind == Kind::Car || m.kind == Kind::Robot) && m.waypoints.empty())
    n.Fail("a " + kind + " needs at least one waypoint");
  m.moveSpeed = n.Float("moveSpeed", m.moveSpeed);
  m.loopPath = n.Bool("loopPath", m.loopPath);
  m.head = n.String("head", "");
  m.blades = n.String("blades", "");
  m.bladeSpeed = n.Float("bladeSpeed", m.bladeSpeed);
  m.swingSpeed = n.Float("swingSpeed", m.swingSpeed);
  m.leftBrush = n.String("leftBrush", "");
  m.rightBrush = n.String("rightBrush", "");
  m.tickInterval = n.Float("tickInterval", m.tickInterval);
  if (m.tickInterval <= 0.0f) n.Field("tickInterval").Fail("expected an interval above 0 s");
  m.degreesPerTick = n.Float("degreesPerTick", m.degreesPerTick);
  m.swayAngle = n.Float("swayAngle", m.swayAngle);
  m.swayPeriod = n.Float("swayPeriod", m.swayPeriod);
  if (m.swayPeriod <= 0.0f) n.Field("swayPeriod").Fail("expected a period above 0 s");
  return m;
}

CleaningSpec ReadCleaning(const Node& n) {
  n.OnlyKeys({"center", "size", "cells", "minClean", "cleaningRadius", "color", "dirtPieces"});
  CleaningSpec c;
  c.center = n.Field("center").Vec3();
  c.size = n.Field("size").Vec2();
  if (c.size.x <= 0.0f || c.size.y <= 0.0f) n.Field("size").Fail("expected a size above 0");
  if (n.Has("cells")) {
    glm::vec2 cells = n.Field("cells").Vec2();
    // Cells are read as floats and the fraction is dropped: [8.9, 4] becomes 8 by 4, and 0.5
    // becomes 0, which the range check then refuses.
    c.cells = {int(cells.x), int(cells.y)};
    if (c.cells.x < 1 || c.cells.y < 1 || c.cells.x > 256 || c.cells.y > 256)
      n.Field("cells").Fail("expected 1 to 256 cells along each side");
  }
  c.minClean = n.Float("minClean", c.minClean);
  c.cleaningRadius = n.Float("cleaningRadius", c.cleaningRadius);
  if (c.cleaningRadius <= 0.0f) n.Field("cleaningRadius").Fail("expected a radius above 0");
  if (n.Has("color")) c.color = n.Field("color").Color();
  if (n.Has("dirtPieces"))
    for (auto& d : n.Field("dirtPieces").Items()) c.dirtPieces.push_back(d.NonEmptyString());
  return c;
}

// Cross-checks that need the whole file: names, references, parents.
void CheckReferences(const LevelTemplate& t) {
  // Objects and clues share one namespace, kept in names; clueNames is the subset that may be used
  // where a clue is required.
  std::set<std::string> names, clueNames;
  auto claim = [&](const ObjectSpec& o, const std::string& path, bool clue) {
    for (const char* r : kReservedNames)
      if (o.name == r)
        throw ReadError(path + ".name: \"" + o.name + "\" is reserved for the camera markers");
    // Tested ahead of the general duplicate check so that two clues with one name get the more
    // exact message. A clue's name is in both sets, so the order decides which message appears.
    if (clue && clueNames.count(o.name))
      throw ReadError(path + ".name: duplicate clue name \"" + o.name + "\"");
    if (names.count(o.name))
      throw ReadError(path + ".name: duplicate object name \"" + o.name + "\"");
    names.insert(o.name);
    if (clue) clueNames.insert(o.name);
  };
  // Clues are claimed before objects, so when an object and a clue share a name, the object is the
  // one reported. Both loops must finish before the reference checks below, or a name defined
  // later would look unknown.
  for (size_t i = 0; i < t.clues.size(); ++i)
    claim(t.clues[i].object, "$.clues[" + std::to_string(i) + "]", true);
  for (size_t i = 0; i < t.objects.size(); ++i)
    claim(t.objects[i], "$.objects[" + std::to_string(i) + "]", false);

  auto needObject = [&](const std::string& name, const std::string& path) {
    if (!names.count(name)) throw ReadError(path + ": no object or clue named \"" + name + "\"");
  };
  auto needClue = [&](const std::string& name, const std::string& path) {
    if (!clueNames.count(name)) throw ReadError(path + ": no clue named \"" + name + "\"");
  };
  // Holds an entry only for things that have a parent, keyed by child name. Names are unique by
  // now, so no entry overwrites another.
  std::map<std::string, std::string> parentOf;
  auto parentCheck = [&](const ObjectSpec& o, const std::string& path) {
    if (o.parent.empty()) return;
    needObject(o.parent, path + ".parent");
    if (o.parent == o.name) throw ReadError(path + ".parent: an object cannot be its own parent");
    parentOf[o.name] = o.parent;
  };
  for (size_t i = 0; i < t.objects.size(); ++i)
    parentCheck(t.objects[i], "$.objects[" + std::to_string(i) + "]");
  for (size_t i = 0; i < t.clues.size(); ++i)
    parentCheck(t.clues[i].object, "$.clues[" + std::to_string(i) + "]");
  for (auto& [child, parent] : parentOf) {
    std::string at = parent;
    for (size_t steps = 0; parentOf.count(at); ++steps) {
      // The step limit catches loops that the starting child is not part of. With a under b, b
      // under c and c under b, the walk from a swings between b and c and never meets a; with 3
      // entries it stops once steps reaches 4. A chain without a loop cannot take more steps than
      // there are entries, so deep nesting is not refused.
      if (at == child || steps > parentOf.size())
        throw ReadError("$: the parents of \"" + child + "\" form a loop");
      // The loop condition has just found this key, so the lookup cannot insert a new entry.
      at = parentOf[at];
    }
  }
  for (size_t i = 0; i < t.openables.size(); ++i) {
    std::string p = "$.openables[" + std::to_string(i) + "]";
    auto& o = t.openables[i];
    needObject(o.object, p + ".object");
    // An empty name stands for a field that was left out, so the optional references are skipped
    // when empty, here and for containers and movers below.
    if (!o.target.empty()) needObject(o.target, p + ".target");
    if (!o.pivot.empty()) needObject(o.pivot, p + ".pivot");
    for (size_t k = 0; k < o.itemColliders.size(); ++k)
      needObject(o.itemColliders[k], p + ".itemColliders[" + std::to_string(k) + "]");
  }
  std::set<std::string> contained;
  for (size_t i = 0; i < t.containers.size(); ++i) {
    std::string p = "$.containers[" + std::to_string(i) + "]";
    auto& c = t.containers[i];
    needObject(c.object, p + ".object");
    needClue(c.clue, p + ".clue");
    if (clueNames.count(c.object)) throw ReadError(p + ".object: a clue cannot be a container");
    // The insert reports false when the clue is already in the set, so the second container that
    // names it is the one reported.
    if (!contained.insert(c.clue).second)
      throw ReadError(p + ".clue: \"" + c.clue + "\" is already inside another container");
    if (!c.piecesParent.empty()) needObject(c.piecesParent, p + ".piecesParent");
  }
  for (size_t i = 0; i < t.ambientMovers.size(); ++i) {
    std::string p = "$.ambientMovers[" + std::to_string(i) + "]";
    auto& m = t.ambientMovers[i];
    needObject(m.object, p + ".object");
    if (!m.head.empty()) needObject(m.head, p + ".head");
    if (!m.blades.empty()) needObject(m.blades, p + ".blades");
    if (!m.leftBrush.empty()) needObject(m.leftBrush, p + ".leftBrush");
    if (!m.rightBrush.empty()) needObject(m.rightBrush, p + ".rightBrush");
  }
  if (t.cleaning)
    for (size_t i = 0; i < t.cleaning->dirtPieces.size(); ++i)
      needObject(t.cleaning->dirtPieces[i], "$.cleaning.dirtPieces[" + std::to_string(i) + "]");
  for (size_t i = 0; i < t.highlighterOrder.size(); ++i)
    needClue(t.highlighterOrder[i], "$.highlighterOrder[" + std::to_string(i) + "]");
  if (!t.interactiveOnboardingTarget.empty()) {
    const std::string p = "$.interactiveOnboardingTarget";
    // Looked up as a name first, so a misspelt target is reported as unknown and not as an object
    // that fails to open.
    needObject(t.interactiveOnboardingTarget, p);
    bool openable = false;
    for (const OpenableSpec& o : t.openables) openable = openable || o.object == t.interactiveOnboardingTarget;
    if (!openable)
      throw ReadError(p + ": \"" + t.interactiveOnboardingTarget +
                      "\" is not an openable object (expected the object of an entry of $.openables)");
  }
}

// Fills the template section by section and throws ReadError at the first problem, so a caller
// gets either a complete template or none. Paths start at "$"; ParseLevelTemplate puts the source
// name in front.
LevelTemplate ReadTemplate(const nlohmann::json& json, const std::string& sourceName) {
  Node root(json, "$");
  root.OnlyKeys({"name", "displayName", "hotel", "level", "bounds", "floorColor", "objects",
                 "clues", "openables", "containers", "unlockSequence", "ambientMovers",
                 "cleaning", "highlighterOrder", "interactiveOnboardingTarget"});
  LevelTemplate t;
  t.sourcePath = sourceName;
  t.name = root.Field("name").NonEmptyString();
  // The name must already be read, as it doubles as the display name.
  t.displayName = root.String("displayName", t.name);
  t.hotel = root.Int("hotel", 1);
  if (t.hotel < 1) root.Field("hotel").Fail("expected a hotel number of 1 or more");

  Node level = root.Field("level");
  level.OnlyKeys(
      {"timer", "chunkSize", "cameraPos", "cameraSize", "cameraPitch", "freeHints", "hintCost",
       "progress"});
  // The timer is required, unlike most settings around it, and is a whole number of seconds: 90
  // and 90.0 are accepted, 90.5 is not.
  t.timer = level.Field("timer").Int();
  if (t.timer < 1) level.Field("timer").Fail("expected a time limit of 1 second or more");
  t.chunkSize = level.Int("chunkSize", 4);
  if (t.chunkSize < 1)
    level.Field("chunkSize").Fail("expected a clue set size (chunkSize) of 1 or more");
  t.cameraPos = level.Field("cameraPos").Vec3();
  t.cameraSize = level.Float("cameraSize", t.cameraSize);
  if (t.cameraSize < 2.5f || t.cameraSize > 12.0f)
    level.Field("cameraSize").Fail("expected an orthographic size from 2.5 to 12");
  t.cameraPitch = level.Float("cameraPitch", t.cameraPitch);
  if (t.cameraPitch < 30.0f || t.cameraPitch > 90.0f)
    level.Field("cameraPitch").Fail("expected a camera pitch from 30 to 90 degrees");
  t.freeHints = level.Int("freeHints", 3);
  t.hintCost = level.Int("hintCost", 25);
  t.progress = level.Int("progress", 0);

  Node bounds = root.Field("bounds");
  bounds.OnlyKeys({"xMin", "xMax", "zMin", "zMax"});
  t.xMin = bounds.Field("xMin").Float();
  t.xMax = bounds.Field("xMax").Float();
  t.zMin = bounds.Field("zMin").Float();
  t.zMax = bounds.Field("zMax").Float();
  // Equal limits are refused too, so the area always has some width and depth.
  if (t.xMin >= t.xMax) bounds.Field("xMax").Fail("expected xMax above xMin");
  if (t.zMin >= t.zMax) bounds.Field("zMax").Fail("expected zMax above zMin");
  if (root.Has("floorColor")) t.floorColor = root.Field("floorColor").Color();

  if (root.Has("objects"))
    for (auto& o : root.Field("objects").Items()) t.objects.push_back(ReadObject(o, false));
  // Unlike the optional lists around it, this one must exist and hold at least one entry. The node
  // is kept so that an empty list is reported at "$.clues".
  Node clues = root.Field("clues");
  for (auto& c : clues.Items()) t.clues.push_back(ReadClue(c));
  if (t.clues.empty()) clues.Fail("expected at least one clue");

  if (root.Has("openables"))
    for (auto& o : root.Field("openables").Items()) t.openables.push_back(ReadOpenable(o));
  if (root.Has("containers"))
    for (auto& c : root.Field("containers").Items()) t.containers.push_back(ReadContainer(c));
  if (root.Has("unlockSequence")) t.unlockSequence = ReadUnlock(root.Field("unlockSequence"));
  if (root.Has("ambientMovers"))
    for (auto& m : root.Field("ambientMovers").Items()) t.ambientMovers.push_back(ReadMover(m));
  if (root.Has("cleaning")) t.cleaning = ReadCleaning(root.Field("cleaning"));
  if (root.Has("highlighterOrder"))
    for (auto& h : root.Field("highlighterOrder").Items())
      t.highlighterOrder.push_back(h.NonEmptyString());
  if (root.Has("interactiveOnboardingTarget"))
    t.interactiveOnboardingTarget = root.Field("interactiveOnboardingTarget").NonEmptyString();

  // Runs last because references may point forwards or into other sections, so the whole template
  // must be filled first. BuildLevelObjects relies on it having passed.
  CheckReferences(t);
  return t;
}

// Thin things (keys, pens) keep at least this footprint so they stay fair to tap.
constexpr float kMinColliderSide = 0.25f;

// Adds a box collider in the object's own space: none, the box given in the file, or one derived
// from the mesh. A box from the file is used as written, without the minimum sizes applied to a
// derived one.
void AddCollider(GameObject& go, const ObjectSpec& desc, const Mesh& mesh) {
  if (desc.collider.kind == ColliderSpec::Kind::None) return;
  auto* box = go.AddComponent<BoxCollider>();
  if (desc.collider.kind == ColliderSpec::Kind::Box) {
    box->center = desc.collider.center;
    box->size = desc.collider.size;
    return;
  }
  Bounds b = mesh.bounds();
  // A colliderTop above 0 caps the box height. A mesh spanning y 0 to 2 with a top of 1.2 gets a
  // box from 0 to 1.2, so its centre moves down from 1 to 0.6. A mesh already below the cap is
  // unchanged.
  if (const ModelDef* def = FindModel(desc.model); def && def->colliderTop > 0.0f) {
    glm::vec3 mn = b.min(), mx = b.max();
    mx.y = std::min(mx.y, def->colliderTop);
    b = Bounds::FromMinMax(mn, mx);
  }
  glm::vec3 size = b.size();
  // The minimum is divided by the scale because the object's scale multiplies the box again. At
  // scale 0.5 the local minimum is 0.5, which comes out as 0.25 in the room. The centre stays put,
  // so the box grows evenly on both sides.
  size.x = std::max(size.x, kMinColliderSide / desc.transform.scale.x);
  size.z = std::max(size.z, kMinColliderSide / desc.transform.scale.z);
  size.y = std::max(size.y, 0.02f);
  box->center = b.center;
  box->size = size;
}

// Builds one object under the transform it is given. It reads neither desc.parent nor desc.active;
// BuildLevelObjects applies those once the other objects exist.
GameObject* MakeObject(Scene& scene, const ObjectSpec& desc, Transform* parent) {
  GameObject* go = scene.CreateObject(desc.name, parent);
  go->layer = Layers::Default;
  Transform& tr = go->transform();
  tr.localPosition = desc.transform.position;
  tr.SetLocalEulerAngles(desc.transform.rotation);
  tr.localScale = desc.transform.scale;
  std::shared_ptr<Mesh> mesh = GetModelMesh(desc.model, desc.colors, desc.size);
  // Without a mesh the object stays a bare transform: it gets no renderer, and no collider even if
  // the file describes a box.
  if (mesh) {
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = go->AddComponent<MeshRenderer>();
    // A new material is made for this object, so its tint does not reach others that use the same
    // model.
    renderer->material = std::make_shared<Material>("lit");
    renderer->material->SetColor(desc.tint);
    AddCollider(*go, desc, *mesh);
  }
  return go;
}

// Adds a flat glow under a clue as a child, so it moves and scales with the clue. It is created
// inactive and shows nothing until something activates it.
void AddGlow(Scene& scene, GameObject& clueObject, const ClueSpec& clue, const Mesh& mesh) {
  GameObject* glow = scene.CreateObject("Glow", &clueObject.transform());
  Bounds b = mesh.bounds();
  // A radius from the file is divided by the x scale, which the parent multiplies back in: 0.6 at
  // scale 2 is stored as 0.3. Otherwise it follows the larger horizontal extent, so extents of 0.2
  // and 0.3 give 0.3 * 1.35 + 0.05 = 0.455.
  float r = clue.glow.radius > 0.0f
                ? clue.glow.radius / std::max(clue.object.transform.scale.x, 1e-3f)
                : std::max(b.extents.x, b.extents.z) * 1.35f + 0.05f;
  auto disc = std::make_shared<Mesh>();
  disc->name = "glow";
  MeshBuilder mb(*disc);
  mb.Disc({b.center.x, b.min().y + 0.012f, b.center.z}, r, clue.glow.color, 24);
  // The inner disc lies 0.002 above the outer one so that the two do not share a plane. Its alpha
  // is raised by a fifth and capped: 0.5 becomes 0.6, and 0.9 becomes 1.
  mb.Disc({b.center.x, b.min().y + 0.014f, b.center.z}, r * 0.7f,
          glm::vec4(glm::vec3(clue.glow.color), std::min(1.0f, clue.glow.color.a * 1.2f)), 24);
  glow->AddComponent<MeshFilter>()->mesh = disc;
  auto* renderer = glow->AddComponent<MeshRenderer>();
  renderer->material = std::make_shared<Material>("unlit");
  renderer->material->renderQueue = 3000;
  renderer->castShadows = false;
  glow->layer = Layers::IgnoreRaycast;
  glow->SetActive(false);
}

GameObject* Marker(Scene& scene, const char* name, glm::vec3 position, Transform* parent) {
  GameObject* m = scene.CreateObject(name, parent);
  m->transform().localPosition = position;
  return m;
}
}  // namespace

// The pointer refers into the clues vector, so it is valid only while that vector is neither
// changed nor destroyed. An unknown name gives null.
const ClueSpec* LevelTemplate::FindClue(const std::string& clueName) const {
  for (auto& c : clues)
    if (c.object.name == clueName) return &c;
  return nullptr;
}

// Covers clues as well, returning the object part of the clue. In a parsed template names are
// unique across both lists, so the search order does not affect the result.
const ObjectSpec* LevelTemplate::FindObject(const std::string& objectName) const {
  for (auto& o : objects)
    if (o.name == objectName) return &o;
  if (const ClueSpec* c = FindClue(objectName)) return &c->object;
  return nullptr;
}

// The boundary where ReadError stops: syntax, field and reference errors become a failed result
// whose text starts with the source name. Other exception types pass through.
ContentResult<LevelTemplate> ParseLevelTemplate(const std::string& text,
                                                const std::string& sourceName) {
  try {
    nlohmann::json json = content_json::ParseText(text);
    return ReadTemplate(json, sourceName);
  } catch (const ReadError& e) {
    return ContentResult<LevelTemplate>::Fail(sourceName + ": " + e.what());
  }
}

// The path doubles as the source name, so it prefixes the messages and is stored as the template's
// sourcePath.
ContentResult<LevelTemplate> LoadLevelTemplate(const std::string& path) {
  std::string text;
  if (!content_json::ReadFile(path, text))
    return ContentResult<LevelTemplate>::Fail(path + ": cannot read the file");
  return ParseLevelTemplate(text, path);
}

GameObject* BuiltLevel::Find(const std::string& objectName) const {
  auto it = objects.find(objectName);
  return it == objects.end() ? nullptr : it->second;
}

// Works in passes: create the objects and clues under the root, attach them to their parents,
// switch off the inactive ones, then add the markers. It expects a template that has passed
// CheckReferences, because the parent lookups below dereference what they find without a test.
BuiltLevel BuildLevelObjects(Scene& scene, const LevelTemplate& level, Transform* parent) {
  BuiltLevel built;
  built.root = scene.CreateObject(level.name, parent);
  Transform* root = &built.root->transform();
  for (const ObjectSpec& desc : level.objects)
    built.objects[desc.name] = MakeObject(scene, desc, root);
  for (const ClueSpec& clue : level.clues) {
    GameObject* go = MakeObject(scene, clue.object, root);
    // A clue whose model gave no mesh has no MeshFilter, and so gets no glow.
    if (auto* mf = go->GetComponent<MeshFilter>()) AddGlow(scene, *go, clue, *mf->mesh);
    // Entries are added in template order, so built.clues[i] belongs to level.clues[i].
    built.clues.push_back(go);
    built.objects[clue.object.name] = go;
  }
  // Parents are applied once every object exists, so a file may name a parent defined later.
  auto reparent = [&](const ObjectSpec& desc) {
    if (desc.parent.empty()) return;
    built.objects[desc.name]->transform().SetParent(&built.objects[desc.parent]->transform(),
                                                    false);
  };
  for (const ClueSpec& clue : level.clues) reparent(clue.object);
  for (const ObjectSpec& desc : level.objects) reparent(desc);
  for (const ClueSpec& clue : level.clues)
    if (!clue.object.active) built.objects[clue.object.name]->SetActive(false);
  for (const ObjectSpec& desc : level.objects)
    if (!desc.active) built.objects[desc.name]->SetActive(false);

  built.cameraPoint = Marker(scene, "cameraPos", level.cameraPos, root);
  // Each boundary marker carries its limit on one axis and 0 on the others, so only that one
  // coordinate is meaningful.
  built.xMin = Marker(scene, "xMin", {level.xMin, 0, 0}, root);
  built.xMax = Marker(scene, "xMax", {level.xMax, 0, 0}, root);
  built.zMin = Marker(scene, "zMin", {0, 0, level.zMin}, root);
  built.zMax = Marker(scene, "zMax", {0, 0, level.zMax}, root);
  // Makes the markers available through Find as well. This assignment would replace an object of
  // the same name, which the reserved names rule out.
  for (GameObject* m : {built.cameraPoint, built.xMin, built.xMax, built.zMin, built.zMax})
    built.objects[m->name()] = m;
  return built;
}

// Builds a single object outside a level. The parent comes from the argument; the parent name and
// active flag in desc have no effect here.
GameObject* BuildModelObject(Scene& scene, const ObjectSpec& desc, Transform* parent) {
  return MakeObject(scene, desc, parent);
}

// Works on a copy, so the template keeps its placement. The clue's model lands unrotated at the
// parent's origin with its own scale, colours and tint, and without the glow that
// BuildLevelObjects would add.
GameObject* BuildClueModel(Scene& scene, const ClueSpec& clue, Transform* parent) {
  ObjectSpec alone = clue.object;
  alone.transform.position = glm::vec3(0.0f);
  alone.transform.rotation = glm::vec3(0.0f);
  alone.parent.clear();
  alone.active = true;
  return MakeObject(scene, alone, parent);
}

}  // namespace kh
