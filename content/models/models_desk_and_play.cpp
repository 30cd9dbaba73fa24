// Things a guest leaves about, part two: papers and stationery, electronics, toys, plants, tools,
// bags, boxes and cosmetics. As with the rest of the findable things, each is at least 0.2
// across at scale 1 and tells itself from its neighbours by shape as well as colour.
#include <cmath>

#include "content/models/models_internal.h"

namespace kh::models {
namespace {


// Lines of print on a sheet lying flat: a few thin dark bars, so paper reads as paper.
void PrintLines(MeshBuilder& b, float y, float x0, float x1, float z0, float z1, int rows,
                const glm::vec4& ink) {
  // Splits z0..z1 into equal bands and puts a bar in the middle of each, so the print stays
  // between the limits. The newspaper's 7 rows from -0.07 to 0.12 are 0.027 apart, the first at
  // -0.056 and the last at 0.106. With 0 rows the loop does not run, so nothing is divided by
  // zero.
  for (int i = 0; i < rows; ++i) {
    float z = z0 + (z1 - z0) * (float(i) + 0.5f) / float(rows);
    // Rows 2, 5, 8 and so on are cut to 0.6 of the width, like the last line of a paragraph.
    float w = (x1 - x0) * (i % 3 == 2 ? 0.6f : 1.0f);
    // The box is placed by its centre, so half the width is added to x0 to keep short rows flush
    // left: from -0.09 to 0.09 a full row centres on 0 and a short one, 0.108 wide, on -0.036. The
    // bar is 0.002 thick around y, so callers pass a y slightly above the sheet.
    b.Box({x0 + w * 0.5f, y, z}, {w, 0.002f, 0.008f}, ink);
  }
}

// A lying pencil-like stick along z, from z0 with the given length, tip at the far end.
void Stick(MeshBuilder& b, V3 at, float r, float len, const glm::vec4& body, const glm::vec4& tip,
           int sides = 6) {
  // The parts are made standing along +y and the quarter turn about x lays them along +z. That
  // makes `at` the centre of the blunt end, and its y should be at least r if the stick is to lie
  // on a surface rather than in it.
  b.PushAt(at);
  b.RotateX(90.0f);
  b.Cylinder({0, 0, 0}, r, len, body, sides);
  // The tip adds three radii beyond len. The pencil, with r 0.03 and len 0.3 from z -0.19, has its
  // body end at 0.11 and its point at 0.20.
  b.Cone({0, len, 0}, r, r * 3.0f, tip, sides);
  b.Pop();
}
}  // namespace

// Appends to the list and builds no geometry: the lambdas run later, when GetModelMesh first needs
// a mesh. A name passed to p.c must match one in the model's own colour list or the part turns
// magenta, while parts coloured with a plain Rgb keep that colour whatever the object sets. The
// order of the models here is free, since AllModels sorts them. Models stand on y = 0 with y up,
// and lengths are full extents, not halves.
void AddDeskAndPlayModels(std::vector<ModelDef>& out) {
  // --- Papers -------------------------------------------------------------------------------
  out.push_back(Item("newspaper", {{"paper", Rgb(0xeeeae0)}, {"ink", Rgb(0x5a5a5a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Centre y is half the height, so the sheet fills 0 to 0.024 and rests on
                       // the ground. Many of the boxes below are placed by the same rule.
                       b.Box({0, 0.012f, 0}, {0.42f, 0.024f, 0.3f}, p.c("paper"));
                       // The headline spans 0.0235 to 0.0265: its underside is sunk a little into
                       // the paper so no gap shows, and its top stands clear so the two faces do
                       // not flicker against each other.
                       b.Box({0, 0.025f, -0.11f}, {0.36f, 0.003f, 0.04f}, Shade(p.c("ink"), 0.5f));
                       b.Box({-0.09f, 0.025f, 0.0f}, {0.16f, 0.003f, 0.1f}, Rgb(0x90a4ae));
                       PrintLines(b, 0.025f, 0.0f, 0.18f, -0.07f, 0.12f, 7, p.c("ink"));
                       // Starts at z 0.06 because the picture above it ends at 0.05; the taller
                       // column on the right begins at x 0 and has no picture to avoid.
                       PrintLines(b, 0.025f, -0.18f, -0.01f, 0.06f, 0.13f, 3, p.c("ink"));
                       // The crease tops out at 0.027, just over the headline's 0.0265, so it runs
                       // unbroken across the print.
                       b.Box({0, 0.026f, 0}, {0.004f, 0.002f, 0.3f}, Shade(p.c("paper"), 0.8f));
                     }));
  out.push_back(Item("magazine", {{"cover", Rgb(0xe91e63)}, {"title", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.008f, 0}, {0.24f, 0.016f, 0.32f}, p.c("cover"));
                       b.Box({0, 0.017f, -0.12f}, {0.2f, 0.003f, 0.05f}, p.c("title"));
                       // A sphere squashed to 0.002 in y passes for an oval printed on the cover.
                       // Its top at 0.019 is barely above the cover's 0.016, so it still looks
                       // flat from the side.
                       b.Sphere({0.02f, 0.017f, 0.04f}, V3(0.07f, 0.002f, 0.09f), Rgb(0xffcc80), 3,
                                10);
                       b.Box({-0.07f, 0.018f, 0.12f}, {0.08f, 0.003f, 0.02f}, p.c("title"));
                     }));
  out.push_back(Item("letter_stack", {{"paper", Rgb(0xfdf8ec)}, {"string", Rgb(0xc62828)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Four sheets, each 0.012 above the last, turned by -8, -2, 4 and 10
                       // degrees so the pile looks handled. The shade climbs from 0.9 to 0.99 to
                       // keep neighbouring edges apart.
                       for (int i = 0; i < 4; ++i) {
                         b.PushAt({0, 0.012f * float(i), 0}, -8.0f + 6.0f * float(i));
                         b.Box({0, 0.006f, 0}, {0.28f, 0.012f, 0.18f},
                               Shade(p.c("paper"), 0.9f + 0.03f * float(i)));
                         b.Pop();
                       }
                       // The top sheet ends at 4 x 0.012 = 0.048 and the string starts at 0.047,
                       // so the two touch. Changing the number of sheets means moving the string
                       // and the stamp as well.
                       b.Box({0, 0.05f, 0}, {0.3f, 0.006f, 0.02f}, p.c("string"));
                       b.Box({0, 0.05f, 0}, {0.02f, 0.006f, 0.2f}, p.c("string"));
                       // The stamp sits from z 0.0275 outwards, clear of the string, which covers
                       // only 0.01 either side of the middle.
                       b.Box({0.09f, 0.05f, 0.05f}, {0.04f, 0.004f, 0.045f}, Rgb(0x43a047));
                     }));
  out.push_back(Item("map", {{"paper", Rgb(0xf1e3b8)}, {"land", Rgb(0x9ccc65)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Folded in panels that zigzag, so a map never reads as a sheet.
                       for (int i = 0; i < 4; ++i) {
                         // Panel centres run -0.15, -0.05, 0.05, 0.15, one panel width apart, so
                         // neighbours meet at their edges.
                         b.PushAt({-0.15f + i * 0.1f, 0.015f, 0});
                         // The tilt must change sign from panel to panel for the edges to meet. An
                         // edge moves about 0.007 up or down, so the folds at x -0.1 and 0.1 lie
                         // low at 0.008 and the one at 0 rises to 0.022.
                         b.RotateZ(i % 2 ? 8.0f : -8.0f);
                         b.Box({0, 0, 0}, {0.1f, 0.008f, 0.3f}, p.c("paper"));
                         // Drawn inside the tilted frame so the land lies on its panel; the z
                         // shift of 0.02 per panel makes the coast wander across the folds.
                         b.Sphere({0, 0.005f, -0.03f + 0.02f * float(i)}, V3(0.04f, 0.002f, 0.07f),
                                  p.c("land"), 3, 8);
                         // As wide as the panel, so the four pieces join into one route over the
                         // whole map.
                         b.Box({0, 0.006f, 0.08f}, {0.1f, 0.002f, 0.01f}, Rgb(0xe53935));
                         b.Pop();
                       }
                     }));
  out.push_back(Item("postcard", {{"picture", Rgb(0x4fc3f7)}, {"sun", Rgb(0xffb300)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.005f, 0}, {0.3f, 0.01f, 0.2f}, Rgb(0xffffff));
                       // Picture and sand together leave a white border of 0.01 on all four sides
                       // of the card.
                       b.Box({0, 0.011f, -0.03f}, {0.28f, 0.002f, 0.12f}, p.c("picture"));
                       // Reaches back to z 0.02 while the picture runs on to 0.03. The overlap
                       // hides the white card between them, and the extra 0.001 of height puts the
                       // sand on top.
                       b.Box({0, 0.012f, 0.055f}, {0.28f, 0.002f, 0.07f}, Rgb(0xf6d18a));
                       b.Disc({0.07f, 0.013f, -0.05f}, 0.03f, p.c("sun"), 10);
                     }));
  out.push_back(Item("sticky_notes", {{"note", Rgb(0xfff176)}, {"ink", Rgb(0x3949ab)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.03f, 0}, {0.2f, 0.06f, 0.2f}, p.c("note"));
                       PrintLines(b, 0.061f, -0.07f, 0.07f, -0.06f, 0.06f, 4, p.c("ink"));
                       // The loose note is 0.004 thick and centred at 0.002, so it lies on the
                       // ground. Its near corner runs in under the pad, which hides that part and
                       // makes it look slipped out.
                       b.PushAt({0.13f, 0.002f, 0.08f}, 25.0f);
                       b.Box({0, 0, 0}, {0.2f, 0.004f, 0.2f}, Rgb(0xf48fb1));
                       b.Pop();
                     }));
  out.push_back(Item("clipboard", {{"board", Rgb(0xa1887f)}, {"paper", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.008f, 0}, {0.26f, 0.016f, 0.36f}, 0.015f, p.c("board"),
                                    1);
                       // The sheet fills 0.016 to 0.02, exactly on top of the board, and the print
                       // at 0.021 begins where the sheet ends.
                       b.Box({0, 0.018f, 0.02f}, {0.22f, 0.004f, 0.3f}, p.c("paper"));
                       PrintLines(b, 0.021f, -0.09f, 0.09f, -0.08f, 0.15f, 6, Rgb(0x616161));
                       // The clip reaches from z -0.175 to -0.125 and the paper starts at -0.13,
                       // so it bites 0.005 over the sheet's edge. The first line of print has to
                       // stay in front of it.
                       b.RoundedBox({0, 0.03f, -0.15f}, {0.1f, 0.03f, 0.05f}, 0.01f, Rgb(0xb0bec5),
                                    1);
                     }));
  out.push_back(Item("folder", {{"card", Rgb(0x42a5f5)}, {"paper", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Shifted 0.02 to the right, so the sheets end at x 0.17 and peep 0.01 out
                       // of the card, which ends at 0.16.
                       b.Box({0.02f, 0.012f, -0.01f}, {0.3f, 0.008f, 0.23f}, p.c("paper"));
                       b.Box({0, 0.005f, 0}, {0.32f, 0.01f, 0.25f}, p.c("card"));
                       // The front cover is shorter than the back one and begins at z -0.085,
                       // leaving a strip of paper 0.04 deep in view behind it.
                       b.Box({0, 0.02f, 0.02f}, {0.32f, 0.008f, 0.21f}, p.c("card"));
                       // The tab spans z -0.16 to -0.12 and so sticks out past the back card,
                       // which ends at -0.125.
                       b.Box({-0.08f, 0.02f, -0.14f}, {0.1f, 0.008f, 0.04f}, p.c("card"));
                     }));
  out.push_back(Item("ticket", {{"card", Rgb(0xffca28)}, {"ink", Rgb(0xc62828)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.005f, 0}, {0.32f, 0.01f, 0.16f}, p.c("card"));
                       // The tear line at x 0.09 cuts off a stub from there to 0.16. The round
                       // mark, 0.105 to 0.155, just fits on it, so moving the line means moving
                       // the mark.
                       b.Box({0.09f, 0.011f, 0}, {0.004f, 0.002f, 0.16f}, Rgb(0xffffff));
                       b.Box({-0.04f, 0.011f, -0.03f}, {0.16f, 0.002f, 0.03f}, p.c("ink"));
                       // Both bars centre on x -0.04, so the shorter one is inset 0.02 at either
                       // end of the longer.
                       b.Box({-0.04f, 0.011f, 0.03f}, {0.12f, 0.002f, 0.02f}, p.c("ink"));
                       b.Disc({0.13f, 0.011f, 0}, 0.025f, p.c("ink"), 10);
                     }));
  out.push_back(Item("notepad_spiral", {{"cover", Rgb(0x8e24aa)}, {"wire", Rgb(0xbdbdbd)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.012f, 0.01f}, {0.22f, 0.024f, 0.3f}, p.c("cover"));
                       for (int i = 0; i < 8; ++i) {
                         // Eight rings 0.026 apart run from x -0.09 to 0.092, inside the cover's
                         // 0.11.
                         b.PushAt({-0.09f + i * 0.026f, 0.014f, -0.145f}, 90.0f);
                         // A torus is made lying flat. This turn stands it up, and the yaw of 90
                         // before it points its axis along x, so the wire loops round the back
                         // edge. Centred at z -0.145 with radius 0.014, it passes over the edge at
                         // -0.14 and comes down on the cover.
                         b.RotateX(90.0f);
                         b.Torus({0, 0, 0}, 0.014f, 0.003f, p.c("wire"), 8, 3);
                         b.Pop();
                       }
                     }));
  // --- Stationery ---------------------------------------------------------------------------
  out.push_back(Item("pencil", {{"paint", Rgb(0xfbc02d)}, {"eraser", Rgb(0xf48fb1)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Twice the size of life: a real pencil would be too thin to tap.
                       Stick(b, {0, 0.03f, -0.19f}, 0.03f, 0.3f, p.c("paint"), Rgb(0xe8c9a0));
                       // The end piece is laid out backwards from the stick's blunt end at z
                       // -0.19: eraser from -0.25 to -0.21, metal band from there to -0.185. The
                       // band overlaps the wood by 0.005 so no slit shows.
                       b.PushAt({0, 0.03f, -0.25f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.03f, 0.04f, p.c("eraser"), 8);
                       // Slightly fatter than the wood and the eraser, 0.032 against 0.03, so it
                       // covers the joint between them.
                       b.Cylinder({0, 0.04f, 0}, 0.032f, 0.025f, Rgb(0xb0bec5), 8);
                       b.Pop();
                       // Begins at z 0.20, where the wooden cone comes to its point, and gives the
                       // pencil its dark lead.
                       b.Box({0, 0.03f, 0.21f}, {0.02f, 0.02f, 0.02f}, Rgb(0x37474f));
                     }));
  out.push_back(Item("crayon_box", {{"box", Rgb(0x43a047)}, {"flap", Rgb(0xfdd835)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.03f, 0}, {0.3f, 0.06f, 0.2f}, p.c("box"));
                       // These colours are fixed; only the box and the flap follow the object's
                       // settings.
                       const unsigned tips[] = {0xe53935, 0x1e88e5, 0xfdd835, 0x8e24aa, 0xfb8c00,
                                                0x00acc1};
                       // Spacing of 0.04 against a crayon 0.034 thick leaves thin gaps between
                       // them. Lying at y 0.075 they sink 0.002 into the lid, and their points
                       // reach z 0.131, past the box front at 0.1, which breaks up the plain box
                       // outline.
                       for (int i = 0; i < 6; ++i)
                         Stick(b, {-0.1f + i * 0.04f, 0.075f, -0.02f}, 0.017f, 0.1f, Rgb(tips[i]),
                               Rgb(tips[i]));
                       // Ends at z -0.04, short of the crayons' blunt ends at -0.02, so the flap
                       // and the crayons do not run into each other.
                       b.Box({0, 0.061f, -0.07f}, {0.3f, 0.004f, 0.06f}, p.c("flap"));
                     }));
  out.push_back(Item("stapler", {{"body", Rgb(0xd32f2f)}, {"base", Rgb(0x424242)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.015f, 0}, {0.08f, 0.03f, 0.3f}, 0.012f, p.c("base"), 1);
                       // The frame's origin is the hinge at the back end, so the turn that follows
                       // lifts the front only.
                       b.PushAt({0, 0.04f, -0.13f});
                       b.RotateX(-6.0f);
                       // The upper arm extends 0.285 ahead of the hinge, and at 6 degrees its
                       // front end rises by about 0.03. That opens the mouth that makes the shape
                       // read as a stapler.
                       b.RoundedBox({0, 0.02f, 0.14f}, {0.075f, 0.045f, 0.29f}, 0.02f, p.c("body"),
                                    2);
                       b.Pop();
                     }));
  out.push_back(Item("tape_dispenser", {{"body", Rgb(0x37474f)}, {"tape", Rgb(0xe3f2fd)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.04f, 0}, {0.26f, 0.08f, 0.1f}, p.c("body"));
                       // The roll is 0.07 wide along z after the turn, so starting at -0.035
                       // centres it on the body. Its centre at y 0.11 and radius 0.07 sink the
                       // lowest 0.04 into the body, whose top is at 0.08.
                       b.PushAt({-0.02f, 0.11f, -0.035f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.07f, 0.07f, p.c("tape"), 16);
                       b.Pop();
                       // Sits on the body's top edge and runs 0.015 past its end at x 0.13, as the
                       // cutting edge for the tape.
                       b.Box({0.13f, 0.09f, 0}, {0.03f, 0.02f, 0.1f}, Rgb(0x9e9e9e));
                     }));
  out.push_back(Item("ruler", {{"plastic", Rgb(0xfff59d)}, {"marks", Rgb(0x424242)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.006f, 0}, {0.1f, 0.012f, 0.5f}, p.c("plastic"));
                       // Twenty marks 0.024 apart cover z -0.23 to 0.226. Each fifth one is 0.05
                       // long instead of 0.03, and its centre moves right by 0.01, half the
                       // difference, so both kinds start at the ruler's edge: -0.035 - 0.015 and
                       // -0.025 - 0.025 are both -0.05.
                       for (int i = 0; i < 20; ++i)
                         b.Box({-0.035f + (i % 5 == 0 ? 0.01f : 0.0f), 0.0125f,
                                -0.23f + i * 0.024f},
                               {i % 5 == 0 ? 0.05f : 0.03f, 0.001f, 0.004f}, p.c("marks"));
                     }));
  out.push_back(Item("glue_bottle", {{"body", Rgb(0xfafafa)}, {"cap", Rgb(0xff7043)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.1f, 0}, {0.14f, 0.2f, 0.08f}, 0.03f, p.c("body"), 2);
                       // The label stands out 0.0025 from the bottle's front at z 0.04. It takes
                       // the cap's colour, so one setting recolours both.
                       b.Box({0, 0.1f, 0.041f}, {0.1f, 0.08f, 0.003f}, p.c("cap"));
                       // The base of the cone sits at 0.2, the top of the body.
                       b.Cone({0, 0.2f, 0}, 0.04f, 0.08f, p.c("cap"), 10);
                     }));
  out.push_back(Item("ink_bottle", {{"glass", Rgb(0x1a237e)}, {"quill", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.05f, 0}, {0.13f, 0.1f, 0.13f}, p.c("glass"));
                       b.Cylinder({0, 0.1f, 0}, 0.035f, 0.03f, Rgb(0x212121), 10);
                       // The turning point is inside the neck, which spans 0.1 to 0.13, so the
                       // quill seems to stand in the ink at whatever angle it is given.
                       b.PushAt({0.0f, 0.12f, 0});
                       b.RotateZ(-35.0f);
                       // Centre and half length are both 0.15, which puts the lower tip on the
                       // turning point. Leaning 35 degrees, the upper tip ends near x 0.17, y
                       // 0.37.
                       b.Sphere({0, 0.15f, 0}, V3(0.03f, 0.15f, 0.008f), p.c("quill"), 4, 8);
                       b.Pop();
                     }));
  out.push_back(Item("rubber_stamp", {{"handle", Rgb(0x795548)}, {"pad", Rgb(0xc62828)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Pad and stamp stand side by side with 0.04 between them: the pad begins
                       // at x 0.02 and the stamp ends at -0.02.
                       b.Box({0.1f, 0.01f, 0}, {0.16f, 0.02f, 0.12f}, Rgb(0x424242));
                       b.Box({0.1f, 0.021f, 0}, {0.13f, 0.003f, 0.09f}, p.c("pad"));
                       b.Box({-0.08f, 0.02f, 0}, {0.12f, 0.04f, 0.1f}, Rgb(0x3e2723));
                       b.Cylinder({-0.08f, 0.04f, 0}, 0.02f, 0.06f, p.c("handle"), 8);
                       // The knob reaches down to y 0.08 and swallows the top 0.02 of the stem.
                       b.Sphere({-0.08f, 0.12f, 0}, 0.04f, p.c("handle"), 4, 10);
                     }));
  out.push_back(Item("paint_palette", {{"wood", Rgb(0xd7b48a)}, {"paint", Rgb(0x1e88e5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.2f, 0.015f, p.c("wood"), 20);
                       // The thumb hole is only a darker disc laid 0.001 above the wood; nothing
                       // is cut out.
                       b.Disc({-0.1f, 0.016f, 0.04f}, 0.035f, Shade(p.c("wood"), 0.7f), 10);
                       const unsigned dabs[] = {0xe53935, 0xfdd835, 0x43a047, 0xffffff};
                       for (int i = 0; i < 4; ++i) {
                         // The angles are 0.3, 1.05, 1.8 and 2.55 radians, and the minus on the
                         // sine sends them to the far side, z below 0. That leaves the near side
                         // free for the dab below.
                         float a = 0.3f + float(i) * 0.75f;
                         b.Sphere({std::cos(a) * 0.12f, 0.018f, -std::sin(a) * 0.12f},
                                  V3(0.03f, 0.01f, 0.03f), Rgb(dabs[i]), 3, 8);
                       }
                       // The one dab that follows the object's colour, so variants differ by it
                       // while the other four stay the same.
                       b.Sphere({0.08f, 0.018f, 0.1f}, V3(0.03f, 0.01f, 0.03f), p.c("paint"), 3, 8);
                     }));
  out.push_back(Item("calculator", {{"body", Rgb(0x455a64)}, {"keys", Rgb(0xeceff1)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.015f, 0}, {0.2f, 0.03f, 0.28f}, 0.015f, p.c("body"), 1);
                       b.Box({0, 0.031f, -0.09f}, {0.16f, 0.003f, 0.06f}, Rgb(0xa5d6a7));
                       // Keys of 0.028 on a pitch of 0.04 leave gaps of 0.012 in which the body
                       // shows. The column i == 3, on the right at x 0.06, is a fixed orange; the
                       // others take the keys colour.
                       for (int i = 0; i < 4; ++i)
                         for (int j = 0; j < 4; ++j)
                           b.Box({-0.06f + i * 0.04f, 0.032f, -0.02f + j * 0.04f},
                                 {0.028f, 0.006f, 0.028f},
                                 i == 3 ? Rgb(0xff7043) : p.c("keys"));
                     }));
  // --- Electronics --------------------------------------------------------------------------
  out.push_back(Item("tablet", {{"case", Rgb(0x263238)}, {"screen", Rgb(0x4a8fd4)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.01f, 0}, {0.28f, 0.02f, 0.38f}, 0.02f, p.c("case"), 1);
                       b.Box({0, 0.021f, 0}, {0.24f, 0.002f, 0.33f}, p.c("screen"));
                       // Twelve icons in a lighter shade of the screen's own colour, so they stay
                       // readable when the screen is recoloured. They start at y 0.022, exactly
                       // the screen's top.
                       for (int i = 0; i < 3; ++i)
                         for (int j = 0; j < 4; ++j)
                           b.Box({-0.07f + i * 0.07f, 0.023f, -0.11f + j * 0.07f},
                                 {0.04f, 0.002f, 0.04f}, Shade(p.c("screen"), 1.3f));
                     }));
  out.push_back(Item("game_controller", {{"body", Rgb(0x37474f)}, {"buttons", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.03f, 0}, {0.26f, 0.06f, 0.12f}, 0.03f, p.c("body"), 2);
                       // The loop runs for s = -1 and 1 and multiplies x by it, which mirrors a
                       // part to the left and the right. The same loop makes pairs all through the
                       // models below.
                       for (int s = -1; s <= 1; s += 2)
                         b.Sphere({s * 0.11f, 0.03f, 0.05f}, V3(0.06f, 0.035f, 0.07f), p.c("body"),
                                  5, 10);
                       // Two crossed bars at the same height and in the same colour merge into one
                       // cross.
                       b.Box({-0.07f, 0.062f, 0}, {0.05f, 0.01f, 0.016f}, Rgb(0x212121));
                       b.Box({-0.07f, 0.062f, 0}, {0.016f, 0.01f, 0.05f}, Rgb(0x212121));
                       for (int i = 0; i < 4; ++i) {
                         // Quarter turns put the buttons at the right, front, left and back of x
                         // 0.07. Neighbours are 0.031 apart and 0.022 wide, so they do not touch.
                         float a = kTau * float(i) / 4.0f;
                         b.Cylinder({0.07f + std::cos(a) * 0.022f, 0.058f, std::sin(a) * 0.022f},
                                    0.011f, 0.01f, p.c("buttons"), 8);
                       }
                     }));
  out.push_back(Item("radio", {{"body", Rgb(0x8d6e63)}, {"grille", Rgb(0xf3e5c0)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.09f, 0}, {0.34f, 0.18f, 0.12f}, 0.03f, p.c("body"), 2);
                       b.Cylinder({-0.06f, 0.09f, 0.06f}, 0.065f, 0.004f, p.c("grille"), 16);
                       // The turn about x makes the disc face +z, and it starts at 0.06, the front
                       // face of the body, so it stands out by 0.006.
                       b.PushAt({-0.06f, 0.09f, 0.06f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.065f, 0.006f, p.c("grille"), 16);
                       b.Pop();
                       b.PushAt({0.1f, 0.09f, 0.06f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.03f, 0.02f, Rgb(0x212121), 10);
                       b.Pop();
                       // The aerial starts at the top face and leans 50 degrees towards +x. Its
                       // end comes to about x 0.32, y 0.35, well outside the body's 0.17, so it
                       // widens the outline a good deal.
                       b.PushAt({0.12f, 0.18f, -0.03f});
                       b.RotateZ(-50.0f);
                       b.Cylinder({0, 0, 0}, 0.006f, 0.26f, Rgb(0xbdbdbd), 5);
                       b.Pop();
                     }));
  out.push_back(Item("speaker", {{"body", Rgb(0x212121)}, {"cone", Rgb(0x607d8b)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.11f, 0.2f, p.c("body"), 16);
                       // The discs are stacked in tiny steps, body top 0.2, cone 0.201, centre
                       // 0.203, because flat faces at one height would flicker.
                       b.Disc({0, 0.201f, 0}, 0.085f, p.c("cone"), 16);
                       b.Disc({0, 0.203f, 0}, 0.03f, Shade(p.c("cone"), 0.6f), 10);
                       // Radius 0.1 plus a tube of 0.01 gives 0.11, the body's own radius, so the
                       // ring ends flush with the side.
                       b.Torus({0, 0.2f, 0}, 0.1f, 0.01f, Rgb(0x4fc3f7), 16, 4);
                     }));
  out.push_back(Item("power_bank", {{"body", Rgb(0xfafafa)}, {"cable", Rgb(0x1e88e5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.02f, 0}, {0.13f, 0.04f, 0.22f}, 0.02f, p.c("body"), 1);
                       // Three of the four lamps are green and the last is grey, to look like a
                       // charge that is not quite full.
                       for (int i = 0; i < 4; ++i)
                         b.Box({-0.03f + i * 0.02f, 0.041f, 0.08f}, {0.012f, 0.003f, 0.012f},
                               i < 3 ? Rgb(0x66bb6a) : Rgb(0x9e9e9e));
                       // Two loops round one centre, the inner one 0.005 higher, stand for a
                       // coiled cable. The outer loop reaches in to x 0.042, past the body's side
                       // at 0.065, so the cable looks attached.
                       b.Torus({0.12f, 0.01f, -0.05f}, 0.07f, 0.008f, p.c("cable"), 14, 3);
                       b.Torus({0.12f, 0.015f, -0.05f}, 0.05f, 0.008f, p.c("cable"), 12, 3);
                     }));
  out.push_back(Item("keyboard", {{"body", Rgb(0xeceff1)}, {"keys", Rgb(0x90a4ae)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.012f, 0}, {0.5f, 0.024f, 0.18f}, 0.01f, p.c("body"), 1);
                       // Eleven keys 0.042 apart are centred on 0, from x -0.21 to 0.21. With a
                       // key 0.032 wide the outermost end at 0.226, inside the body's 0.25;
                       // another column would need a wider body.
                       for (int r = 0; r < 4; ++r)
                         for (int k = 0; k < 11; ++k)
                           b.Box({-0.21f + k * 0.042f, 0.027f, -0.06f + r * 0.038f},
                                 {0.032f, 0.008f, 0.03f}, p.c("keys"));
                       b.Box({0, 0.027f, 0.07f}, {0.22f, 0.008f, 0.02f}, p.c("keys"));
                     }));
  out.push_back(Item("computer_mouse", {{"body", Rgb(0x455a64)}, {"wheel", Rgb(0x26c6da)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Half height equals the centre's height, so the lowest point just touches
                       // the ground.
                       b.Sphere({0, 0.045f, 0}, V3(0.07f, 0.045f, 0.11f), p.c("body"), 6, 12);
                       b.Box({0, 0.088f, -0.05f}, {0.003f, 0.01f, 0.06f}, Rgb(0x212121));
                       b.Box({0, 0.09f, -0.06f}, {0.015f, 0.012f, 0.03f}, p.c("wheel"));
                       // The cable runs back from z -0.11, the point where the body ends.
                       b.Box({0, 0.006f, -0.17f}, {0.012f, 0.012f, 0.12f}, Rgb(0x212121));
                     }));
  out.push_back(Item("earbuds_case", {{"case", Rgb(0xfafafa)}, {"light", Rgb(0x66bb6a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.06f, 0}, {0.16f, 0.12f, 0.1f}, 0.04f, p.c("case"), 3);
                       // Straddles the front face at z 0.05, so half its depth shows as the line
                       // between lid and case.
                       b.Box({0, 0.08f, 0.05f}, {0.16f, 0.003f, 0.004f}, Rgb(0xbdbdbd));
                       b.Sphere({0, 0.05f, 0.05f}, 0.008f, p.c("light"), 3, 6);
                       // One earbud lies on either side with its inner edge at 0.12, 0.04 clear of
                       // the case. The stem box runs 0.01 into the ball so the two parts read as
                       // one.
                       for (int s = -1; s <= 1; s += 2) {
                         b.Sphere({s * 0.15f, 0.03f, 0.02f}, 0.03f, p.c("case"), 4, 8);
                         b.Box({s * 0.15f, 0.015f, -0.04f}, {0.02f, 0.02f, 0.08f}, p.c("case"));
                       }
                     }));
  out.push_back(Item("e_reader", {{"case", Rgb(0x6d4c41)}, {"page", Rgb(0xe8e6df)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.01f, 0}, {0.22f, 0.02f, 0.3f}, 0.015f, p.c("case"), 1);
                       b.Box({0, 0.021f, -0.01f}, {0.18f, 0.002f, 0.24f}, p.c("page"));
                       // The limits keep the nine rows 0.01 inside the page in z and 0.015 in x,
                       // so the text gets a margin.
                       PrintLines(b, 0.023f, -0.075f, 0.075f, -0.12f, 0.1f, 9, Rgb(0x616161));
                     }));
  out.push_back(Item("film_camera", {{"body", Rgb(0x212121)}, {"trim", Rgb(0xc0c0c0)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.07f, 0}, {0.3f, 0.14f, 0.08f}, 0.015f, p.c("body"), 1);
                       // Deeper than the body by 0.0025 at front and back and 0.01 higher, so the
                       // band shows on the faces instead of lying in them.
                       b.Box({0, 0.13f, 0}, {0.3f, 0.04f, 0.085f}, p.c("trim"));
                       b.PushAt({0, 0.07f, 0.04f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.055f, 0.08f, Rgb(0x424242), 14);
                       // The lens barrel starts at the body's front and is 0.08 long, so the glass
                       // sits on its end. Its radius is 0.01 smaller, which leaves a dark rim.
                       b.Cylinder({0, 0.08f, 0}, 0.045f, 0.003f, Rgb(0x4fc3f7), 14);
                       b.Pop();
                       b.Cylinder({0.1f, 0.15f, 0}, 0.02f, 0.02f, p.c("trim"), 8);
                     }));
  // --- Toys ---------------------------------------------------------------------------------
  out.push_back(Item("toy_blocks", {{"a", Rgb(0xe53935)}, {"b", Rgb(0x1e88e5)}, {"c", Rgb(0xfdd835)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({-0.06f, 0.05f, 0.0f}, {0.1f, 0.1f, 0.1f}, p.c("a"));
                       b.Box({0.06f, 0.05f, 0.02f}, {0.1f, 0.1f, 0.1f}, p.c("b"));
                       // The upper block stands at y 0.1, the height of the lower two, and bridges
                       // the gap of 0.02 between them. Its yaw of 20 degrees keeps the pile from
                       // looking like one solid shape.
                       b.PushAt({0.0f, 0.1f, 0.01f}, 20.0f);
                       b.Box({0, 0.05f, 0}, {0.1f, 0.1f, 0.1f}, p.c("c"));
                       b.Pop();
                       // An outline's points are x and z; the numbers after it are the base height
                       // and the thickness. This triangle becomes a wedge 0.1 tall standing behind
                       // the blocks.
                       b.Extrude({{-0.05f, -0.1f}, {0.05f, -0.1f}, {0, -0.2f}}, 0.0f, 0.1f,
                                 Rgb(0x43a047));
                     }));
  out.push_back(Item("toy_train", {{"engine", Rgb(0xc62828)}, {"trim", Rgb(0xfdd835)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.07f, 0.06f}, {0.14f, 0.08f, 0.22f}, p.c("engine"));
                       b.PushAt({0, 0.11f, 0.1f});
                       b.RotateX(90.0f);
                       // The boiler's axis lies at y 0.11, the top of the engine box, so only its
                       // upper half shows as a rounded back. The offset of -0.08 centres its 0.16
                       // length on the frame.
                       b.Cylinder({0, -0.08f, 0}, 0.06f, 0.16f, p.c("engine"), 12);
                       b.Pop();
                       b.Box({0, 0.14f, -0.07f}, {0.15f, 0.14f, 0.1f}, p.c("trim"));
                       b.Box({0, 0.22f, -0.07f}, {0.17f, 0.02f, 0.12f}, Rgb(0x212121));
                       // Stands at 0.17, which is the boiler's axis height plus its radius, 0.11 +
                       // 0.06. The wider second radius flares the chimney towards its top.
                       b.Cylinder({0, 0.17f, 0.14f}, 0.025f, 0.07f, Rgb(0x212121), 8, 0.035f);
                       for (int s = -1; s <= 1; s += 2)
                         for (int k = 0; k < 3; ++k) {
                           // The wheel's centre is one radius, 0.035, above the ground, so it
                           // rolls on y = 0. A change of radius needs the same change here.
                           b.PushAt({s * 0.075f, 0.035f, -0.08f + k * 0.09f});
                           b.RotateZ(90.0f);
                           // Starting at -0.01 with a length of 0.02 centres the wheel on its axle
                           // point. That is why the same turn serves both sides without a mirrored
                           // one.
                           b.Cylinder({0, -0.01f, 0}, 0.035f, 0.02f, Rgb(0x212121), 10);
                           b.Pop();
                         }
                     }));
  out.push_back(Item("toy_boat", {{"hull", Rgb(0x1565c0)}, {"sail", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The outline goes round from the square stern at z -0.16 to the pointed
                       // bow at 0.2.
                       b.Extrude({{-0.07f, -0.16f}, {0.07f, -0.16f}, {0.08f, 0.06f}, {0.0f, 0.2f},
                                  {-0.08f, 0.06f}},
                                 0.0f, 0.07f, p.c("hull"));
                       b.Box({0, 0.071f, 0}, {0.11f, 0.004f, 0.28f}, Rgb(0xd7b48a));
                       b.Box({0, 0.2f, 0}, {0.012f, 0.26f, 0.012f}, Rgb(0x8d6e63));
                       b.PushAt({0, 0.09f, 0.01f});
                       // Outlines are extruded lying flat, so this turn stands the sail up: the
                       // outline's x becomes height. Its corner at x 0.2 ends up at y 0.29 beside
                       // the mast, and the one at z -0.14 becomes the foot towards the stern.
                       b.RotateZ(90.0f);
                       b.Extrude({{0, 0}, {0.0f, -0.14f}, {0.2f, 0.0f}}, 0.0f, 0.006f, p.c("sail"));
                       b.Pop();
                     }));
  out.push_back(Item("kite", {{"sail", Rgb(0xff7043)}, {"cross", Rgb(0x5d4037)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Extrude({{0, 0.24f}, {0.16f, 0.04f}, {0, -0.22f}, {-0.16f, 0.04f}}, 0.0f,
                                 0.012f, p.c("sail"));
                       // One quarter of the sail is laid over it in yellow, starting at 0.012, the
                       // sail's thickness. Its corners repeat those of the outline, so the two
                       // must change together.
                       b.Extrude({{0, 0.24f}, {0.16f, 0.04f}, {0.0f, 0.04f}}, 0.012f, 0.002f,
                                 Rgb(0xfdd835));
                       // The two spars meet the corners of the outline: z -0.22 to 0.24 for this
                       // one and x -0.16 to 0.16 for the other, which crosses at z 0.04 where the
                       // sail is widest.
                       b.Box({0, 0.016f, 0.01f}, {0.012f, 0.008f, 0.46f}, p.c("cross"));
                       b.Box({0, 0.016f, 0.04f}, {0.32f, 0.008f, 0.012f}, p.c("cross"));
                       // i % 2 moves the middle bow 0.02 sideways, so the tail wavers.
                       for (int i = 0; i < 3; ++i)
                         b.Box({0.02f * float(i % 2), 0.006f, -0.26f - i * 0.05f},
                               {0.04f, 0.01f, 0.02f}, Rgb(0x42a5f5));
                     }));
  out.push_back(Item("yoyo", {{"body", Rgb(0x7b1fa2)}, {"string", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The axle's height equals the radius of the halves, so the toy stands on
                       // its rim.
                       b.PushAt({0, 0.1f, 0});
                       b.RotateX(90.0f);
                       // The thin core from -0.01 to 0.01 fills the space between two halves 0.04
                       // thick, leaving the groove for the string.
                       b.Cylinder({0, -0.05f, 0}, 0.1f, 0.04f, p.c("body"), 16);
                       b.Cylinder({0, -0.01f, 0}, 0.03f, 0.02f, p.c("string"), 8);
                       b.Cylinder({0, 0.01f, 0}, 0.1f, 0.04f, p.c("body"), 16);
                       b.Pop();
                       b.Box({0.0f, 0.005f, 0.18f}, {0.008f, 0.008f, 0.16f}, p.c("string"));
                       // Centred at z 0.27 with radius 0.02, the finger loop overlaps the end of
                       // the string at 0.26.
                       b.Torus({0, 0.005f, 0.27f}, 0.02f, 0.005f, p.c("string"), 8, 3);
                     }));
  out.push_back(Item("spinning_top", {{"body", Rgb(0x00acc1)}, {"band", Rgb(0xffeb3b)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The profile is given as pairs of radius and height, from the point on the
                       // ground, out to the widest ring of 0.12 at height 0.1, and in again to
                       // 0.02 at 0.16, where the stem begins.
                       b.Lathe({0, 0, 0},
                               {{0.0f, 0.0f}, {0.06f, 0.05f}, {0.12f, 0.1f}, {0.1f, 0.14f},
                                {0.02f, 0.16f}},
                               p.c("body"), 16);
                       // Two thousandths wider than the body at its widest, so the band lies over
                       // the bulge and is not lost in it.
                       b.Cylinder({0, 0.095f, 0}, 0.122f, 0.02f, p.c("band"), 16, -1.0f, false);
                       b.Cylinder({0, 0.16f, 0}, 0.015f, 0.08f, Rgb(0x8d6e63), 8);
                     }));
  out.push_back(Item("puzzle_cube",
                     {{"a", Rgb(0xe53935)}, {"b", Rgb(0xfdd835)}, {"c", Rgb(0x43a047)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The dark cube shows as the lines between the tiles: a tile of 0.055 on a
                       // pitch of 0.063 leaves 0.008. Just the top and the +z face get tiles.
                       b.Box({0, 0.1f, 0}, {0.2f, 0.2f, 0.2f}, Rgb(0x212121));
                       const glm::vec4 faces[3] = {p.c("a"), p.c("b"), p.c("c")};
                       for (int i = 0; i < 3; ++i)
                         for (int j = 0; j < 3; ++j) {
                           // (i + j) % 3 gives three different colours in any row or column, with
                           // equal ones along the diagonals.
                           b.Box({-0.063f + i * 0.063f, 0.201f, -0.063f + j * 0.063f},
                                 {0.055f, 0.004f, 0.055f}, faces[(i + j) % 3]);
                           // The doubled j and the added 1 give the front another order than the
                           // top: its lowest row reads 1, 2, 0 where the top's first reads 0, 1,
                           // 2.
                           b.Box({-0.063f + i * 0.063f, 0.037f + j * 0.063f, 0.101f},
                                 {0.055f, 0.055f, 0.004f}, faces[(i + 2 * j + 1) % 3]);
                         }
                     }));
  out.push_back(Item("toy_plane", {{"body", Rgb(0xfafafa)}, {"wings", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The fuselage runs from z -0.18 to 0.14 and narrows to the tail, so the
                       // plane faces -z. The ball at its start rounds off the nose.
                       b.PushAt({0, 0.06f, -0.18f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.04f, 0.32f, p.c("body"), 10, 0.025f);
                       b.Sphere({0, 0.0f, 0}, 0.04f, p.c("body"), 4, 8);
                       b.Pop();
                       b.Box({0, 0.06f, 0.02f}, {0.46f, 0.015f, 0.1f}, p.c("wings"));
                       b.Box({0, 0.07f, 0.14f}, {0.18f, 0.012f, 0.05f}, p.c("wings"));
                       b.Box({0, 0.1f, 0.14f}, {0.012f, 0.07f, 0.05f}, p.c("wings"));
                       // The nose ball ends at z -0.22, so the propeller is placed just in front
                       // of it.
                       b.Box({0, 0.06f, -0.23f}, {0.14f, 0.02f, 0.01f}, Rgb(0x424242));
                     }));
  out.push_back(Item("toy_dinosaur", {{"skin", Rgb(0x66bb6a)}, {"spikes", Rgb(0xffa726)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Sphere({0, 0.12f, 0}, V3(0.08f, 0.08f, 0.14f), p.c("skin"), 6, 12);
                       b.PushAt({0, 0.16f, 0.12f});
                       b.RotateX(-40.0f);
                       b.Cylinder({0, 0, 0}, 0.035f, 0.13f, p.c("skin"), 8, 0.03f);
                       b.Pop();
                       b.Sphere({0, 0.26f, 0.22f}, V3(0.045f, 0.04f, 0.06f), p.c("skin"), 4, 8);
                       // Turned by -110 degrees, past the level, the tail slopes down as it goes
                       // back: its tip ends near y 0.045, z -0.27, still above the ground.
                       b.PushAt({0, 0.1f, -0.12f});
                       b.RotateX(-110.0f);
                       b.Cone({0, 0, 0}, 0.045f, 0.16f, p.c("skin"), 8);
                       b.Pop();
                       // The spikes start at y 0.18, below the back's highest point at 0.20. This
                       // buries their bases even at z -0.07 and 0.08, where the back curves down.
                       for (int i = 0; i < 4; ++i)
                         b.Cone({0, 0.18f, -0.07f + i * 0.05f}, 0.02f, 0.05f, p.c("spikes"), 5);
                       // Two nested sign loops give the four combinations of left and right, front
                       // and back. The legs are 0.08 tall and end inside the body, so their tops
                       // do not show.
                       for (int sx = -1; sx <= 1; sx += 2)
                         for (int sz = -1; sz <= 1; sz += 2)
                           b.Cylinder({sx * 0.05f, 0, sz * 0.07f}, 0.025f, 0.08f, p.c("skin"), 6);
                     }));
  out.push_back(Item("balloon", {{"rubber", Rgb(0xe53935)}, {"string", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // A balloon gone soft, lying on the floor with its ribbon trailing.
                       b.Sphere({0, 0.12f, 0.04f}, V3(0.12f, 0.12f, 0.14f), p.c("rubber"), 7, 14);
                       // The knot sits at the end of the ball, which reaches z -0.10, and the
                       // ribbon goes on behind it from -0.13.
                       b.Cone({0, 0.1f, -0.12f}, 0.02f, 0.03f, p.c("rubber"), 6);
                       b.Box({0.02f, 0.005f, -0.22f}, {0.01f, 0.006f, 0.18f}, p.c("string"));
                       b.Sphere({-0.04f, 0.19f, 0.08f}, V3(0.03f, 0.02f, 0.02f),
                                Shade(p.c("rubber"), 1.5f), 3, 6);
                     }));
  out.push_back(Item("stuffed_bunny", {{"fur", Rgb(0xeeeeee)}, {"ears", Rgb(0xf8bbd0)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Sphere({0, 0.11f, 0}, V3(0.11f, 0.11f, 0.1f), p.c("fur"), 6, 12);
                       // The head reaches down to 0.19 and the body up to 0.22, so they overlap
                       // and need no neck.
                       b.Sphere({0, 0.27f, 0.01f}, 0.08f, p.c("fur"), 6, 12);
                       for (int s = -1; s <= 1; s += 2) {
                         b.PushAt({s * 0.035f, 0.33f, 0});
                         // The minus sign makes both ears lean outwards: for s = 1 a turn of -12
                         // degrees tips the top towards +x, for s = -1 it tips towards -x.
                         b.RotateZ(-s * 12.0f);
                         b.Sphere({0, 0.09f, 0}, V3(0.025f, 0.1f, 0.015f), p.c("fur"), 4, 8);
                         // Set 0.01 forward, the inner ear comes out to z 0.018 against the ear's
                         // 0.015, so its colour shows from the front only.
                         b.Sphere({0, 0.09f, 0.01f}, V3(0.015f, 0.08f, 0.008f), p.c("ears"), 4, 8);
                         b.Pop();
                         b.Sphere({s * 0.06f, 0.03f, 0.08f}, V3(0.04f, 0.03f, 0.05f), p.c("fur"),
                                  4, 8);
                       }
                       // The nose shares the colour of the ears. It stands 0.01 out of the face,
                       // which ends at z 0.09.
                       b.Sphere({0, 0.27f, 0.085f}, 0.015f, p.c("ears"), 3, 6);
                     }));
  out.push_back(Item("drum", {{"shell", Rgb(0xd32f2f)}, {"skin", Rgb(0xfff8e1)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.15f, 0.14f, p.c("shell"), 18);
                       // A little smaller than the shell and 0.001 above it; the hoop on the next
                       // line covers the edge left free.
                       b.Disc({0, 0.141f, 0}, 0.14f, p.c("skin"), 18);
                       b.Torus({0, 0.14f, 0}, 0.15f, 0.01f, Rgb(0xfdd835), 18, 4);
                       b.Torus({0, 0.005f, 0}, 0.15f, 0.01f, Rgb(0xfdd835), 18, 4);
                       for (int s = -1; s <= 1; s += 2) {
                         // The sticks lie at 0.16 because the hoop's top is at 0.15 and a stick is
                         // 0.008 thick either way. Their opposite yaws spread them into a V whose
                         // narrow end stays open, about 0.016 from the middle on either side.
                         b.PushAt({s * 0.05f, 0.16f, 0.05f}, s * 20.0f);
                         b.RotateX(90.0f);
                         b.Cylinder({0, -0.1f, 0}, 0.008f, 0.22f, Rgb(0xd7b48a), 5);
                         b.Pop();
                       }
                     }));
  out.push_back(Item("jump_rope", {{"rope", Rgb(0xab47bc)}, {"grips", Rgb(0xfdd835)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // Two loops of different size, centre and height look like one rope coiled
                       // loosely. The second lies 0.01 higher, so it passes over the first where
                       // they cross.
                       b.Torus({0, 0.01f, 0.02f}, 0.16f, 0.009f, p.c("rope"), 20, 3);
                       b.Torus({0.03f, 0.02f, -0.01f}, 0.12f, 0.009f, p.c("rope"), 18, 3);
                       for (int s = -1; s <= 1; s += 2) {
                         // A height of 0.02 equals the grip's radius, so the grips rest on the
                         // ground, spreading by 15 degrees each way.
                         b.PushAt({s * 0.1f, 0.02f, -0.2f}, s * 15.0f);
                         b.RotateX(90.0f);
                         b.Cylinder({0, 0, 0}, 0.02f, 0.1f, p.c("grips"), 8);
                         b.Pop();
                       }
                     }));
  // --- Plants -------------------------------------------------------------------------------
  out.push_back(Item("potted_flower", {{"pot", Rgb(0xd07850)}, {"petals", Rgb(0xf06292)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.07f, 0.12f, p.c("pot"), 12, 0.09f);
                       // The soil lies 0.005 below the rim and its radius of 0.085 fits inside the
                       // pot's top radius of 0.09, so a thin edge of pot stays visible.
                       b.Disc({0, 0.115f, 0}, 0.085f, Rgb(0x5d4037), 12);
                       b.Cylinder({0, 0.11f, 0}, 0.008f, 0.12f, Rgb(0x388e3c), 5);
                       // Neighbouring petals are 0.05 apart but up to 0.08 across, so they overlap
                       // into a closed flower. The yellow ball on top covers the middle.
                       for (int i = 0; i < 6; ++i) {
                         float a = kTau * float(i) / 6.0f;
                         b.Sphere({std::cos(a) * 0.05f, 0.24f, std::sin(a) * 0.05f},
                                  V3(0.04f, 0.015f, 0.04f), p.c("petals"), 3, 8);
                       }
                       b.Sphere({0, 0.25f, 0}, 0.025f, Rgb(0xfdd835), 3, 8);
                       for (int s = -1; s <= 1; s += 2)
                         b.Sphere({s * 0.05f, 0.16f, 0}, V3(0.05f, 0.01f, 0.025f), Rgb(0x43a047), 3,
                                  8);
                     }));
  out.push_back(Item("succulent", {{"pot", Rgb(0xeceff1)}, {"leaves", Rgb(0x81c784)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.05f, 0}, {0.16f, 0.1f, 0.16f}, p.c("pot"));
                       for (int ring = 0; ring < 2; ++ring)
                         for (int i = 0; i < 7; ++i) {
                           // The second ring is turned by half a step, about 26 degrees, so its
                           // leaves stand over the gaps of the first.
                           float a = kTau * (float(i) + 0.5f * float(ring)) / 7.0f;
                           float r = ring ? 0.03f : 0.065f;
                           // 57.29578 turns radians into degrees. The minus is needed because a
                           // positive yaw swings +x towards -z, while the position above uses plus
                           // sine for z; with it, the leaf's long side points straight out from
                           // the middle.
                           b.PushAt({std::cos(a) * r, 0.11f + ring * 0.02f, std::sin(a) * r},
                                    -a * 57.29578f);
                           // The inner ring is lighter and the outer darker, which separates them
                           // although they share one colour.
                           b.Sphere({0.02f, 0, 0}, V3(0.045f, 0.02f, 0.025f),
                                    Shade(p.c("leaves"), ring ? 1.1f : 0.9f), 3, 6);
                           b.Pop();
                         }
                     }));
  out.push_back(Item("bonsai", {{"pot", Rgb(0x37474f)}, {"leaves", Rgb(0x2e7d32)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.03f, 0}, {0.3f, 0.06f, 0.18f}, p.c("pot"));
                       b.PushAt({0, 0.06f, 0});
                       // The trunk leans to -x and ends near x -0.06, y 0.19. The larger crown is
                       // centred at -0.07, 0.2 to cover that end, so a new angle means moving the
                       // crown too.
                       b.RotateZ(25.0f);
                       b.Cylinder({0, 0, 0}, 0.02f, 0.14f, Rgb(0x5d4037), 6, 0.012f);
                       b.Pop();
                       b.Sphere({-0.07f, 0.2f, 0}, V3(0.1f, 0.045f, 0.08f), p.c("leaves"), 5, 10);
                       b.Sphere({0.06f, 0.17f, 0.01f}, V3(0.07f, 0.035f, 0.06f),
                                Shade(p.c("leaves"), 1.15f), 4, 8);
                     }));
  out.push_back(Item("bouquet", {{"wrap", Rgb(0xfff3e0)}, {"flowers", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // The wrap lies on its side: height 0.1 equals its wide radius, so it
                       // touches the ground, and it narrows from z 0.12 back to -0.14.
                       b.PushAt({0, 0.1f, 0.12f});
                       b.RotateX(-90.0f);
                       b.Cone({0, 0, 0}, 0.1f, 0.26f, p.c("wrap"), 10);
                       b.Pop();
                       // A flat wedge with the same outline in x and z fills in under the cone,
                       // where its round side would lift away from the ground.
                       b.Extrude({{-0.1f, 0.12f}, {0.0f, -0.14f}, {0.1f, 0.12f}}, 0.0f, 0.05f,
                                 p.c("wrap"));
                       // The pairs are x and z, so heads[i].y below is a depth and not a height.
                       // All the heads sit at y 0.14, round the open end of the wrap.
                       const glm::vec2 heads[] = {{0, 0.13f}, {-0.06f, 0.1f}, {0.06f, 0.1f},
                                                  {-0.03f, 0.17f}, {0.04f, 0.17f}};
                       // Heads 0, 2 and 4 take the object's colour; 1 and 3 stay yellow.
                       for (int i = 0; i < 5; ++i)
                         b.Sphere({heads[i].x, 0.14f, heads[i].y}, 0.038f,
                                  i % 2 ? Rgb(0xfdd835) : p.c("flowers"), 4, 8);
                       b.Box({0, 0.1f, -0.03f}, {0.12f, 0.015f, 0.02f}, Rgb(0xab47bc));
                     }));
  out.push_back(Item("watering_can", {{"body", Rgb(0x4caf50)}, {"rose", Rgb(0xbdbdbd)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.1f, 0.18f, p.c("body"), 14);
                       // The spout starts inside the can, whose radius is 0.1, so the joint is
                       // hidden. Leaning 55 degrees it ends near x 0.24, y 0.175, about level with
                       // the can's top at 0.18.
                       b.PushAt({0.08f, 0.06f, 0});
                       b.RotateZ(-55.0f);
                       b.Cylinder({0, 0, 0}, 0.02f, 0.2f, p.c("body"), 8, 0.015f);
                       // Drawn in the spout's frame, so it begins at 0.2, the spout's length, and
                       // follows any change of angle.
                       b.Cylinder({0, 0.2f, 0}, 0.03f, 0.03f, p.c("rose"), 8, 0.04f);
                       b.Pop();
                       // The ring is stood upright and its lowest part dips to y 0.13, inside the
                       // can, so what shows is an arched handle.
                       b.PushAt({-0.06f, 0.2f, 0});
                       b.RotateX(90.0f);
                       b.Torus({0, 0, 0}, 0.07f, 0.012f, p.c("body"), 12, 4);
                       b.Pop();
                     }));
  // --- Tools --------------------------------------------------------------------------------
  out.push_back(Item("pliers", {{"metal", Rgb(0x90a4ae)}, {"grips", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       for (int s = -1; s <= 1; s += 2) {
                         // Both halves turn about the same point in opposite directions, so each
                         // one's jaw and grip lie on opposite sides and the two cross like real
                         // pliers.
                         b.PushAt({0, 0.015f, 0}, s * 10.0f);
                         b.Box({0, 0, 0.1f}, {0.03f, 0.02f, 0.14f}, p.c("metal"));
                         b.RoundedBox({0, 0, -0.1f}, {0.035f, 0.03f, 0.2f}, 0.012f, p.c("grips"),
                                      1);
                         b.Pop();
                       }
                       // The rivet also closes the space between the grips, which end at z 0, and
                       // the jaws, which start at 0.03: it covers -0.005 to 0.045. At 0.035 it is
                       // taller than both.
                       b.Cylinder({0, 0.0f, 0.02f}, 0.025f, 0.035f, p.c("metal"), 10);
                     }));
  out.push_back(Item("tape_measure", {{"case", Rgb(0xfdd835)}, {"tape", Rgb(0xfff9c4)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.035f, 0}, {0.16f, 0.07f, 0.16f}, 0.03f, p.c("case"), 2);
                       b.Cylinder({0, 0.07f, 0}, 0.04f, 0.005f, Rgb(0x424242), 12);
                       // The tape leaves the case at its front face, z 0.08, and runs to 0.28,
                       // where the hook is.
                       b.Box({0.0f, 0.006f, 0.18f}, {0.04f, 0.004f, 0.2f}, p.c("tape"));
                       // The marks are centred 0.01 left of the middle, so they start at the
                       // tape's edge at x -0.02 and end halfway across.
                       for (int i = 0; i < 5; ++i)
                         b.Box({-0.01f, 0.009f, 0.1f + i * 0.04f}, {0.02f, 0.001f, 0.004f},
                               Rgb(0x212121));
                       b.Box({0, 0.012f, 0.28f}, {0.045f, 0.016f, 0.01f}, Rgb(0x9e9e9e));
                     }));
  out.push_back(Item("paint_can", {{"can", Rgb(0xcfd8dc)}, {"paint", Rgb(0x29b6f6)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.13f, 0.2f, p.c("can"), 16);
                       // The painted band is 0.002 wider than the can, so it shows as a label
                       // round the metal, which stays visible above and below it.
                       b.Cylinder({0, 0.05f, 0}, 0.132f, 0.1f, p.c("paint"), 16, -1.0f, false);
                       // Its radius of 0.11 ends exactly where the rim's ring begins, 0.12 less
                       // the tube's 0.01.
                       b.Disc({0, 0.201f, 0}, 0.11f, p.c("paint"), 16);
                       b.Torus({0, 0.2f, 0}, 0.12f, 0.01f, Shade(p.c("can"), 0.8f), 16, 4);
                       b.Box({0.1f, 0.21f, 0.05f}, {0.2f, 0.015f, 0.03f}, Rgb(0xbdbdbd));
                     }));
  out.push_back(Item("toolbox", {{"box", Rgb(0xd32f2f)}, {"handle", Rgb(0x212121)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.08f, 0}, {0.44f, 0.16f, 0.2f}, p.c("box"));
                       b.Box({0, 0.161f, 0}, {0.44f, 0.004f, 0.006f}, Shade(p.c("box"), 0.6f));
                       b.Box({0, 0.19f, 0}, {0.2f, 0.02f, 0.03f}, p.c("handle"));
                       // The posts go from y 0.16, the box's top, to 0.19, inside the bar that
                       // spans 0.18 to 0.20.
                       for (int s = -1; s <= 1; s += 2)
                         b.Box({s * 0.1f, 0.175f, 0}, {0.02f, 0.03f, 0.03f}, p.c("handle"));
                       for (int s = -1; s <= 1; s += 2)
                         b.Box({s * 0.15f, 0.13f, 0.101f}, {0.04f, 0.03f, 0.006f}, Rgb(0xbdbdbd));
                     }));
  out.push_back(Item("saw", {{"blade", Rgb(0xcfd8dc)}, {"handle", Rgb(0xffa000)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Extrude({{-0.06f, -0.1f}, {0.06f, -0.1f}, {0.02f, 0.36f}, {-0.04f, 0.36f}},
                                 0.0f, 0.008f, p.c("blade"));
                       for (int i = 0; i < 12; ++i)
                         b.Box({-0.06f + 0.004f * float(i), 0.004f, -0.08f + i * 0.036f},
                               {0.02f, 0.006f, 0.012f}, Shade(p.c("blade"), 0.8f));
                       // The handle reaches forward to z -0.09 and so takes in the first 0.01 of
                       // the blade, which begins at -0.1.
                       b.RoundedBox({0.0f, 0.02f, -0.17f}, {0.14f, 0.04f, 0.16f}, 0.03f,
                                    p.c("handle"), 1);
                       // A dark patch on the handle's top stands for the grip hole; the handle
                       // itself stays solid.
                       b.Box({0.0f, 0.04f, -0.17f}, {0.08f, 0.002f, 0.06f}, Shade(p.c("handle"), 0.5f));
                     }));
  out.push_back(Item("duct_tape", {{"tape", Rgb(0x9e9e9e)}}, [](MeshBuilder& b,
                                                               const ModelParams& p) {
    // A solid cylinder; the roll's hole is only suggested. A brown disc and a smaller pale one,
    // 0.001 apart in height, leave a ring 0.015 wide that looks like the cardboard core.
    b.Cylinder({0, 0, 0}, 0.12f, 0.06f, p.c("tape"), 18);
    b.Disc({0, 0.061f, 0}, 0.06f, Rgb(0xd7b48a), 16);
    b.Disc({0, 0.062f, 0}, 0.045f, Rgb(0xf5f5f5), 14);
    // Begins at x 0.10, inside the roll's radius of 0.12, so the loose end seems to come off the
    // roll.
    b.Box({0.14f, 0.003f, 0.02f}, {0.08f, 0.004f, 0.06f}, p.c("tape"));
  }));
  out.push_back(Item("trowel", {{"blade", Rgb(0xb0bec5)}, {"handle", Rgb(0x43a047)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Extrude({{-0.07f, 0.0f}, {0.07f, 0.0f}, {0.05f, 0.14f}, {0.0f, 0.2f},
                                  {-0.05f, 0.14f}},
                                 0.0f, 0.015f, p.c("blade"));
                       // The neck links the parts: it ends at the blade's edge at z 0 and goes
                       // 0.01 into the handle, which stops at -0.05.
                       b.Box({0, 0.02f, -0.03f}, {0.015f, 0.015f, 0.06f}, p.c("blade"));
                       b.PushAt({0, 0.025f, -0.2f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.025f, 0.15f, p.c("handle"), 8);
                       b.Pop();
                     }));
  // --- Bags and boxes -----------------------------------------------------------------------
  out.push_back(Item("tote_bag", {{"canvas", Rgb(0xe8dcc4)}, {"print", Rgb(0x00897b)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.05f, 0}, {0.36f, 0.1f, 0.32f}, 0.03f, p.c("canvas"), 1);
                       b.Disc({0, 0.101f, 0.02f}, 0.07f, p.c("print"), 14);
                       for (int s = -1; s <= 1; s += 2) {
                         b.PushAt({s * 0.08f, 0.1f, -0.2f});
                         // Squashes the ring in height only, so the strap is about 0.007 thick in
                         // all and lies flat like cloth. The loop reaches back to z -0.27, beyond
                         // the bag's edge at -0.16.
                         b.Scale({1.0f, 0.3f, 1.0f});
                         b.Torus({0, 0, 0}, 0.07f, 0.012f, p.c("canvas"), 12, 4);
                         b.Pop();
                       }
                     }));
  out.push_back(Item("duffel_bag", {{"body", Rgb(0x1a237e)}, {"trim", Rgb(0xfdd835)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.PushAt({-0.28f, 0.14f, 0});
                       // Lays the cylinder along +x. Starting at -0.28 with a length of 0.56 it is
                       // centred, and its height of 0.14 equals the radius.
                       b.RotateZ(-90.0f);
                       b.Cylinder({0, 0, 0}, 0.14f, 0.56f, p.c("body"), 16);
                       b.Cylinder({0, 0.0f, 0}, 0.142f, 0.02f, p.c("trim"), 16, -1.0f, false);
                       // Starts at 0.54 so that, 0.02 wide, it ends flush with the body's 0.56; a
                       // longer bag needs this number changed too.
                       b.Cylinder({0, 0.54f, 0}, 0.142f, 0.02f, p.c("trim"), 16, -1.0f, false);
                       b.Pop();
                       b.Box({0, 0.28f, 0}, {0.4f, 0.008f, 0.02f}, Rgb(0xbdbdbd));
                       for (int s = -1; s <= 1; s += 2)
                         b.Box({s * 0.08f, 0.3f, 0.02f}, {0.03f, 0.03f, 0.1f}, p.c("trim"));
                       // The bar is 0.2 long and spans both straps, which are centred at x -0.08
                       // and 0.08.
                       b.Box({0, 0.3f, 0.06f}, {0.2f, 0.02f, 0.03f}, p.c("trim"));
                     }));
  out.push_back(Item("shopping_bag", {{"paper", Rgb(0xc69c6d)}, {"handle", Rgb(0x5d4037)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.17f, 0}, {0.28f, 0.34f, 0.14f}, p.c("paper"));
                       b.Disc({0, 0.341f, 0}, 0.05f, Shade(p.c("paper"), 0.6f), 8);
                       // A darker sheet 0.005 inside the edges makes the closed box look like an
                       // open bag.
                       b.Box({0, 0.341f, 0}, {0.27f, 0.002f, 0.13f}, Shade(p.c("paper"), 0.7f));
                       b.Box({0.04f, 0.37f, 0.01f}, {0.1f, 0.06f, 0.04f}, Rgb(0x66bb6a));
                       // The ring is stood up with its centre at the bag's top, so the lower half
                       // is hidden inside and the upper half forms the handle.
                       b.PushAt({0, 0.34f, -0.05f});
                       b.RotateX(90.0f);
                       b.Torus({0, 0, 0}, 0.06f, 0.008f, p.c("handle"), 12, 3);
                       b.Pop();
                     }));
  out.push_back(Item("briefcase", {{"leather", Rgb(0x4e342e)}, {"clasp", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.05f, 0}, {0.46f, 0.1f, 0.34f}, 0.02f, p.c("leather"), 1);
                       // A thin dark line across the lid suggests the opening; the case is one
                       // solid block.
                       b.Box({0, 0.101f, 0}, {0.46f, 0.004f, 0.006f}, Shade(p.c("leather"), 0.6f));
                       for (int s = -1; s <= 1; s += 2)
                         b.Box({s * 0.12f, 0.08f, 0.171f}, {0.04f, 0.03f, 0.006f}, p.c("clasp"));
                       b.Box({0, 0.07f, 0.2f}, {0.14f, 0.025f, 0.03f}, Rgb(0x212121));
                     }));
  out.push_back(Item("makeup_bag", {{"fabric", Rgb(0xf48fb1)}, {"zip", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.PushAt({-0.14f, 0.07f, 0});
                       b.RotateZ(-90.0f);
                       // Comes after the turn and so works on the cylinder's own axes. It narrows
                       // z to 0.06 at the wide end and leaves the length alone, which gives the
                       // pouch its flattened shape.
                       b.Scale({1.0f, 1.0f, 0.75f});
                       b.Cylinder({0, 0, 0}, 0.08f, 0.28f, p.c("fabric"), 12, 0.07f);
                       b.Pop();
                       b.Box({0, 0.145f, 0}, {0.27f, 0.008f, 0.012f}, p.c("zip"));
                       b.Sphere({0.15f, 0.14f, 0}, V3(0.02f, 0.01f, 0.02f), p.c("zip"), 3, 6);
                     }));
  out.push_back(Item("shoe_box", {{"box", Rgb(0xff7043)}, {"lid", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.06f, 0}, {0.26f, 0.12f, 0.4f}, p.c("box"));
                       // The lid is 0.005 larger than the box on each side and comes down 0.01
                       // over it, so its edge shows all round.
                       b.Box({0, 0.125f, 0}, {0.27f, 0.03f, 0.41f}, p.c("lid"));
                       b.Box({0, 0.141f, 0.0f}, {0.12f, 0.002f, 0.2f}, p.c("box"));
                     }));
  out.push_back(Item("cardboard_box", {{"card", Rgb(0xc8a46e)}, {"tape", Rgb(0xe6d3a8)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.15f, 0}, {0.4f, 0.3f, 0.34f}, p.c("card"));
                       b.Box({0, 0.301f, 0}, {0.4f, 0.004f, 0.003f}, Shade(p.c("card"), 0.6f));
                       // The tape is 0.345 long on a box 0.34 deep, so it sticks out 0.0025 at
                       // both ends instead of stopping flush with the edge. It lies over the dark
                       // seam, which it crosses.
                       b.Box({0, 0.302f, 0}, {0.08f, 0.004f, 0.345f}, p.c("tape"));
                       b.Box({0.08f, 0.2f, 0.171f}, {0.14f, 0.05f, 0.003f}, Rgb(0xfafafa));
                     }));
  out.push_back(Item("jewelry_box", {{"box", Rgb(0x880e4f)}, {"trim", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.06f, 0}, {0.26f, 0.12f, 0.2f}, 0.02f, p.c("box"), 1);
                       // The gold plate is covered by a panel 0.01 smaller on each side, so only a
                       // gold frame remains in view.
                       b.Box({0, 0.121f, 0}, {0.2f, 0.004f, 0.14f}, p.c("trim"));
                       b.Box({0, 0.123f, 0}, {0.18f, 0.003f, 0.12f}, p.c("box"));
                       b.Box({0, 0.08f, 0.101f}, {0.03f, 0.03f, 0.004f}, p.c("trim"));
                       // The ring's underside is at 0.124, just within the panel's top at 0.1245,
                       // so it lies on the lid.
                       b.Torus({0.08f, 0.13f, 0.03f}, 0.03f, 0.006f, p.c("trim"), 10, 3);
                     }));
  out.push_back(Item("tissue_box", {{"box", Rgb(0x80cbc4)}, {"tissue", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Box({0, 0.06f, 0}, {0.3f, 0.12f, 0.16f}, p.c("box"));
                       b.Box({0, 0.121f, 0}, {0.16f, 0.003f, 0.05f}, Shade(p.c("box"), 0.6f));
                       // The lower part of the ball is inside the box. Where it passes the top at
                       // y 0.12 it is about 0.048 by 0.024 either way from the middle, which just
                       // fits the slot's 0.08 by 0.025.
                       b.Sphere({0, 0.15f, 0}, V3(0.06f, 0.05f, 0.03f), p.c("tissue"), 4, 8);
                       // Set off by 0.02 in x, so the tissue's peak does not look like a regular
                       // cone on a ball.
                       b.Cone({0.02f, 0.17f, 0}, 0.03f, 0.06f, p.c("tissue"), 5);
                     }));
  out.push_back(Item("tin_box", {{"tin", Rgb(0x1565c0)}, {"pattern", Rgb(0xfdd835)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.14f, 0.09f, p.c("tin"), 20);
                       b.Cylinder({0, 0.09f, 0}, 0.145f, 0.02f, Shade(p.c("tin"), 1.2f), 20);
                       // Six dots on a circle of 0.08 are also 0.08 apart, and with a width of
                       // 0.05 they stay separate. The middle dot ends at 0.035, short of their
                       // inner edge at 0.055.
                       for (int i = 0; i < 6; ++i) {
                         float a = kTau * float(i) / 6.0f;
                         b.Disc({std::cos(a) * 0.08f, 0.111f, std::sin(a) * 0.08f}, 0.025f,
                                p.c("pattern"), 8);
                       }
                       b.Disc({0, 0.111f, 0}, 0.035f, p.c("pattern"), 10);
                     }));
  // --- Cosmetics ----------------------------------------------------------------------------
  out.push_back(Item("nail_polish", {{"lacquer", Rgb(0xd81b60)}, {"cap", Rgb(0x212121)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.05f, 0}, {0.1f, 0.1f, 0.1f}, 0.025f, p.c("lacquer"), 2);
                       b.Cylinder({0, 0.1f, 0}, 0.025f, 0.1f, p.c("cap"), 10);
                       // A sample of the lacquer beside the bottle, in a lighter shade of the same
                       // colour, so it follows each variant.
                       b.Box({0.1f, 0.002f, 0.05f}, {0.08f, 0.004f, 0.1f}, Shade(p.c("lacquer"), 1.2f));
                     }));
  out.push_back(Item("hand_mirror", {{"frame", Rgb(0xd4af37)}, {"glass", Rgb(0xd6eaf5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0.07f}, 0.12f, 0.025f, p.c("frame"), 20);
                       b.Disc({0, 0.026f, 0.07f}, 0.1f, p.c("glass"), 20);
                       // A small white disc above the glass stands for a reflection. Its far edge
                       // is about 0.072 from the mirror's centre, inside the glass's 0.1.
                       b.Disc({0.03f, 0.027f, 0.1f}, 0.03f, Rgb(0xffffff), 10);
                       // The handle runs 0.01 under the frame, whose edge is at z -0.05, so the
                       // two parts join.
                       b.RoundedBox({0, 0.012f, -0.14f}, {0.045f, 0.025f, 0.2f}, 0.012f,
                                    p.c("frame"), 1);
                     }));
  out.push_back(Item("hairbrush", {{"back", Rgb(0x6d4c41)}, {"bristles", Rgb(0x212121)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Sphere({0, 0.03f, 0.08f}, V3(0.09f, 0.03f, 0.12f), p.c("back"), 5, 12);
                       // The bristles start at y 0.05. The rounded back is still about 0.053 high
                       // under the outermost ones, so none of them shows a gap at its root.
                       for (int i = 0; i < 5; ++i)
                         for (int j = 0; j < 3; ++j)
                           b.Box({-0.05f + i * 0.025f, 0.065f, 0.04f + j * 0.04f},
                                 {0.008f, 0.03f, 0.008f}, p.c("bristles"));
                       b.RoundedBox({0, 0.02f, -0.13f}, {0.05f, 0.03f, 0.2f}, 0.012f, p.c("back"),
                                    1);
                     }));
  out.push_back(Item("lotion_bottle", {{"body", Rgb(0xfff3e0)}, {"pump", Rgb(0x8d6e63)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.07f, 0.22f, p.c("body"), 14);
                       // The label is drawn from the pump's colour, lightened, so bottle and pump
                       // match in each variant.
                       b.Cylinder({0, 0.07f, 0}, 0.072f, 0.08f, Shade(p.c("pump"), 1.4f), 14, -1.0f,
                                  false);
                       b.Cylinder({0, 0.22f, 0}, 0.025f, 0.05f, p.c("pump"), 8);
                       // The nozzle reaches x 0.09, 0.02 past the side of the bottle, which keeps
                       // it visible from above.
                       b.Box({0.04f, 0.275f, 0}, {0.1f, 0.02f, 0.03f}, p.c("pump"));
                     }));
  out.push_back(Item("shampoo_bottle", {{"body", Rgb(0x26a69a)}, {"cap", Rgb(0xfafafa)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.12f, 0}, {0.15f, 0.24f, 0.07f}, 0.03f, p.c("body"), 2);
                       // The cap fills 0.24 to 0.29, starting exactly at the top of the body.
                       b.RoundedBox({0, 0.265f, 0}, {0.1f, 0.05f, 0.06f}, 0.015f, p.c("cap"), 1);
                       b.Box({0, 0.12f, 0.036f}, {0.1f, 0.07f, 0.003f}, Rgb(0xffffff));
                     }));
  out.push_back(Item("razor", {{"handle", Rgb(0x1e88e5)}, {"head", Rgb(0xeceff1)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.02f, -0.04f}, {0.04f, 0.03f, 0.26f}, 0.012f,
                                    p.c("handle"), 1);
                       b.RoundedBox({0, 0.025f, 0.12f}, {0.16f, 0.03f, 0.05f}, 0.01f, p.c("head"),
                                    1);
                       // Rises 0.003 above the head's top at 0.04, enough to show the blade as a
                       // line.
                       b.Box({0, 0.041f, 0.12f}, {0.14f, 0.004f, 0.01f}, Rgb(0x78909c));
                     }));
  out.push_back(Item("compact", {{"case", Rgb(0xd4af37)}, {"powder", Rgb(0xe8b89a)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0.05f}, 0.1f, 0.025f, p.c("case"), 18);
                       b.Disc({0, 0.026f, 0.05f}, 0.085f, p.c("powder"), 18);
                       // Opened flat: the lid's mirror lies beside the powder.
                       b.Cylinder({0, 0, -0.155f}, 0.1f, 0.015f, p.c("case"), 18);
                       b.Disc({0, 0.016f, -0.155f}, 0.085f, Rgb(0xd6eaf5), 18);
                       // The hinge bridges the gap of 0.005 between the case, which ends at z
                       // -0.05, and the lid, which begins at -0.055.
                       b.Box({0, 0.01f, -0.05f}, {0.05f, 0.02f, 0.02f}, p.c("case"));
                     }));
  out.push_back(Item("sunscreen", {{"tube", Rgb(0xffca28)}, {"cap", Rgb(0x1e88e5)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.PushAt({0, 0.04f, -0.15f});
                       b.RotateX(90.0f);
                       b.Cylinder({0, 0, 0}, 0.04f, 0.04f, p.c("cap"), 10);
                       b.Pop();
                       // The tube starts where the cap ends, at z -0.11, and widens from 0.09 to
                       // 0.14 towards the flat, sealed end.
                       b.Extrude({{-0.045f, -0.11f}, {0.045f, -0.11f}, {0.07f, 0.14f},
                                  {-0.07f, 0.14f}},
                                 0.0f, 0.07f, p.c("tube"));
                       b.Disc({0, 0.071f, 0.03f}, 0.035f, Rgb(0xff7043), 10);
                     }));
  out.push_back(Item("cotton_jar", {{"glass", Rgb(0xe1f5fe)}, {"cotton", Rgb(0xffffff)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.09f, 0.16f, p.c("glass"), 14);
                       // The balls are about 0.047 apart and 0.07 across, so they merge into a
                       // heap. Their outer edge at 0.075 stays within the jar's radius of 0.09,
                       // and the last ball closes the top.
                       for (int i = 0; i < 5; ++i) {
                         float a = kTau * float(i) / 5.0f;
                         b.Sphere({std::cos(a) * 0.04f, 0.17f, std::sin(a) * 0.04f}, 0.035f,
                                  p.c("cotton"), 3, 8);
                       }
                       b.Sphere({0, 0.2f, 0}, 0.035f, p.c("cotton"), 3, 8);
                     }));
  // --- Odds and ends ------------------------------------------------------------------------
  out.push_back(Item("candle_jar", {{"wax", Rgb(0xf3e5f5)}, {"glass", Rgb(0x7e57c2)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.1f, 0.16f, p.c("glass"), 16, -1.0f, false);
                       // The wax lies 0.04 below the rim of the glass at 0.16 and is slightly
                       // narrower than the jar, so the glass stands up round it.
                       b.Disc({0, 0.12f, 0}, 0.095f, p.c("wax"), 16);
                       b.Cylinder({0, 0.12f, 0}, 0.005f, 0.02f, Rgb(0x212121), 4);
                       // The flame goes from y 0.135 to 0.185: it covers the tip of the wick,
                       // which ends at 0.14, and shows above the rim.
                       b.Sphere({0, 0.16f, 0}, V3(0.012f, 0.025f, 0.012f), Rgb(0xffb300), 3, 6);
                     }));
  out.push_back(Item("keyring", {{"ring", Rgb(0xbdbdbd)}, {"tag", Rgb(0xe53935)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Torus({0, 0.01f, 0}, 0.05f, 0.008f, p.c("ring"), 14, 4);
                       for (int i = 0; i < 3; ++i) {
                         // The keys fan out at -40, 0 and 40 degrees about the ring's centre. A
                         // key starts 0.05 from there, on the ring itself, whatever its angle.
                         b.PushAt({0, 0.015f, 0}, -40.0f + 40.0f * float(i));
                         b.Box({0, 0, 0.11f}, {0.025f, 0.012f, 0.12f}, Rgb(0xd4af37));
                         // Set 0.012 to one side, the bit stands 0.007 out of the shaft on that
                         // side only, which gives the key its outline.
                         b.Box({0.012f, 0, 0.14f}, {0.015f, 0.012f, 0.02f}, Rgb(0xd4af37));
                         b.Pop();
                       }
                       b.RoundedBox({0, 0.015f, -0.11f}, {0.1f, 0.02f, 0.12f}, 0.02f, p.c("tag"), 1);
                     }));
  out.push_back(Item("passport", {{"cover", Rgb(0x7b1f2b)}, {"crest", Rgb(0xd4af37)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.RoundedBox({0, 0.012f, 0}, {0.2f, 0.024f, 0.28f}, 0.008f, p.c("cover"), 1);
                       b.Torus({0, 0.025f, 0.01f}, 0.04f, 0.006f, p.c("crest"), 12, 3);
                       b.Box({0, 0.025f, -0.09f}, {0.12f, 0.002f, 0.02f}, p.c("crest"));
                       // The pages lie within the cover's thickness and stand out only at the
                       // right, x 0.105 against 0.1. The other edges stay inside, so that side
                       // looks like the one that opens.
                       b.Box({0.01f, 0.012f, 0.0f}, {0.19f, 0.018f, 0.275f}, Rgb(0xf3ead2));
                     }));
  out.push_back(Item("snow_globe", {{"glass", Rgb(0xe3f2fd)}, {"base", Rgb(0x6d4c41)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       b.Cylinder({0, 0, 0}, 0.11f, 0.06f, p.c("base"), 16, 0.09f);
                       // The ball reaches down to 0.05 and the base up to 0.06, so the globe sits
                       // in its stand rather than on a single point.
                       b.Sphere({0, 0.16f, 0}, 0.11f, p.c("glass"), 8, 14);
                       b.Cone({0, 0.08f, 0}, 0.05f, 0.12f, Rgb(0x2e7d32), 8);
                     }));
  out.push_back(Item("table_bell", {{"body", Rgb(0xc0a040)}, {"handle", Rgb(0x6d4c41)}},
                     [](MeshBuilder& b, const ModelParams& p) {
                       // A hand bell standing on its rim, its wooden handle up.
                       b.Lathe({0, 0, 0},
                               {{0.12f, 0}, {0.1f, 0.03f}, {0.075f, 0.1f}, {0.06f, 0.17f},
                                {0.0f, 0.19f}},
                               p.c("body"), 16);
                       b.Torus({0, 0.005f, 0}, 0.115f, 0.01f, Shade(p.c("body"), 0.8f), 16, 4);
                       b.Cylinder({0, 0.19f, 0}, 0.02f, 0.06f, p.c("handle"), 8);
                       // The knob starts at 0.235 and the stem ends at 0.25, so the stem's end is
                       // hidden inside it.
                       b.Sphere({0, 0.27f, 0}, 0.035f, p.c("handle"), 4, 8);
                     }));
}

}  // namespace kh::models
