// The screens' small animated widgets: scripted entries and exits, the wrap-around bar, the
// word-by-word reveal, the radio toggles and the delayed screen fade.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/widgets/scale_on_enable.h"
#include "game/ui/widgets/ui_label.h"
#include "game/ui/widgets/ui_progress_bar.h"
#include "game/ui/widgets/ui_screen_fade_in.h"
#include "game/ui/widgets/ui_shake_rotation.h"
#include "game/ui/widgets/ui_toggle.h"
#include "game/ui/widgets/ui_tween_player.h"
#include "game/ui/widgets/ui_tweener.h"
#include "game/ui/widgets/ui_type_writer.h"
#include "game/ui/widgets/ui_utils.h"

namespace game {
namespace {

constexpr float kFrame = 1.f / 60.f;

class TweenWidgetsTest : public ::testing::Test {
 protected:
  // Rounds to the nearest whole frame. Without the added half, a quotient such as 17.999 for 0.3 s
  // would be cut to 17 frames and an animation would miss its end.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }
  engine::GameObject& Create(const std::string& name) {
    engine::GameObject& object = world.CreateGameObject(name);
    object.AddComponent<engine::RectTransform>();
    return object;
  }

  // A tweener on its own element: the element slides in from 100 units left over 0.3 s after
  // 0.2 s, and fades in over the first 0.5 s.
  UITweener& SlideAndFade(const std::string& name) {
    engine::GameObject& element = Create(name);
    auto& group = element.AddComponent<engine::CanvasGroup>();
    auto& tweener = element.AddComponent<UITweener>();
    tweener.Root = &group;
    // The resting place of the element, from which moves are offset. The slide's from value of 100
    // to the left therefore starts it at x = 10 - 100 = -90.
    tweener.originPos = {10.f, 20.f, 0.f};
    // The first two numbers of an entry are its delay and its duration. The slide (0.2 + 0.3) and
    // the fade (0 + 0.5) both end at 0.5 s, while the NONE entry stretches the whole to 10 s, so
    // tests that wait for the finish remove it first.
    tweener.Anims = {{UITweener::ANIM::MOVE_LEFT, 0.2f, 0.3f, 100.f, 0.f},
                     {UITweener::ANIM::FADE, 0.f, 0.5f, 0.f, 1.f},
                     {UITweener::ANIM::NONE, 5.f, 5.f, 0.f, 0.f}};
    // The counters belong to the fixture, so all tweeners made here add to the same two. A test
    // with several of them must remove these listeners to tell the finishes apart.
    tweener.OnForwardFinish.AddListener([this] { ++forwardFinished; });
    tweener.OnReserveFinish.AddListener([this] { ++reserveFinished; });
    return tweener;
  }

  engine::World world;
  int forwardFinished = 0;
  int reserveFinished = 0;
};

TEST_F(TweenWidgetsTest, ATweenerWithoutEntriesFinishesAtOnceEitherWay) {
  auto& tweener = Create("Empty").AddComponent<UITweener>();
  tweener.OnForwardFinish.AddListener([this] { ++forwardFinished; });
  tweener.OnReserveFinish.AddListener([this] { ++reserveFinished; });
  EXPECT_EQ(tweener.MaxDuration(), 0.f);
  // No frame is stepped in this test, so the finish events must be raised inside PlayAnim. A
  // caller waiting for the event would otherwise hang on an empty list.
  tweener.PlayAnim(true);
  EXPECT_EQ(forwardFinished, 1);
  tweener.PlayAnim(false);
  EXPECT_EQ(reserveFinished, 1);
}

TEST_F(TweenWidgetsTest, AnEntryStartsFromItsFromValuesAndFinishesAfterTheLongestEntry) {
  UITweener& tweener = SlideAndFade("Card");
  auto& group = *tweener.Root;
  engine::Transform& element = group.transform();
  EXPECT_FLOAT_EQ(tweener.MaxDuration(), 10.f) << "an entry of kind NONE still counts in the length";
  // Removes the NONE entry, so the finish comes at 0.5 s and not at 10 s.
  tweener.Anims.pop_back();
  EXPECT_FLOAT_EQ(tweener.MaxDuration(), 0.5f);

  tweener.AnimIn();
  // Both from values apply at once, even though the slide itself starts 0.2 s later. Otherwise the
  // element would stand at its resting place during the delay and then jump.
  EXPECT_EQ(element.localPosition(), engine::Vector3(-90.f, 20.f, 0.f));
  EXPECT_EQ(group.alpha, 0.f);
  Seconds(0.15f);
  EXPECT_EQ(element.localPosition(), engine::Vector3(-90.f, 20.f, 0.f)) << "the slide waits out its delay";
  EXPECT_GT(group.alpha, 0.f);
  Seconds(0.3f);
  // 0.45 s have passed, so the longest entry still runs. The next 0.1 s passes its end at 0.5 s.
  EXPECT_EQ(forwardFinished, 0);
  Seconds(0.1f);
  EXPECT_EQ(forwardFinished, 1);
  EXPECT_EQ(element.localPosition(), engine::Vector3(10.f, 20.f, 0.f));
  EXPECT_EQ(group.alpha, 1.f);

  // Played backward, the entries run from their to values to their from values, so the element
  // ends at x = -90 with alpha 0, and the other event reports it.
  tweener.AnimOut();
  Seconds(0.6f);
  EXPECT_EQ(reserveFinished, 1);
  EXPECT_EQ(element.localPosition(), engine::Vector3(-90.f, 20.f, 0.f));
  EXPECT_EQ(group.alpha, 0.f);
}

TEST_F(TweenWidgetsTest, AnExitDuringAnEntrysDelayIsNotUndoneByTheLateEntry) {
  UITweener& tweener = SlideAndFade("Card");
  tweener.Anims.pop_back();
  engine::Transform& element = tweener.Root->transform();
  tweener.AnimIn();
  Seconds(0.1f);  // the slide has not started yet
  // The slide was due to start at 0.2 s, so the exit has to cancel a start that is still pending
  // as well as the fade already running. If it did not, the late slide would carry the element to
  // x = 10 and the forward finish would be reported too.
  tweener.AnimOut();
  Seconds(1.f);
  EXPECT_EQ(element.localPosition(), engine::Vector3(-90.f, 20.f, 0.f));
  EXPECT_EQ(tweener.Root->alpha, 0.f);
  EXPECT_EQ(forwardFinished, 0);
  EXPECT_EQ(reserveFinished, 1);
}

TEST_F(TweenWidgetsTest, HideInFinishPutsTheElementAwayAndAutoPlayEntersOnEnable) {
  UITweener& tweener = SlideAndFade("Card");
  tweener.Anims.pop_back();
  tweener.HideInFinish = true;
  tweener.AutoPlay = true;
  engine::GameObject& element = tweener.gameObject();
  // AutoPlay was set on an object that was already active, so it has to be switched off and on
  // again for the enable step to see it.
  element.SetActive(false);
  element.SetActive(true);
  EXPECT_EQ(tweener.Root->alpha, 0.f) << "enabled with AutoPlay: reset and played";
  Seconds(0.6f);
  // The entry ends at 0.5 s, and HideInFinish then switches off the whole object instead of
  // leaving it in place.
  EXPECT_FALSE(element.activeSelf());
}

TEST_F(TweenWidgetsTest, APlayerWaitsForItsLongestActiveTweenerAndAnEmptyOneReportsForward) {
  auto& player = Create("Player").AddComponent<UITweenPlayer>();
  player.OnForwardFinish.AddListener([this] { ++forwardFinished; });
  player.OnReserveFinish.AddListener([this] { ++reserveFinished; });
  player.PlayReserve();
  EXPECT_EQ(forwardFinished, 1) << "an empty list reports a forward finish, even played backward";
  EXPECT_EQ(reserveFinished, 0);

  UITweener& quick = SlideAndFade("Quick");
  quick.Anims.pop_back();
  UITweener& slow = SlideAndFade("Slow");
  // One entry of 0.5 s delay and 0.5 s duration makes this tweener last 1.0 s, twice as long as
  // the quick one, so it alone decides when the player finishes.
  slow.Anims = {{UITweener::ANIM::SCALE, 0.5f, 0.5f, 0.f, 1.f}};
  UITweener& hidden = SlideAndFade("Hidden");
  hidden.Anims.pop_back();
  hidden.gameObject().SetActive(false);
  int quickFinished = 0;
  // SlideAndFade connected each tweener to the fixture's counters. From here on forwardFinished
  // must count the player's own event only.
  for (UITweener* tweener : {&quick, &slow, &hidden}) tweener->OnForwardFinish.RemoveAllListeners();
  quick.OnForwardFinish.AddListener([&quickFinished] { ++quickFinished; });
  player.ListTween = {&quick, &slow, &hidden};
  // Clears the finish that the empty list reported above.
  forwardFinished = 0;
  player.PlayForward();
  // The scale is at its from value straight away, although its delay has half a second to run.
  EXPECT_EQ(slow.transform().localScale(), engine::Vector3(0.f));
  Seconds(0.95f);
  // At 0.95 s the quick tweener is long done and the player must still wait. At 1.05 s the slow
  // one has ended too.
  EXPECT_EQ(quickFinished, 1);
  EXPECT_EQ(forwardFinished, 0);
  Seconds(0.1f);
  EXPECT_EQ(forwardFinished, 1);
  EXPECT_EQ(slow.transform().localScale(), engine::Vector3(1.f));
  // It was never moved to the slide's start at x = -90, so the player does not even set the first
  // pose of an inactive tweener.
  EXPECT_EQ(hidden.transform().localPosition(), engine::Vector3(0.f)) << "an inactive tweener is left alone";
}

class ProgressBarTest : public TweenWidgetsTest {
 protected:
  ProgressBarTest() {
    engine::GameObject& root = Create("Bar");
    root.AddComponent<engine::Canvas>();  // lays the bar out, so its parts have their widths
    bar = &root.AddComponent<UIProgressBar>();
    engine::GameObject& background = Create("BG");
    background.transform().SetParent(&root.transform());
    background.GetComponent<engine::RectTransform>()->sizeDelta = {200.f, 20.f};
    bar->BG = &background.AddComponent<engine::Image>();
    engine::GameObject& foreground = Create("FG");
    foreground.transform().SetParent(&root.transform());
    foreground.GetComponent<engine::RectTransform>()->sizeDelta = {200.f, 20.f};
    fg = &foreground.AddComponent<engine::Image>();
    bar->FG = fg;
    fgRect = foreground.GetComponent<engine::RectTransform>();
  }
  // The bar's shown amount: the fill, or the sliced width's share.
  float Shown() const { return bar->Sliced ? fgRect->sizeDelta.x / 200.f : fg->fillAmount; }

  UIProgressBar* bar = nullptr;
  engine::Image* fg = nullptr;
  engine::RectTransform* fgRect = nullptr;
};

TEST_F(ProgressBarTest, GoingDownWrapsThroughFullWithinTheSameTimeAndGoingUpSimplyFills) {
  for (bool sliced : {false, true}) {
    SCOPED_TRACE(sliced ? "sliced" : "plain");
    bar->Sliced = sliced;

    // Given both a start and an end, the bar jumps to 0.2 and then fills. This also gives the
    // second pass a fixed start, whatever the first pass left behind.
    bar->SetValue(0.2f, 0.8f, false);
    EXPECT_NEAR(Shown(), 0.2f, 1e-5f);
    float lowest = 1.f;
    // 18 frames are 0.3 s, the whole of the bar's animation. The lowest amount is tracked on each
    // frame because a wrap would show only for a moment.
    for (int i = 0; i < 18; ++i) {
      world.Step(kFrame);
      lowest = std::min(lowest, Shown());
    }
    EXPECT_NEAR(Shown(), 0.8f, 1e-4f);
    EXPECT_GE(lowest, 0.2f) << "going up never wraps";

    bar->SetValue(0.2f, false);  // from 0.8: up to full in 0.15 s, then from empty to 0.2
    float highest = 0.f;
    // The first half of the animation, 9 frames or 0.15 s, covers the climb from 0.8 to full. The
    // next frame already belongs to the second half, which starts from empty.
    for (int i = 0; i < 9; ++i) {
      world.Step(kFrame);
      highest = std::max(highest, Shown());
    }
    EXPECT_GT(highest, 0.99f) << "climbs to full before it wraps";
    world.Step(kFrame);
    EXPECT_LT(Shown(), 0.2f) << "wrapped to empty";
    // Together with the 10 frames above this makes 19, one more than the animation needs.
    Seconds(0.15f);
    EXPECT_NEAR(Shown(), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(bar->value, 0.2f);

    bar->SetValue(0.8f, 0.1f, true);  // reverse goes straight down
    Seconds(0.3f);
    EXPECT_NEAR(Shown(), 0.1f, 1e-4f);
  }
}

TEST_F(ProgressBarTest, TheThumbRidesTheFillEdgeAndHidesNearlyFull) {
  engine::GameObject& marker = Create("Thumb");
  marker.transform().SetParent(&bar->transform());
  marker.transform().SetLocalPosition({0.f, 7.f, 0.f});
  bar->Thumb = &marker.AddComponent<engine::Image>();
  // The fill is set directly, without SetValue, so the thumb must follow the image on each frame
  // and not the bar's own animation.
  fg->fillAmount = 0.25f;
  world.Step(kFrame);
  // The bar is 200 units wide around its centre, so its left edge is at -100. A fill of 0.25
  // covers 50 units and puts the thumb at -50, and its height of 7 is kept.
  EXPECT_EQ(marker.transform().localPosition(), engine::Vector3(-50.f, 7.f, 0.f));
  fg->fillAmount = 0.97f;
  world.Step(kFrame);
  EXPECT_FALSE(marker.activeSelf());
  // The limit lies between 0.96 and 0.97. The thumb's object is off at this point, so it is the
  // bar that has to switch it on again.
  fg->fillAmount = 0.96f;
  world.Step(kFrame);
  EXPECT_TRUE(marker.activeSelf());
}

class TypeWriterTest : public TweenWidgetsTest {
 protected:
  TypeWriterTest() {
    engine::GameObject& object = Create("Writer");
    text = &object.AddComponent<engine::Text>();
    label = &object.AddComponent<UILabel>();
    // The writer reaches the text only through the label, so the label must know its text before
    // an effect starts.
    label->unityText = text;
    writer = &object.AddComponent<UITypeWriter>();
    writer->Label = label;
  }
  engine::Text* text = nullptr;
  UILabel* label = nullptr;
  UITypeWriter* writer = nullptr;
};

TEST_F(TypeWriterTest, RevealsWordByWordAndShowsTheWholeTextAtTheLastWord) {
  writer->Init("find them all", 0.9f);  // a word every 0.9 / (3 × 1.5) = 0.2 s
  writer->StartEffect();
  // The first word appears without waiting. Words are added with a space in front, which leaves a
  // leading one until the whole text replaces the pieces.
  EXPECT_EQ(text->text, " find");
  EXPECT_FALSE(writer->IsFinished);
  Seconds(0.2f);
  EXPECT_EQ(text->text, " find them");
  // This is the last word's turn, and the original text is written in its place. Three words need
  // only two waits, so the reveal is over after 0.4 s of the 0.9 s given.
  Seconds(0.2f);
  EXPECT_EQ(text->text, "find them all") << "the last word is never added on its own";
  EXPECT_TRUE(writer->IsFinished);
  // Stepping on shows that nothing more is added once the effect has finished.
  Seconds(1.f);
  EXPECT_EQ(text->text, "find them all");
}

TEST_F(TypeWriterTest, NoTimeOrOneWordShowsTheTextAtOnce) {
  for (const auto& [content, duration] : {std::pair{"find them", 0.f}, std::pair{"hide", 2.f},
                                          std::pair{"", 1.f}}) {
    SCOPED_TRACE(content);
    // Earlier text in the label, so a writer that did nothing would not pass. No frame is stepped,
    // so the text has to be there when StartEffect returns.
    text->text = "old";
    writer->Init(content, duration);
    writer->StartEffect();
    EXPECT_EQ(text->text, content);
    EXPECT_TRUE(writer->IsFinished);
  }
}

TEST_F(TweenWidgetsTest, ALabelWritesEveryTextItHasAndTakesTheRichTextsColour) {
  engine::GameObject& object = Create("Label");
  auto& plain = object.AddComponent<engine::Text>();
  engine::GameObject& richObject = Create("Rich");
  auto& rich = richObject.AddComponent<engine::Text>();
  // The two texts start with different colours, so the check below can tell which of them the
  // label reads.
  plain.color = {1.f, 0.f, 0.f, 1.f};
  rich.color = {0.f, 0.f, 1.f, 1.f};
  auto& label = object.AddComponent<UILabel>();
  label.unityText = &plain;
  label.tmpText = &rich;
  world.Step(kFrame);
  EXPECT_EQ(label.color(), rich.color);
  label.SetText("50");
  EXPECT_EQ(label.text(), "50");
  EXPECT_EQ(plain.text, "50");
  EXPECT_EQ(rich.text, "50");
  label.SetColor({0.f, 1.f, 0.f, 1.f});
  EXPECT_EQ(plain.color, rich.color);
  // Hiding turns off the two text components, so the label leaves neither of its texts on screen.
  label.Hide();
  EXPECT_FALSE(plain.enabled());
  EXPECT_FALSE(rich.enabled());
}

TEST_F(TweenWidgetsTest, SelectingAToggleSwitchesTheOthersOffAndScalesThemDown) {
  auto& group = Create("Group").AddComponent<UIToggleGroup>();
  group.ScaleDiff = true;
  UIToggle* toggles[3];
  engine::GameObject* marks[3];
  int fired[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    toggles[i] = &Create("Toggle" + std::to_string(i)).AddComponent<UIToggle>();
    marks[i] = &Create("Mark" + std::to_string(i));
    // The link is needed in both directions: the toggle reaches its group through this pointer,
    // and the group reaches the other toggles through its list.
    toggles[i]->group = &group;
    toggles[i]->toggleObj = {marks[i]};
    // The index is captured by value because `i` changes with the loop, while the array is
    // captured by reference so that the counts arrive here.
    toggles[i]->OnToggleEvent.AddListener([&fired, i] { ++fired[i]; });
    group.listToggle.push_back(toggles[i]);
  }
  // All the marks start active, so the two that end up off were switched off by this call. Only
  // the selected toggle raises its event, and the others shrink to 0.8.
  toggles[1]->Select();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const bool on = i == 1;
    EXPECT_EQ(marks[i]->activeSelf(), on);
    EXPECT_EQ(fired[i], on ? 1 : 0);
    EXPECT_EQ(toggles[i]->transform().localScale(), engine::Vector3(on ? 1.f : 0.8f));
  }
}

TEST_F(TweenWidgetsTest, AScreenStaysInvisibleAndUntouchableUntilItsDelayThenFadesIn) {
  engine::GameObject& screen = Create("Screen");
  // Off while it is set up, so the delay starts when the screen is switched on and the fade uses
  // the duration set here.
  screen.SetActive(false);
  auto& group = screen.AddComponent<engine::CanvasGroup>();
  auto& fade = screen.AddComponent<UIScreenFadeIn>();
  fade.fadeDuration = 0.25f;
  screen.SetActive(true);
  // At 1.4 s the delay still holds. By 1.9 s the 0.25 s fade must be complete, so the delay has to
  // end somewhere between 1.4 s and 1.65 s.
  Seconds(1.4f);
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_FALSE(group.interactable);
  // An invisible screen that still blocked raycasts would swallow touches meant for what lies
  // behind it.
  EXPECT_FALSE(group.blocksRaycasts);
  Seconds(0.5f);
  EXPECT_EQ(group.alpha, 1.f);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksRaycasts);
}

TEST_F(TweenWidgetsTest, GrowOnShowAndThePeriodicShake) {
  engine::GameObject& badge = Create("Badge");
  badge.SetActive(false);
  badge.AddComponent<ScaleOnEnable>();
  auto& shake = badge.AddComponent<UIShakeRotation>();
  shake.delayDuration = 1.f;
  shake.duration = 0.5f;
  shake.to = {0.f, 0.f, 20.f};
  // Enabling starts both components at once. The shakes then run from 1.0 to 1.5 s and from 2.5 to
  // 3.0 s, and the checks at 0.9, 1.1, 1.6 and 2.6 s fall clearly inside a rest or a shake.
  badge.SetActive(true);
  EXPECT_EQ(badge.transform().localScale(), engine::Vector3(0.f));
  Seconds(0.9f);
  EXPECT_EQ(badge.transform().localEulerAngles().z, 0.f) << "resting before the first shake";
  Seconds(0.2f);
  EXPECT_EQ(badge.transform().localScale(), engine::Vector3(1.f));
  EXPECT_NE(badge.transform().localEulerAngles().z, 0.f);
  Seconds(0.5f);
  EXPECT_EQ(badge.transform().localEulerAngles().z, 0.f) << "a punch ends exactly at rest";
  Seconds(1.f);
  EXPECT_NE(badge.transform().localEulerAngles().z, 0.f) << "shaking again a rest later";
}

TEST(UtilsFormat, GroupsThousandsWithCommas) {
  // 999 and 1000 lie on either side of the first comma, and the negative number must not get one
  // after its sign. LLONG_MIN has no positive counterpart in a long long, so a version that simply
  // negated its input would overflow on it.
  const struct {
    long long n;
    const char* text;
  } cases[] = {{0, "0"},         {999, "999"},           {1000, "1,000"},
               {-1234567, "-1,234,567"}, {LLONG_MIN, "-9,223,372,036,854,775,808"}};
  for (const auto& c : cases) EXPECT_EQ(Utils::ToFormatString(c.n), c.text);
}

}  // namespace
}  // namespace game
