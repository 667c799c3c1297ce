#pragma once
// Draws a prepared frame with OpenGL: every camera pass (render targets first), then the 2D
// layer over the screen. Building the frame's buffers and batches (CPU) is separate from
// submitting them (GL calls) so each can be measured; Render does both.
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/debug_line_pass.h"
#include "engine/gl/gpu_resources.h"
#include "engine/gl/shader_program.h"
#include "engine/render/draw_list_2d.h"
#include "engine/render/frame_plan.h"
#include "engine/render/png_file.h"

namespace engine::gl {

struct FrameStats {
  int drawCalls = 0;
  int instances = 0;
  int uiQuads = 0;
};

enum class AntiAliasing {
  None,
  Multisample,  // 4 samples a pixel: the cleanest edges, the dearest in software GL
  PostFilter,   // one pass over the finished picture that blends along the edges it finds
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current GL context. Returns an error text or empty.
  std::string Init();

  // `plan` and `ui` (may be null) must stay alive until Submit returns.
  void Build(const FramePlan& plan, const DrawList2D* ui);
  // Draws into the bound context's default framebuffer of the given size; when the plan's screen
  // size differs (a render scale) the screen is drawn at the plan's size and stretched to fit.
  void Submit(int framebufferWidth, int framebufferHeight);
  void Render(const FramePlan& plan, const DrawList2D* ui, int framebufferWidth,
              int framebufferHeight) {
    Build(plan, ui);
    Submit(framebufferWidth, framebufferHeight);
  }

  // Pixels top row first. The screen read is opaque; a target keeps its alpha.
  PixelImage ReadFramebuffer(int width, int height);
  PixelImage ReadTarget(const Texture& target);
  const FrameStats& stats() const { return stats_; }

  // How the world's edges are smoothed; the 2D layer is drawn after, crisp.
  void SetAntiAliasing(AntiAliasing mode) { antiAliasing_ = mode; }
  // Segments drawn over the screen's 3D image from now on (two vertices each); empty: none.
  void SetDebugLines(std::vector<LineVertex> vertices) { debugLines_ = std::move(vertices); }

 private:
  // Consecutive items with the same mesh and material become one instanced draw.
  struct Batch {
    DrawKind kind = DrawKind::Mesh;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const DrawItem* item = nullptr;  // shadows
    uint32_t first = 0;  // instance (meshes) or particle (particles)
    uint32_t count = 0;
  };
  struct ParticleVertex {
    float position[3];
    float corner[2];
    float color[4];
  };
  struct UiVertex {
    float position[2];
    float uv[2];
    float color[4];
    float mode;  // 0 textured, 1 glyph coverage, 2 solid
  };
  // Solid shapes sample nothing, so they join whatever texture's batch is open.
  struct UiBatch {
    const Texture* texture = nullptr;  // null until a textured shape opens the batch
    uint32_t first = 0;
    uint32_t count = 0;
  };

  void BuildShadowCasters(const SunShadow& sun);
  void BuildPass(const CameraPass& pass);
  void BuildUi(const DrawList2D& ui);
  void SubmitShadowMap();
  void ClearScreen(GLuint framebuffer, int width, int height);
  // The offscreen picture the world is drawn into before it goes to the screen.
  GLuint WorldFramebuffer(int width, int height);
  void ResolveWorld(GLuint screenFramebuffer, int width, int height);
  void SubmitPass(size_t passIndex, const CameraPass& pass, GLuint screenFramebuffer);
  void SubmitSky(const CameraPass& pass);
  // One instanced draw of `count` model matrices from `first` in the instance buffer.
  void DrawInstanced(const GpuMesh& mesh, uint32_t first, uint32_t count);
  void SubmitUi(int width, int height);
  // The mesh program variant for a material in this frame (shadowed, textured, cut out).
  ShaderProgram& MeshProgramFor(const MaterialState& state);
  void ApplyMaterial(ShaderProgram& program, const MaterialState& state);
  void SetLightingUniforms(ShaderProgram& program, const CameraPass& pass);

  GpuResources resources_;
  static constexpr int kShadowedVariant = 1, kTexturedVariant = 2, kAlphaTestVariant = 4;
  static constexpr int kMeshVariants = 8;
  ShaderProgram meshPrograms_[kMeshVariants];
  ShaderProgram shadowProgram_;
  ShaderProgram particleProgram_;
  ShaderProgram uiProgram_;
  ShaderProgram depthProgram_;
  ShaderProgram skyProgram_;
  DebugLinePass debugLinePass_;
  std::vector<LineVertex> debugLines_;
  GLuint screenTriangleVao_ = 0;  // sky and edge filter: corners from the vertex id, but core GL needs a VAO
  GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
  int shadowMapSize_ = 0;
  GLuint instanceBuffer_ = 0;
  GLuint shadowVao_ = 0, shadowBuffer_ = 0;
  GLuint particleVao_ = 0, particleBuffer_ = 0, particleIndexBuffer_ = 0;
  size_t particleIndexCapacity_ = 0;
  GLuint uiVao_ = 0, uiBuffer_ = 0;

  const FramePlan* plan_ = nullptr;
  std::vector<Matrix4x4> instances_;
  std::vector<std::vector<Batch>> passBatches_;
  std::vector<size_t> passSkyAt_;  // per pass: the batch the sky goes in front of (after the opaque)
  std::vector<Batch> shadowBatches_;
  std::vector<ParticleVertex> particleVertices_;
  std::vector<UiVertex> uiVertices_;
  std::vector<UiBatch> uiBatches_;
  Texture screenTarget_;  // the render-scaled screen, when it differs from the window
  static constexpr GLsizei kMultisamples = 4;
  struct WorldTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;  // colour: a renderbuffer or a texture
    int width = 0, height = 0;
    AntiAliasing mode = AntiAliasing::None;
  } worldTarget_;
  AntiAliasing antiAliasing_ = AntiAliasing::PostFilter;
  ShaderProgram edgeFilterProgram_;
  FrameStats stats_;
};

}  // namespace engine::gl
