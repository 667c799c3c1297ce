/*
 * Gives each Object a slot index paired with a generation, so that a handle kept from a slot's
 * earlier use no longer matches. Constructing an Object allocates and destroying it releases;
 * Ref<T> goes through Resolve on each access.
 */
#include "engine/core/handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<uint32_t> free;
};

Table& table() {
  static Table instance;
  return instance;
}

}  // namespace

namespace handles {

Handle Allocate(Object* object) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  return {index, t.slots[index].generation};
}

void Release(Handle handle) {
  Table& t = table();
  // After ReleaseHandle an object holds the null handle, so the release in its destructor ends
  // here.
  if (handle.index == 0 || handle.index >= t.slots.size()) return;
  Slot& slot = t.slots[handle.index];
  if (slot.generation != handle.generation) return;
  slot.object = nullptr;
  // If slot 5 was at generation 1, handle {5, 1} now reads null, and the next object there gets
  // {5, 2}.
  ++slot.generation;
  t.free.push_back(handle.index);
}

Object* Resolve(Handle handle) {
  if (handle.index == 0) return nullptr;
  const Table& t = table();
  if (handle.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace handles

Object::Object() : handle_(handles::Allocate(this)) {}
// A copy is an object of its own, so it never shares the source's handle.
Object::Object(const Object&) : handle_(handles::Allocate(this)) {}
Object::~Object() {
  handles::Release(handle_);
}

}  // namespace engine
