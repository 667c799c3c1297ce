/*
 * Turns a parsed JSON document into game objects under a given parent. BuildObject makes an empty
 * object or a prefab copy, ApplyKeys writes the JSON keys onto it, and the two call each other to
 * go down the tree. A problem is added to errors_ with the path where it arose, and building goes
 * on with the next key, entry or child. References wait in pending_ until ResolveReferences, which
 * has to run after the roots are built because it searches roots_ for the targets.
 */
#include "engine/scene/document_builder.h"

#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/layer_mask.h"
#include "engine/core/persistent_event.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/scene/assets.h"
#include "engine/scene/json_text.h"
#include "engine/scene/object_path.h"
#include "engine/scene/prefabs.h"

namespace engine {
namespace {

using json = nlohmann::json;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// On failure out may be half written: [1, 2, "x"] sets two parts before returning false, so use it
// only after true.
bool ReadVector3(const json& value, Vector3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (!value[i].is_number()) return false;
    out[static_cast<int>(i)] = value[i].get<float>();
  }
  return true;
}

// Folds a prefab's list of problems into one entry. Each newline stands for one further line, so
// three lines hold two newlines and give the first line plus "(and 2 more problems)".
std::string FirstLine(const std::string& text) {
  const size_t end = text.find('\n');
  if (end == std::string::npos) return text;
  size_t more = 0;
  for (char c : text) more += c == '\n';
  return text.substr(0, end) + " (and " + std::to_string(more) + " more problems)";
}

}  // namespace

DocumentBuilder::DocumentBuilder(World& world, std::string file)
    : world_(world),
      file_(std::move(file)),
      reader_(errors_, pending_, [this](const std::string& path, std::string& error) {
        return LookUpPrefab(path, error);
      }) {}

void DocumentBuilder::AddError(const std::string& where, const std::string& problem) {
  errors_.push_back(where + ": " + problem);
}

// Serves both the "prefab" key and the prefab paths reader_ asks about. The path is checked before
// the load, so one that leaves the data folder never gets to Prefabs. error is written only when
// the result is null.
GameObject* DocumentBuilder::LookUpPrefab(const std::string& path, std::string& error) {
  if (std::string bad = Assets::CheckRelativePath(path); !bad.empty()) {
    error = "prefab " + Quoted(path) + ": " + bad;
    return nullptr;
  }
  std::string problem;
  GameObject* prefab = Prefabs::Load(path, &problem);
  if (!prefab) error = "prefab " + Quoted(path) + ": " + FirstLine(problem);
  return prefab;
}

// The empty parent path makes the root's own path "/" plus its name. The true flag puts the object
// in roots_, where references are looked up later.
GameObject* DocumentBuilder::BuildRoot(const json& data, Transform& parent) {
  return BuildObject(data, parent, "", true);
}

GameObject* DocumentBuilder::BuildObject(const json& data, Transform& parent,
                                         const std::string& parentPath, bool root) {
  // Deeper trees than any level needs are refused rather than followed into a stack overflow.
  constexpr int kMaximumDepth = 200;
  // The test comes before the increment: counting from 0, the 200th level sees 199 and is built,
  // and the 201st sees 200 and is refused.
  if (depth_ >= kMaximumDepth) {
    AddError(Where(parentPath), "objects nested deeper than " + std::to_string(kMaximumDepth) +
                                    " levels");
    return nullptr;
  }
  ++depth_;
  // Takes the level off again on each way out below, including the error returns. It is declared
  // after the increment, so the refusal above, which added nothing, takes nothing off.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  if (!data.is_object()) {
    AddError(Where(parentPath.empty() ? "/" : parentPath),
             "expected an object, got " + DescribeJson(data));
    return nullptr;
  }
  std::string name = "GameObject";
  // A name that is not a string isn't reported here. The object goes on under the default or its
  // prefab's name, and ApplyKeys adds the error.
  const bool named = data.contains("name") && data["name"].is_string();
  if (named) name = data["name"].get<std::string>();
  GameObject* object = nullptr;
  Mode mode = Mode::Plain;
  if (data.contains("prefab")) {
    mode = Mode::Instance;
    // The path is needed for errors before the prefab is loaded, when an unnamed instance has no
    // name to show yet, so "(prefab)" stands in for it.
    const std::string shownPath = parentPath + "/" + (named ? name : "(prefab)");
    if (!data["prefab"].is_string()) {
      AddError(Where(shownPath), "prefab: expected a file path, got " + DescribeJson(data["prefab"]));
      return nullptr;
    }
    std::string problem;
    GameObject* prefab = LookUpPrefab(data["prefab"].get<std::string>(), problem);
    if (!prefab) {
      AddError(Where(shownPath), problem);
      return nullptr;
    }
    // The parent is inactive, so the copy wakes up only when the document is activated.
    object = &world_.Instantiate(*prefab, &parent);
    if (!named) name = prefab->name;  // an instance is named after its prefab, not a clone
    object->name = name;
  } else {
    object = &world_.CreateGameObject(name, &parent);
  }
  // The object is listed before its keys are read, so a root with bad keys is still a root that
  // references can be looked up from. Children are left out, as they are reached through their
  // parents.
  if (root) roots_.push_back(object);
  ApplyKeys(*object, data, parentPath + "/" + name, mode);
  return object;
}

// Shared by new objects, prefab instances and override patches; mode decides which keys are
// allowed and how components are treated. Nothing is undone on an error: a bad key is reported and
// the good ones beside it still take effect.
void DocumentBuilder::ApplyKeys(GameObject& object, const json& data, const std::string& path,
                                Mode mode) {
  static const std::set<std::string> kObjectKeys = {
      "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
  for (const auto& [key, value] : data.items()) {
    // This loop only reports. A plain object or an override patch with "overrides" gets the hint
    // about prefab instances, and the key is then ignored below.
    const bool instanceKey = key == "prefab" || key == "overrides";
    if (kObjectKeys.count(key) == 0 && !(instanceKey && mode == Mode::Instance)) {
      AddError(Where(path), "unknown key " + Quoted(key) +
                                (instanceKey ? " (only a prefab instance has it)" : ""));
    }
  }
  const std::string where = Where(path);
  if (data.contains("name")) {
    if (data["name"].is_string()) {
      object.name = data["name"].get<std::string>();
    } else {
      AddError(where, "name: expected a string, got " + DescribeJson(data["name"]));
    }
  }
  if (data.contains("tag")) {
    if (data["tag"].is_string()) {
      object.tag = data["tag"].get<std::string>();
    } else {
      AddError(where, "tag: expected a string, got " + DescribeJson(data["tag"]));
    }
  }
  if (data.contains("layer")) {
    const json& layer = data["layer"];
    // Names and numbers both end as a layer, or as -1 for failure, which relies on NameToLayer
    // giving a negative number for an unknown name. The range is tested in 64 bits before
    // narrowing; otherwise 4294967296 could turn into layer 0.
    const int number = layer.is_string() ? LayerMask::NameToLayer(layer.get<std::string>())
                       : layer.is_number_integer() && layer.get<int64_t>() >= 0 &&
                               layer.get<int64_t>() < LayerMask::kLayerCount
                           ? layer.get<int>()
                           : -1;
    if (number >= 0) {
      object.layer = number;
    } else if (layer.is_string()) {
      AddError(where, "layer: no layer is named " + Excerpt(layer.dump()));
    } else {
      AddError(where, "layer: expected a layer name or a number 0..31, got " + DescribeJson(layer));
    }
  }
  if (data.contains("active")) {
    if (data["active"].is_boolean()) {
      object.SetActive(data["active"].get<bool>());
    } else {
      AddError(where, "active: expected true or false, got " + DescribeJson(data["active"]));
    }
  }
  // A key that is absent changes nothing, so an instance or an override keeps the prefab's own
  // position, rotation or scale.
  for (const char* key : {"position", "rotation", "scale"}) {
    if (data.contains(key)) ApplyTransformKey(object, key, data[key], where);
  }
  if (data.contains("components")) {
    if (!data["components"].is_array()) {
      AddError(where, "components: expected a list, got " + DescribeJson(data["components"]));
    } else if (mode == Mode::Plain) {
      AddComponents(object, data["components"], path);
    } else {
      PatchComponents(object, data["components"], path);
    }
  }
  // Overrides see the prefab's own tree; children the instance adds come after it.
  if (mode == Mode::Instance && data.contains("overrides")) {
    ApplyOverrides(object, data["overrides"], path);
  }
  if (data.contains("children")) {
    const json& children = data["children"];
    if (!children.is_array()) {
      AddError(where, "children: expected a list, got " + DescribeJson(children));
    } else {
      // The result is not needed: a child that fails has added its own error, and its siblings are
      // still built.
      for (const json& child : children) BuildObject(child, object.transform(), path, false);
    }
  }
}

void DocumentBuilder::ApplyTransformKey(GameObject& object, const std::string& key,
                                        const json& value, const std::string& where) {
  Transform& transform = object.transform();
  Vector3 v(0.f);
  // A single number scales evenly: 2 means [2, 2, 2]. Position and rotation have no such short
  // form and need three numbers.
  if (key == "scale" && value.is_number()) {
    transform.SetLocalScale(Vector3(value.get<float>()));
    return;
  }
  if (!ReadVector3(value, v)) {
    AddError(where, key + ": expected [x, y, z]" + (key == "scale" ? " or a number" : "") +
                        ", got " + DescribeJson(value));
    return;
  }
  if (key == "position") transform.SetLocalPosition(v);
  // The angles are in degrees, so [0, 90, 0] is a quarter turn about y.
  if (key == "rotation") transform.SetLocalRotation(math::Euler(v));
  if (key == "scale") transform.SetLocalScale(v);
}

// Null means the error has already been added, so callers just skip the entry. A malformed entry
// is reported by its place in the list, an unknown type by its name.
const TypeInfo* DocumentBuilder::EntryType(const json& entry, const std::string& path,
                                           const std::string& where) {
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    AddError(where, "expected {\"type\": \"ComponentType\", ...}, got " +
                        (entry.is_object() ? Excerpt(entry.dump()) : DescribeJson(entry)));
    return nullptr;
  }
  const std::string typeName = entry["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::instance().Find(typeName);
  if (!type) AddError(Where(path), "unknown component type " + Quoted(typeName));
  return type;
}

void DocumentBuilder::AddComponents(GameObject& object, const json& list,
                                    const std::string& path) {
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const std::string where = Where(path) + ": components[" + std::to_string(i) + "]";
    const TypeInfo* type = EntryType(entry, path, where);
    if (!type) continue;
    const std::string typeName = entry["type"].get<std::string>();
    // A type can be registered without a way to create it. Such a component can't be added here,
    // though PatchComponents can still change one that a prefab brought along.
    if (!type->create) {
      AddError(Where(path), "component type " + typeName + " cannot be created from data");
      continue;
    }
    // The component is attached before its fields are read, because reading them needs
    // component.gameObject(). Entries aren't matched to each other here, so two of the same type
    // make two components.
    Component& component = object.AddComponent(type->create());
    ReadComponentEntry(component, *type, entry, Where(path) + ": " + typeName, false);
  }
}

// Changes components a prefab copy already has, or adds the next one of a type. "index" counts
// among the object's components of the same type, not among all of them, and is 0 when left out.
void DocumentBuilder::PatchComponents(GameObject& object, const json& list,
                                      const std::string& path) {
  std::set<std::pair<std::string, int>> patched;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const std::string where = Where(path) + ": components[" + std::to_string(i) + "]";
    const TypeInfo* type = EntryType(entry, path, where);
    if (!type) continue;
    const std::string typeName = entry["type"].get<std::string>();
    int index = 0;
    if (entry.contains("index")) {
      // Non-negative integers parse as unsigned; anything beyond an int would wrap round.
      const json& given = entry["index"];
      if (!given.is_number_unsigned() || given.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) {
        AddError(where, "index: expected a number from 0, got " + DescribeJson(entry["index"]));
        continue;
      }
      index = entry["index"].get<int>();
    }
    // The pair is noted before the component is looked for. Two entries of one type that both
    // leave out "index" mean number 0 twice, so the second is refused.
    if (!patched.insert({typeName, index}).second) {
      AddError(where, typeName + " #" + std::to_string(index) + " is patched twice");
      continue;
    }
    // Collected afresh for each entry, so components added by earlier entries count. With one
    // component of a type, index 1 adds a second and index 2 after it adds a third; in the other
    // order index 2 fails, as only one exists by then.
    std::vector<Component*> existing;
    for (const auto& c : object.components()) {
      if (TypeRegistry::instance().TypeOf(*c) == type) existing.push_back(c.get());
    }
    Component* component = nullptr;
    if (index < static_cast<int>(existing.size())) {
      component = existing[static_cast<size_t>(index)];
    } else if (index == static_cast<int>(existing.size()) && type->create) {
      component = &object.AddComponent(type->create());
    } else {
      AddError(where, "index " + std::to_string(index) + ": the object has " +
                          std::to_string(existing.size()) + " " + typeName + " component(s)");
      continue;
    }
    ReadComponentEntry(*component, *type, entry, Where(path) + ": " + typeName, true);
  }
}

// Writes one entry's values into a component that is already attached. Fields not mentioned keep
// their values, which is how a patch leaves the rest of a prefab's component alone.
void DocumentBuilder::ReadComponentEntry(Component& component, const TypeInfo& type,
                                         const json& entry, const std::string& where, bool patch) {
  auto readField = [&](const std::string& key, const json& value) {
    const FieldInfo* field = type.FindField(key);
    if (!field) {
      AddError(where, "unknown field " + Quoted(key));
      return;
    }
    // access works on an untyped pointer, so type must describe the component's real class; with
    // another type the value would land in the wrong memory.
    reader_.Read(field->type, field->access(static_cast<void*>(&component)), value,
                 component.gameObject(), where + "." + key);
  };
  for (const auto& [key, value] : entry.items()) {
    // "index" picks the component only when patching. For a newly added component it goes on to
    // readField like other field names.
    if (key == "type" || (patch && key == "index")) continue;
    if (key == "enabled") {
      if (value.is_boolean()) {
        component.SetEnabled(value.get<bool>());
      } else {
        AddError(where, "enabled: expected true or false, got " + DescribeJson(value));
      }
    } else if (key == "fields") {
      // Room for fields whose names the entry itself uses ("type", "enabled", "index").
      if (!value.is_object()) {
        AddError(where, "fields: expected an object, got " + DescribeJson(value));
        continue;
      }
      // So {"fields": {"enabled": 3}} writes to a field called "enabled", where the same key one
      // level up would switch the component.
      for (const auto& [fieldKey, fieldValue] : value.items()) readField(fieldKey, fieldValue);
    } else {
      readField(key, value);
    }
  }
}

void DocumentBuilder::ApplyOverrides(GameObject& instance, const json& overrides,
                                     const std::string& path) {
  if (!overrides.is_object()) {
    AddError(Where(path), "overrides: expected an object of \"child/path\": {...}, got " +
                              DescribeJson(overrides));
    return;
  }
  // nlohmann::json keeps object keys sorted, so patches run in key order and not as written in the
  // file. A patch that renames "a" has taken effect before "a/b" is looked up.
  for (const auto& [childPath, patch] : overrides.items()) {
    std::string problem;
    GameObject* target = FindDescendant(instance, childPath, problem);
    if (!target) {
      AddError(Where(path), "overrides: " + Quoted(childPath) + ": " + problem);
      continue;
    }
    if (!patch.is_object()) {
      AddError(Where(path), "overrides: " + Quoted(childPath) + ": expected an object, got " +
                                DescribeJson(patch));
      continue;
    }
    // A patch goes through the same code as an object, so it may itself patch components and add
    // children. Override mode refuses "prefab" and "overrides" inside it.
    ApplyKeys(*target, patch, path + "/" + childPath, Mode::Override);
  }
}

// Fills in the references put off while building, so an object may refer to one that comes later
// in the document. The slots are raw addresses inside components, which must not have moved since
// they were noted.
void DocumentBuilder::ResolveReferences() {
  for (const PendingReference& pending : pending_) {
    GameObject* from = pending.from.get();
    // When the object holding the reference is gone, its slot may be gone too, so the entry is
    // dropped without touching the slot.
    if (!from) continue;
    std::string problem;
    GameObject* target = ResolveObjectPath(pending.path, roots_, *from, problem);
    if (!target) {
      AddError(pending.where, "unresolved reference " + Quoted(pending.path) + ": " + problem);
      continue;
    }
    // The kind also tells what the slot points at: a Handle for an object or a component, a
    // PersistentCall for a call. A wrong kind would write through the wrong type.
    switch (pending.kind) {
      case PendingReference::Kind::Object:
        *static_cast<Handle*>(pending.slot) = target->handle();
        break;
      case PendingReference::Kind::Component:
      case PendingReference::Kind::Call: {
        // A type named by the reference itself goes before the field's declared type.
        Component* component = pending.namedType
                                   ? FindComponentOfType(*target, *pending.namedType)
                                   : FindComponentOfType(*target, *pending.fieldType);
        if (!component) {
          // Needed just for the message. A field type the registry does not find is shown as
          // "Transform".
          const TypeInfo* wanted = pending.namedType
                                       ? pending.namedType
                                       : TypeRegistry::instance().Find(*pending.fieldType);
          AddError(pending.where, "unresolved reference " + Quoted(pending.path) + ": " +
                                      Quoted(DocumentPathOf(*target, roots_)) + " has no " +
                                      (wanted ? wanted->name : std::string("Transform")) +
                                      " component");
          break;
        }
        if (pending.kind == PendingReference::Kind::Call) {
          static_cast<PersistentCall*>(pending.slot)->target = component;
        } else {
          *static_cast<Handle*>(pending.slot) = component->handle();
        }
        break;
      }
    }
  }
  // Emptied so that a second call doesn't repeat the errors or write through old slots.
  pending_.clear();
}

}  // namespace engine
