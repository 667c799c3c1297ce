#pragma once
// A ready-made object with a built-in shape: MeshFilter and MeshRenderer with a fresh material
// of that colour.
#include <string>

#include "engine/core/world.h"
#include "engine/math/types.h"
#include "engine/render/material.h"
#include "engine/render/primitive_mesh.h"

namespace engine {

GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name,
                            Transform* parent = nullptr, const Color& color = Color{});
// The same, drawn with a given (possibly shared) material.
GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name,
                            Transform* parent, MaterialPtr material);

}  // namespace engine
