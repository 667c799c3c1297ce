#pragma once
// Builds the objects of one scene or prefab document, then fills in its references: the two
// phases that let an object name one that comes later in the file.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/field_reader.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct TypeInfo;

class DocumentBuilder {
 public:
  // `file` names the document in messages.
  DocumentBuilder(World& world, std::string file);

  // Builds one root object and its subtree under `parent`, which must be inactive so that no
  // callback runs before the document is complete. Null if the object could not be made.
  GameObject* BuildRoot(const nlohmann::json& data, Transform& parent);
  void ResolveReferences();

  const std::vector<GameObject*>& roots() const { return roots_; }
  const std::vector<std::string>& errors() const { return errors_; }
  void AddError(const std::string& where, const std::string& problem);

 private:
  enum class Mode { Plain, Instance, Override };

  GameObject* BuildObject(const nlohmann::json& data, Transform& parent,
                          const std::string& parentPath, bool root);
  void ApplyKeys(GameObject& object, const nlohmann::json& data, const std::string& path,
                 Mode mode);
  void ApplyTransformKey(GameObject& object, const std::string& key, const nlohmann::json& value,
                         const std::string& where);
  // The registered type a component entry names; null (with the error added) when the entry has
  // no "type" or names an unknown one.
  const TypeInfo* EntryType(const nlohmann::json& entry, const std::string& path,
                            const std::string& where);
  void AddComponents(GameObject& object, const nlohmann::json& list, const std::string& path);
  void PatchComponents(GameObject& object, const nlohmann::json& list, const std::string& path);
  void ApplyOverrides(GameObject& instance, const nlohmann::json& overrides,
                      const std::string& path);
  void ReadComponentEntry(Component& component, const TypeInfo& type, const nlohmann::json& entry,
                          const std::string& where, bool patch);
  GameObject* LookUpPrefab(const std::string& path, std::string& error);
  std::string Where(const std::string& path) const { return file_ + ": " + path; }

  World& world_;
  std::string file_;
  std::vector<GameObject*> roots_;
  int depth_ = 0;
  std::vector<std::string> errors_;
  std::vector<PendingReference> pending_;
  FieldReader reader_;
};

}  // namespace engine
