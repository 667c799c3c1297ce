#pragma once
// The canvases of one world: the layout walk (once per frame before drawing, or when elements
// were shown since), pointer hit tests against its result, the 2D draw list for the renderer, and
// the sprites and fonts the elements share.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;
class EventSystem;
class FontLibrary;
class Graphic;

class UiSystem : public Service {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(EventSystem& system);
  EventSystem* eventSystem() const;

  void MarkDirty() { dirty_ = true; }
  void EnsureLayout() {
    if (dirty_ && !inLayout_) Layout();
  }
  void Layout();
  int layoutCount() const { return layoutCount_; }

  // The draw list of the last layout (laid out first if out of date).
  void BuildDrawList(DrawList2D& list);

  // Graphics taking pointer hits under a screen point, top-most first (or just the top one).
  std::vector<Graphic*> RaycastAll(const Vector2& screenPoint);
  Graphic* Raycast(const Vector2& screenPoint);

  // A built-in sprite (see sprites.h); null, reported once, for a name that is none.
  const Texture* Sprite(const std::string& name);
  FontLibrary& fonts();

 private:
  struct Node {
    Rect rect;
    Matrix4x4 toScreen;
    float alpha;
    float pixelScale;
    bool blocksRaycasts;
  };
  struct DrawnGraphic {
    Ref<Graphic> graphic;
    size_t node;
  };
  struct WalkState {
    Rect rect;
    Matrix4x4 toScreen{1.f};
    float alpha = 1.f;
    float pixelScale = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };

  void Walk(GameObject& object, const WalkState& parent, Canvas* rootCanvas);
  std::vector<Canvas*> RootCanvasesInDrawOrder() const;
  bool Hits(const DrawnGraphic& entry, const Vector2& screenPoint) const;
  void ProcessPointers();

  World& world_;
  int renderCallback_ = 0;
  int inputCallback_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  bool dirty_ = true;
  bool inLayout_ = false;
  int layoutCount_ = 0;
  bool warnedNoEventSystem_ = false;
  float layoutHeight_ = 0.f;

  UiParts parts_;  // scratch for the walk
  std::vector<Node> nodes_;
  std::vector<DrawnGraphic> graphics_;  // in draw order

  std::map<std::string, std::shared_ptr<Texture>, std::less<>> sprites_;
  std::set<std::string, std::less<>> unknownSprites_;
  std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace engine
