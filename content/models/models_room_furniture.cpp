// Room pieces (floors, walls, rugs) and furniture. Seen from above, the tops carry the look:
// every piece has a readable top (cushions, duvets, worktops, burners) rather than front detail.
#include <cmath>

#include "content/models/models_internal.h"

namespace kh::models {
namespace {

// Builds a catalogue of room and furniture models by appending ModelDef entries to the vector the
// caller passes in. Def fills in the id, category, default colours and a build callback; Sized
// wraps that result when a piece can be resized and adds a default size and collider flag. The
// callbacks are only stored here. When one runs, it draws into the MeshBuilder, reading colours
// through p.c and, for the resizable pieces, dimensions from p.size. Coordinates are y up with the
// ground at y = 0, and colour keys must match those listed in the same entry.
ModelDef Def(const char* id, const char* cat, Colors colors, Build build) {
  ModelDef d;
  d.id = id;
  d.category = cat;
  d.colors = std::move(colors);
  d.build = std::move(build);
  return d;
}
// Takes the definition by value, changes the copy and returns it, so it can wrap a Def call
// directly. A build callback that reads p.size belongs in here, since defaultSize supplies the
// dimensions it is designed around.
ModelDef Sized(ModelDef d, V3 size, bool collider) {
  d.sized = true;
  d.defaultSize = size;
  d.collider = collider;
  return d;
}

// Four legs under a top of the given footprint.
void Legs(MeshBuilder& b, float w, float d, float h, float inset, float thick, glm::vec4 c) {
  // Both loops step from -1 to 1 by 2, giving the four corner signs. Box takes a centre and a full
  // size, so y = h / 2 stands the leg on the ground. The inset is measured to the leg's centre:
  // with w = 1.5, inset = 0.06 and thick = 0.06 the centre is at x = 0.69 and the outer face at
  // 0.72, just inside the edge at 0.75.
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sz = -1; sz <= 1; sz += 2)
      b.Box({sx * (w * 0.5f - inset), h * 0.5f, sz * (d * 0.5f - inset)}, {thick, h, thick}, c);
}

// A leafy crown of overlapping flattened spheres.
void Leaves(MeshBuilder& b, V3 c, float r, glm::vec4 col, int n) {
  // The darker core fills the middle, so the ring of lighter spheres around it reads as separate
  // clumps.
  b.Sphere(c, V3(r * 0.8f, r * 0.6f, r * 0.8f), Shade(col, 0.85f), 6, 10);
  // With n = 0 the loop body never runs, so the division by n in the angle is never reached and
  // only the core is drawn.
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * float(i) / float(n);
    // Odd clumps sit 0.05 * r higher than even ones, which breaks up the flat ring. Centres lie at
    // 0.55 * r and the spheres are 0.5 * r wide, so the crown reaches about 1.05 * r from its
    // centre; allow for that when choosing r.
    V3 p = c + V3(std::cos(a) * r * 0.55f, 0.05f * r * float(i % 2), std::sin(a) * r * 0.55f);
    // The tint cycles through 0.9, 1.0 and 1.1 times the leaf colour, by index rather than at
    // random, so the same plant comes out identical each time it is built.
    b.Sphere(p, V3(r * 0.5f, r * 0.38f, r * 0.5f), Shade(col, 0.9f + 0.1f * float(i % 3)), 5, 9);
  }
}
}  // namespace

// Appends the resizable pieces. Footprints come from p.size, while layer thicknesses are fixed
// numbers, so a stretched piece keeps its relief. Only the wall and the counter ask for a
// collider; floors, rugs, the mat and the window do not.
void AddRoomModels(std::vector<ModelDef>& out) {
  out.push_back(
      Sized(Def("floor_wood", "room", {{"wood", Rgb(0xc89b6d)}, {"gap", Rgb(0x8a6544)}},
                [](MeshBuilder& b, const ModelParams& p) {
                  V3 s = p.size;
                  // This slab fills y = 0 to 0.02 in the gap colour. The planks lie above it at
                  // 0.03 and are cut slightly short, so the slab shows through as the joints.
                  b.Box({0, 0.01f, 0}, {s.x, 0.02f, s.z}, p.c("gap"));
                  float pw = 0.45f;
                  // Rounding up covers a width that is not a multiple of 0.45. For s.x = 1 there
                  // are 3 columns, and the min below clips the last one to x = 0.4 to 0.5.
                  int cols = int(std::ceil(s.x / pw));
                  for (int i = 0; i < cols; ++i) {
                    float x0 = -s.x * 0.5f + float(i) * pw, x1 = std::min(x0 + pw, s.x * 0.5f);
                    // Columns start 1.8, 0.9 or 0 before the floor's edge, repeating every three
                    // columns. After clipping, their first planks are 0.9, 1.8 and 2.7 long, so
                    // the end joints of neighbouring columns do not line up.
                    float z = -s.z * 0.5f + (i % 3) * 0.9f - 1.8f;
                    int k = 0;
                    while (z < s.z * 0.5f) {
                      // Clips the plank to the floor at both ends. The unclipped z still drives
                      // the loop, so the stagger stays in step along the whole column.
                      float z0 = std::max(z, -s.z * 0.5f), z1 = std::min(z + 2.7f, s.z * 0.5f);
                      // Picks one of four shades from 0.93 to 1.0 by position. In column 0, k = 0,
                      // 1, 2, 3 gives remainders 0, 3, 2, 1, so planks that follow each other in a
                      // column never share a shade.
                      float f = 0.93f + 0.07f * float((i * 7 + k * 3) % 4) / 3.0f;
                      // Seen from above only the planks' tops show.
                      b.Panel({(x0 + x1) * 0.5f, 0.03f, (z0 + z1) * 0.5f}, {x1 - x0 - 0.02f, z1 - z0 - 0.02f},
                              Shade(p.c("wood"), f));
                      // Advances by the full plank length even when the plank was clipped; this is
                      // also what ends the loop.
                      z += 2.7f;
                      ++k;
                    }
                  }
                }),
            {9, 0.05f, 16}, false));
  out.push_back(Sized(
      Def("floor_tiles", "room",
          {{"a", Rgb(0xeeeae2)}, {"b", Rgb(0xcfd8dc)}, {"grout", Rgb(0x9ea7aa)}},
          [](MeshBuilder& b, const ModelParams& p) {
            V3 s = p.size;
            // The grout is one slab under all tiles. Each tile is drawn 0.03 smaller than its
            // cell, which leaves 0.015 of grout visible along each of its sides.
            b.Box({0, 0.01f, 0}, {s.x, 0.02f, s.z}, p.c("grout"));
            float t = 0.6f;
            // Rounds up so the far edges are covered by cut tiles. At the default depth, 16 / 0.6
            // = 26.67 gives 27 rows, and the last row is only 0.4 deep. The grid starts at the -x,
            // -z corner, so cut tiles appear on the +x and +z sides.
            int nx = int(std::ceil(s.x / t)), nz = int(std::ceil(s.z / t));
            for (int i = 0; i < nx; ++i)
              for (int j = 0; j < nz; ++j) {
                float x0 = -s.x * 0.5f + float(i) * t, x1 = std::min(x0 + t, s.x * 0.5f);
                float z0 = -s.z * 0.5f + float(j) * t, z1 = std::min(z0 + t, s.z * 0.5f);
                // Seen from above only the tiles' tops show.
                b.Panel({(x0 + x1) * 0.5f, 0.03f, (z0 + z1) * 0.5f}, {x1 - x0 - 0.03f, z1 - z0 - 0.03f},
                        (i + j) % 2 ? p.c("a") : p.c("b"));
              }
          }),
      {9, 0.05f, 16}, false));
  out.push_back(
      Sized(Def("floor_carpet", "room", {{"carpet", Rgb(0x8fa7c4)}, {"border", Rgb(0x6d83a0)}},
                [](MeshBuilder& b, const ModelParams& p) {
                  V3 s = p.size;
                  // The border slab ends at 0.02 and the carpet on it at 0.03, the same top height
                  // as the plank and tile floors, so things placed on a floor need no height
                  // change when the floor type does.
                  b.Box({0, 0.01f, 0}, {s.x, 0.02f, s.z}, p.c("border"));
                  // Taking 0.5 off each dimension leaves a border 0.25 wide on every side,
                  // whatever the size of the room.
                  b.Box({0, 0.025f, 0}, {s.x - 0.5f, 0.01f, s.z - 0.5f}, p.c("carpet"));
                }),
            {9, 0.05f, 16}, false));
  out.push_back(Sized(Def("wall", "room", {{"wall", Rgb(0xe8dccb)}, {"top", Rgb(0x7c6a5a)}},
                          [](MeshBuilder& b, const ModelParams& p) {
                            V3 s = p.size;
                            // The body stops 0.04 below s.y and the cap fills the rest, so the two
                            // share no volume and the total height is exactly s.y. For 2.6 the
                            // body spans 0 to 2.56 and the cap 2.56 to 2.6.
                            b.Box({0, s.y * 0.5f - 0.02f, 0}, {s.x, s.y - 0.04f, s.z}, p.c("wall"));
                            b.Box({0, s.y - 0.02f, 0}, {s.x, 0.04f, s.z}, p.c("top"));
                          }),
                      {4, 2.6f, 0.25f}, true));
  out.push_back(
      Sized(Def("window", "room", {{"frame", Rgb(0xffffff)}, {"glass", Rgb(0xa9d6ee)}},
                [](MeshBuilder& b, const ModelParams& p) {
                  V3 s = p.size;
                  // The defaults are slightly larger than the wall's, 2.62 against 2.6 in height
                  // and 0.3 against 0.25 in depth. A window standing at a default wall's position
                  // therefore covers the wall by 0.02 on top and 0.025 on each face, instead of
                  // sharing surfaces that would flicker. Keep these margins if either default
                  // changes.
                  b.Box({0, s.y * 0.5f, 0}, {s.x, s.y, s.z}, p.c("frame"));
                  // The glass is a thin strip on top of the frame, half as deep, so the window can
                  // still be told from the wall when looking down on it.
                  b.Box({0, s.y + 0.005f, 0}, {s.x - 0.12f, 0.01f, s.z * 0.5f}, p.c("glass"));
                }),
            {1.6f, 2.62f, 0.3f}, false));
  out.push_back(
      Sized(Def("rug_rect", "room",
                {{"field", Rgb(0xc46d5e)}, {"border", Rgb(0xf1dcc0)}, {"pattern", Rgb(0x8c3f3a)}},
                [](MeshBuilder& b, const ModelParams& p) {
                  V3 s = p.size;
                  // The rug is a stack of shrinking layers. This base ends at 0.04, above the
                  // floor top at 0.03, and each later layer is 0.01 thick and starts where the one
                  // below ends, so no two tops share a height. Keep that order when adding a
                  // layer.
                  b.RoundedBox({0, 0.02f, 0}, {s.x, 0.04f, s.z}, 0.02f, p.c("border"), 1);
                  b.Box({0, 0.045f, 0}, {s.x - 0.3f, 0.01f, s.z - 0.3f}, p.c("field"));
                  b.Box({0, 0.055f, 0}, {s.x - 0.7f, 0.01f, s.z - 0.7f}, p.c("pattern"));
                  // Covers the middle of the pattern layer with the field colour again, leaving
                  // only a pattern ring 0.1 wide: on the default rug, 2.3 by 1.3 outside and 2.1
                  // by 1.1 inside.
                  b.Box({0, 0.065f, 0}, {s.x - 0.9f, 0.01f, s.z - 0.9f}, p.c("field"));
                  // Uses the shorter side so that the centre square stays in proportion on a long
                  // rug. The default 3 by 2 gives 2 * 0.18 = 0.36.
                  float m = std::min(s.x, s.z) * 0.18f;
                  b.Box({0, 0.075f, 0}, {m, 0.01f, m}, p.c("border"));
                }),
            {3, 0.04f, 2}, false));
  out.push_back(
      Sized(Def("rug_round", "room", {{"outer", Rgb(0x6b9e8a)}, {"inner", Rgb(0xe9e1c9)}},
                [](MeshBuilder& b, const ModelParams& p) {
                  // Only size.x counts, as the diameter. A different size.z leaves the rug a
                  // circle of the same radius.
                  float r = p.size.x * 0.5f;
                  b.Cylinder({0, 0, 0}, r, 0.04f, p.c("outer"), 32);  // above the floor top (0.03)
                  // The discs are flat and 0.005 apart in height, from 0.045 to 0.055. Each
                  // smaller one lies over the larger one before it, which turns plain discs into
                  // rings without needing a ring shape.
                  b.Disc({0, 0.045f, 0}, r * 0.78f, p.c("inner"), 32);
                  b.Disc({0, 0.05f, 0}, r * 0.6f, p.c("outer"), 32);
                  b.Disc({0, 0.055f, 0}, r * 0.42f, p.c("inner"), 32);
                }),
            {2.4f, 0.03f, 2.4f}, false));
  out.push_back(
      Sized(Def("mat", "room", {{"mat", Rgb(0x7a5b3f)}},
                [](MeshBuilder& b, const ModelParams& p) {
                  b.RoundedBox({0, 0.02f, 0}, {p.size.x, 0.04f, p.size.z}, 0.015f, p.c("mat"), 1);
                  // The lighter inset spans 0.04 to 0.046, starting just where the base ends. It
                  // leaves a darker edge 0.08 wide around it.
                  b.Box({0, 0.043f, 0}, {p.size.x - 0.16f, 0.006f, p.size.z - 0.16f},
                        Shade(p.c("mat"), 1.2f));
                }),
            {1.2f, 0.03f, 0.7f}, false));
  out.push_back(
      Sized(Def("counter", "furniture", {{"cabinet", Rgb(0xf3efe6)}, {"top", Rgb(0x6f7a80)}},
                [](MeshBuilder& b, const ModelParams& p) {
                  V3 s = p.size;
                  // The cabinet ends 0.05 below s.y and the worktop fills that space, so the work
                  // surface lies exactly at s.y. The cabinet is also narrower, which lets the
                  // worktop overhang by 0.02 at the ends and 0.025 at front and back.
                  b.Box({0, (s.y - 0.05f) * 0.5f, 0}, {s.x - 0.04f, s.y - 0.05f, s.z - 0.05f},
                        p.c("cabinet"));
                  b.RoundedBox({0, s.y - 0.025f, 0}, {s.x, 0.05f, s.z}, 0.02f, p.c("top"), 1);
                }),
            {3, 0.9f, 0.65f}, true));
}

// Appends pieces with fixed dimensions. They go through Def alone, and their callbacks read
// colours but never p.size, so a change of proportions has to be made in the numbers below. Parts
// are given from the ground up, and a part's height usually depends on the top of the one under
// it.
void AddFurnitureModels(std::vector<ModelDef>& out) {
  // Returns a build callback for a given width and length, so both beds share one recipe. The
  // inner lambda captures w and l by value because it is stored in the ModelDef and runs after
  // this call has ended. The head of the bed is at -z.
  auto bed = [](float w, float l) {
    return [w, l](MeshBuilder& b, const ModelParams& p) {
      b.RoundedBox({0, 0.18f, 0}, {w, 0.36f, l}, 0.05f, p.c("frame"), 2);
      b.RoundedBox({0, 0.45f, 0.02f}, {w - 0.1f, 0.2f, l - 0.12f}, 0.08f, p.c("sheet"), 2);
      // The blanket runs from -0.19 * l to 0.47 * l, leaving the head end free for the pillows.
      // The sheet fold on the next line is centred on that same -0.19 * l edge, so the two numbers
      // must move together.
      b.RoundedBox({0, 0.58f, l * 0.14f}, {w - 0.04f, 0.08f, l * 0.66f}, 0.04f, p.c("blanket"), 2);
      b.Box({0, 0.625f, -l * 0.19f}, {w - 0.06f, 0.02f, 0.16f}, Shade(p.c("sheet"), 0.96f));
      // Beds wider than 1.3 get two pillows. The double, at 1.8, gets two of 0.72 centred at x =
      // -0.432 and 0.432, with a gap of 0.144 between them; the single, at 1.05, gets one of 0.735
      // in the middle.
      int n = w > 1.3f ? 2 : 1;
      for (int i = 0; i < n; ++i) {
        float x = n == 1 ? 0.0f : (i == 0 ? -w * 0.24f : w * 0.24f);
        b.RoundedBox({x, 0.62f, -l * 0.5f + 0.3f}, {n == 1 ? w * 0.7f : w * 0.4f, 0.14f, 0.36f},
                     0.07f, p.c("pillow"), 2);
      }
      // The headboard's outer face lies flush with the frame's end at -l / 2, and it rises from
      // the ground to 1.0, well above the pillow tops at 0.69.
      b.RoundedBox({0, 0.5f, -l * 0.5f + 0.04f}, {w + 0.06f, 1.0f, 0.08f}, 0.03f,
                   Shade(p.c("frame"), 0.85f), 1);
    };
  };
  // Passed as a named variable, so each Def call gets its own copy. Moving it into the first call
  // would leave nothing dependable for the second.
  Colors bedColors = {{"frame", Rgb(0x8d6748)},
                      {"sheet", Rgb(0xf7f4ee)},
                      {"blanket", Rgb(0x5f86b3)},
                      {"pillow", Rgb(0xffffff)}};
  out.push_back(Def("bed_double", "furniture", bedColors, bed(1.8f, 2.2f)));
  out.push_back(Def("bed_single", "furniture", bedColors, bed(1.05f, 2.05f)));

  out.push_back(Def("nightstand", "furniture", {{"body", Rgb(0x9c7352)}, {"knob", Rgb(0xe0c36a)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.RoundedBox({0, 0.28f, 0}, {0.55f, 0.56f, 0.48f}, 0.03f, p.c("body"), 1);
                      b.Box({0, 0.565f, 0}, {0.5f, 0.01f, 0.43f}, Shade(p.c("body"), 1.1f));
                      // The front of the body is at z = 0.24, so a knob centred at 0.25 is half
                      // sunk and sticks out to 0.28.
                      b.Sphere({0, 0.36f, 0.25f}, 0.03f, p.c("knob"), 4, 6);
                    }));
  out.push_back(Def("wardrobe", "furniture", {{"body", Rgb(0xb08a64)}, {"trim", Rgb(0x7d5d41)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 1.0f, 0}, {1.5f, 2.0f, 0.62f}, p.c("body"));
                      b.Box({0, 2.01f, 0}, {1.54f, 0.04f, 0.66f}, p.c("trim"));
                      // A dark line across the depth of the trim divides the top into two halves.
                      // It starts at 2.03, exactly the top of the trim.
                      b.Box({0, 2.035f, 0}, {0.03f, 0.01f, 0.5f}, Shade(p.c("trim"), 0.8f));
                    }));
  out.push_back(Def("dresser", "furniture", {{"body", Rgb(0xa77b57)}, {"top", Rgb(0xc79d73)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.4f, 0}, {1.3f, 0.8f, 0.5f}, p.c("body"));
                      b.RoundedBox({0, 0.82f, 0}, {1.36f, 0.04f, 0.56f}, 0.02f, p.c("top"), 1);
                    }));
  out.push_back(Def("desk", "furniture", {{"top", Rgb(0xc49a6c)}, {"legs", Rgb(0x5d4a3a)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // The legs end at 0.72, where the underside of the top begins (0.745 -
                      // 0.025). Change both when changing the height.
                      Legs(b, 1.5f, 0.75f, 0.72f, 0.06f, 0.06f, p.c("legs"));
                      b.RoundedBox({0, 0.745f, 0}, {1.5f, 0.05f, 0.75f}, 0.02f, p.c("top"), 1);
                    }));
  out.push_back(
      Def("chair", "furniture", {{"seat", Rgb(0xd9a05b)}, {"frame", Rgb(0x6e4f36)}},
          [](MeshBuilder& b, const ModelParams& p) {
            Legs(b, 0.46f, 0.46f, 0.45f, 0.03f, 0.04f, p.c("frame"));
            b.RoundedBox({0, 0.47f, 0}, {0.48f, 0.06f, 0.48f}, 0.03f, p.c("seat"), 2);
            // The backrest stands at the -z edge, so the chair faces +z. It starts at 0.5, the top
            // of the seat.
            b.RoundedBox({0, 0.75f, -0.22f}, {0.46f, 0.5f, 0.05f}, 0.02f, p.c("frame"), 1);
          }));
  out.push_back(Def("stool", "furniture", {{"seat", Rgb(0xcc5544)}, {"frame", Rgb(0x8b9499)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // Unlike Box, Cylinder is placed by the centre of its base, so the foot and
                      // pole both start at y = 0 and the seat starts at 0.7, where the pole ends.
                      b.Cylinder({0, 0, 0}, 0.2f, 0.03f, p.c("frame"), 12);
                      b.Cylinder({0, 0, 0}, 0.03f, 0.7f, p.c("frame"), 8);
                      b.Cylinder({0, 0.7f, 0}, 0.2f, 0.07f, p.c("seat"), 16);
                    }));
  out.push_back(Def("office_chair", "furniture",
                    {{"seat", Rgb(0x37474f)}, {"frame", Rgb(0x222222)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      for (int i = 0; i < 5; ++i) {
                        // Five turns of 72 degrees make the full star. Each leg is drawn along +z
                        // in its turned frame, from the axis out to 0.34. The Pop in each pass is
                        // needed, or the turns and the 0.06 lift would add up and also shift the
                        // parts drawn afterwards.
                        b.PushAt({0, 0.06f, 0}, 72.0f * float(i));
                        b.Box({0, 0, 0.17f}, {0.05f, 0.04f, 0.34f}, p.c("frame"));
                        b.Pop();
                      }
                      b.Cylinder({0, 0.06f, 0}, 0.03f, 0.4f, p.c("frame"), 8);
                      b.RoundedBox({0, 0.48f, 0}, {0.5f, 0.08f, 0.5f}, 0.04f, p.c("seat"), 2);
                      b.RoundedBox({0, 0.8f, -0.24f}, {0.46f, 0.55f, 0.07f}, 0.03f, p.c("seat"), 2);
                    }));
  out.push_back(
      Def("armchair", "furniture", {{"body", Rgb(0x6f9a7b)}, {"cushion", Rgb(0x8dbb98)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.RoundedBox({0, 0.22f, 0}, {0.9f, 0.44f, 0.85f}, 0.08f, p.c("body"), 2);
            // The cushion reaches x = 0.31 while the arms start at 0.30, so they overlap slightly
            // and no gap shows between them.
            b.RoundedBox({0, 0.48f, 0.06f}, {0.62f, 0.12f, 0.66f}, 0.05f, p.c("cushion"), 2);
            b.RoundedBox({0, 0.6f, -0.34f}, {0.9f, 0.75f, 0.2f}, 0.08f, p.c("body"), 2);
            for (int s = -1; s <= 1; s += 2)
              b.RoundedBox({s * 0.38f, 0.5f, 0.02f}, {0.16f, 0.3f, 0.8f}, 0.07f, p.c("body"), 2);
          }));
  out.push_back(Def(
      "sofa", "furniture",
      {{"body", Rgb(0x5b6e9a)}, {"cushion", Rgb(0x7b8fbf)}, {"pillow", Rgb(0xf2c14e)}},
      [](MeshBuilder& b, const ModelParams& p) {
        b.RoundedBox({0, 0.2f, 0}, {2.2f, 0.4f, 0.9f}, 0.08f, p.c("body"), 2);
        // Cushions 0.58 wide are set 0.6 apart, which leaves seams of 0.02 that make the seat read
        // as three places.
        for (int i = -1; i <= 1; ++i)
          b.RoundedBox({i * 0.6f, 0.46f, 0.08f}, {0.58f, 0.13f, 0.64f}, 0.05f, p.c("cushion"), 2);
        b.RoundedBox({0, 0.62f, -0.36f}, {2.2f, 0.8f, 0.2f}, 0.08f, p.c("body"), 2);
        for (int s = -1; s <= 1; s += 2)
          b.RoundedBox({s * 1.02f, 0.52f, 0.02f}, {0.18f, 0.3f, 0.86f}, 0.08f, p.c("body"), 2);
        // The frame is moved to the pillow's own centre and the pillow drawn at the origin, so the
        // 15 degrees turn it in place rather than swing it around the sofa's middle.
        b.PushAt({-0.75f, 0.6f, -0.18f}, 15.0f);
        b.RoundedBox({0, 0, 0}, {0.36f, 0.3f, 0.12f}, 0.05f, p.c("pillow"), 2);
        b.Pop();
      }));
  out.push_back(Def("coffee_table", "furniture", {{"top", Rgb(0xd3b48c)}, {"legs", Rgb(0x5d4a3a)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      Legs(b, 1.2f, 0.7f, 0.38f, 0.07f, 0.05f, p.c("legs"));
                      // The underside is at 0.375, just below the leg tops at 0.38, so the legs
                      // sink slightly into the top and no seam is left.
                      b.RoundedBox({0, 0.4f, 0}, {1.2f, 0.05f, 0.7f}, 0.025f, p.c("top"), 2);
                    }));
  out.push_back(Def("dining_table", "furniture", {{"top", Rgb(0xb98a5e)}, {"legs", Rgb(0x6e4f36)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      Legs(b, 2.0f, 1.0f, 0.72f, 0.08f, 0.07f, p.c("legs"));
                      b.RoundedBox({0, 0.745f, 0}, {2.0f, 0.05f, 1.0f}, 0.025f, p.c("top"), 2);
                    }));
  out.push_back(Def("round_table", "furniture", {{"top", Rgb(0xe6d5b8)}, {"legs", Rgb(0x6e4f36)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Cylinder({0, 0, 0}, 0.3f, 0.04f, p.c("legs"), 16);
                      b.Cylinder({0, 0, 0}, 0.05f, 0.72f, p.c("legs"), 10);
                      // The post is 0.72 high and the top begins there, giving a surface at 0.76,
                      // only 0.01 below the dining table's 0.77.
                      b.Cylinder({0, 0.72f, 0}, 0.6f, 0.04f, p.c("top"), 28);
                    }));
  out.push_back(Def("side_table", "furniture", {{"top", Rgb(0xf0e6d2)}, {"legs", Rgb(0x9a7a5a)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Cylinder({0, 0, 0}, 0.04f, 0.5f, p.c("legs"), 8);
                      b.Cylinder({0, 0, 0}, 0.18f, 0.03f, p.c("legs"), 14);
                      b.Cylinder({0, 0.5f, 0}, 0.3f, 0.04f, p.c("top"), 22);
                    }));
  out.push_back(
      Def("bookshelf", "furniture", {{"body", Rgb(0x8b6446)}, {"books", Rgb(0xb84a3e)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.Box({0, 0.9f, 0}, {1.2f, 1.8f, 0.36f}, p.c("body"));
            // These colours are fixed and do not follow the palette. The index wraps with i % 5,
            // so the sixth book takes the first colour again; changing the number of colours means
            // changing the 5 as well.
            const unsigned spines[] = {0xb84a3e, 0x3f6e9c, 0xe0b84a, 0x4f8a5b, 0x7d4f8a};
            // Nine books at a step of 0.125 run from x = -0.5 to 0.5. Each is 0.1 wide, so the
            // body shows through in gaps of 0.025. They lie on the top face at 1.8, since the body
            // is a solid box without open shelves.
            for (int i = 0; i < 9; ++i)
              b.Box({-0.5f + i * 0.125f, 1.81f, 0.02f}, {0.1f, 0.02f, 0.26f}, Rgb(spines[i % 5]));
          }));
  out.push_back(Def("shelf_low", "furniture", {{"body", Rgb(0xe9e2d4)}, {"top", Rgb(0xc79d73)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.42f, 0}, {1.6f, 0.84f, 0.42f}, p.c("body"));
                      b.RoundedBox({0, 0.86f, 0}, {1.64f, 0.04f, 0.46f}, 0.02f, p.c("top"), 1);
                    }));
  out.push_back(Def("tv_stand", "furniture", {{"body", Rgb(0x4e4238)}, {"screen", Rgb(0x1f2327)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.25f, 0}, {1.6f, 0.5f, 0.45f}, p.c("body"));
                      b.Box({0, 0.52f, -0.05f}, {0.3f, 0.04f, 0.2f}, p.c("screen"));
                      // Spans y = 0.54 to 1.3, so it rests on the foot, which itself starts on the
                      // body's top at 0.5.
                      b.Box({0, 0.92f, -0.08f}, {1.3f, 0.76f, 0.06f}, p.c("screen"));
                    }));
  out.push_back(
      Def("floor_lamp", "decor", {{"shade", Rgb(0xf6e7c1)}, {"pole", Rgb(0x444444)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.Cylinder({0, 0, 0}, 0.18f, 0.03f, p.c("pole"), 14);
            b.Cylinder({0, 0, 0}, 0.02f, 1.5f, p.c("pole"), 6);
            // Lathe points are pairs of radius and height above the given base, listed from the
            // bottom up. This shade covers y = 1.3 to 1.6 and narrows upwards, with the pole
            // ending inside it at 1.5.
            b.Lathe({0, 1.3f, 0}, {{0.26f, 0}, {0.22f, 0.15f}, {0.16f, 0.3f}}, p.c("shade"), 18);
          }));
  out.push_back(
      Def("table_lamp", "decor", {{"shade", Rgb(0xf6e7c1)}, {"base", Rgb(0x5f9ea0)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.Lathe({0, 0, 0}, {{0.1f, 0}, {0.12f, 0.08f}, {0.05f, 0.22f}, {0.02f, 0.3f}},
                    p.c("base"), 14);
            // Starts at 0.28, slightly below the base's tip at 0.3, so the two parts join without
            // a gap.
            b.Lathe({0, 0.28f, 0}, {{0.2f, 0}, {0.17f, 0.1f}, {0.12f, 0.2f}}, p.c("shade"), 16);
          }));
  out.push_back(
      Def("plant_big", "decor", {{"leaves", Rgb(0x4f9a55)}, {"pot", Rgb(0xd9825b)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.Lathe({0, 0, 0}, {{0.2f, 0}, {0.27f, 0.42f}, {0.29f, 0.45f}}, p.c("pot"), 16);
            // The soil has a fixed colour and ends at 0.43, just below the pot's rim at 0.45. Its
            // radius of 0.25 stays inside the pot, which is about 0.267 wide at that height.
            b.Cylinder({0, 0.4f, 0}, 0.25f, 0.03f, Rgb(0x5a4030), 14);
            Leaves(b, {0, 0.85f, 0}, 0.5f, p.c("leaves"), 6);
          }));
  out.push_back(Def("plant_small", "decor", {{"leaves", Rgb(0x69b36b)}, {"pot", Rgb(0xeeeeee)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Lathe({0, 0, 0}, {{0.1f, 0}, {0.13f, 0.2f}}, p.c("pot"), 12);
                      // The lowest leaves reach about 0.3 - 0.6 * 0.22 = 0.168, below the pot's
                      // rim at 0.2, so the crown sits in the pot.
                      Leaves(b, {0, 0.3f, 0}, 0.22f, p.c("leaves"), 5);
                    }));
  out.push_back(Def("palm", "decor", {{"leaves", Rgb(0x3f8f4f)}, {"pot", Rgb(0xc9b79c)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // The last argument is the radius at the top, so the pot widens from 0.3 to
                      // 0.34.
                      b.Cylinder({0, 0, 0}, 0.3f, 0.45f, p.c("pot"), 16, 0.34f);
                      b.Cylinder({0, 0.4f, 0}, 0.05f, 1.2f, Rgb(0x8a6a48), 8);
                      for (int i = 0; i < 7; ++i) {
                        // Seven turns of 51.4 degrees come to 359.8, close enough to a full
                        // circle. The turn is applied before the tilt, so each frond tips along
                        // its own direction. The origin is the trunk's top, 0.4 + 1.2 = 1.6.
                        b.PushAt({0, 1.6f, 0}, 51.4f * float(i));
                        b.RotateX(-18.0f);
                        // The three numbers are half-extents. With the centre at 0.48 and a
                        // half-length of 0.5 the frond starts just behind the trunk's axis, so it
                        // always touches the trunk.
                        b.Sphere({0, 0, 0.48f}, V3(0.12f, 0.03f, 0.5f),
                                 Shade(p.c("leaves"), 0.9f + 0.04f * float(i % 3)), 4, 8);
                        b.Pop();
                      }
                    }));
  out.push_back(Def("reception_desk", "furniture",
                    {{"body", Rgb(0x7d5a44)}, {"top", Rgb(0xe7dccb)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // One closed outline in x and z: the outer arc from +x to -x, then the inner
                      // arc back from -x to +x. The second loop has to count down; counting up
                      // would join the arcs crosswise and make the outline cut through itself.
                      std::vector<glm::vec2> outline;
                      for (int i = 0; i <= 12; ++i) {  // a gentle curve, open side towards -z
                        float a = 3.14159f * float(i) / 12.0f;
                        // At a = 0 this is (1.5, 0.2) and halfway (0, 0.55), so the front bulges
                        // towards +z. The inner arc's middle is at z = -0.15, which makes the desk
                        // 0.7 deep there.
                        outline.push_back({1.5f * std::cos(a), 0.35f * std::sin(a) + 0.2f});
                      }
                      for (int i = 12; i >= 0; --i) {
                        float a = 3.14159f * float(i) / 12.0f;
                        outline.push_back({1.0f * std::cos(a), 0.15f * std::sin(a) - 0.3f});
                      }
                      b.Extrude(outline, 0.0f, 1.0f, p.c("body"));
                      b.Extrude(outline, 1.0f, 0.05f, p.c("top"));
                    }));
  out.push_back(Def("stove", "furniture", {{"body", Rgb(0xe9e9e9)}, {"top", Rgb(0x2b2b2b)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.44f, 0}, {0.7f, 0.88f, 0.65f}, p.c("body"));
                      b.Box({0, 0.89f, 0}, {0.68f, 0.02f, 0.63f}, p.c("top"));
                      // The index holds two bits: i % 2 picks the side in x and i / 2 the side in
                      // z, so 0 to 3 visits each corner once. The ring centres are at 0.905 and
                      // the hob's top at 0.9, so the rings are partly sunk and cannot appear to
                      // float.
                      for (int i = 0; i < 4; ++i)
                        b.Torus({(i % 2 ? 0.16f : -0.16f), 0.905f, (i / 2 ? 0.15f : -0.15f)}, 0.1f,
                                0.015f, Rgb(0x777777), 14, 5);
                    }));
  out.push_back(Def("fridge", "furniture", {{"body", Rgb(0xdfe7ea)}, {"handle", Rgb(0x90a4ae)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.RoundedBox({0, 0.9f, 0}, {0.75f, 1.8f, 0.7f}, 0.05f, p.c("body"), 2);
                      // Its back lies on the door's face at z = 0.35 and it stands out to 0.39.
                      // Being at x = 0.28, it is off centre, towards the +x edge.
                      b.Box({0.28f, 1.2f, 0.37f}, {0.04f, 0.5f, 0.04f}, p.c("handle"));
                    }));
  out.push_back(Def("sink_counter", "furniture",
                    {{"cabinet", Rgb(0xf3efe6)}, {"top", Rgb(0x6f7a80)}, {"basin", Rgb(0xb0bec5)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.43f, 0}, {1.2f, 0.86f, 0.6f}, p.c("cabinet"));
                      b.Box({0, 0.88f, 0}, {1.24f, 0.04f, 0.65f}, p.c("top"));
                      // The basin is a plate on the worktop, not a hole in it: it spans 0.895 to
                      // 0.905, and the 0.005 above the top at 0.9 is what makes it visible.
                      b.RoundedBox({0, 0.9f, 0.03f}, {0.6f, 0.01f, 0.4f}, 0.004f, p.c("basin"), 1);
                      b.Cylinder({0, 0.9f, -0.24f}, 0.025f, 0.25f, Rgb(0xcfd8dc), 8);
                      // The spout runs from z = -0.25 to -0.09, while the basin starts at -0.17,
                      // so the tap ends above the basin.
                      b.Box({0, 1.14f, -0.17f}, {0.04f, 0.03f, 0.16f}, Rgb(0xcfd8dc));
                    }));
  out.push_back(Def("kitchen_island", "furniture",
                    {{"cabinet", Rgb(0x6d8f9c)}, {"top", Rgb(0xf2efe9)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.43f, 0}, {2.0f, 0.86f, 0.9f}, p.c("cabinet"));
                      b.RoundedBox({0, 0.885f, 0}, {2.1f, 0.05f, 1.0f}, 0.02f, p.c("top"), 1);
                    }));
  out.push_back(Def("bathtub", "furniture", {{"body", Rgb(0xffffff)}, {"water", Rgb(0x9fd3e6)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.RoundedBox({0, 0.3f, 0}, {0.85f, 0.6f, 1.75f}, 0.12f, p.c("body"), 3);
                      // The tub is solid, so the water has to rise above it to be seen: it ends at
                      // 0.61, against 0.6 for the body.
                      b.RoundedBox({0, 0.58f, 0.02f}, {0.65f, 0.06f, 1.5f}, 0.2f, p.c("water"), 3);
                      b.Cylinder({0, 0.6f, -0.8f}, 0.03f, 0.12f, Rgb(0xb0bec5), 8);
                    }));
  out.push_back(Def("toilet", "furniture", {{"body", Rgb(0xffffff)}, {"seat", Rgb(0xeceff1)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Cylinder({0, 0, 0.05f}, 0.15f, 0.3f, p.c("body"), 14, 0.19f);
                      b.Sphere({0, 0.34f, 0.08f}, V3(0.2f, 0.06f, 0.25f), p.c("seat"), 5, 14);
                      b.RoundedBox({0, 0.5f, -0.22f}, {0.42f, 0.4f, 0.18f}, 0.04f, p.c("body"), 2);
                    }));
  out.push_back(
      Def("washbasin", "furniture", {{"body", Rgb(0xffffff)}, {"tap", Rgb(0xb0bec5)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.Cylinder({0, 0, 0}, 0.09f, 0.72f, p.c("body"), 12, 0.07f);
            b.Bowl({0, 0.72f, 0}, {{0.1f, 0}, {0.28f, 0.12f}, {0.3f, 0.16f}}, p.c("body"), 20);
            // The bowl's rim is at 0.72 + 0.16 = 0.88, and this disc lies just above that at
            // 0.885. With a radius of 0.22 against 0.3 it leaves the rim visible as a ring.
            b.Disc({0, 0.885f, 0}, 0.22f, Rgb(0xdde6ea), 20);
            b.Cylinder({0, 0.85f, -0.22f}, 0.02f, 0.15f, p.c("tap"), 8);
          }));
  out.push_back(Def("shower_tray", "furniture", {{"body", Rgb(0xf5f5f5)}, {"glass", Rgb(0xcfe8f0)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.RoundedBox({0, 0.04f, 0}, {1.0f, 0.08f, 1.0f}, 0.03f, p.c("body"), 1);
                      b.Disc({0, 0.085f, 0}, 0.05f, Rgb(0x90a4ae), 10);
                      // Glass stands only on the +z and +x sides, so the tray is open towards -z
                      // and -x. Turn the piece accordingly when placing it in a corner.
                      b.Box({0, 1.0f, 0.48f}, {1.0f, 2.0f, 0.03f}, p.c("glass"));
                      b.Box({0.48f, 1.0f, 0}, {0.03f, 2.0f, 1.0f}, p.c("glass"));
                    }));
  out.push_back(Def("towel_rack", "decor", {{"frame", Rgb(0xb0bec5)}, {"towel", Rgb(0x80cbc4)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      for (int s = -1; s <= 1; s += 2)
                        b.Cylinder({s * 0.35f, 0, 0}, 0.02f, 1.1f, p.c("frame"), 6);
                      // The rail is 0.74 long, which ends exactly at the outer sides of the posts
                      // (0.35 + 0.02 = 0.37).
                      b.Box({0, 1.05f, 0}, {0.74f, 0.03f, 0.03f}, p.c("frame"));
                      // The towel is thicker than the rail and reaches 1.075, just over the rail's
                      // top at 1.065, so it looks draped over it.
                      b.RoundedBox({0, 0.8f, 0}, {0.55f, 0.55f, 0.1f}, 0.03f, p.c("towel"), 1);
                    }));
  out.push_back(Def("washing_machine", "furniture",
                    {{"body", Rgb(0xf5f7f8)}, {"door", Rgb(0x78909c)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.RoundedBox({0, 0.43f, 0}, {0.65f, 0.86f, 0.65f}, 0.04f, p.c("body"), 2);
                      b.Box({0, 0.865f, -0.22f}, {0.6f, 0.01f, 0.16f}, Rgb(0xcfd8dc));
                      b.Cylinder({0.18f, 0.86f, -0.22f}, 0.045f, 0.03f, p.c("door"), 10);
                      b.Torus({0, 0.45f, 0.33f}, 0.2f, 0.03f, p.c("door"));
                    }));
  out.push_back(Def("ironing_board", "furniture",
                    {{"cover", Rgb(0xa5d6a7)}, {"legs", Rgb(0x9e9e9e)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.42f, 0.3f}, {0.04f, 0.84f, 0.04f}, p.c("legs"));
                      b.Box({0, 0.42f, -0.3f}, {0.04f, 0.84f, 0.04f}, p.c("legs"));
                      // The outline starts at the square end at -z, goes up the +x side, around
                      // the tip and back down the -x side. The point at a = 0 is (0.19, 0.55),
                      // which keeps the side straight, and the tip reaches z = 0.85.
                      std::vector<glm::vec2> o = {{0.19f, -0.7f}};
                      for (int i = 0; i <= 10; ++i) {  // the rounded tip towards +z
                        float a = 3.14159f * float(i) / 10.0f;
                        o.push_back({0.19f * std::cos(a), 0.55f + 0.3f * std::sin(a)});
                      }
                      o.push_back({-0.19f, -0.7f});
                      b.Extrude(o, 0.84f, 0.04f, p.c("cover"));
                    }));
  out.push_back(
      Def("laundry_basket", "furniture", {{"basket", Rgb(0xd7b98e)}, {"clothes", Rgb(0xef9a9a)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.Cylinder({0, 0, 0}, 0.28f, 0.5f, p.c("basket"), 16, 0.32f);
            // Both heaps bulge to 0.55, past the basket's top at 0.5, so they stay visible on the
            // closed cylinder.
            b.Sphere({-0.08f, 0.48f, 0.02f}, V3(0.16f, 0.07f, 0.14f), p.c("clothes"), 5, 10);
            b.Sphere({0.1f, 0.49f, -0.06f}, V3(0.14f, 0.06f, 0.13f), Rgb(0x90caf9), 5, 10);
          }));
  out.push_back(Def("massage_table", "furniture", {{"pad", Rgb(0xf1e4d3)}, {"legs", Rgb(0xbfa27f)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      Legs(b, 0.7f, 1.9f, 0.7f, 0.08f, 0.06f, p.c("legs"));
                      b.RoundedBox({0, 0.74f, 0}, {0.75f, 0.1f, 1.95f}, 0.05f, p.c("pad"), 2);
                      // The ring is centred almost at the pad's -z end (-0.975), so half of it
                      // extends past the table as a head rest.
                      b.Torus({0, 0.8f, -0.98f}, 0.14f, 0.05f, p.c("pad"), 14, 6);
                    }));
  out.push_back(Def("hot_tub", "furniture", {{"body", Rgb(0xc9a27e)}, {"water", Rgb(0x7fd1e0)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Cylinder({0, 0, 0}, 1.1f, 0.7f, p.c("body"), 32);
                      // The body is solid up to 0.7, so the water is a disc 0.005 above it. The
                      // rim ring's inner edge is at 1.0 - 0.08 = 0.92, just outside the water's
                      // 0.9.
                      b.Disc({0, 0.705f, 0}, 0.9f, p.c("water"), 32);
                      b.Torus({0, 0.7f, 0}, 1.0f, 0.08f, Shade(p.c("body"), 1.1f), 32, 6);
                    }));
  out.push_back(Def("sun_lounger", "furniture", {{"pad", Rgb(0xffffff)}, {"frame", Rgb(0x8d6e63)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      Legs(b, 0.6f, 1.7f, 0.3f, 0.05f, 0.05f, p.c("frame"));
                      b.RoundedBox({0, 0.33f, 0.2f}, {0.62f, 0.07f, 1.3f}, 0.03f, p.c("pad"), 1);
                      // Puts the origin on the flat pad's -z edge (0.2 - 0.65 = -0.45), which
                      // serves as the hinge. The back section is drawn from there towards -z, so
                      // the 35 degree tilt raises its far end while the near end stays joined to
                      // the pad. Its centre offset must remain half its length.
                      b.PushAt({0, 0.33f, -0.45f});
                      b.RotateX(35.0f);
                      b.RoundedBox({0, 0, -0.3f}, {0.62f, 0.07f, 0.6f}, 0.03f, p.c("pad"), 1);
                      b.Pop();
                    }));
  out.push_back(Def("bench", "furniture", {{"seat", Rgb(0xc08b5c)}, {"legs", Rgb(0x4e4e4e)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      Legs(b, 1.6f, 0.45f, 0.42f, 0.1f, 0.05f, p.c("legs"));
                      // Three slats 0.12 deep at a step of 0.15 leave gaps of 0.03 and together
                      // stay within the 0.45 depth given to Legs.
                      for (int i = -1; i <= 1; ++i)
                        b.Box({0, 0.44f, i * 0.15f}, {1.6f, 0.04f, 0.12f}, p.c("seat"));
                    }));
  out.push_back(Def("luggage_cart", "furniture",
                    {{"frame", Rgb(0xd4af37)}, {"base", Rgb(0x8e2b2b)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // The underside is at 0.17 and the wheels reach from 0 to 0.18, so they
                      // touch both the ground and the base.
                      b.Box({0, 0.2f, 0}, {1.1f, 0.06f, 0.65f}, p.c("base"));
                      for (int s = -1; s <= 1; s += 2)
                        b.Cylinder({s * 0.5f, 0.2f, 0}, 0.025f, 1.5f, p.c("frame"), 8);
                      b.Box({0, 1.7f, 0}, {1.05f, 0.05f, 0.05f}, p.c("frame"));
                      for (int sx = -1; sx <= 1; sx += 2)
                        for (int sz = -1; sz <= 1; sz += 2)
                          b.Sphere({sx * 0.48f, 0.09f, sz * 0.26f}, 0.09f, Rgb(0x333333), 5, 8);
                    }));
  out.push_back(Def("coat_rack", "decor", {{"wood", Rgb(0x7b5a3c)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Cylinder({0, 0, 0}, 0.22f, 0.04f, p.c("wood"), 14);
                      b.Cylinder({0, 0, 0}, 0.03f, 1.75f, p.c("wood"), 8);
                      for (int i = 0; i < 4; ++i) {
                        // Four hooks at quarter turns. A cylinder grows along its own y axis, so
                        // the 40 degree tilt about x leans each hook outwards from the pole
                        // instead of laying it flat.
                        b.PushAt({0, 1.6f, 0}, 90.0f * float(i));
                        b.RotateX(40.0f);
                        b.Cylinder({0, 0, 0}, 0.015f, 0.2f, p.c("wood"), 6);
                        b.Pop();
                      }
                      b.Sphere({0, 1.77f, 0}, 0.05f, p.c("wood"), 5, 8);
                    }));
  out.push_back(Def("filing_cabinet", "furniture", {{"body", Rgb(0x90a4ae)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.65f, 0}, {0.5f, 1.3f, 0.6f}, p.c("body"));
                      b.Box({0, 1.305f, 0}, {0.46f, 0.01f, 0.56f}, Shade(p.c("body"), 1.12f));
                    }));
  out.push_back(Def(
      "fireplace", "furniture", {{"stone", Rgb(0xb7a99a)}, {"fire", Rgb(0xf08a3c)}},
      [](MeshBuilder& b, const ModelParams& p) {
        b.Box({0, 0.6f, 0}, {1.6f, 1.2f, 0.45f}, p.c("stone"));
        b.Box({0, 1.22f, 0.04f}, {1.75f, 0.05f, 0.55f}, Shade(p.c("stone"), 1.1f));
        // The hearth reaches from z = 0.2 to 0.7, starting inside the stone, whose front is at
        // 0.225. The fire lies on it at z = 0.42, mostly in front of the mantel's edge at 0.315,
        // so it is not hidden from above.
        b.RoundedBox({0, 0.04f, 0.45f}, {1.2f, 0.08f, 0.5f}, 0.03f, Shade(p.c("stone"), 0.85f), 1);
        b.Sphere({0, 0.1f, 0.42f}, V3(0.25f, 0.08f, 0.12f), p.c("fire"), 5, 10);
      }));
  out.push_back(
      Def("piano", "furniture", {{"body", Rgb(0x1d1d1f)}, {"keys", Rgb(0xf7f7f7)}},
          [](MeshBuilder& b, const ModelParams& p) {
            // The points run along the keyboard edge at z = 0.7 first and then around the tail,
            // clockwise when x points right and z up.
            std::vector<glm::vec2> o = {{-0.75f, 0.7f}, {0.75f, 0.7f},  {0.72f, 0.1f},
                                        {0.55f, -0.5f}, {0.2f, -0.95f}, {-0.2f, -1.1f},
                                        {-0.6f, -1.0f}, {-0.75f, -0.6f}};
            // Reversing the points gives the outline the same turning direction as those of the
            // reception desk and the ironing board. Keep all three alike, as the direction of an
            // outline commonly decides which way its faces point.
            std::vector<glm::vec2> ccw(o.rbegin(), o.rend());
            Legs(b, 1.3f, 1.4f, 0.65f, 0.1f, 0.08f, p.c("body"));
            b.Extrude(ccw, 0.65f, 0.3f, p.c("body"));
            // The keys start at z = 0.7, the straight edge of the body, and stick out to 0.9, so
            // they are not covered by it.
            b.Box({0, 0.8f, 0.8f}, {1.45f, 0.05f, 0.2f}, p.c("keys"));
            for (int i = 0; i < 10; ++i)
              b.Box({-0.63f + i * 0.14f, 0.83f, 0.76f}, {0.05f, 0.02f, 0.11f}, Rgb(0x222222));
          }));
  out.push_back(
      Def("column", "decor", {{"stone", Rgb(0xefe8dc)}}, [](MeshBuilder& b, const ModelParams& p) {
        b.Box({0, 0.1f, 0}, {0.8f, 0.2f, 0.8f}, Shade(p.c("stone"), 0.92f));
        // The shaft starts on the plinth at 0.2 and ends at 2.6, where the capital begins.
        // Changing the height means moving the capital by the same amount.
        b.Cylinder({0, 0.2f, 0}, 0.3f, 2.4f, p.c("stone"), 20);
        b.Box({0, 2.65f, 0}, {0.8f, 0.1f, 0.8f}, Shade(p.c("stone"), 0.95f));
      }));
  out.push_back(
      Def("fountain", "decor", {{"stone", Rgb(0xdcd3c4)}, {"water", Rgb(0x86cde0)}},
          [](MeshBuilder& b, const ModelParams& p) {
            b.Bowl({0, 0, 0}, {{1.0f, 0}, {1.05f, 0.4f}, {0.95f, 0.45f}}, p.c("stone"), 28);
            // The water lies at 0.38, below the basin's rim at 0.45, so the rim stands up around
            // it. The upper bowl repeats this, with water at 1.06 and a rim at 0.95 + 0.14 = 1.09.
            b.Disc({0, 0.38f, 0}, 0.92f, p.c("water"), 28);
            b.Cylinder({0, 0.38f, 0}, 0.12f, 0.6f, p.c("stone"), 12);
            b.Bowl({0, 0.95f, 0}, {{0.05f, 0}, {0.4f, 0.1f}, {0.42f, 0.14f}}, p.c("stone"), 18);
            b.Disc({0, 1.06f, 0}, 0.35f, p.c("water"), 18);
          }));
  out.push_back(Def("cash_desk", "furniture", {{"body", Rgb(0x5d7b8a)}, {"top", Rgb(0xeeeeee)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.5f, 0}, {1.0f, 1.0f, 0.6f}, p.c("body"));
                      b.Box({0, 1.02f, 0}, {1.05f, 0.04f, 0.65f}, p.c("top"));
                    }));
  // Openable and breakable holders. The chest's lid is its own object with the hinge at its
  // back edge (origin), so turning it about x lifts the front.
  out.push_back(Def("chest", "furniture",
                    {{"body", Rgb(0x9c6b3f)}, {"inside", Rgb(0x4a3222)}, {"band", Rgb(0xd4af37)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // The chest is built from a floor and four walls rather than one box, so
                      // that the dark inside shows once the lid is turned up.
                      b.Box({0, 0.02f, 0}, {0.9f, 0.04f, 0.55f}, p.c("inside"));
                      b.Box({0, 0.25f, 0.255f}, {0.9f, 0.5f, 0.04f}, p.c("body"));
                      b.Box({0, 0.25f, -0.255f}, {0.9f, 0.5f, 0.04f}, p.c("body"));
                      b.Box({0.43f, 0.25f, 0}, {0.04f, 0.5f, 0.55f}, p.c("body"));
                      b.Box({-0.43f, 0.25f, 0}, {0.04f, 0.5f, 0.55f}, p.c("body"));
                      for (int s = -1; s <= 1; s += 2)
                        b.Box({s * 0.3f, 0.25f, 0.28f}, {0.06f, 0.5f, 0.01f}, p.c("band"));
                    }));
  out.push_back(Def("chest_lid", "furniture", {{"body", Rgb(0x9c6b3f)}, {"band", Rgb(0xd4af37)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // The lid grows from its origin towards +z, covering z = 0 to 0.58 and y = 0
                      // to 0.1. To close the chest, its origin belongs at y = 0.5 and z = -0.275,
                      // the top of the back wall's outer face; the lid then reaches z = 0.305,
                      // past the front bands at 0.285.
                      b.RoundedBox({0, 0.05f, 0.29f}, {0.94f, 0.1f, 0.58f}, 0.04f, p.c("body"), 2);
                      for (int s = -1; s <= 1; s += 2)
                        b.Box({s * 0.3f, 0.101f, 0.29f}, {0.06f, 0.01f, 0.58f}, p.c("band"));
                      b.Box({0, 0.05f, 0.585f}, {0.1f, 0.08f, 0.02f}, p.c("band"));
                    }));
  out.push_back(Def("crate", "furniture", {{"wood", Rgb(0xc9a06a)}, {"slat", Rgb(0xa57c4c)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, p.c("wood"));
                      for (int i = -1; i <= 1; i += 2) {
                        // The slats are centred 0.22 out with a half-width of 0.03, so they end
                        // flush with the crate's edge at 0.25.
                        b.Box({i * 0.22f, 0.505f, 0}, {0.06f, 0.01f, 0.5f}, p.c("slat"));
                        b.Box({0, 0.505f, i * 0.22f}, {0.5f, 0.01f, 0.06f}, p.c("slat"));
                      }
                      // The brace is raised by 0.001 over the edge slats, since tops at equal
                      // height would flicker where they cross.
                      b.PushAt({0, 0.506f, 0}, 45.0f);
                      b.Box({0, 0, 0}, {0.08f, 0.01f, 0.66f}, p.c("slat"));
                      b.Pop();
                    }));
  out.push_back(Def("urn", "decor", {{"body", Rgb(0x3f7fbf)}, {"pattern", Rgb(0xf4f1ea)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Lathe({0, 0, 0},
                              {{0.14f, 0},
                               {0.26f, 0.18f},
                               {0.28f, 0.32f},
                               {0.16f, 0.5f},
                               {0.12f, 0.56f},
                               {0.16f, 0.62f}},
                              p.c("body"), 20);
                      b.Cylinder({0, 0.3f, 0}, 0.283f, 0.05f, p.c("pattern"), 20, 0.27f, false);
                      // The dark disc stands for the opening. It lies 0.001 above the neck's end
                      // at 0.62, and its radius of 0.12 leaves a lip of 0.04 around it.
                      b.Disc({0, 0.621f, 0}, 0.12f, Shade(p.c("body"), 0.4f), 14);
                    }));
  // Ambient movers: a table fan in three parts (the head swings, the blades spin) and a bird.
  out.push_back(
      Def("fan_base", "decor", {{"body", Rgb(0xeceff1)}}, [](MeshBuilder& b, const ModelParams& p) {
        b.Cylinder({0, 0, 0}, 0.14f, 0.04f, p.c("body"), 16);
        b.Cylinder({0, 0.04f, 0}, 0.025f, 0.3f, p.c("body"), 8);
      }));
  out.push_back(Def("fan_head", "decor", {{"body", Rgb(0xeceff1)}, {"cage", Rgb(0x90a4ae)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      // The head is built around its own origin, not at its height on the base, so
                      // that turning the object swings it about the neck. Whoever places it must
                      // supply the height; the base's post ends at 0.34.
                      b.Sphere({0, 0, -0.06f}, V3(0.06f, 0.06f, 0.08f), p.c("body"), 5, 10);
                      b.PushAt({0, 0, 0.04f});
                      // A torus lies flat by default, as on the stove, so a quarter turn about x
                      // stands the cage upright, facing along z.
                      b.RotateX(90.0f);
                      b.Torus({0, 0, 0}, 0.17f, 0.01f, p.c("cage"), 20, 4);
                      b.Pop();
                    }));
  out.push_back(Def("fan_blades", "decor", {{"blade", Rgb(0x4fc3f7)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      for (int i = 0; i < 3; ++i) {
                        b.Push();
                        // The blades turn about z and are centred on the origin, so spinning the
                        // object about z keeps the hub in place. Each reaches 0.16, exactly the
                        // cage's inner radius of 0.17 - 0.01; longer blades would cut through it.
                        b.RotateZ(120.0f * float(i));
                        b.Sphere({0, 0.08f, 0}, V3(0.045f, 0.08f, 0.01f), p.c("blade"), 4, 8);
                        b.Pop();
                      }
                      b.Sphere({0, 0, 0}, 0.025f, Rgb(0x37474f), 4, 8);
                    }));
  out.push_back(Def("bird", "decor",
                    {{"body", Rgb(0x5c8dc9)}, {"belly", Rgb(0xf3e3c3)}, {"beak", Rgb(0xf5a623)}},
                    [](MeshBuilder& b, const ModelParams& p) {
                      b.Sphere({0, 0.1f, 0}, V3(0.08f, 0.07f, 0.11f), p.c("body"), 6, 10);
                      b.Sphere({0, 0.09f, 0.02f}, V3(0.06f, 0.05f, 0.08f), p.c("belly"), 5, 8);
                      b.Sphere({0, 0.17f, 0.08f}, 0.05f, p.c("body"), 5, 8);
                      // The origin sits on the front of the head (0.08 + 0.05 = 0.13). The quarter
                      // turn about x points the cone, which otherwise stands upright, towards +z,
                      // the direction the bird faces.
                      b.PushAt({0, 0.17f, 0.13f});
                      b.RotateX(90.0f);
                      b.Cone({0, 0, 0}, 0.015f, 0.04f, p.c("beak"), 6);
                      b.Pop();
                      for (int s = -1; s <= 1; s += 2)
                        b.Sphere({s * 0.07f, 0.12f, -0.01f}, V3(0.02f, 0.04f, 0.08f),
                                 Shade(p.c("body"), 0.8f), 4, 8);
                      b.Box({0, 0.1f, -0.13f}, {0.06f, 0.015f, 0.08f}, Shade(p.c("body"), 0.8f));
                    }));
}

}  // namespace kh::models
