/*
 * Uploads a list of coloured line vertices and draws it as GL_LINES blended over the bound
 * framebuffer. Init builds the program and records the vertex layout in a vertex array; Draw then
 * only refills the buffer, so Init must succeed first. Draw expects depth testing on and blending
 * off around it, because it leaves them that way.
 */
#include "engine/gl/debug_line_pass.h"

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 lineColor;
void main() {
  lineColor = color;
  gl_Position = viewProjection * vec4(position, 1.0);
})";

constexpr const char* kFragment = R"(#version 330 core
in vec4 lineColor;
out vec4 fragColor;
void main() { fragColor = lineColor; })";

}  // namespace

DebugLinePass::~DebugLinePass() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// If the program fails to build, no vertex array is made, and Draw then returns at its vao_ test.
std::string DebugLinePass::Init() {
  if (std::string error = program_.Build(kVertex, kFragment); !error.empty()) {
    return "debug lines: " + error;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, color)));
  glBindVertexArray(0);
  return {};
}

void DebugLinePass::Draw(const std::vector<LineVertex>& vertices,
                         const Matrix4x4& viewProjection) {
  if (vertices.empty() || !vao_) return;
  program_.Use();
  program_.Set("viewProjection", viewProjection);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Replacing the whole store each call lets the driver hand out fresh memory instead of waiting
  // for earlier draws that still read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace engine::gl
