/*
 * Runs a panel's life from appearing to hiding. OnAppear restores opacity and scale, starts the
 * entry animation, then arms the optional self-close, registers events and plays the open sound.
 * Close unregisters, starts the exit and reports to the manager at once, while the hide waits for
 * the exit tween to complete. Tween callbacks hold a Ref to the panel and check it when they fire.
 * RequestPanel checks a template's class before asking the manager for a panel.
 */
#include "game/ui/ui_panel.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/string_extensions.h"
#include "game/ui/gui_manager.h"

namespace game {
namespace {

constexpr float kFadeShare = 0.75f;     // the fade takes this share of the animation's time
constexpr float kExitMoveShare = 0.25f;  // exits move a quarter of the screen while fading
constexpr float kScaledDown = 0.94f;

// The screen in the units of the canvas above `transform`, so a move of one height starts a
// panel exactly one screen away whatever the window's size.
engine::Vector2 ScreenSizeInCanvasUnits(const engine::Transform& transform) {
  // The walk does not stop at the first canvas: each one found replaces the last, so the outermost
  // ends up in top. With a scale of 1.5, a 1920 by 1080 window gives 1280 by 720 units; with no
  // canvas the scale is 1.
  const engine::Canvas* top = nullptr;
  for (const engine::Transform* t = &transform; t; t = t->parent()) {
    if (const auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) top = canvas;
  }
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const float scale = top ? top->ScaleFor(width, height) : 1.f;
  return {static_cast<float>(width) / scale, static_cast<float>(height) / scale};
}

std::string RegisteredName(const std::type_info& type) {
  const engine::TypeInfo* info = engine::TypeRegistry::instance().Find(std::type_index(type));
  return info ? info->name : type.name();
}

}  // namespace

ENGINE_COMPONENT(UIPanel) {
  t.base<QdMonobehavior>()
      .field("unscaleTime", &UIPanel::unscaleTime)
      .field("animIn", &UIPanel::animIn)
      .field("animInTime", &UIPanel::animInTime)
      .field("delayAnimIn", &UIPanel::delayAnimIn)
      .field("animInCompletedEvent", &UIPanel::animInCompletedEvent)
      .field("animOut", &UIPanel::animOut)
      .field("animOutTime", &UIPanel::animOutTime)
      .field("animOutCompletedEvent", &UIPanel::animOutCompletedEvent)
      .field("Root", &UIPanel::Root)
      .field("RootGraphic", &UIPanel::RootGraphic)
      .field("typeOpenSound", &UIPanel::typeOpenSound)
      .method("Close", static_cast<void (UIPanel::*)()>(&UIPanel::Close))
      .method("GoBack", &UIPanel::GoBack)
      .method("Hide", &UIPanel::Hide);
}
ENGINE_STATICS(UIPanel);

void UIPanel::ResetStatics() { openSoundPlayer = nullptr; }

void UIPanel::Awake() { Gui = GUIManager::Instance(); }

void UIPanel::OnAppear(float dismissTimer) {
  // A reused panel can still carry the zero opacity or reduced scale its last exit ended on, and a
  // tween left running would write over the reset.
  if (engine::CanvasGroup* group = RootGraphic.get()) {
    group->alpha = 1.f;
    engine::DOTween::Kill(*group);
  }
  if (engine::Transform* root = Root.get()) {
    root->SetLocalScale(engine::Vector3(1.f));
    engine::DOTween::Kill(*root);
  }
  AnimIn();
  if (dismissTimer > 0.f) ScheduleClose(dismissTimer);
  RegisterEvent();
  if (openSoundPlayer) openSoundPlayer(typeOpenSound);
}

void UIPanel::ScheduleClose(float timer) {
  // Dropping the pending call first leaves one timer, so the latest request decides when the panel
  // closes.
  CancelInvoke("Close");
  Invoke("Close", timer);
}

// With an exit animation, CloseImmediately may only start it, so Dismiss and the queue check can
// run while the panel is still visible. Passing false skips Dismiss but still checks the queue.
void UIPanel::Close(bool dismiss) {
  OnDisappear();
  CloseImmediately();
  GUIManager* gui = Gui.get();
  if (!gui) return;
  if (dismiss) gui->Dismiss(*this);
  gui->CheckPopupQueue();
}

void UIPanel::OnDisappear() { UnregisterEvent(); }

void UIPanel::CloseImmediately() {
  // Without an exit animation the panel hides here directly, and neither OnAnimOutComplete nor
  // animOutCompletedEvent runs.
  if (animOut != ANIM_OUT::NONE) {
    AnimOut();
    return;
  }
  CancelInvoke();
  Hide();
}

void UIPanel::OnAnimInComplete() { animInCompletedEvent.Invoke(); }

void UIPanel::OnAnimOutComplete() {
  animOutCompletedEvent.Invoke();
  CancelInvoke();
  Hide();
}

void UIPanel::Hide() { gameObject().SetActive(false); }

void UIPanel::GoBack() {
  if (GUIManager* gui = Gui.get()) gui->GoBackLastScreen();
}

void UIPanel::FadeStep(float from, float to, float seconds, float delay, bool unscaled) {
  engine::CanvasGroup* group = RootGraphic.get();
  if (!group) return;
  group->alpha = from;
  engine::DOFade(*group, to, seconds).SetDelay(delay).SetUpdate(unscaled);
}

void UIPanel::AnimIn() {
  // With NONE no tween starts, so animInCompletedEvent does not fire.
  if (animIn == ANIM_IN::NONE) return;
  engine::Transform* root = Root.get();
  if (root) engine::DOTween::Complete(*root);
  const float t = animInTime;
  const float d = delayAnimIn;
  const bool u = unscaleTime;
  const engine::Ref<UIPanel> self(this);
  auto completed = [self] {
    if (UIPanel* panel = self.get()) panel->OnAnimInComplete();
  };

  if (animIn == ANIM_IN::FADE_ALPHA) {
    // Without a group there is nothing to fade, and so no completion either.
    if (engine::CanvasGroup* group = RootGraphic.get()) {
      // Set now rather than left to the tween, so the panel stays invisible through the delay as
      // well.
      group->alpha = 0.f;
      engine::DOFade(*group, 1.f, t).SetDelay(d).SetUpdate(u).OnComplete(completed);
    }
    return;
  }
  if (!root) return;
  const engine::Vector2 screen = ScreenSizeInCanvasUnits(*root);
  // The fade shares the delay of the movement but ends first: an animInTime of 0.5 gives a fade of
  // 0.375 seconds. Completion hangs on the root's tween, so RootGraphic may be missing here.
  FadeStep(0.f, 1.f, kFadeShare * t, d, u);
  engine::Tween tween;
  switch (animIn) {
    case ANIM_IN::FROM_TOP:
      // The moving entries begin a full screen away and end at local position zero, so Root is
      // expected to rest at its parent's origin. The start is set at once, and a delayed panel
      // waits there.
      root->SetLocalPosition({0.f, screen.y, 0.f});
      tween = engine::DOLocalMoveY(*root, 0.f, t);
      break;
    case ANIM_IN::FROM_BOT:
      root->SetLocalPosition({0.f, -screen.y, 0.f});
      tween = engine::DOLocalMoveY(*root, 0.f, t);
      break;
    case ANIM_IN::FROM_LEFT:
      root->SetLocalPosition({-screen.x, 0.f, 0.f});
      tween = engine::DOLocalMoveX(*root, 0.f, t);
      break;
    case ANIM_IN::FROM_RIGHT:
      root->SetLocalPosition({screen.x, 0.f, 0.f});
      tween = engine::DOLocalMoveX(*root, 0.f, t);
      break;
    case ANIM_IN::FROM_SCALE:
      root->SetLocalScale(engine::Vector3(kScaledDown));
      tween = engine::DOScale(*root, 1.f, t);
      break;
    case ANIM_IN::NONE:
    case ANIM_IN::FADE_ALPHA:
      return;
  }
  tween.SetDelay(d).SetUpdate(u).OnComplete(completed);
}

void UIPanel::AnimOut() {
  if (animOut == ANIM_OUT::NONE) return;
  engine::Transform* root = Root.get();
  // Complete jumps a running entry to its end, so the exit starts from the resting pose instead of
  // partway through.
  if (root) engine::DOTween::Complete(*root);
  const float t = animOutTime;
  const bool u = unscaleTime;
  const engine::Ref<UIPanel> self(this);
  auto completed = [self] {
    if (UIPanel* panel = self.get()) panel->OnAnimOutComplete();
  };

  engine::CanvasGroup* group = RootGraphic.get();
  const bool animatesRoot = animOut != ANIM_OUT::FADE_ALPHA;
  // A panel set up to animate what it does not have would never hide: it hides at once.
  if ((animatesRoot && !root) || (!animatesRoot && !group)) {
    engine::log::Warning("UIPanel " + gameObject().name + ": exit animation " +
                         StringExtensions::EnumName(animOut) + " lacks its " +
                         (animatesRoot ? "Root" : "RootGraphic") + "; hiding at once");
    OnAnimOutComplete();
    return;
  }
  if (!animatesRoot) {
    group->alpha = 1.f;
    engine::DOFade(*group, 0.f, t).SetUpdate(u).OnComplete(completed);
    return;
  }
  const engine::Vector2 screen = ScreenSizeInCanvasUnits(*root);
  // The panel hides at the end of the root's tween, not of this fade. With animOutTime 0.5 and a
  // screen 1080 units high, the opacity reaches 0 after 0.375 seconds, and TO_TOP moves on to y
  // 270 by 0.5.
  FadeStep(1.f, 0.f, kFadeShare * t, 0.f, u);
  switch (animOut) {
    case ANIM_OUT::TO_TOP:
      engine::DOLocalMoveY(*root, kExitMoveShare * screen.y, t).SetUpdate(u).OnComplete(completed);
      break;
    case ANIM_OUT::TO_BOT:
      engine::DOLocalMoveY(*root, -kExitMoveShare * screen.y, t).SetUpdate(u).OnComplete(completed);
      break;
    case ANIM_OUT::TO_LEFT:
      engine::DOLocalMoveX(*root, -kExitMoveShare * screen.x, t).SetUpdate(u).OnComplete(completed);
      break;
    case ANIM_OUT::TO_RIGHT:
      engine::DOLocalMoveX(*root, kExitMoveShare * screen.x, t).SetUpdate(u).OnComplete(completed);
      break;
    case ANIM_OUT::TO_SCALE:
      // The shrink keeps game time even on an unscaled panel: a paused game holds it.
      root->SetLocalScale(engine::Vector3(1.f));
      engine::DOScale(*root, kScaledDown, t).OnComplete(completed);
      break;
    case ANIM_OUT::NONE:
    case ANIM_OUT::FADE_ALPHA:
      break;
  }
}

UIPanel* UIPanel::RequestPanel(UI_PANEL id, bool (*isPanel)(const UIPanel&),
                               const std::type_info& expected) {
  GUIManager* gui = GUIManager::Instance();
  if (!gui) return nullptr;
  // A panel already made is inspected in preference to its prefab. The check matters because
  // NewPanelAs converts the result with static_cast, which tests nothing at run time.
  const UIPanel* source = gui->GetPanel(id);
  if (!source) source = gui->GetPrefab(id);
  if (source && !isPanel(*source)) {
    engine::log::Error("GUIManager: the template of panel " + StringExtensions::EnumName(id) +
                       " is a " + RegisteredName(typeid(*source)) + ", not a " +
                       RegisteredName(expected) + "; fix the panel catalogue");
    return nullptr;
  }
  return gui->NewPanel(id);
}

}  // namespace game
