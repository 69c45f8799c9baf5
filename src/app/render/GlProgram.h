#pragma once
// A linked GLSL ES 3.00 program and the look-up of its uniforms.

#include <string>

#include "app/render/Gl.h"

namespace ms {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log, naming `name`, when a stage fails.
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace ms
