/*
 * Answers queries about registered component types: by name, by C++ type, and for fields and
 * methods along the chain of bases. One TypeInfo per type is owned by the type-keyed map, while
 * the name-keyed map points at the same object. Base links are resolved through the registry at
 * each query, and CallMethod first finds the entry for a live component's actual type and then the
 * method in it.
 */
#include "engine/core/type_registry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

std::optional<int> EnumInfo::ValueOf(const std::string& valueName) const {
  for (const auto& [n, v] : values) {
    if (n == valueName) return v;
  }
  return std::nullopt;
}

const std::string* EnumInfo::NameOf(int value) const {
  for (const auto& [n, v] : values) {
    if (v == value) return &n;
  }
  return nullptr;
}

const TypeInfo* TypeInfo::baseInfo() const {
  // A base that was declared but is not registered also gives null, so walks up the chain simply
  // end there.
  return base ? TypeRegistry::instance().Find(*base) : nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  // Starts at the most derived type, so its field hides a base field of the same name.
  for (const TypeInfo* t = this; t; t = t->baseInfo()) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == fieldName) return &f;
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
  for (const TypeInfo* t = this; t; t = t->baseInfo()) {
    for (const MethodInfo& m : t->methods) {
      if (m.name == methodName) return &m;
    }
  }
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // Inserting at the front puts the root type first: a chain walked as derived, middle, root lists
  // its fields as root, middle, derived.
  for (const TypeInfo* t = this; t; t = t->baseInfo()) chain.insert(chain.begin(), t);
  std::vector<const FieldInfo*> all;
  for (const TypeInfo* t : chain) {
    for (const FieldInfo& f : t->fields) all.push_back(&f);
  }
  return all;
}

TypeRegistry& TypeRegistry::instance() {
  // Built on first use, so static initialisers in different .cpp files can register types in
  // whatever order they run.
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

const StructInfo* TypeRegistry::FindStruct(std::type_index type) const {
  auto it = structs_.find(type);
  return it == structs_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::AllTypes() const {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, info] : byName_) all.push_back(info);
  return all;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  if (byName_.count(info.name)) {
    // Two component types with one name would make scene data ambiguous.
    std::fprintf(stderr, "component type \"%s\" registered twice\n", info.name.c_str());
    std::abort();
  }
  // The heap object keeps its address when the map rehashes, so the returned reference and the
  // byName_ pointer stay good.
  auto stored = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *stored;
  byName_[ref.name] = &ref;
  byType_[ref.type] = std::move(stored);
  return ref;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
  enums_.insert_or_assign(type, std::move(info));
}

void TypeRegistry::AddStruct(std::type_index type, StructInfo info) {
  structs_.insert_or_assign(type, std::move(info));
}

bool CallMethod(Component& component, const std::string& method, const MethodArgument& argument) {
  const TypeInfo* type = TypeRegistry::instance().TypeOf(component);
  const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
  if (!info) {
    log::Error("no bindable method \"" + method + "\" on " +
               (type ? type->name : std::string("an unregistered component")) + " of \"" +
               component.name() + "\"");
    return false;
  }
  info->call(component, argument);
  return true;
}

}  // namespace engine
