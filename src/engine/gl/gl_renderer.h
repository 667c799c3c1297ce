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
  void SubmitPass(size_t passIndex, const CameraPass& pass, GLuint screenFramebuffer);
  void SubmitSky(const CameraPass& pass);
  // One instanced draw of `count` model matrices from `first` in the instance buffer.
  void DrawInstanced(const GpuMesh& mesh, uint32_t first, uint32_t count);
  void SubmitUi(int width, int height);
  // The mesh program variant for a material in this frame (shadowed, textured).
  ShaderProgram& MeshProgramFor(const MaterialState& state);
  void ApplyMaterial(ShaderProgram& program, const MaterialState& state);
  void SetLightingUniforms(ShaderProgram& program, const CameraPass& pass);

  GpuResources resources_;
  static constexpr int kShadowedVariant = 1, kTexturedVariant = 2;
  ShaderProgram meshPrograms_[4];
  ShaderProgram shadowProgram_;
  ShaderProgram particleProgram_;
  ShaderProgram uiProgram_;
  ShaderProgram depthProgram_;
  ShaderProgram skyProgram_;
  DebugLinePass debugLinePass_;
  std::vector<LineVertex> debugLines_;
  GLuint skyVao_ = 0;  // the sky's corners come from the vertex id, but core GL needs a VAO bound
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
  FrameStats stats_;
};

}  // namespace engine::gl
