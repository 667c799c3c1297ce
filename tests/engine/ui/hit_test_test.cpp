// Which element a pointer reaches: sibling order, canvas groups, interactable switches, and the
// other ways an element can be out of the pointer's way.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// Drives pointer events through the event system and checks which button ends up clicked, tinted
// or covered. SetUp stacks two buttons on the screen centre; the tests then change one thing, such
// as a group, a sibling order or a canvas, and send a click or single mouse and touch events frame
// by frame. Clicks add button names to the shared clicked list, which keeps growing within a test,
// so later checks compare the whole list or its last entry. Drawing and hit testing are checked
// against the same order: what is drawn last is hit first.
class HitTest : public UiFixture {
 protected:
  // Two buttons over the same spot; the later sibling is drawn on top.
  void SetUp() override {
    // Creation order is sibling order, so Below has to be made first. It spans x 810 to 1110 and
    // Above only 860 to 1060, which leaves a rim, such as x = 1080, where just Below can be hit.
    below = &MakeButton("Below", {0, 0}, {300, 300});
    above = &MakeButton("Above", {0, 0}, {200, 200});
  }
  const Vector2 centre{960, 540};
  Button* below = nullptr;
  Button* above = nullptr;
};

TEST_F(HitTest, TheLaterSiblingIsOnTopAndTakesTheClick) {
  Click(centre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Above"});
  Click({960 + 120, 540});  // outside the top one, inside the one below
  EXPECT_EQ(clicked, (std::vector<std::string>{"Above", "Below"}));
  above->transform().SetAsFirstSibling();
  Frame();
  Click(centre);
  EXPECT_EQ(clicked.back(), "Below") << "reordering siblings reorders the drawing";
}

TEST_F(HitTest, GroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
  auto& group = above->gameObject().AddComponent<CanvasGroup>();
  // The group sits on the button's own object, so it covers that object as well as any children.
  group.blocksRaycasts = false;
  Click(centre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Below"});
}

TEST_F(HitTest, NonInteractableButtonStillCoversWhatIsBelow) {
  above->interactable = false;
  Click(centre);
  // An empty list, not "Below", is the point: a switched-off control swallows the click and does
  // not pass it down.
  EXPECT_TRUE(clicked.empty());
  above->interactable = true;
  Click(centre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Above"});
}

TEST_F(HitTest, NonInteractableGroupSwitchesOffEveryControlBelowIt) {
  // The panel has no graphic of its own. Being created after the two buttons, it puts Inside on
  // top of both.
  RectTransform& panel = Element("Panel", nullptr, {0, 0}, {600, 600});
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Button& inside = MakeButton("Inside", {0, 0}, {50, 50}, &panel.transform());
  Frame();
  EXPECT_FALSE(inside.IsInteractable());
  Click(centre);
  // Neither Inside nor the working buttons under it may react.
  EXPECT_TRUE(clicked.empty());
  group.interactable = true;
  Frame();
  Click(centre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Inside"});
}

TEST_F(HitTest, IgnoringParentGroupsRestoresInteraction) {
  RectTransform& panel = Element("Panel", nullptr, {0, 0}, {600, 600});
  panel.gameObject().AddComponent<CanvasGroup>().interactable = false;
  Button& inside = MakeButton("Inside", {0, 0}, {50, 50}, &panel.transform());
  // This group's own interactable is left at its default; the flag cuts off only what the panel's
  // group would pass down.
  inside.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
  Click(centre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Inside"});
}

TEST_F(HitTest, HiddenOrSwitchedOffElementsAreNotHit) {
  struct Case {
    const char* what;
    std::function<void(bool)> set;  // true: out of the way
  };
  const Case cases[] = {
      {"inactive object", [&](bool off) { above->gameObject().SetActive(!off); }},
      {"graphic switched off", [&](bool off) { above->GetComponent<Image>()->SetEnabled(!off); }},
      {"not a raycast target", [&](bool off) { above->GetComponent<Image>()->raycastTarget = !off; }},
  };
  // Each case is undone within its own turn, so the next one starts with Above back on top. The
  // list then holds "Below" and "Above", hence the check on the last entry.
  for (const Case& c : cases) {
    clicked.clear();
    c.set(true);
    Click(centre);
    EXPECT_EQ(clicked, std::vector<std::string>{"Below"}) << c.what;
    c.set(false);
    Click(centre);
    EXPECT_EQ(clicked.back(), "Above") << c.what;
  }
}

TEST_F(HitTest, ClickOnALabelReachesTheButtonItSitsOn) {
  // Anchors from (0,0) to (1,1) with zero size stretch the label over the whole button, so the
  // centre is on the label and the click has to find the Button on its parent.
  RectTransform& label = Element("Label", &above->transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
  label.gameObject().AddComponent<Text>().text = "Play";
  Click(centre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Above"});
}

TEST_F(HitTest, PressAndReleaseOverDifferentButtonsIsNoClick) {
  // The press lands on Above and the release at x = 1080 on Below; neither may count it as a
  // click.
  Frame({MouseButtonEvent{0, true, centre}});
  Frame({MouseMoveEvent{{960 + 120, 540}}});
  Frame({MouseButtonEvent{0, false, {960 + 120, 540}}});
  EXPECT_TRUE(clicked.empty());
  // Sliding off and back on before letting go still clicks.
  Frame({MouseButtonEvent{0, true, centre}});
  // (0,0) is outside both buttons. Only the places of press and release decide, not the path
  // between them.
  Frame({MouseMoveEvent{{0, 0}}});
  Frame({MouseButtonEvent{0, false, centre}});
  EXPECT_EQ(clicked, std::vector<std::string>{"Above"});
}

TEST_F(HitTest, SwitchedOffCanvasTakesNoPointer) {
  canvas->SetEnabled(false);
  Click(centre);
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(Draw().items.empty());
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTopWhateverTheHierarchy) {
  GameObject& overlayObject = world.CreateGameObject("Overlay");
  // As first sibling the overlay would come under the other canvas by hierarchy alone, so only its
  // sorting order can bring it to the top.
  overlayObject.transform().SetAsFirstSibling();
  overlayObject.AddComponent<Canvas>().sortingOrder = 5;
  MakeButton("Overlay", {0, 0}, {50, 50}, &overlayObject.transform());
  Click(centre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Overlay"});
}

TEST_F(HitTest, WithoutAnEventSystemNothingIsClickedAndThatIsReported) {
  std::vector<std::string> warnings;
  log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  eventSystem->SetEnabled(false);
  Click(centre);
  // Clicking twice shows that the warning is given once, not per click.
  Click(centre);
  log::SetSink(nullptr);
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(HitTest, RaycastAllListsEveryTargetTopMostFirst) {
  Frame();
  const std::vector<GameObject*> hits = eventSystem->RaycastAll(centre);
  // Stops before the indexing below if a hit is missing. Objects without a graphic, such as the
  // canvas, are not listed.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0], &above->gameObject());
  EXPECT_EQ(hits[1], &below->gameObject());
}

TEST_F(HitTest, PointerOverUi) {
  Frame({MouseMoveEvent{centre}});
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  Frame({MouseMoveEvent{{5, 5}}});
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  // The mouse was last moved to (5,5), off the buttons, so only the finger can make this true.
  Frame({TouchEvent{1, TouchPhase::Began, centre}});
  EXPECT_TRUE(EventSystem::IsPointerOverUI()) << "a finger counts as a pointer";
}

TEST_F(HitTest, PressOnTheUiIsClaimedSoItsDragDoesNotTurnTheView) {
  Frame({MouseButtonEvent{0, true, centre}});
  Frame({MouseMoveEvent{{centre.x + 40, centre.y}}});
  EXPECT_TRUE(Input::IsTouchClaimed(0));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal1"), 0.f);
  Frame({MouseButtonEvent{0, false, {centre.x + 40, centre.y}}});
  // A new press is judged afresh: this one starts off the UI, so the earlier claim is gone, and
  // the same 40 pixel drag that read 0 now turns the view.
  Frame({MouseButtonEvent{0, true, {10, 10}}});
  Frame({MouseMoveEvent{{50, 10}}});
  EXPECT_FALSE(Input::IsTouchClaimed(0));
  EXPECT_GT(Input::GetAxisRaw("Horizontal1"), 0.f) << "a drag on the open screen looks around";
}

TEST_F(HitTest, PressedHoveredAndDisabledLooksTintTheTargetGraphic) {
  above->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.f};
  above->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1.f};
  above->colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
  // Runs a frame so the button's new state reaches its graphic, then takes the last item drawn,
  // which is Above.
  auto drawnColourOfAbove = [this] {
    Frame();
    return Draw().items.back().quad.color;
  };
  EXPECT_EQ(drawnColourOfAbove(), (Color{1, 1, 1, 1}));
  Frame({MouseMoveEvent{centre}});
  EXPECT_EQ(drawnColourOfAbove(), (Color{0.9f, 0.9f, 0.9f, 1.f}));
  Frame({MouseButtonEvent{0, true, centre}});
  EXPECT_EQ(drawnColourOfAbove(), (Color{0.5f, 0.5f, 0.5f, 1.f}));
  Frame({MouseButtonEvent{0, false, centre}});
  // The pointer is still over the button, so the disabled colour must win over the highlighted
  // one.
  above->interactable = false;
  EXPECT_EQ(drawnColourOfAbove(), (Color{0.2f, 0.2f, 0.2f, 0.5f}));
}

TEST_F(HitTest, GroupAlphaMultipliesDownTheTree) {
  RectTransform& outer = Element("Outer", nullptr, {0, 0}, {10, 10});
  outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  RectTransform& inner = Element("Inner", &outer.transform(), {0, 0}, {10, 10});
  inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  auto& image = inner.gameObject().AddComponent<Image>();
  image.color = {1, 0, 0, 0.8f};
  RectTransform& free = Element("Free", &inner.transform(), {0, 0}, {10, 10});
  free.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
  free.gameObject().AddComponent<Image>();
  const DrawList2D list = Draw();
  // Below, Above, Inner and Free in drawing order; Outer has no graphic and adds no item.
  ASSERT_EQ(list.items.size(), 4u);
  // Both group alphas times the image's own: 0.5 * 0.5 * 0.8 = 0.2. Free ignores the groups above
  // it and stays at 1.
  EXPECT_FLOAT_EQ(list.items[2].quad.color.a, 0.2f);
  EXPECT_FLOAT_EQ(list.items[3].quad.color.a, 1.f);

  outer.GetComponent<CanvasGroup>()->alpha = 0.f;
  Frame();
  // Only Inner drops out; Free is cut off from Outer's alpha and is still drawn.
  EXPECT_EQ(Draw().items.size(), 3u) << "what cannot be seen is not drawn";
  const std::vector<GameObject*> hits = eventSystem->RaycastAll(centre);
  ASSERT_GE(hits.size(), 2u);
  EXPECT_EQ(hits[1], &inner.gameObject()) << "an invisible element still takes pointers";
  Click(centre);
  EXPECT_TRUE(clicked.empty()) << "and covers the buttons below";
}

}  // namespace
}  // namespace engine
