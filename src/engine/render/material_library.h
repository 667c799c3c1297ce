#pragma once
// Materials named in scene data. A material written as an object with a "name" is kept here so
// later renderers can share it by giving just that name (switching a shared wall material's
// render mode then changes every wall). Defining a name twice differently is an error.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace engine {

class MaterialLibrary : public Service {
 public:
  explicit MaterialLibrary(World&) {}

  // A string names a defined material; an object defines one. On failure the result is null
  // and `error` says what is wrong.
  MaterialPtr Resolve(const nlohmann::json& value, std::string& error);
  MaterialPtr Find(const std::string& name) const;

 private:
  struct Entry {
    MaterialPtr material;
    std::string definition;  // the defining JSON, to tell a repeat from a conflict
  };
  std::map<std::string, Entry> named_;
};

// Builds a material from its JSON description; returns an error text or empty.
std::string ParseMaterial(const nlohmann::json& value, Material& material);

// The custom field reader for MaterialPtr fields (uses the current world's library).
std::string ReadMaterialField(MaterialPtr& material, const nlohmann::json& value);

}  // namespace engine
