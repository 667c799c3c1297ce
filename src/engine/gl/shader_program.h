/*
 * Owns a GL program and hands typed values to its uniforms. The Set overloads end in glUniform
 * calls, which act on the program in use, so the order is Build, then Use, then Set, all with the
 * GL context current.
 */
#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

#include <GL/glew.h>

#include "engine/math/types.h"

namespace engine::gl {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  // A copy would delete the same GL program a second time.
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Returns an error text (the compiler's log) or empty.
  std::string Build(const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(program_); }
  GLint Location(const char* uniform);

  void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
  void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
  void Set(const char* uniform, const Vector2& v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vector3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Vector4& v) {
    glUniform4f(Location(uniform), v.x, v.y, v.z, v.w);
  }
  void Set(const char* uniform, const Color& c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
  void Set(const char* uniform, const Matrix4x4& m);

 private:
  // Stays 0 until Build creates a program, and the destructor then has nothing to delete.
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
