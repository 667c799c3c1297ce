// Instantiate: a deep copy of an object tree with its components' field values. References that
// point inside the copied tree are pointed at the copies, as a prefab expects.
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using Mapping = std::unordered_map<const Object*, Object*>;

// Points a handle at the copy of its target. A handle that is null, or whose target lies outside
// the copied tree, is left as it is.
void RemapHandle(Handle& handle, const Mapping& mapping) {
  const Object* target = handles::Resolve(handle);
  if (!target) return;
  auto it = mapping.find(target);
  if (it != mapping.end()) handle = it->second->handle();
}

void RemapValue(const FieldType& type, void* value, const Mapping& mapping);

void RemapFields(const std::vector<const FieldInfo*>& fields, void* owner, const Mapping& mapping) {
  for (const FieldInfo* field : fields) RemapValue(field->type, field->access(owner), mapping);
}

// Walks one value by its registered type and remaps each handle in it. Lists and structs recurse,
// so a list of structs holding references is covered too.
void RemapValue(const FieldType& type, void* value, const Mapping& mapping) {
  switch (type.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      // Ref<T> holds only its handle, so the two are pointer-interconvertible.
      RemapHandle(*static_cast<Handle*>(value), mapping);
      break;
    case FieldKind::Event:
      // Only calls bound in data have a target to remap; listeners added in code are opaque
      // functions.
      for (PersistentCall& call : static_cast<PersistentEvent*>(value)->persistentCalls) {
        RemapHandle(*reinterpret_cast<Handle*>(&call.target), mapping);
      }
      break;
    case FieldKind::List: {
      const size_t n = type.listSize(value);
      for (size_t i = 0; i < n; ++i) RemapValue(*type.element, type.listAt(value, i), mapping);
      break;
    }
    case FieldKind::Struct:
      // A struct the registry does not know keeps its values as copied.
      if (const StructInfo* info = TypeRegistry::instance().FindStruct(*type.target)) {
        std::vector<const FieldInfo*> fields;
        for (const FieldInfo& f : info->fields) fields.push_back(&f);
        RemapFields(fields, value, mapping);
      }
      break;
    default:
      break;
  }
}

}  // namespace

// The new object is owned by the world but has no parent and is not yet active in the hierarchy.
// storageIndex_ is its position in objects_, so it is read before the push.
GameObject& World::NewObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  ref.storageIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  return ref;
}

// Copies one object, then its children depth first, noting each original and its copy in
// `mapping`. References in the copies still point at the originals until CopyTree remaps them.
GameObject& World::CloneTree(const GameObject& original, Transform* parent, Mapping& mapping) {
  GameObject& copy = NewObject(original.name);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  mapping[&original] = &copy;
  Transform& transform = copy.transform();
  transform.localPosition_ = original.transform().localPosition_;
  transform.localRotation_ = original.transform().localRotation_;
  transform.localScale_ = original.transform().localScale_;
  mapping[&original.transform()] = &transform;
  for (const auto& component : original.components_) {
    // The constructor already made the copy's transform, so only its values are carried over.
    // Destroyed components may still be in the list until the end of the frame.
    if (component.get() == &original.transform() || component->destroyed_) continue;
    const TypeInfo* type = TypeRegistry::instance().TypeOf(*component);
    if (!type || !type->clone) {
      log::Error("Instantiate: component of \"" + original.name + "\" cannot be copied (" +
                 (type ? type->name + " is not copyable" : std::string("unregistered type")) + ")");
      // The rest of the object is still copied. The skipped component gets no mapping, so
      // references to it keep pointing at the original.
      continue;
    }
    std::unique_ptr<Component> cloned = type->clone(*component);
    // The clone must belong to the copy, whatever owner it was cloned with. It is stored without
    // running Awake, which has to wait until references are remapped.
    cloned->gameObject_ = &copy;
    mapping[component.get()] = cloned.get();
    copy.components_.push_back(std::move(cloned));
  }
  if (parent) Attach(transform, parent, -1);
  for (const Transform* child : original.transform().children_) {
    CloneTree(child->gameObject(), &transform, mapping);
  }
  return copy;
}

GameObject& World::CopyTree(const GameObject& original, Transform* parent) {
  Mapping mapping;
  // The copy stays unattached while cloning: were `parent` inside the original tree, attaching
  // first would put the copy among the children still being walked.
  GameObject& copy = CloneTree(original, nullptr, mapping);
  // Remapping waits for the whole tree, since a component may refer to an object cloned after it,
  // such as a parent to its child.
  for (auto& [from, to] : mapping) {
    auto* component = dynamic_cast<Component*>(to);
    if (!component || dynamic_cast<Transform*>(component)) continue;
    if (const TypeInfo* type = TypeRegistry::instance().TypeOf(*component)) {
      RemapFields(type->AllFields(), component, mapping);
    }
  }
  // Only the top object is renamed: "Enemy" becomes "Enemy(Clone)" and its children keep their
  // names, so paths below it still work.
  copy.name += "(Clone)";
  Attach(copy.transform(), parent, -1);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  GameObject& copy = CopyTree(original, parent);
  // Without a parent the copy takes the original's world pose. An original at local (1, 0, 0)
  // under an unrotated, unscaled parent at (10, 0, 0) gives a root at (11, 0, 0). With a parent,
  // the copied local values stand.
  if (!parent) {
    copy.transform().SetPositionAndRotation(original.transform().position(),
                                            original.transform().rotation());
  }
  // Activation comes last, so Awake and OnEnable see remapped references and the final pose.
  RefreshActivation(copy);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  GameObject& copy = CopyTree(original, parent);
  // The given pose replaces the copied one before any Awake can read it.
  copy.transform().SetPositionAndRotation(position, rotation);
  RefreshActivation(copy);
  return copy;
}

}  // namespace engine
