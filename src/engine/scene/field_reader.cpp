/*
 * Turns JSON into field values on live objects, steered by a type description at run time. Read
 * switches on the field's kind and calls itself for list elements and struct fields, so nested
 * data takes the same path as a plain number. Plain values are stored at once, while a reference
 * by path or an event handler's target is checked as far as possible and then queued in the shared
 * pending list with the address to fill. Those addresses must stay put until the queue is
 * resolved. Problems go into the shared error list and reading carries on, so one pass can report
 * several.
 */
#include "engine/scene/field_reader.h"

#include <cctype>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_numbers.h"
#include "engine/core/persistent_event.h"
#include "engine/core/type_registry.h"
#include "engine/math/euler.h"
#include "engine/scene/json_text.h"
#include "engine/scene/object_path.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Lets a reference field be set without knowing its T, since the reader only has an untyped
// pointer.
Handle& HandleOf(void* ref) {
  // Ref<T> holds nothing but its handle (Instantiate relies on the same).
  return *static_cast<Handle*>(ref);
}

// Gives 0 to 15, or -1 for any other character: 'F' is lowered to 'f', then 'f' - 'a' + 10 = 15.
// The cast to unsigned char matters because std::tolower is undefined for negative char values.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out) {
  // The two accepted lengths leave an even number of digits after '#', so text[i + 1] below stays
  // in range.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Six digits fill only the first three channels, which leaves alpha at 1, fully opaque.
  float channels[4] = {1.f, 1.f, 1.f, 1.f};
  for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    // Two digits make one byte scaled to 0..1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about
    // 0.502.
    channels[channel] = static_cast<float>(high * 16 + low) / 255.f;
  }
  // Written only after every digit has parsed, so a bad string leaves the caller's colour as it
  // was.
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::string Quoted(const std::string& text) { return "\"" + Excerpt(text) + "\""; }


}  // namespace

// Phrases a value for the "got ..." half of a message. Arrays are reduced to their size and
// objects to a fixed phrase, and strings are cut by Excerpt, so a large value does not flood the
// error list.
std::string DescribeJson(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case json::value_t::string: return "string " + Excerpt(value.dump());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "number " + value.dump();
    case json::value_t::array: return "an array of " + std::to_string(value.size());
    case json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Transform is answered from the object itself, without the registry, so it works even if
// Transform is not registered. Any other type must be registered, otherwise the result is null
// just as when the component is absent.
Component* FindComponentOfType(const GameObject& object, std::type_index type) {
  if (type == std::type_index(typeid(Transform))) return &object.transform();
  const TypeInfo* info = TypeRegistry::instance().Find(type);
  return info ? FindComponentOfType(object, *info) : nullptr;
}

// With several matching components, the first in the object's component order wins.
Component* FindComponentOfType(const GameObject& object, const TypeInfo& type) {
  for (const auto& component : object.components()) {
    if (type.isInstance(*component)) return component.get();
  }
  return nullptr;
}

// Walks from the named type up through its bases until one equals the field's type. A field of
// type Component accepts every type, even when the chain of registered bases does not reach
// Component itself.
bool IsSameOrDerived(const TypeInfo& type, std::type_index fieldType) {
  for (const TypeInfo* t = &type; t; t = t->baseInfo()) {
    if (t->type == fieldType) return true;
  }
  return fieldType == std::type_index(typeid(Component));
}

void FieldReader::Fail(const std::string& where, const std::string& problem) {
  errors_.push_back(where + ": " + problem);
}

// Elements are stored as they are read, so after a failure `out` may hold the first few numbers.
// Callers therefore read into a local array and copy it to the field only when this returns true.
bool FieldReader::ReadNumbers(const json& value, float* out, size_t count,
                              const std::string& where, const char* shape) {
  if (!value.is_array() || value.size() != count) {
    Fail(where, std::string("expected ") + shape + ", got " + DescribeJson(value));
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const std::optional<float> number = JsonFloat(value[i]);
    if (!number) {
      // JsonFloat gives nothing both for a non-number and for a number it cannot hold; the suffix
      // tells the two apart.
      Fail(where, std::string("expected ") + shape + ", element " + std::to_string(i) + " is " +
                      DescribeJson(value[i]) + (value[i].is_number() ? ", out of range" : ""));
      return false;
    }
    out[i] = *number;
  }
  return true;
}

// `member` must point to storage of exactly the type that `type.kind` stands for, since each case
// casts it unchecked. A scalar, vector, colour or enum of the wrong shape adds an error and keeps
// the value the field already had.
void FieldReader::Read(const FieldType& type, void* member, const json& value, GameObject& owner,
                       const std::string& where) {
  switch (type.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return Fail(where, "expected true or false, got " + DescribeJson(value));
      *static_cast<bool*>(member) = value.get<bool>();
      return;
    case FieldKind::Int:
      // Judges how the number is written, not its value: 3 passes, while 3.0 is a floating-point
      // number in JSON and is refused. Range is checked separately so that the message can name
      // the real cause.
      if (!value.is_number_integer()) {
        return Fail(where, "expected an integer, got " + DescribeJson(value));
      }
      if (const std::optional<int> number = JsonInt(value)) {
        *static_cast<int*>(member) = *number;
        return;
      }
      return Fail(where, "integer " + value.dump() + " is out of range");
    case FieldKind::Float:
      if (!value.is_number()) return Fail(where, "expected a number, got " + DescribeJson(value));
      if (const std::optional<float> number = JsonFloat(value)) {
        *static_cast<float*>(member) = *number;
        return;
      }
      return Fail(where, "number " + value.dump() + " is out of range");
    case FieldKind::Double:
      if (!value.is_number()) return Fail(where, "expected a number, got " + DescribeJson(value));
      *static_cast<double*>(member) = value.get<double>();
      return;
    case FieldKind::String:
      if (!value.is_string()) return Fail(where, "expected a string, got " + DescribeJson(value));
      *static_cast<std::string*>(member) = value.get<std::string>();
      return;
    case FieldKind::Vector2: {
      float v[2];
      if (ReadNumbers(value, v, 2, where, "[x, y]")) *static_cast<Vector2*>(member) = {v[0], v[1]};
      return;
    }
    case FieldKind::Vector3: {
      float v[3];
      if (ReadNumbers(value, v, 3, where, "[x, y, z]")) {
        *static_cast<Vector3*>(member) = {v[0], v[1], v[2]};
      }
      return;
    }
    case FieldKind::Vector4: {
      float v[4];
      if (ReadNumbers(value, v, 4, where, "[x, y, z, w]")) {
        *static_cast<Vector4*>(member) = {v[0], v[1], v[2], v[3]};
      }
      return;
    }
    case FieldKind::Quaternion: {
      float v[4];
      const char* shape = "Euler degrees [x, y, z] or [x, y, z, w]";
      // Length selects the form: four numbers are the quaternion itself, three are Euler angles.
      // Data puts w last but the constructor takes it first, so [0, 0, 0, 1] becomes Quaternion(1,
      // 0, 0, 0), the identity. Anything else falls into the three-number branch, where
      // ReadNumbers rejects it with the shared shape text.
      if (value.is_array() && value.size() == 4) {
        if (ReadNumbers(value, v, 4, where, shape)) {
          *static_cast<Quaternion*>(member) = Quaternion(v[3], v[0], v[1], v[2]);
        }
      } else if (ReadNumbers(value, v, 3, where, shape)) {
        *static_cast<Quaternion*>(member) = math::Euler(Vector3(v[0], v[1], v[2]));
      }
      return;
    }
    case FieldKind::Color: {
      Color& color = *static_cast<Color*>(member);
      if (value.is_string()) {
        if (!ParseHexColor(value.get<std::string>(), color)) {
          Fail(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(value));
        }
        return;
      }
      float v[4] = {1.f, 1.f, 1.f, 1.f};
      const char* shape = "[r, g, b], [r, g, b, a] or \"#RRGGBB\"";
      // Any value that is not a four-element array is read as three numbers, so wrong shapes are
      // reported by ReadNumbers. With three numbers v[3] keeps its 1, giving an opaque colour.
      const size_t count = value.is_array() && value.size() == 4 ? 4 : 3;
      if (ReadNumbers(value, v, count, where, shape)) color = Color{v[0], v[1], v[2], v[3]};
      return;
    }
    case FieldKind::Enum: {
      // Null when the enum is not registered. Integers still work then, but names cannot be looked
      // up, and the error below stops offering "a value name".
      const EnumInfo* info = TypeRegistry::instance().FindEnum(*type.target);
      if (value.is_number_integer()) {
        const std::optional<int> number = JsonInt(value);
        if (!number) return Fail(where, "integer " + value.dump() + " is out of range");
        *static_cast<int*>(member) = *number;
      } else if (value.is_string() && info) {
        std::optional<int> number = info->ValueOf(value.get<std::string>());
        if (!number) {
          // Lists the registered names in the message, so that a misspelt value can be corrected
          // from the error alone.
          std::string known;
          for (const auto& [name, v] : info->values) known += (known.empty() ? "" : ", ") + name;
          return Fail(where, info->name + " has no value " + Quoted(value.get<std::string>()) +
                                 " (values: " + known + ")");
        }
        *static_cast<int*>(member) = *number;
      } else {
        Fail(where, std::string("expected ") + (info ? "a value name or " : "") +
                        "a number, got " + DescribeJson(value));
      }
      return;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return ReadReference(type, member, value, owner, where);
    case FieldKind::List: {
      if (!value.is_array()) return Fail(where, "expected a list, got " + DescribeJson(value));
      // Sized once: recorded references point into the elements.
      type.listResize(member, value.size());
      // A bad element is reported under its own index, such as "[2]" for the third, and the
      // remaining elements are still read.
      for (size_t i = 0; i < value.size(); ++i) {
        Read(*type.element, type.listAt(member, i), value[i], owner,
             where + "[" + std::to_string(i) + "]");
      }
      return;
    }
    case FieldKind::Struct:
      return ReadStruct(type, member, value, owner, where);
    case FieldKind::Event:
      return ReadEvent(member, value, owner, where);
    case FieldKind::Custom: {
      std::string problem;
      try {
        problem = type.customRead(member, value);
      } catch (const std::exception& e) {
        // A reader that did not check the value's type first must not take the program down.
        problem = std::string("could not be read: ") + e.what();
      }
      // An empty string from the custom reader means success; any other text is the problem to
      // report.
      if (!problem.empty()) Fail(where, problem);
      return;
    }
  }
}

// Null and prefab references are settled immediately, because neither depends on the rest of the
// document. A path is only split, type-checked and queued here; whether its object exists is not
// known until everything has been built.
void FieldReader::ReadReference(const FieldType& type, void* member, const json& value,
                                GameObject& owner, const std::string& where) {
  const bool isComponent = type.kind == FieldKind::ComponentRef;
  Handle& handle = HandleOf(member);
  if (value.is_null()) {
    handle = Handle{};
    return;
  }
  if (value.is_object()) {
    // Exactly one key is allowed, so a stray key beside "prefab" is an error. The contains test
    // has to come before the indexing, since operator[] on a const json object requires the key to
    // exist.
    if (value.size() != 1 || !value.contains("prefab") || !value["prefab"].is_string()) {
      return Fail(where, "expected a path, null or {\"prefab\": \"file.json\"}, got " +
                             DescribeJson(value) + " " + Excerpt(value.dump()));
    }
    std::string problem;
    GameObject* prefab = prefabs_(value["prefab"].get<std::string>(), problem);
    if (!prefab) return Fail(where, problem);
    if (!isComponent) {
      handle = prefab->handle();
      return;
    }
    // Looks only at the prefab's root object, not at its children.
    Component* component = FindComponentOfType(*prefab, *type.target);
    if (!component) {
      const TypeInfo* info = TypeRegistry::instance().Find(*type.target);
      return Fail(where, "prefab " + Excerpt(value["prefab"].dump()) + " has no " +
                             (info ? info->name : std::string("component of the field's type")) +
                             " on its root");
    }
    handle = component->handle();
    return;
  }
  if (!value.is_string()) {
    return Fail(where, "expected a path, null or {\"prefab\": \"file.json\"}, got " +
                           DescribeJson(value));
  }
  PendingReference pending;
  // The address of the field itself is kept, so the component, list or struct holding it must not
  // move or be destroyed before the reference is resolved.
  pending.slot = member;
  pending.from = &owner;
  pending.where = where;
  const ReferencePath split = SplitReference(value.get<std::string>());
  pending.path = split.objectPath;
  // An object field takes no ":Type" part, so "./Body:Transform" is refused here instead of having
  // its type ignored.
  if (!isComponent) {
    if (!split.componentType.empty()) {
      return Fail(where, "the field holds an object; \":" + split.componentType +
                             "\" names a component");
    }
    pending.kind = PendingReference::Kind::Object;
  } else {
    pending.kind = PendingReference::Kind::Component;
    pending.fieldType = *type.target;
    // Transform is exempt because FindComponentOfType finds it without the registry; any other
    // unregistered type could never be matched later.
    if (*type.target != std::type_index(typeid(Transform)) &&
        !TypeRegistry::instance().Find(*type.target)) {
      return Fail(where, "the field's component type is not registered");
    }
    // A named type narrows the search and must be the field's type or derived from it. Checking
    // now reports a mismatch even if the path also turns out to be wrong.
    if (!split.componentType.empty()) {
      pending.namedType = TypeRegistry::instance().Find(split.componentType);
      if (!pending.namedType) {
        return Fail(where, "unknown component type " + Quoted(split.componentType));
      }
      if (!IsSameOrDerived(*pending.namedType, *type.target)) {
        return Fail(where, split.componentType + " does not fit the field's component type");
      }
    }
  }
  pending_.push_back(std::move(pending));
}

// Only the keys present in the JSON are touched, so fields left out keep their current values. An
// unknown key is reported and skipped while the others are still read.
void FieldReader::ReadStruct(const FieldType& type, void* member, const json& value,
                             GameObject& owner, const std::string& where) {
  const StructInfo* info = TypeRegistry::instance().FindStruct(*type.target);
  if (!info) return Fail(where, "the field's struct type is not registered");
  if (!value.is_object()) {
    return Fail(where, "expected an object with the fields of " + info->name + ", got " +
                           DescribeJson(value));
  }
  for (const auto& [key, fieldValue] : value.items()) {
    const FieldInfo* field = nullptr;
    for (const FieldInfo& f : info->fields) {
      if (f.name == key) field = &f;
    }
    if (!field) {
      Fail(where, info->name + " has no field " + Quoted(key));
      continue;
    }
    // The key is appended to `where`, so a nested error shows the full route to the field, such as
    // "offset.x" below the struct's own name.
    Read(field->type, field->access(member), fieldValue, owner, where + "." + key);
  }
}

// Replaces all existing calls with one slot per JSON entry, so entry i always belongs to calls[i].
// An entry that fails leaves its slot in place without a queued target, which keeps later indexes
// aligned.
void FieldReader::ReadEvent(void* member, const json& value, GameObject& owner,
                            const std::string& where) {
  if (!value.is_array()) {
    return Fail(where, "expected a list of handlers, got " + DescribeJson(value));
  }
  auto& calls = static_cast<PersistentEvent*>(member)->persistentCalls;
  // Sized once: the recorded targets point into the list.
  calls.assign(value.size(), PersistentCall{});
  for (size_t i = 0; i < value.size(); ++i) {
    const json& entry = value[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      Fail(at, "expected {\"target\", \"component\", \"method\", \"arg\"}, got " +
                   DescribeJson(entry));
      continue;
    }
    // An unknown key does not end the entry at once: the remaining checks run first so their
    // errors are reported too, and the flag then keeps the target from being queued.
    bool good = true;
    for (const auto& [key, v] : entry.items()) {
      if (key != "target" && key != "component" && key != "method" && key != "arg") {
        Fail(at, "unknown handler key " + Quoted(key));
        good = false;
      }
    }
    const json* target = entry.contains("target") ? &entry["target"] : nullptr;
    if (target && !target->is_string()) {
      Fail(at + ".target", "expected a path, got " + DescribeJson(*target));
      continue;
    }
    // Without "target" the handler is looked for on the object that owns the event, because "."
    // resolves to the owner.
    ReferencePath split = SplitReference(target ? target->get<std::string>() : ".");
    if (entry.contains("component")) {
      if (!entry["component"].is_string()) {
        Fail(at + ".component", "expected a type name, got " + DescribeJson(entry["component"]));
        continue;
      }
      const std::string named = entry["component"].get<std::string>();
      // The type may come from "path:Type", from "component" or from both, but two different names
      // are refused since neither would clearly win.
      if (!split.componentType.empty() && split.componentType != named) {
        Fail(at, "the target names " + split.componentType + " but \"component\" names " + named);
        continue;
      }
      split.componentType = named;
    }
    if (split.componentType.empty()) {
      Fail(at, "a handler needs its component type (\"component\" or \"path:Type\")");
      continue;
    }
    const TypeInfo* handlerType = TypeRegistry::instance().Find(split.componentType);
    if (!handlerType) {
      Fail(at, "unknown component type " + Quoted(split.componentType));
      continue;
    }
    if (!entry.contains("method") || !entry["method"].is_string()) {
      Fail(at, "a handler needs \"method\", the name of a bindable method");
      continue;
    }
    const std::string methodName = entry["method"].get<std::string>();
    const MethodInfo* method = handlerType->FindMethod(methodName);
    if (!method) {
      std::string known;
      // Includes the methods of base types, so the message offers inherited ones as well.
      for (const TypeInfo* t = handlerType; t; t = t->baseInfo()) {
        for (const MethodInfo& m : t->methods) known += (known.empty() ? "" : ", ") + m.name;
      }
      Fail(at, handlerType->name + " has no bindable method " + Quoted(methodName) +
                   (known.empty() ? " (it has none)" : " (bindable: " + known + ")"));
      continue;
    }
    // This reference and the pointer queued below stay valid because the list is not resized
    // inside the loop.
    PersistentCall& call = calls[i];
    call.method = methodName;
    // Indexed by argumentIndex, 0 to 4. The order has to match the checks and the switch below, so
    // a new argument kind must be added in all three places.
    static const char* const kArgumentKinds[] = {"no argument", "a bool", "an integer",
                                                 "a number", "a string"};
    const json* arg = entry.contains("arg") ? &entry["arg"] : nullptr;
    // A method without an argument refuses any "arg", even null. For the others "arg" may be left
    // out, but if given it must fit the type: index 2 accepts 5 and refuses "5".
    const bool argFits =
        method->argumentIndex == 0   ? arg == nullptr
        : arg == nullptr             ? true
        : method->argumentIndex == 1 ? arg->is_boolean()
        : method->argumentIndex == 2 ? JsonInt(*arg).has_value()
        : method->argumentIndex == 3 ? JsonFloat(*arg).has_value()
                                     : arg->is_string();
    if (!argFits) {
      Fail(at + ".arg", handlerType->name + "." + methodName + " takes " +
                            kArgumentKinds[method->argumentIndex] + ", got " +
                            (arg ? DescribeJson(*arg) : std::string("none")));
      continue;
    }
    // A missing "arg" becomes false, 0, 0.f or an empty string according to the method's argument
    // type.
    switch (method->argumentIndex) {
      case 1: call.argument = arg ? arg->get<bool>() : false; break;
      case 2: call.argument = arg ? *JsonInt(*arg) : 0; break;
      case 3: call.argument = arg ? *JsonFloat(*arg) : 0.f; break;
      case 4: call.argument = arg ? arg->get<std::string>() : std::string(); break;
      default: break;
    }
    if (!good) continue;
    PendingReference pending;
    pending.kind = PendingReference::Kind::Call;
    // Points to the whole call rather than to a reference inside it; Kind::Call tells the resolver
    // which of the two the slot holds.
    pending.slot = &call;
    pending.namedType = handlerType;
    pending.path = split.objectPath;
    pending.from = &owner;
    pending.where = at;
    pending_.push_back(std::move(pending));
  }
}

}  // namespace engine
