/*
 * Turns engine meshes, textures and render targets into GL objects on first request and hands the
 * cached ones back afterwards. A lookup stamps its entry with the current frame number, and
 * EndFrame advances that number and sweeps out entries whose stamp is too old. References and GL
 * names handed out are therefore good only until EndFrame, and a target's names also change when
 * its size does. Lookups may create or fill GL objects, which needs a current context and disturbs
 * the bindings of the moment, so callers should bind their own state after asking.
 */
#include "engine/gl/gpu_resources.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Interleaved layout of 12 floats, 48 bytes: position at byte 0, normal at 12, uv at 24, colour at
// 32. The attribute pointers set in Upload must match it.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// Also works for a mesh that never passed validation: its names are still 0, which GL ignores on
// deletion.
void DeleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
}

void DeleteTarget(RenderTargetGl& t) {
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
}

}  // namespace

// The GL context must still be current here, since the names are released with GL calls.
GpuResources::~GpuResources() {
  for (auto& [id, m] : meshes_) DeleteMesh(m);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  for (auto& [id, t] : targets_) DeleteTarget(t);
  if (white_) glDeleteTextures(1, &white_);
}

void GpuResources::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  // Recorded before the validity check, so a malformed mesh is reported once per version instead
  // of on every lookup.
  gpu.version = mesh.version();
  gpu.valid = mesh.IsWellFormed();
  if (!gpu.valid) {
    log::Warning("mesh \"" + mesh.name + "\" has arrays that disagree or indices past its vertices; it is not drawn");
    return;
  }
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& colors = mesh.colors();
  std::vector<Vertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    Vertex& v = vertices[i];
    // Defaults for arrays the mesh leaves empty: normal pointing up +Y, uv at the origin, opaque
    // white.
    v = {{positions[i].x, positions[i].y, positions[i].z}, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}};
    if (!normals.empty()) {
      v.normal[0] = normals[i].x;
      v.normal[1] = normals[i].y;
      v.normal[2] = normals[i].z;
    }
    if (!uv.empty()) {
      v.uv[0] = uv[i].x;
      v.uv[1] = uv[i].y;
    }
    if (!colors.empty()) {
      v.color[0] = colors[i].r;
      v.color[1] = colors[i].g;
      v.color[2] = colors[i].b;
      v.color[3] = colors[i].a;
    }
  }
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // The vertex array remembers this index buffer binding, so the re-upload branch needs only the
    // vertex array to get it back. The GL_ARRAY_BUFFER binding is not remembered, which is why
    // that branch binds it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // A 4x4 matrix takes four consecutive vec4 attributes, here locations 4 to 7. Divisor 1
    // advances them once per instance rather than per vertex. Their pointers are left for draw
    // time.
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(kInstanceMatrixLocation + i);
      glVertexAttribDivisor(kInstanceMatrixLocation + i, 1);
    }
  } else {
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  // Counts indices, not triangles: two triangles give 6.
  gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
  gpu.hasColors = !colors.empty();
  // Unbinding keeps later index buffer binds from altering this mesh's vertex array.
  glBindVertexArray(0);
}

const GpuMesh& GpuResources::Mesh(const engine::Mesh& mesh) {
  GpuMesh& gpu = meshes_[mesh.id()];
  // A new entry holds version 0, so the first upload relies on mesh versions starting above 0.
  if (gpu.version != mesh.version()) Upload(mesh, gpu);
  gpu.lastUsed = frame_;
  return gpu;
}

GLuint GpuResources::Texture(const engine::Texture& texture) {
  if (texture.isRenderTarget) return Target(texture).color;
  GpuTexture& gpu = textures_[texture.id()];
  gpu.lastUsed = frame_;
  // Filter and mipmap settings are applied only past this point, so changing them takes effect
  // with the next version.
  if (gpu.version == texture.version()) return gpu.name;
  gpu.version = texture.version();
  if (!gpu.name) glGenTextures(1, &gpu.name);
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  const GLint filter = texture.filterLinear ? GL_LINEAR : GL_NEAREST;
  // Mipmaps are used only with linear filtering; a nearest-filtered texture ignores the flag.
  const bool mipmapped = texture.mipmapped && texture.filterLinear;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Four bytes per pixel are expected, so a 2x2 texture needs exactly 16. Anything else uploads as
  // a single white pixel, so GL never reads past the end of the array.
  const bool complete = texture.width() > 0 && texture.height() > 0 &&
                        texture.pixels().size() ==
                            static_cast<size_t>(texture.width()) * texture.height() * 4;
  const uint8_t fallback[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, complete ? texture.width() : 1,
               complete ? texture.height() : 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               complete ? texture.pixels().data() : fallback);
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  return gpu.name;
}

RenderTargetGl& GpuResources::Target(const engine::Texture& texture) {
  RenderTargetGl& t = targets_[texture.id()];
  t.lastUsed = frame_;
  // A zero or negative size becomes 1, because a framebuffer with an empty attachment is not
  // complete.
  const int width = texture.width() > 0 ? texture.width() : 1;
  const int height = texture.height() > 0 ? texture.height() : 1;
  if (t.framebuffer && t.width == width && t.height == height) return t;
  // A resize rebuilds all three objects and loses the old picture; the names are overwritten
  // below.
  if (t.framebuffer) DeleteTarget(t);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  // A target shown before its camera first draws shows nothing rather than old memory.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Creating a target leaves the default framebuffer bound, whatever was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return t;
}

// Made on first use and kept outside the maps, so the sweep never drops it.
GLuint GpuResources::WhiteTexture() {
  if (!white_) {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

// Drops the entries unused for kEvictAfterFrames, releasing their GL objects.
template <class Map, class Release>
void Evict(Map& map, uint64_t frame, uint64_t after, Release release) {
  for (auto it = map.begin(); it != map.end();) {
    // Stamps never exceed the current frame, so the unsigned subtraction cannot wrap.
    if (frame - it->second.lastUsed >= after) {
      release(it->second);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuResources::EndFrame() {
  ++frame_;
  // Sweeps only every 60th frame, so an entry can outlive the limit a little: last used in frame
  // 10, it is 290 frames old at 300 and stays, then goes at 360.
  if (frame_ % 60 != 0) return;
  Evict(meshes_, frame_, kEvictAfterFrames, DeleteMesh);
  Evict(textures_, frame_, kEvictAfterFrames, [](GpuTexture& t) { glDeleteTextures(1, &t.name); });
  Evict(targets_, frame_, kEvictAfterFrames, DeleteTarget);
}

}  // namespace engine::gl
