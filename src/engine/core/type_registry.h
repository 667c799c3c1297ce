/*
 * Turns member pointers into runtime descriptions of component types, enums and structs. The
 * macros at the end define static variables whose initialisers call the Register functions; these
 * create an entry in the single TypeRegistry and, except for enums, hand a builder to the block
 * written after the macro. The builder derives a FieldType from the member's C++ type at compile
 * time and stores a closure that finds the member from a void pointer. Readers can then work with
 * the kind, the target type and those closures alone.
 */
#pragma once
// What each component type declares once: its name, its serialized fields and its bindable
// methods. The scene loader, Instantiate, timers by name and button bindings read it; nothing
// else is reflected.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/concat.h"
#include "engine/core/persistent_event.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;

enum class FieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Enum,          // stored as int; JSON may give the value's name or its number
  ObjectRef,     // Ref<GameObject>
  ComponentRef,  // Ref<T> for a component type T
  List,          // std::vector<element>
  Struct,        // a registered plain struct
  Event,         // PersistentEvent
  Custom,        // read by the field's own reader
};

struct CustomReader;

// The shape of a field's value. Lists and structs are described recursively.
struct FieldType {
  FieldKind kind = FieldKind::Int;
  std::optional<std::type_index> target;     // component type (ComponentRef), enum, or struct
  // A shared pointer lets a FieldType contain its own type and be copied without copying the
  // element description.
  std::shared_ptr<const FieldType> element;  // List
  // These three are set together for lists and take the address of the vector itself; code holding
  // only a void pointer could not size or index it otherwise.
  size_t (*listSize)(const void* list) = nullptr;
  void (*listResize)(void* list, size_t size) = nullptr;
  void* (*listAt)(void* list, size_t index) = nullptr;
  // Custom: parse the JSON value into the member; return an error text or empty.
  std::function<std::string(void* member, const nlohmann::json& value)> customRead;
};

struct FieldInfo {
  std::string name;
  FieldType type;
  // For a component field, owner must be a Component pointer converted to void, not a pointer to
  // the derived class: the closure casts back from exactly Component, and the two addresses can
  // differ. For a struct field it is the struct's own address.
  std::function<void*(void* owner)> access;  // owner is the component or struct
};

struct MethodInfo {
  std::string name;
  int argumentIndex = 0;  // index into MethodArgument: 0 none, 1 bool, 2 int, 3 float, 4 string
  std::function<void(Component&, const MethodArgument&)> call;
};

struct EnumInfo {
  std::string name;
  // Searched front to back, so when two names share a number NameOf gives the one listed first.
  std::vector<std::pair<std::string, int>> values;
  std::optional<int> ValueOf(const std::string& valueName) const;
  const std::string* NameOf(int value) const;
};

struct StructInfo {
  std::string name;
  std::vector<FieldInfo> fields;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  // Set only when the reflect block calls base(); without it the base type's own entry is not
  // searched for fields or methods.
  std::optional<std::type_index> base;
  std::function<std::unique_ptr<Component>()> create;                 // empty if abstract
  std::function<std::unique_ptr<Component>(const Component&)> clone;  // empty if not copyable
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // Own or inherited.
  const FieldInfo* FindField(const std::string& fieldName) const;
  const MethodInfo* FindMethod(const std::string& methodName) const;
  std::vector<const FieldInfo*> AllFields() const;
  const TypeInfo* baseInfo() const;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // typeid on a reference to a polymorphic object gives its actual class, so an unregistered
  // subclass of a registered type yields null, not the entry of its base.
  const TypeInfo* TypeOf(const Component& component) const { return Find(typeid(component)); }
  const EnumInfo* FindEnum(std::type_index type) const;
  const StructInfo* FindStruct(std::type_index type) const;
  std::vector<const TypeInfo*> AllTypes() const;

  TypeInfo& Add(TypeInfo info);
  void AddEnum(std::type_index type, EnumInfo info);
  void AddStruct(std::type_index type, StructInfo info);

  template <class M>
  static FieldType TypeFor();

 private:
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
  std::map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  std::unordered_map<std::type_index, StructInfo> structs_;
};

// Registers a struct's fields: ENGINE_STRUCT body uses it as `s.field("name", &S::member)`.
template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(StructInfo& info) : info_(info) {}
  template <class M>
  StructBuilder& field(std::string name, M S::*member) {
    info_.fields.push_back(
        {std::move(name), TypeRegistry::TypeFor<M>(),
         [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); }});
    return *this;
  }

 private:
  StructInfo& info_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = std::type_index(typeid(B));
    return *this;
  }
  // Owner is deduced apart from T because the address of an inherited member has the type of the
  // class that declares it, even when written as &Derived::member.
  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.fields.push_back(
        {std::move(name), TypeRegistry::TypeFor<M>(), [member](void* owner) -> void* {
           // Goes down from Component to T and then up to Owner, so the compiler applies the
           // address offset of each step; a direct cast from void to Owner would skip them.
           return &(static_cast<Owner*>(static_cast<T*>(static_cast<Component*>(owner)))->*member);
         }});
    return *this;
  }
  // A field read by its own parser (for shapes the general kinds do not cover).
  template <class M, class Owner>
  TypeBuilder& customField(std::string name, M Owner::*member,
                           std::function<std::string(M&, const nlohmann::json&)> read) {
    FieldType type;
    type.kind = FieldKind::Custom;
    type.customRead = [read](void* m, const nlohmann::json& value) {
      return read(*static_cast<M*>(m), value);
    };
    info_.fields.push_back(
        {std::move(name), std::move(type), [member](void* owner) -> void* {
           return &(static_cast<Owner*>(static_cast<T*>(static_cast<Component*>(owner)))->*member);
         }});
    return *this;
  }
  template <class Owner>
  TypeBuilder& method(std::string name, void (Owner::*fn)()) {
    info_.methods.push_back({std::move(name), 0, [fn](Component& c, const MethodArgument&) {
                               (static_cast<Owner&>(static_cast<T&>(c)).*fn)();
                             }});
    return *this;
  }
  template <class Owner, class A>
  TypeBuilder& method(std::string name, void (Owner::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    // The numbers match MethodInfo::argumentIndex. References and const are stripped first, so a
    // const std::string& parameter counts as a string, 4.
    constexpr int index = std::is_same_v<Plain, bool>          ? 1
                          : std::is_same_v<Plain, int>         ? 2
                          : std::is_same_v<Plain, float>       ? 3
                          : std::is_same_v<Plain, std::string> ? 4
                                                               : -1;
    static_assert(index > 0, "bindable methods take nothing, a bool, int, float or string");
    info_.methods.push_back({std::move(name), index, [fn](Component& c, const MethodArgument& a) {
                               // get_if is null when the argument holds another alternative, and
                               // the method then receives zero, false or an empty string. Nothing
                               // is converted: a method taking int that is called with 2.5f gets
                               // 0, not 2.
                               const Plain* value = std::get_if<Plain>(&a);
                               (static_cast<Owner&>(static_cast<T&>(c)).*fn)(value ? *value
                                                                                   : Plain{});
                             }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
bool RegisterComponentType(const char* name, void (*reflect)(TypeBuilder<T>&)) {
  static_assert(std::is_base_of_v<Component, T>);
  TypeInfo info;
  info.name = name;
  info.type = typeid(T);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
    info.clone = [](const Component& c) {
      // The copy is exactly a T, so a component of a further derived class would lose its extra
      // part; clone through the entry of the object's actual type.
      return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
    };
  }
  // Unlike TypeOf, this accepts subclasses of T too, registered or not.
  info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  // Stored first and filled afterwards: the builder keeps a reference, which has to point at the
  // registry's entry and not at the local info that was moved away.
  TypeInfo& stored = TypeRegistry::instance().Add(std::move(info));
  TypeBuilder<T> builder(stored);
  if (reflect) reflect(builder);
  return true;
}

template <class E>
bool RegisterEnumType(const char* name, std::vector<std::pair<std::string, int>> values) {
  // Enum fields are handled as int in memory, so with a narrower underlying type, such as char, an
  // int access would reach past the member.
  static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
  TypeRegistry::instance().AddEnum(typeid(E), EnumInfo{name, std::move(values)});
  return true;
}

template <class S>
bool RegisterStructType(const char* name, void (*reflect)(StructBuilder<S>&)) {
  // The reverse of the order used for components: the fields are collected in a local that is
  // moved into the registry once the builder is finished with it.
  StructInfo info{name, {}};
  StructBuilder<S> builder(info);
  reflect(builder);
  TypeRegistry::instance().AddStruct(typeid(S), std::move(info));
  return true;
}

template <class M>
FieldType TypeRegistry::TypeFor() {
  // Matching is on the exact type. Refs and vectors are classes too, so they are tested before the
  // struct case, which would otherwise take them. A type such as short matches nothing and stops
  // the build.
  FieldType t;
  if constexpr (std::is_same_v<M, bool>)
    t.kind = FieldKind::Bool;
  else if constexpr (std::is_same_v<M, int>)
    t.kind = FieldKind::Int;
  else if constexpr (std::is_same_v<M, float>)
    t.kind = FieldKind::Float;
  else if constexpr (std::is_same_v<M, double>)
    t.kind = FieldKind::Double;
  else if constexpr (std::is_same_v<M, std::string>)
    t.kind = FieldKind::String;
  else if constexpr (std::is_same_v<M, Vector2>)
    t.kind = FieldKind::Vector2;
  else if constexpr (std::is_same_v<M, Vector3>)
    t.kind = FieldKind::Vector3;
  else if constexpr (std::is_same_v<M, Vector4>)
    t.kind = FieldKind::Vector4;
  else if constexpr (std::is_same_v<M, Quaternion>)
    t.kind = FieldKind::Quaternion;
  else if constexpr (std::is_same_v<M, Color>)
    t.kind = FieldKind::Color;
  else if constexpr (std::is_same_v<M, PersistentEvent>)
    t.kind = FieldKind::Event;
  else if constexpr (std::is_enum_v<M>) {
    static_assert(sizeof(M) == sizeof(int), "serialized enums are int-sized");
    t.kind = FieldKind::Enum;
    t.target = std::type_index(typeid(M));
  } else if constexpr (IsRef<M>::value) {
    using Target = typename IsRef<M>::Target;
    if constexpr (std::is_same_v<Target, GameObject>) {
      t.kind = FieldKind::ObjectRef;
    } else {
      static_assert(std::is_base_of_v<Component, Target>, "Ref fields name objects or components");
      t.kind = FieldKind::ComponentRef;
      t.target = std::type_index(typeid(Target));
    }
  } else if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    t.kind = FieldKind::List;
    // Recurses on the element type: std::vector<std::vector<int>> becomes a List of List of Int.
    t.element = std::make_shared<FieldType>(TypeFor<E>());
    t.listSize = [](const void* list) { return static_cast<const M*>(list)->size(); };
    t.listResize = [](void* list, size_t n) { static_cast<M*>(list)->resize(n); };
    t.listAt = [](void* list, size_t i) -> void* { return &(*static_cast<M*>(list))[i]; };
  } else {
    static_assert(std::is_class_v<M>, "unsupported serialized field type");
    t.kind = FieldKind::Struct;
    // Just the type's identity is kept, so the struct may be registered later than the component
    // using it. FindStruct resolves it on demand and gives null if it was not registered.
    t.target = std::type_index(typeid(M));
  }
  return t;
}

// Calls a bindable method by name; false (and a logged error) when the type has none.
bool CallMethod(Component& component, const std::string& method,
                const MethodArgument& argument = {});

}  // namespace engine

// The helpers' names come from a counter, so the type may be a nested one (Player::PlayMode).

// In a .cpp, inside the type's namespace:
//   ENGINE_COMPONENT(Timer) { t.field("startMinutes", &Timer::startMinutes); }
#define ENGINE_COMPONENT(Type) ENGINE_COMPONENT_NUMBERED(Type, __COUNTER__)
// The extra macro level expands __COUNTER__ once into n, so the pasted names agree: with n = 7
// they are engineReflect_7 and engineRegistered_7. The reflect function is declared first because
// the initialiser takes its address. The last line is a function header whose body is the block
// written after the macro.
#define ENGINE_COMPONENT_NUMBERED(Type, n)                                             \
  static void ENGINE_CONCAT(engineReflect_, n)(::engine::TypeBuilder<Type> & t);       \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegistered_, n) =             \
      ::engine::RegisterComponentType<Type>(#Type, &ENGINE_CONCAT(engineReflect_, n)); \
  static void ENGINE_CONCAT(engineReflect_, n)([[maybe_unused]] ::engine::TypeBuilder<Type> & t)

// ENGINE_STRUCT(PanelEntry) { s.field("id", &PanelEntry::id); }
#define ENGINE_STRUCT(Type) ENGINE_STRUCT_NUMBERED(Type, __COUNTER__)
#define ENGINE_STRUCT_NUMBERED(Type, n)                                                   \
  static void ENGINE_CONCAT(engineReflectStruct_, n)(::engine::StructBuilder<Type> & s);  \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegisteredStruct_, n) =          \
      ::engine::RegisterStructType<Type>(#Type, &ENGINE_CONCAT(engineReflectStruct_, n)); \
  static void ENGINE_CONCAT(engineReflectStruct_, n)(::engine::StructBuilder<Type> & s)

// ENGINE_ENUM(PANEL_TYPE, {{"NONE", 0}, {"MainScreen", 1}});
#define ENGINE_ENUM(Type, ...)                                                           \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engineRegisteredEnum_, __COUNTER__) = \
      ::engine::RegisterEnumType<Type>(#Type, __VA_ARGS__)
