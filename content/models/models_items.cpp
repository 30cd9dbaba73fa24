// The small findable things. Sizes are a little generous (a key is 0.36 long) so that each one
// keeps a fair tap area at the closest zoom; their silhouettes from above differ by shape, so no
// clue depends on colour alone.
#include <cmath>

#include "content/models/models_internal.h"

namespace kh::models {
// Appends one ModelDef per small object to out and leaves entries already there alone. Nothing is
// meshed at this point: Item pairs an id and a list of default colours with a lambda, and the
// shape is made only when that lambda is called with a MeshBuilder and a ModelParams. The lambdas
// capture nothing, so they can run repeatedly and in any order. Each one reads its colours under
// the names listed beside it, so renaming a colour means changing both places. Shapes are built
// with y up from a floor at y = 0, and every PushAt is closed by a Pop so that no transform leaks
// into the next part.
void AddItemModels(std::vector<ModelDef>& out) {
  out.push_back(Item("key", {{"body", Rgb(0xe2b33c)}}, [](MeshBuilder& b, const ModelParams& p) {
    // The ring's tube covers x from -0.075 to -0.025 on its right side, and the shaft below starts
    // at -0.06. The shaft therefore begins inside the tube, leaving no gap at the joint and
    // nothing poking into the hole.
    b.Torus({-0.12f, 0.03f, 0}, 0.07f, 0.025f, p.c("body"), 14, 6);
    b.Box({0.06f, 0.03f, 0}, {0.24f, 0.04f, 0.04f}, p.c("body"));
    // Both teeth start at z = 0.01, inside the shaft, whose half width is 0.02. They end at 0.07
    // and 0.06, so they stick out by 0.05 and 0.04, and the uneven edge shows from above.
    b.Box({0.14f, 0.03f, 0.04f}, {0.03f, 0.04f, 0.06f}, p.c("body"));
    b.Box({0.1f, 0.03f, 0.035f}, {0.03f, 0.04f, 0.05f}, p.c("body"));
  }));
  out.push_back(
      Item("cup", {{"body", Rgb(0xffffff)}, {"drink", Rgb(0x7b4a2e)}},
           [](MeshBuilder& b, const ModelParams& p) {
             // The saucer is wider than the cup (0.17 against 0.12) and slightly darker, so a cup
             // and saucer sharing one colour can still be told apart. It floats 0.005 above the
             // floor to avoid sharing a plane with whatever the cup stands on.
             b.Disc({0, 0.005f, 0}, 0.17f, Shade(p.c("body"), 0.95f), 18);
             b.Bowl({0, 0, 0}, {{0.06f, 0.01f}, {0.1f, 0.05f}, {0.12f, 0.14f}}, p.c("body"), 16);
             // The disc has to stay inside the wall. Bowl points are radius and height, so at
             // height 0.12 the wall radius is 0.1 + 0.02 * 0.07 / 0.09, about 0.116, and the
             // drink's 0.105 fits. Raising the disc or narrowing the profile means checking this
             // again.
             b.Disc({0, 0.12f, 0}, 0.105f, p.c("drink"), 16);
             // A torus is built lying flat, and the quarter turn about X stands it up as a handle.
             // The turn comes after PushAt so that it happens about the handle's own centre. The
             // ring reaches inwards to about x = 0.095, inside the wall, which hides the inner
             // part and closes the joint.
             b.PushAt({0.13f, 0.08f, 0});
             b.RotateX(90.0f);
             b.Torus({0, 0, 0}, 0.035f, 0.012f, p.c("body"), 10, 5);
             b.Pop();
           }));
  out.push_back(Item("mug", {{"body", Rgb(0xe57373)}, {"stripe", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
    b.Cylinder({0, 0, 0}, 0.1f, 0.2f, p.c("body"), 16);
    // The band's radius is 0.002 larger than the mug's. With equal radii the two surfaces would
    // coincide and flicker. It covers heights 0.13 to 0.165, above the middle of the 0.2 high
    // body.
    b.Cylinder({0, 0.13f, 0}, 0.102f, 0.035f, p.Pattern("stripe", "body"), 16, -1.0f, false);
    // The mug is one plain cylinder, so the drink is a disc laid 0.001 above its top, leaving a
    // rim 0.015 wide. Its colour is a literal instead of a named one, so overriding the named
    // colours does not affect it.
    b.Disc({0, 0.201f, 0}, 0.085f, Rgb(0x5d3a22), 14);
    b.PushAt({0.12f, 0.1f, 0});
    b.RotateX(90.0f);
    b.Torus({0, 0, 0}, 0.05f, 0.018f, p.c("body"), 10, 5);
    b.Pop();
  }));
  out.push_back(Item("teapot", {{"body", Rgb(0x4f7fc2)}, {"lid", Rgb(0xf4f1ea)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The centre height equals the vertical radius, so the pot just touches the
                       // floor. Changing one of the two 0.14 values alone would sink or lift it.
                       b.Sphere({0, 0.14f, 0}, V3(0.17f, 0.14f, 0.17f), p.c("body"), 8, 16);
                       // The lid starts at 0.26, below the pot's top at 0.28. At that height the
                       // body's radius is still about 0.088, so the lid's lower edge, at 0.08, is
                       // buried and no gap shows under it.
                       b.Cylinder({0, 0.26f, 0}, 0.08f, 0.03f, p.c("lid"), 12);
                       b.Sphere({0, 0.31f, 0}, 0.03f, p.c("lid"), 4, 8);
                       b.PushAt({0.15f, 0.12f, 0});
                       // A negative turn about Z tips the upright cylinder towards +x. From x =
                       // 0.15, y = 0.12, a length of 0.17 at 50 degrees puts the spout's mouth
                       // near x = 0.28, y = 0.23, while the last argument narrows it from 0.035 to
                       // 0.018.
                       b.RotateZ(-50.0f);
                       b.Cylinder({0, 0, 0}, 0.035f, 0.17f, p.c("body"), 8, 0.018f);
                       b.Pop();
                       b.PushAt({-0.17f, 0.15f, 0});
                       b.RotateX(90.0f);
                       b.Torus({0, 0, 0}, 0.06f, 0.018f, p.c("body"), 12, 5);
                       b.Pop();
                     }));
  out.push_back(Item("kettle", {{"body", Rgb(0xcfd8dc)}, {"handle", Rgb(0x263238)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The profile lists radius and height from the bottom up and is swept
                       // around the vertical axis. Its last height, 0.26, is also where the handle
                       // is centred, so the two values need to move together.
                       b.Lathe({0, 0, 0},
                               {{0.15f, 0}, {0.16f, 0.08f}, {0.12f, 0.22f}, {0.06f, 0.26f}},
                               p.c("body"), 16);
                       b.PushAt({0, 0.26f, 0});
                       // Turning about Z stands the ring across the spout's direction, whereas a
                       // turn about X would line it up with the spout. The ring is centred on the
                       // kettle's top, so its lower half is almost entirely hidden in the body and
                       // the upper half forms the grip.
                       b.RotateZ(90.0f);
                       b.Torus({0, 0, 0}, 0.09f, 0.015f, p.c("handle"), 14, 5);
                       b.Pop();
                       b.PushAt({0.14f, 0.1f, 0});
                       b.RotateZ(-55.0f);
                       b.Cylinder({0, 0, 0}, 0.03f, 0.14f, p.c("body"), 8, 0.015f);
                       b.Pop();
                     }));
  out.push_back(
      Item("book", {{"cover", Rgb(0x3f6e9c)}, {"pages", Rgb(0xf8f3e6)}, {"label", Rgb(0xf3e5c0)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Box({0, 0.035f, 0}, {0.32f, 0.07f, 0.24f}, p.c("cover"));
             // The pages are thinner than the cover but 0.005 longer at +x and at both z ends.
             // From above only the cover is seen, while a pale strip shows along three sides. The
             // fourth side is closed by the darker spine box that follows.
             b.Box({0.01f, 0.035f, 0.0f}, {0.31f, 0.055f, 0.25f}, p.c("pages"));
             b.Box({-0.15f, 0.035f, 0}, {0.03f, 0.072f, 0.245f}, Shade(p.c("cover"), 0.85f));
             // The label is 0.002 thick and centred at 0.0705, so it runs from 0.0695 to 0.0715.
             // Its underside is sunk in the cover, whose top is at 0.07, and its face lies just
             // above, so the two never share a plane.
             b.Box({0.02f, 0.0705f, 0}, {0.16f, 0.002f, 0.1f}, p.Pattern("label", "cover"));
           }));
  out.push_back(
      Item("book_stack", {{"a", Rgb(0xb84a3e)}, {"b", Rgb(0x4f8a5b)}, {"c", Rgb(0xe0b84a)}},
           [](MeshBuilder& b, const ModelParams& p) {
             const char* names[] = {"a", "b", "c"};
             for (int i = 0; i < 3; ++i) {
               // The lift per book equals the book's thickness, 0.06, so each rests on the one
               // below. The turn is -10, 2 and 14 degrees for i = 0, 1 and 2, which with the
               // shrinking width keeps the lower books visible from above.
               b.PushAt({0, 0.06f * float(i), 0}, 12.0f * float(i) - 10.0f);
               b.Box({0, 0.03f, 0}, {0.34f - 0.03f * float(i), 0.06f, 0.25f}, p.c(names[i]));
               // Shifting the pages by 0.012 makes them stick out 0.002 at +x but stop 0.022 short
               // at -x, which reads as the spine. Both boxes shrink by the same 0.03 per book, so
               // these margins hold for all three.
               b.Box({0.012f, 0.03f, 0}, {0.32f - 0.03f * float(i), 0.045f, 0.255f}, Rgb(0xf8f3e6));
               b.Pop();
             }
           }));
  out.push_back(Item("glasses", {{"frame", Rgb(0x2b2b2b)}, {"lens", Rgb(0xbfe3f2)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Stepping s by 2 from -1 gives exactly -1 and 1, a mirrored pair.
                       // Multiplying only the x values by s places the left and right parts from
                       // one set of numbers, a pattern that many models below share.
                       for (int s = -1; s <= 1; s += 2) {
                         b.Torus({s * 0.08f, 0.02f, 0}, 0.06f, 0.012f, p.c("frame"), 14, 5);
                         // The lens radius, 0.055, falls inside the ring's tube, which spans 0.048
                         // to 0.072. The tube hides the disc's edge, so the two need not match
                         // exactly.
                         b.Disc({s * 0.08f, 0.02f, 0}, 0.055f, p.c("lens"), 14);
                         b.Box({s * 0.145f, 0.02f, -0.08f}, {0.015f, 0.015f, 0.16f}, p.c("frame"));
                       }
                       // The two rings come within 0.008 of the middle on each side. This box
                       // reaches 0.025 each way, so both its ends are sunk in the rings and the
                       // frame is joined.
                       b.Box({0, 0.025f, 0}, {0.05f, 0.012f, 0.015f}, p.c("frame"));
                     }));
  out.push_back(
      Item("sunglasses", {{"frame", Rgb(0xd84343)}, {"lens", Rgb(0x263238)}},
           [](MeshBuilder& b, const ModelParams& p) {
             for (int s = -1; s <= 1; s += 2) {
               b.RoundedBox({s * 0.085f, 0.02f, 0}, {0.13f, 0.03f, 0.09f}, 0.014f, p.c("frame"), 1);
               // The frame is a solid block, so the lens is a thin plate let into its top. The
               // plate runs from 0.034 to 0.038 against a frame top of 0.035, which keeps the dark
               // surface clear of the frame.
               b.Box({s * 0.085f, 0.036f, 0}, {0.11f, 0.004f, 0.07f}, p.c("lens"));
               b.Box({s * 0.15f, 0.02f, -0.08f}, {0.015f, 0.015f, 0.16f}, p.c("frame"));
             }
           }));
  out.push_back(
      Item("wine_glass", {{"glass", Rgb(0xdcecf2)}, {"wine", Rgb(0x8e2440)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0}, 0.07f, 0.01f, p.c("glass"), 14);
             b.Cylinder({0, 0, 0}, 0.012f, 0.14f, p.c("glass"), 6);
             // The profile's heights count from the point given first, here the top of the stem. A
             // last entry of 0.12 therefore puts the rim at 0.14 + 0.12 = 0.26, and a longer stem
             // needs this base raised to match.
             b.Bowl({0, 0.14f, 0}, {{0.01f, 0}, {0.07f, 0.05f}, {0.085f, 0.12f}}, p.c("glass"), 14);
             b.Disc({0, 0.2f, 0}, 0.078f, p.c("wine"), 14);
           }));
  out.push_back(
      Item("alarm_clock", {{"body", Rgb(0xe55b4a)}, {"face", Rgb(0xffffff)}},
           [](MeshBuilder& b, const ModelParams& p) {
             // Until the Pop, local y points along +z, so the drum stands on its edge and faces
             // forwards. Its centre at 0.13 and radius of 0.12 leave it 0.01 above the floor.
             b.PushAt({0, 0.13f, 0});
             b.RotateX(90.0f);
             b.Cylinder({0, -0.05f, 0}, 0.12f, 0.1f, p.c("body"), 18);
             // The drum runs from -0.05 to 0.05 along the turned axis, so the face begins exactly
             // where the drum ends and adds 0.005 in front. The smaller radius leaves a coloured
             // rim of 0.02 around it.
             b.Cylinder({0, 0.05f, 0}, 0.1f, 0.005f, p.c("face"), 18);
             b.Pop();
             for (int s = -1; s <= 1; s += 2)
               b.Sphere({s * 0.08f, 0.26f, 0}, V3(0.05f, 0.03f, 0.04f), p.c("body"), 4, 8);
             b.Box({0, 0.21f, 0.056f}, {0.012f, 0.07f, 0.005f}, Rgb(0x222222));
             b.Box({0.025f, 0.13f, 0.056f}, {0.05f, 0.012f, 0.005f}, Rgb(0x222222));
           }));
  out.push_back(Item("wall_clock", {{"rim", Rgb(0x5d4037)}, {"face", Rgb(0xfffdf5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.22f, 0.04f, p.c("rim"), 24);
                       // The clock is modelled lying down with its dial upwards. Everything above
                       // the rim is layered by height: face 0.042, marks 0.046, then the hands at
                       // 0.05 and 0.052, so each layer covers the one beneath without flicker.
                       b.Disc({0, 0.042f, 0}, 0.19f, p.c("face"), 24);
                       for (int i = 0; i < 12; ++i) {
                         // Twelve marks are 30 degrees apart on a circle of radius 0.16. For
                         // example, i = 3 gives a quarter turn and a mark at x = 0, z = 0.16. The
                         // marks themselves are not turned, which passes unnoticed because they
                         // are square.
                         float a = kTau * float(i) / 12.0f;
                         b.Box({std::cos(a) * 0.16f, 0.046f, std::sin(a) * 0.16f},
                               {0.02f, 0.004f, 0.02f}, p.c("rim"));
                       }
                       // The long hand reaches to z = -0.105 and the shorter one to x = 0.085, and
                       // both start 0.005 behind the centre so that they cross there. With -z
                       // taken as the top of the dial, the clock shows three.
                       b.Box({0, 0.05f, -0.05f}, {0.015f, 0.004f, 0.11f}, Rgb(0x222222));
                       b.Box({0.04f, 0.052f, 0}, {0.09f, 0.004f, 0.015f}, Rgb(0x222222));
                     }));
  out.push_back(
      Item("shoe", {{"body", Rgb(0x8d5a3b)}, {"sole", Rgb(0x3b2a20)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.RoundedBox({0, 0.02f, 0}, {0.13f, 0.04f, 0.34f}, 0.02f, p.c("sole"), 1);
             b.Sphere({0, 0.05f, 0.08f}, V3(0.065f, 0.05f, 0.1f), p.c("body"), 5, 10);
             b.RoundedBox({0, 0.07f, -0.07f}, {0.12f, 0.12f, 0.17f}, 0.04f, p.c("body"), 2);
             // The heel block is solid with its top at 0.13. A much darker disc 0.005 above it
             // passes for the opening, and the boot uses the same device on its 0.33 high shaft.
             b.Disc({0, 0.135f, -0.07f}, 0.04f, Shade(p.c("body"), 0.6f), 10);
           }));
  out.push_back(Item("boot", {{"body", Rgb(0x4e342e)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.RoundedBox({0, 0.03f, 0.04f}, {0.14f, 0.06f, 0.34f}, 0.03f, p.c("body"), 1);
    b.RoundedBox({0, 0.18f, -0.06f}, {0.14f, 0.3f, 0.15f}, 0.04f, p.c("body"), 2);
    b.Disc({0, 0.331f, -0.06f}, 0.05f, Shade(p.c("body"), 0.5f), 10);
  }));
  out.push_back(
      Item("slippers", {{"body", Rgb(0xf48fb1)}, {"pompom", Rgb(0xffffff)}},
           [](MeshBuilder& b, const ModelParams& p) {
        for (int s = -1; s <= 1; s += 2) {
          // The sole takes the body colour at 0.9 so that the upper, in the full colour, still
          // stands out from it when a variant changes the single "body" entry.
          b.RoundedBox({s * 0.09f, 0.02f, 0}, {0.12f, 0.04f, 0.3f}, 0.02f, Shade(p.c("body"), 0.9f),
                       1);
          b.Sphere({s * 0.09f, 0.04f, 0.06f}, V3(0.06f, 0.04f, 0.08f), p.c("body"), 4, 8);
          b.Sphere({s * 0.09f, 0.085f, 0.07f}, 0.025f, p.Pattern("pompom", "body"), 3, 8);
        }
      }));
  out.push_back(
      Item("teddy_bear", {{"fur", Rgb(0xb07a4f)}, {"snout", Rgb(0xe8c9a6)}, {"bow", Rgb(0xc62828)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Sphere({0, 0.13f, 0}, V3(0.13f, 0.13f, 0.11f), p.c("fur"), 7, 12);
             // The head's lowest point is 0.21 and the body's top is 0.26. This overlap forms the
             // neck, so moving either sphere by more than 0.05 would part them.
             b.Sphere({0, 0.31f, 0.01f}, 0.1f, p.c("fur"), 7, 12);
             // One pass adds an ear, an arm and a leg for each side. The arms and legs are longest
             // along z and are moved forward, so they reach out in front and remain visible from
             // above.
             for (int s = -1; s <= 1; s += 2) {
               b.Sphere({s * 0.075f, 0.39f, 0}, 0.035f, p.c("fur"), 4, 8);
               b.Sphere({s * 0.12f, 0.16f, 0.04f}, V3(0.04f, 0.04f, 0.07f), p.c("fur"), 4, 8);
               b.Sphere({s * 0.07f, 0.04f, 0.09f}, V3(0.045f, 0.04f, 0.07f), p.c("fur"), 4, 8);
             }
             b.Sphere({0, 0.3f, 0.09f}, 0.04f, p.c("snout"), 4, 8);
             // The two halves of the bow sit over the seam between head and body. Each is centred
             // 0.04 from the middle and is 0.035 wide to a side, which leaves a narrow gap between
             // them, and they stand further forward than the chest at that height.
             for (int s = -1; s <= 1; s += 2)
               b.Sphere({s * 0.04f, 0.225f, 0.085f}, V3(0.035f, 0.025f, 0.02f),
                        p.Pattern("bow", "fur"), 3, 8);
           }));
  out.push_back(
      Item("toy_car", {{"body", Rgb(0xe53935)}, {"window", Rgb(0xbfe3f2)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.RoundedBox({0, 0.08f, 0}, {0.18f, 0.08f, 0.36f}, 0.03f, p.c("body"), 2);
             b.RoundedBox({0, 0.14f, -0.02f}, {0.15f, 0.07f, 0.18f}, 0.03f, p.c("window"), 2);
             // The two sign loops combine to give the four corners, so one wheel definition serves
             // them all.
             for (int sx = -1; sx <= 1; sx += 2)
               for (int sz = -1; sz <= 1; sz += 2) {
                 b.PushAt({sx * 0.095f, 0.045f, sz * 0.11f});
                 b.RotateZ(90.0f);
                 // Starting the cylinder at -0.02 with a length of 0.04 centres it on the push
                 // point, so the direction of the turn makes no difference and both sides match.
                 // The axle height equals the wheel radius, 0.045, which puts the tyres on the
                 // floor, and each wheel stands out 0.025 beyond the body.
                 b.Cylinder({0, -0.02f, 0}, 0.045f, 0.04f, Rgb(0x222222), 10);
                 b.Pop();
               }
           }));
  out.push_back(Item("ball", {{"body", Rgb(0x42a5f5)}, {"stripe", Rgb(0xffeb3b)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Sphere({0, 0.14f, 0}, 0.14f, p.c("body"), 8, 14);
                       b.PushAt({0, 0.14f, 0});
                       b.RotateX(70.0f);
                       // The ring's outer edge is at 0.135 + 0.02 = 0.155, so it rises 0.015 above
                       // the ball's 0.14 surface while its inner side is buried. The 70 degree
                       // tilt carries the band over the top, where a flat ring would stay around
                       // the waist.
                       b.Torus({0, 0, 0}, 0.135f, 0.02f, p.c("stripe"), 18, 5);
                       b.Pop();
                     }));
  out.push_back(Item("rubber_duck", {{"body", Rgb(0xffd43b)}, {"beak", Rgb(0xf08c00)}, {"hat", Rgb(0x1e88e5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Sphere({0, 0.08f, -0.02f}, V3(0.12f, 0.08f, 0.15f), p.c("body"), 6, 12);
                       b.Sphere({0, 0.2f, 0.06f}, 0.075f, p.c("body"), 6, 12);
                       b.PushAt({0, 0.19f, 0.13f});
                       // The turn points the cone along +z, the way the duck faces. Its base at z
                       // = 0.13 lies just inside the front of the head, which reaches 0.135.
                       b.RotateX(90.0f);
                       b.Cone({0, 0, 0}, 0.03f, 0.06f, p.c("beak"), 8);
                       b.Pop();
                       b.Sphere({0, 0.13f, -0.16f}, V3(0.05f, 0.04f, 0.04f), p.c("body"), 4, 8);
                       // A sailor's cap for the variant that sets "hat"; none otherwise.
                       if (p.overrides && p.overrides->count("hat")) {
                         // The overrides pointer is tested before it is used, since it may be
                         // null. The default "hat" colour does not bring out the cap on its own;
                         // the name has to be present in the overrides. The cap starts at 0.26,
                         // below the head's top at 0.275, and is wide enough there to cover the
                         // crown.
                         b.Cylinder({0, 0.26f, 0.05f}, 0.06f, 0.03f, p.c("hat"), 12);
                         b.Disc({0, 0.291f, 0.05f}, 0.03f, Rgb(0xffffff), 10);
                       }
                     }));
  out.push_back(Item("apple", {{"body", Rgb(0xd63c3c)}, {"leaf", Rgb(0x5a9e3a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The profile begins and ends at radius 0, which closes the skin at both
                       // ends. It rises to 0.2 and then drops back to 0.18 on the axis, and that
                       // drop forms the hollow in which the stem, starting at 0.18, stands.
                       b.Lathe({0, 0, 0},
                               {{0.0f, 0.0f},
                                {0.08f, 0.01f},
                                {0.13f, 0.08f},
                                {0.12f, 0.17f},
                                {0.04f, 0.2f},
                                {0.0f, 0.18f}},
                               p.c("body"), 16);
                       b.Cylinder({0, 0.18f, 0}, 0.01f, 0.07f, Rgb(0x6d4c2e), 5);
                       b.Sphere({0.04f, 0.23f, 0}, V3(0.04f, 0.01f, 0.02f), p.c("leaf"), 3, 6);
                     }));
  out.push_back(Item("orange", {{"body", Rgb(0xf59f00)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.Sphere({0, 0.13f, 0}, 0.13f, p.c("body"), 8, 14);
    // A small green disc 0.001 above the sphere's top marks where the stalk was. It can stay flat
    // because the sphere falls away by only about 0.0015 over the disc's 0.02 radius.
    b.Disc({0, 0.261f, 0}, 0.02f, Rgb(0x5a9e3a), 6);
  }));
  out.push_back(Item("lemon", {{"body", Rgb(0xfff176)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.Sphere({0, 0.09f, 0}, V3(0.15f, 0.09f, 0.1f), p.c("body"), 7, 12);
    // The nubs are centred exactly on the ends of the long axis, 0.15, so half of each is buried
    // and the other half makes the lemon's points. A change to the body's length has to be
    // repeated here.
    for (int s = -1; s <= 1; s += 2) b.Sphere({s * 0.15f, 0.09f, 0}, 0.025f, p.c("body"), 3, 6);
  }));
  out.push_back(Item("pear", {{"body", Rgb(0xb5cc4a)}}, [](MeshBuilder& b, const ModelParams& p) {
    // The radius swells to 0.12 low down and then narrows towards the neck before closing at 0.29.
    // The stem starts at 0.28, just under the closed tip, so that it looks rooted.
    b.Lathe(
        {0, 0, 0},
        {{0.0f, 0}, {0.1f, 0.02f}, {0.12f, 0.09f}, {0.07f, 0.2f}, {0.05f, 0.27f}, {0.0f, 0.29f}},
        p.c("body"), 14);
    b.Cylinder({0, 0.28f, 0}, 0.01f, 0.05f, Rgb(0x6d4c2e), 5);
  }));
  out.push_back(Item("banana", {{"body", Rgb(0xf7d84a)}}, [](MeshBuilder& b, const ModelParams& p) {
    // A curved, tapering body of overlapping ellipsoids laid along an arc, with dark tips.
    const int n = 9;
    for (int i = 0; i < n; ++i) {
      // Dividing by n - 1 makes u run from 0 to 1 with both ends included, so n must be at least
      // 2. The angle then runs from -0.85 to 0.85 radians.
      float u = float(i) / float(n - 1);
      float a = -0.85f + 1.7f * u;
      // The bracket is 1 in the middle and 0.45 at both ends, so the thickness goes from 0.05 down
      // to 0.0225. For u = 0 the term 2u - 1 is -1, and its absolute value makes the taper the
      // same on both sides.
      float thick = 0.05f * (1.0f - 0.55f * std::abs(2.0f * u - 1.0f));
      // The position follows a circle of radius 0.22, moved back by 0.2 to keep the fruit near the
      // origin. The yaw is the angle in degrees plus 90, which points each ellipsoid's long z axis
      // along the arc. Centres are about 0.047 apart and each piece is 0.14 long, so they merge
      // into one body.
      b.PushAt({std::sin(a) * 0.22f, 0.05f, std::cos(a) * 0.22f - 0.2f}, a * 57.2958f + 90.0f);
      b.Sphere({0, 0, 0}, V3(thick, thick, 0.07f), p.c("body"), 4, 8);
      b.Pop();
    }
    for (float a : {-0.9f, 0.9f})
      b.Sphere({std::sin(a) * 0.22f, 0.05f, std::cos(a) * 0.22f - 0.2f}, 0.018f, Rgb(0x5d4037), 3,
               6);
  }));
  out.push_back(Item("grapes", {{"body", Rgb(0x7e57c2)}}, [](MeshBuilder& b, const ModelParams& p) {
    // k keeps counting across rows and is not reset with i. The rows hold 4, 3, 2 and 1 berries,
    // ten in all, and k alternates their heights between 0.04 and 0.06 and cycles the shade
    // through 0.9, 0.95 and 1, so that neighbours separate visually. Subtracting half of 3 - row
    // centres each row on x = 0.
    int k = 0;
    for (int row = 0; row < 4; ++row)
      for (int i = 0; i <= 3 - row; ++i, ++k)
        b.Sphere({(float(i) - (3 - row) * 0.5f) * 0.07f, 0.04f + 0.02f * float(k % 2),
                  0.1f - row * 0.065f},
                 0.042f, Shade(p.c("body"), 0.9f + 0.05f * float(k % 3)), 4, 8);
    b.Cylinder({0, 0.05f, -0.16f}, 0.01f, 0.03f, Rgb(0x6d4c2e), 5);
  }));
  out.push_back(Item("pineapple", {{"body", Rgb(0xd9a23a)}, {"leaves", Rgb(0x4c8c3a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Sphere({0, 0.15f, 0}, V3(0.11f, 0.15f, 0.11f), p.c("body"), 7, 12);
                       for (int i = 0; i < 6; ++i) {
                         // The yaw is part of the push and so is applied before the tilt. Each
                         // leaf therefore leans outwards in its own direction, 60 degrees from the
                         // next; with the order reversed they would not fan out evenly. The crown
                         // starts at 0.28, inside the fruit, whose top is at 0.3.
                         b.PushAt({0, 0.28f, 0}, 60.0f * float(i));
                         b.RotateX(25.0f);
                         b.Cone({0, 0, 0.03f}, 0.03f, 0.16f, p.c("leaves"), 5);
                         b.Pop();
                       }
                     }));
  out.push_back(Item("watermelon", {{"rind", Rgb(0x2e7d32)}, {"flesh", Rgb(0xef5350)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       std::vector<glm::vec2> o;
                       for (int i = 0; i <= 12; ++i) {
                         // Thirteen points from 0 to 180 degrees trace the curved side, and the
                         // outline closes itself along the straight cut. The -0.08 in the next
                         // line moves the slice so that it sits roughly around the origin.
                         float a = 3.14159f * float(i) / 12.0f;
                         o.push_back({0.2f * std::cos(a), -0.08f + 0.2f * std::sin(a)});
                       }
                       b.Extrude(o, 0.0f, 0.06f, p.c("rind"));
                       std::vector<glm::vec2> in;
                       // The flesh is the rind's outline scaled by 0.85 about the middle of the
                       // cut edge, then moved 0.01 inwards. This leaves rind showing 0.01 wide at
                       // the cut, 0.02 at the top of the curve and 0.03 at the ends. The 0.08 here
                       // must match the offset used for the outline above.
                       for (auto& q : o)
                         in.push_back({q.x * 0.85f, -0.08f + (q.y + 0.08f) * 0.85f + 0.01f});
                       // The flesh starts at 0.06, exactly where the rind's thickness ends. A
                       // thicker rind would swallow this thin layer unless its base moved up too.
                       b.Extrude(in, 0.06f, 0.005f, p.c("flesh"));
                       for (int i = 0; i < 5; ++i)
                         b.Box({-0.1f + 0.05f * float(i), 0.068f, 0.0f + 0.03f * float(i % 2)},
                               {0.015f, 0.004f, 0.025f}, Rgb(0x222222));
                     }));
  out.push_back(Item("cheese", {{"body", Rgb(0xffca28)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.Extrude({{-0.15f, -0.12f}, {0.18f, -0.12f}, {-0.15f, 0.14f}}, 0.0f, 0.12f, p.c("body"));
    // The hole is only painted on: a darker disc 0.001 above the wedge's top. It has to lie within
    // the triangle, or part of it would hang in the air.
    b.Disc({-0.05f, 0.121f, -0.04f}, 0.025f, Shade(p.c("body"), 0.85f), 8);
  }));
  out.push_back(Item("donut", {{"dough", Rgb(0xd9a066)}, {"icing", Rgb(0xf06292)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Torus({0, 0.05f, 0}, 0.1f, 0.05f, p.c("dough"), 18, 8);
                       // The icing shares the dough's ring radius but has a thinner tube set 0.025
                       // higher. It rises to 0.115, above the dough's 0.1, while the wider dough
                       // still shows around the inner and outer edges.
                       b.Torus({0, 0.075f, 0}, 0.1f, 0.04f, p.c("icing"), 18, 6);
                     }));
  out.push_back(
      Item("cake", {{"sponge", Rgb(0xf3d9b1)}, {"cream", Rgb(0xffffff)}, {"cherry", Rgb(0xc62828)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0}, 0.2f, 0.02f, Rgb(0xdddddd), 20);
             // Each layer starts where the one below ends: plate to 0.02, sponge to 0.18, cream to
             // 0.21. The cream is 0.005 wider than the sponge and so overhangs it, and the cherry
             // is sunk 0.015 into the cream.
             b.Cylinder({0, 0.02f, 0}, 0.16f, 0.16f, p.c("sponge"), 20);
             b.Cylinder({0, 0.18f, 0}, 0.165f, 0.03f, p.c("cream"), 20);
             b.Sphere({0, 0.23f, 0}, 0.035f, p.c("cherry"), 5, 8);
           }));
  out.push_back(
      Item("croissant", {{"body", Rgb(0xd99a4e)}}, [](MeshBuilder& b, const ModelParams& p) {
        for (int i = 0; i < 5; ++i) {
          // Five pieces sit at -1, -0.5, 0, 0.5 and 1 radians on an arc of radius 0.14, which
          // curves the ends back to make the crescent.
          float a = -1.0f + 0.5f * float(i);
          // The width is 0.07 in the middle, 0.055 beside it and 0.04 at the ends. Only the
          // horizontal radii use s; the vertical one stays 0.045, equal to the centre height, so
          // every piece rests on the floor.
          float s = i == 2 ? 0.07f : (i == 1 || i == 3 ? 0.055f : 0.04f);
          b.Sphere({std::sin(a) * 0.14f, 0.045f, std::cos(a) * 0.14f - 0.12f}, V3(s, 0.045f, s),
                   p.c("body"), 4, 8);
        }
      }));
  out.push_back(
      Item("hammer", {{"handle", Rgb(0xa1683a)}, {"head", Rgb(0x607d8b)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.RoundedBox({0, 0.025f, 0.05f}, {0.05f, 0.05f, 0.34f}, 0.02f, p.c("handle"), 1);
             // The head covers z from -0.175 to -0.105 and the handle starts at -0.12, so the
             // handle runs 0.015 into it. The head is also thicker than the handle and hides the
             // end from above.
             b.Box({0, 0.035f, -0.14f}, {0.22f, 0.07f, 0.07f}, p.c("head"));
           }));
  out.push_back(Item("wrench", {{"body", Rgb(0x90a4ae)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.Box({0, 0.015f, 0}, {0.05f, 0.03f, 0.3f}, p.c("body"));
    b.Extrude({{-0.06f, 0.13f},
               {-0.02f, 0.13f},
               {-0.02f, 0.19f},
               {0.02f, 0.19f},
               {0.02f, 0.13f},
               {0.06f, 0.13f},
               {0.06f, 0.22f},
               {-0.06f, 0.22f}},
              0.0f, 0.03f, p.c("body"));
    b.Torus({0, 0.015f, -0.16f}, 0.04f, 0.014f, p.c("body"), 12, 4);
  }));
  out.push_back(Item("screwdriver", {{"handle", Rgb(0xef5350)}, {"shaft", Rgb(0xb0bec5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.PushAt({0, 0.03f, -0.16f});
                       // After this turn a height along the cylinder becomes a distance along +z.
                       // The handle covers z from -0.16 to -0.02 and the shaft continues to 0.16,
                       // so the tool is centred on the origin. The push height equals the handle's
                       // radius, so it lies on the floor.
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.03f, 0.14f, p.c("handle"), 8);
                       b.Cylinder({0, 0.14f, 0}, 0.008f, 0.18f, p.c("shaft"), 6);
                       b.Pop();
                     }));
  out.push_back(Item("scissors", {{"handle", Rgb(0x1e88e5)}, {"blade", Rgb(0xcfd8dc)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       for (int s = -1; s <= 1; s += 2) {
                         b.Torus({s * 0.05f, 0.01f, -0.1f}, 0.04f, 0.014f, p.c("handle"), 12, 4);
                         b.PushAt({0, 0.012f, 0.02f}, s * 8.0f);
                         b.Box({0, 0, 0.07f}, {0.025f, 0.01f, 0.2f}, p.c("blade"));
                         b.Pop();
                       }
                     }));
  out.push_back(Item("phone", {{"body", Rgb(0x263238)}, {"screen", Rgb(0x64b5f6)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.012f, 0}, {0.15f, 0.024f, 0.3f}, 0.012f, p.c("body"), 2);
                       b.Box({0, 0.0245f, 0.0f}, {0.13f, 0.002f, 0.25f}, p.c("screen"));
                     }));
  out.push_back(Item("camera", {{"body", Rgb(0x37474f)}, {"lens", Rgb(0x90a4ae)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.09f, 0}, {0.28f, 0.18f, 0.1f}, 0.02f, p.c("body"), 1);
                       b.PushAt({0, 0.09f, 0.05f});
                       b.RotateX(90.0f);
                       // The barrel's base sits on the front face, at z = 0.05, half the body's
                       // depth. It grows forwards to 0.13, far enough to break the outline when
                       // seen from above.
                       b.Cylinder({0, 0, 0}, 0.06f, 0.08f, p.c("lens"), 14);
                       b.Pop();
                       b.Box({0.08f, 0.19f, 0}, {0.05f, 0.02f, 0.05f}, Rgb(0xe53935));
                     }));
  out.push_back(Item("top_hat", {{"body", Rgb(0x212121)}, {"band", Rgb(0xc62828)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.2f, 0.02f, p.c("body"), 20);
                       // Band and crown have the same radius, so they are stacked instead of
                       // nested: the band fills 0.02 to 0.07 and the crown takes over from there,
                       // widening to 0.13. Overlapping them would make their sides coincide.
                       b.Cylinder({0, 0.02f, 0}, 0.12f, 0.05f, p.c("band"), 18);
                       b.Cylinder({0, 0.07f, 0}, 0.12f, 0.18f, p.c("body"), 18, 0.13f);
                     }));
  out.push_back(Item("cap", {{"body", Rgb(0x1976d2)}, {"brim", Rgb(0x0d47a1)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Lathe({0, 0, 0},
                               {{0.13f, 0}, {0.12f, 0.06f}, {0.08f, 0.11f}, {0.0f, 0.13f}},
                               p.c("body"), 16);
                       // The brim's back corners are about 0.128 from the centre, just inside the
                       // crown's radius of 0.13, so the straight rear edge is hidden. The front
                       // edge reaches 0.22, which leaves 0.09 of peak showing.
                       b.Extrude({{-0.1f, 0.08f}, {0.1f, 0.08f}, {0.08f, 0.22f}, {-0.08f, 0.22f}},
                                 0.0f, 0.015f, p.c("brim"));
                       b.Sphere({0, 0.13f, 0}, 0.018f, p.c("brim"), 3, 6);
                     }));
  out.push_back(Item("umbrella", {{"canopy", Rgb(0x7e57c2)}, {"handle", Rgb(0x5d4037)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Closed and lying down: a long pleated cone with a hooked handle.
                       b.PushAt({0, 0.05f, -0.05f});
                       b.RotateX(90.0f);
                       // The turned axis makes this lie along z. The parts meet end to end in
                       // local units: handle from -0.26 to -0.2, canopy from -0.2 to 0.2,
                       // narrowing to 0.012, and metal tip from 0.2 to 0.26.
                       b.Cylinder({0, -0.2f, 0}, 0.05f, 0.4f, p.c("canopy"), 8, 0.012f);
                       b.Cylinder({0, 0.2f, 0}, 0.008f, 0.06f, Rgb(0x9e9e9e), 5);
                       b.Cylinder({0, -0.26f, 0}, 0.015f, 0.06f, p.c("handle"), 6);
                       b.Pop();
                       b.PushAt({0.04f, 0.05f, -0.31f});
                       b.RotateZ(90.0f);
                       b.Torus({0, 0, 0}, 0.04f, 0.014f, p.c("handle"), 10, 4);
                       b.Pop();
                     }));
  out.push_back(Item("umbrella_open", {{"canopy", Rgb(0xef5350)}, {"tip", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Only eight segments are used, so the canopy shows flat panels like a real
                       // umbrella's instead of a smooth dome. The apex is at 0.05 + 0.2 = 0.25,
                       // and the tip below starts at 0.23 so that its foot is hidden.
                       b.Lathe({0, 0.05f, 0},
                               {{0.42f, 0}, {0.36f, 0.09f}, {0.22f, 0.17f}, {0.0f, 0.2f}},
                               p.c("canopy"), 8);
                       b.Cylinder({0, 0.23f, 0}, 0.012f, 0.05f, p.c("tip"), 5);
                     }));
  out.push_back(
      Item("candle", {{"wax", Rgb(0xfff3e0)}, {"holder", Rgb(0xd4af37)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Lathe({0, 0, 0}, {{0.12f, 0}, {0.12f, 0.02f}, {0.05f, 0.04f}}, p.c("holder"), 14);
             // The wax starts at 0.04, where the holder's profile ends with a radius of 0.05, so
             // the 0.045 candle fits in the opening. It ends at 0.26, and the flame's lowest
             // point, 0.255, dips just into it.
             b.Cylinder({0, 0.04f, 0}, 0.045f, 0.22f, p.c("wax"), 12);
             b.Sphere({0, 0.29f, 0}, V3(0.02f, 0.035f, 0.02f), Rgb(0xffa726), 4, 6);
           }));
  out.push_back(Item("vase", {{"body", Rgb(0x26a69a)}, {"band", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
    b.Lathe({0, 0, 0}, {{0.08f, 0}, {0.14f, 0.1f}, {0.12f, 0.22f}, {0.06f, 0.32f}, {0.08f, 0.38f}},
            p.c("body"), 16);
    // The band has to follow the narrowing wall. The vase's radius is about 0.133 at height 0.14
    // and 0.127 at 0.18, so radii of 0.137 and 0.132 keep the band 0.004 to 0.005 outside it.
    // Moving the band up or down means working both out again.
    b.Cylinder({0, 0.14f, 0}, 0.137f, 0.04f, p.Pattern("band", "body"), 16, 0.132f, false);
    b.Disc({0, 0.381f, 0}, 0.06f, Shade(p.c("body"), 0.5f), 12);
  }));
  out.push_back(Item(
      "flower_vase", {{"vase", Rgb(0xeceff1)}, {"flowers", Rgb(0xec407a)}},
      [](MeshBuilder& b, const ModelParams& p) {
        b.Lathe({0, 0, 0}, {{0.07f, 0}, {0.09f, 0.14f}, {0.06f, 0.22f}}, p.c("vase"), 14);
        for (int i = 0; i < 5; ++i) {
          // Five blooms 72 degrees apart have centres about 0.094 from each other, less than two
          // radii (0.11), so they close into a ring. The fixed yellow one fills the middle.
          float a = kTau * float(i) / 5.0f;
          b.Sphere({std::cos(a) * 0.08f, 0.3f, std::sin(a) * 0.08f}, 0.055f, p.c("flowers"), 4, 8);
        }
        b.Sphere({0, 0.32f, 0}, 0.05f, Rgb(0xffee58), 4, 8);
      }));
  out.push_back(Item("bottle", {{"glass", Rgb(0x2e7d32)}, {"label", Rgb(0xfff8e1)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Lathe({0, 0, 0},
                               {{0.07f, 0}, {0.07f, 0.2f}, {0.03f, 0.27f}, {0.025f, 0.34f}},
                               p.c("glass"), 12);
                       // The label stands 0.002 outside the glass and covers heights 0.06 to 0.15.
                       // The glass is straight only up to 0.2, so the label must stay below that
                       // point to keep the same clearance.
                       b.Cylinder({0, 0.06f, 0}, 0.072f, 0.09f, p.c("label"), 12, -1.0f, false);
                       b.Cylinder({0, 0.34f, 0}, 0.027f, 0.03f, Rgb(0xd4af37), 8);
                     }));
  out.push_back(Item("soap", {{"body", Rgb(0xce93d8)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.RoundedBox({0, 0.01f, 0}, {0.26f, 0.02f, 0.18f}, 0.01f, Rgb(0xffffff), 1);
    b.RoundedBox({0, 0.045f, 0}, {0.2f, 0.06f, 0.13f}, 0.03f, p.c("body"), 2);
  }));
  out.push_back(Item("towel", {{"body", Rgb(0x4db6ac)}, {"stripe", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.04f, 0}, {0.4f, 0.08f, 0.28f}, 0.03f, p.c("body"), 2);
                       b.Box({0, 0.081f, 0.08f}, {0.38f, 0.004f, 0.04f}, p.c("stripe"));
                     }));
  out.push_back(
      Item("hairdryer", {{"body", Rgb(0xf06292)}}, [](MeshBuilder& b, const ModelParams& p) {
        b.PushAt({0, 0.07f, 0.0f});
        b.RotateX(90.0f);
        // The barrel starts behind the push point, at -0.08, and ends at 0.14, narrowing towards
        // the outlet. The grip made afterwards ends at z = -0.06, so it runs 0.02 into the back of
        // the barrel.
        b.Cylinder({0, -0.08f, 0}, 0.07f, 0.22f, p.c("body"), 14, 0.05f);
        b.Pop();
        b.RoundedBox({0, 0.04f, -0.14f}, {0.05f, 0.06f, 0.16f}, 0.02f, p.c("body"), 1);
      }));
  out.push_back(Item("comb", {{"body", Rgb(0x8d6e63)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.Box({0, 0.01f, -0.04f}, {0.32f, 0.02f, 0.05f}, p.c("body"));
    // Teeth 0.012 wide at a spacing of 0.027 leave gaps of 0.015. They run from x = -0.15 to
    // 0.147, within the 0.32 long spine, and each starts 0.005 inside it.
    for (int i = 0; i < 12; ++i)
      b.Box({-0.15f + i * 0.027f, 0.01f, 0.02f}, {0.012f, 0.02f, 0.08f}, p.c("body"));
  }));
  out.push_back(Item("watch", {{"strap", Rgb(0x5d4037)}, {"face", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.01f, 0}, {0.07f, 0.02f, 0.36f}, p.c("strap"));
                       // The case is taller than the strap, 0.04 against 0.02, so it passes right
                       // through and stands above it. The dial disc lies 0.001 over the case with
                       // a smaller radius, leaving a metal rim.
                       b.Cylinder({0, 0.0f, 0}, 0.075f, 0.04f, Rgb(0xd4af37), 16);
                       b.Disc({0, 0.041f, 0}, 0.062f, p.c("face"), 16);
                     }));
  out.push_back(Item("headphones", {{"body", Rgb(0x212121)}, {"pad", Rgb(0xff7043)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       for (int s = -1; s <= 1; s += 2) {
                         b.Cylinder({s * 0.14f, 0, 0}, 0.08f, 0.06f, p.c("pad"), 14);
                         b.Cylinder({s * 0.14f, 0.06f, 0}, 0.07f, 0.02f, p.c("body"), 14);
                       }
                       b.Torus({0, 0.03f, -0.02f}, 0.15f, 0.018f, p.c("body"), 18, 5);
                     }));
  out.push_back(Item("remote", {{"body", Rgb(0x424242)}, {"button", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.015f, 0}, {0.1f, 0.03f, 0.32f}, 0.015f, p.c("body"), 1);
                       b.Cylinder({0, 0.03f, -0.11f}, 0.02f, 0.006f, p.c("button"), 8);
                       // The remainder picks the column and the integer division picks the row: i
                       // = 0 to 5 gives rows 0, 0, 1, 1, 2, 2. The three rows land at z = -0.03,
                       // 0.01 and 0.05.
                       for (int i = 0; i < 6; ++i)
                         b.Box({(i % 2 ? 0.022f : -0.022f), 0.032f, -0.03f + 0.04f * float(i / 2)},
                               {0.025f, 0.004f, 0.025f}, Rgb(0xbdbdbd));
                     }));
  out.push_back(Item("laptop", {{"body", Rgb(0xb0bec5)}, {"screen", Rgb(0x1e3a5f)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.012f, 0.04f}, {0.44f, 0.024f, 0.3f}, p.c("body"));
                       b.Box({0, 0.025f, 0.06f}, {0.38f, 0.003f, 0.14f}, Shade(p.c("body"), 0.7f));
                       // The push point is the hinge: z = -0.11 is the back edge of the base. The
                       // lid's box is centred 0.15 above it with a height of 0.3, so its lower
                       // edge sits on the hinge and the turn swings it about that edge.
                       b.PushAt({0, 0.02f, -0.11f});
                       // A negative turn about X leans the lid back, away from the keyboard, so
                       // the screen can be seen from above. The screen is added before the Pop and
                       // so tilts along with the lid, just in front of its surface.
                       b.RotateX(-20.0f);
                       b.Box({0, 0.15f, 0}, {0.44f, 0.3f, 0.02f}, p.c("body"));
                       b.Box({0, 0.15f, 0.011f}, {0.4f, 0.26f, 0.002f}, p.c("screen"));
                       b.Pop();
                     }));
  out.push_back(Item("pen", {{"body", Rgb(0x1565c0)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.PushAt({0, 0.015f, -0.15f});
    b.RotateX(90.0f);
    b.Cylinder({0, 0, 0}, 0.015f, 0.26f, p.c("body"), 8);
    // The point begins where the barrel's length ends, at 0.26, so the two lengths have to change
    // together. The clip comes after the Pop and is placed in untilted coordinates, beside the
    // barrel.
    b.Cone({0, 0.26f, 0}, 0.015f, 0.04f, Rgb(0xd4af37), 8);
    b.Pop();
    b.Box({0.018f, 0.03f, -0.09f}, {0.008f, 0.008f, 0.08f}, Rgb(0xd4af37));
  }));
  out.push_back(Item("notebook", {{"cover", Rgb(0xffb300)}, {"rings", Rgb(0x616161)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.015f, 0}, {0.24f, 0.03f, 0.32f}, p.c("cover"));
                       for (int i = 0; i < 6; ++i) {
                         b.PushAt({-0.12f, 0.015f, -0.12f + 0.048f * float(i)});
                         b.RotateZ(90.0f);
                         b.Torus({0, 0, 0}, 0.02f, 0.005f, p.c("rings"), 8, 4);
                         b.Pop();
                       }
                     }));
  out.push_back(Item("envelope", {{"body", Rgb(0xfff8e1)}, {"stamp", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.005f, 0}, {0.34f, 0.01f, 0.22f}, p.c("body"));
                       // The flap is a triangle whose long side matches the envelope's edge, 0.34
                       // wide at z = 0.11, with its point just past the middle. It shares the
                       // body's colour, so the 0.9 shade and 0.003 of thickness are what make it
                       // visible.
                       b.Extrude({{-0.17f, 0.11f}, {0.0f, -0.02f}, {0.17f, 0.11f}}, 0.01f, 0.003f,
                                 Shade(p.c("body"), 0.9f));
                       b.Box({0.12f, 0.014f, -0.06f}, {0.05f, 0.003f, 0.06f}, p.c("stamp"));
                     }));
  out.push_back(Item("wallet", {{"body", Rgb(0x6d4c41)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.RoundedBox({0, 0.02f, 0}, {0.26f, 0.04f, 0.2f}, 0.015f, p.c("body"), 1);
    b.Box({0.07f, 0.041f, 0}, {0.09f, 0.004f, 0.2f}, Shade(p.c("body"), 0.8f));
  }));
  out.push_back(Item("handbag", {{"body", Rgb(0xad1457)}, {"clasp", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.1f, 0}, {0.34f, 0.2f, 0.14f}, 0.05f, p.c("body"), 2);
                       b.PushAt({0, 0.2f, 0});
                       b.RotateX(90.0f);
                       // The ring is centred on the bag's top edge. Its lower half disappears into
                       // the body, which is 0.2 deep against a ring radius of 0.1, and the upper
                       // half is left as the handle.
                       b.Torus({0, 0, 0}, 0.1f, 0.014f, p.c("body"), 14, 4);
                       b.Pop();
                       b.Box({0, 0.2f, 0.0f}, {0.05f, 0.02f, 0.05f}, p.c("clasp"));
                     }));
  out.push_back(Item("suitcase", {{"body", Rgb(0x1e88e5)}, {"trim", Rgb(0x263238)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.12f, 0}, {0.5f, 0.24f, 0.7f}, 0.05f, p.c("body"), 2);
                       // The strap is 0.02 wider than the case, so it shows at both sides as well
                       // as on top. The handle piece after it rises 0.001 higher.
                       b.Box({0, 0.245f, 0}, {0.52f, 0.01f, 0.04f}, p.c("trim"));
                       b.Box({0, 0.245f, 0.2f}, {0.04f, 0.012f, 0.22f}, p.c("trim"));
                     }));
  out.push_back(
      Item("plate", {{"body", Rgb(0xffffff)}, {"rim", Rgb(0x5c9ad6)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Lathe({0, 0, 0}, {{0.1f, 0}, {0.14f, 0.01f}, {0.2f, 0.03f}}, p.c("body"), 22);
             b.Torus({0, 0.03f, 0}, 0.19f, 0.008f, p.c("rim"), 22, 4);
           }));
  out.push_back(
      Item("frying_pan", {{"body", Rgb(0x37474f)}, {"handle", Rgb(0x5d4037)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0.06f}, 0.17f, 0.05f, p.c("body"), 20, 0.19f);
             // The pan is a solid shape, and this darker disc just over its top suggests the
             // inside. The pan widens to 0.19 at the top, so a lighter rim 0.02 wide remains
             // around the disc.
             b.Disc({0, 0.051f, 0.06f}, 0.17f, Shade(p.c("body"), 0.7f), 20);
             b.RoundedBox({0, 0.03f, -0.23f}, {0.05f, 0.03f, 0.2f}, 0.012f, p.c("handle"), 1);
           }));
  out.push_back(
      Item("cooking_pot", {{"body", Rgb(0xb71c1c)}, {"lid", Rgb(0xcfd8dc)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0}, 0.17f, 0.18f, p.c("body"), 20);
             // The lid starts on the pot's top and is 0.01 wider, which gives a visible lip. It
             // peaks at 0.23, and the knob, whose lowest point is 0.215, is sunk into it.
             b.Lathe({0, 0.18f, 0}, {{0.18f, 0}, {0.12f, 0.04f}, {0.0f, 0.05f}}, p.c("lid"), 20);
             b.Sphere({0, 0.24f, 0}, 0.025f, Rgb(0x222222), 4, 8);
             for (int s = -1; s <= 1; s += 2)
               b.Box({s * 0.2f, 0.15f, 0}, {0.06f, 0.02f, 0.08f}, Rgb(0x222222));
           }));
  out.push_back(
      Item("rolling_pin", {{"body", Rgb(0xdcb98a)}}, [](MeshBuilder& b, const ModelParams& p) {
        b.PushAt({0, 0.045f, 0});
        b.RotateZ(90.0f);
        // The barrel runs from -0.14 to 0.14 and each grip adds 0.08 at one end, so the pin is
        // symmetrical and the direction of the turn does not matter. Lengthening the barrel means
        // moving both grips.
        b.Cylinder({0, -0.14f, 0}, 0.045f, 0.28f, p.c("body"), 12);
        b.Cylinder({0, -0.22f, 0}, 0.018f, 0.08f, Shade(p.c("body"), 0.85f), 6);
        b.Cylinder({0, 0.14f, 0}, 0.018f, 0.08f, Shade(p.c("body"), 0.85f), 6);
        b.Pop();
      }));
  out.push_back(Item("spoon", {{"body", Rgb(0xb0bec5)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.Sphere({0, 0.015f, 0.1f}, V3(0.05f, 0.015f, 0.07f), p.c("body"), 4, 10);
    // The handle ends at z = 0.05, while the spoon's head starts at 0.03, so the two overlap and
    // form one outline.
    b.Box({0, 0.01f, -0.06f}, {0.022f, 0.012f, 0.22f}, p.c("body"));
  }));
  out.push_back(Item("desk_bell", {{"dome", Rgb(0xd4af37)}, {"base", Rgb(0x3e2723)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.14f, 0.03f, p.c("base"), 18);
                       // The dome's heights count from 0.03, the top of the base, so it peaks at
                       // 0.13. The button starts at 0.12, inside the dome, and ends 0.02 above it.
                       b.Lathe({0, 0.03f, 0},
                               {{0.11f, 0}, {0.1f, 0.05f}, {0.06f, 0.09f}, {0.0f, 0.1f}},
                               p.c("dome"), 18);
                       b.Cylinder({0, 0.12f, 0}, 0.012f, 0.03f, p.c("dome"), 6);
                     }));
  out.push_back(
      Item("globe", {{"sea", Rgb(0x4fa3d9)}, {"land", Rgb(0x7cb342)}, {"stand", Rgb(0x8d6e63)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0}, 0.1f, 0.03f, p.c("stand"), 14);
             b.Cylinder({0, 0.03f, 0}, 0.015f, 0.08f, p.c("stand"), 6);
             b.Sphere({0, 0.24f, 0}, 0.15f, p.c("sea"), 8, 14);
             // Each land mass is an ellipsoid sunk into the sea sphere so that only a low cap
             // breaks the surface, by roughly 0.01. Moving a centre slightly inwards, or enlarging
             // the sphere, can make the land vanish.
             b.Sphere({0.04f, 0.33f, 0.03f}, V3(0.08f, 0.05f, 0.06f), p.c("land"), 4, 8);
             b.Sphere({-0.07f, 0.28f, -0.06f}, V3(0.06f, 0.05f, 0.07f), p.c("land"), 4, 8);
           }));
  out.push_back(
      Item("trophy", {{"body", Rgb(0xffc107)}, {"base", Rgb(0x4e342e)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Box({0, 0.04f, 0}, {0.2f, 0.08f, 0.2f}, p.c("base"));
             b.Cylinder({0, 0.08f, 0}, 0.025f, 0.1f, p.c("body"), 8);
             // The cup's base is the top of the stem, 0.08 + 0.1 = 0.18. The handle rings are
             // centred 0.13 out and reach inwards to 0.09, inside the cup's wall, so they look
             // attached.
             b.Bowl({0, 0.18f, 0}, {{0.02f, 0}, {0.1f, 0.06f}, {0.13f, 0.16f}}, p.c("body"), 16);
             for (int s = -1; s <= 1; s += 2) {
               b.PushAt({s * 0.13f, 0.28f, 0});
               b.RotateX(90.0f);
               b.Torus({0, 0, 0}, 0.04f, 0.012f, p.c("body"), 10, 4);
               b.Pop();
             }
           }));
  out.push_back(
      Item("cactus", {{"plant", Rgb(0x43a047)}, {"pot", Rgb(0xe07b53)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0}, 0.09f, 0.11f, p.c("pot"), 12, 0.11f);
             // The plant reaches down to 0.09 and the pot's top is at 0.11, so its lower end is
             // hidden in the pot. The side arms overlap the trunk in the same way, and the flower
             // is centred exactly on its top at 0.35.
             b.Sphere({0, 0.22f, 0}, V3(0.07f, 0.13f, 0.07f), p.c("plant"), 6, 10);
             b.Sphere({0.09f, 0.22f, 0}, V3(0.035f, 0.06f, 0.035f), p.c("plant"), 4, 8);
             b.Sphere({-0.08f, 0.26f, 0.02f}, V3(0.03f, 0.05f, 0.03f), p.c("plant"), 4, 8);
             b.Sphere({0, 0.35f, 0}, 0.025f, Rgb(0xf48fb1), 3, 6);
           }));
  out.push_back(Item("lantern", {{"frame", Rgb(0x37474f)}, {"glass", Rgb(0xffe082)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.02f, 0}, {0.18f, 0.04f, 0.18f}, p.c("frame"));
                       b.Box({0, 0.14f, 0}, {0.14f, 0.2f, 0.14f}, p.c("glass"));
                       // Four segments turn the cone into a pyramid, a roof for the square
                       // lantern. The radius is measured to the corners, so a side is about 0.13 *
                       // 1.414 = 0.184, close to the base's 0.18.
                       b.Cone({0, 0.24f, 0}, 0.13f, 0.08f, p.c("frame"), 4);
                       b.PushAt({0, 0.33f, 0});
                       b.RotateX(90.0f);
                       b.Torus({0, 0, 0}, 0.03f, 0.008f, p.c("frame"), 8, 4);
                       b.Pop();
                     }));
  out.push_back(
      Item("magnifier", {{"rim", Rgb(0x5d4037)}, {"lens", Rgb(0xc5e6f5)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Torus({0, 0.02f, 0.06f}, 0.1f, 0.018f, p.c("rim"), 18, 5);
             // The glass ends at 0.09, within the rim's tube, which spans 0.082 to 0.118, so its
             // edge is covered. The handle also ends inside that tube.
             b.Disc({0, 0.02f, 0.06f}, 0.09f, p.c("lens"), 18);
             b.RoundedBox({0, 0.02f, -0.14f}, {0.04f, 0.035f, 0.18f}, 0.015f, p.c("rim"), 1);
           }));
  out.push_back(Item("paintbrush", {{"handle", Rgb(0xd32f2f)}, {"paint", Rgb(0x1976d2)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.PushAt({0, 0.02f, -0.15f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.014f, 0.22f, p.c("handle"), 6, 0.02f);
                       // Each piece starts at the sum of the lengths before it: handle 0.22, metal
                       // sleeve 0.04, bristles 0.06. Changing one length shifts everything after
                       // it. The bristles narrow to 0.008 to form the tip.
                       b.Cylinder({0, 0.22f, 0}, 0.022f, 0.04f, Rgb(0xb0bec5), 8);
                       b.Cylinder({0, 0.26f, 0}, 0.024f, 0.06f, p.c("paint"), 8, 0.008f);
                       b.Pop();
                     }));
  out.push_back(Item("guitar", {{"body", Rgb(0xd08c4a)}, {"neck", Rgb(0x5d4037)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Two overlapping round drums make the guitar's body, and the notch where
                       // their circles cross gives the waist. They share a height and a colour, so
                       // their tops read as one surface.
                       b.Cylinder({0, 0, 0.12f}, 0.2f, 0.1f, p.c("body"), 20);
                       b.Cylinder({0, 0, -0.12f}, 0.15f, 0.1f, p.c("body"), 18);
                       b.Disc({0, 0.101f, -0.02f}, 0.06f, Rgb(0x3e2723), 14);
                       // The neck runs from z = -0.67 to -0.17, so it lies 0.1 over the small
                       // drum, whose edge is at -0.27. Its top at 0.105 clears the body's 0.1, and
                       // the head piece overlaps its far end by 0.02.
                       b.Box({0, 0.09f, -0.42f}, {0.06f, 0.03f, 0.5f}, p.c("neck"));
                       b.Box({0, 0.09f, -0.7f}, {0.09f, 0.03f, 0.1f}, p.c("neck"));
                     }));
  out.push_back(
      Item("gift_box", {{"box", Rgb(0x26a69a)}, {"ribbon", Rgb(0xffd54f)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Box({0, 0.12f, 0}, {0.28f, 0.24f, 0.28f}, p.c("box"));
             // The ribbon boxes are 0.01 wider than the gift and end slightly above it, so they
             // surround it like a wrapped band. The second is the first with x and z swapped, and
             // the shared colour hides where they cross.
             b.Box({0, 0.121f, 0}, {0.29f, 0.245f, 0.05f}, p.c("ribbon"));
             b.Box({0, 0.121f, 0}, {0.05f, 0.245f, 0.29f}, p.c("ribbon"));
             for (int s = -1; s <= 1; s += 2)
               b.Sphere({s * 0.05f, 0.26f, 0}, V3(0.05f, 0.025f, 0.03f), p.c("ribbon"), 4, 8);
           }));
  out.push_back(Item("dice", {{"body", Rgb(0xffffff)}, {"pips", Rgb(0x212121)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.1f, 0}, {0.2f, 0.2f, 0.2f}, 0.03f, p.c("body"), 2);
                       const float q = 0.05f;
                       glm::vec2 pips[] = {{-q, -q}, {q, q}, {0, 0}, {-q, q}, {q, -q}};
                       // The pips are given as x and z pairs and laid 0.001 above the top face,
                       // four corners and a centre, so the die shows five. Only this face has
                       // pips.
                       for (auto& pp : pips) b.Disc({pp.x, 0.201f, pp.y}, 0.018f, p.c("pips"), 8);
                     }));
  out.push_back(
      Item("sock", {{"body", Rgb(0xff8a65)}, {"stripe", Rgb(0xffffff)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.RoundedBox({0, 0.02f, -0.06f}, {0.11f, 0.04f, 0.24f}, 0.02f, p.c("body"), 1);
             // This box overlaps the leg and extends to x = 0.16, so the two together form an L
             // that reads as a sock lying flat.
             b.RoundedBox({0.06f, 0.02f, 0.09f}, {0.2f, 0.04f, 0.11f}, 0.02f, p.c("body"), 1);
             b.Box({0, 0.041f, -0.13f}, {0.11f, 0.004f, 0.03f}, p.c("stripe"));
           }));
  out.push_back(Item("perfume", {{"glass", Rgb(0xf8bbd0)}, {"cap", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.09f, 0}, {0.16f, 0.18f, 0.1f}, 0.03f, p.c("glass"), 2);
                       b.Cylinder({0, 0.18f, 0}, 0.03f, 0.06f, p.c("cap"), 10);
                     }));
  out.push_back(Item("lipstick", {{"tube", Rgb(0xd4af37)}, {"stick", Rgb(0xc2185b)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.PushAt({0, 0.03f, -0.1f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.03f, 0.14f, p.c("tube"), 10);
                       // The stick continues from the end of the tube at 0.14, thinner than the
                       // tube and tapering to 0.01, so the step between them is visible.
                       b.Cylinder({0, 0.14f, 0}, 0.022f, 0.07f, p.c("stick"), 10, 0.01f);
                       b.Pop();
                     }));
  out.push_back(Item("shell", {{"body", Rgb(0xffccbc)}}, [](MeshBuilder& b, const ModelParams& p) {
    for (int i = 0; i < 7; ++i) {
      // Seven ribs turn from -54 to 54 degrees about one hinge at z = -0.1. Each ellipsoid is
      // centred 0.12 from the hinge with a length radius of 0.13, so all of them meet there and
      // spread out as a fan. The shade cycles through 0.9, 0.93 and 0.96 to keep the ribs
      // distinct.
      b.PushAt({0, 0, -0.1f}, -54.0f + 18.0f * float(i));
      b.Sphere({0, 0.03f, 0.12f}, V3(0.035f, 0.03f, 0.13f),
               Shade(p.c("body"), 0.9f + 0.03f * float(i % 3)), 4, 8);
      b.Pop();
    }
  }));
  out.push_back(
      Item("starfish", {{"body", Rgb(0xff7043)}}, [](MeshBuilder& b, const ModelParams& p) {
        std::vector<glm::vec2> o;
        for (int i = 0; i < 10; ++i) {
          // Ten points 36 degrees apart start at a quarter turn. Even points lie at radius 0.2 and
          // odd ones at 0.07, which gives five arms, the first pointing along the outline's second
          // axis.
          float a = 1.5708f + kTau * float(i) / 10.0f;
          float r = i % 2 ? 0.07f : 0.2f;
          o.push_back({std::cos(a) * r, std::sin(a) * r});
        }
        b.Extrude(o, 0.0f, 0.04f, p.c("body"));
        // A factor above 1 lightens, and Shade caps each channel at 1. With the default colour red
        // is already full and stays there, so only green and blue rise and the centre turns
        // slightly paler.
        b.Sphere({0, 0.04f, 0}, V3(0.06f, 0.02f, 0.06f), Shade(p.c("body"), 1.1f), 4, 8);
      }));
  out.push_back(Item("fishbowl", {{"water", Rgb(0x81d4fa)}, {"fish", Rgb(0xff9800)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Bowl({0, 0, 0}, {{0.1f, 0}, {0.2f, 0.1f}, {0.19f, 0.22f}, {0.13f, 0.28f}},
                              p.c("water"), 18);
                       b.Sphere({0.03f, 0.3f, 0}, V3(0.06f, 0.025f, 0.035f), p.c("fish"), 4, 8);
                       b.Cone({-0.05f, 0.3f, 0}, 0.03f, 0.02f, p.c("fish"), 5);
                     }));
  out.push_back(Item("bucket", {{"body", Rgb(0x42a5f5)}, {"handle", Rgb(0x9e9e9e)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.13f, 0.25f, p.c("body"), 16, 0.17f, false);
                       b.Disc({0, 0.005f, 0}, 0.13f, Shade(p.c("body"), 0.8f), 16);
                       // This disc sits 0.01 below the rim and stands for the dark inside. The
                       // wall's radius at that height is about 0.168, so a disc of 0.15 stays
                       // within it.
                       b.Disc({0, 0.24f, 0}, 0.15f, Shade(p.c("body"), 0.6f), 16);
                       b.PushAt({0, 0.25f, 0});
                       b.RotateZ(90.0f);
                       b.Torus({0, 0, 0}, 0.16f, 0.008f, p.c("handle"), 16, 4);
                       b.Pop();
                     }));
  out.push_back(
      Item("spray_bottle", {{"body", Rgb(0x4dd0e1)}, {"head", Rgb(0xffffff)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0}, 0.07f, 0.22f, p.c("body"), 12, 0.05f);
             b.RoundedBox({0, 0.27f, 0.03f}, {0.07f, 0.08f, 0.14f}, 0.02f, p.c("head"), 1);
           }));
  out.push_back(Item(
      "iron", {{"body", Rgb(0x7e57c2)}, {"plate", Rgb(0xcfd8dc)}},
      [](MeshBuilder& b, const ModelParams& p) {
        std::vector<glm::vec2> o = {
            {-0.11f, -0.15f}, {0.11f, -0.15f}, {0.09f, 0.05f}, {0.0f, 0.2f}, {-0.09f, 0.05f}};
        b.Extrude(o, 0.0f, 0.03f, p.c("plate"));
        // The body repeats the plate's pointed outline drawn in on every side, and starts at 0.03,
        // the plate's thickness. The metal therefore shows as a border all round, with the tip at
        // 0.2 against 0.16.
        b.Extrude(
            {{-0.09f, -0.13f}, {0.09f, -0.13f}, {0.07f, 0.04f}, {0.0f, 0.16f}, {-0.07f, 0.04f}},
            0.03f, 0.07f, p.c("body"));
        b.RoundedBox({0, 0.14f, -0.04f}, {0.04f, 0.04f, 0.16f}, 0.015f, p.c("body"), 1);
      }));
  out.push_back(Item("hanger", {{"body", Rgb(0x8d6e63)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.PushAt({0, 0.01f, 0.0f}, 14.0f);
    b.Box({0.0f, 0, 0.05f}, {0.4f, 0.02f, 0.025f}, p.c("body"));
    b.Pop();
    b.PushAt({0, 0.01f, 0.0f}, -14.0f);
    b.Box({0.0f, 0, 0.05f}, {0.4f, 0.02f, 0.025f}, p.c("body"));
    b.Pop();
    b.Box({0, 0.01f, 0.0f}, {0.38f, 0.02f, 0.02f}, p.c("body"));
    b.Torus({0, 0.01f, -0.08f}, 0.035f, 0.008f, Rgb(0xb0bec5), 10, 4);
  }));
  out.push_back(Item("folded_shirt", {{"body", Rgb(0x90caf9)}, {"collar", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.03f, 0}, {0.32f, 0.06f, 0.36f}, 0.02f, p.c("body"), 1);
                       b.Box({0, 0.062f, -0.15f}, {0.14f, 0.006f, 0.05f}, p.c("collar"));
                       // The front strip has the shirt's own colour, so it relies on the 0.85
                       // shade to be seen. It ends at z = -0.13, just under the collar's edge.
                       b.Box({0, 0.062f, 0.0f}, {0.01f, 0.005f, 0.26f}, Shade(p.c("body"), 0.85f));
                     }));
  out.push_back(
      Item("backpack", {{"body", Rgb(0x388e3c)}, {"pocket", Rgb(0x2e7d32)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.RoundedBox({0, 0.09f, 0}, {0.32f, 0.18f, 0.42f}, 0.07f, p.c("body"), 2);
             // The pocket is sunk deep into the pack: it spans 0.1 to 0.2 in height while the
             // pack's top is at 0.18, so just the upper 0.02 shows as a raised panel.
             b.RoundedBox({0, 0.15f, 0.08f}, {0.24f, 0.1f, 0.18f}, 0.04f, p.c("pocket"), 2);
           }));
  out.push_back(Item("flashlight", {{"body", Rgb(0xfdd835)}, {"lens", Rgb(0xfff9c4)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The height is set by the widest part, the head, whose radius grows to
                       // 0.055. At 0.056 it clears the floor by 0.001, while the thinner barrel
                       // hangs a little above it.
                       b.PushAt({0, 0.056f, -0.14f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.03f, 0.22f, p.c("body"), 10);
                       b.Cylinder({0, 0.22f, 0}, 0.04f, 0.07f, p.c("body"), 10, 0.055f);
                       b.Cylinder({0, 0.29f, 0}, 0.05f, 0.005f, p.c("lens"), 10);
                       b.Pop();
                     }));
  out.push_back(Item("binoculars", {{"body", Rgb(0x37474f)}, {"lens", Rgb(0x80deea)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       for (int s = -1; s <= 1; s += 2) {
                         // The push height equals the tube's radius, so both tubes rest on the
                         // floor. Their inner sides are 0.03 apart, and the box after the loop,
                         // 0.08 wide, bridges that gap.
                         b.PushAt({s * 0.07f, 0.055f, -0.1f});
                         b.RotateX(90.0f);
                         b.Cylinder({0, 0, 0}, 0.055f, 0.22f, p.c("body"), 12);
                         b.Cylinder({0, 0.22f, 0}, 0.045f, 0.005f, p.c("lens"), 12);
                         b.Pop();
                       }
                       b.Box({0, 0.06f, 0}, {0.08f, 0.04f, 0.06f}, p.c("body"));
                     }));
  out.push_back(Item("coin_jar", {{"glass", Rgb(0xdcedc8)}, {"coins", Rgb(0xffca28)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.1f, 0.22f, p.c("glass"), 14);
                       b.Cylinder({0, 0.22f, 0}, 0.08f, 0.03f, Rgb(0xb71c1c), 14);
                       b.Disc({0, 0.251f, 0}, 0.06f, p.c("coins"), 12);
                     }));
  out.push_back(
      Item("hourglass", {{"frame", Rgb(0x6d4c41)}, {"sand", Rgb(0xf4d35e)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Cylinder({0, 0, 0}, 0.1f, 0.03f, p.c("frame"), 12);
             // The radius falls from 0.08 to 0.02 at half height and widens again, giving the
             // pinched waist. The profile is 0.24 high and starts at 0.03, so it ends at 0.27,
             // exactly where the upper plate begins.
             b.Lathe({0, 0.03f, 0}, {{0.08f, 0}, {0.02f, 0.12f}, {0.08f, 0.24f}}, p.c("sand"), 12);
             b.Cylinder({0, 0.27f, 0}, 0.1f, 0.03f, p.c("frame"), 12);
           }));
  out.push_back(Item("bowling_pin", {{"body", Rgb(0xffffff)}, {"band", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The belly is widest at 0.08, the neck is narrowest at 0.25, and the head
                       // swells again before the profile closes on the axis at 0.35.
                       b.Lathe({0, 0, 0},
                               {{0.05f, 0},
                                {0.09f, 0.08f},
                                {0.06f, 0.2f},
                                {0.035f, 0.25f},
                                {0.05f, 0.31f},
                                {0.0f, 0.35f}},
                               p.c("body"), 14);
                       b.Cylinder({0, 0.22f, 0}, 0.046f, 0.02f, p.c("band"), 12, -1.0f, false);
                     }));
  out.push_back(Item("toothbrush_cup", {{"cup", Rgb(0x80cbc4)}, {"brush", Rgb(0xff5252)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.07f, 0.14f, p.c("cup"), 12);
                       b.PushAt({0.02f, 0.1f, 0});
                       // A negative turn leans this brush towards +x and the positive one below
                       // leans the other towards -x, so they part at the top. Both start below the
                       // cup's rim at 0.14. Only this one follows the "brush" colour; the other is
                       // a fixed blue.
                       b.RotateZ(-12.0f);
                       b.Box({0, 0.08f, 0}, {0.025f, 0.2f, 0.02f}, p.c("brush"));
                       b.Pop();
                       b.PushAt({-0.02f, 0.1f, 0});
                       b.RotateZ(14.0f);
                       b.Box({0, 0.08f, 0}, {0.025f, 0.2f, 0.02f}, Rgb(0x42a5f5));
                       b.Pop();
                     }));
  out.push_back(Item("rubber_ring", {{"body", Rgb(0xff7043)}, {"stripe", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Torus({0, 0.08f, 0}, 0.22f, 0.08f, p.c("body"), 20, 8);
                       for (int i = 0; i < 4; ++i) {
                         float a = kTau * float(i) / 4.0f + 0.4f;
                         // Each stripe is a ball slightly smaller than the tube, 0.07 against
                         // 0.08, but set 0.02 higher. It breaks through only at the top, by about
                         // 0.01, and leaves a coloured patch on the ring.
                         b.Sphere({std::cos(a) * 0.22f, 0.1f, std::sin(a) * 0.22f},
                                  V3(0.07f, 0.07f, 0.07f), p.c("stripe"), 4, 8);
                       }
                     }));
  out.push_back(
      Item("picture_frame", {{"frame", Rgb(0xc8a165)}, {"picture", Rgb(0x81c784)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.Box({0, 0.015f, 0}, {0.34f, 0.03f, 0.28f}, p.c("frame"));
             b.Box({0, 0.031f, 0}, {0.26f, 0.004f, 0.2f}, p.c("picture"));
             // A nearly flat ellipsoid adds a fixed yellow spot to the picture. Its centre lies
             // just above the picture's surface at 0.033, so the spot shows without standing out
             // much.
             b.Sphere({0.05f, 0.034f, -0.03f}, V3(0.05f, 0.003f, 0.03f), Rgb(0xfff176), 3, 8);
           }));
  out.push_back(Item("pillow", {{"body", Rgb(0xffb74d)}}, [](MeshBuilder& b, const ModelParams& p) {
    b.RoundedBox({0, 0.07f, 0}, {0.42f, 0.14f, 0.42f}, 0.06f, p.c("body"), 2);
    // The button's centre is just under the pillow's top at 0.14, so only its upper part, 0.01
    // high, comes through.
    b.Sphere({0, 0.13f, 0}, V3(0.03f, 0.02f, 0.03f), Shade(p.c("body"), 0.8f), 3, 6);
  }));
  out.push_back(Item("chess_board", {{"light", Rgb(0xf5e6c8)}, {"dark", Rgb(0x6d4c41)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // This dark slab also provides the dark squares. The loops add only the
                       // eight light ones, where i + j is even, on a 4 by 4 grid that spans -0.2
                       // to 0.2 and leaves a border of 0.02.
                       b.Box({0, 0.015f, 0}, {0.44f, 0.03f, 0.44f}, p.c("dark"));
                       for (int i = 0; i < 4; ++i)
                         for (int j = 0; j < 4; ++j)
                           if ((i + j) % 2 == 0)
                             b.Box({-0.15f + i * 0.1f, 0.031f, -0.15f + j * 0.1f},
                                   {0.1f, 0.003f, 0.1f}, p.c("light"));
                     }));
  out.push_back(
      Item("yarn_ball", {{"body", Rgb(0xba68c8)}}, [](MeshBuilder& b, const ModelParams& p) {
        b.Sphere({0, 0.12f, 0}, 0.12f, p.c("body"), 7, 12);
        for (int i = 0; i < 3; ++i) {
          b.PushAt({0, 0.12f, 0}, 60.0f * float(i));
          b.RotateX(80.0f);
          // The ring radius equals the ball's, so half of each thread is buried and half stands
          // out. The three yaws, 0, 60 and 120 degrees, combined with the steep tilt, make the
          // strands cross in different directions.
          b.Torus({0, 0, 0}, 0.12f, 0.008f, Shade(p.c("body"), 0.8f), 16, 3);
          b.Pop();
        }
        b.Box({0.16f, 0.01f, 0.05f}, {0.14f, 0.01f, 0.012f}, p.c("body"));
      }));
  out.push_back(
      Item("toy_robot", {{"body", Rgb(0x90a4ae)}, {"eyes", Rgb(0x4fc3f7)}},
           [](MeshBuilder& b, const ModelParams& p) {
             b.RoundedBox({0, 0.12f, 0}, {0.18f, 0.16f, 0.12f}, 0.02f, p.c("body"), 1);
             b.RoundedBox({0, 0.27f, 0}, {0.14f, 0.11f, 0.12f}, 0.02f, p.c("body"), 1);
             for (int s = -1; s <= 1; s += 2) {
               b.Box({s * 0.05f, 0.02f, 0}, {0.05f, 0.04f, 0.08f}, Shade(p.c("body"), 0.8f));
               // The eyes are centred on the head's front face, z = 0.06, so half of each bulges
               // out.
               b.Sphere({s * 0.035f, 0.29f, 0.06f}, 0.018f, p.c("eyes"), 3, 6);
             }
             b.Cylinder({0, 0.32f, 0}, 0.008f, 0.06f, Rgb(0xe53935), 5);
             // The ball's underside, at 0.37, dips below the end of the antenna rod at 0.38, which
             // joins the two.
             b.Sphere({0, 0.39f, 0}, 0.02f, Rgb(0xe53935), 3, 6);
           }));
}

}  // namespace kh::models
