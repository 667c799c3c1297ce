/*
 * Draws a frame in two stages. Build makes no GL calls: it flattens a FramePlan and the optional
 * 2D list into instance matrices, particle and UI vertices, and batches that name ranges in those
 * arrays. Submit then uploads the arrays and draws the sun's shadow map, the camera passes, the 2D
 * layer and, when sizes differ, a scaled copy to the window. Batches keep pointers into the plan,
 * so the plan must stay alive and unmoved from Build until Submit returns. Init needs a current
 * context with its functions loaded and must succeed before the first Submit.
 */
#include "engine/gl/gl_renderer.h"

#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gl/shaders.h"
#include "engine/render/particle_system.h"

namespace engine::gl {
namespace {

GLenum ToGl(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
  }
  // Reached only by a value outside the enumerators above.
  return GL_ONE;
}

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Reads from whichever framebuffer is bound for reading. GL returns the bottom row first and the
// image wants the top row first, so rows are copied in reverse: with a height of 3, output row 0
// comes from GL row 2. A zero or negative size yields an empty image and no GL call.
PixelImage ReadPixels(int width, int height) {
  PixelImage image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  if (image.rgba.empty()) return image;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> bottomUp(image.rgba.size());
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &image.rgba[y * row]);
  }
  return image;
}

// Frees the colour attachment by the mode the target was created with: a renderbuffer under
// Multisample, a texture otherwise. The stored mode must therefore still be the old one when this
// runs. Resetting the struct zeroes the framebuffer name, which makes a second call do nothing.
void DeleteWorldTarget(auto& t) {
  if (!t.framebuffer) return;
  glDeleteFramebuffers(1, &t.framebuffer);
  if (t.mode == AntiAliasing::Multisample) {
    glDeleteRenderbuffers(1, &t.color);
  } else {
    glDeleteTextures(1, &t.color);
  }
  glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

}  // namespace

GlRenderer::GlRenderer() { screenTarget_.isRenderTarget = true; }

// The context must still be current here. GL ignores zero names in these delete calls, so members
// that Init never reached need no test of their own.
GlRenderer::~GlRenderer() {
  const GLuint buffers[] = {instanceBuffer_, shadowBuffer_, particleBuffer_, particleIndexBuffer_,
                            uiBuffer_};
  glDeleteBuffers(5, buffers);
  const GLuint arrays[] = {shadowVao_, particleVao_, uiVao_, screenTriangleVao_};
  glDeleteVertexArrays(4, arrays);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  DeleteWorldTarget(worldTarget_);
}

// Stops at the first failure and returns its text; an empty string means success. Objects after
// the failing step are then not created, so the renderer cannot be drawn with.
std::string GlRenderer::Init() {
  struct Program {
    ShaderProgram& program;
    const char* vertex;
    const char* fragment;
    const char* name;
  };
  const std::string vertex = std::string("#version 330 core\n") + shaders::kMeshVertex;
  // The variant number is a set of feature bits, and MeshProgramFor builds its index from the same
  // bits, so the two must change together. The variant with the shadowed and textured bits, for
  // example, is compiled with SUN_SHADOW and TEXTURED defined. The defines sit after the version
  // line because GLSL requires #version to come first.
  for (int variant = 0; variant < kMeshVariants; ++variant) {
    const std::string fragment = std::string("#version 330 core\n") +
                                 (variant & kShadowedVariant ? "#define SUN_SHADOW\n" : "") +
                                 (variant & kTexturedVariant ? "#define TEXTURED\n" : "") +
                                 (variant & kAlphaTestVariant ? "#define ALPHA_TEST\n" : "") +
                                 shaders::kMeshFragment;
    if (std::string error = meshPrograms_[variant].Build(vertex.c_str(), fragment.c_str());
        !error.empty()) {
      return "mesh program: " + error;
    }
  }
  for (const Program& p : {Program{shadowProgram_, shaders::kShadowVertex, shaders::kShadowFragment, "shadow"},
                           Program{particleProgram_, shaders::kParticleVertex, shaders::kParticleFragment, "particle"},
                           Program{uiProgram_, shaders::kUiVertex, shaders::kUiFragment, "ui"},
                           Program{depthProgram_, shaders::kDepthVertex, shaders::kDepthFragment, "shadow map"},
                           Program{skyProgram_, shaders::kSkyVertex, shaders::kSkyFragment, "sky"},
                           Program{edgeFilterProgram_, shaders::kEdgeFilterVertex, shaders::kEdgeFilterFragment, "edge filter"}}) {
    if (std::string error = p.program.Build(p.vertex, p.fragment); !error.empty()) {
      return std::string(p.name) + " program: " + error;
    }
  }
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &screenTriangleVao_);

  // Two triangles covering the square from -1 to 1 in both axes. The blob shadow draw in
  // SubmitPass relies on there being exactly six vertices.
  const float disc[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &shadowVao_);
  glGenBuffers(1, &shadowBuffer_);
  glBindVertexArray(shadowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(disc), disc, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glGenBuffers(1, &particleIndexBuffer_);
  // The element buffer binding is part of the vertex array's state, so the index buffer has to be
  // bound while this vertex array is. Submit depends on that: it binds only the vertex array
  // before filling the indices.
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndexBuffer_);
  constexpr GLsizei kParticleStride = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kParticleStride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kParticleStride, reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kParticleStride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiBuffer_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  constexpr GLsizei kUiStride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kUiStride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kUiStride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kUiStride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kUiStride, reinterpret_cast<void*>(offsetof(UiVertex, mode)));
  glBindVertexArray(0);
  if (std::string error = debugLinePass_.Init(); !error.empty()) return error;

  // GL keeps an error until it is read, so one raised before Init would show up here too.
  // GlContext::Create empties the error queue for that reason.
  const GLenum status = glGetError();
  return status == GL_NO_ERROR ? std::string() : "GL error " + std::to_string(status) + " while setting up";
}

// ---- CPU side -------------------------------------------------------------------------------

void GlRenderer::Build(const FramePlan& plan, const DrawList2D* ui) {
  // Only the address is kept. Submit reads the passes, lighting and shadow through it, and batches
  // point at individual draw items.
  plan_ = &plan;
  stats_ = {};
  instances_.clear();
  particleVertices_.clear();
  BuildShadowCasters(plan.shadow);
  // These vectors only grow, so the batch lists keep their memory from frame to frame. Entries
  // past plan.passCount may hold an older frame's batches, which is why loops run to passCount and
  // not to the vector's size.
  if (passBatches_.size() < plan.passCount) passBatches_.resize(plan.passCount);
  if (passSkyAt_.size() < plan.passCount) passSkyAt_.resize(plan.passCount);
  for (size_t i = 0; i < plan.passCount; ++i) {
    passBatches_[i].clear();
    BuildPass(plan.passes[i]);
  }
  uiVertices_.clear();
  uiBatches_.clear();
  if (ui) BuildUi(*ui);
}

// Casters are grouped by mesh alone, since the depth program takes no material. Only neighbours
// merge: casters A, A, B, A give three batches with first and count (0, 2), (2, 1) and (3, 1).
// Their matrices go into the same instances_ array that the camera passes append to afterwards.
void GlRenderer::BuildShadowCasters(const SunShadow& sun) {
  shadowBatches_.clear();
  if (!sun.enabled) return;
  for (const DrawItem& item : sun.casters) {
    if (shadowBatches_.empty() || shadowBatches_.back().mesh != item.mesh) {
      shadowBatches_.push_back({DrawKind::Mesh, item.mesh, nullptr, nullptr,
                                static_cast<uint32_t>(instances_.size()), 0});
    }
    instances_.push_back(item.model);
    ++shadowBatches_.back().count;
  }
}

void GlRenderer::BuildPass(const CameraPass& pass) {
  // The index comes from the address, so pass must be an element of plan_->passes itself; a copy
  // would give a meaningless index.
  const size_t index = &pass - plan_->passes.data();
  std::vector<Batch>& batches = passBatches_[index];
  // SIZE_MAX means no item past the opaque queues has been seen. Otherwise the value is the batch
  // count at the first such item: if the opaque items made batches 0 to 2, it is 3, and SubmitPass
  // draws the sky just before batch 3. This relies on the items arriving with opaque queues first.
  passSkyAt_[index] = SIZE_MAX;
  for (const DrawItem& item : pass.items) {
    if (passSkyAt_[index] == SIZE_MAX && item.queue > render_queue::kLastOpaque) {
      passSkyAt_[index] = batches.size();
    }
    switch (item.kind) {
      case DrawKind::Mesh: {
        // Only the last batch may take the item. Merging with an earlier one would change the draw
        // order, and its matrices would no longer be one unbroken run in instances_, which first
        // and count require. A blob shadow or particle item in between therefore starts a new mesh
        // batch.
        if (!batches.empty()) {
          Batch& last = batches.back();
          if (last.kind == DrawKind::Mesh && last.mesh == item.mesh && last.material == item.material) {
            instances_.push_back(item.model);
            ++last.count;
            break;
          }
        }
        batches.push_back({DrawKind::Mesh, item.mesh, item.material, nullptr,
                           static_cast<uint32_t>(instances_.size()), 1});
        instances_.push_back(item.model);
        break;
      }
      case DrawKind::Shadow:
        // The batch keeps the item's address, and SubmitPass reads its model and opacity from
        // there.
        batches.push_back({DrawKind::Shadow, nullptr, nullptr, &item, 0, 1});
        break;
      case DrawKind::Particles: {
        const ParticleSystem& system = *item.particles;
        // Counted in quads, not vertices. Every particle adds exactly four vertices, so the
        // division is exact, and the count runs on across systems and passes: if 40 vertices are
        // already there, this system starts at quad 10.
        const uint32_t first = static_cast<uint32_t>(particleVertices_.size() / 4);
        for (const Particle& p : system.particles()) {
          const Color c = system.ColorAt(p);
          // The quad is spanned by the camera's right and up vectors so that it faces this camera,
          // which is why each pass builds its own vertices. The vectors are half the size because
          // the corners run from -1 to 1: a particle of size 2 reaches 1 unit each way from its
          // centre.
          const Vector3 r = pass.right * (p.size * 0.5f), u = pass.up * (p.size * 0.5f);
          const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
          for (const auto& k : corners) {
            const Vector3 at = p.position + r * k[0] + u * k[1];
            particleVertices_.push_back({{at.x, at.y, at.z}, {k[0], k[1]}, {c.r, c.g, c.b, c.a}});
          }
        }
        // An empty system still gets a batch, with count 0, and SubmitPass skips it.
        batches.push_back({DrawKind::Particles, nullptr, nullptr, &item, first,
                           static_cast<uint32_t>(system.particles().size())});
        break;
      }
    }
  }
}

void GlRenderer::BuildUi(const DrawList2D& ui) {
  auto add = [this](const Texture* texture, const Vector2& pos, Vector2 uv, const Color& color,
                    float mode) {
    // Render targets are stored bottom row first.
    if (texture && texture->isRenderTarget) uv.y = 1.f - uv.y;
    uiVertices_.push_back({{pos.x, pos.y}, {uv.x, uv.y}, {color.r, color.g, color.b, color.a}, mode});
  };
  // Returns the open batch if the texture fits it, or starts a new one. Items without a texture
  // fit any batch, and a batch that has none yet takes the first texture to arrive. So plain, A,
  // plain, B becomes two batches: the first three items under A, then B. Only the last batch is
  // considered, which preserves the painting order.
  auto batchFor = [this](const Texture* texture) {
    UiBatch* open = uiBatches_.empty() ? nullptr : &uiBatches_.back();
    if (open && (!texture || !open->texture || open->texture == texture)) {
      if (!open->texture) open->texture = texture;
      return open;
    }
    // The start is the current vertex count, so batchFor must be called before the item's vertices
    // are added. The returned pointer is good only until the next push into uiBatches_.
    uiBatches_.push_back({texture, static_cast<uint32_t>(uiVertices_.size()), 0});
    return &uiBatches_.back();
  };
  for (const DrawItem2D& item : ui.items) {
    if (item.kind == DrawItem2D::Kind::Quad) {
      const Quad2D& q = item.quad;
      if (q.color.a <= 0.f) continue;
      // Mode 2 marks a vertex with no texture, 1 a texture used as alpha and 0 any other texture.
      // It is stored per vertex, so plain and textured quads can share one draw call.
      const float mode = !q.texture ? 2.f : q.textIsAlpha ? 1.f : 0.f;
      UiBatch* batch = batchFor(q.texture);
      // Splits the quad into the triangles 0, 1, 2 and 0, 2, 3, which share the diagonal from
      // corner 0 to corner 2.
      for (int i : {0, 1, 2, 0, 2, 3}) add(q.texture, q.corners[i], q.uvs[i], q.color, mode);
      batch->count += 6;
      ++stats_.uiQuads;
    } else {
      const Fan2D& f = item.fan;
      if (f.points.size() < 3 || f.color.a <= 0.f) continue;
      UiBatch* batch = batchFor(f.texture);
      // A fan may carry fewer uvs than points; the missing ones count as (0, 0).
      auto uvAt = [&f](size_t i) { return i < f.uvs.size() ? f.uvs[i] : Vector2(0, 0); };
      // Each triangle joins point 0 to two neighbouring points, so n points give n - 2 triangles.
      // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4), nine vertices in all. The outline
      // therefore has to be visible in full from its first point, as a convex one is.
      for (size_t i = 1; i + 1 < f.points.size(); ++i) {
        for (size_t k : {size_t{0}, i, i + 1}) {
          add(f.texture, f.points[k], uvAt(k), f.color, f.texture ? 0.f : 2.f);
        }
        batch->count += 3;
      }
    }
  }
}

// ---- GPU side -------------------------------------------------------------------------------

void GlRenderer::Submit(int framebufferWidth, int framebufferHeight) {
  // Nothing has been built yet. Once Build has run, a repeated Submit draws the same plan again
  // and keeps adding to the same stats_, because only Build resets them.
  if (!plan_) return;
  const FramePlan& plan = *plan_;
  // When the plan's size differs from the window's, the frame is drawn at the plan's size into
  // screenTarget_ and stretched at the end. Otherwise screen stays 0, the window's own
  // framebuffer.
  const bool scaled = plan.screenWidth != framebufferWidth || plan.screenHeight != framebufferHeight;
  GLuint screen = 0;
  if (scaled) {
    if (screenTarget_.width() != plan.screenWidth || screenTarget_.height() != plan.screenHeight) {
      screenTarget_.Resize(plan.screenWidth, plan.screenHeight);
    }
    screen = resources_.Target(screenTarget_).framebuffer;
  }

  // One upload serves the shadow map and all camera passes; DrawInstanced selects a batch's part
  // of it by byte offset.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Matrix4x4)),
               instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);
  if (!particleVertices_.empty()) {
    const size_t quads = particleVertices_.size() / 4;
    glBindVertexArray(particleVao_);
    // The index pattern is the same for any particle data, so it is rebuilt only when more quads
    // are needed than ever before. Quad 1 gets the indices 4, 5, 6, 4, 6, 7. The loop starts from
    // quad 0 because glBufferData replaces the whole buffer.
    if (quads > particleIndexCapacity_) {
      std::vector<uint32_t> indices;
      indices.reserve(quads * 6);
      for (uint32_t q = 0; q < quads; ++q) {
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
      }
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                   indices.data(), GL_STATIC_DRAW);
      particleIndexCapacity_ = quads;
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(ParticleVertex)),
                 particleVertices_.data(), GL_STREAM_DRAW);
  }

  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // clockwise front faces, as the engine's meshes wind them
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The map must be finished before the camera passes sample it, and its draws need the depth test
  // enabled just above.
  if (plan.shadow.enabled) SubmitShadowMap();

  // The world is drawn offscreen for smoothing and resolved into the screen before the 2D layer.
  const GLuint world = antiAliasing_ == AntiAliasing::None
                           ? screen
                           : WorldFramebuffer(plan.screenWidth, plan.screenHeight);
  bool screenCleared = false;
  for (size_t i = 0; i < plan.passCount; ++i) {
    const CameraPass& pass = plan.passes[i];
    // The clear waits for the first pass that goes to the screen and happens once, so later screen
    // cameras draw over the earlier ones. Passes with their own target do not trigger it.
    if (!pass.target && !screenCleared) {
      ClearScreen(world, plan.screenWidth, plan.screenHeight);
      screenCleared = true;
    }
    SubmitPass(i, pass, world);
  }
  // With no screen camera in the plan, the 2D layer still needs a cleared background.
  if (!screenCleared) ClearScreen(world, plan.screenWidth, plan.screenHeight);
  if (world != screen) ResolveWorld(screen, plan.screenWidth, plan.screenHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  SubmitUi(plan.screenWidth, plan.screenHeight);

  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, which GL requires for a linear filter; depth would allow nearest
    // alone.
    glBlitFramebuffer(0, 0, plan.screenWidth, plan.screenHeight, 0, 0, framebufferWidth,
                      framebufferHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ++stats_.drawCalls;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindVertexArray(0);
  resources_.EndFrame();
}

ShaderProgram& GlRenderer::MeshProgramFor(const MaterialState& s) {
  return meshPrograms_[(plan_->shadow.enabled ? kShadowedVariant : 0) |
                       (s.mainTexture ? kTexturedVariant : 0) |
                       (s.alphaTest ? kAlphaTestVariant : 0)];
}

// Whatever the first screen camera clears, nothing of the last frame shows through.
void GlRenderer::ClearScreen(GLuint framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // glClear obeys the depth write mask, so a mask left off would keep the old depth values.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Returns the cached target while size and mode are unchanged, and otherwise rebuilds it. The
// cached path binds nothing, so callers bind the returned framebuffer themselves.
GLuint GlRenderer::WorldFramebuffer(int width, int height) {
  WorldTarget& t = worldTarget_;
  if (t.framebuffer && t.width == width && t.height == height && t.mode == antiAliasing_) {
    return t.framebuffer;
  }
  // Has to run before the mode is overwritten below, because the old mode decides how the colour
  // attachment is freed.
  DeleteWorldTarget(t);
  t.width = width;
  t.height = height;
  t.mode = antiAliasing_;
  const bool multisample = antiAliasing_ == AntiAliasing::Multisample;
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  // A sample count of 0 gives ordinary single-sample storage, so one call serves both modes.
  // Colour and depth must have the same sample count for the framebuffer to be complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisample ? kMultisamples : 0,
                                   GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (multisample) {
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kMultisamples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  } else {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  }
  return t.framebuffer;
}

// Brings the smoothed world into the screen framebuffer. Under Multisample a blit averages the
// samples; GL demands equal source and destination rectangles for that, so scaling to the window
// is left to the end of Submit. In the other mode the edge filter program reads the colour texture
// and covers the screen with a single triangle.
void GlRenderer::ResolveWorld(GLuint screenFramebuffer, int width, int height) {
  if (worldTarget_.mode == AntiAliasing::Multisample) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, worldTarget_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  edgeFilterProgram_.Use();
  edgeFilterProgram_.Set("uScene", 0);
  // The size of one pixel in texture coordinates: at 1280 by 720 it is 1/1280 by 1/720.
  edgeFilterProgram_.Set("uTexel", Vector2(1.f / static_cast<float>(width), 1.f / static_cast<float>(height)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, worldTarget_.color);
  // This vertex array has no attributes, but a core profile refuses to draw without one bound.
  glBindVertexArray(screenTriangleVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

// Expects program to be in use already, since the uniforms go to it. Blending and the depth mask
// are context state, so each material sets both explicitly and inherits nothing from the one
// before.
void GlRenderer::ApplyMaterial(ShaderProgram& program, const MaterialState& s) {
  if (s.blends()) {
    glEnable(GL_BLEND);
    glBlendFunc(ToGl(s.srcBlend), ToGl(s.dstBlend));
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
  program.Set("uColor", s.color);
  program.Set("uEmission", Rgb(s.emission));
  program.Set("uCutoff", s.cutoff);
  program.Set("uPremultiply", s.premultiply ? 1 : 0);
  program.Set("uMainTexST", s.mainTextureScaleOffset);
  program.Set("uWorldUV", s.worldMapped ? 1 : 0);
  program.Set("uHasTop", s.hasTop ? 1 : 0);
  program.Set("uTopColor", s.topColor);
  // The rim colour is scaled by its alpha so that the fourth component is free for the power:
  // colour (1, 0.5, 0) with alpha 0.5 is sent as (0.5, 0.25, 0).
  program.Set("uRim", Vector4(Rgb(s.rimColor) * s.rimColor.a, s.rimPower));
  if (s.mainTexture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.Texture(*s.mainTexture));
  }
}

void GlRenderer::SetLightingUniforms(ShaderProgram& program, const CameraPass& pass) {
  const Lighting& l = plan_->lighting;
  program.Set("uViewProjection", pass.projection * pass.view);
  program.Set("uMainTex", 0);
  // The shadow map has unit 2 to itself, even with shadows off, because GL rejects a draw in which
  // samplers of different types share a unit. Unit 0 is for the material's texture.
  program.Set("uShadowMap", 2);
  const SunShadow& sun = plan_->shadow;
  if (sun.enabled) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Back to unit 0, or the next plain texture bind would replace the shadow map on unit 2.
    glActiveTexture(GL_TEXTURE0);
    const float texel = 1.f / static_cast<float>(sun.mapSize);
    // The map's first row scales world x by 1 / (half the covered width).
    const float worldPerTexel =
        2.f * texel / std::max(glm::length(Vector3(sun.viewProjection[0][0], sun.viewProjection[1][0],
                                                   sun.viewProjection[2][0])), 1e-6f);
    program.Set("uShadowMatrix", sun.viewProjection);
    program.Set("uShadowNormalOffset", worldPerTexel * 1.5f);
  } else {
    program.Set("uShadowNormalOffset", 0.f);
  }
  program.Set("uCameraPosition", pass.position);
  program.Set("uFog", Vector4(Rgb(l.fogColor), l.fogDensity));
  program.Set("uFogRange", Vector2(l.fogStart, l.fogEnd));
  program.Set("uSunDirection", l.sunDirection);
  program.Set("uSunColor", l.hasSun ? Rgb(l.sunColor) : Vector3(0.f));
  program.Set("uAmbientSky", Rgb(l.ambientSky));
  program.Set("uAmbientGround", Rgb(l.ambientGround));
  // Lights past kMaxPointLights are dropped, so their order in the list decides which ones count.
  const int count = static_cast<int>(std::min(l.pointLights.size(), Lighting::kMaxPointLights));
  program.Set("uPointCount", count);
  Vector4 positions[Lighting::kMaxPointLights];
  Vector3 colors[Lighting::kMaxPointLights];
  for (int i = 0; i < count; ++i) {
    positions[i] = Vector4(l.pointLights[i].position, l.pointLights[i].range);
    colors[i] = Rgb(l.pointLights[i].color);
  }
  if (count > 0) {
    glUniform4fv(program.Location("uPointPosition"), count, glm::value_ptr(positions[0]));
    glUniform3fv(program.Location("uPointColor"), count, glm::value_ptr(colors[0]));
  }
}

void GlRenderer::SubmitPass(size_t passIndex, const CameraPass& pass, GLuint screenFramebuffer) {
  if (pass.target) {
    glBindFramebuffer(GL_FRAMEBUFFER, resources_.Target(*pass.target).framebuffer);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
  }
  glViewport(0, 0, pass.width, pass.height);
  // The mask must be on for the depth clears below to take effect.
  glDepthMask(GL_TRUE);
  switch (pass.camera->clearFlags) {
    case CameraClearFlags::SolidColor: {
      const Color& c = pass.camera->backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }

  const Matrix4x4 viewProjection = pass.projection * pass.view;
  // Tracks which kind of batch set the GL state last, so that a run of the same kind sets it once.
  // Any code in this loop that changes the program, blending, culling or depth mask must also
  // reset it.
  enum class Bound { None, Mesh, Shadow, Particles } bound = Bound::None;
  const Material* boundMaterial = nullptr;
  const ShaderProgram* boundProgram = nullptr;
  // Programs that already hold this pass's camera and lighting. It is local because the camera
  // changes with each pass.
  std::vector<const ShaderProgram*> lit;
  const std::vector<Batch>& batches = passBatches_[passIndex];
  const bool sky = plan_->lighting.hasSky && pass.camera->clearFlags == CameraClearFlags::SolidColor;
  // Runs one step past the last batch so that the sky can also come after all of them. That
  // happens when nothing follows the opaque items: passSkyAt_ is then SIZE_MAX and is cut down to
  // the batch count.
  for (size_t b = 0; b <= batches.size(); ++b) {
    if (sky && b == std::min(passSkyAt_[passIndex], batches.size())) {
      SubmitSky(pass);
      // The sky replaced the program, vertex array and depth mask, so the next batch has to set
      // its state again.
      bound = Bound::None;
    }
    if (b == batches.size()) break;
    const Batch& batch = batches[b];
    switch (batch.kind) {
      case DrawKind::Mesh: {
        const GpuMesh& gpu = resources_.Mesh(*batch.mesh);
        if (!gpu.valid || gpu.indexCount == 0) break;
        const MaterialState& state = batch.material->state();
        ShaderProgram& program = MeshProgramFor(state);
        if (bound != Bound::Mesh || &program != boundProgram) {
          program.Use();
          // Uniforms live in each program: a variant first used in this pass gets the lighting.
          if (std::find(lit.begin(), lit.end(), &program) == lit.end()) {
            SetLightingUniforms(program, pass);
            lit.push_back(&program);
          }
          // Blob shadows and particles draw both sides and blobs lift their depth; meshes show
          // only their front faces, at their own depth.
          glEnable(GL_CULL_FACE);
          glDisable(GL_POLYGON_OFFSET_FILL);
          bound = Bound::Mesh;
          boundProgram = &program;
          // A material's uniforms belong to one program, so they are sent again after a switch
          // even if the material is the same.
          boundMaterial = nullptr;
        }
        if (batch.material != boundMaterial) {
          ApplyMaterial(program, state);
          boundMaterial = batch.material;
        }
        DrawInstanced(gpu, batch.first, batch.count);
        break;
      }
      case DrawKind::Shadow: {
        if (bound != Bound::Shadow) {
          shadowProgram_.Use();
          shadowProgram_.Set("uViewProjection", viewProjection);
          glBindVertexArray(shadowVao_);
          glEnable(GL_BLEND);
          // The alpha factors zero and one leave the target's alpha as it was; only colour is
          // darkened. Particles do the same, so neither makes holes in a render target that is
          // shown later.
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
          glDepthMask(GL_FALSE);
          glEnable(GL_POLYGON_OFFSET_FILL);
          // Negative offsets pull the blob towards the camera, so it wins the depth test against
          // the surface it lies on instead of flickering with it.
          glPolygonOffset(-1.f, -4.f);
          glDisable(GL_CULL_FACE);
          bound = Bound::Shadow;
          boundMaterial = nullptr;
        }
        shadowProgram_.Set("uModel", batch.item->model);
        shadowProgram_.Set("uOpacity", batch.item->opacity);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
        break;
      }
      case DrawKind::Particles: {
        if (batch.count == 0) break;
        if (bound != Bound::Particles) {
          particleProgram_.Use();
          particleProgram_.Set("uViewProjection", viewProjection);
          glBindVertexArray(particleVao_);
          glDepthMask(GL_FALSE);
          glDisable(GL_CULL_FACE);
          glDisable(GL_POLYGON_OFFSET_FILL);
          glEnable(GL_BLEND);
          bound = Bound::Particles;
          boundMaterial = nullptr;
        }
        // Chosen per batch, outside the block above, because neighbouring particle batches may
        // differ in it.
        if (batch.item->particles->additive) {
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        }
        // The offset is in bytes, at six 4-byte indices a quad: a batch that starts at quad 10
        // begins at byte 240. The indices there already name vertices 40 and up, so no base vertex
        // is needed.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(batch.first) * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
        break;
      }
    }
  }
  // Restores the state the next pass, the resolve and the debug lines start from, whichever kind
  // of batch came last.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // The lines go over screen cameras only, once for each, and never into a camera's own render
  // target.
  if (!pass.target) debugLinePass_.Draw(debugLines_, viewProjection);
}

void GlRenderer::DrawInstanced(const GpuMesh& gpu, uint32_t first, uint32_t count) {
  glBindVertexArray(gpu.vao);
  if (!gpu.hasColors) {
    // With the array switched off, the shader reads the constant set below, so a mesh without
    // colours is drawn as white. The switch is stored in the mesh's vertex array, the constant in
    // the context.
    glDisableVertexAttribArray(3);
    glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);
  } else {
    glEnableVertexAttribArray(3);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = static_cast<size_t>(first) * sizeof(Matrix4x4);
  // OpenGL 3.3 has no base instance for draws, so the batch's start is put into the attribute
  // pointers each time. A matrix takes four attributes, one a column: for first = 3 the base is
  // 192 bytes and the columns start at 192, 208, 224 and 240.
  for (GLuint c = 0; c < 4; ++c) {
    glVertexAttribPointer(GpuResources::kInstanceMatrixLocation + c, 4, GL_FLOAT, GL_FALSE,
                          sizeof(Matrix4x4), reinterpret_cast<void*>(base + c * sizeof(Vector4)));
  }
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(count);
}

// Renders the casters' depth as the sun sees them. Texture storage is allocated only when the map
// size changes; the texture and framebuffer names are kept.
void GlRenderer::SubmitShadowMap() {
  const SunShadow& sun = plan_->shadow;
  if (shadowMapSize_ != sun.mapSize) {
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, sun.mapSize, sun.mapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison: each lookup blends four texels' verdicts.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Turns a lookup into a comparison: it passes where the reference depth is less than or equal
    // to the stored one, that is, where no caster lies nearer to the sun.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are turned off; GL
    // 3.3 would otherwise call it incomplete. The setting stays with this framebuffer.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowMapSize_ = sun.mapSize;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, sun.mapSize, sun.mapSize);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The faces turned from the sun go into the map, so lit faces never compare with themselves.
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Positive values push the stored depth away from the sun, the opposite of the offset used for
  // blob shadows.
  glPolygonOffset(1.f, 2.f);
  depthProgram_.Use();
  depthProgram_.Set("uViewProjection", sun.viewProjection);
  for (const Batch& batch : shadowBatches_) {
    const GpuMesh& gpu = resources_.Mesh(*batch.mesh);
    if (gpu.valid && gpu.indexCount > 0) DrawInstanced(gpu, batch.first, batch.count);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Culling must return to back faces here, because SubmitPass enables culling but does not choose
  // the side.
  glCullFace(GL_BACK);
}

// Draws one triangle with no vertex data and passes the inverse view-projection, which leads from
// clip space back to the world. Depth testing stays on but depth writes are off, so later blended
// batches still compare with the opaque meshes' depth alone.
void GlRenderer::SubmitSky(const CameraPass& pass) {
  const Lighting& l = plan_->lighting;
  skyProgram_.Use();
  skyProgram_.Set("uInverseViewProjection", glm::inverse(pass.projection * pass.view));
  skyProgram_.Set("uZenith", Rgb(l.zenithColor));
  skyProgram_.Set("uHorizon", Rgb(l.horizonColor));
  glBindVertexArray(screenTriangleVao_);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::SubmitUi(int width, int height) {
  if (uiVertices_.empty()) return;
  glViewport(0, 0, width, height);
  // In the 2D layer the list order alone decides what is on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
  // 0.5 = 0.75. Using source alpha for both would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  uiProgram_.Use();
  uiProgram_.Set("uScreenSize", Vector2(static_cast<float>(width), static_cast<float>(height)));
  uiProgram_.Set("uTexture", 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)),
               uiVertices_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : uiBatches_) {
    glBindTexture(GL_TEXTURE_2D,
                  batch.texture ? resources_.Texture(*batch.texture) : resources_.WhiteTexture());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
  }
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

// Framebuffer 0 of a double-buffered window is read from the back buffer, so this belongs after
// Submit and before the buffers are swapped, which leaves the back buffer undefined.
PixelImage GlRenderer::ReadFramebuffer(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  PixelImage image = ReadPixels(width, height);
  // Blending leaves arbitrary alpha values behind, while the window itself is opaque. ReadTarget
  // keeps alpha, as a render target may hold real transparency.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

PixelImage GlRenderer::ReadTarget(const Texture& target) {
  const RenderTargetGl& t = resources_.Target(target);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
  PixelImage image = ReadPixels(t.width, t.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return image;
}

}  // namespace engine::gl
