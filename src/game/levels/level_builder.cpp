#include "game/levels/level_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/prefabs.h"
#include "game/camera/fog_controller.h"
#include "game/camera/level_viewpoint.h"
#include "game/hazards/tele_base.h"
#include "game/levels/level_start.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

constexpr const char* kLevelPrefab = "prefabs/levels/level.json";
constexpr const char* kSpawnPrefab = "prefabs/levels/spawn_point.json";
constexpr const char* kWallTag = "Border";
constexpr const char* kTeleportDestination = "Destination";
constexpr float kFloorThickness = 0.2f;
// The level the game continues with after the last one.
constexpr const char* kWrapAroundLevel = "LEVEL 6";
constexpr const char* kFogPrefab = "prefabs/levels/fog_of_war.json";
// The fog's plane lies just over the wall tops, well below the follow camera, so the corridors
// ahead stay dark until the player has been near them; its eye, where the clearing ray starts,
// stands high over the maze's centre, so the ray meets the plane just above the player.
constexpr float kFogAboveWalls = 0.3f;
constexpr float kFogEyeHeight = 40.f;
constexpr float kFogVertexSpacing = 1.f;

// Groups whose objects need a component of their own come from a prefab; the rest are plain.
const std::map<std::string, std::string>& GroupPrefabs() {
  static const std::map<std::string, std::string> prefabs = {
      {"Partners", "prefabs/levels/groups/partners.json"},
      {"Enemies3", "prefabs/levels/groups/enemies.json"},
      {"Coins", "prefabs/levels/groups/coins.json"},
      {"Buff", "prefabs/levels/groups/buff.json"},
      {"MapSpecialStructure", "prefabs/levels/groups/special_structure.json"},
      {"Teleporters", "prefabs/levels/groups/teleporters.json"},
  };
  return prefabs;
}

std::string ThemePrefab(int theme, const char* part) {
  return "prefabs/levels/themes/" + std::string(part) + "_" + std::to_string(theme) + ".json";
}

class Builder {
 public:
  Builder(const LevelLayout& layout, std::vector<std::string>& problems)
      : layout_(layout), problems_(problems) {}

  GameObject* Build(Transform& parent) {
    engine::World& world = engine::World::current();
    // Everything is made under a switched-off holder, so no component wakes before the level
    // is complete (and the level itself stays off when it moves to its parent).
    GameObject& holder = world.CreateGameObject("(level under construction)");
    holder.SetActive(false);
    GameObject& level = Make(kLevelPrefab, layout_.name, holder.transform());
    level.SetActive(false);
    KeepWallsOffTheNavigationMesh(level);
    world.CreateGameObject("THEME " + std::to_string(layout_.theme), &level.transform());
    BuildFloor(level.transform());
    BuildWalls(level.transform());
    BuildSpawnPoint(level.transform());
    BuildViewpoint(level.transform());
    BuildMarkers(level.transform());
    DressSeekers(level.transform());
    BuildFog(level.transform());
    ApplyComponentValues(level);
    level.transform().SetParent(&parent, false);
    world.DestroyImmediate(holder);
    return &level;
  }

 private:
  // The mesh is voxelised from the colliders' surfaces, so the hollow inside of a wall would read
  // as a floor with the wall's height of headroom; asking for more headroom than that keeps
  // characters in the corridors, which are open to the sky.
  void KeepWallsOffTheNavigationMesh(GameObject& level) const {
    if (auto* surface = level.GetComponent<engine::NavMeshSurface>()) {
      surface->agentHeight = std::max(surface->agentHeight, layout_.wallHeight + 0.5f);
    }
  }

  Vector3 CellCenter(float row, float column) const {
    const float cell = layout_.cellSize;
    return Vector3((column - (layout_.width() - 1) * 0.5f) * cell, 0.f,
                   ((layout_.height() - 1) * 0.5f - row) * cell);
  }

  // A copy of the prefab, or a plain object when it cannot be loaded (reported once).
  GameObject& Make(const std::string& prefab, const std::string& name, Transform& parent) {
    std::string error;
    GameObject* object = nullptr;
    if (GameObject* original = engine::Prefabs::Load(prefab, &error)) {
      object = &engine::Instantiate(*original, &parent);
      object->name = name;
    } else {
      if (reported_.insert(prefab).second) {
        problems_.push_back(layout_.file + ": prefab " + prefab + ": " + error);
      }
      object = &engine::World::current().CreateGameObject(name, &parent);
    }
    return *object;
  }

  void BuildFloor(Transform& level) {
    GameObject& floor = Make(ThemePrefab(layout_.theme, "floor"), "Floor", level);
    floor.transform().SetLocalPosition(Vector3(0.f, -kFloorThickness * 0.5f, 0.f));
    floor.transform().SetLocalScale(Vector3(layout_.width() * layout_.cellSize, kFloorThickness,
                                            layout_.height() * layout_.cellSize));
  }

  // Runs of wall cells become one piece each: rows first, then what is left by columns.
  void BuildWalls(Transform& level) {
    GameObject& walls = engine::World::current().CreateGameObject("Walls", &level);
    const int h = layout_.height(), w = layout_.width();
    std::vector<char> used(static_cast<size_t>(w * h), 0);
    auto free = [&](int r, int c) {
      return layout_.at(r, c) == kWallSymbol && !used[static_cast<size_t>(r * w + c)];
    };
    int count = 0;
    auto piece = [&](int r0, int c0, int rows, int columns) {
      for (int r = r0; r < r0 + rows; ++r) {
        for (int c = c0; c < c0 + columns; ++c) used[static_cast<size_t>(r * w + c)] = 1;
      }
      GameObject& wall = Make(ThemePrefab(layout_.theme, "wall"), "Wall " + std::to_string(++count),
                              walls.transform());
      wall.tag = kWallTag;
      Vector3 center = CellCenter(r0 + (rows - 1) * 0.5f, c0 + (columns - 1) * 0.5f);
      center.y = layout_.wallHeight * 0.5f;
      wall.transform().SetLocalPosition(center);
      wall.transform().SetLocalScale(Vector3(columns * layout_.cellSize, layout_.wallHeight,
                                             rows * layout_.cellSize));
    };
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        int length = 0;
        while (c + length < w && free(r, c + length)) ++length;
        if (length >= 2) piece(r, c, 1, length);
        c += std::max(length - 1, 0);
      }
    }
    for (int c = 0; c < w; ++c) {
      for (int r = 0; r < h; ++r) {
        int length = 0;
        while (r + length < h && free(r + length, c)) ++length;
        if (length >= 1) piece(r, c, length, 1);
        r += std::max(length - 1, 0);
      }
    }
  }

  // The player starts facing the first open way out of the spawn cell: north, east, south, west.
  void BuildSpawnPoint(Transform& level) {
    for (int r = 0; r < layout_.height(); ++r) {
      for (int c = 0; c < layout_.width(); ++c) {
        if (layout_.at(r, c) != kSpawnSymbol) continue;
        GameObject& spawn = Make(kSpawnPrefab, "SpawnPoint", level);
        if (auto* start = level.gameObject().GetComponent<LevelStart>()) start->playerSpawnPoint = &spawn;
        spawn.transform().SetLocalPosition(CellCenter(static_cast<float>(r), static_cast<float>(c)));
        const int ways[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        for (int way = 0; way < 4; ++way) {
          if (layout_.at(r + ways[way][0], c + ways[way][1]) != kWallSymbol) {
            spawn.transform().SetLocalRotation(engine::math::Euler(0.f, 90.f * way, 0.f));
            break;
          }
        }
        return;
      }
    }
  }

  void BuildViewpoint(Transform& level) {
    GameObject& viewpoint = engine::World::current().CreateGameObject("LevelCamera", &level);
    const Viewpoint fitted = FitLevelViewpoint(layout_.width() * layout_.cellSize,
                                               layout_.height() * layout_.cellSize, layout_.wallHeight);
    viewpoint.transform().SetLocalPosition(fitted.position);
    viewpoint.transform().SetLocalRotation(fitted.rotation);
  }

  void BuildFog(Transform& level) {
    if (!layout_.fog) return;
    GameObject& fog = Make(kFogPrefab, "FogOfWar", level);
    fog.transform().SetLocalPosition(Vector3(0.f, kFogEyeHeight, 0.f));
    Transform* plane = fog.transform().Find("Plane");
    if (!plane) {
      problems_.push_back(layout_.file + ": prefab " + kFogPrefab + ": no child \"Plane\" to carry the fog");
      return;
    }
    const float width = layout_.width() * layout_.cellSize, depth = layout_.height() * layout_.cellSize;
    plane->SetLocalPosition(Vector3(0.f, layout_.wallHeight + kFogAboveWalls - kFogEyeHeight, 0.f));
    if (auto* filter = plane->gameObject().GetComponent<engine::MeshFilter>()) {
      filter->SetSharedMesh(FogGrid(width, depth));
    }
    if (auto* box = plane->gameObject().GetComponent<engine::BoxCollider>()) {
      box->size = Vector3(width, box->size.y, depth);
    }
  }

  // A flat grid facing up, centred on its origin, a vertex every kFogVertexSpacing units.
  static std::shared_ptr<const engine::Mesh> FogGrid(float width, float depth) {
    const int columns = std::max(1, static_cast<int>(std::ceil(width / kFogVertexSpacing)));
    const int rows = std::max(1, static_cast<int>(std::ceil(depth / kFogVertexSpacing)));
    engine::MeshBuilder b;
    for (int z = 0; z <= rows; ++z) {
      for (int x = 0; x <= columns; ++x) {
        const float fx = static_cast<float>(x) / columns, fz = static_cast<float>(z) / rows;
        b.Add({width * (fx - 0.5f), 0.f, depth * (fz - 0.5f)}, {0.f, 1.f, 0.f}, {fx, fz});
      }
    }
    for (int z = 0; z < rows; ++z) {
      for (int x = 0; x < columns; ++x) {
        const uint32_t a = static_cast<uint32_t>(z * (columns + 1) + x);
        b.QuadFace(a, a + 1, a + static_cast<uint32_t>(columns) + 2, a + static_cast<uint32_t>(columns) + 1);
      }
    }
    return b.Finish("FogOfWar");
  }

  void BuildMarkers(Transform& level) {
    std::map<std::string, GameObject*> groups;
    std::map<std::string, int> counts;
    std::vector<GameObject*> teleporters;
    // Groups appear in legend order, each only when the level has one of its markers.
    for (const MarkerKind& kind : MarkerKinds()) {
      for (int r = 0; r < layout_.height(); ++r) {
        for (int c = 0; c < layout_.width(); ++c) {
          if (layout_.at(r, c) != kind.symbol) continue;
          GameObject*& group = groups[kind.group];
          if (!group) group = &MakeGroup(kind.group, level);
          GameObject& marker = Make(kind.prefab,
                                    std::string(kind.name) + " " + std::to_string(++counts[kind.name]),
                                    group->transform());
          Vector3 position = CellCenter(static_cast<float>(r), static_cast<float>(c));
          position.y = marker.transform().localPosition().y;
          marker.transform().SetLocalPosition(position);
          if (kind.symbol == kTeleporterSymbol) teleporters.push_back(&marker);
        }
      }
    }
    LinkTeleporters(teleporters);
  }

  // Each seeker's model (its child 1, named by the skin) becomes the level's seeker skin, placed
  // and sized as the prefab's was.
  void DressSeekers(Transform& level) {
    constexpr int kSkinChild = 1;
    Transform* seekers = layout_.seekerSkin.empty() ? nullptr : level.Find("Enemies3");
    if (!seekers) return;
    const std::string prefab = "prefabs/player/skins/" + layout_.seekerSkin + ".json";
    for (Transform* seeker : seekers->children()) {
      if (seeker->childCount() <= kSkinChild) continue;
      Transform* old = seeker->GetChild(kSkinChild);
      if (old->gameObject().name == layout_.seekerSkin) continue;
      GameObject& skin = Make(prefab, layout_.seekerSkin, *seeker);
      skin.transform().SetLocalPosition(old->localPosition());
      skin.transform().SetLocalRotation(old->localRotation());
      skin.transform().SetLocalScale(old->localScale());
      engine::World::current().DestroyImmediate(old->gameObject());
      skin.transform().SetSiblingIndex(kSkinChild);
    }
  }

  // The level's own editor values, on every object of the level with that component.
  void ApplyComponentValues(GameObject& level) const {
    for (const ComponentValues& values : layout_.componentValues) {
      const engine::TypeInfo* type = engine::TypeRegistry::instance().Find(values.type);
      if (!type) continue;  // the layout was checked against the registry
      SetValuesBelow(level, *type, values);
    }
  }

  static void SetValuesBelow(GameObject& object, const engine::TypeInfo& type,
                             const ComponentValues& values) {
    if (engine::Component* component = engine::FindComponentOfType(object, type)) {
      for (const auto& [field, value] : values.fields) {
        const engine::FieldInfo* info = type.FindField(field);
        void* member = info->access(component);
        switch (info->type.kind) {
          case engine::FieldKind::Bool: *static_cast<bool*>(member) = value != 0.; break;
          case engine::FieldKind::Int: *static_cast<int*>(member) = static_cast<int>(value); break;
          case engine::FieldKind::Float: *static_cast<float*>(member) = static_cast<float>(value); break;
          case engine::FieldKind::Double: *static_cast<double*>(member) = value; break;
          default: break;  // the layout only takes the kinds above
        }
      }
    }
    for (engine::Transform* child : object.transform().children()) {
      SetValuesBelow(child->gameObject(), type, values);
    }
  }

  GameObject& MakeGroup(const std::string& name, Transform& level) {
    auto prefab = GroupPrefabs().find(name);
    if (prefab == GroupPrefabs().end()) {
      return engine::World::current().CreateGameObject(name, &level);
    }
    return Make(prefab->second, name, level);
  }

  // Teleporters in reading order work in pairs: each one's destination is its partner. The
  // group's registry lists them all.
  void LinkTeleporters(const std::vector<GameObject*>& teleporters) {
    if (!teleporters.empty()) {
      if (auto* registry = teleporters.front()->transform().parent()->gameObject().GetComponent<TeleBase>()) {
        registry->initTeleportBases.assign(teleporters.begin(), teleporters.end());
      }
    }
    for (size_t i = 0; i + 1 < teleporters.size(); i += 2) {
      for (size_t side = 0; side < 2; ++side) {
        GameObject& from = *teleporters[i + side];
        const GameObject& to = *teleporters[i + 1 - side];
        Transform* destination = from.transform().Find(kTeleportDestination);
        if (!destination) {
          problems_.push_back(layout_.file + ": " + from.name + ": its prefab has no child \"" +
                              kTeleportDestination + "\" to send characters to");
          continue;
        }
        destination->SetPosition(to.transform().position());
      }
    }
  }

  const LevelLayout& layout_;
  std::vector<std::string>& problems_;
  std::set<std::string> reported_;
};

int LevelNumber(const std::string& name) { return std::stoi(name.substr(6)); }

// Reads the scene's list of level files and checks them as a set: unique names, numbers from 1
// without gaps, and the level the game continues with present.
std::string ReadLevelList(std::vector<LevelLayout>& levels, const nlohmann::json& value) {
  if (!value.is_array()) return "expected a list of level files";
  std::vector<std::string> problems;
  std::vector<LevelLayout> read;
  for (const nlohmann::json& entry : value) {
    if (!entry.is_string()) {
      problems.push_back("expected the path of a level file, got " + engine::DescribeJson(entry));
      continue;
    }
    if (std::optional<LevelLayout> layout = LoadLevelLayout(entry.get<std::string>(), problems)) {
      read.push_back(std::move(*layout));
    }
  }
  std::map<int, std::string> byNumber;
  for (const LevelLayout& layout : read) {
    auto [it, added] = byNumber.emplace(LevelNumber(layout.name), layout.file);
    if (!added) problems.push_back(layout.file + ": " + layout.name + " is also " + it->second);
  }
  int expected = 1;
  for (const auto& [number, file] : byNumber) {
    if (number != expected) {
      problems.push_back("LEVEL " + std::to_string(expected) +
                         " is missing: level numbers run from 1 without gaps");
      break;
    }
    ++expected;
  }
  if (!read.empty() && !byNumber.count(LevelNumber(kWrapAroundLevel))) {
    problems.push_back(std::string("there is no ") + kWrapAroundLevel +
                       ", where the game continues after the last level");
  }
  if (!problems.empty()) {
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "\n") + problem;
    return text;
  }
  levels = std::move(read);
  return {};
}

}  // namespace

GameObject* BuildLevel(const LevelLayout& layout, Transform& parent,
                       std::vector<std::string>& problems) {
  return Builder(layout, problems).Build(parent);
}

std::vector<std::string> PrefabsUsedBy(const LevelLayout& layout) {
  std::set<std::string> used = {kLevelPrefab, kSpawnPrefab, ThemePrefab(layout.theme, "floor"),
                                ThemePrefab(layout.theme, "wall")};
  if (layout.fog) used.insert(kFogPrefab);
  for (const std::string& row : layout.rows) {
    for (char symbol : row) {
      if (const MarkerKind* kind = FindMarkerKind(symbol)) {
        used.insert(kind->prefab);
        if (auto group = GroupPrefabs().find(kind->group); group != GroupPrefabs().end()) {
          used.insert(group->second);
        }
      }
    }
  }
  return {used.begin(), used.end()};
}

ENGINE_COMPONENT(LevelBuilder) {
  t.customField<std::vector<LevelLayout>>("levels", &LevelBuilder::levels, &ReadLevelList)
      .field("player", &LevelBuilder::player)
      .field("pet", &LevelBuilder::pet);
}

void LevelBuilder::Awake() {
  // The levels go in front of the object's own children, in the order the scene lists them.
  int index = 0;
  for (const LevelLayout& layout : levels) {
    std::vector<std::string> problems;
    if (GameObject* level = BuildLevel(layout, transform(), problems)) {
      level->transform().SetSiblingIndex(index++);
      if (auto* start = level->GetComponent<LevelStart>()) {
        start->player = player;
        start->pet = pet;
      }
      if (auto* fog = level->GetComponentInChildren<FogController>(true); fog && player) {
        fog->m_player = &player->transform();
      }
    }
    // A level without its parts is no level to play.
    for (const std::string& problem : problems) {
      engine::Application::Fail(engine::Application::kExitDataError, problem);
    }
  }
}

}  // namespace game
