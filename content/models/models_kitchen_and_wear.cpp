// Things a guest leaves about, part one: food and drink, kitchenware, clothes and shoes. Every
// one is at least 0.2 across each way at scale 1, so it keeps a fair tap area at the closest
// zoom, and each has a silhouette of its own from the room's view (a bottle's neck, a shoe's
// heel), so none depends on colour alone.
#include <cmath>

#include "content/models/models_internal.h"

namespace kh::models {
namespace {


// A bottle lying on its side would read as a tube; these all stand, so the neck shows.
void BottleShape(MeshBuilder& b, float r, float body, float neck, const glm::vec4& glass,
                 const glm::vec4& cap) {
  // Each profile pair is a radius and a height. The wall runs straight to body, narrows to 0.45 r
  // just 0.05 above it, then to 0.35 r at the mouth. Keep neck above 0.05, or the mouth falls
  // level with or below the shoulder and the profile folds back on itself. For the wine bottle (r
  // 0.085, body 0.26, neck 0.14) the shoulder is at 0.31 and the mouth at 0.40.
  b.Lathe({0, 0, 0},
          {{r, 0}, {r, body}, {r * 0.45f, body + 0.05f}, {r * 0.35f, body + neck}}, glass, 14);
  // The cap starts exactly where the glass ends and is slightly wider than the mouth (0.38 r
  // against 0.35 r), so it covers the edge. It adds 0.03, which makes the full height body + neck
  // + 0.03: 0.43 for the wine bottle, 0.33 for the beer bottle.
  b.Cylinder({0, body + neck, 0}, r * 0.38f, 0.03f, cap, 10);
}
}  // namespace

// Appends to out and leaves what is already there. Each lambda captures nothing and takes its
// colours from p, so it can run after this function returns; every name given to p.c is one listed
// beside that item. Y is up and the models stand on y = 0. A Box is given by its centre and full
// size, a Sphere by its centre and radii, while Cylinder, Lathe and Bowl grow upwards from a base
// point. To stand a box on the floor, set its centre at half its height.
void AddKitchenAndWearModels(std::vector<ModelDef>& out) {
  // --- Drinks -------------------------------------------------------------------------------
  out.push_back(Item("wine_bottle", {{"glass", Rgb(0x2e5e3a)}, {"label", Rgb(0xf3ead2)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       BottleShape(b, 0.085f, 0.26f, 0.14f, p.c("glass"), Rgb(0x7a1f2b));
                       // The label is a sleeve 0.002 outside the glass. At the same radius the two
                       // surfaces would share a depth and flicker. It covers heights 0.08 to 0.18,
                       // well under the shoulder at 0.26, where the wall is still straight; change
                       // it together with the body radius.
                       b.Cylinder({0, 0.08f, 0}, 0.087f, 0.1f, p.c("label"), 14, -1.0f, false);
                     }));
  out.push_back(Item("beer_bottle", {{"glass", Rgb(0x8a4b12)}, {"label", Rgb(0xe8c547)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       BottleShape(b, 0.07f, 0.18f, 0.12f, p.c("glass"), Rgb(0xc0c0c0));
                       b.Cylinder({0, 0.06f, 0}, 0.072f, 0.07f, p.c("label"), 12, -1.0f, false);
                     }));
  out.push_back(Item("water_bottle", {{"plastic", Rgb(0xbfe6f7)}, {"cap", Rgb(0x1e88e5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The dip to 0.07 at height 0.14, between two rings of 0.08, gives the
                       // bottle its waist. The profile ends at 0.29 with radius 0.03, which is
                       // where the 0.033 cap starts, so a new height here must be carried to the
                       // cap as well.
                       b.Lathe({0, 0, 0},
                               {{0.075f, 0}, {0.08f, 0.1f}, {0.07f, 0.14f}, {0.08f, 0.2f},
                                {0.04f, 0.27f}, {0.03f, 0.29f}},
                               p.c("plastic"), 14);
                       b.Cylinder({0, 0.29f, 0}, 0.033f, 0.035f, p.c("cap"), 10);
                     }));
  out.push_back(Item("soda_can", {{"body", Rgb(0xd32f2f)}, {"band", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.1f, 0.24f, p.c("body"), 16);
                       b.Cylinder({0, 0.09f, 0}, 0.102f, 0.05f, p.c("band"), 16, -1.0f, false);
                       // The lid layers are stacked by tiny steps: the can ends at 0.24, this disc
                       // is at 0.241, and the tab (centre 0.245, height 0.006) starts at 0.242.
                       // Keep that order, or the tab or the disc sinks out of sight.
                       b.Disc({0, 0.241f, 0}, 0.085f, Rgb(0xc8c8c8), 14);
                       b.Box({0.02f, 0.245f, 0.03f}, {0.05f, 0.006f, 0.03f}, Rgb(0x9e9e9e));
                     }));
  out.push_back(Item("tumbler", {{"glass", Rgb(0xd8eef5)}, {"drink", Rgb(0xf2a93b)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Bowl({0, 0, 0}, {{0.085f, 0}, {0.1f, 0.2f}}, p.c("glass"), 14);
                       b.Disc({0, 0.005f, 0}, 0.085f, p.c("glass"), 14);
                       // The drink has to fit inside a wall that leans outwards. At height 0.13
                       // the wall radius is 0.085 + 0.015 * 0.13 / 0.2 = 0.0948, so 0.094 just
                       // fits. Raising or lowering the drink means working this out again.
                       b.Disc({0, 0.13f, 0}, 0.094f, p.c("drink"), 14);
                       // The cube spans heights 0.125 to 0.175, so its foot is under the drink at
                       // 0.13 and it seems to float.
                       b.Box({0.03f, 0.15f, 0.02f}, {0.06f, 0.05f, 0.06f}, Rgb(0xf4fbff));
                     }));
  out.push_back(Item("cocktail_glass", {{"glass", Rgb(0xdcecf2)}, {"drink", Rgb(0x66bb6a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.08f, 0.01f, p.c("glass"), 14);
                       b.Cylinder({0, 0, 0}, 0.01f, 0.14f, p.c("glass"), 6);
                       b.Bowl({0, 0.14f, 0}, {{0.005f, 0}, {0.13f, 0.1f}}, p.c("glass"), 16);
                       // The bowl begins at 0.14, so this disc is 0.08 up a wall 0.1 high, where
                       // the radius is 0.005 + 0.125 * 0.8 = 0.105. A radius of 0.1 keeps the
                       // drink inside the glass.
                       b.Disc({0, 0.22f, 0}, 0.1f, p.c("drink"), 16);
                       b.Sphere({0.07f, 0.235f, 0.0f}, 0.025f, Rgb(0xd81b60), 4, 8);
                     }));
  out.push_back(Item("teacup", {{"china", Rgb(0xfaf6ef)}, {"pattern", Rgb(0x5c8fd6)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.17f, 0.015f, p.c("china"), 18);
                       b.Torus({0, 0.016f, 0}, 0.14f, 0.008f, p.c("pattern"), 18, 4);
                       // The cup starts at 0.015, the top of the saucer, so its profile heights
                       // are counted from there: the rim at 0.09 is really at 0.105. The pattern
                       // ring and the tea below are given in heights from the floor instead.
                       b.Bowl({0, 0.015f, 0}, {{0.05f, 0}, {0.1f, 0.05f}, {0.11f, 0.09f}},
                              p.c("china"), 16);
                       b.Torus({0, 0.1f, 0}, 0.108f, 0.006f, p.c("pattern"), 16, 4);
                       b.Disc({0, 0.08f, 0}, 0.1f, Rgb(0xb5763a), 14);
                       b.PushAt({0.12f, 0.07f, 0});
                       // A torus lies flat by default, as the two pattern rings do. This quarter
                       // turn stands it upright as a handle. Its ring reaches from x 0.09 to 0.15,
                       // so the inner side is buried in the cup wall, near 0.101 at that height,
                       // and no gap shows at the join.
                       b.RotateX(90.0f);
                       b.Torus({0, 0, 0}, 0.03f, 0.01f, p.c("china"), 10, 4);
                       b.Pop();
                     }));
  out.push_back(Item("thermos", {{"body", Rgb(0x2e7d6f)}, {"cup", Rgb(0xcfd8dc)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.08f, 0.3f, p.c("body"), 14);
                       b.Cylinder({0, 0.3f, 0}, 0.085f, 0.08f, p.c("cup"), 14);
                       // The grip starts at x 0.075, inside the body radius of 0.08, so the flat
                       // box meets the round wall without a gap.
                       b.Box({0.09f, 0.16f, 0}, {0.03f, 0.16f, 0.04f}, Shade(p.c("body"), 0.7f));
                     }));
  out.push_back(Item("milk_carton", {{"carton", Rgb(0xfafafa)}, {"print", Rgb(0x1e88e5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.13f, 0}, {0.16f, 0.26f, 0.16f}, p.c("carton"));
                       // The printed band is a slightly larger box around the carton, 0.0025 proud
                       // on each side, so one box colours all four faces without sharing a surface
                       // with them.
                       b.Box({0, 0.1f, 0}, {0.165f, 0.1f, 0.165f}, p.c("print"));
                       // From here heights count from the carton's top at 0.26. The square slab
                       // takes up 0.01, and the upright fin (centre 0.04, height 0.06) starts on
                       // it at 0.01 and ends at 0.07, or 0.33 from the floor.
                       b.PushAt({0, 0.26f, 0});
                       b.Extrude({{-0.08f, -0.08f}, {0.08f, -0.08f}, {0.08f, 0.08f},
                                  {-0.08f, 0.08f}},
                                 0.0f, 0.01f, p.c("carton"));
                       b.Box({0, 0.04f, 0}, {0.16f, 0.06f, 0.02f}, p.c("carton"));
                       b.Pop();
                     }));
  out.push_back(Item("juice_box", {{"box", Rgb(0xffa726)}, {"straw", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.11f, 0}, {0.2f, 0.22f, 0.12f}, p.c("box"));
                       // A sphere squashed to a depth radius of 0.005 serves as a printed spot.
                       // Its centre is 0.001 in front of the box face at z 0.06, so roughly half
                       // is buried and the rest stands out as a shallow bulge.
                       b.Sphere({0.0f, 0.12f, 0.061f}, V3(0.05f, 0.05f, 0.005f), Rgb(0x7cb342), 4,
                                8);
                       b.Cylinder({0.05f, 0.22f, 0.02f}, 0.01f, 0.09f, p.c("straw"), 6);
                     }));
  // --- Food ---------------------------------------------------------------------------------
  out.push_back(Item("bread_loaf", {{"crust", Rgb(0xc98a3e)}, {"top", Rgb(0xa8692a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.08f, 0}, {0.22f, 0.16f, 0.36f}, 0.07f, p.c("crust"), 2);
                       // Three parallel scores at z -0.09, 0 and 0.09. Each is centred on the
                       // loaf's top height of 0.16, so half its thickness is sunk into the crust.
                       // The turn is set in PushAt, which lets the box itself stay at the local
                       // origin.
                       for (int i = -1; i <= 1; ++i) {
                         b.PushAt({0, 0.16f, i * 0.09f}, 30.0f);
                         b.Box({0, 0, 0}, {0.14f, 0.01f, 0.02f}, p.c("top"));
                         b.Pop();
                       }
                     }));
  out.push_back(Item("baguette", {{"crust", Rgb(0xd59a4a)}}, [](MeshBuilder& b,
                                                                const ModelParams& p) {
    // The three values are radii, not full sizes: the loaf is 0.12 wide, 0.1 high and 0.68 long.
    // The centre height equals the vertical radius, so it rests on the floor.
    b.Sphere({0, 0.05f, 0}, V3(0.06f, 0.05f, 0.34f), p.c("crust"), 6, 12);
    for (int i = -2; i <= 2; ++i) {
      b.PushAt({0, 0.095f, i * 0.11f}, 35.0f);
      b.Box({0, 0, 0}, {0.07f, 0.01f, 0.02f}, Shade(p.c("crust"), 0.75f));
      b.Pop();
    }
  }));
  out.push_back(Item("sandwich", {{"bread", Rgb(0xe9c58d)}, {"filling", Rgb(0x7cb342)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Both slices of bread share this outline, so they stay in line. Its second
                       // coordinate becomes z, and Extrude adds the thickness upwards.
                       std::vector<glm::vec2> tri = {{-0.13f, -0.1f}, {0.13f, -0.1f}, {0, 0.13f}};
                       b.Extrude(tri, 0.0f, 0.035f, p.c("bread"));
                       // Each layer starts where the one below ends: 0 to 0.035, 0.035 to 0.05,
                       // 0.05 to 0.062, then 0.062 to 0.097. If one thickness changes, every start
                       // above it must move. This layer is wider than the bread so that its colour
                       // shows all round the edge.
                       b.Extrude({{-0.14f, -0.11f}, {0.14f, -0.11f}, {0, 0.14f}}, 0.035f, 0.015f,
                                 p.c("filling"));
                       b.Extrude({{-0.12f, -0.1f}, {0.12f, -0.1f}, {0, 0.11f}}, 0.05f, 0.012f,
                                 Rgb(0xe53935));
                       b.Extrude(tri, 0.062f, 0.035f, p.c("bread"));
                     }));
  out.push_back(Item("cupcake", {{"cake", Rgb(0xa0522d)}, {"icing", Rgb(0xf8bbd0)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.08f, 0.09f, Rgb(0xf5f5f5), 12, 0.1f);
                       // The icing is a pile of overlapping spheres: this one spans heights 0.04
                       // to 0.16, the next 0.11 to 0.21, and the small one on top 0.195 to 0.245.
                       // The overlaps keep the pile joined, so move them together.
                       b.Sphere({0, 0.1f, 0}, V3(0.1f, 0.06f, 0.1f), p.c("icing"), 5, 12);
                       b.Sphere({0, 0.16f, 0}, V3(0.06f, 0.05f, 0.06f), p.c("icing"), 4, 10);
                       b.Sphere({0, 0.22f, 0}, 0.025f, Rgb(0xc62828), 3, 8);
                       b.Cylinder({0, 0.085f, 0}, 0.1f, 0.01f, p.c("cake"), 12);
                     }));
  out.push_back(Item("ice_cream", {{"cone", Rgb(0xd9a25f)}, {"scoop", Rgb(0xf48fb1)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Lying on its side, as one is left on a plate: cone and scoop both show.
                       b.PushAt({0, 0.06f, 0.12f});
                       // The cone is built pointing up, and this turn points it towards -z, from
                       // its wide end at z 0.12 to its tip at -0.08. The base was lifted by 0.06,
                       // the cone's own radius, so the lying cone just touches the floor. The
                       // scoop is placed by the same rule, at height 0.075 for radius 0.075.
                       b.RotateX(-90.0f);
                       b.Cone({0, 0, 0}, 0.06f, 0.2f, p.c("cone"), 10);
                       b.Pop();
                       b.Sphere({0, 0.075f, 0.13f}, 0.075f, p.c("scoop"), 6, 12);
                       b.Sphere({0.04f, 0.11f, 0.17f}, 0.02f, Rgb(0xc62828), 3, 6);
                     }));
  out.push_back(Item("lollipop", {{"candy", Rgb(0xe91e63)}, {"swirl", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0.06f}, 0.09f, 0.03f, p.c("candy"), 18);
                       // Both swirl rings are centred on the candy's top face at 0.03, so their
                       // lower half is hidden and they read as raised lines.
                       b.Torus({0, 0.03f, 0.06f}, 0.055f, 0.008f, p.c("swirl"), 16, 4);
                       b.Torus({0, 0.03f, 0.06f}, 0.025f, 0.007f, p.c("swirl"), 12, 4);
                       // The stick ends at z -0.01 while the candy's edge is at z -0.03, so 0.02
                       // of it is inside the head and the two stay joined.
                       b.Box({0, 0.015f, -0.1f}, {0.015f, 0.015f, 0.18f}, Rgb(0xffffff));
                     }));
  out.push_back(Item("chocolate_bar", {{"wrapper", Rgb(0x6a1b9a)}, {"chocolate", Rgb(0x5d3a1a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.015f, 0.05f}, {0.2f, 0.03f, 0.2f}, p.c("wrapper"));
                       // The bare end runs from z -0.16 to -0.04 and the wrapper begins at -0.05,
                       // so the chocolate goes 0.01 into it and looks partly unwrapped. It is also
                       // narrower than the wrapper, 0.19 against 0.2, which keeps its sides from
                       // lying level with the wrapper's.
                       b.Box({0, 0.02f, -0.1f}, {0.19f, 0.025f, 0.12f}, p.c("chocolate"));
                       // The pieces are 0.05 wide and set 0.062 apart, which leaves grooves of
                       // 0.012. They start at 0.031, just below the chocolate's top at 0.0325, so
                       // they are joined to it.
                       for (int i = -1; i <= 1; ++i)
                         b.Box({i * 0.062f, 0.034f, -0.1f}, {0.05f, 0.006f, 0.1f},
                               Shade(p.c("chocolate"), 1.2f));
                       b.Box({0, 0.031f, 0.05f}, {0.2f, 0.004f, 0.05f}, Rgb(0xe0c068));
                     }));
  out.push_back(Item("cookie_jar", {{"jar", Rgb(0xe8d5b5)}, {"lid", Rgb(0x8d6e63)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Lathe({0, 0, 0}, {{0.1f, 0}, {0.13f, 0.08f}, {0.12f, 0.2f}, {0.09f, 0.22f}},
                               p.c("jar"), 16);
                       // The lid, at radius 0.1, overhangs the mouth of 0.09 and starts at the
                       // last profile height. The knob's centre is 0.02 above the lid's top with a
                       // radius of 0.03, so it is sunk 0.01 into it.
                       b.Cylinder({0, 0.22f, 0}, 0.1f, 0.03f, p.c("lid"), 16);
                       b.Sphere({0, 0.27f, 0}, 0.03f, p.c("lid"), 4, 8);
                     }));
  out.push_back(Item("honey_jar", {{"honey", Rgb(0xf2a516)}, {"lid", Rgb(0xd9c7a0)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Lathe({0, 0, 0}, {{0.08f, 0}, {0.1f, 0.06f}, {0.09f, 0.16f}, {0.07f, 0.18f}},
                               p.c("honey"), 14);
                       b.Cylinder({0, 0.18f, 0}, 0.085f, 0.025f, p.c("lid"), 14);
                       b.Disc({0, 0.206f, 0}, 0.11f, Rgb(0xc62828), 14);
                       b.PushAt({0.03f, 0.24f, 0});
                       // A negative turn about z leans the upright stick towards +x, 60 degrees
                       // from vertical. With a length of 0.16 its far end comes to about x 0.17
                       // and height 0.32.
                       b.RotateZ(-60.0f);
                       b.Cylinder({0, 0, 0}, 0.008f, 0.16f, Rgb(0xa1887f), 6);
                       b.Pop();
                     }));
  out.push_back(Item("salt_shaker", {{"glass", Rgb(0xeceff1)}, {"top", Rgb(0xb0bec5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The step of 2 gives s the values -1 and 1 and skips 0, so it serves as a
                       // side sign; other paired items below use the same loop. Here it places the
                       // two shakers at x -0.065 and 0.065, with 0.02 between them at their
                       // widest.
                       for (int s = -1; s <= 1; s += 2) {
                         b.Lathe({s * 0.065f, 0, 0}, {{0.05f, 0}, {0.055f, 0.12f}, {0.045f, 0.14f}},
                                 p.c("glass"), 12);
                         // Only the shaker at -x takes the top colour from the parameters. The
                         // other is a fixed dark grey, so the pair can be told apart unless the
                         // chosen top is that same grey.
                         b.Sphere({s * 0.065f, 0.14f, 0}, V3(0.048f, 0.03f, 0.048f),
                                  s < 0 ? p.c("top") : Rgb(0x424242), 4, 10);
                       }
                       b.Box({0, 0.005f, 0}, {0.26f, 0.01f, 0.12f}, Rgb(0x8d6e63));
                     }));
  out.push_back(Item("pepper_mill", {{"wood", Rgb(0x6d4c41)}}, [](MeshBuilder& b,
                                                                  const ModelParams& p) {
    // The last profile point has radius 0, which closes the mill at the top. The small ball,
    // centred 0.01 higher with radius 0.02, covers that point.
    b.Lathe({0, 0, 0},
            {{0.07f, 0}, {0.075f, 0.08f}, {0.05f, 0.14f}, {0.065f, 0.22f}, {0.05f, 0.26f}, {0.0f, 0.28f}},
            p.c("wood"), 12);
    b.Sphere({0, 0.29f, 0}, 0.02f, Rgb(0xbdbdbd), 3, 6);
    b.Disc({0, 0.005f, 0}, 0.13f, Shade(p.c("wood"), 1.3f), 14);
  }));
  out.push_back(Item("cutting_board", {{"wood", Rgb(0xc9a06a)}, {"food", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.015f, 0}, {0.36f, 0.03f, 0.26f}, 0.02f, p.c("wood"), 1);
                       b.Cylinder({0.22f, 0, 0}, 0.04f, 0.03f, p.c("wood"), 10);
                       // No hole is cut in the handle. A dark disc 0.001 above the wood's top at
                       // 0.03 stands in for it.
                       b.Disc({0.22f, 0.031f, 0}, 0.02f, Shade(p.c("wood"), 0.5f), 8);
                       // The slices run diagonally: x -0.09, -0.02, 0.05 with z -0.03, 0, 0.03.
                       // Their centres are about 0.076 apart and each is 0.07 across, so they do
                       // not touch.
                       for (int i = 0; i < 3; ++i)
                         b.Cylinder({-0.09f + i * 0.07f, 0.03f, 0.03f * float(i - 1)}, 0.035f,
                                    0.012f, p.c("food"), 10);
                     }));
  out.push_back(Item("egg_carton", {{"carton", Rgb(0xbcaaa4)}, {"egg", Rgb(0xf5e6d3)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.03f, 0}, {0.34f, 0.06f, 0.14f}, p.c("carton"));
                       // Three columns by two rows. The eggs span heights 0.03 to 0.11 and the
                       // tray's top is at 0.06, so the tray hides their lower part. The rows are
                       // 0.066 apart for eggs 0.064 wide, which leaves almost no room for larger
                       // ones.
                       for (int i = 0; i < 3; ++i)
                         for (int j = 0; j < 2; ++j)
                           b.Sphere({-0.1f + i * 0.1f, 0.07f, -0.033f + j * 0.066f},
                                    V3(0.032f, 0.04f, 0.032f), p.c("egg"), 4, 8);
                       // This moves the origin to the tray's top back edge, which becomes the
                       // hinge. The lid is then offset by half its depth so that it extends from
                       // the hinge and swings about its edge, not its middle. At 0 degrees it
                       // would cover the eggs; at -110 its free edge is up near height 0.19 and
                       // leans back to about z -0.12.
                       b.PushAt({0, 0.06f, -0.07f});
                       b.RotateX(-110.0f);
                       b.Box({0, 0.005f, 0.07f}, {0.34f, 0.01f, 0.14f}, Shade(p.c("carton"), 0.9f));
                       b.Pop();
                     }));
  out.push_back(Item("cereal_box", {{"box", Rgb(0xfbc02d)}, {"print", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.2f, 0}, {0.24f, 0.4f, 0.08f}, p.c("box"));
                       // The print is on the +z face only. That face is at z 0.04, and both the
                       // spot and the strip are centred at 0.041, so they are partly sunk and show
                       // as thin relief.
                       b.Sphere({0, 0.2f, 0.041f}, V3(0.07f, 0.07f, 0.004f), p.c("print"), 4, 10);
                       b.Box({0, 0.34f, 0.041f}, {0.18f, 0.05f, 0.004f}, Rgb(0xffffff));
                     }));
  out.push_back(Item("pizza_box", {{"box", Rgb(0xd7b98e)}, {"print", Rgb(0xc62828)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.03f, 0}, {0.46f, 0.06f, 0.46f}, p.c("box"));
                       b.Disc({0, 0.061f, 0}, 0.12f, p.c("print"), 16);
                       // The printed ring is made by covering the middle of the print with a
                       // smaller disc in the box colour. It must stay above the print, 0.062 over
                       // 0.061, or the ring turns into a full circle.
                       b.Disc({0, 0.062f, 0}, 0.08f, p.c("box"), 16);
                     }));
  out.push_back(Item("fruit_bowl", {{"bowl", Rgb(0x8d6e63)}, {"fruit", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Bowl({0, 0, 0}, {{0.1f, 0}, {0.2f, 0.06f}, {0.23f, 0.11f}}, p.c("bowl"), 18);
                       // This disc gives the bowl a floor at the radius of its lowest ring, as in
                       // the tumbler.
                       b.Disc({0, 0.01f, 0}, 0.1f, p.c("bowl"), 14);
                       b.Sphere({-0.06f, 0.1f, 0.03f}, 0.07f, p.c("fruit"), 5, 10);
                       b.Sphere({0.07f, 0.1f, -0.02f}, 0.065f, Rgb(0xffa726), 5, 10);
                       b.Sphere({0.0f, 0.12f, -0.08f}, 0.06f, Rgb(0x9ccc65), 5, 10);
                       b.Sphere({0.01f, 0.16f, 0.02f}, V3(0.09f, 0.03f, 0.03f), Rgb(0xfdd835), 4,
                                10);
                     }));
  out.push_back(Item("cereal_bowl", {{"bowl", Rgb(0x4fc3f7)}, {"cereal", Rgb(0xe0a848)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Bowl({0, 0, 0}, {{0.07f, 0}, {0.14f, 0.05f}, {0.15f, 0.09f}}, p.c("bowl"),
                              16);
                       // The milk is at height 0.06, where the wall has widened to 0.1425, so a
                       // radius of 0.135 stays inside the bowl.
                       b.Disc({0, 0.06f, 0}, 0.135f, Rgb(0xfdfdf5), 16);
                       for (int i = 0; i < 7; ++i) {
                         // Dividing by the number of rings spaces them evenly without the last
                         // landing on the first. On a circle of 0.07 neighbours are about 0.061
                         // apart, and each ring is 0.056 across with its tube, so seven fit with a
                         // small gap. An eighth would overlap: the spacing drops to about 0.054.
                         float a = kTau * float(i) / 7.0f;
                         b.Torus({std::cos(a) * 0.07f, 0.07f, std::sin(a) * 0.07f}, 0.02f, 0.008f,
                                 p.c("cereal"), 8, 3);
                       }
                       // The spoon handle is centred on the rim's height of 0.09 and runs from the
                       // middle of the bowl out to x 0.2, past the rim at 0.15.
                       b.Box({0.1f, 0.09f, 0.04f}, {0.2f, 0.012f, 0.03f}, Rgb(0xb0bec5));
                     }));
  // --- Kitchenware --------------------------------------------------------------------------
  out.push_back(Item("fork", {{"metal", Rgb(0xb0bec5)}}, [](MeshBuilder& b, const ModelParams& p) {
    // The parts meet end to end along z: the handle to 0.03, the head from 0.03 to 0.08, the tines
    // from 0.08 to 0.16. A new length for one means moving its neighbours.
    b.Box({0, 0.008f, -0.07f}, {0.025f, 0.012f, 0.2f}, p.c("metal"));
    b.Box({0, 0.008f, 0.055f}, {0.07f, 0.012f, 0.05f}, p.c("metal"));
    // The tines are 0.018 apart and 0.01 wide, so the gaps are 0.008. The row runs from x -0.032
    // to 0.032 and stays within the head, which is 0.07 wide.
    for (int i = 0; i < 4; ++i)
      b.Box({-0.027f + i * 0.018f, 0.008f, 0.12f}, {0.01f, 0.01f, 0.08f}, p.c("metal"));
  }));
  out.push_back(Item("ladle", {{"metal", Rgb(0xb0bec5)}, {"grip", Rgb(0x212121)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Bowl({0, 0, 0.12f}, {{0.03f, 0}, {0.08f, 0.03f}, {0.09f, 0.06f}},
                              p.c("metal"), 14);
                       // The rod ends at z 0.08, past the bowl's near edge at z 0.03, and is
                       // centred on the rim height of 0.06, so it crosses the rim and is joined to
                       // it.
                       b.Box({0, 0.06f, -0.08f}, {0.025f, 0.015f, 0.32f}, p.c("metal"));
                       b.Box({0, 0.065f, -0.2f}, {0.035f, 0.025f, 0.12f}, p.c("grip"));
                     }));
  out.push_back(Item("whisk", {{"wire", Rgb(0xcfd8dc)}, {"grip", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       for (int i = 0; i < 4; ++i) {
                         b.PushAt({0, 0.07f, 0.08f});
                         b.RotateZ(45.0f * float(i));
                         b.Scale({0.6f, 1.0f, 1.6f});
                         b.PushAt({0, 0, 0});
                         b.RotateX(90.0f);
                         b.Torus({0, 0, 0}, 0.06f, 0.004f, p.c("wire"), 14, 3);
                         b.Pop();
                         b.Pop();
                       }
                       b.PushAt({0, 0.07f, -0.02f});
                       // The same turn as for the ice cream cone: the upright cylinder is laid
                       // towards -z and the grip runs from z -0.02 to -0.18.
                       b.RotateX(-90.0f);
                       b.Cylinder({0, 0, 0}, 0.02f, 0.16f, p.c("grip"), 8);
                       b.Pop();
                     }));
  out.push_back(Item("toaster", {{"body", Rgb(0xcfd8dc)}, {"toast", Rgb(0xd7a05a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.1f, 0}, {0.3f, 0.2f, 0.18f}, 0.04f, p.c("body"), 2);
                       // There are no slots in the body. Each slice starts at 0.18, below the
                       // body's top at 0.2, and the buried 0.02 makes it look as if it comes out
                       // of one.
                       for (int s = -1; s <= 1; s += 2)
                         b.RoundedBox({s * 0.06f, 0.22f, 0}, {0.025f, 0.08f, 0.13f}, 0.01f,
                                      p.c("toast"), 1);
                       b.Box({0.16f, 0.12f, 0}, {0.02f, 0.03f, 0.05f}, Rgb(0x212121));
                     }));
  out.push_back(Item("french_press", {{"glass", Rgb(0xd8e8ee)}, {"coffee", Rgb(0x4e2c17)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The pot is a stack in which each base is the sum of the heights below it:
                       // 0, 0.015, 0.145, 0.215, 0.235. Coffee and clear glass are two cylinders
                       // one above the other, not one inside the other, so the coffee shows
                       // without any need for see-through glass. To change the fill, move the
                       // border at 0.145 and adjust both heights.
                       b.Cylinder({0, 0, 0}, 0.08f, 0.015f, Rgb(0x424242), 14);
                       b.Cylinder({0, 0.015f, 0}, 0.075f, 0.13f, p.c("coffee"), 14);
                       b.Cylinder({0, 0.145f, 0}, 0.076f, 0.07f, p.c("glass"), 14);
                       b.Cylinder({0, 0.215f, 0}, 0.08f, 0.02f, Rgb(0x424242), 14);
                       b.Cylinder({0, 0.235f, 0}, 0.008f, 0.06f, Rgb(0x9e9e9e), 6);
                       b.Sphere({0, 0.3f, 0}, 0.02f, Rgb(0x212121), 3, 6);
                       b.Box({0.1f, 0.12f, 0}, {0.03f, 0.16f, 0.03f}, Rgb(0x212121));
                     }));
  out.push_back(Item("saucepan", {{"metal", Rgb(0x90a4ae)}, {"handle", Rgb(0x3e2723)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.13f, 0.11f, p.c("metal"), 16, -1.0f, false);
                       b.Disc({0, 0.004f, 0}, 0.13f, Shade(p.c("metal"), 0.8f), 16);
                       // The contents are 0.005 narrower than the pan's wall, so the edge of the
                       // disc does not break through it.
                       b.Disc({0, 0.06f, 0}, 0.125f, Rgb(0xe0d4b0), 16);
                       // The handle starts at z -0.13, exactly the pan's radius, and its top at
                       // 0.1075 stays just under the rim at 0.11.
                       b.Box({0, 0.095f, -0.24f}, {0.04f, 0.025f, 0.22f}, p.c("handle"));
                     }));
  // --- Clothes ------------------------------------------------------------------------------
  out.push_back(Item("tshirt", {{"cloth", Rgb(0xef5350)}, {"print", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Lying flat, arms out: the outline says "shirt" from any height.
                       std::vector<glm::vec2> o = {{-0.13f, -0.22f}, {0.13f, -0.22f}, {0.13f, 0.08f},
                                                   {0.24f, 0.02f},   {0.28f, 0.12f},  {0.14f, 0.22f},
                                                   {0.05f, 0.22f},   {0.0f, 0.17f},   {-0.05f, 0.22f},
                                                   {-0.14f, 0.22f},  {-0.28f, 0.12f}, {-0.24f, 0.02f},
                                                   {-0.13f, 0.08f}};
                       // The outline is concave at the neck and under the arms, so the shirt
                       // depends on Extrude filling such shapes correctly. The collar is at the +z
                       // end.
                       b.Extrude(o, 0.0f, 0.03f, p.c("cloth"));
                       b.Disc({0, 0.031f, -0.02f}, 0.07f, p.c("print"), 12);
                     }));
  out.push_back(Item("jeans", {{"denim", Rgb(0x3f5f8f)}, {"stitch", Rgb(0xd9a441)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       std::vector<glm::vec2> o = {{-0.16f, 0.28f},  {0.16f, 0.28f},  {0.18f, -0.3f},
                                                   {0.04f, -0.3f},   {0.0f, 0.05f},   {-0.04f, -0.3f},
                                                   {-0.18f, -0.3f}};
                       // The legs are one outline with a deep notch that reaches z 0.05, so this
                       // too needs concave filling. The stitching and pockets sit at 0.036, just
                       // over the cloth's top at 0.035.
                       b.Extrude(o, 0.0f, 0.035f, p.c("denim"));
                       b.Box({0, 0.036f, 0.25f}, {0.32f, 0.004f, 0.03f}, p.c("stitch"));
                       for (int s = -1; s <= 1; s += 2)
                         b.Box({s * 0.09f, 0.036f, 0.17f}, {0.06f, 0.004f, 0.06f},
                               Shade(p.c("denim"), 0.8f));
                     }));
  out.push_back(Item("scarf", {{"wool", Rgb(0xc62828)}, {"stripe", Rgb(0xfff3e0)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // A scarf dropped in a loose S.
                       for (int i = 0; i < 7; ++i) {
                         // Dividing by 6 makes the last of the seven pieces reach t = 1 exactly.
                         float t = float(i) / 6.0f;
                         // Three quarters of a sine wave: x is 0 at t = 0, 0.12 at a third, 0
                         // again at two thirds and -0.12 at the end.
                         float x = std::sin(t * kTau * 0.75f) * 0.12f;
                         // The factor 4.7 is close to kTau * 0.75, so the cosine follows the slope
                         // of the curve above and each piece turns with it: 25 degrees at the
                         // start, 0 at the first bend, -25 at the middle crossing. Change both
                         // factors together. The pieces step 0.09 along z and are 0.1 long, so
                         // they overlap.
                         b.PushAt({x, 0.015f, -0.27f + t * 0.54f}, 25.0f * std::cos(t * 4.7f));
                         b.RoundedBox({0, 0.0f, 0}, {0.1f, 0.03f, 0.1f}, 0.012f,
                                      i % 2 ? p.c("stripe") : p.c("wool"), 1);
                         b.Pop();
                       }
                       // The fringe hangs at the -z end, where x is 0, so it needs no offset to
                       // line up with the first piece.
                       for (int f = -1; f <= 1; ++f)
                         b.Box({f * 0.03f, 0.01f, -0.33f}, {0.012f, 0.012f, 0.05f}, p.c("wool"));
                     }));
  out.push_back(Item("necktie", {{"silk", Rgb(0x283593)}, {"stripe", Rgb(0xc0a040)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       std::vector<glm::vec2> o = {{-0.03f, 0.22f}, {0.03f, 0.22f}, {0.02f, 0.16f},
                                                   {0.07f, -0.2f},  {0.0f, -0.27f}, {-0.07f, -0.2f},
                                                   {-0.02f, 0.16f}};
                       b.Extrude(o, 0.0f, 0.015f, p.c("silk"));
                       for (int i = 0; i < 4; ++i) {
                         b.PushAt({0, 0.016f, 0.1f - i * 0.09f}, 35.0f);
                         b.Box({0, 0, 0}, {0.11f, 0.003f, 0.015f}, p.c("stripe"));
                         b.Pop();
                       }
                       // The knot covers the narrow end of the silk and stands out above it,
                       // reaching 0.0325 against 0.015.
                       b.Box({0, 0.02f, 0.2f}, {0.1f, 0.025f, 0.06f}, p.c("silk"));
                     }));
  out.push_back(Item("bow_tie", {{"silk", Rgb(0x212121)}}, [](MeshBuilder& b,
                                                             const ModelParams& p) {
    b.Extrude({{0, 0}, {0.14f, -0.08f}, {0.14f, 0.08f}}, 0.0f, 0.04f, p.c("silk"));
    // Mirroring x alone would reverse the order in which the corners go round. The two outer
    // corners are swapped here, so both halves wind the same way.
    b.Extrude({{0, 0}, {-0.14f, 0.08f}, {-0.14f, -0.08f}}, 0.0f, 0.04f, p.c("silk"));
    // The halves meet in a single point at the origin. The knot hides that point and rises to
    // 0.05, above the silk at 0.04.
    b.RoundedBox({0, 0.025f, 0}, {0.05f, 0.05f, 0.06f}, 0.015f, Shade(p.c("silk"), 1.4f), 1);
  }));
  out.push_back(Item("belt", {{"leather", Rgb(0x5d4037)}, {"buckle", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Coiled the way a belt lies on a chair: a ring with its tail out.
                       b.Torus({0, 0.02f, 0}, 0.14f, 0.02f, p.c("leather"), 20, 4);
                       // The coils just touch: the outer ring covers radii 0.12 to 0.16 and this
                       // one 0.08 to 0.12.
                       b.Torus({0, 0.02f, 0}, 0.1f, 0.02f, p.c("leather"), 18, 4);
                       b.Box({0.22f, 0.015f, -0.1f}, {0.16f, 0.012f, 0.04f}, p.c("leather"));
                       b.Box({0.16f, 0.03f, 0.0f}, {0.06f, 0.02f, 0.07f}, p.c("buckle"));
                     }));
  out.push_back(Item("beanie", {{"wool", Rgb(0x00897b)}, {"pompom", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.135f, 0.05f, Shade(p.c("wool"), 0.8f), 16);
                       // The crown starts on top of the cuff and closes to radius 0 at 0.19. The
                       // pompom reaches down to 0.16, so it hides the closing point.
                       b.Lathe({0, 0.05f, 0},
                               {{0.13f, 0}, {0.12f, 0.06f}, {0.08f, 0.12f}, {0.0f, 0.14f}},
                               p.c("wool"), 16);
                       b.Sphere({0, 0.21f, 0}, 0.05f, p.c("pompom"), 4, 10);
                     }));
  out.push_back(Item("straw_hat", {{"straw", Rgb(0xe6c77a)}, {"band", Rgb(0x1565c0)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.3f, 0.015f, p.c("straw"), 24);
                       b.Lathe({0, 0.015f, 0}, {{0.14f, 0}, {0.13f, 0.09f}, {0.1f, 0.12f}},
                               Shade(p.c("straw"), 0.95f), 18);
                       // The band is 0.002 wider than the foot of the crown. The crown narrows as
                       // it rises, so the band stays outside it over its whole height.
                       b.Cylinder({0, 0.015f, 0}, 0.142f, 0.03f, p.c("band"), 18, -1.0f, false);
                     }));
  out.push_back(Item("gloves", {{"leather", Rgb(0x6d4c41)}}, [](MeshBuilder& b,
                                                               const ModelParams& p) {
    for (int s = -1; s <= 1; s += 2) {
      // The side sign is used for both the offset and the turn, so the gloves are angled opposite
      // ways as a mirrored pair.
      b.PushAt({s * 0.07f, 0, 0}, s * 10.0f);
      b.RoundedBox({0, 0.015f, 0}, {0.1f, 0.03f, 0.13f}, 0.012f, p.c("leather"), 1);
      // The fingers are 0.023 apart and 0.02 wide, and they start at z 0.06, just inside the
      // palm's end at 0.065.
      for (int f = 0; f < 4; ++f)
        b.RoundedBox({-0.035f + f * 0.023f, 0.012f, 0.1f}, {0.02f, 0.024f, 0.08f}, 0.008f,
                     p.c("leather"), 1);
      // Multiplying by s puts each thumb on the outer side of its glove. It begins at 0.04 from
      // the middle, inside the palm's half width of 0.05.
      b.RoundedBox({s * 0.06f, 0.012f, 0.03f}, {0.04f, 0.024f, 0.02f}, 0.008f, p.c("leather"), 1);
      b.Box({0, 0.015f, -0.08f}, {0.11f, 0.028f, 0.04f}, Shade(p.c("leather"), 0.7f));
      b.Pop();
    }
  }));
  out.push_back(Item("sneaker", {{"upper", Rgb(0xfafafa)}, {"accent", Rgb(0x1e88e5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.02f, 0}, {0.13f, 0.04f, 0.34f}, 0.02f, Rgb(0xf5f5f5), 1);
                       b.RoundedBox({0, 0.07f, -0.03f}, {0.12f, 0.08f, 0.26f}, 0.04f, p.c("upper"),
                                    2);
                       b.Box({0.062f, 0.06f, -0.02f}, {0.004f, 0.03f, 0.16f}, p.c("accent"));
                       b.Box({-0.062f, 0.06f, -0.02f}, {0.004f, 0.03f, 0.16f}, p.c("accent"));
                       for (int i = 0; i < 3; ++i)
                         b.Box({0, 0.112f, 0.02f + i * 0.03f}, {0.07f, 0.006f, 0.008f},
                               p.c("accent"));
                       // The opening is a darker disc just above the upper's top at 0.11, not a
                       // real hollow.
                       b.Disc({0, 0.112f, -0.11f}, 0.035f, Shade(p.c("upper"), 0.5f), 10);
                     }));
  out.push_back(Item("high_heel", {{"body", Rgb(0xc2185b)}}, [](MeshBuilder& b,
                                                               const ModelParams& p) {
    b.PushAt({0, 0.07f, 0.0f});
    b.RotateX(-16.0f);
    b.RoundedBox({0, 0, 0}, {0.09f, 0.02f, 0.28f}, 0.008f, p.c("body"), 1);
    b.Pop();
    b.Box({0, 0.07f, -0.12f}, {0.02f, 0.14f, 0.02f}, p.c("body"));
    // This sphere's height equals its vertical radius, so the toe rests on the floor like the heel
    // post before it.
    b.Sphere({0, 0.03f, 0.1f}, V3(0.05f, 0.03f, 0.06f), p.c("body"), 4, 8);
    b.Box({0, 0.13f, -0.1f}, {0.08f, 0.05f, 0.03f}, Shade(p.c("body"), 0.8f));
  }));
  out.push_back(Item("flip_flops", {{"sole", Rgb(0x26c6da)}, {"strap", Rgb(0xffeb3b)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       for (int s = -1; s <= 1; s += 2) {
                         b.PushAt({s * 0.08f, 0, 0}, s * 6.0f);
                         // Two round ends and the box between them make one rounded sole. All
                         // three span heights 0 to 0.02, and the toe end is a little wider than
                         // the heel, 0.055 against 0.05.
                         b.Cylinder({0, 0, 0.06f}, 0.055f, 0.02f, p.c("sole"), 12);
                         b.Cylinder({0, 0, -0.07f}, 0.05f, 0.02f, p.c("sole"), 12);
                         b.Box({0, 0.01f, 0}, {0.1f, 0.02f, 0.13f}, p.c("sole"));
                         // This push is nested in the one for the sole, so the strap follows the
                         // sole's offset and turn. That is why two pops follow; leaving one out
                         // would shift everything built afterwards.
                         b.PushAt({0, 0.03f, 0.04f});
                         b.Torus({0, 0, 0}, 0.045f, 0.008f, p.c("strap"), 12, 3);
                         b.Pop();
                         b.Pop();
                       }
                     }));
  out.push_back(Item("rain_boots", {{"rubber", Rgb(0xfdd835)}}, [](MeshBuilder& b,
                                                                  const ModelParams& p) {
    for (int s = -1; s <= 1; s += 2) {
      b.RoundedBox({s * 0.08f, 0.03f, 0.04f}, {0.12f, 0.06f, 0.3f}, 0.03f, p.c("rubber"), 1);
      b.Cylinder({s * 0.08f, 0, -0.04f}, 0.06f, 0.34f, p.c("rubber"), 12);
      // The boot looks hollow because of a dark disc 0.001 above the leg's top. Its radius of
      // 0.048 within 0.06 leaves a yellow ring that reads as the rubber's thickness.
      b.Disc({s * 0.08f, 0.341f, -0.04f}, 0.048f, Shade(p.c("rubber"), 0.45f), 12);
    }
  }));
  out.push_back(Item("bathrobe", {{"towel", Rgb(0xfafafa)}, {"trim", Rgb(0x90caf9)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Folded in a square with its belt on top, as laid out on a bed.
                       b.RoundedBox({0, 0.05f, 0}, {0.4f, 0.1f, 0.36f}, 0.04f, p.c("towel"), 2);
                       b.Box({0, 0.101f, -0.1f}, {0.4f, 0.006f, 0.05f}, p.c("trim"));
                       b.PushAt({0, 0.105f, 0.05f}, 20.0f);
                       // At 20 degrees this belt reaches about 0.21 to each side, slightly past
                       // the robe's edge at 0.2. The turn also brings one end nearer the trim, but
                       // it stops at about z -0.04 and the trim's edge is at -0.075, so they stay
                       // apart.
                       b.Box({0, 0, 0}, {0.44f, 0.02f, 0.04f}, p.c("towel"));
                       b.Pop();
                     }));
}

}  // namespace kh::models
