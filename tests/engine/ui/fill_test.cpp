// Partial fills: bars from an edge and wedges swept around a corner, an edge or the centre.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/image_fill.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Checks how a fill method, an origin and an amount become geometry, and how that geometry reaches
// the draw list. ComputeFill fills in a FillGeometry whose kind says what to read: the bar
// rectangle, the wedge's fan, or nothing. Its coordinates run from 0 to 1 with y up, while the
// draw list uses y-down pixels, so the same winding gives opposite signs in the two. FanArea
// measures fans for the coverage test; the FilledImage tests go through an Image and Draw instead.
float FanArea(const std::vector<Vector2>& fan) {
  float area = 0.f;
  // Comparing i + 1 with the size, not i with size - 1, keeps an empty fan from wrapping the
  // unsigned count; fewer than three points give 0. The bottom clockwise quarter (.5,.5), (.5,0),
  // (0,0), (0,.5) adds two triangles of -0.125, so -0.25.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
    area += 0.5f * (a.x * b.y - a.y * b.x);
  }
  return area;  // > 0 counter-clockwise
}

struct BarCase {
  FillMethod method;
  int origin;
  float amount;
  // Expected x, y, width and height in the unit square; a bar from the far side starts at 1 -
  // amount, as 0.75 for a quarter from origin 1.
  Rect bar;
};

TEST(ImageFill, BarsGrowFromTheirOrigin) {
  const BarCase cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, 1, 0.25f, {0.75f, 0, 0.25f, 1}},
      {FillMethod::Vertical, 0, 0.6f, {0, 0, 1, 0.6f}},
      {FillMethod::Vertical, 1, 0.6f, {0, 0.4f, 1, 0.6f}},
      {FillMethod::Horizontal, 9, 0.5f, {0, 0, 0.5f, 1}},    // unknown origin: the first
      {FillMethod::Horizontal, 0, 1.7f, {0, 0, 1, 1}},       // clamped
      {FillMethod::Radial360, 0, 1.f, {0, 0, 1, 1}},         // a full wedge is the whole rect
  };
  for (const BarCase& c : cases) {
    FillGeometry g;
    ComputeFill(c.method, c.origin, c.amount, true, g);
    // The kind is asserted first because the bar is only meaningful for this kind, which a full
    // radial fill must also report.
    ASSERT_EQ(g.kind, FillGeometry::Kind::Bar);
    EXPECT_NEAR(g.bar.x, c.bar.x, 1e-6f);
    EXPECT_NEAR(g.bar.y, c.bar.y, 1e-6f);
    EXPECT_NEAR(g.bar.width, c.bar.width, 1e-6f);
    EXPECT_NEAR(g.bar.height, c.bar.height, 1e-6f);
  }
}

TEST(ImageFill, NothingFilledIsEmpty) {
  // NaN compares false with everything, so a plain "amount <= 0" check would let it through to the
  // wedge maths.
  for (float amount : {0.f, -1.f, std::nanf("")}) {
    FillGeometry g;
    ComputeFill(FillMethod::Radial360, 0, amount, true, g);
    EXPECT_EQ(g.kind, FillGeometry::Kind::Empty) << amount;
  }
}

struct WedgeCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Vector2> fan;  // the centre, then the outline in sweep order
};

class RadialFill : public ::testing::TestWithParam<WedgeCase> {};

TEST_P(RadialFill, SweepsFromItsOriginTheRightWay) {
  const WedgeCase& c = GetParam();
  FillGeometry g;
  ComputeFill(c.method, c.origin, c.amount, c.clockwise, g);
  ASSERT_EQ(g.kind, FillGeometry::Kind::Wedge);
  // The sizes must agree before the loop indexes both fans; an extra or missing corner point stops
  // the test here.
  ASSERT_EQ(g.fan.size(), c.fan.size());
  for (size_t i = 0; i < c.fan.size(); ++i) {
    EXPECT_NEAR(g.fan[i].x, c.fan[i].x, 1e-5f) << i;
    EXPECT_NEAR(g.fan[i].y, c.fan[i].y, 1e-5f) << i;
  }
}

// Radial360 counts origins bottom 0, right 1, top 2. Three quarters counter-clockwise from the
// right runs (1,.5), up over (1,1), (0,1), (0,0) and ends at (.5,0). A sweep ending exactly on a
// corner lists it once, so the eighth from the top has three points. For Radial180 and Radial90
// the amount is a share of 180 or 90 degrees: a quarter of an edge sweep is 45 degrees, from (0,0)
// to (.5,0) around (0,.5).
INSTANTIATE_TEST_SUITE_P(
    Wedges, RadialFill,
    ::testing::Values(
        // A quarter of a clock from the bottom, clockwise: down, then left.
        WedgeCase{"FullCircleBottomClockwiseQuarter", FillMethod::Radial360, 0, true, 0.25f,
                  {{.5f, .5f}, {.5f, 0}, {0, 0}, {0, .5f}}},
        WedgeCase{"FullCircleBottomCounterClockwiseQuarter", FillMethod::Radial360, 0, false, 0.25f,
                  {{.5f, .5f}, {.5f, 0}, {1, 0}, {1, .5f}}},
        WedgeCase{"FullCircleTopClockwiseEighth", FillMethod::Radial360, 2, true, 0.125f,
                  {{.5f, .5f}, {.5f, 1}, {1, 1}}},
        WedgeCase{"FullCircleThreeQuarters", FillMethod::Radial360, 1, false, 0.75f,
                  {{.5f, .5f}, {1, .5f}, {1, 1}, {0, 1}, {0, 0}, {.5f, 0}}},
        WedgeCase{"CornerBottomLeftHalfClockwise", FillMethod::Radial90, 0, true, 0.5f,
                  {{0, 0}, {0, 1}, {1, 1}}},
        WedgeCase{"CornerTopRightHalfCounterClockwise", FillMethod::Radial90, 2, false, 0.5f,
                  {{1, 1}, {0, 1}, {0, 0}}},
        WedgeCase{"EdgeBottomHalfClockwise", FillMethod::Radial180, 0, true, 0.5f,
                  {{.5f, 0}, {0, 0}, {0, 1}, {.5f, 1}}},
        WedgeCase{"EdgeLeftQuarterCounterClockwise", FillMethod::Radial180, 1, false, 0.25f,
                  {{0, .5f}, {0, 0}, {.5f, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFill, CentredWedgesCoverTheirShareOfTheRectAtEveryEighth) {
  // Each eighth of a turn around the centre covers an eighth of the square, whatever the start.
  for (int origin = 0; origin < 4; ++origin) {
    for (bool clockwise : {true, false}) {
      // 0 and 8 eighths are left out because they yield Empty and Bar, which have no wedge to
      // measure.
      for (int eighths = 1; eighths < 8; ++eighths) {
        FillGeometry g;
        ComputeFill(FillMethod::Radial360, origin, eighths / 8.f, clockwise, g);
        EXPECT_NEAR(std::fabs(FanArea(g.fan)), eighths / 8.f, 1e-5f)
            << "origin " << origin << " clockwise " << clockwise << " eighths " << eighths;
        EXPECT_EQ(FanArea(g.fan) < 0.f, clockwise) << "the outline turns the way it sweeps";
        // No tolerance here: a point even slightly outside the unit square fails.
        for (const Vector2& p : g.fan) {
          EXPECT_TRUE(p.x >= 0.f && p.x <= 1.f && p.y >= 0.f && p.y <= 1.f);
        }
      }
    }
  }
}

class FilledImage : public testing::UiFixture {};

TEST_F(FilledImage, DrawsOnlyTheFilledPartWithMatchingTextureCoordinates) {
  RectTransform& rt = Element("Bar", nullptr, {0, 0}, {200, 100});
  auto& image = rt.gameObject().AddComponent<Image>();
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Horizontal;
  image.fillAmount = 0.25f;
  DrawList2D list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  const Quad2D& q = list.items[0].quad;
  // The element is 200 by 100 around the screen centre, so it spans x 860 to 1060 and y 490 to
  // 590. A quarter of the width is 50, which puts the far corner at 910 and its u at 0.25: the
  // texture is cut, not squeezed.
  EXPECT_EQ(q.corners[0], Vector2(860, 490));
  EXPECT_EQ(q.corners[2], Vector2(910, 590));
  EXPECT_EQ(q.uvs[2], Vector2(0.25f, 1.f));

  image.fillMethod = FillMethod::Radial360;
  image.fillAmount = 0.3f;
  image.sprite = "Circle";
  list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  const Fan2D& fan = list.items[0].fan;
  EXPECT_EQ(list.items[0].kind, DrawItem2D::Kind::Fan);
  ASSERT_NE(fan.texture, nullptr);
  EXPECT_EQ(fan.points[0], Vector2(960, 540)) << "the centre comes first";
  EXPECT_EQ(fan.uvs[0], Vector2(0.5f, 0.5f));
  // Wound like the quads, clockwise on a y-down screen, even though this one swept clockwise.
  const Vector2 a = fan.points[1] - fan.points[0], b = fan.points[2] - fan.points[0];
  EXPECT_GT(a.x * b.y - a.y * b.x, 0.f);

  image.fillAmount = 0.f;
  EXPECT_TRUE(Draw().items.empty());
  image.type = ImageType::Simple;
  EXPECT_EQ(Draw().items.size(), 1u) << "a simple image ignores its fill";
}

TEST_F(FilledImage, UnknownSpriteIsReportedOnceAndDrawnFlat) {
  std::vector<std::string> errors;
  // The sink writes into a local vector, so it has to be removed before this test returns.
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  RectTransform& rt = Element("Icon", nullptr, {0, 0}, {10, 10});
  rt.gameObject().AddComponent<Image>().sprite = "Star";
  Draw();
  // Drawing a second time is what shows the error is not repeated.
  const DrawList2D list = Draw();
  // Reset ahead of the ASSERTs, which return early on failure and would leave the sink pointing at
  // a dead vector.
  log::SetSink(nullptr);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].quad.texture, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ui: there is no sprite named \"Star\" (Circle, Ring, Vignette)");
}

}  // namespace
}  // namespace engine
