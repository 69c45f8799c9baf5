/*
 * Turns a pair of GLSL sources into a linked GL program, or throws with the driver's log. The
 * constructor compiles the vertex stage, then the fragment stage, then links. Each failure path
 * deletes the GL objects made so far, because no destructor runs for an object whose constructor
 * threw.
 */
#include "app/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace ms {

namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, zeroed, so that log.data() is a valid empty string when the driver has no
  // log.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  glDeleteShader(shader);
  throw std::runtime_error("the " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                           " shader does not compile: " + log.data());
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // Still attached, the shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  char log[1024] = {};
  glGetProgramInfoLog(program_, sizeof log, nullptr, log);
  glDeleteProgram(program_);
  throw std::runtime_error("the " + name + " shaders do not link: " + log);
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

}  // namespace ms
