/*
 * Gives a type's registered name if it has one, otherwise its demangled C++ name, or the raw name
 * if demangling fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/type_registry.h"

namespace engine {

std::string TypeNameOf(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::instance().Find(type)) return info->name;
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence the free deleter.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace engine
