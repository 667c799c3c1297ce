/*
 * Lays out a world's canvases and answers drawing and pointer queries from the result. Layout
 * walks each root canvas depth first and fills two lists: nodes_, with one placement per visited
 * object, and graphics_, in draw order. BuildDrawList reads graphics_ forwards and the raycasts
 * read it backwards, both calling EnsureLayout first so that a dirty mark is honoured. The
 * constructor hooks the work into the Input and Render phases and the renderer's draw source.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/ui_draw_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprites.h"

namespace engine {
namespace {

// After the input poll (order 0), so this frame's presses are seen.
constexpr int kPointerOrder = 100;
// Before the renderer draws the list.
constexpr int kLayoutOrder = -100;

// Scales first, then rotates, then moves.
Matrix4x4 LocalMatrix(const Transform& t) {
  return glm::translate(Matrix4x4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Matrix4x4(1.f), t.localScale());
}

// Scene, root and child indices from the top: the order a hierarchy walk meets an object.
std::vector<int> HierarchyPath(const World& world, const Transform& t) {
  // Collected from the object upwards, then reversed. Child 2 of root 1 in scene 0 gives {0, 1,
  // 2}; a parent's path is a prefix of its children's, so it compares as smaller.
  std::vector<int> path;
  const Transform* at = &t;
  for (; at->parent(); at = at->parent()) path.push_back(at->GetSiblingIndex());
  path.push_back(at->GetSiblingIndex());
  const Scene* scene = at->gameObject().scene();
  int sceneIndex = 0;
  for (const auto& s : world.scenes()) {
    if (s.get() == scene) break;
    ++sceneIndex;
  }
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

// The sign tells on which side of a the vector b lies; Hits uses only that.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  renderCallback_ = world_.AddPhaseCallback(FramePhase::Render, kLayoutOrder, [this] { Layout(); });
  inputCallback_ =
      world_.AddPhaseCallback(FramePhase::Input, kPointerOrder, [this] { ProcessPointers(); });
  world_.service<UiDrawSource>().fill = [this](DrawList2D& list) { BuildDrawList(list); };
}

// Both callbacks and the fill function capture `this`, so they must go before the object does.
UiSystem::~UiSystem() {
  world_.RemovePhaseCallback(renderCallback_);
  world_.RemovePhaseCallback(inputCallback_);
  if (UiDrawSource* source = world_.findService<UiDrawSource>()) source->fill = nullptr;
}

// Created on the first request and kept for the system's lifetime.
FontLibrary& UiSystem::fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  return *fonts_;
}

// The pointer is not owned: a canvas must be removed before it is destroyed, or the next layout
// would follow a dangling pointer.
void UiSystem::AddCanvas(Canvas& canvas) {
  canvases_.push_back(&canvas);
  dirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  dirty_ = true;
}

void UiSystem::AddEventSystem(EventSystem& system) { eventSystems_.push_back(&system); }
void UiSystem::RemoveEventSystem(EventSystem& system) { std::erase(eventSystems_, &system); }
// The earliest one still registered is in charge; removing it hands over to the next.
EventSystem* UiSystem::eventSystem() const {
  return eventSystems_.empty() ? nullptr : eventSystems_.front();
}

std::vector<Canvas*> UiSystem::RootCanvasesInDrawOrder() const {
  struct Entry {
    Canvas* canvas;
    std::vector<int> path;
  };
  std::vector<Entry> roots;
  for (Canvas* canvas : canvases_) {
    // A canvas under another canvas is reached by the outer one's walk. Listing it here as well
    // would lay out and draw its elements twice.
    bool nested = false;
    for (Transform* up = canvas->transform().parent(); up && !nested; up = up->parent()) {
      nested = up->gameObject().GetComponent<Canvas>() != nullptr;
    }
    if (!nested) roots.push_back({canvas, HierarchyPath(world_, canvas->transform())});
  }
  std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
    // Lower sorting orders come first and so are drawn underneath; ties follow the hierarchy.
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) {
      return a.canvas->sortingOrder < b.canvas->sortingOrder;
    }
    return a.path < b.path;
  });
  std::vector<Canvas*> ordered;
  for (const Entry& e : roots) ordered.push_back(e.canvas);
  return ordered;
}

void UiSystem::Layout() {
  // Stops EnsureLayout from re-entering when a component called during the walk makes a query. The
  // dirty flag is cleared before the walk, so a mark made during it survives and leads to another
  // layout later.
  inLayout_ = true;
  dirty_ = false;
  ++layoutCount_;
  nodes_.clear();
  graphics_.clear();
  const float width = static_cast<float>(std::max(world_.time().screenWidth, 1));
  const float height = static_cast<float>(std::max(world_.time().screenHeight, 1));
  layoutHeight_ = height;
  for (Canvas* canvas : RootCanvasesInDrawOrder()) {
    const float scale = canvas->ScaleFor(static_cast<int>(width), static_cast<int>(height));
    WalkState root;
    // The root rectangle is centred on the origin in canvas units. A 1920 by 1080 screen at scale
    // 2 gives {-480, -270, 960, 540}, and toScreen takes its corner (-480, -270) to pixel (0, 0).
    root.rect = {-width / scale * 0.5f, -height / scale * 0.5f, width / scale, height / scale};
    root.toScreen = glm::translate(Matrix4x4(1.f), Vector3(width * 0.5f, height * 0.5f, 0.f)) *
                    glm::scale(Matrix4x4(1.f), Vector3(scale, scale, 1.f));
    root.pixelScale = scale;
    // A top-level canvas's Transform follows the screen, so the elements' Transforms read
    // screen pixels too.
    Transform& t = canvas->transform();
    if (!t.parent()) {
      const Vector3 centre(width * 0.5f, height * 0.5f, 0.f);
      if (t.localPosition() != centre) t.SetLocalPosition(centre);
      if (t.localRotation() != Quaternion(1.f, 0.f, 0.f, 0.f)) t.SetLocalRotation({1.f, 0.f, 0.f, 0.f});
      if (t.localScale() != Vector3(scale, scale, 1.f)) t.SetLocalScale({scale, scale, 1.f});
    }
    Walk(canvas->gameObject(), root, canvas);
  }
  inLayout_ = false;
}

// Records an object before its children, so children are drawn over their parent and are hit
// first. An inactive object ends the walk of its branch.
void UiSystem::Walk(GameObject& object, const WalkState& parent, Canvas* rootCanvas) {
  if (!object.activeInHierarchy()) return;
  // One scratch object serves the whole recursion and the first child overwrites it, so everything
  // taken from parts_ must be used before the loop over the children.
  parts_.Clear();
  for (const auto& component : object.components()) {
    if (auto* ui = dynamic_cast<UiBehaviour*>(component.get())) ui->CollectInto(parts_);
  }
  // Drops the whole branch, for nested canvases too.
  if (parts_.canvas && !parts_.canvas->enabled()) return;

  WalkState state = parent;
  // The root canvas already has its rectangle from Layout; placing it against itself would apply
  // its transform twice.
  if (parts_.canvas == rootCanvas) {
    if (parts_.rectTransform) parts_.rectTransform->SetLayoutResult(state.rect, state.toScreen);
  } else if (RectTransform* rt = parts_.rectTransform) {
    rt->Place(parent.rect, parent.toScreen);
    state.rect = rt->placedRect();
    state.toScreen = rt->placedToScreen();
  } else {
    // A child without a RectTransform fills its parent.
    state.toScreen = parent.toScreen * LocalMatrix(object.transform());
  }
  if (const CanvasGroup* group = parts_.group) {
    const float alpha = std::clamp(group->alpha, 0.f, 1.f);
    // Groups multiply down the tree, 0.5 inside 0.5 giving 0.25, and one non-interactable or
    // non-blocking group turns that off for everything below. Ignoring the parents starts again
    // from this group's own values.
    if (group->ignoreParentGroups) {
      state.alpha = alpha;
      state.interactable = group->interactable;
      state.blocksRaycasts = group->blocksRaycasts;
    } else {
      state.alpha *= alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
  }

  // Graphics refer to their node by index because nodes_ can reallocate as the walk goes on.
  const size_t node = nodes_.size();
  nodes_.push_back({state.rect, state.toScreen, state.alpha, state.pixelScale, state.blocksRaycasts});
  // Selectables get the combined flag on each layout; this is where a Toggle refreshes its mark.
  for (Selectable* s : parts_.selectables) s->ApplyState(state.interactable);
  // Hooks run after this object is placed and before its children are, so what they change on the
  // children counts in the same walk.
  for (UiLayoutHook* hook : parts_.hooks) hook->BeforeChildrenLayout();
  for (Graphic* g : parts_.graphics) graphics_.push_back({Ref<Graphic>(g), node});

  for (Transform* child : object.transform().children()) {
    Walk(child->gameObject(), state, rootCanvas);
  }
}

void UiSystem::BuildDrawList(DrawList2D& list) {
  EnsureLayout();
  list.Clear();
  for (const DrawnGraphic& entry : graphics_) {
    Graphic* g = entry.graphic.get();
    // The list can be older than the objects: a graphic may have been destroyed or disabled since
    // the walk.
    if (!g || !g->isActiveAndEnabled()) continue;
    const Node& n = nodes_[entry.node];
    const Color& tint = g->tint();
    // Alphas multiply too: colour 0.8, tint 0.5 and group 0.5 give 0.2. A result of zero is
    // skipped below.
    const Color color{g->color.r * tint.r, g->color.g * tint.g, g->color.b * tint.b,
                      g->color.a * tint.a * n.alpha};
    if (color.a <= 0.f) continue;
    UiDrawContext context(*this, list, layoutHeight_, n.rect, n.toScreen, n.pixelScale, color);
    g->Draw(context);
  }
}

bool UiSystem::Hits(const DrawnGraphic& entry, const Vector2& p) const {
  const Node& n = nodes_[entry.node];
  const Rect& r = n.rect;
  // If both sides were zero, all the cross products would be zero and every point would count as
  // inside.
  if (r.width <= 0.f || r.height <= 0.f) return false;
  // The corners must run around the rectangle, because consecutive ones form the edges tested
  // below.
  const Vector2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  Vector2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = Vector2(n.toScreen * Vector4(local[i], 0.f, 1.f));
  // Inside a convex quad: on the same side of all four edges.
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const float side = Cross(screen[(i + 1) % 4] - screen[i], p - screen[i]);
    anyPositive = anyPositive || side > 0.f;
    anyNegative = anyNegative || side < 0.f;
  }
  // Accepts either winding, so mirrored elements can be hit; a point exactly on an edge counts as
  // inside.
  return !(anyPositive && anyNegative);
}

// Walks the draw order backwards. Colour and alpha are not looked at, so a fully transparent
// graphic still takes hits unless raycastTarget or its groups say otherwise.
std::vector<Graphic*> UiSystem::RaycastAll(const Vector2& screenPoint) {
  EnsureLayout();
  std::vector<Graphic*> hits;
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    Graphic* g = it->graphic.get();
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (nodes_[it->node].blocksRaycasts && Hits(*it, screenPoint)) hits.push_back(g);
  }
  return hits;
}

// The same filters as RaycastAll, stopping at the first hit.
Graphic* UiSystem::Raycast(const Vector2& screenPoint) {
  EnsureLayout();
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
    Graphic* g = it->graphic.get();
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (nodes_[it->node].blocksRaycasts && Hits(*it, screenPoint)) return g;
  }
  return nullptr;
}

void UiSystem::ProcessPointers() {
  if (EventSystem* events = eventSystem()) {
    events->Process();
    return;
  }
  // Without an EventSystem presses are only watched for a single warning; a press that misses the
  // graphics leaves the warning available for a later one.
  if (warnedNoEventSystem_ || canvases_.empty()) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase == TouchPhase::Began && Raycast(touch.position)) {
      log::Warning("ui: a pointer pressed on a canvas, but no EventSystem is enabled to handle it");
      warnedNoEventSystem_ = true;
      return;
    }
  }
}

// Made sprites are cached and never erased, so the returned pointer holds as long as this system.
// Failed names are remembered too, which keeps the error to one per name.
const Texture* UiSystem::Sprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  if (unknownSprites_.count(name)) return nullptr;
  TexturePtr made = MakeBuiltInSprite(name);
  if (!made) {
    unknownSprites_.insert(name);
    log::Error("ui: there is no sprite named \"" + name + "\" (" + BuiltInSpriteNames() + ")");
    return nullptr;
  }
  return sprites_.emplace(name, std::move(made)).first->second.get();
}

}  // namespace engine
