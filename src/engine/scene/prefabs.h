#pragma once
// Prefab templates: a prefab file is read once per world into a template object that no lookup,
// update or scene load ever sees; Instantiate copies it.
#include <string>

namespace engine {

class GameObject;

class Prefabs {
 public:
  // The template root of a prefab file (a path relative to the asset root), or null and the
  // problems (one a line) when it cannot be loaded. Loaded once; later calls give the same
  // template, or the same problems.
  static GameObject* Load(const std::string& relativePath, std::string* error = nullptr);
};

}  // namespace engine
