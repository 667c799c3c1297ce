#pragma once
// A component type's name: the one it is registered under, else its C++ name.
#include <string>
#include <typeindex>

namespace engine {

std::string TypeNameOf(std::type_index type);
template <class T>
std::string TypeNameOf() {
  return TypeNameOf(std::type_index(typeid(T)));
}

}  // namespace engine
