#pragma once
// A renderer with its own mesh whose blend shapes are mixed in by weight (0..100). There is no
// skeleton: characters are moved by their transforms. Built-in shapes get one blend shape,
// "Stretch", that lifts and widens the upper half (a mouth opening, a lunge).
#include <memory>
#include <vector>

#include "engine/render/primitive_mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

  PrimitiveType primitive = PrimitiveType::None;  // used while no mesh is set

  const Mesh* sharedMesh();
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

  float GetBlendShapeWeight(int index) const;
  // Out-of-range indices are ignored; weights are kept as given (the mix clamps to 0..100).
  void SetBlendShapeWeight(int index, float weight);

  const Mesh* renderMesh() override;

 private:
  std::shared_ptr<const Mesh> mesh_;
  PrimitiveType builtFor_ = PrimitiveType::None;
  std::vector<float> weights_;
  Mesh blended_;
  uint64_t blendedFor_ = 0;  // source mesh version the blend was made from
  bool blendDirty_ = true;
};

}  // namespace engine
