#pragma once
// The base of the panels the panel manager creates from its catalogue. A panel is made once and
// reused: showing it runs its appear step (entry animation, optional self-close, open sound),
// closing runs its exit animation and hides it when that ends. What each panel shows is filled
// by its subclass's appear step.
#include <functional>
#include <typeinfo>

#include "engine/core/handle.h"
#include "engine/core/persistent_event.h"
#include "game/core/enums.h"
#include "game/core/qd_monobehavior.h"
#include "game/ui/panel_ids.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace game {

class GUIManager;

class UIPanel : public QdMonobehavior {
 public:
  engine::Ref<GUIManager> Gui;  // the manager, taken when the panel is created

  bool unscaleTime = false;  // animations keep running while the game is paused
  ANIM_IN animIn = ANIM_IN::NONE;
  float animInTime = 0.5f;
  float delayAnimIn = 0.f;
  engine::PersistentEvent animInCompletedEvent;
  ANIM_OUT animOut = ANIM_OUT::NONE;
  float animOutTime = 0.5f;
  engine::PersistentEvent animOutCompletedEvent;
  engine::Ref<engine::Transform> Root;           // what moves and scales
  engine::Ref<engine::CanvasGroup> RootGraphic;  // optional: the panel's group opacity
  TYPE_SOUND typeOpenSound = TYPE_SOUND::OPEN_POPUP;

  // Plays a panel's open sound; the game's audio player installs itself here when it starts.
  inline static std::function<void(TYPE_SOUND)> openSoundPlayer;

  virtual UI_PANEL GetID() const { return UI_PANEL::NONE; }
  virtual void OnAppear(float dismissTimer);
  virtual void OnAnimInComplete();
  virtual void OnDisappear();
  virtual void Close() { Close(true); }
  virtual void ScheduleClose(float timer);
  virtual void OnAnimOutComplete();
  virtual void Hide();
  virtual void RegisterEvent() {}
  virtual void UnregisterEvent() {}

  void AnimIn();
  void AnimOut();
  void GoBack();
  void Close(bool dismiss);
  void CloseImmediately();

  void Awake() override;

  static void ResetStatics();

 protected:
  // The class-wide Show of a subclass: the manager's panel for `id`, or null (and a logged
  // configuration error) when there is none or the catalogue's template is of another class.
  template <class Panel>
  static Panel* NewPanelAs(UI_PANEL id) {
    return static_cast<Panel*>(RequestPanel(id, &IsA<Panel>, typeid(Panel)));
  }

 private:
  template <class Panel>
  static bool IsA(const UIPanel& panel) {
    return dynamic_cast<const Panel*>(&panel) != nullptr;
  }
  // The class is checked before anything is made, so a wrong template never shows.
  static UIPanel* RequestPanel(UI_PANEL id, bool (*isPanel)(const UIPanel&),
                               const std::type_info& expected);
  // Sets the group's opacity to `from` and fades it to `to` over `seconds`, if there is a group.
  void FadeStep(float from, float to, float seconds, float delay, bool unscaled);
};

}  // namespace game
