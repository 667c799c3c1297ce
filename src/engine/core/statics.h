#pragma once
// Class-wide (static) state of game classes lives for the whole run. Each class that has any
// provides `static void ResetStatics()` and registers it once, in its .cpp:
//   ENGINE_STATICS(Player);
// so a test (or a fresh start) can put every class back to its initial state with ResetAll().
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/concat.h"

namespace engine {

class Statics {
 public:
  using ResetFunction = void (*)();
  // One reset per name; a second, different one under a taken name is refused (and logged).
  static bool Register(std::string_view name, ResetFunction reset);
  // Calls every registered reset, in name order, so the outcome never depends on link order.
  static void ResetAll();
  static std::vector<std::string> RegisteredNames();
};

}  // namespace engine

#define ENGINE_STATICS(Type)                                                                \
  [[maybe_unused]] static const bool ENGINE_CONCAT(engineStaticsRegistered_, __COUNTER__) = \
      ::engine::Statics::Register(#Type, &Type::ResetStatics)
