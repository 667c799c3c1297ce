#pragma once
// GPU copies of CPU meshes and textures, and the framebuffers of render targets, keyed by the
// objects' ids and re-uploaded only when their version changes. Entries nobody used for a while
// are dropped, which also frees the copies of meshes and textures that no longer exist.
#include <cstdint>
#include <unordered_map>

#include <GL/glew.h>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  bool hasColors = false;
  bool valid = false;  // false: the mesh's arrays disagree and it is not drawn
  uint64_t version = 0;
  uint64_t lastUsed = 0;
};

struct RenderTargetGl {
  GLuint framebuffer = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
  uint64_t lastUsed = 0;
};

class GpuResources {
 public:
  // Instance attributes (a model matrix per instance) come from this buffer, bound by the
  // caller at draw time.
  static constexpr GLuint kInstanceMatrixLocation = 4;

  GpuResources() = default;
  ~GpuResources();
  GpuResources(const GpuResources&) = delete;
  GpuResources& operator=(const GpuResources&) = delete;

  const GpuMesh& Mesh(const engine::Mesh& mesh);
  // The texture to sample for `texture`: its upload, or a render target's colour buffer.
  GLuint Texture(const engine::Texture& texture);
  RenderTargetGl& Target(const engine::Texture& texture);
  GLuint WhiteTexture();

  // Call once per frame: advances the clock and drops entries unused for a few seconds.
  void EndFrame();

 private:
  struct GpuTexture {
    GLuint name = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  static constexpr uint64_t kEvictAfterFrames = 300;

  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);

  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unordered_map<uint64_t, RenderTargetGl> targets_;
  GLuint white_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace engine::gl
