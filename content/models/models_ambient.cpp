// The models of the rooms' living things: a ceiling fan, a clock lying face up with its hand,
// curtains, a fish tank and its fish, a robot vacuum cleaner with its brushes, and the crumbs it
// picks up. The moving parts are built around the axle or hinge they turn about.
#include <cmath>

#include "content/models/models_internal.h"

namespace kh::models {
namespace {

ModelDef Decor(const char* id, Colors colors, Build build, bool pivoted = false) {
  ModelDef d;
  d.id = id;
  d.category = "decor";
  d.colors = std::move(colors);
  d.build = std::move(build);
  // Things that move never take a tap: they carry no collider unless a room gives them one.
  d.collider = false;
  d.pivoted = pivoted;
  return d;
}
}  // namespace

void AddAmbientModels(std::vector<ModelDef>& out) {
  // Built in the x-y plane around its axle, the local z axis: laid with that axis up, it turns
  // flat over the room like the blades of a table fan turn upright.
  out.push_back(Decor(
      "ceiling_fan", {{"blade", Rgb(0x9c6b43)}, {"hub", Rgb(0xd4b06a)}},
      [](MeshBuilder& b, const ModelParams& p) {
        for (int i = 0; i < 4; ++i) {
          b.Push();
          b.RotateZ(90.0f * float(i) + 12.0f);
          b.RoundedBox({0, 0.36f, 0}, {0.13f, 0.5f, 0.02f}, 0.05f, p.c("blade"));
          b.Box({0, 0.1f, 0}, {0.04f, 0.12f, 0.025f}, Shade(p.c("hub"), 0.8f));
          b.Pop();
        }
        b.Push();
        b.RotateX(-90.0f);
        b.Cylinder({0, -0.02f, 0}, 0.09f, 0.06f, p.c("hub"), 16);
        b.Cylinder({0, 0.04f, 0}, 0.04f, 0.03f, Shade(p.c("hub"), 0.75f), 10);
        b.Pop();
      },
      true));
  out.push_back(Decor("clock_face",
                      {{"rim", Rgb(0x5d4037)}, {"face", Rgb(0xfdf8ee)}, {"marks", Rgb(0x3e2723)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        b.Cylinder({0, 0, 0}, 0.26f, 0.05f, p.c("rim"), 24);
                        b.Disc({0, 0.051f, 0}, 0.225f, p.c("face"), 24);
                        for (int i = 0; i < 12; ++i) {
                          b.PushAt({0, 0.052f, 0}, 30.0f * float(i));
                          bool quarter = i % 3 == 0;
                          b.Panel({0, 0, 0.19f}, {quarter ? 0.03f : 0.018f, quarter ? 0.05f : 0.03f},
                                  p.c("marks"));
                          b.Pop();
                        }
                      }));
  // Turns about its own origin, the clock's centre; it points along +z at rest.
  out.push_back(Decor("clock_hand", {{"hand", Rgb(0xc62828)}, {"pin", Rgb(0x3e2723)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        b.Box({0, 0.006f, 0.07f}, {0.014f, 0.012f, 0.19f}, p.c("hand"));
                        b.Cylinder({0, 0, 0}, 0.022f, 0.018f, p.c("pin"), 10);
                      },
                      true));
  // A curtain hanging from its hinge at the origin, along +x, in soft folds.
  out.push_back(Decor("curtain", {{"cloth", Rgb(0xb5495b)}, {"rod", Rgb(0x8d6e63)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        constexpr int kFolds = 5;
                        for (int i = 0; i < kFolds; ++i) {
                          float x = 0.07f + 0.13f * float(i);
                          float z = (i % 2 == 0 ? 0.035f : -0.015f);
                          glm::vec4 c = i % 2 == 0 ? p.c("cloth") : Shade(p.c("cloth"), 0.82f);
                          b.RoundedBox({x, 0.66f, z}, {0.15f, 1.28f, 0.06f}, 0.03f, c);
                        }
                        b.Cylinder({0.0f, 1.3f, 0.01f}, 0.025f, 0.06f, p.c("rod"), 8);
                      },
                      true));
  out.push_back(Decor("fish_tank",
                      {{"stand", Rgb(0x4e342e)},
                       {"frame", Rgb(0x37474f)},
                       {"water", Rgb(0x4fb3d9)},
                       {"sand", Rgb(0xe8d5a3)},
                       {"weed", Rgb(0x43a047)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        b.Box({0, 0.25f, 0}, {1.0f, 0.5f, 0.45f}, p.c("stand"));
                        b.Box({0, 0.52f, 0}, {1.04f, 0.04f, 0.49f}, p.c("frame"));
                        b.Box({0, 0.78f, 0}, {0.96f, 0.48f, 0.41f}, p.c("water"));
                        b.Panel({0, 1.021f, 0}, {0.9f, 0.35f}, Shade(p.c("water"), 1.12f));
                        for (float x : {-0.33f, 0.05f, 0.3f}) {
                          b.Sphere({x, 1.03f, -0.08f + 0.1f * x}, V3(0.05f, 0.01f, 0.07f), p.c("weed"), 3, 6);
                          b.Sphere({x + 0.04f, 1.028f, 0.1f}, V3(0.06f, 0.008f, 0.04f), p.c("sand"), 3, 6);
                        }
                        for (int s = -1; s <= 1; s += 2) {
                          b.Box({s * 0.5f, 0.79f, 0}, {0.03f, 0.5f, 0.45f}, p.c("frame"));
                          b.Box({0, 0.79f, s * 0.215f}, {1.0f, 0.5f, 0.025f}, p.c("frame"));
                        }
                      }));
  // Faces +x, so that flipping its x scale turns it round; its belly at the origin.
  out.push_back(Decor("fish", {{"body", Rgb(0xff8f00)}, {"fin", Rgb(0xffd54f)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        b.Sphere({0, 0.03f, 0}, V3(0.07f, 0.03f, 0.04f), p.c("body"), 5, 10);
                        b.Push();
                        b.Translate({-0.065f, 0.03f, 0});
                        b.RotateZ(90.0f);
                        b.Cone({0, 0, 0}, 0.03f, 0.05f, p.c("fin"), 6);
                        b.Pop();
                        b.Sphere({0.04f, 0.05f, 0.02f}, 0.008f, Rgb(0x212121), 3, 6);
                        b.Sphere({0.04f, 0.05f, -0.02f}, 0.008f, Rgb(0x212121), 3, 6);
                      }));
  // A robot vacuum cleaner, its front along +z.
  out.push_back(Decor("robot_vacuum",
                      {{"body", Rgb(0xf5f5f5)},
                       {"top", Rgb(0x455a64)},
                       {"bumper", Rgb(0x263238)},
                       {"light", Rgb(0x00e676)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        b.Cylinder({0, 0.01f, 0}, 0.24f, 0.07f, p.c("body"), 24);
                        b.Disc({0, 0.081f, 0}, 0.19f, p.c("top"), 24);
                        b.Cylinder({0, 0.081f, 0.06f}, 0.05f, 0.012f, Shade(p.c("top"), 1.4f), 14);
                        b.Sphere({0, 0.095f, 0.13f}, V3(0.018f, 0.008f, 0.018f), p.c("light"), 3, 8);
                        for (int i = -2; i <= 2; ++i) {
                          b.PushAt({0, 0, 0}, 22.0f * float(i));
                          b.Box({0, 0.035f, 0.235f}, {0.09f, 0.04f, 0.03f}, p.c("bumper"));
                          b.Pop();
                        }
                      }));
  // A side brush: three tufts around its axle.
  out.push_back(Decor("robot_brush", {{"bristle", Rgb(0x1e88e5)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        for (int i = 0; i < 3; ++i) {
                          b.PushAt({0, 0, 0}, 120.0f * float(i));
                          b.Box({0, 0.006f, 0.06f}, {0.012f, 0.008f, 0.12f}, p.c("bristle"));
                          b.Pop();
                        }
                        b.Cylinder({0, 0, 0}, 0.02f, 0.014f, Rgb(0x263238), 8);
                      },
                      true));
  out.push_back(Decor("dirt_crumbs", {{"dirt", Rgb(0x6d4c41)}, {"fluff", Rgb(0x9e9e9e)}},
                      [](MeshBuilder& b, const ModelParams& p) {
                        const V3 bits[] = {{0, 0, 0},        {0.07f, 0, 0.04f},  {-0.06f, 0, 0.05f},
                                           {0.03f, 0, -0.07f}, {-0.05f, 0, -0.04f}, {0.09f, 0, -0.03f}};
                        int i = 0;
                        for (const V3& at : bits) {
                          glm::vec4 c = i++ % 3 == 2 ? p.c("fluff") : p.c("dirt");
                          b.Sphere(at + V3(0, 0.008f, 0), V3(0.028f, 0.01f, 0.024f), c, 3, 6);
                        }
                      }));
}

}  // namespace kh::models
