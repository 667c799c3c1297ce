/*
 * Builds a scene object around a built-in shape. The colour overload makes a material named after
 * the object and passes it to the material overload, which creates the object and adds its
 * components.
 */
#include "engine/render/primitive_object.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name, Transform* parent,
                            const Color& color) {
  auto material = std::make_shared<Material>();
  // Copied, not moved, since the object still needs the name below.
  material->name = name;
  material->SetColor(color);
  return CreatePrimitive(world, type, std::move(name), parent, std::move(material));
}

GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name, Transform* parent,
                            MaterialPtr material) {
  GameObject& object = world.CreateGameObject(std::move(name), parent);
  object.AddComponent<MeshFilter>().primitive = type;
  object.AddComponent<MeshRenderer>().sharedMaterial = std::move(material);
  return object;
}

}  // namespace engine
