/*
 * Builds the world that the panel tests run in and registers the fake panel classes as engine
 * components. The constructor resets the statics, sets the screen size, hangs the manager's five
 * layers under one root canvas and gives the manager an empty catalogue. Tests add templates to
 * that catalogue before they call a panel's Show, which goes through the manager.
 */
#include "panel_fixture.h"

#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace game::panel_testing {

ENGINE_COMPONENT(MainScreenPanel) { t.base<MainScreen>(); }
ENGINE_COMPONENT(PlayScreenPanel) { t.base<UIPanel>(); }
ENGINE_COMPONENT(VictoryScreenPanel) { t.base<UIPanel>(); }
ENGINE_COMPONENT(SettingPopupPanel) { t.base<UIPanel>(); }
ENGINE_COMPONENT(GiftPopupPanel) { t.base<UIPanel>(); }
ENGINE_COMPONENT(RatePopupPanel) { t.base<UIPanel>(); }
ENGINE_COMPONENT(ImpostorWarningPanel) { t.base<UIPanel>(); }

namespace {

engine::Canvas& Layer(engine::World& world, const char* name, engine::Transform& root) {
  return world.CreateGameObject(name, &root).AddComponent<engine::Canvas>();
}

}  // namespace

PanelFixture::PanelFixture() {
  engine::Statics::ResetAll();
  engine::Screen::SetResolution(1920, 1080, false);
  engine::GameObject& root = world.CreateGameObject("GUIManager");
  root.AddComponent<engine::RectTransform>();
  engine::Canvas& rootCanvas = root.AddComponent<engine::Canvas>();
  gui = &root.AddComponent<GUIManager>();
  gui->Root = &rootCanvas;
  gui->LayerUI = &Layer(world, "LayerUI", root.transform());
  gui->LayerScreen = &Layer(world, "LayerScreen", root.transform());
  gui->LayerPopup = &Layer(world, "LayerPopup", root.transform());
  gui->LayerNotify = &Layer(world, "LayerNotify", root.transform());
  gui->LayerLoading = &Layer(world, "LayerLoading", root.transform());

  templates = &world.CreateGameObject("Templates");
  // With this parent off, no template under it is active in the hierarchy, so only the shown
  // copies take part in a test.
  templates->SetActive(false);
  catalogue = &world.CreateGameObject("Catalogue", &templates->transform())
                   .AddComponent<PanelInstance>();
  gui->Prefabs = catalogue;
}

std::vector<UIPanel*> PanelFixture::ScreensTopFirst() const {
  std::vector<UIPanel*> screens;
  // A stack can only be read by popping it, so this works on a copy and leaves the manager's own
  // stack as it was.
  for (auto stack = gui->ScreenStack; !stack.empty(); stack.pop()) {
    screens.push_back(stack.top().get());
  }
  return screens;
}

}  // namespace game::panel_testing
