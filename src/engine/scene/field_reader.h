#pragma once
// Reads JSON values into registered fields of any kind. References to objects in the same
// document are recorded and filled in once the whole document exists.
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"

namespace engine {

class GameObject;
class Component;
struct FieldType;
struct TypeInfo;

struct PendingReference {
  enum class Kind { Object, Component, Call };
  Kind kind = Kind::Object;
  void* slot = nullptr;  // the Ref's handle, or the PersistentCall whose target is missing
  std::optional<std::type_index> fieldType;  // Component: the type the field holds
  const TypeInfo* namedType = nullptr;       // Component: ":Type"; Call: the handler's type
  std::string path;
  Ref<GameObject> from;
  std::string where;  // "file: /Object: Type.field" for messages
};

// The component of `object` that is a `type` (Transform included), or null.
Component* FindComponentOfType(const GameObject& object, std::type_index type);
Component* FindComponentOfType(const GameObject& object, const TypeInfo& type);
// Whether a component type named in data fits a field of `fieldType`.
bool IsSameOrDerived(const TypeInfo& type, std::type_index fieldType);
std::string DescribeJson(const nlohmann::json& value);

class FieldReader {
 public:
  // Gives a prefab's template root, or null and the reason.
  using PrefabLookup = std::function<GameObject*(const std::string& path, std::string& error)>;

  FieldReader(std::vector<std::string>& errors, std::vector<PendingReference>& pending,
              PrefabLookup prefabs)
      : errors_(errors), pending_(pending), prefabs_(std::move(prefabs)) {}

  // Reads `value` into `member`, a field of `owner`'s component; `where` names it in messages.
  void Read(const FieldType& type, void* member, const nlohmann::json& value, GameObject& owner,
            const std::string& where);

 private:
  void Fail(const std::string& where, const std::string& problem);
  bool ReadNumbers(const nlohmann::json& value, float* out, size_t count, const std::string& where,
                   const char* shape);
  void ReadReference(const FieldType& type, void* member, const nlohmann::json& value,
                     GameObject& owner, const std::string& where);
  void ReadEvent(void* member, const nlohmann::json& value, GameObject& owner,
                 const std::string& where);
  void ReadStruct(const FieldType& type, void* member, const nlohmann::json& value,
                  GameObject& owner, const std::string& where);

  std::vector<std::string>& errors_;
  std::vector<PendingReference>& pending_;
  PrefabLookup prefabs_;
};

}  // namespace engine
