#pragma once
// Coloured world-space line segments drawn over a camera's 3D image, through everything (a debug
// view: the colliders and walkable areas behind a wall must show too).
#include <vector>

#include <GL/glew.h>

#include "engine/gl/shader_program.h"
#include "engine/math/types.h"

namespace engine::gl {

struct LineVertex {
  float position[3];
  float color[4];
};

class DebugLinePass {
 public:
  DebugLinePass() = default;
  ~DebugLinePass();
  DebugLinePass(const DebugLinePass&) = delete;
  DebugLinePass& operator=(const DebugLinePass&) = delete;

  // Needs a current GL context. Returns an error text or empty.
  std::string Init();
  // Two vertices a segment; an empty list draws nothing.
  void Draw(const std::vector<LineVertex>& vertices, const Matrix4x4& viewProjection);

 private:
  ShaderProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
};

}  // namespace engine::gl
