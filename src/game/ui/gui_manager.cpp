/*
 * Creates, shows and tracks the game's panels. NewPanel is the central path: it works out the
 * panel's layer, reuses the existing copy or makes one from the catalogue, records it as a
 * notification, popup or screen, and makes it visible. The dismiss methods close a panel and take
 * it out of the popup and notification records, while going back pops the screen stack and shows
 * the screen beneath. Deferred popups wait in a queue that moves only while no popup is recorded
 * as open, so these records must match what is on screen.
 */
#include "game/ui/gui_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_helper.h"
#include "game/core/game_manager.h"
#include "game/core/string_extensions.h"
#include "game/ui/main_screen.h"
#include "game/ui/make_element_to_top_stack.h"
#include "game/ui/panel_instance.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_panel.h"

namespace game {
namespace {

bool Contains(const std::vector<engine::Ref<UIPanel>>& list, const UIPanel& panel) {
  return std::find(list.begin(), list.end(), &panel) != list.end();
}

// The stack is taken by value because std::stack offers no iteration: the search pops its own copy
// and leaves the caller's intact.
bool InStack(std::stack<engine::Ref<UIPanel>> stack, const UIPanel& panel) {
  for (; !stack.empty(); stack.pop()) {
    if (stack.top() == &panel) return true;
  }
  return false;
}

// The copy of `prefab` in `copy`, a copy of the prefab's object: the component at the same place.
UIPanel* CopiedPanel(const UIPanel& prefab, const engine::GameObject& copy) {
  // A copy carries its components in the same order as its original, so the index identifies the
  // panel: if the prefab's panel is component 2, component 2 of the copy is returned. The cast
  // gives null if that component is not a UIPanel.
  const auto& originals = prefab.gameObject().components();
  for (size_t i = 0; i < originals.size() && i < copy.components().size(); ++i) {
    if (originals[i].get() == &prefab) return dynamic_cast<UIPanel*>(copy.components()[i].get());
  }
  return nullptr;
}

}  // namespace

ENGINE_COMPONENT(GUIManager) {
  t.field("Root", &GUIManager::Root)
      .field("MainCamera", &GUIManager::MainCamera)
      .field("RootRect", &GUIManager::RootRect)
      .field("LayerUI", &GUIManager::LayerUI)
      .field("LayerScreen", &GUIManager::LayerScreen)
      .field("LayerPopup", &GUIManager::LayerPopup)
      .field("LayerNotify", &GUIManager::LayerNotify)
      .field("LayerLoading", &GUIManager::LayerLoading)
      .field("Prefabs", &GUIManager::Prefabs)
      .field("LoadingUI", &GUIManager::LoadingUI)
      .method("GoBackLastScreen", &GUIManager::GoBackLastScreen)
      .method("DismissTopPopup", &GUIManager::DismissTopPopup)
      .method("ShowGUI", &GUIManager::ShowGUI)
      .method("HideGUI", &GUIManager::HideGUI);
}

void GUIManager::Awake() {
  DestroyLayerChildren();
  Singleton::Awake();
}

void GUIManager::Init() {
  DestroyLayerChildren();
  ReloadCamera();
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    events->OnStartLoadScene.AddListener<&GUIManager::StartLoading>(*this);
    events->OnFinishLoadScene.AddListener<&GUIManager::ReloadCamera>(*this);
  }
}

// Whatever the editor left under the panel layers goes; panels are only ever made by NewPanel.
// The records of the panels destroyed here go with them, so none points at a dead panel.
void GUIManager::DestroyLayerChildren() {
  for (const engine::Ref<engine::Canvas>& layer : {LayerScreen, LayerPopup, LayerNotify}) {
    if (layer) GameManager::DestroyChildren(layer->transform());
  }
  initiedPanels.clear();
  showingPopups.clear();
  showingNotifications.clear();
  ScreenStack = {};
}

// A camera that is already set is kept; the main camera is looked up only when the reference is
// empty. It runs from Init and again after each scene load, when the old camera may be gone with
// its scene.
void GUIManager::ReloadCamera() {
  // The canvas draws over the screen by itself; the camera is kept for what projects through it.
  if (!MainCamera) MainCamera = engine::Camera::main();
}

// The steps that can fail come before any record is touched, so a null result leaves the popups,
// notifications, screen stack and current screen as they were.
UIPanel* GUIManager::NewPanel(UI_PANEL id) {
  const std::string name = StringExtensions::EnumName(id);
  // The layer type follows from the enumerator's name, so renaming a panel id can move it to
  // another layer or leave it with none.
  const PANEL_TYPE type = GameHelper::GetPanelType(name);
  if (type == PANEL_TYPE::NONE) {
    engine::log::Error("GUIManager: panel " + name +
                       " has no layer (its name names no screen, popup or notification); "
                       "nothing is shown");
    return nullptr;
  }
  UIPanel* panel = GetPanel(id);
  if (!panel) {
    const UIPanel* prefab = GetPrefab(id);
    if (!prefab) {
      engine::log::Error("GUIManager: the panel catalogue has no template for panel " + name +
                         "; nothing is shown");
      return nullptr;
    }
    engine::Canvas* layer = GetRootByType(type);
    if (!layer) {
      engine::log::Error("GUIManager: no layer canvas for panel " + name + " (type " +
                         StringExtensions::EnumName(type) + "); nothing is shown");
      return nullptr;
    }
    panel = CopiedPanel(*prefab, engine::Instantiate(prefab->gameObject(), &layer->transform()));
    if (!panel) {
      engine::log::Error("GUIManager: the copy of the template of panel " + name +
                         " has no panel; nothing is shown");
      return nullptr;
    }
    initiedPanels[id] = panel;
  }

  const engine::Ref<UIPanel> ref(panel);
  switch (type) {
    case PANEL_TYPE::NOTIFICATION:
      // A notification shown again keeps its place in the list, unlike a popup, which moves to the
      // end.
      if (!Contains(showingNotifications, *panel)) showingNotifications.push_back(ref);
      break;
    case PANEL_TYPE::POPUP:
      // Shown again while open, a popup becomes the top one.
      std::erase(showingPopups, ref);
      showingPopups.push_back(ref);
      break;
    // Every type other than popup and notification lands here, UI and LOADING included, and takes
    // part in the screen stack.
    default:
      // The current screen is closed before the new one goes on top, even when both are the same
      // panel; the activation after the switch then turns that panel on again.
      if (UIPanel* current = GetCurrentScreen(); current && current->gameObject().activeSelf()) {
        current->Close(false);
      }
      // A screen is held in the stack once. With A, B, C from bottom to top, showing A gives B, C,
      // A instead of a second A, so going back never meets it twice.
      if (InStack(ScreenStack, *panel)) {
        ScreenStack = MakeElementToTopStack(ref, std::move(ScreenStack));
      } else {
        ScreenStack.push(ref);
      }
      break;
  }
  // The last sibling is drawn over the others in its layer, so a reused panel comes to the front
  // as a new one does.
  panel->transform().SetAsLastSibling();
  panel->gameObject().SetActive(true);
  return panel;
}

UIPanel* GUIManager::GetPrefab(UI_PANEL id) const {
  const PanelInstance* catalogue = Prefabs.get();
  if (!catalogue) return nullptr;
  // A later entry overrides an earlier one.
  for (auto it = catalogue->Instances.rbegin(); it != catalogue->Instances.rend(); ++it) {
    if (UIPanel* prefab = it->get(); prefab && prefab->GetID() == id) return prefab;
  }
  return nullptr;
}

engine::Canvas* GUIManager::GetRootByType(PANEL_TYPE type) const {
  switch (type) {
    case PANEL_TYPE::UI: return LayerUI.get();
    case PANEL_TYPE::SCREEN: return LayerScreen.get();
    case PANEL_TYPE::POPUP: return LayerPopup.get();
    case PANEL_TYPE::NOTIFICATION: return LayerNotify.get();
    case PANEL_TYPE::LOADING: return LayerLoading.get();
    case PANEL_TYPE::NONE: break;
  }
  return nullptr;
}

UIPanel* GUIManager::GetCurrentScreen() const {
  return ScreenStack.empty() ? nullptr : ScreenStack.top().get();
}

UIPanel* GUIManager::GetTopPopup() const {
  return showingPopups.empty() ? nullptr : showingPopups.back().get();
}

// Null both for an id never created and for a panel destroyed since; in either case NewPanel makes
// a fresh copy and overwrites the entry.
UIPanel* GUIManager::GetPanel(UI_PANEL id) const {
  auto it = initiedPanels.find(id);
  return it == initiedPanels.end() ? nullptr : it->second.get();
}

// Pops and closes the top screen, then shows the one beneath. With main, A, B from bottom to top,
// B is popped and A is shown through NewPanel, which finds A already in the stack and adds
// nothing. An empty stack, or the main screen on top, leads to MainScreen::Show.
void GUIManager::GoBackLastScreen() {
  if (!ScreenStack.empty()) {
    const engine::Ref<UIPanel> top = ScreenStack.top();
    ScreenStack.pop();
    if (top) top->Close(false);
  }
  const UIPanel* current = GetCurrentScreen();
  if (!current || current->GetID() == UI_PANEL::MainScreen) {
    ShowMainScreen();
    return;
  }
  if (UIPanel* panel = NewPanel(current->GetID())) panel->OnAppear(0.f);
}

void GUIManager::Dismiss(UIPanel& panel) {
  const engine::Ref<UIPanel> ref(&panel);
  std::erase(showingPopups, ref);
  std::erase(showingNotifications, ref);
  // The dismissed screen stays in the stack, below the main screen.
  if (GetCurrentScreen() == &panel && panel.GetID() != UI_PANEL::MainScreen) ShowMainScreen();
}

// The popup is held by a Ref and tested again after Close, because closing may destroy it; Dismiss
// must not be given a dead panel.
void GUIManager::DismissTopPopup() {
  const engine::Ref<UIPanel> top(GetTopPopup());
  if (!top) return;
  top->Close();
  if (top) Dismiss(*top);
}

void GUIManager::DismissPanelByID(UI_PANEL id) {
  const engine::Ref<UIPanel> panel(GetPanel(id));
  if (!panel) return;
  panel->Close();
  if (panel) Dismiss(*panel);
}

void GUIManager::ClearGUI() {
  for (const auto& [id, panel] : initiedPanels) {
    if (panel) panel->CloseImmediately();
  }
}

// Actions run in the order they were added. With no popup open and an empty queue, the callback
// runs before this returns.
void GUIManager::AddPopupQueue(PopupAction callback) {
  if (!callback) {
    // An empty action at the head would hold every later popup back for good.
    engine::log::Error("GUIManager: AddPopupQueue was given no action; ignored");
    return;
  }
  QueuePopup.push_back(std::move(callback));
  CheckPopupQueue();
}

// At most one action runs per call; later ones wait for another call.
void GUIManager::CheckPopupQueue() {
  if (!showingPopups.empty() || QueuePopup.empty() || !QueuePopup.front()) return;
  // The action leaves the queue before it runs, so one that queues another popup changes a
  // consistent deque and cannot be started twice.
  const PopupAction action = std::move(QueuePopup.front());
  QueuePopup.pop_front();
  action();
}

void GUIManager::StartLoading() {
  if (LoadingUI) LoadingUI->gameObject().SetActive(true);
}

void GUIManager::FinishLoading() {
  if (LoadingUI) LoadingUI->gameObject().SetActive(false);
}

void GUIManager::ShowGUI() {
  if (LayerPopup) LayerPopup->SetEnabled(true);
}

void GUIManager::HideGUI() {
  if (LayerPopup) LayerPopup->SetEnabled(false);
}

// Counts only hits whose object is on the layer named "UI"; other raycast hits are ignored.
// Without an event system the answer is false.
bool GUIManager::HasElementAtMousePos() const {
  const engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return false;
  const int uiLayer = engine::LayerMask::NameToLayer("UI");
  const std::vector<engine::GameObject*> hits = events->RaycastAll(engine::Input::mousePosition());
  return std::any_of(hits.begin(), hits.end(),
                     [&](const engine::GameObject* hit) { return hit->layer == uiLayer; });
}

void GUIManager::ShowMainScreen() { MainScreen::Show(); }

}  // namespace game
