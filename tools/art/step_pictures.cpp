/*
 * Paints the two calibration pictures from fixed coordinates and seeded noise, so repeated runs
 * agree. Each is built from back to front: textured ground, then the object, then red frames and
 * arrows on top. Later layers overwrite or darken what is already on the canvas, so the order of
 * calls decides what stays visible. Step one also keeps a copy of the unmarked rock, from which
 * DrawZoom takes its enlarged pixels.
 */
#include "tools/art/step_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/art/marks.h"
#include "tools/art/noise.h"
#include "tools/art/shapes.h"

namespace orv::art {
namespace {

constexpr Color MarkRed{255, 0, 0};

// ---- Step one: the rock ------------------------------------------------------------------

constexpr Color GroundDark{38, 46, 28};
constexpr Color GroundLight{74, 84, 48};
constexpr Color StoneDark{58, 52, 46};
constexpr Color StoneLight{178, 166, 150};
constexpr Color CrackColor{40, 35, 31};
constexpr Color OreDark{128, 70, 34};
constexpr Color OreColor{214, 134, 70};  // the ore's common, brightest colour
constexpr Color OreShine{240, 176, 118};

// Listed in order round the outline, because Rounded and Polygon join each corner to the next and
// the last to the first.
constexpr std::array<Vec2, 13> RockCorners = {{
    {14, 96},
    {8, 70},
    {20, 40},
    {44, 20},
    {78, 10},
    {112, 14},
    {140, 28},
    {160, 52},
    {166, 80},
    {152, 104},
    {118, 116},
    {70, 118},
    {34, 112},
}};
// This ellipse serves the shading only, as a dome over the rock; the outline comes from
// RockCorners. It spans x 6 to 170 and y 6 to 122, a little more than the corners do.
constexpr Vec2 RockMiddle{88, 64};
constexpr double RockRadiusX = 82;
constexpr double RockRadiusY = 58;

struct OreLump {
  Vec2 centre;
  double radiusX;
  double radiusY;
};
constexpr std::array<OreLump, 6> OreLumps = {{
    {{92.5, 52.5}, 6.2, 5.2},
    {{56, 40}, 6, 4.5},
    {{124, 76}, 7, 5},
    {{70, 86}, 5.5, 4},
    {{122, 36}, 4.5, 3.5},
    {{38, 72}, 4, 3},
}};

struct Crack {
  std::array<Vec2, 4> points;
};
constexpr std::array<Crack, 4> Cracks = {{
    {{{{30, 56}, {42, 62}, {50, 60}, {60, 68}}}},
    {{{{100, 92}, {108, 100}, {106, 108}, {112, 114}}}},
    {{{{138, 52}, {130, 58}, {132, 66}, {126, 64}}}},
    {{{{66, 24}, {74, 30}, {72, 36}, {80, 40}}}},
}};

// How brightly a point of the rock's dome faces the light, which comes from the top left.
double Lighting(Vec2 p) {
  const double nx = (p.x - RockMiddle.x) / RockRadiusX;
  const double ny = (p.y - RockMiddle.y) / RockRadiusY;
  // Height of a unit half-sphere above the point. The max keeps the root real for points outside
  // the ellipse, where the sum of squares exceeds 1.
  const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
  // Nearly a unit vector, so the dot product stays close to a cosine: the middle of the rock gets
  // 0.675, and slopes facing away clamp to 0.
  const double lx = -0.48, ly = -0.56, lz = 0.675;
  return std::clamp(nx * lx + ny * ly + nz * lz, 0.0, 1.0);
}

void DrawGround(Canvas& canvas) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      // Broad patches, fine speckle and a slow brightening towards the bottom. The separate seeds
      // 11 and 12 keep the two textures from repeating each other.
      const double t =
          0.55 * SmoothNoise(x, y, 9, 11) + 0.3 * HashNoise(x, y, 12) + 0.15 * (y / 126.0);
      canvas.Set(x, y, Mix(GroundDark, GroundLight, t));
    }
  // The rock's shadow on the ground, to the lower right.
  Ellipse(canvas.Width(), canvas.Height(), {98, 74}, 84, 52).ForEach([&](int x, int y) {
    canvas.Set(x, y, Shade(canvas.At(x, y), 0.55));
  });
}

void DrawRock(Canvas& canvas) {
  // Three rounds of corner cutting turn the 13 corners into 104.
  const std::vector<Vec2> outline = Rounded(RockCorners, 3);
  const Mask rock = Polygon(canvas.Width(), canvas.Height(), outline);
  rock.ForEach([&](int x, int y) {
    const Vec2 p{x + 0.5, y + 0.5};
    const double grain =
        0.5 * SmoothNoise(x, y, 7, 21) + 0.3 * SmoothNoise(x, y, 3, 22) + 0.2 * HashNoise(x, y, 23);
    // The grain weights add up to 1, so grain shifts the light by at most 0.175 either way. With
    // Lighting 0.675 and grain 0.5 the light is 0.6225, which the next step lowers to 4/7.
    const double light = 0.15 + 0.7 * Lighting(p) + 0.35 * (grain - 0.5);
    // A few flat tones, as a game paints its rocks, instead of a smooth gradient.
    const double tone = std::floor(std::clamp(light, 0.0, 1.0) * 7) / 7;
    canvas.Set(x, y, Mix(StoneDark, StoneLight, tone));
  });
  for (const Crack& crack : Cracks)
    for (std::size_t i = 0; i + 1 < crack.points.size(); ++i)
      canvas.Line(
          static_cast<int>(crack.points[i].x), static_cast<int>(crack.points[i].y),
          static_cast<int>(crack.points[i + 1].x), static_cast<int>(crack.points[i + 1].y),
          CrackColor);
  // Comes after the cracks, so a crack pixel on the border is darkened along with the stone.
  InnerEdge(rock).ForEach([&](int x, int y) { canvas.Set(x, y, Shade(canvas.At(x, y), 0.6)); });

  // Lumps are painted over stone and cracks, and each lump's surrounding shade is applied once its
  // own pixels are set.
  for (const OreLump& lump : OreLumps) {
    const Mask ore = Region(canvas.Width(), canvas.Height(), [&](Vec2 p) {
      const double dx = (p.x - lump.centre.x) / lump.radiusX;
      const double dy = (p.y - lump.centre.y) / lump.radiusY;
      // Moves the limit between 0.875 and 1.125, which makes the lump's border ragged. The hash
      // depends on the pixel alone, so the raggedness is repeatable.
      const double wobble =
          0.25 * (HashNoise(static_cast<int>(p.x), static_cast<int>(p.y), 31) - 0.5);
      return dx * dx + dy * dy <= 1 + wobble;
    });
    ore.ForEach([&](int x, int y) {
      const double dx = (x + 0.5 - lump.centre.x) / lump.radiusX;
      const double dy = (y + 0.5 - lump.centre.y) / lump.radiusY;
      const double r = dx * dx + dy * dy;
      Color c = OreColor;
      // The dark border is tested first and wins over the shine. In the first lump, pixel (90,50)
      // has dx -0.32, dy -0.38 and r 0.25, so it shines; pixel (97,52) has r 0.65 and is dark.
      if (r > 0.62)
        c = OreDark;
      else if (dx < -0.2 && dy < -0.2 && r > 0.15)
        c = OreShine;
      canvas.Set(x, y, c);
    });
    OuterEdge(ore).ForEach([&](int x, int y) {
      // The rock mask keeps this shade off the ground beside the rock.
      if (rock.Has(x, y)) canvas.Set(x, y, Shade(canvas.At(x, y), 0.7));
    });
  }
}

// The 9 x 9 pixels round the target, each as a ZoomScale block, with a faint grid between.
void DrawZoom(Canvas& canvas, const Canvas& rock) {
  const int side = 2 * MarkHalfSide + 1;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      // At does no bounds check, so the target must lie at least MarkHalfSide pixels inside the
      // rock picture on each side.
      const Color c = rock.At(StepOneTargetX - MarkHalfSide + i, StepOneTargetY - MarkHalfSide + j);
      const int left = ZoomLeft + i * ZoomScale;
      const int top = ZoomTop + j * ZoomScale;
      canvas.FillRect(left, top, ZoomScale, ZoomScale, c);
      // The grid takes the block's own last column and row, so blocks still touch. Both strips are
      // shaded from c rather than from the canvas, so the corner they share is not darkened twice.
      canvas.FillRect(left + ZoomScale - 1, top, 1, ZoomScale, Shade(c, 0.82));
      canvas.FillRect(left, top + ZoomScale - 1, ZoomScale, 1, Shade(c, 0.82));
    }
  // The target pixel itself gets a dark rim, so that it reads as the one pixel meant.
  canvas.FrameRect(
      ZoomLeft + MarkHalfSide * ZoomScale - 1, ZoomTop + MarkHalfSide * ZoomScale - 1,
      ZoomScale + 1, ZoomScale + 1, 1, ArrowRim);
}

// ---- Step two: the inventory bag ---------------------------------------------------------

constexpr Color PanelDark{44, 38, 30};
constexpr Color PanelLight{86, 76, 60};
constexpr Color TabFace{98, 86, 66};
constexpr Color TabHigh{140, 126, 98};
constexpr Color TabLow{40, 34, 26};
constexpr Color BagRim{36, 22, 10};
constexpr Color BagShadow{92, 56, 26};
constexpr Color BagBody{136, 86, 42};
constexpr Color BagShine{178, 122, 66};
constexpr Color StrapColor{74, 44, 20};
constexpr Color StringColor{210, 184, 130};
constexpr Color GoldDark{148, 104, 18};
constexpr Color Gold{232, 190, 56};
constexpr Color GoldShine{255, 236, 150};

constexpr int TabLeft = 12, TabTop = 12, TabSide = 70;

constexpr std::array<Vec2, 12> BagCorners = {{
    {38, 30},
    {54, 30},
    {62, 38},
    {70, 52},
    {72, 66},
    {66, 76},
    {46, 80},
    {26, 76},
    {20, 66},
    {22, 52},
    {30, 38},
    {34, 33},
}};
constexpr std::array<Vec2, 8> FrillCorners = {{
    {34, 20},
    {40, 24},
    {46, 19},
    {52, 24},
    {58, 20},
    {56, 30},
    {46, 33},
    {36, 30},
}};

void DrawPanel(Canvas& canvas) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      double t = 0.6 * SmoothNoise(x, y, 6, 41) + 0.4 * HashNoise(x, y, 42);
      // Courses are 24 rows high with joints 30 pixels apart, and each course shifts its joints by
      // 13 so that they do not line up: the first has one at x = 29, the next at x = 16.
      if ((y % 24) == 23 || ((x + (y / 24) * 13) % 30) == 29) t *= 0.45;  // seams between stones
      canvas.Set(x, y, Mix(PanelDark, PanelLight, t));
    }
  // A raised tab: light top and left edges, dark bottom and right edges.
  canvas.FillRect(TabLeft, TabTop, TabSide, TabSide, TabFace);
  for (int y = TabTop; y < TabTop + TabSide; ++y)
    for (int x = TabLeft; x < TabLeft + TabSide; ++x)
      canvas.Set(x, y, Mix(TabFace, PanelDark, 0.25 * HashNoise(x, y, 43)));
  canvas.FillRect(TabLeft, TabTop, TabSide, 2, TabHigh);
  canvas.FillRect(TabLeft, TabTop, 2, TabSide, TabHigh);
  // Painted after the light edges, so the dark ones take the two corners where they meet.
  canvas.FillRect(TabLeft, TabTop + TabSide - 2, TabSide, 2, TabLow);
  canvas.FillRect(TabLeft + TabSide - 2, TabTop, 2, TabSide, TabLow);
}

void DrawBag(Canvas& canvas) {
  const int w = canvas.Width(), h = canvas.Height();
  const Mask body = Polygon(w, h, Rounded(BagCorners, 3));
  const Mask frill = Polygon(w, h, Rounded(FrillCorners, 1));
  // Joining body and frill before shading and rimming gives one outline, with no rim between them.
  Mask bag = body;
  bag |= frill;
  const auto tone = [](Vec2 p, Vec2 middle, double rx, double ry) {
    const double nx = (p.x - middle.x) / rx, ny = (p.y - middle.y) / ry;
    // Brightens towards the upper left and bulges in the middle. The middle gives 0.35, the body
    // tone; nx = ny = -0.5 gives 0.725, shine; nx = ny = 0.5 gives -0.375, shadow.
    return -0.6 * nx - 0.5 * ny + 0.35 * (1 - nx * nx - ny * ny);
  };
  bag.ForEach([&](int x, int y) {
    const double t =
        tone({x + 0.5, y + 0.5}, {46, 56}, 26, 26) + 0.12 * (HashNoise(x, y, 51) - 0.5);
    canvas.Set(x, y, t > 0.42 ? BagShine : (t < -0.05 ? BagShadow : BagBody));
  });
  // The drawstring round the neck, tied in a knot.
  canvas.FillRect(34, 31, 25, 2, StringColor);
  canvas.FillRect(57, 32, 2, 5, StringColor);
  canvas.FillRect(60, 33, 2, 6, StringColor);
  // The strap down the front, ending at the buckle.
  canvas.FillRect(43, 33, 7, 17, StrapColor);
  canvas.FillRect(42, 60, 9, 12, StrapColor);
  // Drawn after string and strap, so the rim stays unbroken where they reach into it.
  OuterEdge(bag).ForEach([&](int x, int y) { canvas.Set(x, y, BagRim); });

  // The gold buckle: a square ring with a bar across.
  const int left = BuckleX - 5, top = BuckleY - 5;
  canvas.FillRect(left - 1, top - 1, 13, 13, BagRim);
  canvas.FillRect(left, top, 11, 11, Gold);
  canvas.FillRect(left + 3, top + 3, 5, 5, BagRim);
  canvas.FillRect(left + 5, top + 2, 1, 7, GoldDark);
  canvas.FillRect(left, top, 11, 1, GoldShine);
  canvas.FillRect(left, top, 1, 11, GoldShine);
  canvas.FillRect(left, top + 10, 11, 1, GoldDark);
  canvas.FillRect(left + 10, top, 1, 11, GoldDark);
  // Must come after the bar, which covers this pixel in dark gold; the centre pixel then differs
  // from its four direct neighbours.
  canvas.Set(BuckleX, BuckleY, Gold);
}

}  // namespace

Canvas DrawStepOnePicture() {
  Canvas canvas(StepOneWidth, StepOneHeight, GroundDark);
  DrawGround(canvas);
  DrawRock(canvas);
  // Copied before any mark is drawn, so that red lines and arrows cannot show up in the enlarged
  // pixels.
  const Canvas rock = canvas;

  const int markLeft = StepOneTargetX - MarkHalfSide - 1;
  const int markTop = StepOneTargetY - MarkHalfSide - 1;
  // One pixel more on each side than the enlarged area, so the frame encloses those pixels without
  // covering them: a half side of 4 gives 9 pixels inside a frame of 11.
  const int markSide = 2 * MarkHalfSide + 3;
  const int zoomSide = (2 * MarkHalfSide + 1) * ZoomScale;
  // The red lines join the small square's right corners to the large frame's left corners.
  canvas.Line(markLeft + markSide - 1, markTop, ZoomLeft - 2, ZoomTop - 2, MarkRed);
  canvas.Line(
      markLeft + markSide - 1, markTop + markSide - 1, ZoomLeft - 2, ZoomTop + zoomSide + 1,
      MarkRed);
  canvas.FrameRect(markLeft, markTop, markSide, markSide, 1, MarkRed);
  DrawZoom(canvas, rock);
  // The two-pixel frame lies wholly outside the enlarged blocks and covers the ends of the joining
  // lines.
  canvas.FrameRect(ZoomLeft - 2, ZoomTop - 2, zoomSide + 4, zoomSide + 4, 2, MarkRed);

  DrawArrow(
      canvas, {StepOneTargetX - 1.2, StepOneTargetY + 2.2}, {1, -1},
      {.length = 34, .headLength = 13, .headHalfWidth = 7, .shaftHalfWidth = 2.5});
  // The lower left corner of the target's enlarged block. The arrow's tip stops one pixel short of
  // it on both axes, pointing up and to the right.
  const double zoomTargetLeft = ZoomLeft + MarkHalfSide * ZoomScale;
  const double zoomTargetBottom = ZoomTop + (MarkHalfSide + 1) * ZoomScale;
  DrawArrow(
      canvas, {zoomTargetLeft - 1, zoomTargetBottom + 1}, {1, -1},
      {.length = 40, .headLength = 15, .headHalfWidth = 8, .shaftHalfWidth = 3});
  return canvas;
}

Canvas DrawStepTwoPicture() {
  Canvas canvas(StepTwoWidth, StepTwoHeight, PanelDark);
  DrawPanel(canvas);
  DrawBag(canvas);
  // Eight pixels on each side of the buckle's centre make 17. The arrow's tip starts half a pixel
  // beyond the frame's lower right corner.
  canvas.FrameRect(BuckleX - 8, BuckleY - 8, 17, 17, 1, MarkRed);
  DrawArrow(
      canvas, {BuckleX + 9.5, BuckleY + 9.5}, {-1, -1},
      {.length = 38, .headLength = 13, .headHalfWidth = 7, .shaftHalfWidth = 2.5});
  return canvas;
}

}  // namespace orv::art
