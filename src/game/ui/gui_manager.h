#pragma once
// The panel manager: a persistent singleton on the UI root that creates panels from its
// catalogue on first use, parents each under the layer canvas of its type, keeps the screen
// stack, the open popups and notifications and a queue of deferred popups, and shows the
// loading panel while a scene loads.
#include <deque>
#include <functional>
#include <map>
#include <stack>
#include <vector>

#include "engine/core/handle.h"
#include "game/core/enums.h"
#include "game/core/singleton.h"
#include "game/ui/panel_ids.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class PanelInstance;
class UILoading;
class UIPanel;

class GUIManager : public Singleton<GUIManager> {
 public:
  using PopupAction = std::function<void()>;

  engine::Ref<engine::Canvas> Root;
  engine::Ref<engine::Camera> MainCamera;
  engine::Ref<engine::RectTransform> RootRect;
  engine::Ref<engine::Canvas> LayerUI;
  engine::Ref<engine::Canvas> LayerScreen;
  engine::Ref<engine::Canvas> LayerPopup;
  engine::Ref<engine::Canvas> LayerNotify;
  engine::Ref<engine::Canvas> LayerLoading;
  engine::Ref<PanelInstance> Prefabs;

  // Created panels are kept for the rest of the run and reused.
  std::map<UI_PANEL, engine::Ref<UIPanel>> initiedPanels;
  std::vector<engine::Ref<UIPanel>> showingPopups;  // oldest first
  std::vector<engine::Ref<UIPanel>> showingNotifications;
  std::deque<PopupAction> QueuePopup;
  std::stack<engine::Ref<UIPanel>> ScreenStack;  // the top is the current screen
  engine::Ref<UILoading> LoadingUI;

  // Clears the layers, binds the camera and listens to the scene-load events.
  void Init();

  // The panel for `id`, created on first use, recorded as shown and made visible; the caller
  // runs its appear step. Null, with a logged error naming the id, for an id that has no layer
  // or no template.
  UIPanel* NewPanel(UI_PANEL id);
  UIPanel* GetPrefab(UI_PANEL id) const;
  engine::Canvas* GetRootByType(PANEL_TYPE type) const;
  UIPanel* GetCurrentScreen() const;
  UIPanel* GetTopPopup() const;
  UIPanel* GetPanel(UI_PANEL id) const;

  void GoBackLastScreen();
  void Dismiss(UIPanel& panel);
  void DismissTopPopup();
  void DismissPanelByID(UI_PANEL id);
  void ClearGUI();

  // Runs `callback` when no popup is open: at once, or when the popups open before it close.
  void AddPopupQueue(PopupAction callback);
  void CheckPopupQueue();

  void StartLoading();
  void FinishLoading();
  void ShowGUI();
  void HideGUI();
  void ReloadCamera();

  bool HasElementAtMousePos() const;

  void Awake() override;

 private:
  void DestroyLayerChildren();
  void ShowMainScreen();
};

}  // namespace game
