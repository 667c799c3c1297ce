// Rectangles under different screen sizes, anchors and pivots, and when the layout runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// Follows a rectangle from the canvas scale to its corners on the screen, then checks when that
// work is done and which written values survive it. Canvas::ScaleFor turns a screen size into
// pixels per unit; layout combines that with anchors, pivot, position and size, and
// GetScreenCorners reads the result. Layout runs in a frame, through ForceUpdateCanvases, or when
// a new element is first queried, so the tests write their values first and then trigger one of
// these. The last group covers Transform and size writes made before an element's first layout.
struct ScaleCase {
  const char* name;
  int width, height;
  CanvasScaleMode mode;
  float match;
  float expected;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheScreenFromTheReferenceResolution) {
  Canvas canvas;
  canvas.scaleMode = GetParam().mode;
  canvas.matchWidthOrHeight = GetParam().match;
  // Set for every case on purpose: only ConstantPixelSize may return it, and the cases that scale
  // with the screen must ignore it.
  canvas.scaleFactor = 2.f;
  EXPECT_NEAR(canvas.ScaleFor(GetParam().width, GetParam().height), GetParam().expected, 1e-4f);
}

// On a 1280 by 1080 screen the width ratio is 1280/1920 = 2/3 and the height ratio 1. Match 0
// takes the first and 1 the second; 0.5 gives the geometric mean, sqrt(2/3) = 0.8165, not the
// average 0.8333. A match of 7 acts as 1, and a screen of size zero falls back to scale 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScale,
    ::testing::Values(
        ScaleCase{"Reference", 1920, 1080, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.f},
        ScaleCase{"HalfSize", 960, 540, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 0.5f},
        ScaleCase{"NarrowMatchWidth", 1280, 1080, CanvasScaleMode::ScaleWithScreenSize, 0.f, 2.f / 3.f},
        ScaleCase{"NarrowMatchHeight", 1280, 1080, CanvasScaleMode::ScaleWithScreenSize, 1.f, 1.f},
        ScaleCase{"NarrowBlended", 1280, 1080, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 0.8164966f},
        ScaleCase{"MatchOutOfRangeIsClamped", 1280, 1080, CanvasScaleMode::ScaleWithScreenSize, 7.f, 1.f},
        ScaleCase{"ZeroScreenIsSafe", 0, 0, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.f},
        ScaleCase{"ConstantPixelSize", 640, 480, CanvasScaleMode::ConstantPixelSize, 0.5f, 2.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlacementCase {
  const char* name;
  int screenWidth, screenHeight;
  // Position and size are in canvas units; size is added to the span between the anchors, so a
  // stretched element shrinks with a negative size.
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Vector2 screenMin, screenMax;  // expected bottom-left and top-right corners in pixels
};

class RectPlacement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, LandsOnTheScreenWhereTheAnchorsSay) {
  const PlacementCase& c = GetParam();
  Screen::SetResolution(c.screenWidth, c.screenHeight, false);
  RectTransform& rt = Element("E", nullptr, c.position, c.size, c.anchorMin, c.anchorMax, c.pivot);
  // Lays out at once, without a frame, so the corners reflect the resolution and element set just
  // above.
  Canvas::ForceUpdateCanvases();
  Vector2 corners[4];
  rt.GetScreenCorners(corners);
  // Corner 0 is the bottom-left and corner 2 the top-right, in pixels with y up.
  EXPECT_NEAR(corners[0].x, c.screenMin.x, 1e-3f);
  EXPECT_NEAR(corners[0].y, c.screenMin.y, 1e-3f);
  EXPECT_NEAR(corners[2].x, c.screenMax.x, 1e-3f);
  EXPECT_NEAR(corners[2].y, c.screenMax.y, 1e-3f);
}

// TopRightCorner: the pivot lies 10 in from the corner at x 1910, and the 200 wide box reaches
// left to 1710. StretchedWithInset: the anchors span 1920 and -40 leaves 1880, centred, so 20 to
// 1900. On the half-size screen the scale is 0.5 and every inset halves, to 10 and 5.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacement,
    ::testing::Values(
        PlacementCase{"Centred", 1920, 1080, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100},
                      {860, 490}, {1060, 590}},
        PlacementCase{"CentredOnHalfScreen", 960, 540, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},
                      {200, 100}, {430, 245}, {530, 295}},
        PlacementCase{"TopRightCorner", 1920, 1080, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100},
                      {1710, 970}, {1910, 1070}},
        // Scale sqrt(2560/1920): the margin and the size grow with the wider screen.
        PlacementCase{"TopRightCornerOnWideScreen", 2560, 1080, {1, 1}, {1, 1}, {1, 1}, {-10, -10},
                      {200, 100}, {2317.5129f, 952.9830f}, {2548.4530f, 1068.4530f}},
        PlacementCase{"BottomLeftPivotOffset", 1920, 1080, {0, 0}, {0, 0}, {0, 0}, {50, 20}, {100, 40},
                      {50, 20}, {150, 60}},
        PlacementCase{"StretchedWithInset", 1920, 1080, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20},
                      {20, 10}, {1900, 1070}},
        PlacementCase{"StretchedOnHalfScreenKeepsProportions", 960, 540, {0, 0}, {1, 1}, {.5f, .5f},
                      {0, 0}, {-40, -20}, {10, 5}, {950, 535}},
        PlacementCase{"BottomBarStretchedAcross", 1920, 1080, {0, 0}, {1, 0}, {.5f, 0}, {0, 30},
                      {0, 120}, {0, 30}, {1920, 150}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectLayout : public UiFixture {};

TEST_F(RectLayout, ChildrenHangFromTheirParentsRectangle) {
  RectTransform& panel = Element("Panel", nullptr, {100, 0}, {400, 200});
  RectTransform& child = Element("Child", &panel.transform(), {0, 0}, {-20, -20}, {0, 0}, {1, 1});
  RectTransform& corner = Element("Corner", &child.transform(), {0, 0}, {10, 10}, {1, 0}, {1, 0}, {1, 0});
  Canvas::ForceUpdateCanvases();
  // rect() is relative to the element's own pivot: 400 - 20 by 200 - 20 gives 380 by 180, and a
  // centred pivot puts the lower left at (-190,-90).
  EXPECT_EQ(child.rect(), (Rect{-190, -90, 380, 180}));
  Vector2 corners[4];
  corner.GetScreenCorners(corners);
  // Panel spans x 860..1260 around the shifted centre; the child is inset 10 units.
  EXPECT_NEAR(corners[2].x, 1250.f, 1e-3f);
  // The panel's bottom is 540 - 100 = 440, and the child's inset of 10 raises it to 450. Corner
  // has its pivot and anchors at the child's bottom-right, so it touches exactly there.
  EXPECT_NEAR(corners[0].y, 450.f, 1e-3f);
}

TEST_F(RectLayout, TransformScaleAndRotationActAroundThePivot) {
  RectTransform& rt = Element("E", nullptr, {0, 0}, {100, 50});
  rt.transform().SetLocalScale({2, 2, 1});
  Canvas::ForceUpdateCanvases();
  Vector2 corners[4];
  rt.GetScreenCorners(corners);
  // Doubling 100 by 50 about the centre gives 200 by 100, so the left edge is 960 - 100 and the
  // top 540 + 50.
  EXPECT_NEAR(corners[0].x, 860.f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 590.f, 1e-3f);

  // The scale goes back to 1 so the next check measures the rotation alone.
  rt.transform().SetLocalScale({1, 1, 1});
  rt.transform().SetLocalEulerAngles({0, 0, 90});
  Canvas::ForceUpdateCanvases();
  rt.GetScreenCorners(corners);
  // After a quarter turn the 50 unit height lies along x; fabs is there because the sign depends
  // on the direction of the turn.
  EXPECT_NEAR(std::fabs(corners[2].x - corners[0].x), 50.f, 1e-3f) << "turned a quarter";
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& rt = Element("E", nullptr, {30, 40}, {10, 10});
  Canvas::ForceUpdateCanvases();
  // The two agree because this element is anchored to the canvas centre, which is the origin of
  // the canvas's local space.
  EXPECT_EQ(Vector2(rt.transform().localPosition()), Vector2(30, 40));
  // A move tween writes the Transform; the rectangle follows, and anchoredPosition with it.
  rt.transform().SetLocalPosition({-70, 5, 3});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rt.anchoredPosition, Vector2(-70, 5));
  EXPECT_EQ(rt.transform().localPosition().z, 3.f);
  // The opposite direction: a write to anchoredPosition after a layout moves the Transform's x and
  // y at the next one and leaves z at 3.
  rt.anchoredPosition = {1, 2};
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Vector3(rt.transform().localPosition()), Vector3(1, 2, 3));
}

TEST_F(RectLayout, ElementTransformsReadScreenPixels) {
  RectTransform& rt = Element("E", nullptr, {0, 0}, {10, 10}, {1, 0}, {1, 0});
  Screen::SetResolution(960, 540, false);
  Canvas::ForceUpdateCanvases();
  // The screen is 960 pixels wide but the canvas still 1920 units, so a result of 960 for the
  // right edge shows that world positions are pixels.
  EXPECT_NEAR(rt.transform().position().x, 960.f, 1e-3f);
  EXPECT_NEAR(rt.transform().position().y, 0.f, 1e-3f);
}

TEST_F(RectLayout, ObjectWithoutRectTransformFillsItsParent) {
  RectTransform& panel = Element("Panel", nullptr, {0, 0}, {300, 100});
  GameObject& plain = world.CreateGameObject("Plain", &panel.transform());
  plain.AddComponent<Image>();
  const DrawList2D list = Draw();
  ASSERT_EQ(list.items.size(), 1u);
  // The plain object takes the panel's 300 by 100 rectangle: 960 - 150 = 810 and 540 - 50 = 490.
  EXPECT_EQ(list.items[0].quad.corners[0], Vector2(810, 490)) << "top-left, y down";
  EXPECT_EQ(list.items[0].quad.corners[2], Vector2(1110, 590));
}

TEST_F(RectLayout, LaysOutOncePerFrameAndWhenElementsWereShownSince) {
  RectTransform& rt = Element("E", nullptr, {0, 0}, {10, 10});
  UiSystem& ui = world.service<UiSystem>();
  Frame();
  // Counts are compared with this value, since the fixture may already have caused layouts.
  const int afterFrame = ui.layoutCount();
  for (int i = 0; i < 5; ++i) (void)rt.rect();
  EXPECT_EQ(ui.layoutCount(), afterFrame) << "queries read the frame's layout";
  Frame();
  EXPECT_EQ(ui.layoutCount(), afterFrame + 1);

  // Created after the frame's layout, so the next query cannot be answered from it and must lay
  // out once; the query after that reuses the result.
  RectTransform& shown = Element("Shown", nullptr, {0, 0}, {64, 32});
  EXPECT_EQ(shown.rect().size(), Vector2(64, 32)) << "a new element is laid out when first asked";
  EXPECT_EQ(ui.layoutCount(), afterFrame + 2);
  (void)shown.rect();
  EXPECT_EQ(ui.layoutCount(), afterFrame + 2);
}

TEST_F(RectLayout, ScreenResizeReflowsAtTheNextFrame) {
  RectTransform& rt = Element("E", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  Frame();
  // At the reference size one unit is one pixel; the later size is 1280 / 0.8165, about 1567.7
  // units.
  EXPECT_EQ(rt.rect().size(), Vector2(1920, 1080));
  Screen::SetResolution(1280, 1080, false);
  Frame();
  // Blended scale sqrt(2/3): the canvas is wider in units than the screen is in pixels.
  EXPECT_NEAR(rt.rect().width, 1280.f / 0.8164966f, 1e-2f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What code writes on an element after it woke and before the canvas first laid it out (as a
// panel's entrance writes its start pose) is what the first layout keeps.
struct EarlyWriteCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot;
  Vector2 written;    // the Transform's local x, y written before the first layout
  // For a 1920 by 1080 canvas with its origin in the middle, the top-right anchor is at (960,540)
  // and the bottom-left at (-960,-540).
  Vector2 reference;  // the anchors' reference point in the canvas's local space
  Vector2 sizeDelta;  // also written before the first layout
  Vector2 size;       // the rectangle's expected size
};

class EarlyWrites : public testing::UiFixture,
                    public ::testing::WithParamInterface<EarlyWriteCase> {};

TEST_P(EarlyWrites, SurviveTheFirstLayout) {
  const EarlyWriteCase& c = GetParam();
  RectTransform& rt = Element("E", nullptr, {0, 0}, {10, 10}, c.anchorMin, c.anchorMax, c.pivot);
  // Element has already given the rectangle an anchoredPosition of (0,0); the first layout must
  // take this later Transform write over it.
  rt.transform().SetLocalPosition(Vector3(c.written, 0.f));
  rt.sizeDelta = c.sizeDelta;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Vector2(rt.transform().localPosition()), c.written);
  // The position is carried over relative to the anchors: for TopRightCorner, (-1920,540) -
  // (960,540) = (-2880,0).
  EXPECT_EQ(rt.anchoredPosition, c.written - c.reference);
  EXPECT_EQ(rt.rect().size(), c.size);
  Frame();  // and later layouts leave it there
  EXPECT_EQ(Vector2(rt.transform().localPosition()), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, EarlyWrites,
    ::testing::Values(
        EarlyWriteCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 1080}, {0, 0}, {300, 80},
                       {300, 80}},
        EarlyWriteCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-1920, 540}, {960, 540},
                       {120, 40}, {120, 40}},
        EarlyWriteCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {-960, -1620}, {-960, -540},
                       {50, 50}, {50, 50}},
        EarlyWriteCase{"Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {1920, 0}, {0, 0}, {-100, -100},
                       {1820, 980}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
