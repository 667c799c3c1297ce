#pragma once
// The bases of the game's long-lived managers: one instance per concrete type, found in the
// loaded scenes or made on first use.
//
// A singleton's object holds that singleton alone: when a scene that carries one is loaded again
// (going back to the splash scene), the copy in the scene finds the surviving instance and
// removes itself, so managers never pile up and no event is handled twice.
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/find_or_create.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace game {

// Found or created on first use; survives scene loads; the lookup holds a per-type lock; after
// the application started quitting it returns nothing.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting) {
      engine::log::Warning("[Singleton] Instance '" + engine::TypeNameOf<T>() +
                           "' already destroyed on application quit. Won't create again - "
                           "returning null.");
      return nullptr;
    }
    std::lock_guard lock(_lock);
    if (T* existing = _instance.get()) return existing;
    const engine::ObjectLookup<T> lookup =
        engine::FindOrCreateObjectOfType<T>("(singleton) " + engine::TypeNameOf<T>());
    _instance = lookup.component;
    engine::DontDestroyOnLoad(lookup.component->gameObject());
    if (lookup.existing > 1) {
      engine::log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 "
          "singleton! Reopening the scene might fix it.");
    }
    return lookup.component;
  }

  // The instance when there is one (switched off or not), without creating it.
  static T* ExistingInstance() {
    std::lock_guard lock(_lock);
    if (T* existing = _instance.get()) return existing;
    return engine::FindObjectOfType<T>(true);
  }

  static void ResetStatics() {
    std::lock_guard lock(_lock);
    _instance = nullptr;
    applicationIsQuitting = false;
  }

  static bool isApplicationQuitting() { return applicationIsQuitting; }

 protected:
  Singleton() { (void)staticsRegistered_; }

  // Creation step: become the instance and survive scene loads, unless another one lives.
  void Awake() override {
    std::lock_guard lock(_lock);
    T* self = static_cast<T*>(this);
    if (T* existing = _instance.get(); existing && existing != self) {
      engine::Destroy(gameObject());
      return;
    }
    _instance = self;
    engine::DontDestroyOnLoad(gameObject());
  }

  void OnApplicationQuit() override { applicationIsQuitting = true; }

  inline static engine::Ref<T> _instance;
  inline static std::recursive_mutex _lock;  // the creation step of T may look T up again
  inline static bool applicationIsQuitting = false;

 private:
  inline static const bool staticsRegistered_ = engine::Statics::Register(
      std::string("Singleton<") + typeid(T).name() + ">", &Singleton::ResetStatics);
};

// Found or created on first use (an unnamed object that survives scene loads).
template <class T>
class SingletonDontDestroy : public engine::Component {
 public:
  static T* Instance() {
    if (T* existing = _instance.get()) return existing;
    const engine::ObjectLookup<T> lookup = engine::FindOrCreateObjectOfType<T>("GameObject");
    _instance = lookup.component;
    if (lookup.created) engine::DontDestroyOnLoad(lookup.component->gameObject());
    return lookup.component;
  }
  static void ResetStatics() { _instance = nullptr; }

 protected:
  SingletonDontDestroy() { (void)staticsRegistered_; }

  inline static engine::Ref<T> _instance;

 private:
  inline static const bool staticsRegistered_ = engine::Statics::Register(
      std::string("SingletonDontDestroy<") + typeid(T).name() + ">",
      &SingletonDontDestroy::ResetStatics);
};

// Found or created on first use (an unnamed object that goes with its scene).
template <class T>
class SingletonDestroy : public engine::Component {
 public:
  static T* Instance() {
    if (T* existing = _instance.get()) return existing;
    _instance = engine::FindOrCreateObjectOfType<T>("GameObject").component;
    return _instance.get();
  }
  static void ResetStatics() { _instance = nullptr; }

 protected:
  SingletonDestroy() { (void)staticsRegistered_; }

  void Awake() override { _instance = static_cast<T*>(this); }

  inline static engine::Ref<T> _instance;

 private:
  inline static const bool staticsRegistered_ = engine::Statics::Register(
      std::string("SingletonDestroy<") + typeid(T).name() + ">", &SingletonDestroy::ResetStatics);
};

}  // namespace game
