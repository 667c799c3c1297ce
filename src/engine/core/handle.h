#pragma once
// Generational handles: a reference to an engine object that reads as null once the object is
// destroyed. Slots are process-wide so a handle kept past its world's end still reads as null.
#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

struct Handle {
  uint32_t index = 0;  // 0 is the null slot
  uint32_t generation = 0;
  friend bool operator==(const Handle&, const Handle&) = default;
};

namespace handles {
Handle Allocate(Object* object);
void Release(Handle handle);
Object* Resolve(Handle handle);
}  // namespace handles

// Base of every engine object that can be referred to by a Ref<T>.
class Object {
 public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();
  Handle handle() const { return handle_; }
  int GetInstanceID() const { return static_cast<int>(handle_.index); }
  // Refs to this object read as null from now on, though the object itself lives on (the world
  // frees destroyed objects at the end of the frame).
  void ReleaseHandle() {
    handles::Release(handle_);
    handle_ = {};
  }

 private:
  Handle handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
  Ref(T& object) : Ref(&object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(handles::Resolve(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return handle_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  Handle handle_;
};

}  // namespace engine
